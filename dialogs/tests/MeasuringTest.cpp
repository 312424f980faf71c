// Measuring: lengths, areas and labels in the scale of a page's base
// dimension, and the area and label painters in memory bitmaps.
#include "CanvasFigure.h"
#include "CanvasFigurePage.h"
#include "DrawFixture.h"
#include "FigureDrawing.h"
#include "FigureRecords.h"
#include "HeldValues.h"
#include "InkStroke.h"
#include "Measuring.h"
#include "PageFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

struct Pt
{
    int x, y, erased;
};

std::vector<InkPoint> Points(const std::vector<Pt>& in)
{
    std::vector<InkPoint> out;
    for (const Pt& p : in)
    {
        InkPoint q = {};
        q.x = static_cast<int16_t>(p.x);
        q.y = static_cast<int16_t>(p.y);
        q.erased = static_cast<int16_t>(p.erased);
        out.push_back(q);
    }
    return out;
}

double FreeLine(const std::vector<Pt>& pts, double value, double length)
{
    const std::vector<InkPoint> p = Points(pts);
    return MeasureFreeLine(p.data(), static_cast<int>(p.size()), value, length);
}

double Area(const std::vector<Pt>& pts, double value, double length)
{
    const std::vector<InkPoint> p = Points(pts);
    return MeasureArea(p.data(), static_cast<int>(p.size()), value, length);
}

} // namespace

TEST(MeasureArithmetic, FreeLinesCountEverySegmentUpToTheFirstErasedPoint)
{
    const struct
    {
        std::vector<Pt> points;
        double value, length, expected;
        const char* what;
    } cases[] = {
        {{{0, 0, 0}, {30, 40, 0}}, 10, 100, 5.0, "a two-point line measures its one segment"},
        {{{0, 0, 0}, {30, 40, 0}, {30, 140, 0}}, 10, 100, 15.0, "the segment to the last point counts"},
        {{{0, 0, 0}, {100, 0, 0}, {200, 0, 1}, {300, 0, 0}}, 10, 100, 10.0, "an erased point ends the sum"},
        {{{0, 0, 0}, {100, 0, 0}}, 10, 50, 20.0, "a shorter base gives larger values"},
        {{{0, 0, 0}, {100, 0, 0}}, -10, 100, 10.0, "the length is never negative"},
        {{{0, 0, 0}, {100, 0, 0}}, 10, 0, 0.0, "no base"},
        {{{0, 0, 0}, {100, 0, 0}}, 0, 100, 0.0, "a base value of 0"},
        {{{5, 5, 0}}, 10, 100, 0.0, "one point"},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.expected, FreeLine(c.points, c.value, c.length), 1e-9) << c.what;
}

TEST(MeasureArithmetic, AreasAreTheClosedPolygonInTheSquaredUnit)
{
    const std::vector<Pt> square = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    const std::vector<Pt> erasedSquare = {{0, 0, 1}, {100, 0, 1}, {100, 100, 1}, {0, 100, 1}};
    const std::vector<Pt> mostlyErased = {{0, 0, 1}, {100, 0, 1}, {100, 100, 1}, {0, 100, 0}};
    const struct
    {
        std::vector<Pt> points;
        double value, length, expected;
        const char* what;
    } cases[] = {
        {square, 10, 100, 100.0, "a 100-pixel square at 10 units per 100 pixels"},
        {square, 5, 200, 6.25, "scale squared"},
        {{{0, 0, 0}, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}}, 10, 100, 100.0, "either direction"},
        {mostlyErased, 10, 100, 100.0, "erased points still bound the area"},
        {erasedSquare, 10, 100, 0.0, "no point present"},
        {{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 10, 100, 0.0, "three points"},
        {square, 10, 0, 0.0, "no base"},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.expected, Area(c.points, c.value, c.length), 1e-9) << c.what;
}

TEST(MeasureArithmetic, TypedBaseValuesBelowOrBesideNumbersBecomeOne)
{
    const struct
    {
        const char* text;
        float expected;
    } cases[] = {{"10.0", 10.0f}, {"2.5", 2.5f}, {"0", 1.0f},   {"-3", 1.0f},
                 {"abc", 1.0f},   {"", 1.0f},    {"nan", 1.0f}, {"inf", 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.expected, ParseMeasureBase(c.text)) << c.text;
    EXPECT_FLOAT_EQ(1.0f, ParseMeasureBase(nullptr));
    EXPECT_DOUBLE_EQ(0.0, ScaleMeasuredLength(100, std::numeric_limits<double>::quiet_NaN(), 100));
}

TEST(MeasureArithmetic, LabelTexts)
{
    EXPECT_STREQ("12.50cm2", MeasureLabelText(12.5, "cm", true));
    EXPECT_STREQ("3.14mm", MeasureLabelText(3.14159, "mm", false));
    EXPECT_STREQ("基本寸法：10.00cm", MeasureBaseLabelText(10.0, "cm"));
}

// A page on a board of its own, with the measuring state put back after.
class MeasureTest : public DrawTest
{
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        held_.Hold(gTextToolSettings).Hold(gMeasuring).Hold(gFigureMeasure).Hold(gnMeasureState);
        gpPageDataManager = &m_board;
        gMeasuring = MeasuringValues{};
        gFigureMeasure = FigureMeasureValues{0, 0};
        SetMeasureBase(2, 10.0f, "cm", 1);
        TextToolSettings label = {};
        lstrcpynA(label.faceName, "MS UI Gothic", sizeof label.faceName);
        label.backgroundOff = 1;
        label.height = 16;
        label.weight = 400;
        label.textColour = RGB(255, 0, 0);
        label.backColour = RGB(255, 255, 255);
        gTextToolSettings = label;
    }
    void TearDown() override
    {
        held_.PutBack();
        gpPageDataManager = nullptr;
        DrawTest::TearDown();
    }

    int AddLine(int role, int x1, int y1, int x2, int y2)
    {
        PageRecord r = LineRecord(DbsCIDLine, x1, y1, x2, y2);
        r.SetS16(FIG_LINE_MEASURE_ROLE, role);
        FigureApplyArgs args;
        return m_board.m_pFigures->AddFigure(1, r, args);
    }

    // A line as the figure tool adds it: it takes the measuring switches.
    int AddLineFromTool(int x1, int y1, int x2, int y2)
    {
        FigureApplyArgs args;
        args.fromFile = false;
        return m_board.m_pFigures->AddFigure(1, LineRecord(DbsCIDLine, x1, y1, x2, y2), args);
    }

    // A stroke of measure kind through the points (page units = pixels here).
    static std::unique_ptr<CInkStroke> Stroke(int kind, int hatch, const std::vector<Pt>& pts, COLORREF colour)
    {
        BoardCurrentPen.measureKind = kind;
        BoardCurrentPen.measureStyle = hatch;
        BoardCurrentPen.color = colour;
        BoardCurrentPen.width = 1;
        std::unique_ptr<CInkStroke> s(new CInkStroke());
        for (size_t i = 0; i < pts.size(); ++i)
        {
            const bool last = i + 1 == pts.size();
            s->AppendPoint(nullptr, pts[i].x, pts[i].y, (i == 0 || last) ? 0 : 1, last ? 1 : 0, pts[i].erased, 0, 0);
        }
        // The first point's kind is the page reader's; the pen of the rest.
        s->m_nMeasureStyle = hatch;
        return s;
    }

    static int CountColour(const Surface& s, COLORREF c, const RECT& r)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += s.At(x, y) == c ? 1 : 0;
        return n;
    }

    CPageDataManager m_board;
    HeldValues held_;
};

TEST_F(MeasureTest, TheLaterOfTwoBasesGivesTheScale)
{
    EXPECT_EQ(-1, FindMeasureBase(1));
    EXPECT_DOUBLE_EQ(0.0, gMeasuring.baseLength);
    AddLine(100, 0, 0, 200, 0);
    const int line = AddLine(10, 0, 50, 100, 50);
    const int second = AddLine(100, 0, 100, 50, 100);
    EXPECT_EQ(second, FindMeasureBase(1));
    EXPECT_DOUBLE_EQ(50.0, gMeasuring.baseLength);
    CCanvasFigure* measured = m_board.m_pFigures->GetFigure(1, line);
    ASSERT_NE(nullptr, measured);
    EXPECT_DOUBLE_EQ(20.0, measured->GetMeasureLength(MEASURE_LENGTH)) << "100 pixels at 10 cm per 50 pixels";
    EXPECT_DOUBLE_EQ(20.0, gMeasuring.lastValue);
    EXPECT_DOUBLE_EQ(0.0, measured->GetMeasureLength(MEASURE_BASE)) << "a measured line is no base";
}

TEST_F(MeasureTest, APendingBaseMakesTheNextLineTheBaseOnce)
{
    SetMeasureBase(1, 25.0f, "mm", 1);
    EXPECT_TRUE(IsMeasureBasePending());
    EXPECT_STREQ("mm", MeasureUnit());
    SetMeasureType(MEASURE_LENGTH);
    const int base = AddLineFromTool(0, 0, 100, 0);
    const int measured = AddLineFromTool(0, 50, 40, 50);
    EXPECT_FALSE(IsMeasureBasePending());
    EXPECT_EQ(base, FindMeasureBase(1));
    EXPECT_DOUBLE_EQ(10.0, m_board.m_pFigures->GetFigure(1, measured)->GetMeasureLength(MEASURE_LENGTH));
    SetMeasureType(0);
}

TEST_F(MeasureTest, AreasArePlainHatchedOrNotFilled)
{
    const std::vector<Pt> square = {{10, 10, 0}, {90, 10, 0}, {90, 90, 0}, {10, 90, 0}, {10, 10, 0}};
    const RECT inside = {20, 20, 80, 80};
    const COLORREF blue = RGB(0, 0, 255);
    gMeasuring.baseLength = 100.0;

    Surface plain(100, 100);
    EXPECT_TRUE(Stroke(MEASURE_AREA, 9, square, blue)->DrawMeasureArea(plain.dc(), 0, 0));
    EXPECT_EQ(60 * 60, CountColour(plain, blue, inside)) << "solid";

    Surface hatched(100, 100);
    EXPECT_TRUE(Stroke(MEASURE_AREA, HS_HORIZONTAL, square, blue)->DrawMeasureArea(hatched.dc(), 0, 0));
    const int lines = CountColour(hatched, blue, inside);
    EXPECT_GT(lines, 0);
    EXPECT_LT(lines, 60 * 60 / 2) << "a hatch leaves the ground between its lines";
    EXPECT_EQ(0, CountColour(hatched, blue, RECT{20, 21, 80, 22}) % 60) << "horizontal lines fill whole rows";

    Surface none(100, 100);
    EXPECT_TRUE(Stroke(MEASURE_AREA, MEASURE_HATCH_NONE, square, blue)->DrawMeasureArea(none.dc(), 0, 0));
    EXPECT_EQ(0, CountColour(none, blue, inside));
    EXPECT_GT(CountColour(none, blue, RECT{0, 0, 100, 100}), 0) << "the outline is drawn";

    Surface shifted(100, 100);
    EXPECT_TRUE(Stroke(MEASURE_AREA, 9, square, blue)->DrawMeasureArea(shifted.dc(), 50, 50));
    EXPECT_EQ(40 * 40, CountColour(shifted, blue, RECT{0, 0, 40, 40})) << "offsets move the area";
}

TEST_F(MeasureTest, AMostlyErasedAreaKeepsItsValueButIsNotFilled)
{
    gMeasuring.baseLength = 100.0;
    std::vector<Pt> pts;
    for (int i = 0; i < 10; ++i)
        pts.push_back({i < 5 ? 10 + i * 20 : 90 - (i - 5) * 20, i < 5 ? 10 : 90, i < 6 ? 1 : 0});
    auto stroke = Stroke(MEASURE_AREA, 9, pts, RGB(0, 0, 255));
    EXPECT_GT(stroke->GetMeasureValue(), 0.0);
    Surface s(100, 100);
    EXPECT_FALSE(stroke->DrawMeasureArea(s.dc(), 0, 0)) << "60 % erased is above the limit of 50";
    EXPECT_EQ(0, CountColour(s, RGB(0, 0, 255), RECT{0, 0, 100, 100}));
    gMeasuring.erasedLimit = 70;
    EXPECT_TRUE(stroke->DrawMeasureArea(s.dc(), 0, 0));
    gMeasuring.erasedLimit = -1; // only present points are taken: four remain
    EXPECT_TRUE(stroke->DrawMeasureArea(s.dc(), 0, 0));
}

TEST_F(MeasureTest, StrokeLabelsNeedABaseAndDrawWithOrWithoutTheWhiteGround)
{
    const std::vector<Pt> line = {{20, 60, 0}, {120, 60, 0}, {180, 60, 0}};
    auto stroke = Stroke(MEASURE_LENGTH, 0, line, RGB(0, 0, 0));
    const RECT above = {20, 0, 199, 60};

    Surface noBase(200, 100, RGB(0, 0, 0));
    stroke->DrawMeasureLabel(noBase.dc(), 1);
    EXPECT_EQ(0, CountColour(noBase, RGB(255, 0, 0), above)) << "no base on the page";

    AddLine(100, 0, 0, 160, 0); // 10 cm in 160 pixels: the line reads 10.00cm
    ASSERT_GE(FindMeasureBase(1), 0);
    EXPECT_NEAR(10.0, stroke->GetMeasureValue(), 1e-9);
    Surface bare(200, 100, RGB(0, 0, 0));
    stroke->DrawMeasureLabel(bare.dc(), 1);
    EXPECT_GT(CountColour(bare, RGB(255, 0, 0), above), 0) << "the text, above a line that runs flat";
    EXPECT_EQ(0, CountColour(bare, RGB(255, 0, 0), RECT{0, 61, 200, 100}));
    const int bareWhite = CountColour(bare, RGB(255, 255, 255), above);

    gTextToolSettings.backgroundOff = 0;
    Surface boxed(200, 100, RGB(0, 0, 0));
    stroke->DrawMeasureLabel(boxed.dc(), 1);
    EXPECT_GT(CountColour(boxed, RGB(255, 255, 255), above), bareWhite * 2) << "the white box under the text";
}

TEST_F(MeasureTest, FigureLabelsNameTheBaseAndTheMeasuredLength)
{
    const int base = AddLine(100, 10, 40, 110, 40);
    const int measured = AddLine(10, 10, 90, 60, 90);
    ASSERT_EQ(base, FindMeasureBase(1));
    Surface s(200, 120, RGB(0, 0, 0));
    m_board.m_pFigures->GetFigure(1, base)->DrawMeasureLabel(s.dc(), 10, 40, 110, 40);
    EXPECT_GT(CountColour(s, RGB(255, 0, 0), RECT{40, 0, 200, 40}), 0) << "right of x1 + 30, above the line";
    EXPECT_EQ(0, CountColour(s, RGB(255, 0, 0), RECT{0, 41, 200, 120}));
    m_board.m_pFigures->GetFigure(1, measured)->DrawMeasureLabel(s.dc(), 10, 90, 60, 90);
    EXPECT_GT(CountColour(s, RGB(255, 0, 0), RECT{10, 45, 200, 90}), 0) << "5.00cm above the measured line";
}
