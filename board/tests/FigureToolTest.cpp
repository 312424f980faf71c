// The figure tool on the real board window: drags through the dispatcher
// into figures on the whiteboard's page, their size limits, sub-modes and
// axis locks, the records the model reads back, and their undo step.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "FigureRecord.h"
#include "BoardPaint.h"
#include "FigureTool.h"
#include "PathRecorder.h"
#include "PointerDispatch.h"
#include "UndoHistory.h"

#include <string>
#include <vector>

namespace {

// Press at from, moves in steps of 5 px towards to, release at to.
void DragFigure(POINT from, POINT to)
{
    SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, from);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
        SendPointer(WM_MOUSEMOVE, MK_LBUTTON,
                    {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    SendPointer(WM_LBUTTONUP, 0, to);
}

CCanvasFigurePage* Figures()
{
    return gpPageDataManager->m_pFigures;
}

// The figures of the current page that exist.
std::vector<CCanvasFigure*> PageFigures()
{
    std::vector<CCanvasFigure*> out;
    const int page = GetPageNumber();
    for (int n = 0; n < Figures()->GetCount(page); ++n)
    {
        CCanvasFigure* f = Figures()->GetFigure(page, n);
        if (f != nullptr && f->HoldsRecord() && f->m_bExists)
            out.push_back(f);
    }
    return out;
}

} // namespace

class FigureToolTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        Settings({{"Mode.Transboard", "0"}});
        StartMainDialog();
        ASSERT_EQ(WhiteBoard, GetBoardMode());
        gnSettingSlots[SLOT_FIGURE_COLOR] = RGB(10, 20, 30);
        gnSettingSlots[SLOT_FIGURE_SIZE] = 4;
        gnSettingSlots[SLOT_FIGURE_MAKER] = 0;
        gnSettingSlots[SLOT_FIGURE_FILL_COLOR] = RGB(1, 2, 3);
        gnSettingSlots[SLOT_FIGURE_FILL] = 1;
        gnSettingSlots[SLOT_FIGURE_SHAPE_ID] = 0;
        dlg_->m_nFigureSubMode = 0;
        GetFigurePathRecorder().Free();
        ResetUndoHistory();
    }

    // The figure tool on any record kind, with the settings as they are (the
    // figure command takes only the kinds of its table, each with its own
    // remembered values).
    void Choose(int kind)
    {
        gnSettingSlots[SLOT_FIGURE_TYPE] = kind;
        SetToolType(ToolFigure);
        SetFigureToolState(FigurePhaseIdle);
    }

    CCanvasFigure* OnlyFigure()
    {
        std::vector<CCanvasFigure*> figures = PageFigures();
        EXPECT_EQ(1u, figures.size());
        return figures.empty() ? nullptr : figures.front();
    }

    static RECT Bounds(const CCanvasFigure* f)
    {
        return RECT{f->m_nBounds[0], f->m_nBounds[1], f->m_nBounds[2], f->m_nBounds[3]};
    }
};

TEST_F(FigureToolTest, CommandChoosesTheToolAndKind)
{
    SendAnnCommand(ID_FN_FIGURE, DbsCIDLine, 0);
    EXPECT_EQ(ToolFigure, GetToolType());
    EXPECT_EQ(DbsCIDLine, gnSettingSlots[SLOT_FIGURE_TYPE]);
    EXPECT_EQ(FigurePhaseIdle, GetFigureToolState());
    EXPECT_EQ(FigurePhaseIdle, Roles::Board().GetFigureToolState());
}

// Line kinds need one side of the minimum, the others both; a drag too small
// adds nothing and leaves the tool idle.
TEST_F(FigureToolTest, MinimumSizeByKind)
{
    struct Case
    {
        int kind;
        int dx, dy;
        bool added;
    } cases[] = {
        {FigureRectangle, 9, 50, false}, {FigureRectangle, 10, 10, true},    {DbsCIDLine, 9, 50, true},
        {DbsCIDLine, 9, 9, false},       {FigureEllipse, 50, 9, false},      {DbsCIDArrowTwo, 0, 12, true},
        {FigurePath, 40, 9, false},      {FigureRectangle2, -30, -30, true},
    };
    for (const Case& c : cases)
    {
        gpPageDataManager->ClearAll();
        Choose(c.kind);
        DragFigure({200, 200}, {200 + c.dx, 200 + c.dy});
        EXPECT_EQ(c.added ? 1u : 0u, PageFigures().size())
            << std::hex << c.kind << std::dec << " " << c.dx << "x" << c.dy;
        EXPECT_EQ(FigurePhaseIdle, GetFigureToolState());
        EXPECT_EQ(1, gbBoardPaintEnabled);
    }
}

// Square path figures grow to the longer side in the drag's directions;
// centred ones become the square of that radius about the press; the odd
// arrow kinds lock to the axis the drag leans to.
TEST_F(FigureToolTest, SubModesAndAxisLocks)
{
    struct Case
    {
        int kind, subMode;
        POINT to;
        RECT expected; // the stored bounds
    } cases[] = {
        {FigurePath, 1, {230, 280}, {200, 200, 280, 280}},       {FigurePath, 1, {170, 120}, {120, 120, 200, 200}},
        {FigurePath, 2, {230, 180}, {170, 170, 230, 230}},       {FigurePath, 0, {230, 280}, {200, 200, 230, 280}},
        {DbsCIDArrowOneHV, 0, {250, 220}, {200, 200, 250, 200}}, {DbsCIDLineHV, 0, {180, 260}, {200, 200, 200, 260}},
        {DbsCIDArrowOne, 0, {250, 220}, {200, 200, 250, 220}},
    };
    for (const Case& c : cases)
    {
        gpPageDataManager->ClearAll();
        dlg_->m_nFigureSubMode = c.subMode;
        Choose(c.kind);
        DragFigure({200, 200}, c.to);
        CCanvasFigure* f = OnlyFigure();
        ASSERT_NE(nullptr, f);
        const RECT b = Bounds(f);
        EXPECT_TRUE(EqualRect(&b, &c.expected)) << std::hex << c.kind << std::dec << " mode " << c.subMode << ": "
                                                << b.left << "," << b.top << "," << b.right << "," << b.bottom;
    }
}

// Each kind's record holds its fields where the figure code reads them; an
// ellipse lies where it was dragged.
TEST_F(FigureToolTest, RecordLayoutPerKind)
{
    dlg_->m_nFigureLineType = 2;
    dlg_->m_nFigureStartCap = 3;
    dlg_->m_nFigureEndCap = 5;
    dlg_->m_nFigureFillHatch = 7;
    dlg_->m_nFigureTrance = 40;
    dlg_->m_crFigureHatchColor = RGB(9, 8, 7);
    const COLORREF colour = RGB(10, 20, 30);
    struct Field
    {
        int offset, size; // 2 word, 4 dword, 1 byte
        int value;
    };
    struct Case
    {
        int kind;
        std::vector<Field> fields;
    } cases[] = {
        {DbsCIDLine,
         {{16, 2, 100}, {18, 2, 120}, {20, 2, 160}, {22, 2, 200}, {14, 2, 2}, {24, 2, 4}, {28, 4, 13}, {40, 2, 40}}},
        {DbsCIDArrowTwo, {{16, 2, 100}, {22, 2, 200}, {24, 2, 4}, {28, 4, 13}}},
        {FigureEllipse, {{16, 2, 30}, {18, 2, 40}, {24, 2, 130}, {26, 2, 160}, {28, 2, 4}, {32, 4, 13}}},
        {FigureEllipse2, {{16, 2, 30}, {24, 2, 130}, {28, 2, 4}, {32, 4, 13}, {36, 4, static_cast<int>(colour)}}},
        {FigureRectangle, {{18, 2, 100}, {20, 2, 120}, {22, 2, 160}, {24, 2, 200}, {26, 2, 4}, {28, 4, 13}}},
        {FigureRectangle2, {{18, 2, 100}, {24, 2, 200}, {26, 2, 4}, {32, 4, static_cast<int>(colour)}, {52, 1, 1}}},
        {FigurePath,
         {{18, 2, 100},
          {20, 2, 120},
          {22, 2, 160},
          {24, 2, 200},
          {14, 2, 2},
          {26, 2, 4},
          {28, 4, 13},
          {32, 4, static_cast<int>(RGB(1, 2, 3))},
          {50, 2, 7},
          {52, 1, 1},
          {56, 2, 3},
          {58, 2, 5},
          {60, 2, 40},
          {68, 4, static_cast<int>(RGB(9, 8, 7))}}},
    };
    for (const Case& c : cases)
    {
        gpPageDataManager->ClearAll();
        gnSettingSlots[SLOT_FIGURE_SHAPE_ID] = c.kind == FigurePath ? 100 : 0;
        Choose(c.kind);
        DragFigure({100, 120}, {160, 200});
        CCanvasFigure* f = OnlyFigure();
        ASSERT_NE(nullptr, f) << std::hex << c.kind;
        const PageRecord& r = f->GetRecord();
        EXPECT_EQ(c.kind, r.GetTag());
        EXPECT_EQ(GetPageNumber(), r.GetS16(2));
        EXPECT_EQ(colour, r.GetU32(FIG_COLOUR));
        for (const Field& field : c.fields)
        {
            const int value = field.size == 2   ? r.GetS16(field.offset)
                              : field.size == 4 ? static_cast<int>(r.GetU32(field.offset))
                                                : r.GetU8(field.offset);
            EXPECT_EQ(field.value, value) << std::hex << c.kind << std::dec << " at " << field.offset;
        }
        if (c.kind == FigureEllipse || c.kind == FigureRectangle)
        {
            const RECT b = Bounds(f), dragged = {100, 120, 160, 200};
            EXPECT_TRUE(EqualRect(&b, &dragged)) << std::hex << c.kind;
        }
        if (c.kind == FigurePath)
        {
            EXPECT_GT(r.GetS16(FIG_PATH_WORD_COUNT), 0);
        }
    }
}

TEST_F(FigureToolTest, TranslucentFigureMasks)
{
    gnSettingSlots[SLOT_FIGURE_MAKER] = 1;
    Choose(DbsCIDLine);
    DragFigure({100, 100}, {200, 150});
    CCanvasFigure* f = OnlyFigure();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(R2_MASKPEN, f->GetRecord().GetS32(FIG_LINE_PEN_MODE));
}

// The triangle becomes a path figure with the catalogue's outline, which the
// figure code hit-tests inside and not beside its slanted sides.
TEST_F(FigureToolTest, TriangleIsAPathFigure)
{
    Choose(FigureOpaque40);
    DragFigure({100, 100}, {300, 300});
    CCanvasFigure* f = OnlyFigure();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(FigurePath, f->GetTag());
    EXPECT_GT(f->GetPathWords().GetCount(), 0);
    const int page = GetPageNumber();
    EXPECT_NE(0, Figures()->HitTest(page, 200, 260, 0, 6, 0, 0, 0));
    EXPECT_EQ(0, Figures()->HitTest(page, 110, 110, 0, 6, 0, 0, 0));
}

// The figure is made once; further dragging resizes it without undo steps
// of its own, and one undo takes it away.
TEST_F(FigureToolTest, LiveResizeAndOneUndoStep)
{
    Choose(FigureRectangle);
    const int writeBefore = undoWriteIndex;
    SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, {100, 100});
    SendPointer(WM_MOUSEMOVE, MK_LBUTTON, {120, 120});
    EXPECT_EQ(FigurePhaseFollowing, GetFigureToolState());
    EXPECT_EQ(0, gbBoardPaintEnabled);
    // It shows at once.
    HDC dc = GetDC(ghAnnWnd);
    EXPECT_EQ(RGB(10, 20, 30), GetPixel(dc, 100, 110));
    ReleaseDC(ghAnnWnd, dc);
    SendPointer(WM_MOUSEMOVE, MK_LBUTTON, {180, 150});
    SendPointer(WM_MOUSEMOVE, MK_LBUTTON, {250, 170});
    SendPointer(WM_LBUTTONUP, 0, {250, 170});
    EXPECT_EQ(1, gbBoardPaintEnabled);
    EXPECT_EQ(FigurePhaseIdle, GetFigureToolState());

    CCanvasFigure* f = OnlyFigure();
    ASSERT_NE(nullptr, f);
    const RECT b = Bounds(f), expected = {100, 100, 250, 170};
    EXPECT_TRUE(EqualRect(&b, &expected));
    EXPECT_EQ(0, f->m_bSelected);
    EXPECT_EQ(NextUndoIndex(writeBefore), undoWriteIndex);
    const UndoRecord& step = undoRing[writeBefore];
    EXPECT_EQ(ToolFigure, step.opCode);
    EXPECT_STREQ("図形追加", step.name);

    UndoGroup();
    EXPECT_TRUE(PageFigures().empty());
}

// A figure stays on its page across a page turn and back.
TEST_F(FigureToolTest, FigureStaysAfterPageTurn)
{
    Choose(FigureEllipse);
    DragFigure({300, 300}, {400, 380});
    ASSERT_EQ(1u, PageFigures().size());
    const int page = GetPageNumber();
    SendAnnCommand(ID_FN_NEXT_PAGE, 0, 0);
    ASSERT_NE(page, GetPageNumber());
    EXPECT_TRUE(PageFigures().empty());
    SendAnnCommand(ID_FN_PREVIOUS_PAGE, 0, 0);
    ASSERT_EQ(page, GetPageNumber());
    CCanvasFigure* f = OnlyFigure();
    ASSERT_NE(nullptr, f);
    const RECT b = Bounds(f), expected = {300, 300, 400, 380};
    EXPECT_TRUE(EqualRect(&b, &expected));
}

// The polyline kind goes to the polyline tool: a press starts the figure,
// a release is no vertex.
TEST_F(FigureToolTest, PolylineGoesToThePolylineTool)
{
    gPolylineTool.figure = -1;
    gPolylineTool.PolylineInProgress = 0;
    Choose(DbsCIDPolyLine);
    SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, {100, 100});
    SendPointer(WM_LBUTTONUP, 0, {100, 100});
    EXPECT_TRUE(IsPolylineInProgress());
    EXPECT_EQ(1, gPolylineTool.count);
    CCanvasFigure* f = OnlyFigure();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(DbsCIDPolyLine, f->GetTag());
    PolylineToolEvent(GetPageNumber(), ghAnnWnd, 0, 0, 0, PolylineEventCancel);
    EXPECT_FALSE(IsPolylineInProgress());
}
