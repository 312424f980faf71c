#include "TempInkRecognition.h"

#include "MessageDialogs.h"
#include "PageRecord.h"
#include "ShapeRecognizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint16_t> OneStroke(const std::vector<POINT>& pts)
{
    std::vector<uint16_t> v{kRecognizerStrokeStart};
    for (POINT p : pts)
    {
        v.push_back(static_cast<uint16_t>(p.x + 1000));
        v.push_back(static_cast<uint16_t>(p.y + 1000));
    }
    v.insert(v.end(), 4, kRecognizerInkEnd);
    return v;
}

TEST(TempInkRecognition, NearlyVerticalStrokeBecomesAnExactlyVerticalLine)
{
    std::vector<POINT> pts;
    for (int i = 0; i <= 200; ++i)
        pts.push_back({100 + 30 * i / 200, 50 + i});   // 30 pixels wide, drawn downwards
    std::vector<uint16_t> values = OneStroke(pts);
    int first[2] = {100, 50}, last[2] = {130, 250};
    RECT box = {100, 50, 130, 250};
    int kind = 0;
    RecognizeShape(values.data(), first, static_cast<int>(values.size()), kind, box, last, 1);
    EXPECT_EQ(DbsCIDLine, kind);
    EXPECT_EQ(box.left, box.right);
    EXPECT_EQ(100, box.left);
    EXPECT_EQ(50, box.top);
    EXPECT_EQ(250, box.bottom);
}

TEST(TempInkRecognition, LineEndsFollowTheStrokes)
{
    struct Case { int first[2]; int last[2]; RECT box; RECT line; };
    const Case cases[] = {
        {{300, 10}, {10, 200}, {10, 10, 300, 200}, {300, 10, 10, 200}},     // from top right
        {{10, 200}, {300, 10}, {10, 10, 300, 200}, {10, 200, 300, 10}},     // from bottom left
        {{150, 100}, {150, 100}, {10, 10, 290, 190}, {290, 190, 10, 10}},   // a tie starts at the far ends
        {{10, 100}, {300, 110}, {10, 100, 300, 110}, {10, 100, 300, 100}},  // flat: horizontal
    };
    for (const Case& c : cases)
    {
        RECT r = LineFromStrokes(c.first, 1, c.box, c.last);
        EXPECT_EQ(c.line.left, r.left);
        EXPECT_EQ(c.line.top, r.top);
        EXPECT_EQ(c.line.right, r.right);
        EXPECT_EQ(c.line.bottom, r.bottom);
    }
    // Several strokes: the longest one, first point to last.
    int firsts[4] = {0, 0, 100, 100}, lasts[4] = {10, 10, 400, 120};
    RECT r = LineFromStrokes(firsts, 2, RECT{0, 0, 400, 120}, lasts);
    EXPECT_EQ(100, r.left);
    EXPECT_EQ(400, r.right);
}

TEST(TempInkRecognition, ArrowHeadDrawnFirstPointsBackToTheStart)
{
    // An arrow drawn from its head: the arrow line ends at the first point's side.
    int first[2] = {300, 100}, last[2] = {10, 110};
    RECT box = {10, 100, 300, 110};
    RECT forward = LineFromStrokes(first, 1, box, last);
    RECT reversed = LineFromStrokes(last, 1, box, first);
    EXPECT_EQ(300, reversed.right) << "head end at the first point";
    EXPECT_EQ(10, forward.right);
}

}  // namespace
