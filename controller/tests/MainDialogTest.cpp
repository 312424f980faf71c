// The main dialog's decisions, seen through its recording seams: the start
// board, the tablet's eraser end, the font lists, page moves over real work
// page files, and the close and session-end questions.
#include "VextrumDlg.h"

#include "AutomationRecord.h"
#include "BoardStateGuard.h"
#include "BoardMessages.h"
#include "BoardValues.h"
#include "BoardWindow.h"
#include "HeldValues.h"
#include "PageDrawing.h"
#include "ViewState.h"
#include "ErrorReport.h"
#include "GlobalState.h"
#include "KeptSettingsFile.h"
#include "MainDialogAutomation.h"
#include "MainDialogSeamRecorder.h"
#include "MessageDialogs.h"
#include "MouseWnd.h"
#include "OwnWindowDriver.h"
#include "PageDataManager.h"
#include "PageFile.h"
#include "PointerDispatch.h"
#include "RoleFakes.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "TbDlg.h"
#include "TempFolder.h"
#include "WorkFolders.h"
#include "WorkPagesFixture.h"
#include "AppGlobals.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

CallLog gMainDialogSeen;

// Commands and keywords in one log, in the order they were handed over.
struct LoggingSeam : MainDialogSeamRecorder
{
    LRESULT SendCommand(int id, int code, LPARAM value) override
    {
        gMainDialogSeen.Add("cmd %d %d %ld", id, code, static_cast<long>(value));
        return 0;
    }
    void RunKeyword(CVextrumDlg&, const char* keyword) override { gMainDialogSeen.Add("kw %s", keyword); }
};

// A main dialog object without its start-up, with a tool bar read from a
// small file and every command and keyword recorded.
class MainDialogTest : public BoardStateTest
{
protected:
    void SetUp() override
    {
        BoardStateTest::SetUp();
        gMainDialogSeen.Clear();
        dlg_.m_pSeam = &seam_;
        dlg_.m_pTbDlg = new CTbDlg();
        UseToolbar({"MouseMode", "Pen1", "Pen2", "Pen3", "Eraser", "Select"});
        BoardPointerState.pointerDown = 0;
        SetToolType(ToolPen);
    }

    void TearDown() override
    {
        gbStartDocumentGiven = 0;
        BoardPointerState.pointerDown = 0;
        BoardStateTest::TearDown();
    }

    // The tool bar's transparent-board section with these buttons.
    void UseToolbar(const std::vector<std::string>& keywords)
    {
        std::string text = "TransBoard for Toolbar\r\n";
        for (const std::string& k : keywords)
            text += k + "\r\n";
        const std::string path = files_.Slashed() + "Toolbar.dat";
        TempFolder::WriteFile(path.c_str(), text);
        ASSERT_EQ(static_cast<int>(keywords.size()), dlg_.m_pTbDlg->LoadItems(path.c_str()));
    }

    const std::vector<std::string>& Seen() const { return gMainDialogSeen.Lines(); }

    KeptSettingsFile settings_;
    TempFolder files_;
    LoggingSeam seam_;
    CVextrumDlg dlg_;
};

// ---- the start board ---------------------------------------------------------

struct StartBoardCase
{
    const char* name;
    bool document;
    int transboard;
    bool mouseModeButton;
    int startPen;
    std::vector<std::string> seen;
    const char* pressed;
};

const std::vector<std::string> kWhiteboardWithPen = {"cmd 324 2 0", "cmd 311 0 1", "cmd 387 3 0", "cmd 310 3 255"};

TEST_F(MainDialogTest, StartBoardFollowsTheDocumentTheModeAndTheToolbarsButtons)
{
    const StartBoardCase cases[] = {
        {"document over a transparent start", true, 1, true, 1, kWhiteboardWithPen, ""},
        {"document over a movie sheet start", true, 2, false, 1, kWhiteboardWithPen, ""},
        {"whiteboard start", false, 0, true, 1, kWhiteboardWithPen, ""},
        {"movie sheet start", false, 2, true, 1, {"kw MovieBoard"}, ""},
        {"mouse mode button", false, 1, true, 3, {"cmd 324 1 0", "cmd 325 0 0"}, "MouseMode"},
        {"start pen on the tool bar", false, 1, false, 3, {"cmd 324 1 0", "kw Pen3"}, "Pen3"},
        {"start pen not on the tool bar", false, 1, false, 7, {"cmd 324 1 0", "kw Pen1"}, "Pen1"},
        {"start pen 0", false, 1, false, 0, {"cmd 324 1 0", "kw Pen1"}, "Pen1"},
    };
    dlg_.PenKind(0) = 1;
    dlg_.PenWidthOf(0) = 3;
    dlg_.PenColor(0) = 255;
    dlg_.PenBackColor(0) = 0;
    for (const StartBoardCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        gMainDialogSeen.Clear();
        if (c.mouseModeButton)
            UseToolbar({"MouseMode", "Pen1", "Pen2", "Pen3"});
        else
            UseToolbar({"Pen1", "Pen2", "Pen3"});
        dlg_.m_pTbDlg->ReleaseAllButtons();
        dlg_.m_nCurrentPenIndex = 0;
        gToolbarSettings.ModeTransboard = c.transboard;
        IniWriteInt("Pen", "StartPen", c.startPen);
        gbStartDocumentGiven = c.document ? 1 : 0;

        dlg_.EnterStartBoard(c.document);

        EXPECT_EQ(c.seen, Seen());
        EXPECT_STREQ(c.pressed, dlg_.m_pTbDlg->GetPressedButtonName());
        EXPECT_EQ(0, gbStartDocumentGiven);
    }
}

// ---- the tablet's eraser end -------------------------------------------------

// A tablet whose eraser end reports a size.
class SizedEraserDialog : public CVextrumDlg
{
public:
    SIZE reported = {0, 0};
    SIZE GetTabletEraserSize(WPARAM) override { return reported; }
};

TEST_F(MainDialogTest, EraserEndTakesTheEraserAndGivesTheToolBack)
{
    dlg_.m_pTbDlg->PressButtonByName("Pen2");
    dlg_.OnTabletEraserDown(0, 0);
    EXPECT_TRUE(dlg_.m_bTabletEraserDown);
    EXPECT_STREQ("Eraser", dlg_.m_pTbDlg->GetPressedButtonName());
    // A second press while the end is down changes nothing.
    dlg_.OnTabletEraserDown(0, 0);
    dlg_.OnTabletEraserUp(0, 0);
    EXPECT_FALSE(dlg_.m_bTabletEraserDown);
    EXPECT_STREQ("Pen2", dlg_.m_pTbDlg->GetPressedButtonName());
    EXPECT_EQ((std::vector<std::string>{"kw Eraser", "kw Pen2"}), Seen());
}

TEST_F(MainDialogTest, EraserEndReleasedWith8000KeepsTheEraser)
{
    dlg_.m_pTbDlg->PressButtonByName("Pen1");
    dlg_.OnTabletEraserDown(0, 0);
    dlg_.OnTabletEraserUp(0, ERASER_UP_KEEP_TOOL);
    EXPECT_FALSE(dlg_.m_bTabletEraserDown);
    EXPECT_STREQ("Eraser", dlg_.m_pTbDlg->GetPressedButtonName());
    EXPECT_EQ((std::vector<std::string>{"kw Eraser"}), Seen());
}

TEST_F(MainDialogTest, EraserEndIsIgnoredDuringAStrokeAndInMouseMode)
{
    dlg_.m_pTbDlg->PressButtonByName("Pen1");
    BoardPointerState.pointerDown = 1;
    dlg_.OnTabletEraserDown(0, 0);
    EXPECT_FALSE(dlg_.m_bTabletEraserDown);

    // Pressed before the stroke, released during it: the release waits.
    BoardPointerState.pointerDown = 0;
    dlg_.OnTabletEraserDown(0, 0);
    BoardPointerState.pointerDown = 1;
    dlg_.OnTabletEraserUp(0, 0);
    EXPECT_TRUE(dlg_.m_bTabletEraserDown);
    BoardPointerState.pointerDown = 0;
    dlg_.OnTabletEraserUp(0, 0);
    EXPECT_FALSE(dlg_.m_bTabletEraserDown);

    gMainDialogSeen.Clear();
    SetToolType(ToolMouseMode);
    dlg_.OnTabletEraserDown(0, 0);
    EXPECT_FALSE(dlg_.m_bTabletEraserDown);
    EXPECT_TRUE(Seen().empty());
}

TEST_F(MainDialogTest, EraserEndOfADeviceWithASizeUsesItUntilReleased)
{
    struct SizeCase
    {
        SIZE reported;
        int widthWhileDown, halfWidth, halfHeight;
    };
    const SizeCase cases[] = {
        {{41, 30}, 41, 20, 15},  // a reported size
        {{0, 0}, 24, 12, 8},     // none: the settings' size
        {{2000, 30}, 24, 12, 8}, // too large to count as reported
    };
    for (const SizeCase& c : cases)
    {
        SizedEraserDialog dlg;
        LoggingSeam seam;
        dlg.m_pSeam = &seam;
        dlg.reported = c.reported;
        dlg.m_nSetting[SLOT_ERASER_WIDTH] = 24;
        dlg.m_nSetting[SLOT_ERASER_HEIGHT] = 16;
        dlg.OnTabletEraserDown(7, 0);
        EXPECT_EQ(c.widthWhileDown, dlg.m_nSetting[SLOT_ERASER_WIDTH]) << c.reported.cx;
        EXPECT_EQ(c.halfWidth, gnEraserHalfWidth) << c.reported.cx;
        EXPECT_EQ(c.halfHeight, gnEraserHalfHeight) << c.reported.cx;
        dlg.OnTabletEraserUp(7, 0);
        EXPECT_EQ(24, dlg.m_nSetting[SLOT_ERASER_WIDTH]) << c.reported.cx;
        EXPECT_EQ(12, gnEraserHalfWidth) << c.reported.cx;
        EXPECT_EQ(8, gnEraserHalfHeight) << c.reported.cx;
    }
}

// ---- the font lists ----------------------------------------------------------

TEST_F(MainDialogTest, FontListsHoldEachFaceOnceWithoutVerticalFacesAndAreSearched)
{
    dlg_.EnumerateFontLists();
    for (const EnumeratedFontList* list : {&dlg_.m_fontListDefault, &dlg_.m_fontListShiftJis})
    {
        ASSERT_GT(list->count, 0);
        ASSERT_LE(list->count, EnumeratedFontList::MaxFonts);
        std::set<std::string> faces;
        for (int i = 0; i < list->count; ++i)
        {
            const std::string face = list->fonts[i].lfFaceName;
            EXPECT_NE('@', face[0]) << face;
            EXPECT_TRUE(faces.insert(face).second) << "twice: " << face;
        }
    }
    // The last face of the Shift-JIS list comes back with its own record.
    const LOGFONT& last = dlg_.m_fontListShiftJis.fonts[dlg_.m_fontListShiftJis.count - 1];
    LOGFONT found = {};
    MakeLogFontForFace(found, last.lfFaceName);
    EXPECT_EQ(last.lfCharSet, found.lfCharSet);
    EXPECT_EQ(last.lfHeight, found.lfHeight);
    EXPECT_EQ(last.lfPitchAndFamily, found.lfPitchAndFamily);
}

TEST(MainDialogFontTest, FontListFillStopsAt500Faces)
{
    EnumeratedFontList list = {};
    LOGFONTA font = {};
    for (int i = 0; i < 600; ++i)
    {
        snprintf(font.lfFaceName, LF_FACESIZE, "Face %d", i);
        CVextrumDlg::EnumFontFamProc(&font, nullptr, 0, reinterpret_cast<LPARAM>(&list));
    }
    EXPECT_EQ(EnumeratedFontList::MaxFonts, list.count);
    EXPECT_STREQ("Face 499", list.fonts[499].lfFaceName);
}

// ---- page moves over work page files ------------------------------------------

class MainDialogPageTest : public MainDialogTest, protected WorkPagesBoard
{
protected:
    void SetUp() override
    {
        MainDialogTest::SetUp();
        StartPages();
    }
    void TearDown() override
    {
        StopPages();
        MainDialogTest::TearDown();
    }

    // Pages 1..count, page n with n strokes, each in its work page file; the
    // board then shows page current.
    void MakePages(int count, int current)
    {
        BoardCurrentPen =
            BoardPenValues{PS_SOLID, 0, 3, RGB(0, 0, 0), R2_COPYPEN, 0, 0, R2_COPYPEN, 0, 255, 0, 0, 0, 0, 0};
        for (int page = 1; page <= count; ++page)
        {
            for (int n = 0; n < page; ++n)
            {
                for (int i = 0; i < 3; ++i)
                    m_board->m_pInk->AddStroke(page, nullptr, 10 + 10 * i, 10 + 10 * n, i == 1 ? 1 : 0, i == 2 ? 1 : 0,
                                               0, 1, 0);
            }
            ASSERT_TRUE(m_board->SaveSelectionPage(page, "", 1));
        }
        SetPageCount(count);
        SetPageNumber(current);
        ASSERT_TRUE(m_board->LoadSelectionPage(current, "", nullptr, 0, 0, 0));
    }
};

TEST_F(MainDialogPageTest, MoveGoesToEveryKindOfTargetWithThePagesOwnInk)
{
    struct MoveCase
    {
        int from, count, target;
        int page, pages;
    };
    const MoveCase cases[] = {
        {2, 3, 3, 3, 3},  {2, 3, 1, 1, 3},
        {2, 3, -1, 1, 3}, {2, 3, -2, 1, 3},
        {2, 3, -3, 3, 3}, {3, 3, -3, 4, 4},
        {2, 3, -4, 3, 3}, {2, 3, 5, 5, 5},
        {2, 3, 2, 2, 3},  {2, 3, 0, 2, 3},
        {2, 3, -5, 2, 3}, {1, 3, -1, 1, 3},
        {1, 3, -2, 1, 3}, {3, 3, 99999, 99999, 99999},
    };
    for (const MoveCase& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "from " << c.from << " to " << c.target);
        DeleteAllPageFilesInFolder(m_work.c_str());
        RenewBoard();
        MakePages(c.count, c.from);

        EXPECT_EQ(1, dlg_.VextrumMovePage(c.target));

        EXPECT_EQ(c.page, GetPageNumber());
        EXPECT_EQ(c.pages, GetPageCount());
        // The page shows its own ink (a new page none), reloads included.
        const int expected = c.page <= c.count ? c.page : 0;
        EXPECT_EQ(expected, std::max(0, m_board->m_pInk->GetCount(c.page)));
    }
}

TEST_F(MainDialogPageTest, MoveBeyondTheLastNameableWorkPageIsRefused)
{
    MakePages(2, 2);
    for (int target : {100000, 0x7FFFFFFF})
    {
        EXPECT_EQ(1, dlg_.VextrumMovePage(target));
        EXPECT_EQ(2, GetPageNumber());
        EXPECT_EQ(2, GetPageCount());
    }

    // On a transparent board (page 0) a move only chooses the whiteboard's
    // page to come back to: from the last page, "next" and a page past it are
    // refused the same way, each with a line in the error log.
    HeldValues held;
    held.Hold(gstrErrorLogPath, (m_root + "error.log").c_str()).HoldThrough(GetSavedPageNumber, SetSavedPageNumber);
    SetPageCount(99999);
    SetSavedPageNumber(99999);
    SetPageNumber(0);
    for (int target : {-3, 100000})
    {
        SCOPED_TRACE(target);
        EXPECT_EQ(1, dlg_.VextrumMovePage(target));
        EXPECT_EQ(0, GetPageNumber());
        EXPECT_EQ(99999, GetSavedPageNumber());
        EXPECT_EQ(99999, GetPageCount());
    }
    const std::string log = TempFolder::ReadFile(gstrErrorLogPath);
    const std::string line = "VextrumMovePage: page 100000 refused, pages end at 99999";
    size_t lines = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
        ++lines;
    EXPECT_EQ(2u, lines) << log;
}

// ---- close and the end of the session -------------------------------------------

// The main dialog's window without its start-up: the close and session
// handlers on their own.
class BareMainDialog : public CVextrumDlg
{
public:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        return TRUE;
    }
};

class MainDialogCloseTest : public BoardStateTest
{
protected:
    void SetUp() override
    {
        BoardStateTest::SetUp();
        held_.Hold(gbMessageBoxesEnabled, 1);
        ASSERT_TRUE(dlg_.Create(CVextrumDlg::IDD));
        dlg_.m_pTbDlg = new CTbDlg();
        gToolbarSettings.PosX = 77;
        gToolbarSettings.PosY = 55;
        IniWriteInt("Toolbar", "PosX", 1);
        IniWriteInt("Vextrum", "RemoteTerminate", 0);
        gnRemoteTerminate = 0;
    }
    void TearDown() override
    {
        dlg_.DestroyWindow();
        held_.PutBack();
        BoardStateTest::TearDown();
    }

    bool Closed() const { return IniGetInt("Toolbar", "PosX", 0) == 77 && IniGetInt("Toolbar", "PosY", 0) == 55; }

    KeptSettingsFile settings_;
    Registered<FakePrompts> prompts_;
    BareMainDialog dlg_;
    HeldValues held_;
};

TEST_F(MainDialogCloseTest, CloseAsksOnlyInTheNormalAndSlideShowStates)
{
    struct CloseCase
    {
        int state;
        int answer;
        bool asked, closed;
    };
    const CloseCase cases[] = {
        {0, IDOK, false, false},    {3, IDOK, false, false}, {1, IDCANCEL, true, false},
        {2, IDCANCEL, true, false}, {1, IDOK, true, true},   {2, IDOK, true, true},
    };
    for (const CloseCase& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "state " << c.state << " answer " << c.answer);
        IniWriteInt("Toolbar", "PosX", 1);
        prompts_.messages.clear();
        prompts_.messageAnswer = c.answer;
        dlg_.m_pTbDlg->m_nToolbarState = c.state;
        dlg_.m_bClosingFlag = 0;

        dlg_.SendMessage(WM_CLOSE);

        EXPECT_EQ(c.asked ? 1u : 0u, prompts_.messages.size());
        if (c.asked)
        {
            EXPECT_EQ("終了してもよろしいですか？", prompts_.messages[0]);
        }
        EXPECT_EQ(c.closed, Closed());
        EXPECT_EQ(c.closed ? 1 : 0, dlg_.m_bClosingFlag);
        EXPECT_EQ(c.asked && !c.closed ? 1 : 0, dlg_.m_bCloseCancelled);
    }
}

TEST_F(MainDialogCloseTest, SessionEndIsAnsweredByTheCloseQuestionOrAtOnceForRemoteTerminate)
{
    dlg_.m_pTbDlg->m_nToolbarState = 1;
    prompts_.messageAnswer = IDCANCEL;
    EXPECT_EQ(FALSE, dlg_.SendMessage(WM_QUERYENDSESSION, 0, 0));
    EXPECT_EQ(1u, prompts_.messages.size());
    EXPECT_FALSE(Closed());

    prompts_.messageAnswer = IDOK;
    EXPECT_EQ(TRUE, dlg_.SendMessage(WM_QUERYENDSESSION, 0, 0));
    EXPECT_EQ(2u, prompts_.messages.size());
    EXPECT_TRUE(Closed());

    IniWriteInt("Toolbar", "PosX", 1);
    IniWriteInt("Vextrum", "RemoteTerminate", 1);
    prompts_.messageAnswer = IDCANCEL;
    EXPECT_EQ(TRUE, dlg_.SendMessage(WM_QUERYENDSESSION, 0, 0));
    EXPECT_EQ(2u, prompts_.messages.size());
    EXPECT_EQ(1, dlg_.m_bRemoteTerminate);
    EXPECT_FALSE(Closed());
}

// Neither the tool-bar file nor its factory copy gives items: the user is
// told of both in boxes, the end is written in the error log, and the modal
// loop ends by itself without a board.
TEST(MainDialogStartTest, NoToolbarFileWithItemsEndsTheDialogWithAWord)
{
    KeptSettingsFile settings;
    ResetSectionLoaders();
    TempFolder logs;
    HeldValues held;
    held.Hold(gstrErrorLogPath, logs / "Vextrum.LOG");
    const CString path = CTbDlg::ToolbarFilePath(), factory = CTbDlg::FactoryToolbarFilePath();
    const std::string keptLive = TempFolder::ReadFile(path), keptFactory = TempFolder::ReadFile(factory);
    TempFolder::WriteFile(path, "\r\n");
    TempFolder::WriteFile(factory, "");
    std::vector<std::string> boxes;
    {
        // Boxes only: the main dialog, shown for a moment at its start, is a
        // dialog too, without a text.
        OwnWindowAnswerer answer(DIALOG_WINDOW_CLASS, [&boxes](HWND box) {
            const std::string text = LongestStaticText(box);
            if (text.empty())
                return;
            boxes.push_back(text);
            PressButton(box, IDOK);
        });
        CVextrumDlg dlg;
        EXPECT_EQ(IDABORT, dlg.DoModal());
    }
    const std::string keptAside = TempFolder::ReadFile(path + ".damaged");
    ::DeleteFileA(path + ".damaged");
    TempFolder::WriteFile(path, keptLive);
    TempFolder::WriteFile(factory, keptFactory);

    EXPECT_EQ(nullptr, ghAnnWnd);
    EXPECT_EQ("\r\n", keptAside);
    EXPECT_NE(std::string::npos, TempFolder::ReadFile(gstrErrorLogPath).find("the program ends"));
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(0u, boxes[0].find("ツールバー用のデータファイル(VextrumPro.dat)が壊れています。")) << boxes[0];
    EXPECT_EQ("ツールバー用のデータファイル(VextrumPro.dor)が壊れています。", boxes[1]);
}

// ---- the paste-to-page message ----------------------------------------------------

TEST_F(MainDialogPageTest, PasteToPageWantsItsKeyAndPastesIntoSuccessivePages)
{
    MakePages(3, 1);
    dlg_.m_nPastePage = 2;
    for (WPARAM other : {WPARAM(0), WPARAM(1233), WPARAM(1235)})
        dlg_.OnPasteToPageMessage(other, 0);
    EXPECT_EQ(1, GetPageNumber());
    EXPECT_TRUE(Seen().empty());

    dlg_.OnPasteToPageMessage(PASTE_TO_PAGE_KEY, 0);
    EXPECT_EQ(2, GetPageNumber());
    dlg_.OnPasteToPageMessage(PASTE_TO_PAGE_KEY, 0);
    EXPECT_EQ(3, GetPageNumber());
    // The last page holds ink: lParam 1 pastes into a new page after it.
    dlg_.OnPasteToPageMessage(PASTE_TO_PAGE_KEY, 1);
    EXPECT_EQ(4, GetPageNumber());
    dlg_.OnPasteToPageMessage(PASTE_TO_PAGE_KEY, 7);
    EXPECT_EQ(4, GetPageNumber());
    EXPECT_EQ((std::vector<std::string>{"cmd 342 0 0", "cmd 342 0 0", "cmd 342 0 0"}), Seen());
}

// ---- the ink rectangle of the message interface -------------------------------------

TEST_F(MainDialogPageTest, InkRectangleRequestsWidenTheInkByTheCopyMargins)
{
    MakePages(1, 1);
    RECT ink;
    ASSERT_TRUE(m_board->m_pInk->GetBounds(1, ink, 0));
    ASSERT_LT(ink.left, 15);
    ASSERT_LT(ink.top, 15);
    // The program's values at start: no ink copy has set the margins yet.
    HeldValues held;
    held.Hold(BoardDrawState, BoardDrawValues());
    auto ask = [&](ULONG_PTR code) {
        AutomationRecord record = {};
        COPYDATASTRUCT data = {code, sizeof record, &record};
        return static_cast<int>(dlg_.OnCopyData(nullptr, &data));
    };
    const int kMargin = 15;
    struct Case
    {
        int boardLeft, boardTop;
        int left, top, right, bottom;
    } cases[] = {
        {100, 50, 100 - kMargin + ink.left, 50 - kMargin + ink.top, 100 + kMargin + ink.right,
         50 + kMargin + ink.bottom},
        // Left and top never go below 0.
        {0, 0, 0, 0, kMargin + ink.right, kMargin + ink.bottom},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.boardLeft);
        gnBoardLeft = c.boardLeft;
        gnBoardTop = c.boardTop;
        EXPECT_EQ(c.left, ask(AC_PAGE_RECT_LEFT));
        EXPECT_EQ(c.top, ask(AC_PAGE_RECT_TOP));
        EXPECT_EQ(c.right, ask(AC_PAGE_RECT_RIGHT));
        EXPECT_EQ(c.bottom, ask(AC_PAGE_RECT_BOTTOM));
    }
}

} // namespace
