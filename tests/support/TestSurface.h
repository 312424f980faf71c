// A top-down 32-bit DIB with a memory DC to draw into and read pixels back.
// Selected into its DC unless asked otherwise (board buffers are selected by
// the code that draws into them).
#pragma once

#include <windows.h>

#include <vector>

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
        m_bits = static_cast<DWORD*>(bits);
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
    int width() const { return m_width; }
    int height() const { return m_height; }

    void Fill(COLORREF c)
    {
        GdiFlush();
        const DWORD v = Raw(c);
        for (int i = 0; i < m_width * m_height; ++i)
            m_bits[i] = v;
    }
    void FillRect(int left, int top, int right, int bottom, COLORREF c)
    {
        GdiFlush();
        const DWORD v = Raw(c);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                m_bits[y * m_width + x] = v;
    }
    // Every pixel from pixel(x, y), as the DIB holds it (blue in the low byte).
    template <class PixelOf> void FillWith(PixelOf pixel)
    {
        GdiFlush();
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                m_bits[y * m_width + x] = pixel(x, y);
    }
    COLORREF At(int x, int y) const
    {
        const DWORD v = Pixel(x, y);
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    // The pixel as the DIB holds it (blue in the low byte).
    DWORD Pixel(int x, int y) const
    {
        GdiFlush();
        return m_bits[y * m_width + x];
    }
    // Every pixel as the DIB holds it, row by row from the top.
    std::vector<DWORD> Pixels() const
    {
        GdiFlush();
        return std::vector<DWORD>(m_bits, m_bits + m_width * m_height);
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
    static DWORD Raw(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

    int m_width, m_height;
    DWORD* m_bits;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};
