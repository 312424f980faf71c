#include "BoardStateGuard.h"
#include "FigureFixture.h"
#include "FigureRecords.h"
#include "HeldValues.h"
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

// A board whose page 1 holds two figures, two pictures and two strokes, and
// whose page 2 holds a selected, locked figure that no question about page 1
// may see. Nothing on page 1 is selected until a case selects it.
class PageSelectionTest : public FigureTest
{
protected:
    enum Object
    {
        Line1 = 1,
        Rect1 = 2,
        Picture1 = 4,
        Picture2 = 8,
        Stroke1 = 16,
        Stroke2 = 32
    };
    struct Levels
    {
        int line = 3, rect = 6, picture1 = 5, picture2 = 2, stroke1 = 4, stroke2 = 1;
    };

    void SetUp() override
    {
        FigureTest::SetUp();
        held_.Hold(BoardCurrentPen).Hold(BoardSelectionState);
        BoardCurrentPen.lockValue = 0;
        BoardSelectionState.selectionAllowed = 1;
        gbBoardVisible = 1; // strokes are removed only from a shown board
    }
    void TearDown() override
    {
        gbBoardVisible = 0;
        FigureTest::TearDown();
    }

    void Build(CPageDataManager& board) { Build(board, Levels()); }
    void Build(CPageDataManager& board, const Levels& z)
    {
        CCanvasFigurePage& figures = *board.m_pFigures;
        figures.AddFigure(1, LineRecord(DbsCIDLine, 0, 0, 50, 50, 2, 13, z.line), FromFile());
        figures.AddFigure(1, RectRecord(FigureRectangle, 10, 10, 90, 90, 1, 0, z.rect), FromFile());
        AddPicture(board, z.picture1);
        AddPicture(board, z.picture2);
        AddStroke(board, z.stroke1);
        AddStroke(board, z.stroke2);
        figures.AddFigure(2, RectRecord(FigureRectangle2, 0, 0, 40, 40, 1, 0, 9), FromFile());
        for (int page = 1; page <= 2; ++page)
        {
            figures.ClearSelectionFlags(page);
            board.m_pImages->ClearSelection(page);
            board.m_pInk->ClearSelectionFlags(page);
        }
        figures.SelectFigure(2, 0);
        figures.GetFigure(2, 0)->m_bLocked = 1;
        ASSERT_EQ(0, board.GetSelectedCount(1));
        ASSERT_EQ(1, board.GetSelectedCount(2));
    }

    // Selects (and locks) the objects named by the bits on page 1.
    static void Select(CPageDataManager& board, unsigned objects, unsigned locked = 0)
    {
        for (int n = 0; n < 2; ++n)
        {
            CCanvasFigure* figure = board.m_pFigures->GetFigure(1, n);
            CCanvasImage* picture = board.m_pImages->GetImage(1, n);
            CInkStroke* stroke = board.m_pInk->GetStroke(1, n);
            if (objects & (Line1 << n))
                figure->SetSelected(1);
            if (objects & (Picture1 << n))
                picture->SetSelected(1);
            if (objects & (Stroke1 << n))
                stroke->SetSelected(true);
            figure->m_bLocked = (locked & (Line1 << n)) ? 1 : 0;
            picture->m_bLocked = (locked & (Picture1 << n)) ? 1 : 0;
            stroke->m_bLocked = (locked & (Stroke1 << n)) ? 1 : 0;
        }
        int wanted = 0;
        for (unsigned bits = objects; bits != 0; bits &= bits - 1)
            ++wanted;
        ASSERT_EQ(wanted, board.GetSelectedCount(1)) << objects;
    }

private:
    static void AddPicture(CPageDataManager& board, int z)
    {
        // A 4 x 4 packed 24-bit DIB: the picture needs bits, not their look.
        HGLOBAL dib = GlobalAlloc(GHND, 40 + 12 * 4);
        auto* info = static_cast<BITMAPINFOHEADER*>(GlobalLock(dib));
        info->biSize = 40;
        info->biWidth = 4;
        info->biHeight = 4;
        info->biPlanes = 1;
        info->biBitCount = 24;
        GlobalUnlock(dib);
        PictureSetup setup;
        setup.pictureData = dib;
        setup.left = 100;
        setup.top = 100;
        setup.right = 140;
        setup.bottom = 140;
        setup.placement = PlaceGivenRect;
        setup.zIndex = z;
        const int n = board.m_pImages->AddImage(1, setup);
        GlobalFree(dib);
        ASSERT_GE(n, 0);
        ASSERT_FALSE(board.m_pImages->GetImage(1, n)->IsAbsent());
    }

    static void AddStroke(CPageDataManager& board, int z)
    {
        CInkStrokePage& ink = *board.m_pInk;
        ink.AddStroke(1, nullptr, 200, 200, 0, 0, 0, 1, 0);
        ink.AddStroke(1, nullptr, 210, 200, 1, 0, 0, 1, 0);
        ink.AddStroke(1, nullptr, 220, 200, 0, 1, 0, 1, 0);
        CInkStroke* stroke = ink.GetStroke(1, ink.GetCount(1) - 1);
        ASSERT_NE(nullptr, stroke);
        stroke->m_nZIndex = z;
    }

    HeldValues held_;
};

TEST_F(PageSelectionTest, SelectionKindIsTheSelectedObjectOnTheHighestLevel)
{
    Levels level4; // every object on one level
    level4.line = level4.rect = level4.picture1 = level4.picture2 = level4.stroke1 = level4.stroke2 = 4;
    struct Case
    {
        const char* what;
        Levels z;
        unsigned selected;
        int kind;            // several not asked for
        int kindWithSeveral; // several asked for
    };
    const int several = TagSeveralSelected;
    const Case cases[] = {
        {"nothing (only page 2's figure)", Levels(), 0, 0, 0},
        {"a line", Levels(), Line1, DbsCIDLine, DbsCIDLine},
        {"a picture", Levels(), Picture2, TagPicture, TagPicture},
        {"a stroke", Levels(), Stroke1, TagInkStroke, TagInkStroke},
        {"a stroke above a line", Levels(), Line1 | Stroke1, TagInkStroke, several},
        {"a picture above a stroke and a line", Levels(), Line1 | Picture1 | Stroke1, TagPicture, several},
        {"a rectangle above a picture and a stroke", Levels(), Rect1 | Picture1 | Stroke1, FigureRectangle, several},
        {"two figures", Levels(), Line1 | Rect1, FigureRectangle, several},
        {"a line above the lowest stroke and picture", Levels(), Line1 | Picture2 | Stroke2, DbsCIDLine, several},
        {"one level: the figure first", level4, Stroke1 | Picture1 | Line1, DbsCIDLine, several},
        {"one level: the picture before the stroke", level4, Stroke2 | Picture2, TagPicture, several},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CPageDataManager board;
        Build(board, c.z);
        Select(board, c.selected);
        EXPECT_EQ(c.kind, board.GetSelectionKind(1, 0));
        EXPECT_EQ(c.kindWithSeveral, board.GetSelectionKind(1, 1));
        EXPECT_EQ(FigureRectangle2, board.GetSelectionKind(2, 1)) << "page 2 keeps its own";
    }
}

TEST_F(PageSelectionTest, RemovedObjectsLeaveTheSelectionKind)
{
    CPageDataManager board;
    Build(board);
    Select(board, Line1 | Picture1 | Stroke1);
    ASSERT_EQ(TagPicture, board.GetSelectionKind(1, 0));

    board.m_pImages->RemoveImage(1, 0);
    EXPECT_EQ(TagInkStroke, board.GetSelectionKind(1, 0));
    EXPECT_EQ(TagSeveralSelected, board.GetSelectionKind(1, 1));

    board.m_pInk->RemoveStrokes(1, 5, 0, 0, 0);
    EXPECT_EQ(DbsCIDLine, board.GetSelectionKind(1, 0));
    EXPECT_EQ(DbsCIDLine, board.GetSelectionKind(1, 1)) << "one object left is no longer several";

    board.m_pFigures->RemoveFigure(1, 0);
    EXPECT_EQ(0, board.GetSelectionKind(1, 0));
    EXPECT_EQ(0, board.GetSelectionKind(1, 1));
}

TEST_F(PageSelectionTest, SelectionIsLockedWhenTheFirstSelectedOfAKindIsLocked)
{
    struct Case
    {
        const char* what;
        unsigned selected, locked;
        bool answer;
    };
    const unsigned all = Line1 | Rect1 | Picture1 | Picture2 | Stroke1 | Stroke2;
    const Case cases[] = {
        {"nothing selected, everything locked", 0, all, false},
        {"a figure", Line1, 0, false},
        {"a locked figure", Line1, Line1, true},
        {"a locked figure first", Line1 | Rect1, Line1, true},
        {"a locked figure after the first", Line1 | Rect1, Rect1, false},
        {"a locked figure not selected", Rect1, Line1, false},
        {"a locked picture", Picture2, Picture2, true},
        {"a locked picture first", Picture1 | Picture2, Picture1, true},
        {"a locked picture after the first", Picture1 | Picture2, Picture2, false},
        {"a locked stroke", Stroke1, Stroke1, true},
        {"a locked stroke after the first", Stroke1 | Stroke2, Stroke2, false},
        {"a locked stroke not selected", Stroke2, Stroke1, false},
        {"a picture, and a locked figure", Picture1 | Line1, Line1, true},
        {"a picture and a figure, and a locked stroke", Picture1 | Line1 | Stroke2, Stroke2, true},
        {"everything selected, nothing locked", all, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CPageDataManager board;
        Build(board);
        Select(board, c.selected, c.locked);
        EXPECT_EQ(c.answer, board.IsSelectionLocked(1));
        EXPECT_TRUE(board.IsSelectionLocked(2)) << "page 2 keeps its own";
    }

    // A removed figure is no longer selected, locked or not.
    CPageDataManager board;
    Build(board);
    Select(board, Line1, Line1);
    board.m_pFigures->RemoveFigure(1, 0);
    EXPECT_FALSE(board.IsSelectionLocked(1));
    EXPECT_FALSE(board.IsSelectionLocked(3)) << "a page without lists";
}

} // namespace
