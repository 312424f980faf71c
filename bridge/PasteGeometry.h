// Arithmetic of the paste into a slide: where the target rectangle lands on
// the screen, and where the pasted shape goes on the slide. No window here.
#pragma once
#include "Dorvane.h"
#include <string>

// How the presentation program's rectangle tool is switched on.
enum class RectangleToolForm
{
    Unsupported,       // a version the paste does not know
    CommandBarControl, // FindControl(Id 1111) and Execute
    ExecuteMso,        // CommandBars.ExecuteMso("ShapeRectangle")
};

// The exact version strings the paste knows; anything else is Unsupported.
RectangleToolForm RectangleToolFormFor(const std::string& version);

// The target rectangle as the paste uses it. Moved to the pane's corner when
// asked; otherwise pushed into view when it starts left of or above the
// screen (growing by one pixel, as the presentation program's own drag does).
RECT AdjustPasteRect(const PasteRectArg& arg, const RECT& pane);

// Centre of a rectangle, halves truncated toward zero.
POINT PasteRectCentre(const RECT& rect);

// The pasted shape's place on the slide, in points.
struct PastePlacement
{
    float left;
    float top;
    float width;
    float height;
};

// probeLeft/probeTop: where the probe drawn at the centre landed (points);
// hotspot: the centre's offset from the target's top-left corner (pixels);
// pointsPerPixelX/Y: the application's size in points over its window's size
// in pixels; zoom: the editing view's zoom in percent.
PastePlacement ComputePastePlacement(float probeLeft, float probeTop, POINT hotspot, const RECT& target,
                                     double pointsPerPixelX, double pointsPerPixelY, int zoom);
