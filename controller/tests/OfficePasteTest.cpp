// The page pasted into the office programs on the program's real board:
// the bridges are the stand-ins bound by name (their calls in the stand-in
// log, their answers set through VX_STANDIN_ANSWER_<Export>), the office
// windows are made by FakeOfficeWindows.exe.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "BoardTimers.h"
#include "FakeOfficeProcess.h"
#include "HeldValues.h"
#include "MessageDialogs.h"
#include "OfficeBridges.h"
#include "OfficePaste.h"
#include "OfficePasteDialogIds.h"
#include "OfficeWindows.h"
#include "OwnWindowDriver.h"
#include "RoleFakes.h"

#include <sstream>

namespace {

LRESULT OfficeCommand(int id, int code = 0)
{
    return SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(id, code), 0);
}

void OfficeDrag(std::vector<POINT> path)
{
    SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, path.front());
    for (size_t i = 1; i + 1 < path.size(); ++i)
        SendPointer(WM_MOUSEMOVE, MK_LBUTTON, path[i]);
    SendPointer(WM_LBUTTONUP, 0, path.back());
}

void WatchOffice()
{
    for (UINT id : {TIMER_ANN_WATCH_SPREADSHEET, TIMER_ANN_WATCH_WORDPROC, TIMER_ANN_WATCH_PRESENTATION})
        OnAnnTimer(ghAnnWnd, id);
}

// Returns once the dialog's thread pumps its modal loop again: its
// initialisation has ended by then.
void AwaitDialogInit(HWND dlg)
{
    SendMessageA(dlg, WM_NULL, 0, 0);
}

std::string RectText(const RECT& r)
{
    return std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom);
}

} // namespace

class OfficePasteTest : public BoardTest
{
protected:
    static void SetUpTestSuite()
    {
        BoardTest::SetUpTestSuite();
        ASSERT_EQ(1, LoadOfficeBridges());
    }

    void SetUp() override
    {
        BoardTest::SetUp();
        Settings({{"Mode.Transboard", "0"}, {"Pen.Pen1", "0"}, {"Size.Pen1", "3"}, {"Color.Pen1", "255"}});
        StartMainDialog();
        BoardPointerState.lastMove = {-1, -1};
        gBoardWatch = BoardWatchState{};
        log_ = logFolder_.Slashed() + "standins.log";
        SetEnvironmentVariableA("VX_STANDIN_LOG", log_.c_str());
        held_.Hold(gbMessageBoxesEnabled, 1);
    }
    void TearDown() override
    {
        held_.PutBack();
        for (const char* name : {"VX_STANDIN_LOG", "VX_STANDIN_ANSWER_ExcelOleCtrl", "VX_STANDIN_ANSWER_WordOleCtrl"})
            SetEnvironmentVariableA(name, NULL);
        gBoardWatch = BoardWatchState{};
        BoardTest::TearDown();
    }

    // The office bridges' calls since the last look. The imaging library's
    // calls (the page-list thumbnail that a cleared page gets) are left out.
    std::vector<std::string> Calls()
    {
        std::vector<std::string> lines;
        std::istringstream in(TempFolder::ReadFile(log_.c_str()));
        std::string line;
        while (std::getline(in, line))
        {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.rfind("IK6", 0) != 0)
                lines.push_back(line);
        }
        DeleteFileA(log_.c_str());
        return lines;
    }

    void DrawInk() { OfficeDrag({{100, 100}, {200, 150}, {300, 200}}); }

    TempFolder logFolder_;
    std::string log_;
    HeldValues held_;
};

TEST_F(OfficePasteTest, InkOverTheSpreadsheetGoesThroughItsBridgeAndLeavesTheBoard)
{
    FakeOfficeProcess office({FakeTop("XLMAIN", "Book1", 0, 0, 900, 700)});
    ASSERT_TRUE(office.Started()) << office.Why();
    WatchOffice();
    DrawInk();
    ASSERT_EQ(1, CountLiveStrokes(gpPageDataManager->m_pInk, GetPageNumber()));
    SetEnvironmentVariableA("VX_STANDIN_ANSWER_ExcelOleCtrl", "1");
    Registered<FakePrompts> prompts;

    OfficeCommand(ID_FN_ANNOTATION);
    const RECT pasted = OfficeLastPasteRect();
    // The metafile's bounds in screen pixels hold the stroke.
    EXPECT_LE(pasted.left, 100 + gnBoardLeft);
    EXPECT_LE(pasted.top, 100 + gnBoardTop);
    EXPECT_GE(pasted.right, 300 + gnBoardLeft);
    EXPECT_GE(pasted.bottom, 200 + gnBoardTop);
    EXPECT_LT(pasted.right - pasted.left, 300) << "the ink's bounds, not the board's";
    EXPECT_EQ(std::vector<std::string>{"Mavrolt ExcelOleCtrl(" + RectText(pasted) + ", 0) = 1"}, Calls());
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(0, CountLiveStrokes(gpPageDataManager->m_pInk, GetPageNumber())) << "the pasted page is cleared";
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_ENHMETAFILE)) << "the clipboard is emptied afterwards";
    EXPECT_EQ(ToolMouseMode, GetToolType());
    EXPECT_EQ(0, gBoardWatch.pasteTargetKind) << "no paste target after the call";

    // Mouse mode and a blank page: nothing, and a message only for code 0.
    OfficeCommand(ID_FN_ANNOTATION);
    SetToolType(203);
    OfficeCommand(ID_FN_ANNOTATION, 1);
    EXPECT_TRUE(prompts.messages.empty());
    OfficeCommand(ID_FN_ANNOTATION, 0);
    EXPECT_EQ(std::vector<std::string>{"貼り付けるデータがありません。"}, prompts.messages);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(OfficePasteTest, EachBridgeAnswerHasItsMessageAndTheMetafileStays)
{
    FakeOfficeProcess office({FakeTop("XLMAIN", "Book1", 0, 0, 900, 700)});
    ASSERT_TRUE(office.Started()) << office.Why();
    DrawInk();
    const struct
    {
        const char* cls;
        const char* answerVariable;
        const char* answer;
        const char* message;
    } cases[] = {
        {"XLMAIN", "VX_STANDIN_ANSWER_ExcelOleCtrl", "-3", "エクセルが貼り付けられる状態にありません。"},
        {"XLMAIN", "VX_STANDIN_ANSWER_ExcelOleCtrl", "0", nullptr},
        {"OpusApp", "VX_STANDIN_ANSWER_WordOleCtrl", "-700", "Word98以上をご利用ください。"},
        {"OpusApp", "VX_STANDIN_ANSWER_WordOleCtrl", "-800", "Word 2003以降では、貼り付けはサポートされていません。"},
        {"OpusApp", "VX_STANDIN_ANSWER_WordOleCtrl", "-501", "印刷レイアウトモードでご利用ください。"},
        {"OpusApp", "VX_STANDIN_ANSWER_WordOleCtrl", "-500", "ワードが貼り付けられる状態にありません。"},
        {"OpusApp", "VX_STANDIN_ANSWER_WordOleCtrl", "-1", "ワードが貼り付けられる状態にありません。"},
    };
    FakeOfficeProcess word({FakeTop("OpusApp", "Doc1", 0, 0, 900, 700)});
    ASSERT_TRUE(word.Started()) << word.Why();
    WatchOffice();
    for (const auto& c : cases)
    {
        Registered<FakePrompts> prompts;
        SetWindowPos(office.Window(c.cls) != NULL ? office.Window(c.cls) : word.Window(c.cls), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetEnvironmentVariableA(c.answerVariable, c.answer);
        PasteBoardIntoOffice(OfficePasteInk, 0);
        const std::vector<std::string> calls = Calls();
        ASSERT_EQ(1u, calls.size()) << c.cls << " " << c.answer;
        EXPECT_NE(std::string::npos, calls[0].find(std::string("= ") + c.answer));
        if (c.message == nullptr)
        {
            EXPECT_TRUE(prompts.messages.empty());
            EXPECT_TRUE(OfficePasteReached());
        }
        else
        {
            ASSERT_EQ(1u, prompts.messages.size()) << c.answer;
            EXPECT_NE(std::string::npos, prompts.messages[0].find(c.message)) << prompts.messages[0];
            EXPECT_FALSE(OfficePasteReached());
        }
        // The picture stays on the clipboard as an enhanced metafile whose
        // bounds are the rectangle sent.
        ASSERT_TRUE(OpenClipboard(NULL));
        HENHMETAFILE emf = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
        ENHMETAHEADER header = {};
        const bool read = emf != NULL && GetEnhMetaFileHeader(emf, sizeof header, &header) != 0;
        CloseClipboard();
        ASSERT_TRUE(read);
        const RECT pasted = OfficeLastPasteRect();
        EXPECT_EQ(header.rclBounds.left + gnBoardLeft, pasted.left);
        EXPECT_EQ(header.rclBounds.top + gnBoardTop, pasted.top);
        SetEnvironmentVariableA(c.answerVariable, NULL);
    }
    EXPECT_EQ(1, CountLiveStrokes(gpPageDataManager->m_pInk, GetPageNumber())) << "the paste alone clears nothing";
}

TEST_F(OfficePasteTest, WithoutAWindowUnderTheInkTheUserPicksTheProgram)
{
    FakeOfficeProcess office({FakeTop("XLMAIN", "Book1", 800, 600, 200, 150)});
    ASSERT_TRUE(office.Started()) << office.Why();
    WatchOffice();
    DrawInk();
    SetEnvironmentVariableA("VX_STANDIN_ANSWER_ExcelOleCtrl", "1");

    // Only the spreadsheet can be picked; picking it sends flag 1.
    bool wordEnabled = true, sheetEnabled = false, slidesEnabled = true;
    std::string message;
    {
        OwnWindowDriver pick(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND dlg) {
            AwaitDialogInit(dlg);
            wordEnabled = IsWindowEnabled(GetDlgItem(dlg, IDC_OFFICE_CHOICE_1)) != FALSE;
            sheetEnabled = IsWindowEnabled(GetDlgItem(dlg, IDC_OFFICE_CHOICE_2)) != FALSE;
            slidesEnabled = IsWindowEnabled(GetDlgItem(dlg, IDC_OFFICE_CHOICE_3)) != FALSE;
            char text[512] = "";
            GetDlgItemTextA(dlg, IDC_OFFICE_MESSAGE, text, sizeof text);
            message = text;
            PressButton(dlg, IDC_OFFICE_CHOICE_2);
        });
        PasteBoardIntoOffice(OfficePasteInk, 0);
    }
    EXPECT_FALSE(wordEnabled);
    EXPECT_TRUE(sheetEnabled);
    EXPECT_FALSE(slidesEnabled);
    EXPECT_EQ(kOfficeChooserText, message);
    const std::vector<std::string> calls = Calls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ("Mavrolt ExcelOleCtrl(" + RectText(OfficeLastPasteRect()) + ", 1) = 1", calls[0]);

    // Cancelled: no bridge is called.
    {
        OwnWindowDriver cancel(DIALOG_WINDOW_CLASS, kStateWaitMs,
                               [](HWND dlg) { PressButton(dlg, IDC_OFFICE_CHOICE_4); });
        PasteBoardIntoOffice(OfficePasteInk, 0);
    }
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(OfficePasteReached());

    // No program open: only cancel is offered.
    gBoardWatch = BoardWatchState{};
    bool programsShown = true;
    {
        OwnWindowDriver none(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND dlg) {
            AwaitDialogInit(dlg);
            programsShown = IsWindowVisible(GetDlgItem(dlg, IDC_OFFICE_CHOICE_1)) ||
                            IsWindowVisible(GetDlgItem(dlg, IDC_OFFICE_CHOICE_2)) ||
                            IsWindowVisible(GetDlgItem(dlg, IDC_OFFICE_CHOICE_3)) ||
                            IsWindowVisible(GetDlgItem(dlg, IDC_SEL_APP_GROUP));
            char text[512] = "";
            GetDlgItemTextA(dlg, IDC_OFFICE_MESSAGE, text, sizeof text);
            message = text;
            PressButton(dlg, IDC_OFFICE_CHOICE_4);
        });
        PasteBoardIntoOffice(OfficePasteInk, 0);
    }
    EXPECT_FALSE(programsShown);
    EXPECT_NE(std::string::npos, message.find("貼り付けを行う Word, Excel, PowerPoint などを起動してください。"));
}

TEST_F(OfficePasteTest, SeveralSpreadsheetsAreRefused)
{
    FakeOfficeProcess office(
        {FakeTop("XLMAIN", "Book1", 0, 0, 900, 700), FakeTop("XLMAIN", "Book2", 10, 10, 200, 100)});
    ASSERT_TRUE(office.Started()) << office.Why();
    WatchOffice();
    gBoardWatch.spreadsheet = office.Windows("XLMAIN").back(); // the large one
    DrawInk();
    Registered<FakePrompts> prompts;
    PasteBoardIntoOffice(OfficePasteInk, 0);
    ASSERT_EQ(1u, prompts.messages.size());
    EXPECT_NE(std::string::npos, prompts.messages[0].find("複数の Excel が起動中です。"));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(OfficePasteTest, ZoomAndScrollGoToTheFrontProgram)
{
    FakeOfficeProcess office({FakeTop("XLMAIN", "Book1", 0, 0, 400, 300), FakeTop("OpusApp", "Doc1", 0, 0, 400, 300)});
    ASSERT_TRUE(office.Started()) << office.Why();
    WatchOffice();
    const struct
    {
        const char* front;
        int id;
        const char* call;
    } cases[] = {
        {"OpusApp", ID_FN_INCREASE_SIZE, "Hestrik WordOleCtrlZoom(10)"},
        {"OpusApp", ID_FN_REDUCE_SIZE, "Hestrik WordOleCtrlZoom(-10)"},
        {"OpusApp", ID_FN_SCROLL_UP, "Hestrik WordOleCtrlScroll(0, 1)"},
        {"OpusApp", ID_FN_SCROLL_DOWN, "Hestrik WordOleCtrlScroll(0, -1)"},
        {"OpusApp", ID_FN_SCROLL_LEFT, "Hestrik WordOleCtrlScroll(-1, 0)"},
        {"OpusApp", ID_FN_SCROLL_RIGHT, "Hestrik WordOleCtrlScroll(1, 0)"},
        {"XLMAIN", ID_FN_INCREASE_SIZE, "Mavrolt ExcelOleCtrlZoom(30)"},
        {"XLMAIN", ID_FN_REDUCE_SIZE, "Mavrolt ExcelOleCtrlZoom(-30)"},
        {"XLMAIN", ID_FN_SCROLL_UP, "Mavrolt ExcelOleCtrlScroll(0, 1, 1)"},
        {"XLMAIN", ID_FN_SCROLL_DOWN, "Mavrolt ExcelOleCtrlScroll(0, -1, 1)"},
        {"XLMAIN", ID_FN_SCROLL_LEFT, "Mavrolt ExcelOleCtrlScroll(-1, 0, 0)"},
        {"XLMAIN", ID_FN_SCROLL_RIGHT, "Mavrolt ExcelOleCtrlScroll(1, 0, 0)"},
    };
    Registered<FakePrompts> prompts;
    SetToolType(203);
    for (const auto& c : cases)
    {
        SetWindowPos(office.Window(c.front), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        OfficeCommand(c.id);
        EXPECT_EQ(std::vector<std::string>{c.call}, Calls()) << c.id;
    }
    EXPECT_TRUE(prompts.messages.empty()) << "the blank page is pasted silently";

    // With the ink pasted first into the front program.
    SetEnvironmentVariableA("VX_STANDIN_ANSWER_WordOleCtrl", "1");
    SetWindowPos(office.Window("OpusApp"), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    DrawInk();
    OfficeCommand(ID_FN_SCROLL_DOWN);
    const std::vector<std::string> calls = Calls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(0u, calls[0].find("Hestrik WordOleCtrl("));
    EXPECT_EQ("Hestrik WordOleCtrlScroll(0, -1)", calls[1]);

    // No office window: nothing at all.
    gBoardWatch = BoardWatchState{};
    OfficeCommand(ID_FN_INCREASE_SIZE);
    EXPECT_TRUE(Calls().empty());
}
