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

namespace {

int gnThumbnailSourceReady = 0;

// A 32-bit bitmap of the size, as the board's layers are.
HBITMAP CreateThumbnailBitmap(HDC dc, int width, int height)
{
    const BITMAPINFO bi = RgbDibHeader(width, height, 32);
    void* bits = nullptr;
    return CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
}

bool SaveBitmapAsBmp(HBITMAP bitmap, const char* path)
{
    HGLOBAL dib = BitmapToDib(bitmap);
    if (dib == nullptr)
        return false;
    const bool ok = SaveDibAsBmp(dib, path, FALSE) != 0;
    GlobalFree(dib);
    return ok;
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

    HDC windowDc = GetDC(hwnd);
    HDC memDc = CreateCompatibleDC(windowDc);
    HBITMAP thumb = CreateThumbnailBitmap(windowDc, width, height);
    bool ok = false;
    if (memDc != nullptr && thumb != nullptr)
    {
        HGDIOBJ oldThumb = SelectObject(memDc, thumb);
        SetStretchBltMode(memDc, COLORONCOLOR);
        StretchBlt(memDc, 0, 0, width, height, back, 0, 0, gnBoardWidth, gnBoardHeight, SRCCOPY);
        SelectObject(memDc, oldThumb);
        // A bitmap is read into a DIB only while no DC holds it.
        SelectObject(back, oldBack);
        oldBack = nullptr;
        ok = SaveBitmapAsBmp(thumb, path);
        if (ok && withFull && fullPath != nullptr && fullPath[0] != '\0')
            ok = SaveBitmapAsBmp(backBitmap, fullPath);
    }
    if (oldBack != nullptr)
        SelectObject(back, oldBack);
    if (thumb != nullptr)
        DeleteObject(thumb);
    if (memDc != nullptr)
        DeleteDC(memDc);
    ReleaseDC(hwnd, windowDc);
    return ok;
}
