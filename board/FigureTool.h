// The figure tool: a drag draws a rubber band until it reaches the minimum
// size, then the figure exists on the page and follows the drag until the
// release. Also the phase state that every tool placing objects with a drag
// shares, and the builder that turns figure attributes into a figure record.
#pragma once

#include "PolylineFigure.h"
#include "VxFramework.h"

#include <functional>

enum
{
    ToolFigure = 220
};

// The shared phase of the tools that place objects with a drag.
enum FigureToolPhase
{
    FigurePhaseIdle = 1,
    FigurePhasePlacing = 2,  // a rubber band follows the drag
    FigurePhaseFollowing = 3 // the object exists and follows the drag
};

// Answers the state set.
int SetFigureToolState(int state);
int GetFigureToolState();

// The figure rectangle of the last FigureDragGeometry: at 100 % zoom (what
// the placed figure is moved to), and in board units, the window point plus
// the scroll position at the current zoom (what a new figure is made from).
extern RECT grcFigureDrag;
extern RECT grcFigureDragBoard;

// Whether the drag from the rubber band's start to (x, y) is at least
// minimumSize; lengthens short sides to the size floor and locks the axis of
// the axis-locked arrows in x and y, and leaves the figure rectangles above.
bool FigureDragGeometry(int minimumSize, int& x, int& y);

// ToolType 220: button 1 with event 1 a press, button 0 with event 1 the
// release, event 7 a move (button 1 while held).
void FigureTool(int page, HWND window, int x, int y, int button, int event);

// The figure tool's attributes from the main dialog's figure settings, with
// the rectangle given in board units.
FigureAttributeRecord FigureAttributesFromSettings(int kind, const RECT& board);

// Adds the figure the attributes describe (corners in board units) to the
// main board's page, selected, with the undo step "図形追加" when asked.
// False for a kind it does not build.
bool AddFigureFromAttributes(int page, HWND window, const FigureAttributeRecord& attributes, int recordUndo);

// Draws over the page that the back buffer holds: the back buffer is copied
// to the second layer, draw paints on it, and the result goes to the window.
void DrawOverBackBuffer(HWND window, const std::function<void(HDC)>& draw);
// The figure tool's cursor (tool cursor slot 9).
void SetFigureCursor();
