// Memory bitmaps to draw ink and pages into, and known drawing values around
// every drawing test.
#pragma once

#include "BoardValues.h"
#include "InkFixture.h"
#include "PageDrawing.h"
#include "StrokeDrawing.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <cstdint>

// A top-down 32-bit DIB with a memory DC. Selected into its DC unless asked
// otherwise (board buffers are selected by the code that draws into them).
class Surface
{
public:
    Surface(int width, int height, COLORREF fill = RGB(255, 255, 255), bool select = true)
        : m_width(width), m_height(height), m_bits(nullptr), m_dc(CreateCompatibleDC(nullptr)), m_old(nullptr)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<uint32_t*>(bits);
        Fill(fill);
        if (select)
            m_old = SelectObject(m_dc, m_bitmap);
    }
    ~Surface()
    {
        if (m_old != nullptr)
            SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC dc() const { return m_dc; }
    HBITMAP bitmap() const { return m_bitmap; }
    BoardBufferLayer Layer() const { return BoardBufferLayer{m_dc, m_bitmap}; }

    void Fill(COLORREF c)
    {
        GdiFlush();
        const uint32_t v = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        for (int i = 0; i < m_width * m_height; ++i)
            m_bits[i] = v;
    }
    void FillRect(int left, int top, int right, int bottom, COLORREF c)
    {
        GdiFlush();
        const uint32_t v = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                m_bits[y * m_width + x] = v;
    }
    COLORREF At(int x, int y) const
    {
        GdiFlush();
        const uint32_t v = m_bits[y * m_width + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    // Pixels of column x between y0 and y1 (excluded) that differ from c.
    int CountNotInColumn(int x, int y0, int y1, COLORREF c) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            n += At(x, y) != c ? 1 : 0;
        return n;
    }
    // Pixels of the whole bitmap that differ from c.
    int CountNot(COLORREF c) const
    {
        int n = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                n += At(x, y) != c ? 1 : 0;
        return n;
    }
    bool SameAs(const Surface& other) const
    {
        GdiFlush();
        for (int i = 0; i < m_width * m_height; ++i)
            if ((m_bits[i] & 0xFFFFFF) != (other.m_bits[i] & 0xFFFFFF))
                return false;
        return true;
    }

private:
    int m_width, m_height;
    uint32_t* m_bits;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

class DrawTest : public InkTest
{
protected:
    void SetUp() override
    {
        InkTest::SetUp();
        RestoreDrawing();
    }
    void TearDown() override
    {
        RestoreDrawing();
        InkTest::TearDown();
    }

    static void RestoreDrawing()
    {
        BoardDrawValues fresh;
        fresh.measuringToolKind = 0;
        fresh.lastInput = POINT{0, 0};
        fresh.addedLeft = fresh.addedTop = 0x7fff;
        fresh.addedRight = fresh.addedBottom = -32768;
        BoardDrawState = fresh;
        gfDrawScaleX = gfDrawScaleY = 1.0f;
        BoardBuffers = BoardBufferSet{};
        BoardOverlay = BoardOverlayValues{0, R2_COPYPEN, 1, 0};
        ghAnnWnd = nullptr;
        gnSingleSelectionHandles = 0;
        gStrokePenPosition = POINT{0, 0};
        gpPageDataManager = nullptr;
        gpTempInkPage = nullptr;
        SetBoardMode(WhiteBoard);
        SetPlaybackState(0);
    }

    // The board's pen for the next strokes.
    static void Pen(COLORREF color, int width, int rop = R2_COPYPEN, int type = 0)
    {
        BoardCurrentPen.color = color;
        BoardCurrentPen.width = width;
        BoardCurrentPen.rop = rop;
        BoardCurrentPen.type = type;
    }

    static constexpr COLORREF kWhite = RGB(255, 255, 255);
    static constexpr COLORREF kBlack = RGB(0, 0, 0);
};

// GDI+ for every test of the executable.
class GdiplusEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&m_token, &input, nullptr));
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(m_token); }

private:
    ULONG_PTR m_token = 0;
};
