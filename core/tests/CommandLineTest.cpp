#include "CommandLine.h"

#include "CurrentFolder.h"
#include "FolderTree.h"
#include "HeldValues.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(const char* line)
{
    int count = -1;
    char** args = SplitCommandLine(line, &count);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(args[i]);
    if (args != NULL)
    {
        EXPECT_EQ(nullptr, args[count]) << "the array ends in a null entry";
    }
    FreeCommandLine(count, args);
    return out;
}

struct SplitCase
{
    const char* line;
    std::vector<std::string> args;
};

TEST(CommandLine, SplitsAsTheShellDoes)
{
    const SplitCase cases[] = {
        {"", {}},
        {"doc.vtm", {"doc.vtm"}},
        {"\"C:\\My Documents\\a b.vtm\"", {"C:\\My Documents\\a b.vtm"}},
        {"\"C:\\My Documents\\a b.vtm\" ", {"C:\\My Documents\\a b.vtm"}},
        {"one.vtm  \"two three.vtm\"", {"one.vtm", "two three.vtm"}},
        {"C:\\資料\\表.vtm", {"C:\\資料\\表.vtm"}},
        {" leading.vtm", {"leading.vtm"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(c.args, Split(c.line)) << "[" << c.line << "]";
}

TEST(CommandLine, EmptyLineGivesNoArray)
{
    int count = 5;
    EXPECT_EQ(nullptr, SplitCommandLine("", &count));
    EXPECT_EQ(0, count);
    FreeCommandLine(0, NULL);
}

TEST(CommandLine, StartDocumentIsTheOneArgumentWithoutQuotes)
{
    CString doc;
    EXPECT_EQ(1, ParseStartDocument("\"C:\\My Documents\\a b.vtm\" ", doc));
    // A trailing blank must not leave the closing quote in the path.
    EXPECT_STREQ("C:\\My Documents\\a b.vtm", doc);
    EXPECT_EQ(1, ParseStartDocument("plain.vtm", doc));
    EXPECT_STREQ("plain.vtm", doc);
    EXPECT_EQ(2, ParseStartDocument("a.vtm b.vtm", doc));
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_EQ(0, ParseStartDocument("", doc));
    EXPECT_TRUE(doc.IsEmpty());
}

TEST(CommandLine, LongPathOfAShortNameAndUnknownPathsKept)
{
    TempFolder tmp;
    CString longPath = tmp / "a rather long document name.vtm";
    TempFolder::WriteFile(longPath, "x");
    char shortPath[MAX_PATH] = "";
    ASSERT_GT(GetShortPathNameA(longPath, shortPath, MAX_PATH), 0u);
    CString path = shortPath;
    ResolveLongPath(path);
    EXPECT_EQ(0, path.CompareNoCase(longPath)) << (const char*)path;

    CString missing = "C:\\no such folder\\nothing.vtm";
    path = missing;
    ResolveLongPath(path);
    EXPECT_STREQ(missing, path);
}

// A folder beside the test program, whose Linux path is its Windows path
// without the drive: the build lies on the drive that maps the Linux root.
class LinuxFolder
{
public:
    LinuxFolder()
    {
        char exe[MAX_PATH] = "";
        GetModuleFileNameA(NULL, exe, MAX_PATH);
        std::string s = exe;
        windows_ = s.substr(0, s.find_last_of('\\')) + "\\cmdline_" + std::to_string(GetCurrentProcessId());
        RemoveFolderTree(windows_);
        CreateDirectoryA(windows_.c_str(), NULL);
    }
    ~LinuxFolder() { RemoveFolderTree(windows_); }
    LinuxFolder(const LinuxFolder&) = delete;
    LinuxFolder& operator=(const LinuxFolder&) = delete;

    std::string Windows(const std::string& name = "") const { return name.empty() ? windows_ : windows_ + "\\" + name; }
    std::string Linux(const std::string& name = "") const
    {
        std::string path = Windows(name).substr(2);
        for (char& c : path)
            if (c == '\\')
                c = '/';
        return path;
    }
    bool OnRootDrive() const { return windows_.compare(0, 3, "Z:\\") == 0; }

private:
    std::string windows_;
};

struct PathCase
{
    const char* what;
    std::string given;
    std::string resolved; // as the shell spells it, or the path as given
};

// The paths a command line may name, each resolved as the program resolves
// its start document. None may end the program; what names a file or folder
// becomes its full Windows path, what does not stays as given for the
// document load to refuse.
TEST(CommandLine, StartDocumentOfEveryKindOfPathIsResolvedOrKept)
{
    LinuxFolder folder;
    ASSERT_TRUE(folder.OnRootDrive()) << folder.Windows();
    HeldValues held;
    held.HoldThrough(GetCurrentFolder, SetCurrentFolder);
    // A name without a drive is on the current folder's drive, as a Linux
    // path handed to Wine from a Linux folder is.
    ASSERT_TRUE(SetCurrentFolder(folder.Windows()));
    const std::string lesson = "lesson1.vtm", japanese = "資料\\授業 一.vtm";
    CreateDirectoryA(folder.Windows("資料").c_str(), NULL);
    TempFolder::WriteFile(folder.Windows(lesson).c_str(), "x");
    TempFolder::WriteFile(folder.Windows(japanese).c_str(), "x");
    const std::string missing = folder.Windows("no such lesson.vtm");
    const std::string tooLong = folder.Windows(std::string(300, 'a') + ".vtm");

    const PathCase cases[] = {
        {"Linux path", folder.Linux(lesson), folder.Windows(lesson)},
        {"Linux path, Japanese names", folder.Linux(japanese), folder.Windows(japanese)},
        {"Linux root", "/", "Z:\\"},
        {"Linux path of no file", folder.Linux("no such lesson.vtm"), folder.Linux("no such lesson.vtm")},
        {"Windows path", folder.Windows(lesson), folder.Windows(lesson)},
        {"Windows path, Japanese names", folder.Windows(japanese), folder.Windows(japanese)},
        {"Windows path with '/'", folder.Linux(japanese).insert(0, "Z:"), folder.Windows(japanese)},
        {"'.' and '..'", folder.Windows("資料\\..\\.\\" + lesson), folder.Windows(lesson)},
        {"relative name", lesson, folder.Windows(lesson)},
        {"folder", folder.Windows("資料"), folder.Windows("資料")},
        {"folder of a Linux path", folder.Linux("資料/"), folder.Windows("資料")},
        {"missing file", missing, missing},
        {"longer than MAX_PATH", tooLong, tooLong},
        {"share of no host", "\\\\nohost\\share\\lesson1.vtm", "\\\\nohost\\share\\lesson1.vtm"},
        {"\\\\?\\ path", "\\\\?\\" + folder.Windows(lesson), "\\\\?\\" + folder.Windows(lesson)},
        {"\\\\?\\unix path", "\\\\?\\unix" + folder.Linux(lesson), "\\\\?\\unix" + folder.Linux(lesson)},
    };
    for (const PathCase& c : cases)
    {
        CString document;
        EXPECT_EQ(1, ReadStartDocument(("\"" + c.given + "\"").c_str(), document)) << c.what;
        EXPECT_EQ(0, document.CompareNoCase(c.resolved.c_str()))
            << c.what << ": " << c.given << " gave " << static_cast<const char*>(document);
    }
}

} // namespace
