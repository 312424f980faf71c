#include "ImageProcess.h"

#include "BoardPaint.h"
#include "CMemoryCanvas.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "MainToolbar.h"
#include "MouseWnd.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageTurning.h"
#include "Roles.h"
#include "SectionLoaders.h"

#include <memory>
#include <vector>

CImageProcess* gpImageProcess = nullptr;
CaptureWaitFn gpfnCaptureWait = ::Sleep;
CaptureGetDIBitsFn gpfnCaptureGetDIBits = ::GetDIBits;
CaptureAllocFn gpfnCaptureAlloc = ::GlobalAlloc;

namespace {

// The source DC with a bitmap of the rectangle's size beside it.
class CaptureSurface
{
public:
    CaptureSurface(HWND window, const RECT& rect) : window_(window)
    {
        left_ = rect.left < rect.right ? rect.left : rect.right;
        top_ = rect.top < rect.bottom ? rect.top : rect.bottom;
        width_ = rect.right > rect.left ? rect.right - rect.left : rect.left - rect.right;
        height_ = rect.bottom > rect.top ? rect.bottom - rect.top : rect.top - rect.bottom;
    }
    ~CaptureSurface()
    {
        copy_.reset();
        if (source_ != NULL)
            ::ReleaseDC(window_, source_);
    }
    CaptureSurface(const CaptureSurface&) = delete;
    CaptureSurface& operator=(const CaptureSurface&) = delete;

    bool LargeEnough() const { return width_ >= kCaptureMinimumSize && height_ >= kCaptureMinimumSize; }

    bool Open()
    {
        source_ = ::GetDC(window_);
        if (source_ == NULL)
            return false;
        copy_.reset(new CMemoryCanvas(source_, width_, height_));
        return copy_->Ok();
    }

    void Copy() { ::BitBlt(copy_->Dc(), 0, 0, width_, height_, source_, left_, top_, SRCCOPY); }

    // The main board's current page over the copy, where the board lies in
    // the source window. Drawn into the copy, not into the source: the
    // source may be the desktop, where it would stay on the screen.
    void ComposeCurrentPage()
    {
        if (gpPageDataManager == nullptr)
            return;
        DrawAtBoard([](HDC dc) { gpPageDataManager->DrawPageObjects(GetPageNumber(), dc, 1, 0, 0); });
    }

    // The ink the board shows during a slide show, over the copy where the
    // board lies: the slide-show board's slide on the slide-show tool bar,
    // the page's ink and the temporary ink on the normal one.
    void ComposeBoardInk()
    {
        DrawAtBoard([](HDC dc) {
            const int state = GetToolbarState();
            if (state == 2)
            {
                if (gpSlidePageDataManager != nullptr && gpSlidePageDataManager->m_pInk != nullptr)
                    gpSlidePageDataManager->m_pInk->DrawStrokes(gnSlidePageNumber, dc, 0, 0, 0, 0, 0);
            }
            else if (state == 1)
            {
                if (gpPageDataManager != nullptr && gpPageDataManager->m_pInk != nullptr)
                    gpPageDataManager->m_pInk->DrawStrokes(GetPageNumber(), dc, 0, 0, 0, 0, 0);
                if (gpTempInkPage != nullptr)
                    gpTempInkPage->DrawStrokes(GetPageNumber(), dc, 0, 0, 0, 0, 0);
            }
        });
    }

    // draw(dc) on the copy, its origin moved to where the board lies in
    // the source window.
    template <class Draw> void DrawAtBoard(Draw draw)
    {
        POINT origin = {gnBoardLeft, gnBoardTop};
        if (ghAnnWnd != NULL)
        {
            origin = {0, 0};
            ::ClientToScreen(ghAnnWnd, &origin);
        }
        ::ScreenToClient(window_, &origin);
        POINT previous;
        ::SetViewportOrgEx(copy_->Dc(), origin.x - left_, origin.y - top_, &previous);
        draw(copy_->Dc());
        ::SetViewportOrgEx(copy_->Dc(), previous.x, previous.y, NULL);
    }

    void DrawSlideShowInk() { DrawSlideBoardInk(copy_->Dc()); }

    // The DIB of the copy; the bitmap leaves the memory DC first, as the
    // bitmap read asks.
    HGLOBAL TakeDib() { return MakeClipboardDib(source_, copy_->Deselect(), height_); }

private:
    HWND window_;
    HDC source_ = NULL;
    std::unique_ptr<CMemoryCanvas> copy_; // made by Open
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

// The glass board shows a snapshot of the desktop: taken off the screen for
// a moment, so that the screen under it is current.
void RefreshGlassBoard()
{
    if (GetBoardMode() != TransBoard || !gbAeroGlassUsed || ghAnnWnd == NULL)
        return;
    ::ShowWindow(ghAnnWnd, SW_HIDE);
    CaptureWait(250);
    ::ShowWindow(ghAnnWnd, SW_SHOWNOACTIVATE);
}

// A screen-sized picture drawn by draw(dc) copied onto the board window.
template <class Draw> void PaintOntoBoard(Draw draw)
{
    if (ghAnnWnd == NULL)
        return;
    HDC board = ::GetDC(ghAnnWnd);
    if (board == NULL)
        return;
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    {
        CMemoryCanvas canvas(board, width, height);
        if (canvas.Ok())
        {
            draw(canvas.Dc());
            ::BitBlt(board, 0, 0, width, height, canvas.Dc(), 0, 0, SRCCOPY);
        }
    }
    ::ReleaseDC(ghAnnWnd, board);
}

bool PutDibOnClipboard(HWND owner, HGLOBAL dib, BOOL append)
{
    if (!::OpenClipboard(owner))
    {
        ::GlobalFree(dib);
        return false;
    }
    if (!append)
        ::EmptyClipboard();
    const bool placed = ::SetClipboardData(CF_DIB, dib) != NULL;
    ::CloseClipboard();
    if (!placed)
        ::GlobalFree(dib);
    return placed;
}

int FinishCapture(CaptureSurface& surface, HWND owner, BOOL append)
{
    HGLOBAL dib = surface.TakeDib();
    const int copied = dib != NULL && PutDibOnClipboard(owner, dib, append) ? 1 : 0;
    if (GetToolType() == ToolMouseMode)
        Roles::Controller().SwitchToMouseMode();
    return copied;
}

} // namespace

HWND CaptureClipboardOwner(HWND source)
{
    DWORD process = 0;
    if (source != NULL && ::GetWindowThreadProcessId(source, &process) != 0 && process == ::GetCurrentProcessId())
        return source;
    return ghAnnWnd;
}

HGLOBAL MakeClipboardDib(HDC dc, HBITMAP bitmap, int height)
{
    struct
    {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } query = {};
    query.header.biSize = sizeof(BITMAPINFOHEADER);
    query.header.biBitCount = 0;
    if (!gpfnCaptureGetDIBits(dc, bitmap, 0, static_cast<UINT>(height), NULL, reinterpret_cast<BITMAPINFO*>(&query),
                              DIB_RGB_COLORS))
        return NULL;
    BITMAPINFOHEADER header = query.header;

    int entries = 0;
    if (header.biCompression == BI_BITFIELDS)
        entries = 3;
    else if (header.biClrUsed != 0)
        entries = static_cast<int>(header.biClrUsed);
    else if (header.biBitCount == 1)
        entries = 2;
    else if (header.biBitCount == 4)
        entries = 16;
    else if (header.biBitCount == 8)
        entries = 256;
    if (entries > 256)
        return NULL;
    // A header that leaves the image size open gets it worked out.
    const DWORD stride = ((static_cast<DWORD>(header.biWidth) * header.biBitCount + 31) / 32) * 4;
    const DWORD image = stride * static_cast<DWORD>(height);
    if (header.biSizeImage < image)
        header.biSizeImage = image;

    const SIZE_T tableBytes = sizeof(RGBQUAD) * static_cast<SIZE_T>(entries);
    const SIZE_T size = sizeof(BITMAPINFOHEADER) + tableBytes + header.biSizeImage;
    HGLOBAL block = gpfnCaptureAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, size);
    if (block == NULL)
        return NULL;
    BYTE* bytes = static_cast<BYTE*>(::GlobalLock(block));
    if (bytes == NULL)
    {
        ::GlobalFree(block);
        return NULL;
    }

    // Palette pictures read their colours through the system palette.
    HPALETTE palette = NULL;
    HPALETTE previousPalette = NULL;
    if (header.biBitCount <= 8 && entries > 0)
    {
        std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<size_t>(entries));
        LOGPALETTE* logical = reinterpret_cast<LOGPALETTE*>(buffer.data());
        logical->palVersion = 0x300;
        logical->palNumEntries = static_cast<WORD>(entries);
        ::GetSystemPaletteEntries(dc, 0, static_cast<UINT>(entries), logical->palPalEntry);
        palette = ::CreatePalette(logical);
        if (palette != NULL)
        {
            previousPalette = ::SelectPalette(dc, palette, FALSE);
            ::RealizePalette(dc);
        }
    }

    memcpy(bytes, &header, sizeof header);
    const int lines =
        gpfnCaptureGetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bytes + sizeof(BITMAPINFOHEADER) + tableBytes,
                             reinterpret_cast<BITMAPINFO*>(bytes), DIB_RGB_COLORS);
    if (palette != NULL)
    {
        ::SelectPalette(dc, previousPalette, FALSE);
        ::DeleteObject(palette);
    }
    ::GlobalUnlock(block);
    if (lines != height)
    {
        CString text;
        text.Format("取り込みエラー発生 L=%d(%d)", lines, height);
        PromptMessage(text);
        ::GlobalFree(block);
        return NULL;
    }
    return block;
}

void HideToolbarForCapture()
{
    Roles::Toolbar().ShowWithCompanions(SW_HIDE);
}

void BringToolbarToTop()
{
    Roles::Toolbar().ShowWithCompanions(SW_SHOW);
    Roles::Toolbar().BringToTop();
}

void ParkToolbarOffScreen(int back)
{
    Roles::Toolbar().ParkOffScreen(back);
}

int CImageProcess::CaptureToClipboard(HWND source, RECT rect, BOOL append, BOOL compose)
{
    CaptureSurface surface(source, rect);
    if (!surface.LargeEnough())
        return 0;
    if (!surface.Open())
        return 0;

    HideToolbarForCapture();
    CaptureWait(250);
    RefreshGlassBoard();
    if (GetBoardMode() == WhiteBoard && compose)
    {
        PaintOntoBoard([](HDC dc) {
            Roles::Board().PaintWhiteboardBackground(dc);
            if (gpPageDataManager != nullptr)
                gpPageDataManager->DrawPageObjects(GetPageNumber(), dc, 1, 0, 0);
        });
        CaptureWait(100);
    }
    if (!gbSlideTransparent)
    {
        PaintOntoBoard([](HDC dc) {
            Roles::Board().PaintWhiteboardBackground(dc);
            DrawSlideBoardInk(dc);
        });
    }
    surface.Copy();
    if (compose)
    {
        if (Roles::Controller().IsSlideShowActive())
            surface.ComposeBoardInk();
        else
            surface.ComposeCurrentPage();
    }
    BringToolbarToTop();
    return FinishCapture(surface, CaptureClipboardOwner(source), append);
}

int CImageProcess::CopyWindowRectToClipboard(HWND window, RECT rect)
{
    CaptureSurface surface(window, rect);
    if (!surface.LargeEnough() || !surface.Open())
        return 0;
    surface.Copy();
    HGLOBAL dib = surface.TakeDib();
    return dib != NULL && PutDibOnClipboard(CaptureClipboardOwner(window), dib, FALSE) ? 1 : 0;
}

int CImageProcess::CaptureSlideShowToClipboard(HWND window, RECT rect)
{
    CaptureSurface surface(window, rect);
    if (!surface.LargeEnough() || !surface.Open())
        return 0;
    HideToolbarForCapture();
    CaptureWait(250);
    RefreshGlassBoard();
    surface.Copy();
    surface.DrawSlideShowInk();
    BringToolbarToTop();
    return FinishCapture(surface, CaptureClipboardOwner(window), FALSE);
}

void CImageProcess::ClearClipboard()
{
    // Emptied without an owner, the clipboard refuses the next write.
    if (!::OpenClipboard(ghAnnWnd))
        return;
    ::EmptyClipboard();
    ::CloseClipboard();
}
