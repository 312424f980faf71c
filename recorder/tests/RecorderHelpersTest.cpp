// Paths and output names, folders, registry strings, media error texts,
// resource message boxes and the starting of another program.
#include "RecorderHelpers.h"
#include "RecorderTestSupport.h"
#include "resource.h"
#include "WaitUntil.h"

#include <errors.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

SYSTEMTIME Time(int year, int month, int day, int hour, int minute, int second)
{
    SYSTEMTIME t = {};
    t.wYear = (WORD)year;
    t.wMonth = (WORD)month;
    t.wDay = (WORD)day;
    t.wHour = (WORD)hour;
    t.wMinute = (WORD)minute;
    t.wSecond = (WORD)second;
    return t;
}

std::string Str(const CString& s)
{
    return std::string((LPCSTR)s);
}

} // namespace

TEST(RecorderPaths, TimeStampNamesWithAndWithoutExtension)
{
    struct Case
    {
        const char* folder;
        const char* extension;
        SYSTEMTIME time;
        const char* expected;
    } cases[] = {
        {"C:\\Videos", "avi", Time(2024, 1, 2, 3, 4, 5), "C:\\Videos\\20240102_030405.avi"},
        {"C:\\Videos", "", Time(2024, 1, 2, 3, 4, 5), "C:\\Videos\\20240102_030405"},
        {"D:\\録画", "png", Time(1999, 12, 31, 23, 59, 58), "D:\\録画\\19991231_235958.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Str(MakeTimeStampName(c.folder, c.extension, c.time))) << c.expected;
}

TEST(RecorderPaths, FreeOutputNamesNeverReuseATakenName)
{
    TempFolder temp;
    const SYSTEMTIME t = Time(2024, 1, 2, 3, 4, 5);
    const std::string base = Str(temp.Path()) + "\\20240102_030405";

    EXPECT_EQ(base + ".avi", Str(MakeFreeOutputName(temp.Path(), "avi", t)));
    TempFolder::WriteFile((base + ".avi").c_str(), "x");
    EXPECT_EQ(base + "_2.avi", Str(MakeFreeOutputName(temp.Path(), "avi", t)));
    CreateDirectoryA((base + "_2.avi").c_str(), NULL);
    EXPECT_EQ(base + "_3.avi", Str(MakeFreeOutputName(temp.Path(), "avi", t)));

    // A picture series folder has no extension; a file of that name is in the way too.
    EXPECT_EQ(base, Str(MakeFreeOutputName(temp.Path(), "", t)));
    TempFolder::WriteFile(base.c_str(), "x");
    EXPECT_EQ(base + "_2", Str(MakeFreeOutputName(temp.Path(), "", t)));
}

TEST(RecorderPaths, ProgramAndDataFolders)
{
    char exe[MAX_PATH] = "";
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    std::string folder(exe);
    folder.resize(folder.rfind('\\') + 1);
    EXPECT_EQ(folder + "x.log", Str(ProgramFolderFile("x.log")));

    CString data = AppDataFile("Vidoramo.ini");
    const std::string tail = "\\Korvanet\\Vextrum\\Vidoramo.ini";
    ASSERT_GT(data.GetLength(), (int)tail.size());
    EXPECT_EQ(tail, Str(data.Right((int)tail.size())));
    EXPECT_TRUE(IsFolder(data.Left(data.GetLength() - 12)));
    EXPECT_FALSE(VideoFolder().IsEmpty());
}

TEST(RecorderFolders, FolderPathPrefixesFromTheTopDown)
{
    using V = std::vector<std::string>;
    struct Case
    {
        const char* path;
        V expected;
    } cases[] = {
        {"C:\\x\\y\\", V{"C:\\x", "C:\\x\\y"}},
        {"C:\\x\\\\y", V{"C:\\x", "C:\\x\\\\y"}},
        {"C:\\", V{}},
        {"x\\y", V{"x", "x\\y"}},
        {"\\\\server\\share\\a\\b", V{"\\\\server\\share\\a", "\\\\server\\share\\a\\b"}},
        // The trail bytes of "表" and "ソ" are backslashes in code page 932.
        {"C:\\表示\\ソフト\\録画", V{"C:\\表示", "C:\\表示\\ソフト", "C:\\表示\\ソフト\\録画"}},
    };
    for (const Case& c : cases)
    {
        V prefixes;
        for (const CString& prefix : FolderPathPrefixes(c.path))
            prefixes.push_back(Str(prefix));
        EXPECT_EQ(c.expected, prefixes) << c.path;
    }
}

TEST(RecorderFolders, CreateFolderPathMakesEveryMissingFolder)
{
    TempFolder temp;
    EXPECT_TRUE(CreateFolderPath(temp / "x\\y\\"));
    EXPECT_TRUE(IsFolder(temp / "x\\y"));
    EXPECT_TRUE(CreateFolderPath(temp / "x\\y\\z"));
    EXPECT_TRUE(IsFolder(temp / "x\\y\\z"));
}

TEST(RecorderFolders, CreateFolderPathFailsWhereAFileStandsInTheWay)
{
    TempFolder temp;
    TempFolder::WriteFile(temp / "x", "file");
    EXPECT_FALSE(CreateFolderPath(temp / "x\\y\\"));
    EXPECT_FALSE(FileOrFolderExists(temp / "x\\y"));
    EXPECT_TRUE(TempFolder::IsFile(temp / "x"));
}

TEST(RecorderFolders, ExistsAndIsFolder)
{
    TempFolder temp;
    TempFolder::WriteFile(temp / "f.txt", "x");
    CreateDirectoryA(temp / "d", NULL);
    struct Case
    {
        const char* name;
        bool exists;
        bool folder;
    } cases[] = {{"f.txt", true, false}, {"d", true, true}, {"missing", false, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.exists, FileOrFolderExists(temp / c.name)) << c.name;
        EXPECT_EQ(c.folder, IsFolder(temp / c.name)) << c.name;
    }
}

TEST(RecorderFolders, DeleteFolderRemovesTheFolderWithItsContentButNeverACutPath)
{
    TempFolder temp;
    ASSERT_TRUE(CreateFolderPath(temp / "series\\sub"));
    TempFolder::WriteFile(temp / "series\\000001.bmp", "x");
    EXPECT_TRUE(DeleteFolder(temp / "series"));
    EXPECT_FALSE(FileOrFolderExists(temp / "series"));

    // Cut to the shell's buffer, this path would name the folder above it.
    CString longPath = temp.Path() + "\\" + CString('a', MAX_PATH);
    TempFolder::WriteFile(temp / "keep.txt", "x");
    EXPECT_FALSE(DeleteFolder(longPath));
    EXPECT_TRUE(TempFolder::IsFile(temp / "keep.txt"));
}

TEST(RecorderRegistry, ReadRegistryStringReadsOnlyStrings)
{
    const char* key = "Software\\VextrumTests\\RecorderRegistry";
    HKEY opened = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &opened, NULL));
    const char text[] = "C:\\WINDOWS\\system32\\L3CODECP.ACM";
    RegSetValueExA(opened, "text", 0, REG_SZ, (const BYTE*)text, sizeof(text));
    RegSetValueExA(opened, "expand", 0, REG_EXPAND_SZ, (const BYTE*)"%SystemRoot%", 13);
    RegSetValueExA(opened, "empty", 0, REG_SZ, (const BYTE*)"", 1);
    // Stored without its terminator.
    RegSetValueExA(opened, "bare", 0, REG_SZ, (const BYTE*)"abc", 3);
    DWORD number = 5;
    RegSetValueExA(opened, "number", 0, REG_DWORD, (const BYTE*)&number, sizeof(number));
    RegCloseKey(opened);

    struct Case
    {
        const char* key;
        const char* value;
        bool ok;
        const char* expected;
    } cases[] = {
        {key, "text", true, text},
        {key, "expand", true, "%SystemRoot%"},
        {key, "empty", true, ""},
        {key, "bare", true, "abc"},
        {key, "number", false, ""},
        {key, "missing", false, ""},
        {"Software\\VextrumTests\\NoSuchKey", "text", false, ""},
    };
    for (const Case& c : cases)
    {
        CString read = "stale";
        EXPECT_EQ(c.ok, ReadRegistryString(HKEY_CURRENT_USER, c.key, c.value, read)) << c.value;
        EXPECT_EQ(c.expected, Str(read)) << c.value;
    }
    RegDeleteKeyA(HKEY_CURRENT_USER, key);
}

TEST(RecorderMessages, MediaErrorTextIsTheMediaLibrarysText)
{
    CString known = MediaErrorText(VFW_E_NOT_CONNECTED);
    EXPECT_FALSE(known.IsEmpty());
    EXPECT_NE("不明なエラーが発生しました。", Str(known));
    EXPECT_LT(known.GetLength(), MAX_ERROR_TEXT_LEN);
}

TEST(RecorderMessages, MessageBoxesTakeTextAndCaptionFromTheResources)
{
    MessageBoxLog boxes;
    EXPECT_EQ(IDOK, MessageFromResource(NULL, IDS_COMPRESSOR_UNAVAILABLE, IDS_CAPTION_ERROR, MB_ICONWARNING));
    EXPECT_EQ(IDOK, MessageFromResourceInt(NULL, 900, IDS_CAPTION_CONFIRM, MB_ICONWARNING, 12));
    auto shown = boxes.Boxes();
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ("エラー", shown[0].first);
    EXPECT_EQ("設定されているビデオ圧縮は利用できません。無圧縮の設定に初期化します。", shown[0].second);
    EXPECT_EQ("確認", shown[1].first);
    EXPECT_EQ("12 件の録画があります。", shown[1].second);
}

TEST(RecorderText, CodePageTextsRoundTripThroughUtf16)
{
    const char* text = "ループバック音源 USB";
    std::wstring wide = ToWide(text);
    EXPECT_EQ(L"\u30eb\u30fc\u30d7\u30d0\u30c3\u30af\u97f3\u6e90 USB", wide);
    EXPECT_EQ(text, Str(FromWide(wide.c_str())));
    EXPECT_TRUE(ToWide("").empty());
    EXPECT_TRUE(FromWide(L"").IsEmpty());
}

class RunAndRaiseTest : public ::testing::Test
{
protected:
    // Copies the probe program into the scratch folder under the name.
    CString PlaceProbe(const char* relative)
    {
        CString target = temp / relative;
        CreateFolderPath(target.Left(target.ReverseFind('\\')));
        EXPECT_TRUE(CopyFileA(ProgramFolderFile("recorder_raise_probe.exe"), target, FALSE));
        return target;
    }
    static HWND ProbeWindow()
    {
        HWND hWnd = NULL;
        WaitUntil("the probe's window", [&] { return (hWnd = FindWindowA("RecorderRaiseProbe", NULL)) != NULL; });
        return hWnd;
    }
    // Whether the probe at program had its window before the tick count
    // given (read from the file the probe writes once its window is there).
    static bool ShownBefore(const CString& program, DWORD tick)
    {
        const CString shown = program + ".shown";
        WaitUntil("the probe's shown file", [&] { return TempFolder::IsFile(shown); });
        const std::string text = TempFolder::ReadFile(shown);
        return !text.empty() && static_cast<int>(tick - strtoul(text.c_str(), NULL, 10)) >= 0;
    }
    static void WaitUntilGone(HWND hWnd)
    {
        WaitUntil("the probe's window to close", [&] { return !IsWindow(hWnd); });
    }

    TempFolder temp;
};

TEST_F(RunAndRaiseTest, StartsTheNamedProgramEvenWithABlankInItsPathAndRaisesItsWindow)
{
    // Without the program named on its own, "...\my prog\probe.exe" would start "...\my.exe".
    CString program = PlaceProbe("my prog\\probe.exe");
    CString decoy = PlaceProbe("my.exe");
    HWND hWnd = NULL;
    // The starter looks for the window for about two seconds. A loaded
    // machine can take longer to start the probe, and then there was no
    // window to raise yet: the probe is closed and started again.
    for (int attempt = 1;; ++attempt)
    {
        ASSERT_EQ(S_OK, RunAndRaise(program, "/x", 100, true));
        const DWORD returned = GetTickCount();
        hWnd = ProbeWindow();
        ASSERT_NE((HWND)NULL, hWnd);
        if (ShownBefore(program, returned) || attempt == 5)
            break;
        PostMessageA(hWnd, WM_CLOSE, 0, 0);
        WaitUntilGone(hWnd);
        DeleteFileA(program + ".shown");
    }
    EXPECT_TRUE(TempFolder::IsFile(program + ".ran"));
    EXPECT_FALSE(TempFolder::IsFile(decoy + ".ran"));
    EXPECT_NE(0, GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    PostMessageA(hWnd, WM_CLOSE, 0, 0);
    WaitUntilGone(hWnd);
}

TEST_F(RunAndRaiseTest, WithoutRaiseTheWindowStaysInTheNormalBand)
{
    CString program = PlaceProbe("probe.exe");
    ASSERT_EQ(S_OK, RunAndRaise(program, "", 0, false));
    HWND hWnd = ProbeWindow();
    ASSERT_NE((HWND)NULL, hWnd);
    EXPECT_EQ(0, GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    PostMessageA(hWnd, WM_CLOSE, 0, 0);
    WaitUntilGone(hWnd);
}

TEST_F(RunAndRaiseTest, AMissingProgramGivesTheSystemErrorAsAFailure)
{
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), RunAndRaise(temp / "absent.exe", "", 0, true));
}
