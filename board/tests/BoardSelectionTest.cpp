// Selection of the board's objects on the real board window: what rubber
// bands and lassos take in both selection modes, counts and boxes, the handle
// under the pointer with its cursor, the hover answer, and the XOR frame and
// outlines, which drawn twice leave the pixels as they were.
#include "BoardFixture.h"

#include "BoardStartup.h"
#include "BoardValues.h"
#include "FigureRecord.h"
#include "FigureRecords.h"
#include "HeldValues.h"
#include "PageRecord.h"
#include "PolylineFigure.h"
#include "Selection.h"
#include "SelectionMarkers.h"
#include "Trackers.h"

#include <set>
#include <string>
#include <vector>

namespace {

HGLOBAL MakeDib(int w, int h)
{
    const int stride = (w * 3 + 3) & ~3;
    HGLOBAL block = GlobalAlloc(GHND, 40 + static_cast<SIZE_T>(stride) * h);
    auto* info = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    info->biSize = 40;
    info->biWidth = w;
    info->biHeight = h;
    info->biPlanes = 1;
    info->biBitCount = 24;
    GlobalUnlock(block);
    return block;
}

// A white memory surface the XOR feedback is drawn on.
class Surface
{
public:
    Surface(int w, int h) : w_(w), h_(h)
    {
        HDC screen = GetDC(NULL);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(NULL, screen);
        old_ = SelectObject(dc_, bitmap_);
        RECT all = {0, 0, w, h};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Surface()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> out;
        out.reserve(static_cast<size_t>(w_) * h_);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                out.push_back(GetPixel(dc_, x, y));
        return out;
    }
    int ChangedIn(const std::vector<COLORREF>& before, const RECT& area) const
    {
        int n = 0;
        const std::vector<COLORREF> now = Pixels();
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += now[static_cast<size_t>(y) * w_ + x] != before[static_cast<size_t>(y) * w_ + x];
        return n;
    }

private:
    int w_, h_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

} // namespace

// The main dialog and its board start once for the suite (each start costs
// about two seconds); every test begins on an empty page with nothing
// selected and the settings the start-up read.
class SelectionTest : public ::testing::Test
{
protected:
    struct Started
    {
        KeptSettingsFile settings;
        TempFolder work;
        BoardStateGuard guard;
        HeldValues held;
        CVextrumDlg* dlg = NULL;
        int selectMode = 2;
        BoardSelectionValues selection = {};
    };

    static void SetUpTestSuite()
    {
        ImagingSession::Start();
        s_ = new Started;
        s_->held.Hold(gstrWorkFolder);
        BoardStateGuard::Reset();
        gnBoardLeft = gnBoardTop = gnBoardWidth = gnBoardHeight = 0;
        gstrWorkFolder = s_->work.Slashed().c_str();
        ClearPictureCache();
        SetToolType(0);
        gbMovieSheet = 0;
        IniWriteString("Mode", "Transboard", "0");
        ResetSectionLoaders();
        for (int& first : gnSectionFirstLoad)
            first = 0;
        s_->dlg = new CVextrumDlg(NULL);
        s_->dlg->Create(CVextrumDlg::IDD);
        s_->selectMode = gBoardStart.selectMode;
        s_->selection = BoardSelectionState;
    }

    static void TearDownTestSuite()
    {
        if (s_->dlg != NULL)
        {
            s_->dlg->DestroyWindow();
            delete s_->dlg;
        }
        DestroyAnnWindow();
        ClearPictureCache();
        s_->held.PutBack();
        delete s_;
        s_ = nullptr;
        ImagingSession::Stop();
    }

    void SetUp() override
    {
        ASSERT_NE(nullptr, ghAnnWnd);
        ASSERT_NE(nullptr, gpPageDataManager);
        ASSERT_EQ(WhiteBoard, GetBoardMode());
        gpPageDataManager->ClearAll();
        gBoardStart.selectMode = s_->selectMode;
        BoardSelectionState = s_->selection;
        ASSERT_EQ(15, BoardSelectionState.selectableKinds);
        page_ = GetPageNumber();
        gSelection = SelectionValues{0, 0};
        SelectionRect() = RECT{0, 0, 0, 0};
    }

    CPageDataManager& Board() { return *gpPageDataManager; }

    CInkStroke* AddStroke(const std::vector<POINT>& points)
    {
        CInkStrokePage& ink = *Board().m_pInk;
        for (size_t i = 0; i < points.size(); ++i)
        {
            const bool last = i + 1 == points.size();
            const int move = (i == 0 || last) ? 0 : 1;
            ink.AddStroke(page_, nullptr, points[i].x, points[i].y, move, last ? 1 : 0, 0, 1, 0);
        }
        return ink.GetStroke(page_, ink.GetCount(page_) - 1);
    }
    // A horizontal stroke from (x0, y) to (x1, y), a point every 10 px.
    CInkStroke* AddHorizontalStroke(int x0, int x1, int y)
    {
        std::vector<POINT> pts;
        for (int x = x0; x <= x1; x += 10)
            pts.push_back({x, y});
        return AddStroke(pts);
    }
    CCanvasFigure* AddFigure(const PageRecord& record)
    {
        FigureApplyArgs args;
        const int n = Board().m_pFigures->AddFigure(page_, record, args);
        // A new figure comes selected.
        Board().DeselectAll(page_);
        return n >= 0 ? Board().m_pFigures->GetFigure(page_, n) : nullptr;
    }
    CCanvasImage* AddPicture(int l, int t, int r, int b)
    {
        HGLOBAL dib = MakeDib(r - l, b - t);
        PictureSetup a;
        a.pictureData = dib;
        a.left = l;
        a.top = t;
        a.right = r;
        a.bottom = b;
        a.placement = PlaceGivenRect;
        const int n = Board().m_pImages->AddImage(page_, a);
        GlobalFree(dib);
        return n >= 0 ? Board().m_pImages->GetImage(page_, n) : nullptr;
    }

    // Selects with a rectangular band (board pixels) in the mode given.
    int Band(int mode, RECT r, RECT* box = nullptr, bool includeLocked = false)
    {
        gBoardStart.selectMode = mode;
        Board().DeselectAll(page_);
        HRGN region = CreateRectRgn(r.left, r.top, r.right, r.bottom);
        const int n = HitTestObjects(Board(), page_, region, box, false, includeLocked, -1, -1);
        DeleteObject(region);
        return n;
    }

    int page_ = 0;
    static inline Started* s_ = nullptr;
};

// ---------------------------------------------------------------------------
// Region tests

TEST_F(SelectionTest, BandsTakeObjectsByTheirOutlineInEachMode)
{
    CCanvasFigure* line = AddFigure(LineRecord(DbsCIDLine, 100, 100, 200, 100));
    CInkStroke* stroke = AddHorizontalStroke(100, 200, 300);
    CCanvasFigure* rect = AddFigure(RectRecord(FigureRectangle, 100, 500, 200, 560, 1, 0));
    CCanvasFigure* ellipse = AddFigure(EllipseRecord(FigureEllipse, 400, 130, 50, 30, 1));
    CCanvasImage* picture = AddPicture(400, 300, 700, 600);
    ASSERT_TRUE(line && stroke && rect && ellipse && picture);

    struct Case
    {
        const char* name;
        int mode;
        RECT band;
        std::set<std::string> taken;
    };
    const std::vector<Case> cases = {
        {"band over the line's end, touching", 2, {180, 90, 260, 110}, {"line"}},
        {"band over the line's end, wholly inside", 1, {180, 90, 260, 110}, {}},
        {"band around the line", 1, {90, 90, 210, 110}, {"line"}},
        {"band across the stroke, touching", 2, {150, 290, 160, 310}, {"stroke"}},
        {"band across the stroke, wholly inside", 1, {150, 290, 160, 310}, {}},
        {"band around the stroke", 1, {90, 290, 210, 310}, {"stroke"}},
        {"band around the stroke, touching", 2, {90, 290, 210, 310}, {"stroke"}},
        // A band's right and bottom edges are outside it.
        {"band ending on the stroke's last point", 1, {90, 290, 200, 310}, {}},
        {"band ending on the stroke's line", 1, {90, 290, 210, 300}, {}},
        {"band ending just past the stroke", 1, {90, 290, 201, 301}, {"stroke"}},
        {"band ending on the stroke's first point, touching", 2, {50, 290, 100, 310}, {}},
        {"band ending just past its first point, touching", 2, {50, 290, 101, 310}, {"stroke"}},
        {"band beside the stroke's end, touching", 2, {201, 290, 260, 310}, {}},
        {"band inside a large picture, touching", 2, {450, 350, 650, 550}, {}},
        {"band inside a large picture, wholly inside", 1, {450, 350, 650, 550}, {}},
        {"band over the picture's left edge", 2, {380, 400, 420, 420}, {"picture"}},
        {"band around the picture", 1, {390, 290, 710, 610}, {"picture"}},
        {"band inside the rectangle figure", 2, {120, 510, 180, 550}, {}},
        {"band over the rectangle's top edge", 2, {140, 490, 160, 510}, {"rect"}},
        {"band on the ellipse's right end", 2, {440, 120, 460, 140}, {"ellipse"}},
        {"band in the ellipse's middle", 2, {390, 120, 410, 140}, {}},
        {"band around the ellipse", 1, {340, 90, 460, 170}, {"ellipse"}},
        {"band around everything", 1, {0, 0, 800, 700}, {"line", "stroke", "rect", "ellipse", "picture"}},
    };
    for (const Case& c : cases)
    {
        const int n = Band(c.mode, c.band);
        std::set<std::string> taken;
        if (line->m_bSelected)
            taken.insert("line");
        if (stroke->m_bSelected)
            taken.insert("stroke");
        if (rect->m_bSelected)
            taken.insert("rect");
        if (ellipse->m_bSelected)
            taken.insert("ellipse");
        if (picture->m_bSelected)
            taken.insert("picture");
        EXPECT_EQ(c.taken, taken) << c.name;
        // A lone stroke counts as two objects.
        EXPECT_EQ(static_cast<int>(c.taken.size() + c.taken.count("stroke")), n) << c.name;
    }
}

TEST_F(SelectionTest, LassoRegionsTakeWhatTheyTouchOrEnclose)
{
    CCanvasFigure* line = AddFigure(LineRecord(DbsCIDLine, 100, 100, 200, 100));
    CInkStroke* stroke = AddHorizontalStroke(300, 400, 100);
    ASSERT_TRUE(line && stroke);
    // A triangle whose tip reaches over the line's left end only.
    const POINT tip[3] = {{60, 60}, {120, 100}, {60, 140}};
    // A triangle around the stroke.
    const POINT around[3] = {{280, 60}, {460, 100}, {280, 140}};
    struct Case
    {
        const POINT* lasso;
        int mode;
        bool line, stroke;
    } cases[] = {{tip, 2, true, false}, {tip, 1, false, false}, {around, 1, false, true}, {around, 2, false, true}};
    for (const Case& c : cases)
    {
        gBoardStart.selectMode = c.mode;
        Board().DeselectAll(page_);
        HRGN region = CreatePolygonRgn(c.lasso, 3, ALTERNATE);
        HitTestObjects(Board(), page_, region, nullptr, false, false, -1, -1);
        DeleteObject(region);
        EXPECT_EQ(c.line, line->m_bSelected != 0) << c.mode;
        EXPECT_EQ(c.stroke, stroke->m_bSelected != 0) << c.mode;
    }
}

TEST_F(SelectionTest, RegionPrimitivesDecideTinyShapesByTheirFirstCorner)
{
    HRGN region = CreateRectRgn(100, 100, 200, 200);
    for (int mode : {1, 2})
    {
        gBoardStart.selectMode = mode;
        // Opposite corners at most 1 px apart: the first corner alone decides.
        EXPECT_EQ(1, TestRegionRotatedRect(region, RECT{150, 150, 151, 151}, 0, 5)) << mode;
        EXPECT_EQ(0, TestRegionRotatedRect(region, RECT{99, 99, 100, 100}, 0, 5)) << mode;
        EXPECT_EQ(1, TestRegionSegment(region, 150, 150, 151, 149, 5)) << mode;
        EXPECT_EQ(0, TestRegionEllipse(region, 0, 150, 150, 10, 5)) << mode;
    }
    // A square turned by 45 degrees reaches into the region with its corner,
    // the same square unturned does not.
    gBoardStart.selectMode = 2;
    const RECT square = {30, 130, 90, 190};
    EXPECT_EQ(0, TestRegionRotatedRect(region, square, 0, 5));
    EXPECT_EQ(1, TestRegionRotatedRect(region, square, 45, 5));
    // Undecided segments: wholly outside in mode 2, all inside in mode 1.
    EXPECT_EQ(-1, TestRegionSegment(region, 0, 0, 50, 0, 5));
    gBoardStart.selectMode = 1;
    EXPECT_EQ(1, TestRegionSegment(region, 110, 110, 190, 110, 5));
    DeleteObject(region);
}

// An upright box against a band: wholly inside is taken and wholly outside
// is not in either mode; one across the band's edge (the edge's last pixel
// row or column is outside) is taken only when touching is enough.
TEST_F(SelectionTest, UprightBoxesAgainstABandInsideOutsideAndAcrossItsEdges)
{
    HRGN band = CreateRectRgn(100, 100, 200, 200);
    struct Case
    {
        RECT box;
        int touching, inside; // the answers in modes 2 and 1
    } cases[] = {
        {{100, 100, 199, 199}, 1, 1}, {{120, 130, 160, 170}, 1, 1}, {{160, 170, 120, 130}, 1, 1},
        {{20, 20, 99, 99}, 0, 0},     {{200, 120, 260, 160}, 0, 0}, {{120, 200, 160, 260}, 0, 0},
        {{150, 150, 200, 180}, 1, 0}, {{60, 120, 140, 160}, 1, 0},  {{50, 50, 250, 250}, 0, 0},
    };
    for (const Case& c : cases)
    {
        gBoardStart.selectMode = 2;
        EXPECT_EQ(c.touching, TestRegionRotatedRect(band, c.box, 0, 5)) << c.box.left << "," << c.box.top;
        gBoardStart.selectMode = 1;
        EXPECT_EQ(c.inside, TestRegionRotatedRect(band, c.box, 0, 5)) << c.box.left << "," << c.box.top;
    }
    DeleteObject(band);
}

// ---------------------------------------------------------------------------
// Counts and boxes

TEST_F(SelectionTest, CountsAndBoxesOfASelection)
{
    CInkStroke* dot1 = AddStroke({{100, 100}});
    CInkStroke* dot2 = AddStroke({{110, 105}});
    CCanvasFigure* locked = AddFigure(RectRecord(FigureRectangle, 300, 300, 400, 400, 1, 0));
    ASSERT_TRUE(dot1 && dot2 && locked);
    locked->m_bLocked = 1;

    // Two dots: their box widened to 50 x 50 from its top-left corner.
    RECT box;
    EXPECT_EQ(2, Band(2, RECT{90, 90, 120, 120}, &box));
    gBoardStart.selectMode = 2;
    EXPECT_EQ(2, HitTestObjects(Board(), page_, NULL, &box, true, true, 0, 0));
    EXPECT_EQ(100, box.left);
    EXPECT_EQ(100, box.top);
    EXPECT_EQ(150, box.right);
    EXPECT_EQ(150, box.bottom);
    // Without the minimum, right and bottom are the last pixel inside.
    HitTestObjects(Board(), page_, NULL, &box, false, true, 0, 0);
    EXPECT_EQ(109, box.right);
    EXPECT_EQ(104, box.bottom);

    // One stroke counts two.
    EXPECT_EQ(2, Band(2, RECT{95, 95, 105, 102}));
    EXPECT_TRUE(dot1->m_bSelected);
    EXPECT_FALSE(dot2->m_bSelected);

    // A locked figure is never taken by a band, unless asked for.
    EXPECT_EQ(0, Band(1, RECT{250, 250, 450, 450}));
    EXPECT_FALSE(locked->m_bSelected);
    EXPECT_EQ(1, Band(1, RECT{250, 250, 450, 450}, &box, true));
    EXPECT_EQ(300, box.left);
    EXPECT_EQ(399, box.right);

    // Selection mode 0 takes and counts nothing.
    EXPECT_EQ(0, Band(0, RECT{0, 0, 800, 700}));
    EXPECT_FALSE(dot1->m_bSelected);
}

TEST_F(SelectionTest, ObjectsOfHiddenLayersAndErasedStrokesAreNotTaken)
{
    CInkStroke* stroke = AddHorizontalStroke(100, 200, 100);
    CCanvasFigure* line = AddFigure(LineRecord(DbsCIDLine, 100, 200, 200, 200));
    ASSERT_TRUE(stroke && line);
    stroke->m_nLayerBits = 2;
    line->m_nLayer = 2;
    HeldValues mask;
    mask.Hold(BoardSelectionState.visibleLayerMask, 1);
    EXPECT_EQ(0, Band(2, RECT{0, 0, 400, 400}));
    mask.PutBack();
    stroke->ErasePoints();
    EXPECT_EQ(1, Band(2, RECT{0, 0, 400, 400}));
    EXPECT_FALSE(stroke->m_bSelected);
    EXPECT_TRUE(line->m_bSelected);
}

// ---------------------------------------------------------------------------
// Handles and cursors

TEST_F(SelectionTest, ObjectHandlesByKind)
{
    const RECT r = {100, 100, 300, 200};
    const POINT none = {-1000, -1000};
    struct Case
    {
        int kind, x, y, style;
        POINT leader;
        int handle;
        const char* name;
    };
    const std::vector<Case> cases = {
        {FigureRectangle, 100, 100, 0, none, SelHandleTopLeft, "top-left corner"},
        {FigureRectangle, 300, 100, 0, none, SelHandleTopRight, "top-right corner"},
        {FigureRectangle, 300, 200, 0, none, SelHandleBottomRight, "bottom-right corner"},
        {FigureRectangle, 100, 200, 0, none, SelHandleBottomLeft, "bottom-left corner"},
        {FigureRectangle, 150, 100, 0, none, SelHandleTop, "top edge"},
        {FigureRectangle, 250, 200, 0, none, SelHandleBottom, "bottom edge"},
        {FigureRectangle, 105, 130, 0, none, SelHandleLeft, "left edge"},
        {FigureRectangle, 295, 170, 0, none, SelHandleRight, "right edge"},
        {FigureRectangle, 200, 150, 0, none, SelHandleMove, "inside"},
        {FigureRectangle, 400, 150, 0, none, SelHandleNone, "outside"},
        {FigureRectangle, 200, 150, 1, none, SelHandleMove, "no handles: inside moves"},
        {FigureRectangle, 100, 100, 1, none, SelHandleNone, "no handles: no corner"},
        {FigureText, 100, 100, 0, none, SelHandleNone, "text: no corner"},
        {FigureText, 150, 150, 0, none, SelHandleMove, "text: inside moves"},
        {FigureTextBox, 150, 100, 0, none, SelHandleMove, "note: border moves"},
        {FigureTextBox, 200, 100, 0, none, SelHandleTop, "note: middle of the top"},
        {FigureTextBox, 300, 150, 0, none, SelHandleRight, "note: middle of the right"},
        {FigureTextBox, 300, 200, 0, none, SelHandleBottomRight, "note: corner"},
        {FigureRectangle, 302, 98, 0, {310, 90}, SelHandleLeaderEnd, "leader end over a corner"},
        {FigureText, 500, 500, 0, {505, 495}, SelHandleNone, "text: no leader handle"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.handle, HitTestObjectHandles(r, c.x, c.y, c.leader, c.style, true, c.kind, false)) << c.name;
}

TEST_F(SelectionTest, HandleUnderThePointerSetsItsCursor)
{
    CCanvasFigure* line = AddFigure(LineRecord(DbsCIDLine, 100, 100, 300, 100));
    CCanvasFigure* rect = AddFigure(RectRecord(FigureRectangle, 400, 400, 600, 500, 1, 0));
    ASSERT_TRUE(line && rect);
    const HCURSOR nesw = ghStandardCursors[STD_CURSOR_SIZE_NESW];
    const HCURSOR all = ghStandardCursors[STD_CURSOR_SIZE_ALL];
    const HCURSOR nwse = ghStandardCursors[STD_CURSOR_SIZE_NWSE];
    ASSERT_TRUE(nesw && all && nwse);

    line->SetSelected(1);
    struct Case
    {
        int x, y, handle;
        HCURSOR cursor;
    } lineCases[] = {{110, 105, SelHandleLeft, nesw}, {290, 95, SelHandleRight, nesw}, {200, 102, SelHandleMove, all}};
    for (const Case& c : lineCases)
    {
        SetCursor(NULL);
        EXPECT_EQ(c.handle, HitTestSelectionAtPoint(Board(), page_, c.x, c.y, true)) << c.x;
        EXPECT_EQ(c.handle, gSelection.lastHandle);
        EXPECT_EQ(c.cursor, GetCursor()) << c.x;
    }
    EXPECT_EQ(0, HitTestSelectionAtPoint(Board(), page_, 200, 160, true));

    Board().DeselectAll(page_);
    rect->SetSelected(1);
    SetCursor(NULL);
    EXPECT_EQ(SelHandleBottomRight, HitTestSelectionAtPoint(Board(), page_, 600, 500, true));
    EXPECT_EQ(nwse, GetCursor());
    // The "edit" label of a selected sticky note, where the frame drawing left it.
    gnSelectionLabelNoteId = 7;
    grcSelectionLabel = RECT{480, 430, 520, 470};
    EXPECT_EQ(SelHandleEditLabel, HitTestSelectionAtPoint(Board(), page_, 500, 450, true));
    EXPECT_EQ(ghStandardCursors[STD_CURSOR_HAND], GetCursor());
    gnSelectionLabelNoteId = 0;
    SetRectEmpty(&grcSelectionLabel);
    // A locked selection offers no handle.
    rect->m_bLocked = 1;
    EXPECT_EQ(0, HitTestSelectionAtPoint(Board(), page_, 600, 500, true));
    EXPECT_EQ(0, gSelection.lastHandle);
}

TEST_F(SelectionTest, SeveralObjectsOfferCornersAndMoveOnly)
{
    CInkStroke* top = AddHorizontalStroke(100, 200, 100);
    CInkStroke* bottom = AddHorizontalStroke(100, 200, 200);
    CCanvasFigure* between = AddFigure(RectRecord(FigureRectangle, 130, 130, 170, 170, 1, 0));
    ASSERT_TRUE(top && bottom && between);
    top->SetSelected(true);
    bottom->SetSelected(true);
    RECT box;
    ASSERT_EQ(2, HitTestObjects(Board(), page_, NULL, &box, false, true, 0, 0));
    EXPECT_EQ(199, box.right);
    SelectionRect() = box;
    EXPECT_FALSE(IsSelectionResizable(Board(), page_));
    EXPECT_EQ(0, SelectionHasEdgeHandles(Board(), page_));
    struct Case
    {
        int x, y, handle;
    } cases[] = {
        {box.left + 11, box.top, SelHandleTopLeft},
        {box.right, box.top - 11, SelHandleTopRight},
        {box.right, box.bottom, SelHandleBottomRight},
        {box.left, box.bottom + 5, SelHandleBottomLeft},
        {(box.left + box.right) / 2, box.top, SelHandleMove}, // no edge handles
        {box.left + 12, box.top + 40, SelHandleMove},         // nothing under the pointer
        {150, 130, SelHandleNone},                            // an unselected object under the pointer
        {box.right + 20, box.bottom + 20, SelHandleNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.handle, HitTestSelectionAtPoint(Board(), page_, c.x, c.y, true)) << c.x << "," << c.y;
    RECT multi;
    ASSERT_TRUE(GetMultiSelectionRect(Board(), page_, multi));
    EXPECT_TRUE(EqualRect(&multi, &box));
}

TEST_F(SelectionTest, HoverFindsObjectsUnderThePointer)
{
    AddFigure(RectRecord(FigureRectangle, 100, 100, 200, 200, 1, 0));
    AddHorizontalStroke(300, 400, 100);
    EXPECT_EQ(1, HoverTest(Board(), page_, 100, 150, 0));
    EXPECT_EQ(1, HoverTest(Board(), page_, 350, 100, 1));
    EXPECT_EQ(0, HoverTest(Board(), page_, 350, 100, -1));
    EXPECT_EQ(0, HoverTest(Board(), page_, 600, 600, 0));
    // The kind under a point: stroke 3, figure 1, none 0.
    EXPECT_EQ(3, HitTestKind(Board(), page_, 350, 100, false, 0));
    EXPECT_EQ(1, HitTestKind(Board(), page_, 100, 150, false, 0));
    EXPECT_EQ(0, HitTestKind(Board(), page_, 100, 150, true, 0));
    EXPECT_EQ(-1, HitTestKind(Board(), page_, 600, 600, false, 10));
}

// Where a stroke, two rectangles and a picture lie under the point, the
// highest level with a hit decides; within a level the stroke comes before
// the figures (the last of them in the chain), the figures before the
// picture.
TEST_F(SelectionTest, KindUnderAPointComesFromTheTopmostLevel)
{
    CInkStroke* stroke = AddHorizontalStroke(60, 140, 150);
    CCanvasFigure* first = AddFigure(RectRecord(FigureRectangle, 100, 100, 200, 200));
    CCanvasFigure* second = AddFigure(RectRecord(FigureRectangle, 100, 120, 180, 180));
    CCanvasImage* picture = AddPicture(90, 140, 120, 170);
    ASSERT_TRUE(stroke != nullptr && first != nullptr && second != nullptr && picture != nullptr);
    struct Case
    {
        int stroke, first, second, picture; // levels
        int kind, index;
    } cases[] = {
        {1, 1, 1, 1, 3, 0}, {1, 2, 2, 1, 1, 1}, {1, 3, 2, 1, 1, 0},
        {1, 2, 2, 3, 2, 0}, {4, 2, 2, 3, 3, 0}, {1, 1, 1, 2, 2, 0},
    };
    for (const Case& c : cases)
    {
        stroke->m_nZIndex = c.stroke;
        first->m_nZOrder = c.first;
        second->m_nZOrder = c.second;
        picture->m_nZIndex = c.picture;
        EXPECT_EQ(c.kind, HitTestKind(Board(), page_, 100, 150, false, 0))
            << c.stroke << c.first << c.second << c.picture;
        EXPECT_EQ(c.index, HitTestKind(Board(), page_, 100, 150, false, 10))
            << c.stroke << c.first << c.second << c.picture;
    }
    // Only the selected ones count when asked: the lower rectangle.
    stroke->m_nZIndex = 4;
    first->m_nZOrder = second->m_nZOrder = 2;
    first->SetSelected(1);
    EXPECT_EQ(1, HitTestKind(Board(), page_, 100, 150, true, 0));
    EXPECT_EQ(0, HitTestKind(Board(), page_, 100, 150, true, 10));
}

// ---------------------------------------------------------------------------
// Feedback

TEST_F(SelectionTest, FrameOfSeveralObjectsShowsAndHidesByMode)
{
    AddHorizontalStroke(100, 200, 100);
    AddHorizontalStroke(100, 200, 150);
    RECT box;
    ASSERT_EQ(2, Band(2, RECT{0, 0, 400, 400}, &box));
    SelectionRect() = box;
    Surface s(400, 300);
    const std::vector<COLORREF> blank = s.Pixels();
    const RECT all = {0, 0, 400, 300};
    const RECT topLeft = {box.left - 8, box.top - 8, box.left + 6, box.top + 6};
    const RECT topMiddle = {(box.left + box.right) / 2 - 3, box.top - 8, (box.left + box.right) / 2 + 3, box.top - 2};

    // Mode 0 shows it: corner handles, and no edge handles for several objects.
    DrawSelectionHandles(Board(), page_, s.dc(), 1, 0);
    EXPECT_EQ(1, gSelection.frameShown);
    EXPECT_GT(s.ChangedIn(blank, topLeft), 0);
    EXPECT_EQ(0, s.ChangedIn(blank, topMiddle));
    const std::vector<COLORREF> shown = s.Pixels();
    // Mode 0 again redraws it in place.
    DrawSelectionHandles(Board(), page_, s.dc(), 1, 0);
    EXPECT_EQ(0, s.ChangedIn(shown, all));
    // Mode 10 hides it, and a second hide leaves the pixels alone.
    DrawSelectionHandles(Board(), page_, s.dc(), 0, 10);
    EXPECT_EQ(0, gSelection.frameShown);
    EXPECT_EQ(0, s.ChangedIn(blank, all));
    DrawSelectionHandles(Board(), page_, s.dc(), 0, 10);
    EXPECT_EQ(0, s.ChangedIn(blank, all));

    // After a full redraw the frame is known to be gone: mode 2 forgets it,
    // and the next mode-0 call draws it instead of erasing it.
    DrawSelectionHandles(Board(), page_, s.dc(), 1, 1);
    Surface fresh(400, 300);
    DrawSelectionHandles(Board(), page_, fresh.dc(), 0, 2);
    DrawSelectionHandles(Board(), page_, fresh.dc(), 1, 0);
    EXPECT_EQ(0, fresh.ChangedIn(shown, all));

    // Without a DC only the state changes; with nothing selected show does nothing.
    DrawSelectionHandles(Board(), page_, NULL, 0, 0);
    EXPECT_EQ(0, gSelection.frameShown);
    Board().DeselectAll(page_);
    DrawSelectionHandles(Board(), page_, NULL, 1, 0);
    EXPECT_EQ(0, gSelection.frameShown);
}

TEST_F(SelectionTest, SingleFigureFrameHasEdgeHandles)
{
    CCanvasFigure* rect = AddFigure(RectRecord(FigureRectangle, 100, 100, 300, 200, 1, 0));
    ASSERT_NE(nullptr, rect);
    rect->SetSelected(1);
    EXPECT_EQ(1, SelectionHasEdgeHandles(Board(), page_));
    Surface s(400, 300);
    const std::vector<COLORREF> blank = s.Pixels();
    rect->DrawSelectionMark(s.dc());
    const RECT topMiddle = {195, 95, 205, 101};
    EXPECT_GT(s.ChangedIn(blank, topMiddle), 0);
    rect->EraseSelectionMark(s.dc(), 1);
    EXPECT_EQ(0, s.ChangedIn(blank, RECT{0, 0, 400, 300}));
}

TEST_F(SelectionTest, OutlinesOfIdenticalStrokesAreDrawnOnce)
{
    const std::vector<POINT> path = {{50, 50}, {100, 80}, {150, 60}, {200, 120}};
    CInkStroke* a = AddStroke(path);
    ASSERT_NE(nullptr, a);
    a->SetSelected(true);
    Surface one(300, 200);
    const std::vector<COLORREF> blank = one.Pixels();
    DrawSelectionOutlines(Board(), page_, one.dc(), nullptr, nullptr, 0);
    const RECT all = {0, 0, 300, 200};
    ASSERT_GT(one.ChangedIn(blank, all), 0);

    CInkStroke* b = AddStroke(path);
    ASSERT_NE(nullptr, b);
    b->SetSelected(true);
    Surface two(300, 200);
    DrawSelectionOutlines(Board(), page_, two.dc(), nullptr, nullptr, 0);
    EXPECT_EQ(0, two.ChangedIn(one.Pixels(), all));
    // Drawn again, the outlines are taken away.
    DrawSelectionOutlines(Board(), page_, two.dc(), nullptr, nullptr, 0);
    EXPECT_EQ(0, two.ChangedIn(blank, all));
}

TEST_F(SelectionTest, OutlinesFollowTheNewRectangleAndStopAtThePointLimit)
{
    std::vector<POINT> pts;
    for (int i = 0; i < 1500; ++i)
        pts.push_back({10 + (i % 2), 10 + i / 10});
    pts.back() = {500, 500};
    CInkStroke* s = AddStroke(pts);
    ASSERT_NE(nullptr, s);
    ASSERT_GT(s->GetPointCount(), kOutlinePointLimit);
    int count = 0;
    EXPECT_EQ(kOutlinePointLimit, DrawStrokeSelectionOutline(*s, NULL, nullptr, nullptr, 0));
    const POINT* table = GetOutlineTable(count);
    EXPECT_EQ(kOutlinePointLimit, count);
    // The far last point is beyond the limit: the outline shows the first points only.
    for (int i = 0; i < count; ++i)
        EXPECT_LT(table[i].x, 100);

    // Mapped from one rectangle to one twice as wide and moved right.
    CInkStroke* line = AddStroke({{100, 100}, {150, 100}, {200, 100}});
    ASSERT_NE(nullptr, line);
    const RECT from = {100, 100, 200, 200}, to = {300, 100, 500, 200};
    ASSERT_EQ(3, DrawStrokeSelectionOutline(*line, NULL, &from, &to, 0));
    table = GetOutlineTable(count);
    const int half = (line->m_nPenWidth * 100 / 100 + 1) / 2;
    EXPECT_EQ(300 + half, table[0].x);
    EXPECT_EQ(400 + half, table[1].x);
    EXPECT_EQ(500 + half, table[2].x);
    EXPECT_EQ(100 + half, table[2].y);
}

TEST_F(SelectionTest, DeselectingInTheWindowForgetsTheFrame)
{
    AddHorizontalStroke(100, 200, 100);
    CCanvasFigure* rect = AddFigure(RectRecord(FigureRectangle, 300, 300, 400, 400, 1, 0));
    ASSERT_NE(nullptr, rect);
    RECT box;
    ASSERT_EQ(3, Band(2, RECT{0, 0, 500, 500}, &box));
    SelectionRect() = box;
    HDC dc = GetDC(ghAnnWnd);
    DrawSelectionHandles(Board(), page_, dc, 1, 1);
    ReleaseDC(ghAnnWnd, dc);
    ASSERT_EQ(1, gSelection.frameShown);
    Roles::Board().DeselectAllInWindow(page_);
    EXPECT_EQ(0, gSelection.frameShown);
    EXPECT_EQ(0, Board().GetSelectedCount(page_));
    EXPECT_EQ(0, Roles::Board().CountSelectedObjects(page_, 0));

    rect->SetSelected(1);
    Roles::Board().DeselectPagesInWindow(gpPageDataManager, page_);
    EXPECT_FALSE(rect->m_bSelected);
}

TEST_F(SelectionTest, OutlineBandShowsTheSelectionWhereTheBandLies)
{
    CInkStroke* a = AddStroke({{50, 50}, {100, 80}, {150, 60}});
    CCanvasFigure* rect = AddFigure(RectRecord(FigureRectangle, 60, 100, 140, 150, 1, 0));
    ASSERT_TRUE(a && rect);
    RECT box;
    ASSERT_EQ(3, Band(2, RECT{0, 0, 300, 200}, &box));
    SelectionRect() = box;
    RECT moved = box;
    OffsetRect(&moved, 60, 20);

    // What the painter draws for the band at the selection and after a move.
    Surface here(300, 250), there(300, 250);
    DrawSelectionOutlines(Board(), page_, here.dc(), &box, &box, 0);
    DrawSelectionOutlines(Board(), page_, there.dc(), &box, &moved, 0);
    ASSERT_GT(there.ChangedIn(here.Pixels(), RECT{0, 0, 300, 250}), 0);

    Surface band(300, 250);
    StartSelectionOutlineBand();
    DrawSelectionOutlineBand(band.dc());
    EXPECT_EQ(0, band.ChangedIn(here.Pixels(), RECT{0, 0, 300, 250}));
    SetRubberBandRect(ghAnnWnd, &gSelectionOutlineBand, moved, band.dc());
    EXPECT_EQ(0, band.ChangedIn(there.Pixels(), RECT{0, 0, 300, 250}));
    gSelectionOutlineBand.shown = 0;
}

TEST_F(SelectionTest, PictureAndInkSelectionsByKind)
{
    CCanvasImage* picture = AddPicture(400, 300, 700, 600);
    CInkStroke* stroke = AddHorizontalStroke(100, 200, 100);
    ASSERT_TRUE(picture && stroke);
    Board().DeselectAll(page_);
    picture->SetSelected(1);
    struct Case
    {
        int x, y, handle;
    } cases[] = {{700, 600, SelHandleBottomRight},
                 {400, 450, SelHandleLeft},
                 {550, 450, SelHandleMove},
                 {800, 450, SelHandleNone}};
    for (const Case& c : cases)
        EXPECT_EQ(c.handle, HitTestSelectionAtPoint(Board(), page_, c.x, c.y, true)) << c.x;
    // Handles switched off: the picture only moves.
    EXPECT_EQ(SelHandleMove, HitTestSelectionAtPoint(Board(), page_, 550, 450, false));
    EXPECT_EQ(SelHandleNone, HitTestSelectionAtPoint(Board(), page_, 700, 600, false));

    // A selected stroke under the pointer drags the ink.
    Board().DeselectAll(page_);
    stroke->SetSelected(true);
    const RECT none = {0, 0, 0, 0};
    EXPECT_EQ(SelHandleStrokeDrag,
              HitTestSelectionByKind(Board(), page_, true, none, 150, 101, POINT{-1000, -1000}, 0));
    EXPECT_EQ(ghStandardCursors[STD_CURSOR_SIZE_ALL], GetCursor());
    EXPECT_EQ(SelHandleNone, HitTestSelectionByKind(Board(), page_, true, none, 150, 160, POINT{-1000, -1000}, 0));
}

TEST_F(SelectionTest, PolylineVerticesAreHandles)
{
    const int n = AddPolylineFigure(Board(), page_, {{100, 400}, {200, 450}, {300, 400}});
    ASSERT_GE(n, 0);
    Board().m_pFigures->GetFigure(page_, n)->SetSelected(1);

    SetCursor(NULL);
    EXPECT_EQ(POLYLINE_VERTEX_HANDLE, HitTestSelectionAtPoint(Board(), page_, 203, 447, true));
    EXPECT_EQ(ghStandardCursors[STD_CURSOR_SIZE_NESW], GetCursor());
    // Between the vertices the line moves it; handles off, a vertex does too.
    EXPECT_EQ(SelHandleMove, HitTestSelectionAtPoint(Board(), page_, 150, 425, true));
    EXPECT_EQ(SelHandleMove, HitTestSelectionAtPoint(Board(), page_, 203, 447, false));
    EXPECT_EQ(SelHandleNone, HitTestSelectionAtPoint(Board(), page_, 200, 300, true));
}
