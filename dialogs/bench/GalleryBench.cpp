// Gallery panel benchmark (not a test): the folder of generated 1920x1080
// JPEGs that the thumbnail benchmark uses, shown on the gallery's first
// picture tab at the smallest cell size in a tall panel, against decoding
// the pictures of one screen once in full (GDI+, scaled to the cell, as the
// panel did before its pictures came from a worker). Prints the time to the
// first cell with its picture and to the whole first screen, per scroll
// step to a row never shown, per step over rows shown before, a jump to a
// part of the folder never shown, a step into rows made ahead while idle,
// and the longest time the panel's thread was held by one message.
//
//   bench_gallery [pictures] [folder]
//
// The folder (default: bench-pictures beside the program) is filled once and
// kept for later runs.
#include "BenchClock.h"
#include "BenchPictures.h"
#include "BenchPump.h"
#include "GalleryGrid.h"
#include "KeptSettingsFile.h"
#include "PathHelpers.h"
#include "SettingsFile.h"
#include "SideDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// What the panel paid per cell before: the whole picture decoded by GDI+
// and drawn into a bitmap of the cell's size.
void DecodeInFull(const char* path, int boxWidth, int boxHeight)
{
    wchar_t wide[MAX_PATH * 2] = L"";
    MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH * 2);
    std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(wide));
    if (!image || image->GetLastStatus() != Gdiplus::Ok)
        return;
    const SIZE size = GalleryPictureSize((int)image->GetWidth(), (int)image->GetHeight(), boxWidth, boxHeight);
    Gdiplus::Bitmap scaled((INT)size.cx, (INT)size.cy, PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&scaled);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.DrawImage(image.get(), 0, 0, (INT)size.cx, (INT)size.cy);
}

} // namespace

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

    double firstCell = 0, firstScreen = 0, newRow = 0, seenRow = 0, jump = 0, aheadRow = 0, idleWait = 0;
    double baseline = 0, longest = 0;
    int cells = 0, columns = 0, items = 0, jumpTop = 0;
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
        BenchPump pump;
        pump.Until([] { return false; }, 0.3);
        // The panel lists its tab's folder by itself: what it has shown by
        // now is left to it.
        pump.Until([&] { return panel.IsWorkerIdle(); });
        pump.Restart();

        // The listing and the first screen, from the folder's files.
        double t0 = Now();
        pump.Call([&] { panel.ShowFolder(folder); });
        pump.Until([&] { return !panel.FilledOrder().empty(); });
        firstCell = Now() - t0;
        pump.Until([&] { return panel.VisibleCellsWaiting() == 0; });
        firstScreen = Now() - t0;
        const GalleryGridLayout& g = panel.Grid();
        cells = g.cellsDrawn;
        columns = g.columns;
        items = panel.GetItemCount();
        HWND window = panel.GetSafeHwnd();
        HWND bar = GetDlgItem(window, IDC_SIDE_SCROLL);
        const auto scroll = [&](int code, int position) {
            pump.Call([&] { SendMessageA(window, WM_VSCROLL, MAKEWPARAM(code, position), (LPARAM)bar); });
            pump.Until([&] { return panel.VisibleCellsWaiting() == 0; });
        };

        // Steps down, each to a row not shown before, then over the same rows
        // again.
        const int steps = 10;
        t0 = Now();
        for (int i = 0; i < steps; ++i)
            scroll(SB_LINEDOWN, 0);
        newRow = (Now() - t0) / steps;
        t0 = Now();
        for (int i = 0; i < steps; ++i)
            scroll(i % 2 == 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        seenRow = (Now() - t0) / steps;

        // A jump to a part of the folder that the work ahead has not reached.
        jumpTop = std::min(panel.GetLastTop(), items * 2 / 3 / columns * columns);
        t0 = Now();
        scroll(SB_THUMBPOSITION, jumpTop);
        jump = Now() - t0;

        // The panel left idle while it makes the pictures below ahead; then
        // steps down into them.
        const int ahead = std::min(items - panel.GetScrollTop() - cells, steps * columns);
        const int decodedBefore = panel.GetDecodeCount();
        t0 = Now();
        pump.Until([&] { return panel.GetDecodeCount() - decodedBefore >= ahead; });
        idleWait = Now() - t0;
        t0 = Now();
        for (int i = 0; i < steps; ++i)
            scroll(SB_LINEDOWN, 0);
        aheadRow = (Now() - t0) / steps;
        longest = pump.Longest();

        // Baseline: the pictures of one screen decoded once in full.
        const int boxW = g.cellWidth - 2, boxH = g.rowHeight - panel.GetCaptionHeight() - 1;
        t0 = Now();
        for (int i = 0; i < cells; ++i)
        {
            CString path;
            path.Format("%s\\photo%04d.jpg", (const char*)folder, 100 + i);
            DecodeInFull(path, boxW, boxH);
        }
        baseline = Now() - t0;
        panel.DestroyWindow();
        SetGalleryOpen(false);
    }

    printf("panel: %d items, %d cells on show (%d columns of 50 pixels)\n", items, cells, columns);
    printf("baseline: decoding the %d pictures of one screen in full  %7.3f s\n", cells, baseline);
    printf("first cell with its picture                         %7.3f s\n", firstCell);
    printf("first screen filled (listing and pictures)          %7.3f s\n", firstScreen);
    printf("scroll step to a row never shown, filled            %7.3f s\n", newRow);
    printf("scroll step over rows shown before                  %7.3f s\n", seenRow);
    printf("jump to item %3d (never shown), screen filled       %7.3f s\n", jumpTop, jump);
    printf("scroll step into rows made ahead while idle         %7.3f s (after %.1f s idle)\n", aheadRow, idleWait);
    printf("longest hold of the panel's thread by one message   %7.3f s\n", longest);
    const auto met = [](bool ok) { return ok ? "met" : "missed"; };
    printf("\ntargets: first cell <= 0.5 s: %s; first screen <= 2 s: %s; a step to an unseen row <= 0.5 s: %s; "
           "longest hold < 50 ms: %s\n",
           met(firstCell <= 0.5), met(firstScreen <= 2.0), met(newRow <= 0.5), met(longest < 0.05));
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
