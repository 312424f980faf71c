// A full redraw of a 1920 x 1080 whiteboard page of 1,000 and 10,000 strokes
// of 100 points through the board window's layers, against bare GDI+ drawing
// the same polylines with the same pen, width and anti-aliasing into a
// bitmap of the same size, in the same run; and the paint of an unchanged
// page from the kept page layer.
//
//   bench_board_redraw.exe [strokes...]     page sizes (default 1000 10000)
#include "BenchClock.h"
#include "BenchStrokes.h"
#include "BoardPageLayer.h"
#include "BoardPaint.h"
#include "BoardValues.h"
#include "BoardWindow.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "ViewState.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int kWidth = 1920;
const int kHeight = 1080;
const int kPointsPerStroke = 100;
const int kPenWidth = 4;
const COLORREF kPenColor = RGB(0, 0, 160);

// A wandering line of n points, 2 to 6 pixels apart, inside the board.
std::vector<POINT> Wander(int n, unsigned& seed)
{
    return ::Wander(n, seed, kWidth, kHeight);
}

template <class F> double Best(int repeats, F run)
{
    double best = 1e9;
    for (int i = 0; i < repeats; ++i)
    {
        const double t0 = Now();
        run();
        best = std::min(best, Now() - t0);
    }
    return best;
}

// Bare GDI+: the polylines with the board's pen on a graphics object over a
// 32-bit bitmap, drawn on a DC holding a DIB section and on a GDI+ bitmap;
// the faster of the two is the baseline.
double BareGdiplus(const std::vector<std::vector<Gdiplus::Point>>& lines, int repeats)
{
    const Gdiplus::Color color(255, GetRValue(kPenColor), GetGValue(kPenColor), GetBValue(kPenColor));
    auto drawAll = [&](Gdiplus::Graphics& g) {
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g.Clear(Gdiplus::Color(255, 255, 255, 255));
        for (const auto& line : lines)
        {
            Gdiplus::Pen pen(color, static_cast<Gdiplus::REAL>(kPenWidth));
            pen.SetStartCap(Gdiplus::LineCapRound);
            pen.SetEndCap(Gdiplus::LineCapRound);
            pen.SetLineJoin(Gdiplus::LineJoinRound);
            g.DrawLines(&pen, line.data(), static_cast<INT>(line.size()));
        }
    };

    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = kWidth;
    bi.bmiHeader.biHeight = -kHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, section);
    const double onDc = Best(repeats, [&] {
        Gdiplus::Graphics g(dc);
        drawAll(g);
    });
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(section);

    Gdiplus::Bitmap image(kWidth, kHeight, PixelFormat32bppARGB);
    const double onImage = Best(repeats, [&] {
        Gdiplus::Graphics g(&image);
        drawAll(g);
    });
    std::printf("    bare GDI+ on a DIB-section DC %9.1f ms, on a GDI+ bitmap %9.1f ms\n", 1000 * onDc, 1000 * onImage);
    return std::min(onDc, onImage);
}

void PageRedraw(int strokes)
{
    std::printf("Full redraw of a 1920x1080 whiteboard page of %d strokes of %d points (best of runs):\n", strokes,
                kPointsPerStroke);
    const int repeats = strokes > 2000 ? 2 : 3;
    gpPageDataManager->ClearAll();
    CInkStrokePage& ink = *gpPageDataManager->m_pInk;
    std::vector<std::vector<Gdiplus::Point>> lines;
    unsigned seed = 11;
    for (int s = 0; s < strokes; ++s)
    {
        const std::vector<POINT> pts = Wander(kPointsPerStroke, seed);
        std::vector<Gdiplus::Point> line;
        for (size_t i = 0; i < pts.size(); ++i)
        {
            const bool last = i + 1 == pts.size();
            ink.AddStroke(1, nullptr, pts[i].x, pts[i].y, (i == 0 || last) ? 0 : 1, last ? 1 : 0, 0, 0, 0);
            line.emplace_back(pts[i].x, pts[i].y);
        }
        lines.push_back(std::move(line));
    }

    const double board = Best(repeats, [] {
        MarkPageLayerStale();
        RedrawBoard(ghAnnWnd, false);
    });
    const double kept = Best(repeats, [] { RedrawBoard(ghAnnWnd, false); });
    const double bare = BareGdiplus(lines, repeats);
    std::printf("    board layers, page drawn from the model %9.1f ms   ratio to bare GDI+ %.2f\n", 1000 * board,
                board / bare);
    std::printf("    board layers, unchanged page (kept layer) %7.1f ms\n", 1000 * kept);
}

} // namespace

int main(int argc, char** argv)
{
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
    {
        std::printf("GDI+ did not start\n");
        return 1;
    }
    gnBoardLeft = 0;
    gnBoardTop = 0;
    gnBoardWidth = kWidth;
    gnBoardHeight = kHeight;
    if (!InitAnnWindow(GetModuleHandleA(NULL)))
    {
        std::printf("no board window\n");
        return 1;
    }
    SetBoardMode(WhiteBoard);
    SetToolType(203);
    SetPageNumber(1);
    gbBoardVisible = 1;
    ShowWindow(ghAnnWnd, SW_SHOWNOACTIVATE);
    // A plain white board: the baseline has no grid either.
    gWhiteboardColor = RGB(255, 255, 255);
    gnGridHori = gnGridVert = 0;
    BoardDrawState.antiAlias = 1;
    BoardDrawState.antiAliasType = 1;
    BoardCurrentPen.type = 0;
    BoardCurrentPen.rop = R2_COPYPEN;
    BoardCurrentPen.width = kPenWidth;
    BoardCurrentPen.color = kPenColor;
    BoardCurrentPen.pressure = 255;

    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {1000, 10000};
    for (int n : sizes)
        PageRedraw(n);

    DestroyAnnWindow();
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
