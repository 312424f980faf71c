// The measuring dialog under Wine: its modes with and without a base on the
// page, the base length typed, its place beside the tool bar, its settings
// and the measuring pen's pointer.
#include "BoardMessages.h"
#include "BoardStartup.h"
#include "BoardStateGuard.h"
#include "BoardValues.h"
#include "CursorPictures.h"
#include "CanvasFigure.h"
#include "CanvasFigurePage.h"
#include "FigureRecords.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "KeptSettingsFile.h"
#include "MeasDlg.h"
#include "Measuring.h"
#include "PageDataManager.h"
#include "PageFile.h"
#include "PolylineFigure.h"
#include "RoleFakes.h"
#include "SettingsFile.h"
#include "SharedSettings.h"
#include "ToolCursors.h"
#include "Trackers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct MeasBoard : NullBoardWindow
{
    CallLog calls;
    int SendAnnCommand(int command, int code, int) override
    {
        calls.Add("command %d %d", command, code);
        return 0;
    }
    void RedrawBoard(int) override { calls.Add("redraw"); }
    void SetFigureToolState(int state) override { calls.Add("figure state %d", state); }
};

struct MeasToolbar : NullToolbarWindow
{
    HWND window = NULL;
    CallLog calls;
    HWND GetToolbarWindow() override { return window; }
    int PressButtonByName(const char* keyword) override
    {
        calls.Add("press %s", keyword);
        return 0;
    }
};

class MeasDlgTest : public BoardStateTest
{
protected:
    void SetUp() override
    {
        BoardStateTest::SetUp();
        held_.HoldThrough(GetToolType, SetToolType).Hold(gMeasuring).Hold(gFigureMeasure).Hold(gnMeasureState);
        gMeasuring = MeasuringValues{};
        gFigureMeasure = FigureMeasureValues{0, 0};
        gbBoardVisible = 1;
        gpPageDataManager = &m_board;
        // A tool-bar stand-in at a known place.
        m_toolbar.window =
            CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 600, 300, 60, 200, NULL, NULL, NULL, NULL);
    }
    void TearDown() override
    {
        if (m_dialog != nullptr)
        {
            m_dialog->DestroyWindow();
            delete m_dialog;
        }
        DestroyWindow(m_toolbar.window);
        gpPageDataManager = nullptr;
        held_.PutBack();
        BoardStateTest::TearDown();
    }

    CMeasDlg& Open()
    {
        m_dialog = OpenMeasureDialog(nullptr, nullptr);
        EXPECT_NE(nullptr, m_dialog);
        return *m_dialog;
    }

    // A click on a mode radio, as the button reports it.
    void Click(int id)
    {
        HWND dialog = m_dialog->GetSafeHwnd();
        CheckRadioButton(dialog, IDC_MEAS_MODE_BASE, IDC_MEAS_MODE_ANGLE, id);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }

    void TypeBase(const char* text) { SetDlgItemTextA(m_dialog->GetSafeHwnd(), IDC_MEAS_BASE_EDIT, text); }

    // fromTool: added as the figure tool adds it, taking the pending base.
    void AddBase(int length, bool fromTool = false)
    {
        PageRecord r = LineRecord(DbsCIDArrowTwo, 100, 100, 100 + length, 100);
        FigureApplyArgs args;
        args.fromFile = !fromTool;
        if (!fromTool)
            r.SetS16(FIG_LINE_MEASURE_ROLE, MEASURE_BASE);
        m_board.m_pFigures->AddFigure(1, r, args);
    }

    KeptSettingsFile m_settings;
    Registered<FakePrompts> m_prompts;
    Registered<MeasBoard> m_boardRole;
    Registered<MeasToolbar> m_toolbar;
    CPageDataManager m_board;
    CMeasDlg* m_dialog = nullptr;
    HeldValues held_;
};

} // namespace

TEST_F(MeasDlgTest, APageWithoutBaseStartsInTheBaseModeBesideTheToolBar)
{
    CMeasDlg& dialog = Open();
    EXPECT_TRUE(IsMeasureDialogOpen());
    EXPECT_EQ(MEAS_MODE_BASE, dialog.GetMode());
    EXPECT_EQ(MEAS_BASE_FIGURE, gnSettingSlots[SLOT_FIGURE_TYPE]) << "the two-headed arrow";
    EXPECT_EQ(220, GetToolType());
    EXPECT_TRUE(IsMeasureBasePending());
    EXPECT_STREQ("cm", MeasureUnit());
    EXPECT_FLOAT_EQ(10.0f, MeasureBaseValue());
    EXPECT_EQ(1, m_toolbar.calls.Count("press Measure"));
    EXPECT_TRUE(m_prompts.messages.empty());

    RECT own;
    GetWindowRect(dialog.GetSafeHwnd(), &own);
    EXPECT_EQ(600, own.right) << "left of the tool bar";
    EXPECT_EQ(500, own.bottom) << "its bottom on the tool bar's";
    EXPECT_TRUE(IsWindowVisible(dialog.GetSafeHwnd()));
    EXPECT_NE(0, GetWindowLongA(dialog.GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(MeasDlgTest, MeasuringModesWithoutABaseSayItOnceAndFallBack)
{
    CMeasDlg& dialog = Open();
    for (int id : {IDC_MEAS_MODE_LINE, IDC_MEAS_MODE_FREE, IDC_MEAS_MODE_AREA})
    {
        m_prompts.messages.clear();
        Click(id);
        ASSERT_EQ(1u, m_prompts.messages.size()) << id;
        EXPECT_EQ(kMeasureNeedsBase, m_prompts.messages[0]);
        EXPECT_EQ(MEAS_MODE_BASE, dialog.GetMode()) << id;
        EXPECT_EQ(MEAS_BASE_FIGURE, gnSettingSlots[SLOT_FIGURE_TYPE]);
        EXPECT_EQ(0, MeasureType());
    }
}

TEST_F(MeasDlgTest, WithABaseEachModeStartsItsTool)
{
    AddBase(200);
    CMeasDlg& dialog = Open();
    EXPECT_EQ(-1, dialog.GetMode()) << "a page with a base starts nothing";

    Click(IDC_MEAS_MODE_LINE);
    EXPECT_EQ(MEAS_LINE_FIGURE, gnSettingSlots[SLOT_FIGURE_TYPE]);
    EXPECT_EQ(MEASURE_LENGTH, MeasureType());
    EXPECT_EQ(220, GetToolType());

    m_boardRole.calls.Clear();
    Click(IDC_MEAS_MODE_AREA);
    EXPECT_EQ(MEASURE_AREA, MeasureType());
    EXPECT_EQ(MEASURE_AREA, BoardDrawState.measuringToolKind);
    EXPECT_EQ(ToolPen, GetToolType());
    char line[32];
    wsprintfA(line, "command %d %d", ID_FN_BOARD_MODE, GetBoardMode());
    EXPECT_EQ(1, m_boardRole.calls.Count(line));
    EXPECT_EQ(static_cast<int>(BoardCurrentPen.color), gnSettingSlots[SLOT_FIGURE_COLOR]);
    EXPECT_EQ(R2_COPYPEN, BoardCurrentPen.rop);

    Click(IDC_MEAS_MODE_ANGLE);
    EXPECT_EQ(MEAS_ANGLE_FIGURE, gnSettingSlots[SLOT_FIGURE_TYPE]);
    EXPECT_EQ(PolylineAngle, gPolylineTool.kind);
    EXPECT_TRUE(m_prompts.messages.empty());
    gPolylineTool.kind = PolylineOpen;
}

TEST_F(MeasDlgTest, TheMeasuringPensPointerTakesTheLineColour)
{
    // The pen's pointer drawn in its colour ([Cursor] Bitmap), round or pen-shaped.
    ASSERT_TRUE(LoadPenCursorTemplates(GetModuleHandleA(NULL)));
    const COLORREF slot = RGB(0, 0, 255), line = RGB(0, 160, 0);
    HeldValues held;
    held.Hold(gBoardStart).Hold(gnSettingSlots[SLOT_PEN_COLOR], static_cast<int>(slot));
    gBoardStart.cursorKind = 10;
    IniWriteInt("MeasDlg", "LineColor", static_cast<int>(line));
    AddBase(200);
    Open();
    for (int form : {2, 1})
    {
        SCOPED_TRACE(form == 1 ? "pen-shaped" : "round");
        gBoardStart.penCursorForm = form;
        ClearCurrentToolCursor();
        Click(IDC_MEAS_MODE_FREE);
        ASSERT_EQ(ToolPen, GetToolType());
        const CursorPicture shown = PictureOfCursor(ghCurrentToolCursor);
        ASSERT_FALSE(shown.Empty());
        EXPECT_GT(shown.CountColour(line), 20) << "drawn in the line's colour";
        EXPECT_EQ(0, shown.CountColour(slot)) << "not in the pen slot's";
        EXPECT_EQ(ghCurrentToolCursor, GetCursor());
    }
    ClearCurrentToolCursor();
    FreePenCursorTemplates();
}

TEST_F(MeasDlgTest, ABaseDrawnInTheBaseModeTurnsTheDialogToLines)
{
    CMeasDlg& dialog = Open();
    ASSERT_EQ(MEAS_MODE_BASE, dialog.GetMode());
    AddBase(150, true);
    NotifyMeasureFigureAdded(&dialog);
    EXPECT_EQ(MEAS_MODE_LINE, dialog.GetMode());
    EXPECT_DOUBLE_EQ(150.0, gMeasuring.baseLength);
    EXPECT_EQ(MEASURE_LENGTH, MeasureType());
    EXPECT_EQ(MEAS_LINE_FIGURE, gnSettingSlots[SLOT_FIGURE_TYPE]);

    // A new length typed after the base: the next line is the base again.
    EXPECT_FALSE(IsMeasureBasePending());
    TypeBase("25");
    EXPECT_TRUE(IsMeasureBasePending());
    EXPECT_FLOAT_EQ(25.0f, MeasureBaseValue());
}

TEST_F(MeasDlgTest, LengthsThatAreNoPositiveNumberGiveOne)
{
    Open();
    for (const char* text : {"0", "abc", "-4"})
    {
        TypeBase(text);
        EXPECT_FLOAT_EQ(1.0f, MeasureBaseValue()) << text;
    }
    SendDlgItemMessageA(m_dialog->GetSafeHwnd(), IDC_MEAS_UNIT, CB_SETCURSEL, 0, 0);
    SendMessageA(m_dialog->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_MEAS_UNIT, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(m_dialog->GetSafeHwnd(), IDC_MEAS_UNIT)));
    EXPECT_STREQ("mm", MeasureUnit());
}

TEST_F(MeasDlgTest, SettingsAreReadAtTheStartAndWrittenWhenDestroyed)
{
    IniWriteString("MeasDlg", "MeasBase", "7.5");
    IniWriteInt("MeasDlg", "MeasUnit", 2);
    IniWriteInt("MeasDlg", "LineSize", -3);
    IniWriteInt("MeasDlg", "PolygonSts", 4);
    IniWriteInt("MeasDlg", "LineColor", 0x00FF00);
    IniWriteInt("MeasDlg", "bBack", 1);
    CMeasDlg& dialog = Open();
    HWND window = dialog.GetSafeHwnd();
    EXPECT_FLOAT_EQ(7.5f, MeasureBaseValue());
    EXPECT_STREQ("ｍ", MeasureUnit());
    EXPECT_EQ(1, BoardCurrentPen.width) << "a negative width index is the first";
    EXPECT_EQ(4, MeasureHatch());
    EXPECT_EQ(0x00FF00, gnSettingSlots[SLOT_FIGURE_COLOR]);

    SendDlgItemMessageA(window, IDC_MEAS_UNIT, CB_SETCURSEL, 3, 0);
    SendDlgItemMessageA(window, IDC_MEAS_LINE_WIDTH, CB_SETCURSEL, 5, 0);
    SendDlgItemMessageA(window, IDC_MEAS_HATCH, CB_SETCURSEL, 1, 0);
    CheckDlgButton(window, IDC_MEAS_WHITE_BACK, BST_UNCHECKED);
    SetDlgItemTextA(window, IDC_MEAS_BASE_EDIT, "12");
    dialog.DestroyWindow();
    EXPECT_EQ(3, IniGetInt("MeasDlg", "MeasUnit", -1));
    EXPECT_EQ(5, IniGetInt("MeasDlg", "LineSize", -1));
    EXPECT_EQ(1, IniGetInt("MeasDlg", "PolygonSts", -1));
    EXPECT_EQ(0, IniGetInt("MeasDlg", "bBack", -1));
    EXPECT_EQ(0x00FF00, IniGetInt("MeasDlg", "LineColor", -1));
    EXPECT_STREQ("12", IniGetString("MeasDlg", "MeasBase", ""));
}

TEST_F(MeasDlgTest, ClosingHidesTheDialogAndOnlyAnOpenOneIsRaised)
{
    CMeasDlg& dialog = Open();
    HWND window = dialog.GetSafeHwnd();
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(IsMeasureDialogOpen());
    dialog.RaiseTopmost();
    EXPECT_FALSE(IsWindowVisible(window)) << "closed: not raised";
    EXPECT_EQ(&dialog, OpenMeasureDialog(&dialog, nullptr)) << "the function again raises the same dialog";
    EXPECT_TRUE(IsWindowVisible(window));
    dialog.ShowWithTimerPaused(SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(window));
}
