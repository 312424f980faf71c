// Figures on pages: hit tests by kind, z and fill with the pointer's cross,
// click selection, z order on adding, the list chain, removal and restoring,
// the drawing order and the per-page limit.
#include "FigureFixture.h"

#include "DrawFixture.h"
#include "FigureRecords.h"
#include "HeldValues.h"
#include "PageDataManager.h"
#include "RoleFakes.h"
#include "TextSettings.h"
#include "UndoHistory.h"

namespace {

int Hit(CCanvasFigure& f, int x, int y, POINT* out = nullptr)
{
    POINT p{x, y};
    POINT o{-1, -1};
    const int result = f.HitTest(p, o, 0);
    if (out != nullptr)
        *out = o;
    return result;
}

const COLORREF kPaper = RGB(255, 255, 255);

} // namespace

TEST_F(FigureTest, HitTestsByKind)
{
    struct Case
    {
        const char* what;
        PageRecord record;
        int x, y;
        bool hit;
    } cases[] = {
        {"line within the cross", LineRecord(DbsCIDLine, 0, 100, 200, 100), 50, 108, true},
        {"line just beyond the cross", LineRecord(DbsCIDArrowOne, 0, 100, 200, 100), 50, 111, false},
        {"short line inside the square crosses no side", LineRecord(DbsCIDLine, 95, 100, 105, 100), 100, 100, false},
        {"rectangle outline on its side", RectRecord(FigureRectangle, 100, 100, 300, 200, 1, 0), 105, 195, true},
        {"rectangle outline in its middle", RectRecord(FigureRectangle, 100, 100, 300, 200, 1, 0), 200, 150, false},
        {"filled rectangle in its middle", RectRecord(FigureRectangle2, 100, 100, 300, 200, 4, 0), 200, 150, true},
        {"filled rectangle within its line width", RectRecord(FigureRectangle2, 100, 100, 300, 200, 4, 0), 97, 150,
         true},
        {"filled rectangle beyond its line width", RectRecord(FigureRectangle2, 100, 100, 300, 200, 4, 0), 95, 150,
         false},
        {"ellipse outline on its rim", EllipseRecord(FigureEllipse, 200, 200, 100, 50, 1), 296, 200, true},
        {"ellipse outline at its centre", EllipseRecord(FigureEllipse, 200, 200, 100, 50, 1), 200, 200, false},
        {"filled ellipse at its centre", EllipseRecord(FigureEllipse2, 200, 200, 100, 50, 1), 200, 200, true},
        {"filled ellipse box, one up and left", EllipseRecord(FigureEllipse2, 200, 200, 100, 50, 1), 101, 151, true},
        {"filled ellipse box edge", EllipseRecord(FigureEllipse2, 200, 200, 100, 50, 1), 100, 150, false},
        {"text box inside", TextBox(10, 10, 100, 50, "t"), 50, 30, true},
        {"text box right edge", TextBox(10, 10, 100, 50, "t"), 100, 30, false},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CCanvasFigure f;
        ASSERT_EQ(1, f.ApplyRecord(c.record, FromFile("t", 2)));
        EXPECT_EQ(c.hit, Hit(f, c.x, c.y) > 0);
    }
}

TEST_F(FigureTest, HitTestReportsTheCrossingAndFollowsTheZoom)
{
    CCanvasFigure line;
    line.ApplyRecord(LineRecord(DbsCIDLine, 0, 100, 200, 100), FromFile());
    POINT out;
    ASSERT_EQ(1, Hit(line, 50, 105, &out));
    EXPECT_EQ(100, out.y);

    CCanvasFigure rect;
    rect.ApplyRecord(RectRecord(FigureRectangle, 100, 100, 300, 200, 1, 0), FromFile());
    EXPECT_EQ(1, Hit(rect, 150, 104, &out));
    EXPECT_EQ(150, out.x);
    EXPECT_EQ(100, out.y);

    // At 200 % the stored rectangle lies at twice its coordinates.
    gnZoomPercent = 200;
    EXPECT_EQ(0, Hit(rect, 150, 104));
    EXPECT_EQ(1, Hit(rect, 300, 205));
}

TEST_F(FigureTest, TextBoxLeaderEndIsHitWithinFifteenPixels)
{
    PageRecord r = TextBox(10, 10, 100, 50, "t");
    r.SetS32(FIG_TEXT_LEADER_X, 300);
    r.SetS32(FIG_TEXT_LEADER_Y, 300);
    CCanvasFigure f;
    f.ApplyRecord(r, FromFile("t", 2));
    EXPECT_EQ(0, Hit(f, 310, 310)); // no leader line drawn
    r.SetU8(FIG_TEXT_LEADER_WIDTH, 2);
    CCanvasFigure g;
    g.ApplyRecord(r, FromFile("t", 2));
    EXPECT_EQ(1, Hit(g, 285, 285));
    EXPECT_EQ(1, Hit(g, 314, 314));
    EXPECT_EQ(0, Hit(g, 315, 300));
    POINT leader;
    g.GetLeaderEnd(leader);
    EXPECT_EQ(300, leader.x);
}

TEST_F(FigureTest, HitTestSkipsRemovedUnselectedHiddenAndPendingBase)
{
    CCanvasFigure f;
    f.ApplyRecord(RectRecord(FigureRectangle2, 0, 0, 100, 100, 1, 0), FromFile());
    POINT p{50, 50}, o{};
    f.SetSelected(0);
    EXPECT_EQ(0, f.HitTest(p, o, 1));
    EXPECT_EQ(1, f.HitTest(p, o, 0));

    f.m_nLayer = 2;
    BoardSelectionState.visibleLayerMask = 4;
    EXPECT_EQ(0, f.HitTest(p, o, 0));
    BoardSelectionState.visibleLayerMask = 6;
    EXPECT_EQ(1, f.HitTest(p, o, 0));

    f.m_nMeasureRole = 100;
    f.m_bMeasureBase = 0;
    EXPECT_EQ(0, f.HitTest(p, o, 0));
    f.m_bMeasureBase = 1;
    f.Remove();
    EXPECT_EQ(0, f.HitTest(p, o, 0));
}

TEST_F(FigureTest, PageHitTestTakesTheTopmostZAndTheLaterOfEqualZ)
{
    CCanvasFigurePage page;
    page.AddFigure(1, RectRecord(FigureRectangle2, 0, 0, 100, 100, 1, 0, 7), FromFile());
    page.AddFigure(1, RectRecord(FigureRectangle2, 0, 0, 100, 100, 1, 0, 3), FromFile());
    EXPECT_EQ(1, page.HitTest(1, 50, 50, 0, 7, 0, 0, 0)); // position 0, z 7

    page.AddFigure(1, RectRecord(FigureRectangle2, 0, 0, 100, 100, 1, 0, 7), FromFile());
    EXPECT_EQ(3, page.HitTest(1, 50, 50, 0, 7, 0, 0, 0)); // the later of z 7

    // Restricted to one z level, the last hit of that level.
    EXPECT_EQ(2, page.HitTest(1, 50, 50, 0, 7, 3, 1, 0));

    // Nothing under the point.
    EXPECT_EQ(-1, page.HitTest(1, 500, 500, 0, 7, 0, 0, 10));
    EXPECT_EQ(0, page.HitTest(1, 500, 500, 0, 7, 0, 0, 0));
    EXPECT_EQ(-1, page.HitTest(5, 500, 500, 0, 7, 0, 0, 10));

    // Actions on the chosen figure.
    EXPECT_EQ(FigureRectangle2, page.HitTest(1, 50, 50, 0, 5, 0, 0, 0));
    page.GetFigure(1, 2)->m_bLocked = 1;
    EXPECT_EQ(0, page.HitTest(1, 50, 50, 0, 6, 0, 0, 0));
    EXPECT_EQ(3, page.HitTest(1, 50, 50, 0, 3, 0, 0, 0));
    EXPECT_EQ(0, page.HitTest(1, 50, 50, 0, 2, 0, 0, 0));

    // While a sticky note is edited the page answers nothing.
    BoardStickyState.editingStickyId = 4;
    EXPECT_EQ(0, page.HitTest(1, 50, 50, 0, 7, 0, 0, 10));
}

TEST_F(FigureTest, ClickSelectsTheTopmostWithinFourteenPixels)
{
    CCanvasFigurePage page;
    page.AddFigure(1, RectRecord(FigureRectangle2, 0, 0, 100, 100, 1, 0, 2), FromFile());
    page.AddFigure(1, RectRecord(FigureRectangle2, 0, 0, 100, 100, 1, 0, 9), FromFile());
    page.AddFigure(1, RectRecord(FigureRectangle2, 0, 0, 100, 100, 1, 0, 4), FromFile());
    page.ClickSelect(1, nullptr, 50, 50, 64, 36);
    EXPECT_EQ(1, page.CountSelected(1));
    EXPECT_EQ(1, page.FindSelected(1, 0));
    EXPECT_EQ(9, page.GetFigure(1, 1)->m_nZOrder);

    page.ClickSelect(1, nullptr, 50, 50, 65, 50);
    EXPECT_EQ(0, page.CountSelected(1));
    EXPECT_EQ(-1, page.FindSelected(1, 0));
}

TEST_F(FigureTest, BackgroundFigureIsNeverSelected)
{
    PageRecord r = RectRecord(FigureRectangle2, 0, 0, 100, 100, 1, 0);
    r.SetS16(FIG_LAYER, -1);
    CCanvasFigurePage page;
    page.AddFigure(1, r, FromFile());
    CCanvasFigure* f = page.GetFigure(1, 0);
    EXPECT_EQ(0, f->m_bSelected);
    EXPECT_EQ(-1, f->SetSelected(1));
    EXPECT_EQ(0, f->m_bSelected);
    EXPECT_EQ(0, page.HitTest(1, 50, 50, 0, 7, 0, 0, 0));
}

TEST_F(FigureTest, NewFiguresGoOnTopOfEveryKindOfThePage)
{
    CPageDataManager board;
    CCanvasFigurePage& page = *board.m_pFigures;
    page.AddFigure(1, LineRecord(DbsCIDLine, 0, 0, 10, 10, 2, 13, 12), FromFile());
    page.AddFigure(1, LineRecord(DbsCIDLine, 0, 0, 10, 10, 2, 13, 0), FromFile());
    page.AddFigure(1, LineRecord(DbsCIDLine, 0, 0, 10, 10, 2, 13, 5), FromFile());
    EXPECT_EQ(12, page.GetFigure(1, 0)->m_nZOrder);
    EXPECT_EQ(13, page.GetFigure(1, 1)->m_nZOrder);
    EXPECT_EQ(5, page.GetFigure(1, 2)->m_nZOrder);
    EXPECT_EQ(13, board.GetZRange(1, 0));
    EXPECT_EQ(5, board.GetZRange(1, 1));

    // The z order service of undo reaches figures.
    board.SetObjectZOrder(1, 2, 40, 1);
    EXPECT_EQ(40, page.GetFigure(1, 2)->m_nZOrder);
    EXPECT_EQ(40, board.GetZRange(1, 0));

    // A pasted figure takes a new z even when its record has one.
    FigureApplyArgs pasted = FromFile();
    pasted.pasted = true;
    page.AddFigure(1, LineRecord(DbsCIDLine, 0, 0, 10, 10, 2, 13, 3), pasted);
    EXPECT_EQ(41, page.GetFigure(1, 3)->m_nZOrder);
}

TEST_F(FigureTest, AddingBeyondTheLastListMakesTheListsUpToThePage)
{
    CCanvasFigurePage page;
    page.Clear();
    page.AppendList(); // lists of pages 0 and 1
    ASSERT_EQ(1, page.GetListCount());
    EXPECT_EQ(0, page.AddFigure(4, LineRecord(DbsCIDLine, 0, 0, 10, 10), FromFile()));
    EXPECT_EQ(4, page.GetListCount());
    EXPECT_EQ(0, page.GetCount(3));
    EXPECT_EQ(1, page.GetCount(4));
    EXPECT_FALSE(page.IsPageEmpty(4));
    EXPECT_TRUE(page.IsPageEmpty(2));
    EXPECT_FALSE(page.AreAllPagesEmpty());
    EXPECT_EQ(1, page.GetChangeCount());

    // A text that cannot be made leaves the list as it was.
    EXPECT_EQ(-1, page.AddFigure(4, TextBox(0, 0, 10, 10, ""), FromFile("", 1)));
    EXPECT_EQ(1, page.GetCount(4));
    EXPECT_EQ(1, page.GetChangeCount());
}

TEST_F(FigureTest, RemovalAndRestoringKeepPositionsForUndo)
{
    CCanvasFigurePage page;
    page.AddFigure(1, LineRecord(DbsCIDLine, 0, 0, 10, 10), FromFile());
    page.AddFigure(1, LineRecord(DbsCIDLine, 0, 0, 10, 10), FromFile());
    page.GetFigure(1, 1)->m_bLocked = 1;
    EXPECT_EQ(0, page.RemoveFigure(1, -1));
    EXPECT_EQ(0, page.RestoreFigure(1, -1, 1));

    // Removing the selection leaves the locked figure on the page.
    EXPECT_EQ(1, page.RemoveFigures(1, 7, nullptr, 1, 0, 1));
    EXPECT_TRUE(page.GetFigure(1, 0)->IsEmptyOrRemoved());
    EXPECT_FALSE(page.GetFigure(1, 1)->IsEmptyOrRemoved());

    page.SetExistsByStamp(1, 7, 1);
    EXPECT_FALSE(page.IsPageEmpty(1));
    EXPECT_FALSE(page.GetFigure(1, 0)->IsEmptyOrRemoved());
    page.SetExistsByStamp(1, 7, 0);
    EXPECT_TRUE(page.GetFigure(1, 0)->IsEmptyOrRemoved());

    page.RemoveFigure(1, 1);
    EXPECT_TRUE(page.IsPageEmpty(1));
    page.RestoreFigure(1, 1, 1);
    EXPECT_EQ(1, page.CountSelected(1));

    // A sticky note goes from state 2 to 3 on removal and back on restore.
    PageRecord note = TextBox(0, 0, 50, 50, "n");
    note.SetU8(FIG_TEXT_STICKY_STATE, 2);
    note.SetS16(FIG_TEXT_STICKY_INK_GROUP, 6);
    const int n = page.AddFigure(1, note, FromFile("n", 2));
    EXPECT_EQ(6, page.RemoveFigure(1, n));
    EXPECT_EQ(3, page.GetFigure(1, n)->GetRecord().GetU8(FIG_TEXT_STICKY_STATE));
    EXPECT_EQ(6, page.RestoreFigure(1, n, 0));
    EXPECT_EQ(2, page.GetFigure(1, n)->GetRecord().GetU8(FIG_TEXT_STICKY_STATE));
}

TEST_F(FigureTest, UndoActsOnTheMainBoardsFigures)
{
    CPageDataManager board;
    HeldValues held;
    held.Hold(gpPageDataManager, &board);
    ResetUndoHistory();
    board.m_pFigures->AddFigure(1, LineRecord(DbsCIDLine, 0, 0, 10, 10), FromFile());
    RecordUndo(220, "図形追加", 0, RECT{-1, 0, 0, 0});
    UndoGroup();
    EXPECT_TRUE(board.m_pFigures->IsPageEmpty(1));
    RedoGroup();
    EXPECT_FALSE(board.m_pFigures->IsPageEmpty(1));
    ResetUndoHistory();
}

TEST_F(FigureTest, MeasureBaseIsTheLastBaseLineWithALength)
{
    CPageDataManager board;
    HeldValues held;
    held.Hold(gpPageDataManager, &board);
    CCanvasFigurePage& page = *board.m_pFigures;
    auto add = [&page](int role, int x2) {
        PageRecord r = LineRecord(DbsCIDLine, 10, 10, x2, 10);
        r.SetS16(FIG_LINE_MEASURE_ROLE, role);
        return page.AddFigure(1, r, FromFile());
    };
    EXPECT_EQ(-1, FindMeasureBase(1)) << "a page without figures";
    add(10, 90);
    EXPECT_EQ(-1, FindMeasureBase(1)) << "a measured line is no base";
    const int first = add(100, 90);
    add(100, 10); // a base of no length
    EXPECT_EQ(first, FindMeasureBase(1));
    const int second = add(100, 50);
    EXPECT_EQ(second, FindMeasureBase(1));
    page.RemoveFigure(1, second);
    EXPECT_EQ(first, FindMeasureBase(1)) << "a removed base no longer counts";
    EXPECT_EQ(-1, FindMeasureBase(2));
    gpPageDataManager = nullptr;
    EXPECT_EQ(-1, FindMeasureBase(1)) << "no board";
}

TEST_F(FigureTest, SelectedStickyNoteIsTheFirstSelectedShownNote)
{
    auto note = [](int state, int group) {
        PageRecord r = TextBox(0, 0, 50, 50, "n");
        r.SetU8(FIG_TEXT_STICKY_STATE, state);
        r.SetS16(FIG_TEXT_STICKY_INK_GROUP, group);
        return r;
    };
    // Positions on page 1: a line, a plain text box, a hidden note (group 4),
    // two shown notes (groups 6 and 8). Page 2 holds a shown note (group 9).
    enum
    {
        LineFig = 1,
        PlainText = 2,
        HiddenNote = 4,
        Note6 = 8,
        Note8 = 16
    };
    struct Case
    {
        const char* what;
        unsigned selected;
        int id;
    } cases[] = {
        {"nothing selected", 0, 0},
        {"a line", LineFig, 0},
        {"a text box that is no note", PlainText, 0},
        {"a hidden note", HiddenNote, 0},
        {"a shown note", Note8, 8},
        {"two shown notes: the first", Note6 | Note8, 6},
        {"a hidden note before a shown one", HiddenNote | Note8, 8},
        {"everything", LineFig | PlainText | HiddenNote | Note6 | Note8, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CCanvasFigurePage page;
        page.AddFigure(1, LineRecord(DbsCIDLine, 0, 0, 10, 10), FromFile());
        page.AddFigure(1, TextBox(0, 0, 50, 50, "t"), FromFile("t", 2));
        page.AddFigure(1, note(3, 4), FromFile("n", 2));
        page.AddFigure(1, note(2, 6), FromFile("n", 2));
        page.AddFigure(1, note(2, 8), FromFile("n", 2));
        page.AddFigure(2, note(2, 9), FromFile("n", 2));
        page.ClearSelectionFlags(1);
        page.ClearSelectionFlags(2);
        page.SelectFigure(2, 0);
        for (int n = 0; n < 5; ++n)
        {
            if (c.selected & (1u << n))
                page.SelectFigure(1, n);
        }
        EXPECT_EQ(c.id, page.GetSelectedStickyNoteId(1));
        EXPECT_EQ(9, page.GetSelectedStickyNoteId(2)) << "page 2 keeps its own";
    }

    // A removed note is hidden and deselected; restored and selected it counts again.
    CCanvasFigurePage page;
    const int n = page.AddFigure(1, note(2, 6), FromFile("n", 2));
    page.SelectFigure(1, n);
    ASSERT_EQ(6, page.GetSelectedStickyNoteId(1));
    page.RemoveFigure(1, n);
    EXPECT_EQ(0, page.GetSelectedStickyNoteId(1));
    page.RestoreFigure(1, n, 1);
    EXPECT_EQ(6, page.GetSelectedStickyNoteId(1));
    EXPECT_EQ(0, page.GetSelectedStickyNoteId(3)) << "a page without a list";
}

// The first selected text box goes into the text editor's settings: any box
// in mode 0, in mode 1 only a box that is no sticky note and not fitted to
// its box, in the other modes only one that is not fitted.
TEST_F(FigureTest, SelectedTextBoxIsLoadedIntoTheTextEditorSettings)
{
    HeldValues held;
    held.Hold(gCurrentText);
    const CurrentTextSettings kept = gCurrentText;
    struct Case
    {
        const char* what;
        int stickyInkGroup;
        int layout;
        int mode;
        int kind;
        int loaded;
    } cases[] = {
        {"plain box, mode 0", 0, 0, 0, FigureTextBox, 1},  {"sticky note, mode 0", 3, 0, 0, FigureTextBox, 1},
        {"fitted box, mode 0", 0, 1, 0, FigureTextBox, 1}, {"sticky note, mode 1", 3, 0, 1, FigureTextBox, 0},
        {"fitted box, mode 1", 0, 1, 1, FigureTextBox, 0}, {"sticky note, mode 2", 3, 0, 2, FigureTextBox, 1},
        {"fitted box, mode 2", 0, 1, 2, FigureTextBox, 0}, {"a line of text asked for", 0, 0, 0, FigureText, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PageRecord r = TextBox(10, 20, 110, 60, "note");
        r.SetS16(FIG_TEXT_STICKY_INK_GROUP, c.stickyInkGroup);
        r.SetU8(FIG_TEXT_LAYOUT, c.layout);
        r.SetU32(FIG_TEXT_BOX_COLOUR, RGB(1, 2, 3));
        r.SetU8(FIG_TEXT_BOX_SHAPE, 2);
        r.SetU8(FIG_TEXT_FRAME_WIDTH, 3);
        r.SetS32(FIG_TEXT_WEIGHT, 700);
        r.SetS32(FIG_TEXT_LEADER_X, 300);
        r.SetS32(FIG_TEXT_LEADER_Y, 310);
        r.SetU8(FIG_TEXT_LEADER_WIDTH, 2);
        r.SetU32(FIG_TEXT_LEADER_COLOUR, RGB(4, 5, 6));
        CCanvasFigurePage page;
        page.AddFigure(1, LineRecord(DbsCIDLine, 0, 0, 10, 10), FromFile());
        const int n = page.AddFigure(1, r, FromFile("note", 5));
        page.ClearSelectionFlags(1);
        page.SelectFigure(1, 0);
        page.SelectFigure(1, n);
        gCurrentText = kept;
        gCurrentText.text = "before";

        EXPECT_EQ(c.loaded, page.LoadSelectedTextToEditor(1, c.kind, c.mode));
        if (c.loaded == 0)
        {
            EXPECT_EQ(CString("before"), gCurrentText.text);
            continue;
        }
        EXPECT_EQ(CString("note"), gCurrentText.text);
        EXPECT_EQ(RGB(1, 2, 3), gCurrentText.backColour);
        EXPECT_EQ(2, gCurrentText.backTransparent);
        EXPECT_EQ(3, gCurrentText.frameSize);
        EXPECT_EQ(700, gCurrentText.font.lfWeight);
        EXPECT_EQ(-20, gCurrentText.font.lfHeight);
        EXPECT_EQ(300, gCurrentText.leader.x);
        EXPECT_EQ(310, gCurrentText.leader.y);
        EXPECT_EQ(2, gCurrentText.leaderWidth);
        EXPECT_EQ(RGB(4, 5, 6), gCurrentText.leaderColour);
        EXPECT_EQ(c.layout, gCurrentText.fitted);
    }
    CCanvasFigurePage empty;
    EXPECT_EQ(0, empty.LoadSelectedTextToEditor(1, FigureTextBox, 0)) << "a page without a list";
}

// Lines of one colour each, drawn into a memory bitmap: where two cross,
// the one drawn later shows.
TEST_F(FigureTest, DrawingGoesByZAndStopsAtTheLimitWithoutAMessage)
{
    auto coloured = [](int x1, int y1, int x2, int y2, int z, COLORREF colour) {
        PageRecord r = LineRecord(DbsCIDLine, x1, y1, x2, y2, 2, 13, z);
        r.SetU32(FIG_COLOUR, colour);
        return r;
    };
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
    gbBoardVisible = 1; // figures draw only on a shown board
    CCanvasFigurePage page;
    page.AddFigure(1, coloured(0, 10, 60, 10, 5, red), FromFile());   // across at y 10, on top
    page.AddFigure(1, coloured(10, 0, 10, 60, 2, green), FromFile()); // down at x 10
    PageRecord back = coloured(0, 40, 60, 40, 1, blue);
    back.SetS16(FIG_LAYER, -1);
    page.AddFigure(1, back, FromFile());
    page.AddFigure(1, coloured(0, 20, 60, 20, 2, blue), FromFile()); // across at y 20, after the green one

    {
        Surface s(64, 64);
        page.DrawFigure(1, s.dc(), 0, 1, -1);
        EXPECT_EQ(red, s.At(10, 10)) << "z 5 over z 2";
        EXPECT_EQ(blue, s.At(10, 20)) << "equal z in list order";
        EXPECT_EQ(kPaper, s.At(40, 40)) << "the background figure is not in the foreground";
    }
    {
        Surface s(64, 64);
        page.DrawFigure(1, s.dc(), 0, 0, -1);
        EXPECT_EQ(blue, s.At(40, 40));
        EXPECT_EQ(kPaper, s.At(40, 10));
    }
    {
        Surface s(64, 64);
        page.DrawFigure(1, s.dc(), 0, 1, 2);
        EXPECT_EQ(green, s.At(10, 40));
        EXPECT_EQ(blue, s.At(40, 20));
        EXPECT_EQ(kPaper, s.At(40, 10)) << "only level 2";
    }

    // 999 figures are drawn; with the thousandth the limit is told once,
    // where it is added, and drawing stops quietly.
    Registered<FakePrompts> prompts;
    CCanvasFigurePage full;
    for (int i = 0; i < MAX_FIGURES_PER_PAGE - 1; ++i)
        full.AddFigure(1, coloured(0, i % 50, 60, i % 50, 1, red), FromFile());
    {
        Surface s(64, 64);
        full.DrawFigure(1, s.dc(), 0, 1, -1);
        EXPECT_EQ(red, s.At(30, 49)) << "the last figure drawn";
    }
    EXPECT_TRUE(prompts.messages.empty());

    full.AddFigure(1, coloured(0, 5, 60, 5, 1, red), FromFile());
    full.AddFigure(1, coloured(0, 5, 60, 5, 1, red), FromFile());
    {
        Surface s(64, 64);
        full.DrawFigure(1, s.dc(), 0, 1, -1);
        full.DrawFigure(1, s.dc(), 0, 1, -1);
        EXPECT_EQ(0, s.CountNot(kPaper));
    }
    EXPECT_EQ(1001, full.GetCount(1));
    EXPECT_EQ(std::vector<std::string>{"図形を貼り付ける限界を超えています。draw"}, prompts.messages);
    gbBoardVisible = 0;
}

TEST_F(FigureTest, SelectionQueriesAndExtent)
{
    CCanvasFigurePage page;
    page.AddFigure(1, RectRecord(FigureRectangle, 10, 20, 110, 70, 3, 0), FromFile());
    PageRecord path = RectRecord(FigurePath, 200, 200, 300, 260, 1, 0);
    path.SetU8(FIG_PATH_FLAG, 4);
    path.SetS16(62, 120);
    page.AddFigure(1, path, FromFile());
    page.DeselectAll(1, nullptr);
    EXPECT_EQ(0, page.GetSelectionTag(1, 0, 0));
    EXPECT_EQ(120, page.SelectByShapeKey(1, 120));
    EXPECT_EQ(-1, page.SelectByShapeKey(1, 999));
    EXPECT_EQ(FigurePath, page.GetSelectionTag(1, 0, 0));
    EXPECT_EQ(4, page.GetSelectedPathFlag(1));
    int w = 0, h = 0;
    EXPECT_EQ(0, page.GetSelectedRotation(1, w, h));
    EXPECT_EQ(100, w);
    EXPECT_EQ(60, h);

    gnZoomPercent = 200;
    RECT r;
    POINT leader;
    ASSERT_TRUE(page.GetSelectedBounds(1, r, leader));
    EXPECT_EQ(400, r.left);
    EXPECT_EQ(-1000, leader.x);
    ASSERT_TRUE(page.GetBounds(1, r));
    EXPECT_EQ(20, r.left);
    EXPECT_EQ(600, r.right);

    int l = 100000, t = 100000, rr = -100000, b = -100000;
    ASSERT_TRUE(page.GetExtent(1, l, t, rr, b, 0, 0));
    EXPECT_EQ(7, l); // stored corner less the line width
    EXPECT_EQ(17, t);
}
