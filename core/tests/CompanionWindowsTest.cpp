// Companion windows made by probe processes of our own, hidden and brought
// back around a capture; keyboards ended only when the keyboard program owns
// them; the shell's start call recorded instead of made.
#include "BoardStateGuard.h"
#include "CompanionWindows.h"
#include "CoverState.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "PageDataManager.h"
#include "PathHelpers.h"
#include "ProgramLaunchers.h"
#include "ProgramStart.h"
#include "RoleFakes.h"
#include "SectionLoaders.h"
#include "TempFolder.h"
#include "WaitUntil.h"
#include "WindowsVersion.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ShellCall
{
    std::string verb; // "(null)" for the default verb
    std::string file;
    std::string params;
    std::string folder;
    int show;
};

std::vector<ShellCall> gShellCalls;
INT_PTR gShellResult = 42;
std::vector<DWORD> gWaits;

std::string Text(LPCSTR s)
{
    return s != NULL ? std::string(s) : std::string("(null)");
}

HINSTANCE WINAPI RecordShellExecute(HWND, LPCSTR verb, LPCSTR file, LPCSTR params, LPCSTR folder, INT show)
{
    gShellCalls.push_back({Text(verb), Text(file), Text(params), Text(folder), show});
    return reinterpret_cast<HINSTANCE>(gShellResult);
}

void WINAPI RecordWait(DWORD ms)
{
    gWaits.push_back(ms);
}

// The board's side: two cover windows of this process and a record of calls.
class FakeBoard : public NullBoardWindow
{
public:
    FakeBoard()
    {
        for (int i = 0; i < 2; ++i)
        {
            cover[i] = CreateWindowExA(0, "STATIC", "cover", WS_POPUP, 0, 0, 50, 50, NULL, NULL, NULL, NULL);
            shown[i] = false;
            linked[i] = -1;
        }
    }
    ~FakeBoard() override
    {
        for (HWND w : cover)
            DestroyWindow(w);
    }
    HWND GetCoverWindow(int c) override { return cover[c]; }
    bool IsCoverShown(int c) override { return shown[c]; }
    void HideCover(int c) override
    {
        calls.push_back(c == Spotlight ? "hide spotlight" : "hide curtain");
        shown[c] = false;
    }
    void SetCoverPageLinked(int c, int flag) override { linked[c] = flag; }
    void ShowSpotlight(HWND after, int x, int y, int w, int h, UINT flags, const RECT& hole) override
    {
        calls.push_back("show spotlight");
        insertAfter = after;
        area = CRect(x, y, x + w, y + h);
        this->hole = hole;
        showFlags = flags;
    }
    void ShowCurtain(HWND after, int x, int y, int w, int h, UINT flags) override
    {
        calls.push_back("show curtain");
        insertAfter = after;
        area = CRect(x, y, x + w, y + h);
        showFlags = flags;
    }

    HWND cover[2];
    bool shown[2];
    int linked[2];
    std::vector<std::string> calls;
    HWND insertAfter = NULL;
    CRect area, hole;
    UINT showFlags = 0;
};

// The controller's side of the launchers: the switch to mouse mode, kept
// in the board's record of calls.
class FakeController : public NullMainController
{
public:
    explicit FakeController(std::vector<std::string>& calls) : calls_(calls) {}
    void SwitchToMouseMode() override { calls_.push_back("mouse mode"); }

private:
    std::vector<std::string>& calls_;
};

// A probe process showing one window of a class; ended when it goes away.
class Probe
{
public:
    Probe(const char* windowClass, const char* state, const char* exePath = NULL)
    {
        CString exe = exePath != NULL ? CString(exePath) : ProbePath();
        if (!StartProgramFileForTest(std::string(exe), std::string(windowClass) + " " + state, NULL, pi_))
        {
            why_.Format("%s did not start (error %lu)", (const char*)exe, GetLastError());
            return;
        }
        CloseHandle(pi_.hThread);
        // The window is there once a top-level window of the class belongs to the probe.
        WaitUntil(
            "the probe's window",
            [&] {
                HWND w = FindWindowA(windowClass, NULL);
                DWORD pid = 0;
                if (w != NULL)
                    GetWindowThreadProcessId(w, &pid);
                if (pid == pi_.dwProcessId)
                    wnd_ = w;
                return wnd_ != NULL || !IsRunning();
            },
            kStartLimitMs);
        if (wnd_ == NULL)
        {
            DWORD code = 0;
            GetExitCodeProcess(pi_.hProcess, &code);
            why_.Format("%s made no %s window (%s, exit code %lu)", (const char*)exe, windowClass,
                        IsRunning() ? "still running" : "ended", code);
            TellWhatProcessShows(pi_.dwProcessId);
            return;
        }
        // The probe shows or minimises its window only after creating it: wait
        // for that too, or the code under test may see it in between.
        const bool shown = lstrcmpA(state, "shown") == 0, minimised = lstrcmpA(state, "minimized") == 0;
        WaitUntil(
            "the probe's window in its state",
            [&] { return (!shown || IsWindowVisible(wnd_)) && (!minimised || IsIconic(wnd_)); }, kStartLimitMs);
    }
    ~Probe()
    {
        if (pi_.hProcess != NULL)
        {
            if (IsRunning())
                TerminateProcess(pi_.hProcess, 1);
            WaitForSingleObject(pi_.hProcess, 5000);
            CloseHandle(pi_.hProcess);
        }
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    static CString ProbePath() { return GetExeFolderPath("core_companion_probe.exe"); }

    HWND Window() const { return wnd_; }
    // Why there is no window, for a failed assertion's message.
    const char* Why() const { return why_; }
    bool IsRunning() const { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }
    // Whether the process ends within the time.
    bool Ends(DWORD ms) const { return WaitForSingleObject(pi_.hProcess, ms) == WAIT_OBJECT_0; }
    bool Visible() const { return IsWindowVisible(wnd_) != FALSE; }
    bool Minimised() const { return IsIconic(wnd_) != FALSE; }
    bool Topmost() const { return (GetWindowLongPtrA(wnd_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

private:
    static const DWORD kStartLimitMs = 120000;
    PROCESS_INFORMATION pi_ = {};
    HWND wnd_ = NULL;
    CString why_;
};

// Whether every probe has its window; if not, why not.
::testing::AssertionResult AllStarted(std::initializer_list<const Probe*> probes)
{
    for (const Probe* p : probes)
        if (p->Window() == NULL)
            return ::testing::AssertionFailure() << p->Why();
    return ::testing::AssertionSuccess();
}

class CompanionWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        held_.Hold(gbAeroGlassUsed, 0);
        gShellCalls.clear();
        gShellResult = 42;
        gWaits.clear();
        held_.Hold(gpfnShellExecute, RecordShellExecute).Hold(gpfnCompanionWait, RecordWait);
        board_.reset(new FakeBoard);
        controller_.reset(new FakeController(board_->calls));
        Roles::SetBoard(board_.get());
        Roles::SetController(controller_.get());
    }
    void TearDown() override
    {
        Roles::SetBoard(nullptr);
        Roles::SetController(nullptr);
        held_.PutBack();
    }

    // The probe copied under a program's image name into a folder of its own.
    CString ProbeNamed(const char* imageName)
    {
        CString path = folder_ / imageName;
        EXPECT_TRUE(CopyFileA(Probe::ProbePath(), path, FALSE));
        return path;
    }

    static CString SystemFolder()
    {
        char path[MAX_PATH] = "";
        GetSystemDirectoryA(path, MAX_PATH);
        return CString(path);
    }

    HeldValues held_;
    std::unique_ptr<FakeBoard> board_;
    std::unique_ptr<FakeController> controller_;
    TempFolder folder_;
};

TEST_F(CompanionWindowsTest, HidesVisibleCompanionsAndBringsThemBackTopmost)
{
    Probe clock(CLOCK_TIMER_CLASS, "shown");
    Probe recorder(RECORDER_WINDOW_CLASS, "shown");
    Probe spotlight(SPOTLIGHT_WINDOW_CLASS, "hidden");
    ASSERT_TRUE(AllStarted({&clock, &recorder, &spotlight}));
    ShowWindow(board_->cover[IBoardWindow::Curtain], SW_SHOWNOACTIVATE);

    HideCompanionWindows();
    EXPECT_FALSE(clock.Visible());
    EXPECT_FALSE(recorder.Visible());
    EXPECT_FALSE(clock.Minimised()) << "hidden, not minimised, outside glass mode";
    EXPECT_FALSE(IsWindowVisible(board_->cover[IBoardWindow::Curtain]));
    EXPECT_TRUE(gWaits.empty());

    RestoreCompanionWindows();
    EXPECT_TRUE(clock.Visible());
    EXPECT_TRUE(recorder.Visible());
    EXPECT_TRUE(clock.Topmost());
    EXPECT_TRUE(recorder.Topmost());
    EXPECT_FALSE(spotlight.Visible()) << "a window hidden before the capture stays hidden";
    EXPECT_FALSE(IsWindowVisible(board_->cover[IBoardWindow::Curtain]))
        << "the board shows its own covers again when it redraws";

    // The memory was emptied: a second restore brings back nothing.
    ShowWindow(clock.Window(), SW_HIDE);
    RestoreCompanionWindows();
    EXPECT_FALSE(clock.Visible());
}

TEST_F(CompanionWindowsTest, GlassModeMinimisesWithOneWaitPerWindowPutAway)
{
    gbAeroGlassUsed = 1;
    Probe curtain(CURTAIN_WINDOW_CLASS, "shown");
    Probe clock(CLOCK_TIMER_CLASS, "hidden");
    Probe recorder(RECORDER_WINDOW_CLASS, "minimized");
    ASSERT_TRUE(AllStarted({&curtain, &clock, &recorder}));
    ASSERT_TRUE(recorder.Minimised());

    HideCompanionWindows();
    EXPECT_EQ(std::vector<DWORD>{500}, gWaits);
    EXPECT_TRUE(curtain.Minimised());
    EXPECT_FALSE(clock.Visible());
    EXPECT_FALSE(clock.Minimised());

    RestoreCompanionWindows();
    EXPECT_FALSE(curtain.Minimised());
    EXPECT_TRUE(curtain.Visible());
    EXPECT_TRUE(curtain.Topmost());
    EXPECT_FALSE(clock.Visible());
    EXPECT_TRUE(recorder.Minimised()) << "a recorder minimised before stays minimised";
    EXPECT_TRUE(gShellCalls.empty());
}

TEST_F(CompanionWindowsTest, KeyboardsClosedOutsideGlassModeStayClosed)
{
    Probe osk(ON_SCREEN_KEYBOARD_CLASS, "shown", ProbeNamed(ON_SCREEN_KEYBOARD_EXE));
    ASSERT_TRUE(AllStarted({&osk}));

    HideCompanionWindows();
    EXPECT_TRUE(osk.Ends(120000));
    EXPECT_TRUE(gWaits.empty());

    RestoreCompanionWindows();
    EXPECT_TRUE(gShellCalls.empty());
}

TEST_F(CompanionWindowsTest, KeyboardsClosedInGlassModeAreStartedAgain)
{
    gbAeroGlassUsed = 1;
    Probe osk(ON_SCREEN_KEYBOARD_CLASS, "shown", ProbeNamed(ON_SCREEN_KEYBOARD_EXE));
    Probe tip(TOUCH_KEYBOARD_CLASS, "shown", ProbeNamed(TOUCH_KEYBOARD_EXE));
    ASSERT_TRUE(AllStarted({&osk, &tip}));

    HideCompanionWindows();
    EXPECT_TRUE(osk.Ends(120000));
    EXPECT_TRUE(tip.Ends(120000));
    EXPECT_EQ((std::vector<DWORD>{500, 500}), gWaits);
    // The dead processes' windows go with them.
    WaitUntil("the ended keyboards' windows to go",
              [] { return !FindOnScreenKeyboard() && !FindWindowA(TOUCH_KEYBOARD_CLASS, NULL); });

    RestoreCompanionWindows();
    ASSERT_EQ(2u, gShellCalls.size());
    const std::string oskPath = std::string(SystemFolder()) + "\\osk.exe";
    EXPECT_NE(std::string::npos, (gShellCalls[0].file + " " + gShellCalls[0].params).find(oskPath))
        << "the on-screen keyboard is started";
    EXPECT_EQ(std::string(GetTouchKeyboardPath()), gShellCalls[1].file);
}

TEST_F(CompanionWindowsTest, AProcessThatOnlyRegistersAKeyboardClassIsNotEnded)
{
    Probe fakeOsk(ON_SCREEN_KEYBOARD_CLASS, "shown");
    Probe fakeTip(TOUCH_KEYBOARD_CLASS, "shown", ProbeNamed("notTabTip.exe"));
    ASSERT_TRUE(AllStarted({&fakeOsk, &fakeTip}));

    CloseOnScreenKeyboard();
    CloseTouchKeyboard();
    ToggleOnScreenKeyboard(); // the window exists: a close, not a start
    HideCompanionWindows();
    RestoreCompanionWindows();
    EXPECT_FALSE(fakeOsk.Ends(300));
    EXPECT_FALSE(fakeTip.Ends(0));
    EXPECT_TRUE(gShellCalls.empty());
}

TEST_F(CompanionWindowsTest, TogglingAbsentKeyboardsStartsThemFromTheSystemsFolders)
{
    ASSERT_EQ(NULL, FindOnScreenKeyboard());
    ToggleOnScreenKeyboard();
    ToggleTouchKeyboard();
    ASSERT_EQ(2u, gShellCalls.size());
    const ShellCall& osk = gShellCalls[0];
    EXPECT_EQ("open", osk.verb);
    EXPECT_EQ(SW_SHOW, osk.show);
    CString oskPath = SystemFolder() + "\\osk.exe";
    if (GetOsBitness() == 64)
    {
        char windows[MAX_PATH] = "";
        GetSystemWindowsDirectoryA(windows, MAX_PATH);
        EXPECT_EQ(std::string(windows) + "\\explorer.exe", osk.file);
        EXPECT_EQ("\"" + std::string(oskPath) + "\"", osk.params);
    }
    else
    {
        EXPECT_EQ(std::string(oskPath), osk.file);
    }
    const ShellCall& tip = gShellCalls[1];
    EXPECT_EQ("open", tip.verb);
    char common[MAX_PATH] = "";
    ASSERT_TRUE(SHGetSpecialFolderPathA(NULL, common, CSIDL_PROGRAM_FILES_COMMON, FALSE));
    EXPECT_EQ(std::string(common) + "\\microsoft shared\\ink\\TabTip.exe", tip.file);
}

TEST_F(CompanionWindowsTest, RaisesVisibleCompanionsThenShownCovers)
{
    Probe clock(CLOCK_TIMER_CLASS, "shown");
    Probe recorder(RECORDER_WINDOW_CLASS, "hidden");
    Probe osk(ON_SCREEN_KEYBOARD_CLASS, "shown");
    Probe tip(TOUCH_KEYBOARD_CLASS, "shown");
    ASSERT_TRUE(AllStarted({&clock, &recorder, &osk, &tip}));
    board_->shown[IBoardWindow::Spotlight] = true;

    RaiseCompanionWindows();
    EXPECT_TRUE(clock.Topmost());
    EXPECT_TRUE(osk.Topmost());
    EXPECT_FALSE(recorder.Topmost());
    EXPECT_FALSE(recorder.Visible());
    EXPECT_FALSE(tip.Topmost()) << "the touch keyboard is not raised";
    HWND spot = board_->cover[IBoardWindow::Spotlight];
    HWND curtain = board_->cover[IBoardWindow::Curtain];
    EXPECT_TRUE(IsWindowVisible(spot));
    EXPECT_TRUE(GetWindowLongPtrA(spot, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(IsWindowVisible(curtain));
}

// The launchers of our family's programs, with no window of theirs present.
TEST_F(CompanionWindowsTest, StartsCompanionProgramsFromTheProgramFolder)
{
    const struct
    {
        void (*start)();
        const char* file;
    } cases[] = {
        {StartTockwell, "Tockwell.exe"},
        {StartRecorder, "Vidorama.exe"},
        {StartCameraPreview, "Lensary.exe"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        gShellCalls.clear();
        c.start();
        ASSERT_EQ(1u, gShellCalls.size());
        EXPECT_EQ("open", gShellCalls[0].verb);
        EXPECT_EQ(std::string(GetExeFolderPath(c.file)), gShellCalls[0].file);
        EXPECT_EQ(SW_SHOW, gShellCalls[0].show);
    }
}

TEST_F(CompanionWindowsTest, RunningCompanionsAreBroughtForward)
{
    Probe clock(CLOCK_TIMER_CLASS, "hidden");
    Probe recorder(RECORDER_WINDOW_CLASS, "minimized");
    Probe camera(CAMERA_PREVIEW_CLASS, "minimized");
    ASSERT_TRUE(AllStarted({&clock, &recorder, &camera}));

    StartTockwell();
    EXPECT_TRUE(clock.Visible());
    EXPECT_TRUE(clock.Topmost());
    EXPECT_EQ(1u, gShellCalls.size()) << "the clock timer is started in any case";

    StartRecorder();
    EXPECT_FALSE(recorder.Minimised());
    EXPECT_EQ(1u, gShellCalls.size()) << "a running recorder is not started again";

    EXPECT_EQ(camera.Window(), FindCameraPreviewWindow());
    RestoreCameraPreviewWindow();
    EXPECT_FALSE(camera.Minimised());
}

TEST_F(CompanionWindowsTest, StartProgramAnswersZeroOrTheErrorAsHResult)
{
    EXPECT_EQ(0, StartProgram(Probe::ProbePath(), 2000));
    EXPECT_EQ(static_cast<HRESULT>(0x80070002), StartProgram(folder_ / "Lumidra.exe", 10));
}

TEST_F(CompanionWindowsTest, RegisteredProgramStartsInItsOwnFolder)
{
    CString pf = GetProgramFilesFolder();
    char expectedPf[MAX_PATH] = "";
    ASSERT_TRUE(SHGetSpecialFolderPathA(NULL, expectedPf, CSIDL_PROGRAM_FILES, FALSE));
    ASSERT_EQ(std::string(expectedPf), std::string(pf));
    const struct
    {
        const char* path;
        std::string file;
        std::string folder;
    } cases[] = {
        {"C:\\Tools\\Some App\\viewer.exe", "C:\\Tools\\Some App\\viewer.exe", "C:\\Tools\\Some App"},
        {"D:\\anywhere\\MorDelka3.EXE", std::string(pf) + "\\mordelka3\\mordelka3.exe",
         std::string(pf) + "\\mordelka3"},
        {"C:\\x\\MORDELKA1.EXE", std::string(pf) + "\\mordelka1\\mordelka1.exe", std::string(pf) + "\\mordelka1"},
        {"C:\\x\\mordelka6.exe", std::string(pf) + "\\mordelka6\\mordelka6.exe", std::string(pf) + "\\mordelka6"},
        {"C:\\x\\mordelka7.exe", "C:\\x\\mordelka7.exe", "C:\\x"},
        {"C:\\x\\mordelka3.exe.bak", "C:\\x\\mordelka3.exe.bak", "C:\\x"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        gShellCalls.clear();
        board_->calls.clear();
        EXPECT_TRUE(LaunchRegisteredProgram(c.path));
        ASSERT_EQ(1u, gShellCalls.size());
        EXPECT_EQ("(null)", gShellCalls[0].verb);
        EXPECT_EQ(c.file, gShellCalls[0].file);
        EXPECT_EQ("", gShellCalls[0].params);
        EXPECT_EQ(c.folder, gShellCalls[0].folder);
        EXPECT_EQ(SW_SHOWNORMAL, gShellCalls[0].show);
        EXPECT_EQ(std::vector<std::string>{"mouse mode"}, board_->calls);
    }
}

TEST_F(CompanionWindowsTest, RegisteredProgramThatFailsToStartLeavesTheBoardMode)
{
    Registered<FakePrompts> prompts;
    gShellResult = SE_ERR_FNF;
    EXPECT_FALSE(LaunchRegisteredProgram("C:\\Tools\\missing.exe"));
    EXPECT_EQ(1u, gShellCalls.size());
    EXPECT_TRUE(board_->calls.empty());
    EXPECT_EQ(std::vector<std::string>{"missing.exeが見つからないため、起動できませんでした。"}, prompts.messages);
}

// A companion that does not start is told once, in plain words, and not
// tried again.
TEST_F(CompanionWindowsTest, CompanionThatFailsToStartIsTold)
{
    const struct
    {
        INT_PTR result;
        const char* told;
    } cases[] = {
        {SE_ERR_FNF, "Vidorama.exeが見つからないため、起動できませんでした。"},
        {SE_ERR_PNF, "Vidorama.exeが見つからないため、起動できませんでした。"},
        {ERROR_BAD_FORMAT, "Vidorama.exeを起動できませんでした。（エラー 11）"},
        {42, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.result);
        Registered<FakePrompts> prompts;
        gShellCalls.clear();
        gShellResult = c.result;
        StartRecorder();
        EXPECT_EQ(1u, gShellCalls.size());
        EXPECT_EQ(c.told != nullptr ? std::vector<std::string>{c.told} : std::vector<std::string>{}, prompts.messages);
    }
}

class CoverStateTest : public CompanionWindowsTest
{
protected:
    void SetUp() override
    {
        CompanionWindowsTest::SetUp();
        // The spotlight asks the monitor table which monitors it spans.
        EnumerateMonitors();
    }
    BoardStateGuard boardState_;
};

TEST_F(CoverStateTest, SpotlightWinsOverCurtainAndCoversTheMonitorsOfTheDrawingArea)
{
    board_->shown[IBoardWindow::Curtain] = true;
    gnBoardLeft = 100;
    gnBoardTop = 50;
    gnBoardWidth = 300;
    gnBoardHeight = 200;
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    GetMonitorInfoA(MonitorFromPoint(CPoint(100, 50), MONITOR_DEFAULTTOPRIMARY), &mi);

    ApplyCoverState(CoverRecord{COVER_SPOTLIGHT | COVER_CURTAIN, {10, 20, 110, 220}});
    EXPECT_EQ((std::vector<std::string>{"hide curtain", "show spotlight"}), board_->calls);
    EXPECT_EQ(HWND_TOPMOST, board_->insertAfter);
    EXPECT_EQ(CRect(mi.rcMonitor), board_->area);
    EXPECT_EQ(CRect(10, 20, 110, 220), board_->hole);
    EXPECT_EQ((UINT)SWP_SHOWWINDOW, board_->showFlags);
    EXPECT_EQ(1, board_->linked[IBoardWindow::Spotlight]);
    EXPECT_EQ(-1, board_->linked[IBoardWindow::Curtain]);
}

TEST_F(CoverStateTest, CurtainAtTheRecordsRectangleOrNoCoverAtAll)
{
    ApplyCoverState(CoverRecord{COVER_CURTAIN, {30, 40, 330, 140}});
    EXPECT_EQ(std::vector<std::string>{"show curtain"}, board_->calls);
    EXPECT_EQ(CRect(30, 40, 330, 140), board_->area);
    EXPECT_EQ(1, board_->linked[IBoardWindow::Curtain]);

    board_->calls.clear();
    board_->shown[IBoardWindow::Spotlight] = true;
    ApplyCoverState(CoverRecord{0, {30, 40, 330, 140}});
    EXPECT_EQ(std::vector<std::string>{"hide spotlight"}, board_->calls);
    EXPECT_EQ(0, board_->linked[IBoardWindow::Spotlight]);
    EXPECT_EQ(0, board_->linked[IBoardWindow::Curtain]);
}

TEST_F(CoverStateTest, StoringTheCoverMarksTheCurrentPageChanged)
{
    CPageDataManager pages;
    HeldValues held;
    held.Hold(gpPageDataManager, &pages);
    SetPageNumber(2);
    pages.m_pCanvas->EnsurePage(2);
    pages.m_pCanvas->SetPageChanged(2, 0);
    ASSERT_FALSE(pages.m_pCanvas->IsPageChanged(2));

    StorePageCoverState(COVER_CURTAIN, CRect(1, 2, 3, 4));
    EXPECT_EQ(COVER_CURTAIN, gnCoverFlags);
    EXPECT_EQ(CRect(1, 2, 3, 4), CRect(grcCoverRect));
    EXPECT_TRUE(pages.m_pCanvas->IsPageChanged(2));

    ClearCoverState();
    EXPECT_EQ(0, gnCoverFlags);
    EXPECT_EQ(CRect(0, 0, 0, 0), CRect(grcCoverRect));
}

} // namespace
