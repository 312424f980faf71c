// Lumidra.exe started under its own profile and driven from this process as
// the main program drives it: the hand-over by WM_COPYDATA, the memo
// windows' commands, the clipboard and WM_CLOSE.
#include "MemoBytes.h"
#include "MemoHandOver.h"
#include "OwnWindowDriver.h"
#include "StartedProgram.h"
#include "TempFolder.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <memory>
#include <vector>

namespace {

const UINT kNotePaste = WM_USER + 500;
const UINT kCmdEdit = 32780, kCmdHide = 32771, kCmdDelete = 32772, kCmdExit = 32771;
const UINT kCmdShowAll = 32773, kCmdHideAll = 32774, kCmdMono = 32777, kCmdColor = 32778;

std::string BinFolder()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.find_last_of('\\'));
}

bool IsFile(const char* path)
{
    DWORD a = GetFileAttributesA(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Pumps this thread's messages meanwhile. A shorter look than the usual wait
// expects the condition not to come, and is quiet.
template <typename Condition> bool WaitFor(Condition condition, DWORD timeoutMs = kStateWaitMs)
{
    return WaitUntil(
        timeoutMs < kStateWaitMs ? NULL : "the sticky-note program's state asked for",
        [&] {
            MSG msg;
            while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            return condition();
        },
        timeoutMs);
}

struct MemoWindows
{
    HWND frame;
    DWORD pid;
    std::vector<HWND> found;
    static BOOL CALLBACK Visit(HWND h, LPARAM lParam)
    {
        MemoWindows* q = reinterpret_cast<MemoWindows*>(lParam);
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        RECT r;
        GetWindowRect(h, &r);
        if (pid == q->pid && GetWindow(h, GW_OWNER) == q->frame && IsWindowVisible(h) && r.right > r.left)
            q->found.push_back(h);
        return TRUE;
    }
};

// A board window of the main program's class that notes the paste message.
struct FakeBoard
{
    static UINT got;
    static WPARAM wParam;
    static LPARAM lParam;
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l)
    {
        if (m == kNotePaste)
        {
            ++got;
            wParam = w;
            lParam = l;
            return 0;
        }
        return DefWindowProcA(h, m, w, l);
    }
    FakeBoard()
    {
        got = 0;
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "VextrumAnnClass";
        RegisterClassA(&wc);
        hWnd = CreateWindowA("VextrumAnnClass", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, wc.hInstance, NULL);
    }
    ~FakeBoard()
    {
        DestroyWindow(hWnd);
        UnregisterClassA("VextrumAnnClass", GetModuleHandleA(NULL));
    }
    HWND hWnd;
};
UINT FakeBoard::got;
WPARAM FakeBoard::wParam;
LPARAM FakeBoard::lParam;

class LumidraProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        roaming_ = root_ / "Roaming";
        CreateDirectoryA(roaming_, NULL);
        profile_ = std::make_unique<ProfileRedirect>(std::string(roaming_));
        CreateDirectoryA(roaming_ + "\\Korvanet", NULL);
        CreateDirectoryA(roaming_ + "\\Korvanet\\Vextrum", NULL);
        data_ = roaming_ + "\\Korvanet\\Vextrum\\data";
        CreateDirectoryA(data_, NULL);
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work_, 0);
    }

    void TearDown() override
    {
        for (PROCESS_INFORMATION& pi : started_)
        {
            if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT)
            {
                HWND frame = FindWindowOf(pi.dwProcessId, "Voduvirura", NULL, NULL, false);
                if (frame != NULL)
                    PostMessageA(frame, WM_CLOSE, 0, 0);
                if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0)
                {
                    ADD_FAILURE() << "Lumidra did not end";
                    TerminateProcess(pi.hProcess, 1);
                    WaitForSingleObject(pi.hProcess, 5000);
                }
            }
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
        profile_.reset();
    }

    PROCESS_INFORMATION Start()
    {
        PROCESS_INFORMATION pi = {};
        const bool ok = StartProgramFileForTest(BinFolder() + "\\Lumidra.exe", "", root_.Path(), pi);
        EXPECT_TRUE(ok) << "Lumidra.exe did not start: " << GetLastError();
        if (ok)
            started_.push_back(pi);
        return pi;
    }

    HWND Frame(const PROCESS_INFORMATION& pi)
    {
        HWND frame = NULL;
        if (!WaitFor([&] {
                frame = FindWindowOf(pi.dwProcessId, "Voduvirura", "Voduvirura", NULL, false);
                return frame != NULL;
            }))
            TellWhatProcessShows(pi.dwProcessId);
        return frame;
    }

    // Starts the program and waits for its frame, the end of its start-up
    // and the memos it opens.
    HWND StartAndWait(PROCESS_INFORMATION& pi, size_t memos = 0)
    {
        pi = Start();
        HWND frame = Frame(pi);
        WaitForInputIdle(pi.hProcess, 90000);
        if (frame != NULL && memos > 0)
            WaitFor([&] { return Memos(pi, frame).size() >= memos; });
        return frame;
    }

    std::vector<HWND> Memos(const PROCESS_INFORMATION& pi, HWND frame)
    {
        MemoWindows q = {frame, pi.dwProcessId, {}};
        EnumWindows(MemoWindows::Visit, reinterpret_cast<LPARAM>(&q));
        return q.found;
    }

    LRESULT HandOver(HWND frame, const void* data, DWORD size)
    {
        COPYDATASTRUCT cds = {0, size, const_cast<void*>(data)};
        DWORD_PTR result = 0;
        SendMessageTimeoutA(frame, WM_COPYDATA, MEMO_HANDOVER_MAGIC, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL, 60000,
                            &result);
        return static_cast<LRESULT>(result);
    }

    MemoHandOver Block(const char* path)
    {
        MemoHandOver b = {};
        b.magic = MEMO_HANDOVER_MAGIC;
        b.page = 2;
        b.right = 100;
        b.bottom = 100;
        lstrcpynA(b.path, path, sizeof b.path);
        return b;
    }

    // Ends the program as the updater does; true when it ended with code 0.
    bool Close(const PROCESS_INFORMATION& pi, HWND frame)
    {
        PostMessageA(frame, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi.hProcess, 90000) != WAIT_OBJECT_0)
            return false;
        DWORD code = 1;
        GetExitCodeProcess(pi.hProcess, &code);
        return code == 0;
    }

    static RECT Rect(HWND h)
    {
        RECT r;
        GetWindowRect(h, &r);
        return r;
    }

    std::string IniValue(const char* memo, const char* section, const char* key)
    {
        char buf[64] = "";
        GetPrivateProfileStringA(section, key, "<missing>", buf, sizeof buf, data_ + "\\" + memo + ".ini");
        return buf;
    }

    TempFolder root_;
    CString roaming_, data_;
    RECT work_;
    std::unique_ptr<ProfileRedirect> profile_;
    std::vector<PROCESS_INFORMATION> started_;
};

// A stroke of 600 x 300 units: the default placement is 150 x 75 at the
// bottom-right corner of the work area.
const TestStroke kWide = {0x0000FF, PS_SOLID, 3, R2_COPYPEN, {{100, 100, 0}, {700, 400, 0}}};

TEST_F(LumidraProgram, SecondStartEndsAndTheFirstKeepsItsFrameAndTrayIcon)
{
    PROCESS_INFORMATION first;
    HWND frame = StartAndWait(first);
    ASSERT_NE(nullptr, frame);
    EXPECT_FALSE(IsWindowVisible(frame));
    EXPECT_TRUE(GetWindowLongPtrA(frame, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    // The icon exists: it can be changed (a missing one cannot).
    NOTIFYICONDATAA icon = {};
    icon.cbSize = sizeof icon;
    icon.hWnd = frame;
    icon.uID = 0;
    icon.uFlags = NIF_TIP;
    lstrcpyA(icon.szTip, "手書きメモ");
    EXPECT_TRUE(Shell_NotifyIconA(NIM_MODIFY, &icon));
    icon.uID = 1;
    EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &icon));

    PROCESS_INFORMATION second = Start();
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(second.hProcess, 90000));
    EXPECT_EQ(nullptr, FindWindowOf(second.dwProcessId, "Voduvirura", NULL, NULL, false));
    EXPECT_TRUE(IsWindow(frame));
    // The colour mode was read and written back.
    char mode[8] = "";
    GetPrivateProfileStringA("Setting", "ColorMode", "", mode, sizeof mode,
                             roaming_ + "\\Korvanet\\Vextrum\\Lumidra.ini");
    EXPECT_STREQ("0", mode);

    EXPECT_TRUE(Close(first, frame));
    // The tray icon went with it.
    icon.uID = 0;
    EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &icon));
}

TEST_F(LumidraProgram, HandedOverMemoOpensAtTheDefaultPlaceAndComesBackThereWithTheSubfolderMemo)
{
    PROCESS_INFORMATION pi;
    HWND frame = StartAndWait(pi);
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(Memos(pi, frame).empty());

    CString memo = data_ + "\\261214093005.dat";
    TempFolder::WriteFile(memo, MemoFileBytes({kWide}));
    MemoHandOver block = Block(memo);
    EXPECT_EQ(TRUE, HandOver(frame, &block, sizeof block));
    ASSERT_TRUE(WaitFor([&] { return Memos(pi, frame).size() == 1; }));
    HWND window = Memos(pi, frame)[0];
    RECT expected = {work_.right - 150, work_.bottom - 75, work_.right, work_.bottom};
    RECT placed = Rect(window);
    EXPECT_TRUE(EqualRect(&expected, &placed))
        << placed.left << "," << placed.top << "," << placed.right << "," << placed.bottom;
    EXPECT_EQ(frame, GetWindow(window, GW_OWNER));
    EXPECT_TRUE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_LAYERED);

    ASSERT_TRUE(Close(pi, frame));
    EXPECT_EQ(std::to_string(work_.right - 150), IniValue("261214093005", "Pos", "x"));
    EXPECT_EQ(std::to_string(work_.bottom - 75), IniValue("261214093005", "Pos", "y"));
    EXPECT_EQ("150", IniValue("261214093005", "Pos", "Width"));
    EXPECT_EQ("75", IniValue("261214093005", "Pos", "Height"));
    EXPECT_EQ("0", IniValue("261214093005", "Setting", "Mini"));

    // Placed elsewhere by the user; and a memo in a subfolder, whose
    // settings are looked for in the data folder itself.
    WritePrivateProfileStringA("Pos", "x", "40", data_ + "\\261214093005.ini");
    WritePrivateProfileStringA("Pos", "y", "-7", data_ + "\\261214093005.ini");
    CreateDirectoryA(data_ + "\\2026", NULL);
    TempFolder::WriteFile(data_ + "\\2026\\sub.dat", MemoFileBytes({kWide}));
    WritePrivateProfileStringA("Pos", "x", "200", data_ + "\\sub.ini");
    WritePrivateProfileStringA("Pos", "y", "100", data_ + "\\sub.ini");
    WritePrivateProfileStringA("Pos", "Width", "300", data_ + "\\sub.ini");
    WritePrivateProfileStringA("Pos", "Height", "200", data_ + "\\sub.ini");

    PROCESS_INFORMATION again;
    frame = StartAndWait(again, 2);
    ASSERT_NE(nullptr, frame);
    std::vector<HWND> memos = Memos(again, frame);
    ASSERT_EQ(2u, memos.size());
    std::vector<RECT> rects = {Rect(memos[0]), Rect(memos[1])};
    auto has = [&](RECT r) {
        for (const RECT& x : rects)
            if (EqualRect(&x, &r))
                return true;
        return false;
    };
    EXPECT_TRUE(has(RECT{40, 0, 190, 75}));
    EXPECT_TRUE(has(RECT{200, 100, 500, 300}));
    // A negative place is corrected and written back at once.
    EXPECT_EQ("0", IniValue("261214093005", "Pos", "y"));
    EXPECT_TRUE(Close(again, frame));
}

TEST_F(LumidraProgram, EditPutsTheStrokesOnTheClipboardAndAsksTheBoardToPaste)
{
    TestStroke a = {0x00336699, PS_DOT, 2, R2_NOTXORPEN, {{10, 10, 0}, {10, 10, 0}, {50, 60, 0}, {50, 60, 0}}};
    std::vector<TestPoint> points;
    for (int i = 0; i < 16; ++i)
        points.push_back({static_cast<int16_t>(100 + i * 7), static_cast<int16_t>(200 - i), 0});
    TestStroke b = {0x00FF00FF, PS_SOLID, 5, R2_COPYPEN, points};
    TempFolder::WriteFile(data_ + "\\edit.dat", MemoFileBytes({a, b}));

    PROCESS_INFORMATION pi;
    HWND frame = StartAndWait(pi, 1);
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ(1u, Memos(pi, frame).size());

    FakeBoard board;
    ASSERT_NE(nullptr, board.hWnd);
    HWND memo = Memos(pi, frame)[0];
    // While another program holds the clipboard the copy fails, and the
    // board is not asked to paste what was there before.
    ASSERT_TRUE(OpenClipboard(board.hWnd));
    EmptyClipboard();
    PostMessageA(memo, WM_COMMAND, kCmdEdit, 0);
    EXPECT_FALSE(WaitFor([] { return FakeBoard::got > 0; }, 1000));
    CloseClipboard();

    PostMessageA(memo, WM_COMMAND, kCmdEdit, 0);
    ASSERT_TRUE(WaitFor([] { return FakeBoard::got > 0; }));
    EXPECT_EQ(1u, FakeBoard::got);
    EXPECT_EQ(0u, FakeBoard::wParam);
    EXPECT_EQ(0, FakeBoard::lParam);

    UINT format = RegisterClipboardFormatA("Vextrum 2.0 Shapes");
    ASSERT_TRUE(OpenClipboard(NULL));
    HGLOBAL data = GetClipboardData(format);
    std::string blob;
    if (data != NULL)
    {
        blob.assign(static_cast<const char*>(GlobalLock(data)), GlobalSize(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    TestStroke aKept = a;
    aKept.points = {{10, 10, 0}, {50, 60, 0}, {50, 60, 0}};
    EXPECT_EQ(ClipboardBytes({aKept, b}), blob);
    EXPECT_TRUE(Close(pi, frame));
}

TEST_F(LumidraProgram, DeleteAnsweredOkRemovesReadOnlyFilesAndWritesNothingAfter)
{
    CString memo = data_ + "\\gone.dat", settings = data_ + "\\gone.ini";
    TempFolder::WriteFile(memo, MemoFileBytes({kWide}));
    WritePrivateProfileStringA("Setting", "Title", "消すメモ", settings);
    SetFileAttributesA(memo, FILE_ATTRIBUTE_READONLY);
    SetFileAttributesA(settings, FILE_ATTRIBUTE_READONLY);

    PROCESS_INFORMATION pi;
    HWND frame = StartAndWait(pi, 1);
    ASSERT_NE(nullptr, frame);
    HWND window = Memos(pi, frame).at(0);
    PostMessageA(window, WM_COMMAND, kCmdDelete, 0);
    HWND box = NULL;
    ASSERT_TRUE(WaitFor([&] { return (box = FindWindowOf(pi.dwProcessId, "#32770", NULL, NULL, true)) != NULL; }));
    char caption[64] = "";
    GetWindowTextA(box, caption, sizeof caption);
    EXPECT_STREQ("メモの削除", caption);
    EXPECT_EQ("メモを削除します。\n\nよろしいですか?", LongestStaticText(box));
    PressButton(box, IDOK);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(window); }));
    EXPECT_FALSE(IsFile(memo));
    EXPECT_FALSE(IsFile(settings));
    ASSERT_TRUE(Close(pi, frame));
    EXPECT_FALSE(IsFile(settings));
}

TEST_F(LumidraProgram, HideWritesThePositionsAndClosesTheWindow)
{
    TempFolder::WriteFile(data_ + "\\hidden.dat", MemoFileBytes({kWide}));
    PROCESS_INFORMATION pi;
    HWND frame = StartAndWait(pi, 1);
    ASSERT_NE(nullptr, frame);
    HWND window = Memos(pi, frame).at(0);
    SetWindowPos(window, NULL, 30, 40, 220, 110, SWP_NOZORDER | SWP_NOACTIVATE);
    PostMessageA(window, WM_COMMAND, kCmdHide, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(window); }));
    EXPECT_EQ("30", IniValue("hidden", "Pos", "x"));
    EXPECT_EQ("40", IniValue("hidden", "Pos", "y"));
    EXPECT_EQ("220", IniValue("hidden", "Pos", "Width"));
    EXPECT_EQ("110", IniValue("hidden", "Pos", "Height"));
    EXPECT_TRUE(IsFile(data_ + "\\hidden.dat"));
    EXPECT_TRUE(Close(pi, frame));
}

TEST_F(LumidraProgram, RefusedHandOversOpenNothingAndWriteNothing)
{
    TempFolder::WriteFile(root_ / "outside.dat", MemoFileBytes({kWide}));
    PROCESS_INFORMATION pi;
    HWND frame = StartAndWait(pi);
    ASSERT_NE(nullptr, frame);
    CString memo = data_ + "\\inside.dat";
    TempFolder::WriteFile(memo, MemoFileBytes({kWide}));

    MemoHandOver good = Block(memo);
    MemoHandOver unterminated = good;
    memset(unterminated.path, 'x', sizeof unterminated.path);
    MemoHandOver otherMagic = good;
    otherMagic.magic = 1234;
    MemoHandOver outside = Block(root_ / "outside.dat");
    MemoHandOver dots = Block(data_ + "\\..\\..\\..\\..\\outside.dat");
    const struct
    {
        const char* name;
        const MemoHandOver* block;
        DWORD size;
    } cases[] = {
        {"short block", &good, sizeof good - 1},
        {"unterminated path", &unterminated, sizeof unterminated},
        {"outside the data folder", &outside, sizeof outside},
        {"out through dots", &dots, sizeof dots},
        {"another magic", &otherMagic, sizeof otherMagic},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(FALSE, HandOver(frame, c.block, c.size)) << c.name;
    }
    // A taken hand-over posts the load at once: give it the time to show.
    Sleep(500);
    EXPECT_TRUE(Memos(pi, frame).empty());

    // The same frame still takes a memo of its own.
    EXPECT_EQ(TRUE, HandOver(frame, &good, sizeof good));
    EXPECT_TRUE(WaitFor([&] { return Memos(pi, frame).size() == 1; }));
    ASSERT_TRUE(Close(pi, frame));
    EXPECT_FALSE(IsFile(root_ / "outside.ini"));
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(data_ + "\\*.ini", &fd);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    EXPECT_STREQ("inside.ini", fd.cFileName);
    EXPECT_FALSE(FindNextFileA(h, &fd)) << fd.cFileName;
    FindClose(h);
}

TEST_F(LumidraProgram, ExitAsksOnceAtATimeAndOkEndsTheProgram)
{
    TempFolder::WriteFile(data_ + "\\kept.dat", MemoFileBytes({kWide}));
    PROCESS_INFORMATION pi;
    HWND frame = StartAndWait(pi, 1);
    ASSERT_NE(nullptr, frame);
    PostMessageA(frame, WM_COMMAND, kCmdExit, 0);
    PostMessageA(frame, WM_COMMAND, kCmdExit, 0);
    HWND box = NULL;
    ASSERT_TRUE(WaitFor([&] { return (box = FindWindowOf(pi.dwProcessId, "#32770", NULL, NULL, true)) != NULL; }));
    char caption[64] = "";
    GetWindowTextA(box, caption, sizeof caption);
    EXPECT_STREQ("メモの終了", caption);
    EXPECT_EQ("メモを終了します。\n\nよろしいですか?", LongestStaticText(box));
    PressButton(box, IDCANCEL);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
    // The second exit came while the first box was up: it asks nothing.
    Sleep(300);
    EXPECT_EQ(nullptr, FindWindowOf(pi.dwProcessId, "#32770", NULL, NULL, true));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(pi.hProcess, 0));
    EXPECT_EQ(1u, Memos(pi, frame).size());

    PostMessageA(frame, WM_COMMAND, kCmdExit, 0);
    ASSERT_TRUE(WaitFor([&] { return (box = FindWindowOf(pi.dwProcessId, "#32770", NULL, NULL, true)) != NULL; }));
    PressButton(box, IDOK);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 90000));
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(0u, code);
    // The memo wrote its place as it went.
    EXPECT_EQ("150", IniValue("kept", "Pos", "Width"));
}

// The screen's colour inside a memo window near its top-right corner, away
// from the border and from kWide's ink, which runs from top-left to bottom-right.
COLORREF Background(HWND memo)
{
    RECT r;
    GetWindowRect(memo, &r);
    HDC screen = GetDC(NULL);
    COLORREF c = GetPixel(screen, r.right - 6, r.top + 4);
    ReleaseDC(NULL, screen);
    return c;
}

TEST_F(LumidraProgram, ColourModesRewriteEveryMemoAndReopenThemHiddenOnesToo)
{
    TempFolder::WriteFile(data_ + "\\green.dat", MemoFileBytes({kWide}));
    TempFolder::WriteFile(data_ + "\\plain.dat", MemoFileBytes({kWide}));
    WritePrivateProfileStringA("Setting", "BackColor", "65280", data_ + "\\green.ini");
    WritePrivateProfileStringA("Pos", "x", "100", data_ + "\\green.ini");
    WritePrivateProfileStringA("Pos", "y", "100", data_ + "\\green.ini");
    WritePrivateProfileStringA("Pos", "Width", "200", data_ + "\\green.ini");
    WritePrivateProfileStringA("Pos", "Height", "100", data_ + "\\green.ini");
    PROCESS_INFORMATION pi;
    HWND frame = StartAndWait(pi, 2);
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ(2u, Memos(pi, frame).size());
    CString lumidraIni = roaming_ + "\\Korvanet\\Vextrum\\Lumidra.ini";
    auto mode = [&] {
        char buf[8] = "";
        GetPrivateProfileStringA("Setting", "ColorMode", "", buf, sizeof buf, lumidraIni);
        return std::string(buf);
    };
    auto byPlace = [&](bool green) -> HWND {
        for (HWND h : Memos(pi, frame))
            if ((Rect(h).left == 100) == green)
                return h;
        return NULL;
    };

    PostMessageA(frame, WM_COMMAND, kCmdHideAll, 0);
    ASSERT_TRUE(WaitFor([&] { return Memos(pi, frame).empty(); }));

    // The memos are rewritten and reopened one by one: the checks wait for
    // both to stand in their places, painted in the new mode.
    auto painted = [&](COLORREF green, COLORREF plain) {
        return WaitFor([&] {
            HWND g = byPlace(true);
            HWND p = byPlace(false);
            return Memos(pi, frame).size() == 2 && g != NULL && p != NULL && Background(g) == green &&
                   Background(p) == plain;
        });
    };
    PostMessageA(frame, WM_COMMAND, kCmdMono, 0);
    ASSERT_TRUE(WaitFor([&] { return Memos(pi, frame).size() == 2 && mode() == "1"; }));
    EXPECT_TRUE(painted(0xFFFFFFu, 0xFFFFFFu));
    EXPECT_EQ("1", mode());
    EXPECT_EQ("1", IniValue("green", "Setting", "Mono"));
    EXPECT_EQ("1", IniValue("plain", "Setting", "Mono"));
    EXPECT_EQ("65280", IniValue("green", "Setting", "BackColor")) << "mono keeps the colour";
    ASSERT_NE(nullptr, byPlace(true));
    EXPECT_EQ(0xFFFFFFu, Background(byPlace(true)));
    EXPECT_EQ(0xFFFFFFu, Background(byPlace(false)));

    PostMessageA(frame, WM_COMMAND, kCmdColor, 0);
    ASSERT_TRUE(WaitFor([&] { return Memos(pi, frame).size() == 2 && mode() == "0"; }));
    EXPECT_TRUE(painted(0x00FF00u, 0xE7E7E7u));
    EXPECT_EQ("0", IniValue("green", "Setting", "Mono"));
    EXPECT_EQ("0", IniValue("plain", "Setting", "Mono"));
    ASSERT_NE(nullptr, byPlace(true));
    EXPECT_EQ(0x00FF00u, Background(byPlace(true)));
    EXPECT_EQ(0xE7E7E7u, Background(byPlace(false)));

    // Show-all after a hide brings the hidden memos back.
    PostMessageA(frame, WM_COMMAND, kCmdHideAll, 0);
    ASSERT_TRUE(WaitFor([&] { return Memos(pi, frame).empty(); }));
    PostMessageA(frame, WM_COMMAND, kCmdShowAll, 0);
    EXPECT_TRUE(WaitFor([&] { return Memos(pi, frame).size() == 2; }));
    ASSERT_TRUE(Close(pi, frame));

    // The spare windows wrote nothing.
    int inis = 0;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(data_ + "\\*.ini", &fd);
    for (BOOL more = h != INVALID_HANDLE_VALUE; more; more = FindNextFileA(h, &fd))
        ++inis;
    if (h != INVALID_HANDLE_VALUE)
        FindClose(h);
    EXPECT_EQ(2, inis);
}

// A memo file grown huge on disk among sound ones, at the program's start:
// it is refused with a line in the program's log, and the others show their
// ink in their places.
TEST_F(LumidraProgram, AHugeMemoFileIsRefusedAndTheOthersStillLoad)
{
    const char* const sound[] = {"first", "second"};
    for (int i = 0; i < 2; ++i)
    {
        CString ini = data_ + "\\" + sound[i] + ".ini";
        TempFolder::WriteFile(data_ + "\\" + sound[i] + ".dat", MemoFileBytes({kWide}));
        WritePrivateProfileStringA("Pos", "x", i == 0 ? "100" : "400", ini);
        WritePrivateProfileStringA("Pos", "y", "100", ini);
        WritePrivateProfileStringA("Pos", "Width", "200", ini);
        WritePrivateProfileStringA("Pos", "Height", "100", ini);
    }
    // 3 GB on disk, none of it written: a sound head and stroke, then nothing.
    const CString huge = data_ + "\\huge.dat";
    TempFolder::WriteFile(huge, MemoFileBytes({kWide}));
    HANDLE f = CreateFileA(huge, GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    LARGE_INTEGER end;
    end.QuadPart = 3ll << 30;
    ASSERT_TRUE(SetFilePointerEx(f, end, NULL, FILE_BEGIN) && SetEndOfFile(f));
    CloseHandle(f);

    PROCESS_INFORMATION pi;
    HWND frame = StartAndWait(pi, 3);
    ASSERT_NE(nullptr, frame);
    // kWide's ink crosses the middle of each sound memo's window in its red.
    auto inkAtCentre = [](HWND memo) {
        RECT r;
        GetWindowRect(memo, &r);
        const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        HDC screen = GetDC(NULL);
        bool red = false;
        for (int dy = -3; dy <= 3 && !red; ++dy)
            for (int dx = -3; dx <= 3 && !red; ++dx)
                red = GetPixel(screen, cx + dx, cy + dy) == 0x0000FFu;
        ReleaseDC(NULL, screen);
        return red;
    };
    auto shown = [&](int left) {
        for (HWND h : Memos(pi, frame))
            if (Rect(h).left == left && inkAtCentre(h))
                return true;
        return false;
    };
    EXPECT_TRUE(WaitFor([&] { return shown(100) && shown(400); }));
    const CString log = roaming_ + "\\Korvanet\\Vextrum\\Lumidra.log";
    EXPECT_TRUE(WaitFor([&] { return TempFolder::ReadFile(log).find("huge.dat") != std::string::npos; }))
        << TempFolder::ReadFile(log);
    EXPECT_TRUE(Close(pi, frame));
}

} // namespace
