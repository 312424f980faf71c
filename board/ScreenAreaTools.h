// The board's screen-area tools: the area eraser, the capture for mail, the
// magnifier that follows the pointer, the area magnifier, zoom-in by
// rectangle and the hand that scrolls the board. The pointer dispatchers hand
// each press, move and release of these tools here; their commands and
// keywords choose them.
#pragma once

#include "VxFramework.h"

enum ScreenAreaToolType
{
    ToolAreaEraser = 204,
    ToolCutMail = 206,
    ToolMagnifyGlass = 207,
    ToolMagnifyArea = 208,
    ToolMove = 212,
    ToolZoomIn = 237
};

bool IsScreenAreaTool(int tool);
void ScreenAreaPress(HWND board, int x, int y);
void ScreenAreaMove(HWND board, int x, int y, bool buttonHeld);
void ScreenAreaRelease(HWND board, int x, int y);

// The area eraser's rectangle in page coordinates from two corners in any
// order: the right and bottom edges one past the larger coordinate.
RECT AreaEraseRect(POINT a, POINT b, int scrollX, int scrollY);
// Zoom-in's percent for a drag from (x0, y0) to (x, y) over a drawing area of
// width x height: 200, or the fit of the rectangle to the area when that is
// lower and the rectangle is more than 3 pixels each way.
int ZoomInPercent(int x0, int y0, int x, int y, int width, int height);

// Set by the command that chooses the capture for mail.
void SetMailCutFlag(int value);
int GetMailCutFlag();

// Commands 315, 332, 333, 335, 371, 380 and 429; false for any other id.
bool RunScreenAreaCommand(HWND board, int id);
// The keywords of those commands (and "Eraser" while [Eraser] AreaEraser is
// set); false for any other keyword.
bool RunScreenAreaKeyword(const char* keyword);

// The message zoom-in shows outside the whiteboard.
extern const char kZoomInWhiteboardOnly[];
