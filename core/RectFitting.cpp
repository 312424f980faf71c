#include "RectFitting.h"

#include "DisplaySelection.h"
#include "GlobalState.h"
#include "ViewState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

int gnCascadeStepX = 50;
int gnCascadeStepY = 50;
BoardDragRectangle BoardDragRect = {0.0, 0.0, 0.0, 0.0};

namespace {

const int kCascadeStart = 50;

// Quarter of the next paste per page, filled with 1 by the first placement.
unsigned char gPastePositions[PASTE_POSITION_PAGES];
bool gbPastePositionsReset = true;

int RectWidth(const RECT& r)
{
    return r.right - r.left;
}
int RectHeight(const RECT& r)
{
    return r.bottom - r.top;
}

int Rounded(double v)
{
    return static_cast<int>(v + 0.5);
}

// A start coordinate before 0 becomes 0; one whose far edge passes the limit
// is moved back so that the far edge lies on it.
int ClampIntoBoard(int start, int size, int limit)
{
    if (start < 0)
        start = 0;
    if (start + size > limit)
        start = limit - size;
    return start;
}

int BoardWidth()
{
    return std::abs(gnBoardWidth);
}
int BoardHeight()
{
    return std::abs(gnBoardHeight);
}

// The smaller of the two ratios; a size without area is not scaled.
double FitScale(double availW, double availH, double w, double h)
{
    if (w <= 0.0 || h <= 0.0)
        return 1.0;
    return std::min(availW / w, availH / h);
}

int PasteIndex(int page)
{
    if (page < 0)
        return 0;
    return std::min(page, PASTE_POSITION_PAGES - 1);
}

} // namespace

void GetDrawingAreaRect(RECT& out)
{
    SetRect(&out, 0, 0, BoardWidth(), BoardHeight());
}

void FitSizeCentered(double width, double height, const RECT& box, RECT& out)
{
    const double bw = RectWidth(box), bh = RectHeight(box);
    const double s = FitScale(bw, bh, width, height);
    out.left = box.left + static_cast<int>(bw - width * s) / 2;
    out.top = box.top + static_cast<int>(bh - height * s) / 2;
    out.right = out.left + static_cast<int>(width * s);
    out.bottom = out.top + static_cast<int>(height * s);
}

void FitSizeTopLeft(double width, double height, const RECT& box, RECT& out)
{
    const double s = FitScale(RectWidth(box), RectHeight(box), width, height);
    out.left = box.left;
    out.top = box.top;
    out.right = box.left + static_cast<int>(width * s);
    out.bottom = box.top + static_cast<int>(height * s);
}

void FitRectInside(const RECT& rect, const RECT& bounds, RECT& out)
{
    int w = RectWidth(rect), h = RectHeight(rect);
    const int bw = RectWidth(bounds), bh = RectHeight(bounds);
    if (bw < w || bh < h)
    {
        RECT fitted;
        FitSizeTopLeft(w, h, bounds, fitted);
        w = RectWidth(fitted);
        h = RectHeight(fitted);
    }
    const int x = ClampIntoBoard((bw - w) / 2, w, BoardWidth());
    const int y = ClampIntoBoard((bh - h) / 2, h, BoardHeight());
    SetRect(&out, x, y, x + w, y + h);
}

void FitRectPercent(const RECT& rect, const RECT& bounds, RECT& out, int percent)
{
    const int w = RectWidth(rect), h = RectHeight(rect);
    const int aw = percent * RectWidth(bounds) / 100;
    const int ah = percent * RectHeight(bounds) / 100;
    const double s = FitScale(aw, ah, w, h);
    const int nw = Rounded(w * s), nh = Rounded(h * s);
    const int x = ClampIntoBoard((RectWidth(bounds) - aw) / 2 + (aw - nw) / 2, nw, BoardWidth());
    const int y = ClampIntoBoard((RectHeight(bounds) - ah) / 2 + (ah - nh) / 2, nh, BoardHeight());
    SetRect(&out, x, y, x + nw, y + nh);
}

void ScaleRectToFit(const RECT& rect, const RECT& box, RECT& out, int mode)
{
    double w = RectWidth(rect), h = RectHeight(rect);
    const double bw = RectWidth(box), bh = RectHeight(box);
    bool scale = true;
    if (mode == 4)
        scale = (w >= bw || h >= bh) && bw >= 10.0 && bh >= 10.0;
    if (scale && w > 0.0 && h > 0.0)
    {
        const double f = (bh / h < bw / w) ? bh / h : bw / w;
        w *= f;
        h *= f;
    }
    SetRect(&out, box.left, box.top, box.left + static_cast<int>(w), box.top + static_cast<int>(h));
}

void PlaceRectInBounds(const RECT& rect, const RECT& bounds, RECT& out)
{
    if (RectWidth(rect) < RectWidth(bounds) && RectHeight(rect) < RectHeight(bounds))
        FitRectInside(rect, bounds, out);
    else
        out = rect;
}

void NextCascadeRect(const RECT& rect, const RECT& bounds, RECT& out)
{
    if (gnCascadeStepX == 0)
        gnCascadeStepX = kCascadeStart;
    if (gnCascadeStepY == 0)
        gnCascadeStepY = kCascadeStart;
    if (rect.right + gnCascadeStepX > RectWidth(bounds))
    {
        gnCascadeStepX = kCascadeStart;
        gnCascadeStepY += 250;
    }
    if (rect.bottom + gnCascadeStepY > RectHeight(bounds))
        gnCascadeStepY = kCascadeStart;
    if (RectWidth(rect) == RectWidth(bounds))
        gnCascadeStepX = 0;
    if (RectHeight(rect) == RectHeight(bounds))
        gnCascadeStepY = 0;

    out = rect;
    OffsetRect(&out, gnCascadeStepX + gnScrollX, gnCascadeStepY + gnScrollY);
    if (gnCascadeStepX != 0)
        gnCascadeStepX += 350;
}

void PlacePastedRect(const RECT& rect, const RECT& bounds, RECT& out)
{
    if (gbPastePositionsReset)
    {
        std::fill(std::begin(gPastePositions), std::end(gPastePositions), 1);
        gbPastePositionsReset = false;
    }
    const int w = RectWidth(rect), h = RectHeight(rect);
    const int hw = RectWidth(bounds) / 2, hh = RectHeight(bounds) / 2;
    const double s = FitScale(hw, hh, w, h);

    unsigned char& position = gPastePositions[PasteIndex(GetPageNumber())];
    int qx = 0, qy = 0;
    switch (position)
    {
    case 2:
        qx = hw;
        break;
    case 3:
        qy = hh;
        break;
    case 4:
        qx = hw;
        qy = hh;
        break;
    default:
        break;
    }
    position = static_cast<unsigned char>(position >= 4 || position < 1 ? 1 : position + 1);

    const int nw = Rounded(w * s), nh = Rounded(h * s);
    const int x = ClampIntoBoard(qx + (hw - nw) / 2, nw, BoardWidth());
    const int y = ClampIntoBoard(qy + (hh - nh) / 2, nh, BoardHeight());
    SetRect(&out, x, y, x + nw, y + nh);
}

void ResetPastePosition(int page)
{
    gPastePositions[PasteIndex(page)] = 1;
}

void FitRectToMonitor(RECT& rect, int marginX, int marginY, BOOL useDrawingArea)
{
    const CRect monitor =
        GetMonitorAreaInTbPos(static_cast<int>(BoardDragRect.x1), static_cast<int>(BoardDragRect.y1), useDrawingArea);
    const int w = RectWidth(rect), h = RectHeight(rect);
    RECT box = monitor;
    InflateRect(&box, -marginX, -marginY);
    float s = static_cast<float>(FitScale(RectWidth(box), RectHeight(box), w, h));
    if (s < 1.0f)
    {
        box = monitor;
        s = static_cast<float>(FitScale(RectWidth(box), RectHeight(box), w, h));
    }
    const int nw = static_cast<int>(w * s), nh = static_cast<int>(h * s);

    int x = box.left + (box.right - nw - box.left) / 2;
    if (x < box.left)
        x = box.left;
    if (x + nw > box.right)
        x = box.right - nw;
    int y = box.top + (box.bottom - nh - box.top) / 2;
    if (y < box.top)
        y = box.top;
    if (y + nh > box.bottom)
        y = box.bottom - nh;
    SetRect(&rect, x, y, x + nw, y + nh);
}

int ScaleByZoom(int value, int mode)
{
    if (gdPageLoadScale == 1.0)
        return value;
    const double product = value * gdPageLoadScale;
    if (mode == 1)
        return static_cast<int>(std::ceil(product));
    return static_cast<int>(std::floor(product + 0.5));
}

int ToBool(int value)
{
    return value != 0 ? 1 : 0;
}

int TestFlagBit(int flags, int bit)
{
    if (bit <= 0 || flags < 0)
        return 0;
    if (bit > 31)
        return -1; // beyond the bits of a positive flag word
    return (static_cast<unsigned>(flags) & (1u << (bit - 1))) != 0 ? bit : -1;
}

void GrowRectByPoint(int x, int y, int& left, int& top, int& right, int& bottom, int margin, bool useMargin)
{
    const int m = useMargin ? margin : 0;
    left = std::min(left, x - m);
    top = std::min(top, y - m);
    right = std::max(right, x + m);
    bottom = std::max(bottom, y + m);
}

void GrowRectBySegment(int x1, int y1, int x2, int y2, int& left, int& top, int& right, int& bottom, int margin,
                       bool useMargin)
{
    GrowRectByPoint(x1, y1, left, top, right, bottom, margin, useMargin);
    GrowRectByPoint(x2, y2, left, top, right, bottom, margin, useMargin);
}

void SwapInt(int& a, int& b)
{
    std::swap(a, b);
}
void SwapDouble(double& a, double& b)
{
    std::swap(a, b);
}
