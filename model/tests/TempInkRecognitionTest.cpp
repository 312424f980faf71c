#include "TempInkRecognition.h"

#include "HeldValues.h"
#include "InkFixture.h"
#include "MessageDialogs.h"
#include "OwnWindowDriver.h"
#include "PageRecord.h"
#include "PathRecorder.h"
#include "RecognizerInk.h"
#include "RoleFakes.h"
#include "ShapeCatalog.h"
#include "ShapeRecognizer.h"
#include "SharedSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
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
        pts.push_back({100 + 30 * i / 200, 50 + i}); // 30 pixels wide, drawn downwards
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
    struct Case
    {
        int first[2];
        int last[2];
        RECT box;
        RECT line;
    };
    const Case cases[] = {
        {{300, 10}, {10, 200}, {10, 10, 300, 200}, {300, 10, 10, 200}},    // from top right
        {{10, 200}, {300, 10}, {10, 10, 300, 200}, {10, 200, 300, 10}},    // from bottom left
        {{150, 100}, {150, 100}, {10, 10, 290, 190}, {290, 190, 10, 10}},  // a tie starts at the far ends
        {{10, 100}, {300, 110}, {10, 100, 300, 110}, {10, 100, 300, 100}}, // flat: horizontal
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

} // namespace

// ---- Recognition from a real temporary ink page ----

namespace {

struct AddedFigure
{
    int tag;
    RECT rect;
    std::vector<int16_t> words; // the figure path recorder's outline
};

std::vector<int16_t> RecordedWords()
{
    const CPathRecorder& recorder = GetFigurePathRecorder();
    const int16_t* words = recorder.GetWords();
    return words ? std::vector<int16_t>(words, words + recorder.GetWordCount()) : std::vector<int16_t>{};
}

// An 800 x 600 board that keeps the figures added from the settings and
// leaves the selection alone.
struct RecognitionBoard : NullBoardWindow
{
    std::vector<AddedFigure> added;
    void AddFigureFromSettings(int tag, int l, int t, int r, int b) override
    {
        added.push_back({tag, RECT{l, t, r, b}, RecordedWords()});
    }
    void DeselectAllInWindow(int) override {}
    void GetBoardSize(int& w, int& h) override
    {
        w = 800;
        h = 600;
    }
};

struct ClearingController : NullMainController
{
    int clears = 0;
    void ClearAllData() override
    {
        ++clears;
        gpPageDataManager->ClearAll();
    }
};

// Answers the question boxes this process shows from a second thread and keeps
// each box's caption and text.
class QuestionAnswerer
{
public:
    explicit QuestionAnswerer(int answer) : answer_(answer) {}
    std::vector<std::pair<std::string, std::string>> Seen()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    void Answer(HWND box)
    {
        char caption[256] = "";
        GetWindowTextA(box, caption, sizeof caption);
        std::string text = LongestStaticText(box);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            seen_.emplace_back(caption, text);
        }
        PressButton(box, answer_);
    }

    int answer_;
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> seen_;
    OwnWindowAnswerer answerer_{DIALOG_WINDOW_CLASS, [this](HWND box) { Answer(box); }};
};

class TempInkPageTest : public InkTest
{
protected:
    void SetUp() override
    {
        InkTest::SetUp();
        held_.Hold(gpPageDataManager, &m_pages).Hold(gpTempInkPage, &m_temp).Hold(gnPageNumber, 1).Hold(gnSettingSlots);
    }

    // A stroke on the temporary ink of page 1, one point per pixel of travel.
    void DrawTemp(const std::vector<std::pair<int, int>>& corners)
    {
        std::vector<std::pair<int, int>> pts;
        for (size_t i = 0; i + 1 < corners.size(); ++i)
        {
            int dx = corners[i + 1].first - corners[i].first, dy = corners[i + 1].second - corners[i].second;
            int n = std::max(std::abs(dx), std::abs(dy));
            for (int k = 0; k < n; k += 3)
                pts.emplace_back(corners[i].first + dx * k / n, corners[i].second + dy * k / n);
        }
        pts.push_back(corners.back());
        Draw(m_temp, 1, pts);
    }

    CPageDataManager m_pages;
    CInkStrokePage m_temp;
    Registered<RecognitionBoard> m_board;
    Registered<ClearingController> m_controller;
    std::vector<AddedFigure>& m_added = m_board.added;
    const int& m_clears = m_controller.clears;

private:
    HeldValues held_;
};

TEST_F(TempInkPageTest, RecognizerInputLaysOutVisibleStrokesBetweenMarks)
{
    // Two strokes; the second point of the first is erased and the third
    // stroke is erased whole.
    Draw(m_temp, 1, {{10, 20}, {11, 21}, {12, 22}});
    Draw(m_temp, 1, {{50, 60}, {51, 61}});
    Draw(m_temp, 1, {{90, 90}, {91, 91}});
    CInkStrokeList* list = m_temp.GetPageList(1);
    ASSERT_NE(nullptr, list);
    CInkStroke* first = list->GetHead();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, first->m_pNext);
    ASSERT_NE(nullptr, first->m_pNext->m_pNext);
    first->GetPoints()[1].erased = 1;
    CInkStroke* third = first->m_pNext->m_pNext;
    for (int i = 0; i < third->GetPointCount(); ++i)
        third->GetPoints()[i].erased = 1;

    const int capacity = 64;
    std::vector<uint16_t> values(capacity + 3, 0);
    int index = 0, strokes = 0;
    RECT box = {};
    int firsts[8] = {}, lasts[8] = {};
    ASSERT_TRUE(CollectRecognizerInk(m_temp, 1, values.data(), capacity, index, box, firsts, lasts, 4, strokes, 5, 10));
    const std::vector<uint16_t> expected = {
        kRecognizerStrokeStart, 1005, 1010, 1007, 1012, // (10,20) and (12,22) less the origin (5,10), plus 1000
        kRecognizerStrokeStart, 1045, 1050, 1046, 1051, kRecognizerInkEnd, kRecognizerInkEnd, kRecognizerInkEnd,
        kRecognizerInkEnd};
    values.resize(index);
    EXPECT_EQ(expected, values);
    EXPECT_EQ(2, strokes);
    EXPECT_EQ(10, box.left);
    EXPECT_EQ(20, box.top);
    EXPECT_EQ(51, box.right);
    EXPECT_EQ(61, box.bottom);
    EXPECT_EQ(10, firsts[0]);
    EXPECT_EQ(22, lasts[1]);
    EXPECT_EQ(50, firsts[2]);
    EXPECT_EQ(61, lasts[3]);

    // A buffer too small for the second stroke drops it whole.
    std::vector<uint16_t> small(8 + 3, 0);
    index = 0;
    ASSERT_TRUE(CollectRecognizerInk(m_temp, 1, small.data(), 8, index, box, firsts, lasts, 4, strokes, 5, 10));
    EXPECT_EQ(1, strokes);
    EXPECT_EQ(kRecognizerInkEnd, small[5]);
}

TEST_F(TempInkPageTest, DrawnShapesBecomeTheirFigures)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<std::pair<int, int>>> strokes;
        int tag;
        RECT rect;
    };
    std::vector<std::pair<int, int>> ellipse;
    for (int a = 0; a <= 360; a += 10)
        ellipse.emplace_back(300 + static_cast<int>(100 * std::cos(a * 3.14159265 / 180)),
                             300 - static_cast<int>(80 * std::sin(a * 3.14159265 / 180)));
    const Case cases[] = {
        // The line stays on the side its stroke started from.
        {"vertical line drawn upwards, a little slanted", {{{205, 400}, {200, 150}}}, DbsCIDLine, {205, 400, 205, 150}},
        {"horizontal line", {{{100, 200}, {400, 203}}}, DbsCIDLine, {100, 200, 400, 200}},
        {"arrow: shaft, then the head at its end",
         {{{100, 300}, {400, 300}}, {{340, 260}, {400, 300}, {340, 340}}},
         DbsCIDArrowOne,
         {100, 300, 400, 300}},
        {"rectangle in one stroke",
         {{{100, 100}, {400, 100}, {400, 250}, {100, 250}, {100, 100}}},
         FigurePath,
         {100, 100, 400, 250}},
        {"ellipse", {ellipse}, FigurePath, {200, 220, 400, 380}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_temp.RemoveAllStrokes();
        m_added.clear();
        for (const auto& s : c.strokes)
            DrawTemp(s);
        gnSettingSlots[SLOT_FIGURE_MAKER] = 5;
        RecognizeTemporaryInk();
        ASSERT_EQ(1u, m_added.size());
        EXPECT_EQ(c.tag, m_added[0].tag);
        // The figure tool's settings carry the kind and the pen's colour and
        // width to the figure.
        EXPECT_EQ(c.tag, gnSettingSlots[SLOT_FIGURE_TYPE]);
        EXPECT_EQ(static_cast<int>(BoardCurrentPen.color), gnSettingSlots[SLOT_FIGURE_COLOR]);
        EXPECT_EQ(BoardCurrentPen.width, gnSettingSlots[SLOT_FIGURE_SIZE]);
        EXPECT_EQ(0, gnSettingSlots[SLOT_FIGURE_MAKER]);
        EXPECT_NEAR(c.rect.left, m_added[0].rect.left, 2);
        EXPECT_NEAR(c.rect.top, m_added[0].rect.top, 2);
        EXPECT_NEAR(c.rect.right, m_added[0].rect.right, 2);
        EXPECT_NEAR(c.rect.bottom, m_added[0].rect.bottom, 2);
    }
}

TEST_F(TempInkPageTest, HandDrawnFiguresBecomeWhatTheUserMeant)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> stroke;
        OutlineBuilder outline; // null: nothing is made
    };
    const Case cases[] = {
        {"rectangle started in the middle of its top side",
         {{250, 100}, {400, 100}, {400, 250}, {100, 250}, {100, 100}, {240, 100}},
         BuildRectangleOutline},
        {"triangle left open by an eighth of its outline",
         {{250, 100}, {400, 360}, {100, 360}, {196, 194}},
         BuildEquilateralTriangleOutline},
        {"diamond tilted by 8 degrees",
         {{278, 102}, {399, 321}, {222, 498}, {101, 279}, {278, 102}},
         BuildDiamondOutline},
        {"zig-zag", {{100, 100}, {150, 160}, {200, 100}, {250, 160}, {300, 100}, {350, 160}, {400, 100}}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_temp.RemoveAllStrokes();
        m_added.clear();
        DrawTemp(c.stroke);
        QuestionAnswerer answerer(IDOK);
        RecognizeTemporaryInk();
        EXPECT_TRUE(answerer.Seen().empty());
        if (c.outline == nullptr)
        {
            EXPECT_TRUE(m_added.empty());
            continue;
        }
        ASSERT_EQ(1u, m_added.size());
        EXPECT_EQ(FigurePath, m_added[0].tag);
        GetFigurePathRecorder().Free();
        c.outline();
        EXPECT_EQ(RecordedWords(), m_added[0].words);
        GetFigurePathRecorder().Free();
    }
}

TEST_F(TempInkPageTest, LargeCrossAsksBeforeClearingThePage)
{
    Draw(*m_pages.m_pInk, 1, Line(20, 50, 50, 5)); // something to lose
    ASSERT_FALSE(m_pages.IsPageBlank(1));
    for (int answer : {IDCANCEL, IDOK})
    {
        m_temp.RemoveAllStrokes();
        DrawTemp({{100, 100}, {500, 500}});
        DrawTemp({{500, 100}, {100, 500}});
        {
            QuestionAnswerer answerer(answer);
            RecognizeTemporaryInk();
            auto seen = answerer.Seen();
            ASSERT_EQ(1u, seen.size());
            EXPECT_EQ("クリア", seen[0].first);
            EXPECT_EQ("すべてをクリアしますか？", seen[0].second);
        }
        EXPECT_TRUE(m_added.empty()) << "a gesture makes no figure";
        if (answer == IDCANCEL)
        {
            EXPECT_EQ(0, m_clears);
            EXPECT_FALSE(m_pages.IsPageBlank(1)) << "Cancel keeps the page";
        }
        else
        {
            EXPECT_EQ(1, m_clears);
            EXPECT_TRUE(m_pages.IsPageBlank(1));
        }
    }
}

TEST_F(TempInkPageTest, SmallCrossAsksNothing)
{
    Draw(*m_pages.m_pInk, 1, Line(20, 50, 50, 5));
    DrawTemp({{100, 100}, {200, 200}});
    DrawTemp({{200, 100}, {100, 200}});
    QuestionAnswerer answerer(IDOK);
    RecognizeTemporaryInk();
    EXPECT_TRUE(answerer.Seen().empty());
    EXPECT_EQ(0, m_clears);
    EXPECT_FALSE(m_pages.IsPageBlank(1));
}

} // namespace
