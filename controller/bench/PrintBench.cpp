// Printing's speed, each figure beside its baseline of the same run:
//  - sheets per second of 8 whiteboard pages at 1, 4 and 8 pages per sheet
//    into the PDF printer (until EndDoc hands the job over), against a bare
//    job of the same sheets that only frames each cell through GDI;
//  - the longest stretch of one sheet (StartPage to EndPage) in which the
//    job, on the board's thread, pumps no messages;
//  - the print preview's repaint of one sheet (each page loaded from its
//    work file) against the loads of those pages alone.
//   bench_print [strokes per page] [rounds]   (VX_PRINT_QUEUE names the queue)
#include "AppGlobals.h"
#include "BenchClock.h"
#include "BoardValues.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PagePrinting.h"
#include "PrintLayout.h"
#include "PrnPreview.h"
#include "ViewState.h"
#include "WorkFolders.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The platform's calls, with the time each sheet took.
class TimedDevice : public PrintDevice
{
public:
    double longest = 0;
    int StartPage(HDC dc) override
    {
        started_ = Now();
        return PrintDevice::StartPage(dc);
    }
    int EndPage(HDC dc) override
    {
        const int result = PrintDevice::EndPage(dc);
        longest = std::max(longest, Now() - started_);
        return result;
    }

private:
    double started_ = 0;
};

void AddBenchStrokes(CPageDataManager& board, int page, int strokes)
{
    for (int s = 0; s < strokes; ++s)
    {
        const int y = 40 + (s * 7) % 900;
        for (int i = 0; i < 20; ++i)
            board.m_pInk->AddStroke(page, nullptr, 40 + 40 * i + s % 50, y + (i % 3), i == 0 ? 0 : 1, i == 19, 0, 1, 0);
    }
}

// The bare job: the same sheets, each cell framed through GDI.
bool BareJob(HDC dc, int pages, int layout)
{
    const PrintSheetLayout s = ComputePrintSheet(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES), layout);
    DOCINFOA info = {};
    info.cbSize = sizeof(info);
    info.lpszDocName = "Vextrum";
    if (StartDocA(dc, &info) <= 0)
        return false;
    for (int page = 1; page <= pages;)
    {
        StartPage(dc);
        for (int cell = 0; cell < s.columns * s.rows && page <= pages; ++cell, ++page)
        {
            const int left = s.originX + (cell % s.columns) * s.cellWidth;
            const int top = s.originY + (cell / s.columns) * s.cellHeight;
            Rectangle(dc, left, top, left + s.cellWidth - s.margin, top + s.cellHeight - s.margin);
        }
        EndPage(dc);
    }
    return EndDoc(dc) > 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int strokes = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    const char* queue = getenv("VX_PRINT_QUEUE");

    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string work = std::string(folder) + "vx_print_bench\\";
    CreateDirectoryA(work.c_str(), NULL);
    gstrWorkFolder = work.c_str();
    gbBoardVisible = 1;
    gdPageLoadScale = 1.0;
    gnBoardWidth = gnPageWidth = 1280;
    gnBoardHeight = gnPageHeight = 1024;
    BoardCurrentPen.width = 3;
    BoardCurrentPen.rop = R2_COPYPEN;
    BoardCurrentPen.pressure = 255;
    CPageDataManager board;
    gpPageDataManager = &board;
    const int pages = 8;
    for (int page = 1; page <= pages; ++page)
    {
        AddBenchStrokes(board, page, strokes);
        board.SaveSelectionPage(page, "", 1);
    }
    SetPageCount(pages);
    SetPageNumber(1);
    board.LoadSelectionPage(1, "", nullptr, 0, 0, 0);
    printf("8 pages of %d strokes, %d rounds\n", strokes, rounds);

    if (queue == nullptr || *queue == '\0')
    {
        printf("no PDF printer (VX_PRINT_QUEUE): printing skipped\n");
    }
    else
    {
        printf("%-16s %12s %12s %16s\n", "pages per sheet", "sheets/s", "bare sheets/s", "longest sheet ms");
        for (int layout : {0, 2, 3})
        {
            double job = 0, bare = 0, longest = 0;
            int sheets = (pages + PagesPerSheet(layout) - 1) / PagesPerSheet(layout);
            for (int r = 0; r < rounds; ++r)
            {
                HDC dc = CreateLayoutPrinterDC(nullptr, queue, nullptr, layout);
                if (dc == NULL)
                {
                    printf("no printer DC for %s\n", queue);
                    return 1;
                }
                TimedDevice device;
                {
                    PrintDeviceScope scope(&device);
                    const double t0 = Now();
                    RunPrintJob(dc, PrintJobSpec{1, pages, layout, {1, 1, 1, 0}, nullptr, false});
                    job += Now() - t0;
                }
                longest = std::max(longest, device.longest);
                DeleteDC(dc);
                dc = CreateLayoutPrinterDC(nullptr, queue, nullptr, layout);
                const double t1 = Now();
                BareJob(dc, pages, layout);
                bare += Now() - t1;
                DeleteDC(dc);
            }
            printf("%-16d %12.2f %12.2f %16.0f\n", PagesPerSheet(layout), sheets * rounds / job, sheets * rounds / bare,
                   longest * 1000);
        }
    }

    // The preview: one sheet into a memory DC of the landscape area's size.
    HDC screen = GetDC(NULL);
    HDC mem = CreateCompatibleDC(screen);
    const int width = 640, height = 452;
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(NULL, screen);
    HGDIOBJ old = SelectObject(mem, bitmap);
    printf("%-16s %16s %16s\n", "preview sheet", "repaint ms", "page loads ms");
    for (int layout : {0, 2, 3})
    {
        CPrnPreview preview;
        preview.m_nLayout = layout;
        const int perSheet = PagesPerSheet(layout);
        double paint = 0, loads = 0;
        for (int r = 0; r < rounds; ++r)
        {
            const double t0 = Now();
            preview.DrawSheet(mem, 1, pages, layout, width, height);
            paint += Now() - t0;
            const double t1 = Now();
            for (int page = 1; page <= perSheet; ++page)
                board.LoadSelectionPage(page, "", nullptr, 0, 0, 0);
            loads += Now() - t1;
        }
        printf("%-16d %16.1f %16.1f\n", perSheet, paint * 1000 / rounds, loads * 1000 / rounds);
    }
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    return 0;
}
