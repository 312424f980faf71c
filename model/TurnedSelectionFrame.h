// The turned frame of a selected picture or path figure: its computation and
// XOR drawing with resize and rotation handles, the handle hit tests, the
// rectangle while a resize handle is dragged, the free-rotation feedback and
// the angle a rotation ends with. One frame exists at a time: each redraw of
// the selection marks refreshes it.
#pragma once

#include <windows.h>

// Handle ids kept by the select tool while it drags.
enum TurnedFrameHandle
{
    HandleMove = 1,
    HandleQuarterTurn = 110,
    HandleArmLeft = 111,
    HandleArmRight = 112,
    HandleArmTop = 113,
    HandleArmBottom = 114,
    HandleEdgeFirst = 150,  // + edge - 1: top, right, bottom, left
    HandleCornerFirst = 160 // + corner - 1: top-left, top-right, bottom-right, bottom-left
};

// What the last frame computation left; corners are indexed A, B, C, D (at
// angle 0: bottom-right, bottom-left, top-left, top-right).
struct RotationArmState
{
    int horizontal, vertical; // arm lengths
    POINT ends[4];            // handles 111-114
};
struct TurnedFrameState
{
    POINT RotationCentre; // x is -1000 when the selection cannot be turned
    RECT UnturnedFrame;
    POINT TurnedCorners[4];
    RECT TurnedBounds;
    RECT lastResult; // the last rectangle a resize step answered
    int TrackedWidth, TrackedHeight;
    RotationArmState RotationArms;
    int angle;        // as the selection query answered it
    double freeAngle; // radians of the last free-rotation feedback
    int freeAngleDegrees;
    POINT plainOutline[5];
    POINT turnedOutline[5];
};
const TurnedFrameState& GetTurnedFrameState();
const int kNoRotationCentre = -1000;

// The selected picture's or path figure's angle with its unturned size at the
// current zoom; -1 (sizes 0) for any other selection.
int GetSelectionRotation(int& width, int& height);

// Computes the frame for the selection rectangle and draws it on dc (nothing
// drawn without one). 0 when the selection cannot be turned.
int DrawRotatedSelectionFrame(HDC dc, int left, int top, int right, int bottom, int feedback, int noHandles,
                              int noEdgeHandles, int handleSize, int inflate);
// The turned outline (forced, or when the angle is not a multiple of 360), else
// the plain rectangle, with the DC's pen.
void DrawSelectionOutline(HDC dc, int forceTurned);

// The outline of a figure between two corners (any order), with the DC's pen
// and raster mode. A picture (0x12FF) or path figure (0x38FF) turned by angle
// degrees, not a whole turn, is the frame of frameWidth x frameHeight about
// the rectangle's centre, turned as its selection frame is; any other tag, or
// a frame without a size, is the rectangle. Drawn twice in XOR it vanishes.
void DrawFigureOutline(HDC dc, int x0, int y0, int x1, int y1, int tag, int angle, int frameWidth, int frameHeight);

// Board points (the scroll position is taken off). 110, 111-114 or 0.
int HitTestRotationHandles(int x, int y);
// With angle 0 or less (edge not 10) the selection's own angle and size are
// used; a selection that cannot be turned is never hit. See HitTestTurnedEdge.
int HitTestRotatedEdge(int left, int top, int right, int bottom, int x, int y, int angle, int width, int height,
                       int edge, int h);
// The selection's corner 1-4 (top-left, top-right, bottom-right, bottom-left).
int HitTestRotatedCorner(int left, int top, int right, int bottom, int x, int y, int corner, int h);

// One step of a resize drag: rect becomes the bounds of the resized turned
// frame, or the last result when the point is too close to the fixed corner
// (left alone with keepOnFailure).
void TrackHandleDrag(RECT& rect, int x, int y, int handleId, int selectionKind, int keepOnFailure);
// The frame size while a resize handle is dragged.
int GetTrackedFrameSize(bool wantWidth);

// Free-rotation feedback for the pointer; the angle in degrees (90..449,
// straight up 360), 0 when the selection cannot be turned.
int DrawRotationFeedback(HDC dc, int x, int y);
// The angle the drag of BoardResizeState.currentHandle ends with and the new
// bounds; -1 when nothing turns.
int FinishRotation(RECT& rect, int x, int y);
