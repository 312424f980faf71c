#include "PageThumbnails.h"

#include "CMemoryCanvas.h"
#include "DibHelpers.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "ImageFiles.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "Roles.h"
#include "WorkFolders.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

int gnThumbnailSourceReady = 0;

bool SaveBitmapAsBmp(HBITMAP bitmap, const char* path)
{
    HGLOBAL dib = BitmapToDib(bitmap);
    if (dib == nullptr)
        return false;
    const bool ok = SaveDibAsBmp(dib, path, FALSE) != 0;
    GlobalFree(dib);
    return ok;
}

// The board picture (the top left width x height of source, which no DC
// holds) shrunk into a new 32-bit bitmap of thumbWidth x thumbHeight, each
// pixel the average of the board pixels it covers: a line of one or two
// board pixels leaves a trace in its thumbnail, where taking one pixel in
// six dropped it. NULL when the picture cannot be read.
HBITMAP ShrinkByAverage(HDC like, HBITMAP source, int width, int height, int thumbWidth, int thumbHeight)
{
    BITMAP bm = {};
    if (::GetObjectA(source, sizeof bm, &bm) != static_cast<int>(sizeof bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return NULL;
    width = std::min<int>(width, bm.bmWidth);
    height = std::min<int>(height, bm.bmHeight);
    if (width <= 0 || height <= 0)
        return NULL;
    // The board's pixels copied into a DIB of our own, read in place.
    const BITMAPINFO read = RgbDibHeader(width, -height, 32);
    void* boardBits = nullptr;
    HBITMAP copy = ::CreateDIBSection(like, &read, DIB_RGB_COLORS, &boardBits, nullptr, 0);
    HDC from = ::CreateCompatibleDC(like), to = ::CreateCompatibleDC(like);
    bool copied = false;
    if (copy != NULL && boardBits != nullptr && from != NULL && to != NULL)
    {
        HGDIOBJ oldFrom = ::SelectObject(from, source), oldTo = ::SelectObject(to, copy);
        copied = ::BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY) != FALSE;
        ::SelectObject(from, oldFrom);
        ::SelectObject(to, oldTo);
        ::GdiFlush();
    }
    if (from != NULL)
        ::DeleteDC(from);
    if (to != NULL)
        ::DeleteDC(to);
    if (!copied)
    {
        if (copy != NULL)
            ::DeleteObject(copy);
        return NULL;
    }
    const uint32_t* board = static_cast<const uint32_t*>(boardBits);
    const BITMAPINFO made = RgbDibHeader(thumbWidth, -thumbHeight, 32);
    void* bits = nullptr;
    HBITMAP thumb = ::CreateDIBSection(like, &made, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (thumb == NULL || bits == nullptr)
    {
        if (thumb != NULL)
            ::DeleteObject(thumb);
        ::DeleteObject(copy);
        return NULL;
    }
    // Each thumbnail column's and row's share of the board, at least a pixel.
    auto span = [](int i, int from, int to, int& first, int& end) {
        first = static_cast<int>(static_cast<long long>(i) * from / to);
        end = std::max(first + 1, static_cast<int>(static_cast<long long>(i + 1) * from / to));
        end = std::min(end, from);
        first = std::min(first, end - 1);
    };
    std::vector<int> xFirst(thumbWidth), xEnd(thumbWidth);
    for (int x = 0; x < thumbWidth; ++x)
        span(x, width, thumbWidth, xFirst[x], xEnd[x]);
    uint32_t* out = static_cast<uint32_t*>(bits);
    for (int y = 0; y < thumbHeight; ++y)
    {
        int yFirst = 0, yEnd = 0;
        span(y, height, thumbHeight, yFirst, yEnd);
        for (int x = 0; x < thumbWidth; ++x)
        {
            unsigned long long r = 0, g = 0, b = 0;
            for (int sy = yFirst; sy < yEnd; ++sy)
            {
                const uint32_t* row = board + static_cast<size_t>(sy) * width;
                for (int sx = xFirst[x]; sx < xEnd[x]; ++sx)
                {
                    r += (row[sx] >> 16) & 0xFF;
                    g += (row[sx] >> 8) & 0xFF;
                    b += row[sx] & 0xFF;
                }
            }
            const unsigned long long n = static_cast<unsigned long long>(yEnd - yFirst) * (xEnd[x] - xFirst[x]);
            out[static_cast<size_t>(y) * thumbWidth + x] = static_cast<uint32_t>(
                ((r + n / 2) / n) << 16 | ((g + n / 2) / n) << 8 | ((b + n / 2) / n));
        }
    }
    ::DeleteObject(copy);
    return thumb;
}

} // namespace

void SetThumbnailSourceReady(int flag)
{
    gnThumbnailSourceReady = flag;
}

int GetThumbnailSourceReady()
{
    return gnThumbnailSourceReady;
}

bool SavePageThumbnail(HWND hwnd, int page)
{
    CString path = GetPageBmpPath(page);
    CString full = GetPageBmpPathF(page);
    if (path.IsEmpty())
        return false;
    return RenderPageThumbnail(hwnd, path, page, PAGE_THUMBNAIL_WIDTH, PAGE_THUMBNAIL_HEIGHT, full, 1);
}

bool RenderPageThumbnail(HWND hwnd, const char* path, int page, int width, int height, const char* fullPath,
                         int withFull)
{
    HDC back = BoardBuffers.back.dc;
    HBITMAP backBitmap = BoardBuffers.back.bitmap;
    if (back == nullptr || backBitmap == nullptr || width <= 0 || height <= 0 || path == nullptr)
        return false;

    HGDIOBJ oldBack = SelectObject(back, backBitmap);
    // The back buffer holds whatever the board last drew there, often another
    // page: drawing this page over it showed that page's pictures and figures
    // under this one's ink. The page is drawn whole, unless it is the one the
    // board shows and the board keeps a picture of it as it is now.
    const bool kept = gnThumbnailSourceReady && page == GetPageNumber() && Roles::Board().CopyKeptPageDrawing(back);
    if (!kept && gpPageDataManager != nullptr)
    {
        PatBlt(back, 0, 0, gnBoardWidth, gnBoardHeight, WHITENESS);
        PaintBoardBackground(back);
        gpPageDataManager->DrawPageObjects(page, back, 1, 0, 0);
    }

    // A bitmap is read only while no DC holds it.
    SelectObject(back, oldBack);
    HDC windowDc = GetDC(hwnd);
    HBITMAP thumb = ShrinkByAverage(windowDc, backBitmap, gnBoardWidth, gnBoardHeight, width, height);
    bool ok = thumb != nullptr && SaveBitmapAsBmp(thumb, path);
    if (ok && withFull && fullPath != nullptr && fullPath[0] != '\0')
        ok = SaveBitmapAsBmp(backBitmap, fullPath);
    if (thumb != nullptr)
        DeleteObject(thumb);
    ReleaseDC(hwnd, windowDc);
    return ok;
}
