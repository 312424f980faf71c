#include "CommandLine.h"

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

} // namespace
