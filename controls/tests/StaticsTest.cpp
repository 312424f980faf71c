#include "ControlsFixture.h"

#include "DrawWnd.h"
#include "OutlinedText.h"
#include "StaticBtn.h"
#include "StaticColorLine.h"
#include "TestSurface.h"

#include <gdiplus.h>

namespace {

class StaticsTest : public ControlsDialogTest
{
protected:
    void SetUp() override { OpenDialog(nullptr); }
};

TEST_F(StaticsTest, SeparatorIsAGrooveAcrossItsLongSide)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    CStaticBtn across, down;
    ASSERT_TRUE(across.Create(CRect(10, 10, 50, 20), &m_dlg));
    ASSERT_TRUE(down.Create(CRect(60, 10, 70, 50), &m_dlg));
    // Made hidden with id 0xFFFF; the owner's layout shows it.
    EXPECT_FALSE(across.IsWindowVisible());
    EXPECT_EQ(0xFFFF, across.GetDlgCtrlID());
    across.ShowWindow(SW_SHOW);
    down.ShowWindow(SW_SHOW);

    // 40 x 10: groove from x 6 to 34 at y 4 to 7, sunken.
    EXPECT_EQ(shadow, ClientPixel(across, 6, 4));
    EXPECT_EQ(shadow, ClientPixel(across, 20, 4));
    EXPECT_EQ(highlight, ClientPixel(across, 20, 6));
    EXPECT_EQ(highlight, ClientPixel(across, 33, 5));
    EXPECT_EQ(face, ClientPixel(across, 20, 5));
    EXPECT_EQ(face, ClientPixel(across, 5, 5));
    EXPECT_EQ(face, ClientPixel(across, 34, 5));
    EXPECT_EQ(face, ClientPixel(across, 20, 3));
    EXPECT_EQ(face, ClientPixel(across, 20, 7));

    // 10 x 40: the same groove standing.
    EXPECT_EQ(shadow, ClientPixel(down, 4, 20));
    EXPECT_EQ(highlight, ClientPixel(down, 6, 20));
    EXPECT_EQ(face, ClientPixel(down, 5, 20));
    EXPECT_EQ(face, ClientPixel(down, 5, 5));
    EXPECT_EQ(shadow, ClientPixel(down, 5, 6));

    // Raised: the colours change sides.
    across.m_bSunken = 0;
    EXPECT_EQ(highlight, ClientPixel(across, 20, 4));
    EXPECT_EQ(shadow, ClientPixel(across, 20, 6));
}

TEST_F(StaticsTest, ColourLineFillsAndDrawsItsTwoLines)
{
    CStaticColorLine across, down;
    ASSERT_TRUE(across.Create(CRect(10, 60, 110, 70), &m_dlg));
    ASSERT_TRUE(down.Create(CRect(120, 60, 130, 160), &m_dlg));
    for (CStaticColorLine* p : {&across, &down})
    {
        p->SetBackColor(RGB(255, 255, 0));
        p->SetLineColor(RGB(0, 0, 255));
        p->SetLineWidth(3);
        p->ShowWindow(SW_SHOW);
    }
    EXPECT_EQ(RGB(255, 255, 0), ClientPixel(across, 50, 5));
    EXPECT_EQ(RGB(0, 0, 255), ClientPixel(across, 50, 0));
    EXPECT_EQ(RGB(0, 0, 255), ClientPixel(across, 50, 9));
    EXPECT_EQ(RGB(255, 255, 0), ClientPixel(down, 5, 50));
    EXPECT_EQ(RGB(0, 0, 255), ClientPixel(down, 1, 50));
    EXPECT_EQ(RGB(0, 0, 255), ClientPixel(down, 9, 50));

    // Setting a colour repaints nothing by itself.
    across.SetBackColor(RGB(0, 255, 0));
    EXPECT_EQ(RGB(255, 255, 0), ShownPixel(across, 50, 5));
    EXPECT_EQ(RGB(0, 255, 0), ClientPixel(across, 50, 5));
}

TEST_F(StaticsTest, PenSampleDrawsTheBackStrokeUnderTheFace)
{
    const COLORREF grey = RGB(0xE6, 0xE6, 0xE6);
    CDrawWnd sample;
    ASSERT_TRUE(sample.Create(WS_CHILD | WS_VISIBLE, CRect(20, 180, 220, 260), &m_dlg));
    EXPECT_EQ(CRect(35, 195, 205, 245), sample.m_rcWindow);
    EXPECT_TRUE(sample.GetExStyle() & WS_EX_CLIENTEDGE);
    CRect rc;
    sample.GetWindowRect(&rc);
    m_dlg.ScreenToClient(&rc);
    EXPECT_EQ(sample.m_rcWindow, rc);
    const int mid = sample.m_rcWindow.Height() / 2;

    // Before the owner gives it a pen only the ground shows.
    EXPECT_EQ(grey, ClientPixel(sample, 80, mid));

    sample.m_crFace = RGB(255, 0, 0);
    sample.m_crBack = RGB(0, 0, 255);
    sample.m_nWidth = 4;
    sample.m_nBackWidth = 7;
    // Width 4 has a back stroke of 7 under it: three rows of back colour each side.
    EXPECT_EQ(RGB(255, 0, 0), ClientPixel(sample, 80, mid));
    EXPECT_EQ(RGB(0, 0, 255), ClientPixel(sample, 80, mid - 3));
    EXPECT_EQ(RGB(0, 0, 255), ClientPixel(sample, 80, mid + 3));
    EXPECT_EQ(grey, ClientPixel(sample, 80, mid - 5));
    EXPECT_EQ(grey, ClientPixel(sample, 80, mid + 5));
    // The stroke runs from x 24 to w - 24.
    EXPECT_EQ(grey, ClientPixel(sample, 10, mid));

    // Without a back width of its own the back stroke hides under the face.
    sample.m_nBackWidth = 0;
    EXPECT_EQ(grey, ClientPixel(sample, 80, mid - 3));
    EXPECT_EQ(RGB(255, 0, 0), ClientPixel(sample, 80, mid));
}

class OutlinedTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&m_token, &input, nullptr));
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(m_token); }
    // The box of the pixels that are no longer white; empty when none changed.
    CRect ChangedBox(int* pBluish = nullptr) const
    {
        CRect box(kW, kH, -1, -1);
        int bluish = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
            {
                DWORD p = m_surface.Pixel(x, y) & 0xFFFFFF;
                if (p == 0xFFFFFF)
                    continue;
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
                // Half-transparent blue over white: blue stays full, red and green drop to about half.
                if ((p & 0xFF) == 0xFF && ((p >> 16) & 0xFF) < 0xFF && ((p >> 16) & 0xFF) >= 0x70)
                    ++bluish;
            }
        if (pBluish != nullptr)
            *pBluish = bluish;
        return box.left > box.right ? CRect(0, 0, 0, 0) : box;
    }

    static const int kW = 400;
    static const int kH = 300;
    ULONG_PTR m_token = 0;
    Surface m_surface{kW, kH};
    const HDC m_dc = m_surface.dc();
};

TEST_F(OutlinedTextTest, TextIsOutlinedHalfTransparentAtTheBottomRight)
{
    HGDIOBJ fontBefore = ::GetCurrentObject(m_dc, OBJ_FONT);
    RECT rect = {0, 0, kW, kH};
    DrawOutlinedText(m_dc, rect, "200%", RGB(0, 0, 255), 40);
    EXPECT_EQ(fontBefore, ::GetCurrentObject(m_dc, OBJ_FONT));

    // Where the text goes: right edge 10 pixels in, bottom by the task-bar allowance.
    HFONT font = ::CreateFontA(40, 0, 0, 0, 600, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    HGDIOBJ old = ::SelectObject(m_dc, font);
    SIZE ext = {};
    ::GetTextExtentPoint32A(m_dc, "200%", 4, &ext);
    ::SelectObject(m_dc, old);
    ::DeleteObject(font);
    int x0 = kW - ext.cx - 10;
    int y0 = kH + ::GetSystemMetrics(SM_CYFULLSCREEN) - ext.cy - ::GetSystemMetrics(SM_CYMAXIMIZED);

    int bluish = 0;
    CRect box = ChangedBox(&bluish);
    ASSERT_FALSE(box.IsRectEmpty());
    EXPECT_GE(box.left, x0 - 1);
    EXPECT_LE(box.right, x0 + ext.cx + 2);
    EXPECT_GE(box.top, y0 - 1);
    EXPECT_LE(box.bottom, y0 + ext.cy + 2);
    // The glyphs span most of the box: four characters of outline.
    EXPECT_GT(box.Width(), ext.cx / 2);
    EXPECT_GT(bluish, 50);
    // An outline, not filled glyphs: the inside of the box stays mostly white.
    int changed = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            changed += (m_surface.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_LT(changed, box.Width() * box.Height() / 2);
}

TEST_F(OutlinedTextTest, RectangleBelowTheRequestedHeightDrawsNothing)
{
    int allowance = ::GetSystemMetrics(SM_CYFULLSCREEN) - ::GetSystemMetrics(SM_CYMAXIMIZED);
    int lowest = 40 - allowance; // the lowest rectangle that still draws
    RECT low = {0, 0, kW, lowest - 1};
    DrawOutlinedText(m_dc, low, "200%", RGB(0, 0, 255), 40);
    EXPECT_TRUE(ChangedBox().IsRectEmpty());
    RECT enough = {0, 0, kW, lowest + 40};
    DrawOutlinedText(m_dc, enough, "200%", RGB(0, 0, 255), 40);
    EXPECT_FALSE(ChangedBox().IsRectEmpty());
}

} // namespace
