// Figure drawing checked in memory bitmaps: widths at low zoom, marker and
// transparent styles, arrow lengths, line styles, hatches, the XOR segment
// filter, angle labels and text boxes with the in-place editor.
#include "BadInput.h"
#include "CanvasFigure.h"
#include "DrawFixture.h"
#include "FigureDrawing.h"
#include "FigureRecord.h"
#include "FigureRecords.h"
#include "PageDataManager.h"
#include "PathRecorder.h"
#include "RoleFakes.h"
#include "TempFolder.h"
#include "ViewState.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The in-place editor: what the figure drawing asked of it.
struct Editor : NullTextEditorWindow
{
    int created = 0;
    int layout = -1;
    int shown = -1;
    int placed = 0;
    RECT place = {0, 0, 0, 0};
    std::string text;
    int limits[4] = {0, 0, 0, 0};

    bool Exists() override { return created > 0; }
    int GetLayout() override { return layout; }
    void Create(int textLayout) override
    {
        ++created;
        layout = textLayout;
    }
    void SetSizeLimits(int a, int b, int c, int d) override
    {
        limits[0] = a;
        limits[1] = b;
        limits[2] = c;
        limits[3] = d;
    }
    void SetFont(HFONT) override {}
    void SetText(const char* t) override { text = t; }
    void Place(int x, int y, int w, int h) override
    {
        ++placed;
        place = RECT{x, y, x + w, y + h};
    }
    void Show(int show) override { shown = show; }
    void ScheduleFocus() override {}
    int EditingAllowed() override { return 1; }
};

class FigureDrawTest : public DrawTest
{
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        BoardSelectionState.visibleLayerMask = 0;
        BoardSelectionState.activeLayerMask = 0;
        BoardStickyState.groupingSwitch = 0;
        ResetSegmentFilter();
    }
    void TearDown() override
    {
        BoardStickyState.groupingSwitch = 0;
        DrawTest::TearDown();
    }

    static std::unique_ptr<CCanvasFigure> Make(const PageRecord& record, const void* payload = nullptr,
                                               uint32_t size = 0)
    {
        std::unique_ptr<CCanvasFigure> f(new CCanvasFigure);
        FigureApplyArgs args;
        args.payload = payload;
        args.payloadSize = size;
        EXPECT_EQ(1, f->ApplyRecord(record, args));
        f->m_bSelected = 0;
        return f;
    }

    static PageRecord Line(uint16_t tag, int x1, int y1, int x2, int y2, int width, int penMode = 13,
                           COLORREF colour = RGB(0, 0, 0), int lineType = 0, int transparency = 0)
    {
        PageRecord r = LineRecord(tag, x1, y1, x2, y2, width, penMode);
        r.SetU32(FIG_COLOUR, colour);
        r.SetS16(FIG_LINE_TYPE, lineType);
        r.SetS16(FIG_LINE_TRANSPARENCY, transparency);
        return r;
    }

    // A square path shape of 80 x 80 at (10, 10).
    static std::unique_ptr<CCanvasFigure> Square(int fillStyle, int lineType = 0, int width = 1)
    {
        static const int16_t words[5] = {GPATH_RECTANGLE, 0, 0, 100, 100};
        PageRecord r = RectRecord(FigurePath, 10, 10, 90, 90, width);
        r.SetU32(FIG_COLOUR, RGB(0, 0, 0));
        r.SetS16(FIG_LINE_TYPE, lineType);
        r.SetU32(FIG_RECT2_FILL, RGB(255, 0, 0));
        r.SetS16(FIG_PATH_WORD_COUNT, 5);
        r.SetU32(FIG_PATH_PAYLOAD_LENGTH, sizeof(words));
        r.SetS16(FIG_PATH_FILL_STYLE, fillStyle);
        r.SetU32(FIG_PATH_HATCH_BACK, RGB(255, 255, 255));
        return Make(r, words, sizeof(words));
    }

    static PageRecord TextBox(int l, int t, int r_, int b, int fontHeight, int layout = 0)
    {
        PageRecord r;
        r.SetTag(FigureTextBox);
        r.SetU32(FIG_COLOUR, RGB(0, 0, 0));
        r.SetS16(FIG_TEXT_LEFT, l);
        r.SetS16(FIG_TEXT_TOP, t);
        r.SetS16(FIG_TEXT_RIGHT, r_);
        r.SetS16(FIG_TEXT_BOTTOM, b);
        r.SetS16(FIG_TEXT_FONT_HEIGHT, fontHeight);
        r.SetS32(FIG_TEXT_LENGTH, 5);
        r.SetU32(FIG_TEXT_PAYLOAD_LENGTH, 16);
        r.SetS32(FIG_TEXT_WEIGHT, FW_NORMAL);
        r.SetText(FIG_TEXT_FACE, FIG_TEXT_FACE_SIZE, "Arial");
        r.SetU32(FIG_TEXT_BOX_COLOUR, RGB(255, 255, 255));
        r.SetU8(FIG_TEXT_FRAME_WIDTH, 1);
        r.SetU8(FIG_TEXT_LAYOUT, layout);
        return r;
    }

    // Rightmost column of row y that is not white.
    static int LastInk(const Surface& s, int y, int width)
    {
        for (int x = width - 1; x >= 0; --x)
            if (s.At(x, y) != kWhite)
                return x;
        return -1;
    }
};

TEST_F(FigureDrawTest, LineOfWidthZeroAtHalfZoomIsOnePixelWide)
{
    gnZoomPercent = 50;
    Surface s(120, 120);
    auto f = Make(Line(DbsCIDLine, 20, 100, 200, 100, 0, 9));
    f->Draw(s.dc(), 0, 1, nullptr, nullptr, 0);
    EXPECT_EQ(1, s.CountNotInColumn(50, 40, 60, kWhite));
    EXPECT_NE(kWhite, s.At(50, 50));
}

TEST_F(FigureDrawTest, MarkerModeSolidUsesTheMaskPenAndStyledMarkerUsesAlpha)
{
    // Solid marker: GDI with the mask pen, so blue under red comes out black.
    Surface s(100, 60, RGB(0, 0, 255));
    auto solid = Make(Line(DbsCIDLine, 10, 20, 90, 20, 5, 9, RGB(255, 0, 0)));
    solid->Draw(s.dc(), 0, 1, nullptr, nullptr, 0);
    EXPECT_EQ(RGB(0, 0, 0), s.At(50, 20));

    // Styled marker: GDI+ with the transparency's alpha blends over white.
    Surface w(100, 60);
    auto styled = Make(Line(DbsCIDLine, 10, 20, 90, 20, 5, 9, RGB(255, 0, 0), 2, 50));
    styled->Draw(w.dc(), 0, 1, nullptr, nullptr, 0);
    bool blended = false;
    for (int x = 10; x < 90 && !blended; ++x)
    {
        const COLORREF c = w.At(x, 20);
        blended = GetRValue(c) == 255 && GetGValue(c) > 90 && GetGValue(c) < 170;
    }
    EXPECT_TRUE(blended);
}

TEST_F(FigureDrawTest, ShortArrowsAreLengthenedToTheirMinimum)
{
    const struct
    {
        uint16_t tag;
        int zoom;
        int reach;
    } cases[] = {{DbsCIDArrowTwo, 100, 20}, {DbsCIDArrowOne, 100, 40}, {DbsCIDArrowOne, 200, 80}};
    for (const auto& c : cases)
    {
        gnZoomPercent = c.zoom;
        Surface s(200, 60);
        // 5 long at 100 %, from x = 10 * zoom / 100 on the screen.
        auto f = Make(Line(c.tag, 10, 15, 15, 15, 1));
        f->Draw(s.dc(), 0, 1, nullptr, nullptr, 0);
        const int y = 15 * c.zoom / 100;
        const int end = LastInk(s, y, 200);
        EXPECT_NEAR(10 * c.zoom / 100 + c.reach, end, 1) << "tag " << c.tag << " zoom " << c.zoom;
    }
}

TEST_F(FigureDrawTest, ArrowHeadSizeFollowsTheLength)
{
    // Head of a long line uses the first size, a line below 87 % of the zoom
    // the second: the barbs reach back by that many pixels.
    BoardDrawState.arrowHeadSize1 = 30.0;
    BoardDrawState.arrowHeadSize2 = 10.0;
    const struct
    {
        int length;
        int head;
    } cases[] = {{150, 30}, {60, 10}};
    for (const auto& c : cases)
    {
        Surface s(220, 80);
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(s.dc(), pen);
        DrawArrowHead(10, 40, 10 + c.length, 40, 100, 30.0, 10.0, 0, s.dc());
        SelectObject(s.dc(), old);
        DeleteObject(pen);
        // No shaft: the leftmost ink is where the barbs end.
        int first = -1;
        for (int x = 0; x < 220 && first < 0; ++x)
            if (s.CountNotInColumn(x, 0, 80, kWhite) > 0)
                first = x;
        const double back = c.length - c.head;
        const double turn = std::atan2(std::tan(30.0 * 3.14159265358979 / 180.0) * c.head, back);
        EXPECT_NEAR(10 + back * std::cos(turn), first, 1.0) << c.length;
    }
}

TEST_F(FigureDrawTest, LineStyleOneIsDashedOnLinesAndDottedOnPaths)
{
    EXPECT_EQ(Gdiplus::DashStyleDot, LineTypeToDashStyle(1));
    EXPECT_EQ(Gdiplus::DashStyleDash, LineTypeToDashStyle(2));
    EXPECT_EQ(Gdiplus::DashStyleSolid, LineTypeToDashStyle(9));

    // Count the gaps along the drawn line: a dash of width 3 leaves long runs
    // of ink, a dot short ones.
    auto longestRun = [](const Surface& s, int y, int x0, int x1) {
        int best = 0, run = 0;
        for (int x = x0; x < x1; ++x)
        {
            run = GetRValue(s.At(x, y)) < 128 ? run + 1 : 0;
            best = std::max(best, run);
        }
        return best;
    };
    Surface line(200, 40);
    auto f = Make(Line(DbsCIDLine, 10, 20, 190, 20, 3, 13, RGB(0, 0, 0), 1));
    f->Draw(line.dc(), 0, 1, nullptr, nullptr, 0);
    const int dash = longestRun(line, 20, 20, 180);

    Surface path(100, 100);
    auto p = Square(0, 1, 3);
    p->Draw(path.dc(), 0, 1, nullptr, nullptr, 0);
    const int dot = longestRun(path, 10, 15, 85);
    EXPECT_GT(dash, 6);
    EXPECT_LT(dash, 170); // there are gaps
    EXPECT_GT(dot, 0);
    EXPECT_LT(dot, dash);
}

TEST_F(FigureDrawTest, PathHatchStylesCountFromTwoAndFromHundredTwo)
{
    Surface five(100, 100), hundredFive(100, 100), seven(100, 100);
    Square(5)->Draw(five.dc(), 0, 1, nullptr, nullptr, 0);
    Square(105)->Draw(hundredFive.dc(), 0, 1, nullptr, nullptr, 0);
    Square(7)->Draw(seven.dc(), 0, 1, nullptr, nullptr, 0);
    EXPECT_TRUE(five.SameAs(hundredFive));
    EXPECT_FALSE(five.SameAs(seven));
    // A hatch shows both its colours inside the shape.
    int red = 0, white = 0;
    for (int y = 30; y < 70; ++y)
        for (int x = 30; x < 70; ++x)
        {
            const COLORREF c = five.At(x, y);
            red += GetRValue(c) > GetGValue(c) + 60 ? 1 : 0;
            white += GetGValue(c) > 200 ? 1 : 0;
        }
    EXPECT_GT(red, 0);
    EXPECT_GT(white, 0);
}

TEST_F(FigureDrawTest, PathFigureHitTestFollowsTheRotation)
{
    auto p = Square(1);
    p->m_record.SetS16(FIG_PATH_FRAME_WIDTH, 80);
    p->m_record.SetS16(FIG_PATH_FRAME_HEIGHT, 20);
    Surface s(100, 100);
    EXPECT_EQ(1, p->DrawPath(s.dc(), 1, 85, 50));
    EXPECT_EQ(0, p->DrawPath(s.dc(), 1, 50, 85));
    p->m_record.SetS16(FIG_PATH_ANGLE, 90);
    EXPECT_EQ(0, p->DrawPath(s.dc(), 1, 85, 50));
    EXPECT_EQ(1, p->DrawPath(s.dc(), 1, 50, 85));
    // Mode 2 asks for selected figures only.
    EXPECT_EQ(0, HitTestPathFigure(p.get(), s.dc(), 50, 85, 2));
    p->m_bSelected = 1;
    EXPECT_EQ(1, HitTestPathFigure(p.get(), s.dc(), 50, 85, 2));
}

TEST_F(FigureDrawTest, SegmentFilterDrawsARepeatedXorSegmentOnce)
{
    BoardStickyState.groupingSwitch = 1;
    Surface s(120, 60);
    auto f = Make(Line(DbsCIDLine, 10, 30, 110, 30, 1));
    f->m_bSelected = 1;
    f->Draw(s.dc(), 1, 0, nullptr, nullptr, 0);
    f->Draw(s.dc(), 1, 0, nullptr, nullptr, 0);
    EXPECT_GT(s.CountNot(kWhite), 0) << "a second XOR would have erased the first";

    // Without the grouping switch both pass and the XOR cancels out.
    BoardStickyState.groupingSwitch = 0;
    Surface t(120, 60);
    f->Draw(t.dc(), 1, 0, nullptr, nullptr, 0);
    f->Draw(t.dc(), 1, 0, nullptr, nullptr, 0);
    EXPECT_EQ(0, t.CountNot(kWhite));
}

TEST_F(FigureDrawTest, SegmentFilterStopsGrowingAtHundred)
{
    BoardStickyState.groupingSwitch = 1;
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(SegmentFilter(3, i, 0, i + 5, 5, 1, 1));
    EXPECT_EQ(100, GetSegmentFilterCount());
    EXPECT_FALSE(SegmentFilter(3, 5, 5, 0, 0, 1, 1)) << "normalised before comparing";
    EXPECT_TRUE(SegmentFilter(3, 500, 0, 505, 5, 1, 1));
    EXPECT_TRUE(SegmentFilter(3, 500, 0, 505, 5, 1, 1)) << "a full table lets duplicates through";
    EXPECT_TRUE(SegmentFilter(3, 0, 0, 5, 5, 1, 0)) << "only feedback drawing is filtered";
    ResetSegmentFilter();
    EXPECT_EQ(0, GetSegmentFilterCount());
}

TEST_F(FigureDrawTest, RightAngleIsLabelledOnBothSides)
{
    AngleLabels labels;
    ASSERT_TRUE(ComputeAngleLabels(POINT{100, 50}, POINT{50, 50}, POINT{50, 0}, labels));
    const int a = labels.degrees;
    EXPECT_TRUE(a == 90 || a == 270) << a;
    // Whichever way round, the label at the inner point names the angle the
    // arc spans and lies on the bisector at 80 % of the shorter leg.
    const double d = std::hypot(labels.inner.x - 50.0, labels.inner.y - 50.0);
    EXPECT_NEAR(40.0, d, 1.0);
    EXPECT_NEAR(30.0, labels.radius, 0.01);
    EXPECT_EQ(100 - labels.inner.x, labels.outer.x);
    EXPECT_EQ(100 - labels.inner.y, labels.outer.y);
    ASSERT_TRUE(ComputeAngleLabels(POINT{50, 0}, POINT{50, 50}, POINT{100, 50}, labels));
    EXPECT_EQ(360 - a, labels.degrees);
}

TEST_F(FigureDrawTest, AngleFigureDrawsLegsArcsAndLabels)
{
    gFigureShapePoints[0] = POINT{150, 100};
    gFigureShapePoints[1] = POINT{50, 100};
    gFigureShapePoints[2] = POINT{50, 0};
    gTextToolSettings.height = 12;
    Surface s(200, 200);
    DrawFigureShape(s.dc(), DbsCIDPolyLine, 3, 4, 0, 0, 0, 1, RGB(0, 0, 255), 0, 0, 0, 13, 0, 0, nullptr, nullptr,
                    nullptr, 0, 0, 0, 0);
    AngleLabels labels;
    ComputeAngleLabels(gFigureShapePoints[0], gFigureShapePoints[1], gFigureShapePoints[2], labels);
    auto inkNear = [&](POINT p) {
        int n = 0;
        for (int y = p.y - 5; y <= p.y + 5; ++y)
            for (int x = p.x - 8; x <= p.x + 8; ++x)
                n += (x >= 0 && y >= 0 && x < 200 && y < 200 && s.At(x, y) != kWhite) ? 1 : 0;
        return n;
    };
    EXPECT_GT(inkNear(labels.inner), 0);
    EXPECT_GT(inkNear(labels.outer), 0);
    EXPECT_NE(kWhite, s.At(100, 100)); // a leg
}

TEST_F(FigureDrawTest, TextBoxFontShrinksByOneBelowFullZoom)
{
    const char text[16] = "Text";
    const struct
    {
        int zoom, layout, height;
    } cases[] = {{80, 0, 15}, {80, 1, 16}, {100, 0, 20}, {200, 0, 40}};
    for (const auto& c : cases)
    {
        gnZoomPercent = 100;
        auto f = Make(TextBox(10, 10, 150, 60, 20, c.layout), text, sizeof(text));
        gnZoomPercent = c.zoom;
        Surface s(400, 200);
        f->Draw(s.dc(), 0, 1, nullptr, nullptr, 0);
        EXPECT_EQ(c.height, f->m_nLastFontHeight) << c.zoom << "/" << c.layout;
        EXPECT_GT(s.CountNot(kWhite), 0);
    }
}

TEST_F(FigureDrawTest, EditedTextBoxShowsTheEditorInsteadOfItsText)
{
    Registered<Editor> editor;
    BoardDrawState.textEditingMode = 1;

    const char text[16] = "Text";
    auto f = Make(TextBox(10, 10, 150, 60, 20, 0), text, sizeof(text));
    f->m_bSelected = 1;
    Surface edited(200, 100);
    f->Draw(edited.dc(), 0, 1, nullptr, nullptr, 0);
    EXPECT_EQ(1, editor.created);
    EXPECT_EQ(0, editor.layout);
    EXPECT_EQ("Text", editor.text);
    EXPECT_EQ(50, editor.limits[0]);
    EXPECT_EQ(30, editor.limits[1]);
    EXPECT_EQ(1, editor.shown);
    EXPECT_EQ(16, editor.place.left); // inset 6 at 100 %
    EXPECT_EQ(16, editor.place.top);
    EXPECT_EQ(2 * (60 - 10 - 12), editor.place.bottom - editor.place.top);
    // The box is grey while edited and carries no text.
    EXPECT_EQ(RGB(0xC0, 0xC0, 0xC0), edited.At(30, 40));
    for (int y = 20; y < 50; ++y)
        for (int x = 20; x < 140; ++x)
            ASSERT_EQ(RGB(0xC0, 0xC0, 0xC0), edited.At(x, y));

    // Unchanged box: the editor is not moved again.
    f->Draw(edited.dc(), 0, 1, nullptr, nullptr, 0);
    EXPECT_EQ(1, editor.placed);

    // Deselected: the editor hides and the text is drawn.
    f->m_bSelected = 0;
    Surface plain(200, 100);
    f->Draw(plain.dc(), 0, 1, nullptr, nullptr, 0);
    EXPECT_EQ(0, editor.shown);
    EXPECT_EQ(1, f->m_bTextBoxReset);
    int ink = 0;
    for (int y = 16; y < 54; ++y)
        for (int x = 16; x < 144; ++x)
            ink += plain.At(x, y) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_GT(ink, 10);
}

TEST_F(FigureDrawTest, LeaderLineRunsFromTheAnchorToItsEnd)
{
    const char text[16] = "Text";
    PageRecord r = TextBox(100, 100, 150, 130, 12);
    r.SetS32(FIG_TEXT_LEADER_X, 20);
    r.SetS32(FIG_TEXT_LEADER_Y, 20);
    r.SetU8(FIG_TEXT_LEADER_WIDTH, 1);
    r.SetU32(FIG_TEXT_LEADER_COLOUR, RGB(0, 0, 255));
    auto f = Make(r, text, sizeof(text));
    const struct
    {
        int mode;
        POINT onLine;
    } cases[] = {{0, {60, 60}}, {3, {72, 67}}};
    for (const auto& c : cases)
    {
        BoardDrawState.leaderAnchorMode = c.mode;
        Surface s(200, 200);
        f->Draw(s.dc(), 0, 1, nullptr, nullptr, 0);
        int blue = 0;
        for (int y = c.onLine.y - 1; y <= c.onLine.y + 1; ++y)
            for (int x = c.onLine.x - 1; x <= c.onLine.x + 1; ++x)
                blue += s.At(x, y) == RGB(0, 0, 255) ? 1 : 0;
        EXPECT_GT(blue, 0) << "anchor mode " << c.mode;
    }
}

// Pixels of the surface outside (left, top) - (right, bottom) that are
// neither white nor the given colour.
int InkOutside(const Surface& s, int width, int height, const RECT& keep, COLORREF also)
{
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const COLORREF c = s.At(x, y);
            if (c != RGB(255, 255, 255) && c != also &&
                !(x >= keep.left && x < keep.right && y >= keep.top && y < keep.bottom))
                ++n;
        }
    return n;
}

TEST_F(FigureDrawTest, MappedTextLandsInTheHalfSizeRectangle)
{
    // The page 400 x 300 drawn into a thumbnail of 200 x 150.
    gnScrollX = gnScrollY = 0;
    const RECT from = {0, 0, 400, 300}, to = {0, 0, 200, 150};
    const char text[16] = "Text";

    // A yellow text box at (100, 100) - (300, 200) with a leader from its
    // centre to (380, 20): box (50, 50) - (150, 100), end (190, 10).
    BoardDrawState.leaderAnchorMode = 3;
    PageRecord r = TextBox(100, 100, 300, 200, 20);
    r.SetU32(FIG_TEXT_BOX_COLOUR, RGB(255, 255, 0));
    r.SetS32(FIG_TEXT_LEADER_X, 380);
    r.SetS32(FIG_TEXT_LEADER_Y, 20);
    r.SetU8(FIG_TEXT_LEADER_WIDTH, 1);
    r.SetU32(FIG_TEXT_LEADER_COLOUR, RGB(0, 0, 255));
    auto box = Make(r, text, sizeof(text));
    box->m_bSelected = 1;
    BoardDrawState.textEditingMode = 1;
    Registered<Editor> editor;
    Surface s(200, 150);
    box->Draw(s.dc(), 0, 1, &from, &to, 0);
    EXPECT_EQ(10, box->m_nLastFontHeight);
    EXPECT_EQ(RGB(255, 255, 0), s.At(140, 95));
    EXPECT_EQ(RGB(255, 255, 0), s.At(52, 97));
    EXPECT_EQ(kWhite, s.At(45, 75));
    EXPECT_EQ(kWhite, s.At(155, 75));
    EXPECT_EQ(kWhite, s.At(100, 105));
    EXPECT_EQ(0, InkOutside(s, 200, 150, RECT{50, 50, 151, 101}, RGB(0, 0, 255)));
    int text_ = 0;
    for (int y = 53; y < 70; ++y)
        for (int x = 53; x < 100; ++x)
            text_ += s.At(x, y) == kBlack ? 1 : 0;
    EXPECT_GT(text_, 5) << "the text at the mapped inner corner";
    int blue = 0;
    for (int y = 40; y <= 44; ++y)
        for (int x = 143; x <= 147; ++x)
            blue += s.At(x, y) == RGB(0, 0, 255) ? 1 : 0;
    EXPECT_GT(blue, 0) << "the leader runs to the mapped end";
    EXPECT_EQ(0, editor.created) << "a thumbnail does not touch the in-place editor";
    EXPECT_EQ(-1, editor.shown);

    // A plain text of height 40 at (100, 100): height 20 from (50, 50).
    PageRecord t = TextBox(100, 100, 300, 200, 40);
    t.SetTag(FigureText);
    t.SetS32(FIG_TEXT_PEN_MODE, R2_COPYPEN);
    auto plain = Make(t, text, sizeof(text));
    Surface u(200, 150);
    plain->Draw(u.dc(), 0, 1, &from, &to, 0);
    EXPECT_GT(u.CountNot(kWhite), 10);
    EXPECT_EQ(0, InkOutside(u, 200, 150, RECT{50, 50, 150, 72}, kWhite));

    // A mapping from nothing draws nothing.
    const RECT empty = {10, 10, 10, 50};
    Surface v(200, 150);
    plain->Draw(v.dc(), 0, 1, &empty, &to, 0);
    box->Draw(v.dc(), 0, 1, &empty, &to, 0);
    EXPECT_EQ(0, v.CountNot(kWhite));
}

TEST_F(FigureDrawTest, SharedGraphicsLendsItsDcToEveryGdiPart)
{
    // Export into a shared graphics object: what GDI draws goes to its DC,
    // not to the DC the caller passed.
    Surface target(200, 150);
    Gdiplus::Graphics shared(target.dc());
    const char text[16] = "Text";
    PageRecord box = TextBox(100, 60, 180, 100, 12);
    box.SetS32(FIG_TEXT_LEADER_X, 10);
    box.SetS32(FIG_TEXT_LEADER_Y, 10);
    box.SetU8(FIG_TEXT_LEADER_WIDTH, 2);
    box.SetU32(FIG_TEXT_LEADER_COLOUR, RGB(0, 0, 255));
    const struct
    {
        const char* what;
        std::unique_ptr<CCanvasFigure> figure;
        int preview;
        POINT ink;
    } cases[] = {
        {"marker line through GDI", Make(Line(DbsCIDLine, 10, 20, 190, 20, 3, 9, RGB(255, 0, 0))), 0, {100, 20}},
        {"XOR feedback frame", Make(Line(DbsCIDLine, 10, 40, 190, 40, 1)), 1, {100, 40}},
        {"text box leader", Make(box, text, sizeof(text)), 0, {55, 35}},
    };
    for (const auto& c : cases)
    {
        target.Fill(kWhite);
        Surface passed(200, 150);
        c.figure->m_bSelected = static_cast<uint8_t>(c.preview);
        BoardDrawState.gdiplusTarget = 1;
        BoardDrawState.sharedGraphics = &shared;
        c.figure->Draw(passed.dc(), c.preview, 1 - c.preview, nullptr, nullptr, 0);
        BoardDrawState.gdiplusTarget = 0;
        BoardDrawState.sharedGraphics = nullptr;
        shared.Flush(Gdiplus::FlushIntentionSync);
        EXPECT_EQ(0, passed.CountNot(kWhite)) << c.what;
        int ink = 0;
        for (int y = c.ink.y - 2; y <= c.ink.y + 2; ++y)
            for (int x = c.ink.x - 2; x <= c.ink.x + 2; ++x)
                ink += target.At(x, y) != kWhite ? 1 : 0;
        EXPECT_GT(ink, 0) << c.what;
    }
    // The shared object is usable again afterwards: it lent its DC back.
    Gdiplus::SolidBrush green(Gdiplus::Color(255, 0, 255, 0));
    EXPECT_EQ(Gdiplus::Ok, shared.FillRectangle(&green, 0, 140, 10, 10));
}

TEST_F(FigureDrawTest, ListDrawingReachesTheFigures)
{
    Surface s(120, 60);
    auto f = Make(Line(DbsCIDLine, 10, 30, 110, 30, 1));
    DrawListedFigure(f.get(), s.dc(), 0);
    EXPECT_NE(kWhite, s.At(60, 30));
    // Not drawn while the board is hidden or on a hidden layer.
    gbBoardVisible = 0;
    Surface hidden(120, 60);
    DrawListedFigure(f.get(), hidden.dc(), 0);
    EXPECT_EQ(0, hidden.CountNot(kWhite));
}

// A text and a text box whose font height is the largest a record holds: the
// page loads and draws its text at a size the program can draw (inside the
// area that size covers), and saving keeps the record's height as it was.
TEST_F(FigureDrawTest, RecordFontHeightOf32767IsDrawnHeldAndSavedAsStored)
{
    struct Case
    {
        const char* file;
        int figure;   // the one with the height
        RECT area;    // where its text lands, clear of the other figure
        RECT outside; // what a held font cannot reach (the box clips its own)
    };
    const Case cases[] = {
        {"text-font-height-32767.DAT", 0, {0, 0, 1000, 100}, {0, 400, 100, 800}},
        {"textbox-font-height-32767.DAT", 1, {105, 105, 395, 295}, {0, 0, 0, 0}},
    };
    gnBoardWidth = 1000;
    gnBoardHeight = 800;
    TempFolder folder;
    for (const Case& c : cases)
    {
        CPageDataManager pages;
        gpPageDataManager = &pages;
        const std::string path = BadInputPath("pages", c.file);
        ASSERT_TRUE(pages.LoadSelectionPage(1, path.c_str(), nullptr, 0, 0, 0)) << path;
        CCanvasFigure* f = pages.m_pFigures->GetFigure(1, c.figure);
        ASSERT_TRUE(f != nullptr) << c.file;
        ASSERT_EQ(32767, f->m_record.GetS16(FIG_TEXT_FONT_HEIGHT)) << c.file;
        // A white box, so that its black text shows.
        if (f->GetTag() == FigureTextBox)
            f->m_record.SetU32(FIG_TEXT_BOX_COLOUR, kWhite);

        Surface s(1000, 800);
        pages.DrawPageObjects(1, s.dc(), 1, 0, 0);
        int inArea = 0, beyond = 0;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 1000; ++x)
            {
                const POINT p = {x, y};
                if (s.At(x, y) == kWhite)
                    continue;
                inArea += PtInRect(&c.area, p) ? 1 : 0;
                beyond += PtInRect(&c.outside, p) ? 1 : 0;
            }
        EXPECT_GT(inArea, 0) << c.file;
        if (!IsRectEmpty(&c.outside))
        {
            EXPECT_EQ(0, beyond) << c.file;
        }

        const CString saved = folder / c.file;
        ASSERT_TRUE(pages.SaveSelectionPage(1, saved, 1)) << c.file;
        CPageDataManager again;
        gpPageDataManager = &again;
        ASSERT_TRUE(again.LoadSelectionPage(1, saved, nullptr, 0, 0, 0)) << c.file;
        const CCanvasFigure* back = again.m_pFigures->GetFigure(1, c.figure);
        ASSERT_TRUE(back != nullptr) << c.file;
        EXPECT_EQ(32767, back->m_record.GetS16(FIG_TEXT_FONT_HEIGHT)) << c.file;
        gpPageDataManager = nullptr;
    }
}

// An ellipse whose bytes were damaged into far-off coordinates and a line
// type of no pen: the page loads and draws (GDI+ alone would overflow its
// stack on it), and such an ellipse reaching into the board shows its part.
TEST_F(FigureDrawTest, EllipseReachingFarBeyondTheBoardIsDrawn)
{
    gnBoardWidth = 1000; // the page's own size: loading keeps its coordinates
    gnBoardHeight = 800;
    CPageDataManager pages;
    gpPageDataManager = &pages;
    const std::string path = BadInputPath("pages", "ellipse-damaged-far-off.DAT");
    ASSERT_TRUE(pages.LoadSelectionPage(1, path.c_str(), nullptr, 0, 0, 0)) << path;
    CCanvasFigure* ellipse = nullptr;
    for (int i = 0; ellipse == nullptr && pages.m_pFigures->GetFigure(1, i) != nullptr; ++i)
        if (pages.m_pFigures->GetFigure(1, i)->GetTag() == FigureEllipse2)
            ellipse = pages.m_pFigures->GetFigure(1, i);
    ASSERT_TRUE(ellipse != nullptr);
    EXPECT_EQ(-32640, ellipse->m_record.GetS16(FIG_ELLIPSE_CENTRE_X));
    {
        Surface s(1000, 800);
        pages.DrawPageObjects(1, s.dc(), 1, 0, 0);
    }

    // From x -60300 to 300 at y 100: its right end lies on the board.
    ellipse->m_record.SetS16(FIG_ELLIPSE_CENTRE_X, -30000);
    ellipse->m_record.SetS16(FIG_ELLIPSE_RADIUS_X, 30300);
    ellipse->m_record.SetS16(FIG_ELLIPSE_CENTRE_Y, 100);
    ellipse->m_record.SetS16(FIG_ELLIPSE_RADIUS_Y, 50);
    ellipse->m_record.SetS16(FIG_ELLIPSE_WIDTH, 3);
    ellipse->m_record.SetU32(FIG_COLOUR, RGB(0, 0, 0));
    Surface s(1000, 800);
    pages.DrawPageObjects(1, s.dc(), 1, 0, 0);
    int tip = 0;
    for (int y = 40; y < 160; ++y)
        for (int x = 200; x < 310; ++x)
            tip += s.At(x, y) != kWhite ? 1 : 0;
    EXPECT_GT(tip, 0);
    gpPageDataManager = nullptr;
}

// A page whose ellipse record was damaged to a 31868-pixel circle from the
// origin, with a pen mode of no pen (a fuzzing find): GDI+ alone overflows
// its stack on a shape reaching 30000 pixels out. The page draws, its line
// included.
TEST_F(FigureDrawTest, EllipseReaching30000PixelsOutDoesNotStopThePage)
{
    gnBoardWidth = 1000;
    gnBoardHeight = 800;
    CPageDataManager pages;
    gpPageDataManager = &pages;
    const std::string path = BadInputPath("pages", "ellipse-reaching-31868.DAT");
    ASSERT_TRUE(pages.LoadSelectionPage(1, path.c_str(), nullptr, 0, 0, 0)) << path;
    const CCanvasFigure* ellipse = nullptr;
    for (int i = 0; ellipse == nullptr && pages.m_pFigures->GetFigure(1, i) != nullptr; ++i)
        if (pages.m_pFigures->GetFigure(1, i)->GetTag() == FigureEllipse2)
            ellipse = pages.m_pFigures->GetFigure(1, i);
    ASSERT_TRUE(ellipse != nullptr);
    ASSERT_EQ(2 * ellipse->m_record.GetS16(FIG_ELLIPSE_RADIUS_X), 31868);
    Surface s(1000, 800);
    pages.DrawPageObjects(1, s.dc(), 1, 0, 0);
    // The line from (50, 60) to (400, 90), 3 wide.
    int line = 0;
    for (int y = 70; y < 80; ++y)
        line += s.At(225, y) != kWhite ? 1 : 0;
    EXPECT_GT(line, 0);
    gpPageDataManager = nullptr;
}

// A text box whose leader point, right, bottom and z were damaged to 0x7F7F
// bytes: its leader is drawn as held at the edge of the 16-bit board range
// (not through a zoom that overflows, nor seconds of clipping), and the
// record keeps the point it holds.
TEST_F(FigureDrawTest, LeaderPointFarBeyondTheBoardIsDrawnHeld)
{
    gnBoardWidth = 1000;
    gnBoardHeight = 800;
    CPageDataManager pages;
    gpPageDataManager = &pages;
    const std::string path = BadInputPath("pages", "textbox-leader-far-off.DAT");
    ASSERT_TRUE(pages.LoadSelectionPage(1, path.c_str(), nullptr, 0, 0, 0)) << path;
    CCanvasFigure* box = nullptr;
    for (int i = 0; box == nullptr && pages.m_pFigures->GetFigure(1, i) != nullptr; ++i)
        if (IsTextFigure(pages.m_pFigures->GetFigure(1, i)->GetTag()) &&
            pages.m_pFigures->GetFigure(1, i)->m_record.GetS32(FIG_TEXT_LEADER_X) == 0x7F7F7F7F)
            box = pages.m_pFigures->GetFigure(1, i);
    ASSERT_TRUE(box != nullptr);
    ASSERT_GT(box->m_record.GetU8(FIG_TEXT_LEADER_WIDTH), 0);

    Surface stored(1000, 800);
    pages.DrawPageObjects(1, stored.dc(), 1, 0, 0);
    EXPECT_EQ(0x7F7F7F7F, box->m_record.GetS32(FIG_TEXT_LEADER_X));
    EXPECT_EQ(0x7F7F7F7F, box->m_record.GetS32(FIG_TEXT_LEADER_Y));

    box->m_record.SetS32(FIG_TEXT_LEADER_X, 32767);
    box->m_record.SetS32(FIG_TEXT_LEADER_Y, 32767);
    Surface held(1000, 800);
    pages.DrawPageObjects(1, held.dc(), 1, 0, 0);
    EXPECT_TRUE(stored.SameAs(held));
    gpPageDataManager = nullptr;
}

} // namespace
