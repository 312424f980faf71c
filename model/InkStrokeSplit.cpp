// The eraser's cut of strokes at its rectangle and the line erasers' runs.
#include "EraserSplit.h"

#include "BoardValues.h"
#include "EraseStamp.h"
#include "InkStrokePage.h"
#include "PenKinds.h"
#include "StrokeDrawing.h"
#include "UndoHistory.h"
#include "ViewState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

const int kEraserOp = 205;
// A crossing this close to a point of the line adds no point of its own.
const double kCrowdDistance = 2.0;

std::vector<InkPoint> gSplitBuffer;
int gLastHalfPenWidth = 0;

bool LayerPasses(int mask, int bits)
{
    return mask <= 0 || bits <= 0 || (mask & bits) != 0;
}

struct Pos
{
    double x, y;
};

struct Box
{
    double left, top, right, bottom;
    bool StrictlyInside(const Pos& p) const { return p.x > left && p.x < right && p.y > top && p.y < bottom; }
};

// Makes room for the next few points; the buffer keeps its size between cuts.
bool Reserve(size_t used, size_t strokePoints)
{
    try
    {
        if (gSplitBuffer.capacity() == 0)
            gSplitBuffer.reserve(strokePoints + 100);
        else if (gSplitBuffer.capacity() - used < 50)
            gSplitBuffer.reserve(gSplitBuffer.capacity() + strokePoints + 100);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}

// The crossings of a segment with the box edges, as fractions of its length.
std::vector<double> EdgeCrossings(const Pos& a, const Pos& b, const Box& g)
{
    const Pos corners[4] = {{g.left, g.top}, {g.right, g.top}, {g.right, g.bottom}, {g.left, g.bottom}};
    std::vector<double> out;
    const double len = EuclideanDistance(a.x, a.y, b.x, b.y);
    for (int e = 0; e < 4; ++e)
    {
        const Pos& c = corners[e];
        const Pos& d = corners[(e + 1) % 4];
        if (!SegmentsIntersect(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y))
            continue;
        double x, y;
        if (!SegmentIntersection(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, x, y))
            continue;
        out.push_back(std::min(1.0, std::max(0.0, EuclideanDistance(a.x, a.y, x, y) / len)));
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

double EuclideanDistance(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

double CrossProduct(double ax, double ay, double bx, double by, double cx, double cy)
{
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

bool SegmentsIntersect(double p1x, double p1y, double p2x, double p2y, double q1x, double q1y, double q2x, double q2y)
{
    const double d1 = CrossProduct(q1x, q1y, q2x, q2y, p1x, p1y);
    const double d2 = CrossProduct(q1x, q1y, q2x, q2y, p2x, p2y);
    const double d3 = CrossProduct(p1x, p1y, p2x, p2y, q1x, q1y);
    const double d4 = CrossProduct(p1x, p1y, p2x, p2y, q2x, q2y);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    auto onSegment = [](double ax, double ay, double bx, double by, double x, double y) {
        return std::min(ax, bx) <= x && x <= std::max(ax, bx) && std::min(ay, by) <= y && y <= std::max(ay, by);
    };
    return (d1 == 0 && onSegment(q1x, q1y, q2x, q2y, p1x, p1y)) ||
           (d2 == 0 && onSegment(q1x, q1y, q2x, q2y, p2x, p2y)) ||
           (d3 == 0 && onSegment(p1x, p1y, p2x, p2y, q1x, q1y)) || (d4 == 0 && onSegment(p1x, p1y, p2x, p2y, q2x, q2y));
}

bool SegmentIntersection(double p1x, double p1y, double p2x, double p2y, double q1x, double q1y, double q2x, double q2y,
                         double& x, double& y)
{
    const double rx = p2x - p1x, ry = p2y - p1y;
    const double sx = q2x - q1x, sy = q2y - q1y;
    const double denom = rx * sy - ry * sx;
    if (denom == 0)
        return false;
    const double t = ((q1x - p1x) * sy - (q1y - p1y) * sx) / denom;
    x = p1x + t * rx;
    y = p1y + t * ry;
    return true;
}

bool IsInsertedPointLive(int s)
{
    if (s >= 0 || s == gnEraseStamp || !undoRecorded)
        return true;
    // The redo part of the history: from the write position on while entries
    // are in use. A step recorded after the undo cut it off.
    int i = undoWriteIndex;
    for (int k = 0; k < UNDO_RING_SIZE; ++k)
    {
        const UndoRecord& r = undoRing[i];
        if (!r.inUse || r.opCode == UNDO_OP_EMPTY)
            break;
        if (r.opCode == kEraserOp && r.value == -s)
            return true;
        i = NextUndoIndex(i);
    }
    return false;
}

int GetLastSplitHalfPenWidth()
{
    return gLastHalfPenWidth;
}

void FreeEraserSplitBuffer()
{
    std::vector<InkPoint>().swap(gSplitBuffer);
}

int GetEraserSplitBufferCapacity()
{
    return static_cast<int>(gSplitBuffer.capacity());
}

// ---------------------------------------------------------------------------
// CInkStroke

// Out of memory anywhere in the cut leaves the stroke as it was.
bool CInkStroke::SplitStrokeByEraser(int left, int top, int right, int bottom, int stamp)
try
{
    if (!IsVisible(true) || IsInHiddenLayer() || m_bLocked == 1 ||
        !LayerPasses(BoardSelectionState.activeLayerMask, m_nLayerBits) || !HasVisiblePoint())
        return false;

    int half = GetScaledPenWidth(m_nPenWidth) / 2;
    if (GetPenKindRow(m_nPenType).twoColour)
        half = std::max(half, GetScaledPenWidth(m_nOutlineWidth) / 2);
    gLastHalfPenWidth = std::max(gLastHalfPenWidth, half);
    const Box g = {static_cast<double>(left - half), static_cast<double>(top - half), static_cast<double>(right + half),
                   static_cast<double>(bottom + half)};

    const int n = GetPointCount();
    const int16_t stored = static_cast<int16_t>(stamp);
    std::vector<Pos> pos(static_cast<size_t>(n));
    std::vector<char> inside(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i)
    {
        pos[i] = {ScaleCoord(m_points[i].x, 0), ScaleCoord(m_points[i].y, 1)};
        inside[i] = m_points[i].insertStamp >= 0 && g.StrictlyInside(pos[i]) ? 1 : 0;
    }

    // Screen position back to the stroke's own units.
    const double z = gnZoomPercent > 0 ? gnZoomPercent : 100;
    const double z0 = m_nZoomAtCreation != 0 ? m_nZoomAtCreation : 100;
    auto toStored = [&](double v, int axis) {
        const double s = axis == 0 ? m_dScaleX : m_dScaleY;
        const double o = axis == 0 ? m_dOffsetX : m_dOffsetY;
        const double raw = (v - z * o / 10000.0) * z0 / z * 100.0 / (s != 0 ? s : 100.0);
        return static_cast<int16_t>(std::lround(std::min(32767.0, std::max(-32768.0, raw))));
    };
    std::vector<InkPoint>& out = gSplitBuffer;
    out.clear();
    bool changed = false;
    auto insertPoint = [&](const Pos& at, int16_t pressure, bool on) {
        InkPoint q = {};
        q.x = toStored(at.x, 0);
        q.y = toStored(at.y, 1);
        q.pressure = pressure;
        q.insertStamp = stored;
        if (!on)
        {
            q.erased = 1;
            q.eraseStamp = stored;
        }
        out.push_back(q);
        changed = true;
    };
    // A pair at one position: where the visible line ends (on, off) or starts
    // again (off, on).
    auto insertPair = [&](const Pos& at, int16_t pressure, bool endsLine) {
        insertPoint(at, pressure, endsLine);
        insertPoint(at, pressure, !endsLine);
    };
    auto lerp = [](const Pos& a, const Pos& b, double t) { return Pos{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };

    // The segment a -> b as drawn before this cut: where it enters and leaves
    // the rectangle a pair is cut in, unless a point of the line is within
    // reach of the crossing already.
    auto cutSegment = [&](int a, int b) {
        const InkPoint& pa = m_points[a];
        const InkPoint& pb = m_points[b];
        if (pa.erased != 0 || pb.erased != 0)
            return;
        const Pos& A = pos[a];
        const Pos& B = pos[b];
        if (EuclideanDistance(A.x, A.y, B.x, B.y) <= 0)
            return;
        const bool aIn = inside[a] != 0, bIn = inside[b] != 0;
        if (aIn && bIn)
            return;
        const std::vector<double> ts = EdgeCrossings(A, B, g);
        if (ts.empty())
            return;
        const int16_t pressure = pb.pressure;
        if (!aIn && !bIn)
        {
            const Pos c0 = lerp(A, B, ts.front()), c1 = lerp(A, B, ts.back());
            const Pos mid = lerp(A, B, (ts.front() + ts.back()) / 2);
            if (EuclideanDistance(c0.x, c0.y, c1.x, c1.y) < kCrowdDistance || !g.StrictlyInside(mid))
                return; // only touched
            const bool entryCut = EuclideanDistance(A.x, A.y, c0.x, c0.y) >= kCrowdDistance;
            const bool exitCut = EuclideanDistance(B.x, B.y, c1.x, c1.y) >= kCrowdDistance;
            if (entryCut)
                insertPair(c0, pressure, true);
            if (exitCut)
                insertPair(c1, pressure, false);
            if (!entryCut && !exitCut && EuclideanDistance(A.x, A.y, mid.x, mid.y) >= kCrowdDistance &&
                EuclideanDistance(B.x, B.y, mid.x, mid.y) >= kCrowdDistance)
                insertPoint(mid, pressure, false); // both ends reach the edges: only a gap between them
            return;
        }
        if (!aIn)
        {
            const Pos c0 = lerp(A, B, ts.front());
            if (EuclideanDistance(A.x, A.y, c0.x, c0.y) >= kCrowdDistance)
                insertPair(c0, pressure, true);
        }
        else
        {
            const Pos c1 = lerp(A, B, ts.back());
            if (EuclideanDistance(B.x, B.y, c1.x, c1.y) >= kCrowdDistance)
                insertPair(c1, pressure, false);
        }
    };

    int previous = -1;
    for (int i = 0; i < n; ++i)
    {
        if (!Reserve(out.size(), static_cast<size_t>(n)))
            return false; // no memory: the stroke stays as it was
        InkPoint p = m_points[i];
        if (p.insertStamp < 0)
        {
            // Taken back with an undone step: kept while that step can come again.
            if (IsInsertedPointLive(p.insertStamp))
                out.push_back(p);
            else
                changed = true;
            continue;
        }
        if (previous >= 0)
            cutSegment(previous, i);
        previous = i;
        if (inside[i])
        {
            if (p.insertStamp == stored && stamp != 0)
            {
                // Cut in earlier in this same step and swallowed now: no undo
                // needs it.
                changed = true;
                continue;
            }
            if (p.erased == 0)
            {
                p.erased = 1;
                p.eraseStamp = stored;
                changed = true;
            }
        }
        p.mark = 0;
        out.push_back(p);
    }
    if (!changed)
        return false;
    m_points.assign(out.begin(), out.end());
    SetChanged();
    return true;
}
catch (const std::bad_alloc&)
{
    return false;
}

int CInkStroke::DeleteTouchedLine(int left, int top, int right, int bottom, int stamp, int mode)
{
    if (!IsVisible(true) || IsInHiddenLayer() || !LayerPasses(BoardSelectionState.activeLayerMask, m_nLayerBits))
        return 0;
    const int16_t stored = static_cast<int16_t>(stamp);
    if (mode == 2)
    {
        bool any = false;
        for (InkPoint& p : m_points)
        {
            if (p.mark == 1 && p.erased == 0)
            {
                p.erased = 1;
                p.eraseStamp = stored;
                any = true;
            }
        }
        if (any)
            SetChanged();
        return any ? 2 : 0;
    }

    const int grow = GetScaledPenWidth(m_nPenWidth) / 2;
    const RECT r = {left - grow, top - grow, right + grow, bottom + grow};
    const int n = GetPointCount();
    int hit = -1;
    for (int i = 0; i < n && hit < 0; ++i)
    {
        const InkPoint& p = m_points[i];
        if (p.erased != 0 || p.insertStamp < 0)
            continue;
        const POINT pt = {ScaleCoordInt(p.x, 0), ScaleCoordInt(p.y, 1)};
        if (PtInRect(&r, pt))
            hit = i;
    }
    if (hit < 0)
        return 0;
    if (mode == 6)
        return m_points[hit].mark == 1 ? 7 : 6;
    int first = hit, last = hit;
    while (first > 0 && m_points[first - 1].erased == 0)
        --first;
    while (last + 1 < n && m_points[last + 1].erased == 0)
        ++last;
    if (mode == 1)
    {
        for (int i = first; i <= last; ++i)
            m_points[i].mark = 1;
        return 1;
    }
    if (mode != 3)
        return 0;
    for (int i = first; i <= last; ++i)
    {
        m_points[i].erased = 1;
        m_points[i].eraseStamp = stored;
    }
    SetChanged();
    return 3;
}

void CInkStroke::DrawMarkedSegments(HDC hdc) const
{
    if (hdc == NULL)
        return;
    const int n = GetPointCount();
    int last = -1;
    for (int i = n - 1; i >= 0 && last < 0; --i)
    {
        if (m_points[i].mark == 1)
            last = i;
    }
    if (last < 0)
        return;
    auto onScreen = [this](const InkPoint& p) {
        return POINT{ScaleCoordInt(p.x, 0) - gnDrawOffsetX, ScaleCoordInt(p.y, 1) - gnDrawOffsetY};
    };
    // Steps of 10 pixels or less are gathered into one segment from the
    // anchor, which keeps the feedback of a dense stroke to a few XOR lines;
    // the same marks drawn again take it away exactly.
    InkSegmentParams params = {};
    params.hdc = hdc;
    params.width = 2 * GetScaledPenWidth(m_nPenWidth);
    params.color = RGB(255, 255, 255);
    params.rop = R2_XORPEN;
    params.flags = SEGMENT_COMPLETE;
    int anchor = -1;
    for (int i = 0; i < last; ++i)
    {
        if (m_points[i].mark != 1 || m_points[i + 1].mark != 1)
            continue;
        if (anchor < 0)
            anchor = i;
        const POINT from = onScreen(m_points[anchor]);
        const POINT to = onScreen(m_points[i + 1]);
        if (i + 1 != last && std::abs(to.x - from.x) + std::abs(to.y - from.y) <= 10)
            continue;
        params.a = to;
        params.b = from;
        params.pressure = m_points[i + 1].pressure;
        DrawSegment(params);
        anchor = i + 1;
    }
}

// ---------------------------------------------------------------------------
// CInkStrokeList and CInkStrokePage

bool CInkStrokeList::SplitStrokesByEraser(int left, int top, int right, int bottom, int stamp)
{
    bool any = false;
    for (CInkStroke* s = GetHead(); s != nullptr; s = s->m_pNext)
    {
        if (s->SplitStrokeByEraser(left, top, right, bottom, stamp))
            any = true;
    }
    return any;
}

bool CInkStrokeList::DeleteTouchedLine(HDC hdc, int left, int top, int right, int bottom, int stamp, int mode)
{
    auto dropMarks = [&](CInkStroke* keep) {
        for (CInkStroke* s = GetHead(); s != nullptr; s = s->m_pNext)
        {
            if (s == keep || !s->HasMarkedPoints())
                continue;
            s->DrawMarkedSegments(hdc);
            s->ClearPointMarks();
        }
    };
    if (mode == 2 || mode == 3)
    {
        for (CInkStroke* s = GetHead(); s != nullptr; s = s->m_pNext)
        {
            if (s->DeleteTouchedLine(left, top, right, bottom, stamp, mode) != 0)
            {
                dropMarks(nullptr);
                return true;
            }
        }
        return false;
    }
    if (mode == 6)
    {
        for (CInkStroke* s = GetHead(); s != nullptr; s = s->m_pNext)
        {
            if (s->DeleteTouchedLine(left, top, right, bottom, stamp, 6) != 0)
                return true;
        }
        return false;
    }
    if (mode != 1)
        return false;
    for (CInkStroke* s = GetHead(); s != nullptr; s = s->m_pNext)
    {
        const int touched = s->DeleteTouchedLine(left, top, right, bottom, stamp, 6);
        if (touched == 7)
            return true; // already marked: the mark stays
        if (touched != 6)
            continue;
        dropMarks(nullptr);
        s->DeleteTouchedLine(left, top, right, bottom, stamp, 1);
        s->DrawMarkedSegments(hdc);
        return true;
    }
    dropMarks(nullptr);
    return false;
}

bool CInkStrokePage::SplitStrokesByEraser(int pageIndex, HDC, int left, int top, int right, int bottom, int stamp)
{
    CInkStrokeList* list = GetPageList(pageIndex);
    gLastHalfPenWidth = 0;
    if (list == nullptr)
        return false;
    const bool any = list->SplitStrokesByEraser(left, top, right, bottom, stamp);
    if (any)
        SetModified(pageIndex);
    return any;
}

bool CInkStrokePage::DeleteTouchedLine(int pageIndex, HDC hdc, int left, int top, int right, int bottom, int stamp,
                                       int mode)
{
    CInkStrokeList* list = GetPageList(pageIndex);
    if (list == nullptr)
        return false;
    const bool any = list->DeleteTouchedLine(hdc, left, top, right, bottom, stamp, mode);
    if (any && (mode == 2 || mode == 3))
        SetModified(pageIndex);
    return any;
}
