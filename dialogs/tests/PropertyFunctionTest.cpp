// The function "Property" over real pages: the pen dialog shows the current
// pen of the page (its open stroke, which the next line continues) and OK
// gives it the width, colour and look chosen, leaving the finished lines as
// they are; Cancel changes nothing.
#include "GlobalState.h"
#include "InkFixture.h"
#include "InkStroke.h"
#include "OwnWindowDriver.h"
#include "PropertyDlg.h"
#include "RoleFakes.h"
#include "SettingSheetIds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RedrawnBoard : NullBoardWindow
{
    int redraws = 0;
    void RedrawBoard(int) override { ++redraws; }
};

class PropertyFunctionTest : public InkTest
{
protected:
    void SetUp() override
    {
        InkTest::SetUp();
        gpPageDataManager = &m_pages;
        Line(100, RGB(255, 0, 0), 4, R2_COPYPEN);
        Line(200, RGB(0, 0, 255), 6, R2_MASKPEN);
    }
    void TearDown() override
    {
        gpPageDataManager = nullptr;
        InkTest::TearDown();
    }
    void Line(int y, COLORREF colour, int width, int rop)
    {
        BoardCurrentPen.color = colour;
        BoardCurrentPen.width = width;
        BoardCurrentPen.rop = rop;
        Draw(*m_pages.m_pInk, GetPageNumber(), {{50, y}, {100, y}, {150, y}});
    }
    CInkStroke& Stroke(int n) { return *m_pages.m_pInk->GetStroke(GetPageNumber(), n); }
    CInkStroke* Current() { return m_pages.m_pInk->GetCurrentStroke(GetPageNumber()); }

    Registered<RedrawnBoard> m_board;
    CPageDataManager m_pages;
};

TEST_F(PropertyFunctionTest, OkGivesThePagesCurrentPenThePenChosenAndCancelNothing)
{
    // The pen of the second line is the page's current pen.
    ASSERT_NE(nullptr, Current());
    ASSERT_NE(&Stroke(1), Current());
    std::string shownWidth;
    bool fluorescentShown = false;
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND dialog) {
            char text[16] = "";
            ::GetDlgItemTextA(dialog, IDC_PROPERTY_WIDTH, text, sizeof(text));
            shownWidth = text;
            fluorescentShown = ::IsDlgButtonChecked(dialog, IDC_PROPERTY_FLUORESCENT) == BST_CHECKED;
            ::SetDlgItemTextA(dialog, IDC_PROPERTY_WIDTH, "10");
            ::SendMessageA(::GetDlgItem(dialog, IDC_PROPERTY_FLUORESCENT), BM_CLICK, 0, 0);
            PressButton(dialog, IDOK);
        });
        EditCurrentStrokePen();
    }
    EXPECT_EQ("6", shownWidth);
    EXPECT_TRUE(fluorescentShown);
    EXPECT_EQ(10, Current()->m_nPenWidth);
    EXPECT_EQ(R2_COPYPEN, Current()->m_nRop);
    EXPECT_EQ(RGB(0, 0, 255), Current()->m_crPenColor);
    EXPECT_EQ(6, Stroke(1).m_nPenWidth);
    EXPECT_EQ(R2_MASKPEN, Stroke(1).m_nRop);
    EXPECT_EQ(4, Stroke(0).m_nPenWidth);
    EXPECT_EQ(1, m_board.redraws);

    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND dialog) {
            ::SetDlgItemTextA(dialog, IDC_PROPERTY_WIDTH, "30");
            ::SendMessageA(::GetDlgItem(dialog, IDC_PROPERTY_FLUORESCENT), BM_CLICK, 0, 0);
            PressButton(dialog, IDCANCEL);
        });
        EditCurrentStrokePen();
    }
    EXPECT_EQ(10, Current()->m_nPenWidth);
    EXPECT_EQ(R2_COPYPEN, Current()->m_nRop);
    EXPECT_EQ(1, m_board.redraws);
}

} // namespace
