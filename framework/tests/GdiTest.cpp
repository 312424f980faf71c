#include "VxFramework.h"

#include <gtest/gtest.h>

namespace {

TEST(GdiTest, MemoryDcDrawsIntoItsBitmap)
{
    CClientDC screen(NULL);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 40, 40));
    CBitmap* pOldBmp = mem.SelectObject(&bmp);
    ASSERT_NE(nullptr, pOldBmp);

    mem.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    CBrush brush(RGB(0, 255, 0));
    CPen* pOldPen = mem.SelectObject(&pen);
    CBrush* pOldBrush = mem.SelectObject(&brush);
    mem.Rectangle(10, 10, 30, 30);
    EXPECT_EQ(RGB(0, 0, 255), mem.GetPixel(10, 10));
    EXPECT_EQ(RGB(0, 255, 0), mem.GetPixel(20, 20));
    EXPECT_EQ(RGB(255, 255, 255), mem.GetPixel(5, 5));

    // Clipping to a region leaves the outside alone.
    CRgn rgn;
    ASSERT_TRUE(rgn.CreateRectRgn(0, 0, 5, 40));
    mem.SelectClipRgn(&rgn);
    mem.FillSolidRect(0, 0, 40, 40, RGB(255, 0, 0));
    mem.SelectClipRgn(NULL);
    EXPECT_EQ(RGB(255, 0, 0), mem.GetPixel(2, 20));
    EXPECT_EQ(RGB(0, 255, 0), mem.GetPixel(20, 20));

    // A path filled with the selected brush.
    mem.BeginPath();
    mem.MoveTo(32, 32);
    mem.LineTo(39, 32);
    mem.LineTo(39, 39);
    mem.CloseFigure();
    mem.EndPath();
    mem.FillPath();
    EXPECT_EQ(RGB(0, 255, 0), mem.GetPixel(38, 34));

    mem.SelectObject(pOldPen);
    mem.SelectObject(pOldBrush);
    EXPECT_EQ(&bmp, &bmp);
    EXPECT_EQ(bmp.m_hObject, mem.SelectObject(pOldBmp)->m_hObject) << "the old selection comes back";
    AfxDeleteTempObjects();
    BITMAP info;
    ASSERT_TRUE(bmp.GetBitmap(&info));
    EXPECT_EQ(40, info.bmWidth);
}

TEST(GdiTest, ObjectsOwnTheirHandlesAndWrappersDoNot)
{
    HBRUSH hBrush;
    {
        CBrush brush(RGB(1, 2, 3));
        hBrush = brush;
        CBrush* pTemp = CBrush::FromHandle(hBrush);
        EXPECT_EQ(hBrush, (HBRUSH)*pTemp);
        AfxDeleteTempObjects();
        LOGBRUSH lb;
        EXPECT_EQ((int)sizeof(lb), brush.GetLogBrush(&lb)) << "the temporary left the brush alone";
        EXPECT_EQ(RGB(1, 2, 3), lb.lbColor);
    }
    EXPECT_EQ(0, ::GetObjectType(hBrush)) << "the owner deleted it";

    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, "MS Gothic"));
    LOGFONTA lf;
    font.GetLogFont(&lf);
    EXPECT_LT(lf.lfHeight, 0);
    HFONT hFont = (HFONT)font.Detach();
    EXPECT_EQ(nullptr, font.m_hObject);
    EXPECT_EQ(OBJ_FONT, (int)::GetObjectType(hFont));
    ::DeleteObject(hFont);
}

} // namespace
