// The erasing tools: the eraser's cut of strokes at its rectangle and its
// undo by stamp, which points of undone steps a later cut keeps, the line
// erasers' runs, and the tools driven through the real board window.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardValues.h"
#include "EraseStamp.h"
#include "EraserSplit.h"
#include "EraserTool.h"
#include "HeldValues.h"
#include "InkStroke.h"
#include "PictureLoaders.h"
#include "PointerDispatch.h"
#include "UndoHistory.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// A visible piece of a stroke as the board draws it: from the first to the
// last point of a run of shown points (points taken back left out).
struct Piece
{
    double x0, y0, x1, y1;
};

std::vector<Piece> VisiblePieces(const CInkStroke* s)
{
    std::vector<Piece> pieces;
    bool open = false;
    const InkPoint* p = s->GetPoints();
    for (int i = 0; i < s->GetPointCount(); ++i)
    {
        if (p[i].insertStamp < 0)
            continue;
        const double x = s->ScaleCoord(p[i].x, 0), y = s->ScaleCoord(p[i].y, 1);
        if (p[i].erased != 0)
        {
            open = false;
            continue;
        }
        if (!open)
            pieces.push_back({x, y, x, y});
        else
        {
            pieces.back().x1 = x;
            pieces.back().y1 = y;
        }
        open = true;
    }
    return pieces;
}

// A shown point lying within 2 px of another shown point that is not its
// twin at the same spot: the crowding the cut must not make.
bool InsertedPointCrowds(const CInkStroke* s)
{
    const InkPoint* p = s->GetPoints();
    const int n = s->GetPointCount();
    for (int i = 0; i < n; ++i)
    {
        if (p[i].insertStamp <= 0 || p[i].erased != 0)
            continue;
        for (int j = 0; j < n; ++j)
        {
            if (j == i || p[j].erased != 0 || p[j].insertStamp < 0)
                continue;
            const double d = std::hypot(double(p[i].x - p[j].x), double(p[i].y - p[j].y));
            if (d > 0 && d < 2)
                return true;
        }
    }
    return false;
}

// The points as x:state:insert stamp, for failure messages.
std::string Dump(const CInkStroke* s)
{
    std::string out;
    for (int i = 0; i < s->GetPointCount(); ++i)
    {
        const InkPoint& p = s->GetPoints()[i];
        out += std::to_string(p.x) + (p.erased ? ":off:" : ":on:") + std::to_string(p.insertStamp) + " ";
    }
    return out;
}

int InsertedCount(const CInkStroke* s)
{
    int count = 0;
    for (int i = 0; i < s->GetPointCount(); ++i)
        count += s->GetPoints()[i].insertStamp != 0 ? 1 : 0;
    return count;
}

// The board values a stroke reads while it is drawn and cut, and an empty
// history.
class EraserCutTest : public BoardStateTest
{
protected:
    void SetUp() override
    {
        BoardStateTest::SetUp();
        gbBoardVisible = 1;
        BoardCurrentPen =
            BoardPenValues{PS_SOLID, 0, 4, RGB(0, 0, 0), R2_COPYPEN, 0, 0, R2_COPYPEN, 0, 255, 0, 0, 0, 0, 0};
        BoardSelectionState = BoardSelectionValues{1, 1, 0, 0, 3, 10, 0};
        BoardStickyState = BoardStickyValues{0, 1};
        ResetUndoHistory();
        gnEraseStamp = 5;
    }
    void TearDown() override
    {
        ResetUndoHistory();
        BoardStateTest::TearDown();
    }

    // A pen line through the points.
    CInkStroke* Draw(std::vector<POINT> points)
    {
        for (size_t i = 0; i < points.size(); ++i)
        {
            const bool last = i + 1 == points.size();
            ink_.AddStroke(1, nullptr, points[i].x, points[i].y, (i == 0 || last) ? 0 : 1, last ? 1 : 0, 0, 1, 0);
        }
        return ink_.GetStroke(1, ink_.GetCount(1) - 1);
    }
    // A horizontal line at y 100 from x 0 to 200, a point every 50 px.
    CInkStroke* Straight() { return Draw({{0, 100}, {50, 100}, {100, 100}, {150, 100}, {200, 100}}); }

    CInkStrokePage ink_;
};

TEST_F(EraserCutTest, CutEndsTheVisibleLineOnTheGrownRectangleAndUndoBringsItBack)
{
    struct Case
    {
        const char* what;
        int penType, width, backWidth;
        int grow; // half the pen width, or half the back width when larger
    } cases[] = {
        {"pen width 0 grows nothing", 0, 0, 0, 0},
        {"pen width 10", 0, 10, 0, 5},
        {"two-colour pen cut at half its back width", 9, 4, 12, 6},
        {"two-colour pen with a wider face", 10, 12, 4, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ink_.RemoveAllStrokes();
        BoardCurrentPen.type = c.penType;
        BoardCurrentPen.width = c.width;
        BoardCurrentPen.outlineWidth = c.backWidth;
        CInkStroke* s = Straight();
        ASSERT_NE(nullptr, s);

        ASSERT_TRUE(s->SplitStrokeByEraser(80, 90, 120, 110, 5));
        const std::vector<Piece> pieces = VisiblePieces(s);
        ASSERT_EQ(2u, pieces.size()) << Dump(s);
        EXPECT_NEAR(0, pieces[0].x0, 0.5);
        EXPECT_NEAR(80 - c.grow, pieces[0].x1, 1.0) << "not at the pen point at 50";
        EXPECT_NEAR(120 + c.grow, pieces[1].x0, 1.0) << "not at the pen point at 150";
        EXPECT_NEAR(200, pieces[1].x1, 0.5);
        EXPECT_FALSE(InsertedPointCrowds(s));
        for (int i = 0; i < s->GetPointCount(); ++i)
        {
            if (s->GetPoints()[i].x == 100)
            {
                EXPECT_EQ(5, s->GetPoints()[i].eraseStamp) << "the pen point inside carries the step's stamp";
            }
        }

        s->UndoEraseByStamp(5);
        const std::vector<Piece> whole = VisiblePieces(s);
        ASSERT_EQ(1u, whole.size());
        EXPECT_NEAR(0, whole[0].x0, 0.5);
        EXPECT_NEAR(200, whole[0].x1, 0.5);
        s->RedoEraseByStamp(5);
        EXPECT_EQ(2u, VisiblePieces(s).size());
    }
}

TEST_F(EraserCutTest, NothingTouchedChangesNothing)
{
    CInkStroke* s = Straight();
    const std::vector<InkPoint> before(s->GetPoints(), s->GetPoints() + s->GetPointCount());
    EXPECT_FALSE(s->SplitStrokeByEraser(300, 300, 340, 340, 5)) << "far away";
    EXPECT_FALSE(s->SplitStrokeByEraser(60, 40, 90, 98, 5)) << "grown edge lying on the line";
    ASSERT_EQ(before.size(), size_t(s->GetPointCount()));
    EXPECT_EQ(0, memcmp(before.data(), s->GetPoints(), before.size() * sizeof(InkPoint)));
}

TEST_F(EraserCutTest, DragWithOneStampKeepsOnlyTheLatestCutsAndAbsorbsNearbyCrossings)
{
    CInkStroke* s = Straight();
    // A drag moving right a pixel at a time: the points cut in by earlier
    // steps of the same drag that the square swallows go again.
    for (int x = 70; x <= 100; ++x)
        s->SplitStrokeByEraser(x, 90, x + 20, 110, 5);
    std::vector<Piece> pieces = VisiblePieces(s);
    ASSERT_EQ(2u, pieces.size()) << Dump(s);
    EXPECT_NEAR(68, pieces[0].x1, 1.0) << "the first step's left edge stays";
    EXPECT_NEAR(122, pieces[1].x0, 1.0);
    EXPECT_LE(InsertedCount(s), 4) << "one pair at each edge";
    EXPECT_FALSE(InsertedPointCrowds(s));

    // An edge 1 px from a pen point cuts in nothing there: the pen point ends
    // the line.
    ink_.RemoveAllStrokes();
    s = Straight();
    ASSERT_TRUE(s->SplitStrokeByEraser(53, 90, 103, 110, 5)); // grown 51..105
    pieces = VisiblePieces(s);
    ASSERT_EQ(2u, pieces.size());
    EXPECT_NEAR(50, pieces[0].x1, 0.5);
    EXPECT_NEAR(105, pieces[1].x0, 1.0);
    EXPECT_EQ(2, InsertedCount(s)) << "only the pair at 105 where the line comes out";
}

TEST_F(EraserCutTest, InsertedPointLivesWhileItsEraserStepCanBeRedone)
{
    struct Case
    {
        const char* what;
        void (*history)();
        int stamp;
        bool live;
    } cases[] = {
        {"empty history", [] {}, -5, true},
        {"not taken back", [] { RecordUndo(205, "消しゴム", 5); }, 5, true},
        {"its step undone, next to redo",
         [] {
             RecordUndo(205, "消しゴム", 5);
             UndoGroup();
         },
         -5, true},
        {"its step undone behind a later one",
         [] {
             RecordUndo(205, "消しゴム", 5);
             RecordUndo(203, "インク", 0);
             UndoGroup();
             UndoGroup();
         },
         -5, true},
        {"a step recorded after the undo",
         [] {
             RecordUndo(205, "消しゴム", 5);
             UndoGroup();
             RecordUndo(203, "インク", 0);
         },
         -5, false},
        {"another stamp",
         [] {
             RecordUndo(205, "消しゴム", 5);
             UndoGroup();
         },
         -6, false},
        {"a clear step with that value",
         [] {
             RecordUndo(230, "選択した線のクリア", 5);
             UndoGroup();
         },
         -5, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ResetUndoHistory();
        gnEraseStamp = 9;
        c.history();
        EXPECT_EQ(c.live, IsInsertedPointLive(c.stamp));
    }
}

TEST_F(EraserCutTest, NextCutDropsThePointsOfAStepThatCanNoLongerComeBack)
{
    CInkStroke* s = Straight();
    ASSERT_TRUE(s->SplitStrokeByEraser(80, 90, 120, 110, 5));
    RecordUndo(205, "消しゴム", 5);
    const int withCut = s->GetPointCount();
    s->UndoEraseByStamp(5);
    UndoGroup();
    // While the step can be redone, a cut elsewhere keeps its points.
    ASSERT_TRUE(s->SplitStrokeByEraser(170, 90, 190, 110, 6));
    EXPECT_EQ(withCut + 4, s->GetPointCount());

    RecordUndo(205, "消しゴム", 6); // cuts the redo of step 5 off
    s->SplitStrokeByEraser(10, 90, 30, 110, 7);
    for (int i = 0; i < s->GetPointCount(); ++i)
        EXPECT_NE(-5, s->GetPoints()[i].insertStamp) << "point " << i;
}

TEST_F(EraserCutTest, LineEraserMarksAndErasesTheRunAroundTheTouchedPoint)
{
    CInkStroke* s = Draw({{0, 50}, {10, 50}, {20, 50}, {30, 50}, {40, 50}, {50, 50}, {60, 50}, {70, 50}});
    InkPoint* p = s->GetPoints();
    p[2].erased = p[6].erased = 1; // runs 0-1, 3-5, 7
    auto pattern = [&](bool marks) {
        std::string out;
        for (int i = 0; i < s->GetPointCount(); ++i)
            out += marks ? (p[i].mark ? 'M' : '.') : (p[i].erased ? 'E' : 'V');
        return out;
    };

    EXPECT_EQ(0, s->DeleteTouchedLine(200, 200, 216, 216, 3, 1)) << "nothing touched";
    EXPECT_EQ(6, s->DeleteTouchedLine(36, 42, 44, 58, 3, 6));
    EXPECT_EQ(1, s->DeleteTouchedLine(36, 42, 44, 58, 3, 1));
    EXPECT_EQ("...MMM..", pattern(true));
    EXPECT_EQ(7, s->DeleteTouchedLine(36, 42, 44, 58, 3, 6)) << "already marked";

    EXPECT_EQ(2, s->DeleteTouchedLine(0, 0, 0, 0, 3, 2));
    EXPECT_EQ("VVEEEEEV", pattern(false));
    EXPECT_EQ(3, p[4].eraseStamp);

    EXPECT_EQ(3, s->DeleteTouchedLine(-4, 44, 4, 56, 4, 3)) << "the touched run, at once";
    EXPECT_EQ("EEEEEEEV", pattern(false));
    s->UndoEraseByStamp(4);
    EXPECT_EQ("VVEEEEEV", pattern(false));
}

TEST_F(EraserCutTest, PageMovesTheMarkFromRunToRun)
{
    CInkStroke* a = Draw({{0, 50}, {20, 50}, {40, 50}});
    CInkStroke* b = Draw({{0, 150}, {20, 150}, {40, 150}});
    ASSERT_TRUE(ink_.DeleteTouchedLine(1, NULL, 12, 42, 28, 58, 3, 1));
    EXPECT_TRUE(a->HasMarkedPoints());
    ASSERT_TRUE(ink_.DeleteTouchedLine(1, NULL, 12, 142, 28, 158, 3, 1));
    EXPECT_FALSE(a->HasMarkedPoints()) << "the mark leaves the first stroke";
    EXPECT_TRUE(b->HasMarkedPoints());
    EXPECT_FALSE(ink_.DeleteTouchedLine(1, NULL, 300, 300, 316, 316, 3, 1));
    EXPECT_FALSE(b->HasMarkedPoints()) << "nothing touched: no mark left";
}

// ---- the tools on the real board window -------------------------------------

void Send(UINT message, int keys, POINT pt)
{
    SendMessageA(ghAnnWnd, message, static_cast<WPARAM>(keys), MAKELPARAM(pt.x, pt.y));
}

void DragOver(std::vector<POINT> path)
{
    Send(WM_LBUTTONDOWN, MK_LBUTTON, path.front());
    for (size_t i = 1; i + 1 < path.size(); ++i)
        Send(WM_MOUSEMOVE, MK_LBUTTON, path[i]);
    Send(WM_LBUTTONUP, 0, path.back());
}

COLORREF WindowPixel(int x, int y)
{
    HDC dc = GetDC(ghAnnWnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(ghAnnWnd, dc);
    return c;
}

} // namespace

class EraserToolTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        Settings({{"Mode.Transboard", "0"},
                  {"Pen.Pen1", "0"},
                  {"Size.Pen1", "6"},
                  {"Color.Pen1", "255"},
                  {"Eraser.SizeW", "40"},
                  {"Eraser.SizeH", "40"}});
        StartMainDialog();
        ASSERT_EQ(WhiteBoard, GetBoardMode());
        BoardPointerState.lastMove = {-1, -1};
        gnEraseStamp = 3;
    }

    // A red pen line from (100, 200) to (300, 200), a point every 50 px.
    CInkStroke* DrawLine()
    {
        SendAnnCommand(ID_FN_PEN, 6, RGB(255, 0, 0));
        DragOver({{100, 200}, {150, 200}, {200, 200}, {250, 200}, {300, 200}});
        BoardPointerState.lastMove = {-1, -1};
        CInkStrokePage* ink = gpPageDataManager->m_pInk;
        return ink->GetStroke(GetPageNumber(), ink->GetCount(GetPageNumber()) - 1);
    }
    void ChooseEraser() { SendAnnCommand(ID_FN_ERASER, 0, 0); }
    static bool IsInk(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; }
};

TEST_F(EraserToolTest, DragOverNothingRecordsNothing)
{
    ChooseEraser();
    ASSERT_EQ(ToolEraser, GetToolType());
    const int write = undoWriteIndex;
    DragOver({{500, 500}, {520, 510}, {540, 520}});
    EXPECT_EQ(write, undoWriteIndex);
    EXPECT_EQ(3, gnEraseStamp);
}

TEST_F(EraserToolTest, DragCutsTheLineOnScreenAndOneUndoBringsItBack)
{
    CInkStroke* s = DrawLine();
    ASSERT_NE(nullptr, s);
    RedrawBoard(ghAnnWnd, false);
    ASSERT_TRUE(IsInk(WindowPixel(200, 200)));
    ChooseEraser();
    const int write = undoWriteIndex;
    // Down through the line at x 200: the square reaches 180..220.
    DragOver({{200, 150}, {200, 170}, {200, 190}, {200, 210}, {200, 230}, {200, 250}});

    const std::vector<Piece> pieces = VisiblePieces(s);
    ASSERT_EQ(2u, pieces.size());
    EXPECT_NEAR(177, pieces[0].x1, 1.0) << "square edge 180 less half the pen width";
    EXPECT_NEAR(223, pieces[1].x0, 1.0);
    EXPECT_FALSE(InsertedPointCrowds(s));
    EXPECT_FALSE(IsInk(WindowPixel(200, 200))) << "wiped on the whiteboard";
    EXPECT_TRUE(IsInk(WindowPixel(160, 200)));
    EXPECT_TRUE(IsInk(WindowPixel(240, 200)));

    ASSERT_EQ(NextUndoIndex(write), undoWriteIndex) << "one step for the whole drag";
    EXPECT_EQ(ToolEraser, undoRing[write].opCode);
    EXPECT_STREQ("消しゴム", undoRing[write].name);
    EXPECT_EQ(3, undoRing[write].value);
    EXPECT_EQ(4, gnEraseStamp);

    UndoGroup();
    ASSERT_EQ(1u, VisiblePieces(s).size());
    EXPECT_NEAR(300, VisiblePieces(s)[0].x1, 0.5);
    RedrawBoard(ghAnnWnd, false);
    EXPECT_TRUE(IsInk(WindowPixel(200, 200)));
}

TEST_F(EraserToolTest, LineErasersMarkOnHoverAndDeleteOnPress)
{
    struct Case
    {
        int command, tool;
        POINT at; // the square ends at the pointer, or is centred on it
    } cases[] = {{ID_FN_ERASE_LINE, ToolLineEraser, {268, 208}}, {ID_FN_ERASE_ALL, ToolSelectEraser, {260, 200}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tool);
        CInkStroke* s = DrawLine();
        ASSERT_NE(nullptr, s);
        s->GetPoints()[2].erased = 1; // a gap at 200: runs 100-150 and 250-300
        SendAnnCommand(c.command, 0, 0);
        ASSERT_EQ(c.tool, GetToolType());

        Send(WM_MOUSEMOVE, 0, c.at);
        std::string marks;
        for (int i = 0; i < s->GetPointCount(); ++i)
            marks += s->GetPoints()[i].mark ? 'M' : '.';
        EXPECT_EQ("...MM", marks);

        const int write = undoWriteIndex;
        const int stamp = gnEraseStamp;
        Send(WM_LBUTTONDOWN, MK_LBUTTON, c.at);
        Send(WM_LBUTTONUP, 0, c.at);
        EXPECT_TRUE(s->GetPoints()[0].erased == 0 && s->GetPoints()[1].erased == 0);
        EXPECT_TRUE(s->GetPoints()[3].erased != 0 && s->GetPoints()[4].erased != 0);
        ASSERT_EQ(NextUndoIndex(write), undoWriteIndex);
        EXPECT_EQ(230, undoRing[write].opCode);
        EXPECT_STREQ("選択した線のクリア", undoRing[write].name);
        EXPECT_EQ(stamp, undoRing[write].value);
        EXPECT_EQ(stamp + 1, gnEraseStamp);
        UndoGroup();
        EXPECT_EQ(0, s->GetPoints()[3].erased);
        gpPageDataManager->m_pInk->RemoveAllStrokes();
        SetToolType(ToolPen);
    }
}

TEST_F(EraserToolTest, SelectEraserPicksThePictureAndDeselectsOverEmptyBoard)
{
    ASSERT_TRUE(LoadImageFileAsStamp(MakeBmp("pick.bmp", 40).c_str(), 400, 400));
    gpPageDataManager->DeselectAll(1);
    SendAnnCommand(ID_FN_ERASE_SELECT, 0, 0);
    ASSERT_EQ(ToolRangeDelete, GetToolType());

    Send(WM_MOUSEMOVE, 0, {405, 405});
    int kind = 0;
    EXPECT_GT(GetPickedObject(&kind), 0);
    EXPECT_EQ(2, kind);
    EXPECT_EQ(1, gpPageDataManager->GetSelectedCount(1));

    Send(WM_MOUSEMOVE, 0, {700, 100});
    EXPECT_EQ(0, GetPickedObject(&kind));
    EXPECT_EQ(0, gpPageDataManager->GetSelectedCount(1));
}

TEST_F(EraserToolTest, ZoomWhileErasingEntersTheEraserAgain)
{
    // The eraser's reference layer holds the page without its erasable ink;
    // the zoom's own redraw leaves the ink in it.
    DrawLine();
    gpPageDataManager->SetZoom(1, 0, 0, 100, 0);
    auto backPixel = [] {
        HGDIOBJ old = SelectObject(BoardBuffers.back.dc, BoardBuffers.back.bitmap);
        const COLORREF c = GetPixel(BoardBuffers.back.dc, 200, 200);
        SelectObject(BoardBuffers.back.dc, old);
        return c;
    };
    ASSERT_TRUE(IsInk(backPixel())) << "with the pen";
    ChooseEraser();
    gpPageDataManager->SetZoom(1, 0, 0, 100, 0);
    EXPECT_FALSE(IsInk(backPixel())) << "316 made the layer again";
    EXPECT_EQ(ToolEraser, GetToolType());
}

TEST_F(EraserToolTest, CutBufferGoesWithTheBoard)
{
    DrawLine();
    ChooseEraser();
    DragOver({{200, 170}, {200, 190}, {200, 210}, {200, 230}});
    EXPECT_GT(GetEraserSplitBufferCapacity(), 0) << "kept after the cut";
    StopMainDialog();
    EXPECT_EQ(nullptr, ghAnnWnd);
    EXPECT_EQ(0, GetEraserSplitBufferCapacity());
}

TEST_F(EraserToolTest, OverASlideShowTheWhiteboardIsWhatTheEraserBringsBack)
{
    SendAnnCommand(ID_FN_BOARD_MODE, TransBoard, 0);
    HeldValues held;
    held.Hold(gbAeroGlassUsed, 0).Hold(gbSlideTransparent);
    const BoardBufferLayer& light = BoardBuffers.back;
    const auto lightPixel = [&light] {
        HGDIOBJ old = SelectObject(light.dc, light.bitmap);
        const COLORREF c = GetPixel(light.dc, 5, 5);
        SelectObject(light.dc, old);
        return c;
    };
    const struct
    {
        int toolbarState, slideTransparent;
        COLORREF light;
    } cases[] = {
        {2, 0, gWhiteboardColor},    // the whiteboard over the show
        {2, 1, RGB(255, 255, 255)},  // the show's transparent board
        {1, 0, RGB(255, 255, 255)},  // no slide-show tool bar: the transparent board
    };
    for (const auto& c : cases)
    {
        dlg_->m_pTbDlg->m_nToolbarState = c.toolbarState;
        gbSlideTransparent = c.slideTransparent;
        EnterEraserTool();
        EXPECT_EQ(c.light, lightPixel()) << c.toolbarState << "," << c.slideTransparent;
    }
    dlg_->m_pTbDlg->m_nToolbarState = 1;
}

TEST_F(EraserToolTest, TransparentBoardErasesThePointsUnderTheSquare)
{
    SendAnnCommand(ID_FN_BOARD_MODE, TransBoard, 0);
    ASSERT_EQ(TransBoard, GetBoardMode());
    CInkStroke* s = DrawLine();
    ASSERT_NE(nullptr, s);
    ChooseEraser();
    const int write = undoWriteIndex;
    // Each step wipes the square where the pointer was before it.
    DragOver({{200, 150}, {200, 180}, {200, 210}, {200, 240}, {200, 260}});
    std::string pattern;
    for (int i = 0; i < s->GetPointCount(); ++i)
        pattern += s->GetPoints()[i].erased ? 'E' : 'V';
    EXPECT_EQ("VVEVV", pattern);
    ASSERT_EQ(NextUndoIndex(write), undoWriteIndex);
    EXPECT_EQ(ToolEraser, undoRing[write].opCode);
    EXPECT_EQ(1, gbBoardPaintEnabled) << "the board paints again after the drag";
}
