#include "BoardStateGuard.h"
#include "PageDataManager.h"
#include "PictureCache.h"

namespace {

class PageDataManagerTest : public BoardStateTest
{
protected:
    CPageDataManager pages;
};

TEST_F(PageDataManagerTest, ZoomIsClampedTo100Through1000)
{
    const int cases[][2] = {{50, 100},    {99, 100},    {100, 100},   {250, 250},
                            {1000, 1000}, {1001, 1000}, {2000, 1000}, {-300, 100}};
    for (const auto& c : cases)
    {
        pages.SetZoom(1, 0, 0, c[0], 0);
        EXPECT_EQ(c[1], gnZoomPercent) << c[0];
    }
}

TEST_F(PageDataManagerTest, ZoomTo100TakesThePositionAsItIs)
{
    gnScrollX = 30;
    gnScrollY = 40;
    gnZoomPercent = 300;
    pages.SetZoom(1, 7, -9, 100, 1);
    EXPECT_EQ(7, gnScrollX);
    EXPECT_EQ(-9, gnScrollY);
    EXPECT_EQ(7, gnDrawOffsetX);
    EXPECT_EQ(-9, gnDrawOffsetY);
}

TEST_F(PageDataManagerTest, ZoomScalesTheOffsetFromTheOldScrollPosition)
{
    struct Case
    {
        int oldX, oldY, x, y, zoom, centred, boardW, boardH, scrollX, scrollY;
    };
    const Case cases[] = {
        {10, 20, 5, -3, 200, 0, 1000, 800, 30, 34},
        // Divisions truncate toward zero, also below zero.
        {0, 0, -3, 3, 150, 0, 1000, 800, -4, 4},
        // Centred: half the board (at the new zoom) is taken off first:
        // 1001 * -100 / 300 = -333, / 2 = -166; 801 * -100 / 300 = -267, / 2 = -133.
        {0, 0, 0, 0, 300, 1, 1001, 801, -498, -399},
        {100, 50, 600, 450, 200, 1, 1000, 800, 900, 600},
        // centred other than 1 is not centred.
        {0, 0, 10, 10, 200, 2, 1000, 800, 20, 20},
    };
    for (const Case& c : cases)
    {
        gnZoomPercent = 100;
        gnScrollX = c.oldX;
        gnScrollY = c.oldY;
        gnBoardWidth = c.boardW;
        gnBoardHeight = c.boardH;
        pages.SetZoom(1, c.x, c.y, c.zoom, c.centred);
        EXPECT_EQ(c.scrollX, gnScrollX) << c.x << "," << c.y << " at " << c.zoom;
        EXPECT_EQ(c.scrollY, gnScrollY) << c.x << "," << c.y << " at " << c.zoom;
        EXPECT_EQ(gnScrollX, gnDrawOffsetX);
        EXPECT_EQ(gnScrollY, gnDrawOffsetY);
    }
}

TEST_F(PageDataManagerTest, ResetZoomKeepsTheBoardPointInTheViewCentre)
{
    struct Case
    {
        int zoom, scrollX, scrollY, x, y;
    };
    // Board 1000 x 800: the view centre is (500, 400) on the screen.
    const Case cases[] = {
        {200, 500, 300, 0, -50},   // centre (1000, 700) zoomed is (500, 350) stored
        {300, 101, 0, -300, -267}, // 200.33 rounds down, 133.33 rounds down
        {300, 102, 2, -299, -266}, // 200.67 and 134 round up
        {150, 0, 0, -167, -133},   // 333.33 and 266.67
    };
    for (const Case& c : cases)
    {
        gnZoomPercent = c.zoom;
        gnScrollX = c.scrollX;
        gnScrollY = c.scrollY;
        gbZoomActive = 1;
        pages.ResetZoom();
        EXPECT_EQ(100, gnZoomPercent);
        EXPECT_EQ(c.x, gnScrollX) << c.zoom << " " << c.scrollX;
        EXPECT_EQ(c.y, gnScrollY) << c.zoom << " " << c.scrollY;
        EXPECT_EQ(c.x, gnDrawOffsetX);
        EXPECT_EQ(c.y, gnDrawOffsetY);
        EXPECT_EQ(0, gbZoomActive);
    }

    // Zooming in about the centre and back lands where it started.
    gnScrollX = 40;
    gnScrollY = 60;
    pages.SetZoom(1, 500, 400, 400, 1);
    pages.ResetZoom();
    EXPECT_EQ(40, gnScrollX);
    EXPECT_EQ(60, gnScrollY);

    gnScrollX = 12;
    gbZoomActive = 1;
    pages.ResetZoom(); // already at 100: the position stays
    EXPECT_EQ(12, gnScrollX);
    EXPECT_EQ(0, gbZoomActive);
}

TEST_F(PageDataManagerTest, ScrollKeepsTheBasePositionOnlyAt100)
{
    pages.ScrollTo(1, 30, 40, 0);
    EXPECT_EQ(30, gnScrollX);
    EXPECT_EQ(40, gnScrollY);
    EXPECT_EQ(30, gnBaseScrollX);
    EXPECT_EQ(40, gnBaseScrollY);
    EXPECT_EQ(30, gnDrawOffsetX);

    gnZoomPercent = 200;
    pages.ScrollTo(1, 5, -10, 1); // relative: scroll minus the step
    EXPECT_EQ(25, gnScrollX);
    EXPECT_EQ(50, gnScrollY);
    EXPECT_EQ(25, gnDrawOffsetX);
    EXPECT_EQ(50, gnDrawOffsetY);
    EXPECT_EQ(30, gnBaseScrollX);
    EXPECT_EQ(40, gnBaseScrollY);
}

TEST_F(PageDataManagerTest, EmptinessByKindAndOfTheBoard)
{
    for (int kind = 0; kind <= 3; ++kind)
        EXPECT_TRUE(pages.IsPageEmpty(1, kind)) << kind;
    EXPECT_FALSE(pages.IsPageEmpty(1, 4));
    EXPECT_FALSE(pages.IsPageEmpty(1, -1));
    EXPECT_TRUE(pages.IsPageBlank(1));

    EXPECT_TRUE(pages.IsBoardEmpty());
    SetPageCount(2); // two empty pages are not an empty board
    EXPECT_FALSE(pages.IsBoardEmpty());

    RECT rect = {1, 2, 3, 4};
    EXPECT_FALSE(pages.GetPageBounds(1, rect));
    EXPECT_EQ(3, rect.right);
    EXPECT_EQ(0, pages.GetSelectedCount(1));
}

TEST_F(PageDataManagerTest, CanvasChangesMakeTheBoardAndThePageChanged)
{
    EXPECT_FALSE(pages.IsModified());
    pages.m_pCanvas->SetPageInfo(1, 1, 0, 20, 20, RGB(1, 2, 3));
    EXPECT_TRUE(pages.IsModified());
    EXPECT_TRUE(pages.IsPageChanged(1));
    pages.SetPageChanged(1, 1);
    EXPECT_TRUE(pages.IsPageChanged(1));
    pages.SetPageChanged(1, 0);
    EXPECT_FALSE(pages.IsPageChanged(1));

    pages.ResetModified();
    EXPECT_FALSE(pages.IsModified());
    pages.m_pInk->SetModified(3);
    EXPECT_TRUE(pages.IsModified());
}

TEST_F(PageDataManagerTest, ClearAllLeavesOneEmptyListOfEachContentKindAndNoCachedPicture)
{
    tabGdiBmpData entry;
    entry.path = "VXT00001.PNG";
    gaGdiBmpData.Add(entry);
    pages.m_pInk->EnsurePageList(3);
    pages.m_pImages->EnsurePageList(2);
    pages.m_pCanvas->EnsurePage(4);
    pages.ClearAll();
    EXPECT_TRUE(pages.m_pInk->HasLists());
    EXPECT_EQ(0, pages.m_pInk->GetListCount());
    EXPECT_EQ(0, pages.m_pImages->GetListCount());
    EXPECT_TRUE(pages.m_pFigures->HasLists());
    EXPECT_EQ(0, pages.m_pFigures->GetListCount());
    EXPECT_EQ(4, pages.m_pCanvas->GetListCount());
    EXPECT_EQ(0, gaGdiBmpData.GetSize());
}

} // namespace
