// How long the pen waits for its ink: one live segment while a stroke grows,
// and a full 1920 x 1080 board redraw of pages of 1,000 and 10,000 strokes of
// 100 points (in one pass, and in the two passes of a page with a selection),
// each against the same lines drawn bare with GDI+ (or GDI for the pens the
// board draws with GDI) in the same rounds. Also the memory a stroke takes.
//
//   bench_drawing.exe [strokes...]     page sizes to time (default 1000 10000)
#include "BenchClock.h"
#include "BenchStrokes.h"
#include "BoardValues.h"
#include "CMemoryCanvas.h"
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
    void* pixels = nullptr; // top-down 32-bit rows
    explicit Layer(bool select)
    {
        const BITMAPINFO bi = RgbDibHeader(kWidth, -kHeight, 32);
        bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pixels, nullptr, 0);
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

// Pens as users pick them: the widths and colours of the pen table.
const int kMixedWidths[] = {2, 3, 4, 5, 6, 8};
const COLORREF kMixedColours[] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 150, 50)};

struct PenSetup
{
    const char* name;
    int antiAlias;
    int rop;
    int width; // 0: mixed, stroke by stroke
    COLORREF color;
};

// The first row is the pen a new user draws with (pen 1: black, width 2,
// anti-aliased).
const PenSetup kPens[] = {
    {"default pen (black 2, anti-aliased)", 1, R2_COPYPEN, 2, RGB(0, 0, 0)},
    {"mixed pens (2-8, anti-aliased)", 1, R2_COPYPEN, 0, 0},
    {"mixed pens, plain GDI", 0, R2_COPYPEN, 0, 0},
    {"marker 16 (R2_MASKPEN)", 1, R2_MASKPEN, 16, RGB(255, 255, 0)},
};

// The width and colour stroke n draws with.
void PenOfStroke(const PenSetup& pen, int n, int& width, COLORREF& color)
{
    width = pen.width != 0 ? pen.width : kMixedWidths[n % 6];
    color = pen.width != 0 ? pen.color : kMixedColours[(n / 6) % 4];
}

void UsePen(const PenSetup& pen, int n)
{
    BoardDrawState.antiAlias = pen.antiAlias;
    BoardDrawState.antiAliasType = 1;
    BoardCurrentPen.type = 0;
    BoardCurrentPen.rop = pen.rop;
    PenOfStroke(pen, n, BoardCurrentPen.width, BoardCurrentPen.color);
    BoardCurrentPen.pressure = 255;
}

// Whether the pen is drawn through GDI+ by the board (else plain GDI).
bool ThroughGdiplus(const PenSetup& pen)
{
    return pen.antiAlias != 0 && pen.rop == R2_COPYPEN;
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

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// GDI+ straight on a layer's pixels: the quickest way GDI+ draws here (a
// graphics object on a DC goes through GDI for every call).
struct LayerImage
{
    Gdiplus::Bitmap image;
    explicit LayerImage(const Layer& layer)
        : image(kWidth, kHeight, kWidth * 4, PixelFormat32bppRGB, static_cast<BYTE*>(layer.pixels))
    {
    }
};

// The same line drawn bare, segment by segment, as a program that keeps its
// graphics object (or GDI pen) for the stroke would draw it.
void BareStroke(const Layer& layer, const PenSetup& pen, int n, const std::vector<POINT>& pts,
                std::vector<double>& times)
{
    HDC dc = layer.dc;
    int width;
    COLORREF color;
    PenOfStroke(pen, n, width, color);
    if (ThroughGdiplus(pen))
    {
        LayerImage target(layer);
        Gdiplus::Graphics g(&target.image);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Pen gp(Gdiplus::Color(255, GetRValue(color), GetGValue(color), GetBValue(color)),
                        static_cast<Gdiplus::REAL>(width));
        gp.SetStartCap(Gdiplus::LineCapRound);
        gp.SetEndCap(Gdiplus::LineCapRound);
        for (size_t i = 1; i < pts.size(); ++i)
        {
            const double t0 = Now();
            g.DrawLine(&gp, static_cast<INT>(pts[i - 1].x), static_cast<INT>(pts[i - 1].y), static_cast<INT>(pts[i].x),
                       static_cast<INT>(pts[i].y));
            times.push_back(Now() - t0);
        }
        return;
    }
    HPEN gdiPen = CreatePen(PS_SOLID, width, color);
    HGDIOBJ old = SelectObject(dc, gdiPen);
    const int oldRop = SetROP2(dc, pen.rop);
    for (size_t i = 1; i < pts.size(); ++i)
    {
        const double t0 = Now();
        MoveToEx(dc, pts[i - 1].x, pts[i - 1].y, nullptr);
        LineTo(dc, pts[i].x, pts[i].y);
        times.push_back(Now() - t0);
    }
    SetROP2(dc, oldRop);
    SelectObject(dc, old);
    DeleteObject(gdiPen);
}

void SegmentLatency(int rounds)
{
    std::printf("Live segment while a stroke grows (1,000-point strokes, 1920x1080 memory DC), medians of %d "
                "interleaved rounds; CPU is the thread's time per segment:\n",
                rounds);
    Layer board(true);
    for (const PenSetup& pen : kPens)
    {
        std::vector<double> drawn, stored, bare;
        double drawnCpu = 0, bareCpu = 0;
        unsigned seed = 7;
        for (int round = 0; round < rounds; ++round)
        {
            CPageDataManager pages;
            gpPageDataManager = &pages;
            for (int stroke = 0; stroke < 4; ++stroke)
            {
                const std::vector<POINT> pts = Wander(1000, seed);
                const int n = round * 4 + stroke;
                UsePen(pen, n);
                double c0 = ThreadCpu();
                AddStroke(*pages.m_pInk, board.dc, pts, &drawn);
                drawnCpu += ThreadCpu() - c0;
                AddStroke(*pages.m_pInk, nullptr, pts, &stored);
                c0 = ThreadCpu();
                BareStroke(board, pen, n, pts, bare);
                bareCpu += ThreadCpu() - c0;
            }
            gpPageDataManager = nullptr;
        }
        std::printf("  %-38s %7.4f ms (CPU %7.4f)   bare %s %7.4f ms (CPU %7.4f)   ratio %5.2f   (storing alone "
                    "%.4f ms)\n",
                    pen.name, 1000 * Median(drawn), 1000 * drawnCpu / drawn.size(),
                    ThroughGdiplus(pen) ? "GDI+" : "GDI ", 1000 * Median(bare), 1000 * bareCpu / bare.size(),
                    Median(drawn) / Median(bare), 1000 * Median(stored));
    }
}

// Every stroke of the page drawn bare onto the board layer's DC: the
// whiteboard's fill, then one polyline per stroke with its own pen.
void BareRedraw(const Layer& layer, const PenSetup& pen, const std::vector<std::vector<POINT>>& strokes)
{
    HDC dc = layer.dc;
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
    GdiFlush();
    if (ThroughGdiplus(pen))
    {
        LayerImage target(layer);
        Gdiplus::Graphics g(&target.image);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        std::vector<Gdiplus::Point> line;
        for (size_t n = 0; n < strokes.size(); ++n)
        {
            int width;
            COLORREF color;
            PenOfStroke(pen, static_cast<int>(n), width, color);
            Gdiplus::Pen gp(Gdiplus::Color(255, GetRValue(color), GetGValue(color), GetBValue(color)),
                            static_cast<Gdiplus::REAL>(width));
            gp.SetStartCap(Gdiplus::LineCapRound);
            gp.SetEndCap(Gdiplus::LineCapRound);
            gp.SetLineJoin(Gdiplus::LineJoinRound);
            line.clear();
            for (const POINT& p : strokes[n])
                line.push_back(Gdiplus::Point(p.x, p.y));
            g.DrawLines(&gp, line.data(), static_cast<INT>(line.size()));
        }
        return;
    }
    const int oldRop = SetROP2(dc, pen.rop);
    for (size_t n = 0; n < strokes.size(); ++n)
    {
        int width;
        COLORREF color;
        PenOfStroke(pen, static_cast<int>(n), width, color);
        HPEN gdiPen = CreatePen(PS_SOLID, width, color);
        HGDIOBJ old = SelectObject(dc, gdiPen);
        Polyline(dc, strokes[n].data(), static_cast<int>(strokes[n].size()));
        SelectObject(dc, old);
        DeleteObject(gdiPen);
    }
    SetROP2(dc, oldRop);
}

void PageRedraw(int strokes, int rounds)
{
    std::printf("Full redraw of a 1920x1080 page of %d strokes of %d points, medians of %d interleaved rounds:\n",
                strokes, kPointsPerStroke, rounds);
    Layer back(false), second(false), third(false);
    BoardBuffers.back = BoardBufferLayer{back.dc, back.bitmap};
    BoardBuffers.second = BoardBufferLayer{second.dc, second.bitmap};
    BoardBuffers.third = BoardBufferLayer{third.dc, third.bitmap};
    WhiteBoardWindow board;
    Roles::SetBoard(&board);

    for (const PenSetup& pen : kPens)
    {
        CPageDataManager* pages = new CPageDataManager();
        gpPageDataManager = pages;
        unsigned seed = 11;
        std::vector<std::vector<POINT>> lines;
        long long strokeBytes = 0;
        for (int s = 0; s < strokes; ++s)
        {
            UsePen(pen, s);
            lines.push_back(Wander(kPointsPerStroke, seed));
            const long long before = LiveBytes();
            AddStroke(*pages->m_pInk, nullptr, lines.back(), nullptr);
            strokeBytes += LiveBytes() - before;
        }
        // One stroke in ten selected, for the two passes.
        for (int s = 0; s < strokes; s += 10)
            pages->m_pInk->GetStroke(1, s)->SetSelected(true);

        std::vector<double> one, two, bare, oneCpu, bareCpu;
        HGDIOBJ old = SelectObject(back.dc, back.bitmap);
        for (int round = 0; round < rounds; ++round)
        {
            SelectObject(back.dc, old);
            double t0 = Now(), c0 = ThreadCpu();
            pages->RedrawBoard(1, 0, 0);
            one.push_back(Now() - t0);
            oneCpu.push_back(ThreadCpu() - c0);
            t0 = Now();
            pages->RedrawBoard(1, 1, 0);
            two.push_back(Now() - t0);
            SelectObject(back.dc, back.bitmap);
            t0 = Now();
            c0 = ThreadCpu();
            BareRedraw(back, pen, lines);
            GdiFlush();
            bare.push_back(Now() - t0);
            bareCpu.push_back(ThreadCpu() - c0);
        }
        SelectObject(back.dc, old);
        std::printf("  %-38s %8.1f ms (CPU %7.1f)   bare %s %8.1f ms (CPU %7.1f)   ratio %5.2f   two passes %8.1f "
                    "ms   %5.0f bytes per stroke\n",
                    pen.name, 1000 * Median(one), 1000 * Median(oneCpu), ThroughGdiplus(pen) ? "GDI+" : "GDI ",
                    1000 * Median(bare), 1000 * Median(bareCpu), Median(one) / Median(bare), 1000 * Median(two),
                    static_cast<double>(strokeBytes) / strokes);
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

    SegmentLatency(5);
    for (int n : sizes)
        PageRedraw(n, n > 2000 ? 3 : 5);
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
