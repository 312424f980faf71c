// The measuring tool's state and arithmetic: a base dimension drawn on a page
// gives the scale, and lines, free lines and areas drawn after it are read in
// its unit. The painters of figures and ink call the label and area painters
// declared with CInkStroke and CCanvasFigure; they are defined in
// Measuring.cpp with the arithmetic below.
#pragma once

#include "VxFramework.h"

#include <windows.h>

#include <cstdint>

struct InkPoint;

// Measure kinds: of a figure (base dimension, measured line) and of a stroke
// (measured free line, measured area).
enum
{
    MEASURE_NONE = 0,
    MEASURE_LENGTH = 10,
    MEASURE_AREA = 20,
    MEASURE_BASE = 100
};

// Hatches of an area: 0..5 the GDI hatch styles, this one no fill, any other
// value a solid fill.
const int MEASURE_HATCH_NONE = 20;
// Points an area takes at most.
const int MEASURE_AREA_POINTS = 5000;

// What the measuring tool keeps beyond the scale that travels with a page
// (gnMeasureState: base value, unit and the base-pending flag).
struct MeasuringValues
{
    double baseLength = 0.0; // pixels at 100 % of the current page's base; 0 none
    int baseIndex = -1;      // its place in the page's figure list
    double lastValue = 0.0;  // the value computed last
    int erasedLimit = 50;    // percent of erased points above which an area is not filled
    bool open = false;       // the dialog is open
};
extern MeasuringValues gMeasuring;

// The scale: base value, unit and base pending live in gnMeasureState.
float MeasureBaseValue();
const char* MeasureUnit();
bool IsMeasureBasePending();
// The measure type new strokes and lines take (10 length, 20 area, 0 none).
int MeasureType();
void SetMeasureType(int type);
// The hatch new area strokes take.
int MeasureHatch();
void SetMeasureHatch(int hatch);

// state 0 clears the pending base; 1 makes the next line-type figure the base
// and keeps unit (cut to 31 characters) and value; any other state clears the
// pending base, keeps unit and value and redraws the board.
void SetMeasureBase(int state, float value, const char* unit, int flag);
// The dimension length typed by the user: a number above 0, else 1.
float ParseMeasureBase(const char* text);

// The figure kinds that can be measured: the lines, the arrows and the
// polyline.
bool IsMeasurableFigure(uint16_t tag);

// Pure arithmetic, in the base's scale (baseValue units per baseLength
// pixels); 0 when there is no scale.
double ScaleMeasuredLength(double pixels, double baseValue, double baseLength);
// The free line: every segment up to its first erased point.
double MeasureFreeLine(const InkPoint* points, int count, double baseValue, double baseLength);
// The closed area of the first MEASURE_AREA_POINTS points (erased ones too);
// 0 with 3 points or fewer or when none is present.
double MeasureArea(const InkPoint* points, int count, double baseValue, double baseLength);
// Label texts: "12.50cm", "12.50cm2" and "基本寸法：10.00cm".
CString MeasureLabelText(double value, const char* unit, bool area);
CString MeasureBaseLabelText(double value, const char* unit);
