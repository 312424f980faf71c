#include "DrawFixture.h"
#include "InkFixture.h"

#include <gtest/gtest.h>

namespace {

using InkHit = InkTest;

// A horizontal stroke from (100, 100) to (200, 100), pen width 4: the
// tolerance is 4 / 2 + 3 = 5 pixels.
class InkHitLine : public InkTest
{
protected:
    void SetUp() override
    {
        InkTest::SetUp();
        Draw(ink, 1, Line(11, 100, 100, 10));
    }
    CInkStrokePage ink;
};

TEST_F(InkHitLine, ToleranceIsHalfThePenWidthPlusThree)
{
    struct Case
    {
        int x, y;
        int expected; // mode 0: the 1-based stroke number, 0 for a miss
    } cases[] = {
        {150, 100, 1}, {150, 105, 1}, {150, 95, 1},  {150, 106, 0}, {150, 94, 0},
        {96, 100, 1},  {94, 100, 0},  {204, 102, 1}, {206, 100, 0}, {150, 300, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ink.HitTest(1, c.x, c.y, 0, 0, 0, 0), c.expected) << c.x << "," << c.y;
}

TEST_F(InkHitLine, MissesAnswerByMissMode)
{
    EXPECT_EQ(ink.HitTest(1, 150, 140, 0, 0, 0, 10), -1);
    EXPECT_EQ(ink.HitTest(1, 150, 140, 0, 0, 0, 0), 0);
    EXPECT_EQ(ink.HitTest(5, 150, 100, 0, 0, 0, 10), -1) << "a page without strokes";
    EXPECT_EQ(ink.HitTest(5, 150, 100, 0, 0, 0, 0), 0);
}

TEST_F(InkHitLine, ModesSelectReportAndDeselect)
{
    ink.GetStroke(1, 0)->m_nGroupId = 77;
    EXPECT_EQ(ink.HitTest(1, 150, 100, 2, 0, 0, 0), 0) << "not selected yet";
    EXPECT_EQ(ink.HitTest(1, 150, 100, 1, 0, 0, 0), 1);
    EXPECT_EQ(BoardSelectionState.pickedGroup, 77);
    EXPECT_EQ(ink.GetSelectedCount(1), 1);
    EXPECT_EQ(ink.GetSelectionTag(1, 0, 0), 0x0BFF);
    EXPECT_EQ(ink.GetSelectionTag(1, 5, 1), 0) << "not on that level";
    EXPECT_EQ(ink.HitTest(1, 150, 100, 2, 0, 0, 0), 1);
    EXPECT_EQ(ink.HitTest(1, 150, 100, 3, 0, 0, 0), 1);
    EXPECT_EQ(ink.GetSelectedCount(1), 0);
}

TEST_F(InkHitLine, SegmentsWithAnErasedEndAreNotHit)
{
    ink.GetStroke(1, 0)->GetPoints()[5].erased = 1; // x = 150
    EXPECT_EQ(ink.HitTest(1, 148, 100, 0, 0, 0, 0), 0);
    EXPECT_EQ(ink.HitTest(1, 152, 101, 0, 0, 0, 0), 0);
    EXPECT_EQ(ink.HitTest(1, 135, 100, 0, 0, 0, 0), 1);
}

TEST_F(InkHitLine, VisibleButNotSelectableLayerIsNeverHit)
{
    ink.GetStroke(1, 0)->m_nLayerBits = 2;
    BoardSelectionState.visibleLayerMask = 3;
    BoardSelectionState.activeLayerMask = 1;
    EXPECT_EQ(ink.HitTest(1, 150, 100, 1, 0, 0, 0), 0);
    EXPECT_EQ(ink.GetSelectedCount(1), 0);
    BoardSelectionState.activeLayerMask = 2;
    EXPECT_EQ(ink.HitTest(1, 150, 100, 1, 0, 0, 0), 1);
}

TEST_F(InkHitLine, InkThatIsNotSelectableAnswersZero)
{
    BoardSelectionState.selectableKinds = 2;
    EXPECT_EQ(ink.HitTest(1, 150, 100, 0, 0, 0, 10), 0);
}

TEST_F(InkHit, AStrokeSmallerThanTheToleranceIsHit)
{
    CInkStrokePage ink;
    Draw(ink, 1, {{50, 50}, {52, 51}});
    EXPECT_EQ(ink.HitTest(1, 51, 50, 0, 0, 0, 10), 1);
}

TEST_F(InkHit, BoundsSkipErasedPointsAndFollowTheDrawingPass)
{
    CInkStrokePage ink;
    Draw(ink, 1, Line(5, 10, 20, 10));   // 10..50
    Draw(ink, 1, Line(3, 100, 200, 10)); // 100..120
    RECT r = {};
    ASSERT_TRUE(ink.GetBounds(1, r, 0));
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 120);
    EXPECT_EQ(r.bottom, 200);

    ink.GetStroke(1, 1)->SetSelected(true);
    ASSERT_TRUE(ink.GetBounds(1, r, 1));
    EXPECT_EQ(r.left, 100);
    gnDrawPhase = 1; // unselected objects only
    ASSERT_TRUE(ink.GetBounds(1, r, 0));
    EXPECT_EQ(r.right, 50);
    gnDrawPhase = 0;

    int left = 32767, top = 32767, right = -32768, bottom = -32768;
    EXPECT_TRUE(ink.GetExtents(1, left, top, right, bottom, 1, 0, 0));
    EXPECT_EQ(left, 10 - 4);
    EXPECT_EQ(bottom, 200 + 4);

    ink.RemoveStrokes(1, 3, 0, -1, 0);
    EXPECT_FALSE(ink.GetBounds(1, r, 0));
    EXPECT_TRUE(ink.IsEmpty(1));
    EXPECT_TRUE(ink.IsAllEmpty());
    EXPECT_FALSE(ink.GetExtents(1, left, top, right, bottom, 1, 0, 0));
}

TEST_F(InkHit, VertexMarkersDrawnTwiceLeaveTheBitmapUnchanged)
{
    CInkStrokePage ink;
    Draw(ink, 1, Line(20, 10, 30, 12));
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 300, 80);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    PatBlt(dc, 0, 0, 300, 80, WHITENESS);

    auto pixels = [&]() {
        std::vector<COLORREF> out;
        for (int y = 0; y < 80; y += 2)
            for (int x = 0; x < 300; x += 2)
                out.push_back(GetPixel(dc, x, y));
        return out;
    };
    std::vector<COLORREF> before = pixels();
    CInkStroke* s = ink.GetStroke(1, 0);
    s->DrawVertexMarkers(dc);
    EXPECT_NE(pixels(), before);
    EXPECT_NE(GetPixel(dc, 10, 30), RGB(255, 255, 255)) << "a marker at the first point";
    s->m_bMarkersShown = 1;
    s->Deselect(dc);
    EXPECT_EQ(pixels(), before);
    EXPECT_EQ(s->m_bMarkersShown, 0);

    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}

// The feedback of the eraser and of the ink-property tool: XOR lines along
// the marked points only, taken away by drawing the same marks again.
using InkMarks = DrawTest;

TEST_F(InkMarks, MarkedSegmentsDrawnTwiceLeaveThePixelsAsTheyWere)
{
    CInkStrokePage ink;
    Draw(ink, 1, Line(11, 100, 100, 10)); // x 100 to 200, pen width 4: XOR lines 8 wide
    Draw(ink, 1, Line(11, 100, 200, 10));
    auto mark = [&](int stroke, int from, int to) {
        CInkStroke* s = ink.GetStroke(1, stroke);
        for (int i = 0; i < s->GetPointCount(); ++i)
        {
            InkPoint& p = s->GetPoints()[i];
            p.mark = p.x >= from && p.x <= to ? 1 : 0;
        }
    };
    mark(0, 120, 160);
    // Two marked points 10 apart: the step to the last marked point is drawn
    // however short it is.
    mark(1, 150, 160);
    Surface surface(300, 300);
    const std::vector<DWORD> before = surface.Pixels();
    const COLORREF white = RGB(255, 255, 255);
    const CInkStrokeList* list = ink.GetPageList(1);
    ASSERT_NE(nullptr, list);

    list->DrawMarkedSegments(surface.dc());
    EXPECT_NE(white, surface.At(130, 100));
    EXPECT_NE(white, surface.At(150, 102));
    EXPECT_NE(white, surface.At(155, 200));
    for (POINT unmarked : {POINT{105, 100}, POINT{175, 100}, POINT{195, 100}, POINT{135, 200}, POINT{175, 200}})
        EXPECT_EQ(white, surface.At(unmarked.x, unmarked.y)) << unmarked.x << "," << unmarked.y;
    list->DrawMarkedSegments(surface.dc());
    EXPECT_EQ(before, surface.Pixels());

    // One stroke alone, and no feedback without marks.
    CInkStroke* first = ink.GetStroke(1, 0);
    first->DrawMarkedSegments(surface.dc());
    EXPECT_NE(before, surface.Pixels());
    EXPECT_EQ(white, surface.At(155, 200));
    first->DrawMarkedSegments(surface.dc());
    EXPECT_EQ(before, surface.Pixels());
    ink.GetPageList(1)->ClearPointMarks();
    list->DrawMarkedSegments(surface.dc());
    EXPECT_EQ(before, surface.Pixels());
}

TEST_F(InkHit, PageFlagsAndSelectedPen)
{
    CInkStrokePage ink;
    Draw(ink, 1, Line(3, 0, 0, 10));
    Draw(ink, 1, Line(3, 0, 10, 10));
    ink.SetStrokesChanged(1, 0);
    EXPECT_FALSE(ink.AnyStrokeChanged(1));
    ink.ErasePointsInRect(1, -1, -1, 1, 1, 2);
    EXPECT_TRUE(ink.AnyStrokeChanged(1)) << "an erase is a change";

    int style = -1, type = -1, width = -1, rop = -1;
    COLORREF color = 1;
    ink.GetSelectedStrokesPen(1, style, type, width, color, rop);
    EXPECT_EQ(width, -1) << "nothing selected, nothing written";
    ink.GetStroke(1, 1)->SetSelected(true);
    ink.SetSelectedStrokesPen(1, 0, 0, 0, 0, 12, 1, RGB(1, 2, 3), 1, 0, 0);
    ink.GetSelectedStrokesPen(1, style, type, width, color, rop);
    EXPECT_EQ(width, 12);
    EXPECT_EQ(color, RGB(1, 2, 3));
    EXPECT_EQ(ink.GetStroke(1, 0)->m_nPenWidth, 4);
    ink.ClearSelectionFlags(1);
    EXPECT_EQ(ink.GetSelectedCount(1), 0);
}

} // namespace
