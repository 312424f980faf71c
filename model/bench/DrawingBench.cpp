// How long the pen waits for its ink: one live segment while a stroke grows,
// and a full 1920 x 1080 board redraw of pages of 1,000 and 10,000 strokes of
// 100 points, in one pass and in the two passes of a page with a selection.
// Also the memory a stroke takes.
//
//   bench_drawing.exe [strokes...]     page sizes to time (default 1000 10000)
#include "BenchClock.h"
#include "BenchStrokes.h"
#include "BoardValues.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "NullRoles.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "StrokeDrawing.h"
#include "ViewState.h"

#include <gdiplus.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

const int kWidth = 1920;
const int kHeight = 1080;
const int kPointsPerStroke = 100;

// Bytes held through operator new: what the strokes of a page cost.
std::atomic<long long> gLiveBytes{0};

long long LiveBytes()
{
    return gLiveBytes.load();
}

// The whiteboard background of a plain white board, as the board window
// paints it before every redraw.
class WhiteBoardWindow : public NullBoardWindow
{
public:
    void PaintWhiteboardBackground(HDC dc) override { PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS); }
};

struct Layer
{
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    explicit Layer(bool select)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = kWidth;
        bi.bmiHeader.biHeight = -kHeight;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        if (select)
            old = SelectObject(dc, bitmap);
        PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
    }
    ~Layer()
    {
        if (old != nullptr)
            SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

struct PenSetup
{
    const char* name;
    int antiAlias;
    int type;
    int rop;
    int width;
    COLORREF color;
};

const PenSetup kPens[] = {
    {"opaque pen, anti-aliased (GDI+)", 1, 0, R2_COPYPEN, 4, RGB(0, 0, 160)},
    {"opaque pen, plain GDI", 0, 0, R2_COPYPEN, 4, RGB(0, 0, 160)},
    {"marker (GDI, R2_MASKPEN)", 1, 0, R2_MASKPEN, 16, RGB(255, 255, 0)},
};

void UsePen(const PenSetup& pen)
{
    BoardDrawState.antiAlias = pen.antiAlias;
    BoardDrawState.antiAliasType = 1;
    BoardCurrentPen.type = pen.type;
    BoardCurrentPen.rop = pen.rop;
    BoardCurrentPen.width = pen.width;
    BoardCurrentPen.color = pen.color;
    BoardCurrentPen.pressure = 255;
}

// A wandering line of n points, 2 to 6 pixels apart, inside the board.
std::vector<POINT> Wander(int n, unsigned& seed)
{
    return ::Wander(n, seed, kWidth, kHeight);
}

void AddStroke(CInkStrokePage& ink, HDC live, const std::vector<POINT>& pts, std::vector<double>* times)
{
    for (size_t i = 0; i < pts.size(); ++i)
    {
        const bool last = i + 1 == pts.size();
        const int isMove = (i == 0 || last) ? 0 : 1;
        const double t0 = Now();
        ink.AddStroke(1, live, pts[i].x, pts[i].y, isMove, last ? 1 : 0, 0, live != nullptr ? 1 : 0, 0);
        if (times != nullptr && i > 0)
            times->push_back(Now() - t0);
    }
}

void SegmentLatency()
{
    std::printf("Live segment while a stroke grows (1,000-point strokes, 1920x1080 memory DC):\n");
    Layer board(true);
    for (const PenSetup& pen : kPens)
    {
        UsePen(pen);
        CPageDataManager pages;
        gpPageDataManager = &pages;
        unsigned seed = 7;
        std::vector<double> drawn, stored;
        for (int stroke = 0; stroke < 5; ++stroke)
        {
            AddStroke(*pages.m_pInk, board.dc, Wander(1000, seed), &drawn);
            AddStroke(*pages.m_pInk, nullptr, Wander(1000, seed), &stored);
        }
        gpPageDataManager = nullptr;
        std::sort(drawn.begin(), drawn.end());
        std::sort(stored.begin(), stored.end());
        double sum = 0;
        for (double t : drawn)
            sum += t;
        std::printf("  %-34s mean %7.4f ms  median %7.4f ms  99%% %7.4f ms  (storing alone: median %.4f ms)\n",
                    pen.name, 1000 * sum / drawn.size(), 1000 * drawn[drawn.size() / 2],
                    1000 * drawn[drawn.size() * 99 / 100], 1000 * stored[stored.size() / 2]);
    }
}

double TimeBest(int repeats, void (*run)(CPageDataManager&), CPageDataManager& pages)
{
    double best = 1e9;
    for (int i = 0; i < repeats; ++i)
    {
        const double t0 = Now();
        run(pages);
        best = std::min(best, Now() - t0);
    }
    return best;
}

void PageRedraw(int strokes)
{
    std::printf("Full redraw of a 1920x1080 page of %d strokes of %d points (best of runs):\n", strokes,
                kPointsPerStroke);
    Layer back(false), second(false), third(false);
    BoardBuffers.back = BoardBufferLayer{back.dc, back.bitmap};
    BoardBuffers.second = BoardBufferLayer{second.dc, second.bitmap};
    BoardBuffers.third = BoardBufferLayer{third.dc, third.bitmap};
    WhiteBoardWindow board;
    Roles::SetBoard(&board);
    const int repeats = strokes > 2000 ? 2 : 5;

    for (const PenSetup& pen : kPens)
    {
        UsePen(pen);
        const long long before = LiveBytes();
        CPageDataManager* pages = new CPageDataManager();
        gpPageDataManager = pages;
        unsigned seed = 11;
        for (int s = 0; s < strokes; ++s)
            AddStroke(*pages->m_pInk, nullptr, Wander(kPointsPerStroke, seed), nullptr);
        const long long after = LiveBytes();
        // One stroke in ten selected, for the two passes.
        for (int s = 0; s < strokes; s += 10)
            pages->m_pInk->GetStroke(1, s)->SetSelected(true);

        const double one = TimeBest(
            repeats, [](CPageDataManager& p) { p.RedrawBoard(1, 0, 0); }, *pages);
        const double two = TimeBest(
            repeats, [](CPageDataManager& p) { p.RedrawBoard(1, 1, 0); }, *pages);
        std::printf("  %-34s one pass %9.1f ms   two passes %9.1f ms   %7.0f bytes per stroke (%.1f per point)\n",
                    pen.name, 1000 * one, 1000 * two, static_cast<double>(after - before) / strokes,
                    static_cast<double>(after - before) / strokes / kPointsPerStroke);
        gpPageDataManager = nullptr;
        delete pages;
    }
    BoardBuffers = BoardBufferSet{};
    Roles::SetBoard(nullptr);
}

} // namespace

// Every allocation carries its size in front, so the live total can be kept.
void* operator new(size_t size)
{
    size_t* block = static_cast<size_t*>(std::malloc(size + sizeof(size_t) * 2));
    if (block == nullptr)
        throw std::bad_alloc();
    block[0] = size;
    gLiveBytes += static_cast<long long>(size);
    return block + 2;
}

void operator delete(void* p) noexcept
{
    if (p == nullptr)
        return;
    size_t* block = static_cast<size_t*>(p) - 2;
    gLiveBytes -= static_cast<long long>(block[0]);
    std::free(block);
}

void operator delete(void* p, size_t) noexcept
{
    operator delete(p);
}

int main(int argc, char** argv)
{
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
    {
        std::printf("GDI+ did not start\n");
        return 1;
    }
    gbBoardVisible = 1;
    SetPageNumber(1);
    SetBoardMode(WhiteBoard);
    gnBoardWidth = kWidth;
    gnBoardHeight = kHeight;

    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {1000, 10000};

    SegmentLatency();
    for (int n : sizes)
        PageRedraw(n);
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
