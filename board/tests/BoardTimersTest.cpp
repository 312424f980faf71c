// The board's timer handlers against windows of the classes and titles they
// look for: the watches of the office programs and the slide show, the
// busy-server boxes, the file dialog kept on top, the smoothing redraw and
// the one-shot steps.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardTimers.h"
#include "BoardValues.h"
#include "HeldValues.h"
#include "MessageDialogs.h"
#include "RoleFakes.h"

#include <memory>
#include <vector>

namespace {

LRESULT CALLBACK FakeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE)
        SetPropA(hwnd, "closed", reinterpret_cast<HANDLE>(1));
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A top-level window of a class and title that an office program or the
// slide show would have.
class FakeWindow
{
public:
    FakeWindow(const char* className, const char* title, bool visible = true)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = FakeProc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = className;
        RegisterClassA(&wc);
        hwnd_ = CreateWindowExA(0, className, title, WS_POPUP | (visible ? WS_VISIBLE : 0), 300, 300, 50, 40, NULL,
                                NULL, GetModuleHandleA(NULL), NULL);
    }
    ~FakeWindow()
    {
        if (IsWindow(hwnd_))
            DestroyWindow(hwnd_);
    }
    FakeWindow(const FakeWindow&) = delete;
    FakeWindow& operator=(const FakeWindow&) = delete;
    HWND Get() const { return hwnd_; }
    bool Closed() const { return !IsWindow(hwnd_) || GetPropA(hwnd_, "closed") != NULL; }

private:
    HWND hwnd_;
};

} // namespace

class BoardTimersTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        Settings({{"Mode.Transboard", "1"}});
        StartMainDialog();
        gBoardWatch = BoardWatchState{};
        held_.Hold(gnSlideShowToolbar);
    }
    void TearDown() override
    {
        held_.PutBack();
        gBoardWatch = BoardWatchState{};
        BoardTest::TearDown();
    }
    static void Tick(UINT id) { OnAnnTimer(ghAnnWnd, id); }

    HeldValues held_;
};

TEST_F(BoardTimersTest, OfficeWatchesFindTheirWindows)
{
    Tick(TIMER_ANN_WATCH_SPREADSHEET);
    Tick(TIMER_ANN_WATCH_WORDPROC);
    Tick(TIMER_ANN_WATCH_PRESENTATION);
    EXPECT_EQ(nullptr, gBoardWatch.spreadsheet);
    EXPECT_EQ(nullptr, gBoardWatch.wordProcessor);
    EXPECT_EQ(nullptr, gBoardWatch.presentation);

    FakeWindow sheet("XLMAIN", "Book1");
    FakeWindow untitledWord("OpusApp", "");
    FakeWindow hiddenWord("OpusApp", "hidden", false);
    FakeWindow show("PP11FrameClass", "Slides");
    Tick(TIMER_ANN_WATCH_SPREADSHEET);
    Tick(TIMER_ANN_WATCH_WORDPROC);
    Tick(TIMER_ANN_WATCH_PRESENTATION);
    EXPECT_EQ(sheet.Get(), gBoardWatch.spreadsheet);
    EXPECT_EQ(nullptr, gBoardWatch.wordProcessor) << "a word processor needs a visible window with a title";
    EXPECT_EQ(show.Get(), gBoardWatch.presentation);

    FakeWindow word("OpusApp", "Document1");
    FakeWindow newer("PPTFrameClass", "Slides");
    Tick(TIMER_ANN_WATCH_WORDPROC);
    Tick(TIMER_ANN_WATCH_PRESENTATION);
    EXPECT_EQ(word.Get(), gBoardWatch.wordProcessor);
    EXPECT_EQ(newer.Get(), gBoardWatch.presentation) << "the classes are tried in their order";

    // The office watch: on the transparent board it notes the office
    // windows; on the whiteboard it only clears that note.
    SetBoardMode(TransBoard);
    Tick(TIMER_ANN_WATCH_OFFICE);
    EXPECT_EQ(1, gBoardWatch.officeWindowPresent);
    SetBoardMode(WhiteBoard);
    Tick(TIMER_ANN_WATCH_OFFICE);
    EXPECT_EQ(0, gBoardWatch.officeWindowPresent);
}

TEST_F(BoardTimersTest, OfficeWatchEnablesTheZoomAndScrollButtonsOnlyForASheetOrDocumentInFront)
{
    // A tool bar with two of the six buttons.
    const std::string file = std::string(work_.Path()) + "\\OfficeBar.dat";
    TempFolder::WriteFile(file.c_str(), "TransBoard for Toolbar\nIncreaseSize\nUp\nPen1\n");
    CTbDlg& bar = *dlg_->m_pTbDlg;
    bar.ReloadLayout(file.c_str());
    std::vector<CNomalBtn*> buttons;
    for (CNomalBtn* b : bar.m_apCmdBtn)
        if (b->GetName() == "IncreaseSize" || b->GetName() == "Up")
            buttons.push_back(b);
    ASSERT_EQ(2u, buttons.size());
    const auto enabled = [&] {
        return IsWindowEnabled(buttons[0]->GetSafeHwnd()) && IsWindowEnabled(buttons[1]->GetSafeHwnd());
    };
    const auto disabled = [&] {
        return !IsWindowEnabled(buttons[0]->GetSafeHwnd()) && !IsWindowEnabled(buttons[1]->GetSafeHwnd());
    };
    SetBoardMode(TransBoard);

    Tick(TIMER_ANN_WATCH_OFFICE);
    EXPECT_TRUE(disabled()) << "no office window";
    FakeWindow sheet("XLMAIN", "Book1");
    Tick(TIMER_ANN_WATCH_SPREADSHEET);
    Tick(TIMER_ANN_WATCH_OFFICE);
    EXPECT_TRUE(enabled()) << "a spreadsheet";
    // The presentation program in front of the sheet takes them away again.
    FakeWindow show("PP11FrameClass", "Slides");
    SetWindowPos(show.Get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Tick(TIMER_ANN_WATCH_PRESENTATION);
    Tick(TIMER_ANN_WATCH_OFFICE);
    EXPECT_TRUE(disabled()) << "the presentation in front";
}

TEST_F(BoardTimersTest, SlideShowWatchesNeedTheirSettingAndTheFrame)
{
    FakeWindow screen("screenClass", "");
    FakeWindow rehearsal("RehearsalBox", "Rehearsal");
    const struct
    {
        int setting;
        bool frame;
        bool slideFound, rehearsalFound;
    } cases[] = {
        {0, true, false, false},
        {1, false, false, true},
        {1, true, true, true},
    };
    for (const auto& c : cases)
    {
        gnSlideShowToolbar = c.setting;
        std::unique_ptr<FakeWindow> frame(c.frame ? new FakeWindow("PP12FrameClass", "Show") : nullptr);
        Tick(TIMER_ANN_WATCH_PRESENTATION);
        Tick(TIMER_ANN_WATCH_SLIDESHOW);
        Tick(TIMER_ANN_WATCH_REHEARSAL);
        EXPECT_EQ(c.slideFound ? screen.Get() : nullptr, gBoardWatch.slideShow) << c.setting << c.frame;
        EXPECT_EQ(c.rehearsalFound ? rehearsal.Get() : nullptr, gBoardWatch.rehearsal) << c.setting << c.frame;
    }
}

TEST_F(BoardTimersTest, BusyBoxesAreClosedAndTheFileDialogKeptOnTop)
{
    FakeWindow busy("BusyBox", "ｻｰﾊﾞｰ使用中");
    Tick(TIMER_ANN_CLOSE_BUSY);
    EXPECT_TRUE(busy.Closed());

    // After a paste into the spreadsheet the busy box is closed and the
    // user told why.
    FakePrompts prompts;
    HeldValues dialogPrompts;
    RegisterOver(dialogPrompts, &prompts);
    Tick(TIMER_ANN_SERVER_BUSY);
    EXPECT_TRUE(prompts.messages.empty()) << "nothing while no busy box exists";
    FakeWindow busyAgain("BusyBox", "サーバー使用中");
    gBoardWatch.pasteTargetKind = 1;
    Tick(TIMER_ANN_SERVER_BUSY);
    EXPECT_TRUE(busyAgain.Closed());
    ASSERT_EQ(1u, prompts.messages.size());
    EXPECT_EQ("エクセルが貼り付けられる状態にありません。", prompts.messages[0]);
    dialogPrompts.PutBack();

    FakeWindow dialog("#32770", "ブリーフケースを開く");
    EXPECT_FALSE(GetWindowLongPtrA(dialog.Get(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    Tick(TIMER_ANN_FILE_DIALOG);
    EXPECT_TRUE(GetWindowLongPtrA(dialog.Get(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(BoardTimersTest, SmoothingRedrawWaitsForTheEndOfAStroke)
{
    BoardDrawState.addedLeft = 5;
    BoardDrawState.addedRight = 50;
    Roles::Board().SetPendingRedrawRect(0, 1, 2, 3, 4);
    Tick(TIMER_ANN_DEFERRED_REDRAW);
    EXPECT_EQ(5, BoardDrawState.addedLeft) << "nothing while no stroke ended";

    gnBoardLeft += 7;
    Roles::Board().SetPendingRedrawRect(1, 10, 20, 30, 40);
    const RECT pending = GetPendingRedrawRect();
    EXPECT_EQ(17, pending.left);
    EXPECT_EQ(37, pending.right);
    Tick(TIMER_ANN_DEFERRED_REDRAW);
    EXPECT_EQ(32767, BoardDrawState.addedLeft);
    EXPECT_EQ(32767, BoardDrawState.addedTop);
    EXPECT_EQ(-32678, BoardDrawState.addedRight);
    EXPECT_EQ(-32678, BoardDrawState.addedBottom);
}

TEST_F(BoardTimersTest, OneShotStepsAndIgnoredIds)
{
    gnZoomPercent = 150;
    Tick(TIMER_ANN_RESET_ZOOM);
    EXPECT_EQ(100, gnZoomPercent);

    // Ids no handler knows change nothing and write nothing.
    const std::string log = ErrorLog();
    const BoardWatchState before = gBoardWatch;
    for (UINT id : {99u, 111u, 116u, 120u, 128u, 129u, 130u, 132u, 137u, 142u})
        Tick(id);
    EXPECT_EQ(0, memcmp(&before, &gBoardWatch, sizeof before));
    EXPECT_EQ(log, ErrorLog());
}
