#include "BadInput.h"
#include "CanvasFigure.h"
#include "DrawFixture.h"
#include "FigureRecord.h"
#include "FigureRecords.h"
#include "SelectionMarkers.h"

#include "RoleFakes.h"

#include <string>
#include <vector>

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 255, 0);

class PageDraw : public DrawTest
{
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        gpPageDataManager = &pages;
        gnBoardWidth = 200;
        gnBoardHeight = 100;
        BoardDrawState.antiAlias = 0;
    }

    // A red line across the top half and a blue one across the bottom half.
    void TwoStrokes()
    {
        Pen(kRed, 4);
        Draw(*pages.m_pInk, 1, {{10, 30}, {190, 30}});
        Pen(kBlue, 4);
        Draw(*pages.m_pInk, 1, {{10, 70}, {190, 70}});
    }

    // The board's side of the selection marks: the counts it answers and the
    // marks it is asked to draw (1 object handles, 2 group handles, 3 group
    // frame).
    struct Board : NullBoardWindow
    {
        int grouped = 0, ungrouped = 0;
        HDC marksDc = nullptr;
        std::vector<int> calls;
        void PaintWhiteboardBackground(HDC dc) override { PatBlt(dc, 0, 0, 200, 100, WHITENESS); }
        int CountSelectedObjects(int, int group) override { return group ? grouped : ungrouped; }
        void DrawObjectHandles(HDC dc, const RECT& r, int mode) override
        {
            if (r.right == 100 && r.bottom == 100 && mode == 2)
            {
                calls.push_back(1);
                marksDc = dc;
            }
        }
        void DrawSelectionHandles(int page, HDC, int group, int mode) override
        {
            if (page == 1 && group == 1 && mode == 1)
                calls.push_back(2);
        }
        void DrawGroupFrame(HDC, const RECT&, int mode) override
        {
            if (mode == 2)
                calls.push_back(3);
        }
    };

    CPageDataManager pages;
};

TEST_F(PageDraw, TwoPassRedrawKeepsThePageWithoutItsSelectionInTheBackBuffer)
{
    TwoStrokes();
    pages.m_pInk->GetStroke(1, 1)->SetSelected(true);
    Surface back(200, 100, kBlack, false), second(200, 100, kBlack, false), third(200, 100, kBlack, false);
    BoardBuffers.back = LayerOf(back);
    BoardBuffers.second = LayerOf(second);
    BoardBuffers.third = LayerOf(third);
    Registered<Board> board;
    board.grouped = board.ungrouped = 1;
    gnSingleSelectionHandles = 1;

    pages.RedrawBoard(1, 1, 1);
    EXPECT_EQ(kRed, back.At(100, 30));
    EXPECT_EQ(kWhite, back.At(100, 70)) << "the selected stroke is left out";
    EXPECT_EQ(kRed, second.At(100, 30));
    EXPECT_EQ(kBlue, second.At(100, 70));
    EXPECT_EQ(kWhite, second.At(100, 50));
    EXPECT_EQ(0, gnDrawPhase);
    EXPECT_EQ(second.dc(), board.marksDc) << "the marks go over the whole page";
    EXPECT_EQ(nullptr, BoardBuffers.selectedPhaseDc);
    EXPECT_NE(back.bitmap(), GetCurrentObject(back.dc(), OBJ_BITMAP)) << "bitmaps are selected out again";
    EXPECT_NE(second.bitmap(), GetCurrentObject(second.dc(), OBJ_BITMAP));

    back.Fill(kBlack);
    pages.RedrawBoard(1, 0, 0);
    EXPECT_EQ(kRed, back.At(100, 30));
    EXPECT_EQ(kBlue, back.At(100, 70)) << "one pass draws every object";
    EXPECT_EQ(kWhite, back.At(100, 50));

    // The area redraw builds on the back buffer as it is.
    back.Fill(kGreen);
    pages.RedrawBoardArea(1, 0, 1);
    EXPECT_EQ(kGreen, second.At(100, 50));
    EXPECT_EQ(kRed, second.At(100, 30));
    EXPECT_EQ(kBlue, second.At(100, 70));
    EXPECT_TRUE(third.SameAs(second));
    pages.RedrawBoardArea(1, 1, 0);
    EXPECT_EQ(kWhite, second.At(100, 50));
    EXPECT_EQ(kGreen, third.At(100, 50)) << "the third copy is kept";
}

TEST_F(PageDraw, MissingBuffersDrawNothing)
{
    TwoStrokes();
    Surface back(200, 100, kBlack, false);
    BoardBuffers.back = LayerOf(back);
    pages.RedrawBoardArea(1, 1, 1); // no second buffer
    EXPECT_EQ(0, back.CountNot(kBlack));
    BoardBuffers.back.bitmap = nullptr;
    pages.RedrawBoard(1, 1, 1);
    EXPECT_EQ(0, back.CountNot(kBlack));
}

TEST_F(PageDraw, ObjectsDrawLevelByLevelWhateverTheirChainOrder)
{
    // The first stroke of the chain lies on top of the second one.
    Pen(kRed, 6);
    Draw(*pages.m_pInk, 1, {{10, 50}, {190, 50}});
    Pen(kBlue, 6);
    Draw(*pages.m_pInk, 1, {{100, 10}, {100, 90}});
    CInkStroke* red = pages.m_pInk->GetStroke(1, 0);
    CInkStroke* blue = pages.m_pInk->GetStroke(1, 1);
    ASSERT_LT(red->m_nZIndex, blue->m_nZIndex) << "each closed stroke goes on top";
    for (int redOnTop = 0; redOnTop < 2; ++redOnTop)
    {
        red->m_nZIndex = redOnTop ? 9 : 1;
        Surface s(200, 100);
        pages.DrawPageObjects(1, s.dc(), 1, 0, 0);
        EXPECT_EQ(redOnTop ? kRed : kBlue, s.At(100, 50));
        EXPECT_EQ(kRed, s.At(50, 50));
        EXPECT_EQ(kBlue, s.At(100, 20));
    }
    EXPECT_EQ(1, BoardDrawState.passAntiAlias);
}

// Two figures' edges (red, then green in the chain) and a blue stroke over one
// spot: the topmost level shows there; within a level figures go before ink
// and keep their chain order, at any levels. Each figure's other edge lies
// apart from everything, so each must be drawn at all.
TEST_F(PageDraw, FiguresAndInkDrawByLevelAcrossKinds)
{
    auto edge = [this](int left, COLORREF colour) {
        PageRecord r = RectRecord(FigureRectangle, left, 10, left + 80, 90, 8, 0);
        r.SetU32(FIG_COLOUR, colour);
        CCanvasFigure* f = pages.m_pFigures->GetFigure(1, pages.m_pFigures->AddFigure(1, r, FigureApplyArgs{}));
        if (f != nullptr)
            f->SetSelected(0);
        return f;
    };
    CCanvasFigure* red = edge(100, kRed);    // its right edge at 180
    CCanvasFigure* green = edge(20, kGreen); // its right edge at 100
    ASSERT_TRUE(red != nullptr && green != nullptr);
    Pen(kBlue, 8);
    Draw(*pages.m_pInk, 1, {{10, 50}, {190, 50}});
    CInkStroke* stroke = pages.m_pInk->GetStroke(1, 0);
    pages.DeselectAll(1);

    struct Case
    {
        int red, green, stroke;
        COLORREF top;
    } cases[] = {
        {1, 2, 3, kBlue},  {3, 2, 1, kRed},     {2, 3, 1, kGreen}, {2, 2, 2, kBlue},
        {5, 5, 1, kGreen}, {-4, 7, -9, kGreen}, {7, -4, -9, kRed}, {-9, -9, -4, kBlue},
    };
    for (const Case& c : cases)
    {
        red->m_nZOrder = c.red;
        green->m_nZOrder = c.green;
        stroke->m_nZIndex = c.stroke;
        Surface s(200, 100);
        pages.DrawPageObjects(1, s.dc(), 1, 0, 0);
        EXPECT_EQ(c.top, s.At(100, 50)) << c.red << " " << c.green << " " << c.stroke;
        EXPECT_EQ(kBlue, s.At(50, 50)) << "the stroke alone";
        EXPECT_EQ(kRed, s.At(180, 30)) << "the red figure alone";
        EXPECT_EQ(kGreen, s.At(20, 30)) << "the green figure alone";
    }
}

TEST_F(PageDraw, InkKindsOfEachPageDrawing)
{
    TwoStrokes();
    CInkStroke* red = pages.m_pInk->GetStroke(1, 0);
    CInkStroke* blue = pages.m_pInk->GetStroke(1, 1);
    CInkStrokePage temp;
    gpTempInkPage = &temp;
    Pen(kGreen, 4);
    Draw(temp, 1, {{100, 10}, {100, 90}}); // on top of the current page's ink
    blue->SetSelected(true);
    red->m_bLocked = 1;

    struct Case
    {
        const char* name;
        int playback;
        void (*draw)(CPageDataManager&, HDC);
        COLORREF red, blue, temp;
    };
    const Case cases[] = {
        {"page", 0, [](CPageDataManager& p, HDC dc) { p.DrawPageObjects(1, dc, 1, 0, 0); }, kRed, kBlue, kGreen},
        {"replay", 1, [](CPageDataManager& p, HDC dc) { p.DrawPageObjects(1, dc, 1, 0, 0); }, kWhite, kWhite, kWhite},
        {"no temp", 0, [](CPageDataManager& p, HDC dc) { p.DrawPageWithoutTempInk(1, dc); }, kRed, kWhite, kWhite},
        {"selected", 0, [](CPageDataManager& p, HDC dc) { p.DrawSelectedInk(1, dc); }, kWhite, kBlue, kWhite},
    };
    for (const Case& c : cases)
    {
        SetPlaybackState(c.playback);
        Surface s(200, 100);
        c.draw(pages, s.dc());
        EXPECT_EQ(c.red, s.At(50, 30)) << c.name;
        EXPECT_EQ(c.blue, s.At(50, 70)) << c.name;
        EXPECT_EQ(c.temp, s.At(100, 50)) << c.name;
    }
}

TEST_F(PageDraw, TheSmoothFlagHoldsOnlyWhileThePageIsDrawn)
{
    BoardDrawState.antiAlias = 1;
    BoardDrawState.antiAliasType = 2;
    Pen(kRed, 4);
    // A V: straight segments without smoothing; smoothed, a curve through the
    // three points that sags well below the first segment's middle.
    Draw(*pages.m_pInk, 1, {{10, 10}, {100, 90}, {190, 10}});
    Surface plain(200, 100), smooth(200, 100);
    pages.DrawPageObjects(1, plain.dc(), 0, 0, 0);
    EXPECT_EQ(1, BoardDrawState.passAntiAlias);
    EXPECT_EQ(kRed, plain.At(49, 45));
    EXPECT_EQ(kWhite, plain.At(49, 64));
    pages.DrawPageObjects(1, smooth.dc(), 1, 0, 0);
    EXPECT_EQ(kWhite, smooth.At(49, 45));
    EXPECT_EQ(kRed, smooth.At(49, 64));
    EXPECT_EQ(1, BoardDrawState.passAntiAlias);
}

TEST_F(PageDraw, SelectionMarksOfOneObjectOrOfAGroup)
{
    struct Case
    {
        int grouped, ungrouped, singleHandles;
        std::vector<int> expected; // 1 object handles, 2 group handles, 3 group frame
    };
    const Case cases[] = {
        {0, 0, 1, {}}, {1, 1, 1, {1}}, {1, 1, 0, {}}, {3, 3, 1, {2, 3}}, {3, 0, 1, {3}},
    };
    Registered<Board> board;
    Surface s(10, 10);
    for (const Case& c : cases)
    {
        board.grouped = c.grouped;
        board.ungrouped = c.ungrouped;
        board.calls.clear();
        gnSingleSelectionHandles = c.singleHandles;
        pages.DrawSelectionMarks(1, s.dc());
        EXPECT_EQ(c.expected, board.calls) << c.grouped << " " << c.ungrouped;
    }
}

// Rows (or columns) of the surface that hold a grid line, and of those the
// ones in the major colour.
struct GridLines
{
    std::vector<int> all, major;
};

GridLines ReadGrid(const Surface& s, int extent, bool rows, COLORREF background, int across = 33)
{
    const COLORREF majorColor = GetContrastColor(background, 2);
    GridLines g;
    for (int i = 0; i < extent; ++i)
    {
        // Read along a row or column that holds no line of the other direction.
        const COLORREF c = rows ? s.At(across, i) : s.At(i, across);
        if (c == background)
            continue;
        g.all.push_back(i);
        if (c == majorColor)
            g.major.push_back(i);
    }
    return g;
}

class Grid : public DrawTest
{
protected:
    static constexpr COLORREF kBackground = 0xE7E7E7;
    void SetUp() override
    {
        DrawTest::SetUp();
        gWhiteboardColor = kBackground;
    }
};

TEST_F(Grid, LinesFollowTheScrollUnlessTheOffsetIsOff)
{
    struct Case
    {
        int scroll, zoom, noOffset;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {0, 100, 0, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {3, 100, 0, {7, 17, 27, 37, 47, 57, 67, 77, 87, 97}},
        {13, 100, 0, {7, 17, 27, 37, 47, 57, 67, 77, 87, 97}},
        {3, 100, 1, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {-3, 100, 0, {3, 13, 23, 33, 43, 53, 63, 73, 83, 93}}, // page row 0 stays a line
        {5, 200, 0, {15, 35, 55, 75, 95}},
    };
    for (const Case& c : cases)
    {
        gnScrollY = c.scroll;
        gnZoomPercent = c.zoom;
        Surface s(100, 100, kBackground);
        DrawGrid(s.dc(), 100, 100, 10, 10, 2, c.noOffset);
        EXPECT_EQ(c.rows, ReadGrid(s, 100, true, kBackground).all) << c.scroll << " " << c.zoom;
        EXPECT_EQ(GetContrastColor(kBackground, 0), s.At(50, c.rows[0]));
        EXPECT_TRUE(ReadGrid(s, 100, false, kBackground, c.rows[0] + 1).all.empty()) << "horizontal lines only";
    }
    gnZoomPercent = 100;
    gnScrollX = 4;
    Surface s(100, 100, kBackground);
    DrawGrid(s.dc(), 100, 100, 25, 10, 1, 0);
    EXPECT_EQ((std::vector<int>{21, 46, 71, 96}), ReadGrid(s, 100, false, kBackground).all);
}

TEST_F(Grid, GraphPaperDrawsBothDirectionsWithEveryFifthLineMajor)
{
    SetGraphPaperSpacing(10);
    for (int scroll : {0, 10, 3})
    {
        gnScrollY = scroll;
        Surface s(100, 100, kBackground);
        DrawGrid(s.dc(), 100, 100, 40, 40, 0, 0); // the paper's spacing and directions win
        const GridLines rows = ReadGrid(s, 100, true, kBackground);
        const int first = scroll % 10 == 0 ? 0 : 10 - scroll % 10;
        EXPECT_EQ(10u, rows.all.size()) << scroll;
        // Major lines follow the first line drawn, not the page.
        EXPECT_EQ((std::vector<int>{first, first + 50}), rows.major) << scroll;
        EXPECT_EQ(GetContrastColor(kBackground, 1), s.At(33, first + 10));
        EXPECT_EQ((std::vector<int>{0, 50}), ReadGrid(s, 100, false, kBackground).major);
    }
}

TEST_F(Grid, SpacingOfZeroOrLessDrawsNoGrid)
{
    struct Case
    {
        int spacingX, spacingY, zoom;
    };
    const Case cases[] = {{0, 0, 100}, {-10, -5, 100}, {0, -1, 300}};
    for (const Case& c : cases)
    {
        gnZoomPercent = c.zoom;
        Surface s(100, 100, kBackground);
        DrawGrid(s.dc(), 100, 100, c.spacingX, c.spacingY, 3, 0);
        EXPECT_EQ(0, s.CountNot(kBackground)) << c.spacingX << " " << c.spacingY;
    }
    // One direction without spacing leaves the other one drawn.
    gnZoomPercent = 100;
    Surface s(100, 100, kBackground);
    DrawGrid(s.dc(), 100, 100, 0, 50, 3, 0);
    EXPECT_EQ((std::vector<int>{0, 50}), ReadGrid(s, 100, true, kBackground).all);
}

int CountIn(const Surface& s, const RECT& r, COLORREF c)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += s.At(x, y) == c ? 1 : 0;
    return n;
}

// A text at the lowest z a record holds and a filled text box at the highest
// draw in that order: moved into the box, the red text is covered by it, and
// with the two levels swapped it shows over the box.
TEST_F(PageDraw, FiguresAtFarApartLevelsDrawLowestFirst)
{
    gnBoardWidth = 1000;
    gnBoardHeight = 800;
    const std::string path = BadInputPath("pages", "z-levels-far-apart.DAT");
    ASSERT_TRUE(pages.LoadSelectionPage(1, path.c_str(), nullptr, 0, 0, 0)) << path;
    CCanvasFigure* text = pages.m_pFigures->GetFigure(1, 0);
    CCanvasFigure* box = pages.m_pFigures->GetFigure(1, 1);
    ASSERT_TRUE(text != nullptr && box != nullptr);
    ASSERT_EQ(FigureText, text->GetTag());
    ASSERT_EQ(FigureTextBox, box->GetTag());
    EXPECT_EQ(-32768, text->m_nZOrder);
    EXPECT_EQ(32767, box->m_nZOrder);

    text->m_record.SetU32(FIG_COLOUR, kRed);
    text->m_record.SetS16(FIG_TEXT_LEFT, 150);
    text->m_record.SetS16(FIG_TEXT_TOP, 150);
    const RECT inside = {110, 110, 390, 290};
    {
        Surface s(500, 400);
        pages.DrawPageObjects(1, s.dc(), 1, 0, 0);
        EXPECT_GT(CountIn(s, inside, kBlack), 0);
        EXPECT_EQ(0, CountIn(s, inside, kRed));
    }
    std::swap(text->m_nZOrder, box->m_nZOrder);
    Surface swapped(500, 400);
    pages.DrawPageObjects(1, swapped.dc(), 1, 0, 0);
    EXPECT_GT(CountIn(swapped, inside, kRed), 0);
}

} // namespace
