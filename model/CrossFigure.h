// Crossing points of segments, circles and turned ellipses, in double precision.
// Every test works with an absolute tolerance of 1e-7 and refuses coordinates so
// large that the arithmetic would lose that tolerance.
#pragma once

#include <windows.h>

struct GeoPoint
{
    double x;
    double y;
    double tag; // carried unchanged into results
};

struct GeoSegment
{
    GeoPoint start;
    GeoPoint end;
};

// A circle is an ellipse whose radiusX is the radius; radiusY and angle are not read.
struct GeoEllipse
{
    GeoPoint centre;
    double radiusX;
    double radiusY;
    double angle; // radians
};

struct GeoBox
{
    GeoPoint centre;
    double halfWidth;
    double halfHeight;
};

struct GeoCrossing
{
    GeoPoint first;
    GeoPoint second; // filled only when two points were found
};

// Results of the crossing operations.
enum GeoCrossResult
{
    GEO_OVERLAP = -2, // collinear segments overlapping by more than the tolerance
    GEO_REFUSED = -1, // out of limits, degenerate, or an ambiguous touch
    GEO_NONE = 0,
    GEO_ONE = 1,
    GEO_TWO = 2,
};

class CCrossFigure
{
public:
    static constexpr double kTolerance = 1e-7;
    static constexpr double kSegmentLimit = 2e9; // segment coordinates and results
    static constexpr double kCentreLimit = 1e9;  // circle and ellipse centres, radii

    CCrossFigure() = default;
    virtual ~CCrossFigure() = default;

    // Segment a against segment b; the result carries the tag of a's start.
    int IntersectSegments(const GeoSegment& a, const GeoSegment& b, GeoPoint& result);
    // The results carry the circle centre's tag.
    int IntersectSegmentCircle(const GeoSegment& s, const GeoEllipse& circle, GeoCrossing& result);
    // The results carry the tag 0.
    int IntersectSegmentEllipse(const GeoSegment& s, const GeoEllipse& ellipse, GeoCrossing& result);

    // 1 when the point, truncated to ints, lies in the box (right and bottom edges excluded).
    int PointInBox(const GeoPoint& point, const GeoBox& box);
    // PointInBox of (x - 1, y - 1) against the ellipse's bounding box.
    int PointInEllipseBox(double x, double y, const GeoEllipse& ellipse);

    // As above, but the points reach dest only for a positive result, and any result of
    // 0 or below comes back as 0.
    int CrossSegments(const GeoSegment& a, const GeoSegment& b, GeoCrossing& dest);
    int CrossSegmentEllipse(const GeoSegment& s, const GeoEllipse& ellipse, GeoCrossing& dest);
};

void CopyGeoPoint(GeoPoint& dest, const GeoPoint& source);

// Crosses the segment (x1, y1)-(x2, y2) with the sides of the square of half-size
// tolerance around point (top, right, bottom, left). At the first side crossed the
// point takes that crossing (truncated) and the result is 1; otherwise 0.
int SegmentNearPoint(POINT& point, int x1, int y1, int x2, int y2, int tolerance);
