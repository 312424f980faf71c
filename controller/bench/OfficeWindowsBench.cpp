// The office window queries' cost per call, beside baselines of the same
// run: the stored-handle questions that the board's timer and a slide show's
// pointer events ask (IsSlideShowActive, Has*Window, Is*WindowIconic),
// against a window look-up by class (FindWindowA, what a question that
// searched on every call would pay) and against the ranking, which walks
// the window list. Windows of the office classes are made in this process,
// among filler windows.
//   bench_office_windows [calls] [fillers]
#include "BenchClock.h"
#include "BoardTimers.h"
#include "OfficeWindows.h"
#include "SectionLoaders.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

HWND MakeWindow(const char* cls, const char* title)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = cls;
    RegisterClassA(&wc);
    return CreateWindowExA(0, cls, title, WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, NULL, NULL, GetModuleHandleA(NULL),
                           NULL);
}

template <class F> double NanosecondsPerCall(int calls, F f)
{
    const double start = Now();
    for (int i = 0; i < calls; ++i)
        f();
    return (Now() - start) * 1e9 / calls;
}

volatile long gSink = 0;

} // namespace

int main(int argc, char** argv)
{
    const int calls = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int fillers = argc > 2 ? std::atoi(argv[2]) : 100;
    std::vector<HWND> windows;
    for (int i = 0; i < fillers; ++i)
        windows.push_back(MakeWindow("BenchFiller", "filler"));
    gBoardWatch.spreadsheet = MakeWindow("XLMAIN", "Book1");
    gBoardWatch.wordProcessor = MakeWindow("OpusApp", "Doc1");
    gBoardWatch.presentation = MakeWindow("PPTFrameClass", "Slides");
    gBoardWatch.slideShow = MakeWindow("screenClass", "");
    gnSlideShowToolbar = 1;

    const long enumerationsBefore = OfficeWindowEnumerations();
    const double stored = NanosecondsPerCall(calls, [] {
        gSink += IsSlideShowActive() + HasExcelWindow() + HasWordWindow() + HasPowerPointWindow() +
                 IsExcelWindowIconic() + IsWordWindowIconic() + IsPowerPointWindowIconic();
    });
    const long enumerationsAfter = OfficeWindowEnumerations();
    const double slideShowOnly = NanosecondsPerCall(calls, [] { gSink += IsSlideShowActive(); });
    const double lookUp = NanosecondsPerCall(calls / 10, [] { gSink += FindWindowA("screenClass", NULL) != NULL; });
    const double ranking = NanosecondsPerCall(calls / 100, [] { gSink += RankOfficeWindows(); });

    std::printf("office window queries, %d top-level fillers, ns per call:\n", fillers);
    std::printf("  IsSlideShowActive alone             %10.1f\n", slideShowOnly);
    std::printf("  the seven stored-handle questions   %10.1f\n", stored);
    std::printf("  baseline FindWindowA(class)         %10.1f\n", lookUp);
    std::printf("  baseline RankOfficeWindows (walk)   %10.1f\n", ranking);
    std::printf("  window enumerations during the stored-handle questions: %ld\n",
                enumerationsAfter - enumerationsBefore);
    for (HWND w : windows)
        DestroyWindow(w);
    return 0;
}
