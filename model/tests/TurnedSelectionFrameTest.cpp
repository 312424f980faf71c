// The turned selection frame over a real selected picture: selections that
// cannot turn, the quarter-turn cycle, free rotation, arm lengths, and resize
// drags with their fixed corners.
#include "PictureFixture.h"

#include "BoardValues.h"
#include "CanvasFigurePage.h"
#include "FigureRecord.h"
#include "FigureRecords.h"
#include "GlobalState.h"
#include "TestSurface.h"
#include "TurnedFrame.h"
#include "TurnedSelectionFrame.h"

namespace {

class TurnedFrameTest : public PictureTest
{
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        held_.Hold(gnPageNumber, 1);
        gnScrollX = gnScrollY = 0;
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

    // A selected path figure on (left, top)-(right, bottom) with the given
    // proportion setting; its frame is computed about that rectangle.
    void SelectPathFigure(int left, int top, int right, int bottom, int proportion)
    {
        PageRecord r = RectRecord(FigurePath, left, top, right, bottom, 1, 0);
        r.SetU8(FIG_PATH_FLAG, static_cast<uint8_t>(proportion));
        r.SetS16(62, 77); // shape key, to select it by
        CCanvasFigurePage& figures = *m_board.m_pFigures;
        figures.AddFigure(1, r, FigureApplyArgs{});
        figures.DeselectAll(1, nullptr);
        ASSERT_EQ(77, figures.SelectByShapeKey(1, 77));
        int w = 0, h = 0;
        ASSERT_EQ(0, GetSelectionRotation(w, h));
        ASSERT_EQ(right - left, w);
        ASSERT_EQ(bottom - top, h);
        ASSERT_EQ(1, DrawRotatedSelectionFrame(nullptr, left, top, right, bottom, 0, 0, 0, 10, 0));
    }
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
    EXPECT_EQ(kNoRotationCentre, GetTurnedFrameState().RotationCentre.x);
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
    SelectPicture(200, 100, 0); // centre (200, 150)
    struct Case
    {
        int handle, x, y, angle;
    };
    const Case cases[] = {
        {HandleArmTop, 100, 150, 90},    {HandleArmTop, 200, 250, 180},  {HandleArmTop, 300, 150, 270},
        {HandleArmTop, 200, 50, 360},    {HandleArmLeft, 100, 150, 360}, {HandleArmBottom, 200, 250, 360},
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
    EXPECT_EQ(80, GetTurnedFrameState().RotationArms.horizontal);
    EXPECT_EQ(80, GetTurnedFrameState().RotationArms.vertical);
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
    EXPECT_EQ(60, GetTurnedFrameState().RotationArms.horizontal);
    EXPECT_EQ(40, GetTurnedFrameState().RotationArms.vertical);

    BoardSelectionState.rotationHandleStyle = 2;
    Images().ClearSelection(1);
    SelectPicture(300, 200, 0); // centre (250, 200), stalk end 130 above it
    EXPECT_EQ(HandleArmTop, HitTestRotationHandles(250, 70));
    EXPECT_EQ(0, HitTestRotationHandles(150, 200)) << "no side arms in style 2";
}

TEST_F(TurnedFrameTest, RotationHandlesShowTheBoardsTurningAndStepCursors)
{
    held_.Hold(BoardDrawState);
    BoardDrawState.rotateCursor = LoadCursor(nullptr, IDC_IBEAM);
    BoardDrawState.stepCursor = LoadCursor(nullptr, IDC_HELP);
    BoardSelectionState.rotationHandleStyle = 1;
    SelectPicture(100, 100, 0);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(HandleQuarterTurn, HitTestRotationHandles(150, 150));
    EXPECT_EQ(BoardDrawState.stepCursor, GetCursor());
    EXPECT_EQ(HandleArmLeft, HitTestRotationHandles(70, 150));
    EXPECT_EQ(BoardDrawState.rotateCursor, GetCursor());
    // Nothing hit keeps the cursor.
    EXPECT_EQ(0, HitTestRotationHandles(110, 110));
    EXPECT_EQ(BoardDrawState.rotateCursor, GetCursor());
}

TEST_F(TurnedFrameTest, EdgesAndCornersOfATurnedSelection)
{
    SelectPicture(200, 100, 90); // upright 100 x 200 about (200, 150)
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
        {150, 180, 60, {100, 60, 300, 200}},   // top edge: bottom stays
        {151, 340, 150, {100, 100, 340, 200}}, // right edge: left stays
        {152, 180, 240, {100, 100, 300, 240}}, // bottom edge: top stays
        {153, 40, 150, {40, 100, 300, 200}},   // left edge: right stays
        {160, 60, 80, {60, 80, 300, 200}},     // top-left corner: bottom-right stays
        {161, 340, 80, {100, 80, 340, 200}},   // top-right: bottom-left stays
        {162, 340, 220, {100, 100, 340, 220}}, // bottom-right: top-left stays
        {163, 60, 220, {60, 100, 300, 220}},   // bottom-left: top-right stays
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
    TrackHandleDrag(small, 140, 120, 162, TagPicture, 0); // 45 from the fixed corner
    EXPECT_EQ(last.left, small.left) << "too small: back to the last result";
    EXPECT_EQ(last.right, small.right);
    EXPECT_EQ(last.bottom, small.bottom);
    RECT kept = {1, 2, 3, 4};
    TrackHandleDrag(kept, 140, 120, 162, TagPicture, 1);
    EXPECT_EQ(1, kept.left);
    EXPECT_EQ(4, kept.bottom);
}

TEST_F(TurnedFrameTest, SquarePathFigureResizesAboutItsCentre)
{
    SelectPathFigure(100, 100, 200, 160, 2); // centre (150, 130)
    RECT r = {100, 100, 200, 160};
    // The larger distance from the centre is the half side, whichever handle.
    TrackHandleDrag(r, 230, 170, 162, FigurePath, 0);
    EXPECT_EQ(70, r.left);
    EXPECT_EQ(50, r.top);
    EXPECT_EQ(230, r.right);
    EXPECT_EQ(210, r.bottom);
    EXPECT_EQ(80, GetTrackedFrameSize(true));
    EXPECT_EQ(80, GetTrackedFrameSize(false));

    RECT edge = {100, 100, 200, 160};
    TrackHandleDrag(edge, 150, 80, 150, FigurePath, 0); // 50 above the centre
    EXPECT_EQ(100, edge.left);
    EXPECT_EQ(80, edge.top);
    EXPECT_EQ(200, edge.right);
    EXPECT_EQ(180, edge.bottom);

    // Half the minimum frame size (12) is still accepted; 11 is refused.
    RECT least = {100, 100, 200, 160};
    TrackHandleDrag(least, 162, 130, 151, FigurePath, 0);
    EXPECT_EQ(138, least.left);
    EXPECT_EQ(162, least.right);
    EXPECT_EQ(142, least.bottom);
    const RECT last = least;
    RECT refused = {100, 100, 200, 160};
    TrackHandleDrag(refused, 150, 141, 162, FigurePath, 0);
    EXPECT_EQ(last.left, refused.left) << "too small: back to the last result";
    EXPECT_EQ(last.top, refused.top);
    EXPECT_EQ(last.right, refused.right);
    EXPECT_EQ(last.bottom, refused.bottom);
    RECT kept = {100, 100, 200, 160};
    TrackHandleDrag(kept, 150, 141, 162, FigurePath, 1);
    EXPECT_EQ(100, kept.left);
    EXPECT_EQ(160, kept.bottom);
}

TEST_F(TurnedFrameTest, PathFigureProportionSettingOne)
{
    // 100 x 60 path figure: a free corner drag against one that keeps 5:3.
    SelectPathFigure(100, 100, 200, 160, 0);
    RECT free = {100, 100, 200, 160};
    TrackHandleDrag(free, 340, 220, 162, FigurePath, 0);
    EXPECT_NEAR(100, free.left, 2);
    EXPECT_NEAR(100, free.top, 2);
    EXPECT_NEAR(340, free.right, 2);
    EXPECT_NEAR(220, free.bottom, 2);
    m_board.m_pFigures->Clear();

    SelectPathFigure(100, 100, 200, 160, 1);
    RECT kept = {100, 100, 200, 160};
    TrackHandleDrag(kept, 340, 220, 162, FigurePath, 0);
    EXPECT_NEAR(100, kept.left, 2) << "the top-left corner stays";
    EXPECT_NEAR(100, kept.top, 2);
    const double ratio = static_cast<double>(kept.right - kept.left) / (kept.bottom - kept.top);
    EXPECT_NEAR(100.0 / 60.0, ratio, 0.05);
    EXPECT_NEAR(GetTrackedFrameSize(true), kept.right - kept.left, 2);

    // An edge drag with setting 1 makes the kept side as long as the changed
    // one, about the old middle line: the right edge taken 240 from the left
    // edge gives 240 x 240, the bottom edge taken 160 below the top 160 x 160.
    struct Case
    {
        int handle, x, y;
        RECT expected;
    };
    const Case cases[] = {
        {151, 340, 130, {100, 10, 340, 250}},
        {152, 150, 260, {70, 100, 230, 260}},
    };
    for (const Case& c : cases)
    {
        DrawRotatedSelectionFrame(nullptr, 100, 100, 200, 160, 0, 0, 0, 10, 0);
        RECT edge = {100, 100, 200, 160};
        TrackHandleDrag(edge, c.x, c.y, c.handle, FigurePath, 0);
        const int side = c.expected.right - c.expected.left;
        EXPECT_NEAR(side, GetTrackedFrameSize(true), 2) << c.handle;
        EXPECT_NEAR(side, GetTrackedFrameSize(false), 2) << c.handle;
        EXPECT_NEAR(c.expected.left, edge.left, 2) << c.handle;
        EXPECT_NEAR(c.expected.top, edge.top, 2) << c.handle;
        EXPECT_NEAR(c.expected.right, edge.right, 2) << c.handle;
        EXPECT_NEAR(c.expected.bottom, edge.bottom, 2) << c.handle;
    }
}

namespace {

// A 400 x 300 32-bit memory bitmap filled with a pattern, so that an XOR
// drawn twice can be told from one drawn once.
class PatternBitmap : public Surface
{
public:
    PatternBitmap() : Surface(kWidth, kHeight)
    {
        FillWith([](int x, int y) { return static_cast<DWORD>((x * 7 + y * 13) & 0xFF) * 0x010101u; });
        m_original = Pixels();
    }

    bool Changed(int x, int y) const { return Pixel(x, y) != m_original[y * kWidth + x]; }
    // Lines land within a pixel of a computed point.
    bool ChangedAround(int x, int y) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Changed(x + dx, y + dy))
                    return true;
        return false;
    }
    int ChangedCount() const
    {
        const std::vector<DWORD> now = Pixels();
        int n = 0;
        for (size_t i = 0; i < now.size(); ++i)
            n += now[i] != m_original[i];
        return n;
    }

    static const int kWidth = 400, kHeight = 300;

private:
    std::vector<DWORD> m_original;
};

} // namespace

TEST_F(TurnedFrameTest, XorFrameMarksTurnedCornersAndArmsAndUndoesItself)
{
    BoardSelectionState.rotationHandleStyle = 1;
    BoardSelectionState.showTurnedFrame = 1;
    BoardSelectionState.cornerHandlesOnly = 0;
    SelectPicture(200, 100, 30);
    PatternBitmap bitmap;
    ASSERT_EQ(1, DrawRotatedSelectionFrame(bitmap.dc(), 100, 100, 300, 200, 0, 0, 0, 10, 0));
    const TurnedFrameState& s = GetTurnedFrameState();

    // Corner markers sit on the turned corners, not on the plain rectangle's.
    for (const POINT& p : s.TurnedCorners)
        EXPECT_TRUE(bitmap.Changed(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_FALSE(bitmap.Changed(100, 100));
    EXPECT_FALSE(bitmap.Changed(300, 200));
    // The arm end circles are filled: a point inside one, off its arm line.
    const POINT offsets[4] = {{2, 3}, {2, 3}, {3, -2}, {3, -2}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(bitmap.Changed(s.RotationArms.ends[i].x + offsets[i].x, s.RotationArms.ends[i].y + offsets[i].y))
            << i;
    // The arm lines themselves, halfway out from the centre.
    for (const POINT& end : s.RotationArms.ends)
    {
        const int mx = (s.RotationCentre.x + end.x) / 2, my = (s.RotationCentre.y + end.y) / 2;
        EXPECT_TRUE(bitmap.ChangedAround(mx, my)) << mx << "," << my;
    }
    EXPECT_FALSE(bitmap.Changed(5, 5));

    ASSERT_EQ(1, DrawRotatedSelectionFrame(bitmap.dc(), 100, 100, 300, 200, 0, 0, 0, 10, 0));
    EXPECT_EQ(0, bitmap.ChangedCount()) << "a second drawing restores every pixel";
    EXPECT_EQ(R2_COPYPEN, GetROP2(bitmap.dc())) << "the DC's raster operation is given back";
}

TEST_F(TurnedFrameTest, FeedbackDrawsTheTurnedOutlineWithTheCallersPen)
{
    BoardSelectionState.rotationHandleStyle = 2; // no arms in feedback
    BoardSelectionState.showTurnedFrame = 1;
    SelectPicture(200, 100, 30);
    PatternBitmap bitmap;
    SetROP2(bitmap.dc(), R2_NOT);
    BoardResizeState.currentHandle = HandleMove;
    ASSERT_EQ(1, DrawRotatedSelectionFrame(bitmap.dc(), 100, 100, 300, 200, 1, 0, 0, 10, 0));
    const TurnedFrameState& s = GetTurnedFrameState();
    // Points on each turned edge change; the plain rectangle's corners do not.
    for (int i = 0; i < 4; ++i)
    {
        const POINT& a = s.turnedOutline[i];
        const POINT& b = s.turnedOutline[i + 1];
        const int mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
        EXPECT_TRUE(bitmap.ChangedAround(mx, my)) << i;
    }
    EXPECT_FALSE(bitmap.Changed(100, 100));
    EXPECT_FALSE(bitmap.Changed(150, 150)) << "no handles in feedback";
    ASSERT_EQ(1, DrawRotatedSelectionFrame(bitmap.dc(), 100, 100, 300, 200, 1, 0, 0, 10, 0));
    EXPECT_EQ(0, bitmap.ChangedCount());
}
