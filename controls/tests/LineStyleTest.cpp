#include "ControlsFixture.h"

#include "FigureDrawing.h"
#include "PathRecorder.h"
#include "RoleFakes.h"
#include "SelectLineCombo.h"
#include "ShapeCatalog.h"
#include "StaticView.h"

#include <gdiplus.h>

#include <algorithm>
#include <memory>

namespace {

// A white 32-bit bitmap in a memory DC, for drawing items and arrows into.
class Canvas
{
public:
    Canvas(int w, int h, COLORREF back = RGB(255, 255, 255)) : m_w(w), m_h(h)
    {
        HDC screen = ::GetDC(NULL);
        m_dc = ::CreateCompatibleDC(screen);
        m_bitmap = ::CreateCompatibleBitmap(screen, w, h);
        ::ReleaseDC(NULL, screen);
        m_old = ::SelectObject(m_dc, m_bitmap);
        RECT rc = {0, 0, w, h};
        HBRUSH brush = ::CreateSolidBrush(back);
        ::FillRect(m_dc, &rc, brush);
        ::DeleteObject(brush);
    }
    ~Canvas()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    HDC dc() const { return m_dc; }
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc, x, y); }
    // Rows of column x in [y0, y1] whose pixel is the colour.
    int CountInColumn(int x, int y0, int y1, COLORREF c) const
    {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            n += At(x, y) == c ? 1 : 0;
        return n;
    }
    // The most pixels of the colour in one column of [x0, x1].
    int MaxInColumns(int x0, int x1, COLORREF c) const
    {
        int most = 0;
        for (int x = x0; x <= x1; ++x)
            most = std::max(most, CountInColumn(x, 0, m_h - 1, c));
        return most;
    }
    int CountInRow(int y, int x0, int x1, COLORREF c) const
    {
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            n += At(x, y) == c ? 1 : 0;
        return n;
    }

private:
    int m_w, m_h;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGrey = RGB(0x8C, 0x8C, 0x8C);
const COLORREF kBack = RGB(0, 200, 0); // shows where nothing was drawn

class LineComboTest : public ControlsDialogTest
{
protected:
    void SetUp() override
    {
        OpenDialog(nullptr);
        ASSERT_TRUE(m_combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                                   CRect(10, 10, 210, 300), &m_dlg, 2001));
    }
    void TearDown() override
    {
        m_combo.DestroyWindow();
        ControlsDialogTest::TearDown();
    }
    // Draws item n of the list into a 200 x 20 canvas, as the list would.
    void DrawListItem(Canvas& canvas, int n, UINT state = 0, UINT action = ODA_DRAWENTIRE)
    {
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_COMBOBOX;
        dis.itemID = static_cast<UINT>(n);
        dis.itemAction = action;
        dis.itemState = state;
        dis.hwndItem = m_combo.m_hWnd;
        dis.hDC = canvas.dc();
        dis.rcItem = {0, 0, 200, 20};
        dis.itemData = n >= 0 ? m_combo.GetItemData(n) : 0;
        m_combo.DrawItem(&dis);
    }

    CSelectLineCombo m_combo;
};

TEST_F(LineComboTest, FillsEachKindWithItsCodesAndSelects)
{
    struct Case
    {
        int kind;
        int count;
        int firstCode;
    };
    const Case cases[] = {{0, 5, 0}, {1, 17, 1}, {2, 55, 0}, {3, 8, 0}, {4, 8, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        m_combo.FillItems(c.kind, 1);
        EXPECT_EQ(c.kind, m_combo.GetKind());
        ASSERT_EQ(c.count, m_combo.GetCount());
        EXPECT_EQ(1, m_combo.GetCurSel());
        EXPECT_EQ(c.firstCode, atoi(reinterpret_cast<const char*>(m_combo.GetItemData(0))));
        EXPECT_EQ(c.firstCode + c.count - 1, atoi(reinterpret_cast<const char*>(m_combo.GetItemData(c.count - 1))));
    }
    // Refilling empties the list first.
    m_combo.FillItems(0, 0);
    EXPECT_EQ(5, m_combo.GetCount());
}

TEST_F(LineComboTest, OutOfRangeSelectionsAndUnknownKinds)
{
    m_combo.FillItems(1, -5);
    EXPECT_EQ(0, m_combo.GetCurSel());
    m_combo.FillItems(0, 5); // one past the end: nothing selected
    EXPECT_EQ(CB_ERR, m_combo.GetCurSel());
    m_combo.FillItems(9, 2);
    EXPECT_EQ(0, m_combo.GetCount());
    EXPECT_EQ(CB_ERR, m_combo.GetCurSel());

    // The empty list draws its field as item -1: the frame only, no label.
    Canvas canvas(200, 20, kBack);
    DrawListItem(canvas, -1, ODS_SELECTED);
    EXPECT_EQ(kBlack, canvas.At(0, 0));
    EXPECT_EQ(kWhite, canvas.At(100, 10));
    // The field repaints with nothing selected without trouble.
    m_combo.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
}

TEST_F(LineComboTest, WidthItemShowsAGreyLineOfItsWidth)
{
    m_combo.FillItems(1, 2);
    ASSERT_EQ(2, m_combo.GetCurSel());
    Canvas canvas(200, 20, kBack);
    DrawListItem(canvas, 2);
    // Middle y is (1 + 19) / 2 = 10; 3 pixels wide from x 25 to 194.
    EXPECT_EQ(3, canvas.CountInColumn(100, 0, 19, kGrey));
    EXPECT_EQ(kGrey, canvas.At(100, 9));
    EXPECT_EQ(kGrey, canvas.At(100, 11));
    EXPECT_EQ(kGrey, canvas.At(26, 10));
    EXPECT_EQ(kGrey, canvas.At(193, 10));
    EXPECT_NE(kGrey, canvas.At(197, 10));
    EXPECT_EQ(0, canvas.CountInColumn(20, 0, 19, kGrey));

    // The widest one.
    Canvas wide(200, 20, kBack);
    DrawListItem(wide, 16);
    EXPECT_GE(wide.CountInColumn(100, 0, 19, kGrey), 16);
}

TEST_F(LineComboTest, LineTypeItemsAreDashedBlackLinesExceptNone)
{
    m_combo.FillItems(0, 0);
    Canvas none(200, 20, kBack);
    DrawListItem(none, 0);
    EXPECT_EQ(0, none.CountInRow(10, 120, 190, kBlack));

    for (int code = 1; code <= 4; ++code)
    {
        SCOPED_TRACE(code);
        Canvas canvas(200, 20, kBack);
        DrawListItem(canvas, code);
        const int black = canvas.CountInRow(10, 40, 190, kBlack);
        EXPECT_GT(black, 20);  // drawn
        EXPECT_LT(black, 151); // with gaps
    }
    // 1 dotted, 2 dashed: the dots leave more gaps.
    Canvas dot(200, 20, kBack), dash(200, 20, kBack);
    DrawListItem(dot, 1);
    DrawListItem(dash, 2);
    EXPECT_LT(dot.CountInRow(10, 40, 190, kBlack), dash.CountInRow(10, 40, 190, kBlack));
}

TEST_F(LineComboTest, FillPatternsHatchBlackOnTheGround)
{
    m_combo.FillItems(2, 0);
    // 0 and 1 draw no sample.
    for (int code : {0, 1})
    {
        Canvas canvas(200, 20, kBack);
        DrawListItem(canvas, code);
        EXPECT_EQ(0, canvas.CountInRow(10, 120, 190, kBlack)); // past the label
    }
    // 54 is hatch style 52, the last: black and the ground both show in the box.
    for (int code : {2, 54})
    {
        SCOPED_TRACE(code);
        Canvas canvas(200, 20, kBack);
        DrawListItem(canvas, code);
        int black = 0, ground = 0;
        for (int y = 3; y < 17; ++y)
        {
            black += canvas.CountInRow(y, 40, 190, kBlack);
            ground += canvas.CountInRow(y, 40, 190, kBack);
        }
        EXPECT_GT(black, 50);
        EXPECT_GT(ground, 50);
        EXPECT_EQ(0, canvas.CountInRow(1, 40, 190, kBlack));    // above the box
        EXPECT_EQ(0, canvas.CountInColumn(197, 0, 19, kBlack)); // right of it
    }
}

TEST_F(LineComboTest, CapItemsDrawTheCapAtTheirEnd)
{
    // Flat ends keep the 5-pixel line; the arrow anchor is wider than it.
    m_combo.FillItems(3, 0);
    Canvas flat(200, 20, kBack), arrow(200, 20, kBack), none(200, 20, kBack);
    DrawListItem(flat, 1);
    DrawListItem(arrow, 7);
    DrawListItem(none, 0);
    EXPECT_EQ(5, flat.CountInColumn(100, 0, 19, kBlack));
    EXPECT_LE(flat.MaxInColumns(20, 50, kBlack), 5);
    EXPECT_GT(arrow.MaxInColumns(20, 50, kBlack), 5);
    EXPECT_EQ(5, arrow.CountInColumn(150, 0, 19, kBlack));
    EXPECT_EQ(0, none.CountInRow(10, 120, 190, kBlack));

    // End caps: the line stops 10 short of the right edge, with its cap there.
    m_combo.FillItems(4, 0);
    Canvas endFlat(200, 20, kBack), endArrow(200, 20, kBack);
    DrawListItem(endFlat, 1);
    DrawListItem(endArrow, 7);
    EXPECT_EQ(0, endFlat.CountInColumn(193, 0, 19, kBlack));
    EXPECT_LE(endArrow.MaxInColumns(60, 100, kBlack), 5);
    EXPECT_GT(endArrow.MaxInColumns(170, 195, kBlack), 5);
    EXPECT_LE(endFlat.MaxInColumns(170, 195, kBlack), 5);
}

TEST_F(LineComboTest, SelectedItemIsFramedAndDeselectedOneWhitened)
{
    m_combo.FillItems(1, 0);
    Canvas selected(200, 20, kBack), cleared(200, 20, kBack);
    DrawListItem(selected, 0, ODS_SELECTED, ODA_SELECT);
    EXPECT_EQ(kBlack, selected.At(0, 0));
    EXPECT_EQ(kBlack, selected.At(199, 19));
    DrawListItem(cleared, 0, 0, ODA_SELECT);
    EXPECT_EQ(kWhite, cleared.At(0, 0));
    EXPECT_EQ(kWhite, cleared.At(199, 19));
}

TEST(LineComboLabels, NoneAndSolidWords)
{
    EXPECT_STREQ("0:  なし", CSelectLineCombo::GetItemLabel(0, 0));
    EXPECT_STREQ("0:  なし", CSelectLineCombo::GetItemLabel(2, 0));
    EXPECT_STREQ("0:  なし", CSelectLineCombo::GetItemLabel(3, 0));
    EXPECT_STREQ("0:  なし", CSelectLineCombo::GetItemLabel(4, 0));
    EXPECT_STREQ("1:  塗りつぶし", CSelectLineCombo::GetItemLabel(2, 1));
    EXPECT_STREQ("1:", CSelectLineCombo::GetItemLabel(1, 1));
    EXPECT_STREQ("3:", CSelectLineCombo::GetItemLabel(0, 3));
}

TEST(LineCaps, CodesMapToThePlatformCaps)
{
    struct Case
    {
        int code;
        Gdiplus::LineCap cap;
    };
    const Case cases[] = {
        {-1, Gdiplus::LineCapRound},      {0, Gdiplus::LineCapRound},         {1, Gdiplus::LineCapFlat},
        {2, Gdiplus::LineCapRound},       {3, Gdiplus::LineCapTriangle},      {4, Gdiplus::LineCapSquareAnchor},
        {5, Gdiplus::LineCapRoundAnchor}, {6, Gdiplus::LineCapDiamondAnchor}, {7, Gdiplus::LineCapArrowAnchor},
        {8, Gdiplus::LineCapRound},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cap, LineCapToGdiplusCap(c.code)) << c.code;
}

// ---------------------------------------------------------------------------
// The preview path buffer

TEST(PreviewPathBuffer, GrowsAtItsEdges)
{
    CPathRecorder& buffer = GetPreviewPathRecorder();
    BuildPreviewPath(GPATH_END);
    ASSERT_EQ(0, buffer.GetCapacity());

    // Before any BEGIN a command only makes the buffer: the point is lost.
    EXPECT_EQ(1, BuildPreviewPath(GPATH_SETPOS, 5, 6));
    EXPECT_EQ(100, buffer.GetCapacity());
    EXPECT_EQ(0, buffer.GetWordCount());
    EXPECT_EQ(0, BuildPreviewPath(5)); // not a command

    BuildPreviewPath(GPATH_BEGIN);
    for (int i = 0; i < 33; ++i)
        BuildPreviewPath(GPATH_SETPOS, i, 70000 + i); // cut to 16 bits
    ASSERT_EQ(99, buffer.GetWordCount());
    EXPECT_EQ(static_cast<int16_t>(70000 & 0xFFFF), buffer.GetWords()[2]);
    // A 7-word arc at 99 goes into the spare words.
    EXPECT_EQ(1, BuildPreviewPath(GPATH_ARC, 1, 2, 3, 4, 5, 6));
    EXPECT_EQ(100, buffer.GetCapacity());
    EXPECT_EQ(106, buffer.GetWordCount());
    EXPECT_EQ(6, buffer.GetWords()[105]);
    // The next grows the buffer first.
    EXPECT_EQ(1, BuildPreviewPath(GPATH_CLOSE));
    EXPECT_EQ(200, buffer.GetCapacity());
    EXPECT_EQ(107, buffer.GetWordCount());
    EXPECT_EQ(GPATH_ARC, buffer.GetWords()[99]);
    BuildPreviewPath(GPATH_END);
}

TEST(PreviewPathBuffer, AFlatOutlineMapsWithoutDividingByZero)
{
    BuildPreviewPath(GPATH_BEGIN);
    BuildPreviewPath(GPATH_START);
    BuildPreviewPath(GPATH_SETPOS, 50, 0);
    BuildPreviewPath(GPATH_SETPOS, 50, 200);
    BuildPreviewPath(GPATH_LINES);
    std::unique_ptr<Gdiplus::GraphicsPath> path(CStaticView::BuildPreviewGdiPath(100, 60, 140, 84));
    ASSERT_TRUE(path);
    Gdiplus::RectF bounds;
    path->GetBounds(&bounds);
    EXPECT_FLOAT_EQ(30.0f, bounds.X); // min x maps to the box's left edge
    EXPECT_FLOAT_EQ(18.0f, bounds.Y);
    EXPECT_FLOAT_EQ(84.0f, bounds.Height);
    BuildPreviewPath(GPATH_END);
    EXPECT_EQ(nullptr, CStaticView::BuildPreviewGdiPath(100, 60, 140, 84));
}

// ---------------------------------------------------------------------------
// Arrow heads

TEST(PreviewArrows, HeadLengthFollowsTheLineLength)
{
    // 140 long with size 100: heads 30 long, the strokes at about 30 degrees.
    Canvas canvas(200, 100);
    CStaticView::DrawArrowHead(canvas.dc(), PS_SOLID, 1, kBlack, R2_COPYPEN, 10, 50, 150, 50, TRUE, 100);
    EXPECT_EQ(kBlack, canvas.At(80, 50)); // shaft
    // Corners at x ~ 118.7, 17 from the shaft; along the head, y moves ~0.55 per x.
    EXPECT_GE(canvas.CountInColumn(120, 60, 70, kBlack), 1);
    EXPECT_GE(canvas.CountInColumn(120, 30, 40, kBlack), 1);
    EXPECT_EQ(0, canvas.CountInColumn(112, 52, 99, kBlack)); // nothing before the head starts
    EXPECT_GE(canvas.CountInColumn(140, 53, 57, kBlack), 1);
    EXPECT_EQ(0, canvas.CountInColumn(140, 60, 99, kBlack));

    // 50 long: shorter than 87, so heads 10 long.
    Canvas shortOne(200, 100);
    CStaticView::DrawArrowHead(shortOne.dc(), PS_SOLID, 1, kBlack, R2_COPYPEN, 10, 50, 60, 50, FALSE, 100);
    EXPECT_EQ(kWhite, shortOne.At(30, 50)); // no shaft asked for
    EXPECT_GE(shortOne.CountInColumn(51, 53, 57, kBlack), 1);
    EXPECT_EQ(0, shortOne.CountInColumn(45, 0, 99, kBlack));
}

TEST(PreviewArrows, ArrowLineOneOrTwoHeads)
{
    Canvas one(200, 100), two(200, 100), none(200, 100);
    CStaticView::DrawArrowLine(one.dc(), PS_SOLID, 1, kBlack, R2_COPYPEN, 20, 50, 180, 50, 1, 100);
    CStaticView::DrawArrowLine(two.dc(), PS_SOLID, 1, kBlack, R2_COPYPEN, 20, 50, 180, 50, 2, 100);
    CStaticView::DrawArrowLine(none.dc(), PS_SOLID, 1, kBlack, R2_COPYPEN, 20, 50, 20, 50, 2, 100);
    EXPECT_GE(one.CountInColumn(170, 52, 60, kBlack), 1);
    EXPECT_EQ(0, one.CountInColumn(30, 52, 99, kBlack));
    EXPECT_GE(two.CountInColumn(170, 52, 60, kBlack), 1);
    EXPECT_GE(two.CountInColumn(30, 52, 60, kBlack), 1);
    EXPECT_EQ(0, none.CountInRow(50, 0, 199, kBlack));

    // A line shorter than the minimum is drawn out to it (40 for one head).
    Canvas stub(200, 100);
    CStaticView::DrawArrowLine(stub.dc(), PS_SOLID, 1, kBlack, R2_COPYPEN, 20, 50, 25, 50, 1, 100);
    EXPECT_EQ(kBlack, stub.At(55, 50));
    EXPECT_EQ(kWhite, stub.At(62, 50));
}

// ---------------------------------------------------------------------------
// The preview pane

class StaticViewTest : public ControlsDialogTest
{
protected:
    void SetUp() override
    {
        OpenDialog(nullptr);
        ASSERT_TRUE(m_view.Create("", WS_CHILD | WS_VISIBLE, CRect(20, 20, 220, 140), &m_dlg, 2002));
        m_style = ShapePreviewStyle{0, 100, 0, 3, RGB(0, 0, 255), 0, 0, RGB(255, 0, 0), 0, kBlack, 0, 2};
        m_view.SetStyleSource(&m_style);
    }
    void TearDown() override
    {
        if (m_view.m_hWnd != NULL)
            m_view.DestroyWindow();
        ControlsDialogTest::TearDown();
    }

    CStaticView m_view;
    ShapePreviewStyle m_style;
};

TEST_F(StaticViewTest, NothingChosenShowsAFramedWhitePane)
{
    EXPECT_EQ(kBlack, ClientPixel(m_view, 0, 0));
    EXPECT_EQ(kBlack, ClientPixel(m_view, 199, 60));
    EXPECT_EQ(kWhite, ClientPixel(m_view, 100, 60));
    EXPECT_EQ(kWhite, ClientPixel(m_view, 60, 33));
    m_view.SetStyleSource(nullptr);
    EXPECT_EQ(kBlack, ClientPixel(m_view, 0, 119));
    EXPECT_EQ(kWhite, ClientPixel(m_view, 100, 60));
}

TEST_F(StaticViewTest, ClosedShapeIsFilledAndOutlinedInItsBox)
{
    m_style.recordTag = 0x2CFF;
    m_style.fillPattern = 1;
    // Box 140 x 84 around (100, 60): from x 30 to 170, y 18 to 102.
    EXPECT_EQ(RGB(255, 0, 0), ClientPixel(m_view, 100, 60));
    EXPECT_EQ(RGB(0, 0, 255), ShownPixel(m_view, 30, 60));
    EXPECT_EQ(RGB(0, 0, 255), ShownPixel(m_view, 100, 18));
    EXPECT_EQ(kWhite, ShownPixel(m_view, 20, 60));
    EXPECT_EQ(kWhite, ShownPixel(m_view, 100, 8));

    // Each paint reads the dialog's current values.
    m_style.fillColour = RGB(255, 255, 0);
    EXPECT_EQ(RGB(255, 255, 0), ClientPixel(m_view, 100, 60));
    m_style.transparency = 100;
    EXPECT_EQ(kWhite, ClientPixel(m_view, 100, 60));
    m_style.transparency = 0;
    m_style.fillPattern = 0;
    EXPECT_EQ(kWhite, ClientPixel(m_view, 100, 60));
    EXPECT_EQ(RGB(0, 0, 255), ShownPixel(m_view, 30, 60));
}

TEST_F(StaticViewTest, ClosedShapeDrawsInTheBorrowedLayerWithABitmapOfItsOwn)
{
    HDC screen = ::GetDC(NULL);
    HDC layer = ::CreateCompatibleDC(screen);
    HBITMAP layerBitmap = ::CreateCompatibleBitmap(screen, 8, 8);
    ::ReleaseDC(NULL, screen);
    HGDIOBJ original = ::SelectObject(layer, layerBitmap);
    struct Board : NullBoardWindow
    {
        HDC layer = NULL;
        int borrowed = 0;
        HDC BorrowLayerDC() override
        {
            ++borrowed;
            return layer;
        }
    };
    Registered<Board> board;
    board.layer = layer;

    m_style.recordTag = 0x2CFF;
    m_style.fillPattern = 1;
    EXPECT_EQ(RGB(255, 0, 0), ClientPixel(m_view, 100, 60));
    EXPECT_GE(board.borrowed, 1);
    // The layer keeps its own bitmap, untouched.
    EXPECT_EQ(layerBitmap, ::GetCurrentObject(layer, OBJ_BITMAP));

    ::SelectObject(layer, original);
    ::DeleteObject(layerBitmap);
    ::DeleteDC(layer);
}

TEST_F(StaticViewTest, LineKindsDrawAcrossTheMiddle)
{
    // 200 x 120: from x 31 to 168 at y (60 - 30) / 2 + 30 + 10 = 55.
    m_style.recordTag = 0x01FF;
    m_style.shapeKind = 1;
    m_style.shapeIndex = 1;
    m_style.lineColour = kBlack;
    m_style.lineWidth = 1;
    EXPECT_EQ(kBlack, ClientPixel(m_view, 100, 55));
    EXPECT_EQ(kBlack, ShownPixel(m_view, 40, 55));
    EXPECT_EQ(kWhite, ShownPixel(m_view, 100, 60));
    EXPECT_EQ(kWhite, ShownPixel(m_view, 175, 55));

    // Dashed for the plain lines.
    m_style.lineType = 2;
    m_view.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    int white = 0;
    for (int x = 40; x < 160; ++x)
        white += ShownPixel(m_view, x, 55) == kWhite ? 1 : 0;
    EXPECT_GT(white, 10);

    // Arrows stay solid, with a head at the right end; 4 has two.
    for (int index : {3, 4})
    {
        SCOPED_TRACE(index);
        m_style.shapeIndex = index;
        m_view.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        int gaps = 0;
        for (int x = 60; x < 120; ++x)
            gaps += ShownPixel(m_view, x, 55) == kWhite ? 1 : 0;
        EXPECT_EQ(0, gaps);
        int rightHead = 0, leftHead = 0;
        for (int y = 57; y < 70; ++y)
        {
            rightHead += ShownPixel(m_view, 160, y) == kBlack ? 1 : 0;
            leftHead += ShownPixel(m_view, 39, y) == kBlack ? 1 : 0;
        }
        EXPECT_GE(rightHead, 1);
        EXPECT_EQ(index == 4, leftHead >= 1);
    }
}

TEST_F(StaticViewTest, DestroyingAPreviewFreesTheBuffer)
{
    m_style.recordTag = 0x2CFF;
    ClientPixel(m_view, 100, 60);
    EXPECT_GT(GetPreviewPathRecorder().GetWordCount(), 0);
    // The outline went to the preview, and the switch is back for figures.
    EXPECT_EQ(0, GetOutlineTargetPreview());
    {
        CStaticView other;
    }
    EXPECT_EQ(0, GetPreviewPathRecorder().GetCapacity());
}

} // namespace
