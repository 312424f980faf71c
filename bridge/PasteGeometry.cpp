#include "PasteGeometry.h"

RectangleToolForm RectangleToolFormFor(const std::string& version)
{
    static const char* const kControlVersions[] = {"9.0", "8.00", "10.0", "11.0", "12.0"};
    for (const char* known : kControlVersions)
    {
        if (version == known)
            return RectangleToolForm::CommandBarControl;
    }
    if (version == "14.0")
        return RectangleToolForm::ExecuteMso;
    return RectangleToolForm::Unsupported;
}

RECT AdjustPasteRect(const PasteRectArg& arg, const RECT& pane)
{
    RECT r = {arg.left, arg.top, arg.right, arg.bottom};
    if (arg.bMoveToPane)
    {
        const LONG w = r.right - r.left;
        const LONG h = r.bottom - r.top;
        r.left = pane.left + 15;
        r.top = pane.top + 40;
        r.right = r.left + w + 1;
        r.bottom = r.top + h + 1;
        return r;
    }
    if (r.left < 0)
    {
        r.right = r.right - r.left + 1;
        r.left = 0;
    }
    if (r.top < 0)
    {
        r.bottom = r.bottom - r.top + 1;
        r.top = 0;
    }
    return r;
}

POINT PasteRectCentre(const RECT& rect)
{
    POINT c;
    c.x = rect.left + (rect.right - rect.left) / 2;
    c.y = rect.top + (rect.bottom - rect.top) / 2;
    return c;
}

PastePlacement ComputePastePlacement(float probeLeft, float probeTop, POINT hotspot, const RECT& target,
                                     double pointsPerPixelX, double pointsPerPixelY, int zoom)
{
    // A screen pixel is pointsPerPixel points on the screen and, at the
    // view's zoom, pointsPerPixel * 100 / zoom points on the slide.
    PastePlacement p;
    p.left = static_cast<float>(probeLeft - hotspot.x * pointsPerPixelX * 100 / zoom);
    p.top = static_cast<float>(probeTop - hotspot.y * pointsPerPixelY * 100 / zoom);
    p.width = static_cast<float>((target.right - target.left) * pointsPerPixelX * 100 / zoom);
    p.height = static_cast<float>((target.bottom - target.top) * pointsPerPixelY * 100 / zoom);
    return p;
}
