#include "SelectionMarkers.h"

#include "BoardStateGuard.h"
#include "BoardValues.h"
#include "FigureRecord.h"
#include "FigureRecords.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "PageDataManager.h"
#include "RoleFakes.h"
#include "SectionLoaders.h"
#include "TestSurface.h"
#include "TurnedSelectionFrame.h"
#include "ViewState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A 32-bit memory bitmap with a pattern in every pixel, so that an XOR
// drawn once shows and drawn twice leaves every pixel as it was.
class XorCanvas : public Surface
{
public:
    static const int kSize = 240;

    XorCanvas() : Surface(kSize, kSize)
    {
        FillWith([](int x, int y) { return static_cast<DWORD>((x * 37) ^ (y * 101) ^ ((x + y) << 13)) & 0xFFFFFF; });
    }
};

// Pixels of a 32-bit DIB hold blue in the low byte, as a COLORREF holds red.
const DWORD kXorPixel = 0xFF00FF; // the XOR colour 0xFF00FF reads the same both ways

// The board's answers: the selection's object count and whether it gets
// edge handles; the pages asked about.
struct SelectionBoard : NullBoardWindow
{
    int count = 1;
    int edgeHandles = 1;
    CallLog counted;
    int CountSelectedObjects(int page, int groupOption) override
    {
        counted.Add("%d %d", page, groupOption);
        return count;
    }
    int SelectionHasEdgeHandles() override { return edgeHandles; }
};

// The turned frame's plain outline starts here before a test, so that a
// frame computation shows.
const POINT kUncomputed = {-77, -66};

class SelectionMarkersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        held_.Hold(gpPageDataManager, &pages_).Hold(BoardResizeState.currentHandle, 0).Hold(BoardSelectionState);
        held_.HoldThrough(GetToolType, SetToolType).Hold(gnSelectorSquare, 1);
        gnScrollX = gnScrollY = 0;
        gnZoomPercent = 100;
        SetPageNumber(2);
        SetToolType(0);
        DrawRotatedSelectionFrame(NULL, kUncomputed.x, kUncomputed.y, 0, 0, 0, 1, 0, 5, 0);
    }
    void TearDown() override { held_.PutBack(); }

    // A selected sticky note (a shown text box with its id) on the page.
    CCanvasFigure* AddStickyNote(int page, int id)
    {
        PageRecord r;
        r.SetTag(FigureTextBox);
        r.SetS16(FIG_TEXT_RIGHT, 40);
        r.SetS16(FIG_TEXT_BOTTOM, 20);
        r.SetU32(FIG_TEXT_PAYLOAD_LENGTH, 5);
        FigureApplyArgs args;
        args.payload = "note";
        args.payloadSize = 5;
        return AddSelected(page, r, args, [id](CCanvasFigure* f) {
            f->m_record.SetU8(FIG_TEXT_STICKY_STATE, 2);
            f->m_nStickyInkGroupNew = id;
        });
    }
    // A selected path figure of 40 x 20 at the angle, which can be turned.
    CCanvasFigure* AddTurnable(int page, int angle)
    {
        PageRecord r = RectRecord(FigurePath, 0, 0, 40, 20, 1, 0);
        r.SetS16(FIG_PATH_ANGLE, angle);
        return AddSelected(page, r, FigureApplyArgs{}, [](CCanvasFigure*) {});
    }
    template <typename Adjust>
    CCanvasFigure* AddSelected(int page, const PageRecord& r, const FigureApplyArgs& args, Adjust adjust)
    {
        const int n = pages_.m_pFigures->AddFigure(page, r, args);
        CCanvasFigure* f = n >= 0 ? pages_.m_pFigures->GetFigure(page, n) : nullptr;
        if (f == nullptr)
        {
            ADD_FAILURE() << "figure not added";
            static CCanvasFigure unused;
            return &unused;
        }
        adjust(f);
        pages_.m_pFigures->SelectFigure(page, n);
        return f;
    }

    static bool FrameComputed()
    {
        const POINT& p = GetTurnedFrameState().plainOutline[0];
        return p.x != kUncomputed.x || p.y != kUncomputed.y;
    }
    static RECT ComputedFrame()
    {
        const TurnedFrameState& s = GetTurnedFrameState();
        return RECT{s.plainOutline[0].x, s.plainOutline[0].y, s.plainOutline[2].x, s.plainOutline[2].y};
    }

    // Draws the frame once, checks what changed, draws it again and checks
    // that the canvas is back as it was.
    template <typename Check>
    void DrawTwice(int left, int top, int right, int bottom, int x, int y, int feedback, int handles, Check check)
    {
        const std::vector<DWORD> before = canvas_.Pixels();
        EXPECT_NE(0, DrawXorSelectionFrame(canvas_.dc(), left, top, right, bottom, x, y, feedback, handles));
        check(before);
        EXPECT_NE(0, DrawXorSelectionFrame(canvas_.dc(), left, top, right, bottom, x, y, feedback, handles));
        EXPECT_TRUE(before == canvas_.Pixels()) << "the second drawing did not take the first away";
    }
    bool Changed(const std::vector<DWORD>& before, int x, int y) const
    {
        return before[y * XorCanvas::kSize + x] != canvas_.Pixel(x, y);
    }
    // The XOR brush of a marker at the pixel.
    bool Marked(const std::vector<DWORD>& before, int x, int y) const
    {
        return canvas_.Pixel(x, y) == (before[y * XorCanvas::kSize + x] ^ kXorPixel);
    }
    // A dotted line drawn from a to b shows at one of two neighbouring pixels
    // a quarter of the way along it.
    bool LineShown(const std::vector<DWORD>& before, const POINT& a, const POINT& b) const
    {
        const int x = (3 * a.x + b.x) / 4, y = (3 * a.y + b.y) / 4;
        const int dx = b.x > a.x ? 1 : b.x < a.x ? -1 : 0, dy = b.y > a.y ? 1 : b.y < a.y ? -1 : 0;
        return Changed(before, x, y) || Changed(before, x + dx, y + dy);
    }

    BoardStateGuard boardState_;
    HeldValues held_;
    CPageDataManager pages_;
    XorCanvas canvas_;
};

TEST_F(SelectionMarkersTest, MarkersDrawnTwiceLeaveTheBitmapAndTheDcAsTheyWere)
{
    HDC dc = canvas_.dc();
    HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
    const int rop = GetROP2(dc);
    const std::vector<DWORD> before = canvas_.Pixels();

    DrawXorMarker(dc, 50, 60, 8, TRUE);
    EXPECT_EQ(before[60 * XorCanvas::kSize + 50] ^ kXorPixel, canvas_.Pixel(50, 60)); // the brush inside
    EXPECT_EQ(before[52 * XorCanvas::kSize + 46] ^ 0xFFFFFF, canvas_.Pixel(46, 52));  // the white pen's corner
    EXPECT_EQ(before[70 * XorCanvas::kSize + 50], canvas_.Pixel(50, 70));             // outside
    DrawXorMarker(dc, 50, 60, 8, TRUE);
    EXPECT_TRUE(before == canvas_.Pixels());

    DrawXorMarker(dc, 120, 120, 10, FALSE);
    EXPECT_EQ(before[120 * XorCanvas::kSize + 120] ^ kXorPixel, canvas_.Pixel(120, 120));
    EXPECT_EQ(before[110 * XorCanvas::kSize + 110], canvas_.Pixel(110, 110)); // a round marker leaves its corners
    DrawXorMarker(dc, 120, 120, 10, FALSE);
    EXPECT_TRUE(before == canvas_.Pixels());

    DrawXorDashRect(dc, 20, 20, 200, 150);
    EXPECT_FALSE(before == canvas_.Pixels()); // the gaps show in the background colour
    EXPECT_EQ(before[80 * XorCanvas::kSize + 100], canvas_.Pixel(100, 80));
    DrawXorDashRect(dc, 20, 20, 200, 150);
    EXPECT_TRUE(before == canvas_.Pixels());

    EXPECT_EQ(pen, GetCurrentObject(dc, OBJ_PEN));
    EXPECT_EQ(brush, GetCurrentObject(dc, OBJ_BRUSH));
    EXPECT_EQ(rop, GetROP2(dc));
}

TEST_F(SelectionMarkersTest, BoardPointMarkersAreMovedByTheScrollPosition)
{
    gnScrollX = 100;
    gnScrollY = 40;
    const std::vector<DWORD> before = canvas_.Pixels();

    DrawXorMarkerAt(canvas_.dc(), 150, 90, TRUE, 5);
    EXPECT_EQ(before[50 * XorCanvas::kSize + 50] ^ kXorPixel, canvas_.Pixel(50, 50));
    DrawXorMarkerAt(canvas_.dc(), 150, 90, TRUE, 5);
    EXPECT_TRUE(before == canvas_.Pixels());

    // Line ends: half-size 11, one pixel outside each end.
    DrawXorLineEndMarkers(canvas_.dc(), 130, 70, 250, 190);
    EXPECT_EQ(before[29 * XorCanvas::kSize + 29] ^ kXorPixel, canvas_.Pixel(29, 29));
    EXPECT_EQ(before[18 * XorCanvas::kSize + 18] ^ 0xFFFFFF, canvas_.Pixel(18, 18));
    EXPECT_EQ(before[17 * XorCanvas::kSize + 17], canvas_.Pixel(17, 17));
    EXPECT_EQ(before[151 * XorCanvas::kSize + 151] ^ kXorPixel, canvas_.Pixel(151, 151));
    EXPECT_EQ(before[140 * XorCanvas::kSize + 140] ^ 0xFFFFFF, canvas_.Pixel(140, 140));
    DrawXorLineEndMarkers(canvas_.dc(), 130, 70, 250, 190);
    EXPECT_TRUE(before == canvas_.Pixels());
}

TEST_F(SelectionMarkersTest, FrameWithoutSquareSettingDrawsNothingAndClearsTheEditBox)
{
    AddStickyNote(2, 4);
    SetRect(&grcSelectionLabel, 1, 2, 3, 4);
    gnSelectionLabelNoteId = 9;
    gnSelectorSquare = 0;
    const std::vector<DWORD> before = canvas_.Pixels();

    EXPECT_EQ(0, DrawXorSelectionFrame(canvas_.dc(), 40, 40, 160, 120, 100, 100, 0, 1));
    EXPECT_TRUE(before == canvas_.Pixels());
    EXPECT_TRUE(IsRectEmpty(&grcSelectionLabel));
    EXPECT_EQ(0, gnSelectionLabelNoteId);
    EXPECT_FALSE(FrameComputed());
}

TEST_F(SelectionMarkersTest, PlainFrameHasCornerAndEdgeHandles)
{
    // Nothing selected and no board window: a plain, unlocked single frame.
    gnScrollX = 10;
    gnScrollY = 20;
    // Board (51, 61)-(149, 139) is drawn at (40, 40)-(140, 120).
    DrawTwice(51, 61, 149, 139, -1000, -1000, 0, 0, [&](const std::vector<DWORD>& before) {
        EXPECT_EQ(before[40 * XorCanvas::kSize + 40] ^ kXorPixel, canvas_.Pixel(40, 40));     // top-left
        EXPECT_EQ(before[120 * XorCanvas::kSize + 140] ^ kXorPixel, canvas_.Pixel(140, 120)); // bottom-right
        EXPECT_EQ(before[40 * XorCanvas::kSize + 90] ^ kXorPixel, canvas_.Pixel(90, 40));     // top edge centre
        EXPECT_EQ(before[80 * XorCanvas::kSize + 140] ^ kXorPixel, canvas_.Pixel(140, 80));   // right edge centre
        EXPECT_FALSE(Changed(before, 65, 40)); // the outline is not drawn without the handles flag
        EXPECT_FALSE(Changed(before, 90, 80)); // nor anything inside
        EXPECT_FALSE(Changed(before, 100, 100));
    });
    EXPECT_TRUE(IsRectEmpty(&grcSelectionLabel));

    // The handles flag adds the outline.
    DrawTwice(51, 61, 149, 139, -1000, -1000, 0, 1, [&](const std::vector<DWORD>& before) {
        EXPECT_TRUE(Changed(before, 65, 40) || Changed(before, 66, 40));
        EXPECT_TRUE(Changed(before, 140, 100) || Changed(before, 140, 101));
    });
}

TEST_F(SelectionMarkersTest, FeedbackShowsTheOutlineAndThePositionMarkerOnly)
{
    gnScrollX = 10;
    gnScrollY = 20;
    // The position marker is a 30 x 30 outline about the board point less the scroll.
    DrawTwice(51, 61, 149, 139, 210, 120, 1, 0, [&](const std::vector<DWORD>& before) {
        EXPECT_FALSE(Changed(before, 42, 42)); // no corner handle
        EXPECT_TRUE(Changed(before, 65, 40) || Changed(before, 66, 40));
        EXPECT_TRUE(Changed(before, 185, 100) || Changed(before, 185, 101)); // marker's left side
        EXPECT_FALSE(Changed(before, 200, 100));                             // marker's inside
    });
}

TEST_F(SelectionMarkersTest, StickyNoteGetsTheEditBoxAtTheFrameCentre)
{
    Registered<SelectionBoard> board;
    board.edgeHandles = 0;
    AddStickyNote(1, 9); // another page's note is not the current page's
    CCanvasFigure* note = AddStickyNote(2, 7);
    DrawTwice(40, 40, 200, 160, -1000, -1000, 0, 0, [&](const std::vector<DWORD>& before) {
        // Edge handles left out at the board's word.
        EXPECT_FALSE(Changed(before, 120, 39));
        EXPECT_EQ(before[39 * XorCanvas::kSize + 39] ^ kXorPixel, canvas_.Pixel(39, 39));
        // The box, drawn with the frame's white pen and XOR brush.
        EXPECT_EQ(before[100 * XorCanvas::kSize + 120] ^ kXorPixel, canvas_.Pixel(120, 100));
    });
    EXPECT_EQ(7, gnSelectionLabelNoteId);
    const RECT& box = grcSelectionLabel;
    EXPECT_EQ(120, (box.left + box.right) / 2);
    EXPECT_EQ(100, (box.top + box.bottom) / 2);
    EXPECT_GT(box.right - box.left, 20 + 10); // the text's width plus 10 either side
    EXPECT_GT(box.bottom - box.top, 16 + 6);
    ASSERT_FALSE(board.counted.Lines().empty());
    EXPECT_EQ("2 0", board.counted.Lines().front()); // the current page's selection was counted

    // The next frame without a note clears what the board hit-tests.
    note->m_bSelected = 0;
    DrawXorSelectionFrame(NULL, 40, 40, 200, 160, -1000, -1000, 0, 0);
    EXPECT_TRUE(IsRectEmpty(&grcSelectionLabel));
    EXPECT_EQ(0, gnSelectionLabelNoteId);
}

TEST_F(SelectionMarkersTest, EditBoxGrowsWithTheZoom)
{
    HDC dc = canvas_.dc();
    DrawSelectionLabel(dc, "編集", 100, 100);
    const RECT at100 = grcSelectionLabel;
    DrawSelectionLabel(dc, "編集", 100, 100); // the DC's own pen and brush, drawn over again
    gnZoomPercent = 300;
    DrawSelectionLabel(dc, "編集", 100, 100);
    const RECT at300 = grcSelectionLabel;
    EXPECT_GT(at300.bottom - at300.top, at100.bottom - at100.top);
    EXPECT_GT(at300.right - at300.left, at100.right - at100.left);
    DrawSelectionLabel(dc, "", 50, 60); // no text: the margins alone across
    EXPECT_EQ(40, grcSelectionLabel.left);
    EXPECT_EQ(60, grcSelectionLabel.right);
    EXPECT_EQ(120, grcSelectionLabel.top + grcSelectionLabel.bottom);
}

TEST_F(SelectionMarkersTest, TurnableSelectionLeavesTheHandlesToTheTurnedFrame)
{
    // A path figure of 40 x 20 at angle 0 with a sticky note; style 3 draws
    // no rotation pieces, so what shows is the turned frame's handles and the
    // plain outline.
    BoardSelectionState.rotationHandleStyle = 3;
    BoardSelectionState.showTurnedFrame = 1;
    AddTurnable(2, 0);
    AddStickyNote(2, 3);
    gnScrollX = 5;
    gnScrollY = 6;
    const std::vector<DWORD> before = canvas_.Pixels();
    DrawXorSelectionFrame(canvas_.dc(), 45, 46, 105, 106, -1000, -1000, 0, 1);
    ASSERT_TRUE(FrameComputed());
    const RECT frame = ComputedFrame();
    EXPECT_EQ(39, frame.left); // moved by the scroll and out by one
    EXPECT_EQ(39, frame.top);
    EXPECT_EQ(101, frame.right);
    EXPECT_EQ(101, frame.bottom);
    const TurnedFrameState& turned = GetTurnedFrameState();
    EXPECT_EQ(70, turned.RotationCentre.x);
    // The turned frame drew its corner handles, of half-size 5, on our DC.
    for (const POINT& c : turned.TurnedCorners)
        EXPECT_TRUE(Marked(before, c.x, c.y)) << c.x << "," << c.y;
    const POINT& c = turned.TurnedCorners[0];
    EXPECT_EQ(before[c.y * XorCanvas::kSize + c.x - 5] ^ 0xFFFFFF, canvas_.Pixel(c.x - 5, c.y));
    EXPECT_FALSE(Changed(before, c.x - 6, c.y));
    // The outline is the plain one (not forced at angle 0), not the turned
    // one, looked for on its 40-pixel edge between the handles.
    EXPECT_TRUE(Changed(before, 39, 60) || Changed(before, 39, 61));
    EXPECT_FALSE(LineShown(before, turned.turnedOutline[1], turned.turnedOutline[2]));
    // Nothing of our own: no plain handles, no edit box.
    EXPECT_FALSE(Changed(before, 41, 41));
    EXPECT_FALSE(Changed(before, 70, 41));
    EXPECT_FALSE(Changed(before, 70, 70));
    EXPECT_EQ(0, gnSelectionLabelNoteId);
}

TEST_F(SelectionMarkersTest, LockedSelectionShowsOnlyTheTurnedOutline)
{
    AddTurnable(2, 0)->m_bLocked = 1;
    AddStickyNote(2, 3);
    const std::vector<DWORD> before = canvas_.Pixels();
    DrawXorSelectionFrame(canvas_.dc(), 40, 40, 160, 120, 100, 100, 0, 1);
    ASSERT_TRUE(FrameComputed());
    const TurnedFrameState& turned = GetTurnedFrameState();
    EXPECT_EQ(100, turned.RotationCentre.x);
    // Computed, not drawn: no corner handle inside any turned corner.
    for (const POINT& c : turned.TurnedCorners)
    {
        const int inX = c.x < turned.RotationCentre.x ? 2 : -2, inY = c.y < turned.RotationCentre.y ? 2 : -2;
        EXPECT_FALSE(Changed(before, c.x + inX, c.y + inY)) << c.x << "," << c.y;
    }
    // The outline is forced to the turned one, although the angle is 0.
    EXPECT_TRUE(LineShown(before, turned.turnedOutline[1], turned.turnedOutline[2]));
    EXPECT_FALSE(Changed(before, 39, 60) || Changed(before, 39, 61));
    // No handles, position marker or edit box.
    EXPECT_FALSE(Changed(before, 41, 41));
    EXPECT_FALSE(Changed(before, 85, 100) || Changed(before, 85, 101));
    EXPECT_FALSE(Changed(before, 100, 80));
    EXPECT_EQ(0, gnSelectionLabelNoteId);
}

TEST_F(SelectionMarkersTest, SeveralObjectsGetHandlesButNoTurnedFrameOrOutline)
{
    Registered<SelectionBoard> board;
    board.count = 2;
    AddTurnable(2, 0);
    DrawTwice(40, 40, 160, 120, 100, 100, 0, 1, [&](const std::vector<DWORD>& before) {
        EXPECT_EQ(before[39 * XorCanvas::kSize + 39] ^ kXorPixel, canvas_.Pixel(39, 39));
        EXPECT_FALSE(Changed(before, 85, 100));                           // no position marker
        EXPECT_FALSE(Changed(before, 39, 60) || Changed(before, 39, 61)); // no outline
    });
    EXPECT_FALSE(FrameComputed());
}

TEST_F(SelectionMarkersTest, FrameWithoutDcOnlyComputes)
{
    AddStickyNote(2, 5);
    const std::vector<DWORD> before = canvas_.Pixels();
    EXPECT_NE(0, DrawXorSelectionFrame(NULL, 40, 40, 160, 120, 100, 100, 0, 1));
    ASSERT_TRUE(FrameComputed());
    EXPECT_EQ(39, ComputedFrame().left);
    EXPECT_EQ(121, ComputedFrame().bottom);
    EXPECT_TRUE(before == canvas_.Pixels());
    EXPECT_EQ(0, gnSelectionLabelNoteId);
}

TEST_F(SelectionMarkersTest, HandleHitTestAsksTheTurnedFrameOfTheCurrentPage)
{
    BoardSelectionState.rotationHandleStyle = 2;
    BoardSelectionState.handleSize = 10;
    EXPECT_EQ(0, HitTestSelectionHandles(10, 10));

    // Style 2: the stalk's circle is handle 113. A selection on another page
    // leaves the current page's frame without one.
    AddTurnable(1, 0);
    DrawXorSelectionFrame(NULL, 40, 40, 160, 120, -1000, -1000, 0, 0);
    EXPECT_EQ(kNoRotationCentre, GetTurnedFrameState().RotationCentre.x);
    EXPECT_EQ(0, HitTestSelectionHandles(100, 40));

    AddTurnable(2, 0);
    DrawXorSelectionFrame(NULL, 40, 40, 160, 120, -1000, -1000, 0, 0);
    const POINT stalk = GetTurnedFrameState().RotationArms.ends[2];
    EXPECT_EQ(113, HitTestSelectionHandles(stalk.x, stalk.y));
    gnScrollX = 30; // board points: the scroll is taken off
    EXPECT_EQ(0, HitTestSelectionHandles(stalk.x, stalk.y));
    EXPECT_EQ(113, HitTestSelectionHandles(stalk.x + 30, stalk.y));
}

TEST_F(SelectionMarkersTest, GridSnappingFollowsSpacingZoomAndSwitch)
{
    const struct
    {
        int spacing, attach, zoom, value, nearest, down;
    } cases[] = {
        {10, 1, 100, 27, 30, 20}, {10, 1, 100, 25, 30, 20}, {10, 1, 100, 24, 20, 20}, {10, 1, 150, 27, 30, 15},
        {10, 1, 150, 22, 15, 15}, {10, 1, 250, 27, 25, 25}, {10, 1, 100, 0, 0, 0},    {10, 1, 100, -27, -30, -20},
        {10, 1, 100, -7, -10, 0}, {10, 1, 100, -3, 0, 0},   {10, 0, 100, 27, 27, 27}, {0, 1, 100, 27, 27, 27},
        {-5, 1, 100, 27, 27, 27},
    };
    for (const auto& c : cases)
    {
        gnGraphPaper = c.spacing;
        gnGraphPaperAttach = c.attach;
        gnZoomPercent = c.zoom;
        SCOPED_TRACE(testing::Message() << "spacing " << c.spacing << " attach " << c.attach << " zoom " << c.zoom
                                        << " value " << c.value);
        EXPECT_EQ(c.nearest, SnapToGridX(c.value));
        EXPECT_EQ(c.nearest, SnapToGridY(c.value));
        EXPECT_EQ(c.down, SnapToGridDown(c.value));
    }
}

TEST(ContrastColorTest, GridColoursForEachKind)
{
    const struct
    {
        COLORREF color;
        int kind;
        COLORREF expected;
    } cases[] = {
        {0xFFFFFF, 0, 0xCDCDCD}, {0x000000, 0, 0x323232}, {0x000000, 1, 0x7D1919}, {0x000000, 2, 0x963232},
        {0xFFFFFF, 1, 0xFFE6E6}, {0xFFFFFF, 2, 0xFFCDCD}, {0x000010, 0, 0x000042}, {0x000010, 1, 0x320074},
        {0x203040, 0, 0x52620E}, {0xE7E7E7, 0, 0xB5B5B5}, {0xFFFFFF, 5, 0xE6E6E6}, {0x000000, 5, 0x191919},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, GetContrastColor(c.color, c.kind)) << std::hex << c.color << " kind " << c.kind;
}

} // namespace
