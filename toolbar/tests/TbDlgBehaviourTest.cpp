// The tool bar's behaviour around its buttons: the timed capture, tool tips,
// dropped documents, parking and the return from the icon window, the
// slide-show state machine, the messages it swallows, and the mini tool bar
// that stands in for it. Outside windows of the watched classes come from a
// helper process (WatchedWindows.exe) as the real programs' would.
#include "MiniDlg.h"
#include "TbDlg.h"

#include "BoardMessages.h"
#include "Clock.h"
#include "Countdown.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "MessagePump.h"
#include "PageTurning.h"
#include "RoleFakes.h"
#include "StartedProgram.h"
#include "ToolbarFileFixture.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>
#include <vector>

namespace {

const char* const kBehaviourBar = "TransBoard for Toolbar\n"
                                  "Pen1\n"
                                  "Pen2\n"
                                  "Eraser\n"
                                  "Rectangle\n"
                                  "MouseMode\n"
                                  "Select\n"
                                  "WhiteBoard,W,30,白板の説明\n"
                                  "Undo\n"
                                  "StrokePlay\n"
                                  "StrokePause\n"
                                  "StrokeStop\n"
                                  "WhiteBoard for Toolbar\n"
                                  "Pen1\n"
                                  "Eraser\n"
                                  "Undo\n"
                                  "PowerPoint for Toolbar\n"
                                  "Pen1\n"
                                  "Eraser\n"
                                  "PptPreviousPage\n"
                                  "PptNextPage\n";

struct CommandBoard : NullBoardWindow
{
    std::vector<int> commands;
    int SendAnnCommand(int command, int, int value) override
    {
        commands.push_back(command);
        values.push_back(value);
        return 0;
    }
    std::vector<int> values;
};

struct SlideController : NullMainController
{
    bool showRuns = false;
    int slide = 0;
    int slideStatus = 0;
    int mouseModes = 0;
    std::vector<std::string> ran;
    bool IsSlideShowActive() override { return showRuns; }
    int GetSlideNumber(int* out) override
    {
        *out = slide;
        return slideStatus;
    }
    void ExecuteFunctionByName(const char* keyword) override { ran.push_back(keyword); }
    void SwitchToMouseMode() override { ++mouseModes; }
};

// The steps of a drop, answered as set and written down.
struct DropRecorder : DroppedDocumentSteps
{
    bool keep = false; // the save question cancelled
    bool opens = true; // the document opens
    std::vector<std::string> calls;
    bool ConfirmSave() override
    {
        calls.push_back("confirm");
        return !keep;
    }
    bool Open(const char* path) override
    {
        calls.push_back(std::string("open ") + path);
        return opens;
    }
    void ApplyCovers() override { calls.push_back("covers"); }
};

// A drop of these paths as the shell hands it to the window.
HDROP MakeDrop(const std::vector<std::string>& paths)
{
    size_t chars = 1;
    for (const std::string& p : paths)
        chars += p.size() + 1;
    HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + chars);
    DROPFILES* files = static_cast<DROPFILES*>(::GlobalLock(memory));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = FALSE;
    char* text = reinterpret_cast<char*>(files + 1);
    for (const std::string& p : paths)
    {
        memcpy(text, p.c_str(), p.size() + 1);
        text += p.size() + 1;
    }
    *text = '\0';
    ::GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

// Windows of the watched classes in a helper process of their own.
class WatchedWindows
{
public:
    ~WatchedWindows() { Stop(); }
    bool Start(const std::vector<std::string>& specs)
    {
        std::string arguments;
        for (const std::string& s : specs)
            arguments += (arguments.empty() ? "" : " ") + s;
        if (!StartProgramFileForTest(TestExeFolder() + "\\WatchedWindows.exe", arguments, NULL, pi_))
        {
            std::fprintf(stderr, "WatchedWindows.exe did not start: error %lu\n", ::GetLastError());
            return false;
        }
        const std::string first = specs.front().substr(0, specs.front().find(','));
        if (PumpMessagesUntil([&] { return ::FindWindowA(first.c_str(), NULL) != NULL; }, kStateWaitMs,
                              "the fake program's first window"))
            return true;
        TellWhatProcessShows(pi_.dwProcessId);
        return false;
    }
    // The process ended (its last window closed).
    bool Ended(DWORD ms) { return pi_.hProcess == NULL || ::WaitForSingleObject(pi_.hProcess, ms) == WAIT_OBJECT_0; }
    void Stop()
    {
        if (pi_.hProcess == NULL)
            return;
        if (!Ended(0))
            ::TerminateProcess(pi_.hProcess, 0);
        ::WaitForSingleObject(pi_.hProcess, 5000);
        ::CloseHandle(pi_.hProcess);
        ::CloseHandle(pi_.hThread);
        pi_ = PROCESS_INFORMATION();
    }

private:
    PROCESS_INFORMATION pi_ = {};
};

class TbBehaviourTest : public ToolbarFileFixture
{
protected:
    void SetUp() override
    {
        ToolbarFileFixture::SetUp();
        held_.Hold(gToolbarSettings, ToolbarSettings());
        gToolbarSettings.PosX = 100;
        gToolbarSettings.PosY = 100;
        gToolbarSettings.Tooltip = 0;
        gbToolbarEnabled = 1;
        SetBoardMode(TransBoard);
        SetToolType(ToolPen);
        gbSlideShowStarted = 0;
        gnSlideShowPageCount = 1;
        gnSlidePageNumber = 1;
    }
    void TearDown() override
    {
        delete mini_;
        mini_ = nullptr;
        delete bar_;
        bar_ = nullptr;
        held_.PutBack();
        gbToolbarEnabled = 1;
        SetBoardMode(TransBoard);
        ClearFixedTickCount();
        ToolbarFileFixture::TearDown();
    }

    CTbDlg& Make()
    {
        bar_ = new CTbDlg();
        EXPECT_TRUE(bar_->CreateToolbar(nullptr, false, true, Fixture("Bar.dat", kBehaviourBar)));
        bar_->LayoutButtons(0, -1, -1, 0, TransBoard, 0);
        bar_->m_pDropSteps = &drops_;
        return *bar_;
    }
    CMiniDlg& MakeMini()
    {
        mini_ = new CMiniDlg();
        EXPECT_TRUE(mini_->CreateHidden(nullptr, bar_));
        mini_->m_pDropSteps = &drops_;
        return *mini_;
    }
    HWND Bar() const { return bar_->GetSafeHwnd(); }
    RECT BarRect() const { return bar_->GetWindowRectOnScreen(); }
    void MoveBar(int x, int y) { ::SetWindowPos(Bar(), NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }
    static std::string TipOf(HWND owner, HWND control, UINT flags = TTF_IDISHWND)
    {
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = NULL;
        info.hdr.idFrom = reinterpret_cast<UINT_PTR>(control);
        info.hdr.code = TTN_NEEDTEXTA;
        info.uFlags = flags;
        strcpy(info.szText, "stale");
        ::SendMessageA(owner, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        return info.lpszText != nullptr ? info.lpszText : "";
    }

    CTbDlg* bar_ = nullptr;
    CMiniDlg* mini_ = nullptr;
    DropRecorder drops_;
    Registered<CommandBoard> board_;
    Registered<SlideController> controller_;
    HeldValues held_;
};

} // namespace

TEST(TbCaptureCommand, AreaKindsGiveTheirCaptureCommands)
{
    const struct
    {
        int area, command;
    } cases[] = {{0, ID_FN_CAPTURE_AREA},
                 {1, ID_FN_CAPTURE_WINDOW},
                 {2, ID_FN_CAPTURE_ALL},
                 {3, ID_FN_CAPTURE_CLIENT},
                 {4, 0},
                 {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.command, CaptureCommandOfArea(c.area)) << c.area;
}

TEST_F(TbBehaviourTest, TimedCaptureSendsItsCommandOnceThroughTheRole)
{
    Make();
    // The capture settings dialog reaches the tool bar through its role.
    Roles::Toolbar().StartTimedCapture(1, 20);
    EXPECT_EQ(1, bar_->m_nCaptureArea);
    ASSERT_TRUE(PumpMessagesUntil([&] { return !board_.commands.empty(); }, 60000));
    EXPECT_EQ(std::vector<int>{ID_FN_CAPTURE_WINDOW}, board_.commands);
    EXPECT_EQ(std::vector<int>{1}, board_.values);
    // One shot: no second capture later.
    PumpMessagesUntil([] { return false; }, 150);
    EXPECT_EQ(1u, board_.commands.size());

    // A kind without a capture sends nothing.
    board_.commands.clear();
    bar_->StartTimedCapture(9, 10);
    PumpMessagesUntil([] { return false; }, 150);
    EXPECT_TRUE(board_.commands.empty());
}

TEST_F(TbBehaviourTest, AReplayLeavesOnlyItsButtonsAnswering)
{
    Make();
    auto enabled = [&](const char* keyword) {
        for (CNomalBtn* b : bar_->m_apCmdBtn)
            if (b != nullptr && b->GetName() == keyword)
                return b->IsWindowEnabled() != FALSE;
        for (CPenSelBtn* b : bar_->m_apToolBtn)
            if (b != nullptr && b->GetName() == keyword)
                return b->IsWindowEnabled() != FALSE;
        ADD_FAILURE() << "no button " << keyword;
        return false;
    };
    IToolbarWindow& role = Roles::Toolbar();
    ASSERT_EQ(bar_, &role);
    role.SetReplayRunning(1);
    role.UpdateReplayButtons(0);
    EXPECT_TRUE(bar_->IsReplayRunning());
    for (const char* keyword : {"Pen1", "Eraser", "WhiteBoard", "Undo"})
        EXPECT_FALSE(enabled(keyword)) << keyword << " while the replay runs";
    for (const char* keyword : {"StrokePlay", "StrokePause", "StrokeStop"})
        EXPECT_TRUE(enabled(keyword)) << keyword << " while the replay runs";

    role.SetReplayRunning(0);
    role.UpdateReplayButtons(1);
    EXPECT_FALSE(bar_->IsReplayRunning());
    for (const char* keyword : {"Pen1", "Eraser", "WhiteBoard", "Undo", "StrokePlay"})
        EXPECT_TRUE(enabled(keyword)) << keyword << " after the replay";
    for (const char* keyword : {"StrokePause", "StrokeStop"})
        EXPECT_FALSE(enabled(keyword)) << keyword << " with no replay";
}

TEST_F(TbBehaviourTest, ToolTipsShowTheButtonTextUnlessSwitchedOff)
{
    Make();
    HWND white = bar_->m_apCmdBtn[0]->GetSafeHwnd();
    ASSERT_EQ(CString("WhiteBoard"), bar_->m_apCmdBtn[0]->GetName());
    EXPECT_EQ("白板の説明", TipOf(Bar(), white));
    // By control id as well; an id of 0 names no control.
    EXPECT_EQ("白板の説明", TipOf(Bar(), reinterpret_cast<HWND>(static_cast<UINT_PTR>(::GetDlgCtrlID(white))), 0));
    EXPECT_EQ("", TipOf(Bar(), NULL, 0));

    gToolbarSettings.Tooltip = 1;
    EXPECT_EQ("", TipOf(Bar(), white));
}

TEST_F(TbBehaviourTest, DroppedDocumentOpensOnlyWhenTheWorkMayGo)
{
    const struct
    {
        bool keep, opens;
        std::vector<std::string> calls;
        bool whiteboard;
    } cases[] = {
        {false, true, {"confirm", "open C:\\a.vtm", "covers"}, true},
        {false, false, {"confirm", "open C:\\a.vtm", "covers"}, false},
        // Cancelled: nothing is opened and nothing else happens.
        {true, true, {"confirm"}, false},
    };
    Make();
    for (const auto& c : cases)
    {
        drops_ = DropRecorder();
        drops_.keep = c.keep;
        drops_.opens = c.opens;
        controller_.ran.clear();
        bar_->m_bDocDropped = 0;
        // Several files: only the first counts.
        ::SendMessageA(Bar(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({"C:\\a.vtm", "C:\\b.vtm"})), 0);
        EXPECT_EQ(c.calls, drops_.calls) << c.keep << c.opens;
        EXPECT_EQ(c.whiteboard ? std::vector<std::string>{"WhiteBoard"} : std::vector<std::string>{}, controller_.ran);
        EXPECT_EQ(c.whiteboard ? 1 : 0, bar_->m_bDocDropped);
    }
}

TEST_F(TbBehaviourTest, ParkingOffScreenKeepsTheRememberedRectangle)
{
    Make();
    MoveBar(200, 150);
    const RECT home = BarRect();
    EXPECT_EQ(1, bar_->ParkOffScreen(0));
    EXPECT_EQ(TOOLBAR_PARK_X, BarRect().left);
    EXPECT_EQ(home.top, BarRect().top);
    EXPECT_EQ(home.left, grcToolbarRect.left);
    // Parked again, or dragged to x = -3000: the rectangle stays the one on
    // the screen.
    EXPECT_EQ(1, bar_->ParkOffScreen(0));
    MoveBar(TOOLBAR_PARK_X, 300);
    EXPECT_EQ(home.left, grcToolbarRect.left);
    EXPECT_EQ(home.top, grcToolbarRect.top);
    EXPECT_EQ(1, bar_->ParkOffScreen(1));
    EXPECT_EQ(home.left, BarRect().left);
    EXPECT_EQ(home.top, BarRect().top);

    gbToolbarEnabled = 0;
    EXPECT_EQ(0, bar_->ParkOffScreen(0));
    EXPECT_EQ(home.left, BarRect().left);
}

TEST_F(TbBehaviourTest, RestoreFromIconComesBackAtTheIconClampedOnTheScreen)
{
    Make();
    const RECT bar = BarRect();
    const int w = bar.right - bar.left, h = bar.bottom - bar.top;
    const int sw = ::GetSystemMetrics(SM_CXVIRTUALSCREEN), sh = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    const struct
    {
        int x, y, expectX, expectY;
    } cases[] = {{300, 200, 300, 200}, {sw - 10, sh - 10, sw - w, sh - h}, {-50, 40, 0, 40}};
    for (const auto& c : cases)
    {
        WatchedWindows icon;
        char spec[100];
        sprintf(spec, "%s,%d,%d,32,32", ICON_WINDOW_CLASS, c.x, c.y);
        ASSERT_TRUE(icon.Start({spec}));
        ::ShowWindow(Bar(), SW_HIDE);
        EXPECT_EQ(1, ::SendMessageA(Bar(), WM_TB_RESTORE, 0, 0));
        EXPECT_TRUE(::IsWindowVisible(Bar()));
        EXPECT_EQ(c.expectX, BarRect().left) << c.x;
        EXPECT_EQ(c.expectY, BarRect().top) << c.y;
    }
}

TEST_F(TbBehaviourTest, RestoreAsksToCloseTheTextInputTool)
{
    Make();
    MakeMini();
    WatchedWindows tool;
    ASSERT_TRUE(tool.Start({std::string(TEXT_INPUT_TOOL_CLASS) + ",10,10,40,40"}));

    // Kept open: the tool bar goes to the mini tool bar instead.
    prompts_.messageAnswer = IDCANCEL;
    EXPECT_EQ(0, ::SendMessageA(Bar(), WM_TB_RESTORE, 0, 0));
    EXPECT_FALSE(::IsWindowVisible(Bar()));
    EXPECT_TRUE(::IsWindowVisible(mini_->GetSafeHwnd()));
    EXPECT_FALSE(tool.Ended(100));

    prompts_.messageAnswer = IDOK;
    EXPECT_EQ(1, ::SendMessageA(Bar(), WM_TB_RESTORE, 0, 0));
    EXPECT_TRUE(tool.Ended(60000));
    ASSERT_FALSE(prompts_.messages.empty());
    EXPECT_EQ("文字入力ツールを終了してもよろしいですか？", prompts_.messages.back());
}

TEST_F(TbBehaviourTest, SlideShowSwapsTheSectionAndComesBackToTheBoard)
{
    const struct
    {
        int board;
        std::vector<std::string> ran;
        int mouseModes;
    } cases[] = {{WhiteBoard, {"WhiteBoard"}, 0}, {TransBoard, {}, 1}, {TransCapture, {}, 0}};
    Make();
    for (const auto& c : cases)
    {
        SetBoardMode(c.board);
        bar_->LayoutButtons(0, 1, -1, 0, -1, 0);
        controller_.ran.clear();
        controller_.mouseModes = 0;
        controller_.showRuns = true;
        controller_.slide = 5;
        gnSlideShowPageCount = 3;
        ::SendMessageA(Bar(), WM_TIMER, TIMER_TB_SLIDESHOW_STATE, 0);
        EXPECT_EQ(2, bar_->m_nToolbarState);
        EXPECT_TRUE(bar_->HasButton("PptNextPage"));
        EXPECT_FALSE(bar_->HasButton("Undo"));
        EXPECT_EQ(TransBoard, GetBoardMode());
        EXPECT_EQ(5, gnSlidePageNumber);
        EXPECT_EQ(5, gnSlideShowPageCount);
        EXPECT_EQ(1, gbSlideShowStarted);

        // Still running: nothing changes.
        ::SendMessageA(Bar(), WM_TIMER, TIMER_TB_SLIDESHOW_STATE, 0);
        EXPECT_EQ(2, bar_->m_nToolbarState);

        bar_->PressButtonByName("Pen1");
        controller_.showRuns = false;
        ::SendMessageA(Bar(), WM_TIMER, TIMER_TB_SLIDESHOW_STATE, 0);
        EXPECT_EQ(1, bar_->m_nToolbarState);
        EXPECT_TRUE(bar_->HasButton("Undo"));
        EXPECT_FALSE(bar_->HasButton("PptNextPage"));
        EXPECT_EQ(c.board, GetBoardMode());
        EXPECT_EQ(1, gnSlidePageNumber);
        EXPECT_EQ(1, gnSlideShowPageCount);
        EXPECT_EQ(0, gbSlideShowStarted);
        EXPECT_EQ(c.ran, controller_.ran) << c.board;
        EXPECT_EQ(c.mouseModes, controller_.mouseModes) << c.board;
        if (c.board == TransCapture)
        {
            EXPECT_EQ(-1, bar_->GetPressedIndex());
        }
    }
}

TEST_F(TbBehaviourTest, SlideShowIsLeftAloneWhileTheMiniToolbarStandsIn)
{
    Make();
    MakeMini();
    ::ShowWindow(Bar(), SW_HIDE);
    mini_->ShowWindow(SW_SHOWNOACTIVATE);
    controller_.showRuns = true;
    ::SendMessageA(Bar(), WM_TIMER, TIMER_TB_SLIDESHOW_STATE, 0);
    EXPECT_EQ(1, bar_->m_nToolbarState);
    // A slide number the presentation cannot give leaves the page alone.
    ::ShowWindow(Bar(), SW_SHOWNOACTIVATE);
    controller_.slideStatus = -110;
    controller_.slide = 9;
    ::SendMessageA(Bar(), WM_TIMER, TIMER_TB_SLIDESHOW_STATE, 0);
    EXPECT_EQ(2, bar_->m_nToolbarState);
    EXPECT_EQ(1, gnSlidePageNumber);
    EXPECT_FALSE(::IsWindowVisible(mini_->GetSafeHwnd()));
}

TEST_F(TbBehaviourTest, SwallowedMessagesAndKeys)
{
    Make();
    const RECT now = BarRect();
    MINMAXINFO info = {};
    ::SendMessageA(Bar(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(now.right - now.left + 1, info.ptMaxSize.x);
    EXPECT_EQ(now.bottom - now.top + 1, info.ptMaxSize.y);
    EXPECT_EQ(now.left, info.ptMaxPosition.x);
    EXPECT_EQ(now.top, info.ptMaxPosition.y);

    // Minimising is the board's command 394; the window stays as it is.
    ::SendMessageA(Bar(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_EQ(std::vector<int>{ID_FN_MINIMIZE}, board_.commands);
    EXPECT_FALSE(::IsIconic(Bar()));
    EXPECT_EQ(TRUE, ::SendMessageA(Bar(), WM_HELP, 0, 0));

    // Enter, Escape and the wheel never reach the dialog.
    for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)})
    {
        MSG msg = {Bar(), WM_KEYDOWN, key, 0, 0, {0, 0}};
        EXPECT_TRUE(bar_->PreTranslateMessage(&msg)) << key;
    }
    MSG wheel = {Bar(), WM_MOUSEWHEEL, 0, 0, 0, {0, 0}};
    EXPECT_TRUE(bar_->PreTranslateMessage(&wheel));
    EXPECT_TRUE(::IsWindowVisible(Bar()));
}

TEST_F(TbBehaviourTest, OverdueCountdownFinishesAtTheNextTick)
{
    SetFixedTickCount(1000);
    Make();
    StartCountdown(5);
    ASSERT_EQ(1, gCountdown.started);
    SetFixedTickCount(1000 + 60000);
    EXPECT_TRUE(PumpMessagesUntil([] { return gCountdown.started == 0; }, 60000));
}

TEST_F(TbBehaviourTest, PdfWatchFollowsTheViewerWindow)
{
    Make();
    WatchedWindows viewer;
    ASSERT_TRUE(viewer.Start({std::string(PDF_VIEWER_CLASS) + ",10,10,40,40"}));
    bar_->RestartPdfWatch();
    ::SendMessageA(Bar(), WM_TIMER, TIMER_TB_PDF_WATCH, 0);
    EXPECT_EQ(::FindWindowA(PDF_VIEWER_CLASS, NULL), bar_->m_hPdfViewer);
    viewer.Stop();
    ::SendMessageA(Bar(), WM_TIMER, TIMER_TB_PDF_WATCH, 0);
    EXPECT_EQ(NULL, bar_->m_hPdfViewer);
}

// ---- the mini tool bar ---------------------------------------------------------

TEST(MiniToolbarPlace, BesideTheToolbarOrAtItsRightEdge)
{
    const RECT left = {100, 50, 180, 400};
    POINT at = MiniToolbarPlace(left, 60, 1280);
    EXPECT_EQ(100, at.x);
    EXPECT_EQ(50, at.y);
    const RECT right = {1200, 70, 1280, 400};
    at = MiniToolbarPlace(right, 60, 1280);
    EXPECT_EQ(1220, at.x);
    EXPECT_EQ(70, at.y);
}

TEST(MiniToolbarIcon, PensAndListedToolsKeepTheirOwnIcon)
{
    const struct
    {
        const char* pressed;
        const char* keyword;
    } cases[] = {{"Pen3", "Pen3"},         {"Eraser", "Eraser"},       {"Select", "Select"}, {"Move", "Move"},
                 {"EraseAll", "EraseAll"}, {"Rectangle", "MouseMode"}, {"", "MouseMode"},    {"pen1", "MouseMode"}};
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.keyword), MiniToolbarIconKeyword(c.pressed)) << c.pressed;
}

TEST_F(TbBehaviourTest, MiniToolbarTakesTheToolbarsPlaceAndIcon)
{
    Make();
    MakeMini();
    const int screen = ::GetSystemMetrics(SM_CXSCREEN);
    const int width = MiniToolbarWidth();
    // The icon of the pressed button's own face, the mouse-mode button's for
    // tools outside the list.
    const struct
    {
        const char* pressed;
        const char* iconOf;
        bool atRightEdge;
    } cases[] = {{"Pen2", "Pen2", false}, {"Eraser", "Eraser", true}, {"Rectangle", "MouseMode", false}};
    for (const auto& c : cases)
    {
        bar_->PressButtonByName(c.pressed);
        const RECT bar = BarRect();
        MoveBar(c.atRightEdge ? screen - (bar.right - bar.left) : 150, 120);
        const RECT placed = BarRect();
        ::ShowWindow(Bar(), SW_HIDE);
        bar_->SwitchToMiniToolbar(0);
        RECT mini;
        ::GetWindowRect(mini_->GetSafeHwnd(), &mini);
        EXPECT_TRUE(::IsWindowVisible(mini_->GetSafeHwnd()));
        EXPECT_EQ(c.atRightEdge ? placed.right - width : placed.left, mini.left) << c.pressed;
        EXPECT_EQ(placed.top, mini.top);
        EXPECT_EQ(bar_->GetButtonIconId(c.iconOf), mini_->GetButtonIcon()) << c.pressed;
        EXPECT_NE(0, mini_->GetButtonIcon());
    }
    // From mouse mode on the transparent board: the mouse icon and the mark.
    controller_.mouseModes = 0;
    bar_->SwitchToMiniToolbar(1);
    EXPECT_EQ(CMiniDlg::ICON_MOUSE_MODE, mini_->GetButtonIcon());
    EXPECT_EQ(1, controller_.mouseModes);
    EXPECT_EQ(1, mini_->m_bFromMouseMode);
}

TEST_F(TbBehaviourTest, MiniButtonBringsTheToolbarBackWhereItWas)
{
    Make();
    MakeMini();
    MoveBar(220, 140);
    bar_->PressButtonByName("Eraser");
    ::ShowWindow(Bar(), SW_HIDE);
    bar_->SwitchToMiniToolbar(0);

    // Escape does nothing; the button returns.
    MSG escape = {mini_->m_btn.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_TRUE(mini_->PreTranslateMessage(&escape));
    EXPECT_TRUE(::IsWindowVisible(mini_->GetSafeHwnd()));

    // In mouse mode the first pen is taken up again.
    SetToolType(ToolMouseMode);
    ::SendMessageA(mini_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(mini_->m_btn.GetSafeHwnd()));
    EXPECT_FALSE(::IsWindowVisible(mini_->GetSafeHwnd()));
    EXPECT_TRUE(::IsWindowVisible(Bar()));
    EXPECT_EQ(220, BarRect().left);
    EXPECT_EQ(140, BarRect().top);
    EXPECT_EQ(std::vector<std::string>{"Pen1"}, controller_.ran);
    EXPECT_EQ(CString("Pen1"), bar_->GetPressedButtonName());
    EXPECT_EQ(0, mini_->m_bReturning);
}

TEST_F(TbBehaviourTest, MiniToolbarDropSwitchesToTheWhiteboardOnlyWhenOpened)
{
    const struct
    {
        bool keep, opens;
        std::vector<std::string> ran;
        bool returned;
    } cases[] = {{false, true, {"WhiteBoard"}, true}, {false, false, {}, true}, {true, true, {}, false}};
    Make();
    MakeMini();
    for (const auto& c : cases)
    {
        ::ShowWindow(Bar(), SW_HIDE);
        bar_->SwitchToMiniToolbar(0);
        drops_ = DropRecorder();
        drops_.keep = c.keep;
        drops_.opens = c.opens;
        controller_.ran.clear();
        ::SendMessageA(mini_->GetSafeHwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({"C:\\m.vtm"})), 0);
        EXPECT_EQ(c.ran, controller_.ran);
        EXPECT_EQ(c.returned, ::IsWindowVisible(Bar()) != FALSE);
        EXPECT_EQ(!c.returned, ::IsWindowVisible(mini_->GetSafeHwnd()) != FALSE);
    }
}

TEST_F(TbBehaviourTest, StartMinimisedShowsTheMiniToolbar)
{
    gToolbarSettings.NormalIcon = 1;
    Make();
    MakeMini();
    ASSERT_TRUE(PumpMessagesUntil([&] { return ::IsWindowVisible(mini_->GetSafeHwnd()) != FALSE; }, 60000));
    EXPECT_FALSE(::IsWindowVisible(Bar()));
}
