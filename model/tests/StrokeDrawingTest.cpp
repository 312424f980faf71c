#include "DrawFixture.h"

#include "PenKinds.h"
#include "RoleFakes.h"

namespace {

const COLORREF kStrokeRed = RGB(255, 0, 0);
const COLORREF kStrokeBlue = RGB(0, 0, 255);
const COLORREF kYellow = RGB(255, 255, 0);

TEST(StrokePressure, ColourAndWidthFollowPenTypeAndPressure)
{
    struct ColorCase
    {
        int type;
        COLORREF color;
        int pressure, rop;
        COLORREF expected;
    };
    const ColorCase colors[] = {
        {6, RGB(0, 0, 0), 0, R2_MASKPEN, RGB(255, 255, 255)}, // no pressure: white
        {7, RGB(10, 20, 30), 0, R2_NOTXORPEN, RGB(255, 255, 255)},
        {7, RGB(0, 0, 0), 0, R2_COPYPEN, RGB(191, 191, 191)}, // opaque ink counts at least 64
        {6, RGB(0, 0, 0), 64, R2_MASKPEN, RGB(191, 191, 191)},
        {6, RGB(100, 255, 0), 128, R2_MASKPEN, RGB(178, 255, 127)},
        {6, RGB(0, 128, 255), 255, R2_COPYPEN, RGB(0, 128, 255)},
        {0, RGB(0, 0, 0), 0, R2_MASKPEN, RGB(0, 0, 0)}, // other types keep their colour
        {5, RGB(1, 2, 3), 10, R2_COPYPEN, RGB(1, 2, 3)},
    };
    for (const ColorCase& c : colors)
        EXPECT_EQ(c.expected, LightenPenColor(c.type, c.color, c.pressure, c.rop)) << c.type << " " << c.pressure;

    const int widths[][4] = {
        // type, width, pressure, expected
        {4, 20, 51, 20},                   // 51 x 5 = 255: the full width
        {4, 20, 52, 20},  {4, 51, 10, 10}, // MulDiv(50, 51, 255)
        {5, 30, 128, 15},                  // MulDiv(128, 30, 255)
        {7, 30, 128, 15}, {5, 30, 0, 0},   {0, 30, 10, 30}, {9, 30, 10, 30},
    };
    for (const auto& w : widths)
        EXPECT_EQ(w[3], ScaleWidthByPressure(w[0], w[1], w[2])) << w[0] << " " << w[2];
    EXPECT_EQ(10, MulDivBy255(255, 10, 20));
    EXPECT_EQ(R2_MASKPEN, RopForPenType(6, R2_MASKPEN));
}

TEST(PenKinds, WhereTheInkGoesItsRasterOperationAndTheButtonsNames)
{
    struct KindCase
    {
        int kind;
        PenInk ink;
        bool inSlideShow;
        int rop;
    };
    const KindCase kinds[] = {
        {0, PenInk::Lasting, true, R2_COPYPEN},     {1, PenInk::Lasting, true, R2_MASKPEN},
        {9, PenInk::Lasting, true, R2_COPYPEN},     {2, PenInk::Temporary, true, R2_COPYPEN},
        {3, PenInk::Temporary, true, R2_MASKPEN},   {10, PenInk::Temporary, true, R2_COPYPEN},
        {14, PenInk::Temporary, false, R2_COPYPEN}, {4, PenInk::None, false, R2_COPYPEN},
        {8, PenInk::None, false, R2_COPYPEN},       {13, PenInk::None, false, R2_COPYPEN},
        {-1, PenInk::None, false, R2_COPYPEN},      {15, PenInk::None, false, R2_COPYPEN},
        {300, PenInk::None, false, R2_COPYPEN},
    };
    EXPECT_EQ(15, GetPenKindCount());
    for (const KindCase& c : kinds)
    {
        const PenKindRow& row = GetPenKindRow(c.kind);
        EXPECT_EQ(c.ink, row.ink) << c.kind;
        EXPECT_EQ(c.inSlideShow, row.inkInSlideShow) << c.kind;
        EXPECT_EQ(c.rop, PenKindRop(c.kind)) << c.kind;
    }

    struct NameCase
    {
        int kind, edition;
        const char* name;
    };
    const NameCase names[] = {
        {0, 0, "ペン"},     {1, 0x410, "マーカー"}, {2, 0, "水性ペン"},         {2, 0x10, "ペン"},
        {2, 0x400, "ペン"}, {4, 0, "水性蛍光ペン"}, {4, 0x410, "水性蛍光ペン"}, {4, 0x10, "水性マーカーペン"},
        {3, 0, nullptr},    {9, 0, nullptr},        {99, 0, nullptr},
    };
    for (const NameCase& c : names)
    {
        const char* name = PenKindButtonName(c.kind, c.edition);
        if (c.name == nullptr)
            EXPECT_EQ(nullptr, name) << c.kind;
        else
            EXPECT_STREQ(c.name, name) << c.kind << " " << c.edition;
    }
}

using StrokeSegment = DrawTest;

TEST_F(StrokeSegment, CloseSamplesMergeAndRunEndsAlwaysDraw)
{
    Surface s(100, 100);
    InkSegmentParams p = {s.dc(), {0, 0}, {0, 0}, 255, PS_SOLID, 0, 2, RGB(0, 0, 0), R2_COPYPEN, 0, 0, 0, 0};
    BoardDrawState.antiAlias = 0;
    gStrokePenPosition = POINT{10, 10};

    p.a = POINT{11, 11}; // 2 pixels or less from the pen: merged into the next segment
    EXPECT_EQ(0, CInkStroke::DrawSegment(p));
    EXPECT_EQ(10, gStrokePenPosition.x);

    p.a = POINT{13, 10};
    EXPECT_EQ(1, CInkStroke::DrawSegment(p));
    EXPECT_EQ(13, gStrokePenPosition.x);

    p.index = -1; // a point of a taken-back step
    p.a = POINT{60, 60};
    EXPECT_EQ(0, CInkStroke::DrawSegment(p));
    EXPECT_EQ(13, gStrokePenPosition.x);
    p.index = 0;

    p.flags = SEGMENT_RUN_START; // placement only
    p.spare = 1;
    p.a = POINT{50, 50};
    EXPECT_EQ(0, CInkStroke::DrawSegment(p));
    EXPECT_EQ(50, gStrokePenPosition.y);
    p.spare = 0;

    p.flags = SEGMENT_RUN_END; // the end of a run draws however short
    p.a = POINT{51, 50};
    EXPECT_EQ(1, CInkStroke::DrawSegment(p));

    // Opaque ink drawn in an earlier pass of the export renderer is skipped.
    BoardDrawState.antiAlias = 1;
    BoardDrawState.gdiplusTarget = 2;
    p.flags = SEGMENT_COMPLETE;
    EXPECT_EQ(0, CInkStroke::DrawSegment(p));
}

class StrokeDraw : public DrawTest, public ::testing::WithParamInterface<int>
{
};

// Parameter: the anti-aliasing switch (GDI+ for opaque ink, or plain GDI).
TEST_P(StrokeDraw, LiveStrokeDrawsEachNewSegmentAsThePenMoves)
{
    BoardDrawState.antiAlias = GetParam();
    Surface s(200, 100);
    Pen(kBlack, 4);
    CInkStrokePage ink;
    ink.AddStroke(1, s.dc(), 20, 50, 0, 0, 0, 1, 0);
    EXPECT_EQ(0, s.CountNot(kWhite)) << "a press alone draws nothing";

    ink.AddStroke(1, s.dc(), 80, 50, 1, 0, 0, 1, 0);
    EXPECT_EQ(kBlack, s.At(50, 50));
    EXPECT_EQ(kWhite, s.At(110, 50));

    ink.AddStroke(1, s.dc(), 140, 50, 1, 0, 0, 1, 0);
    EXPECT_EQ(kBlack, s.At(110, 50));
    EXPECT_EQ(kWhite, s.At(140, 70));

    ink.AddStroke(1, s.dc(), 140, 90, 0, 1, 0, 1, 0);
    EXPECT_EQ(kBlack, s.At(140, 70));
    EXPECT_EQ(kWhite, s.At(50, 70));
}

TEST_P(StrokeDraw, CoincidentPointsShowAsADot)
{
    BoardDrawState.antiAlias = GetParam();
    Pen(kBlack, 4);
    for (int live = 0; live < 2; ++live)
    {
        Surface s(100, 100);
        CInkStrokePage ink;
        HDC liveDc = live ? s.dc() : nullptr;
        ink.AddStroke(1, liveDc, 50, 50, 0, 0, 0, 1, 0);
        ink.AddStroke(1, liveDc, 50, 50, 0, 1, 0, 1, 0);
        ASSERT_EQ(2, ink.GetStroke(1, 0)->GetPointCount());
        if (!live)
            ink.DrawStrokes(1, s.dc(), 0, 0, 0, 0, 1);
        EXPECT_LT(GetRValue(s.At(50, 50)), 64) << "live " << live;
        const int inked = s.CountNot(kWhite);
        EXPECT_GT(inked, 4) << "live " << live;
        EXPECT_LT(inked, 50) << "a dot, not a line; live " << live;
    }
}

TEST_P(StrokeDraw, ALoneVisiblePointBetweenErasedOnesIsADotAndRunsDoNotJoin)
{
    BoardDrawState.antiAlias = 1;
    BoardDrawState.antiAliasType = GetParam() ? 2 : 1; // curve runs or polylines
    Pen(kBlack, 4);
    CInkStrokePage ink;
    Draw(ink, 1, {{20, 50}, {60, 50}, {100, 50}, {140, 50}, {180, 50}});
    InkPoint* p = ink.GetStroke(1, 0)->GetPoints();
    p[1].erased = 1;
    p[3].erased = 1;
    Surface s(200, 100);
    ink.DrawStrokes(1, s.dc(), 0, 0, 0, 0, 1);
    for (int x : {20, 100, 180})
        EXPECT_LT(GetRValue(s.At(x, 50)), 64) << x;
    for (int x : {40, 60, 80, 120, 140, 160})
        EXPECT_EQ(kWhite, s.At(x, 50)) << x;
}

INSTANTIATE_TEST_SUITE_P(AntiAliasing, StrokeDraw, ::testing::Values(0, 1));

using StrokeRedraw = DrawTest;

TEST_F(StrokeRedraw, MarkersCombineWithWhatIsBelowByTheirRasterOperation)
{
    struct Case
    {
        int rop, opaque;
        COLORREF overWhite, overCyan, overBlack;
    };
    const Case cases[] = {
        {R2_MASKPEN, 0, kYellow, RGB(0, 255, 0), kBlack}, // marker: ANDed with the board
        {R2_MASKPEN, 1, kYellow, kYellow, kYellow},       // opaque drawing paints it over
        {R2_COPYPEN, 0, kYellow, kYellow, kYellow},
    };
    for (const Case& c : cases)
    {
        BoardDrawState.antiAlias = 1;
        Pen(kYellow, 10, c.rop);
        CInkStrokePage ink;
        Draw(ink, 1, {{10, 50}, {190, 50}});
        Surface s(200, 100);
        s.FillRect(60, 0, 120, 100, RGB(0, 255, 255));
        s.FillRect(120, 0, 200, 100, kBlack);
        ink.DrawStrokes(1, s.dc(), 0, 0, c.opaque, 0, 1);
        EXPECT_EQ(c.overWhite, s.At(30, 50)) << c.rop << " " << c.opaque;
        EXPECT_EQ(c.overCyan, s.At(90, 50)) << c.rop << " " << c.opaque;
        EXPECT_EQ(c.overBlack, s.At(150, 50)) << c.rop << " " << c.opaque;
        EXPECT_EQ(kWhite, s.At(30, 30));
    }
}

TEST_F(StrokeRedraw, PressureSetsWidthAndColourOfEachStrokeWhateverThePenPressureNow)
{
    BoardDrawState.antiAlias = 0;
    CInkStrokePage ink;
    Pen(kBlack, 20, R2_COPYPEN, 5); // width by pressure
    BoardCurrentPen.pressure = 255;
    Draw(ink, 1, {{20, 30}, {180, 30}});
    BoardCurrentPen.pressure = 64; // MulDiv(64, 20, 255) = 5
    Draw(ink, 1, {{20, 80}, {180, 80}});
    Pen(kBlack, 4, R2_COPYPEN, 6); // colour by pressure
    BoardCurrentPen.pressure = 128;
    Draw(ink, 1, {{100, 5}, {100, 12}});

    BoardCurrentPen.pressure = 0; // the pen lifted: the page looks the same
    Surface s(200, 100);
    ink.DrawStrokes(1, s.dc(), 0, 0, 0, 0, 1);
    const int wide = s.CountNotInColumn(60, 14, 50, kWhite);
    const int thin = s.CountNotInColumn(60, 60, 100, kWhite);
    EXPECT_GE(wide, 18);
    EXPECT_LE(wide, 21);
    EXPECT_GE(thin, 4);
    EXPECT_LE(thin, 6);
    EXPECT_EQ(RGB(127, 127, 127), s.At(100, 8));
}

// A damaged record's width of 32767 is drawn as the widest pen a page shows
// (512 pixels), not widened over the whole width, and the stroke keeps the
// width it was stored with.
TEST_F(StrokeRedraw, WidthBeyondWhatAPageShowsIsDrawnAsTheWidestPenAndKeptAsStored)
{
    for (int type : {0, 7})
    {
        BoardDrawState.antiAlias = 1;
        Pen(kBlack, 32767, R2_COPYPEN, type);
        BoardCurrentPen.pressure = 255;
        CInkStrokePage ink;
        Draw(ink, 1, {{500, 600}, {700, 600}});
        Surface s(1200, 1200);
        ink.DrawStrokes(1, s.dc(), 0, 0, 0, 0, 1);
        EXPECT_NE(kWhite, s.At(600, 600 - 240)) << type;
        EXPECT_NE(kWhite, s.At(600, 600 + 240)) << type;
        EXPECT_EQ(kWhite, s.At(600, 600 - 280)) << type;
        EXPECT_EQ(kWhite, s.At(600, 600 + 280)) << type;
        ASSERT_NE(nullptr, ink.GetStroke(1, 0));
        EXPECT_EQ(32767, ink.GetStroke(1, 0)->m_nPenWidth) << type;
    }
}

TEST_F(StrokeRedraw, PressureColourChangesAlongOneStroke)
{
    const int pressures[] = {255, 255, 64};
    const int xs[] = {10, 100, 190};
    for (int aa = 0; aa < 2; ++aa)
    {
        BoardDrawState.antiAlias = aa;
        Pen(kBlack, 6, R2_COPYPEN, 6);
        CInkStrokePage ink;
        for (int i = 0; i < 3; ++i)
        {
            BoardCurrentPen.pressure = pressures[i];
            ink.AddStroke(1, nullptr, xs[i], 50, i == 1 ? 1 : 0, i == 2 ? 1 : 0, 0, 1, 0);
        }
        Surface s(200, 100);
        ink.DrawStrokes(1, s.dc(), 0, 0, 0, 0, 1);
        EXPECT_EQ(kBlack, s.At(50, 50)) << "aa " << aa;
        EXPECT_EQ(RGB(191, 191, 191), s.At(150, 50)) << "aa " << aa;
    }
}

// Pressure that changes at every point starts a piece of line at every point.
// A wide pen keeps doing so to the stroke's end; a damaged width, drawn 512
// wide, would fill a third of the board per point, so its stroke stops
// following the pressure part of the way, yet is drawn to its end.
TEST_F(StrokeRedraw, PressureAlternatingAtEveryPointAlongAWideStroke)
{
    const COLORREF light = RGB(191, 191, 191); // pen 6 at pressure 64
    for (int width : {100, 32767})
    {
        BoardDrawState.antiAlias = 1;
        Pen(kBlack, width, R2_COPYPEN, 6);
        CInkStrokePage ink;
        const int n = 51;
        for (int i = 0; i < n; ++i)
        {
            BoardCurrentPen.pressure = i % 2 == 0 ? 64 : 255;
            ink.AddStroke(1, nullptr, 100 + 20 * i, 600, i > 0 && i + 1 < n ? 1 : 0, i + 1 == n ? 1 : 0, 0, 1, 0);
        }
        Surface s(1400, 1200);
        ink.DrawStrokes(1, s.dc(), 0, 0, 0, 0, 1);
        // The last point (pressure 64) and the cap beyond it.
        const COLORREF end = s.At(1100 + 20, 600);
        if (width == 100)
        {
            EXPECT_EQ(light, end);
            // The piece before (pressure 255) where the last one's cap ends.
            EXPECT_EQ(kBlack, s.At(1020, 600));
        }
        else
        {
            EXPECT_TRUE(end == light || end == kBlack) << end;
            EXPECT_NE(kWhite, s.At(1100 + 240, 600));
        }
    }
}

TEST_F(StrokeRedraw, WhiteInkAvoidsPureWhiteOnlyWhenAskedAndTheMaskDrawsWhite)
{
    struct Case
    {
        COLORREF color;
        int avoidWhite, whiteMask, opaque;
        COLORREF expected;
    };
    const Case cases[] = {
        {kWhite, 1, 0, 0, RGB(250, 250, 250)}, {kWhite, 0, 0, 0, kWhite},
        {kStrokeRed, 1, 0, 0, kStrokeRed},     {kStrokeRed, 0, 1, 1, kWhite}, // the mask image of the mouse-mode window
        {kStrokeRed, 0, 1, 0, kStrokeRed},
    };
    for (int aa = 0; aa < 2; ++aa)
    {
        for (const Case& c : cases)
        {
            BoardDrawState.antiAlias = aa;
            Pen(c.color, 6);
            CInkStrokePage ink;
            Draw(ink, 1, {{10, 50}, {190, 50}});
            ink.SetAvoidWhite(1, c.avoidWhite);
            Surface s(200, 100, kBlack);
            ink.DrawStrokes(1, s.dc(), 0, c.whiteMask, c.opaque, 0, 1);
            EXPECT_EQ(c.expected, s.At(100, 50)) << "aa " << aa << " colour " << c.color;
        }
    }
}

TEST_F(StrokeRedraw, OutlinePensDrawTheirOutlineUnderTheLine)
{
    for (int type : {9, 10})
    {
        for (int outlineWidth : {12, 0})
        {
            BoardDrawState.antiAlias = 0;
            Pen(kStrokeBlue, 4, R2_COPYPEN, type);
            BoardCurrentPen.outlineWidth = outlineWidth;
            BoardCurrentPen.outlineColor = kStrokeRed;
            BoardCurrentPen.outlineRop = R2_COPYPEN;
            CInkStrokePage ink;
            Draw(ink, 1, {{20, 50}, {180, 50}});
            Surface s(200, 100);
            ink.DrawStrokes(1, s.dc(), 0, 0, 0, 0, 1);
            EXPECT_EQ(kStrokeBlue, s.At(100, 50)) << type;
            EXPECT_EQ(outlineWidth > 0 ? kStrokeRed : kWhite, s.At(100, 54)) << type << " " << outlineWidth;
            EXPECT_EQ(kWhite, s.At(100, 60)) << type;
        }
    }
}

TEST_F(StrokeRedraw, OutlinePenDrawnLiveKeepsItsLineOnTopUpToTheNewPoint)
{
    BoardDrawState.antiAlias = 0;
    Pen(kStrokeBlue, 4, R2_COPYPEN, 9);
    BoardCurrentPen.outlineWidth = 12;
    BoardCurrentPen.outlineColor = kStrokeRed;
    BoardCurrentPen.outlineRop = R2_COPYPEN;
    Surface s(200, 100);
    CInkStrokePage ink;
    ink.AddStroke(1, s.dc(), 20, 50, 0, 0, 0, 1, 0);
    ink.AddStroke(1, s.dc(), 100, 50, 1, 0, 0, 1, 0);
    ink.AddStroke(1, s.dc(), 180, 50, 0, 1, 0, 1, 0);
    for (int x : {60, 140})
    {
        EXPECT_EQ(kStrokeBlue, s.At(x, 50)) << x;
        EXPECT_EQ(kStrokeRed, s.At(x, 54)) << x;
    }
}

TEST_F(StrokeRedraw, StrokesOfOtherLevelsShowOnlyDuringASlideShow)
{
    Pen(kBlack, 4);
    CInkStrokePage ink;
    Draw(ink, 1, {{10, 50}, {190, 50}});
    Surface s(200, 100);
    ink.DrawStrokes(1, s.dc(), 0, 0, 0, 0, 7);
    EXPECT_EQ(kWhite, s.At(100, 50));
    struct SlideShow : NullMainController
    {
        bool IsSlideShowActive() override { return true; }
    };
    Registered<SlideShow> slideShow;
    ink.DrawStrokes(1, s.dc(), 0, 0, 0, 0, 7);
    EXPECT_EQ(kBlack, s.At(100, 50));
}

TEST_F(StrokeRedraw, ReplayDrawsOneStrokeAtATimeInChainOrderSkippingInvisibleOnes)
{
    CInkStrokePage ink;
    Pen(kStrokeRed, 4);
    Draw(ink, 1, {{10, 20}, {190, 20}});
    Pen(kBlack, 4);
    Draw(ink, 1, {{10, 50}, {190, 50}});
    Pen(kStrokeBlue, 4);
    Draw(ink, 1, {{10, 80}, {190, 80}});
    ink.ErasePoints(1, 1);

    CInkStrokeList* list = ink.GetPageList(1);
    Surface s(200, 100);
    EXPECT_FALSE(list->DrawNextReplayStroke(s.dc(), false)) << "not started";
    EXPECT_EQ(0, s.CountNot(kWhite));

    EXPECT_TRUE(list->DrawNextReplayStroke(s.dc(), true));
    EXPECT_EQ(kStrokeRed, s.At(100, 20));
    EXPECT_EQ(kWhite, s.At(100, 80));

    EXPECT_FALSE(list->DrawNextReplayStroke(s.dc(), false)) << "the blue stroke was the last one";
    EXPECT_EQ(kStrokeBlue, s.At(100, 80));
    EXPECT_EQ(kWhite, s.At(100, 50)) << "the erased stroke is skipped";
    EXPECT_FALSE(list->DrawNextReplayStroke(s.dc(), false));

    s.Fill(kWhite);
    EXPECT_TRUE(list->DrawNextReplayStroke(s.dc(), true)) << "a restart begins again";
    EXPECT_EQ(kStrokeRed, s.At(100, 20));
    EXPECT_EQ(kWhite, s.At(100, 80));
}

TEST_F(StrokeRedraw, CurveSmoothingWaitsForThePenAndHandsTheNewInkToTheBoard)
{
    // The pending area as flag, left, top, right, bottom; the timer as 100
    // started or 101 killed.
    struct Board : NullBoardWindow
    {
        std::vector<std::vector<int>> calls;
        void SetPendingRedrawRect(BYTE flag, int l, int t, int r, int b) override
        {
            calls.push_back({flag, l, t, r, b});
        }
        void SetSmoothingTimer(bool start) override { calls.push_back({start ? 100 : 101}); }
    };
    Registered<Board> board;
    std::vector<std::vector<int>>& calls = board.calls;
    Pen(kBlack, 4);
    CInkStrokePage ink;

    BoardDrawState.antiAliasType = 1;
    Draw(ink, 1, {{10, 20}, {30, 40}});
    EXPECT_TRUE(calls.empty());

    BoardDrawState.antiAliasType = 2;
    ResetAddedInkBox();
    Draw(ink, 1, {{10, 20}, {15, 25}, {30, 40}});
    const std::vector<std::vector<int>> expected = {{0, 10, 20, 10, 20}, {101}, {1, 10, 20, 30, 40}, {100}};
    EXPECT_EQ(expected, calls);

    calls.clear();
    Pen(kBlack, 4, R2_MASKPEN); // markers are never smoothed
    CInkStrokePage markers;
    Draw(markers, 1, {{10, 20}, {30, 40}});
    EXPECT_TRUE(calls.empty());
}

TEST_F(StrokeRedraw, FittedInkMapsThePageBoundsOntoTheTargetWithItsMargins)
{
    BoardDrawState.antiAlias = 0;
    BoardDrawState.marginLeft = BoardDrawState.marginTop = 10;
    Pen(kBlack, 2);
    CInkStrokePage ink;
    // A horizontal line: its bounds have no height.
    Draw(ink, 1, {{100, 40}, {300, 40}});
    Surface s(200, 100);
    ink.DrawStrokesFitted(1, s.dc(), 1, 1, RECT{0, 0, 100, 50}, 0);
    EXPECT_EQ(kBlack, s.At(60, 10)); // half as wide, from the margin
    EXPECT_EQ(kBlack, s.At(105, 10));
    EXPECT_EQ(kWhite, s.At(5, 10));
    EXPECT_EQ(kWhite, s.At(115, 10));
    EXPECT_EQ(kWhite, s.At(60, 40));
}

} // namespace
