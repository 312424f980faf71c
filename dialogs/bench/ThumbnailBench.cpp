// Thumbnail grid benchmark (not a test): a folder of generated 1920x1080
// JPEGs listed and paged in a 4 x 4 grid as the picture pickers do, against
// decoding the same sixteen pictures once.
//
//   bench_thumbnails [pictures] [folder] [baseline]
//
// The folder (default: bench-pictures beside the program) is filled once and
// kept for later runs. Prints: the listing, the first page with a cold and
// with a warm cache, a page turn (cold and warm) and the baseline.
#include "BenchClock.h"
#include "BenchPictures.h"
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

bool WaitFor(const std::function<bool()>& done)
{
    return PumpMessagesUntil(done, 600000);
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

    // Baseline: the first page's sixteen pictures decoded once each; and
    // what a listed entry costs: the picture check and the type query.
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
    printf("baseline: decoding 16 pictures once          %7.3f s\n", decode16);
    printf("          checking 16 picture files          %7.3f s\n",
           sixteen([](const char* path) { CheckPictureFile(path, nullptr); }));
    printf("          type query of 16 picture files     %7.3f s\n", sixteen([](const char* path) {
               ImageInfoBlock info = {};
               CallIKFileType(path, 0, &info);
           }));
    if (argc > 3 && strcmp(argv[3], "baseline") == 0)
        return 0;

    RemoveEntries(cache);
    struct Run
    {
        double listing, firstPage, pageTurn;
    };
    auto measure = [&](const char* what) {
        GridWindow w(PicturePicker::PictureOpen, cache);
        w.grid.Layout(4, 4);
        double t0 = Now();
        w.grid.StartListing(folder);
        WaitFor([&] { return w.grid.GetPaintState() == 1 && !IsWindowVisible(w.label); });
        Run run;
        run.listing = Now() - t0;
        double t1 = Now();
        WaitFor([&] { return w.grid.GetPaintState() == 2; });
        run.firstPage = Now() - t1;
        double t2 = Now();
        w.grid.ShowPage(+1);
        WaitFor([&] { return w.grid.GetPaintState() == 2; });
        run.pageTurn = Now() - t2;
        printf("%-6s cache: listing %d pictures              %7.3f s\n", what, w.grid.GetCount(), run.listing);
        printf("%-6s cache: first 4x4 page drawn             %7.3f s\n", what, run.firstPage);
        printf("%-6s cache: page turn drawn                  %7.3f s\n", what, run.pageTurn);
        return run;
    };
    // The cold run writes the entries of the first two pages; the warm run
    // finds them current.
    Run cold = measure("cold");
    Run warm = measure("warm");

    printf("\ntargets: listing <= 2 s: %s; warm first page <= 0.5 s: %s; cold first page <= 1.5 x baseline "
           "(%.3f s): %s\n",
           cold.listing <= 2.0 ? "met" : "missed", warm.firstPage <= 0.5 ? "met" : "missed", 1.5 * decode16,
           cold.firstPage <= 1.5 * decode16 ? "met" : "missed");

    FreeImagingLibrary();
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
