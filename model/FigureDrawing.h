// Drawing of one figure: the shared shape primitive (GDI+ or GDI), arrows,
// leader lines, labels with a halo, path figures, text and text boxes, and the
// segment filter that keeps XOR feedback from erasing itself.
#pragma once

#include "PageRecord.h"

#include <windows.h>
#include <gdiplus.h>

#include <cstdint>

class CCanvasFigure;

// The text tool's settings; the text dialogs keep them.
struct TextToolSettings
{
    char faceName[32];
    uint8_t backgroundOff;
    int height;
    int weight;
    uint8_t italic, underline, strikeOut;
    COLORREF textColour;
    COLORREF backColour;
    int frameWidth;
};
extern TextToolSettings gTextToolSettings;

// Feedback mode of the board's XOR drag drawing (Draw's feedbackMode).
extern int gnFigureFeedbackMode;

// Vertices of the polyline being drawn, filled by the polyline code before it
// calls DrawFigureShape with tag 0x37FF or 0x37FE (x1 = count).
const int FIGURE_SHAPE_POINTS = 128;
extern POINT gFigureShapePoints[FIGURE_SHAPE_POINTS];

// Pseudo-tag of the smooth curve through the shared points.
const uint16_t FigureSmoothCurve = 0x37FE;

// Path figures: 1 dot, 2 dash, 3 dash-dot, 4 dash-dot-dot, else solid.
Gdiplus::DashStyle LineTypeToDashStyle(int lineType);
// Caps of path outlines: 1 flat, 3 triangle, 4 square, 5 round, 6 diamond,
// 7 arrow anchor, everything else round.
Gdiplus::LineCap LineCapToGdiplusCap(int cap);

void DrawFigureShape(HDC dc, uint16_t tag, int x1, int y1, int x2, int y2, int lineType, int width, COLORREF colour,
                     int filled, COLORREF fillColour, int preview, int penMode, int layer, int fillStyle,
                     const RECT* mapFrom, const RECT* mapTo, const PageRecord* record, int angle, int frameWidth,
                     int frameHeight, int transparency);

void DrawArrow(HDC dc, int x1, int y1, int x2, int y2, int twoHeads, int headAtStart, int zoom, double firstSize,
               double secondSize);
void DrawArrowHead(int x1, int y1, int x2, int y2, int zoom, double firstSize, double secondSize, int withShaft,
                   HDC dc);

// Leader line of a text figure. Unless given, box and end come from the
// record at the current view and the leader pen is selected here.
void DrawLeaderLine(const PageRecord& record, HDC dc, int given, int x, int y, int left, int top, int right,
                    int bottom);
// Where the leader line leaves the box, by the board's anchor mode.
POINT GetLeaderAnchor(int x, int y, int left, int top, int right, int bottom);

void DrawTextLabel(HDC dc, const char* text, int left, int top, int right, int bottom, int zoomDivisor, int inset);
HFONT CreateTextToolFont();

// The labels of an angle figure: the angle in degrees (0..359) at the vertex
// between the legs and where its two labels are centred.
struct AngleLabels
{
    int degrees;
    double radius;      // of the first arc
    double startAngle;  // direction of the first leg, degrees clockwise on the screen
    POINT inner, outer; // the angle on the bisector, 360 - angle opposite
};
bool ComputeAngleLabels(const POINT& a, const POINT& vertex, const POINT& b, AngleLabels& out);

// True when the segment is to be drawn; see ResetSegmentFilter.
bool SegmentFilter(int kind, int left, int top, int right, int bottom, int key, int preview);
// Empties the table; the board calls it before each XOR drawing of a group.
void ResetSegmentFilter();
int GetSegmentFilterCount();

// Path shape drawing or hit test (hitTest set: 1 when (x, y) is inside).
int DrawPathFigure(const CCanvasFigure& figure, HDC dc, int hitTest, int x, int y);

// A figure as the page lists draw it: through CCanvasFigure::Draw with
// gnFigureFeedbackMode.
void DrawListedFigure(CCanvasFigure* figure, HDC dc, int preview);
// The path shape's hit test on a DC: mode 1 any figure, mode 2 a selected one
// only (0 for an unselected figure); 1 when (x, y) is inside.
int HitTestPathFigure(CCanvasFigure* figure, HDC dc, int x, int y, int mode);
