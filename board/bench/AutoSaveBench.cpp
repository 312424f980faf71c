// What the periodic save of the page costs the pen: the latency from a
// posted pointer move to its segment on the board window, per point, on a
// whiteboard page of 1,000 strokes at 1920x1080, with the save running every
// second and, as the baseline in the same run, without it. Also the CPU time
// of one save (and of its page drawing at once on the board's thread, also
// when the board has painted the page since it changed), the board's thread's
// jobs of one save made from another thread (the page drawn in parts), and
// the jitter of the stroke replay's interval.
//   bench_autosave [seconds per run] [extension] [replay interval ms]
#include "AutoSaveSettings.h"
#include "BenchBoard.h"
#include "BenchClock.h"
#include "BoardPaint.h"
#include "BoardPictureSave.h"
#include "BoardValues.h"
#include "BoardWindow.h"
#include "CMemoryCanvas.h"
#include "CommandExecutor.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "ImageFiles.h"
#include "ImagingLibrary.h"
#include "NullRoles.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageToDC.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "Thread.h"

#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <thread>
#include <vector>

namespace {

// The controller's page drawing, which the model's page pictures use.
class BenchController : public NullMainController
{
public:
    void DrawPageToDC(HDC dc, int page, int left, int top, int width, int height, int fill, int grid, int save,
                      int band, int load) override
    {
        ::DrawPageToDC(dc, page, left, top, width, height, fill, grid, save, band, load);
    }
    int DrawPageToDCStep(PageDrawingSteps& steps, int budgetMs) override { return ::DrawPageToDCStep(steps, budgetMs); }
};

const int kWidth = 1920, kHeight = 1080;

void FillPage(HWND board)
{
    CInkStrokePage* ink = gpPageDataManager->m_pInk;
    HDC dc = GetDC(board);
    for (int s = 0; s < 1000; ++s)
    {
        const int x0 = 40 + (s * 37) % 1700, y0 = 40 + (s * 53) % 950;
        for (int i = 0; i < 30; ++i)
        {
            const int x = x0 + i * 6, y = y0 + static_cast<int>(25 * std::sin(i * 0.4 + s));
            ink->AddStroke(GetPageNumber(), dc, x, y, i > 0, i == 29, 0, 1, 0);
        }
    }
    ReleaseDC(board, dc);
}

// Dispatches what is queued; with track, the completion time of every
// pointer move to the board goes to done.
void Drain(HWND board, std::vector<double>* done)
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
        DispatchMessageA(&msg);
        if (done != nullptr && msg.hwnd == board && msg.message == WM_MOUSEMOVE)
            done->push_back(Now());
    }
}

struct Latency
{
    std::vector<double> ms;
    double Median() const { return Quantile(0.5); }
    double Quantile(double q) const
    {
        if (ms.empty())
            return 0;
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1) + 0.5))];
    }
    double Max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    size_t Over(double limit) const
    {
        return static_cast<size_t>(std::count_if(ms.begin(), ms.end(), [limit](double v) { return v > limit; }));
    }
};

// A pen at 125 points a second for the given time: strokes of 30 points
// (a quarter of a second, as in handwriting) with a 200 ms lift between them;
// a save starts only while the pen is lifted. Each move's latency runs from the moment
// it was due (a real pen's input does not wait for the board) to the end of
// its handling.
Latency RunPen(HWND board, double seconds)
{
    const double period = 0.008, lift = 0.200;
    const int points = 30;
    std::deque<double> due;
    std::vector<double> done;
    Latency result;
    const double end = Now() + seconds;
    double next = Now();
    int stroke = 0;
    while (Now() < end)
    {
        const int y = 60 + (stroke % 9) * 110;
        for (int i = 0; i < points; ++i)
        {
            while (Now() < next)
            {
                const double left = next - Now();
                MsgWaitForMultipleObjects(0, NULL, FALSE, static_cast<DWORD>(std::max(0.0, left * 1000.0)),
                                          QS_ALLINPUT);
                Drain(board, &done);
                while (!done.empty() && !due.empty())
                {
                    result.ms.push_back(1000.0 * (done.front() - due.front()));
                    done.erase(done.begin());
                    due.pop_front();
                }
            }
            const LPARAM at = MAKELPARAM(100 + (stroke % 5) * 300 + i * 8, y + (i % 7));
            if (i == 0)
                PostMessageA(board, WM_LBUTTONDOWN, MK_LBUTTON, at);
            else if (i == points - 1)
                PostMessageA(board, WM_LBUTTONUP, 0, at);
            else
            {
                due.push_back(next);
                PostMessageA(board, WM_MOUSEMOVE, MK_LBUTTON, at);
            }
            next += period;
        }
        next += lift;
        ++stroke;
    }
    while (!due.empty())
    {
        Drain(board, &done);
        while (!done.empty() && !due.empty())
        {
            result.ms.push_back(1000.0 * (done.front() - due.front()));
            done.erase(done.begin());
            due.pop_front();
        }
        Sleep(1);
    }
    return result;
}

// The board paints the whole page and the paint is over.
void RepaintNow(HWND board)
{
    RedrawWindow(board, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    const double by = Now() + 5;
    do
    {
        MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
        Drain(board, nullptr);
    } while (gbPaintPending && Now() < by);
}

// The save's page drawing alone, as the save draws it: on a bitmap
// compatible with the board's window, copied into the picture's DIB section.
void DrawIntoPicture(HWND board)
{
    BITMAPINFO info = RgbDibHeader(kWidth, kHeight, 32);
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(NULL);
    HBITMAP bmp = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    HDC screen = GetDC(board);
    HDC drawDc = CreateCompatibleDC(screen);
    HBITMAP drawBmp = CreateCompatibleBitmap(screen, kWidth, kHeight);
    HGDIOBJ drawOld = SelectObject(drawDc, drawBmp);
    DrawPageToDC(drawDc, GetPageNumber(), 0, 0, kWidth, kHeight, 1, 0, 0, 0, 0);
    BitBlt(dc, 0, 0, kWidth, kHeight, drawDc, 0, 0, SRCCOPY);
    GdiFlush();
    SelectObject(drawDc, drawOld);
    DeleteObject(drawBmp);
    DeleteDC(drawDc);
    ReleaseDC(board, screen);
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}

// One save made from another thread, as the periodic save makes it, while
// this (the board's) thread handles its messages: the time of each of its
// jobs here, the longest first.
std::vector<double> SaveFromWorker(HWND board, const std::string& file)
{
    std::vector<double> jobs;
    volatile LONG done = 0;
    std::thread worker([&] {
        SavePageAsPictureFile(board, file.c_str(), GetPageNumber(), kWidth, kHeight, 0);
        InterlockedExchange(&done, 1);
    });
    while (!done)
    {
        MsgWaitForMultipleObjects(0, NULL, FALSE, 5, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            const double t0 = Now();
            DispatchMessageA(&msg);
            if (msg.hwnd == board && msg.message == WM_ANN_RUN_JOBS)
                jobs.push_back(1000.0 * (Now() - t0));
        }
    }
    worker.join();
    std::sort(jobs.rbegin(), jobs.rend());
    return jobs;
}

void PrintLatency(const char* what, const Latency& l)
{
    std::printf("%-30s %6zu points  median %6.2f ms  p99 %7.2f ms  max %7.2f ms  over 16.7 ms: %zu\n", what,
                l.ms.size(), l.Median(), l.Quantile(0.99), l.Max(), l.Over(1000.0 / 60.0));
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(2.0, std::atof(argv[1])) : 10.0;
    const std::string ext = argc > 2 ? argv[2] : "jpg";
    const int replayMs = argc > 3 ? std::max(20, std::atoi(argv[3])) : 200;

    // Declared first: the board ends before the controller it calls.
    BenchController controller;
    BenchBoard boardWindow(kWidth, kHeight);
    if (!boardWindow.Started())
        return 1;
    BindImagingLibrary();
    InitPictureSaveOptions();
    Roles::SetController(&controller);
    HWND board = ghAnnWnd;
    SetWindowPos(board, HWND_TOPMOST, 0, 0, kWidth, kHeight, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    SetBoardMode(2);
    gbBoardVisible = 1;
    SetToolType(ToolPen);
    BoardCurrentPen.type = 0;
    BoardCurrentPen.width = 3;
    BoardCurrentPen.color = RGB(0, 0, 200);
    BoardCurrentPen.rop = R2_COPYPEN;
    FillPage(board);
    Drain(board, nullptr);

    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "vx-autosave-bench";
    CreateDirectoryA(folder.c_str(), NULL);
    AutoSaveSettings settings;
    settings.folder = folder.c_str();
    settings.baseName = "page";
    settings.extension = ext.c_str();
    settings.enableMask = 1;
    settings.timeStamp = 1;
    gAutoSaveSettings = settings;
    const std::string file = folder + "\\page_bench." + ext;

    // One save on this thread: the whole of it, and the page drawing alone.
    const int saves = 5;
    double saveCpu = 0, saveWall = 0, drawCpu = 0, drawWall = 0;
    for (int i = 0; i < saves; ++i)
    {
        double c0 = ThreadCpu(), w0 = Now();
        SavePageAsPictureFile(board, file.c_str(), GetPageNumber(), kWidth, kHeight, 0);
        saveCpu += ThreadCpu() - c0;
        saveWall += Now() - w0;
        c0 = ThreadCpu();
        w0 = Now();
        DrawIntoPicture(board);
        drawCpu += ThreadCpu() - c0;
        drawWall += Now() - w0;
    }
    Drain(board, nullptr);
    // The page drawing once the board (without its grid, which the picture
    // leaves out) has painted the page as it stands: its kept page is copied
    // instead.
    const int gridHori = gnGridHori, gridVert = gnGridVert;
    gnGridHori = gnGridVert = 0;
    RepaintNow(board);
    double keptCpu = 0, keptWall = 0;
    for (int i = 0; i < saves; ++i)
    {
        const double c0 = ThreadCpu(), w0 = Now();
        DrawIntoPicture(board);
        keptCpu += ThreadCpu() - c0;
        keptWall += Now() - w0;
    }
    gnGridHori = gridHori;
    gnGridVert = gridVert;
    RepaintNow(board);
    // With the grid shown the kept page is not the picture: it is drawn.
    std::vector<double> partJobs;
    double partsWall = 0;
    for (int i = 0; i < saves; ++i)
    {
        const double w0 = Now();
        const std::vector<double> jobs = SaveFromWorker(board, file);
        partsWall += Now() - w0;
        if (partJobs.empty() || jobs.front() > partJobs.front())
            partJobs = jobs;
    }
    double partsSum = 0;
    for (double ms : partJobs)
        partsSum += ms;

    // The pen without and with the save every second, the baseline first.
    const Latency without = RunPen(board, seconds);
    DeleteFileA(file.c_str());
    CThread* saver = new CThread(board, 1000, CThread::ModeAutoSave);
    const Latency with = RunPen(board, seconds);
    delete saver;
    // The saves made during the run: one file per second's time stamp.
    int saved = 0;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\page_*." + ext).c_str(), &found);
    if (find != INVALID_HANDLE_VALUE)
    {
        do
        {
            ++saved;
            DeleteFileA((folder + "\\" + found.cFileName).c_str());
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }

    // The replay's interval, seen as the times its drawing jobs reach the
    // board's thread.
    SetPlaybackState(1);
    std::vector<double> jobs;
    CThread* replay = new CThread(board, replayMs, CThread::ModeStrokePlay);
    const double replayEnd = Now() + 25 * replayMs / 1000.0;
    while (Now() < replayEnd)
    {
        MsgWaitForMultipleObjects(0, NULL, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            if (msg.hwnd == board && msg.message == WM_ANN_RUN_JOBS)
                jobs.push_back(Now());
            DispatchMessageA(&msg);
        }
    }
    delete replay;
    SetPlaybackState(0);
    std::vector<double> gaps;
    for (size_t i = 2; i < jobs.size(); ++i) // the first job takes the copy
        gaps.push_back(1000.0 * (jobs[i] - jobs[i - 1]));
    double mean = 0, worst = 0, var = 0;
    for (double g : gaps)
        mean += g;
    mean = gaps.empty() ? 0 : mean / gaps.size();
    for (double g : gaps)
    {
        var += (g - mean) * (g - mean);
        worst = std::max(worst, std::fabs(g - replayMs));
    }
    const double sd = gaps.empty() ? 0 : std::sqrt(var / gaps.size());

    std::printf("periodic save on a 1920x1080 whiteboard page of 1,000 strokes (%s pictures)\n", ext.c_str());
    std::printf("one save: %.1f ms CPU, %.1f ms wall; its page drawing on the board's thread: %.1f ms CPU, %.1f ms "
                "wall\n",
                1000.0 * saveCpu / saves, 1000.0 * saveWall / saves, 1000.0 * drawCpu / saves,
                1000.0 * drawWall / saves);
    std::printf("its page drawing when the board has painted the page since it changed: %.1f ms CPU, %.1f ms wall\n",
                1000.0 * keptCpu / saves, 1000.0 * keptWall / saves);
    std::printf("one save from another thread: %.1f ms wall; its worst of %d: %zu jobs on the board's thread, "
                "longest %.1f ms, next %.1f ms, together %.1f ms\n",
                1000.0 * partsWall / saves, saves, partJobs.size(), partJobs.empty() ? 0.0 : partJobs[0],
                partJobs.size() > 1 ? partJobs[1] : 0.0, partsSum);
    std::printf("pen at 125 points/s, strokes of 30 points with 200 ms lifts, %.0f s per run\n", seconds);
    PrintLatency("without saving (baseline)", without);
    PrintLatency("saving every second", with);
    std::printf("median ratio with / without: %.2f; pictures saved during the run: %d\n",
                without.Median() > 0 ? with.Median() / without.Median() : 0.0, saved);
    std::printf("replay interval %d ms: %zu steps, mean %.1f ms, sd %.2f ms, worst deviation %.2f ms\n", replayMs,
                gaps.size(), mean, sd, worst);
    RemoveDirectoryA(folder.c_str());
    FreeImagingLibrary();
    return 0;
}
