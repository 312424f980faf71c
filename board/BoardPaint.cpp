#include "BoardPaint.h"

#include "BoardGlass.h"
#include "BoardLayers.h"
#include "BoardMessages.h"
#include "BoardPageLayer.h"
#include "BoardStartup.h"
#include "BoardWindow.h"
#include "CMemoryCanvas.h"
#include "ColorHelpers.h"
#include "DisplaySelection.h"
#include "EraserTool.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "LargeCursor.h"
#include "Magnifier.h"
#include "OutlinedText.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageTurning.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "DwmComposition.h"
#include "TbDlg.h"
#include "Trackers.h"
#include "VextrumDlg.h"
#include "ViewState.h"

#include <cstdio>
#include <cstdlib>
#include <set>

int gbBoardPaintEnabled = 0;
int gbRepaintOnPaint = 0;
volatile int gbPaintPending = 0;
int gbFastPenPaint = 0;
int gnDrawPass = 0;
int gbSlideTransparent = 1;

namespace {

// The colour key of the movie sheet.
const COLORREF kMovieSheetKey = RGB(16, 16, 16);

// A WM_PAINT came while painting was off.
bool gPaintHeld = false;
int gFirstLayoutPending = 0;

struct PendingRedraw
{
    BYTE flag;
    RECT rect;
};
PendingRedraw gPendingRedraw = {0, {0, 0, 0, 0}};

bool LayerReady(const BoardBufferLayer& layer)
{
    return layer.dc != NULL && layer.bitmap != NULL;
}

void FillAndDrawPage(HDC dc, const RECT& client, COLORREF background)
{
    HBRUSH brush = ::CreateSolidBrush(background);
    ::FillRect(dc, &client, brush);
    ::DeleteObject(brush);
    if (gpPageDataManager != nullptr)
        gpPageDataManager->DrawPageObjects(GetPageNumber(), dc, 1, 0, 0);
}

// Layer 3 holds the composed page; the selection marks go onto the layer
// (the deferred paint) or onto the window after the copy (RedrawBoard).
void PaintOpaqueBoard(HDC window, bool marksOnWindow)
{
    const BoardBufferLayer& third = BoardBuffers.third;
    if (window == NULL || !LayerReady(third))
        return;
    const int page = GetPageNumber();
    HGDIOBJ old = ::SelectObject(third.dc, third.bitmap);
    ComposeOpaquePage(third.dc, page);
    if (!marksOnWindow && gpPageDataManager != nullptr)
        gpPageDataManager->DrawSelectionMarks(page, third.dc);
    ::BitBlt(window, 0, 0, gnBoardWidth, gnBoardHeight, third.dc, 0, 0, SRCCOPY);
    ::SelectObject(third.dc, old);
    if (marksOnWindow && gpPageDataManager != nullptr)
        gpPageDataManager->DrawSelectionMarks(page, window);
}

struct RedrawUnder
{
    RECT test; // windows meeting this rectangle redraw
    int grow;  // the overlap grown by this much
    bool alwaysErase;
};

BOOL CALLBACK RedrawOneWindow(HWND window, LPARAM param)
{
    const RedrawUnder& under = *reinterpret_cast<const RedrawUnder*>(param);
    RECT box, overlap;
    if (!::GetWindowRect(window, &box) || !::IntersectRect(&overlap, &box, &under.test))
        return TRUE;
    ::InflateRect(&overlap, under.grow, under.grow);
    POINT corners[2] = {{overlap.left, overlap.top}, {overlap.right, overlap.bottom}};
    ::ScreenToClient(window, &corners[0]);
    ::ScreenToClient(window, &corners[1]);
    RECT local = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME;
    // Erasing over a running slide show without composition flickers.
    if (!under.alwaysErase && !IsDwmCompositionEnabled() && Roles::Controller().IsSlideShowActive())
        flags |= RDW_NOERASE;
    else
        flags |= RDW_ERASE;
    ::RedrawWindow(window, &local, NULL, flags);
    return TRUE;
}

void RedrawWindowsUnder(int left, int top, int right, int bottom, int testGrow, int overlapGrow, bool alwaysErase)
{
    RedrawUnder under = {
        {left - testGrow, top - testGrow, right + testGrow, bottom + testGrow}, overlapGrow, alwaysErase};
    ::EnumWindows(RedrawOneWindow, reinterpret_cast<LPARAM>(&under));
}

} // namespace

// The slide-show board's strokes of its page: every stroke during a slide
// show, level by level otherwise.
void DrawSlideBoardInk(HDC dc)
{
    if (gpSlidePageDataManager == nullptr || gpSlidePageDataManager->m_pInk == nullptr)
        return;
    CInkStrokePage* ink = gpSlidePageDataManager->m_pInk;
    if (Roles::Controller().IsSlideShowActive())
    {
        ink->DrawStrokes(gnSlidePageNumber, dc, 0, 0, 0, 0, 0);
        return;
    }
    CInkStrokeList* list = ink->GetPageList(gnSlidePageNumber);
    if (list == nullptr)
        return;
    std::set<int> levels;
    for (CInkStroke* s = list->GetHead(); s != nullptr; s = s->m_pNext)
        levels.insert(s->m_nZIndex);
    for (int level : levels)
        ink->DrawStrokes(gnSlidePageNumber, dc, 0, 0, 0, 0, level);
}

int GetToolbarState()
{
    return Roles::Toolbar().GetToolbarState();
}

void SetBoardPaintEnabled(int enabled)
{
    gbBoardPaintEnabled = enabled ? 1 : 0;
    if (gbBoardPaintEnabled && gPaintHeld)
    {
        gPaintHeld = false;
        if (ghAnnWnd != NULL && gbRepaintOnPaint)
        {
            gbPaintPending = 1;
            ScheduleBoardPaint(ghAnnWnd);
        }
    }
}

void OnAnnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    if (!gbBoardPaintEnabled)
    {
        // Left invalid, the region would bring WM_PAINT back at once for as
        // long as painting is off; it is validated and the paint owed.
        ::BeginPaint(hwnd, &ps);
        ::EndPaint(hwnd, &ps);
        gPaintHeld = true;
        return;
    }
    gbPaintPending = 1;
    ::BeginPaint(hwnd, &ps);
    // The eraser's square is not rubbed out: the paint covers it.
    if (GetToolType() == 205)
    {
        EndRubberBand(&gBoardFrame, hwnd, FALSE);
        gbEraserHoverOff = 1;
    }
    if (gbRepaintOnPaint && !Roles::TextEditor().IsVisible())
        ScheduleBoardPaint(hwnd);
    ::EndPaint(hwnd, &ps);
}

void ScheduleBoardPaint(HWND hwnd)
{
    ::KillTimer(hwnd, TIMER_ANN_REDRAW_PAGE);
    const bool atOnce = IsBoardOpaque() || gbAeroGlassUsed || gbMovieSheet || gbFastPenPaint;
    ::SetTimer(hwnd, TIMER_ANN_REDRAW_PAGE, atOnce ? 0 : static_cast<UINT>(gnPaintDelay), NULL);
    gnPaintDelay = 500;
}

void OnRedrawPageTimer(HWND hwnd)
{
    StopLargeCursor();
    gbEraserHoverOff = 0;
    ::KillTimer(hwnd, TIMER_ANN_REDRAW_PAGE);
    HDC dc = ::GetDC(hwnd);
    if (dc != NULL)
    {
        const int page = GetPageNumber();
        if (GetToolbarState() == 2)
        {
            if (!gbSlideTransparent)
            {
                CMemoryCanvas canvas(dc, gnBoardWidth, gnBoardHeight);
                if (canvas.Ok())
                {
                    PaintWhiteboardBackground(canvas.Dc());
                    DrawSlideBoardInk(canvas.Dc());
                    ::BitBlt(dc, 0, 0, gnBoardWidth, gnBoardHeight, canvas.Dc(), 0, 0, SRCCOPY);
                }
            }
            else
            {
                if (gbAeroGlassUsed)
                    RepaintGlassBoard();
                DrawSlideBoardInk(dc);
            }
        }
        else
        {
            if (gpPageDataManager != nullptr)
                gpPageDataManager->DrawSelection(page, NULL, 0);
            if (IsBoardOpaque())
            {
                // The tool bar's page-thumbnail request comes with its
                // window; until then none is ever made.
                PaintOpaqueBoard(dc, false);
            }
            else if (gbAeroGlassUsed)
            {
                RepaintGlassBoard();
            }
            else
            {
                // The desktop shows through the transparent board: the page
                // is drawn straight onto the window.
                if (gTranceBoardFrame.Used)
                    DrawRopRectangle(dc, gTranceBoardFrame.DrawStyle, 0, 0, gnBoardWidth, gnBoardHeight,
                                     gTranceBoardFrame.Size, gTranceBoardFrame.Color);
                if (gpPageDataManager != nullptr)
                {
                    gpPageDataManager->DrawPageObjects(page, dc, 1, 0, 0);
                    gpPageDataManager->DrawSelectionMarks(page, dc);
                }
            }
        }
        ::ReleaseDC(hwnd, dc);
    }
    RestartLargeCursorTimer(100);
    gbPaintPending = 0;
    InvalidateAreaGlassLayer();
}

void RedrawBoard(HWND hwnd, bool refreshSelection)
{
    if (refreshSelection && gpPageDataManager != nullptr)
        gpPageDataManager->DrawSelection(GetPageNumber(), NULL, 0);
    if (GetToolType() == 202 || gnDrawPass != 0 || hwnd == NULL)
        return;
    switch (GetBoardMode())
    {
    case TransBoard:
    case TransCapture:
        if (gbAeroGlassUsed)
        {
            if (Roles::Controller().IsSlideShowActive())
            {
                RepaintGlassBoard();
            }
            else
            {
                gnPaintDelay = 0;
                RedrawWindowNow(hwnd);
            }
        }
        else
        {
            // The system repaints what lay under the board, then the board.
            ::ShowWindow(hwnd, SW_HIDE);
            gnPaintDelay = 500;
            ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        }
        break;
    case WhiteBoard: {
        HDC dc = ::GetDC(hwnd);
        if (dc != NULL)
        {
            PaintOpaqueBoard(dc, true);
            ::ReleaseDC(hwnd, dc);
        }
        break;
    }
    default:
        break;
    }
    InvalidateAreaGlassLayer();
}

void PaintMovieSheetBackground(HWND hwnd, HDC dc)
{
    RECT client;
    ::GetClientRect(hwnd, &client);
    CMemoryCanvas canvas(dc, client.right, client.bottom);
    if (canvas.Ok())
    {
        FillAndDrawPage(canvas.Dc(), client, kMovieSheetKey);
        ::BitBlt(dc, 0, 0, client.right, client.bottom, canvas.Dc(), 0, 0, SRCCOPY);
    }
}

void ShowBoardWindow(HWND hwnd)
{
    switch (GetBoardMode())
    {
    case TransBoard:
    case TransCapture:
        gnPaintDelay = 500;
        break;
    case WhiteBoard:
        gnPaintDelay = 0;
        break;
    default:
        return;
    }
    ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    HWND toolbar = Roles::Toolbar().GetToolbarWindow();
    if (toolbar != NULL && ::IsWindowVisible(toolbar))
        ::SetWindowPos(toolbar, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void UpdateToolbarPageNumber()
{
    Roles::Toolbar().UpdatePageNumber();
}

bool IsBoardOpaque()
{
    const int mode = GetBoardMode();
    if (mode == WhiteBoard)
        return true;
    const int toolbarState = GetToolbarState();
    if (toolbarState == 2 && !gbSlideTransparent)
        return true;
    if (mode == TransBoard || mode == TransCapture)
        return false;
    return toolbarState != 2;
}

void PaintWhiteboardBackground(HDC dc)
{
    if (dc == NULL || !IsBoardOpaque())
        return;
    RECT client = {0, 0, gnBoardWidth, gnBoardHeight};
    if (ghAnnWnd != NULL)
        ::GetClientRect(ghAnnWnd, &client);
    FillBoardBackground(dc, client.left, client.top, client.right, client.bottom);
    DrawBoardGrid(dc);
    if (gnZoomPercent != 100)
    {
        char label[16];
        std::snprintf(label, sizeof label, "%d%%", gnZoomPercent);
        DrawOutlinedText(dc, client, label, InvertColor(GetBoardBackgroundColor()), 40);
    }
    if (gWhiteBoardFrame2.Used)
        DrawRopRectangle(dc, gWhiteBoardFrame2.DrawStyle, 0, 0, gnBoardWidth, gnBoardHeight, gWhiteBoardFrame2.Size,
                         gWhiteBoardFrame2.Color);
}

void FillBoardBackground(HDC dc, int left, int top, int right, int bottom)
{
    HBRUSH brush = ::CreateSolidBrush(GetBoardBackgroundColor());
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
    // A null pen leaves the right and bottom edge out: one more each way.
    ::Rectangle(dc, left, top, right + 1, bottom + 1);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(brush);
}

void SetBoardBackgroundColor(COLORREF color)
{
    gWhiteboardColor = color;
}

COLORREF GetBoardBackgroundColor()
{
    return gWhiteboardColor;
}

void DrawBoardGrid(HDC dc)
{
    const int flags = (gnGridVert ? 1 : 0) | (gnGridHori ? 2 : 0);
    RECT client = {0, 0, gnBoardWidth, gnBoardHeight};
    if (ghAnnWnd != NULL)
        ::GetClientRect(ghAnnWnd, &client);
    DrawGrid(dc, client.right - client.left, client.bottom - client.top, gnGridHoriSpace, gnGridVertSpace, flags, 1);
}

void DrawRopRectangle(HDC dc, int rop2, int left, int top, int right, int bottom, int width, COLORREF color)
{
    if (dc == NULL)
        return;
    HPEN pen = ::CreatePen(PS_SOLID, width, color);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(HOLLOW_BRUSH));
    const int oldRop = ::SetROP2(dc, rop2);
    ::Rectangle(dc, left, top, right, bottom);
    ::SetROP2(dc, oldRop);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
}

void DrawPenRectangle(HDC dc, int penStyle, int width, COLORREF color, int left, int top, int right, int bottom)
{
    if (dc == NULL)
        return;
    HPEN pen = ::CreatePen(penStyle, width, color);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(HOLLOW_BRUSH));
    ::Rectangle(dc, left, top, right, bottom);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
}

RECT GetDrawingAreaScreenRect()
{
    return RECT{gnBoardLeft, gnBoardTop, gnBoardLeft + gnBoardWidth, gnBoardTop + gnBoardHeight};
}

void RedrawWindowsInRect(int left, int top, int right, int bottom)
{
    RedrawWindowsUnder(left, top, right, bottom, 1, 0, false);
}

void RedrawWindowsNearRect(int left, int top, int right, int bottom)
{
    RedrawWindowsUnder(left, top, right, bottom, 15, 0, true);
}

void RedrawWindowsAroundRect(int left, int top, int right, int bottom)
{
    RedrawWindowsUnder(left, top, right, bottom, 1, 15, true);
}

void RedrawWindowsUnderBoard()
{
    const RECT area = GetDrawingAreaScreenRect();
    RedrawWindowsInRect(area.left, area.top, area.right, area.bottom);
}

void SetPendingRedrawRect(BYTE flag, int left, int top, int right, int bottom)
{
    gPendingRedraw.flag = flag;
    gPendingRedraw.rect = RECT{left + gnBoardLeft, top + gnBoardTop, right + gnBoardLeft, bottom + gnBoardTop};
}

BYTE IsRedrawPending()
{
    return gPendingRedraw.flag;
}

RECT GetPendingRedrawRect()
{
    return gPendingRedraw.rect;
}

void SetFirstLayoutPending(int pending)
{
    gFirstLayoutPending = pending;
}

int TakeFirstLayoutPending()
{
    const int pending = gFirstLayoutPending;
    gFirstLayoutPending = 0;
    return pending;
}

void AnimateZoomRect(RECT from, RECT to, int pauseMs, int steps)
{
    ::GdiFlush();
    ::Sleep(50);
    HDC screen = ::GetDC(NULL);
    if (screen == NULL)
        return;
    HPEN pen = ::CreatePen(PS_SOLID, 4, RGB(0, 0, 0));
    HGDIOBJ oldPen = ::SelectObject(screen, pen);
    const int oldRop = ::SetROP2(screen, R2_NOT);
    for (int i = 0; i < steps; ++i)
    {
        const double t = static_cast<double>(i) / steps;
        auto at = [t](LONG a, LONG b) { return static_cast<LONG>(a + static_cast<int>(t * (b - a))); };
        const LONG l = at(from.left, to.left), tp = at(from.top, to.top);
        const LONG r = at(from.right, to.right), b = at(from.bottom, to.bottom);
        const POINT outline[5] = {{l, tp}, {r, tp}, {r, b}, {l, b}, {l, tp}};
        // Drawn twice in R2_NOT: the second time rubs it out.
        ::Polyline(screen, outline, 5);
        ::GdiFlush();
        ::Sleep(static_cast<DWORD>(pauseMs > 0 ? pauseMs : 0));
        ::Polyline(screen, outline, 5);
        ::GdiFlush();
    }
    ::SetROP2(screen, oldRop);
    ::SelectObject(screen, oldPen);
    ::DeleteObject(pen);
    ::ReleaseDC(NULL, screen);
}

RECT GetCollapsedRect(RECT rect, short anchor)
{
    if (::IsRectEmpty(&rect))
        return rect;
    auto point = [](LONG x, LONG y) { return RECT{x, y, x + 1, y + 1}; };
    switch (anchor)
    {
    case 1:
        return point((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    case 2:
        return point(rect.left, rect.top);
    case 3:
        return point(rect.right, rect.top);
    case 4:
        return point(rect.left, rect.bottom);
    case 5:
        return point(rect.right, rect.bottom);
    case 6:
        return RECT{rect.left, rect.top, rect.left + 1, rect.bottom};
    case 7:
        return RECT{rect.left, rect.top, rect.right, rect.top + 1};
    case 8:
        return RECT{rect.right - 1, rect.top, rect.right, rect.bottom};
    case 9:
        return RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom};
    case 10:
        return point(rect.left + std::rand() % (rect.right - rect.left),
                     rect.top + std::rand() % (rect.bottom - rect.top));
    default:
        return point(0, 0);
    }
}
