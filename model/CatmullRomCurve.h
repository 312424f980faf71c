// The smooth curve through polyline vertices: parabolas on the end segments and
// uniform Catmull-Rom cubics between, evaluated at `steps` points per segment.
#pragma once

#include <windows.h>

// Number of curve points for count control points: count * steps - steps + 1
// (count points for fewer than two, none for a step count below 1).
int CatmullRomPointCount(int count, int steps);

// Fills outX/outY (CatmullRomPointCount entries each) and returns that count. Fewer
// than three points give straight pieces: two points a line sampled at the same
// steps, one point itself.
int CatmullRomCurve(const double* xs, const double* ys, double* outX, double* outY, int count, int steps);

// Draws the curve through the points with the DC's current pen, 20 steps per segment.
void DrawCatmullRomCurve(HDC dc, const POINT* points, int count);
