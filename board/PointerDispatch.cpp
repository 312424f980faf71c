#include "PointerDispatch.h"

#include "FigureTool.h"
#include "EraserTool.h"
#include "GalleryPlacement.h"
#include "GlobalState.h"
#include "InkProperty.h"
#include "LaserPointer.h"
#include "PenTool.h"
#include "PictureTool.h"
#include "ScreenAreaTools.h"
#include "SelectTools.h"
#include "StampTools.h"
#include "StickyNotes.h"
#include "TextTool.h"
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

// The erasing tools take one phase code.
void DispatchEraser(HWND hwnd, int x, int y, int phase)
{
    switch (GetToolType())
    {
    case ToolEraser:
        EraserTool(hwnd, x, y, phase);
        break;
    case ToolLineEraser:
        LineEraserTool(hwnd, x, y, phase);
        break;
    case ToolRangeDelete:
        RangeDeleteTool(hwnd, x, y, phase);
        break;
    case ToolSelectEraser:
        SelectEraserTool(hwnd, x, y, phase);
        break;
    case TOOL_INK_PROPERTY:
        InkPropertyTool(hwnd, x, y, phase);
        break;
    default:
        break;
    }
}

// A press, a move or a release as a tool sees it; held tells a drag from a
// hover.
struct PointerEvent
{
    HWND hwnd;
    HDC dc;
    int x, y, keys;
    bool held;
};

using PointerStep = void (*)(const PointerEvent&);

// Each tool's part of a press, a move and a release, one row per tool; a
// missing step does nothing, and a tool without a row does nothing at all.
// The common steps of the dispatchers still run. A tool that puts something
// down at the release moves its preview only while no button is held.
struct ToolPointerRow
{
    int tool;
    PointerStep press, move, release;
    bool moveOnlyHovering = false;
};

const bool kHoverOnly = true;

int DragFlag(const PointerEvent& e)
{
    return e.held ? 1 : 0;
}

void EraseStepPress(const PointerEvent& e)
{
    DispatchEraser(e.hwnd, e.x, e.y, ERASER_PRESS);
}

void EraseStepMove(const PointerEvent& e)
{
    DispatchEraser(e.hwnd, e.x, e.y, e.held ? ERASER_DRAG : ERASER_HOVER);
}

void EraseStepRelease(const PointerEvent& e)
{
    DispatchEraser(e.hwnd, e.x, e.y, ERASER_RELEASE);
}

void AreaStepPress(const PointerEvent& e)
{
    ScreenAreaPress(e.hwnd, e.x, e.y);
}

void AreaStepMove(const PointerEvent& e)
{
    ScreenAreaMove(e.hwnd, e.x, e.y, e.held);
}

void AreaStepRelease(const PointerEvent& e)
{
    ScreenAreaRelease(e.hwnd, e.x, e.y);
}

const ToolPointerRow kToolPointerRows[] = {
    {ToolPen, [](const PointerEvent& e) { PenPress(e.hwnd, e.dc, e.x, e.y, e.keys); },
     [](const PointerEvent& e) {
         if (e.held)
             PenDrag(e.hwnd, e.dc, e.x, e.y, e.keys);
         else
             PenHover(e.hwnd);
     },
     [](const PointerEvent& e) { PenRelease(e.hwnd, e.dc, e.x, e.y, e.keys); }},
    {ToolEraser, EraseStepPress, EraseStepMove, EraseStepRelease},
    {ToolLineEraser, EraseStepPress, EraseStepMove, EraseStepRelease},
    {ToolRangeDelete, EraseStepPress, EraseStepMove, EraseStepRelease},
    {ToolSelectEraser, EraseStepPress, EraseStepMove, EraseStepRelease},
    {TOOL_INK_PROPERTY, EraseStepPress, EraseStepMove, EraseStepRelease},
    {ToolLaserPointer, [](const PointerEvent& e) { LaserPointerStep(e.hwnd, e.x, e.y, LASER_EVENT_DOWN); },
     [](const PointerEvent& e) { LaserPointerStep(e.hwnd, e.x, e.y, LASER_EVENT_MOVE); },
     [](const PointerEvent& e) { LaserPointerStep(e.hwnd, e.x, e.y, LASER_EVENT_UP); }},
    {ToolFigure, [](const PointerEvent& e) { FigureTool(GetPageNumber(), e.hwnd, e.x, e.y, 1, 1); },
     [](const PointerEvent& e) { FigureTool(GetPageNumber(), e.hwnd, e.x, e.y, DragFlag(e), 7); },
     [](const PointerEvent& e) {
         CommitTextEditor();
         FigureTool(GetPageNumber(), e.hwnd, e.x, e.y, 0, 1);
     }},
    {ToolPicture, [](const PointerEvent& e) { PictureTool(GetPageNumber(), e.hwnd, e.x, e.y, 1, 1); },
     [](const PointerEvent& e) { PictureTool(GetPageNumber(), e.hwnd, e.x, e.y, DragFlag(e), 7); },
     [](const PointerEvent& e) { PictureTool(GetPageNumber(), e.hwnd, e.x, e.y, 0, 1); }},
    {ToolStamp, nullptr, [](const PointerEvent& e) { StampTool(GetPageNumber(), e.hwnd, e.x, e.y, 0, 7); },
     [](const PointerEvent& e) { StampTool(GetPageNumber(), e.hwnd, e.x, e.y, 0, 1); }, kHoverOnly},
    {ToolStampFile, [](const PointerEvent&) { SetStampFileCursor(); },
     [](const PointerEvent&) { SetStampFileCursor(); }, [](const PointerEvent& e) { StampFileTool(e.hwnd, e.x, e.y); }},
    {ToolPictureStamp, nullptr,
     [](const PointerEvent& e) { PictureStampTool(GetPageNumber(), e.hwnd, e.x, e.y, 0, 7, 0); },
     [](const PointerEvent& e) { PictureStampTool(GetPageNumber(), e.hwnd, e.x, e.y, 0, 1, 0); }, kHoverOnly},
    {ToolText, nullptr, [](const PointerEvent& e) { TextTool(GetPageNumber(), e.hwnd, e.x, e.y, 0, 7); },
     [](const PointerEvent& e) { TextTool(GetPageNumber(), e.hwnd, e.x, e.y, 0, 1); }, kHoverOnly},
    {ToolTextPlace, [](const PointerEvent& e) { TextPlaceTool(GetPageNumber(), e.hwnd, e.x, e.y, 1, 1); },
     [](const PointerEvent& e) { TextPlaceTool(GetPageNumber(), e.hwnd, e.x, e.y, DragFlag(e), 7); },
     [](const PointerEvent& e) { TextPlaceTool(GetPageNumber(), e.hwnd, e.x, e.y, 0, 1); }},
    {ToolStickyNote, nullptr, [](const PointerEvent& e) { StickyNoteToolPointer(e.hwnd, e.x, e.y, 7); },
     [](const PointerEvent& e) { StickyNoteToolPointer(e.hwnd, e.x, e.y, 1); }, kHoverOnly},
    {ToolGalleryDrag, nullptr,
     [](const PointerEvent& e) { TrackGalleryDrag(e.hwnd, e.x, e.y, false, GalleryDragMove, GalleryFromBoard); },
     [](const PointerEvent& e) { TrackGalleryDrag(e.hwnd, e.x, e.y, false, GalleryDragRelease, GalleryFromBoard); },
     kHoverOnly},
    {ToolSelect,
     [](const PointerEvent& e) { SelectToolPointer(GetPageNumber(), e.hwnd, e.x, e.y, 1, SelectEventPress); },
     [](const PointerEvent& e) { SelectToolPointer(GetPageNumber(), e.hwnd, e.x, e.y, DragFlag(e), SelectEventMove); },
     [](const PointerEvent& e) { SelectToolPointer(GetPageNumber(), e.hwnd, e.x, e.y, 0, SelectEventRelease); }},
    {ToolSelectPen,
     [](const PointerEvent& e) { SelectPenToolPointer(GetPageNumber(), e.hwnd, e.x, e.y, 1, SelectEventPress); },
     [](const PointerEvent& e) {
         SelectPenToolPointer(GetPageNumber(), e.hwnd, e.x, e.y, DragFlag(e), SelectEventMove);
     },
     [](const PointerEvent& e) { SelectPenToolPointer(GetPageNumber(), e.hwnd, e.x, e.y, 0, SelectEventRelease); }},
    {ToolAreaEraser, AreaStepPress, AreaStepMove, AreaStepRelease},
    {ToolCutMail, AreaStepPress, AreaStepMove, AreaStepRelease},
    {ToolMagnifyGlass, AreaStepPress, AreaStepMove, AreaStepRelease},
    {ToolMagnifyArea, AreaStepPress, AreaStepMove, AreaStepRelease},
    {ToolMove, AreaStepPress, AreaStepMove, AreaStepRelease},
    {ToolZoomIn, AreaStepPress, AreaStepMove, AreaStepRelease},
};

const ToolPointerRow* CurrentToolRow()
{
    const int tool = GetToolType();
    for (const ToolPointerRow& row : kToolPointerRows)
    {
        if (row.tool == tool)
            return &row;
    }
    return nullptr;
}

// Runs the current tool's step of the event (press, move or release).
void Dispatch(PointerStep ToolPointerRow::*step, const PointerEvent& e)
{
    const ToolPointerRow* row = CurrentToolRow();
    if (row == nullptr || row->*step == nullptr)
        return;
    if (step == &ToolPointerRow::move && e.held && row->moveOnlyHovering)
        return;
    (row->*step)(e);
}

} // namespace

void OnBoardLButtonDown(HWND hwnd, int, int x, int y, int keys)
{
    BoardPointerValues& s = BoardPointerState;
    s.pointerDown = 1;
    s.anchor = s.current = s.rectStart = {x, y};
    if (s.buttonState != 0)
        return;
    // While strokes are replayed the board only shows them: no tool starts.
    if (GetPlaybackState() != 0)
        return;
    SetUsageToolDownTick(::GetTickCount());
    HDC dc = DragDc(hwnd);
    s.buttonState = 1;
    ::SetCapture(hwnd);
    Dispatch(&ToolPointerRow::press, PointerEvent{hwnd, dc, x, y, keys, true});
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
        Dispatch(&ToolPointerRow::move, PointerEvent{hwnd, NULL, x, y, keys, false});
    else if ((keys & MK_LBUTTON) != 0 && s.buttonState == 1)
        Dispatch(&ToolPointerRow::move, PointerEvent{hwnd, DragDc(hwnd), x, y, keys, true});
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
        Dispatch(&ToolPointerRow::release, PointerEvent{hwnd, DragDc(hwnd), x, y, keys, false});
        ReleaseDragDc();
        ::ReleaseCapture();
    }
    s.rectStart = s.current = {0, 0};
    s.busy = 0;
}
