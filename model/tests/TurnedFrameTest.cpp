#include "MathConstants.h"
#include "TurnedFrame.h"

#include <gtest/gtest.h>

namespace {

TEST(TurnedFrame, RotatePointTurnsClockwiseOnTheScreenAndTruncates)
{
    POINT p;
    RotatePoint(110, 100, 100, 100, p, kPi / 2);
    EXPECT_EQ(100, p.x);
    EXPECT_EQ(110, p.y);
    RotatePoint(110, 100, 100, 100, p, kPi);
    EXPECT_EQ(90, p.x);
    EXPECT_EQ(100, p.y);
    RotatePoint(103, 104, 100, 100, p, 0.0);
    EXPECT_EQ(103, p.x);
    EXPECT_EQ(104, p.y);
    RotatePoint(110, 100, 100, 100, p, kPi / 4); // 7.07 each way
    EXPECT_EQ(107, p.x);
    EXPECT_EQ(107, p.y);

    POINT pair[2];
    RotatePointPair(110, 100, 100, 100, pair, -kPi / 2);
    EXPECT_EQ(100, pair[0].x);
    EXPECT_EQ(90, pair[0].y);
    EXPECT_EQ(100, pair[1].x);
    EXPECT_EQ(110, pair[1].y);
}

struct CursorCase
{
    int angle;
    int tolerance;
    int index;
    int expected;
};

const CursorCase kCursorCases[] = {
    {0, 20, -1, 0},   {19, 20, -1, 0},  {20, 20, -1, 1},  {69, 20, -1, 1},  {70, 20, -1, 2},  {90, 20, -1, 2},
    {109, 20, -1, 2}, {110, 20, -1, 3}, {159, 20, -1, 3}, {160, 20, -1, 0}, {199, 20, -1, 0}, {200, 20, -1, 1},
    {250, 20, -1, 2}, {290, 20, -1, 3}, {339, 20, -1, 3}, {340, 20, -1, 0}, {-45, 20, -1, 3}, {-90, 20, -1, 2},
    {45, 0, -1, 1},   {0, 0, 5, 1},     {0, 0, 6, 2},     {0, 0, 3, 3},     {999, 20, 0, 0},
};

TEST(TurnedFrame, ChooseResizeCursorByAngle)
{
    for (const CursorCase& c : kCursorCases)
        EXPECT_EQ(c.expected, ChooseResizeCursor(c.angle, c.tolerance, c.index))
            << "angle " << c.angle << " tolerance " << c.tolerance << " index " << c.index;
}

TEST(TurnedFrame, ChooseResizeCursorSetsTheMatchingCursor)
{
    const LPCSTR ids[4] = {IDC_SIZEWE, IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW};
    for (int i = 0; i < 4; ++i)
    {
        ChooseResizeCursor(0, 0, i);
        EXPECT_EQ(LoadCursorA(nullptr, ids[i]), GetCursor()) << i;
    }
}

// Rectangle (100,100)-(300,200): centre (200,150), frame 200 x 100.
int Edge(int x, int y, int angle, int edge)
{
    return HitTestTurnedEdge(100, 100, 300, 200, x, y, angle, 200, 100, edge, 10);
}

int Corner(int x, int y, int angle, int corner)
{
    return HitTestTurnedCorner(100, 100, 300, 200, x, y, angle, 200, 100, corner, 10);
}

TEST(TurnedFrame, EdgesOfAnUprightFrame)
{
    struct Case
    {
        int x, y, edge, hit;
    };
    const Case cases[] = {
        {200, 150, 0, 1}, {90, 150, 0, 0},  {200, 150, 10, 1}, {200, 100, 1, 1}, {200, 92, 1, 1},  {200, 115, 1, 0},
        {200, 150, 1, 0}, {300, 150, 2, 1}, {200, 200, 3, 1},  {100, 150, 4, 1}, {300, 150, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, Edge(c.x, c.y, 0, c.edge)) << c.x << "," << c.y << " edge " << c.edge;
}

TEST(TurnedFrame, QuarterTurnPutsTheTopEdgeOnTheLeft)
{
    // Turned counter-clockwise by 90 the frame spans x 150..250 and y 50..250.
    EXPECT_EQ(1, Edge(150, 150, 90, 1));
    EXPECT_EQ(0, Edge(200, 100, 90, 1));
    EXPECT_EQ(1, Edge(200, 50, 90, 2)); // the right edge is on top
    EXPECT_EQ(1, Edge(200, 240, 90, 0));
    EXPECT_EQ(0, Edge(120, 150, 90, 0));

    EXPECT_EQ(1, Corner(150, 250, 90, 1)); // top-left corner went to the bottom-left
    EXPECT_EQ(0, Corner(100, 100, 90, 1));
}

TEST(TurnedFrame, EdgeAndCornerHitsSetTheCursorOfTheTurnedFrame)
{
    const HCURSOR we = LoadCursorA(nullptr, IDC_SIZEWE);
    const HCURSOR ns = LoadCursorA(nullptr, IDC_SIZENS);
    const HCURSOR nwse = LoadCursorA(nullptr, IDC_SIZENWSE);
    const HCURSOR nesw = LoadCursorA(nullptr, IDC_SIZENESW);

    ASSERT_EQ(1, Edge(300, 150, 0, 2)); // right edge first, before any top-edge test
    EXPECT_EQ(we, GetCursor());
    ASSERT_EQ(1, Edge(200, 100, 0, 1));
    EXPECT_EQ(ns, GetCursor());
    EXPECT_EQ(2, GetResizeCursorBase());
    ASSERT_EQ(1, Edge(150, 150, 90, 1)); // top edge on the left
    EXPECT_EQ(we, GetCursor());
    ASSERT_EQ(1, Edge(200, 50, 90, 2)); // right edge on top
    EXPECT_EQ(ns, GetCursor());

    ASSERT_EQ(1, Corner(100, 100, 0, 1));
    EXPECT_EQ(nwse, GetCursor());
    ASSERT_EQ(1, Corner(300, 100, 0, 2));
    EXPECT_EQ(nesw, GetCursor());
    ASSERT_EQ(1, Corner(299, 199, 0, 3));
    EXPECT_EQ(nwse, GetCursor());
}

TEST(TurnedFrame, CornerSquaresExcludeTheirFarEdges)
{
    EXPECT_EQ(1, Corner(90, 90, 0, 1));
    EXPECT_EQ(1, Corner(108, 108, 0, 1));
    EXPECT_EQ(0, Corner(110, 100, 0, 1));
    EXPECT_EQ(0, Corner(100, 110, 0, 1));
    EXPECT_EQ(1, Corner(309, 209, 0, 3));
    EXPECT_EQ(0, Corner(310, 200, 0, 3));
    EXPECT_EQ(1, Corner(100, 200, 0, 4));
    EXPECT_EQ(0, Corner(100, 200, 0, 2));
    EXPECT_EQ(0, Corner(100, 100, 0, 5));
}

} // namespace
