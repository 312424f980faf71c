// The main dialog's speed, each figure beside its baseline of the same run:
//  - a page turn through VextrumMovePage between two pages of n strokes
//    against the model's own save and load of the same page files;
//  - the start of Vextrum.exe until its "Vextrum " window exists against the
//    start of a bare program until its first window exists.
//   bench_main_dialog [strokes] [turns] [starts]
//   bench_main_dialog --bare-window   (the baseline's program)
#include "AppGlobals.h"
#include "BenchClock.h"
#include "BoardValues.h"
#include "DisplaySelection.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageFile.h"
#include "PageDrawing.h"
#include "VextrumDlg.h"
#include "ViewState.h"
#include "WorkFolders.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char kBareTitle[] = "Bench bare window";

int RunBareWindow()
{
    HWND window = CreateWindowExA(0, "STATIC", kBareTitle, WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    while (IsWindow(window))
    {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(1);
    }
    return 0;
}

struct WindowOfProcess
{
    DWORD pid;
    const char* title;
    HWND found;
};

BOOL CALLBACK MatchWindowOfProcess(HWND hwnd, LPARAM lParam)
{
    WindowOfProcess& q = *reinterpret_cast<WindowOfProcess*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char title[64] = "";
    GetWindowTextA(hwnd, title, sizeof title);
    if (pid == q.pid && (q.title == nullptr || strcmp(title, q.title) == 0))
    {
        q.found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindWindowOfProcess(DWORD pid, const char* title)
{
    WindowOfProcess q = {pid, title, NULL};
    EnumWindows(MatchWindowOfProcess, reinterpret_cast<LPARAM>(&q));
    return q.found;
}

// Seconds from CreateProcess until the window titled title exists; the
// program is closed afterwards (the exit question answered).
double TimeStart(const std::string& commandLine, const char* title)
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::string cmd = commandLine;
    const double t0 = Now();
    if (!CreateProcessA(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
        return -1;
    HWND window = NULL;
    while ((window = FindWindowOfProcess(pi.dwProcessId, title)) == NULL &&
           WaitForSingleObject(pi.hProcess, 1) == WAIT_TIMEOUT && Now() - t0 < 60)
    {
    }
    const double seconds = Now() - t0;
    if (window != NULL)
        PostMessageA(window, WM_CLOSE, 0, 0);
    for (const double t1 = Now(); WaitForSingleObject(pi.hProcess, 50) == WAIT_TIMEOUT && Now() - t1 < 30;)
    {
        // The exit question of the main program: OK.
        DWORD pid = 0;
        HWND box = FindWindowA("#32770", NULL);
        if (box != NULL && (GetWindowThreadProcessId(box, &pid), pid == pi.dwProcessId))
            PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return window != NULL ? seconds : -1;
}

void AddStrokes(CPageDataManager& board, int page, int strokes)
{
    for (int s = 0; s < strokes; ++s)
    {
        const int y = 20 + (s * 7) % 1000;
        for (int i = 0; i < 20; ++i)
            board.m_pInk->AddStroke(page, nullptr, 20 + 30 * i + s % 50, y + (i % 3), i == 0 ? 0 : 1, i == 19, 0, 1, 0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && strcmp(argv[1], "--bare-window") == 0)
        return RunBareWindow();
    const int strokes = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int turns = argc > 2 ? std::max(2, atoi(argv[2])) : 40;
    const int starts = argc > 3 ? std::max(0, atoi(argv[3])) : 5;

    // ---- page turns ---------------------------------------------------------
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string work = std::string(folder) + "vx_main_dialog_bench\\";
    CreateDirectoryA(work.c_str(), NULL);
    gstrWorkFolder = work.c_str();
    gbBoardVisible = 1;
    gdPageLoadScale = 1.0;
    gnBoardWidth = gnPageWidth = 1920;
    gnBoardHeight = gnPageHeight = 1080;
    BoardCurrentPen.width = 3;
    BoardCurrentPen.rop = R2_COPYPEN;
    BoardCurrentPen.pressure = 255;
    CPageDataManager board;
    gpPageDataManager = &board;
    for (int page = 1; page <= 2; ++page)
    {
        AddStrokes(board, page, strokes);
        board.SaveSelectionPage(page, "", 1);
    }
    SetPageCount(2);
    SetPageNumber(1);
    board.LoadSelectionPage(1, "", nullptr, 0, 0, 0);
    CVextrumDlg dlg;

    double helperCpu = 0, helperWall = 0, modelCpu = 0, modelWall = 0;
    for (int n = 0; n < turns; ++n)
    {
        // Each turn saves the page it leaves (marked changed) and loads the
        // other; the two ways take turns.
        const int from = GetPageNumber();
        const int to = from == 1 ? 2 : 1;
        board.m_pCanvas->MarkPageChanged(from);
        double c0 = ThreadCpu(), w0 = Now();
        if (n % 2 == 0)
        {
            dlg.VextrumMovePage(to);
            helperCpu += ThreadCpu() - c0;
            helperWall += Now() - w0;
        }
        else
        {
            board.SaveSelectionPage(from, "", 0);
            SetPageNumber(to);
            board.LoadSelectionPage(to, "", nullptr, 0, 0, 0);
            modelCpu += ThreadCpu() - c0;
            modelWall += Now() - w0;
        }
    }
    const int half = turns / 2;
    std::printf("page turn between two pages of %d strokes (20 points each), %d turns each way\n", strokes, half);
    std::printf("  VextrumMovePage              %8.2f ms CPU %8.2f ms wall per turn\n", 1000 * helperCpu / half,
                1000 * helperWall / half);
    std::printf("  model save + load (baseline) %8.2f ms CPU %8.2f ms wall per turn\n", 1000 * modelCpu / half,
                1000 * modelWall / half);
    std::printf("  ratio (wall)                 %8.2f (target: within 1.2)\n", helperWall / modelWall);
    gpPageDataManager = nullptr;
    DeleteAllPageFilesInFolder(work.c_str());

    // ---- program start --------------------------------------------------------
    if (starts > 0)
    {
        char exe[MAX_PATH];
        GetModuleFileNameA(NULL, exe, MAX_PATH);
        char program[MAX_PATH];
        GetExeFolderFile(program, "Vextrum.exe", MAX_PATH);
        double vextrum = 0, bare = 0;
        int counted = 0;
        TimeStart(std::string("\"") + program + "\"", "Vextrum "); // the first start copies the data files
        for (int n = 0; n < starts; ++n)
        {
            const double v = TimeStart(std::string("\"") + program + "\"", "Vextrum ");
            const double b = TimeStart(std::string("\"") + exe + "\" --bare-window", kBareTitle);
            if (v < 0 || b < 0)
                continue;
            vextrum += v;
            bare += b;
            ++counted;
        }
        if (counted > 0)
        {
            std::printf("process start to its first window, %d starts each\n", counted);
            std::printf("  Vextrum.exe to \"Vextrum \"    %8.1f ms\n", 1000 * vextrum / counted);
            std::printf("  bare program (baseline)      %8.1f ms\n", 1000 * bare / counted);
        }
        else
            std::printf("process start: no start reached its window\n");
    }
    return 0;
}
