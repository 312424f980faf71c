// A page fitted into rectangles of other shapes: where its window and
// viewport go, the ink where the fit puts it, and the board's zoom, offsets,
// current page and the DC's mapping as they were.
#include "BoardFixture.h"

#include "BoardLayers.h"
#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardPageLayer.h"
#include "CurrentPage.h"
#include "FigureRecord.h"
#include "FigureRecords.h"
#include "PageRecord.h"
#include "PictureLoaders.h"
#include "PageToDC.h"
#include "PageTurning.h"
#include "BoardPictureSave.h"
#include "SectionLoaders.h"
#include "Selection.h"
#include "ShapesClipboard.h"
#include "UndoHistory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

namespace {

struct FitCase
{
    const char* name;
    bool hasBounds;
    RECT bounds;
    RECT target; // x, y, width, height
    bool band;
    RECT window, viewport;
};

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string RectText(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

const COLORREF kMarker = RGB(255, 0, 255);

// A 24-bit bitmap filled with the marker colour on a memory DC.
class MarkedBitmap
{
public:
    MarkedBitmap(int width, int height) : width_(width), height_(height)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 24;
        dc_ = CreateCompatibleDC(NULL);
        bmp_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), NULL, 0);
        old_ = SelectObject(dc_, bmp_);
        HBRUSH brush = CreateSolidBrush(kMarker);
        RECT all = {0, 0, width, height};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    ~MarkedBitmap()
    {
        SelectObject(dc_, old_);
        DeleteObject(bmp_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
    // Pixels where some channel differs from other's by more than tolerance.
    int CountDifferences(const MarkedBitmap& other, int tolerance = 32) const
    {
        GdiFlush();
        const int stride = (width_ * 3 + 3) & ~3;
        int count = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
            {
                const BYTE* a = bits_ + y * stride + x * 3;
                const BYTE* b = other.bits_ + y * stride + x * 3;
                if (std::abs(a[0] - b[0]) > tolerance || std::abs(a[1] - b[1]) > tolerance ||
                    std::abs(a[2] - b[2]) > tolerance)
                    ++count;
            }
        return count;
    }
    // Some pixel within 2 of (x, y) is clearly red.
    bool RedNear(int x, int y) const
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
            {
                const COLORREF c = At(x + dx, y + dy);
                if (c != CLR_INVALID && c != kMarker && GetRValue(c) > GetGValue(c) + 80 &&
                    GetRValue(c) > GetBValue(c) + 80)
                    return true;
            }
        return false;
    }

private:
    int width_, height_;
    BYTE* bits_ = nullptr;
    HDC dc_;
    HBITMAP bmp_;
    HGDIOBJ old_;
};

POINT Mapped(const PageFit& fit, int x, int y)
{
    const int ww = fit.window.right - fit.window.left, wh = fit.window.bottom - fit.window.top;
    const int vw = fit.viewport.right - fit.viewport.left, vh = fit.viewport.bottom - fit.viewport.top;
    return {fit.viewport.left + (x - fit.window.left) * vw / ww, fit.viewport.top + (y - fit.window.top) * vh / wh};
}

class PageToDCTest : public BoardTest
{
protected:
    void StartWhiteboard()
    {
        Settings({{"Mode.Transboard", "0"}, {"Pen.Pen1", "0"}, {"Size.Pen1", "5"}, {"Color.Pen1", "255"}});
        StartMainDialog();
        SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(ID_FN_BOARD_MODE, 2), 0);
        ASSERT_EQ(2, GetBoardMode());
    }

    // Strokes, a rectangle, a polyline, a text and a picture with ink over
    // it, none selected.
    void BuildMixedPage(int page)
    {
        DrawLine({100, 120}, {300, 160});
        DrawLine({120, 300}, {500, 260});
        FigureApplyArgs rectArgs;
        ASSERT_GE(gpPageDataManager->m_pFigures->AddFigure(page, RectRecord(FigureRectangle, 600, 100, 760, 220, 3),
                                                           rectArgs),
                  0);
        ASSERT_GE(AddPolylineFigure(*gpPageDataManager, page, {{200, 500}, {320, 420}, {440, 560}}), 0);
        const char text[] = "Parts";
        PageRecord label;
        label.SetTag(FigureText);
        label.SetS16(FIG_TEXT_LEFT, 620);
        label.SetS16(FIG_TEXT_TOP, 400);
        label.SetS16(FIG_TEXT_FONT_HEIGHT, 40);
        label.SetS32(FIG_TEXT_WEIGHT, FW_BOLD);
        label.SetS32(FIG_TEXT_PAYLOAD_LENGTH, static_cast<int32_t>(sizeof text));
        FigureApplyArgs labelArgs;
        labelArgs.payload = text;
        labelArgs.payloadSize = sizeof text;
        ASSERT_GE(gpPageDataManager->m_pFigures->AddFigure(page, label, labelArgs), 0);
        const std::string bmp = MakeBmp("p.bmp", 64);
        ASSERT_TRUE(AddPictureFileAtRect(bmp.c_str(), 300, 600, 428, 728, 1, 0));
        DrawLine({350, 620}, {420, 700}); // ink over the picture
        gpPageDataManager->DeselectAll(page);
    }
};

} // namespace

TEST(PageFitTest, TheWindowCoversTheAreaOrTheObjectsAndKeepsItsShapeInTheTarget)
{
    const FitCase cases[] = {
        {"empty page, same shape", false, {}, {0, 0, 500, 250}, false, {0, 0, 1000, 500}, {0, 0, 500, 250}},
        {"taller target: centred down", false, {}, {10, 20, 400, 400}, false, {0, 0, 1000, 500}, {10, 120, 410, 320}},
        {"wider target: centred across", false, {}, {0, 0, 800, 200}, false, {0, 0, 1000, 500}, {200, 0, 600, 200}},
        {"objects inside the area",
         true,
         {100, 50, 300, 200},
         {0, 0, 500, 250},
         false,
         {0, 0, 1000, 500},
         {0, 0, 500, 250}},
        {"objects wider than the area",
         true,
         {-50, 20, 1950, 480},
         {0, 0, 1000, 250},
         false,
         {-50, 0, 1950, 500},
         {0, 0, 1000, 250}},
        {"objects beyond the area",
         true,
         {200, 100, 2200, 1100},
         {0, 0, 400, 400},
         false,
         {200, 100, 2200, 1100},
         {0, 100, 400, 300}},
        {"page-number band", false, {}, {0, 0, 500, 250}, true, {0, 0, 1000, 500}, {0, 10, 500, 230}},
    };
    for (const FitCase& c : cases)
    {
        const PageFit fit = FitPageIntoRect(c.hasBounds, c.bounds, 1000, 500, c.target.left, c.target.top,
                                            c.target.right, c.target.bottom, c.band);
        EXPECT_TRUE(SameRect(c.window, fit.window)) << c.name << ": " << RectText(fit.window);
        EXPECT_TRUE(SameRect(c.viewport, fit.viewport)) << c.name << ": " << RectText(fit.viewport);
    }
}

TEST_F(PageToDCTest, FitsThePageIntoOtherShapesAndLeavesTheBoardAsItWas)
{
    StartWhiteboard();
    DrawLine({100, 120}, {300, 120});
    RECT bounds;
    ASSERT_TRUE(gpPageDataManager->GetPageBounds(GetPageNumber(), bounds));
    gnScrollX = gnDrawOffsetX = 7;
    gnScrollY = gnDrawOffsetY = 3;
    const int page = GetPageNumber();

    struct Shape
    {
        int width, height, background, grid, band;
    } shapes[] = {
        {800, 200, 0, 0, 0}, {300, 600, 1, 0, 0}, {gnBoardWidth / 4, gnBoardHeight / 4, 0, 1, 1}, {640, 480, 1, 1, 1}};
    for (const Shape& s : shapes)
    {
        const std::string name = std::to_string(s.width) + "x" + std::to_string(s.height);
        MarkedBitmap bmp(s.width + 20, s.height + 20);
        DrawPageToDC(bmp.dc(), page, 10, 10, s.width, s.height, s.background, s.grid, 0, s.band, 0);

        EXPECT_EQ(100, gnZoomPercent) << name;
        EXPECT_EQ(7, gnScrollX) << name;
        EXPECT_EQ(7, gnDrawOffsetX) << name;
        EXPECT_EQ(3, gnScrollY) << name;
        EXPECT_EQ(3, gnDrawOffsetY) << name;
        EXPECT_EQ(page, GetPageNumber()) << name;
        EXPECT_EQ(MM_TEXT, GetMapMode(bmp.dc())) << name;
        POINT org;
        GetViewportOrgEx(bmp.dc(), &org);
        EXPECT_EQ(0, org.x + org.y) << name;

        const PageFit fit =
            FitPageIntoRect(true, bounds, gnBoardWidth, gnBoardHeight, 10, 10, s.width, s.height, s.band != 0);
        const POINT mid = Mapped(fit, 200, 120);
        EXPECT_TRUE(bmp.RedNear(mid.x, mid.y)) << name << " at " << mid.x << "," << mid.y;
        const POINT below = Mapped(fit, 200, 400);
        EXPECT_FALSE(bmp.RedNear(below.x, below.y)) << name;
        // Outside the target nothing changed; inside it the background was
        // painted only when asked.
        EXPECT_EQ(kMarker, bmp.At(2, 2)) << name;
        const bool painted = bmp.At(11, 11 + (s.band ? 12 : 0)) != kMarker;
        EXPECT_EQ(s.background != 0, painted) << name;
    }
}

TEST_F(PageToDCTest, ALoadedPageIsDrawnAndTheCurrentPageComesBack)
{
    StartWhiteboard();
    DrawLine({100, 120}, {300, 120});
    ASSERT_TRUE(NextBoardPage(ghAnnWnd));
    DrawLine({100, 400}, {300, 400});
    ASSERT_TRUE(PreviousBoardPage(ghAnnWnd));
    ASSERT_EQ(1, GetPageNumber());
    DrawLine({500, 200}, {700, 200}); // not saved yet: the save first keeps it

    MarkedBitmap bmp(gnBoardWidth, gnBoardHeight);
    DrawPageToDC(bmp.dc(), 2, 0, 0, gnBoardWidth, gnBoardHeight, 1, 0, 1, 0, 1);

    // Page 2 fits the area at 1:1: its stroke is where it lies on the page.
    EXPECT_TRUE(bmp.RedNear(200, 400));
    EXPECT_FALSE(bmp.RedNear(200, 120));
    EXPECT_EQ(1, GetPageNumber());
    EXPECT_EQ(2, CountLiveStrokes(MainInk(), 1));
}

TEST_F(PageToDCTest, ALoadedPageWithInkAtTheTopLeftEdgeIsDrawnWhereItLies)
{
    StartWhiteboard();
    DrawLine({400, 400}, {500, 400}); // an empty page turns to no new one
    ASSERT_TRUE(NextBoardPage(ghAnnWnd));
    DrawLine({100, 8}, {300, 8});
    DrawLine({8, 300}, {8, 500});
    DrawLine({gnBoardWidth - 60, 600}, {gnBoardWidth - 9, 600});
    ASSERT_TRUE(PreviousBoardPage(ghAnnWnd));

    MarkedBitmap bmp(gnBoardWidth, gnBoardHeight);
    DrawPageToDC(bmp.dc(), 2, 0, 0, gnBoardWidth, gnBoardHeight, 1, 0, 1, 0, 1);

    EXPECT_TRUE(bmp.RedNear(200, 8));
    EXPECT_TRUE(bmp.RedNear(8, 400));
    // Nothing is cut at the other side either.
    EXPECT_TRUE(bmp.RedNear(gnBoardWidth - 11, 600));
}

// A picture of the page shown at the board's size may be the board's kept
// page: it must look as the page drawn afresh does, whatever the board shows
// over it, and never be a kept page older than the page's ink.
TEST_F(PageToDCTest, ABoardSizedPictureIsThePageAsDrawnAndNeverAStaleKeptPage)
{
    StartWhiteboard();
    DrawLine({100, 120}, {300, 120});
    const int page = GetPageNumber();
    const int width = gnBoardWidth, height = gnBoardHeight;

    struct Look
    {
        const char* name;
        int gridShown, frame, gridAsked;
    } looks[] = {{"plain board", 0, 0, 0},
                 {"grid shown, picture without", 1, 0, 0},
                 {"grid shown and asked", 1, 0, 1},
                 {"board frame", 0, 1, 0}};
    for (const Look& look : looks)
    {
        gnGridHori = gnGridVert = look.gridShown;
        gnGridHoriSpace = gnGridVertSpace = 50;
        gWhiteBoardFrame2.Used = look.frame;
        gWhiteBoardFrame2.Size = 8;
        gWhiteBoardFrame2.Color = RGB(0, 200, 0);
        MarkedBitmap board(width, height);
        ComposeOpaquePage(board.dc(), page); // the kept page is current now
        MarkedBitmap picture(width, height);
        DrawPageToDC(picture.dc(), page, 0, 0, width, height, 1, look.gridAsked, 0, 0, 0);
        MarkPageLayerStale();
        MarkedBitmap drawn(width, height);
        DrawPageToDC(drawn.dc(), page, 0, 0, width, height, 1, look.gridAsked, 0, 0, 0);
        EXPECT_TRUE(picture.RedNear(200, 120)) << look.name;
        EXPECT_EQ(0, picture.CountDifferences(drawn)) << look.name;
    }
    gnGridHori = gnGridVert = 0;
    gWhiteBoardFrame2.Used = 0;

    // Ink added with no paint since: the kept page does not hold it yet.
    MarkedBitmap board(width, height);
    ComposeOpaquePage(board.dc(), page);
    for (int i = 0; i <= 10; ++i)
        MainInk()->AddStroke(page, board.dc(), 100 + i * 20, 400, i > 0, i == 10, 0, 1, 0);
    MarkedBitmap picture(width, height);
    DrawPageToDC(picture.dc(), page, 0, 0, width, height, 1, 0, 0, 0, 0);
    EXPECT_TRUE(picture.RedNear(200, 120));
    EXPECT_TRUE(picture.RedNear(200, 400));
}

namespace {

// Draws the picture a part per call, one object a part; the number of calls.
int DrawInParts(PageDrawingSteps& steps, const std::function<void(int)>& between = nullptr)
{
    int calls = 1;
    while (DrawPageToDCStep(steps, 0) == 0)
    {
        if (between)
            between(calls);
        ++calls;
    }
    return calls;
}

} // namespace

// A picture drawn a part at a time (the periodic save draws so, the pen's
// points handled between the parts) is the page drawn at once, pixel for
// pixel, at the board's size and scaled; a page changed between the parts is
// drawn again from its start, so nothing of the page before shows.
TEST_F(PageToDCTest, APictureDrawnInPartsIsThePageDrawnAtOnce)
{
    StartWhiteboard();
    const int page = GetPageNumber();
    BuildMixedPage(page);
    gnGridHori = gnGridVert = 1; // the board's kept page is not the picture
    MarkPageLayerStale();

    const struct
    {
        const char* name;
        int width, height;
    } sizes[] = {{"board size", gnBoardWidth, gnBoardHeight}, {"scaled", 640, 360}};
    int objects = 0; // one object a part at no budget
    for (const auto& size : sizes)
    {
        MarkedBitmap once(size.width, size.height);
        DrawPageToDC(once.dc(), page, 0, 0, size.width, size.height, 1, 0, 0, 0, 0);
        MarkedBitmap parts(size.width, size.height);
        PageDrawingSteps steps = {parts.dc(), page, size.width, size.height, 0, 0, 0, 0};
        objects = DrawInParts(steps);
        EXPECT_GE(objects, 7) << size.name;
        EXPECT_EQ(0, parts.CountDifferences(once, 0)) << size.name;
        EXPECT_EQ(100, gnZoomPercent) << size.name;
    }

    const int width = gnBoardWidth, height = gnBoardHeight;
    auto addStroke = [page](int y) {
        for (int i = 0; i <= 10; ++i)
            MainInk()->AddStroke(page, nullptr, 100 + i * 20, y, i > 0, i == 10, 0, 1, 0);
    };
    // A stroke added on top after the first parts joins the drawing.
    {
        MarkedBitmap parts(width, height);
        PageDrawingSteps steps = {parts.dc(), page, width, height, 0, 0, 0, 0};
        const int calls = DrawInParts(steps, [&](int call) {
            if (call == 3)
                addStroke(800);
        });
        EXPECT_EQ(objects + 1, calls) << "nothing drawn twice";
        MarkedBitmap once(width, height);
        DrawPageToDC(once.dc(), page, 0, 0, width, height, 1, 0, 0, 0, 0);
        EXPECT_EQ(0, parts.CountDifferences(once, 0));
        EXPECT_TRUE(parts.RedNear(200, 800));
    }
    // A stroke drawn in the first parts hidden, and one added: drawn again
    // from the start, without the hidden one.
    MarkedBitmap parts(width, height);
    PageDrawingSteps steps = {parts.dc(), page, width, height, 0, 0, 0, 0};
    const int calls = DrawInParts(steps, [&](int call) {
        if (call != 4)
            return;
        MainInk()->GetStroke(page, 0)->m_bExists = 0;
        addStroke(900);
    });
    EXPECT_GT(calls, objects + 1);
    MarkedBitmap once(width, height);
    DrawPageToDC(once.dc(), page, 0, 0, width, height, 1, 0, 0, 0, 0);
    EXPECT_EQ(0, parts.CountDifferences(once, 0));
    EXPECT_FALSE(parts.RedNear(200, 140));
    EXPECT_TRUE(parts.RedNear(200, 900));

    // Nothing is drawn while the pointer is down: the picture is given up.
    MarkedBitmap held(width, height);
    PageDrawingSteps heldSteps = {held.dc(), page, width, height, 0, 0, 0, 0};
    BoardPointerState.pointerDown = 1;
    EXPECT_EQ(-1, DrawPageToDCStep(heldSteps, 0));
    BoardPointerState.pointerDown = 0;
    EXPECT_EQ(kMarker, held.At(200, 900));
    gnGridHori = gnGridVert = 0;
}

// The periodic save's picture, drawn in parts on the board's thread for the
// worker, is the file a save on the board's own thread writes, byte for byte.
TEST_F(PageToDCTest, APageSavedFromTheWorkerIsThePictureSavedOnTheBoardsThread)
{
    StartWhiteboard();
    const int page = GetPageNumber();
    BuildMixedPage(page);
    gnGridHori = gnGridVert = 1; // the board's kept page is not the picture
    MarkPageLayerStale();
    TempFolder folder;
    const CString here = folder / "here.bmp", worker = folder / "worker.bmp";
    ASSERT_NE(0, SavePageAsPictureFile(ghAnnWnd, here, page, gnBoardWidth, gnBoardHeight, 0));
    std::atomic<int> result{-1};
    std::thread saver([&] { result = SavePageAsPictureFile(ghAnnWnd, worker, page, gnBoardWidth, gnBoardHeight, 0); });
    PumpMessagesUntil([&] { return result != -1; }, 60000);
    saver.join();
    gnGridHori = gnGridVert = 0;
    ASSERT_NE(0, result.load());
    const std::string a = TempFolder::ReadFile(here), b = TempFolder::ReadFile(worker);
    EXPECT_GT(a.size(), 1000000u);
    EXPECT_TRUE(a == b) << a.size() << " and " << b.size() << " bytes";
}

namespace {

// The board's kept page, copied out.
void CopyKeptPage(MarkedBitmap& to)
{
    HGDIOBJ old = SelectObject(gPageLayer.dc, gPageLayer.bitmap);
    BitBlt(to.dc(), 0, 0, gnBoardWidth, gnBoardHeight, gPageLayer.dc, 0, 0, SRCCOPY);
    SelectObject(gPageLayer.dc, old);
}

COLORREF KeptPixel(POINT at)
{
    HGDIOBJ old = SelectObject(gPageLayer.dc, gPageLayer.bitmap);
    const COLORREF c = GetPixel(gPageLayer.dc, at.x, at.y);
    SelectObject(gPageLayer.dc, old);
    return c;
}

void SetKeptPixel(POINT at, COLORREF c)
{
    HGDIOBJ old = SelectObject(gPageLayer.dc, gPageLayer.bitmap);
    SetPixelV(gPageLayer.dc, at.x, at.y, c);
    SelectObject(gPageLayer.dc, old);
}

void SelectIn(int page, RECT area)
{
    gpPageDataManager->DeselectAll(page);
    HRGN region = CreateRectRgnIndirect(&area);
    RECT box;
    HitTestObjects(*gpPageDataManager, page, region, &box, true, false, area.right, area.bottom);
    DeleteObject(region);
}

} // namespace

// A change of some objects (an undone paste, objects taken away or added) is
// drawn again on the kept page only where those objects were and are, and the
// board then shows, pixel for pixel, the page drawn afresh; a change of the
// view draws the page whole.
TEST_F(PageToDCTest, AChangeOfSomeObjectsIsDrawnAgainOnlyWhereTheyAreAndAsTheWholePage)
{
    StartWhiteboard();
    const int page = GetPageNumber();
    BuildMixedPage(page);
    // A pixel far from every object: a redraw of the whole page paints it over.
    const POINT probe = {gnBoardWidth - 3, gnBoardHeight - 3};
    const COLORREF probeColour = RGB(1, 2, 3);

    const struct
    {
        const char* name;
        std::function<void()> before; // made and shown before the page is kept
        std::function<void()> change;
        bool narrowed;
    } steps[] = {
        {"paste undone",
         [page] {
             SelectIn(page, RECT{0, 0, 800, 800});
             DuplicateSelection();
         },
         [] { UndoGroup(); }, true},
        {"a stroke, a figure and the picture taken away", nullptr,
         [page] {
             MainInk()->GetStroke(page, 0)->m_bExists = 0;
             gpPageDataManager->m_pFigures->GetPageList(page)->GetHead()->m_bExists = 0;
             gpPageDataManager->m_pImages->GetPageList(page)->GetHead()->m_bExists = 0;
         },
         true},
        {"a stroke added", nullptr,
         [page] {
             for (int i = 0; i <= 10; ++i)
                 MainInk()->AddStroke(page, nullptr, 700 + i * 20, 650, i > 0, i == 10, 0, 1, 0);
         },
         true},
        {"zoomed", nullptr, [page] { gpPageDataManager->SetZoom(page, 0, 0, 150, 0); }, false},
    };
    for (const auto& step : steps)
    {
        if (step.before)
            step.before();
        MarkPageLayerStale();
        RedrawBoard(ghAnnWnd, false);
        const COLORREF under = KeptPixel(probe);
        SetKeptPixel(probe, probeColour);
        step.change();
        RedrawBoard(ghAnnWnd, false);
        EXPECT_EQ(step.narrowed, KeptPixel(probe) == probeColour) << step.name;
        SetKeptPixel(probe, under);

        MarkedBitmap kept(gnBoardWidth, gnBoardHeight);
        CopyKeptPage(kept);
        MarkPageLayerStale();
        RedrawBoard(ghAnnWnd, false);
        MarkedBitmap whole(gnBoardWidth, gnBoardHeight);
        CopyKeptPage(whole);
        EXPECT_EQ(0, kept.CountDifferences(whole, 0)) << step.name;
    }
    gpPageDataManager->ResetZoom();
}
