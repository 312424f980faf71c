#include "EraserTool.h"

#include "BoardGlass.h"
#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardWindow.h"
#include "CurrentPage.h"
#include "DisplaySelection.h"
#include "EraseStamp.h"
#include "EraserSplit.h"
#include "GlobalState.h"
#include "MainToolbar.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageTurning.h"
#include "PointerDispatch.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SharedSettings.h"
#include "ToolCursors.h"
#include "Trackers.h"
#include "UndoHistory.h"
#include "ViewState.h"

#include <cmath>
#include <cstdlib>

int gbEraserHoverOff = 0;

namespace {

const char kEraserUndoName[] = "消しゴム";
const char kLineEraserUndoName[] = "選択した線のクリア";
const int kClearOp = 230;
// The line erasers' pick square.
const int kPickSquare = 16;
// The movie sheet erases at most once in this many milliseconds.
const DWORD kMovieEraseInterval = 10;
// The repaint around an erased rectangle reaches this far beyond it.
const int kRepaintMargin = 30;
const int kMaskMargin = 2;
const COLORREF kPlainWhiteboard = 0xE7E7E7;

// A step of the current drag erased something: the release records it.
bool gErasedSomething = false;
DWORD gMovieEraseTick = 0;
POINT gMovieErasePoint = {0, 0};
// The line erasers' picked object: index + 1 and kind (1 figure, 2 picture).
int gPickedIndex = 0;
int gPickedKind = 0;

// The transparent board, the capture board and the movie sheet show the
// desktop through the page; the whiteboard composes its own background.
bool IsSeeThroughBoard(int mode)
{
    return mode == TransBoard || mode == TransCapture || mode == MovieBoard;
}

bool LayerReady(const BoardBufferLayer& layer)
{
    return layer.dc != NULL && layer.bitmap != NULL;
}

RECT ToWindow(const RECT& page, int grow)
{
    return {page.left - gnScrollX - grow, page.top - gnScrollY - grow, page.right - gnScrollX + grow,
            page.bottom - gnScrollY + grow};
}

RECT ToScreen(HWND window, const RECT& inWindow)
{
    POINT a = {inWindow.left, inWindow.top};
    POINT b = {inWindow.right, inWindow.bottom};
    ::ClientToScreen(window, &a);
    ::ClientToScreen(window, &b);
    return {a.x, a.y, b.x, b.y};
}

void ShowFrameAt(HWND window, int x, int y)
{
    MoveFrameTracker(&gBoardFrame, window, x - gnEraserHalfWidth, y - gnEraserHalfHeight, x + gnEraserHalfWidth,
                     y + gnEraserHalfHeight);
}

// The page drawn again into the back buffer within area (window pixels):
// what the eraser copies to the window.
void RecomposeBackArea(const RECT& area)
{
    const BoardBufferLayer& back = BoardBuffers.back;
    if (!LayerReady(back) || gpPageDataManager == nullptr)
        return;
    HGDIOBJ old = ::SelectObject(back.dc, back.bitmap);
    const int saved = ::SaveDC(back.dc);
    ::IntersectClipRect(back.dc, area.left, area.top, area.right, area.bottom);
    if (GetBoardMode() == WhiteBoard)
        PaintWhiteboardBackground(back.dc);
    else
        CopyDesktopSnapshot(back.dc);
    gpPageDataManager->DrawPageObjects(GetPageNumber(), back.dc, 1, 0, 0);
    ::RestoreDC(back.dc, saved);
    ::SelectObject(back.dc, old);
}

void CopyBackArea(HDC dc, const RECT& area)
{
    const BoardBufferLayer& back = BoardBuffers.back;
    if (dc == NULL || !LayerReady(back))
        return;
    HGDIOBJ old = ::SelectObject(back.dc, back.bitmap);
    ::BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, back.dc, area.left, area.top,
             SRCCOPY);
    ::SelectObject(back.dc, old);
}

// The area a cut around (x, y) may have changed, in window pixels.
RECT CutArea(int x, int y)
{
    return ToWindow(EraserRectAt(x, y), GetLastSplitHalfPenWidth() + 2);
}

void RepaintInkOnly(HWND window, const RECT& inWindow)
{
    RECT r = inWindow;
    ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(ID_FN_REPAINT, 1), reinterpret_cast<LPARAM>(&r));
}

void EraserDrag(HWND window, int x, int y)
{
    HDC dc = ::GetDC(window);
    ::SetCursor(NULL);
    EndRubberBand(&gBoardFrame, window, TRUE);
    const POINT anchor = BoardPointerState.anchor;
    const RECT r = EraserRectAt(anchor.x, anchor.y);
    const int mode = GetBoardMode();
    const int page = GetPageNumber();
    const int stamp = gnEraseStamp;
    bool cutOrSlide = false;

    if (InSlideShowState())
    {
        if (CInkStrokePage* ink = SlideInk())
        {
            if (ink->ErasePointsInRect(gnSlidePageNumber, r.left, r.top, r.right, r.bottom, stamp))
                gErasedSomething = true;
        }
        cutOrSlide = true;
    }
    else
    {
        bool tempHit = false;
        if (gpTempInkPage != nullptr)
            tempHit = gpTempInkPage->ErasePointsInRect(page, r.left, r.top, r.right, r.bottom, stamp);
        const bool layers = LayerReady(BoardBuffers.back) && LayerReady(BoardBuffers.second);
        if (IsSeeThroughBoard(mode))
        {
            if (!layers)
            {
                const RECT screen = ToScreen(window, ToWindow(r, 0));
                RedrawWindowsInRect(screen.left, screen.top, screen.right, screen.bottom);
                RepaintInkOnly(window, ToWindow(r, kRepaintMargin));
            }
            else if (gbAeroGlassUsed)
            {
                const bool cut = SplitStrokesAtEraser(x, y, dc);
                gErasedSomething = gErasedSomething || cut;
                cutOrSlide = true;
                if (cut || tempHit)
                {
                    RecomposeBackArea(CutArea(x, y));
                    CopyBackArea(dc, CutArea(x, y));
                }
            }
            else if (mode == MovieBoard)
            {
                const DWORD now = ::GetTickCount();
                if (now - gMovieEraseTick > kMovieEraseInterval)
                {
                    if (CInkStrokePage* ink = MainInk())
                    {
                        if (ink->ErasePointsInRect(page, r.left, r.top, r.right, r.bottom, stamp))
                            gErasedSomething = true;
                    }
                    const RECT screen = ToScreen(window, ToWindow(r, 0));
                    RedrawWindowsInRect(screen.left, screen.top, screen.right, screen.bottom);
                    gMovieEraseTick = now;
                    gMovieErasePoint = {x, y};
                }
            }
            else
            {
                // What lies under the square shows again; the layers (white
                // and black behind what the eraser leaves) put that back.
                SetBoardPaintEnabled(0);
                const RECT inWindow = ToWindow(r, 0);
                const RECT screen = ToScreen(window, inWindow);
                RedrawWindowsInRect(screen.left, screen.top, screen.right, screen.bottom);
                const RECT m = ToWindow(r, kMaskMargin);
                const int w = m.right - m.left, h = m.bottom - m.top;
                HGDIOBJ oldLight = ::SelectObject(BoardBuffers.back.dc, BoardBuffers.back.bitmap);
                ::BitBlt(dc, m.left, m.top, w, h, BoardBuffers.back.dc, m.left, m.top, SRCAND);
                ::SelectObject(BoardBuffers.back.dc, oldLight);
                HGDIOBJ oldDark = ::SelectObject(BoardBuffers.second.dc, BoardBuffers.second.bitmap);
                ::BitBlt(dc, m.left, m.top, w, h, BoardBuffers.second.dc, m.left, m.top, SRCPAINT);
                ::SelectObject(BoardBuffers.second.dc, oldDark);
            }
        }
        else if (mode == WhiteBoard)
        {
            if (LayerReady(BoardBuffers.back))
            {
                const bool cut = SplitStrokesAtEraser(x, y, dc);
                gErasedSomething = gErasedSomething || cut;
                cutOrSlide = true;
                if (cut || tempHit)
                {
                    if (!cut)
                        RecomposeBackArea(CutArea(x, y));
                    CopyBackArea(dc, CutArea(x, y));
                }
            }
            else
            {
                const RECT inWindow = ToWindow(r, 0);
                HBRUSH brush = ::CreateSolidBrush(kPlainWhiteboard);
                ::FillRect(dc, &inWindow, brush);
                ::DeleteObject(brush);
                RepaintInkOnly(window, ToWindow(r, kRepaintMargin));
                DrawBoardGrid(dc);
            }
        }
    }
    if (mode != MovieBoard && !cutOrSlide)
    {
        if (CInkStrokePage* ink = MainInk())
        {
            if (ink->ErasePointsInRect(page, r.left, r.top, r.right, r.bottom, stamp))
                gErasedSomething = true;
        }
    }
    ShowFrameAt(window, x, y);
    BoardPointerState.anchor = {x, y};
    ::ReleaseDC(window, dc);
}

void EraserRelease(HWND window, int x, int y)
{
    const int mode = GetBoardMode();
    // Painting paused by the drag (the movie sheet at the press, the masking
    // of the transparent board at each step) comes back.
    SetBoardPaintEnabled(1);
    ::SetCursor(NULL);
    if (gErasedSomething)
    {
        RecordUndo(ToolEraser, kEraserUndoName, gnEraseStamp);
        AdvanceEraseStamp();
    }
    gErasedSomething = false;
    EndRubberBand(&gBoardFrame, window, TRUE);
    HDC dc = ::GetDC(window);
    if (dc != NULL)
    {
        if (mode == TransBoard && gTranceBoardFrame.Used)
            DrawRopRectangle(dc, gTranceBoardFrame.DrawStyle, 0, 0, gnBoardWidth, gnBoardHeight, gTranceBoardFrame.Size,
                             gTranceBoardFrame.Color);
        if (IsSeeThroughBoard(mode) && !InSlideShowState() && gpPageDataManager != nullptr)
            gpPageDataManager->DrawPageWithoutTempInk(GetPageNumber(), dc);
        ::ReleaseDC(window, dc);
    }
    if (mode == WhiteBoard)
    {
        ShowFrameAt(window, x, y);
        gbEraserHoverOff = 1;
    }
    RepaintInkInWindow(window, nullptr, false);
    if (IsSeeThroughBoard(mode) && !gbAeroGlassUsed)
    {
        if (mode != MovieBoard)
            ShowFrameAt(window, x, y);
        gbEraserHoverOff = 0;
    }
}

void ForgetPicked()
{
    gPickedIndex = 0;
    gPickedKind = 0;
}

} // namespace

RECT EraserRectAt(int x, int y)
{
    return {gnScrollX + x - gnEraserHalfWidth, gnScrollY + y - gnEraserHalfHeight, gnScrollX + x + gnEraserHalfWidth,
            gnScrollY + y + gnEraserHalfHeight};
}

bool SplitStrokesAtEraser(int x, int y, HDC dc)
{
    CInkStrokePage* ink = MainInk();
    if (ink == nullptr)
        return false;
    const RECT r = EraserRectAt(x, y);
    if (!ink->SplitStrokesByEraser(GetPageNumber(), dc, r.left, r.top, r.right, r.bottom, gnEraseStamp))
        return false;
    RecomposeBackArea(CutArea(x, y));
    return true;
}

void EraserTool(HWND window, int x, int y, int phase)
{
    switch (phase)
    {
    case ERASER_HOVER:
        if (gbEraserHoverOff)
            return;
        EndRubberBand(&gBoardFrame, window, TRUE);
        ::SetCursor(NULL);
        BoardPointerState.anchor = {x, y};
        ShowFrameAt(window, x, y);
        break;
    case ERASER_PRESS:
        gErasedSomething = false;
        if (GetBoardMode() == MovieBoard)
        {
            SetBoardPaintEnabled(0);
            gMovieEraseTick = ::GetTickCount();
            gMovieErasePoint = {x, y};
        }
        EndRubberBand(&gBoardFrame, window, TRUE);
        ShowFrameAt(window, x, y);
        EraserDrag(window, x, y);
        break;
    case ERASER_DRAG:
        EraserDrag(window, x, y);
        break;
    case ERASER_RELEASE:
        EraserRelease(window, x, y);
        break;
    default:
        break;
    }
}

// ---- the line erasers ----------------------------------------------------------

int GetPickedObject(int* kind)
{
    if (kind != nullptr)
        *kind = gPickedKind;
    return gPickedIndex;
}

int PickObjectUnderPointer(int x, int y, HWND window)
{
    if (gpPageDataManager == nullptr)
        return 0;
    const int page = GetPageNumber();
    const int px = x + gnScrollX, py = y + gnScrollY;
    int kind = 0;
    int n = gpPageDataManager->m_pFigures->HitTest(page, px, py, 0, 0, 0, 0, 0);
    if (n > 0)
        kind = 1;
    else
    {
        n = gpPageDataManager->m_pImages->HitTest(page, px, py, 0, 0, 0, 0);
        if (n > 0)
            kind = 2;
    }
    if (n <= 0)
    {
        Roles::Board().DeselectAllInWindow(page);
        ForgetPicked();
        return 0;
    }
    if (n == gPickedIndex && kind == gPickedKind)
        return n;
    // Only the picked object is selected: a press deletes what is selected.
    Roles::Board().DeselectAllInWindow(page);
    if (kind == 1)
        gpPageDataManager->m_pFigures->SelectFigure(page, n - 1);
    else
        gpPageDataManager->m_pImages->HitTest(page, px, py, 1, 0, 0, 0);
    if (HDC dc = ::GetDC(window))
    {
        gpPageDataManager->DrawSelectionMarks(page, dc);
        ::ReleaseDC(window, dc);
    }
    gPickedIndex = n;
    gPickedKind = kind;
    return n;
}

void LineDeleteTool(HWND window, int x, int y, int phase, bool deleteLines, bool centred)
{
    const int cursorSlot = centred ? 14 : 13; // icons 716 and 715
    if (ghToolCursors[cursorSlot] != NULL)
        ::SetCursor(ghToolCursors[cursorSlot]);
    const int px = x + gnScrollX, py = y + gnScrollY;
    const RECT square =
        centred ? RECT{px - kPickSquare / 2, py - kPickSquare / 2, px + kPickSquare / 2, py + kPickSquare / 2}
                : RECT{px - kPickSquare, py - kPickSquare, px, py};
    CInkStrokePage* ink = MainInk();
    if (ink == nullptr || phase == ERASER_RELEASE)
        return;
    const int page = GetPageNumber();
    HDC dc = ::GetDC(window);

    if (phase == ERASER_HOVER)
    {
        bool marked = false;
        if (deleteLines)
        {
            marked =
                ink->DeleteTouchedLine(page, dc, square.left, square.top, square.right, square.bottom, gnEraseStamp, 1);
            if (marked)
            {
                Roles::Board().DeselectAllInWindow(page);
                ForgetPicked();
            }
        }
        if (centred && !marked)
            PickObjectUnderPointer(x, y, window);
    }
    else if (phase == ERASER_PRESS || phase == ERASER_DRAG)
    {
        bool erased = false;
        if (deleteLines)
        {
            erased = ink->DeleteTouchedLine(page, dc, square.left, square.top, square.right, square.bottom,
                                            gnEraseStamp, phase == ERASER_PRESS ? 2 : 3);
            if (erased)
            {
                RedrawBoard(window, false);
                RecordUndo(kClearOp, kLineEraserUndoName, gnEraseStamp);
                AdvanceEraseStamp();
                ForgetPicked();
            }
        }
        if (centred && !erased)
        {
            const int before = gpPageDataManager->GetSelectedCount(page);
            if (before > 0)
            {
                Roles::Board().ClearSelectionObjects();
                if (gpPageDataManager->GetSelectedCount(page) < before)
                {
                    RedrawBoard(window, false);
                    ForgetPicked();
                }
            }
            PickObjectUnderPointer(x, y, window);
        }
    }
    if (dc != NULL)
        ::ReleaseDC(window, dc);
}

void LineEraserTool(HWND window, int x, int y, int phase)
{
    LineDeleteTool(window, x, y, phase, true, false);
}

void RangeDeleteTool(HWND window, int x, int y, int phase)
{
    LineDeleteTool(window, x, y, phase, false, true);
}

void SelectEraserTool(HWND window, int x, int y, int phase)
{
    LineDeleteTool(window, x, y, phase, true, true);
}

// ---- commands and repaints -------------------------------------------------

void EnterEraserTool()
{
    EndToolTracker();
    SetToolType(ToolEraser);
    ForgetPicked();
    // The eraser's reference layers: what stays under erased ink.
    const BoardBufferLayer& light = BoardBuffers.back;
    const BoardBufferLayer& dark = BoardBuffers.second;
    const int page = GetPageNumber();
    const int mode = GetBoardMode();
    if (LayerReady(light) && gpPageDataManager != nullptr)
    {
        HGDIOBJ oldLight = ::SelectObject(light.dc, light.bitmap);
        // The whiteboard over a slide show keeps its own background too.
        const bool whiteboardOverShow = InSlideShowState() && !gbSlideTransparent;
        if (mode == WhiteBoard || whiteboardOverShow)
        {
            PaintWhiteboardBackground(light.dc);
            gpPageDataManager->DrawPageWithoutTempInk(page, light.dc);
        }
        else if (mode == TransBoard || mode == TransCapture)
        {
            if (gbAeroGlassUsed)
            {
                CopyDesktopSnapshot(light.dc);
                gpPageDataManager->DrawPageWithoutTempInk(page, light.dc);
            }
            else if (LayerReady(dark))
            {
                HGDIOBJ oldDark = ::SelectObject(dark.dc, dark.bitmap);
                const int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
                ::PatBlt(light.dc, 0, 0, w, h, WHITENESS);
                ::PatBlt(dark.dc, 0, 0, w, h, BLACKNESS);
                if (!Roles::Controller().IsSlideShowActive())
                {
                    gpPageDataManager->DrawPageWithoutTempInk(page, light.dc);
                    gpPageDataManager->DrawPageWithoutTempInk(page, dark.dc);
                }
                ::SelectObject(dark.dc, oldDark);
            }
        }
        ::SelectObject(light.dc, oldLight);
    }
    ::SetCursor(NULL);
}

void RepaintPageInWindow(HWND window, const RECT* rect, int inkOnly)
{
    HDC dc = window != NULL ? ::GetDC(window) : NULL;
    if (dc == NULL)
        return;
    const int saved = ::SaveDC(dc);
    if (inkOnly && rect != nullptr)
        ::IntersectClipRect(dc, rect->left, rect->top, rect->right, rect->bottom);
    const int page = GetPageNumber();
    if (InSlideShowState())
    {
        if (CInkStrokePage* ink = SlideInk())
            ink->DrawStrokes(gnSlidePageNumber, dc, 0, 0, 0, 0, 0);
    }
    else if (gpPageDataManager != nullptr)
    {
        if (inkOnly)
        {
            gpPageDataManager->m_pInk->DrawStrokes(page, dc, 0, 0, 0, 0, 0);
        }
        else
        {
            PaintWhiteboardBackground(dc);
            gpPageDataManager->DrawPageObjects(page, dc, 1, 0, 0);
        }
        gpPageDataManager->m_pImages->DrawSelectionFrames(page, dc);
    }
    ::RestoreDC(dc, saved);
    ::ReleaseDC(window, dc);
}

void RepaintInkInWindow(HWND window, const RECT* rect, bool clipped)
{
    if (window == NULL)
        return;
    const int state = GetToolbarState();
    const int page = GetPageNumber();
    if (state == 1 && !clipped && GetBoardMode() == WhiteBoard)
    {
        ::InvalidateRect(window, NULL, FALSE);
        ::UpdateWindow(window);
        return;
    }
    if (state == 1 && !clipped && gbAeroGlassUsed)
    {
        RedrawBoard(window, false);
        return;
    }
    if (state != 1 && state != 2)
        return;
    HDC dc = ::GetDC(window);
    if (dc == NULL)
        return;
    const int saved = ::SaveDC(dc);
    if (clipped && rect != nullptr)
        ::IntersectClipRect(dc, rect->left, rect->top, rect->right, rect->bottom);
    if (state == 2)
    {
        if (CInkStrokePage* ink = SlideInk())
            ink->DrawStrokes(gnSlidePageNumber, dc, 0, 0, 0, 0, 0);
    }
    else
    {
        if (CInkStrokePage* ink = MainInk())
            ink->DrawStrokes(page, dc, 0, 0, 0, 0, 0);
        if (gpTempInkPage != nullptr)
            gpTempInkPage->DrawStrokes(page, dc, 0, 0, 0, 0, 0);
    }
    ::RestoreDC(dc, saved);
    ::ReleaseDC(window, dc);
}

int SegmentTouchesRegion(HRGN region, int x1, int y1, int x2, int y2, int step)
{
    if (region == NULL)
        return 0;
    if (std::abs(x2 - x1) <= 1 && std::abs(y2 - y1) <= 1)
        return ::PtInRegion(region, x1, y1) ? 1 : 0;
    if (step < 1)
        step = 1;
    const double length = std::sqrt(double(x2 - x1) * (x2 - x1) + double(y2 - y1) * (y2 - y1));
    for (double d = 0; d < length; d += step)
    {
        const int x = x1 + static_cast<int>((x2 - x1) * d / length);
        const int y = y1 + static_cast<int>((y2 - y1) * d / length);
        if (::PtInRegion(region, x, y))
            return 1;
    }
    return -1;
}
