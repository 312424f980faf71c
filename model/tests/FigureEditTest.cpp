// Geometry edits of figures: text fitted to its box, drop placement with a
// leader and the grid, fitting rectangles to the board.
#include "FigureFixture.h"
#include "FigureGeometry.h"
#include "FigureRecords.h"
#include "HeldValues.h"
#include "PageDataManager.h"
#include "UndoHistory.h"
#include "SectionLoaders.h"

namespace {

class FigureEditTest : public FigureTest
{
protected:
    void SetUp() override
    {
        FigureTest::SetUp();
        held_.HoldThrough(GetToolType, SetToolType);
        BoardResizeState = BoardResizeValues{};
    }
    CCanvasFigure* AddTextBox(CCanvasFigurePage& page, int l, int t, int r, int b, int layout, int leader)
    {
        PageRecord rec = TextBox(l, t, r, b, "Hello");
        rec.SetU8(FIG_TEXT_LAYOUT, static_cast<uint8_t>(layout));
        rec.SetU8(FIG_TEXT_LEADER_WIDTH, static_cast<uint8_t>(leader));
        const int n = page.AddFigure(1, rec, FromFile("Hello", 6));
        return page.GetFigure(1, n);
    }
    BoardStateGuard boardState;
    HeldValues held_;
};

TEST_F(FigureEditTest, TextBoxFontFollowsTheDraggedHeight)
{
    CCanvasFigurePage page;
    CCanvasFigure* box = AddTextBox(page, 0, 0, 100, 40, 1, 0);
    ASSERT_NE(nullptr, box);
    SetToolType(TOOL_TEXT_BOX_DRAG);
    const struct
    {
        int height, font;
    } cases[] = {{18, 8}, {19, 8}, {20, 8}, {40, 28}, {312, 300}, {400, 300}};
    for (const auto& c : cases)
    {
        SIZE size = {0, 0};
        EXPECT_EQ(c.font, box->FitTextToBox(0, 0, 100, c.height, size)) << c.height;
        EXPECT_EQ(c.font + 12, size.cy) << c.height;
        EXPECT_GT(size.cx, 12) << "the text itself has width";
    }
    // Other figures have no font to fit.
    const int line = page.AddFigure(1, LineRecord(DbsCIDLine, 0, 0, 5, 5), FromFile());
    SIZE size = {0, 0};
    EXPECT_EQ(0, page.FitTextToBox(1, 0, 0, 10, 10, size, line));
}

TEST_F(FigureEditTest, ResizeRefitsBySizeFactorAndKeepsTheHandlesCorner)
{
    CCanvasFigurePage page;
    CCanvasFigure* box = AddTextBox(page, 100, 100, 200, 140, 1, 0);
    // Width grows by half, height stays: the width factor wins, 40 * 1.5 = 60.
    SIZE size = {0, 0};
    EXPECT_EQ(48, box->FitTextToBox(50, 100, 200, 140, size));

    BoardResizeState.currentHandle = 10;
    box->SetRect(50, 100, 200, 140, 0, -1, 1);
    const PageRecord& r = box->GetRecord();
    EXPECT_EQ(48, r.GetS16(FIG_TEXT_FONT_HEIGHT));
    EXPECT_EQ(200, r.GetS16(FIG_TEXT_RIGHT));
    EXPECT_EQ(100, r.GetS16(FIG_TEXT_TOP));
    EXPECT_EQ(160, r.GetS16(FIG_TEXT_BOTTOM));
    EXPECT_EQ(200 - size.cx, r.GetS16(FIG_TEXT_LEFT));
    EXPECT_EQ(r.GetS16(FIG_TEXT_LEFT), gFigureEditFeedback.textFrame.left);
    EXPECT_EQ(48, gFigureEditFeedback.textHeight);

    // Handle 14 keeps the left and bottom edges.
    BoardResizeState.currentHandle = 14;
    box->SetRect(10, 0, 400, 160, 0, -1, 1);
    EXPECT_EQ(10, r.GetS16(FIG_TEXT_LEFT));
    EXPECT_EQ(160, r.GetS16(FIG_TEXT_BOTTOM));
}

TEST_F(FigureEditTest, FeedbackPhaseLeavesTheFigureUnchanged)
{
    CCanvasFigurePage page;
    const int n = page.AddFigure(1, RectRecord(FigureRectangle, 10, 10, 50, 50, 1, 0), FromFile());
    gnDrawPhase = 2;
    page.MoveSelectedFigures(1, 100, 100, 200, 200, 1, -1, 1);
    gnDrawPhase = 0;
    RECT b;
    page.GetFigure(1, n)->GetBounds(b, 1);
    EXPECT_EQ(10, b.left);
    EXPECT_EQ(50, b.bottom);
    // At 200 % the window rectangle is halved.
    gnZoomPercent = 200;
    page.MoveSelectedFigures(1, 100, 100, 200, 200, 1, -1, 0);
    page.GetFigure(1, n)->GetBounds(b, 1);
    EXPECT_EQ(50, b.left);
    EXPECT_EQ(100, b.bottom);
}

TEST_F(FigureEditTest, DroppedTextBoxWithLeaderSnapsToTheGrid)
{
    gnGraphPaper = 25;
    gnGraphPaperAttach = 1;
    CCanvasFigurePage page;
    CCanvasFigure* box = AddTextBox(page, 0, 0, 80, 40, 0, 2);
    page.AddFigure(1, LineRecord(DbsCIDLine, 0, 0, 5, 5), FromFile());
    page.PlaceFigure(1, -1, nullptr, 200, 100, 0, 0, 1, -1, 2);
    const PageRecord& r = box->GetRecord();
    EXPECT_EQ(200, r.GetS32(FIG_TEXT_LEADER_X));
    EXPECT_EQ(100, r.GetS32(FIG_TEXT_LEADER_Y));
    EXPECT_EQ(225, r.GetS16(FIG_TEXT_LEFT)); // nearest grid lines to (230, 130)
    EXPECT_EQ(125, r.GetS16(FIG_TEXT_TOP));
    EXPECT_EQ(305, r.GetS16(FIG_TEXT_RIGHT));
    EXPECT_EQ(165, r.GetS16(FIG_TEXT_BOTTOM));
    EXPECT_EQ(0, box->m_bExists) << "a drop preview is not part of the page";

    // Without a leader the figure is centred on the grid point nearest the drop.
    CCanvasFigurePage other;
    const int n = other.AddFigure(1, RectRecord(FigureRectangle, 0, 0, 60, 40, 1, 0), FromFile());
    other.PlaceFigure(1, n, nullptr, 110, 110, 0, 0, 0, -1, 2);
    RECT b;
    other.GetFigure(1, n)->GetBounds(b, 1);
    EXPECT_EQ((RECT{75, 100, 135, 140}.left), b.left);
    EXPECT_EQ(100, b.top);
}

TEST_F(FigureEditTest, UndoSetsGeometryTextHeightAndLeaderBack)
{
    CPageDataManager board;
    HeldValues held;
    held.Hold(gpPageDataManager, &board);
    ResetUndoHistory();
    CCanvasFigurePage& page = *board.m_pFigures;
    const int e = page.AddFigure(1, EllipseRecord(FigureEllipse, 50, 50, 10, 10, 1), FromFile());
    const int t = page.AddFigure(1, TextBox(0, 0, 80, 40, "x"), FromFile("x", 2));

    // Each step holds the state after the edit, then the one before it.
    RecordUndoRects(211, "図形", e, RECT{40, 40, 60, 60}, RECT{0, 0, 99, 49}, RECT{-1, -1, -1, 1}, RECT{-1, -1, -1, 3});
    RecordUndo(236, "文字の大きさ", t, RECT{20, 0, 0, 0}, RECT{33, 0, 0, 0});
    RecordUndo(232, "引き出し線", t, RECT{10, 10, 0, 0}, RECT{300, 200, 0, 0});
    // A position past the end does nothing.
    RecordUndo(236, "文字の大きさ", 40, RECT{20, 0, 0, 0}, RECT{5, 0, 0, 0});
    for (int i = 0; i < 4; ++i)
        UndoGroup();

    const PageRecord& er = page.GetFigure(1, e)->GetRecord();
    EXPECT_EQ(50, er.GetS16(FIG_ELLIPSE_RADIUS_X));
    EXPECT_EQ(25, er.GetS16(FIG_ELLIPSE_RADIUS_Y));
    EXPECT_EQ(50, er.GetS16(FIG_ELLIPSE_CENTRE_X));
    EXPECT_EQ(3, er.GetS16(FIG_ELLIPSE_WIDTH));
    EXPECT_EQ(33, page.GetFigure(1, t)->GetRecord().GetS16(FIG_TEXT_FONT_HEIGHT));
    EXPECT_EQ(300, page.GetFigure(1, t)->GetRecord().GetS32(FIG_TEXT_LEADER_X));

    for (int i = 0; i < 4; ++i)
        RedoGroup();
    EXPECT_EQ(10, er.GetS16(FIG_ELLIPSE_RADIUS_X));
    EXPECT_EQ(1, er.GetS16(FIG_ELLIPSE_WIDTH));
    EXPECT_EQ(20, page.GetFigure(1, t)->GetRecord().GetS16(FIG_TEXT_FONT_HEIGHT));
    EXPECT_EQ(10, page.GetFigure(1, t)->GetRecord().GetS32(FIG_TEXT_LEADER_X));
    ResetUndoHistory();
}

TEST_F(FigureEditTest, LeaderFollowsItsPictureProportionally)
{
    CCanvasFigurePage page;
    CCanvasFigure* box = AddTextBox(page, 0, 0, 80, 40, 0, 2);
    box->SetLeaderEnd(POINT{150, 120});
    box->SetLeaderPicture(7);
    page.MoveLeadersWithPicture(1, 8, RECT{100, 100, 200, 200}, RECT{0, 0, 50, 50});
    EXPECT_EQ(150, box->GetRecord().GetS32(FIG_TEXT_LEADER_X)) << "another picture moved";
    page.MoveLeadersWithPicture(1, 7, RECT{100, 100, 200, 200}, RECT{300, 300, 500, 400});
    EXPECT_EQ(400, box->GetRecord().GetS32(FIG_TEXT_LEADER_X));
    EXPECT_EQ(320, box->GetRecord().GetS32(FIG_TEXT_LEADER_Y));
}

TEST_F(FigureEditTest, RectanglesAreFittedToTheBoard)
{
    // The board is 1000 x 800.
    const struct
    {
        uint16_t tag;
        RECT in, out;
        bool changed;
    } cases[] = {
        {TagPicture, {0, 0, 2000, 1000}, {0, 0, 1000, 500}, true},
        {TagPicture, {300, 300, 800, 1900}, {0, 0, 250, 800}, true},
        {FigureRectangle, {50, 50, 1250, 150}, {0, 50, 1000, 150}, true},
        {FigureRectangle, {950, 10, 1050, 60}, {900, 10, 1000, 60}, true},
        {FigureRectangle, {-20, -5, 80, 95}, {0, 0, 100, 100}, true},
        {FigureRectangle, {100, 100, 200, 200}, {100, 100, 200, 200}, false},
    };
    for (const auto& c : cases)
    {
        RECT r = c.in;
        EXPECT_EQ(c.changed, FitRectToBoard(c.tag, r, 0)) << c.in.left << "," << c.in.top;
        EXPECT_EQ(c.out.left, r.left);
        EXPECT_EQ(c.out.top, r.top);
        EXPECT_EQ(c.out.right, r.right);
        EXPECT_EQ(c.out.bottom, r.bottom);
    }
}

TEST_F(FigureEditTest, SmallHelpers)
{
    EXPECT_DOUBLE_EQ(7.0, PointDistance(3, 1, 3, 8));
    EXPECT_DOUBLE_EQ(4.0, PointDistance(5, 2, 1, 2));
    EXPECT_DOUBLE_EQ(5.0, PointDistance(0, 0, 3, 4));
    EXPECT_EQ(9, PenModeForMarker(1));
    EXPECT_EQ(13, PenModeForMarker(0));
    EXPECT_TRUE(IsMarkerPenMode(9));
    EXPECT_FALSE(IsMarkerPenMode(13));
}

} // namespace
