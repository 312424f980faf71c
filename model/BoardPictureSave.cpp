// Pages and the desktop saved as picture files.
#include "BoardPictureSave.h"

#include "BoardValues.h"
#include "CMemoryCanvas.h"
#include "DibHelpers.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "CanvasImagePage.h"
#include "CenterFileDlg.h"
#include "ImageFiles.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PathHelpers.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "TimeStamps.h"

#include <atomic>
#include <cmath>
#include <cstring>

RECT grcSnapshotSource = {0, 0, 0, 0};
HBITMAP ghSnapshotBitmap = nullptr;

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
    switch (PictureTypeFromPath(path, allowGif))
    {
    case kPictureBmp:
        return SaveDibAsBmp(dib, path, FALSE);
    case kPictureJpeg:
        return SaveDibAsJpeg(dib, path, FALSE);
    case kPicturePng:
        return SaveDibAsPng(dib, path, FALSE);
    case kPictureGif:
        return SaveDibAsGif(dib, path, FALSE);
    default:
        return 0;
    }
}

// A white bitmap of the size on a memory DC compatible with hwnd's.
struct MemoryBitmap
{
    MemoryBitmap(HWND hwnd, int width, int height)
        : window(hwnd), screen(GetDC(hwnd)), canvas(screen, width, height), dc(canvas.Dc())
    {
        canvas.Fill(RGB(255, 255, 255));
    }
    ~MemoryBitmap()
    {
        if (screen != nullptr)
            ReleaseDC(window, screen);
    }
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;
    bool Ok() const { return canvas.Ok(); }
    // The bitmap as a packed DIB; the bitmap is deselected first.
    HGLOBAL ToDib() { return BitmapToDib(canvas.Deselect()); }

    HWND window;
    HDC screen;
    CMemoryCanvas canvas;
    HDC dc;
};

// A white 32-bit bottom-up DIB section on a memory DC of its own: the page
// picture of a save. Its pixels are read straight from memory, in the layout
// GetDIBits gives for a 32-bit bitmap: reading a bitmap compatible with the
// board's window from the worker keeps the board's pen waiting meanwhile
// under Wine, beyond the reading's own time.
struct PageDibSection
{
    PageDibSection(int width, int height)
        : width(width), height(height), canvas(RgbDibHeader(width, height, 32)), dc(canvas.Dc())
    {
        canvas.Fill(RGB(255, 255, 255));
        GdiFlush();
    }
    PageDibSection(const PageDibSection&) = delete;
    PageDibSection& operator=(const PageDibSection&) = delete;
    bool Ok() const { return canvas.Ok(); }
    // The pixels as a packed DIB (header and rows, as BitmapToDib makes it).
    HGLOBAL ToDib() const
    {
        const SIZE_T imageBytes = static_cast<SIZE_T>(width) * 4 * static_cast<SIZE_T>(height);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + imageBytes);
        BITMAPINFOHEADER* head = block != nullptr ? static_cast<BITMAPINFOHEADER*>(GlobalLock(block)) : nullptr;
        if (head == nullptr)
        {
            if (block != nullptr)
                GlobalFree(block);
            return nullptr;
        }
        *head = RgbDibHeader(width, height, 32).bmiHeader;
        head->biSizeImage = static_cast<DWORD>(imageBytes);
        std::memcpy(head + 1, canvas.Bits(), imageBytes);
        GlobalUnlock(block);
        return block;
    }

    int width, height;
    CMemoryCanvas canvas;
    HDC dc;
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

// One page drawn scaled into a bitmap's DC.
struct DrawPageJob
{
    HWND window;
    HDC dc;
    int page, width, height, drawOption;
};

// GDI+ draws the page on a bitmap compatible with the board's window several
// times faster than into a DIB section under Wine; the page is drawn there
// and copied into the picture's section, so that bitmap lives and dies on
// the drawing thread and the thread that asked reads plain memory.
void DrawPageNow(void* arg)
{
    const DrawPageJob* job = static_cast<const DrawPageJob*>(arg);
    MemoryBitmap drawn(job->window, job->width, job->height);
    HDC target = drawn.Ok() ? drawn.dc : job->dc;
    Roles::Controller().DrawPageToDC(target, job->page, 0, 0, job->width, job->height, 1, 0, 0, 0, job->drawOption);
    if (target != job->dc)
        BitBlt(job->dc, 0, 0, job->width, job->height, target, 0, 0, SRCCOPY);
    GdiFlush();
}

// A page drawing for another thread, carried out on the board's thread a
// part per job: the pen's points queued meanwhile are handled between the
// parts instead of waiting for the whole page.
struct SteppedPageDrawing
{
    DrawPageJob job;
    MemoryBitmap* drawn;
    PageDrawingSteps steps;
    bool whole;
    bool abandoned;
    bool penDown;
};

// A part lasts about this long: well under a display frame.
const int kPagePartMs = 5;
const int kPagePartPauseMs = 1;
// While the pointer is down the drawing waits this long between its asks,
// and gives the picture up after kPenDownGiveUpMs.
const int kPenDownPauseMs = 10;
const DWORD kPenDownGiveUpMs = 3000;
std::atomic<int> gPageDrawingCancels{0};

void AbandonPageDrawing(SteppedPageDrawing& drawing)
{
    delete drawing.drawn;
    drawing.drawn = nullptr;
    drawing.abandoned = true;
}

// Frees the drawing's bitmap, on the board's thread where it was made (or
// here once the board has gone).
void DropPageDrawing(void* arg)
{
    AbandonPageDrawing(*static_cast<SteppedPageDrawing*>(arg));
}

void DrawPagePart(void* arg)
{
    SteppedPageDrawing& drawing = *static_cast<SteppedPageDrawing*>(arg);
    const DrawPageJob& job = drawing.job;
    // A job is run on the thread that asked once the board has gone (the
    // program is closing): the page data is no longer the worker's to read.
    if (GetWindowThreadProcessId(job.window, nullptr) != GetCurrentThreadId())
    {
        AbandonPageDrawing(drawing);
        return;
    }
    if (drawing.drawn == nullptr)
    {
        // The bitmap is made in a part of its own: filling it costs a few
        // milliseconds.
        drawing.drawn = new MemoryBitmap(job.window, job.width, job.height);
        drawing.steps = {drawing.drawn->Ok() ? drawing.drawn->dc : job.dc, job.page, job.width, job.height, 0, 0, 0, 0};
        return;
    }
    const int step = Roles::Controller().DrawPageToDCStep(drawing.steps, kPagePartMs);
    drawing.penDown = step < 0;
    if (step <= 0)
        return;
    if (drawing.steps.dc != job.dc)
        BitBlt(job.dc, 0, 0, job.width, job.height, drawing.steps.dc, 0, 0, SRCCOPY);
    GdiFlush();
    delete drawing.drawn;
    drawing.drawn = nullptr;
    drawing.whole = true;
}

// The worker's auto-save reaches here off the board's thread: the page is
// then drawn on the board's thread, between its edits, not beside them, and
// in parts between the pen's points. False when the page could not be drawn.
bool RunPageDrawing(HWND hwnd, DrawPageJob& job)
{
    HWND board = hwnd != nullptr ? hwnd : ghAnnWnd;
    bool elsewhere =
        board != nullptr && IsWindow(board) && GetWindowThreadProcessId(board, nullptr) != GetCurrentThreadId();
    if (!elsewhere)
    {
        DrawPageNow(&job);
        return true;
    }
    if (job.drawOption != 0)
    {
        // A page read from its work file first is drawn in one go: the page
        // in memory is another while it is drawn.
        Roles::Board().RunOnBoardThread(DrawPageNow, &job);
        return true;
    }
    SteppedPageDrawing drawing = {job, nullptr, {}, false, false, false};
    drawing.job.window = board;
    DWORD penDownSince = 0;
    const int cancels = gPageDrawingCancels;
    for (;;)
    {
        Roles::Board().RunOnBoardThread(DrawPagePart, &drawing);
        if (drawing.whole || drawing.abandoned)
            break;
        if (!drawing.penDown)
        {
            penDownSince = 0;
            // A pause between the parts: the board's queue runs empty, and
            // input is taken only when no posted message (the next part)
            // waits.
            Sleep(kPagePartPauseMs);
            continue;
        }
        // A stroke goes on: the picture waits for it (what is drawn so far
        // stays when the stroke only adds to the page), but not for ever:
        // the thread deleting the worker may be the board's own.
        const DWORD now = GetTickCount();
        if (penDownSince == 0)
            penDownSince = now;
        else if (now - penDownSince > kPenDownGiveUpMs || gPageDrawingCancels != cancels)
        {
            Roles::Board().RunOnBoardThread(DropPageDrawing, &drawing);
            break;
        }
        Sleep(kPenDownPauseMs);
    }
    return drawing.whole;
}

const char kSaveFailed[] = "保存に失敗しました。";

void EnableBoardWindows(BOOL enable)
{
    if (ghAnnWnd != nullptr)
        EnableWindow(ghAnnWnd, enable);
    Roles::Toolbar().Enable(enable);
}

void WaitMs(DWORD ms)
{
    Sleep(ms);
}

// The current page to its work file, and a page from its work file into the
// board, around a save of every page. False when the page could not be
// written: no other page may be loaded over it then.
bool SaveCurrentPage()
{
    return gpPageDataManager == nullptr || gpPageDataManager->SaveBeforeLeaving(GetPageNumber());
}

void LoadPage(int page)
{
    if (gpPageDataManager != nullptr)
        gpPageDataManager->LoadSelectionPage(page, "", nullptr, 0, 0, 0);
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
    if (keepBoardAspect && gnBoardWidth > 0 && gnBoardHeight > 0)
    {
        double s = std::min(static_cast<double>(width) / gnBoardWidth, static_cast<double>(height) / gnBoardHeight);
        width = static_cast<int>(std::lround(gnBoardWidth * s));
        height = static_cast<int>(std::lround(gnBoardHeight * s));
    }
    int type = byExtension ? PictureTypeFromPath(path, true) : kPictureBmp;
    if (type == 0)
        return 0; // nothing would be written: not a success
    PageDibSection bmp(width, height);
    if (!bmp.Ok())
        return 0;
    DrawPageJob job = {hwnd, bmp.dc, pageIndex, width, height, drawOption};
    if (!RunPageDrawing(hwnd, job))
        return 0;
    HGLOBAL dib = bmp.ToDib();
    int result = SaveDibByType(dib, path, FALSE, type);
    if (dib != nullptr)
        GlobalFree(dib);
    return result;
}

void CancelWaitingPageDrawings()
{
    ++gPageDrawingCancels;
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
    if (loadFirst)
        LoadPage(pageIndex);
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
    Roles::Board().FillBoardBackground(bmp.dc, width, height);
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
    IPrompts& prompts = Roles::Prompts();
    const int count = GetPageCount();
    if (!SaveCurrentPage())
        return 0;
    prompts.ShowProgress(0, count, 1, "変換中");
    Roles::Board().SetSavingAllPages(1);
    int done = 0;
    for (int i = 1; i <= count; ++i)
    {
        CString file = MakePageSeriesFileName(basePath, i);
        int ok = width == 0 && height == 0 ? SavePageContentImage(hwnd, i, file, 1)
                                           : SavePageImageFile(hwnd, i, width, height, file);
        if (ok)
            prompts.ShowProgress(++done, count, 0, "");
    }
    LoadPage(GetPageNumber());
    prompts.ShowProgress(count, count, 0, "");
    prompts.CloseProgress();
    Roles::Board().SetSavingAllPages(0);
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
    if (!bmp.Ok())
    {
        PromptMessage("メモリ不足のため処理が中止されました。");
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

int SavePageObjectsAsJpeg(int pageIndex, HWND hwnd, const char* path)
{
    BoardDrawState.marginLeft = BoardDrawState.marginTop = kExportMargin;
    BoardDrawState.marginRight = BoardDrawState.marginBottom = kExportMargin;
    if (gpPageDataManager == nullptr)
        return 0;
    RECT bounds;
    if (!gpPageDataManager->GetPageBounds(pageIndex, bounds))
        return 0;
    int width = bounds.right - bounds.left + 2 * kExportMargin + 1;
    int height = bounds.bottom - bounds.top + 2 * kExportMargin + 1;
    MemoryBitmap bmp(hwnd, width, height);
    if (!bmp.Ok())
    {
        PromptMessage("メモリ不足のため処理が中止されました。");
        return 0;
    }
    if (CCanvasImagePage* images = gpPageDataManager->m_pImages)
        images->DrawImageScaled(pageIndex, bmp.dc, bounds.left, bounds.top, bounds.right, bounds.bottom, bounds.left,
                                bounds.top, bounds.right, bounds.bottom, 0, 0, 0);
    CInkStrokePage* ink = gpPageDataManager->m_pInk;
    RECT inkBounds;
    if (ink != nullptr && ink->GetBounds(pageIndex, inkBounds, 0))
    {
        // The ink keeps its place among the other objects.
        BoardDrawState.marginLeft += inkBounds.left - bounds.left;
        BoardDrawState.marginTop += inkBounds.top - bounds.top;
        RECT target = {0, 0, width, height};
        ink->DrawStrokesFitted(pageIndex, bmp.dc, 1, 1, target, 0);
    }
    HGLOBAL dib = bmp.ToDib();
    int result = WriteTempJpeg(dib, path);
    if (dib != nullptr)
        GlobalFree(dib);
    return result;
}

namespace {
int gnRenderScreenOnly = 0;
}

void SetRenderScreenOnly(int value)
{
    gnRenderScreenOnly = value;
}

int GetRenderScreenOnly()
{
    return gnRenderScreenOnly;
}

void DeleteSnapshotBitmap()
{
    if (ghSnapshotBitmap != nullptr)
    {
        DeleteObject(ghSnapshotBitmap);
        ghSnapshotBitmap = nullptr;
    }
}

bool RenderBoardSnapshot(HWND hwnd)
{
    IToolbarWindow& toolbar = Roles::Toolbar();
    const int screenOnly = gnRenderScreenOnly;
    gnRenderScreenOnly = 0;
    RECT source = {gnBoardLeft, gnBoardTop, gnBoardLeft + gnBoardWidth, gnBoardTop + gnBoardHeight};
    if (screenOnly)
        source = GetDisplaySizeInSheet(source);
    grcSnapshotSource = source;
    int width = source.right - source.left, height = source.bottom - source.top;

    const int mode = GetBoardMode();
    const int page = GetPageNumber();
    POINT origin = {0, 0};
    RECT bounds;
    if (mode == WhiteBoard && gpPageDataManager != nullptr && gpPageDataManager->GetPageBounds(page, bounds))
    {
        InflateRect(&bounds, kObjectMargin, kObjectMargin);
        if (bounds.right - bounds.left > width)
        {
            width = bounds.right - bounds.left;
            origin.x = bounds.left;
        }
        if (bounds.bottom - bounds.top > height)
        {
            height = bounds.bottom - bounds.top;
            origin.y = bounds.top;
        }
    }
    const bool overScreen = mode == TransBoard || mode == TransCapture;
    if (overScreen)
    {
        toolbar.ShowWithCompanions(0);
        WaitMs(gbAeroGlassUsed ? 250 : 100);
    }

    DeleteSnapshotBitmap();
    HDC windowDc = GetDC(hwnd);
    CMemoryCanvas snapshot(windowDc, width, height);
    if (!snapshot.Ok())
    {
        ReleaseDC(hwnd, windowDc);
        if (overScreen)
            toolbar.ShowWithCompanions(1);
        PromptMessage("メモリ不足（印刷／保存）");
        return false;
    }
    HDC memDc = snapshot.Dc();
    if (overScreen)
    {
        if (gbAeroGlassUsed)
            Roles::Board().RepaintGlassBoard();
        HDC screen = GetDC(nullptr);
        BitBlt(memDc, 0, 0, width, height, screen, source.left, source.top, SRCCOPY);
        ReleaseDC(nullptr, screen);
        if (!screenOnly && gpPageDataManager != nullptr)
            gpPageDataManager->DrawPageObjects(page, memDc, 1, 0, 0);
    }
    else
    {
        RECT all = {0, 0, width, height};
        FillRect(memDc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        Roles::Board().FillBoardBackground(memDc, width, height);
        if (mode == WhiteBoard)
        {
            POINT oldOrigin;
            SetWindowOrgEx(memDc, origin.x, origin.y, &oldOrigin);
            if (gpPageDataManager != nullptr)
                gpPageDataManager->DrawPageObjects(page, memDc, 1, 0, 0);
            SetWindowOrgEx(memDc, oldOrigin.x, oldOrigin.y, nullptr);
        }
    }
    if (overScreen)
    {
        if (gbAeroGlassUsed)
            WaitMs(250);
        toolbar.ShowWithCompanions(1);
    }
    ghSnapshotBitmap = snapshot.Detach();
    ReleaseDC(hwnd, windowDc);
    return true;
}

HGLOBAL BoardSnapshotToDib(HWND hwnd)
{
    if (!RenderBoardSnapshot(hwnd))
        return nullptr;
    BITMAP bm = {};
    GetObject(ghSnapshotBitmap, sizeof(bm), &bm);
    const int bits = bm.bmPlanes * bm.bmBitsPixel;
    int depth, entries;
    if (bits <= 1)
    {
        depth = 1;
        entries = 2;
    }
    else if (bits <= 4)
    {
        depth = 4;
        entries = 16;
    }
    else if (bits <= 8)
    {
        depth = 8;
        entries = 256;
    }
    else if (bits <= 16)
    {
        depth = 16;
        entries = 3;
    }
    else if (bits <= 24)
    {
        depth = 24;
        entries = 0;
    }
    else
    {
        depth = 32;
        entries = 3;
    }

    FreeClipboardDibCopy();
    const SIZE_T stride = ((static_cast<SIZE_T>(bm.bmWidth) * depth + 31) / 32) * 4;
    const SIZE_T imageSize = stride * bm.bmHeight;
    const SIZE_T headerSize = sizeof(BITMAPINFOHEADER) + entries * sizeof(RGBQUAD);
    ghClipboardDibCopy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, headerSize + imageSize);
    if (ghClipboardDibCopy == nullptr)
    {
        DeleteSnapshotBitmap();
        return nullptr;
    }
    BITMAPINFOHEADER* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(ghClipboardDibCopy));
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = bm.bmWidth;
    header->biHeight = bm.bmHeight;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(depth);
    header->biCompression = depth == 16 || depth == 32 ? BI_BITFIELDS : BI_RGB;
    header->biSizeImage = static_cast<DWORD>(imageSize);
    header->biClrUsed = static_cast<DWORD>(entries);
    header->biClrImportant = 0;

    HDC dc = GetDC(hwnd);
    HPALETTE palette = nullptr, oldPalette = nullptr;
    if (depth <= 8)
    {
        palette = CreateSystemPalette(dc, entries);
        if (palette != nullptr)
        {
            oldPalette = SelectPalette(dc, palette, FALSE);
            RealizePalette(dc);
        }
    }
    BYTE* bitsOut = reinterpret_cast<BYTE*>(header) + headerSize;
    if (GetDIBits(dc, ghSnapshotBitmap, 0, static_cast<UINT>(bm.bmHeight), bitsOut,
                  reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS) == 0)
        PromptMessage("DIBの作成でエラー発生");
    if (palette != nullptr)
    {
        SelectPalette(dc, oldPalette, FALSE);
        DeleteObject(palette);
    }
    ReleaseDC(hwnd, dc);
    GlobalUnlock(ghClipboardDibCopy);
    DeleteSnapshotBitmap();
    return ghClipboardDibCopy;
}

bool OpenPictureFileDialog(CString& path)
{
    if (ghAnnWnd != nullptr)
        EnableWindow(ghAnnWnd, FALSE);
    CCenterFileDlg dlg(TRUE, "*.bmp;*.jpg;*jpeg;*.png;*.gif;*.tif;*.tiff", nullptr,
                       OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "すべてのファイル|*.bmp;*.jpg;*jpeg;*.png;*.gif;*.tif;*.tiff|BMP (*.bmp)|*.bmp|"
                       "JPEG(*.jpg,*jpeg)|*.jpg;*.jpeg|PNG (*.png)|*.png|CompuServe GIF (*.gif)|*.gif|"
                       "TIFF (*.tif;*.tiff)|*.tif||");
    dlg.m_strTitle = "ファイルを開く";
    bool ok = dlg.DoModal() == IDOK;
    if (ok)
        path = dlg.GetPathName();
    if (ghAnnWnd != nullptr)
        EnableWindow(ghAnnWnd, TRUE);
    return ok;
}

int SaveImageWithDialog(HWND hwnd, int fromClipboard, int)
{
    CString name = MakeTimeStampYMD_HMS();
    HGLOBAL dib = fromClipboard ? CopyClipboardDib() : BoardSnapshotToDib(hwnd);
    if (!gbAeroGlassUsed)
        EnableBoardWindows(FALSE);
    int result = 0;
    if (dib != nullptr)
    {
        CCenterFileDlg dlg(FALSE, "bmp", name, OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           "BMP (*.bmp)|*.bmp|JPEG(*.jpg,*jpeg)|*.jpg;*.jpeg|PNG (*.png)|*.png||");
        dlg.m_strTitle = "ファイルの保存";
        if (dlg.DoModal() == IDOK)
        {
            CString path = dlg.GetPathName();
            int type = PictureTypeFromPath(path, false);
            result = type != 0 ? SaveDibByType(dib, path, FALSE, type) : 0;
        }
        else
        {
            result = 1; // a cancelled save is no failure
        }
    }
    FreeClipboardDibCopy();
    if (!result)
        ShowOkMessage(kSaveFailed, "");
    if (!gbAeroGlassUsed)
    {
        EnableBoardWindows(TRUE);
    }
    else if (GetBoardMode() == TransBoard)
    {
        Roles::Controller().SwitchToMouseMode();
        WaitMs(1000);
        Roles::Board().SetDesktopSnapshotAllowed(1);
        Roles::Board().CaptureDesktopSnapshot(250);
        Roles::Toolbar().ReselectCurrentPen(1, 0, 0);
    }
    return result;
}

void SaveBoardToFolderWithDialog(HWND hwnd, const char* folder)
{
    IPrompts& prompts = Roles::Prompts();
    CString target(folder);
    if (!FileExistsStr(folder))
    {
        CString text;
        text.Format("保存用フォルダ %s が存在しません。\n保存するフォルダを指定してください。", folder);
        if (!prompts.SelectFolderDialog(text, &target))
        {
            PromptMessage("保存フォルダが存在しません。");
            return;
        }
    }
    CString name = MakeTimeStampYMD_HMS();
    HGLOBAL dib = BoardSnapshotToDib(hwnd);
    EnableBoardWindows(FALSE);
    int result = 0;
    int format = 0;
    if (prompts.FileSaveDialog(&target, &name, &format))
    {
        static const char* const kExt[] = {".bmp", ".jpg", ".png"};
        static const int kType[] = {kPictureBmp, kPictureJpeg, kPicturePng};
        if (dib != nullptr && format >= 0 && format < 3)
            result = SaveDibByType(dib, target + "\\" + name + kExt[format], FALSE, kType[format]);
    }
    else
    {
        Roles::Board().ClearClipboard();
        result = 1;
    }
    FreeClipboardDibCopy();
    if (!result)
        ShowOkMessage(kSaveFailed, "");
    EnableBoardWindows(TRUE);
}

int SaveBoardWithFolderChoice(HWND hwnd, const char* folder, CString& savedPath, int quick)
{
    CString name = MakeTimeStampYMD_HMS();
    HGLOBAL dib = BoardSnapshotToDib(hwnd);
    EnableBoardWindows(FALSE);
    int result = 1;
    CString path;
    if (dib != nullptr)
    {
        if (quick)
        {
            path = CString(folder) + "\\" + name + ".jpg";
            result = SaveDibAsJpeg(dib, path, FALSE);
        }
        else
        {
            int format = 0;
            CString chosenFolder(folder);
            if (Roles::Prompts().FileSaveQuickDialog(&chosenFolder, &name, &format))
            {
                static const char* const kExt[] = {".jpg", ".bmp", ".png"};
                static const int kType[] = {kPictureJpeg, kPictureBmp, kPicturePng};
                if (format >= 0 && format < 3)
                {
                    path = chosenFolder + "\\" + name + kExt[format];
                    result = SaveDibByType(dib, path, FALSE, kType[format]);
                }
            }
            else
            {
                Roles::Board().ClearClipboard();
                result = 0;
            }
        }
    }
    FreeClipboardDibCopy();
    EnableBoardWindows(TRUE);
    savedPath = path;
    return result;
}

void QuickSaveBoardJpeg(HWND hwnd, const char* folder)
{
    if (!FileExistsStr(folder))
    {
        ShowOkMessage("保存フォルダが存在しません。\nホワイトボードツールバーの設定アイコンをクリックし、"
                      "設定ダイアログから保存フォルダを設定してください。",
                      "");
        return;
    }
    CString path = CString(folder) + "\\" + MakeTimeStampYYYYMDHMS() + ".jpg";
    HGLOBAL dib = BoardSnapshotToDib(hwnd);
    int result = dib != nullptr ? SaveDibAsJpeg(dib, path, FALSE) : 0;
    FreeClipboardDibCopy();
    if (!result)
        ShowOkMessage(kSaveFailed, "");
}

int SaveBoardAreaPicture(const char* path, int x, int y, int width, int height, int type)
{
    if (type < kPictureBmp || type > kPicturePng)
        return 0;
    HWND board = ghAnnWnd;
    RECT client = {0, 0, 0, 0};
    if (board != nullptr)
        GetClientRect(board, &client);
    MemoryBitmap all(board, client.right, client.bottom);
    if (!all.Ok())
        return 0;
    Roles::Board().PaintWhiteboardBackground(all.dc);
    if (gpPageDataManager != nullptr)
        gpPageDataManager->DrawPageObjects(GetPageNumber(), all.dc, 1, 0, 0);
    RECT area = {0, 0, client.right, client.bottom};
    if (width >= 1 && height >= 1)
        area = RECT{x, y, x + width, y + height};
    MemoryBitmap piece(board, area.right - area.left, area.bottom - area.top);
    if (!piece.Ok())
        return 0;
    BitBlt(piece.dc, 0, 0, area.right - area.left, area.bottom - area.top, all.dc, area.left, area.top, SRCCOPY);
    FreeClipboardDibCopy();
    ghClipboardDibCopy = piece.ToDib();
    int result = ghClipboardDibCopy != nullptr ? SaveDibByType(ghClipboardDibCopy, path, TRUE, type) : 0;
    FreeClipboardDibCopy();
    return result;
}
