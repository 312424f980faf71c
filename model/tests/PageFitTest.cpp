// The window that frames a page: bounds grown to the drawing area per axis,
// moved to 0 only when the objects start inside the area.
#include "PageFit.h"

#include <gtest/gtest.h>

namespace {

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST(PageFitTest, BoundsGrowToTheDrawingAreaPerAxis)
{
    struct Case
    {
        const char* what;
        bool hasBounds;
        RECT bounds;
        RECT window; // for a 1000 x 500 drawing area
    } cases[] = {
        {"an empty page shows the area", false, {300, 300, 5000, 5000}, {0, 0, 1000, 500}},
        {"small objects inside show the area from 0", true, {100, 50, 300, 200}, {0, 0, 1000, 500}},
        {"objects left of and above 0 keep their corner", true, {-80, -40, 100, 100}, {-80, -40, 920, 460}},
        {"wide objects keep their width, the height grows", true, {200, 100, 2200, 300}, {200, 0, 2200, 500}},
        {"tall objects keep their height, the width grows", true, {200, 100, 400, 1100}, {0, 100, 1000, 1100}},
        {"objects as large as the area keep their place", true, {10, 20, 1010, 520}, {10, 20, 1010, 520}},
        {"objects one short of the area grow from 0", true, {10, 20, 1009, 519}, {0, 0, 1000, 500}},
        {"objects larger both ways are the window", true, {-5, -5, 3000, 2000}, {-5, -5, 3000, 2000}},
    };
    for (const Case& c : cases)
    {
        const RECT w = FitPageWindow(c.hasBounds, c.bounds, 1000, 500);
        EXPECT_TRUE(Same(c.window, w)) << c.what << ": " << w.left << "," << w.top << "," << w.right << "," << w.bottom;
    }
}
