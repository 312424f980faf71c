// Geometry of the turned selection frame: turning points, choosing the resize
// cursor for a turned edge, and hit tests of the frame's edges and corners for a
// given angle and size. Angles of objects are degrees counted counter-clockwise on
// the screen.
#pragma once

#include <windows.h>

// Turns (x, y) about (cx, cy) by angle radians (clockwise on the screen for a
// positive angle, y pointing down); the result is truncated to ints.
void RotatePoint(int x, int y, int cx, int cy, POINT& out, double angle);
// As RotatePoint into out[0]; out[1] is the point opposite through the centre.
void RotatePointPair(int x, int y, int cx, int cy, POINT out[2], double angle);

// index below 0: picked from the angle in degrees with tolerance t (0 upright left
// or right edge, 2 upright top or bottom edge, 1 and 3 the diagonals). The index,
// taken modulo 4, is returned and its resize cursor set.
int ChooseResizeCursor(int angle, int tolerance, int index);

// (x, y) lies in the square handle of half-size h about at.
bool InFrameHandle(int x, int y, const POINT& at, int h);

// Cursor base index of the frame: the index of the top edge at the frame's angle.
int GetResizeCursorBase();
void SetResizeCursorBase(int index);

// The frame is width x height about the centre of the rectangle (integer halves),
// turned by angle degrees. x, y are in the rectangle's coordinates.
// edge 0 (or 10): inside the frame; 1-4: the band of 2h across the top, right,
// bottom or left edge. A hit on an edge sets its resize cursor; returns 1 on a hit.
int HitTestTurnedEdge(int left, int top, int right, int bottom, int x, int y, int angle, int width, int height,
                      int edge, int h);
// corner 1-4: top-left, top-right, bottom-right, bottom-left of the unturned frame;
// a hit is within the square of half-size h about the turned corner (right and
// bottom edges excluded). Sets the corner's resize cursor; returns 1 on a hit.
int HitTestTurnedCorner(int left, int top, int right, int bottom, int x, int y, int angle, int width, int height,
                        int corner, int h);
