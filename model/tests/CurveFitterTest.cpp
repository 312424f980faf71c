#include "CatmullRomCurve.h"
#include "CurveFitter.h"
#include "TestSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

BezierSegment StraightSegment(double length)
{
    BezierSegment q;
    q.c[0] = {0, 0};
    q.c[1] = {length / 3, 0};
    q.c[2] = {2 * length / 3, 0};
    q.c[3] = {length, 0};
    return q;
}

struct SampleCase
{
    int step;
    double polygonLength;
    int samples; // of a first segment, t = 0 included
};

// Divisions by control-polygon length: <10: 3, <30: 4, <50: 5, <70: 7, <100: 8, else 10;
// t advances by step / (10 x divisions) in single precision while t <= 1.
const SampleCase kSampleCases[] = {
    {20, 5, 2},   // t = 0, 2/3
    {20, 25, 3},  // t = 0, 0.5, 1
    {20, 40, 3},  // t = 0, 0.4, 0.8
    {20, 60, 4},  // t = 0, 2/7, 4/7, 6/7
    {20, 90, 5},  // quarters
    {20, 150, 6}, // fifths
    {10, 25, 5},  // the step setting is what spaces the samples
    {10, 5, 4},
};

TEST(CurveFitter, SampleCountsFollowTheStep)
{
    for (const SampleCase& c : kSampleCases)
    {
        CCurveFitter fitter(c.step);
        fitter.SampleBezierSegment(StraightSegment(c.polygonLength));
        EXPECT_EQ(c.samples, fitter.GetSampleCount()) << "step " << c.step << " length " << c.polygonLength;
    }
}

TEST(CurveFitter, SamplesOfShortAndMediumSegments)
{
    CCurveFitter fitter(20);
    fitter.SampleBezierSegment(StraightSegment(25));
    ASSERT_EQ(3, fitter.GetSampleCount());
    EXPECT_EQ(0, fitter.GetSamples()[0].x);
    EXPECT_EQ(12, fitter.GetSamples()[1].x); // t = 0.5, truncated
    EXPECT_EQ(25, fitter.GetSamples()[2].x);

    // A later segment does not repeat its start (t = 0).
    fitter.SampleBezierSegment(StraightSegment(5));
    ASSERT_EQ(4, fitter.GetSampleCount());
    EXPECT_EQ(3, fitter.GetSamples()[3].x); // t = 2/3 of 5 pixels
}

TEST(CurveFitter, SamplesCloserThanAPixelAreSkipped)
{
    CCurveFitter fitter(1); // t steps of 1/30 over 5 pixels
    fitter.SampleBezierSegment(StraightSegment(5));
    const int n = fitter.GetSampleCount();
    ASSERT_GE(n, 2);
    EXPECT_LE(n, 6);
    for (int i = 1; i < n; ++i)
        EXPECT_GT(fitter.GetSamples()[i].x, fitter.GetSamples()[i - 1].x);
}

TEST(CurveFitter, SamplingStopsAt2000AndRefusesABackwardStep)
{
    CCurveFitter fitter(20);
    for (int i = 0; i < 500; ++i)
    {
        BezierSegment q = StraightSegment(150);
        for (FitPoint& c : q.c)
            c.y = i * 10.0; // each segment far from the last
        fitter.SampleBezierSegment(q);
    }
    EXPECT_EQ(CCurveFitter::kSampleLimit, fitter.GetSampleCount());

    CCurveFitter backward(-20);
    backward.SampleBezierSegment(StraightSegment(25));
    EXPECT_EQ(0, backward.GetSampleCount());
}

TEST(CurveFitter, HelpersLeaveZeroVectorsAndEvaluateByDegree)
{
    const FitPoint zero = {0, 0};
    EXPECT_EQ(0, FitNormalize(zero).x);
    EXPECT_EQ(0, FitScale(zero, 5).y);
    EXPECT_NEAR(5, FitLength(FitScale(FitPoint{3, 4}, 5)), 1e-12);

    const FitPoint line[2] = {{0, 0}, {10, 20}};
    EXPECT_NEAR(5, EvalBezier(1, line, 0.5).x, 1e-12);
    const FitPoint quad[3] = {{0, 0}, {10, 20}, {20, 0}};
    EXPECT_NEAR(10, EvalBezier(2, quad, 0.5).y, 1e-12);
    const FitPoint cubic[4] = {{0, 0}, {0, 30}, {30, 30}, {30, 0}};
    EXPECT_NEAR(22.5, EvalBezier(3, cubic, 0.5).y, 1e-12);
    for (double u : {0.0, 0.3, 1.0})
        EXPECT_NEAR(1.0, BernsteinB0(u) + BernsteinB1(u) + BernsteinB2(u) + BernsteinB3(u), 1e-12);
}

TEST(CurveFitter, ChordParametersOfRepeatedPointsStayFinite)
{
    const FitPoint same[4] = {{3, 3}, {3, 3}, {3, 3}, {3, 3}};
    double u[4];
    ParamsByChordLength(same, 0, 3, u);
    for (double v : u)
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(1.0, u[3]);
}

TEST(CurveFitter, StraightRunBecomesOneSegmentOnTheLine)
{
    std::vector<FitPoint> pts;
    for (int i = 0; i < 60; ++i)
        pts.push_back({10.5 + i, 7.5});
    CCurveFitter fitter(20);
    const int n = fitter.FitBezierChain(pts.data(), static_cast<int>(pts.size()), 20.0);
    ASSERT_EQ(4, n); // one segment of 59 pixels: divisions 7, t = 0, 2/7, 4/7, 6/7
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(7, fitter.GetSamples()[i].y);
    EXPECT_EQ(10, fitter.GetSamples()[0].x);
}

TEST(CurveFitter, ArcSamplesStayNearTheArc)
{
    // Three quarters of a circle of radius 120, a point per pixel of arc.
    std::vector<FitPoint> pts;
    const double r = 120, cx = 200, cy = 200;
    const int count = 560;
    for (int i = 0; i < count; ++i)
    {
        const double a = 1.5 * 3.14159265358979 * i / (count - 1);
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    CCurveFitter fitter(20);
    const int n = fitter.FitBezierChain(pts.data(), count, 20.0);
    ASSERT_GT(n, 8);
    for (int i = 0; i < n; ++i)
    {
        const FitSample& s = fitter.GetSamples()[i];
        EXPECT_NEAR(r, std::hypot(s.x - cx, s.y - cy), 6.0) << "sample " << i;
    }
    EXPECT_NEAR(pts[0].x, fitter.GetSamples()[0].x, 1.0);
}

TEST(CurveFitter, FewerThanTwoPointsGiveNoSamples)
{
    const FitPoint one[1] = {{5, 5}};
    CCurveFitter fitter(20);
    EXPECT_EQ(0, fitter.FitBezierChain(one, 1, 20.0));
    const FitPoint two[2] = {{0, 0}, {30, 0}};
    EXPECT_EQ(3, fitter.FitBezierChain(two, 2, 20.0)); // 30 pixels: fifths, t = 0, 0.4, 0.8
}

TEST(CatmullRomCurve, ThreePointsLieOnTheirParabola)
{
    const double xs[3] = {0, 10, 20}, ys[3] = {0, 10, 0};
    double ox[41], oy[41];
    ASSERT_EQ(41, CatmullRomPointCount(3, 20));
    ASSERT_EQ(41, CatmullRomCurve(xs, ys, ox, oy, 3, 20));
    for (int k = 0; k < 41; ++k)
        EXPECT_NEAR(2 * ox[k] - ox[k] * ox[k] / 10, oy[k], 1e-9) << k;
    EXPECT_EQ(10, ox[20]);
    EXPECT_EQ(10, oy[20]);
    EXPECT_EQ(20, ox[40]);
    EXPECT_EQ(0, oy[40]);
}

TEST(CatmullRomCurve, FourPointsPassThroughEveryPointAndEndOnTheLast)
{
    const double xs[4] = {0, 10, 30, 35}, ys[4] = {0, 20, 25, 0};
    std::vector<double> ox(61), oy(61);
    ASSERT_EQ(61, CatmullRomCurve(xs, ys, ox.data(), oy.data(), 4, 20));
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(xs[i], ox[i * 20], 1e-9);
        EXPECT_NEAR(ys[i], oy[i * 20], 1e-9);
    }
    // The inner piece is the Catmull-Rom cubic: its midpoint.
    EXPECT_NEAR(0.5 * (0.125 * (30 - 0 - 90 + 35) + 0.25 * (0 - 50 + 120 - 35) + 0.5 * 30 + 20), ox[30], 1e-9);
}

TEST(CatmullRomCurve, FewerThanThreePointsGiveStraightPieces)
{
    const double xs[2] = {0, 20}, ys[2] = {5, 15};
    double ox[21], oy[21];
    ASSERT_EQ(21, CatmullRomCurve(xs, ys, ox, oy, 2, 20));
    for (int k = 0; k <= 20; ++k)
    {
        EXPECT_NEAR(k, ox[k], 1e-9);
        EXPECT_NEAR(5 + k * 0.5, oy[k], 1e-9);
    }
    EXPECT_EQ(1, CatmullRomCurve(xs, ys, ox, oy, 1, 20));
    EXPECT_EQ(0, ox[0]);
    EXPECT_EQ(5, oy[0]);
    EXPECT_EQ(0, CatmullRomCurve(xs, ys, ox, oy, 0, 20));
}

TEST(CatmullRomCurve, DrawsThroughTheApex)
{
    Surface surface(64, 64);
    HDC dc = surface.dc();
    ASSERT_NE(nullptr, dc);
    ASSERT_NE(nullptr, surface.bitmap());
    SelectObject(dc, GetStockObject(BLACK_PEN));

    const POINT parabola[3] = {{10, 50}, {30, 10}, {50, 50}};
    DrawCatmullRomCurve(dc, parabola, 3);
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, 30, 10));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(dc, 30, 30));

    const POINT line[2] = {{5, 60}, {40, 60}};
    DrawCatmullRomCurve(dc, line, 2);
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, 20, 60));
}

} // namespace
