#include "ShapeRecognizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Stroke = std::vector<std::pair<int, int>>;

// The recogniser's input for strokes in window pixels: each stroke opens with
// the start mark, the last one is closed by four end marks.
std::vector<uint16_t> InkBuffer(const std::vector<Stroke>& strokes)
{
    std::vector<uint16_t> values{kRecognizerStrokeStart};
    for (const Stroke& s : strokes)
    {
        for (auto [x, y] : s)
        {
            values.push_back(static_cast<uint16_t>(x + 1000));
            values.push_back(static_cast<uint16_t>(y + 1000));
        }
        values.push_back(kRecognizerStrokeStart);
    }
    if (values.size() > 1)
        values.back() = kRecognizerInkEnd;
    else
        values.push_back(kRecognizerInkEnd);
    values.insert(values.end(), 3, kRecognizerInkEnd);
    return values;
}

Stroke Segment(int x0, int y0, int x1, int y1)
{
    Stroke s;
    int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= n; ++i)
        s.push_back({x0 + (x1 - x0) * i / std::max(n, 1), y0 + (y1 - y0) * i / std::max(n, 1)});
    return s;
}

Stroke Circle(int cx, int cy, int r)
{
    Stroke s;
    for (int a = 0; a <= 360; a += 5)
        s.push_back({cx + static_cast<int>(r * std::sin(a * 3.14159265 / 180)),
                     cy - static_cast<int>(r * std::cos(a * 3.14159265 / 180))});
    return s;
}

struct Result
{
    int count;
    std::vector<uint16_t> codes;
    std::vector<int16_t> box;
};

// The whole recogniser, or with whole false the template matcher alone.
Result Recognize(const std::vector<Stroke>& strokes, bool whole = true)
{
    InitRecognizer();
    std::vector<uint16_t> buffer = InkBuffer(strokes);
    const uint16_t* codes = nullptr;
    const int16_t* box = nullptr;
    const int length = static_cast<int>(buffer.size());
    Result r{whole ? RecognizeStrokes(buffer.data(), length, &codes, &box)
                   : MatchStrokes(buffer.data(), length, &codes, &box),
             {},
             {}};
    if (r.count > 0)
    {
        r.codes.assign(codes, codes + r.count);
        r.box.assign(box, box + 4);
    }
    return r;
}

bool IsEllipse(uint16_t c)
{
    return c == ShapeEllipse || c == ShapeEllipse2;
}
bool IsRectangle(uint16_t c)
{
    return c == ShapeRectangle || c == ShapeRectangle2;
}

TEST(ShapeRecognizer, StrokeCountsWithoutTemplatesGiveTheirCodes)
{
    EXPECT_EQ(kRecognizeNoTable, Recognize({}).count);
    std::vector<Stroke> five, seven;
    for (int i = 0; i < 7; ++i)
    {
        Stroke s = Segment(10 + 20 * i, 10, 15 + 20 * i, 80);
        if (i < 5)
            five.push_back(s);
        seven.push_back(s);
    }
    EXPECT_EQ(kRecognizeNoMatch, Recognize(five).count);
    EXPECT_EQ(kRecognizeTooManyStrokes, Recognize(seven).count);
    EXPECT_EQ(0xFFFA, kRecognizeNoMatch & 0xFFFF);
    EXPECT_EQ(0xFFFC, kRecognizeNoTable & 0xFFFF);
    EXPECT_EQ(0xFFFD, kRecognizeTooManyStrokes & 0xFFFF);
}

TEST(ShapeRecognizer, DotBecomesATwoPointStrokeMatchedAsOneStroke)
{
    // A lone dot lies far from every one-stroke template, but it is matched
    // against them rather than refused as a drawing without strokes.
    Result r = Recognize({{{50, 50}}});
    EXPECT_EQ(kRecognizeNoMatch, r.count);
    int xs[12], ys[12];
    ASSERT_EQ(12, RecognizerStrokePoints(0, xs, ys));
    EXPECT_EQ(0, RecognizerStrokePoints(1, xs, ys));
    EXPECT_EQ(xs[0] + 1, xs[11]);
    EXPECT_EQ(ys[0] + 1, ys[11]);
}

TEST(ShapeRecognizer, LaterOnePointStrokesAreDroppedOnlyTheFirstIsExtended)
{
    // A line, a dot in the middle, a dot at the end: the first dot is kept
    // (extended), the last stroke is a dot and is always kept: three strokes.
    Result r = Recognize({Segment(0, 0, 200, 0), {{100, 100}}, {{150, 100}}, Segment(0, 200, 200, 200)});
    int xs[12], ys[12];
    EXPECT_EQ(6, RecognizerStrokePoints(2, xs, ys));
    EXPECT_EQ(0, RecognizerStrokePoints(3, xs, ys)) << "the second dot is dropped";
    (void)r;
}

TEST(ShapeRecognizer, StraightStrokesInBothAxesNormaliseToACentredLine)
{
    Result horizontal = Recognize({Segment(10, 40, 300, 40)});
    int hx[12], hy[12];
    ASSERT_EQ(12, RecognizerStrokePoints(0, hx, hy));
    Result vertical = Recognize({Segment(40, 10, 40, 300)});
    int vx[12], vy[12];
    ASSERT_EQ(12, RecognizerStrokePoints(0, vx, vy));
    for (int k = 0; k < 12; ++k)
    {
        EXPECT_EQ(47, hy[k]);
        EXPECT_EQ(47, vx[k]);
        // left to right runs along x as top to bottom runs down y
        EXPECT_EQ(hx[k], 94 - vy[k]) << k;
    }
    EXPECT_EQ(0, hx[0]);
    EXPECT_EQ(94, vy[0]);
    ASSERT_GT(horizontal.count, 0);
    ASSERT_GT(vertical.count, 0);
    EXPECT_EQ(ShapeLine, horizontal.codes[0]);
    EXPECT_EQ(ShapeLine, vertical.codes[0]);
}

TEST(ShapeRecognizer, SameDrawingGivesTheSameCandidates)
{
    std::vector<Stroke> drawing{Circle(200, 200, 90)};
    Result first = Recognize(drawing);
    Recognize({Segment(0, 0, 100, 100), Segment(100, 0, 0, 100)});
    Result second = Recognize(drawing);
    ASSERT_GT(first.count, 0);
    EXPECT_EQ(first.codes, second.codes);
    EXPECT_TRUE(IsEllipse(first.codes[0]));
}

TEST(ShapeRecognizer, InkBoxIsInTheInputsCoordinates)
{
    Result r = Recognize({Segment(10, 20, 110, 20), Segment(10, 20, 10, 70)});
    ASSERT_GT(r.count, 0);
    EXPECT_EQ(1010, r.box[0]); // left
    EXPECT_EQ(1070, r.box[1]); // bottom: the largest y
    EXPECT_EQ(101, r.box[2]);
    EXPECT_EQ(51, r.box[3]);
}

TEST(ShapeRecognizer, TooDistantBestMatchPutsTheRejectionFirst)
{
    // A corner drawn from the right and then down, and apart from it a side
    // drawn upwards: near no two-stroke template.
    Stroke corner = Segment(200, 0, 0, 0);
    Stroke down = Segment(0, 0, 0, 200);
    corner.insert(corner.end(), down.begin() + 1, down.end());
    std::vector<Stroke> drawing{corner, Segment(200, 200, 200, 20)};
    Result r = Recognize(drawing);
    ASSERT_GT(r.count, 1);
    EXPECT_GT(RecognizerScore(0), 55);
    EXPECT_EQ(ShapeRejected, r.codes[0]);
    for (int i = 1; i < r.count; ++i)
        EXPECT_GE(RecognizerScore(i), RecognizerScore(i - 1));
}

TEST(ShapeRecognizer, CommonShapesComeFirst)
{
    struct Case
    {
        const char* name;
        std::vector<Stroke> strokes;
        bool (*ok)(uint16_t);
    };
    const Case cases[] = {
        {"rectangle in one stroke",
         {[] {
             Stroke s = Segment(0, 0, 300, 0);
             for (auto part : {Segment(300, 0, 300, 150), Segment(300, 150, 0, 150), Segment(0, 150, 0, 0)})
                 s.insert(s.end(), part.begin(), part.end());
             return s;
         }()},
         IsRectangle},
        {"rectangle by four sides",
         {Segment(0, 0, 200, 0), Segment(0, 0, 0, 200), Segment(200, 0, 200, 200), Segment(0, 200, 200, 200)},
         IsRectangle},
        {"cross of two strokes",
         {Segment(0, 0, 200, 200), Segment(200, 0, 0, 200)},
         [](uint16_t c) { return c == ShapeClearGesture; }},
        {"arrow with its head drawn last",
         {
             Segment(0, 300, 150, 0),
             Segment(110, 30, 150, 0),
         },
         [](uint16_t c) { return c == ShapeArrow; }},
    };
    for (const Case& c : cases)
    {
        Result r = Recognize(c.strokes);
        ASSERT_GT(r.count, 0) << c.name;
        EXPECT_TRUE(c.ok(r.codes[0])) << c.name << ": 0x" << std::hex << r.codes[0];
    }
}

// Pen samples every few pixels along the corners, turned by degrees about
// the corners' middle.
Stroke Pen(const std::vector<std::pair<double, double>>& corners, double degrees = 0)
{
    double cx = 0, cy = 0;
    for (auto [x, y] : corners)
    {
        cx += x / corners.size();
        cy += y / corners.size();
    }
    double a = degrees * 3.14159265358979 / 180, c = std::cos(a), s = std::sin(a);
    Stroke out;
    for (size_t i = 0; i + 1 < corners.size(); ++i)
    {
        auto [x0, y0] = corners[i];
        auto [x1, y1] = corners[i + 1];
        int n = std::max(1, static_cast<int>(std::hypot(x1 - x0, y1 - y0) / 4));
        for (int k = 0; k < n || (i + 2 == corners.size() && k == n); ++k)
        {
            double x = x0 + (x1 - x0) * k / n - cx, y = y0 + (y1 - y0) * k / n - cy;
            out.push_back({static_cast<int>(std::lround(cx + x * c - y * s)) + 20,
                           static_cast<int>(std::lround(cy + x * s + y * c)) + 20});
        }
    }
    return out;
}

// Ways of drawing that people use and the templates do not show; the
// recogniser still has to give the answer the user meant (0: no candidate).
TEST(ShapeRecognizer, HandDrawnFiguresGetTheAnswerTheUserMeant)
{
    auto is = [](std::initializer_list<uint16_t> codes) {
        return [codes](uint16_t c) { return std::find(codes.begin(), codes.end(), c) != codes.end(); };
    };
    struct Case
    {
        const char* name;
        std::vector<Stroke> strokes;
        std::function<bool(uint16_t)> ok;
    };
    const Case cases[] = {
        {"rectangle started in the middle of its top side",
         {Pen({{150, 0}, {300, 0}, {300, 150}, {0, 150}, {0, 0}, {140, 0}})},
         is({ShapeRectangle, ShapeRectangle2})},
        {"triangle left open by an eighth of its outline",
         {Pen({{150, 0}, {300, 260}, {0, 260}, {96, 94}})},
         is({ShapeTriangleUp, ShapeTriangleUp2})},
        {"diamond tilted by 8 degrees",
         {Pen({{150, 0}, {300, 200}, {150, 400}, {0, 200}, {150, 0}}, 8)},
         is({ShapeDiamond})},
        {"rectangle in two strokes cut in the middle of two sides",
         {Pen({{100, 0}, {200, 0}, {200, 120}, {100, 120}}), Pen({{100, 120}, {0, 120}, {0, 0}, {100, 0}})},
         is({ShapeRectangle, ShapeRectangle2})},
        {"zig-zag is no line",
         {Pen({{0, 0}, {50, 60}, {100, 0}, {150, 60}, {200, 0}, {250, 60}, {300, 0}})},
         is({ShapeRejected, 0})},
        {"spiral is no ellipse",
         {[] {
             std::vector<std::pair<double, double>> pts;
             for (int k = 0; k <= 150; ++k)
                 pts.push_back({150 + k * std::cos(k * 0.13), 150 + k * std::sin(k * 0.13)});
             return Pen(pts);
         }()},
         is({ShapeRejected, 0})},
    };
    for (const Case& c : cases)
    {
        Result r = Recognize(c.strokes);
        uint16_t first = r.count > 0 ? r.codes[0] : 0;
        EXPECT_TRUE(c.ok(first)) << c.name << ": 0x" << std::hex << first;
    }
}

// Drawings of the recognition benchmark's hand (seed 1) that the template
// matcher alone names rightly and the steps around it once turned into
// another shape: a right triangle into a pointed triangle of the same
// corners, an ellipse whose outline came out square enough for a diamond.
TEST(ShapeRecognizer, RightAnswersOfTheMatcherAreKept)
{
    struct Case
    {
        const char* name;
        Stroke ink;
        std::vector<uint16_t> codes;
    };
    const Case cases[] = {
        {"a lumpy ellipse the corner waves took for a diamond",
         {{466, 418}, {469, 421}, {470, 426}, {472, 429}, {474, 431}, {475, 436}, {477, 440}, {474, 444}, {473, 448},
          {469, 453}, {465, 459}, {462, 461}, {456, 466}, {455, 468}, {458, 469}, {460, 470}, {467, 475}, {471, 477},
          {479, 481}, {484, 481}, {479, 487}, {473, 492}, {469, 496}, {469, 498}, {467, 500}, {463, 504}, {460, 507},
          {457, 511}, {453, 515}, {455, 516}, {454, 522}, {454, 524}, {451, 527}, {451, 530}, {450, 535}, {447, 538},
          {446, 542}, {446, 543}, {445, 545}, {444, 548}, {443, 551}, {441, 555}, {436, 554}, {434, 551}, {428, 549},
          {428, 549}, {420, 552}, {421, 553}, {417, 547}, {421, 536}, {422, 537}, {411, 534}, {408, 532}, {400, 520},
          {398, 517}, {394, 513}, {395, 502}, {386, 500}, {383, 485}, {381, 461}, {381, 459}, {373, 450}, {371, 433},
          {363, 411}, {360, 403}, {367, 389}, {369, 370}, {369, 366}, {379, 366}, {395, 359}, {398, 358}, {389, 339},
          {385, 331}, {395, 325}, {402, 316}, {405, 310}, {403, 302}, {401, 297}, {409, 306}, {406, 298}, {403, 288},
          {412, 294}, {418, 301}, {423, 291}, {428, 282}, {437, 290}, {444, 298}, {444, 301}, {433, 300}, {422, 302},
          {430, 309}, {439, 316}, {443, 322}, {450, 319}, {443, 327}, {439, 335}, {451, 339}, {457, 341}, {459, 356},
          {460, 362}, {451, 378}, {448, 386}, {452, 398}, {460, 410}, {463, 432}, {466, 443}},
         {ShapeEllipse, ShapeEllipse2}},
        {"right triangle with its right angle bottom right",
         {{171, 287}, {170, 285}, {170, 284}, {173, 280}, {176, 279}, {177, 282}, {179, 280}, {184, 277}, {191, 276},
          {192, 273}, {194, 273}, {200, 272}, {201, 270}, {203, 265}, {209, 266}, {216, 265}, {220, 260}, {223, 259},
          {227, 257}, {233, 253}, {239, 253}, {245, 250}, {254, 246}, {260, 242}, {266, 237}, {267, 236}, {277, 232},
          {283, 231}, {288, 230}, {294, 226}, {303, 222}, {309, 217}, {313, 212}, {324, 206}, {336, 205}, {346, 200},
          {356, 195}, {371, 190}, {386, 183}, {397, 181}, {409, 175}, {423, 169}, {435, 162}, {450, 156}, {469, 150},
          {489, 140}, {504, 134}, {522, 127}, {538, 119}, {551, 109}, {564, 105}, {577, 99},  {589, 90},  {590, 87},
          {586, 102}, {588, 113}, {588, 123}, {587, 136}, {588, 147}, {588, 156}, {587, 169}, {589, 185}, {593, 195},
          {590, 207}, {589, 217}, {590, 227}, {592, 239}, {589, 252}, {593, 260}, {595, 267}, {597, 280}, {598, 292},
          {595, 294}, {588, 294}, {576, 294}, {565, 292}, {553, 291}, {538, 290}, {527, 288}, {511, 285}, {498, 285},
          {480, 284}, {465, 283}, {452, 281}, {436, 277}, {423, 278}, {405, 276}, {385, 277}, {371, 277}, {354, 276},
          {334, 272}, {307, 272}, {285, 275}, {262, 276}, {238, 272}, {213, 271}, {195, 272}, {178, 271}, {158, 267},
          {153, 267}},
         {ShapeRightTriangleBR}},
        {"right triangle with its right angle top left",
         {{109, 21},  {116, 23},  {122, 22},  {129, 22},  {135, 23},  {141, 22},  {149, 24},  {154, 24},  {161, 23},
          {170, 23},  {178, 24},  {186, 24},  {192, 26},  {200, 24},  {208, 27},  {220, 26},  {230, 26},  {243, 26},
          {253, 26},  {265, 27},  {275, 27},  {283, 28},  {293, 28},  {301, 27},  {308, 29},  {316, 31},  {326, 30},
          {338, 31},  {349, 32},  {360, 32},  {376, 32},  {389, 33},  {404, 34},  {412, 37},  {397, 43},  {384, 49},
          {368, 56},  {350, 61},  {334, 67},  {318, 74},  {300, 81},  {282, 90},  {262, 98},  {238, 106}, {215, 115},
          {194, 123}, {172, 132}, {155, 142}, {141, 148}, {121, 158}, {114, 160}, {116, 136}, {117, 111}, {117, 86},
          {118, 62},  {119, 39},  {121, 23}},
         {ShapeRightTriangleTL}},
    };
    for (const Case& c : cases)
    {
        Result matcher = Recognize({c.ink}, false);
        ASSERT_GT(matcher.count, 0) << c.name;
        EXPECT_NE(std::find(c.codes.begin(), c.codes.end(), matcher.codes[0]), c.codes.end()) << c.name;
        Result r = Recognize({c.ink});
        const uint16_t first = r.count > 0 ? r.codes[0] : 0;
        EXPECT_NE(std::find(c.codes.begin(), c.codes.end(), first), c.codes.end())
            << c.name << ": 0x" << std::hex << first;
    }
}

// Drawings that a hand model made apart from the templates got wrong: a
// double arrow in four strokes, a right triangle tilted by 8 degrees, an
// arrow whose head is a closed triangle, an isoceles triangle with a square
// apex drawn a stroke a side past its corners; and handwriting that came out
// as a shape (a "G" as an ellipse, a "2" as a double arrow).
TEST(ShapeRecognizer, DrawingsOfAnotherHandGetTheAnswerTheUserMeant)
{
    struct Case
    {
        const char* name;
        std::vector<Stroke> strokes;
        std::vector<uint16_t> codes; // empty: no shape
    };
    const Case cases[] = {
        {"double arrow: shaft from the V's end, V, barbs drawn outwards",
         {{{57, 531},
           {56, 511},
           {57, 491},
           {57, 480},
           {58, 469},
           {58, 448},
           {59, 424},
           {61, 394},
           {62, 358},
           {63, 313},
           {63, 262},
           {64, 236},
           {63, 215},
           {62, 183},
           {62, 151},
           {61, 117},
           {62, 76},
           {63, 25},
           {64, 3}},
          {{23, 60},
           {24, 57},
           {27, 53},
           {31, 49},
           {34, 45},
           {36, 42},
           {39, 39},
           {42, 35},
           {44, 32},
           {47, 28},
           {49, 24},
           {52, 21},
           {54, 18},
           {57, 13},
           {61, 9},
           {65, 5},
           {66, 2},
           {66, 1},
           {66, 0}},
          {{105, 62}, {103, 58}, {101, 54}, {99, 51}, {97, 50}, {95, 46}, {92, 43}, {90, 38}, {88, 34}, {86, 32},
           {84, 29},  {83, 26},  {80, 23},  {78, 20}, {77, 18}, {75, 16}, {74, 12}, {70, 8},  {67, 5},  {66, 3}},
          {{0, 448},  {8, 459},  {12, 464}, {16, 470},  {21, 476},  {25, 481},  {28, 485},
           {32, 491}, {37, 498}, {43, 507}, {51, 517},  {58, 528},  {67, 518},  {74, 510},
           {82, 499}, {88, 489}, {95, 480}, {103, 472}, {112, 460}, {119, 453}, {120, 452}}},
         {ShapeDoubleArrow}},
        {"right triangle, right angle bottom right, tilted by 8 degrees",
         {{{98, 36},
           {126, 18},
           {150, 3},
           {163, 0},
           {160, 21},
           {158, 39},
           {156, 52},
           {154, 66},
           {147, 112},
           {102, 114},
           {63, 104},
           {34, 100},
           {0, 95},
           {33, 69},
           {61, 53},
           {91, 38},
           {122, 19}}},
         {ShapeRightTriangleBR}},
        {"arrow: closed triangular head first, then the shaft up to it",
         {{{122, 30},
           {122, 41},
           {124, 57},
           {125, 66},
           {126, 75},
           {126, 81},
           {121, 84},
           {115, 86},
           {109, 88},
           {101, 90},
           {89, 93},
           {76, 98},
           {77, 93},
           {85, 81},
           {90, 73},
           {99, 59},
           {112, 40},
           {119, 27}},
          {{0, 0},   {8, 6},   {18, 12}, {25, 17}, {31, 19}, {34, 22}, {39, 25}, {42, 28},
           {45, 30}, {48, 31}, {50, 33}, {53, 34}, {57, 37}, {60, 39}, {63, 41}, {65, 42},
           {68, 44}, {71, 46}, {77, 50}, {84, 54}, {92, 59}, {96, 61}}},
         {ShapeArrow}},
        {"isoceles triangle, square apex up, a stroke a side run past its base corners",
         {Segment(150, 0, 312, 162), Segment(318, 150, -18, 150), Segment(-12, 162, 146, 4)},
         {ShapeTriangleUp, ShapeTriangleUp2}},
        {"a G",
         {{{70, 16}, {57, 5}, {45, 0}, {35, 3},  {28, 6},   {19, 9},   {12, 16},  {9, 25},  {6, 35},  {3, 43},
           {0, 51},  {2, 64}, {8, 81}, {16, 98}, {30, 105}, {41, 109}, {62, 104}, {73, 78}, {55, 61}, {44, 62}}},
         {}},
        {"a 2",
         {{{9, 27},  {4, 23},  {15, 17},  {25, 10},  {37, 1},   {39, 0},  {42, 2},  {52, 4},
           {63, 7},  {63, 19}, {60, 33},  {50, 46},  {40, 56},  {34, 66}, {27, 75}, {17, 89},
           {6, 102}, {0, 112}, {13, 110}, {30, 109}, {50, 108}, {65, 109}}},
         {}},
    };
    for (const Case& c : cases)
    {
        Result r = Recognize(c.strokes);
        const uint16_t first = r.count > 0 ? r.codes[0] : 0;
        if (c.codes.empty())
            EXPECT_TRUE(first == 0 || first == ShapeRejected) << c.name << ": 0x" << std::hex << first;
        else
            EXPECT_NE(std::find(c.codes.begin(), c.codes.end(), first), c.codes.end())
                << c.name << ": 0x" << std::hex << first;
    }
}

// Small and slanted drawings of the benchmark's hand that the recogniser
// got wrong: a double arrow in four strokes at a slant (rejected), a thin
// isoceles triangle whose base corners came out near square and a triangle
// tilted by 9 degrees (both taken for right triangles), arrows with a closed
// head (a line, a double arrow); and handwriting that came out as a shape
// (a small "G" as an ellipse, a "d" as a triangle), or nearly did (a "Z"
// turned level looks like a double arrow).
TEST(ShapeRecognizer, SmallAndSlantedDrawingsGetTheAnswerTheUserMeant)
{
    struct Case
    {
        const char* name;
        std::vector<Stroke> strokes;
        std::vector<uint16_t> codes; // empty: no shape
    };
    const Case cases[] = {
        {"double arrow at a slant in four strokes: shaft, V, two barbs",
         {{{1, 63},
           {1, 61},
           {0, 59},
           {1, 56},
           {7, 49},
           {11, 41},
           {16, 35},
           {22, 29},
           {29, 21},
           {37, 12},
           {44, 3},
           {45, 2},
           {46, 1}},
          {{44, 16}, {41, 7}, {35, 5}, {29, 5}, {21, 3}, {21, 3}, {22, 4}, {22, 6}},
          {{20, 48}, {13, 50}, {7, 53}, {4, 54}},
          {{2, 57}, {2, 49}, {1, 46}}},
         {ShapeDoubleArrow}},
        {"isoceles triangle, apex down, a stroke a side, its base corners near square",
         {{{0, 1}, {2, 10}, {4, 19}, {5, 29}, {8, 38}, {8, 43}},
          {{28, 2}, {25, 8}, {22, 16}, {18, 23}, {15, 30}, {10, 39}, {8, 42}},
          {{0, 0}, {10, 2}, {20, 3}, {28, 4}}},
         {ShapeTriangleDown, ShapeTriangleDown2}},
        {"triangle, apex up, tilted by 9 degrees",
         {{{12, 8},
           {9, 8},
           {8, 8},
           {7, 0},
           {12, 3},
           {16, 12},
           {20, 20},
           {23, 27},
           {26, 36},
           {31, 44},
           {29, 49},
           {16, 50},
           {4, 53},
           {1, 48},
           {3, 34},
           {4, 20},
           {7, 6},
           {11, 3},
           {13, 6}}},
         {ShapeTriangleUp, ShapeTriangleUp2}},
        {"arrow with a closed head, in one stroke",
         {{{1, 10},
           {8, 10},
           {15, 11},
           {23, 11},
           {32, 11},
           {41, 11},
           {53, 10},
           {61, 11},
           {72, 10},
           {83, 10},
           {94, 10},
           {102, 14},
           {105, 17},
           {111, 9},
           {103, 1},
           {103, 10}}},
         {ShapeArrow}},
        {"arrow whose closed head is a stroke of its own",
         {{{59, 2}, {59, 1}, {60, 0}, {61, 0}, {50, 2}, {41, 4}, {33, 5}, {25, 8}, {17, 10}, {14, 10}},
          {{0, 14}, {8, 6}, {12, 5}, {16, 16}, {9, 17}, {1, 14}, {1, 14}}},
         {ShapeArrow}},
        {"a small G whose bar is no longer than a pen's hook",
         {{{36, 14}, {37, 11}, {39, 9},  {36, 6},  {33, 4},  {30, 2},  {27, 0},  {24, 0},  {23, 2},  {23, 2},
           {21, 1},  {18, 2},  {16, 4},  {12, 4},  {9, 8},   {7, 13},  {4, 16},  {3, 21},  {0, 27},  {0, 31},
           {2, 36},  {3, 39},  {5, 43},  {6, 47},  {9, 51},  {12, 52}, {16, 54}, {20, 55}, {24, 56}, {27, 56},
           {30, 53}, {34, 51}, {36, 48}, {37, 44}, {37, 39}, {37, 33}, {34, 31}, {27, 31}, {23, 31}}},
         {}},
        {"a d whose stem runs up and back down a little apart",
         {{{32, 35}, {32, 33}, {29, 30}, {24, 27}, {21, 26}, {16, 26}, {11, 30}, {5, 34},  {1, 40},
           {4, 46},  {7, 52},  {10, 56}, {15, 55}, {19, 54}, {24, 54}, {26, 49}, {30, 44}, {31, 38},
           {32, 32}, {30, 25}, {31, 16}, {32, 7},  {32, 7},  {33, 1},  {32, 6},  {31, 12}, {30, 19},
           {31, 28}, {32, 36}, {31, 43}, {30, 50}, {29, 59}, {29, 59}}},
         {}},
        {"a Z, whose diagonal turned level has bars to one side only",
         {{{3, 1},
           {11, 2},
           {19, 2},
           {30, 2},
           {39, 1},
           {43, 1},
           {37, 9},
           {33, 16},
           {27, 25},
           {20, 34},
           {13, 43},
           {8, 51},
           {0, 60},
           {10, 61},
           {22, 60},
           {35, 61},
           {41, 62}}},
         {}},
    };
    for (const Case& c : cases)
    {
        Result r = Recognize(c.strokes);
        const uint16_t first = r.count > 0 ? r.codes[0] : 0;
        if (c.codes.empty())
            EXPECT_TRUE(first == 0 || first == ShapeRejected) << c.name << ": 0x" << std::hex << first;
        else
            EXPECT_NE(std::find(c.codes.begin(), c.codes.end(), first), c.codes.end())
                << c.name << ": 0x" << std::hex << first;
    }
}

// Codes that make the same figure stand for one another.
int Figure(uint16_t code)
{
    switch (code)
    {
    case ShapeEllipse2:
        return ShapeEllipse;
    case ShapeRectangle2:
        return ShapeRectangle;
    case ShapeTriangleUp2:
    case ShapeTriangleDown2:
    case ShapeTriangleLeft2:
    case ShapeTriangleRight2:
        return code - 0x20;
    default:
        return code;
    }
}

// Each template drawn as ink: whenever the matcher alone names the
// template's own class, the whole recogniser names it too; the rows the
// tables were published with come out first, scored no worse than the
// matcher alone scores them.
TEST(ShapeTemplates, TemplatesDrawnAsInkKeepTheMatchersAnswer)
{
    std::string lost;
    int agreed = 0;
    for (int t = 0; t < 4; ++t)
    {
        const ShapeTemplateTable& table = kShapeTemplateTables[t];
        int size = 6 + 2 * table.points * table.strokes;
        int n = table.records[0] | (table.records[1] << 8);
        for (int i = 1; i <= n; ++i)
        {
            const uint8_t* rec = table.records + size * i;
            uint16_t code = static_cast<uint16_t>(rec[0] | (rec[1] << 8));
            std::vector<Stroke> strokes(table.strokes);
            for (int s = 0; s < table.strokes; ++s)
                for (int k = 0; k < table.points; ++k)
                {
                    const uint8_t* xy = rec + 6 + 2 * (s * table.points + k);
                    strokes[s].push_back({4 * xy[0], 4 * (95 - xy[1])});
                }
            std::vector<uint16_t> buffer = InkBuffer(strokes);
            const uint16_t* codes = nullptr;
            const int16_t* box = nullptr;
            int count = MatchStrokes(buffer.data(), static_cast<int>(buffer.size()), &codes, &box);
            if (count <= 0 || Figure(codes[0]) != Figure(code))
                continue;
            Result r = Recognize(strokes);
            if (r.count > 0 && Figure(r.codes[0]) == Figure(code))
                ++agreed;
            else
                lost += " " + std::to_string(t + 1) + "/" + std::to_string(i) + ":" + std::to_string(code) + "->" +
                        std::to_string(r.count > 0 ? r.codes[0] : r.count);
        }
    }
    EXPECT_EQ("", lost) << "table/row of templates the matcher alone gets right";
    EXPECT_GT(agreed, 300);

    const std::vector<std::pair<uint16_t, std::vector<Stroke>>> published = {
        {ShapeEllipse,
         {{{45, 86},
           {69, 82},
           {90, 62},
           {93, 38},
           {77, 14},
           {52, 6},
           {28, 10},
           {7, 25},
           {0, 46},
           {7, 66},
           {27, 83},
           {46, 87}}}},
        {ShapeArrow,
         {{{20, 0}, {31, 19}, {43, 40}, {54, 59}, {63, 75}, {72, 92}},
          {{64, 88}, {67, 89}, {72, 93}, {75, 90}, {74, 84}, {74, 77}}}},
        {ShapeClearGesture,
         {{{84, 94}, {70, 73}, {53, 56}, {37, 36}, {21, 20}, {7, 6}},
          {{21, 89}, {29, 73}, {46, 53}, {59, 34}, {75, 17}, {88, 0}}}},
    };
    for (const auto& [code, rows] : published)
    {
        SCOPED_TRACE(code);
        std::vector<Stroke> strokes;
        for (const Stroke& row : rows)
        {
            strokes.emplace_back();
            for (auto [x, y] : row)
                strokes.back().push_back({x, 95 - y});
        }
        std::vector<uint16_t> buffer = InkBuffer(strokes);
        const uint16_t* codes = nullptr;
        const int16_t* box = nullptr;
        ASSERT_GT(MatchStrokes(buffer.data(), static_cast<int>(buffer.size()), &codes, &box), 0);
        int matcherScore = RecognizerScore(0);
        Result r = Recognize(strokes);
        ASSERT_GT(r.count, 0);
        EXPECT_EQ(code, r.codes[0]);
        EXPECT_LE(RecognizerScore(0), matcherScore);
    }
}

// The tables: ranking relies on the records being grouped by class code, each
// class numbering its templates from 1, and the hand-picked rows are stored as
// they were drawn.
TEST(ShapeTemplates, TablesAreSortedAndHoldTheHandPickedRows)
{
    const std::vector<int> classes[4] = {
        {0x8000, 0x8010, 0x8020, 0x8021, 0x8022, 0x8023, 0x8030, 0x8031, 0x8032, 0x8033, 0x8040, 0x8041,
         0x8042, 0x8043, 0x8050, 0x8060, 0x8061, 0x8070, 0x8080, 0x8090, 0x80A0, 0x80B0, 0xF000},
        {0x8020, 0x8021, 0x8022, 0x8023, 0x8030, 0x8031, 0x8032, 0x8033, 0x8060, 0x8061, 0x8070, 0x8080, 0x8090, 0x80A0,
         0x80B0, 0x9000, 0xF000},
        {0x8020, 0x8021, 0x8022, 0x8023, 0x8030, 0x8031, 0x8032, 0x8033, 0x8060, 0x8061, 0x8070, 0x8080, 0x8090, 0x80A0,
         0x80B0, 0xF000},
        {0x8070, 0x8080, 0x8090, 0x80A0, 0x80B0, 0xF000},
    };
    for (int t = 0; t < 4; ++t)
    {
        const ShapeTemplateTable& table = kShapeTemplateTables[t];
        ASSERT_EQ(t + 1, table.strokes);
        ASSERT_EQ(t == 0 ? 12 : 6, table.points);
        int size = 6 + 2 * table.points * table.strokes;
        for (int k = 2; k < size; ++k)
            EXPECT_EQ(0, table.records[k]) << "header of table " << t + 1;
        int n = table.records[0] | (table.records[1] << 8);
        std::vector<int> seen;
        int previous = 0, variant = 0;
        for (int i = 1; i <= n; ++i)
        {
            const uint8_t* rec = table.records + size * i;
            int code = rec[0] | (rec[1] << 8);
            ASSERT_GE(code, previous) << "table " << t + 1 << " row " << i;
            if (code != previous)
            {
                seen.push_back(code);
                variant = 0;
            }
            ++variant;
            ASSERT_EQ(variant, rec[2]) << "table " << t + 1 << " row " << i << ": variants count 1, 2, ...";
            EXPECT_EQ(0x20, rec[3]);
            EXPECT_EQ(0x40, rec[4]);
            EXPECT_EQ(0x00, rec[5]);
            for (int k = 6; k < size; ++k)
                ASSERT_LE(rec[k], 95) << "table " << t + 1 << " row " << i;
            previous = code;
        }
        EXPECT_EQ(classes[t], seen) << "classes of table " << t + 1;
    }
    auto find = [](int t, int code, const std::vector<uint8_t>& points) {
        const ShapeTemplateTable& table = kShapeTemplateTables[t - 1];
        int size = 6 + 2 * table.points * table.strokes;
        int n = table.records[0] | (table.records[1] << 8);
        for (int i = 1; i <= n; ++i)
        {
            const uint8_t* rec = table.records + size * i;
            if ((rec[0] | (rec[1] << 8)) == code && std::equal(points.begin(), points.end(), rec + 6))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(
        find(1, 0x8000, {45, 86, 69, 82, 90, 62, 93, 38, 77, 14, 52, 6, 28, 10, 7, 25, 0, 46, 7, 66, 27, 83, 46, 87}));
    EXPECT_TRUE(find(1, 0x8050,
                     {47, 94, 47, 85, 47, 77, 47, 68, 47, 60, 47, 51, 47, 43, 47, 34, 47, 26, 47, 17, 47, 9, 47, 1}));
    EXPECT_TRUE(find(2, 0x8060,
                     {20, 0, 31, 19, 43, 40, 54, 59, 63, 75, 72, 92, 64, 88, 67, 89, 72, 93, 75, 90, 74, 84, 74, 77}));
    EXPECT_TRUE(
        find(2, 0x9000, {84, 94, 70, 73, 53, 56, 37, 36, 21, 20, 7, 6, 21, 89, 29, 73, 46, 53, 59, 34, 75, 17, 88, 0}));
    EXPECT_TRUE(find(4, 0x8090,
                     {2,  83, 20, 83, 39, 83, 57, 82, 76, 82, 94, 82, 1, 80, 1,  66, 1,  53, 0,  39, 0,  26, 0,  12,
                      94, 79, 94, 66, 94, 52, 94, 39, 94, 25, 94, 12, 2, 11, 20, 11, 39, 12, 57, 12, 76, 12, 94, 12}));
}

} // namespace
