// Thumbnail grid benchmark (not a test): a folder of generated 1920x1080
// JPEGs listed and paged in a 4 x 4 grid as the picture pickers do, against
// decoding the same sixteen pictures once in full.
//
//   bench_thumbnails [pictures] [folder] [baseline]
//
// The folder (default: bench-pictures beside the program) is filled once and
// kept for later runs. Prints, from a cold and from a warm cache: the
// listing, the first cell shown with its picture, the first page filled, a
// page turn and a jump to a far page filled, and the longest time the
// window's thread was held by one message meanwhile.
#include "BenchClock.h"
#include "BenchPictures.h"
#include "BenchPump.h"
#include "GridHostWindow.h"
#include "ImageFiles.h"
#include "ImagingLibrary.h"
#include "PathHelpers.h"
#include "PictureCheck.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void RemoveEntries(const char* folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(CString(folder) + "\\*.*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            DeleteFileA(CString(folder) + "\\" + found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
}

} // namespace

int main(int argc, char** argv)
{
    const int pictures = argc > 1 ? atoi(argv[1]) : 1000;
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    CString here = GetFolderOfPath(exe);
    CString folder = argc > 2 ? CString(argv[2]) : here + "\\bench-pictures";
    CString cache = here + "\\bench-catalog";

    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    BindImagingLibrary();
    InitPictureSaveOptions();

    CreateDirectoryA(cache, NULL);
    const int made = MakeBenchPictures(folder, pictures);
    printf("folder: %s, %d pictures of 1920x1080 (%d written now)\n", (const char*)folder, pictures, made);

    // Baseline: the first page's sixteen pictures decoded once each in full;
    // and what the picture check and the type query cost a file.
    auto sixteen = [&](const std::function<void(const char*)>& step) {
        double start = Now();
        for (int i = 0; i < 16; ++i)
        {
            CString path;
            path.Format("%s\\photo%04d.jpg", (const char*)folder, i);
            step(path);
        }
        return Now() - start;
    };
    const double decode16 = sixteen([](const char* path) { CallIKFreeMemory(CallIKFileLoad(path, 0, 0, "", "", "")); });
    printf("baseline: decoding 16 pictures once in full      %7.3f s\n", decode16);
    printf("          checking 16 picture files              %7.3f s\n",
           sixteen([](const char* path) { CheckPictureFile(path, nullptr); }));
    printf("          type query of 16 picture files         %7.3f s\n", sixteen([](const char* path) {
               ImageInfoBlock info = {};
               CallIKFileType(path, 0, &info);
           }));
    if (argc > 3 && strcmp(argv[3], "baseline") == 0)
        return 0;

    RemoveEntries(cache);
    struct Run
    {
        double listing, firstCell, firstPage, pageTurn, farPage, longest;
    };
    auto measure = [&](const char* what) {
        GridWindow w(PicturePicker::PictureOpen, cache);
        BenchPump pump;
        pump.Until([] { return true; });
        w.grid.Layout(4, 4);
        pump.Restart();
        Run run;
        const double t0 = Now();
        pump.Call([&] { w.grid.StartListing(folder); });
        // The scan has ended when its label is hidden again; the first page
        // may show before.
        run.listing = run.firstCell = -1;
        pump.Until([&] {
            if (run.listing < 0 && !IsWindowVisible(w.label))
                run.listing = Now() - t0;
            if (run.firstCell < 0 && !w.grid.FilledOrder().empty())
                run.firstCell = Now() - t0;
            return run.listing >= 0 && run.firstCell >= 0;
        });
        pump.Until([&] { return w.grid.FilledOrder().size() >= 16; });
        run.firstPage = Now() - t0;
        pump.Until([&] { return !IsWindowVisible(w.label); });
        double t1 = Now();
        pump.Call([&] { w.grid.ShowPage(+1); });
        pump.Until([&] { return w.grid.CellsWaiting() == 0; });
        run.pageTurn = Now() - t1;
        t1 = Now();
        pump.Call([&] { w.grid.ShowPage(+20); });
        pump.Until([&] { return w.grid.CellsWaiting() == 0; });
        run.farPage = Now() - t1;
        run.longest = pump.Longest();
        printf("%-5s cache: listing %d pictures                   %7.3f s\n", what, w.grid.GetCount(), run.listing);
        printf("%-5s cache: first cell with its picture           %7.3f s\n", what, run.firstCell);
        printf("%-5s cache: first 4x4 page filled                 %7.3f s\n", what, run.firstPage);
        printf("%-5s cache: page turn filled (page 2)             %7.3f s\n", what, run.pageTurn);
        printf("%-5s cache: jump to an unseen page (%2d) filled    %7.3f s\n", what, w.grid.GetPage() + 1, run.farPage);
        printf("%-5s cache: longest hold of the window's thread   %7.3f s\n", what, run.longest);
        return run;
    };
    // The cold run writes the entries of the pages it shows (and, while the
    // scan ends, those of the pictures after the first page: the second
    // page is no longer cold when it is turned to, page 22 is); the warm run
    // finds them current.
    Run cold = measure("cold");
    Run warm = measure("warm");

    const auto met = [](bool ok) { return ok ? "met" : "missed"; };
    printf("\ntargets (cold cache): first cell <= 0.5 s: %s; first page <= 2 s: %s; an unseen page <= 0.5 s: %s "
           "(turn), %s (jump); longest hold < 50 ms: %s (cold), %s (warm)\n",
           met(cold.firstCell <= 0.5), met(cold.firstPage <= 2.0), met(cold.pageTurn <= 0.5), met(cold.farPage <= 0.5),
           met(cold.longest < 0.05), met(warm.longest < 0.05));

    FreeImagingLibrary();
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
