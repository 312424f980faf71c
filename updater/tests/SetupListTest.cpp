// The file list's line rules and the helpers the update checks rest on.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "UpdateApp.h"
#include "UpdateHelpers.h"

#include <string>
#include <utility>
#include <vector>

namespace {

typedef std::vector<std::pair<std::string, std::string>> Entries;

Entries ReadList(const std::string& bytes)
{
    TempFolder folder;
    CString path = folder / "SETUP.LST";
    TempFolder::WriteFile(path, bytes);
    gSetupNames.RemoveAll();
    gSetupFolders.RemoveAll();
    FILE* fp = fopen(path, "rb");
    EXPECT_NE(fp, nullptr);
    if (fp != NULL)
    {
        CUpdateApp::ReadSetupList(fp);
        fclose(fp);
    }
    Entries entries;
    EXPECT_EQ(gSetupNames.GetSize(), gSetupFolders.GetSize());
    for (INT_PTR i = 0; i < gSetupNames.GetSize(); ++i)
        entries.emplace_back(std::string(gSetupNames[i]), std::string(gSetupFolders[i]));
    return entries;
}

struct LineCase
{
    const char* what;
    std::string bytes;
    Entries expected;
};

TEST(SetupListTest, LineRules)
{
    const std::string x499(499, 'x'), X499(499, 'X');
    const LineCase cases[] = {
        {"CR LF lines, a subfolder", "Vextrum.exe\r\ndata.ini,DATA\r\n", {{"VEXTRUM.EXE", ""}, {"DATA.INI", "DATA"}}},
        {"empty lines skipped", "\n\r\n\na.dll\n\n", {{"A.DLL", ""}}},
        {"split at the first comma", "a,b,c\n", {{"A", "B,C"}}},
        {"a trailing comma", "a.dll,\n", {{"A.DLL", ""}}},
        {"blanks belong to the line", " a b \n", {{" A B ", ""}}},
        {"any control character ends a line",
         "a\tb\x01"
         "c\n",
         {{"A", ""}, {"B", ""}, {"C", ""}}},
        {"no line end at the end", "first\nlast", {{"FIRST", ""}, {"LAST", ""}}},
        // The second byte of "ヂ" is the letter a: it stays, or the name would become "ア".
        {"double-byte names keep their bytes", "ヂ.txt,ヂdir\n", {{"ヂ.TXT", "ヂDIR"}}},
        {"499 characters fit", x499 + "\nb\n", {{X499, ""}, {"B", ""}}},
        {"the 500th character is dropped", x499 + "YZ\n", {{X499, ""}, {"Z", ""}}},
        {"nothing", "", {}},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(ReadList(c.bytes), c.expected) << c.what;
}

TEST(SetupListTest, LookupIsExactOnTheUpperCasedName)
{
    ReadList("a.dll\nB.INI,DATA\na.dll,OTHER\n");
    EXPECT_EQ(LookupSetupName("A.DLL"), 0); // the first of two lines wins
    EXPECT_EQ(LookupSetupName("b.Ini"), 1);
    EXPECT_EQ(LookupSetupName("B.IN"), -1);
    EXPECT_EQ(LookupSetupName("DATA\\B.INI"), -1);
}

TEST(UpdateHelpersTest, CutToFolder)
{
    EXPECT_EQ(CutToFolder("C:\\a\\b\\Vextrum.exe"), CString("C:\\a\\b"));
    EXPECT_EQ(CutToFolder("C:\\a\\"), CString("C:\\a"));
    EXPECT_EQ(CutToFolder("Vextrum.exe"), CString(""));
    // The second byte of "表" is a backslash, which is no separator.
    EXPECT_EQ(CutToFolder("C:\\表"), CString("C:"));
}

TEST(UpdateHelpersTest, UpdaterFolderFileIsBesideTheProgram)
{
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    EXPECT_EQ(GetUpdaterFolderFile("SETUP.LST"), CutToFolder(exe) + "\\SETUP.LST");
}

TEST(UpdateHelpersTest, UpdatableBuilds)
{
    const struct
    {
        int date, time;
        bool accepted;
    } cases[] = {
        {20110722, 900, true},  {20110727, -1, true},    {20110817, 0, true},    {20110906, 1552, true},
        {20111124, 2359, true}, {20120702, 1200, true},  {20120126, 1552, true}, {20120126, 1551, false},
        {20120126, -1, false},  {20110721, 1552, false}, {-1, 1552, false},      {20120127, 1552, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUpdatableBuild(c.date, c.time), c.accepted) << c.date << " " << c.time;
}

TEST(UpdateHelpersTest, FileDatesAndCreationTime)
{
    TempFolder folder;
    CString path = folder / "Vextrum.exe";
    TempFolder::WriteFile(path, "program");
    // One instant for both times: some file systems keep no creation time
    // of their own and answer the last-write time.
    SYSTEMTIME local = {2012, 1, 4, 26, 15, 52, 30, 0};
    FILETIME lft, ft;
    ASSERT_TRUE(SystemTimeToFileTime(&local, &lft));
    ASSERT_TRUE(LocalFileTimeToFileTime(&lft, &ft));
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(SetFileTime(h, &ft, NULL, &ft));
    CloseHandle(h);
    SYSTEMTIME utc;
    FileTimeToSystemTime(&ft, &utc);

    EXPECT_EQ(GetFileDateNumber(path), utc.wYear * 10000 + utc.wMonth * 100 + utc.wDay);
    EXPECT_EQ(GetFileCreateTimeNumber(path), 1552);
    EXPECT_EQ(GetFileDateNumber(folder / "missing.exe"), -1);
    EXPECT_EQ(GetFileCreateTimeNumber(folder / "missing.exe"), -1);

    // It needs the file open for reading and writing with others.
    HANDLE exclusive = CreateFileA(path, GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    EXPECT_EQ(GetFileCreateTimeNumber(path), -1);
    CloseHandle(exclusive);
}

} // namespace
