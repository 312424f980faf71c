#include "PointerDispatch.h"

#include "GlobalState.h"
#include "PenTool.h"
#include "UsageLog.h"

#include <cstdlib>

BoardPointerValues BoardPointerState = {0, 0, {0, 0}, {0, 0}, {0, 0}, {-1, -1}, {0, 0}, {-1, -1}, 0, 0, 1, 0, 0, 0, 0};

namespace {

// The board's DC from a press to its release: a drag draws every segment on
// it instead of taking a DC for each move.
HWND gDragWindow = NULL;
HDC gDragDc = NULL;

HDC DragDc(HWND hwnd)
{
    if (gDragDc != NULL && gDragWindow != hwnd)
    {
        ::ReleaseDC(gDragWindow, gDragDc);
        gDragDc = NULL;
    }
    if (gDragDc == NULL)
    {
        gDragDc = ::GetDC(hwnd);
        gDragWindow = hwnd;
    }
    return gDragDc;
}

void ReleaseDragDc()
{
    if (gDragDc != NULL)
        ::ReleaseDC(gDragWindow, gDragDc);
    gDragDc = NULL;
    gDragWindow = NULL;
}

// Each tool's part of a press, a move and a release. Tools that have no
// handler yet do nothing; the common steps still run.
void DispatchPress(HWND hwnd, HDC dc, int x, int y, int keys)
{
    switch (GetToolType())
    {
    case ToolPen:
        PenPress(hwnd, dc, x, y, keys);
        break;
    default:
        break;
    }
}

void DispatchMove(HWND hwnd, HDC dc, int x, int y, int keys, bool buttonHeld)
{
    switch (GetToolType())
    {
    case ToolPen:
        if (buttonHeld)
            PenDrag(hwnd, dc, x, y, keys);
        else
            PenHover(hwnd);
        break;
    default:
        break;
    }
}

void DispatchRelease(HWND hwnd, HDC dc, int x, int y, int keys)
{
    switch (GetToolType())
    {
    case ToolPen:
        PenRelease(hwnd, dc, x, y, keys);
        break;
    default:
        break;
    }
}

} // namespace

void OnBoardLButtonDown(HWND hwnd, int, int x, int y, int keys)
{
    BoardPointerValues& s = BoardPointerState;
    s.pointerDown = 1;
    s.anchor = s.current = s.rectStart = {x, y};
    if (s.buttonState != 0)
        return;
    SetUsageToolDownTick(::GetTickCount());
    HDC dc = DragDc(hwnd);
    s.buttonState = 1;
    ::SetCapture(hwnd);
    DispatchPress(hwnd, dc, x, y, keys);
}

void OnBoardMouseMove(HWND hwnd, int x, int y, int keys)
{
    BoardPointerValues& s = BoardPointerState;
    if (GetToolType() != ToolPen && std::abs(x - s.lastMove.x) < 2 && std::abs(y - s.lastMove.y) < 2)
        return;
    if (x == s.lastMove.x && y == s.lastMove.y)
    {
        // The same point again (tablets repeat it): nothing to do.
        ::Sleep(10);
        return;
    }
    const bool anyButton = (keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
    if (!anyButton)
        DispatchMove(hwnd, NULL, x, y, keys, false);
    else if ((keys & MK_LBUTTON) != 0 && s.buttonState == 1)
        DispatchMove(hwnd, DragDc(hwnd), x, y, keys, true);
    s.rectStart = s.anchor;
    s.current = s.lastMove = {x, y};
}

void OnBoardLButtonUp(HWND hwnd, int x, int y, int keys)
{
    BoardPointerValues& s = BoardPointerState;
    s.pointerDown = 0;
    if (s.buttonState == 1)
    {
        AddToolDownTime();
        s.buttonState = 0;
        DispatchRelease(hwnd, DragDc(hwnd), x, y, keys);
        ReleaseDragDc();
        ::ReleaseCapture();
    }
    s.rectStart = s.current = {0, 0};
    s.busy = 0;
}
