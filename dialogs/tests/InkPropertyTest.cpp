// Ink attributes changed after drawing: the ink-property tool over real
// pages, the dialog's colour and marker rules, and the undo steps of both.
#include "BoardMessages.h"
#include "HeldValues.h"
#include "InkFixture.h"
#include "InkPropDlg.h"
#include "InkProperty.h"
#include "InkStroke.h"
#include "RoleFakes.h"
#include "UndoHistory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const COLORREF kRed = 0x0000FF;
const COLORREF kBlue = 0xFF0000;

struct InkBoard : NullBoardWindow
{
    CallLog calls;
    int SendAnnCommand(int command, int code, int) override
    {
        calls.Add("command %d %d", command, code);
        return 0;
    }
};

class InkPropertyTest : public InkTest
{
protected:
    void SetUp() override
    {
        InkTest::SetUp();
        held_.Hold(gInkProperty);
        gpPageDataManager = &m_board;
        ResetUndoHistory();
        // Three red lines and one in the current pen, blue.
        for (int y : {100, 200, 300})
            DrawLine(y, kRed, 4);
        DrawLine(400, kBlue, 4);
    }
    void TearDown() override
    {
        ResetUndoHistory();
        gpPageDataManager = nullptr;
        InkTest::TearDown();
    }

    void DrawLine(int y, COLORREF colour, int width)
    {
        BoardCurrentPen.color = colour;
        BoardCurrentPen.width = width;
        BoardCurrentPen.rop = R2_COPYPEN;
        Draw(*m_board.m_pInk, 1, Line(21, 50, y, 10));
        BoardCurrentPen.color = kBlue;
    }

    CInkStroke& Stroke(int n) { return *m_board.m_pInk->GetStroke(1, n); }

    int UndoEntries() const
    {
        int n = 0;
        for (const UndoRecord& r : undoRing)
            n += r.inUse && r.opCode == 426 ? 1 : 0;
        return n;
    }

    Registered<InkBoard> m_boardRole;
    CPageDataManager m_board;
    HeldValues held_;
};

} // namespace

TEST_F(InkPropertyTest, HoveringHighlightsOnlyALineWhosePenDiffers)
{
    InkPropertyTool(NULL, 110, 105, 1);
    EXPECT_TRUE(Stroke(0).HasMarkedPoints());
    InkPropertyTool(NULL, 110, 205, 1);
    EXPECT_FALSE(Stroke(0).HasMarkedPoints()) << "the old highlight goes";
    EXPECT_TRUE(Stroke(1).HasMarkedPoints());
    InkPropertyTool(NULL, 110, 405, 1);
    EXPECT_FALSE(Stroke(1).HasMarkedPoints());
    EXPECT_FALSE(Stroke(3).HasMarkedPoints()) << "the line already has the current pen";
    InkPropertyTool(NULL, 110, 150, 1);
    for (int n = 0; n < 4; ++n)
        EXPECT_FALSE(Stroke(n).HasMarkedPoints()) << n;
    EXPECT_EQ(0, UndoEntries());
}

TEST_F(InkPropertyTest, PressingChangesTheHighlightedLineAndUndoTakesItBack)
{
    InkPropertyTool(NULL, 110, 105, 1);
    InkPropertyTool(NULL, 110, 105, 2);
    EXPECT_EQ(kBlue, Stroke(0).m_crPenColor);
    EXPECT_FALSE(Stroke(0).HasMarkedPoints());
    EXPECT_EQ(kRed, Stroke(1).m_crPenColor);
    EXPECT_EQ(1, UndoEntries());
    UndoGroup();
    EXPECT_EQ(kRed, Stroke(0).m_crPenColor);
    RedoGroup();
    EXPECT_EQ(kBlue, Stroke(0).m_crPenColor);

    InkPropertyTool(NULL, 110, 150, 2);
    EXPECT_EQ(1, UndoEntries()) << "a press away from lines changes nothing";
}

TEST_F(InkPropertyTest, ADragChangesEveryLineItCrossesWithAStepEach)
{
    BoardCurrentPen.width = 9;
    Stroke(2).m_bLocked = 1;
    InkPropertyTool(NULL, 150, 80, 2);
    for (int y = 90; y <= 320; y += 10)
        InkPropertyTool(NULL, 150, y, 3);
    InkPropertyTool(NULL, 150, 320, 4);
    EXPECT_EQ(9, Stroke(0).m_nPenWidth);
    EXPECT_EQ(9, Stroke(1).m_nPenWidth);
    EXPECT_EQ(4, Stroke(2).m_nPenWidth) << "a locked line stays";
    EXPECT_EQ(kRed, Stroke(2).m_crPenColor);
    EXPECT_EQ(2, UndoEntries());
    UndoGroup();
    EXPECT_EQ(4, Stroke(1).m_nPenWidth) << "one undo takes back one line";
    EXPECT_EQ(9, Stroke(0).m_nPenWidth);
    UndoGroup();
    EXPECT_EQ(4, Stroke(0).m_nPenWidth);
    EXPECT_EQ(kRed, Stroke(0).m_crPenColor);
}

TEST(InkColours, ColoursMapByTheirLookAndCursorsFallBack)
{
    EXPECT_EQ(0, InkColourIndex(kRed, 0));
    EXPECT_EQ(3, InkColourIndex(0xB900B9, 0));
    EXPECT_EQ(INK_OWN_COLOUR, InkColourIndex(0xB900B9, 1)) << "the pen's purple is no marker colour";
    EXPECT_EQ(3, InkColourIndex(0xFF48B8, 1));
    EXPECT_EQ(INK_OWN_COLOUR, InkColourIndex(0x123456, 0));
    EXPECT_EQ(343, GetInkPropToolCursor(0, 0));
    EXPECT_EQ(712, GetInkPropToolCursor(0, 1)) << "red has no marker cursor";
    EXPECT_EQ(454, GetInkPropToolCursor(3, 1));
    EXPECT_EQ(658, GetInkPropToolCursor(11, 0));
    EXPECT_EQ(658, GetInkPropToolCursor(INK_OWN_COLOUR, 0));
}

// The own colour's dialog answers what the test says.
class OwnColourInkPropDlg : public CInkPropDlg
{
public:
    bool answer = true;
    COLORREF chosen = 0x123456;
    bool ChooseOwnColour(COLORREF& colour) override
    {
        if (answer)
            colour = chosen;
        return answer;
    }
};

// The dialog over the page, shown as the selection menu shows it.
class InkPropDlgTest : public InkPropertyTest
{
protected:
    void SetUp() override
    {
        InkPropertyTest::SetUp();
        ASSERT_TRUE(m_dialog.CreateHidden(nullptr));
        m_dialog.ShowAt(100, 100, 0, 0, SWP_NOSIZE);
    }
    void TearDown() override
    {
        m_dialog.DestroyWindow();
        InkPropertyTest::TearDown();
    }

    void Select(int n, bool locked = false)
    {
        Stroke(n).m_bSelected = 1;
        Stroke(n).m_bLocked = locked ? 1 : 0;
    }
    void Click(int id, bool check = true)
    {
        HWND dialog = m_dialog.GetSafeHwnd();
        CheckDlgButton(dialog, id, check ? BST_CHECKED : BST_UNCHECKED);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    void ChooseWidth(int width)
    {
        HWND dialog = m_dialog.GetSafeHwnd();
        SendDlgItemMessageA(dialog, IDC_INK_WIDTH_LIST, LB_SETCURSEL, width - 1, 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_INK_WIDTH_LIST, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_INK_WIDTH_LIST)));
    }

    OwnColourInkPropDlg m_dialog;
};

TEST_F(InkPropDlgTest, RepeatedChangesAreOneStepFromTheFirstValuesToTheLast)
{
    Select(0);
    Select(1);
    ASSERT_TRUE(m_dialog.LoadFromSelection());
    EXPECT_EQ(0, m_dialog.GetColourIndex()) << "red loaded from the selection";
    Click(IDC_INK_COLOUR_BLUE);
    EXPECT_EQ(kBlue, Stroke(0).m_crPenColor);
    EXPECT_EQ(kBlue, Stroke(1).m_crPenColor);
    EXPECT_EQ(kRed, Stroke(2).m_crPenColor) << "not selected";
    ChooseWidth(12);
    Click(IDC_INK_COLOUR_GREEN);
    EXPECT_EQ(0x319600u, Stroke(1).m_crPenColor);
    EXPECT_EQ(12, Stroke(1).m_nPenWidth);
    EXPECT_EQ(2, UndoEntries()) << "one entry a stroke, whatever the number of changes";

    UndoGroup();
    for (int n : {0, 1})
    {
        EXPECT_EQ(kRed, Stroke(n).m_crPenColor) << n;
        EXPECT_EQ(4, Stroke(n).m_nPenWidth) << n;
    }
    RedoGroup();
    for (int n : {0, 1})
    {
        EXPECT_EQ(0x319600u, Stroke(n).m_crPenColor) << "redo goes to the last change";
        EXPECT_EQ(12, Stroke(n).m_nPenWidth) << n;
    }
}

TEST_F(InkPropDlgTest, AMarkerIsNeverWhite)
{
    Select(0);
    ASSERT_TRUE(m_dialog.LoadFromSelection());
    Click(IDC_INK_COLOUR_WHITE);
    EXPECT_EQ(0xFFFFFFu, Stroke(0).m_crPenColor);
    Click(IDC_INK_MARKER);
    EXPECT_EQ(5, m_dialog.GetColourIndex()) << "yellow in place of white";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(m_dialog.GetSafeHwnd(), IDC_INK_COLOUR_WHITE)));
    EXPECT_EQ(0x00FFFFu, Stroke(0).m_crPenColor);
    EXPECT_EQ(9, Stroke(0).m_nRop);
    Click(IDC_INK_COLOUR_PURPLE);
    EXPECT_EQ(0xFF48B8u, Stroke(0).m_crPenColor) << "the marker's purple";
    Click(IDC_INK_MARKER, false);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(m_dialog.GetSafeHwnd(), IDC_INK_COLOUR_WHITE)));
    EXPECT_EQ(0xB900B9u, Stroke(0).m_crPenColor);
    EXPECT_EQ(13, Stroke(0).m_nRop);
}

TEST_F(InkPropDlgTest, ALockedSelectionIsLeftAlone)
{
    Select(0);
    Select(1, true);
    ASSERT_TRUE(m_dialog.LoadFromSelection());
    Click(IDC_INK_COLOUR_BLUE);
    EXPECT_EQ(kRed, Stroke(0).m_crPenColor);
    EXPECT_EQ(kRed, Stroke(1).m_crPenColor);
    EXPECT_EQ(0, UndoEntries());
}

TEST_F(InkPropDlgTest, WithoutSelectionTheValuesBecomeTheCurrentPen)
{
    ChooseWidth(7);
    Click(IDC_INK_COLOUR_GREEN);
    EXPECT_EQ(7, BoardCurrentPen.width);
    EXPECT_EQ(0x319600u, BoardCurrentPen.color);
    EXPECT_EQ(13, BoardCurrentPen.rop);
    EXPECT_EQ(0, UndoEntries());
    char line[32];
    wsprintfA(line, "command %d %d", ID_FN_BOARD_MODE, GetBoardMode());
    EXPECT_EQ(2, m_boardRole.calls.Count(line));

    // Closed, it changes nothing.
    SendMessageA(m_dialog.GetSafeHwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(m_dialog.IsOpen());
    Select(0);
    Click(IDC_INK_COLOUR_BLUE);
    EXPECT_EQ(kRed, Stroke(0).m_crPenColor);
}

TEST_F(InkPropDlgTest, TheOwnColourTakesWhatItsDialogGives)
{
    Select(0);
    ASSERT_TRUE(m_dialog.LoadFromSelection());
    m_dialog.answer = false;
    Click(IDC_INK_COLOUR_OWN);
    EXPECT_EQ(INK_OWN_COLOUR, m_dialog.GetColourIndex()) << "cancelled, the own colour stays checked";
    EXPECT_EQ(kRed, Stroke(0).m_crPenColor) << "and the working colour is kept";
    m_dialog.answer = true;
    Click(IDC_INK_COLOUR_OWN);
    EXPECT_EQ(0x123456u, Stroke(0).m_crPenColor);
    ASSERT_TRUE(m_dialog.LoadFromSelection());
    EXPECT_EQ(INK_OWN_COLOUR, m_dialog.GetColourIndex()) << "a colour of no row loads as the own colour";
}
