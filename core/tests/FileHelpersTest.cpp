#include "FileHelpers.h"
#include "PathHelpers.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(FileHelpers, PathTexts)
{
    EXPECT_STREQ("b\\c", GetFileExtension("C:\\a.b\\c"));
    EXPECT_STREQ("", GetFileExtension("C:\\a\\c"));
    EXPECT_STREQ("gz", GetFileExtension("x.tar.gz"));
    EXPECT_STREQ("", GetLastPathComponent("bare"));
    EXPECT_STREQ("c.txt", GetLastPathComponent("C:\\a\\c.txt"));
    EXPECT_STREQ("表", GetLastPathComponent("C:\\a\\表"));
    EXPECT_STREQ("C:\\a", GetParentPath("C:\\a\\表"));
    EXPECT_STREQ("", GetParentPath("bare"));
    EXPECT_STREQ("doc_temp.tmp", ChangeFileExtension("doc.vtm", "_temp", "tmp"));
    EXPECT_STREQ("C:\\x\\doc.", ChangeFileExtension("C:\\x\\doc.vtm", "", NULL));
    EXPECT_STREQ("", ChangeFileExtension("C:\\x\\doc", "_temp", "tmp"));
}

TEST(FileHelpers, JoinPathCreateAnswersTheSubfolder)
{
    TempFolder tmp;
    CString sub = tmp / "work";
    EXPECT_STREQ(sub, JoinPathCreate(tmp.Path(), "work"));
    EXPECT_TRUE(TempFolder::IsFolder(sub));
    // A later run finds it made already and still writes into it.
    EXPECT_STREQ(sub, JoinPathCreate(tmp.Path(), "work"));
    // A file in the way: the sub-folder cannot be made, the parent is answered.
    TempFolder::WriteFile(tmp / "blocked", "x");
    EXPECT_STREQ(tmp.Path(), JoinPathCreate(tmp.Path(), "blocked"));
}

TEST(FileHelpers, FolderCleanUp)
{
    TempFolder tmp;
    CreateDirectoryA(tmp / "sub", NULL);
    CreateDirectoryA(tmp / "sub\\inner", NULL);
    TempFolder::WriteFile(tmp / "sub\\a.dat", "x");
    TempFolder::WriteFile(tmp / "sub\\b.txt", "x");
    TempFolder::WriteFile(tmp / "sub\\inner\\c.dat", "x");
    TempFolder::WriteFile(tmp / "top.dat", "x");

    DeleteFilesInSubfolder(tmp.Path(), "sub", "*.dat");
    EXPECT_FALSE(FileExists(tmp / "sub\\a.dat"));
    EXPECT_TRUE(FileExists(tmp / "sub\\b.txt"));
    EXPECT_TRUE(FileExists(tmp / "sub\\inner\\c.dat")); // not entered
    EXPECT_TRUE(FileExists(tmp / "top.dat"));

    DeleteFilesInSubfolder(tmp.Path(), "sub");
    EXPECT_FALSE(FileExists(tmp / "sub\\b.txt"));
    RemoveSubfolder(tmp.Path(), "sub"); // not empty: stays
    EXPECT_TRUE(TempFolder::IsFolder(tmp / "sub"));
    RemoveSubfolder(tmp / "sub", "inner"); // not empty either
    DeleteFilesInFolder(tmp / "sub\\inner");
    RemoveSubfolder(tmp / "sub", "inner");
    RemoveSubfolder(tmp.Path(), "sub");
    EXPECT_FALSE(FileExists(tmp / "sub"));

    DeleteFilesInFolder(tmp.Path(), "*.dat");
    EXPECT_FALSE(FileExists(tmp / "top.dat"));
}

TEST(FileHelpers, SpreadFolderNeverReusesASubfolder)
{
    TempFolder tmp;
    const CString base = tmp / "spread\\";
    std::vector<CString> first;
    CSpreadFolder spread(base);
    for (int i = 0; i < 65; ++i)
    {
        first.push_back(spread.Add("VXT00001.DAT"));
        TempFolder::WriteFile(first.back(), "kept");
    }
    // 64 files a subfolder; the 65th starts the next.
    EXPECT_EQ(GetParentPath(first[0]), GetParentPath(first[63]));
    EXPECT_NE(GetParentPath(first[63]), GetParentPath(first[64]));
    EXPECT_EQ(first[0], base + "0000\\VXT00001.DAT");

    // A later run beside what an earlier one left overwrites none of it.
    CSpreadFolder later(base);
    const CString next = later.Add("VXT00001.DAT");
    EXPECT_EQ(base + "0002\\VXT00001.DAT", next);
    TempFolder::WriteFile(next, "new");
    EXPECT_EQ("kept", TempFolder::ReadFile(first[0]));

    RemoveSpreadFolder(base);
    EXPECT_FALSE(TempFolder::IsFolder(base.Left(base.GetLength() - 1)));
    EXPECT_TRUE(TempFolder::IsFolder(tmp.Path()));
}

std::vector<std::string> ReadLines(const char* path, int size)
{
    std::vector<std::string> lines;
    FILE* f = fopen(path, "rb");
    if (f == NULL)
        return lines;
    std::vector<char> buffer(size);
    while (ReadTextLine(buffer.data(), size, f))
        lines.push_back(buffer.data());
    fclose(f);
    return lines;
}

TEST(FileHelpers, ReadTextLine)
{
    TempFolder tmp;
    CString path = tmp / "lines.txt";
    const struct
    {
        std::string content;
        int size;
        std::vector<std::string> lines;
    } cases[] = {
        {"ab\tcd\n", 500, {"ab", "cd"}},
        {"", 500, {}},
        {"one\r\ntwo", 500, {"one", "", "two"}},
        {"\n\nx\n", 500, {"", "", "x"}},
        // A long line: the character after size - 1 is lost, the rest follows.
        {"abcdefghij\n", 5, {"abcd", "fghi", ""}},
        {"漢字です\n", 500, {"漢字です"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.content);
        TempFolder::WriteFile(path, c.content);
        EXPECT_EQ(c.lines, ReadLines(path, c.size));
    }
}

TEST(FileHelpers, WriteTextLineEndsEachLine)
{
    TempFolder tmp;
    CString path = tmp / "out.txt";
    FILE* f = fopen(path, "wb");
    ASSERT_NE(nullptr, f);
    WriteTextLine("first", f);
    WriteTextLine("", f);
    fclose(f);
    EXPECT_EQ("first\n\n", TempFolder::ReadFile(path));
}

void SetLocalTimes(const char* path, WORD hour, WORD minute, WORD second, bool writeOnly)
{
    SYSTEMTIME st = {2012, 3, 0, 14, hour, minute, second, 0};
    FILETIME local, utc;
    SystemTimeToFileTime(&st, &local);
    LocalFileTimeToFileTime(&local, &utc);
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    if (writeOnly)
        SetFileTime(h, NULL, NULL, &utc);
    else
        SetFileTime(h, &utc, &utc, &utc);
    CloseHandle(h);
}

TEST(FileHelpers, FileTimes)
{
    TempFolder tmp;
    CString a = tmp / "a.dat", b = tmp / "b.dat";
    TempFolder::WriteFile(a, "a");
    TempFolder::WriteFile(b, "b");
    SetLocalTimes(a, 13, 45, 1, false);
    EXPECT_EQ(134501, GetFileTimeOfDay(a));
    EXPECT_EQ(-1, GetFileTimeOfDay(tmp / "none.dat"));

    EXPECT_EQ(1, CompareFileTimes(tmp / "none.dat", b));
    EXPECT_EQ(2, CompareFileTimes(a, tmp / "none.dat"));
    CopyFileTimes(a, b);
    EXPECT_EQ(0, CompareFileTimes(a, b));
    SetLocalTimes(b, 9, 0, 0, true);
    // Wine keeps no creation time of its own: it follows the write time there.
    int differs = CompareFileTimes(a, b);
    EXPECT_TRUE(differs == 5 || differs == 3) << differs;
    EXPECT_EQ(90000, GetFileTimeOfDay(b));
    // A missing source leaves the target alone.
    CopyFileTimes(tmp / "none.dat", b);
    EXPECT_EQ(90000, GetFileTimeOfDay(b));
}

TEST(FileHelpers, ParseHexColor)
{
    const struct
    {
        const char* text;
        COLORREF colour;
    } cases[] = {
        {"FF8000", RGB(255, 128, 0)},
        {"  0080FF", 0x00FF8000},
        {"ff8000x12", RGB(255, 128, 0)},
        {"123456789", RGB(0x45, 0x67, 0x89)},
        {"", 0},
        {"\t00FF00", 0},
        {"80", RGB(0, 0, 0x80)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.colour, ParseHexColor(c.text)) << c.text;
}

TEST(FileHelpers, FolderPathsIntoBuffers)
{
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    CString folder = GetFolderOfPath(exe) + "\\";

    char buffer[MAX_PATH];
    EXPECT_EQ(1, GetExeFolderFile(buffer, "x.def", MAX_PATH));
    EXPECT_STREQ(folder + "x.def", buffer);
    GetModuleFolderFile(NULL, buffer, MAX_PATH, "y.dll");
    EXPECT_STREQ(folder + "y.dll", buffer);

    EXPECT_EQ(1, GetAppDataFile(buffer, "z.ini", MAX_PATH));
    CString appData(buffer);
    EXPECT_EQ(appData.GetLength() - 23, appData.Find("\\Korvanet\\Vextrum\\z.ini"));

    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    EXPECT_EQ(1, GetTempDriveRootFile(buffer, "t.tmp", MAX_PATH));
    EXPECT_STREQ(CString(temp).Left(2) + "\\t.tmp", buffer);

    char system[MAX_PATH];
    GetSystemDirectoryA(system, MAX_PATH);
    GetSystemFolderFile(buffer, MAX_PATH, "osk.exe");
    EXPECT_STREQ(CString(system) + "\\osk.exe", buffer);

    EXPECT_EQ(1, GetCommonAppDataFile(buffer, "c.dat"));
    EXPECT_STREQ(CString(GetCommonAppDataFolder()) + "\\c.dat", buffer);

    // A small buffer is filled up to its end, never past it.
    char small[8];
    memset(small, 'X', sizeof small);
    GetWindowsFolderFile(small, 6, "name");
    EXPECT_EQ(5u, strlen(small));
    EXPECT_EQ('X', small[6]);
}

TEST(FileHelpers, UnitsAndTexts)
{
    HDC dc = GetDC(NULL);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    EXPECT_EQ(72, HeightToPointSize(dc, dpi));
    EXPECT_EQ(8, HeightToPointSize(dc, 0));
    ReleaseDC(NULL, dc);

    EXPECT_EQ(0, RedrawWindowNow(NULL));
    int before = QueryCursorShowCount();
    EXPECT_EQ(before, QueryCursorShowCount());

    char buffer[600];
    std::string longText(700, 'a');
    FormatToBuffer(buffer, "%s", longText.c_str());
    EXPECT_EQ(509u, strlen(buffer));
    FormatToBuffer(buffer, "%d-%s", 7, "x");
    EXPECT_STREQ("7-x", buffer);

    const char* date = GetCurrentDateText();
    ASSERT_EQ(10u, strlen(date));
    EXPECT_EQ('/', date[4]);
    EXPECT_EQ('/', date[7]);
    const char* time = GetCurrentTimeText();
    ASSERT_EQ(8u, strlen(time));
    EXPECT_EQ(':', time[2]);
    EXPECT_EQ(':', time[5]);
    EXPECT_FALSE(GetWindowsUserName().IsEmpty());
    EXPECT_GT(GetScreenBitsPerPixel(), 0);
}

TEST(FileHelpers, PixelsToHimetricKeepsYDownwards)
{
    HDC dc = GetDC(NULL);
    int dpiX = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(NULL, dc);
    RECT r = {0, 0, dpiX, dpiX};
    PixelsToHimetric(NULL, r);
    // An inch is 2540 hundredths of a millimetre; the screen's metrics may
    // round the ratio a little.
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(0, r.top);
    EXPECT_NEAR(2540, r.right, 150);
    EXPECT_NEAR(2540, r.bottom, 150);
}

} // namespace
