// Painting the real board window: the deferred paint and its delays, paints
// held while painting is off, the kept page layer and what makes it stale,
// the whiteboard's background, grid, frame and zoom label read back from the
// window and the layers, the layer bitmap table, the zoom animation and its
// collapsed rectangles.
#include "BoardFixture.h"

#include "BoardGlass.h"
#include "BoardLayers.h"
#include "BoardPageLayer.h"
#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardValues.h"
#include "BoardTimers.h"
#include "CanvasFigure.h"
#include "CanvasFigurePage.h"
#include "FigureRecord.h"
#include "FigureRecords.h"
#include "MainDialogToolbar.h"
#include "MainToolbar.h"
#include "MiniDlg.h"
#include "NullRoles.h"
#include "PageRecord.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

const int kWidth = 240;
const int kHeight = 180;

// Counts the model's page drawings: each drawing of a page with objects asks
// once whether a slide show runs.
class CountingController : public NullMainController
{
public:
    int asked = 0;
    bool IsSlideShowActive() override
    {
        ++asked;
        return false;
    }
};

// Pumps the board's messages for ms milliseconds.
void PumpFor(DWORD ms)
{
    const DWORD start = GetTickCount();
    do
    {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    } while (GetTickCount() - start < ms);
}

void AddStroke(int page, int x, int y)
{
    CInkStrokePage& ink = *gpPageDataManager->m_pInk;
    for (int i = 0; i < 10; ++i)
        ink.AddStroke(page, nullptr, x + i * 4, y + i * 2, i == 0 || i == 9 ? 0 : 1, i == 9 ? 1 : 0, 0, 0, 0);
}

COLORREF LayerPixel(const BoardBufferLayer& layer, int x, int y)
{
    HGDIOBJ old = SelectObject(layer.dc, layer.bitmap);
    const COLORREF c = GetPixel(layer.dc, x, y);
    SelectObject(layer.dc, old);
    return c;
}

COLORREF WindowPixel(int x, int y)
{
    HDC dc = GetDC(ghAnnWnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(ghAnnWnd, dc);
    return c;
}

} // namespace

class BoardPaintTest : public BoardTest
{
protected:
    void TearDown() override
    {
        Roles::SetController(gpMainDlg);
        BoardTest::TearDown();
    }

    // The board in the mode asked for, small, shown, with its layers.
    void StartBoard(int mode)
    {
        Settings({{"Mode.Transboard", mode == WhiteBoard ? "0" : "1"}});
        StartMainDialog();
        SendAnnCommand(ID_FN_BOARD_MODE, mode, 0);
        SetPageNumber(1);
        Roles::Board().SetAnnotationWindowRect(0, 0, kWidth, kHeight);
        Roles::Board().CreateLayerBuffers();
        ShowBoardWindow(ghAnnWnd);
        SetToolType(203);
        PumpFor(100);
        // The tool bar's watches ask the controller too; only the board's
        // page drawings are counted here.
        if (CTbDlg* bar = Toolbar())
            for (UINT id : {TIMER_TB_SLIDESHOW_WATCH, TIMER_TB_SLIDESHOW_STATE, TIMER_TB_RAISE_OVER_OFFICE,
                            TIMER_TB_RAISE, TIMER_TB_FOCUS_SLIDESHOW, TIMER_TB_REFRESH_STATE})
                bar->KillTimer(id);
        Roles::SetController(&counter_);
    }

    // Model page drawings during one paint served at once (the opaque board).
    int PaintNow()
    {
        const int before = counter_.asked;
        SendMessageA(ghAnnWnd, WM_PAINT, 0, 0);
        PumpFor(60);
        return counter_.asked - before;
    }

    CountingController counter_;
};

TEST_F(BoardPaintTest, TransparentBoardCoalescesPaintsAfterTheDelay)
{
    StartBoard(TransBoard);
    AddStroke(1, 20, 20);
    counter_.asked = 0;
    for (int i = 0; i < 3; ++i)
    {
        SendMessageA(ghAnnWnd, WM_PAINT, 0, 0);
        PumpFor(100);
    }
    EXPECT_EQ(0, counter_.asked) << "drawn before the delay ran out";
    EXPECT_EQ(1, gbPaintPending);
    PumpFor(250);
    EXPECT_EQ(0, counter_.asked) << "the last paint restarts the delay";
    PumpFor(900);
    EXPECT_EQ(1, counter_.asked);
    EXPECT_EQ(0, gbPaintPending);

    // A longer delay counts for the next paint only.
    gnPaintDelay = 2000;
    SendMessageA(ghAnnWnd, WM_PAINT, 0, 0);
    EXPECT_EQ(500, gnPaintDelay);
    PumpFor(700);
    EXPECT_EQ(1, counter_.asked);
    SendMessageA(ghAnnWnd, WM_PAINT, 0, 0);
    PumpFor(1100);
    EXPECT_EQ(2, counter_.asked);
}

TEST_F(BoardPaintTest, OpaqueBoardPaintsAtOnceAndKeepsAnUnchangedPage)
{
    StartBoard(WhiteBoard);
    AddStroke(1, 20, 20);
    AddStroke(2, 40, 40);
    EXPECT_EQ(1, PaintNow());
    EXPECT_EQ(0, PaintNow()) << "an unchanged page is drawn from the model again";

    // Each change makes the next paint draw the page from the model once.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a stroke added", [] { AddStroke(1, 60, 30); }},
        {"a stroke moved", [] { gpPageDataManager->m_pInk->GetStroke(1, 0)->GetPoints()[3].x += 5; }},
        {"the zoom", [] { gnZoomPercent = 150; }},
        {"the scroll position", [] { gnScrollX = gnDrawOffsetX = 12; }},
        {"the background colour", [] { gWhiteboardColor = RGB(200, 230, 200); }},
        {"the grid spacing", [] { gnGridHoriSpace = 25; }},
        {"the frame", [] { gWhiteBoardFrame2.Used = !gWhiteBoardFrame2.Used; }},
        {"the page shown", [] { SetPageNumber(2); }},
        {"the drawing area",
         [] {
             Roles::Board().SetAnnotationWindowRect(0, 0, kWidth + 20, kHeight);
             Roles::Board().CreateLayerBuffers();
         }},
    };
    for (const auto& change : changes)
    {
        change.second();
        EXPECT_EQ(1, PaintNow()) << change.first;
        EXPECT_EQ(0, PaintNow()) << change.first;
    }

    // What leaves the page as it looks keeps the page: the selection is
    // marked over the copy.
    SetPageNumber(1);
    PaintNow();
    const std::vector<std::pair<const char*, std::function<void()>>> kept = {
        {"a stroke selected", [] { gpPageDataManager->m_pInk->GetStroke(1, 0)->SetSelected(true); }},
        {"the selection cleared", [] { gpPageDataManager->DeselectAll(1); }},
    };
    for (const auto& change : kept)
    {
        change.second();
        EXPECT_EQ(0, PaintNow()) << change.first;
    }
}

namespace {

// A 32-bit picture of the board's size, rows from the top.
BITMAPINFO BoardSizedTopDown()
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = kWidth;
    bi.bmiHeader.biHeight = -kHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    return bi;
}

// A layer's pixels, row by row from the top.
std::vector<uint32_t> LayerPixels(const BoardBufferLayer& layer)
{
    const BITMAPINFO bi = BoardSizedTopDown();
    std::vector<uint32_t> out(static_cast<size_t>(kWidth) * kHeight);
    HGDIOBJ old = SelectObject(layer.dc, layer.bitmap);
    HDC mem = CreateCompatibleDC(layer.dc);
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(layer.dc, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ oldCopy = SelectObject(mem, copy);
    BitBlt(mem, 0, 0, kWidth, kHeight, layer.dc, 0, 0, SRCCOPY);
    GdiFlush();
    const uint32_t* px = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = px[i] & 0xFFFFFF;
    SelectObject(mem, oldCopy);
    DeleteObject(copy);
    DeleteDC(mem);
    SelectObject(layer.dc, old);
    return out;
}

size_t CountDiffering(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}

} // namespace

// A drag's first step makes the page without the selection and the page with
// the selection over it from the kept page, drawing only the selection's part
// again: the two buffers hold what drawing the whole page twice gives, with
// ink under and over the selection, a rectangle in it and ink far from it.
TEST_F(BoardPaintTest, SelectionPassesFromTheKeptPageMatchTheWholePageDrawnTwice)
{
    StartBoard(WhiteBoard);
    const int page = 1;
    CPageDataManager& board = *gpPageDataManager;
    AddStroke(page, 30, 30);   // under the selection, not taken
    AddStroke(page, 40, 34);   // taken
    AddStroke(page, 150, 120); // far from it
    FigureApplyArgs args;
    ASSERT_GE(board.m_pFigures->AddFigure(page, RectRecord(FigureRectangle, 35, 25, 70, 60, 3), args), 0);
    AddStroke(page, 36, 40); // over the selection, not taken
    board.DeselectAll(page);
    board.m_pInk->GetStroke(page, 1)->SetSelected(true);
    board.m_pFigures->GetFigure(page, 0)->SetSelected(1);

    // Out of date, the kept page is not used and the buffers stay as they are.
    const std::vector<uint32_t> before = LayerPixels(BoardBuffers.second);
    EXPECT_FALSE(DrawSelectionPassesFromLayer(page));
    EXPECT_EQ(0u, CountDiffering(before, LayerPixels(BoardBuffers.second)));

    PaintNow();
    counter_.asked = 0;
    ASSERT_TRUE(DrawSelectionPassesFromLayer(page));
    const std::vector<uint32_t> without = LayerPixels(BoardBuffers.back);
    const std::vector<uint32_t> with = LayerPixels(BoardBuffers.second);
    board.RedrawBoard(page, 1, 0);
    const std::vector<uint32_t> wholeWithout = LayerPixels(BoardBuffers.back);
    const std::vector<uint32_t> wholeWith = LayerPixels(BoardBuffers.second);
    EXPECT_EQ(0u, CountDiffering(without, wholeWithout));
    EXPECT_EQ(0u, CountDiffering(with, wholeWith));
    EXPECT_GT(CountDiffering(wholeWithout, wholeWith), 100u) << "the selection shows in the second buffer only";
    const uint32_t paper = wholeWithout[static_cast<size_t>(kWidth) * 5 + 5];
    EXPECT_NE(paper, wholeWithout[static_cast<size_t>(kWidth) * 124 + 158]) << "the far ink stays";
}

// A zoom draws the page for its new view once: the board keeps that drawing
// and its next paint shows it without drawing the page again, as drawing it
// then would.
TEST_F(BoardPaintTest, ZoomDrawsThePageOnceForItsNewView)
{
    StartBoard(WhiteBoard);
    AddStroke(1, 20, 20);
    AddStroke(1, 100, 90);
    PaintNow();
    gpPageDataManager->SetZoom(1, 0, 0, 150, 0);
    EXPECT_EQ(0, PaintNow()) << "the page drawn again after the zoom";
    const std::vector<uint32_t> kept = LayerPixels(BoardBuffers.third);
    MarkPageLayerStale();
    EXPECT_EQ(1, PaintNow());
    const std::vector<uint32_t> drawn = LayerPixels(BoardBuffers.third);
    EXPECT_EQ(0u, CountDiffering(kept, drawn));
    const uint32_t paper = drawn[static_cast<size_t>(kWidth) * 3 + 3];
    EXPECT_GT(std::count_if(drawn.begin(), drawn.end(), [paper](uint32_t p) { return p != paper; }), 100)
        << "the ink and the zoom label show";
}

namespace {

// The page drawn whole from the model, as the kept layer is when it draws the
// page whole: the whiteboard, then every object.
std::vector<uint32_t> PageDrawnWhole(int page)
{
    const BITMAPINFO bi = BoardSizedTopDown();
    HDC mem = CreateCompatibleDC(NULL);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(mem, bitmap);
    PaintWhiteboardBackground(mem);
    gpPageDataManager->DrawPageObjects(page, mem, 1, 0, 0);
    GdiFlush();
    std::vector<uint32_t> out(static_cast<size_t>(kWidth) * kHeight);
    const uint32_t* px = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = px[i] & 0xFFFFFF;
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    return out;
}

CInkStroke* LastStroke(int page)
{
    CInkStrokePage& ink = *gpPageDataManager->m_pInk;
    return ink.GetStroke(page, ink.GetCount(page) - 1);
}

} // namespace

// The kept page follows the page's changes without drawing it whole, and
// after each change holds what drawing the page whole gives: a stroke put
// above everything is drawn alone over it, one put under others redraws its
// area, a step taken back puts back the pixels it covered, and a zoom back to
// the view it left takes the picture kept of it; a stale layer keeps nothing.
TEST_F(BoardPaintTest, KeptPageFollowsChangesAsTheWholePageDrawnShowsThem)
{
    StartBoard(WhiteBoard);
    // Smoothed edges show an object drawn twice over itself.
    BoardDrawState.antiAlias = 1;
    BoardDrawState.antiAliasType = 1;
    const int page = 1;
    CPageDataManager& board = *gpPageDataManager;
    AddStroke(page, 20, 20);
    AddStroke(page, 100, 90);
    FigureApplyArgs args;
    ASSERT_GE(board.m_pFigures->AddFigure(page, RectRecord(FigureRectangle, 50, 20, 110, 70, 3), args), 0);
    EXPECT_EQ(1, PaintNow());
    CInkStroke* taken = nullptr;
    CInkStroke* kept = nullptr;
    // Each step with the page drawings it may take: one for a change drawn
    // again, none for one whose pixels were kept.
    struct Step
    {
        const char* what;
        std::function<void()> change;
        int drawings;
    };
    const std::vector<Step> steps = {
        {"a stroke written over the rectangle", [&] { AddStroke(page, 60, 30); }, 1},
        {"a stroke put under the rectangle",
         [&] {
             AddStroke(page, 70, 40);
             LastStroke(page)->m_nZIndex = 0;
         },
         1},
        {"that stroke taken away (its pixels kept)", [&] { LastStroke(page)->m_bExists = 0; }, 0},
        {"the first stroke taken away",
         [&] {
             taken = board.m_pInk->GetStroke(page, 0);
             taken->m_bExists = 0;
         },
         1},
        {"that step taken back", [&] { taken->m_bExists = 1; }, 0},
        {"and made again", [&] { taken->m_bExists = 0; }, 0},
        {"another stroke written across the first one's place",
         [&] {
             AddStroke(page, 24, 26);
             kept = LastStroke(page);
         },
         1},
        // The pixels kept of the first stroke lie under a layer changed since.
        {"the first stroke brought back", [&] { taken->m_bExists = 1; }, 1},
        {"the last stroke taken away", [&] { kept->m_bExists = 0; }, 1},
        {"and brought back", [&] { kept->m_bExists = 1; }, 0},
        // Written strokes taken back one after the other as an undo takes
        // them (every point erased), and made again.
        {"a stroke written", [&] { AddStroke(page, 30, 120); }, 1},
        {"another one written apart from it", [&] { AddStroke(page, 120, 150); }, 1},
        {"the second taken back", [&] { board.m_pInk->ErasePoints(page, board.m_pInk->GetCount(page) - 1); }, 0},
        {"the first taken back", [&] { board.m_pInk->ErasePoints(page, board.m_pInk->GetCount(page) - 2); }, 0},
        {"the first made again", [&] { board.m_pInk->UnerasePoints(page, board.m_pInk->GetCount(page) - 2); }, 0},
        {"the second made again", [&] { board.m_pInk->UnerasePoints(page, board.m_pInk->GetCount(page) - 1); }, 0},
        {"a zoom to 150 %", [&] { board.SetZoom(page, 0, 0, 150, 0); }, 1},
        {"and back to the view it left", [&] { board.SetZoom(page, 0, 0, 100, 0); }, 0},
        {"the zoom to 150 % again", [&] { board.SetZoom(page, 0, 0, 150, 0); }, 0},
        {"back on a layer marked stale",
         [&] {
             MarkPageLayerStale();
             board.SetZoom(page, 0, 0, 100, 0);
         },
         1},
    };
    for (const Step& step : steps)
    {
        const int before = counter_.asked;
        step.change();
        PaintNow();
        EXPECT_EQ(step.drawings, counter_.asked - before) << step.what;
        const std::vector<uint32_t> shown = LayerPixels(gPageLayer);
        EXPECT_EQ(0u, CountDiffering(shown, PageDrawnWhole(page))) << step.what;
    }
}

namespace {

// Deferred paints delivered to the board.
int gDeferredPaints = 0;

LRESULT CALLBACK CountDeferredPaints(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->hwnd == ghAnnWnd && msg->message == WM_TIMER &&
        msg->wParam == TIMER_ANN_REDRAW_PAGE)
        ++gDeferredPaints;
    return CallNextHookEx(NULL, code, wParam, lParam);
}

} // namespace

TEST_F(BoardPaintTest, WindowMovedOverTheWhiteboardGivesOneRedrawEachTime)
{
    StartBoard(WhiteBoard);
    AddStroke(1, 20, 20);
    HWND other = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE | SS_BLACKRECT, 400, 400, 60, 40,
                                 NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, other);
    PumpFor(100);
    HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, CountDeferredPaints, NULL, GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    gDeferredPaints = 0;
    // Wine keeps each window's picture and does not ask the board to paint
    // what another window uncovers; the program's own helper asks the
    // windows under the uncovered place, as the system does on Windows.
    const int moves = 4;
    for (int i = 0; i < moves; ++i)
    {
        SetWindowPos(other, HWND_TOPMOST, 20 + 30 * i, 30, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        PumpFor(80);
        RECT left;
        GetWindowRect(other, &left);
        SetWindowPos(other, HWND_TOPMOST, 400, 400, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        RedrawWindowsInRect(left.left, left.top, left.right, left.bottom);
        PumpFor(80);
    }
    UnhookWindowsHookEx(hook);
    DestroyWindow(other);
    EXPECT_EQ(moves, gDeferredPaints);
    EXPECT_EQ(gWhiteboardColor, WindowPixel(25, 35)) << "what the window covered is painted again";
}

TEST_F(BoardPaintTest, PaintWhilePaintingIsOffIsHeldAndServedLater)
{
    StartBoard(WhiteBoard);
    AddStroke(1, 20, 20);
    counter_.asked = 0;
    SetBoardPaintEnabled(0);
    InvalidateRect(ghAnnWnd, NULL, FALSE);
    PumpFor(100);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(ghAnnWnd, &update, FALSE)) << "the region stays invalid: WM_PAINT comes back at once";
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, ghAnnWnd, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    EXPECT_EQ(0, counter_.asked);

    SetBoardPaintEnabled(1);
    PumpFor(100);
    EXPECT_EQ(1, counter_.asked);
}

TEST_F(BoardPaintTest, WhiteboardShowsBackgroundGridFrameAndZoomLabel)
{
    StartBoard(WhiteBoard);
    const COLORREF background = gWhiteboardColor;
    RedrawBoard(ghAnnWnd, false);
    const BoardBufferLayer& third = BoardBuffers.third;
    EXPECT_EQ(background, LayerPixel(third, 5, 5));
    EXPECT_NE(background, LayerPixel(third, 10, 5)) << "vertical grid line every 10 pixels";
    EXPECT_NE(background, LayerPixel(third, 5, 20)) << "horizontal grid line every 10 pixels";
    EXPECT_EQ(background, WindowPixel(5, 5));
    EXPECT_EQ(LayerPixel(third, 10, 5), WindowPixel(10, 5));

    gnGridVert = 0;
    gWhiteBoardFrame2 = BoardFrameSettings{1, RGB(255, 0, 0), 7, R2_COPYPEN};
    RedrawBoard(ghAnnWnd, false);
    EXPECT_EQ(background, LayerPixel(third, 30, 15)) << "no vertical lines";
    EXPECT_EQ(RGB(255, 0, 0), LayerPixel(third, 1, 50));
    EXPECT_EQ(RGB(255, 0, 0), WindowPixel(kWidth - 2, 50));
    gWhiteBoardFrame2.Used = 0;
    gnGridHori = 0;

    // The zoom label: none at 100, the zoom at 150 (SetZoom repaints).
    auto labelPixels = [&](const BoardBufferLayer& layer) {
        int n = 0;
        for (int y = kHeight / 2; y < kHeight; y += 2)
            for (int x = kWidth / 2; x < kWidth; x += 2)
                n += LayerPixel(layer, x, y) != background ? 1 : 0;
        return n;
    };
    RedrawBoard(ghAnnWnd, false);
    EXPECT_EQ(0, labelPixels(third));
    gpPageDataManager->SetZoom(1, 0, 0, 150, 0);
    EXPECT_GT(labelPixels(BoardBuffers.back), 0);
    RedrawBoard(ghAnnWnd, false);
    EXPECT_GT(labelPixels(third), 0);
}

TEST_F(BoardPaintTest, LayerBitmapsAreRecordedAndFreed)
{
    StartBoard(WhiteBoard);
    for (int n = 1; n <= 4; ++n)
    {
        const BoardBufferLayer* layer = GetBoardLayer(n);
        ASSERT_NE(nullptr, layer);
        ASSERT_NE(nullptr, layer->dc) << n;
        EXPECT_TRUE(IsLayerBitmapRecorded(layer->bitmap)) << n;
        BITMAP info = {};
        ASSERT_TRUE(GetObjectA(layer->bitmap, sizeof info, &info));
        EXPECT_EQ(kWidth, info.bmWidth);
        EXPECT_EQ(kHeight, info.bmHeight);
        EXPECT_EQ(32, info.bmBitsPixel);
    }
    const int layers = GetLayerBitmapCount();

    HDC screen = GetDC(NULL);
    HBITMAP extra = CreateLayerBitmap(screen, 30, 20);
    ReleaseDC(NULL, screen);
    ASSERT_NE(nullptr, extra);
    EXPECT_EQ(layers + 1, GetLayerBitmapCount());
    HDC memory = CreateCompatibleDC(NULL);
    HGDIOBJ old = SelectObject(memory, extra);
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(memory, 3, 3)) << "a new layer is opaque white";
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteLayerBitmap(extra);
    EXPECT_EQ(layers, GetLayerBitmapCount());
    EXPECT_FALSE(IsLayerBitmapRecorded(extra));
    BITMAP gone;
    EXPECT_EQ(0, GetObjectA(extra, sizeof gone, &gone)) << "the bitmap is freed";
    HBITMAP stranger = CreateBitmap(2, 2, 1, 32, NULL);
    DeleteLayerBitmap(stranger);
    EXPECT_EQ(layers, GetLayerBitmapCount());
    DeleteObject(stranger);

    // A drawing area that cannot have layers leaves them null.
    Roles::Board().SetAnnotationWindowRect(0, 0, 0, 0);
    Roles::Board().CreateLayerBuffers();
    EXPECT_EQ(nullptr, BoardBuffers.back.dc);
    EXPECT_EQ(nullptr, BoardBuffers.back.bitmap);
    RedrawBoard(ghAnnWnd, false);

    // The board's end frees every record, its layers and the rest.
    screen = GetDC(NULL);
    HBITMAP left = CreateLayerBitmap(screen, 8, 8);
    ReleaseDC(NULL, screen);
    StopMainDialog();
    DestroyAnnWindow();
    EXPECT_EQ(0, GetLayerBitmapCount());
    EXPECT_EQ(0, GetObjectA(left, sizeof gone, &gone));
}

TEST_F(BoardPaintTest, RedrawBoardDrawsNothingWithoutToolOrInTheMovieSheet)
{
    StartBoard(WhiteBoard);
    AddStroke(1, 20, 20);
    RedrawBoard(ghAnnWnd, false);
    counter_.asked = 0;
    gWhiteboardColor = RGB(10, 20, 30);
    SetToolType(202);
    RedrawBoard(ghAnnWnd, false);
    SetToolType(203);
    SetBoardMode(MovieBoard);
    RedrawBoard(ghAnnWnd, false);
    EXPECT_EQ(0, counter_.asked);
    SetBoardMode(WhiteBoard);
    RedrawBoard(ghAnnWnd, false);
    EXPECT_EQ(1, counter_.asked);
}

namespace {

// The places and shows a window went through while a recorder was on it.
struct WindowMoves
{
    HWND hwnd = NULL;
    WNDPROC proc = nullptr;
    std::vector<int> lefts;
    int hides = 0;
};
WindowMoves gMoves[2];

LRESULT CALLBACK RecordMoves(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowMoves& m = gMoves[0].hwnd == hwnd ? gMoves[0] : gMoves[1];
    if (message == WM_WINDOWPOSCHANGED)
    {
        const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if ((pos->flags & SWP_NOMOVE) == 0)
            m.lefts.push_back(pos->x);
        if ((pos->flags & SWP_HIDEWINDOW) != 0)
            ++m.hides;
    }
    return CallWindowProcA(m.proc, hwnd, message, wParam, lParam);
}

} // namespace

TEST_F(BoardPaintTest, DesktopSnapshotLeavesTheToolbarOrTheMiniToolbarOutAndPutsItBack)
{
    StartBoard(TransBoard);
    CTbDlg& bar = *Toolbar();
    ASSERT_NE(nullptr, bar.MiniToolbar());
    CMiniDlg& mini = *bar.MiniToolbar();
    CreateDesktopSnapshotDC();
    HWND windows[2] = {bar.GetSafeHwnd(), mini.GetSafeHwnd()};
    for (int i = 0; i < 2; ++i)
    {
        gMoves[i] = WindowMoves();
        gMoves[i].hwnd = windows[i];
        gMoves[i].proc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(windows[i], GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordMoves)));
    }

    // The full tool bar is parked off screen for the snapshot and comes back
    // to its place.
    bar.ShowWithCompanions(SW_SHOW);
    SetWindowPos(bar.GetSafeHwnd(), HWND_TOPMOST, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RECT before;
    GetWindowRect(bar.GetSafeHwnd(), &before);
    gMoves[0].lefts.clear();
    SetDesktopSnapshotAllowed(1);
    CaptureDesktopSnapshot(0);
    EXPECT_TRUE(HasDesktopSnapshot());
    EXPECT_EQ((std::vector<int>{TOOLBAR_PARK_X, 30}), gMoves[0].lefts);
    RECT after;
    GetWindowRect(bar.GetSafeHwnd(), &after);
    EXPECT_TRUE(EqualRect(&before, &after)) << after.left << "," << after.top;
    EXPECT_TRUE(IsWindowVisible(bar.GetSafeHwnd()));

    // In the mini tool bar's place the mini tool bar is hidden for it and
    // raised again; the hidden full tool bar stays where and as it is.
    bar.ShowWithCompanions(SW_HIDE);
    bar.SwitchToMiniToolbar(0);
    ASSERT_TRUE(IsWindowVisible(mini.GetSafeHwnd()));
    gMoves[0].lefts.clear();
    gMoves[1].hides = 0;
    SetDesktopSnapshotAllowed(1);
    CaptureDesktopSnapshot(0);
    EXPECT_EQ(1, gMoves[1].hides);
    EXPECT_TRUE(IsWindowVisible(mini.GetSafeHwnd()));
    EXPECT_TRUE(gMoves[0].lefts.empty());
    EXPECT_FALSE(IsWindowVisible(bar.GetSafeHwnd()));

    // A hidden tool bar without the mini one is not shown by being parked.
    mini.ShowWindow(SW_HIDE);
    SetDesktopSnapshotAllowed(1);
    CaptureDesktopSnapshot(0);
    EXPECT_TRUE(gMoves[0].lefts.empty());
    EXPECT_FALSE(IsWindowVisible(bar.GetSafeHwnd()));

    for (int i = 0; i < 2; ++i)
        SetWindowLongPtrA(windows[i], GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gMoves[i].proc));
    if (!gbAeroGlassUsed)
        FreeDesktopSnapshot();
}

TEST(BoardPaintGeometry, CollapsedRectOverItsAnchors)
{
    const RECT r = {10, 20, 30, 60};
    const struct
    {
        short anchor;
        RECT want;
    } cases[] = {
        {1, {20, 40, 21, 41}}, {2, {10, 20, 11, 21}}, {3, {30, 20, 31, 21}}, {4, {10, 60, 11, 61}},
        {5, {30, 60, 31, 61}}, {6, {10, 20, 11, 60}}, {7, {10, 20, 30, 21}}, {8, {29, 20, 30, 60}},
        {9, {10, 59, 30, 60}}, {0, {0, 0, 1, 1}},     {11, {0, 0, 1, 1}},
    };
    for (const auto& c : cases)
    {
        const RECT got = GetCollapsedRect(r, c.anchor);
        EXPECT_TRUE(EqualRect(&got, &c.want))
            << c.anchor << ": " << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    }
    const RECT edge = GetCollapsedRect(RECT{10, 10, 20, 20}, 8);
    const RECT wantEdge = {19, 10, 20, 20};
    EXPECT_TRUE(EqualRect(&edge, &wantEdge));
    for (int i = 0; i < 50; ++i)
    {
        const RECT p = GetCollapsedRect(r, 10);
        EXPECT_TRUE(p.left >= 10 && p.left < 30 && p.top >= 20 && p.top < 60 && p.right == p.left + 1 &&
                    p.bottom == p.top + 1);
    }
    const RECT empty = {5, 5, 5, 9};
    const RECT same = GetCollapsedRect(empty, 1);
    EXPECT_TRUE(EqualRect(&same, &empty));
}

TEST(BoardPaintGeometry, ZoomAnimationLeavesTheScreenAsItWas)
{
    // A window of known content under the animation.
    HWND cover = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE | SS_BLACKRECT, 40, 40, 200, 160,
                                 NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, cover);
    PumpFor(100);
    auto grab = [] {
        HDC screen = GetDC(NULL);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 160);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, 200, 160, screen, 40, 40, SRCCOPY);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 160; y += 3)
            for (int x = 0; x < 200; x += 3)
                pixels.push_back(GetPixel(memory, x, y));
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(NULL, screen);
        return pixels;
    };
    const std::vector<COLORREF> before = grab();
    AnimateZoomRect(RECT{60, 60, 220, 180}, RECT{100, 100, 140, 120}, 1, 6);
    EXPECT_EQ(before, grab());
    DestroyWindow(cover);
}
