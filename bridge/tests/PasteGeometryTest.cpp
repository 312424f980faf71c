// The paste's arithmetic: the target rectangle, its centre and the version
// table, without the presentation program.
#include "PasteGeometry.h"
#include <gtest/gtest.h>

namespace {

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(PasteGeometry, TargetIsShiftedIntoViewOrMovedToThePane)
{
    const RECT pane = {40, 30, 840, 630};
    struct Case
    {
        PasteRectArg arg;
        RECT expected;
    } cases[] = {
        {{10, 20, 110, 220, 0}, {10, 20, 110, 220}},
        {{-20, 100, 80, 300, 0}, {0, 100, 101, 300}},
        {{10, -5, 110, 45, 0}, {10, 0, 110, 51}},
        {{-1, -1, 0, 0, 0}, {0, 0, 2, 2}},
        {{0, 0, 5, 5, 0}, {0, 0, 5, 5}},
        // 200 x 100 anywhere: 15,40 into the pane and one pixel larger.
        {{500, 500, 700, 600, 1}, {55, 70, 256, 171}},
        {{-300, -300, -100, -200, 1}, {55, 70, 256, 171}},
    };
    for (const Case& c : cases)
    {
        RECT got = AdjustPasteRect(c.arg, pane);
        EXPECT_TRUE(SameRect(c.expected, got))
            << c.arg.left << "," << c.arg.top << "," << c.arg.right << "," << c.arg.bottom << " move "
            << c.arg.bMoveToPane << " gave " << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    }
    // A pane on a monitor left of the primary one.
    RECT moved = AdjustPasteRect({0, 0, 10, 10, 1}, RECT{-1000, -50, -200, 550});
    EXPECT_TRUE(SameRect(RECT{-985, -10, -974, 1}, moved));
}

TEST(PasteGeometry, CentreHalvesTruncateTowardZero)
{
    struct Case
    {
        RECT rect;
        POINT centre;
    } cases[] = {
        {{0, 100, 101, 300}, {50, 200}},
        {{-985, -10, -974, 1}, {-980, -5}},
        {{5, 5, 5, 5}, {5, 5}},
    };
    for (const Case& c : cases)
    {
        POINT got = PasteRectCentre(c.rect);
        EXPECT_EQ(c.centre.x, got.x);
        EXPECT_EQ(c.centre.y, got.y);
    }
}

TEST(PasteGeometry, VersionsAreMatchedExactly)
{
    struct Case
    {
        const char* version;
        RectangleToolForm form;
    } cases[] = {
        {"9.0", RectangleToolForm::CommandBarControl},  {"8.00", RectangleToolForm::CommandBarControl},
        {"10.0", RectangleToolForm::CommandBarControl}, {"11.0", RectangleToolForm::CommandBarControl},
        {"12.0", RectangleToolForm::CommandBarControl}, {"14.0", RectangleToolForm::ExecuteMso},
        {"8.0", RectangleToolForm::Unsupported},        {"15.0", RectangleToolForm::Unsupported},
        {"14.0 ", RectangleToolForm::Unsupported},      {"", RectangleToolForm::Unsupported},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.form, RectangleToolFormFor(c.version)) << '"' << c.version << '"';
}

TEST(PasteGeometry, PlacementScalesPixelsByZoom)
{
    // 0.75 points per pixel at 50 %: 1.5 slide points per pixel.
    PastePlacement p = ComputePastePlacement(-135.0f, 180.0f, POINT{50, 100}, RECT{0, 100, 101, 300}, 0.75, 0.75, 50);
    EXPECT_FLOAT_EQ(-210.0f, p.left);
    EXPECT_FLOAT_EQ(30.0f, p.top);
    EXPECT_FLOAT_EQ(151.5f, p.width);
    EXPECT_FLOAT_EQ(300.0f, p.height);

    // Across and down scale apart; 200 % halves the points per pixel.
    p = ComputePastePlacement(10.0f, 20.0f, POINT{4, 6}, RECT{0, 0, 8, 12}, 0.5, 1.0, 200);
    EXPECT_FLOAT_EQ(9.0f, p.left);
    EXPECT_FLOAT_EQ(17.0f, p.top);
    EXPECT_FLOAT_EQ(2.0f, p.width);
    EXPECT_FLOAT_EQ(6.0f, p.height);
}

} // namespace
