#include "VxFramework.h"

#include "CMemoryCanvas.h"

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

namespace {

int BitmapWidth(HBITMAP bitmap)
{
    BITMAP bm = {};
    return ::GetObject(bitmap, sizeof bm, &bm) == static_cast<int>(sizeof bm) ? bm.bmWidth : -1;
}

} // namespace

TEST(MemoryCanvasTest, CompatibleCanvasDrawsInColourAndFreesItsBitmap)
{
    CClientDC screen(NULL);
    HBITMAP kept = NULL;
    {
        CMemoryCanvas canvas(screen.GetSafeHdc(), 30, 20);
        ASSERT_TRUE(canvas.Ok());
        canvas.Fill(RGB(0, 128, 255));
        EXPECT_EQ(RGB(0, 128, 255), ::GetPixel(canvas.Dc(), 29, 19)) << "a colour bitmap, filled to its corner";
        EXPECT_EQ(CLR_INVALID, ::GetPixel(canvas.Dc(), 30, 20));
        kept = canvas.Bitmap();
        // Put out of the DC, the bitmap can be read but stays the canvas's.
        EXPECT_EQ(kept, canvas.Deselect());
        EXPECT_FALSE(canvas.Ok());
        EXPECT_EQ(30, BitmapWidth(kept));
    }
    EXPECT_EQ(-1, BitmapWidth(kept)) << "freed with the canvas";

    CMemoryCanvas onScreen(NULL, 4, 4);
    ASSERT_TRUE(onScreen.Ok());
    onScreen.Fill(RGB(200, 10, 10));
    EXPECT_EQ(RGB(200, 10, 10), ::GetPixel(onScreen.Dc(), 1, 1)) << "like the screen, not black and white";
}

TEST(MemoryCanvasTest, DetachedBitmapOutlivesTheCanvas)
{
    CClientDC screen(NULL);
    HBITMAP bitmap = NULL;
    {
        CMemoryCanvas canvas(screen.GetSafeHdc(), 8, 8);
        ASSERT_TRUE(canvas.Ok());
        bitmap = canvas.Detach();
        EXPECT_EQ(NULL, canvas.Bitmap());
    }
    EXPECT_EQ(8, BitmapWidth(bitmap));
    EXPECT_TRUE(::DeleteObject(bitmap));
}

TEST(MemoryCanvasTest, DibSectionShowsDrawingInItsBits)
{
    CMemoryCanvas canvas(RgbDibHeader(5, -3, 32)); // top-down
    ASSERT_TRUE(canvas.Ok());
    ASSERT_NE(nullptr, canvas.Bits());
    EXPECT_EQ(5, canvas.Width());
    EXPECT_EQ(3, canvas.Height());
    canvas.Fill(RGB(1, 2, 3));
    ::GdiFlush();
    const DWORD* pixels = static_cast<const DWORD*>(canvas.Bits());
    EXPECT_EQ(0x010203u, pixels[0] & 0xFFFFFFu);
    EXPECT_EQ(0x010203u, pixels[14] & 0xFFFFFFu) << "the whole of a top-down section";
}

TEST(MemoryCanvasTest, BottomUpHeaderPutsTheTopRowLast)
{
    // 24 bits: 5 pixels take 15 bytes, each row padded to 16.
    CMemoryCanvas canvas(RgbDibHeader(5, 2, 24));
    ASSERT_TRUE(canvas.Ok());
    canvas.Fill(RGB(0, 0, 0));
    ::SetPixel(canvas.Dc(), 0, 0, RGB(10, 20, 30));
    ::GdiFlush();
    const BYTE* bytes = static_cast<const BYTE*>(canvas.Bits());
    EXPECT_EQ(0, bytes[0] | bytes[1] | bytes[2]) << "the bottom row comes first";
    EXPECT_EQ(30, bytes[16]) << "blue of the top row's first pixel";
    EXPECT_EQ(20, bytes[17]);
    EXPECT_EQ(10, bytes[18]);
}

TEST(MemoryCanvasTest, CanvasWithoutAreaIsNotReady)
{
    CClientDC screen(NULL);
    for (const SIZE size : {SIZE{0, 10}, SIZE{10, 0}, SIZE{-4, 5}})
    {
        CMemoryCanvas canvas(screen.GetSafeHdc(), size.cx, size.cy);
        EXPECT_FALSE(canvas.Ok()) << size.cx << "x" << size.cy;
        canvas.Fill(RGB(0, 0, 0)); // no DC to fill: nothing happens
    }
    EXPECT_FALSE(CMemoryCanvas(RgbDibHeader(0, 0, 24)).Ok());
}
