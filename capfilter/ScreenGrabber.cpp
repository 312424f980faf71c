#include "ScreenGrabber.h"
#include "ScreenCursor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const int kBandBytes = 512 * 1024;

// The screen read leaves the fourth byte of a pixel as it likes (0 under
// Wine), and readers of 32-bit frames take it as alpha: every pixel handed
// out is made opaque, while it is being copied or still in the cache. The
// build does not vectorise loops by itself, so four pixels are one SSE2 step
// where there is SSE2; no alignment is assumed of a sample's buffer.
const uint32_t kOpaque = 0xFF000000u;

void CopyOpaque(BYTE* to, const BYTE* from, size_t pixels)
{
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    for (; i + 4 <= pixels; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i * 4),
                         _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i * 4)), opaque));
#endif
    for (; i < pixels; i++)
    {
        uint32_t pixel;
        memcpy(&pixel, from + i * 4, sizeof(pixel));
        pixel |= kOpaque;
        memcpy(to + i * 4, &pixel, sizeof(pixel));
    }
}

void MakeOpaque(BYTE* bits, size_t pixels)
{
    CopyOpaque(bits, bits, pixels);
}

// Rows first to first + count of a bottom-up frame, as the top-down rows of
// the context that draws into it number them, clipped to the frame.
void MakeRowsOpaque(BYTE* frame, size_t stride, int frameHeight, int first, int count)
{
    const int from = std::max(0, first), to = std::min(frameHeight, first + count);
    if (from < to)
        MakeOpaque(frame + stride * static_cast<size_t>(frameHeight - to), stride / 4 * static_cast<size_t>(to - from));
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void Now(GrabTimings* timings, LARGE_INTEGER& at)
{
    if (timings)
        QueryPerformanceCounter(&at);
}

} // namespace

CScreenGrabber::~CScreenGrabber()
{
    Release();
    if (m_turns != NULL)
        CloseHandle(m_turns);
}

static HBITMAP MakeGrabDib(HDC screen, int width, int height, BYTE** bits)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height; // bottom-up, as the frames are delivered
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bitmap && !pixels)
    {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
    *bits = static_cast<BYTE*>(pixels);
    return bitmap;
}

bool CScreenGrabber::MakeSurface(HDC& dc, HBITMAP& bitmap, HGDIOBJ& old, BYTE*& bits, int width, int height)
{
    dc = CreateCompatibleDC(m_screen);
    bitmap = MakeGrabDib(m_screen, width, height, &bits);
    if (!dc || !bitmap)
        return false;
    old = SelectObject(dc, bitmap);
    return true;
}

bool CScreenGrabber::MakeFrameBitmap()
{
    if (!m_frameBitmap)
        m_frameBitmap = MakeGrabDib(m_screen, m_frameWidth, m_frameHeight, &m_frameBits);
    return m_frameBitmap != nullptr;
}

void CScreenGrabber::FreeSurface(HDC& dc, HBITMAP& bitmap, HGDIOBJ& old, BYTE*& bits)
{
    if (dc && old)
        SelectObject(dc, old);
    if (bitmap)
        DeleteObject(bitmap);
    if (dc)
        DeleteDC(dc);
    dc = nullptr;
    bitmap = nullptr;
    old = nullptr;
    bits = nullptr;
}

void CScreenGrabber::Release()
{
    FreeSurface(m_captureDc, m_captureBitmap, m_captureOld, m_captureBits);
    HGDIOBJ frameOld = nullptr; // the frame's DC keeps no object to put back
    FreeSurface(m_frameDc, m_frameBitmap, frameOld, m_frameBits);
    if (m_screen)
        DeleteDC(m_screen);
    m_screen = nullptr;
    m_captureWidth = m_captureHeight = m_outputWidth = m_outputHeight = m_frameWidth = m_frameHeight = 0;
    m_cursor = ScreenCursorCache();
}

bool CScreenGrabber::Prepare(const GrabRequest& r)
{
    bool scaled = r.outputWidth != r.captureWidth || r.outputHeight != r.captureHeight;
    if (m_screen && m_frameDc && r.captureWidth == m_captureWidth && r.captureHeight == m_captureHeight &&
        r.outputWidth == m_outputWidth && r.outputHeight == m_outputHeight && r.frameWidth == m_frameWidth &&
        r.frameHeight == m_frameHeight)
        return true;
    Release();
    m_screen = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    if (!m_screen)
        return false;
    m_frameDc = CreateCompatibleDC(m_screen);
    bool made = m_frameDc != nullptr;
    if (made && scaled)
    {
        made = MakeSurface(m_captureDc, m_captureBitmap, m_captureOld, m_captureBits, r.captureWidth, r.captureHeight);
    }
    if (!made)
    {
        Release();
        return false;
    }
    m_captureWidth = r.captureWidth;
    m_captureHeight = r.captureHeight;
    m_outputWidth = r.outputWidth;
    m_outputHeight = r.outputHeight;
    m_frameWidth = r.frameWidth;
    m_frameHeight = r.frameHeight;
    m_scaled = scaled;
    return true;
}

RECT CScreenGrabber::DrawCursor(HDC target, int originX, int originY, int offsetX, int offsetY)
{
    RECT drawn = {0, 0, 0, 0};
    if (!DrawScreenCursor(target, originX - offsetX, originY - offsetY, m_cursor, &drawn))
        SetRectEmpty(&drawn);
    return drawn;
}

bool CScreenGrabber::Grab(const GrabRequest& r, BYTE* buffer, size_t size, GrabTimings* timings, HBITMAP target)
{
    if (r.captureWidth <= 0 || r.captureHeight <= 0 || r.outputWidth <= 0 || r.outputHeight <= 0 ||
        r.frameWidth < r.outputWidth || r.frameHeight < r.outputHeight || !buffer)
        return false;
    const size_t stride = static_cast<size_t>(r.frameWidth) * 4;
    const size_t bytes = stride * static_cast<size_t>(r.frameHeight);
    if (size < bytes || !Prepare(r))
        return false;
    // Straight into the caller's bitmap, or into our own and copied after.
    HBITMAP frame = target;
    if (!frame)
    {
        if (!MakeFrameBitmap())
            return false;
        frame = m_frameBitmap;
    }
    const HGDIOBJ old = SelectObject(m_frameDc, frame);
    if (!old)
        return false;

    LARGE_INTEGER t0 = {}, t1 = {}, t2 = {}, t3 = {};
    Now(timings, t0);
    const DWORD rop = SRCCOPY | (r.layered ? CAPTUREBLT : 0);
    // The picture sits at the frame's bottom left; a row added to make the
    // height even lies above it, as the rows of a bottom-up frame run.
    const int top = r.frameHeight - r.outputHeight;
    HDC drawn = m_scaled ? m_captureDc : m_frameDc;
    const int drawnTop = m_scaled ? 0 : top;
    // The screen is read in bands of half a megabyte: under Wine a read of
    // 2 MB or more (let alone a whole 1080p screen in one) gets fresh memory
    // from the system each time, a page fault for every page it fills, and
    // costs tens of times the processor time of the same rows read in bands
    // of 256 KB to 1 MB; elsewhere a band costs no more than a call.
    const int bandRows = std::max(1, kBandBytes / (r.captureWidth * 4));
    // Grabbed straight into the frame handed out: each band is made opaque
    // while it is still in the cache. Otherwise the copy into the frame does it.
    const bool direct = target && !m_scaled;
    {
        CScreenReadTurn turn(m_turns);
        for (int y = 0; y < r.captureHeight; y += bandRows)
        {
            const int rows = std::min(bandRows, r.captureHeight - y);
            BitBlt(drawn, 0, drawnTop + y, r.captureWidth, rows, m_screen, r.originX, r.originY + y, rop);
            if (direct)
            {
                GdiFlush();
                MakeRowsOpaque(buffer, stride, r.frameHeight, drawnTop + y, rows);
            }
        }
    }
    Now(timings, t1);
    if (r.cursor)
    {
        // The cursor's masks may clear the fourth byte where they fall.
        const RECT cursor = DrawCursor(drawn, r.originX, r.originY, 0, drawnTop);
        if (direct && !IsRectEmpty(&cursor))
        {
            GdiFlush();
            MakeRowsOpaque(buffer, stride, r.frameHeight, cursor.top, cursor.bottom - cursor.top);
        }
    }
    Now(timings, t2);
    if (m_scaled)
        StretchBlt(m_frameDc, 0, top, r.outputWidth, r.outputHeight, m_captureDc, 0, 0, r.captureWidth, r.captureHeight,
                   rop & ~CAPTUREBLT);
    GdiFlush();
    SelectObject(m_frameDc, old);
    if (!target)
        CopyOpaque(buffer, m_frameBits, bytes / 4);
    else if (m_scaled)
        MakeRowsOpaque(buffer, stride, r.frameHeight, top, r.outputHeight);

    // The added column and row repeat their neighbours, so the frame holds
    // nothing stale from an earlier grab.
    if (r.frameWidth > r.outputWidth)
    {
        for (int y = 0; y < r.outputHeight; y++)
        {
            BYTE* row = buffer + stride * static_cast<size_t>(y);
            for (int x = r.outputWidth; x < r.frameWidth; x++)
                memcpy(row + x * 4, row + (r.outputWidth - 1) * 4, 4);
        }
    }
    for (int y = r.outputHeight; y < r.frameHeight; y++)
        memcpy(buffer + stride * static_cast<size_t>(y), buffer + stride * static_cast<size_t>(r.outputHeight - 1),
               stride);
    Now(timings, t3);
    if (timings)
    {
        timings->screenCopy += Milliseconds(t0, t1);
        timings->cursor += Milliseconds(t1, t2);
        timings->conversion += Milliseconds(t2, t3);
        timings->grabs++;
    }
    return true;
}
