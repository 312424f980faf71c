// Turning ink into pixels: the colour and width a pen gives a segment at a
// pressure, one segment drawn with GDI (markers, raster operations) or GDI+
// (anti-aliased opaque ink), and the GDI+ object a drawing pass shares. The
// stroke, list and page members that draw are declared with their classes.
#pragma once

#include <windows.h>

namespace Gdiplus {
class Graphics;
}

// Pressure helpers: how a pen kind's ink pales and thins at low pressure is
// its row's rule (PenKinds.h). Every window that draws ink draws through these.
int LightenChannel(int v, int p);
int MulDivBy255(int n, int lo, int hi);
COLORREF LightenPenColor(int penType, COLORREF color, int pressure, int rop);
int ScaleWidthByPressure(int penType, int width, int pressure);
int RopForPenType(int penType, int rop);

// One segment for CInkStroke::DrawSegment. Points are screen pixels.
struct InkSegmentParams
{
    HDC hdc;
    POINT a;
    POINT b;
    int pressure; // 0..255
    int penStyle;
    int penType;
    int width; // already scaled to the screen
    COLORREF color;
    int rop;
    int logicalCoords; // convert both points with DPtoLP and draw A to B
    int flags;         // bit 0: a run starts here; bit 1: last segment of a run
    int index;         // negative: draw nothing
    int spare;         // flags exactly 1 with spare > 0: only place the pen at A
};

enum
{
    SEGMENT_RUN_START = 1,
    SEGMENT_RUN_END = 2,
    SEGMENT_COMPLETE = SEGMENT_RUN_START | SEGMENT_RUN_END
};

// The pen position of segment drawing: one point for every stroke, through
// which the segments of a run are chained.
extern POINT gStrokePenPosition;

// One anti-aliased GDI+ line from b to a; only for rop 13 and not while the
// GDI+ target is 2. pointCount 1 with a == b draws a dot.
void DrawSmoothLineSegment(HDC hdc, POINT a, POINT b, int width, COLORREF color, int rop, int pointCount);

class CInkStroke;

// A stroke as the page drawing shows it: the outline of pen types 9 and 10
// first, then the stroke itself.
void DrawInkStrokePasses(CInkStroke& stroke, HDC hdc, int selectedOnly, int whiteMask, int opaque, int lockedOnly);

// Keeps one GDI+ graphics object for a DC while a page or a list of strokes is
// drawn, instead of one per segment. Scopes nest; only the outermost one for a
// DC makes and frees the object. Per thread: the replay worker draws too.
class CStrokeGraphicsScope
{
public:
    explicit CStrokeGraphicsScope(HDC hdc);
    ~CStrokeGraphicsScope();
    // Puts the DC's own pen and raster operation back before other drawing
    // uses the DC inside the scope.
    static void RestoreDcPen(HDC hdc);
    // The scope's GDI+ graphics object when a scope is open on hdc on this
    // thread (made on first use), ready to draw; null otherwise. Figures
    // borrow it: a graphics object made on the DC for each one costs more
    // than drawing it.
    static Gdiplus::Graphics* GraphicsFor(HDC hdc);
    CStrokeGraphicsScope(const CStrokeGraphicsScope&) = delete;
    CStrokeGraphicsScope& operator=(const CStrokeGraphicsScope&) = delete;

private:
    bool m_bOwner;
};
