// The command executor on the program's real board: every command id as the
// board window's WM_COMMAND, the board modes with their pages and window
// styles, the pen and mouse-mode commands, undo, the whiteboard colour, the
// tool-bar level switch and the auto-save worker's life.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardTimers.h"
#include "BoardValues.h"
#include "CommandExecutor.h"
#include "FullDiskStandIn.h"
#include "HeldValues.h"
#include "Thread.h"
#include "MainDialogToolbar.h"
#include "MainToolbar.h"
#include "MessageDialogs.h"
#include "MouseWnd.h"
#include "PageTurning.h"
#include "PointerDispatch.h"
#include "ProductFileSet.h"
#include "OwnWindowDriver.h"
#include "RoleFakes.h"
#include "UndoHistory.h"

#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// What a command could have changed on the board.
struct BoardSnapshot
{
    int tool, mode, prevMode, page, savedPage, visibleFlag, entered;
    bool windowVisible;
    LONG_PTR exStyle;
    COLORREF pen;

    static BoardSnapshot Take()
    {
        return {GetToolType(),
                GetBoardMode(),
                GetPrevBoardMode(),
                GetPageNumber(),
                GetSavedPageNumber(),
                IsBoardVisible(),
                gbBoardModeEntered ? 1 : 0,
                IsWindowVisible(ghAnnWnd) != FALSE,
                GetWindowLongPtrA(ghAnnWnd, GWL_EXSTYLE),
                BoardCurrentPen.color};
    }
    bool operator==(const BoardSnapshot& o) const
    {
        return tool == o.tool && mode == o.mode && prevMode == o.prevMode && page == o.page &&
               savedPage == o.savedPage && visibleFlag == o.visibleFlag && entered == o.entered &&
               windowVisible == o.windowVisible && exStyle == o.exStyle && pen == o.pen;
    }
};

LRESULT Command(int id, int code = 0, LPARAM value = 0)
{
    return SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(id, code), value);
}

void Drag(std::vector<POINT> path)
{
    SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, path.front());
    for (size_t i = 1; i + 1 < path.size(); ++i)
        SendPointer(WM_MOUSEMOVE, MK_LBUTTON, path[i]);
    SendPointer(WM_LBUTTONUP, 0, path.back());
}

bool IsFile(const std::string& path)
{
    return TempFolder::IsFile(path.c_str());
}

// Prompts that run a job when a box is shown: a command sent from inside a
// dialog of another command.
class PromptsThatSend : public FakePrompts
{
public:
    std::function<void()> onBox;
    void ShowNotice(const char* text, const char* caption) override
    {
        FakePrompts::ShowNotice(text, caption);
        if (onBox)
            onBox();
    }
};

} // namespace

class CommandExecutorTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        gstrErrorLogPath = (logFolder_ / "Vextrum.LOG");
    }

    void TearDown() override
    {
        delete gpAutoSaveThread;
        gpAutoSaveThread = nullptr;
        BoardTest::TearDown();
    }

    void StartOn(const char* transboard)
    {
        Settings({{"Mode.Transboard", transboard}, {"Pen.Pen1", "0"}, {"Size.Pen1", "3"}, {"Color.Pen1", "255"}});
        StartMainDialog();
        BoardPointerState.lastMove = {-1, -1};
    }

    std::string WorkPage(int page) const
    {
        char name[16];
        wsprintfA(name, "VXT%05d.DAT", page);
        return work_.Slashed() + name;
    }

    TempFolder logFolder_;
};

// The whole id range, with an id on either side: the ids without an action
// and those outside change nothing and write nothing; an id whose action
// needs a piece not there yet still reaches its case and names itself in the
// error log. No command leaves the busy flag set.
TEST_F(CommandExecutorTest, EveryIdOfTheRangeReachesItsCaseAndLeavesNothingBusy)
{
    StartOn("0");
    // 437 on a page without ink does nothing either.
    const std::set<int> noAction = {302, 309, 328, 330, 341, 381, 385, 386, 397,
                                    419, 421, 423, 425, 427, 428, 434, 437, 447};
    // Actions that wait for pieces of other parts of the program.
    const std::set<int> missingLink = {442};
    for (int id = 302; id <= 447; ++id)
    {
        if (noAction.count(id) == 0 && missingLink.count(id) == 0)
            continue;
        // The board in a known state before each: the whiteboard with the pen.
        Command(ID_FN_BOARD_MODE, WhiteBoard);
        SetToolType(ToolPen);
        const std::string logBefore = ErrorLog();
        const BoardSnapshot before = BoardSnapshot::Take();

        Command(id, 0, 0);

        EXPECT_EQ(0, gbCommandBusy) << id;
        const std::string added = ErrorLog().substr(logBefore.size());
        if (noAction.count(id) != 0)
        {
            EXPECT_TRUE(before == BoardSnapshot::Take()) << id;
            EXPECT_EQ("", added) << id;
        }
        else
            EXPECT_NE(std::string::npos, added.find("command " + std::to_string(id) + ",")) << id << ": " << added;
    }
}

TEST_F(CommandExecutorTest, NestedCommandsKeepTheBusyFlagUntilTheOutermostEnds)
{
    {
        CommandBusyScope outer;
        {
            CommandBusyScope inner;
            EXPECT_EQ(1, gbCommandBusy);
        }
        EXPECT_EQ(1, gbCommandBusy);
    }
    EXPECT_EQ(0, gbCommandBusy);

    // A command sent from inside another command's box: when it returns, the
    // outer command is still running.
    StartOn("1");
    Registered<PromptsThatSend> prompts;
    std::vector<int> busyAfterInner;
    prompts.onBox = [&] {
        Command(ID_FN_PEN, 3, RGB(1, 2, 3));
        busyAfterInner.push_back(static_cast<int>(gbCommandBusy));
    };
    HeldValues boxes;
    boxes.Hold(gbMessageBoxesEnabled, 1);
    Command(ID_FN_LOAD_BACKGROUND); // outside the whiteboard: a message
    boxes.PutBack();
    ASSERT_EQ(1u, prompts.messages.size());
    EXPECT_NE(std::string::npos, prompts.messages[0].find("ホワイトボードモードで読み込んでください"));
    EXPECT_EQ(std::vector<int>{1}, busyAfterInner);
    EXPECT_EQ(0, gbCommandBusy);
    EXPECT_EQ(RGB(1, 2, 3), BoardCurrentPen.color);
}

TEST_F(CommandExecutorTest, BoardModesSaveAndReloadTheirPages)
{
    StartOn("0");
    ASSERT_EQ(WhiteBoard, GetBoardMode());
    // Something on whiteboard pages 1 and 2.
    Drag({{50, 50}, {60, 70}, {70, 90}});
    dlg_->VextrumMovePage(2);
    ASSERT_EQ(2, GetPageNumber());
    Drag({{100, 100}, {150, 140}, {200, 180}});
    ASSERT_EQ(1, CountLiveStrokes(gpPageDataManager->m_pInk, 2));

    // The transparent board: page 2 written to its file and remembered, page 0
    // shown.
    Command(ID_FN_BOARD_MODE, TransBoard);
    EXPECT_EQ(TransBoard, GetBoardMode());
    EXPECT_EQ(WhiteBoard, GetPrevBoardMode());
    EXPECT_EQ(0, GetPageNumber());
    EXPECT_EQ(2, GetSavedPageNumber());
    EXPECT_TRUE(IsFile(WorkPage(2)));
    EXPECT_EQ(1, IsBoardVisible());

    // Ink on page 0, then the whiteboard again: page 0 to its file, page 2
    // read back with its stroke.
    Drag({{300, 300}, {320, 330}, {340, 360}});
    ASSERT_EQ(1, CountLiveStrokes(gpPageDataManager->m_pInk, 0));
    EXPECT_FALSE(IsFile(WorkPage(0)));
    Command(ID_FN_BOARD_MODE, WhiteBoard);
    EXPECT_EQ(WhiteBoard, GetBoardMode());
    EXPECT_EQ(2, GetPageNumber());
    EXPECT_TRUE(IsFile(WorkPage(0)));
    EXPECT_EQ(1, CountLiveStrokes(gpPageDataManager->m_pInk, 2));

    // And page 0 comes back from its file on the next transparent board.
    gpPageDataManager->m_pInk->DropPageStrokes(0);
    Command(ID_FN_BOARD_MODE, TransBoard);
    EXPECT_EQ(1, CountLiveStrokes(gpPageDataManager->m_pInk, 0));
}

// A whiteboard page that cannot be written (the work folder's disk full)
// is not left for another page or for the transparent board's page 0: the
// mode and the page stay, with the ink, and the user is told once a try;
// the page jump strip does not open.
// With room again both go as usual and the page's file holds the ink.
TEST_F(CommandExecutorTest, PageThatCannotBeWrittenKeepsTheBoardAndItsMode)
{
    StartOn("0");
    ASSERT_EQ(WhiteBoard, GetBoardMode());
    Drag({{50, 50}, {60, 70}, {70, 90}});
    ASSERT_EQ(1, dlg_->VextrumMovePage(2));
    ASSERT_EQ(1, dlg_->VextrumMovePage(1));
    Drag({{100, 100}, {150, 140}, {200, 180}});
    ASSERT_EQ(2, CountLiveStrokes(gpPageDataManager->m_pInk, 1));
    {
        Registered<FakePrompts> prompts;
        FullDiskStandIn full(work_.Slashed());
        ASSERT_GT(full.Slots(), 0);
        EXPECT_EQ(0, dlg_->VextrumMovePage(2));
        Command(ID_FN_BOARD_MODE, TransBoard);
        EXPECT_GT(full.Refused(), 0);
        // The page jump strip draws the other pages on the board: it does
        // not open (one that did is closed, and has lost the ink).
        {
            std::atomic<int> jumps{0};
            OwnWindowAnswerer closer(DIALOG_WINDOW_CLASS, [&](HWND strip) {
                ++jumps;
                PressButton(strip, IDCANCEL);
            });
            dlg_->ExecuteFunctionByName("JumpPage");
            EXPECT_EQ(0, jumps);
        }
        EXPECT_EQ(WhiteBoard, GetBoardMode());
        EXPECT_EQ(1, GetPageNumber());
        EXPECT_EQ(2, CountLiveStrokes(gpPageDataManager->m_pInk, 1));
        ASSERT_EQ(3u, prompts.messages.size());
        for (const std::string& text : prompts.messages)
            EXPECT_EQ(0u, text.find("ページを保存できませんでした。ディスクの空き容量が不足しています。")) << text;
    }
    Command(ID_FN_BOARD_MODE, TransBoard);
    EXPECT_EQ(TransBoard, GetBoardMode());
    EXPECT_EQ(0, GetPageNumber());
    Command(ID_FN_BOARD_MODE, WhiteBoard);
    ASSERT_EQ(1, GetPageNumber());
    gpPageDataManager->m_pInk->DropPageStrokes(1);
    ASSERT_TRUE(gpPageDataManager->LoadSelectionPage(1, "", nullptr, 0, 0, 0));
    EXPECT_EQ(2, CountLiveStrokes(gpPageDataManager->m_pInk, 1));
}

TEST_F(CommandExecutorTest, ModeInForceIsIgnoredUntilMouseModeClearsTheMark)
{
    StartOn("1");
    ASSERT_EQ(TransBoard, GetBoardMode());
    for (int mode : {TransBoard, WhiteBoard})
    {
        Command(ID_FN_BOARD_MODE, mode);
        // A marker that a real entry overwrites.
        SetPrevBoardMode(MovieBoard);
        Command(ID_FN_BOARD_MODE, mode);
        EXPECT_EQ(MovieBoard, GetPrevBoardMode()) << mode;

        Command(ID_FN_MOUSE_MODE);
        EXPECT_FALSE(gbBoardModeEntered) << mode;
        Command(ID_FN_BOARD_MODE, mode);
        EXPECT_EQ(mode, GetPrevBoardMode()) << mode;
        EXPECT_TRUE(gbBoardModeEntered) << mode;
    }
    // The transparent capture is entered once, mark or no mark; the tool
    // bar watches for the window to cut.
    Command(ID_FN_BOARD_MODE, TransCapture);
    EXPECT_EQ(TransCapture, GetBoardMode());
    EXPECT_FALSE(IsWindowVisible(ghAnnWnd));
    EXPECT_EQ(0, IsBoardVisible());
    EXPECT_TRUE(KillTimer(Toolbar()->GetSafeHwnd(), TIMER_TB_CUT_WATCH));
    SetPrevBoardMode(MovieBoard);
    Command(ID_FN_BOARD_MODE, TransCapture);
    EXPECT_EQ(MovieBoard, GetPrevBoardMode());
    // A code that is no board changes no mode.
    Command(ID_FN_BOARD_MODE, 5);
    EXPECT_EQ(TransCapture, GetBoardMode());
}

TEST_F(CommandExecutorTest, WindowStylesFollowTheBoardMode)
{
    StartOn("0");
    HeldValues glass;
    glass.Hold(gbAeroGlassUsed, 0);
    const LONG_PTR both = WS_EX_LAYERED | WS_EX_TRANSPARENT;
    auto styles = [] { return GetWindowLongPtrA(ghAnnWnd, GWL_EXSTYLE) & (WS_EX_LAYERED | WS_EX_TRANSPARENT); };

    Command(ID_FN_BOARD_MODE, TransBoard);
    EXPECT_EQ(WS_EX_TRANSPARENT, styles());
    EXPECT_TRUE(IsWindowVisible(ghAnnWnd));
    EXPECT_TRUE(GetWindowLongPtrA(ghAnnWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    Command(ID_FN_BOARD_MODE, WhiteBoard);
    EXPECT_EQ(0, styles());

    // The movie sheet over the transparent board: layered with its key.
    gbMovieSheet = 1;
    Command(ID_FN_BOARD_MODE, TransBoard);
    EXPECT_EQ(both, styles());
    COLORREF key = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(ghAnnWnd, &key, NULL, &flags));
    EXPECT_EQ(RGB(16, 16, 16), key);
    EXPECT_EQ(static_cast<DWORD>(LWA_COLORKEY), flags);
    // The whiteboard leaves the movie sheet.
    Command(ID_FN_BOARD_MODE, WhiteBoard);
    EXPECT_EQ(0, styles());
    EXPECT_EQ(0, gbMovieSheet);

    // The glass board has neither style.
    gbAeroGlassUsed = 1;
    Command(ID_FN_BOARD_MODE, TransBoard);
    EXPECT_EQ(0, styles());

    // Without force a visible board keeps its styles; in the movie sheet's
    // mode not even force changes them.
    gbAeroGlassUsed = 0;
    PrepareOverlayWindow(ghAnnWnd, 0);
    EXPECT_EQ(0, styles());
    Command(ID_FN_BOARD_MODE, MovieBoard);
    EXPECT_EQ(both, styles());
    const LONG_PTR movie = GetWindowLongPtrA(ghAnnWnd, GWL_EXSTYLE);
    PrepareOverlayWindow(ghAnnWnd, 1);
    EXPECT_EQ(movie, GetWindowLongPtrA(ghAnnWnd, GWL_EXSTYLE));
}

TEST_F(CommandExecutorTest, MouseModeEndsWithoutToolAndWithoutTemporaryInk)
{
    StartOn("0");
    SendAnnCommand(ID_FN_PEN_KIND, 0, 2); // the temporary pen
    Toolbar()->m_nTempInkFadeDelay = 60000;
    Drag({{100, 100}, {150, 150}, {200, 200}});
    ASSERT_EQ(1, CountLiveStrokes(gpTempInkPage, 1));

    Command(ID_FN_MOUSE_MODE);
    EXPECT_EQ(ToolMouseMode, GetToolType());
    EXPECT_EQ(0, CountLiveStrokes(gpTempInkPage, 1));
    EXPECT_FALSE(gbBoardModeEntered);
}

TEST_F(CommandExecutorTest, PenKindSetsTheRasterOperationAndPenTakesTheTool)
{
    StartOn("1");
    struct Case
    {
        int kind, rop;
    };
    for (Case c : {Case{0, R2_COPYPEN}, Case{1, R2_MASKPEN}, Case{2, R2_COPYPEN}, Case{3, R2_MASKPEN},
                   Case{4, R2_COPYPEN}, Case{9, R2_COPYPEN}})
    {
        Command(ID_FN_PEN_KIND, 5, c.kind);
        EXPECT_EQ(c.rop, BoardCurrentPen.rop) << c.kind;
        EXPECT_EQ(c.kind, BoardCurrentPen.type) << c.kind;
        EXPECT_EQ(5, dlg_->m_nCurrentPenIndex) << c.kind;
    }

    // From mouse mode with the board hidden: the pen tool, its width and
    // colour, and the board mode entered again.
    Command(ID_FN_MOUSE_MODE);
    ShowWindow(ghAnnWnd, SW_HIDE);
    Command(ID_FN_PEN, 7, RGB(0, 128, 255));
    EXPECT_EQ(ToolPen, GetToolType());
    EXPECT_EQ(7, BoardCurrentPen.width);
    EXPECT_EQ(RGB(0, 128, 255), BoardCurrentPen.color);
    EXPECT_EQ(TransBoard, GetBoardMode());
    EXPECT_TRUE(gbBoardModeEntered);
    EXPECT_TRUE(IsWindowVisible(ghAnnWnd));
}

TEST_F(CommandExecutorTest, UndoAndRedoTakeBackAndBringBackADrawnStroke)
{
    StartOn("0");
    Drag({{100, 100}, {160, 130}, {220, 160}});
    ASSERT_EQ(1, CountLiveStrokes(gpPageDataManager->m_pInk, 1));

    Command(ID_FN_UNDO);
    EXPECT_EQ(0, CountLiveStrokes(gpPageDataManager->m_pInk, 1));
    Command(ID_FN_REDO);
    EXPECT_EQ(1, CountLiveStrokes(gpPageDataManager->m_pInk, 1));

    // With the board hidden neither does anything.
    ShowWindow(ghAnnWnd, SW_HIDE);
    Command(ID_FN_UNDO);
    EXPECT_EQ(1, CountLiveStrokes(gpPageDataManager->m_pInk, 1));
    EXPECT_FALSE(IsWindowVisible(ghAnnWnd));
}

TEST_F(CommandExecutorTest, WhiteboardColourGoesToTheSettingsAndThePageRecord)
{
    StartOn("0");
    gnGridHori = 1;
    gnGridVert = 0;
    gnGridHoriSpace = 24;
    gnGridVertSpace = 16;
    Command(ID_FN_WB_COLOR, 0, 37632);

    EXPECT_EQ(37632, IniGetInt("Background", "Color", -1));
    EXPECT_EQ(static_cast<COLORREF>(37632), GetBoardBackgroundColor());
    int gridH = -1, gridV = -1, spaceH = -1, spaceV = -1;
    COLORREF colour = 0;
    gpPageDataManager->m_pCanvas->GetPageInfo(GetPageNumber(), gridH, gridV, spaceH, spaceV, colour);
    EXPECT_EQ(1, gridH);
    EXPECT_EQ(0, gridV);
    EXPECT_EQ(24, spaceH);
    EXPECT_EQ(16, spaceV);
    EXPECT_EQ(static_cast<COLORREF>(37632), colour);
}

// The tool-bar files of both levels, each with bytes of its own, kept and put
// back around the test.
class ToolbarLevelTest : public CommandExecutorTest
{
protected:
    // After the start, which reads the active tool bar.
    void PlantFiles()
    {
        FillProductFileSet(files_);
        for (int field : kFields)
        {
            const std::string path = Path(field);
            saved_.push_back({IsFile(path), TempFolder::ReadFile(path.c_str())});
            TempFolder::WriteFile(path.c_str(), Bytes(field));
        }
        heldType_.Hold(gToolbarSettings.Type);
    }

    void TearDown() override
    {
        for (size_t i = 0; i < saved_.size(); ++i)
        {
            const std::string path = Path(kFields[i]);
            if (saved_[i].first)
                TempFolder::WriteFile(path.c_str(), saved_[i].second);
            else
                DeleteFileA(path.c_str());
        }
        heldType_.PutBack();
        CommandExecutorTest::TearDown();
    }

    std::string Path(int field) const { return std::string(GetDataFolderPath(files_.Field(field))); }
    // A tool bar of its own for each file (one that gives no items would be
    // taken for a damaged one when the bar is laid out from it).
    static std::string Bytes(int field) { return "TransBoard for Toolbar\nPen1\nFile" + std::to_string(field) + "\n"; }
    std::string Read(int field) const { return TempFolder::ReadFile(Path(field).c_str()); }

    static constexpr int kFields[] = {6, 7, 13, 21, 22, 23, 24, 27, 28};
    ProductFileSet files_;
    std::vector<std::pair<bool, std::string>> saved_;
    HeldValues heldType_;
};

TEST_F(ToolbarLevelTest, ToolbarRollSwitchesTheLevelAndItsFiles)
{
    StartOn("1");
    PlantFiles();
    Registered<FakePrompts> prompts;
    gToolbarSettings.Type = 0;
    IniWriteInt("Toolbar", "Type", 0);

    // Normal to beginner: the active bar kept as the normal one, the
    // beginner's files made active.
    Command(ID_FN_TOOLBAR_ROLL);
    EXPECT_EQ(1, IniGetInt("Toolbar", "Type", -1));
    EXPECT_EQ(1, gToolbarSettings.Type);
    EXPECT_EQ(Bytes(6), Read(23));
    EXPECT_EQ(Bytes(21), Read(6));
    EXPECT_EQ(Bytes(22), Read(7));
    EXPECT_EQ(Bytes(27), Read(13));
    EXPECT_EQ(Bytes(24), Read(24));
    EXPECT_TRUE(prompts.messages.empty());

    // Back: the active bar (changed meanwhile) kept as the beginner's.
    TempFolder::WriteFile(Path(6).c_str(), "beginner, edited");
    Command(ID_FN_TOOLBAR_ROLL);
    EXPECT_EQ(0, IniGetInt("Toolbar", "Type", -1));
    EXPECT_EQ("beginner, edited", Read(21));
    EXPECT_EQ(Bytes(6), Read(6));
    EXPECT_EQ(Bytes(24), Read(7));
    EXPECT_EQ(Bytes(28), Read(13));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ToolbarLevelTest, ToolbarRollAndNormalModeLayTheToolbarOutFromTheActiveFileAgain)
{
    StartOn("1");
    PlantFiles();
    Registered<FakePrompts> prompts;
    gToolbarSettings.Type = 0;
    CTbDlg& bar = *Toolbar();
    ASSERT_FALSE(bar.HasButton("PdfWrite"));
    // The beginner's bar becomes the active one and is shown at once.
    TempFolder::WriteFile(Path(21).c_str(), "TransBoard for Toolbar\nPen1\nPdfWrite\n");
    Command(ID_FN_TOOLBAR_ROLL);
    EXPECT_TRUE(bar.HasButton("PdfWrite"));
    // "NomalMode" reads the active file again after it changed.
    TempFolder::WriteFile(Path(6).c_str(), "TransBoard for Toolbar\nPen1\nWebLink\n");
    Command(ID_FN_NORMAL_MODE);
    EXPECT_TRUE(bar.HasButton("WebLink"));
    EXPECT_FALSE(bar.HasButton("PdfWrite"));
}

TEST_F(ToolbarLevelTest, FailedCopyIsToldAndTheSwitchGoesOn)
{
    StartOn("1");
    PlantFiles();
    Registered<FakePrompts> prompts;
    gToolbarSettings.Type = 0;
    DeleteFileA(Path(22).c_str());

    Command(ID_FN_TOOLBAR_ROLL);
    ASSERT_EQ(1u, prompts.messages.size());
    EXPECT_EQ("Can't open 新しいツールバー・オリジナル 初級", prompts.messages[0]);
    EXPECT_EQ(Bytes(7), Read(7));
    EXPECT_EQ(Bytes(27), Read(13));
    EXPECT_EQ(1, IniGetInt("Toolbar", "Type", -1));
}

TEST_F(CommandExecutorTest, OfficeDeleteAndUndoAreTypedIntoTheOfficeWindowLastInFront)
{
    StartOn("1");
    // An edit field stands in for the spreadsheet the office watch noted.
    HWND sheet = CreateWindowExA(0, "EDIT", "abc", WS_POPUP | WS_VISIBLE | WS_BORDER, 300, 300, 200, 30, NULL, NULL,
                                 NULL, NULL);
    ASSERT_NE(nullptr, sheet);
    const auto text = [sheet] {
        char buffer[32] = "";
        GetWindowTextA(sheet, buffer, sizeof buffer);
        return std::string(buffer);
    };
    const auto waitFor = [&](const std::string& wanted) {
        PumpMessagesUntil([&] { return text() == wanted; }, 60000);
        return text();
    };
    SendMessageA(sheet, EM_SETSEL, 0, 0);

    // Without a window noted nothing is typed anywhere.
    gBoardWatch.spreadsheetTarget = gBoardWatch.wordProcessorTarget = gBoardWatch.presentationTarget = NULL;
    Command(ID_FN_OFFICE_DELETE);
    PumpMessagesUntil([] { return false; }, 200);
    EXPECT_EQ("abc", text());

    gBoardWatch.spreadsheetTarget = sheet;
    Command(ID_FN_OFFICE_DELETE);
    EXPECT_EQ("bc", waitFor("bc"));
    EXPECT_EQ(sheet, GetForegroundWindow());
    gBoardWatch.spreadsheetTarget = sheet;
    Command(ID_FN_OFFICE_UNDO);
    EXPECT_EQ("abc", waitFor("abc"));
    gBoardWatch.spreadsheetTarget = NULL;
    DestroyWindow(sheet);
}

TEST_F(CommandExecutorTest, AutoSaveWorkerExistsOnceAndStopsOnRequest)
{
    StartOn("1");
    Command(ID_FN_STOP_PAGE_TO_IMAGE);
    EXPECT_EQ(nullptr, gpAutoSaveThread);

    Command(ID_FN_START_PAGE_TO_IMAGE, 1000);
    CThread* worker = gpAutoSaveThread;
    ASSERT_NE(nullptr, worker);
    EXPECT_EQ(CThread::ModeAutoSave, worker->GetMode());
    EXPECT_EQ(1000, worker->GetInterval());
    EXPECT_EQ(ghAnnWnd, worker->GetOwner());
    EXPECT_TRUE(worker->IsRunning());
    Command(ID_FN_START_PAGE_TO_IMAGE, 3000);
    EXPECT_EQ(worker, gpAutoSaveThread);
    EXPECT_EQ(1000, gpAutoSaveThread->GetInterval());

    Command(ID_FN_STOP_PAGE_TO_IMAGE);
    EXPECT_EQ(nullptr, gpAutoSaveThread);
    EXPECT_EQ(0, gbCommandBusy);
}
