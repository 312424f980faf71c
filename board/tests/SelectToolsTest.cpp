// The select tools on the real board window, driven with mouse messages: a
// selection moved and resized (strokes, text, sticky notes) with its undo
// steps, the minimum sizes and the kept aspect, Ctrl clicks with groups, the
// arrow keys, clicks on a sticky note, handwriting turned into a picture, and
// the band that follows a turned picture while a resize handle is dragged.
#include "BoardFixture.h"

#include "BoardLayers.h"
#include "BoardMessages.h"
#include "BoardPageLayer.h"
#include "BoardPaint.h"
#include "BoardValues.h"
#include "FigureRecord.h"
#include "FigureRecords.h"
#include "FigureTool.h"
#include "HeldValues.h"
#include "InkPropDlg.h"
#include "InkPropDlgIds.h"
#include "MenuBtn.h"
#include "PageRecord.h"
#include "PictureLoaders.h"
#include "RoleFakes.h"
#include "SectionLoaders.h"
#include "ShapeDialogIds.h"
#include "ShapePropDlg.h"
#include "SelectTools.h"
#include "Selection.h"
#include "SelectionMarkers.h"
#include "SelectionMove.h"
#include "StickyNotes.h"
#include "TbDlg.h"
#include "Trackers.h"
#include "TurnedSelectionFrame.h"
#include "UndoHistory.h"
#include "VextrumDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Holds Ctrl and Shift in the thread's keyboard state while it lives.
class HeldKeys
{
public:
    HeldKeys(bool ctrl, bool shift)
    {
        GetKeyboardState(saved_);
        BYTE keys[256];
        std::memcpy(keys, saved_, sizeof(keys));
        keys[VK_CONTROL] = ctrl ? 0x80 : 0;
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
    }
    ~HeldKeys() { SetKeyboardState(saved_); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    BYTE saved_[256];
};

// A white popup of the test's own, for drag feedback drawn in XOR; its
// pixels are read back from its DC.
class WhiteWindow
{
public:
    static const int kWidth = 400, kHeight = 300;
    WhiteWindow()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "VxBandTestWindow";
        RegisterClassA(&wc);
        hwnd_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 40, 40,
                                kWidth, kHeight, NULL, NULL, wc.hInstance, NULL);
        HDC dc = GetDC(hwnd_);
        PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
        ReleaseDC(hwnd_, dc);
    }
    ~WhiteWindow() { DestroyWindow(hwnd_); }
    HWND Get() const { return hwnd_; }

    // Pixels that are not white, as a row-major table.
    std::vector<bool> Marked() const
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = kWidth;
        bi.bmiHeader.biHeight = -kHeight;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = NULL;
        HDC dc = GetDC(hwnd_);
        HDC mem = CreateCompatibleDC(dc);
        HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
        HGDIOBJ old = SelectObject(mem, bmp);
        BitBlt(mem, 0, 0, kWidth, kHeight, dc, 0, 0, SRCCOPY);
        GdiFlush();
        const uint32_t* px = static_cast<const uint32_t*>(bits);
        std::vector<bool> out(static_cast<size_t>(kWidth) * kHeight);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = (px[i] & 0xFFFFFF) != 0xFFFFFF;
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
        ReleaseDC(hwnd_, dc);
        return out;
    }

private:
    HWND hwnd_;
};

// A marked pixel within 2 px of (x, y).
bool MarkedNear(const std::vector<bool>& marked, double x, double y)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
        {
            const int px = static_cast<int>(std::lround(x)) + dx, py = static_cast<int>(std::lround(y)) + dy;
            if (px >= 0 && py >= 0 && px < WhiteWindow::kWidth && py < WhiteWindow::kHeight &&
                marked[static_cast<size_t>(py) * WhiteWindow::kWidth + px])
                return true;
        }
    return false;
}

struct PointF
{
    double x, y;
};

// The corners, in order around it, of a w x h frame about (cx, cy) turned
// counter-clockwise on the screen by angle degrees.
std::vector<PointF> TurnedFrameCorners(double cx, double cy, double w, double h, int angle)
{
    const double a = angle * std::acos(-1.0) / 180.0;
    std::vector<PointF> out;
    const double sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i)
    {
        const double dx = sx[i] * w / 2, dy = sy[i] * h / 2;
        out.push_back({cx + dx * std::cos(a) + dy * std::sin(a), cy - dx * std::sin(a) + dy * std::cos(a)});
    }
    return out;
}

double DistanceToSegment(PointF p, PointF a, PointF b)
{
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double len2 = vx * vx + vy * vy;
    double t = len2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(p.x - a.x - t * vx, p.y - a.y - t * vy);
}

// Undo records of the last group written.
std::vector<UndoRecord> LastUndoGroup()
{
    std::vector<UndoRecord> out;
    int i = PrevUndoIndex(undoWriteIndex);
    const int group = undoRing[i].group;
    while (undoRing[i].inUse && undoRing[i].opCode != UNDO_OP_EMPTY && undoRing[i].group == group &&
           out.size() < UNDO_RING_SIZE)
    {
        out.push_back(undoRing[i]);
        i = PrevUndoIndex(i);
    }
    return out;
}

int CountOp(const std::vector<UndoRecord>& records, int op)
{
    int n = 0;
    for (const UndoRecord& r : records)
        n += r.opCode == op;
    return n;
}

} // namespace

class SelectToolsTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        Settings({{"Mode.Transboard", "0"}});
        StartMainDialog();
        ASSERT_EQ(WhiteBoard, GetBoardMode());
        gBoardStart.selectMode = 2;
        BoardSelectionState.selectableKinds = 15;
        gnZoomPercent = 100;
        gnScrollX = gnScrollY = gnDrawOffsetX = gnDrawOffsetY = 0;
        gnGraphPaper = gnGraphPaperAttach = 0;
        ResetUndoHistory();
        page_ = GetPageNumber();
        gpPageDataManager->ClearAll();
        SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(ID_FN_SELECT, 0), 0);
        ASSERT_EQ(ToolSelect, GetToolType());
    }

    CPageDataManager& Board() { return *gpPageDataManager; }

    // A horizontal stroke from (x0, y) to (x1, y), a point every 10 px.
    CInkStroke* AddStroke(int x0, int x1, int y)
    {
        CInkStrokePage& ink = *Board().m_pInk;
        for (int x = x0; x <= x1; x += 10)
        {
            const bool last = x + 10 > x1;
            ink.AddStroke(page_, nullptr, x, y, x == x0 || last ? 0 : 1, last ? 1 : 0, 0, 1, 0);
        }
        CInkStroke* s = ink.GetStroke(page_, ink.GetCount(page_) - 1);
        s->SetSelected(false);
        return s;
    }
    CCanvasFigure* AddFigure(const PageRecord& record, const char* text = nullptr)
    {
        FigureApplyArgs args;
        if (text != nullptr)
        {
            args.payload = text;
            args.payloadSize = static_cast<uint32_t>(std::strlen(text) + 1);
        }
        const int n = Board().m_pFigures->AddFigure(page_, record, args);
        Board().DeselectAll(page_);
        return n >= 0 ? Board().m_pFigures->GetFigure(page_, n) : nullptr;
    }
    CCanvasFigure* AddText(int x, int y, int height, const char* text)
    {
        PageRecord rec;
        rec.SetTag(FigureText);
        rec.SetS16(FIG_TEXT_LEFT, x);
        rec.SetS16(FIG_TEXT_TOP, y);
        rec.SetS16(FIG_TEXT_FONT_HEIGHT, height);
        rec.SetS32(FIG_TEXT_WEIGHT, FW_NORMAL);
        rec.SetS32(FIG_TEXT_PAYLOAD_LENGTH, static_cast<int32_t>(std::strlen(text) + 1));
        return AddFigure(rec, text);
    }
    // A sticky note made on the board, its ink group id given.
    CCanvasFigure* AddNote(int l, int t, int r, int b, int id)
    {
        PageRecord rec;
        rec.SetTag(FigureTextBox);
        rec.SetS16(FIG_TEXT_LEFT, l);
        rec.SetS16(FIG_TEXT_TOP, t);
        rec.SetS16(FIG_TEXT_RIGHT, r);
        rec.SetS16(FIG_TEXT_BOTTOM, b);
        rec.SetS16(FIG_TEXT_FONT_HEIGHT, 14);
        rec.SetS16(FIG_TEXT_STICKY_INK_GROUP, id);
        rec.SetU8(FIG_TEXT_STICKY_STATE, 2);
        rec.SetS32(FIG_TEXT_PAYLOAD_LENGTH, 5);
        return AddFigure(rec, "memo");
    }

    // Selects by a band over the board rectangle; the selection rectangle
    // becomes the box of the taken objects.
    int Band(RECT r)
    {
        Board().DeselectAll(page_);
        HRGN region = CreateRectRgn(r.left, r.top, r.right, r.bottom);
        RECT box;
        const int n = HitTestObjects(Board(), page_, region, &box, true, false, -1, -1);
        DeleteObject(region);
        SelectionRect() = box;
        return n;
    }

    static void Drag(POINT from, POINT to, int keys = 0)
    {
        SendPointer(WM_LBUTTONDOWN, MK_LBUTTON | keys, from);
        for (int i = 1; i <= 4; ++i)
            SendPointer(WM_MOUSEMOVE, MK_LBUTTON | keys,
                        POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
        SendPointer(WM_LBUTTONUP, keys, to);
    }
    static void Click(POINT at, int keys = 0)
    {
        SendPointer(WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
        SendPointer(WM_LBUTTONUP, keys, at);
    }

    RECT StrokeBox(CInkStroke* s)
    {
        RECT r = {0, 0, 0, 0};
        s->GetVisibleBounds(r);
        return r;
    }

    int page_ = 0;
};

// ---------------------------------------------------------------------------
// Moving several objects

TEST_F(SelectToolsTest, StrokesScaleOnTheChangedAxisAndNeverBelowOnePercent)
{
    struct Case
    {
        RECT to;
        double scaleX, scaleY;
    } cases[] = {
        {{0, 0, 2000, 400}, 200, 100}, // twice as wide
        {{0, 0, 1000, 800}, 100, 200}, // twice as high
        {{0, 0, 5, 400}, 1, 1},        // 0.5 % wide: both scales 1
        {{0, 0, 0, 400}, 100, 100},    // no width: unchanged
    };
    for (const Case& c : cases)
    {
        gpPageDataManager->ClearAll();
        CInkStroke* a = AddStroke(100, 200, 300);
        CInkStroke* b = AddStroke(100, 200, 340);
        a->SetSelected(true);
        b->SetSelected(true);
        Board().MoveSelection(page_, RECT{0, 0, 1000, 400}, c.to, MoveRecorded);
        for (CInkStroke* s : {a, b})
        {
            EXPECT_DOUBLE_EQ(c.scaleX, s->m_dScaleX) << c.to.right << "," << c.to.bottom;
            EXPECT_DOUBLE_EQ(c.scaleY, s->m_dScaleY) << c.to.right << "," << c.to.bottom;
        }
    }
    // Doubled width: the strokes span the new rectangle.
    gpPageDataManager->ClearAll();
    CInkStroke* s = AddStroke(100, 200, 300);
    s->SetSelected(true);
    Board().MoveSelection(page_, RECT{100, 300, 200, 340}, RECT{100, 300, 300, 340}, MoveRecorded);
    const RECT box = StrokeBox(s);
    EXPECT_NEAR(100, box.left, 1);
    EXPECT_NEAR(300, box.right, 1);
    EXPECT_NEAR(300, box.top, 1);
}

TEST_F(SelectToolsTest, FiguresAndPicturesMappedOntoAWiderRectangleRewriteTheirOwnFields)
{
    CCanvasFigure* l = AddFigure(LineRecord(DbsCIDLine, 100, 100, 300, 200));
    CCanvasFigure* e = AddFigure(EllipseRecord(FigureEllipse, 400, 400, 50, 30, 2));
    CCanvasFigure* r = AddFigure(RectRecord(FigureRectangle, 100, 500, 200, 600));
    ASSERT_TRUE(l && e && r);
    const std::string bmp = MakeBmp("p.bmp", 64);
    ASSERT_TRUE(AddPictureFileAtRect(bmp.c_str(), 100, 700, 164, 764, 1, 0));
    CCanvasImage* p = Board().m_pImages->GetImage(page_, 0);
    ASSERT_TRUE(p != nullptr && !p->IsAbsent());
    for (CCanvasFigure* f : {l, e, r})
        f->SetSelected(1);
    p->SetSelected(1);

    BeginUndoGroup(1);
    Board().MoveSelection(page_, RECT{0, 0, 1000, 1000}, RECT{0, 0, 2000, 1000}, MoveRecorded);
    SetUndoGroupMode(0);
    const PageRecord& lr = l->GetRecord();
    EXPECT_EQ(200, lr.GetS16(FIG_LINE_X1));
    EXPECT_EQ(600, lr.GetS16(FIG_LINE_X2));
    EXPECT_EQ(200, lr.GetS16(FIG_LINE_Y2));
    EXPECT_EQ(4, lr.GetS16(FIG_LINE_WIDTH));
    const PageRecord& er = e->GetRecord();
    EXPECT_EQ(100, er.GetS16(FIG_ELLIPSE_RADIUS_X));
    EXPECT_EQ(30, er.GetS16(FIG_ELLIPSE_RADIUS_Y));
    EXPECT_EQ(800, er.GetS16(FIG_ELLIPSE_CENTRE_X));
    EXPECT_EQ(400, er.GetS16(FIG_ELLIPSE_CENTRE_Y));
    const PageRecord& rr = r->GetRecord();
    EXPECT_EQ(200, rr.GetS16(FIG_RECT_LEFT));
    EXPECT_EQ(400, rr.GetS16(FIG_RECT_RIGHT));
    EXPECT_EQ(600, rr.GetS16(FIG_RECT_BOTTOM));
    EXPECT_EQ(200, p->m_rcRect.left);
    EXPECT_EQ(328, p->m_rcRect.right);
    EXPECT_EQ(764, p->m_rcRect.bottom);
    EXPECT_EQ(128, p->m_nUnrotatedWidth);
    EXPECT_EQ(64, p->m_nUnrotatedHeight);
    const std::vector<UndoRecord> group = LastUndoGroup();
    EXPECT_EQ(3, CountOp(group, 211));
    EXPECT_EQ(1, CountOp(group, 210));

    UndoGroup();
    EXPECT_EQ(100, l->GetRecord().GetS16(FIG_LINE_X1));
    EXPECT_EQ(2, l->GetRecord().GetS16(FIG_LINE_WIDTH));
    EXPECT_EQ(50, e->GetRecord().GetS16(FIG_ELLIPSE_RADIUS_X));
    EXPECT_EQ(400, e->GetRecord().GetS16(FIG_ELLIPSE_CENTRE_X));
    EXPECT_EQ(100, r->GetRecord().GetS16(FIG_RECT_LEFT));
    EXPECT_EQ(100, p->m_rcRect.left);
    EXPECT_EQ(164, p->m_rcRect.right);
    EXPECT_EQ(64, p->m_nUnrotatedWidth);
}

TEST_F(SelectToolsTest, DraggingACornerResizesTextWithItsFontAndUndoesInOneStep)
{
    CCanvasFigure* text = AddText(100, 100, 20, "Hello");
    CInkStroke* stroke = AddStroke(100, 200, 200);
    ASSERT_NE(nullptr, text);
    const RECT textBefore = {text->m_nBounds[0], text->m_nBounds[1], text->m_nBounds[2], text->m_nBounds[3]};
    const int widthBefore = textBefore.right - textBefore.left;
    ASSERT_GT(widthBefore, 10);
    ASSERT_EQ(3, Band(RECT{90, 90, 260, 260})); // a lone stroke counts 2
    const RECT sel = SelectionRect();
    const int w = sel.right - sel.left, h = sel.bottom - sel.top;

    // The bottom-right corner dragged to twice the size.
    Drag(POINT{sel.right, sel.bottom}, POINT{sel.left + 2 * w, sel.top + 2 * h});
    EXPECT_EQ(40, text->GetRecord().GetS16(FIG_TEXT_FONT_HEIGHT));
    EXPECT_NEAR(200, stroke->m_dScaleX, 2);
    EXPECT_NEAR(200, stroke->m_dScaleY, 2);
    const int widthAfter = text->m_nBounds[2] - text->m_nBounds[0];
    EXPECT_NEAR(2.0, static_cast<double>(widthAfter) / widthBefore, 0.25);
    const std::vector<UndoRecord> group = LastUndoGroup();
    EXPECT_EQ(1, CountOp(group, 211));
    EXPECT_EQ(1, CountOp(group, 236));
    EXPECT_EQ(1, CountOp(group, 234));

    UndoGroup();
    EXPECT_EQ(20, text->GetRecord().GetS16(FIG_TEXT_FONT_HEIGHT));
    EXPECT_EQ(textBefore.left, text->m_nBounds[0]);
    EXPECT_EQ(textBefore.right, text->m_nBounds[2]);
    EXPECT_NEAR(100, stroke->m_dScaleX, 1);

    // Only the height doubled: a mapped box would keep its width, the text's
    // measured box grows with the font.
    Band(RECT{90, 90, 260, 260});
    ASSERT_EQ(1, NudgeSelection(1, 0, 0, 0, SelectionRect().bottom - SelectionRect().top));
    EXPECT_EQ(40, text->GetRecord().GetS16(FIG_TEXT_FONT_HEIGHT));
    EXPECT_GT(text->m_nBounds[2] - text->m_nBounds[0], widthBefore * 3 / 2);
}

TEST_F(SelectToolsTest, DraggingAPolylineVertexMovesThatVertexAloneAndUndoesInOneStep)
{
    const int n = AddPolylineFigure(Board(), page_, {{100, 400}, {200, 450}, {300, 400}});
    ASSERT_GE(n, 0);
    CCanvasFigure* f = Board().m_pFigures->GetFigure(page_, n);
    Click(POINT{150, 425}); // on the line between the first two vertices
    ASSERT_TRUE(f->m_bSelected);
    const auto vertices = [f] {
        const int count = f->LoadVertexList(true);
        std::vector<POINT> out;
        for (int i = 0; i < count && gPolylineTool.vertices[i][0] > POLYLINE_OPEN_END; ++i)
            out.push_back(POINT{gPolylineTool.vertices[i][0], gPolylineTool.vertices[i][1]});
        return out;
    };
    const auto at = [&](int i) { return vertices().at(i); };

    // The middle vertex dragged in four moves: it alone ends under the
    // pointer at the release.
    ResetUndoHistory();
    Drag(POINT{201, 451}, POINT{261, 491});
    ASSERT_EQ(3u, vertices().size());
    EXPECT_EQ(261, at(1).x);
    EXPECT_EQ(491, at(1).y);
    EXPECT_EQ(100, at(0).x);
    EXPECT_EQ(300, at(2).x);
    EXPECT_EQ(400, at(2).y);
    const std::vector<UndoRecord> group = LastUndoGroup();
    ASSERT_EQ(1, CountOp(group, 241));
    EXPECT_EQ(0, CountOp(group, 211)) << "a vertex drag is not a move of the figure";

    // One undo puts it back where the drag started, one redo where it ended.
    UndoGroup();
    EXPECT_EQ(200, at(1).x);
    EXPECT_EQ(450, at(1).y);
    RedoGroup();
    EXPECT_EQ(261, at(1).x);
    EXPECT_EQ(491, at(1).y);
}

TEST_F(SelectToolsTest, ANoteWithItsInkMovesAsOneUndoStepAndUndoesOnce)
{
    CCanvasFigure* note = AddNote(300, 300, 420, 400, 5);
    ASSERT_NE(nullptr, note);
    std::vector<CInkStroke*> ink;
    for (int y : {320, 340, 360})
    {
        ink.push_back(AddStroke(310, 350, y));
        ink.back()->m_nStickyId = 5;
    }
    const double before = ink[0]->m_dOffsetX;

    Click(POINT{400, 385});
    ASSERT_TRUE(note->m_bSelected);
    Drag(POINT{400, 385}, POINT{500, 405});
    EXPECT_EQ(400, note->m_nBounds[0]);
    for (CInkStroke* s : ink)
        EXPECT_NEAR(before + 10000, s->m_dOffsetX, 1);
    const std::vector<UndoRecord> group = LastUndoGroup();
    EXPECT_EQ(1, CountOp(group, 233));
    EXPECT_EQ(0, CountOp(group, 234));
    EXPECT_EQ(1, CountOp(group, 211));

    UndoGroup();
    EXPECT_EQ(300, note->m_nBounds[0]);
    for (CInkStroke* s : ink)
    {
        EXPECT_NEAR(before, s->m_dOffsetX, 1);
        EXPECT_FALSE(s->m_bSelected);
    }
}

// The board window's client pixels, rows from the top.
std::vector<uint32_t> BoardPixels()
{
    RECT client;
    GetClientRect(ghAnnWnd, &client);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = client.right;
    bi.bmiHeader.biHeight = -client.bottom;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = NULL;
    HDC dc = GetDC(ghAnnWnd);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    GdiFlush();
    const uint32_t* px = static_cast<const uint32_t*>(bits);
    std::vector<uint32_t> out(px, px + static_cast<size_t>(client.right) * client.bottom);
    for (uint32_t& p : out)
        p &= 0xFFFFFF;
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(ghAnnWnd, dc);
    return out;
}

// While several objects are dragged, each step shows the page as it will
// look with them moved there, also where they pass over other ink and
// after they went back over their own first place.
TEST_F(SelectToolsTest, DragStepsOfSeveralObjectsShowThePageAsTheMoveLeavesIt)
{
    AddStroke(100, 300, 200);
    AddStroke(120, 280, 240);
    ASSERT_NE(nullptr, AddFigure(RectRecord(FigureRectangle, 150, 260, 260, 320)));
    AddStroke(330, 520, 300); // not taken: the selection passes over it
    ASSERT_EQ(3, Band(RECT{90, 190, 310, 330}));

    const POINT from = {200, 200};
    SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, from);
    const POINT steps[] = {{260, 240}, {330, 280}, {250, 230}};
    for (const POINT& p : steps)
        SendPointer(WM_MOUSEMOVE, MK_LBUTTON, p);
    const std::vector<uint32_t> shown = BoardPixels();
    SendPointer(WM_LBUTTONUP, 0, steps[2]);

    // The page drawn from the model with the objects moved, without marks.
    Board().DeselectAll(page_);
    RedrawBoard(ghAnnWnd, false);
    const std::vector<uint32_t> moved = BoardPixels();
    ASSERT_EQ(shown.size(), moved.size());
    size_t differ = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        differ += shown[i] != moved[i] ? 1 : 0;
    EXPECT_EQ(0u, differ);
    const uint32_t paper = moved[0];
    EXPECT_GT(std::count_if(moved.begin(), moved.end(), [paper](uint32_t p) { return p != paper; }), 1000)
        << "the ink and the rectangle show";
}

// A move of several objects draws the kept page again only where they were
// and where they went: the page then shows what drawing it whole shows, with
// ink reaching into both places from outside and ink lying over the new
// place, while a dot put on the kept page away from both stays.
TEST_F(SelectToolsTest, MovingSeveralObjectsRedrawsOnlyTheirPlacesAsTheWholePageWould)
{
    AddStroke(100, 300, 200);
    CCanvasFigure* rect = AddFigure(RectRecord(FigureRectangle, 150, 230, 260, 290));
    ASSERT_NE(nullptr, rect);
    AddStroke(40, 420, 315);                     // reaches into the place left, not taken
    AddStroke(230, 470, 370);                    // over the place taken, not taken
    ASSERT_EQ(3, Band(RECT{90, 190, 310, 300})); // the rectangle and the first stroke, which counts twice
    RedrawBoard(ghAnnWnd, false);
    const POINT dot = {700, 600};
    const COLORREF dotColor = RGB(250, 10, 10);
    HGDIOBJ old = SelectObject(gPageLayer.dc, gPageLayer.bitmap);
    SetPixel(gPageLayer.dc, dot.x, dot.y, dotColor);
    SelectObject(gPageLayer.dc, old);

    SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, POINT{200, 200});
    for (const POINT& p : {POINT{260, 240}, POINT{320, 280}, POINT{350, 300}})
        SendPointer(WM_MOUSEMOVE, MK_LBUTTON, p);
    SendPointer(WM_LBUTTONUP, 0, POINT{350, 300});
    EXPECT_EQ(300, rect->m_nBounds[0]);
    Board().DeselectAll(page_);
    RedrawBoard(ghAnnWnd, false);
    const std::vector<uint32_t> kept = BoardPixels();

    MarkPageLayerStale();
    RedrawBoard(ghAnnWnd, false);
    const std::vector<uint32_t> whole = BoardPixels();
    RECT client;
    GetClientRect(ghAnnWnd, &client);
    const size_t at = static_cast<size_t>(dot.y) * client.right + dot.x;
    ASSERT_EQ(kept.size(), whole.size());
    ASSERT_LT(at, kept.size());
    EXPECT_EQ(0x00FA0A0Au, kept[at]) << "the whole page was drawn again";
    std::vector<size_t> differing;
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i] != whole[i])
            differing.push_back(i);
    EXPECT_EQ(std::vector<size_t>{at}, differing);
}

// A 32-bit picture of the board's size on a memory DC.
class LayerBitmap
{
public:
    explicit LayerBitmap(const std::vector<uint32_t>& pixels)
    {
        RECT client;
        GetClientRect(ghAnnWnd, &client);
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = client.right;
        bi.bmiHeader.biHeight = -client.bottom;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        dc_ = CreateCompatibleDC(NULL);
        bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), NULL, 0);
        old_ = SelectObject(dc_, bitmap_);
        size_ = static_cast<size_t>(client.right) * client.bottom;
        if (pixels.size() == size_)
            std::copy(pixels.begin(), pixels.end(), bits_);
    }
    ~LayerBitmap()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    LayerBitmap(const LayerBitmap&) = delete;
    LayerBitmap& operator=(const LayerBitmap&) = delete;
    HDC dc() const { return dc_; }
    std::vector<uint32_t> Pixels() const
    {
        GdiFlush();
        return std::vector<uint32_t>(bits_, bits_ + size_);
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    uint32_t* bits_ = nullptr;
    size_t size_ = 0;
};

// The board-sized part of one of the board's buffers.
std::vector<uint32_t> LayerPixels(const BoardBufferLayer& layer)
{
    LayerBitmap copy({});
    HGDIOBJ old = SelectObject(layer.dc, layer.bitmap);
    RECT client;
    GetClientRect(ghAnnWnd, &client);
    BitBlt(copy.dc(), 0, 0, client.right, client.bottom, layer.dc, 0, 0, SRCCOPY);
    SelectObject(layer.dc, old);
    return copy.Pixels();
}

// A move of a mixed selection (ink, a marker stroke over it, a rectangle and a
// picture) onto ink, a rectangle and a picture lying below it leaves the kept
// page as drawing the page whole shows it: when nothing drawn after the
// selection meets its new place only the selection is drawn there (a dot put
// on the kept page there stays); when an object drawn after it crosses the
// new place, all of that place is drawn again. The drag's first step shows
// the selection drawn over the page without it, however it makes that.
TEST_F(SelectToolsTest, AMovedSelectionLeavesTheKeptPageAsTheWholePageDrawnIsAndDrawsOnlyWhatChanged)
{
    RECT client;
    GetClientRect(ghAnnWnd, &client);
    const struct
    {
        const char* name;
        bool coverAbove; // an unselected stroke drawn after the selection crosses its old and new place
        POINT by;
        bool onlySelectionDrawn;
    } cases[] = {
        {"the selection on top", false, {300, 60}, true},
        {"an object drawn after the selection over its new place", true, {300, 60}, false},
        {"partly off the board", false, {client.right - 250, client.bottom - 280}, true},
    };
    const std::string bmp = MakeBmp("move.bmp", 32);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Board().ClearAll();
        ResetUndoHistory();
        // Below the new place, made first.
        ASSERT_TRUE(AddPictureFileAtRect(bmp.c_str(), 420, 240, 484, 304, 1, 0));
        AddStroke(380, 620, 265);
        ASSERT_NE(nullptr, AddFigure(RectRecord(FigureRectangle, 540, 180, 600, 240)));
        // The selection.
        CInkStroke* line = AddStroke(100, 300, 200);
        CInkStroke* marker = AddStroke(110, 290, 205);
        marker->m_nRop = R2_MASKPEN;
        marker->m_nPenWidth = 16;
        marker->m_crPenColor = RGB(255, 255, 0);
        ASSERT_NE(nullptr, AddFigure(RectRecord(FigureRectangle, 120, 230, 220, 290)));
        ASSERT_TRUE(AddPictureFileAtRect(bmp.c_str(), 230, 110, 294, 174, 1, 0));
        Board().DeselectAll(page_);
        ASSERT_EQ(4, Band(RECT{90, 100, 310, 300}));
        if (c.coverAbove)
        {
            // Red ink over the selection's ink where it is and where it goes.
            const POINT cover[] = {{250, 180}, {250, 220}, {500, 240}, {500, 300}};
            CInkStrokePage& ink = *Board().m_pInk;
            for (size_t i = 0; i < 4; ++i)
                ink.AddStroke(page_, nullptr, cover[i].x, cover[i].y, i > 0, i == 3, 0, 1, 0);
            CInkStroke* red = ink.GetStroke(page_, ink.GetCount(page_) - 1);
            red->SetSelected(false);
            red->m_crPenColor = RGB(230, 0, 0);
            red->m_nPenWidth = 6;
            ASSERT_EQ(4, HitTestObjects(Board(), page_, NULL, nullptr, false, true, 0, 0));
        }
        // Read before the page is kept: reading a stroke's box settles it.
        const LONG lineLeft = StrokeBox(line).left;
        RedrawBoard(ghAnnWnd, false);
        // Blank paper where the move takes the selection, away from where it was.
        const POINT dot = {150 + c.by.x, 140 + c.by.y};
        const COLORREF dotColor = RGB(250, 10, 10);
        HGDIOBJ old = SelectObject(gPageLayer.dc, gPageLayer.bitmap);
        const COLORREF paper = GetPixel(gPageLayer.dc, dot.x, dot.y);
        SetPixel(gPageLayer.dc, dot.x, dot.y, dotColor);
        SelectObject(gPageLayer.dc, old);

        // A drag's first step: the back buffer the page without the
        // selection, the second buffer the selection drawn over it.
        ASSERT_TRUE(DrawSelectionPassesFromLayer(page_));
        std::vector<uint32_t> overBack = LayerPixels(BoardBuffers.back);
        {
            LayerBitmap drawn(overBack);
            gnDrawPhase = 2;
            BoardBuffers.selectedPhaseDc = drawn.dc();
            Board().DrawPageObjects(page_, drawn.dc(), 1, 0, 0);
            BoardBuffers.selectedPhaseDc = NULL;
            gnDrawPhase = 0;
            overBack = drawn.Pixels();
        }
        EXPECT_TRUE(overBack == LayerPixels(BoardBuffers.second)) << "the selection passes";

        const POINT from = {200, 200}, to = {from.x + c.by.x, from.y + c.by.y};
        SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, from);
        for (int i = 1; i <= 3; ++i)
            SendPointer(WM_MOUSEMOVE, MK_LBUTTON, POINT{from.x + c.by.x * i / 3, from.y + c.by.y * i / 3});
        SendPointer(WM_LBUTTONUP, 0, to);
        EXPECT_EQ(lineLeft + c.by.x, StrokeBox(line).left);
        EXPECT_EQ(c.by.x > 500, StrokeBox(line).right > client.right) << "the ink reaches off the board";
        Board().DeselectAll(page_);
        RedrawBoard(ghAnnWnd, false);
        const std::vector<uint32_t> kept = BoardPixels();

        MarkPageLayerStale();
        RedrawBoard(ghAnnWnd, false);
        const std::vector<uint32_t> whole = BoardPixels();
        ASSERT_EQ(kept.size(), whole.size());
        const size_t at = static_cast<size_t>(dot.y) * client.right + dot.x;
        ASSERT_LT(at, kept.size());
        EXPECT_EQ(GetRValue(paper) << 16 | GetGValue(paper) << 8 | GetBValue(paper), whole[at]);
        const std::vector<size_t> onlyDot = {at};
        std::vector<size_t> differing;
        for (size_t i = 0; i < kept.size(); ++i)
            if (kept[i] != whole[i])
                differing.push_back(i);
        EXPECT_EQ(c.onlySelectionDrawn ? onlyDot : std::vector<size_t>{}, differing);
    }
}

// ---------------------------------------------------------------------------
// Handles: minimum sizes and the kept aspect

TEST_F(SelectToolsTest, ResizeStopsAtTheMinimumAndSeveralObjectsKeepTheirAspect)
{
    CCanvasFigure* rect = AddFigure(RectRecord(FigureRectangle, 100, 100, 200, 200));
    ASSERT_NE(nullptr, rect);
    Click(POINT{150, 100}); // on its outline
    ASSERT_TRUE(rect->m_bSelected);
    Drag(POINT{200, 200}, POINT{60, 60});
    EXPECT_EQ(100, rect->m_nBounds[0]);
    EXPECT_EQ(125, rect->m_nBounds[2]);
    EXPECT_EQ(125, rect->m_nBounds[3]);

    gpPageDataManager->ClearAll();
    AddStroke(300, 400, 300);
    AddStroke(300, 400, 380);
    ASSERT_GE(Band(RECT{290, 290, 410, 390}), 2);
    const RECT sel = SelectionRect();
    const int w = sel.right - sel.left, h = sel.bottom - sel.top;
    // Far inside: 50 x 50 at least, in proportion.
    Drag(POINT{sel.right, sel.bottom}, POINT{sel.left + 5, sel.top + 5});
    RECT now = SelectionRect();
    EXPECT_GE(now.right - now.left, 50);
    EXPECT_GE(now.bottom - now.top, 50);
    EXPECT_NEAR(static_cast<double>(w) / h, static_cast<double>(now.right - now.left) / (now.bottom - now.top), 0.05);
    // Out of proportion: the larger fit wins.
    const RECT mid = SelectionRect();
    const int mw = mid.right - mid.left, mh = mid.bottom - mid.top;
    Drag(POINT{mid.right, mid.bottom}, POINT{mid.left + 2 * mw, mid.top + mh + mh / 5});
    now = SelectionRect();
    EXPECT_NEAR(2 * mw, now.right - now.left, 2);
    EXPECT_NEAR(2 * mh, now.bottom - now.top, 2);
}

// ---------------------------------------------------------------------------
// Ctrl clicks and groups

TEST_F(SelectToolsTest, CtrlClickAddsAndRemovesAnObjectWithItsGroup)
{
    CInkStroke* lone = AddStroke(100, 200, 100);
    CInkStroke* g1 = AddStroke(100, 200, 200);
    CInkStroke* g2 = AddStroke(100, 200, 300);
    CCanvasFigure* rect = AddFigure(RectRecord(FigureRectangle, 400, 100, 500, 200));
    g1->m_nGroupId = g2->m_nGroupId = 7;

    Click(POINT{150, 100});
    EXPECT_TRUE(lone->m_bSelected);
    {
        HeldKeys ctrl(true, false);
        Click(POINT{150, 200}, MK_CONTROL);
    }
    EXPECT_TRUE(lone->m_bSelected && g1->m_bSelected && g2->m_bSelected);
    {
        // A figure added by Ctrl joins the strokes.
        HeldKeys ctrl(true, false);
        Click(POINT{450, 100}, MK_CONTROL);
    }
    EXPECT_TRUE(rect->m_bSelected);
    {
        // Without moving, on a selected member: the group leaves.
        HeldKeys ctrl(true, false);
        Click(POINT{150, 200}, MK_CONTROL);
    }
    EXPECT_TRUE(lone->m_bSelected);
    EXPECT_FALSE(g1->m_bSelected);
    EXPECT_FALSE(g2->m_bSelected);
    EXPECT_TRUE(rect->m_bSelected);
    // A plain click starts again from the object under the pointer.
    Click(POINT{150, 300});
    EXPECT_FALSE(lone->m_bSelected);
    EXPECT_TRUE(g2->m_bSelected && g1->m_bSelected);
}

// ---------------------------------------------------------------------------
// Arrow keys

TEST_F(SelectToolsTest, ArrowKeysNudgeByModifierOrGridAndTurnPagesWithoutASelection)
{
    CCanvasFigure* rect = AddFigure(RectRecord(FigureRectangle, 100, 100, 200, 200));
    struct Case
    {
        int key;
        bool ctrl, shift;
        int grid;
        int dx, dy;
    } cases[] = {
        {ID_FN_ARROW_RIGHT, false, false, 0, 1, 0}, {ID_FN_ARROW_RIGHT, false, true, 0, 40, 0},
        {ID_FN_ARROW_RIGHT, true, false, 0, 80, 0}, {ID_FN_ARROW_LEFT, true, true, 0, -40, 0},
        {ID_FN_ARROW_4, false, false, 30, 0, 30},   {ID_FN_ARROW_3, false, true, 0, 0, -40},
    };
    for (const Case& c : cases)
    {
        rect->SetSelected(1);
        gnGraphPaper = c.grid;
        gnGraphPaperAttach = c.grid > 0 ? 1 : 0;
        const int x = rect->m_nBounds[0], y = rect->m_nBounds[1];
        const int w = rect->m_nBounds[2] - x;
        {
            HeldKeys keys(c.ctrl, c.shift);
            SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(c.key, 0), 0);
        }
        EXPECT_EQ(x + c.dx, rect->m_nBounds[0]) << c.key << " " << c.ctrl << c.shift << c.grid;
        EXPECT_EQ(y + c.dy, rect->m_nBounds[1]) << c.key << " " << c.ctrl << c.shift << c.grid;
        EXPECT_EQ(w, rect->m_nBounds[2] - rect->m_nBounds[0]);
        EXPECT_EQ(211, undoRing[PrevUndoIndex(undoWriteIndex)].opCode);
    }
    gnGraphPaper = gnGraphPaperAttach = 0;

    // Without a selection the whiteboard's pages turn.
    Board().DeselectAll(page_);
    SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(ID_FN_NEXT_PAGE, 0), 0);
    const int second = GetPageNumber();
    ASSERT_NE(page_, second);
    SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(ID_FN_ARROW_LEFT, 0), 0);
    EXPECT_EQ(page_, GetPageNumber());
    SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(ID_FN_ARROW_RIGHT, 0), 0);
    EXPECT_EQ(second, GetPageNumber());
}

// ---------------------------------------------------------------------------
// Sticky notes: two clicks, and the edit label

TEST_F(SelectToolsTest, TwoClicksOnANoteWithinASecondMakeADoubleClickAndItsLabelOpensIt)
{
    CCanvasFigure* note = AddNote(300, 300, 420, 400, 9);
    ASSERT_NE(nullptr, note);
    // The first click selects the note and starts the count.
    Click(POINT{400, 385});
    ASSERT_TRUE(note->m_bSelected);
    EXPECT_EQ(0, gnStickyClickState);
    Click(POINT{400, 385});
    EXPECT_EQ(2, gnStickyClickState);
    Sleep(kStickyDoubleClickMs + 100);
    Click(POINT{400, 385});
    EXPECT_EQ(0, gnStickyClickState);
    Click(POINT{400, 385});
    EXPECT_EQ(2, gnStickyClickState);

    // The frame's "edit" label is a handle of its own: pressing and
    // releasing it leaves the note where it is.
    ASSERT_EQ(note->QueryStickyNote(1), gnSelectionLabelNoteId);
    const POINT label = {(grcSelectionLabel.left + grcSelectionLabel.right) / 2,
                         (grcSelectionLabel.top + grcSelectionLabel.bottom) / 2};
    const int recorded = undoWriteIndex;
    SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, label);
    EXPECT_EQ(SelHandleEditLabel, gSelection.lastHandle);
    SendPointer(WM_LBUTTONUP, 0, label);
    EXPECT_EQ(300, note->m_nBounds[0]);
    EXPECT_EQ(recorded, undoWriteIndex);
    EXPECT_EQ(FigurePhaseIdle, GetFigureToolState());
    // The label opened the note for writing: the note was made again and the
    // old one waits for the edit's end.
    ASSERT_TRUE(IsStickyNoteInkEditing());
    EXPECT_EQ(9, StickyNoteEdit.noteId);
    EXPECT_FALSE(note->m_bExists);
    EndStickyNoteInkEdit(StickyEndCancel);
    EXPECT_TRUE(note->m_bExists) << "a cancelled edit brings the old note back";
    EXPECT_EQ(recorded, undoWriteIndex);
}

// ---------------------------------------------------------------------------
// Handwriting into a picture

TEST_F(SelectToolsTest, InkSelectTurnsBandedInkIntoOnePictureThatUndoes)
{
    CInkStroke* a = AddStroke(200, 300, 200);
    CInkStroke* b = AddStroke(200, 300, 240);
    CCanvasFigure* rect = AddFigure(RectRecord(FigureRectangle, 400, 180, 450, 230));
    RECT ink = {0, 0, 0, 0};
    ASSERT_TRUE(Board().m_pInk->GetBounds(page_, ink, 0));
    SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(ID_FN_SELECT_PEN, 0), 0);
    ASSERT_EQ(ToolSelectPen, GetToolType());

    Drag(POINT{150, 150}, POINT{480, 280});
    EXPECT_FALSE(a->HasVisiblePoint());
    EXPECT_FALSE(b->HasVisiblePoint());
    EXPECT_FALSE(rect->m_bSelected);
    EXPECT_EQ(400, rect->m_nBounds[0]); // the figure is left as it was
    EXPECT_EQ(450, rect->m_nBounds[2]);
    ASSERT_EQ(1, Board().m_pImages->GetCount(page_));
    const CCanvasImage* picture = Board().m_pImages->GetImage(page_, 0);
    ASSERT_TRUE(picture != nullptr && !picture->IsAbsent());
    EXPECT_EQ(ink.left - kInkPictureMargin, picture->m_rcRect.left);
    EXPECT_EQ(ink.top - kInkPictureMargin, picture->m_rcRect.top);
    EXPECT_EQ(ink.right - ink.left + 2 * kInkPictureMargin, picture->m_rcRect.right - picture->m_rcRect.left);
    EXPECT_EQ(ToolSelect, GetToolType());

    UndoGroup();
    EXPECT_TRUE(a->HasVisiblePoint());
    EXPECT_TRUE(b->HasVisiblePoint());
    EXPECT_TRUE(Board().m_pImages->GetImage(page_, 0)->IsAbsent());
}

TEST_F(SelectToolsTest, InkStaysAndTheUserIsToldWhenItsPictureCannotBeWritten)
{
    FakePrompts prompts;
    Roles::SetPrompts(&prompts);
    CInkStroke* s = AddStroke(200, 300, 200);
    SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(ID_FN_SELECT_PEN, 0), 0);
    HeldValues work;
    work.Hold(gstrWorkFolder, gstrWorkFolder + "missing\\");
    const int recorded = undoWriteIndex;
    Drag(POINT{150, 150}, POINT{350, 250});
    work.PutBack();
    Roles::SetPrompts(nullptr);

    EXPECT_TRUE(s->HasVisiblePoint());
    EXPECT_EQ(1, static_cast<int>(prompts.messages.size()));
    EXPECT_EQ(recorded, undoWriteIndex);
    EXPECT_EQ(ToolSelectPen, GetToolType());
}

// A click on nothing under the ink-select tool changes nothing.
TEST_F(SelectToolsTest, InkSelectClickOnNothingKeepsTheTool)
{
    CInkStroke* s = AddStroke(200, 300, 200);
    SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(ID_FN_SELECT_PEN, 0), 0);
    Click(POINT{600, 600});
    EXPECT_TRUE(s->HasVisiblePoint());
    EXPECT_LE(Board().m_pImages->GetCount(page_), 0);
    EXPECT_EQ(ToolSelectPen, GetToolType());
}

// ---------------------------------------------------------------------------
// The selection menu button follows what the select tool does

namespace {

RECT MenuButtonRect()
{
    RECT r = {0, 0, 0, 0};
    ::GetWindowRect(gpMainDlg->m_pMenuBtn->GetSafeHwnd(), &r);
    return r;
}

// Messages handled until the button is parked, or a few seconds passed.
bool AwaitMenuButtonParked()
{
    for (int i = 0; i < 300; ++i)
    {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (MenuButtonRect().left == -10000)
            return true;
        ::Sleep(10);
    }
    return false;
}

// Messages handled until the list box of the dialog shows the row, or a few
// seconds passed; the row it shows.
int AwaitListRow(HWND dialog, int id, int row)
{
    int now = -1;
    for (int i = 0; i < 300; ++i)
    {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        now = static_cast<int>(::SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0));
        if (now == row)
            break;
        ::Sleep(10);
    }
    return now;
}

} // namespace

TEST_F(SelectToolsTest, MenuButtonShowsBesideASelectionSwapsToTheLockAndParksWhenItGoes)
{
    ASSERT_NE(nullptr, gpMainDlg->m_pMenuBtn);
    CMenuBtn& button = *gpMainDlg->m_pMenuBtn;
    HWND menuText = ::GetDlgItem(button.GetSafeHwnd(), IDC_MENU_BTN_TEXT);
    HWND lockIcon = ::GetDlgItem(button.GetSafeHwnd(), IDC_MENU_BTN_LOCK);
    CCanvasFigure* rect = AddFigure(RectRecord(FigureRectangle, 400, 200, 500, 300));
    EXPECT_FALSE(button.IsArmed());

    Click(POINT{450, 200}); // on its top edge
    ASSERT_TRUE(rect->m_bSelected);
    EXPECT_TRUE(button.IsArmed());
    EXPECT_TRUE(::IsWindowVisible(button.GetSafeHwnd()));
    // A button wider than half the selection starts 30 right of its middle,
    // the frame's margin above its top.
    const RECT at = MenuButtonRect();
    ASSERT_GT(at.right - at.left, 20);
    EXPECT_EQ(gnBoardLeft + 450 + 30, at.left);
    EXPECT_EQ(gnBoardTop + 200 - kMenuBtnFrameMargin, at.bottom);
    EXPECT_TRUE(::IsWindowVisible(menuText));
    EXPECT_FALSE(::IsWindowVisible(lockIcon));

    // The button goes and comes with the tool bar, and drops out of the
    // topmost band with it.
    CTbDlg* toolbar = gpMainDlg->m_pTbDlg;
    ASSERT_NE(nullptr, toolbar);
    toolbar->ShowWithCompanions(SW_HIDE);
    EXPECT_FALSE(::IsWindowVisible(button.GetSafeHwnd()));
    toolbar->ShowWithCompanions(SW_SHOWNOACTIVATE);
    EXPECT_TRUE(::IsWindowVisible(button.GetSafeHwnd()));
    toolbar->ShowWithCompanionWindows(SW_HIDE);
    EXPECT_FALSE(::IsWindowVisible(button.GetSafeHwnd()));
    toolbar->ShowWithCompanionWindows(SW_SHOWNOACTIVATE);
    EXPECT_TRUE(::IsWindowVisible(button.GetSafeHwnd()));
    toolbar->DropFromTop();
    EXPECT_EQ(0, ::GetWindowLongA(button.GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);

    // Locking the one selected figure keeps it selected and swaps the face.
    ASSERT_TRUE(Board().LockObjects(page_, 0, -1, 1));
    EXPECT_TRUE(rect->m_bSelected);
    EXPECT_TRUE(::IsWindowVisible(lockIcon));
    EXPECT_FALSE(::IsWindowVisible(menuText));
    ASSERT_TRUE(Board().LockObjects(page_, 0, -1, 0));
    EXPECT_TRUE(::IsWindowVisible(menuText));

    // A click on nothing deselects; the button's watch parks it.
    Click(POINT{800, 600});
    EXPECT_FALSE(rect->m_bSelected);
    EXPECT_TRUE(AwaitMenuButtonParked());
    EXPECT_FALSE(button.IsArmed());
}

TEST_F(SelectToolsTest, LockingSeveralObjectsDeselectsThemAndParksTheMenuButton)
{
    CMenuBtn& button = *gpMainDlg->m_pMenuBtn;
    CCanvasFigure* a = AddFigure(RectRecord(FigureRectangle, 100, 100, 200, 200));
    CCanvasFigure* b = AddFigure(RectRecord(FigureRectangle, 300, 100, 400, 200));
    Click(POINT{150, 100});
    {
        HeldKeys ctrl(true, false);
        Click(POINT{350, 100}, MK_CONTROL);
    }
    ASSERT_TRUE(a->m_bSelected && b->m_bSelected);
    ASSERT_TRUE(button.IsArmed());
    ASSERT_TRUE(Board().LockObjects(page_, 0, -1, 1));
    EXPECT_FALSE(a->m_bSelected || b->m_bSelected);
    EXPECT_FALSE(button.IsArmed());
    EXPECT_EQ(-10000, MenuButtonRect().left);
    EXPECT_TRUE(a->m_bLocked && b->m_bLocked);
}

TEST_F(SelectToolsTest, OpenInkPropertyDialogTakesUpTheClickedLineAfterThePlacementTimer)
{
    ASSERT_NE(nullptr, gpMainDlg->m_pInkPropDlg);
    CInkPropDlg& dialog = *gpMainDlg->m_pInkPropDlg;
    CInkStroke* line = AddStroke(100, 300, 200);
    line->m_nPenWidth = 7;
    dialog.ShowAt(600, 400, 0, 0, SWP_NOSIZE);
    ASSERT_TRUE(dialog.IsOpen());
    ::SendDlgItemMessageA(dialog.GetSafeHwnd(), IDC_INK_WIDTH_LIST, LB_SETCURSEL, 0, 0);

    Click(POINT{200, 200});
    ASSERT_TRUE(line->m_bSelected);
    // The board's one-shot timer hands the selection to the open dialog.
    EXPECT_EQ(6, AwaitListRow(dialog.GetSafeHwnd(), IDC_INK_WIDTH_LIST, 6)); // width 7
    dialog.ShowWindow(SW_HIDE);
}

TEST_F(SelectToolsTest, OpenShapePropertyDialogFollowsTheClickedLineAfterThePlacementTimer)
{
    ASSERT_NE(nullptr, gpMainDlg->m_pShapePropDlg);
    CShapePropDlg& dialog = *gpMainDlg->m_pShapePropDlg;
    CCanvasFigure* figure = AddFigure(LineRecord(DbsCIDLine, 100, 300, 400, 300, 5));
    ASSERT_NE(nullptr, figure);
    dialog.ShowAt(600, 400, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    ::SendDlgItemMessageA(dialog.GetSafeHwnd(), IDC_SPROP_WIDTH, LB_SETCURSEL, 1, 0);

    Click(POINT{250, 300});
    ASSERT_TRUE(figure->m_bSelected);
    EXPECT_EQ(5, AwaitListRow(dialog.GetSafeHwnd(), IDC_SPROP_WIDTH, 5)); // row 0 is "none"
    dialog.ShowWindow(SW_HIDE);
}

TEST_F(SelectToolsTest, ResizeBandOfATurnedPictureShowsItsTurnedOutline)
{
    const std::string bmp = MakeBmp("turned.bmp", 32);
    ASSERT_TRUE(AddPictureFileAtRect(bmp.c_str(), 100, 100, 220, 160, 1, 0));
    CCanvasImage* p = Board().m_pImages->GetImage(page_, 0);
    ASSERT_TRUE(p != nullptr && !p->IsAbsent());
    // 120 x 60 turned by 30 degrees about (160, 130); the rectangle is the
    // turned frame's bounds.
    const RECT bounds = {93, 74, 227, 186};
    Board().m_pImages->SetImageGeometry(page_, 0, bounds, RECT{30, 120, 60, 0});
    Board().DeselectAll(page_);
    p->SetSelected(1);
    int width = 0, height = 0;
    ASSERT_EQ(30, GetSelectionRotation(width, height));
    // The selection's frame as its marks compute it: the drag starts there.
    ASSERT_EQ(1,
              DrawRotatedSelectionFrame(nullptr, bounds.left, bounds.top, bounds.right, bounds.bottom, 0, 0, 0, 10, 0));
    const std::vector<PointF> start = TurnedFrameCorners(160, 130, 120, 60, 30);
    for (const POINT& corner : GetTurnedFrameState().TurnedCorners)
    {
        bool found = false;
        for (const PointF& c : start)
            found = found || (std::fabs(c.x - corner.x) <= 2 && std::fabs(c.y - corner.y) <= 2);
        EXPECT_TRUE(found) << corner.x << "," << corner.y << " is a corner of the turned frame";
    }

    // The top-left handle of the unturned frame is dragged outward along the
    // frame's diagonal; the opposite corner stays.
    WhiteWindow window;
    const int handle = HandleCornerFirst;
    BoardResizeState.currentHandle = handle;
    RubberBand band = {};
    StartFigureRubberBand(&band, TagPicture, bounds.left, bounds.top, bounds.right, bounds.bottom);
    ASSERT_EQ(BAND_RECTANGLE, band.kind);
    const PointF from = start[0], fixed = start[2];
    const double len = std::hypot(from.x - fixed.x, from.y - fixed.y);
    RECT tracked = bounds;
    for (const int step : {8, 16, 24})
    {
        const double x = from.x + (from.x - fixed.x) * step / len, y = from.y + (from.y - fixed.y) * step / len;
        TrackHandleDrag(tracked, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), handle, TagPicture,
                        0);
        SetRubberBandRect(window.Get(), &band, tracked, NULL);
    }
    const int tw = GetTrackedFrameSize(true), th = GetTrackedFrameSize(false);
    ASSERT_GT(tw, 120) << "the frame grew";
    const std::vector<PointF> outline =
        TurnedFrameCorners((tracked.left + tracked.right) / 2.0, (tracked.top + tracked.bottom) / 2.0, tw, th, 30);
    const std::vector<bool> marked = window.Marked();

    // Along the turned outline the band shows nearly everywhere (a dotted
    // pen); along the upright box, away from the outline, nowhere.
    int onOutline = 0, samples = 0;
    for (int i = 0; i < 4; ++i)
    {
        const PointF a = outline[i], b = outline[(i + 1) % 4];
        for (double t = 0.1; t < 0.91; t += 0.05, ++samples)
            onOutline += MarkedNear(marked, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t) ? 1 : 0;
    }
    EXPECT_GE(onOutline * 10, samples * 9) << onOutline << " of " << samples;
    const PointF box[4] = {{double(tracked.left), double(tracked.top)},
                           {double(tracked.right), double(tracked.top)},
                           {double(tracked.right), double(tracked.bottom)},
                           {double(tracked.left), double(tracked.bottom)}};
    int onBox = 0, boxSamples = 0;
    for (int i = 0; i < 4; ++i)
    {
        const PointF a = box[i], b = box[(i + 1) % 4];
        for (double t = 0.05; t < 0.96; t += 0.05)
        {
            const PointF q = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            double nearest = 1e9;
            for (int k = 0; k < 4; ++k)
                nearest = std::min(nearest, DistanceToSegment(q, outline[k], outline[(k + 1) % 4]));
            if (nearest < 8)
                continue;
            ++boxSamples;
            onBox += MarkedNear(marked, q.x, q.y) ? 1 : 0;
        }
    }
    EXPECT_GE(boxSamples, 20);
    EXPECT_EQ(0, onBox);

    // Each step erased the outline it had drawn: stopped, nothing is left.
    StopRubberBand(window.Get(), &band, TRUE);
    const std::vector<bool> after = window.Marked();
    EXPECT_EQ(0, std::count(after.begin(), after.end(), true));
    BoardResizeState.currentHandle = 0;
}
