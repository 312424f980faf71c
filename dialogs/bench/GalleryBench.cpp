// Gallery panel benchmark (not a test): the folder of generated 1920x1080
// JPEGs that the thumbnail benchmark uses, shown on the gallery's first
// picture tab at the smallest cell size in a tall panel; the time to the
// first full grid and per scroll step (to a row never shown, over rows shown
// before, and to rows the panel made ahead while idle), against decoding the
// pictures of one grid as a panel without the cell picture cache would at
// every step.
//
//   bench_gallery [pictures] [folder]
//
// The folder (default: bench-pictures beside the program) is filled once and
// kept for later runs.
#include "BenchClock.h"
#include "BenchPictures.h"
#include "GalleryGrid.h"
#include "KeptSettingsFile.h"
#include "MessagePump.h"
#include "PathHelpers.h"
#include "SettingsFile.h"
#include "SideDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int pictures = argc > 1 ? atoi(argv[1]) : 1000;
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    const CString folder = argc > 2 ? CString(argv[2]) : GetFolderOfPath(exe) + "\\bench-pictures";

    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    const int made = MakeBenchPictures(folder, pictures);
    printf("folder: %s, %d pictures of 1920x1080 (%d written now)\n", (const char*)folder, pictures, made);

    double firstGrid = 0, coldStep = 0, warmStep = 0, aheadStep = 0, idleWait = 0, baseline = 0;
    int cells = 0, columns = 0;
    {
        KeptSettingsFile settings;
        IniWriteInt("SideDlg", "Menu", 0);
        IniWriteInt("SideDlg", "ListType 0", 1);
        IniWriteInt("SideDlg", "PictSize 0", 50);
        IniWriteInt("SideDlg", "PosX", 0);
        IniWriteInt("SideDlg", "PosY", 0);
        IniWriteInt("SideDlg", "PosW", 420);
        IniWriteInt("SideDlg", "PosH", 1000);
        IniWriteString("Thumb", "DirListBase1", folder);
        IniWriteString("Thumb", "DirList1", folder);
        CSideDlg panel;
        if (!panel.CreateHidden())
        {
            printf("the panel could not be made\n");
            return 1;
        }
        SetGalleryOpen(true);
        panel.RaiseTopmost(false);
        panel.Relayout();
        PumpMessagesUntil([] { return false; }, 300);

        // The listing and the first full grid, from the folder's files.
        double t0 = Now();
        panel.ShowFolder(folder);
        firstGrid = Now() - t0;
        const GalleryGridLayout& g = panel.Grid();
        cells = g.cellsDrawn;
        columns = g.columns;
        HWND window = panel.GetSafeHwnd();
        HWND bar = GetDlgItem(window, IDC_SIDE_SCROLL);

        // Steps down, each showing a row not seen before, then the same rows
        // again from the cache.
        const int steps = 20;
        t0 = Now();
        for (int i = 0; i < steps; ++i)
            SendMessageA(window, WM_VSCROLL, SB_LINEDOWN, (LPARAM)bar);
        coldStep = (Now() - t0) / steps;
        t0 = Now();
        for (int i = 0; i < steps; ++i)
            SendMessageA(window, WM_VSCROLL, i % 2 == 0 ? SB_LINEUP : SB_LINEDOWN, (LPARAM)bar);
        warmStep = (Now() - t0) / steps;

        // The panel left idle while it makes the pictures below the grid
        // ahead; then steps down into them.
        const int ahead = std::min(panel.GetItemCount() - panel.GetScrollTop() - cells, steps * columns);
        const int decodedBefore = panel.GetDecodeCount();
        t0 = Now();
        PumpMessagesUntil([&] { return panel.GetDecodeCount() - decodedBefore >= ahead; }, 300000);
        idleWait = Now() - t0;
        printf("made ahead while idle: %d pictures\n", panel.GetDecodeCount() - decodedBefore);
        t0 = Now();
        for (int i = 0; i < steps; ++i)
            SendMessageA(window, WM_VSCROLL, SB_LINEDOWN, (LPARAM)bar);
        aheadStep = (Now() - t0) / steps;
        printf("panel: %d items, %d cells drawn (%d columns of 50 pixels), scroll top %d of %d\n", panel.GetItemCount(),
               cells, columns, panel.GetScrollTop(), panel.GetLastTop());

        // Baseline: what a panel without the cache pays at every step, the
        // pictures of every drawn cell decoded and scaled once.
        GalleryPictureCache fresh;
        const int boxW = g.cellWidth - 2, boxH = g.rowHeight - panel.GetCaptionHeight() - 1;
        t0 = Now();
        for (int i = 0; i < cells; ++i)
        {
            CString path;
            path.Format("%s\\photo%04d.jpg", (const char*)folder, 100 + i);
            fresh.Get(path, boxW, boxH);
        }
        baseline = Now() - t0;
        panel.DestroyWindow();
        SetGalleryOpen(false);
    }

    printf("baseline: decoding the %d pictures of one grid    %7.3f s\n", cells, baseline);
    printf("first full grid (listing and decoding)         %7.3f s\n", firstGrid);
    printf("scroll step to a new row (%d pictures decoded) %7.3f s\n", columns, coldStep);
    printf("scroll step over rows seen before              %7.3f s\n", warmStep);
    printf("scroll step to a row made ahead while idle     %7.3f s (after %.1f s idle)\n", aheadStep, idleWait);
    printf("\ntarget: a scroll step within 0.2 s: %s (new row at once), %s (rows seen before), %s (rows made "
           "ahead)\n",
           coldStep <= 0.2 ? "met" : "missed", warmStep <= 0.2 ? "met" : "missed", aheadStep <= 0.2 ? "met" : "missed");
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
