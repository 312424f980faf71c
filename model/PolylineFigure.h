// Polyline figures (0x37FF): the vertex block a figure owns, its transform to
// the screen, the polyline tool that places one vertex per press, vertex edits,
// moving and scaling with undo, hit tests and vertex marks.
#pragma once

#include <windows.h>

#include <cstdint>

// The vertex block: 128 slots of two int16 (x, y) at 100 % with the scroll
// added, then spare room so that a marker after the 128th vertex still fits.
const int POLYLINE_MAX_VERTICES = 128;
const uint32_t POLYLINE_BLOCK_SIZE = 612;
// An end marker in a slot's x ends the list.
const int POLYLINE_OPEN_END = -10000;
const int POLYLINE_CLOSED_END = -10001;
// Polyline kinds of the record's kind field.
enum PolylineKind
{
    PolylineOpen = 0,
    PolylineClosed = 1,
    PolylineCurve = 2,
    PolylineClosedCurve = 3,
    PolylineAngle = 4
};
// A press ends the polyline at this many vertices.
const int POLYLINE_TOOL_LIMIT = 126;
// Presses nearer than this in both directions are one double press...
const int POLYLINE_DOUBLE_PRESS_DISTANCE = 9;
// ... when they come at most this many milliseconds apart.
const DWORD POLYLINE_DOUBLE_PRESS_TIME = 1000;
// Events of PolylineToolEvent.
enum
{
    PolylineEventPress = 1,
    PolylineEventMove = 7,
    PolylineEventFinish = 8,
    PolylineEventCancel = 10
};
const int POLYLINE_VERTEX_HANDLE = 300;

// The polyline tool's module state; hit tests and marks reuse its list.
struct PolylineToolState
{
    int32_t vertices[POLYLINE_MAX_VERTICES + 2][2]; // window units; a loaded marker entry included
    int count;
    int current;        // the vertex that follows the pointer or was hit
    int endMarker;      // chosen at the first press
    POINT lastAccepted; // (-10000, -10000) at the start
    DWORD lastPressTime;
    POINT pointer;
    int kind;               // the current polyline kind of the tool
    int figure;             // position of the figure being placed, -1 for none
    int PolylineInProgress; // set at the first press, cleared when the polyline is finished
    int32_t oldVertex[2];   // remembered by EditVertex mode 1
};
extern PolylineToolState gPolylineTool;

// The 72-byte figure attribute record the board turns into a figure: kind
// holds the figure tag, with the polyline kind in its high word.
struct FigureAttributeRecord
{
    int32_t kind;
    int32_t colour;
    int32_t width;
    int32_t translucent; // non-zero: drawn with R2_MASKPEN
    int32_t x1, y1, x2, y2;
    int32_t attributeWord;
    int32_t fillColour;
    int32_t shapeFlag;
    int32_t lineType;
    int32_t startCap, endCap;
    int32_t fillHatch;
    int32_t transparency;
    int32_t hatchColour;
    int32_t flagByte; // only the low byte is used
};
static_assert(sizeof(FigureAttributeRecord) == 72, "figure attribute record is 72 bytes");

// 300 at the first listed vertex whose handle square holds the point (which
// then becomes the current vertex); 0 for none.
int HitTestPolylineVertex(POINT point);
// The polyline tool (the point already snapped to the grid). Returns 1.
int PolylineToolEvent(int page, HWND window, int x, int y, int skip, int event);
bool IsPolylineInProgress();
void ClearPolylineInProgress();
