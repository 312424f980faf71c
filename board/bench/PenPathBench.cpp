// The pen's latency: one segment through the board's real path (the board
// window's mouse move with the pen tool, the dispatcher, the stroke's growth
// and its segment drawn on the window) against the model's bare segment draw
// (the ink page's AddStroke on the same window DC), side by side in one run.
//   bench_pen_path [strokes] [points per stroke]
#include "BenchBoard.h"
#include "BenchClock.h"
#include "BoardValues.h"
#include "BoardWindow.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageDrawing.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double ThreadCpuSeconds()
{
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) * 1e-7;
    };
    return seconds(kernel) + seconds(user);
}

POINT PathPoint(int stroke, int i, int points)
{
    // A wavy stroke across the board, each one a little lower.
    const double t = static_cast<double>(i) / points;
    return {static_cast<LONG>(100 + 1700 * t), static_cast<LONG>(100 + (stroke % 8) * 110 + 40 * std::sin(t * 25.0))};
}

struct Figures
{
    double cpu = 0, wall = 0;
    long segments = 0;
};

void Print(const char* what, const Figures& f)
{
    std::printf("%-34s %8.4f ms CPU  %8.4f ms wall  per segment (%ld segments)\n", what, 1000.0 * f.cpu / f.segments,
                1000.0 * f.wall / f.segments, f.segments);
}

} // namespace

int main(int argc, char** argv)
{
    const int strokes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int points = argc > 2 ? std::max(2, std::atoi(argv[2])) : 1000;

    BenchBoard boardWindow(1920, 1080);
    if (!boardWindow.Started())
        return 1;
    HWND board = ghAnnWnd;
    SetWindowPos(board, HWND_TOPMOST, 0, 0, 1920, 1080, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    SetToolType(ToolPen);
    BoardCurrentPen.type = 0;
    BoardCurrentPen.width = 3;
    BoardCurrentPen.color = RGB(0, 0, 200);
    BoardCurrentPen.rop = R2_COPYPEN;
    BoardCurrentPen.pressure = 255;

    Figures board1, bare;
    for (int round = 0; round < strokes; ++round)
    {
        // Board path and bare model draw take turns, stroke by stroke.
        {
            const double c0 = ThreadCpuSeconds(), w0 = Now();
            POINT p = PathPoint(round, 0, points);
            SendMessageA(board, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
            for (int i = 1; i < points - 1; ++i)
            {
                p = PathPoint(round, i, points);
                SendMessageA(board, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
            }
            p = PathPoint(round, points - 1, points);
            SendMessageA(board, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
            board1.cpu += ThreadCpuSeconds() - c0;
            board1.wall += Now() - w0;
            board1.segments += points - 1;
        }
        {
            CInkStrokePage* ink = gpPageDataManager->m_pInk;
            HDC dc = GetDC(board);
            const double c0 = ThreadCpuSeconds(), w0 = Now();
            POINT p = PathPoint(round, 0, points);
            ink->AddStroke(GetPageNumber(), dc, p.x, p.y + 50, 0, 0, 0, 1, 0);
            for (int i = 1; i < points; ++i)
            {
                p = PathPoint(round, i, points);
                ink->AddStroke(GetPageNumber(), dc, p.x, p.y + 50, 1, i == points - 1, 0, 1, 0);
            }
            bare.cpu += ThreadCpuSeconds() - c0;
            bare.wall += Now() - w0;
            bare.segments += points - 1;
            ReleaseDC(board, dc);
        }
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    std::printf("pen path, %d strokes of %d points on a 1920x1080 whiteboard (default pen, width 3)\n", strokes,
                points);
    Print("board: mouse move to segment", board1);
    Print("model: AddStroke segment (baseline)", bare);
    std::printf("ratio board / model (CPU): %.2f\n", bare.cpu > 0 ? board1.cpu / bare.cpu : 0.0);
    return 0;
}
