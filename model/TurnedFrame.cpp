#include "TurnedFrame.h"
#include "MathConstants.h"

#include <cmath>
#include <utility>

namespace {

int ResizeCursorBase = 2; // the top edge of an upright frame

struct Frame
{
    int cx, cy;
    int left, top, right, bottom;
};

Frame MakeFrame(int left, int top, int right, int bottom, int width, int height)
{
    Frame f;
    f.cx = (left + right) / 2;
    f.cy = (top + bottom) / 2;
    f.left = f.cx - width / 2;
    f.right = f.left + width;
    f.top = f.cy - height / 2;
    f.bottom = f.top + height;
    if (f.left > f.right)
        std::swap(f.left, f.right);
    if (f.top > f.bottom)
        std::swap(f.top, f.bottom);
    return f;
}

double TurnRadians(int angle)
{
    return -angle * kPi / 180.0;
}

// Index of the resize cursor for an edge whose normal points at angle degrees.
int PickResizeIndex(int angle, int t)
{
    int a = angle;
    if (a < 0)
        a += 360;
    if (a < t)
        return 0;
    if (a < 90 - t)
        return 1;
    if (a < 90 + t)
        return 2;
    if (a < 180 - t)
        return 3;
    if (a < 180 + t)
        return 0;
    if (a < 270 - t)
        return 1;
    if (a < 270 + t)
        return 2;
    if (a < 360 - t)
        return 3;
    return 0;
}

// The cursor base follows the angle at every test, so edges and corners tested
// before the top edge still get the cursor that fits the frame as turned.
int UpdateCursorBase(int angle)
{
    ResizeCursorBase = PickResizeIndex(90 - angle, 20);
    return ResizeCursorBase;
}

} // namespace

bool InFrameHandle(int x, int y, const POINT& at, int h)
{
    return x >= at.x - h && x < at.x + h && y >= at.y - h && y < at.y + h;
}

void RotatePoint(int x, int y, int cx, int cy, POINT& out, double angle)
{
    const double dx = x - cx, dy = y - cy;
    const double r = std::hypot(std::fabs(dx), std::fabs(dy));
    const double a = std::atan2(dy, dx) + angle;
    out.x = static_cast<LONG>(cx + r * std::cos(a));
    out.y = static_cast<LONG>(cy + r * std::sin(a));
}

void RotatePointPair(int x, int y, int cx, int cy, POINT out[2], double angle)
{
    const double dx = x - cx, dy = y - cy;
    const double r = std::hypot(std::fabs(dx), std::fabs(dy));
    const double a = std::atan2(dy, dx) + angle;
    out[0].x = static_cast<LONG>(cx + r * std::cos(a));
    out[0].y = static_cast<LONG>(cy + r * std::sin(a));
    out[1].x = static_cast<LONG>(cx - r * std::cos(a));
    out[1].y = static_cast<LONG>(cy - r * std::sin(a));
}

int ChooseResizeCursor(int angle, int tolerance, int index)
{
    if (index < 0)
        index = PickResizeIndex(angle, tolerance);
    index %= 4;
    if (index < 0)
        index += 4;
    static const LPCSTR cursors[4] = {IDC_SIZEWE, IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW};
    SetCursor(LoadCursorA(nullptr, cursors[index]));
    return index;
}

int GetResizeCursorBase()
{
    return ResizeCursorBase;
}

void SetResizeCursorBase(int index)
{
    ResizeCursorBase = index;
}

int HitTestTurnedEdge(int left, int top, int right, int bottom, int x, int y, int angle, int width, int height,
                      int edge, int h)
{
    if (edge == 10)
        edge = 0;
    if (edge < 0 || edge > 4)
        return 0;
    const Frame f = MakeFrame(left, top, right, bottom, width, height);
    int l = f.left, t = f.top, r = f.right, b = f.bottom;
    switch (edge)
    {
    case 1:
        t = f.top - h;
        b = f.top + h;
        break;
    case 2:
        l = f.right - h;
        r = f.right + h;
        break;
    case 3:
        t = f.bottom - h;
        b = f.bottom + h;
        break;
    case 4:
        l = f.left - h;
        r = f.left + h;
        break;
    default:
        break;
    }
    const double turn = TurnRadians(angle);
    POINT band[4];
    RotatePoint(l, t, f.cx, f.cy, band[0], turn);
    RotatePoint(r, t, f.cx, f.cy, band[1], turn);
    RotatePoint(r, b, f.cx, f.cy, band[2], turn);
    RotatePoint(l, b, f.cx, f.cy, band[3], turn);
    HRGN region = CreatePolygonRgn(band, 4, WINDING);
    if (!region)
        return 0;
    const bool hit = PtInRegion(region, x, y) != FALSE;
    DeleteObject(region);
    if (!hit)
        return 0;
    if (edge >= 1)
    {
        const int base = UpdateCursorBase(angle);
        // Top and bottom take the base cursor, left and right the one across it.
        ChooseResizeCursor(0, 0, base + ((edge == 1 || edge == 3) ? 0 : 2));
    }
    return 1;
}

int HitTestTurnedCorner(int left, int top, int right, int bottom, int x, int y, int angle, int width, int height,
                        int corner, int h)
{
    if (corner < 1 || corner > 4)
        return 0;
    const Frame f = MakeFrame(left, top, right, bottom, width, height);
    const int cornerX = (corner == 1 || corner == 4) ? f.left : f.right;
    const int cornerY = (corner == 1 || corner == 2) ? f.top : f.bottom;
    POINT at;
    RotatePoint(cornerX, cornerY, f.cx, f.cy, at, TurnRadians(angle < 0 ? 0 : angle));
    if (!InFrameHandle(x, y, at, h))
        return 0;
    const int base = UpdateCursorBase(angle < 0 ? 0 : angle);
    ChooseResizeCursor(0, 0, base + ((corner == 1 || corner == 3) ? 3 : 1));
    return 1;
}
