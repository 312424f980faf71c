#include "CrossFigure.h"
#include "MathConstants.h"

#include <algorithm>
#include <cmath>

namespace {

const double e = CCrossFigure::kTolerance;

bool Beyond(double v, double limit)
{
    return !(v >= -limit && v <= limit); // NaN counts as beyond
}

bool PointBeyond(const GeoPoint& p, double limit)
{
    return Beyond(p.x, limit) || Beyond(p.y, limit);
}

bool SegmentBeyond(const GeoSegment& s)
{
    return PointBeyond(s.start, CCrossFigure::kSegmentLimit) || PointBeyond(s.end, CCrossFigure::kSegmentLimit);
}

double Cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

// Ranges [a0, a1] and [b0, b1] (each in any order) are apart by more than e.
bool RangesApart(double a0, double a1, double b0, double b1)
{
    return std::max(a0, a1) + e < std::min(b0, b1) || std::max(b0, b1) + e < std::min(a0, a1);
}

// Ranges overlap by more than e.
bool RangesOverlap(double a0, double a1, double b0, double b1)
{
    return std::max(a0, a1) - std::min(b0, b1) > e && std::max(b0, b1) - std::min(a0, a1) > e;
}

bool Within(double v, double r0, double r1)
{
    return v >= std::min(r0, r1) - e && v <= std::max(r0, r1) + e;
}

GeoPoint MakePoint(double x, double y, double tag)
{
    GeoPoint p = {x, y, tag};
    return p;
}

} // namespace

void CopyGeoPoint(GeoPoint& dest, const GeoPoint& source)
{
    dest.x = source.x;
    dest.y = source.y;
    dest.tag = source.tag;
}

int CCrossFigure::IntersectSegments(const GeoSegment& a, const GeoSegment& b, GeoPoint& result)
{
    const GeoPoint& p1 = a.start;
    const GeoPoint& p2 = a.end;
    const GeoPoint& p3 = b.start;
    const GeoPoint& p4 = b.end;

    if (RangesApart(p1.x, p2.x, p3.x, p4.x) || RangesApart(p1.y, p2.y, p3.y, p4.y))
        return GEO_NONE;
    // Checked before the exact axis cases so that those cannot report points past the limits.
    if (SegmentBeyond(a) || SegmentBeyond(b))
        return GEO_REFUSED;

    // Exactly vertical against exactly horizontal: the crossing is exact.
    if (p1.x == p2.x && p3.y == p4.y && Within(p1.x, p3.x, p4.x) && Within(p3.y, p1.y, p2.y))
    {
        result = MakePoint(p1.x, p3.y, p1.tag);
        return GEO_ONE;
    }
    if (p3.x == p4.x && p1.y == p2.y && Within(p3.x, p1.x, p2.x) && Within(p1.y, p3.y, p4.y))
    {
        result = MakePoint(p3.x, p1.y, p1.tag);
        return GEO_ONE;
    }
    if (p1.x == p2.x && p3.x == p4.x && std::fabs(p1.x - p3.x) <= e && RangesOverlap(p1.y, p2.y, p3.y, p4.y))
        return GEO_OVERLAP;
    if (p1.y == p2.y && p3.y == p4.y && std::fabs(p1.y - p3.y) <= e && RangesOverlap(p1.x, p2.x, p3.x, p4.x))
        return GEO_OVERLAP;

    const double d1x = p2.x - p1.x, d1y = p2.y - p1.y;
    const double d2x = p4.x - p3.x, d2y = p4.y - p3.y;
    const double len1 = std::hypot(d1x, d1y);
    const double len2 = std::hypot(d2x, d2y);
    if (len1 < e || len2 < e)
        return GEO_REFUSED;

    const double wx = p4.x - p1.x, wy = p4.y - p1.y;
    const double c = Cross(d1x, d1y, d2x, d2y);
    if (std::fabs(c) / (len1 * len2) <= e)
    {
        const double wlen = std::hypot(wx, wy);
        const bool collinear = wlen == 0.0 || std::fabs(Cross(d2x, d2y, wx, wy)) / (len2 * wlen) <= e;
        if (!collinear)
            return GEO_NONE;
        // Compare on the axis along which a extends more.
        const bool useY = std::fabs(d1x) <= std::fabs(d1y);
        const double a1 = useY ? p1.y : p1.x, a2 = useY ? p2.y : p2.x;
        const double b1 = useY ? p3.y : p3.x, b2 = useY ? p4.y : p4.x;
        if (RangesApart(a1, a2, b1, b2))
            return GEO_NONE;
        if (RangesOverlap(a1, a2, b1, b2))
            return GEO_OVERLAP;
        if (std::fabs(a1 - b1) <= e || std::fabs(a1 - b2) <= e)
        {
            result = MakePoint(p1.x, p1.y, p1.tag);
            return GEO_ONE;
        }
        if (std::fabs(a2 - b1) <= e || std::fabs(a2 - b2) <= e)
        {
            result = MakePoint(p2.x, p2.y, p1.tag);
            return GEO_ONE;
        }
        return GEO_REFUSED;
    }

    // P1 + t d1 = P4 + s d2; a is measured from P1, b from P4 toward P3.
    const double t = Cross(wx, wy, d2x, d2y) / c;
    const double s = -Cross(wx, wy, d1x, d1y) / c;
    const double alongA = t * len1;
    const double alongB = s * len2;
    if (alongA < -e || alongA > len1 + e || alongB < -e || alongB > len2 + e)
        return GEO_NONE;
    const double x = p1.x + t * d1x;
    const double y = p1.y + t * d1y;
    if (Beyond(x, kSegmentLimit) || Beyond(y, kSegmentLimit))
        return GEO_REFUSED;
    result = MakePoint(x, y, p1.tag);
    return GEO_ONE;
}

int CCrossFigure::IntersectSegmentCircle(const GeoSegment& s, const GeoEllipse& circle, GeoCrossing& result)
{
    const GeoPoint& p1 = s.start;
    const GeoPoint& p2 = s.end;
    const GeoPoint& c = circle.centre;
    const double r = circle.radiusX;

    if (std::min(p1.x, p2.x) > c.x + r + e || std::max(p1.x, p2.x) < c.x - r - e ||
        std::min(p1.y, p2.y) > c.y + r + e || std::max(p1.y, p2.y) < c.y - r - e)
        return GEO_NONE;

    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    const double len2 = dx * dx + dy * dy;
    if (SegmentBeyond(s) || !(len2 >= e) || PointBeyond(c, kCentreLimit) || !(r >= e && r <= kCentreLimit))
        return GEO_REFUSED;

    // Foot of the perpendicular from the centre on the segment's line.
    const double v = -((p1.x - c.x) * dx + (p1.y - c.y) * dy) / len2;
    const double fx = p1.x + v * dx, fy = p1.y + v * dy;
    if (Beyond(fx, kSegmentLimit) || Beyond(fy, kSegmentLimit))
        return GEO_REFUSED;
    const double fc2 = (fx - c.x) * (fx - c.x) + (fy - c.y) * (fy - c.y);
    const double g = std::sqrt(fc2) - r;

    const bool useY = std::fabs(dx) <= std::fabs(dy);
    auto onSegment = [&](double x, double y) { return useY ? Within(y, p1.y, p2.y) : Within(x, p1.x, p2.x); };

    if (g > e)
        return GEO_NONE;
    if (g >= -e)
    {
        if (!onSegment(fx, fy))
            return GEO_NONE;
        result.first = MakePoint(fx, fy, c.tag);
        return GEO_ONE;
    }

    const double k = std::sqrt((r * r - fc2) / len2);
    const GeoPoint q1 = MakePoint(fx + k * dx, fy + k * dy, c.tag);
    const GeoPoint q2 = MakePoint(fx - k * dx, fy - k * dy, c.tag);
    if (PointBeyond(q1, kSegmentLimit) || PointBeyond(q2, kSegmentLimit))
        return GEO_REFUSED;
    const bool in1 = onSegment(q1.x, q1.y);
    const bool in2 = onSegment(q2.x, q2.y);
    if (in1 && in2)
    {
        result.first = q1;
        result.second = q2;
        return GEO_TWO;
    }
    if (in1 || in2)
    {
        result.first = in1 ? q1 : q2;
        return GEO_ONE;
    }
    return GEO_NONE;
}

int CCrossFigure::IntersectSegmentEllipse(const GeoSegment& s, const GeoEllipse& ellipse, GeoCrossing& result)
{
    double a = ellipse.angle;
    if (a <= -kPi)
        a += 2 * kPi;
    else if (a > kPi)
        a -= 2 * kPi;
    const double rx = ellipse.radiusX, ry = ellipse.radiusY;
    const GeoPoint& c = ellipse.centre;
    if (std::hypot(s.end.x - s.start.x, s.end.y - s.start.y) < e || SegmentBeyond(s) || PointBeyond(c, kCentreLimit) ||
        !(a > -kPi && a <= kPi) || !(rx >= e && rx <= kCentreLimit) || !(ry >= e && ry <= kCentreLimit))
        return GEO_REFUSED;

    const double ca = std::cos(a), sa = std::sin(a);
    auto toFrame = [&](const GeoPoint& p) {
        const double dx = p.x - c.x, dy = p.y - c.y;
        return MakePoint(ca * dx + sa * dy, (rx / ry) * (ca * dy - sa * dx), 0.0);
    };
    const GeoSegment moved = {toFrame(s.start), toFrame(s.end)};
    const GeoEllipse circle = {MakePoint(0.0, 0.0, 0.0), rx, rx, 0.0};
    GeoCrossing local = {};
    const int n = IntersectSegmentCircle(moved, circle, local);
    if (n <= 0)
        return n;

    auto fromFrame = [&](const GeoPoint& p) {
        const double y2 = (ry / rx) * p.y;
        return MakePoint(ca * p.x - sa * y2 + c.x, ca * y2 + sa * p.x + c.y, 0.0);
    };
    const GeoPoint first = fromFrame(local.first);
    const GeoPoint second = n == 2 ? fromFrame(local.second) : GeoPoint{};
    if (PointBeyond(first, kSegmentLimit) || (n == 2 && PointBeyond(second, kSegmentLimit)))
        return GEO_REFUSED;
    result.first = first;
    if (n == 2)
        result.second = second;
    return n;
}

int CCrossFigure::PointInBox(const GeoPoint& point, const GeoBox& box)
{
    // Truncation as the ints of the pointer would be, without overflowing an int.
    const double px = std::trunc(point.x), py = std::trunc(point.y);
    const double left = std::trunc(box.centre.x - box.halfWidth);
    const double top = std::trunc(box.centre.y - box.halfHeight);
    const double right = std::trunc(box.centre.x + box.halfWidth);
    const double bottom = std::trunc(box.centre.y + box.halfHeight);
    return (px >= left && px < right && py >= top && py < bottom) ? 1 : 0;
}

int CCrossFigure::PointInEllipseBox(double x, double y, const GeoEllipse& ellipse)
{
    const GeoBox box = {ellipse.centre, ellipse.radiusX, ellipse.radiusY};
    return PointInBox(MakePoint(x - 1, y - 1, 0.0), box);
}

int CCrossFigure::CrossSegments(const GeoSegment& a, const GeoSegment& b, GeoCrossing& dest)
{
    GeoPoint p = {};
    const int n = IntersectSegments(a, b, p);
    if (n <= 0)
        return 0;
    CopyGeoPoint(dest.first, p);
    return n;
}

int CCrossFigure::CrossSegmentEllipse(const GeoSegment& s, const GeoEllipse& ellipse, GeoCrossing& dest)
{
    GeoCrossing local = {};
    const int n = IntersectSegmentEllipse(s, ellipse, local);
    if (n <= 0)
        return 0;
    CopyGeoPoint(dest.first, local.first);
    if (n == 2)
        CopyGeoPoint(dest.second, local.second);
    return n;
}

int SegmentNearPoint(POINT& point, int x1, int y1, int x2, int y2, int tolerance)
{
    const double px = point.x, py = point.y, t = tolerance;
    const double l = px - t, r = px + t, top = py - t, bottom = py + t;
    const GeoSegment sides[4] = {
        {MakePoint(l, top, 0), MakePoint(r, top, 0)},
        {MakePoint(r, top, 0), MakePoint(r, bottom, 0)},
        {MakePoint(l, bottom, 0), MakePoint(r, bottom, 0)},
        {MakePoint(l, top, 0), MakePoint(l, bottom, 0)},
    };
    const GeoSegment line = {MakePoint(x1, y1, 0), MakePoint(x2, y2, 0)};
    CCrossFigure cross;
    for (const GeoSegment& side : sides)
    {
        GeoCrossing hit = {};
        if (cross.CrossSegments(line, side, hit) > 0)
        {
            point.x = static_cast<LONG>(hit.first.x);
            point.y = static_cast<LONG>(hit.first.y);
            return 1;
        }
    }
    return 0;
}
