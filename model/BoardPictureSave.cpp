// Pages and the desktop saved as picture files.
#include "BoardPictureSave.h"

#include "BoardValues.h"
#include "DibHelpers.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "ImageFiles.h"
#include "PageDataManager.h"

#include <cmath>
#include <cstring>

BoardPictureServices gBoardPictureServices = {};

namespace {

const int kObjectMargin = 30;
const int kExportMargin = 15;

// The extension without its dot, empty when the name has none.
CString ExtensionOf(const char* path)
{
    const char* dot = path != nullptr ? strrchr(path, '.') : nullptr;
    if (dot == nullptr || strpbrk(dot, "\\/") != nullptr)
        return CString();
    return CString(dot + 1);
}

int SaveDibByExtension(HGLOBAL dib, const char* path, bool allowGif)
{
    switch (PictureTypeFromPath(path, allowGif)) {
    case kPictureBmp: return SaveDibAsBmp(dib, path, FALSE);
    case kPictureJpeg: return SaveDibAsJpeg(dib, path, FALSE);
    case kPicturePng: return SaveDibAsPng(dib, path, FALSE);
    case kPictureGif: return SaveDibAsGif(dib, path, FALSE);
    default: return 0;
    }
}

// A white bitmap of the size on a memory DC compatible with hwnd's.
struct MemoryBitmap
{
    MemoryBitmap(HWND hwnd, int width, int height) : window(hwnd)
    {
        screen = GetDC(hwnd);
        dc = CreateCompatibleDC(screen);
        bitmap = width > 0 && height > 0 ? CreateCompatibleBitmap(screen, width, height) : nullptr;
        if (dc != nullptr && bitmap != nullptr) {
            old = SelectObject(dc, bitmap);
            RECT all = {0, 0, width, height};
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        }
    }
    ~MemoryBitmap()
    {
        if (old != nullptr)
            SelectObject(dc, old);
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        if (dc != nullptr)
            DeleteDC(dc);
        if (screen != nullptr)
            ReleaseDC(window, screen);
    }
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;
    bool Ok() const { return old != nullptr; }
    // The bitmap as a packed DIB; the bitmap is deselected first.
    HGLOBAL ToDib()
    {
        SelectObject(dc, old);
        old = nullptr;
        return BitmapToDib(bitmap);
    }

    HWND window;
    HDC screen = nullptr;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

// Temporary files for other programs: the picture as JPEG, the ".tmp"
// sibling of path removed.
int WriteTempJpeg(HGLOBAL dib, const char* path)
{
    int result = SaveDibAsJpeg(dib, path, FALSE);
    CString tmp(path);
    int dot = tmp.ReverseFind('.');
    if (dot >= 0)
        tmp = tmp.Left(dot);
    tmp += ".tmp";
    DeleteFileA(tmp);
    return result;
}

} // namespace

int PictureTypeFromPath(const char* path, bool allowGif)
{
    CString ext = ExtensionOf(path);
    if (ext.CompareNoCase("bmp") == 0)
        return kPictureBmp;
    if (ext.CompareNoCase("jpg") == 0 || ext.CompareNoCase("jpeg") == 0)
        return kPictureJpeg;
    if (ext.CompareNoCase("png") == 0)
        return kPicturePng;
    if (allowGif && ext.CompareNoCase("gif") == 0)
        return kPictureGif;
    return 0;
}

CString MakePageSeriesFileName(const char* basePath, int page)
{
    CString base(basePath);
    CString ext = ExtensionOf(basePath);
    if (!ext.IsEmpty() || (base.GetLength() > 0 && base[base.GetLength() - 1] == '.'))
        base = base.Left(base.GetLength() - ext.GetLength() - 1);
    CString name;
    name.Format("%s-%04d.%s", (const char*)base, page, (const char*)ext);
    return name;
}

int RenderPageToImageFile(HWND hwnd, const char* path, int pageIndex, int width, int height, int drawOption,
                          int byExtension, int keepBoardAspect)
{
    if (keepBoardAspect && gnBoardWidth > 0 && gnBoardHeight > 0) {
        double s = std::min(static_cast<double>(width) / gnBoardWidth, static_cast<double>(height) / gnBoardHeight);
        width = static_cast<int>(std::lround(gnBoardWidth * s));
        height = static_cast<int>(std::lround(gnBoardHeight * s));
    }
    int type = byExtension ? PictureTypeFromPath(path, true) : kPictureBmp;
    if (type == 0)
        return 0;   // nothing would be written: not a success
    MemoryBitmap bmp(hwnd, width, height);
    if (!bmp.Ok())
        return 0;
    if (gBoardPictureServices.DrawPageToDC)
        gBoardPictureServices.DrawPageToDC(bmp.dc, pageIndex, 0, 0, width, height, 1, 0, 0, 0, drawOption);
    HGLOBAL dib = bmp.ToDib();
    int result = SaveDibByType(dib, path, FALSE, type);
    if (dib != nullptr)
        GlobalFree(dib);
    return result;
}

int SavePageAsPictureFile(HWND hwnd, const char* path, int pageIndex, int width, int height, int drawOption)
{
    return RenderPageToImageFile(hwnd, path, pageIndex, width, height, drawOption, 1, 0);
}

int SavePageImageFile(HWND hwnd, int pageIndex, int width, int height, const char* path)
{
    return SavePageAsPictureFile(hwnd, path, pageIndex, width, height, 1);
}

int SavePageContentImage(HWND hwnd, int pageIndex, const char* path, int loadFirst)
{
    if (gpPageDataManager == nullptr)
        return 0;
    if (loadFirst && gBoardPictureServices.LoadPage)
        gBoardPictureServices.LoadPage(pageIndex);
    RECT bounds;
    if (!gpPageDataManager->GetPageBounds(pageIndex, bounds))
        return 0;
    InflateRect(&bounds, kObjectMargin, kObjectMargin);
    int boundsW = bounds.right - bounds.left, boundsH = bounds.bottom - bounds.top;
    int width = gnBoardWidth >= boundsW ? gnBoardWidth : boundsW;
    int originX = gnBoardWidth >= boundsW ? 0 : bounds.left;
    int height = gnBoardHeight >= boundsH ? gnBoardHeight : boundsH;
    int originY = gnBoardHeight >= boundsH ? 0 : bounds.top;
    int type = PictureTypeFromPath(path, false);
    if (type == 0)
        return 0;
    MemoryBitmap bmp(hwnd, width, height);
    if (!bmp.Ok())
        return 0;
    if (gBoardPictureServices.FillBoardBackground)
        gBoardPictureServices.FillBoardBackground(bmp.dc, width, height);
    POINT oldOrigin;
    SetWindowOrgEx(bmp.dc, originX, originY, &oldOrigin);
    gpPageDataManager->DrawPageObjects(pageIndex, bmp.dc, 1, 0, 0);
    SetWindowOrgEx(bmp.dc, oldOrigin.x, oldOrigin.y, nullptr);
    HGLOBAL dib = bmp.ToDib();
    int result = SaveDibByType(dib, path, FALSE, type);
    if (dib != nullptr)
        GlobalFree(dib);
    return result;
}

int SaveAllPagesAsPictures(HWND hwnd, const char* basePath, int width, int height)
{
    const BoardPictureServices& s = gBoardPictureServices;
    const int count = GetPageCount();
    if (s.ShowProgress)
        s.ShowProgress(0, count, 1, "変換中");
    if (s.SetSavingAllPages)
        s.SetSavingAllPages(1);
    if (s.SaveCurrentPage)
        s.SaveCurrentPage();
    int done = 0;
    for (int i = 1; i <= count; ++i) {
        CString file = MakePageSeriesFileName(basePath, i);
        int ok = width == 0 && height == 0 ? SavePageContentImage(hwnd, i, file, 1)
                                            : SavePageImageFile(hwnd, i, width, height, file);
        if (ok && s.ShowProgress)
            s.ShowProgress(++done, count, 0, "");
    }
    if (s.LoadPage)
        s.LoadPage(GetPageNumber());
    if (s.ShowProgress)
        s.ShowProgress(count, count, 0, "");
    if (s.CloseProgress)
        s.CloseProgress();
    if (s.SetSavingAllPages)
        s.SetSavingAllPages(0);
    return 1;
}

int SaveDesktopScreenshot(const char* path)
{
    if (PictureTypeFromPath(path, true) == 0)
        return 0;
    HWND desktop = GetDesktopWindow();
    RECT rect;
    GetWindowRect(desktop, &rect);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    MemoryBitmap bmp(desktop, width, height);
    if (!bmp.Ok())
        return 0;
    HDC windowDc = GetWindowDC(desktop);
    BitBlt(bmp.dc, 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
    ReleaseDC(desktop, windowDc);
    HGLOBAL dib = bmp.ToDib();
    int result = SaveDibByExtension(dib, path, true);
    if (dib != nullptr)
        GlobalFree(dib);
    return result;
}

int SaveInkAsJpeg(int pageIndex, HWND hwnd, const char* path)
{
    BoardDrawState.marginLeft = BoardDrawState.marginTop = kExportMargin;
    BoardDrawState.marginRight = BoardDrawState.marginBottom = kExportMargin;
    if (gpPageDataManager == nullptr)
        return 0;
    CInkStrokePage* ink = gpPageDataManager->m_pInk;
    RECT bounds;
    if (ink == nullptr || !ink->GetBounds(pageIndex, bounds, 0))
        return 0;
    int width = bounds.right - bounds.left + 2 * kExportMargin + 1;
    int height = bounds.bottom - bounds.top + 2 * kExportMargin + 1;
    MemoryBitmap bmp(hwnd, width, height);
    if (!bmp.Ok()) {
        AfxMessageBox("メモリ不足のため処理が中止されました。");
        return 0;
    }
    RECT target = {0, 0, width, height};
    ink->DrawStrokesFitted(pageIndex, bmp.dc, 1, 1, target, 0);
    HGLOBAL dib = bmp.ToDib();
    int result = WriteTempJpeg(dib, path);
    if (dib != nullptr)
        GlobalFree(dib);
    return result;
}

int SaveClipboardAsJpeg(const char* path)
{
    HGLOBAL dib = CopyClipboardDib();
    int result = dib != nullptr ? WriteTempJpeg(dib, path) : 0;
    FreeClipboardDibCopy();
    return result;
}
