#include "RectFitting.h"

#include "BoardStateGuard.h"
#include "DialogPlacement.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "ViewState.h"

#include <gtest/gtest.h>

#include <ostream>

static bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

static std::ostream& operator<<(std::ostream& os, const RECT& r)
{
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

RECT R(int l, int t, int r, int b)
{
    RECT rc = {l, t, r, b};
    return rc;
}

// Board size, scroll position, page and cascade steps are process-wide; each
// test starts from a 1000 x 800 board at the top of page 1.
class RectFittingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        held_.Hold(gnCascadeStepX, 50).Hold(gnCascadeStepY, 50);
        held_.Hold(gdPageLoadScale).Hold(gDisplaySettings).Hold(BoardDragRect);
        SetBoard(1000, 800);
        gnScrollX = gnScrollY = 0;
        SetPageNumber(1);
    }
    void TearDown() override { held_.PutBack(); }
    static void SetBoard(int w, int h)
    {
        gnBoardWidth = w;
        gnBoardHeight = h;
    }

    BoardStateGuard boardState_;
    HeldValues held_;
};

TEST_F(RectFittingTest, DrawingAreaIsTheBoardAtTheOriginWhateverTheSign)
{
    RECT out;
    GetDrawingAreaRect(out);
    EXPECT_EQ(R(0, 0, 1000, 800), out);
    SetBoard(-1280, -1024);
    GetDrawingAreaRect(out);
    EXPECT_EQ(R(0, 0, 1280, 1024), out);
}

TEST_F(RectFittingTest, FitSizeKeepsTheProportionsInTheBox)
{
    const RECT box = R(10, 20, 210, 120); // 200 x 100
    RECT out;
    // 400 x 300 scales by 1/3 to 133 x 100: centred across, flush vertically.
    FitSizeCentered(400, 300, box, out);
    EXPECT_EQ(R(43, 20, 176, 120), out);
    FitSizeTopLeft(400, 300, box, out);
    EXPECT_EQ(R(10, 20, 143, 120), out);
    // A small size grows to the box.
    FitSizeTopLeft(20, 20, box, out);
    EXPECT_EQ(R(10, 20, 110, 120), out);
    // A size without area is not scaled (no division by zero).
    FitSizeCentered(0, 0, box, out);
    EXPECT_EQ(R(110, 70, 110, 70), out);
    FitSizeTopLeft(0, 0, box, out);
    EXPECT_EQ(R(10, 20, 10, 20), out);
}

struct FitCase
{
    const char* name;
    int boardW, boardH;
    RECT rect, bounds, expected;
};

TEST_F(RectFittingTest, FitRectInsideShrinksOnlyAndCentresOnTheBoard)
{
    const FitCase cases[] = {
        {"small rectangle centred", 1000, 800, R(0, 0, 100, 50), R(0, 0, 1000, 800), R(450, 375, 550, 425)},
        {"large rectangle shrunk", 1000, 800, R(0, 0, 2000, 1000), R(0, 0, 1000, 800), R(0, 150, 1000, 650)},
        {"the bounds' origin is not added", 1000, 800, R(30, 40, 130, 90), R(200, 100, 1200, 900),
         R(450, 375, 550, 425)},
        {"bounds larger than the board: kept on the board", 500, 400, R(0, 0, 100, 50), R(0, 0, 1000, 800),
         R(400, 350, 500, 400)},
        {"wider than the bounds only", 1000, 800, R(0, 0, 2000, 100), R(0, 0, 1000, 800), R(0, 375, 1000, 425)},
    };
    for (const FitCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetBoard(c.boardW, c.boardH);
        RECT out;
        FitRectInside(c.rect, c.bounds, out);
        EXPECT_EQ(c.expected, out);
    }
}

TEST_F(RectFittingTest, FitRectPercentFillsTheShareOfTheBounds)
{
    RECT out;
    // 200 x 100 into half of 1000 x 800 (500 x 400): scale 2.5, centred.
    FitRectPercent(R(0, 0, 200, 100), R(0, 0, 1000, 800), out, 50);
    EXPECT_EQ(R(250, 275, 750, 525), out);
    // A large picture shrinks to 90 % of the bounds.
    FitRectPercent(R(0, 0, 4000, 1000), R(0, 0, 1000, 800), out, 90);
    EXPECT_EQ(R(50, 287, 950, 512), out);
    // Larger than the board: the far edges are kept on the board.
    FitRectPercent(R(0, 0, 100, 100), R(0, 0, 1000, 800), out, 150);
    EXPECT_EQ(R(-200, -400, 1000, 800), out);
}

TEST_F(RectFittingTest, ScaleRectToFitAnchorsAtTheBoxCorner)
{
    const struct
    {
        const char* name;
        RECT rect, box;
        int mode;
        RECT expected;
    } cases[] = {
        {"mode 4 leaves a smaller rectangle", R(0, 0, 100, 50), R(20, 30, 320, 330), 4, R(20, 30, 120, 80)},
        {"mode 3 grows it", R(0, 0, 100, 50), R(20, 30, 320, 330), 3, R(20, 30, 320, 180)},
        {"mode 4 shrinks a wider one", R(0, 0, 600, 300), R(20, 30, 320, 330), 4, R(20, 30, 320, 180)},
        {"mode 4 shrinks one as high as the box", R(0, 0, 100, 300), R(0, 0, 300, 300), 4, R(0, 0, 100, 300)},
        {"mode 4 leaves a box below 10 x 10", R(0, 0, 600, 300), R(0, 0, 9, 9), 4, R(0, 0, 600, 300)},
        {"a tall rectangle takes the height", R(0, 0, 100, 400), R(0, 0, 300, 300), 0, R(0, 0, 75, 300)},
        {"no area, no scaling", R(5, 5, 5, 5), R(0, 0, 300, 300), 0, R(0, 0, 0, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RECT out;
        ScaleRectToFit(c.rect, c.box, out, c.mode);
        EXPECT_EQ(c.expected, out);
    }
}

TEST_F(RectFittingTest, PlaceRectInBoundsCentresOnlyWhatIsSmallerBothWays)
{
    RECT out;
    PlaceRectInBounds(R(10, 10, 110, 60), R(0, 0, 1000, 800), out);
    EXPECT_EQ(R(450, 375, 550, 425), out);
    PlaceRectInBounds(R(10, 10, 1010, 60), R(0, 0, 1000, 800), out);
    EXPECT_EQ(R(10, 10, 1010, 60), out);
    PlaceRectInBounds(R(-5, 10, 95, 2000), R(0, 0, 1000, 800), out);
    EXPECT_EQ(R(-5, 10, 95, 2000), out);
}

TEST_F(RectFittingTest, CascadeStepsAcrossThenWrapsDown)
{
    SetBoard(1920, 1080);
    const RECT bounds = R(0, 0, 1920, 1080);
    const RECT rect = R(0, 0, 400, 300);
    const POINT expected[] = {{50, 50},   {400, 50},  {750, 50},   {1100, 50},  {1450, 50}, {50, 300},
                              {400, 300}, {750, 300}, {1100, 300}, {1450, 300}, {50, 550}};
    for (const POINT& p : expected)
    {
        RECT out;
        NextCascadeRect(rect, bounds, out);
        EXPECT_EQ(R(p.x, p.y, p.x + 400, p.y + 300), out);
    }
    // 550 + 250 would pass the bottom: back to the top.
    for (int i = 0; i < 4; ++i)
    {
        RECT out;
        NextCascadeRect(rect, bounds, out);
    }
    RECT out;
    NextCascadeRect(rect, bounds, out);
    EXPECT_EQ(R(50, 50, 450, 350), out);
}

TEST_F(RectFittingTest, CascadeAddsTheScrollAndStaysPutForAFullWidthRectangle)
{
    gnScrollX = 30;
    gnScrollY = 20;
    const RECT bounds = R(0, 0, 1000, 800);
    RECT out;
    // A full-width one passes the right edge: a row down, and no step across.
    NextCascadeRect(R(0, 0, 1000, 100), bounds, out);
    EXPECT_EQ(R(30, 320, 1030, 420), out);
    EXPECT_EQ(0, gnCascadeStepX);
    NextCascadeRect(R(0, 0, 100, 100), bounds, out); // a step of 0 is taken as 50
    EXPECT_EQ(R(80, 320, 180, 420), out);
    EXPECT_EQ(400, gnCascadeStepX);
    // A full-height one stays at the top.
    NextCascadeRect(R(0, 0, 100, 800), bounds, out);
    EXPECT_EQ(R(430, 20, 530, 820), out);
}

TEST_F(RectFittingTest, PastedPicturesGoToTheQuartersInReadingOrder)
{
    const RECT bounds = R(0, 0, 1000, 800);
    const RECT picture = R(0, 0, 100, 50); // scaled by 5 into a 500 x 400 quarter
    const RECT quarters[] = {R(0, 75, 500, 325), R(500, 75, 1000, 325), R(0, 475, 500, 725), R(500, 475, 1000, 725),
                             R(0, 75, 500, 325)};
    SetPageNumber(3);
    ResetPastePosition(3);
    for (const RECT& q : quarters)
    {
        RECT out;
        PlacePastedRect(picture, bounds, out);
        EXPECT_EQ(q, out);
    }

    // Every page keeps its own position; resetting puts the next paste top-left.
    SetPageNumber(4);
    ResetPastePosition(4);
    RECT out;
    PlacePastedRect(picture, bounds, out);
    EXPECT_EQ(quarters[0], out);
    SetPageNumber(3);
    PlacePastedRect(picture, bounds, out);
    EXPECT_EQ(quarters[1], out);
    ResetPastePosition(3);
    PlacePastedRect(picture, bounds, out);
    EXPECT_EQ(quarters[0], out);
}

TEST_F(RectFittingTest, PagesFrom499OnShareOnePastePosition)
{
    const RECT bounds = R(0, 0, 1000, 800);
    const RECT picture = R(0, 0, 100, 50);
    ResetPastePosition(499);
    RECT first, second, third;
    SetPageNumber(600);
    PlacePastedRect(picture, bounds, first);
    SetPageNumber(499);
    PlacePastedRect(picture, bounds, second);
    SetPageNumber(498);
    ResetPastePosition(498);
    PlacePastedRect(picture, bounds, third);
    EXPECT_EQ(R(0, 75, 500, 325), first);
    EXPECT_EQ(R(500, 75, 1000, 325), second);
    EXPECT_EQ(R(0, 75, 500, 325), third);
}

TEST_F(RectFittingTest, FitRectToMonitorFillsTheDrawingAreaLessTheMargins)
{
    EnumerateMonitors();
    gDisplaySettings.Selection = 2; // a custom area: the monitor area is the board
    BoardDragRect = {10.0, 10.0, 50.0, 50.0};

    RECT rect = R(0, 0, 200, 100);
    FitRectToMonitor(rect, 100, 50, TRUE);
    EXPECT_EQ(R(100, 200, 900, 600), rect); // 800 x 700 available: grows by 4

    // It would shrink with the margins, so they are dropped.
    rect = R(0, 0, 2000, 500);
    FitRectToMonitor(rect, 100, 50, TRUE);
    EXPECT_EQ(R(0, 275, 1000, 525), rect);
}

TEST_F(RectFittingTest, FitRectToMonitorUsesTheMonitorOfTheDragStart)
{
    EnumerateMonitors();
    gDisplaySettings.Selection = 0;
    BoardDragRect = {10.0, 10.0, 50.0, 50.0};
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_GT(w, h); // the virtual display is landscape

    RECT rect = R(0, 0, 100, 100);
    FitRectToMonitor(rect, 0, 0, TRUE);
    EXPECT_EQ(R((w - h) / 2, 0, (w - h) / 2 + h, h), rect);
}

TEST_F(RectFittingTest, CenterWindowOnToolbarMovesWithoutResizing)
{
    EnumerateMonitors();
    HWND wnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 5, 7, 200, 100, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, wnd);
    CWnd window;
    ASSERT_TRUE(window.Attach(wnd));
    CenterWindowOnToolbar(&window);
    RECT wr;
    GetWindowRect(wnd, &wr);
    window.Detach();
    DestroyWindow(wnd);
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(R((w - 200) / 2, (h - 100) / 2, (w - 200) / 2 + 200, (h - 100) / 2 + 100), wr);

    CenterWindowOnToolbar(NULL); // nothing to move
}

TEST_F(RectFittingTest, ScaleByZoomAppliesThePageLoadFactor)
{
    const struct
    {
        int value, mode;
        double factor;
        int expected;
    } cases[] = {
        {10, 1, 0.25, 3}, {10, 0, 0.25, 3}, {10, 2, 0.25, 3},   {9, 0, 0.25, 2},    {9, 1, 0.25, 3},
        {10, 1, 1.0, 10}, {10, 0, 1.0, 10}, {-10, 1, 0.25, -2}, {-10, 0, 0.25, -2}, {7, 0, 1.5, 11},
    };
    for (const auto& c : cases)
    {
        gdPageLoadScale = c.factor;
        EXPECT_EQ(c.expected, ScaleByZoom(c.value, c.mode)) << c.value << " x " << c.factor << " mode " << c.mode;
    }
}

TEST(NumericHelpersTest, TestFlagBitTellsSetUnsetAndInvalid)
{
    const struct
    {
        int flags, bit, expected;
    } cases[] = {
        {5, 3, 3},   {5, 2, -1}, {5, 1, 1},  {0, 1, -1},           {5, 0, 0},
        {5, -2, 0},  {-1, 1, 0}, {-4, 3, 0}, {0x40000000, 31, 31}, {0x7FFFFFFF, 32, -1},
        {5, 40, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, TestFlagBit(c.flags, c.bit)) << c.flags << ", " << c.bit;
}

TEST(NumericHelpersTest, GrowSwapAndBool)
{
    int l = 10, t = 10, r = 20, b = 20;
    GrowRectByPoint(5, 30, l, t, r, b, 2, true);
    EXPECT_EQ(R(3, 10, 20, 32), R(l, t, r, b));
    GrowRectByPoint(15, 15, l, t, r, b, 50, false); // inside, margin unused
    EXPECT_EQ(R(3, 10, 20, 32), R(l, t, r, b));

    l = t = INT_MAX;
    r = b = INT_MIN;
    GrowRectBySegment(40, 10, 0, 25, l, t, r, b, 3, true);
    EXPECT_EQ(R(-3, 7, 43, 28), R(l, t, r, b));

    int a = 1, c = 2;
    SwapInt(a, c);
    EXPECT_EQ(2, a);
    EXPECT_EQ(1, c);
    double x = 1.5, y = -2.5;
    SwapDouble(x, y);
    EXPECT_EQ(-2.5, x);
    EXPECT_EQ(1.5, y);

    EXPECT_EQ(1, ToBool(-7));
    EXPECT_EQ(1, ToBool(1));
    EXPECT_EQ(0, ToBool(0));
}

} // namespace
