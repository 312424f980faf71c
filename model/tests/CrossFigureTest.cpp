#include "CrossFigure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

GeoPoint P(double x, double y, double tag = 0)
{
    return GeoPoint{x, y, tag};
}

GeoSegment S(double x1, double y1, double x2, double y2, double tag = 0)
{
    return GeoSegment{P(x1, y1, tag), P(x2, y2)};
}

GeoEllipse E(double cx, double cy, double rx, double ry, double angle, double tag = 0)
{
    return GeoEllipse{P(cx, cy, tag), rx, ry, angle};
}

struct SegmentCase
{
    const char* name;
    GeoSegment a;
    GeoSegment b;
    int result;
    double x;
    double y;
};

const SegmentCase kSegmentCases[] = {
    {"diagonals cross", S(0, 0, 10, 10), S(0, 10, 10, 0), 1, 5, 5},
    {"horizontal against vertical is exact", S(0, 5, 10, 5), S(3, 0, 3, 10), 1, 3, 5},
    {"vertical against horizontal is exact", S(3, 0, 3, 10), S(0, 5, 10, 5), 1, 3, 5},
    {"touch at an end point", S(0, 0, 10, 0), S(10, 0, 15, 7), 1, 10, 0},
    {"lines cross beyond the segments", S(0, 0, 4, 4), S(0, 10, 10, 0), 0, 0, 0},
    {"collinear touch at the first end", S(0, 0, 10, 10), S(-5, -5, 0, 0), 1, 0, 0},
    {"collinear touch at the second end", S(0, 0, 10, 10), S(10, 10, 20, 20), 1, 10, 10},
    {"collinear vertical touch", S(0, 0, 0, 5), S(0, 5, 0, 10), 1, 0, 5},
    {"collinear overlap", S(0, 0, 10, 10), S(5, 5, 15, 15), -2, 0, 0},
    {"horizontal overlap", S(0, 0, 10, 0), S(5, 0, 20, 0), -2, 0, 0},
    {"vertical overlap", S(4, 0, 4, 10), S(4, 2, 4, 3), -2, 0, 0},
    {"parallel one unit apart", S(0, 0, 10, 0), S(0, 1, 10, 1), 0, 0, 0},
    {"parallel diagonals", S(0, 0, 10, 10), S(0, 1, 10, 11), 0, 0, 0},
    {"collinear but apart", S(0, 0, 10, 10), S(12, 12, 20, 20), 0, 0, 0},
    {"boxes apart", S(0, 0, 1, 1), S(5, 5, 6, 7), 0, 0, 0},
    {"zero length", S(5, 5, 5, 5), S(0, 10, 10, 0), -1, 0, 0},
    {"zero length second", S(0, 10, 10, 0), S(5, 5, 5, 5), -1, 0, 0},
    {"coordinate of 3e9", S(0, 0, 3e9, 3e9), S(0, 10, 10, 0), -1, 0, 0},
    {"axis-parallel beyond the limit", S(3e9, 0, 3e9, 10), S(0, 5, 3e9, 5), -1, 0, 0},
};

class SegmentCrossing : public ::testing::TestWithParam<SegmentCase>
{
};

TEST_P(SegmentCrossing, ResultAndPoint)
{
    const SegmentCase& c = GetParam();
    CCrossFigure cross;
    GeoPoint result = P(-1, -1, -1);
    EXPECT_EQ(c.result, cross.IntersectSegments(c.a, c.b, result)) << c.name;
    if (c.result == 1)
    {
        EXPECT_NEAR(c.x, result.x, 1e-9) << c.name;
        EXPECT_NEAR(c.y, result.y, 1e-9) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SegmentCrossing, ::testing::ValuesIn(kSegmentCases));

TEST(CrossFigure, SegmentResultCarriesTagOfFirstStart)
{
    CCrossFigure cross;
    GeoPoint result = {};
    GeoSegment a = S(0, 0, 10, 10, 42);
    GeoSegment b = S(0, 10, 10, 0, 7);
    ASSERT_EQ(1, cross.IntersectSegments(a, b, result));
    EXPECT_EQ(42, result.tag);
    // The exact axis case too.
    ASSERT_EQ(1, cross.IntersectSegments(S(3, 0, 3, 10, 5), S(0, 5, 10, 5, 6), result));
    EXPECT_EQ(5, result.tag);
}

TEST(CrossFigure, VerticalHorizontalCrossingIsExactAtOddPositions)
{
    CCrossFigure cross;
    GeoPoint result = {};
    ASSERT_EQ(1, cross.IntersectSegments(S(0.1, 0.3, 1e6 + 0.7, 0.3), S(12345.678, -9, 12345.678, 9), result));
    EXPECT_EQ(12345.678, result.x);
    EXPECT_EQ(0.3, result.y);
}

struct CircleCase
{
    const char* name;
    GeoSegment s;
    GeoEllipse circle;
    int result;
    double x1, y1, x2, y2;
};

const CircleCase kCircleCases[] = {
    {"tangent touches at the foot", S(-10, 5, 10, 5), E(0, 0, 5, 0, 0), 1, 0, 5, 0, 0},
    {"passes through, forward point first", S(-10, 0, 10, 0), E(0, 0, 5, 0, 0), 2, 5, 0, -5, 0},
    {"passes through backwards", S(10, 0, -10, 0), E(0, 0, 5, 0, 0), 2, -5, 0, 5, 0},
    {"ends inside", S(0, 0, 10, 0), E(0, 0, 5, 0, 0), 1, 5, 0, 0, 0},
    {"vertical through", S(3, -10, 3, 10), E(3, 0, 5, 0, 0), 2, 3, 5, 3, -5},
    {"misses", S(-10, 6, 10, 6), E(0, 0, 5, 0, 0), 0, 0, 0, 0, 0},
    {"wholly inside", S(-1, 0, 1, 0), E(0, 0, 5, 0, 0), 0, 0, 0, 0, 0},
    {"far away", S(100, 100, 110, 100), E(0, 0, 5, 0, 0), 0, 0, 0, 0, 0},
    {"zero length", S(1, 1, 1, 1), E(0, 0, 5, 0, 0), -1, 0, 0, 0, 0},
    {"radius zero", S(-10, 0, 10, 0), E(0, 0, 0, 0, 0), -1, 0, 0, 0, 0},
    {"radius beyond the limit", S(-10, 0, 10, 0), E(0, 0, 2e9, 0, 0), -1, 0, 0, 0, 0},
    {"centre beyond the limit", S(1.5e9 - 10, 0, 1.5e9 + 10, 0), E(1.5e9, 0, 5, 0, 0), -1, 0, 0, 0, 0},
};

class CircleCrossing : public ::testing::TestWithParam<CircleCase>
{
};

TEST_P(CircleCrossing, ResultAndPoints)
{
    const CircleCase& c = GetParam();
    CCrossFigure cross;
    GeoCrossing r = {};
    ASSERT_EQ(c.result, cross.IntersectSegmentCircle(c.s, c.circle, r)) << c.name;
    if (c.result >= 1)
    {
        EXPECT_NEAR(c.x1, r.first.x, 1e-9) << c.name;
        EXPECT_NEAR(c.y1, r.first.y, 1e-9) << c.name;
    }
    if (c.result == 2)
    {
        EXPECT_NEAR(c.x2, r.second.x, 1e-9) << c.name;
        EXPECT_NEAR(c.y2, r.second.y, 1e-9) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CircleCrossing, ::testing::ValuesIn(kCircleCases));

TEST(CrossFigure, CircleResultsCarryCircleTag)
{
    CCrossFigure cross;
    GeoCrossing r = {};
    ASSERT_EQ(2, cross.IntersectSegmentCircle(S(-10, 0, 10, 0, 3), E(0, 0, 5, 0, 0, 9), r));
    EXPECT_EQ(9, r.first.tag);
    EXPECT_EQ(9, r.second.tag);
}

TEST(CrossFigure, EllipseUprightAndTurned)
{
    CCrossFigure cross;
    GeoCrossing r = {};
    const double pi = 3.14159265358979323846;

    // Upright ellipse 40 x 20 about (100, 50).
    ASSERT_EQ(2, cross.IntersectSegmentEllipse(S(50, 50, 150, 50, 4), E(100, 50, 20, 10, 0, 4), r));
    EXPECT_NEAR(120, r.first.x, 1e-9);
    EXPECT_NEAR(80, r.second.x, 1e-9);
    EXPECT_EQ(0, r.first.tag);
    ASSERT_EQ(2, cross.IntersectSegmentEllipse(S(100, 0, 100, 100), E(100, 50, 20, 10, 0), r));
    EXPECT_NEAR(60, r.first.y, 1e-9);
    EXPECT_NEAR(40, r.second.y, 1e-9);

    // A full turn is brought back to upright.
    ASSERT_EQ(2, cross.IntersectSegmentEllipse(S(50, 50, 150, 50), E(100, 50, 20, 10, 2 * pi), r));
    EXPECT_NEAR(120, r.first.x, 1e-9);

    // A quarter turn puts the long axis upright.
    ASSERT_EQ(2, cross.IntersectSegmentEllipse(S(100, 0, 100, 100), E(100, 50, 20, 10, pi / 2), r));
    EXPECT_NEAR(70, r.first.y, 1e-9);
    EXPECT_NEAR(30, r.second.y, 1e-9);
    EXPECT_NEAR(100, r.first.x, 1e-9);

    // Turned by 45 degrees the diagonal through the centre meets it at the long radius.
    ASSERT_EQ(2, cross.IntersectSegmentEllipse(S(0, 0, 100, 100), E(50, 50, 20, 10, pi / 4), r));
    EXPECT_NEAR(20, std::hypot(r.first.x - 50, r.first.y - 50), 1e-9);

    EXPECT_EQ(0, cross.IntersectSegmentEllipse(S(50, 70, 150, 70), E(100, 50, 20, 10, 0), r));
}

TEST(CrossFigure, EllipseRefusals)
{
    CCrossFigure cross;
    GeoCrossing r = {};
    const double pi = 3.14159265358979323846;
    EXPECT_EQ(-1, cross.IntersectSegmentEllipse(S(5, 5, 5, 5), E(0, 0, 10, 5, 0), r));
    EXPECT_EQ(-1, cross.IntersectSegmentEllipse(S(0, 0, 3e9, 1), E(0, 0, 10, 5, 0), r));
    EXPECT_EQ(-1, cross.IntersectSegmentEllipse(S(-10, 0, 10, 0), E(0, 0, 10, 5, 4 * pi), r));
    EXPECT_EQ(-1, cross.IntersectSegmentEllipse(S(-10, 0, 10, 0), E(0, 0, 10, 0, 0), r));
}

TEST(CrossFigure, CrossWrappersCopyOnlyPositiveResults)
{
    CCrossFigure cross;
    GeoCrossing dest = {P(-7, -7), P(-8, -8)};
    EXPECT_EQ(0, cross.CrossSegments(S(0, 0, 10, 0), S(5, 0, 20, 0), dest)); // overlap (-2)
    EXPECT_EQ(0, cross.CrossSegments(S(5, 5, 5, 5), S(0, 10, 10, 0), dest)); // refused (-1)
    EXPECT_EQ(-7, dest.first.x);
    EXPECT_EQ(1, cross.CrossSegments(S(0, 0, 10, 10), S(0, 10, 10, 0), dest));
    EXPECT_NEAR(5, dest.first.x, 1e-9);
    EXPECT_EQ(-8, dest.second.x);

    EXPECT_EQ(0, cross.CrossSegmentEllipse(S(5, 5, 5, 5), E(0, 0, 10, 5, 0), dest));
    EXPECT_EQ(2, cross.CrossSegmentEllipse(S(-20, 0, 20, 0), E(0, 0, 10, 5, 0), dest));
    EXPECT_NEAR(10, dest.first.x, 1e-9);
    EXPECT_NEAR(-10, dest.second.x, 1e-9);
}

TEST(CrossFigure, PointInBoxTruncatesAndExcludesFarEdges)
{
    CCrossFigure cross;
    const GeoBox box = {P(10, 10), 5, 5}; // 5..15 on both axes
    EXPECT_EQ(1, cross.PointInBox(P(5, 5), box));
    EXPECT_EQ(1, cross.PointInBox(P(14.9, 14.9), box));
    EXPECT_EQ(0, cross.PointInBox(P(15, 10), box));
    EXPECT_EQ(0, cross.PointInBox(P(10, 15), box));
    EXPECT_EQ(0, cross.PointInBox(P(4.9, 10), box));
}

TEST(CrossFigure, PointInEllipseBoxUsesThePointUpAndLeft)
{
    CCrossFigure cross;
    const GeoEllipse ellipse = E(10, 10, 5, 5, 0);
    EXPECT_EQ(0, cross.PointInEllipseBox(5, 5, ellipse));
    EXPECT_EQ(1, cross.PointInEllipseBox(6, 6, ellipse));
    EXPECT_EQ(1, cross.PointInEllipseBox(15, 15, ellipse));
    EXPECT_EQ(0, cross.PointInEllipseBox(16, 10, ellipse));
}

TEST(CrossFigure, SegmentNearPoint)
{
    // A line crossing the square reports where it crosses and moves the point there.
    POINT p = {50, 50};
    EXPECT_EQ(1, SegmentNearPoint(p, 0, 45, 100, 45, 10));
    EXPECT_EQ(45, p.y);
    EXPECT_TRUE(p.x == 40 || p.x == 60);

    // A short line wholly inside the square crosses no side.
    p = {50, 50};
    EXPECT_EQ(0, SegmentNearPoint(p, 48, 48, 52, 52, 10));
    EXPECT_EQ(50, p.x);
    EXPECT_EQ(50, p.y);

    p = {50, 50};
    EXPECT_EQ(0, SegmentNearPoint(p, 0, 0, 100, 20, 10));

    // Ending inside the square still crosses the side it comes through.
    p = {50, 50};
    EXPECT_EQ(1, SegmentNearPoint(p, 50, 0, 50, 50, 10));
    EXPECT_EQ(50, p.x);
    EXPECT_EQ(40, p.y);
}

} // namespace
