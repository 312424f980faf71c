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

// Each tool's part of a press, a move and a release. Tools that have no
// handler yet do nothing; the common steps still run.
void DispatchPress(HWND hwnd, HDC dc, int x, int y, int keys)
{
    switch (GetToolType())
    {
    case ToolPen:
        PenPress(hwnd, dc, x, y, keys);
        break;
    case ToolEraser:
    case ToolLineEraser:
    case ToolRangeDelete:
    case ToolSelectEraser:
    case TOOL_INK_PROPERTY:
        DispatchEraser(hwnd, x, y, ERASER_PRESS);
        break;
    case ToolLaserPointer:
        LaserPointerStep(hwnd, x, y, LASER_EVENT_DOWN);
        break;
    case ToolFigure:
        FigureTool(GetPageNumber(), hwnd, x, y, 1, 1);
        break;
    case ToolPicture:
        PictureTool(GetPageNumber(), hwnd, x, y, 1, 1);
        break;
    case ToolStampFile:
        SetStampFileCursor();
        break;
    case ToolTextPlace:
        TextPlaceTool(GetPageNumber(), hwnd, x, y, 1, 1);
        break;
    case ToolSelect:
        SelectToolPointer(GetPageNumber(), hwnd, x, y, 1, SelectEventPress);
        break;
    case ToolSelectPen:
        SelectPenToolPointer(GetPageNumber(), hwnd, x, y, 1, SelectEventPress);
        break;
    case ToolAreaEraser:
    case ToolCutMail:
    case ToolMagnifyGlass:
    case ToolMagnifyArea:
    case ToolMove:
    case ToolZoomIn:
        ScreenAreaPress(hwnd, x, y);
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
    case ToolEraser:
    case ToolLineEraser:
    case ToolRangeDelete:
    case ToolSelectEraser:
    case TOOL_INK_PROPERTY:
        DispatchEraser(hwnd, x, y, buttonHeld ? ERASER_DRAG : ERASER_HOVER);
        break;
    case ToolLaserPointer:
        LaserPointerStep(hwnd, x, y, LASER_EVENT_MOVE);
        break;
    case ToolFigure:
        FigureTool(GetPageNumber(), hwnd, x, y, buttonHeld ? 1 : 0, 7);
        break;
    case ToolPicture:
        PictureTool(GetPageNumber(), hwnd, x, y, buttonHeld ? 1 : 0, 7);
        break;
    case ToolStamp:
        if (!buttonHeld)
            StampTool(GetPageNumber(), hwnd, x, y, 0, 7);
        break;
    case ToolStampFile:
        SetStampFileCursor();
        break;
    case ToolPictureStamp:
        if (!buttonHeld)
            PictureStampTool(GetPageNumber(), hwnd, x, y, 0, 7, 0);
        break;
    case ToolText:
        if (!buttonHeld)
            TextTool(GetPageNumber(), hwnd, x, y, 0, 7);
        break;
    case ToolTextPlace:
        TextPlaceTool(GetPageNumber(), hwnd, x, y, buttonHeld ? 1 : 0, 7);
        break;
    case ToolStickyNote:
        if (!buttonHeld)
            StickyNoteToolPointer(hwnd, x, y, 7);
        break;
    case ToolGalleryDrag:
        if (!buttonHeld)
            TrackGalleryDrag(hwnd, x, y, false, GalleryDragMove, GalleryFromBoard);
        break;
    case ToolSelect:
        SelectToolPointer(GetPageNumber(), hwnd, x, y, buttonHeld ? 1 : 0, SelectEventMove);
        break;
    case ToolSelectPen:
        SelectPenToolPointer(GetPageNumber(), hwnd, x, y, buttonHeld ? 1 : 0, SelectEventMove);
        break;
    case ToolAreaEraser:
    case ToolCutMail:
    case ToolMagnifyGlass:
    case ToolMagnifyArea:
    case ToolMove:
    case ToolZoomIn:
        ScreenAreaMove(hwnd, x, y, buttonHeld);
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
    case ToolEraser:
    case ToolLineEraser:
    case ToolRangeDelete:
    case ToolSelectEraser:
    case TOOL_INK_PROPERTY:
        DispatchEraser(hwnd, x, y, ERASER_RELEASE);
        break;
    case ToolLaserPointer:
        LaserPointerStep(hwnd, x, y, LASER_EVENT_UP);
        break;
    case ToolFigure:
        CommitTextEditor();
        FigureTool(GetPageNumber(), hwnd, x, y, 0, 1);
        break;
    case ToolPicture:
        PictureTool(GetPageNumber(), hwnd, x, y, 0, 1);
        break;
    case ToolStamp:
        StampTool(GetPageNumber(), hwnd, x, y, 0, 1);
        break;
    case ToolText:
        TextTool(GetPageNumber(), hwnd, x, y, 0, 1);
        break;
    case ToolTextPlace:
        TextPlaceTool(GetPageNumber(), hwnd, x, y, 0, 1);
        break;
    case ToolStickyNote:
        StickyNoteToolPointer(hwnd, x, y, 1);
        break;
    case ToolGalleryDrag:
        TrackGalleryDrag(hwnd, x, y, false, GalleryDragRelease, GalleryFromBoard);
        break;
    case ToolSelect:
        SelectToolPointer(GetPageNumber(), hwnd, x, y, 0, SelectEventRelease);
        break;
    case ToolSelectPen:
        SelectPenToolPointer(GetPageNumber(), hwnd, x, y, 0, SelectEventRelease);
        break;
    case ToolStampFile:
        StampFileTool(hwnd, x, y);
        break;
    case ToolAreaEraser:
    case ToolCutMail:
    case ToolMagnifyGlass:
    case ToolMagnifyArea:
    case ToolMove:
    case ToolZoomIn:
        ScreenAreaRelease(hwnd, x, y);
        break;
    case ToolPictureStamp:
        PictureStampTool(GetPageNumber(), hwnd, x, y, 0, 1, 0);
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
    // While strokes are replayed the board only shows them: no tool starts.
    if (GetPlaybackState() != 0)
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
