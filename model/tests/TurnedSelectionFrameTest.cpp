// The turned selection frame over a real selected picture: selections that
// cannot turn, the quarter-turn cycle, free rotation, arm lengths, and resize
// drags with their fixed corners.
#include "PictureFixture.h"

#include "GlobalState.h"
#include "TurnedFrame.h"
#include "TurnedSelectionFrame.h"

namespace {

class TurnedFrameTest : public PictureTest
{
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        m_savedPage = gnPageNumber;
        gnPageNumber = 1;
        gnScrollX = gnScrollY = 0;
    }
    void TearDown() override
    {
        gnPageNumber = m_savedPage;
        PictureTest::TearDown();
    }

    // A selected picture of the given unturned size and angle; its frame is
    // computed about the rectangle (100, 100, 100 + w, 100 + h).
    CCanvasImage* SelectPicture(int w, int h, int angle)
    {
        const int n = AddAt(100, 100, 100 + w, 100 + h);
        CCanvasImage* p = Image(n);
        p->m_nAngle = angle;
        p->m_nUnrotatedWidth = w;
        p->m_nUnrotatedHeight = h;
        Images().SelectImage(1, n);
        EXPECT_EQ(1, DrawRotatedSelectionFrame(nullptr, 100, 100, 100 + w, 100 + h, 0, 0, 0, 10, 0));
        return p;
    }

    int m_savedPage = 0;
};

} // namespace

TEST_F(TurnedFrameTest, SelectionsThatCannotTurnAnswerNothing)
{
    BoardResizeState.currentHandle = HandleQuarterTurn;
    int w = 7, h = 7;
    EXPECT_EQ(-1, GetSelectionRotation(w, h));
    EXPECT_EQ(0, w);
    EXPECT_EQ(0, h);
    EXPECT_EQ(0, DrawRotatedSelectionFrame(nullptr, 0, 0, 100, 100, 0, 0, 0, 10, 0));
    EXPECT_EQ(kNoRotationCentre, GetTurnedFrameState().centre.x);
    EXPECT_EQ(0, HitTestRotationHandles(50, 50));
    EXPECT_EQ(0, HitTestRotatedEdge(0, 0, 100, 100, 50, 50, 0, 100, 100, 0, 10));
    EXPECT_EQ(0, HitTestRotatedCorner(0, 0, 100, 100, 0, 0, 1, 10));
    EXPECT_EQ(0, DrawRotationFeedback(nullptr, 0, 0));
    RECT r = {1, 2, 3, 4};
    EXPECT_EQ(-1, FinishRotation(r, 0, 0));
    EXPECT_EQ(1, r.left);
}

TEST_F(TurnedFrameTest, QuarterTurnCyclesAndSwapsTheSides)
{
    CCanvasImage* p = SelectPicture(200, 100, 0);
    BoardResizeState.currentHandle = HandleQuarterTurn;
    const int expected[] = {270, 180, 90, 0};
    for (int next : expected)
    {
        DrawRotatedSelectionFrame(nullptr, 100, 100, 300, 200, 0, 0, 0, 10, 0);
        RECT r = {};
        EXPECT_EQ(next, FinishRotation(r, 0, 0));
        const bool sideways = next == 270 || next == 90;
        EXPECT_EQ(sideways ? 100 : 200, r.right - r.left) << next;
        EXPECT_EQ(sideways ? 200 : 100, r.bottom - r.top) << next;
        EXPECT_EQ(200, (r.left + r.right) / 2);
        EXPECT_EQ(150, (r.top + r.bottom) / 2);
        p->m_nAngle = next;
    }
    p->m_nAngle = 45;
    DrawRotatedSelectionFrame(nullptr, 100, 100, 300, 200, 0, 0, 0, 10, 0);
    RECT r = {};
    EXPECT_EQ(0, FinishRotation(r, 0, 0));
    EXPECT_EQ(2, GetResizeCursorBase());
}

TEST_F(TurnedFrameTest, FreeRotationAnglesAroundTheCentre)
{
    SelectPicture(200, 100, 0);   // centre (200, 150)
    struct Case { int handle, x, y, angle; };
    const Case cases[] = {
        {HandleArmTop, 100, 150, 90},   {HandleArmTop, 200, 250, 180}, {HandleArmTop, 300, 150, 270},
        {HandleArmTop, 200, 50, 360},   {HandleArmLeft, 100, 150, 360}, {HandleArmBottom, 200, 250, 360},
        {HandleArmRight, 300, 150, 360},
    };
    for (const Case& c : cases)
    {
        BoardResizeState.currentHandle = c.handle;
        EXPECT_EQ(c.angle, DrawRotationFeedback(nullptr, c.x, c.y)) << c.handle << " " << c.x << "," << c.y;
        RECT r = {};
        EXPECT_EQ(c.angle, FinishRotation(r, c.x, c.y));
    }
    // A quarter turn by the free handle: the bounds stand upright.
    BoardResizeState.currentHandle = HandleArmTop;
    RECT r = {};
    FinishRotation(r, 100, 150);
    EXPECT_NEAR(100, r.right - r.left, 1);
    EXPECT_NEAR(200, r.bottom - r.top, 1);
}

TEST_F(TurnedFrameTest, ArmLengthsFollowTheObjectSizeAndHandlesAreHit)
{
    BoardSelectionState.rotationHandleStyle = 1;
    SelectPicture(100, 100, 0);
    EXPECT_EQ(80, GetTurnedFrameState().armHorizontal);
    EXPECT_EQ(80, GetTurnedFrameState().armVertical);
    // Centre (150, 150): 111 left, 112 right, 113 top, 114 bottom, 110 centre.
    EXPECT_EQ(HandleArmLeft, HitTestRotationHandles(70, 150));
    EXPECT_EQ(HandleArmRight, HitTestRotationHandles(230, 150));
    EXPECT_EQ(HandleArmTop, HitTestRotationHandles(150, 70));
    EXPECT_EQ(HandleArmBottom, HitTestRotationHandles(150, 230));
    EXPECT_EQ(HandleQuarterTurn, HitTestRotationHandles(150, 150));
    gnScrollX = 1000;
    EXPECT_EQ(HandleQuarterTurn, HitTestRotationHandles(1150, 150)) << "board points lose the scroll";
    gnScrollX = 0;
    EXPECT_EQ(0, HitTestRotationHandles(110, 110));

    Images().ClearSelection(1);
    SelectPicture(300, 200, 0);
    EXPECT_EQ(60, GetTurnedFrameState().armHorizontal);
    EXPECT_EQ(40, GetTurnedFrameState().armVertical);

    BoardSelectionState.rotationHandleStyle = 2;
    Images().ClearSelection(1);
    SelectPicture(300, 200, 0);   // centre (250, 200), stalk end 130 above it
    EXPECT_EQ(HandleArmTop, HitTestRotationHandles(250, 70));
    EXPECT_EQ(0, HitTestRotationHandles(150, 200)) << "no side arms in style 2";
}

TEST_F(TurnedFrameTest, EdgesAndCornersOfATurnedSelection)
{
    SelectPicture(200, 100, 90);   // upright 100 x 200 about (200, 150)
    // The unturned top edge lies on the left at angle 90.
    EXPECT_EQ(1, HitTestRotatedEdge(100, 100, 300, 200, 150, 150, 0, 0, 0, 1, 5));
    EXPECT_EQ(0, HitTestRotatedEdge(100, 100, 300, 200, 250, 150, 0, 0, 0, 1, 5));
    EXPECT_EQ(1, HitTestRotatedEdge(100, 100, 300, 200, 200, 150, 0, 0, 0, 0, 5));
    // The unturned top-left corner turns to the bottom-left.
    EXPECT_EQ(1, HitTestRotatedCorner(100, 100, 300, 200, 150, 250, 1, 5));
    EXPECT_EQ(0, HitTestRotatedCorner(100, 100, 300, 200, 150, 50, 1, 5));
}

TEST_F(TurnedFrameTest, DragsKeepTheFixedCornerOfEachHandle)
{
    // 200 x 100 picture at (100, 100)-(300, 200): each handle against its fixed
    // corner; turned corners are truncated, so a few pixels of slack.
    struct Case
    {
        int handle, x, y;
        RECT expected;
    };
    const Case cases[] = {
        {150, 180, 60, {100, 60, 300, 200}},     // top edge: bottom stays
        {151, 340, 150, {100, 100, 340, 200}},   // right edge: left stays
        {152, 180, 240, {100, 100, 300, 240}},   // bottom edge: top stays
        {153, 40, 150, {40, 100, 300, 200}},     // left edge: right stays
        {160, 60, 80, {60, 80, 300, 200}},       // top-left corner: bottom-right stays
        {161, 340, 80, {100, 80, 340, 200}},     // top-right: bottom-left stays
        {162, 340, 220, {100, 100, 340, 220}},   // bottom-right: top-left stays
        {163, 60, 220, {60, 100, 300, 220}},     // bottom-left: top-right stays
    };
    SelectPicture(200, 100, 0);
    for (const Case& c : cases)
    {
        DrawRotatedSelectionFrame(nullptr, 100, 100, 300, 200, 0, 0, 0, 10, 0);
        BoardResizeState.currentHandle = c.handle;
        RECT r = {100, 100, 300, 200};
        // Pictures keep proportions on corners: the expected corners lie on the diagonals.
        TrackHandleDrag(r, c.x, c.y, c.handle, c.handle >= 160 ? 0 : TagPicture, 0);
        EXPECT_NEAR(c.expected.left, r.left, 3) << c.handle;
        EXPECT_NEAR(c.expected.top, r.top, 3) << c.handle;
        EXPECT_NEAR(c.expected.right, r.right, 3) << c.handle;
        EXPECT_NEAR(c.expected.bottom, r.bottom, 3) << c.handle;
        EXPECT_NEAR(c.expected.right - c.expected.left, GetTrackedFrameSize(true), 3) << c.handle;
        EXPECT_NEAR(c.expected.bottom - c.expected.top, GetTrackedFrameSize(false), 3) << c.handle;
    }
}

TEST_F(TurnedFrameTest, PictureCornerKeepsProportionsAndRefusesTooSmall)
{
    SelectPicture(200, 100, 0);
    RECT r = {100, 100, 300, 200};
    // Dragging the bottom-right corner straight down: the picture stays 2:1.
    TrackHandleDrag(r, 300, 300, 162, TagPicture, 0);
    const int w = r.right - r.left, h = r.bottom - r.top;
    EXPECT_NEAR(100, r.left, 3) << "turned corners are truncated";
    EXPECT_NEAR(100, r.top, 3);
    EXPECT_NEAR(2.0, static_cast<double>(w) / h, 0.08);
    const RECT last = r;

    DrawRotatedSelectionFrame(nullptr, 100, 100, 300, 200, 0, 0, 0, 10, 0);
    RECT small = {100, 100, 300, 200};
    TrackHandleDrag(small, 140, 120, 162, TagPicture, 0);   // 45 from the fixed corner
    EXPECT_EQ(last.left, small.left) << "too small: back to the last result";
    EXPECT_EQ(last.right, small.right);
    EXPECT_EQ(last.bottom, small.bottom);
    RECT kept = {1, 2, 3, 4};
    TrackHandleDrag(kept, 140, 120, 162, TagPicture, 1);
    EXPECT_EQ(1, kept.left);
    EXPECT_EQ(4, kept.bottom);
}
