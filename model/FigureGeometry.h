// Rectangle helpers the board uses with figures and pictures while it moves,
// resizes and places them, and the feedback values a figure resize leaves for
// the board. The geometry edits themselves are members of CCanvasFigure and
// CCanvasFigurePage (FigureGeometry.cpp).
#pragma once

#include <windows.h>

#include <cstdint>

// What the last resize step of a text figure left for the board's feedback:
// the text box's frame (100 %) and the text height in use.
struct FigureEditFeedback
{
    RECT textFrame;
    int textHeight;
};
extern FigureEditFeedback gFigureEditFeedback;

// The text tool's drag that sizes a new text box by its height alone.
const int TOOL_TEXT_BOX_DRAG = 243;
const int TEXT_FIT_MARGIN = 12;
const int TEXT_FIT_MAX_HEIGHT = 300;
const int TEXT_FIT_MIN_HEIGHT = 8;
// A text box placed with a leader sits this far right of and below its end.
const int LEADER_PLACE_OFFSET = 30;

// Keeps rect inside the board: area 1 the board window's screen rectangle,
// else (0, 0) to the board size. True when rect had to change.
bool FitRectToBoard(uint16_t tag, RECT& rect, int area);
// The difference along the other axis when one axis is equal, else the
// Euclidean distance at single precision.
double PointDistance(int x1, int y1, int x2, int y2);
int PenModeForMarker(int marker);
bool IsMarkerPenMode(int mode);
// A point of the figure drawing's shared point buffer; other indexes are ignored.
void SetSharedPoint(int x, int y, int index);
