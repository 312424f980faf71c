#include "StrokeSmoother.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The 14-byte ink point of a stroke.
struct TestInkPoint
{
    int16_t x;
    int16_t y;
    int16_t erased;
    int16_t eraseStamp;
    int16_t pressure;
    int16_t mark;
    int16_t insertStamp;
};
static_assert(sizeof(TestInkPoint) == 14, "ink point layout");

TestInkPoint Pt(int x, int y, int erased = 0)
{
    return TestInkPoint{static_cast<int16_t>(x),
                        static_cast<int16_t>(y),
                        static_cast<int16_t>(erased),
                        static_cast<int16_t>(erased ? 3 : 0),
                        100,
                        1,
                        0};
}

// A gentle arc, a point per pixel, count points from x0.
void AddArc(std::vector<TestInkPoint>& pts, int x0, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const double x = x0 + i;
        pts.push_back(Pt(static_cast<int>(x), 300 + static_cast<int>(40 * std::sin(i / 40.0))));
    }
}

bool SameBytes(const std::vector<TestInkPoint>& a, const std::vector<TestInkPoint>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(TestInkPoint)) == 0;
}

TEST(StrokeSmoother, FourPointsAreLeftAloneAndRestoreDoesNothing)
{
    CStrokeSmoother smoother;
    std::vector<TestInkPoint> pts = {Pt(0, 0), Pt(50, 0), Pt(100, 0), Pt(150, 0)};
    std::vector<TestInkPoint> out;
    EXPECT_FALSE(smoother.Smooth(pts.data(), 4, 20, 20.0, 100, 0, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(smoother.HasBackup());
    EXPECT_FALSE(smoother.Restore(out));

    pts.push_back(Pt(200, 0));
    EXPECT_FALSE(smoother.Smooth(pts.data(), 5, 0, 20.0, 100, 0, out)); // step 0
    EXPECT_FALSE(smoother.HasBackup());
}

TEST(StrokeSmoother, FittedRunIsFollowedByOneBreakAndRestoresExactly)
{
    CStrokeSmoother smoother;
    std::vector<TestInkPoint> pts;
    AddArc(pts, 100, 200);
    const std::vector<TestInkPoint> original = pts;

    std::vector<TestInkPoint> out;
    ASSERT_TRUE(smoother.Smooth(pts.data(), static_cast<int32_t>(pts.size()), 20, 20.0, 100, 0, out));
    ASSERT_GE(out.size(), 3u);
    EXPECT_LT(out.size(), pts.size());
    for (size_t i = 0; i + 1 < out.size(); ++i)
    {
        EXPECT_EQ(0, out[i].erased);
        EXPECT_EQ(0, out[i].eraseStamp);
        EXPECT_EQ(255, out[i].pressure);
        EXPECT_EQ(0, out[i].mark);
        EXPECT_EQ(0, out[i].insertStamp);
        EXPECT_NEAR(300 + 40 * std::sin((out[i].x - 100) / 40.0), out[i].y, 6.5); // fit and truncation
    }
    const TestInkPoint& brk = out.back();
    EXPECT_EQ(1, brk.erased);
    EXPECT_EQ(1, brk.eraseStamp);
    EXPECT_EQ(255, brk.pressure);
    EXPECT_EQ(out[out.size() - 2].x, brk.x);
    EXPECT_EQ(out[out.size() - 2].y, brk.y);

    std::vector<TestInkPoint> restored;
    ASSERT_TRUE(smoother.Restore(restored));
    EXPECT_TRUE(SameBytes(original, restored));
    EXPECT_FALSE(smoother.HasBackup());
    EXPECT_FALSE(smoother.Restore(restored));
}

TEST(StrokeSmoother, SecondSmoothingKeepsTheFirstBackup)
{
    CStrokeSmoother smoother;
    std::vector<TestInkPoint> pts;
    AddArc(pts, 0, 300);
    const std::vector<TestInkPoint> original = pts;

    std::vector<TestInkPoint> once, twice;
    ASSERT_TRUE(smoother.Smooth(pts.data(), static_cast<int32_t>(pts.size()), 20, 20.0, 100, 0, once));
    // A second pass over the smoothed points before any restore.
    ASSERT_TRUE(smoother.Smooth(once.data(), static_cast<int32_t>(once.size()), 20, 20.0, 1, 0, twice));
    std::vector<TestInkPoint> restored;
    ASSERT_TRUE(smoother.Restore(restored));
    EXPECT_TRUE(SameBytes(original, restored));
}

TEST(StrokeSmoother, ShortOrSparseRunsAreCopiedWithABreak)
{
    struct Case
    {
        const char* name;
        int points;
        int spacing;
    };
    const Case cases[] = {
        {"total length 80, below the minimum", 81, 1},
        {"points 3 pixels apart on average", 50, 3},
    };
    for (const Case& c : cases)
    {
        CStrokeSmoother smoother;
        std::vector<TestInkPoint> pts;
        for (int i = 0; i < c.points; ++i)
            pts.push_back(Pt(10 + i * c.spacing, 20));
        std::vector<TestInkPoint> out;
        ASSERT_TRUE(smoother.Smooth(pts.data(), c.points, 20, 20.0, 100, 0, out)) << c.name;
        ASSERT_EQ(static_cast<size_t>(c.points + 1), out.size()) << c.name;
        for (int i = 0; i < c.points; ++i)
        {
            EXPECT_EQ(pts[i].x, out[i].x) << c.name;
            EXPECT_EQ(20, out[i].y) << c.name;
            EXPECT_EQ(0, out[i].erased) << c.name;
            EXPECT_EQ(255, out[i].pressure) << c.name;
        }
        EXPECT_EQ(1, out.back().erased) << c.name;
    }
}

TEST(StrokeSmoother, TwoRunsGetABreakInTheMiddleAndAtTheEnd)
{
    CStrokeSmoother smoother;
    std::vector<TestInkPoint> pts;
    AddArc(pts, 0, 150);
    pts.push_back(Pt(500, 500, 1));
    pts.push_back(Pt(501, 500, 1));
    AddArc(pts, 400, 150);
    std::vector<TestInkPoint> out;
    ASSERT_TRUE(smoother.Smooth(pts.data(), static_cast<int32_t>(pts.size()), 20, 20.0, 100, 0, out));

    std::vector<size_t> breaks;
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i].erased)
            breaks.push_back(i);
    ASSERT_EQ(2u, breaks.size());
    EXPECT_EQ(out.size() - 1, breaks[1]);
    EXPECT_LT(out[breaks[0] - 1].x, 150);
    EXPECT_GE(out[breaks[0] + 1].x, 400);
}

TEST(StrokeSmoother, YOffsetMovesEveryPoint)
{
    CStrokeSmoother plain, moved;
    std::vector<TestInkPoint> pts;
    AddArc(pts, 0, 150);
    std::vector<TestInkPoint> a, b;
    ASSERT_TRUE(plain.Smooth(pts.data(), 150, 20, 20.0, 100, 0, a));
    ASSERT_TRUE(moved.Smooth(pts.data(), 150, 20, 20.0, 100, -25, b));
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y - 25, b[i].y);
    }
}

TEST(StrokeSmoother, RunLongerThanTheFittingInputIsFittedInJoinedPieces)
{
    // 5000 points a pixel apart, more than twice the fitting input, along a slow wave.
    auto wave = [](double x) { return 200 + 30 * std::sin((x - 10) / 200.0); };
    std::vector<CStrokeSmoother::InPoint> in;
    for (int i = 0; i < 5000; ++i)
        in.push_back({10 + i, static_cast<int>(wave(10 + i)), true});
    CStrokeSmoother smoother;
    std::vector<CStrokeSmoother::OutPoint> out;
    ASSERT_TRUE(smoother.SmoothRuns(in.data(), 5000, 20, 20.0, 100, 0, out));
    ASSERT_GT(out.size(), 10u);
    EXPECT_TRUE(out.back().runBreak);
    for (size_t i = 0; i + 1 < out.size(); ++i)
    {
        ASSERT_FALSE(out[i].runBreak) << i;
        EXPECT_NEAR(wave(out[i].x), out[i].y, 6.5) << i;
        if (i > 0)
        {
            EXPECT_GT(out[i].x, out[i - 1].x) << i; // no repeats where the pieces join
            EXPECT_LT(out[i].x - out[i - 1].x, 100) << i;
        }
    }
    // The samples run from the start to the end of the run.
    EXPECT_NEAR(10, out.front().x, 1);
    EXPECT_NEAR(5009, out[out.size() - 2].x, 3);
}

TEST(StrokeSmoother, FittedRunsCanEndShorterThanRestoreNeedsToStart)
{
    // A scribble back and forth over two pixels: long enough to fit, fitted into a
    // few points. The restore must still bring every point back.
    std::vector<TestInkPoint> pts;
    for (int i = 0; i < 60; ++i)
        pts.push_back(Pt(100 + (i % 2) * 2, 100));
    const std::vector<TestInkPoint> original = pts;
    CStrokeSmoother smoother;
    std::vector<TestInkPoint> out;
    ASSERT_TRUE(smoother.Smooth(pts.data(), 60, 20, 20.0, 100, 0, out));
    EXPECT_LT(out.size(), static_cast<size_t>(CStrokeSmoother::kMinPoints));
    std::vector<TestInkPoint> restored;
    ASSERT_TRUE(smoother.Restore(restored));
    EXPECT_TRUE(SameBytes(original, restored));
}

} // namespace
