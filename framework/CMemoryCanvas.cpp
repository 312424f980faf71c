#include "CMemoryCanvas.h"

BITMAPINFO RgbDibHeader(int width, int height, WORD bitCount)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitCount;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

CMemoryCanvas::CMemoryCanvas(HDC like, int width, int height) : m_width(width), m_height(height)
{
    if (width <= 0 || height <= 0)
        return;
    m_dc = ::CreateCompatibleDC(like);
    if (m_dc == NULL)
        return;
    // A bitmap made like the memory DC itself would be black and white.
    HDC screen = like == NULL ? ::GetDC(NULL) : NULL;
    m_bitmap = ::CreateCompatibleBitmap(like != NULL ? like : screen, width, height);
    if (screen != NULL)
        ::ReleaseDC(NULL, screen);
    if (m_bitmap != NULL)
        m_old = ::SelectObject(m_dc, m_bitmap);
}

CMemoryCanvas::CMemoryCanvas(const BITMAPINFO& info)
    : m_width(info.bmiHeader.biWidth),
      m_height(info.bmiHeader.biHeight < 0 ? -info.bmiHeader.biHeight : info.bmiHeader.biHeight)
{
    if (m_width <= 0 || m_height <= 0)
        return;
    m_dc = ::CreateCompatibleDC(NULL);
    if (m_dc == NULL)
        return;
    m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, NULL, 0);
    if (m_bitmap != NULL && m_bits != nullptr)
        m_old = ::SelectObject(m_dc, m_bitmap);
}

CMemoryCanvas::~CMemoryCanvas()
{
    Deselect();
    if (m_bitmap != NULL)
        ::DeleteObject(m_bitmap);
    if (m_dc != NULL)
        ::DeleteDC(m_dc);
}

void CMemoryCanvas::Fill(COLORREF colour)
{
    if (!Ok())
        return;
    HBRUSH brush = ::CreateSolidBrush(colour);
    RECT all = {0, 0, m_width, m_height};
    ::FillRect(m_dc, &all, brush);
    ::DeleteObject(brush);
}

HBITMAP CMemoryCanvas::Deselect()
{
    if (m_old != NULL)
        ::SelectObject(m_dc, m_old);
    m_old = NULL;
    return m_bitmap;
}

HBITMAP CMemoryCanvas::Detach()
{
    HBITMAP bitmap = Deselect();
    m_bitmap = NULL;
    m_bits = nullptr;
    return bitmap;
}
