#include "Magnifier.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardStartup.h"
#include "BoardUnbuilt.h"
#include "BoardValues.h"
#include "BoardWindow.h"
#include "DisplaySelection.h"
#include "EraseStamp.h"
#include "GlobalState.h"
#include "ImageProcess.h"
#include "LargeCursor.h"
#include "MainToolbar.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageTurning.h"
#include "PenKinds.h"
#include "PointerDispatch.h"
#include "RectFitting.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SharedSettings.h"
#include "DwmComposition.h"
#include "StrokeDrawing.h"
#include "TabletInput.h"
#include "TbDlg.h"
#include "ToolCursors.h"
#include "Trackers.h"
#include "UndoHistory.h"
#include "VextrumDlg.h"
#include "ViewState.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <gdiplus.h>

namespace {

const int kGlassIcon = 473;
const int kAreaGlassIcon = 201;
// The glass's own timers: the tablet device chosen by a pen-down is let go
// after a pause, and the board is redrawn on request.
const UINT_PTR kTimerTabletDevice = 109;
const UINT_PTR kTimerRedrawBoard = 116;
const char kGlassEraserUndoName[] = "拡大時の消しゴム";
const char kInkUndoName[] = "インク";
const int kToolPen = 203;

CGlass* gpPointerGlass = nullptr;
CGlass* gpAreaGlass = nullptr;

// The glass's eraser square, drawn on the glass window.
FrameTracker gGlassFrame = {0, 0, 0, 0, 2, PS_SOLID, 1, 0, RGB(0, 0, 255)};

PenInk InkOfCurrentPen()
{
    return GetPenKindRow(BoardCurrentPen.type).ink;
}

// Where the glass's pen writes: the ink page and its page number; null for a
// pen kind that makes no stroke.
CInkStrokePage* PenTarget(int& page)
{
    if (InSlideShowState())
    {
        page = gnSlidePageNumber;
        return gpSlidePageDataManager != nullptr ? gpSlidePageDataManager->m_pInk : nullptr;
    }
    page = GetPageNumber();
    switch (InkOfCurrentPen())
    {
    case PenInk::Lasting:
        return gpPageDataManager != nullptr ? gpPageDataManager->m_pInk : nullptr;
    case PenInk::Temporary:
        return gpTempInkPage;
    case PenInk::None:
        break;
    }
    return nullptr;
}

CInkStrokePage* EraserTarget(int& page)
{
    if (InSlideShowState())
    {
        page = gnSlidePageNumber;
        return gpSlidePageDataManager != nullptr ? gpSlidePageDataManager->m_pInk : nullptr;
    }
    page = GetPageNumber();
    return gpPageDataManager != nullptr ? gpPageDataManager->m_pInk : nullptr;
}

// A live point is stored with the scroll offset added: a page point is
// handed over without it.
int LiveCoord(int pageCoord, int scroll)
{
    return pageCoord - (gnZoomPercent > 0 ? scroll * 100 / gnZoomPercent : scroll);
}

bool IsToolbarVisible()
{
    HWND bar = Roles::Toolbar().GetToolbarWindow();
    return bar != NULL && ::IsWindowVisible(bar);
}

// The pen is the tool again: the tool bar's pen button is pressed and the
// board takes the current pen.
void ReturnToCurrentPen()
{
    if (gpMainDlg == NULL)
        return;
    CString keyword;
    keyword.Format("Pen%d", gToolChoice.CurrentPenIndex + 1);
    gpMainDlg->RunToolKeyword(keyword);
}

} // namespace

// ---- geometry ------------------------------------------------------------------

int GlassSourceSize(int side, int zoomValue)
{
    if (zoomValue <= 0)
        return 0;
    return side / zoomValue * 10;
}

POINT GlassWindowOrigin(int x, int y, int width, int height, int pos)
{
    if (pos == 0)
        return {x - width / 2, y - height / 2};
    if (pos == 1)
        return {x - width / 2, y - height};
    return {x - width, y - height / 2};
}

POINT GlassPointToPage(int sourceX, int sourceY, double scale, int glassX, int glassY)
{
    if (scale <= 0)
        scale = 1.0;
    return {sourceX + static_cast<int>(glassX / scale + 0.5), sourceY + static_cast<int>(glassY / scale + 0.5)};
}

RECT AreaGlassSource(double x0, double y0, double x1, double y1, int scrollX, int scrollY, int pointerX, int pointerY)
{
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    RECT r = {static_cast<int>(x0) + scrollX, static_cast<int>(y0) + scrollY, static_cast<int>(x1) + scrollX,
              static_cast<int>(y1) + scrollY};
    if (r.right - r.left < kAreaGlassMinimumSide)
    {
        r.left = pointerX + scrollX;
        r.right = r.left + kAreaGlassMinimumSide;
    }
    if (r.bottom - r.top < kAreaGlassMinimumSide)
    {
        r.top = pointerY + scrollY;
        r.bottom = r.top + kAreaGlassMinimumSide;
    }
    return r;
}

// ---- the window ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGlass, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_NCRBUTTONDOWN()
    ON_WM_NCRBUTTONUP()
    ON_WM_NCMOUSEMOVE()
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

CGlass::CGlass(CWnd* parent) : CDialog(IDD, parent) {}

CGlass::~CGlass()
{
    FreeSnapshot();
    CreateLayer(false);
}

BOOL CGlass::OnInitDialog()
{
    CDialog::OnInitDialog();
    HICON icon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kGlassIcon));
    if (icon != NULL)
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    m_bRound = 1;
    m_bAreaMode = 0;
    m_nZoom = 50;
    SetConfiguredSize(::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2);
    m_dScale = 1.0;
    InitFrameTracker(&gGlassFrame, 2, 0, 0, 0, 0);
    SetPenServiceProperty(m_hWnd, false);
    // The new window receives tablet packets only once the contexts are
    // opened again.
    WinTabDisableAll();
    WinTabEnableAll();
    return TRUE;
}

void CGlass::SetSize(int width, int height)
{
    m_nWidth = width;
    m_nHeight = height;
}

void CGlass::SetConfiguredSize(int width, int height)
{
    m_nConfiguredWidth = width;
    m_nConfiguredHeight = height;
    SetSize(width, height);
}

void CGlass::SetSource(const RECT& source)
{
    m_rcSource = source;
}

void CGlass::SetCaption(bool on)
{
    LONG_PTR style = ::GetWindowLongPtrA(m_hWnd, GWL_STYLE);
    if (on)
        style |= WS_CAPTION | WS_SYSMENU;
    else
        style &= ~static_cast<LONG_PTR>(WS_CAPTION | WS_SYSMENU);
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, style);
    if (on)
    {
        HICON icon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kAreaGlassIcon));
        if (icon != NULL)
            SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CGlass::MoveGlass(int x, int y, int width, int height)
{
    SetSize(width, height);
    RECT r = {x, y, x + width, y + height};
    if (m_bAreaMode)
    {
        // The client area keeps the size asked for; the frame and caption
        // go around it.
        const DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE));
        const DWORD exStyle = static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE));
        ::AdjustWindowRectEx(&r, style, FALSE, exStyle);
        ::OffsetRect(&r, x - r.left, y - r.top);
    }
    const UINT flags = SWP_SHOWWINDOW | (m_bAreaMode ? 0 : SWP_NOACTIVATE);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
}

void CGlass::FreeSnapshot()
{
    if (m_hSnapshot != NULL)
        ::DeleteObject(m_hSnapshot);
    m_hSnapshot = NULL;
    m_nSnapshotWidth = m_nSnapshotHeight = 0;
}

void CGlass::CopyBoardSnapshot(HWND board)
{
    FreeSnapshot();
    if (board == NULL)
        return;
    RECT client;
    ::GetClientRect(board, &client);
    HDC boardDc = ::GetDC(board);
    if (boardDc == NULL)
        return;
    const int w = client.right, h = client.bottom;
    m_hSnapshot = ::CreateCompatibleBitmap(boardDc, std::max(w, 1), std::max(h, 1));
    if (m_hSnapshot != NULL)
    {
        HDC mem = ::CreateCompatibleDC(boardDc);
        HGDIOBJ old = ::SelectObject(mem, m_hSnapshot);
        ::BitBlt(mem, 0, 0, w, h, boardDc, 0, 0, SRCCOPY);
        ::SelectObject(mem, old);
        ::DeleteDC(mem);
        m_nSnapshotWidth = w;
        m_nSnapshotHeight = h;
    }
    ::ReleaseDC(board, boardDc);
}

void CGlass::CopyDesktopUnderBoard()
{
    FreeSnapshot();
    HDC screen = ::GetDC(NULL);
    if (screen == NULL)
        return;
    const int w = std::max(gnBoardWidth, 1), h = std::max(gnBoardHeight, 1);
    m_hSnapshot = ::CreateCompatibleBitmap(screen, w, h);
    if (m_hSnapshot != NULL)
    {
        HDC mem = ::CreateCompatibleDC(screen);
        HGDIOBJ old = ::SelectObject(mem, m_hSnapshot);
        Roles::Board().CopyDesktopSnapshot(mem);
        ::SelectObject(mem, old);
        ::DeleteDC(mem);
        m_nSnapshotWidth = w;
        m_nSnapshotHeight = h;
    }
    ::ReleaseDC(NULL, screen);
}

bool CGlass::CreateLayer(bool create)
{
    m_pLayer.reset();
    if (!create || gBoardStart.zOrderMode != 2)
        return false;
    // The view fits inside one monitor: the virtual screen holds any of them.
    const int w = ::GetSystemMetrics(SM_CXVIRTUALSCREEN), h = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (w <= 0 || h <= 0)
        return false;
    m_pLayer.reset(new (std::nothrow) CMemoryCanvas(RgbDibHeader(w, -h, 32)));
    if (m_pLayer == nullptr || !m_pLayer->Ok())
    {
        // No layer: the view paints as it does without one.
        m_pLayer.reset();
        return false;
    }
    return true;
}

BOOL CGlass::OnEraseBkgnd(CDC*)
{
    // The paint covers the whole client area.
    return TRUE;
}

void CGlass::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if (m_bAreaMode && HasLayer())
    {
        PaintAreaZoomed(dc);
        ::EndPaint(m_hWnd, &ps);
        return;
    }
    FollowLargeCursor();
    if (m_hSnapshot != NULL)
    {
        if (m_bAreaMode)
            PaintArea(dc);
        else if (m_bRound)
            PaintRound(dc);
        else
            PaintMagnified(dc);
    }
    ::EndPaint(m_hWnd, &ps);
    RestartLargeCursorTimer(300);
}

void CGlass::PaintRound(HDC dc)
{
    const int d = std::min(m_nWidth, m_nHeight);
    const int s = GlassSourceSize(d, m_nZoom);
    if (d <= 0 || s <= 0)
        return;
    const int px = m_ptMagnify.x, py = m_ptMagnify.y;
    HDC mem = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(mem, m_hSnapshot);
    const int saved = ::SaveDC(dc);
    HRGN circle = ::CreateEllipticRgn(0, 0, d, d);
    ::SelectClipRgn(dc, circle);
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, 0, 0, d, d, mem, px + d / 2 - s / 2, py + d / 2 - s / 2, s, s, SRCCOPY);
    ::Arc(dc, 1, 1, d - 2, d - 2, 0, 0, 0, 0);
    ::Arc(dc, 2, 2, d - 3, d - 3, 0, 0, 0, 0);
    // The corners outside the circle show the screen as it is.
    HRGN square = ::CreateRectRgn(0, 0, d, d);
    ::CombineRgn(square, square, circle, RGN_DIFF);
    ::SelectClipRgn(dc, square);
    ::BitBlt(dc, 0, 0, d, d, mem, px, py, SRCCOPY);
    ::RestoreDC(dc, saved);
    ::DeleteObject(square);
    ::DeleteObject(circle);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    m_dScale = static_cast<double>(d) / s;
}

void CGlass::PaintMagnified(HDC dc)
{
    const int sw = GlassSourceSize(m_nWidth, m_nZoom);
    const int sh = GlassSourceSize(m_nHeight, m_nZoom);
    if (sw <= 0 || sh <= 0)
        return;
    const int px = m_ptMagnify.x, py = m_ptMagnify.y;
    HDC mem = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(mem, m_hSnapshot);
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, 0, 0, m_nWidth, m_nHeight, mem, px + m_nWidth / 2 - sw / 2, py + m_nHeight / 2 - sh / 2, sw, sh,
                 SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, 0, 0, m_nWidth - 1, m_nHeight - 1);
    ::Rectangle(dc, 2, 2, m_nWidth - 3, m_nHeight - 3);
    ::SelectObject(dc, oldBrush);
    m_dScale = static_cast<double>(m_nWidth) / sw;
}

void CGlass::PaintArea(HDC dc)
{
    const int sw = m_rcSource.right - m_rcSource.left;
    const int sh = m_rcSource.bottom - m_rcSource.top;
    if (sw <= 0 || sh <= 0 || m_nWidth <= 0 || m_nHeight <= 0)
        return;
    m_dScale = static_cast<double>(m_nWidth) / sw;
    // The snapshot was taken of the board window, which shows the sheet
    // less the scroll offsets.
    {
        Gdiplus::Bitmap* snapshot = Gdiplus::Bitmap::FromHBITMAP(m_hSnapshot, NULL);
        Gdiplus::Graphics graphics(dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        if (snapshot != nullptr)
        {
            Gdiplus::ImageAttributes clampEdges;
            clampEdges.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
            graphics.DrawImage(snapshot, Gdiplus::Rect(0, 0, m_nWidth, m_nHeight), m_rcSource.left - gnScrollX,
                               m_rcSource.top - gnScrollY, sw, sh, Gdiplus::UnitPixel, &clampEdges);
            delete snapshot;
        }
    }
    // The ink is drawn from the page at the view's scale, sharp.
    const int savedX = gnScrollX, savedY = gnScrollY;
    gnScrollX = gnScrollY = 0;
    const RECT target = {0, 0, m_nWidth, m_nHeight};
    if (InSlideShowState())
    {
        if (gpSlidePageDataManager != nullptr)
            gpSlidePageDataManager->m_pInk->DrawStrokesScaled(gnSlidePageNumber, dc, 0, 1, target, m_rcSource, 0);
    }
    else
    {
        const int page = GetPageNumber();
        if (gpPageDataManager != nullptr)
            gpPageDataManager->m_pInk->DrawStrokesScaled(page, dc, 0, 1, target, m_rcSource, 0);
        if (gpTempInkPage != nullptr)
            gpTempInkPage->DrawStrokesScaled(page, dc, 0, 1, target, m_rcSource, 0);
    }
    gnScrollX = savedX;
    gnScrollY = savedY;
}

void CGlass::PaintAreaZoomed(HDC dc)
{
    const int sw = m_rcSource.right - m_rcSource.left;
    const int sh = m_rcSource.bottom - m_rcSource.top;
    if (sw <= 0 || sh <= 0 || m_nWidth <= 0 || m_nHeight <= 0)
        return;
    // The page is drawn at a whole percent: the pen maps its points back by
    // the same scale.
    const int zoom = std::max(1, m_nWidth * 100 / sw);
    m_dScale = zoom / 100.0;
    const int w = std::min(m_nWidth, m_pLayer->Width()), h = std::min(m_nHeight, m_pLayer->Height());
    const HDC layer = m_pLayer->Dc();
    if (IsBoardOpaque())
    {
        FillBoardBackground(layer, 0, 0, w, h);
        DrawBoardGrid(layer);
    }
    else
    {
        // The desktop under the board, enlarged; the board window shows the
        // sheet less its scroll offsets.
        ::PatBlt(layer, 0, 0, w, h, BLACKNESS);
        if (m_hSnapshot != NULL)
        {
            HDC mem = ::CreateCompatibleDC(dc);
            HGDIOBJ old = ::SelectObject(mem, m_hSnapshot);
            ::SetStretchBltMode(layer, HALFTONE);
            ::SetBrushOrgEx(layer, 0, 0, NULL);
            ::StretchBlt(layer, 0, 0, w, h, mem, m_rcSource.left - gnScrollX, m_rcSource.top - gnScrollY, sw, sh,
                         SRCCOPY);
            ::SelectObject(mem, old);
            ::DeleteDC(mem);
        }
    }
    // The objects of every kind in their z order, drawn at the view's scale
    // from the model, so that they are sharp and show the page as it is now.
    const SavedViewState saved = SavedViewState::Take();
    gnZoomPercent = zoom;
    gnScrollX = gnDrawOffsetX = m_rcSource.left * zoom / 100;
    gnScrollY = gnDrawOffsetY = m_rcSource.top * zoom / 100;
    if (InSlideShowState())
        DrawSlideBoardInk(layer);
    else if (gpPageDataManager != nullptr)
        gpPageDataManager->DrawPageObjects(GetPageNumber(), layer, 1, 0, 0);
    saved.Put();
    ::BitBlt(dc, 0, 0, w, h, layer, 0, 0, SRCCOPY);
}

// ---- pen and eraser ------------------------------------------------------------

void CGlass::DrawGlassSegment(int x, int y)
{
    HDC dc = ::GetDC(m_hWnd);
    if (dc == NULL)
        return;
    // The board's own segment of ink, at the view's scale: the pen kind's
    // rules for width and colour at this pressure are the board's.
    const BoardPenValues& pen = BoardCurrentPen;
    const int width = std::max(1, static_cast<int>(m_nStrokePenWidth * m_dScale + 0.5));
    const InkSegmentParams segment = {dc,        {x, y},  m_ptLast, pen.pressure,     pen.style, pen.type, width,
                                      pen.color, pen.rop, 0,        SEGMENT_COMPLETE, 0,         0};
    CInkStroke::DrawSegment(segment);
    ::ReleaseDC(m_hWnd, dc);
}

RECT CGlass::EraserRectInGlass(int x, int y) const
{
    const int hw = static_cast<int>(gnEraserHalfWidth * m_dScale + 0.5);
    const int hh = static_cast<int>(gnEraserHalfHeight * m_dScale + 0.5);
    return {x - hw, y - hh, x + hw, y + hh};
}

void CGlass::PenDown(int x, int y)
{
    const int tool = GetToolType();
    if (tool != kToolPen && tool != ToolEraser)
        return;
    if (tool == kToolPen)
    {
        SetPenCursor();
        m_nStrokePenWidth = BoardCurrentPen.width;
        int page = 0;
        CInkStrokePage* ink = PenTarget(page);
        m_bPenDrawing = ink != nullptr;
        if (ink != nullptr)
        {
            const POINT p = GlassPointToPage(m_rcSource.left, m_rcSource.top, m_dScale, x, y);
            ink->AddStroke(page, NULL, LiveCoord(p.x, gnScrollX), LiveCoord(p.y, gnScrollY), 0, 0, 0, 1, 0);
        }
        m_ptLast = {x, y};
    }
    else
    {
        ::SetCursor(NULL);
        m_bErasing = true;
        m_bErasedSomething = false;
        PenMove(x, y, true);
    }
    ::SetCapture(m_hWnd);
}

void CGlass::PenMove(int x, int y, bool buttonHeld)
{
    const int tool = GetToolType();
    if (tool != kToolPen && tool != ToolEraser)
        return;
    if (!buttonHeld)
    {
        // The board's own square does not follow the pointer here.
        if (gBoardFrame.shown && gnTabletCursor != 2)
            EndRubberBand(&gBoardFrame, ghAnnWnd, TRUE);
        if (tool == kToolPen)
        {
            EndRubberBand(&gGlassFrame, m_hWnd, TRUE);
            SetPenCursor();
        }
        else
        {
            ::SetCursor(NULL);
            const RECT r = EraserRectInGlass(x, y);
            MoveFrameTracker(&gGlassFrame, m_hWnd, r.left, r.top, r.right, r.bottom);
        }
        return;
    }
    if (tool == kToolPen)
    {
        int page = 0;
        CInkStrokePage* ink = PenTarget(page);
        if (!m_bPenDrawing || ink == nullptr)
            return;
        CInkStroke* stroke = ink->GetCurrentStroke(page);
        if (stroke == nullptr || !stroke->m_bHasPoints)
            return;
        DrawGlassSegment(x, y);
        const POINT p = GlassPointToPage(m_rcSource.left, m_rcSource.top, m_dScale, x, y);
        ink->AddStroke(page, NULL, LiveCoord(p.x, gnScrollX), LiveCoord(p.y, gnScrollY), 1, 0, 0, 1, 0);
        m_ptLast = {x, y};
        return;
    }
    int page = 0;
    CInkStrokePage* ink = EraserTarget(page);
    const POINT p = GlassPointToPage(m_rcSource.left, m_rcSource.top, m_dScale, x, y);
    if (ink != nullptr && ink->ErasePointsInRect(page, p.x - gnEraserHalfWidth, p.y - gnEraserHalfHeight,
                                                 p.x + gnEraserHalfWidth, p.y + gnEraserHalfHeight, gnEraseStamp))
        m_bErasedSomething = true;
    EndRubberBand(&gGlassFrame, m_hWnd, TRUE);
    RECT r = EraserRectInGlass(x, y);
    // The layer draws the whole view again from the page.
    ::InvalidateRect(m_hWnd, m_bAreaMode && HasLayer() ? NULL : &r, FALSE);
    ::UpdateWindow(m_hWnd);
    ::InflateRect(&r, -2, -2);
    MoveFrameTracker(&gGlassFrame, m_hWnd, r.left, r.top, r.right, r.bottom);
}

void CGlass::PenUp(int x, int y)
{
    ::ReleaseCapture();
    const int tool = GetToolType();
    if (tool == kToolPen && m_bPenDrawing)
    {
        m_bPenDrawing = false;
        SetPenCursor();
        int page = 0;
        CInkStrokePage* ink = PenTarget(page);
        const POINT p = GlassPointToPage(m_rcSource.left, m_rcSource.top, m_dScale, x, y);
        const int lx = LiveCoord(p.x, gnScrollX), ly = LiveCoord(p.y, gnScrollY);
        const PenInk inkOfPen = InkOfCurrentPen();
        if (ink != nullptr && InSlideShowState())
        {
            // Undo acts on the main board's page: the slide-show board's
            // strokes record no step.
            ink->AddStroke(page, NULL, lx, ly, 0, 1, 0, 1, 0);
        }
        else if (ink != nullptr && inkOfPen == PenInk::Lasting)
        {
            DrawGlassSegment(x, y);
            ink->AddStroke(page, NULL, lx, ly, 0, 1, 0, 1, 0);
            RecordUndo(kToolPen, kInkUndoName, ink->GetCount(page) - 1);
        }
        else if (ink != nullptr && inkOfPen == PenInk::Temporary)
        {
            ink->AddStroke(page, NULL, lx, ly, 0, 1, 0, 1, 0);
            BoardPointerValues& s = BoardPointerState;
            ::KillTimer(ghAnnWnd, TIMER_ANN_FADE_TEMP_INK);
            s.fadePendingMain = 0;
            const int delay = Roles::Toolbar().GetTempInkFadeDelay();
            if (delay != 0 && ghAnnWnd != NULL)
            {
                ::SetTimer(ghAnnWnd, TIMER_ANN_FADE_TEMP_INK, static_cast<UINT>(delay), NULL);
                s.fadePendingMain = 1;
            }
        }
    }
    else if (tool == ToolEraser && m_bErasing)
    {
        m_bErasing = false;
        ::SetCursor(NULL);
        EndRubberBand(&gGlassFrame, m_hWnd, TRUE);
        RecordUndo(ToolEraser, kGlassEraserUndoName, gnEraseStamp);
        AdvanceEraseStamp();
    }
    BoardCurrentPen.width = m_nStrokePenWidth > 0 ? m_nStrokePenWidth : BoardCurrentPen.width;
}

void CGlass::PumpTabletPackets(HWND glass)
{
    bool first = true;
    TabletPointerEvent record = {};
    for (;;)
    {
        record = {};
        record.window = glass;
        if (ReadWinTabPacket(record) < 0)
            return;
        gnTabletCursor = record.cursor;
        gnTabletPressure = record.pressure;
        BoardCurrentPen.pressure = record.pressure;
        if (!record.valid)
            continue;
        switch (record.message)
        {
        case WM_LBUTTONDOWN:
            PenDown(record.x, record.y);
            ::SetTimer(glass, kTimerTabletDevice, 2000, NULL);
            break;
        case WM_LBUTTONUP:
            PenUp(record.x, record.y);
            ::SetTimer(glass, kTimerTabletDevice, 500, NULL);
            break;
        default:
            if ((GetToolType() == kToolPen && record.cursor != 2) || first)
                PenMove(record.x, record.y, record.contact != 0);
            if (record.contact)
                ::SetTimer(glass, kTimerTabletDevice, 2000, NULL);
            break;
        }
        first = false;
    }
}

void CGlass::OnLButtonDown(UINT, CPoint point)
{
    StopLargeCursor();
    PumpTabletPackets(m_hWnd);
    if (IsPointerInputAllowed())
        PenDown(point.x, point.y);
    StopLargeCursor();
}

void CGlass::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    OnLButtonDown(nFlags, point);
}

void CGlass::OnMouseMove(UINT nFlags, CPoint point)
{
    PumpTabletPackets(m_hWnd);
    if (IsPointerInputAllowed())
    {
        gnTabletPressure = 255;
        BoardCurrentPen.pressure = 255;
        PenMove(point.x, point.y, (nFlags & MK_LBUTTON) != 0);
    }
    FollowLargeCursor();
}

void CGlass::OnLButtonUp(UINT, CPoint point)
{
    PumpTabletPackets(m_hWnd);
    if (IsPointerInputAllowed())
        PenUp(point.x, point.y);
    RestartLargeCursorTimer(10);
}

BOOL CGlass::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT && (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN) && GetToolType() == kToolPen)
    {
        SetPenCursor();
        return TRUE;
    }
    return CDialog::OnSetCursor(pWnd, nHitTest, message);
}

void CGlass::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerTabletDevice)
    {
        KillTimer(nIDEvent);
        gnWinTabSelectedDevice = -1;
    }
    else if (nIDEvent == kTimerRedrawBoard)
    {
        KillTimer(nIDEvent);
        if (ghAnnWnd != NULL)
            RedrawBoard(ghAnnWnd, false);
    }
    else
        CDialog::OnTimer(nIDEvent);
}

void CGlass::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    if (nHitTest != HTCAPTION)
        CDialog::OnNcLButtonDblClk(nHitTest, point);
}

void CGlass::OnNcRButtonDown(UINT nHitTest, CPoint point)
{
    if (nHitTest != HTCAPTION)
        CDialog::OnNcRButtonDown(nHitTest, point);
}

void CGlass::OnNcRButtonUp(UINT nHitTest, CPoint point)
{
    if (nHitTest != HTCAPTION)
        CDialog::OnNcRButtonUp(nHitTest, point);
}

void CGlass::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    HideLargeCursorImage();
    CDialog::OnNcMouseMove(nHitTest, point);
}

void CGlass::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == SC_CLOSE && IsToolbarVisible())
        BringToolbarToTop();
    CDialog::OnSysCommand(nID, lParam);
}

void CGlass::OnOK() {}

void CGlass::OnCancel()
{
    Close();
}

void CGlass::Close()
{
    OnClose();
}

void CGlass::OnClose()
{
    // No mini tool bar exists yet, so none is visible to take the tool back.
    CreateLayer(false);
    WinTabDisableAll();
    WinTabEnableAll();
    HWND board = ghAnnWnd;
    if (board != NULL)
    {
        if (!Roles::Controller().IsSlideShowActive() || IsDwmCompositionEnabled())
            RedrawBoard(board, false);
        else
        {
            ::SetTimer(board, TIMER_ANN_ZORDER_CHECK, 100, NULL);
            RedrawWindowsUnderBoard();
        }
    }
    ShowWindow(SW_HIDE);
    if (GetToolType() == ToolEraser)
        SendAnnCommand(ID_FN_ERASER, 0, 0);
}

void CGlass::PostNcDestroy()
{
    if (gpPointerGlass == this)
        gpPointerGlass = nullptr;
    if (gpAreaGlass == this)
        gpAreaGlass = nullptr;
    delete this;
}

// ---- the area magnifier ----------------------------------------------------------

namespace {

// The board shows what the view will enlarge: without the ink the view draws
// itself.
void PrepareBoardForAreaView(HWND board, const RECT& source)
{
    const int mode = GetBoardMode();
    const int page = GetPageNumber();
    HDC dc = ::GetDC(board);
    if (dc == NULL)
        return;
    if (mode != TransBoard && mode != TransCapture)
    {
        RECT client;
        ::GetClientRect(board, &client);
        HDC mem = ::CreateCompatibleDC(dc);
        HBITMAP bitmap = ::CreateCompatibleBitmap(dc, std::max(1L, client.right), std::max(1L, client.bottom));
        HGDIOBJ old = ::SelectObject(mem, bitmap);
        PaintWhiteboardBackground(mem);
        if (gpPageDataManager != nullptr)
            gpPageDataManager->DrawPageWithoutTempInk(page, mem);
        ::BitBlt(dc, 0, 0, client.right, client.bottom, mem, 0, 0, SRCCOPY);
        ::SelectObject(mem, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(mem);
    }
    else if (gbAeroGlassUsed)
    {
        if (!Roles::Controller().IsSlideShowActive())
        {
            Roles::Board().CopyDesktopSnapshot(dc);
            if (gpPageDataManager != nullptr)
                gpPageDataManager->DrawPageWithoutTempInk(page, dc);
        }
    }
    else
    {
        POINT a = {source.left - gnScrollX, source.top - gnScrollY};
        POINT b = {source.right - gnScrollX, source.bottom - gnScrollY};
        ::ClientToScreen(board, &a);
        ::ClientToScreen(board, &b);
        RedrawWindowsInRect(a.x, a.y, b.x, b.y);
        if (!Roles::Controller().IsSlideShowActive() && gpPageDataManager != nullptr)
            gpPageDataManager->DrawPageWithoutTempInk(page, dc);
        // The windows under the board take their time to repaint.
        ::Sleep(300);
    }
    ::ReleaseDC(board, dc);
}

} // namespace

void OpenAreaMagnifier(HWND board, BOOL withToolbar, int x, int y)
{
    CGlass* glass = gpAreaGlass;
    if (glass == nullptr || glass->GetSafeHwnd() == NULL || board == NULL)
        return;
    const RubberBand& band = gBoardBand;
    const RECT source = AreaGlassSource(band.startX, band.startY, band.endX, band.endY, gnScrollX, gnScrollY, x, y);
    glass->SetSource(source);

    // The monitor is the one that holds the band.
    POINT origin = {static_cast<int>(std::min(band.startX, band.endX)),
                    static_cast<int>(std::min(band.startY, band.endY))};
    ::ClientToScreen(board, &origin);
    BoardDragRect = {static_cast<double>(origin.x), static_cast<double>(origin.y),
                     static_cast<double>(origin.x + source.right - source.left),
                     static_cast<double>(origin.y + source.bottom - source.top)};
    int margin = 0;
    HWND bar = Roles::Toolbar().GetToolbarWindow();
    if (bar != NULL)
    {
        RECT br;
        ::GetWindowRect(bar, &br);
        margin = std::min(br.right - br.left, br.bottom - br.top);
    }
    RECT window = {0, 0, source.right - source.left, source.bottom - source.top};
    FitRectToMonitor(window, margin, margin, FALSE);

    glass->SetCaption(true);
    glass->m_bRound = 0;
    glass->m_bAreaMode = 1;

    if (!glass->CreateLayer(true))
    {
        PrepareBoardForAreaView(board, source);
        glass->CopyBoardSnapshot(board);
    }
    else if (!IsBoardOpaque())
    {
        // The view draws the page over the desktop under the board. The glass
        // board keeps a capture of its own, taken again with the board away.
        if (gbAeroGlassUsed)
        {
            const bool hide = !InSlideShowState() || IsDwmCompositionEnabled();
            if (hide)
                ::ShowWindow(board, SW_HIDE);
            Roles::Board().CaptureDesktopSnapshot(250);
            if (hide)
                ::ShowWindow(board, SW_SHOWNOACTIVATE);
        }
        glass->CopyDesktopUnderBoard();
    }
    else
        glass->CopyBoardSnapshot(board);
    ::SetWindowPos(board, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (withToolbar)
    {
        Roles::Toolbar().DropFromTop();
    }

    glass->MoveGlass(window.left + gnBoardLeft, window.top + gnBoardTop, window.right - window.left,
                     window.bottom - window.top);
    for (int i = 0; i < 21 && !::IsWindowVisible(glass->GetSafeHwnd()); ++i)
        ::Sleep(100);
    ::InvalidateRect(glass->GetSafeHwnd(), NULL, FALSE);

    if (withToolbar)
        BringToolbarToTop();
    if (GetBoardMode() == WhiteBoard)
        RedrawBoard(board, false);
    ReturnToCurrentPen();
    // Choosing the pen places the board again: the view stays above it.
    ::SetWindowPos(glass->GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ---- the main dialog's two magnifiers ----------------------------------------------

void CreateMagnifiers(CWnd* owner)
{
    DestroyMagnifiers();
    LoadGlassSettings();
    // A creation that fails after the window existed has deleted the object
    // (its pointer is cleared then); one that never made a window has not.
    gpPointerGlass = new CGlass(owner);
    CGlass* glass = gpPointerGlass;
    if (!glass->Create(CGlass::IDD, owner))
    {
        if (gpPointerGlass == glass)
            delete glass;
        gpPointerGlass = nullptr;
    }
    else
    {
        glass->SetZoomValue(gToolbarSettings.GlassZoom / 10);
        glass->SetConfiguredSize(gToolbarSettings.GlassWidth, gToolbarSettings.GlassHeight);
    }
    gpAreaGlass = new CGlass(owner);
    CGlass* area = gpAreaGlass;
    if (!area->Create(CGlass::IDD, owner))
    {
        if (gpAreaGlass == area)
            delete area;
        gpAreaGlass = nullptr;
    }
}

void DestroyMagnifiers()
{
    // Each deletes itself with its window.
    if (gpPointerGlass != nullptr && gpPointerGlass->GetSafeHwnd() != NULL)
        gpPointerGlass->DestroyWindow();
    if (gpAreaGlass != nullptr && gpAreaGlass->GetSafeHwnd() != NULL)
        gpAreaGlass->DestroyWindow();
    gpPointerGlass = nullptr;
    gpAreaGlass = nullptr;
}

CGlass* PointerGlass()
{
    return gpPointerGlass;
}

CGlass* AreaGlass()
{
    return gpAreaGlass;
}

bool IsAreaGlassVisible()
{
    return gpAreaGlass != nullptr && gpAreaGlass->GetSafeHwnd() != NULL &&
           ::IsWindowVisible(gpAreaGlass->GetSafeHwnd());
}

void CloseAreaGlassIfShown()
{
    if (IsAreaGlassVisible())
        gpAreaGlass->Close();
}

void InvalidateAreaGlassLayer()
{
    if (IsAreaGlassVisible() && gpAreaGlass->m_bAreaMode && gpAreaGlass->HasLayer())
        ::InvalidateRect(gpAreaGlass->GetSafeHwnd(), NULL, FALSE);
}
