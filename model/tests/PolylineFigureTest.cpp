// Polyline figures: the tool's presses, moves and finishing rules, the vertex
// block and its end markers, hit tests, the move with its undo step, and the
// smooth curve.
#include "CatmullRomCurve.h"
#include "Clock.h"
#include "FigureFixture.h"
#include "FigureRecords.h"
#include "HeldValues.h"
#include "PageDataManager.h"
#include "PolylineFigure.h"
#include "RoleFakes.h"
#include "UndoHistory.h"

#include <string>
#include <vector>

namespace {

// The board adds the figure the tool asks for and keeps the tool state and
// the commands it is sent.
struct PolylineBoard : NullBoardWindow
{
    int toolState = 0;
    std::vector<int> commands;
    CallLog segments;

    bool AddFigureFromAttributes(int page, HWND, const FigureAttributeRecord& a, int) override
    {
        const PageRecord r = LineRecord(static_cast<uint16_t>(a.kind & 0xFFFF), a.x1, a.y1, a.x2, a.y2, a.width, 0);
        FigureApplyArgs args;
        args.fromFile = false;
        return gpPageDataManager->m_pFigures->AddFigure(page, r, args) >= 0;
    }
    void SetFigureToolState(int state) override { toolState = state; }
    void RedrawBoard(int) override {}
    int SendAnnCommand(int command, int, int) override
    {
        commands.push_back(command);
        return 0;
    }
    // Touches only the segment that starts at (touchX, touchY).
    int touchX = -1, touchY = -1;
    int SegmentTouchesRegion(HRGN, int x1, int y1, int x2, int y2, int step) override
    {
        segments.Add("%d,%d-%d,%d/%d", x1, y1, x2, y2, step);
        return x1 == touchX && y1 == touchY ? 1 : 0;
    }
};

struct SelectButtonToolbar : NullToolbarWindow
{
    bool hasSelectButton = true;
    int PressButtonByName(const char*) override { return hasSelectButton ? 3 : -1; }
};

class PolylineTest : public FigureTest
{
protected:
    void SetUp() override
    {
        FigureTest::SetUp();
        held_.Hold(gpPageDataManager, &board);
        gPolylineTool = PolylineToolState{};
        gPolylineTool.figure = -1;
        window.commands.clear();
        window.toolState = 0;
        toolbar.hasSelectButton = true;
        SetFixedTickCount(10000);
        ResetUndoHistory();
    }
    void TearDown() override
    {
        ClearFixedTickCount();
        FigureTest::TearDown();
    }
    // A press at the pointer after moving there, at time t.
    void PressAt(int x, int y, DWORD t)
    {
        PolylineToolEvent(1, nullptr, x, y, 0, PolylineEventMove);
        SetFixedTickCount(t);
        PolylineToolEvent(1, nullptr, x, y, 0, PolylineEventPress);
    }
    std::vector<POINT> Vertices(const CCanvasFigure* f, bool raw = true)
    {
        const int n = f->LoadVertexList(raw);
        std::vector<POINT> v;
        for (int i = 0; i < n; ++i)
            v.push_back(POINT{gPolylineTool.vertices[i][0], gPolylineTool.vertices[i][1]});
        return v;
    }
    CCanvasFigure* Placed() { return board.m_pFigures->GetFigure(1, 0); }
    // A figure from a stored record with the given vertices and end marker.
    int AddStored(const std::vector<POINT>& v, int marker, int kind = 0)
    {
        std::vector<int16_t> slots(POLYLINE_PAYLOAD_SIZE / 2, 0);
        for (size_t i = 0; i < v.size(); ++i)
        {
            slots[2 * i] = static_cast<int16_t>(v[i].x);
            slots[2 * i + 1] = static_cast<int16_t>(v[i].y);
        }
        slots[2 * v.size()] = static_cast<int16_t>(marker);
        PageRecord r = LineRecord(DbsCIDPolyLine, 0, 0, 0, 0);
        r.SetS16(FIG_POLY_KIND, kind);
        r.SetS16(FIG_POLY_SCALE_X, 100);
        r.SetS16(FIG_POLY_SCALE_Y, 100);
        return board.m_pFigures->AddFigure(1, r, FromFile(slots.data(), POLYLINE_PAYLOAD_SIZE));
    }

    CPageDataManager board;
    Registered<PolylineBoard> window;
    Registered<SelectButtonToolbar> toolbar;
    HeldValues held_;
};

TEST_F(PolylineTest, DoublePressFinishesAndKeepsThePointersVertex)
{
    PolylineToolEvent(1, nullptr, 100, 100, 0, PolylineEventPress);
    EXPECT_TRUE(IsPolylineInProgress());
    EXPECT_EQ(2, window.toolState);
    ASSERT_NE(nullptr, Placed());
    EXPECT_FALSE(Placed()->m_bSelected) << "the new figure is not shown as selected while placed";
    PressAt(200, 100, 11000);
    PressAt(205, 108, 11900); // within 9 pixels, 900 ms later

    EXPECT_FALSE(IsPolylineInProgress());
    EXPECT_EQ(1, window.toolState);
    const std::vector<POINT> v = Vertices(Placed());
    ASSERT_EQ(4u, v.size());
    EXPECT_EQ(100, v[0].x);
    EXPECT_EQ(200, v[1].x);
    EXPECT_EQ(205, v[2].x);
    EXPECT_EQ(108, v[2].y);
    EXPECT_EQ(POLYLINE_OPEN_END, v[3].x);
    EXPECT_EQ(std::vector<int>{334}, window.commands) << "the select tool is chosen";
    // The new figure is one undo step.
    const UndoRecord& u = undoRing[PrevUndoIndex(undoWriteIndex)];
    EXPECT_EQ(220, u.opCode);
    EXPECT_EQ(0, u.value);
    EXPECT_EQ(-1, u.rect1.left);
    UndoGroup();
    EXPECT_EQ(0, Placed()->m_bExists);
}

TEST_F(PolylineTest, PressesNearTheLastOneByDistanceAndTime)
{
    const struct
    {
        int dx, dy;
        DWORD after;
        bool finished;
        int listed;
    } cases[] = {
        {9, 9, 1000, true, 2},  // a double press
        {10, 0, 500, false, 3}, // far enough in x: a vertex
        {0, 10, 500, false, 3}, // far enough in y: a vertex
        {9, 9, 1200, false, 2}, // too late: taken back out
    };
    for (const auto& c : cases)
    {
        SetUp();
        PolylineToolEvent(1, nullptr, 50, 50, 0, PolylineEventPress);
        PressAt(150, 150, 20000);
        PressAt(150 + c.dx, 150 + c.dy, 20000 + c.after);
        EXPECT_EQ(!c.finished, IsPolylineInProgress()) << c.dx << "," << c.dy << " +" << c.after;
        if (!c.finished)
        {
            EXPECT_EQ(c.listed, gPolylineTool.count) << c.dx << "," << c.dy << " +" << c.after;
        }
        TearDown();
    }
}

TEST_F(PolylineTest, SkippedPressesAndPressesOutsideTheWindowAreIgnored)
{
    PolylineToolEvent(1, nullptr, 10, 10, 1, PolylineEventPress);
    EXPECT_FALSE(IsPolylineInProgress());
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    PolylineToolEvent(1, window, 10, 10, 0, PolylineEventPress);
    PolylineToolEvent(1, window, 301, 100, 0, PolylineEventPress);
    EXPECT_EQ(1, gPolylineTool.count);
    PolylineToolEvent(1, window, 300, 200, 0, PolylineEventPress); // the edge counts as inside
    EXPECT_EQ(2, gPolylineTool.count);
    DestroyWindow(window);
}

TEST_F(PolylineTest, AngleEndsAtTheThirdPressWithoutChangingTool)
{
    gPolylineTool.kind = PolylineAngle;
    PolylineToolEvent(1, nullptr, 0, 0, 0, PolylineEventPress);
    PressAt(100, 0, 20000);
    EXPECT_TRUE(IsPolylineInProgress());
    PressAt(100, 100, 21000);
    EXPECT_FALSE(IsPolylineInProgress());
    EXPECT_TRUE(window.commands.empty());
    EXPECT_EQ(PolylineAngle, Placed()->GetRecord().GetS16(FIG_POLY_KIND));
}

TEST_F(PolylineTest, TheHundredAndTwentySixthPressEndsThePolyline)
{
    PolylineToolEvent(1, nullptr, 0, 0, 0, PolylineEventPress);
    for (int i = 1; i < 125; ++i)
        PressAt(i * 10 % 600, i * 10 / 600 * 20, 20000 + i * 2000);
    EXPECT_TRUE(IsPolylineInProgress());
    EXPECT_EQ(125, gPolylineTool.count);
    PressAt(5, 300, 900000);
    EXPECT_FALSE(IsPolylineInProgress());
    EXPECT_EQ(127u, Vertices(Placed()).size()) << "126 vertices, the last where the pointer stood, and the marker";
}

TEST_F(PolylineTest, AFinishWithoutASecondVertexRemovesTheFigure)
{
    PolylineToolEvent(1, nullptr, 40, 40, 0, PolylineEventPress);
    PolylineToolEvent(1, nullptr, 0, 0, 0, PolylineEventFinish);
    EXPECT_FALSE(IsPolylineInProgress());
    EXPECT_EQ(0, Placed()->m_bExists);
    EXPECT_EQ(0, undoRecorded);
}

TEST_F(PolylineTest, EndMarkersOfTheVertexBlock)
{
    // A closed polygon needs three vertices for its closing marker.
    const struct
    {
        int count, toolMarker, stored;
    } cases[] = {
        {2, POLYLINE_CLOSED_END, POLYLINE_OPEN_END},
        {3, POLYLINE_CLOSED_END, POLYLINE_CLOSED_END},
        {3, POLYLINE_OPEN_END, POLYLINE_OPEN_END},
        {128, POLYLINE_CLOSED_END, POLYLINE_CLOSED_END},
    };
    for (const auto& c : cases)
    {
        CCanvasFigure f;
        f.m_record.SetTag(DbsCIDPolyLine);
        gPolylineTool.count = c.count;
        gPolylineTool.endMarker = c.toolMarker;
        for (int i = 0; i < c.count; ++i)
        {
            gPolylineTool.vertices[i][0] = i;
            gPolylineTool.vertices[i][1] = 2 * i;
        }
        ASSERT_TRUE(f.CreateVertexBlock(nullptr, 0, false, 100, false));
        EXPECT_EQ(612u, GlobalSize(f.GetPayload()));
        const auto* slots = static_cast<const int16_t*>(GlobalLock(f.GetPayload()));
        EXPECT_EQ(c.stored, slots[2 * c.count]) << c.count;
        EXPECT_EQ(c.count - 1, slots[2 * (c.count - 1)]);
        GlobalUnlock(f.GetPayload());
        EXPECT_EQ(c.count + 1, f.LoadVertexList(true));
    }
    // The record carries the 512 bytes of slots; the marker of a full block
    // lies past them.
    const int n = AddStored({{1, 2}, {3, 4}}, POLYLINE_CLOSED_END);
    const std::vector<uint8_t> bytes = Written(*board.m_pFigures->GetFigure(1, n));
    ASSERT_EQ(128u + 512u, bytes.size());
    EXPECT_EQ(3, bytes[128 + 4]);
    EXPECT_EQ(static_cast<uint8_t>(POLYLINE_CLOSED_END & 0xFF), bytes[128 + 8]);
}

TEST_F(PolylineTest, HitTestsFollowEdgesAndTheClosingEdge)
{
    const int open = AddStored({{0, 0}, {100, 0}, {100, 100}}, POLYLINE_OPEN_END);
    const int closed = AddStored({{300, 0}, {400, 0}, {400, 100}}, POLYLINE_CLOSED_END);
    CCanvasFigure* a = board.m_pFigures->GetFigure(1, open);
    CCanvasFigure* b = board.m_pFigures->GetFigure(1, closed);
    EXPECT_TRUE(a->HitTestPolylineNear(POINT{50, 8}));
    EXPECT_TRUE(a->HitTestPolylineNear(POINT{95, 60}));
    EXPECT_FALSE(a->HitTestPolylineNear(POINT{50, 50})) << "no closing edge";
    EXPECT_TRUE(b->HitTestPolylineNear(POINT{350, 50}));
    EXPECT_FALSE(b->HitTestPolylineNear(POINT{330, 80}));
    POINT p = {50, 5}, out = {0, 0};
    EXPECT_EQ(1, a->HitTest(p, out, 0));

    // Vertex handles of the list last loaded.
    BoardSelectionState.handleSize = 4;
    a->LoadVertexList(false);
    EXPECT_EQ(300, HitTestPolylineVertex(POINT{102, 97}));
    EXPECT_EQ(2, gPolylineTool.current);
    EXPECT_EQ(0, HitTestPolylineVertex(POINT{104, 100})) << "right edge excluded";
}

TEST_F(PolylineTest, RegionTestWalksEveryEdgeAndTheClosingOne)
{
    const int n = AddStored({{0, 0}, {100, 0}, {100, 100}}, POLYLINE_CLOSED_END);
    const CCanvasFigure* f = board.m_pFigures->GetFigure(1, n);
    HRGN region = CreateRectRgn(0, 0, 10, 10);
    EXPECT_FALSE(f->PolylineTouchesRegion(region));
    EXPECT_EQ((std::vector<std::string>{"0,0-100,0/7", "100,0-100,100/7", "100,100-0,0/7"}), window.segments.Lines());

    window.segments.Clear();
    window.touchX = window.touchY = 100;
    EXPECT_TRUE(f->PolylineTouchesRegion(region)) << "the closing edge touches";
    EXPECT_EQ(3u, window.segments.Lines().size());
    DeleteObject(region);
}

TEST_F(PolylineTest, MarkerPolylineIsDrawnThroughItsVertices)
{
    // A marker pen (raster operation 9) takes the GDI way: the whole vertex
    // list must be drawn, not one segment from (count, kind) to the origin.
    const int index = AddStored({{20, 20}, {80, 20}, {80, 60}}, POLYLINE_OPEN_END);
    CCanvasFigure* f = board.m_pFigures->GetFigure(1, index);
    PageRecord& r = f->m_record;
    r.SetS32(FIG_LINE_PEN_MODE, R2_MASKPEN);
    r.SetU32(FIG_COLOUR, RGB(0, 0, 255));
    r.SetS16(FIG_LINE_WIDTH, 3);

    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 100, 80);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT all = {0, 0, 100, 80};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    f->DrawPolyline(dc, 0);
    EXPECT_EQ(RGB(0, 0, 255), GetPixel(dc, 50, 20)) << "first edge";
    EXPECT_EQ(RGB(0, 0, 255), GetPixel(dc, 80, 40)) << "second edge";
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(dc, 2, 2)) << "nothing towards the origin";
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(dc, 50, 40)) << "an open polyline has no closing edge";
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}

TEST_F(PolylineTest, MovingAloneShiftsOffsetsAndUndoPutsThemBack)
{
    const int n = AddStored({{10, 10}, {60, 10}}, POLYLINE_OPEN_END);
    board.m_pFigures->SelectFigure(1, n); // the polyline alone is selected
    ASSERT_EQ(DbsCIDPolyLine, board.GetSelectionKind(1, 1));
    CCanvasFigure* f = board.m_pFigures->GetFigure(1, n);
    f->MovePolyline(RECT{0, 0, 100, 100}, RECT{30, 40, 130, 140}, n);
    EXPECT_DOUBLE_EQ(3000.0, f->m_dPolyOffsetXF);
    EXPECT_DOUBLE_EQ(4000.0, f->m_dPolyOffsetYF);
    EXPECT_EQ(40, f->VertexToScreen(10, true));
    EXPECT_EQ(50, f->VertexToScreen(10, false));
    RECT bounds;
    f->GetBounds(bounds, 1);
    EXPECT_EQ(40 - 2, bounds.left); // widened by the line width

    UndoGroup();
    EXPECT_DOUBLE_EQ(0.0, f->m_dPolyOffsetXF);
    EXPECT_DOUBLE_EQ(0.0, f->m_dPolyOffsetYF);
    EXPECT_EQ(0, f->GetRecord().GetS32(FIG_POLY_OFFSET_X));
    RedoGroup();
    EXPECT_DOUBLE_EQ(3000.0, f->m_dPolyOffsetXF);
    EXPECT_EQ(100, f->GetRecord().GetS16(FIG_POLY_SCALE_X));
}

TEST_F(PolylineTest, MovingWithOthersScalesAndNeverReachesZero)
{
    const int n = AddStored({{0, 0}, {100, 100}}, POLYLINE_OPEN_END);
    const int other = board.m_pFigures->AddFigure(1, LineRecord(DbsCIDLine, 0, 0, 50, 50), FigureApplyArgs{});
    board.m_pFigures->SelectFigure(1, other);
    board.m_pFigures->SelectFigure(1, n);
    ASSERT_EQ(TagSeveralSelected, board.GetSelectionKind(1, 1));
    CCanvasFigure* f = board.m_pFigures->GetFigure(1, n);
    f->MovePolyline(RECT{0, 0, 100, 100}, RECT{0, 0, 200, 50}, n);
    EXPECT_DOUBLE_EQ(200.0, f->m_dPolyScaleXF);
    EXPECT_DOUBLE_EQ(50.0, f->m_dPolyScaleYF);
    EXPECT_EQ(200, f->VertexToScreen(100, true));
    EXPECT_EQ(50, f->VertexToScreen(100, false));

    f->MovePolyline(RECT{0, 0, 100, 100}, RECT{0, 0, 0, 50}, n);
    EXPECT_DOUBLE_EQ(1.0, f->m_dPolyScaleXF) << "a scale below one percent clamps both";
    EXPECT_DOUBLE_EQ(1.0, f->m_dPolyScaleYF);

    f->SetPolylineTransform(5, 5, 0, 100);
    EXPECT_DOUBLE_EQ(1.0, f->m_dPolyScaleXF) << "a zero scale is refused";
    EXPECT_DOUBLE_EQ(0.0, f->m_dPolyOffsetXF);
    board.m_pFigures->SetPolylineTransform(1, n, 0, 0, 100, -3); // as undo sets it
    EXPECT_DOUBLE_EQ(1.0, f->m_dPolyScaleYF);

    // A stored scale of zero reads as 100.
    PageRecord r = LineRecord(DbsCIDPolyLine, 0, 0, 0, 0);
    const int16_t slots[4] = {5, 5, POLYLINE_OPEN_END, 0};
    const int z = board.m_pFigures->AddFigure(1, r, FromFile(slots, sizeof(slots)));
    EXPECT_DOUBLE_EQ(100.0, board.m_pFigures->GetFigure(1, z)->m_dPolyScaleXF);
}

TEST_F(PolylineTest, VertexEditIsUndoneAndRedoneThroughItsPointRecord)
{
    const int n = AddStored({{10, 10}, {60, 10}, {60, 60}}, POLYLINE_OPEN_END);
    gPolylineTool.current = 1;
    RECT points = {80, 20, 0, 0};
    int index = -1;
    EXPECT_EQ(1, board.m_pFigures->SetShapeGeometry(1, n, points, index, 1, nullptr, 0));
    EXPECT_EQ(1, index);
    EXPECT_EQ(60, points.left);
    EXPECT_EQ(80, points.right);
    EXPECT_EQ(80, Vertices(board.m_pFigures->GetFigure(1, n))[1].x);
    RecordUndo(241, "図形の一部変更", n, points, RECT{index, 0, 0, 0});
    UndoGroup();
    EXPECT_EQ(60, Vertices(board.m_pFigures->GetFigure(1, n))[1].x);
    RedoGroup();
    EXPECT_EQ(80, Vertices(board.m_pFigures->GetFigure(1, n))[1].x);
}

TEST(CatmullRomTest, ThreePointsLieOnOneParabola)
{
    const double xs[] = {0, 10, 20}, ys[] = {0, 10, 0};
    double ox[41], oy[41];
    ASSERT_EQ(41, CatmullRomCurve(xs, ys, ox, oy, 3, 20));
    for (int k = 0; k < 41; ++k)
        EXPECT_NEAR(ox[k] * (20 - ox[k]) / 10, oy[k], 1e-9) << k;
    EXPECT_DOUBLE_EQ(5.0, ox[10]);
    EXPECT_DOUBLE_EQ(15.0, ox[30]);
    EXPECT_DOUBLE_EQ(20.0, ox[40]);
    EXPECT_DOUBLE_EQ(0.0, oy[40]);
}

TEST(CatmullRomTest, FourPointsAreParabolaCubicParabola)
{
    const double xs[] = {0, 10, 20, 30}, ys[] = {0, 10, 0, 10};
    double ox[61], oy[61];
    ASSERT_EQ(61, CatmullRomCurve(xs, ys, ox, oy, 4, 20));
    EXPECT_DOUBLE_EQ(10.0, oy[20]);
    EXPECT_DOUBLE_EQ(5.0, oy[30]); // 0.5 (40 t^3 - 60 t^2 + 20) at t = 1/2
    EXPECT_DOUBLE_EQ(2.5, oy[50]); // 0.5 (2 P2 + t^2 (P1 - 2 P2 + P3) + t (P3 - P1))
    EXPECT_DOUBLE_EQ(30.0, ox[60]);
    EXPECT_DOUBLE_EQ(10.0, oy[60]);
}

TEST(CatmullRomTest, FewerThanThreePointsDrawStraight)
{
    const double xs[] = {0, 40}, ys[] = {0, 20};
    double ox[21], oy[21];
    ASSERT_EQ(21, CatmullRomCurve(xs, ys, ox, oy, 2, 20));
    EXPECT_DOUBLE_EQ(20.0, ox[10]);
    EXPECT_DOUBLE_EQ(10.0, oy[10]);

    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 50, 50);
    HGDIOBJ old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, 50, 50, WHITENESS);
    const POINT two[] = {{5, 10}, {45, 10}};
    DrawCatmullRomCurve(dc, two, 2);
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, 25, 10));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(dc, 25, 20));
    DrawCatmullRomCurve(dc, two, 1); // a single point draws nothing
    DrawCatmullRomCurve(dc, two, 0);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

} // namespace
