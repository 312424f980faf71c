#include "PathHelpers.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// "表" is 0x95 0x5C in code page 932: its trail byte looks like a backslash.
const char kHyo[] = "表";
static_assert(sizeof kHyo == 3, "literals are code page 932");

struct SplitCase
{
    const char* path;
    const char* name;
    const char* title;
    const char* ext;
    const char* stripped;
};

TEST(PathHelpers, SplitsLikeTheRunTime)
{
    const SplitCase cases[] = {
        {"C:\\dir\\file.tar.gz", "file.tar.gz", "file.tar", "gz", "C:\\dir\\file.tar"},
        {"C:\\a.b\\c", "c", "c", "", "C:\\a.b\\c"},
        {"noext", "noext", "noext", "", "noext"},
        {"C:\\dir\\", "", "", "", "C:\\dir\\"},
        {"d/x.png", "x.png", "x", "png", "d/x"},
        {"C:\\表", "表", "表", "", "C:\\表"},
        {"C:\\表\\画像.bmp", "画像.bmp", "画像", "bmp", "C:\\表\\画像"},
    };
    for (const SplitCase& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(c.name, GetFileNameOfPath(c.path));
        EXPECT_STREQ(c.title, GetFileTitleOfPath(c.path));
        EXPECT_STREQ(c.ext, GetExtensionNoDot(c.path));
        EXPECT_STREQ(c.stripped, StripExtension(c.path));
    }
}

TEST(PathHelpers, FolderOfPathDropsTheLastComponent)
{
    EXPECT_STREQ("C:\\dir", GetFolderOfPath("C:\\dir\\file.txt"));
    EXPECT_STREQ("C:\\", GetFolderOfPath("C:\\file.txt"));
}

TEST(PathHelpers, FirstNumberIsTheFirstRunOfDigits)
{
    const struct
    {
        const char* text;
        int value;
    } cases[] = {
        {"VXT00012.DAT", 12}, {"a1b2", 1}, {"abc", 0}, {"", 0}, {"ページ37", 37}, {"x-5", 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, GetFirstNumber(c.text)) << c.text;
}

TEST(PathHelpers, SplitPathPartsSkipsEmptyPieces)
{
    CStringArray parts;
    EXPECT_TRUE(SplitPathParts("C:\\a\\\\b\\", parts));
    ASSERT_EQ(3, parts.GetSize());
    EXPECT_STREQ("C:", parts[0]);
    EXPECT_STREQ("a", parts[1]);
    EXPECT_STREQ("b", parts[2]);

    EXPECT_TRUE(SplitPathParts("C:\\表\\x", parts));
    ASSERT_EQ(3, parts.GetSize());
    EXPECT_STREQ(kHyo, parts[1]);

    parts.Add("stale");
    EXPECT_FALSE(SplitPathParts("\\\\\\", parts));
    EXPECT_EQ(0, parts.GetSize());
}

TEST(PathHelpers, CreateFolderTreeMakesMissingFoldersOnly)
{
    TempFolder tmp;
    CString deep = tmp / "a\\b\\c\\\\";
    EXPECT_NE(0, CreateFolderTree(deep));
    EXPECT_TRUE(TempFolder::IsFolder(tmp / "a\\b\\c"));
    // Everything exists now: nothing is made and the answer is 0.
    EXPECT_EQ(0, CreateFolderTree(tmp / "a\\b\\c"));
    EXPECT_NE(0, CreateFolderTree(tmp / "a\\d"));
    EXPECT_TRUE(TempFolder::IsFolder(tmp / "a\\d"));
}

TEST(PathHelpers, FilesByPattern)
{
    TempFolder tmp;
    for (const char* n : {"a.png", "b.png", "c.png", "d.txt"})
        TempFolder::WriteFile(tmp / n, "x");

    CStringArray files;
    files.Add("kept");
    ListFilesByPattern(tmp.Path(), "*.png", files, 1);
    ASSERT_EQ(3, files.GetSize()); // not emptied first; stops after max + 1
    EXPECT_STREQ("kept", files[0]);
    EXPECT_EQ(0, files[1].Find(tmp.Path() + "\\"));

    DeleteFilesByPattern(tmp.Path(), "*.png");
    EXPECT_FALSE(FileExistsStr(tmp / "a.png"));
    EXPECT_FALSE(FileExistsStr(tmp / "c.png"));
    EXPECT_TRUE(FileExistsStr(tmp / "d.txt"));
    EXPECT_TRUE(FileExistsStr(tmp.Path())); // a folder counts
    EXPECT_TRUE(FileExistsStr(tmp / "*.txt"));
}

TEST(PathHelpers, DevicePipeAndStreamNamesAreNoFiles)
{
    const CString hyoAux = CString("C:\\") + kHyo + "AUX.png"; // the trail byte is no separator
    struct Case
    {
        CString path;
        bool refused;
    } cases[] = {
        {"AUX", true},
        {"nul", true},
        {"C:\\work\\Con.vtm", true},
        {"C:\\work\\aux .png", true},
        {"prn.tar.gz", true},
        {"C:/work/COM1", true},
        {"lpt9.txt", true},
        {"CONOUT$", true},
        {"C:\\NUL\\a.png", true},
        {"COM1:", true},
        {"\\\\.\\pipe\\board", true},
        {"\\\\?\\C:\\work\\a.png", true},
        {"//./PhysicalDrive0", true},
        {"\\??\\C:\\a.png", true},
        {"\\\\localhost\\PIPE\\board", true},
        {"\\\\host\\mailslot\\x", true},
        {"C:\\work\\a.png:hidden", true},
        {"a.vtm::$DATA", true},
        // Files whose names only look alike.
        {"C:\\work\\auxiliary.png", false},
        {"C:\\work\\null.png", false},
        {"C:\\work\\com10.png", false},
        {"C:\\work\\lpt.txt", false},
        {"C:\\work\\my.aux", false},
        {"\\\\host\\share\\pipe\\a.png", false},
        {"C:relative.png", false},
        {"..\\up\\a.png", false},
        {hyoAux, false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.refused, IsDeviceOrStreamPath(c.path)) << static_cast<const char*>(c.path);
    EXPECT_FALSE(IsDeviceOrStreamPath(nullptr));
    // A device opens as if it were there; it is not reported as a file.
    EXPECT_FALSE(FileExistsStr("NUL"));
    EXPECT_FALSE(FileExistsStr("C:\\windows\\nul.png"));
}

TEST(PathHelpers, HasSubfolderCountsRealFoldersOnly)
{
    TempFolder tmp;
    EXPECT_FALSE(HasSubfolder(tmp.Path()));
    TempFolder::WriteFile(tmp / "file.png", "x");
    EXPECT_FALSE(HasSubfolder(tmp.Path() + "\\"));
    CreateDirectoryA(tmp / "sub", NULL);
    EXPECT_TRUE(HasSubfolder(tmp.Path()));
}

TEST(PathHelpers, ProgramAndCommonFolders)
{
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    CString inFolder = GetExeFolderPath("x.ini");
    CString folder = GetFolderOfPath(exe);
    EXPECT_STREQ(folder + "\\x.ini", inFolder);
    EXPECT_STREQ(CString(exe).Left(2), GetExeDrive());
    EXPECT_EQ(':', GetExeDrive()[1]);

    CString common = GetCommonDataPath("\\sub");
    EXPECT_STREQ(CString(GetCommonAppDataFolder()) + "\\Korvanet\\Vextrum\\sub", common);
    EXPECT_NE('\0', GetMyDocumentsFolder()[0]);
    EXPECT_NE('\0', GetDesktopFolder()[0]);
}

TEST(PathHelpers, LogFontForFace)
{
    LOGFONT system;
    ASSERT_NE(0, GetObjectA(GetStockObject(SYSTEM_FONT), sizeof system, &system));

    LOGFONT font;
    memset(&font, 0x55, sizeof font);
    MakeLogFontForFace(font, "No Such Face");
    EXPECT_EQ(system.lfHeight, font.lfHeight);
    EXPECT_EQ(system.lfWeight, font.lfWeight);
    EXPECT_STREQ("No Such Face", font.lfFaceName);

    static EnumeratedFontList first, second;
    memset(&first, 0, sizeof first);
    memset(&second, 0, sizeof second);
    second.count = 2;
    strcpy(second.fonts[0].lfFaceName, "Other");
    strcpy(second.fonts[1].lfFaceName, "ＭＳ ゴシック");
    second.fonts[1].lfHeight = -31;
    second.fonts[1].lfCharSet = SHIFTJIS_CHARSET;
    SetEnumeratedFontLists(&first, &second);
    MakeLogFontForFace(font, "ＭＳ ゴシック");
    EXPECT_EQ(-31, font.lfHeight);
    EXPECT_EQ(SHIFTJIS_CHARSET, font.lfCharSet);
    EXPECT_STREQ("ＭＳ ゴシック", font.lfFaceName);
    // The match is exact.
    MakeLogFontForFace(font, "ｍｓ ゴシック");
    EXPECT_EQ(system.lfHeight, font.lfHeight);
    SetEnumeratedFontLists(NULL, NULL);

    // A long face name is cut to 31 bytes and terminated.
    MakeLogFontForFace(font, "0123456789012345678901234567890123456789");
    EXPECT_EQ(31u, strlen(font.lfFaceName));
}

} // namespace
