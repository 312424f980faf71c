#include "ShapeRecognizer.h"

#include <gtest/gtest.h>

#include <cmath>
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

Result Recognize(const std::vector<Stroke>& strokes)
{
    InitRecognizer();
    std::vector<uint16_t> buffer = InkBuffer(strokes);
    const uint16_t* codes = nullptr;
    const int16_t* box = nullptr;
    Result r{RecognizeStrokes(buffer.data(), static_cast<int>(buffer.size()), &codes, &box), {}, {}};
    if (r.count > 0)
    {
        r.codes.assign(codes, codes + r.count);
        r.box.assign(box, box + 4);
    }
    return r;
}

bool IsEllipse(uint16_t c) { return c == ShapeEllipse || c == ShapeEllipse2; }
bool IsRectangle(uint16_t c) { return c == ShapeRectangle || c == ShapeRectangle2; }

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
    EXPECT_EQ(1010, r.box[0]);   // left
    EXPECT_EQ(1070, r.box[1]);   // bottom: the largest y
    EXPECT_EQ(101, r.box[2]);
    EXPECT_EQ(51, r.box[3]);
}

TEST(ShapeRecognizer, TooDistantBestMatchPutsTheRejectionFirst)
{
    // Two parallel strokes drawn in opposite directions: near no two-stroke template.
    std::vector<Stroke> drawing{Segment(0, 0, 200, 0), Segment(200, 90, 0, 90)};
    Result r = Recognize(drawing);
    ASSERT_GT(r.count, 1);
    EXPECT_GT(RecognizerScore(0), 55);
    EXPECT_EQ(ShapeRejected, r.codes[0]);
    for (int i = 1; i < r.count; ++i)
        EXPECT_GE(RecognizerScore(i), RecognizerScore(i - 1));
}

TEST(ShapeRecognizer, CommonShapesComeFirst)
{
    struct Case { const char* name; std::vector<Stroke> strokes; bool (*ok)(uint16_t); };
    const Case cases[] = {
        {"rectangle in one stroke",
         {[] { Stroke s = Segment(0, 0, 300, 0); for (auto part : {Segment(300, 0, 300, 150), Segment(300, 150, 0, 150), Segment(0, 150, 0, 0)}) s.insert(s.end(), part.begin(), part.end()); return s; }()},
         IsRectangle},
        {"rectangle by four sides",
         {Segment(0, 0, 200, 0), Segment(0, 0, 0, 200), Segment(200, 0, 200, 200), Segment(0, 200, 200, 200)},
         IsRectangle},
        {"cross of two strokes", {Segment(0, 0, 200, 200), Segment(200, 0, 0, 200)},
         [](uint16_t c) { return c == ShapeClearGesture; }},
        {"arrow with its head drawn last", {Segment(0, 300, 150, 0), Segment(110, 30, 150, 0), },
         [](uint16_t c) { return c == ShapeArrow; }},
    };
    for (const Case& c : cases)
    {
        Result r = Recognize(c.strokes);
        ASSERT_GT(r.count, 0) << c.name;
        EXPECT_TRUE(c.ok(r.codes[0])) << c.name << ": 0x" << std::hex << r.codes[0];
    }
}

// The tables: ranking relies on the records being grouped by class code, and
// the hand-picked rows are stored as they were drawn.
TEST(ShapeTemplates, TablesAreSortedAndHoldTheHandPickedRows)
{
    const int expectedCounts[4] = {393, 87, 81, 8};
    for (int t = 0; t < 4; ++t)
    {
        const ShapeTemplateTable& table = kShapeTemplateTables[t];
        ASSERT_EQ(t + 1, table.strokes);
        ASSERT_EQ(t == 0 ? 12 : 6, table.points);
        int size = 6 + 2 * table.points * table.strokes;
        int n = table.records[0] | (table.records[1] << 8);
        EXPECT_EQ(expectedCounts[t], n);
        int previous = 0;
        for (int i = 1; i <= n; ++i)
        {
            const uint8_t* rec = table.records + size * i;
            int code = rec[0] | (rec[1] << 8);
            EXPECT_GE(code, previous) << "table " << t + 1 << " row " << i;
            EXPECT_EQ(code == previous ? 0 : 1, code == previous ? 0 : rec[2]) << "variants start at 1";
            EXPECT_EQ(0x20, rec[3]);
            EXPECT_EQ(0x40, rec[4]);
            for (int k = 6; k < size; ++k)
                EXPECT_LE(rec[k], 96);
            previous = code;
        }
    }
    auto find = [](int t, int code) -> const uint8_t* {
        const ShapeTemplateTable& table = kShapeTemplateTables[t - 1];
        int size = 6 + 2 * table.points * table.strokes;
        int n = table.records[0] | (table.records[1] << 8);
        for (int i = 1; i <= n; ++i)
            if ((table.records[size * i] | (table.records[size * i + 1] << 8)) == code)
                return table.records + size * i + 6;
        return nullptr;
    };
    // Templates per class of the one-stroke table.
    const std::pair<int, int> oneStroke[] = {
        {0x8000, 26}, {0x8010, 44}, {0x8020, 13}, {0x8021, 7}, {0x8022, 7}, {0x8023, 9}, {0x8030, 13}, {0x8031, 13},
        {0x8032, 13}, {0x8033, 11}, {0x8040, 6}, {0x8041, 6}, {0x8042, 7}, {0x8043, 6}, {0x8050, 16}, {0x8060, 34},
        {0x8061, 18}, {0x8070, 43}, {0x8080, 14}, {0x8090, 31}, {0x80A0, 19}, {0x80B0, 32}, {0xF000, 5}};
    for (const auto& c : oneStroke)
    {
        int count = 0;
        for (int i = 1; i <= 393; ++i)
            count += (kShapeTemplateTables[0].records[30 * i] | (kShapeTemplateTables[0].records[30 * i + 1] << 8)) == c.first;
        EXPECT_EQ(c.second, count) << "class 0x" << std::hex << c.first;
    }
    const uint8_t ellipse[] = {45, 86, 69, 82, 90, 62, 93, 38, 77, 14, 52, 6, 28, 10, 7, 25, 0, 46, 7, 66, 27, 83, 46, 87};
    const uint8_t cross[] = {84, 94, 70, 73, 53, 56, 37, 36, 21, 20, 7, 6, 21, 89, 29, 73, 46, 53, 59, 34, 75, 17, 88, 0};
    const uint8_t* row = find(1, 0x8000);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(0, memcmp(ellipse, row, sizeof ellipse));
    row = find(2, 0x9000);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(0, memcmp(cross, row, sizeof cross));
    row = find(1, 0x8050);
    ASSERT_NE(nullptr, row);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(47, row[2 * k]);
}

}  // namespace
