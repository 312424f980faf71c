// The PDF exports' speed, each figure beside its baseline of the same run:
//  - the picture export of n pages of ink (ExportPagesToPdf) at 1024x768 and
//    1920x1080, per page, against saving the same page pictures alone, with
//    the process's peak working set after each;
//  - joining the 1920x1080 pictures into one PDF (Quenmar's JpegToPDF); the
//    pictures stay in the bench folder, where run-pdf-export-bench.sh times
//    img2pdf on the same files;
//  - the figure export (WritePdfDocument) of n pages of 50 figures in pages
//    per second, against the same elements written straight into VextrumPdf
//    without the board's pages.
//   bench_pdf_export [pages] [bench folder]
#include "AppGlobals.h"
#include "BenchClock.h"
#include "BoardPictureSave.h"
#include "BoardValues.h"
#include "CanvasFigurePage.h"
#include "CurrentPage.h"
#include "FigureRecord.h"
#include "GlobalState.h"
#include "ImageFiles.h"
#include "ImagingLibrary.h"
#include "LibraryBinding.h"
#include "MessageDialogs.h"
#include "NullRoles.h"
#include "PageDataManager.h"
#include "PageFile.h"
#include "PageToDC.h"
#include "PdfExport.h"
#include "PdfFigureExport.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "WorkFolders.h"

#include <windows.h>
#include <gdiplus.h>
#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class BenchController : public NullMainController
{
public:
    void DrawPageToDC(HDC dc, int page, int left, int top, int width, int height, int fill, int grid, int save,
                      int band, int load) override
    {
        ::DrawPageToDC(dc, page, left, top, width, height, fill, grid, save, band, load);
    }
};

class BenchBoard : public NullBoardWindow
{
public:
    HWND GetBoardWindow() override { return NULL; }
    void SetSavingAllPages(int) override {}
};

class BenchPrompts : public NullPrompts
{
public:
    void ShowProgress(int, int, int, const char*) override {}
    void CloseProgress() override {}
    void ShowNotice(const char* text, const char*) override { std::printf("  notice: %s\n", text); }
};

double PeakWorkingSetMb()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

// 200 strokes of 30 points over the page.
void FillInk(int page)
{
    BoardCurrentPen.type = 0;
    BoardCurrentPen.width = 3;
    BoardCurrentPen.color = RGB(0, 0, 200);
    BoardCurrentPen.rop = R2_COPYPEN;
    CInkStrokePage* ink = MainInk();
    for (int s = 0; s < 200; ++s)
    {
        const int x0 = 40 + (s * 37 + page * 11) % 880, y0 = 40 + (s * 53) % 660;
        for (int i = 0; i < 30; ++i)
        {
            const int x = x0 + i * 4, y = y0 + static_cast<int>(20 * std::sin(i * 0.4 + s));
            ink->AddStroke(page, NULL, x, y, i > 0, i == 29, 0, 1, 0);
        }
    }
}

// 50 figures: texts, rectangles, filled rectangles, ellipses and lines.
void FillFigures(int page)
{
    static const char kText[] = "PDF export bench テキスト";
    for (int f = 0; f < 50; ++f)
    {
        const int x = 20 + (f * 97) % 800, y = 20 + (f * 61) % 600;
        PageRecord r;
        FigureApplyArgs args;
        switch (f % 5)
        {
        case 0:
            r.SetTag(FigureText);
            r.SetS16(FIG_TEXT_LEFT, x);
            r.SetS16(FIG_TEXT_TOP, y);
            r.SetS16(FIG_TEXT_FONT_HEIGHT, 20);
            r.SetS32(FIG_TEXT_PEN_MODE, 13);
            r.SetS32(FIG_TEXT_LENGTH, sizeof kText);
            r.SetU32(FIG_TEXT_PAYLOAD_LENGTH, GetPaddedPayloadLength(sizeof kText));
            r.SetS32(FIG_TEXT_WEIGHT, 400);
            r.SetText(FIG_TEXT_FACE, FIG_TEXT_FACE_SIZE, "ＭＳ ゴシック");
            args.payload = kText;
            args.payloadSize = sizeof kText;
            break;
        case 1:
        case 2:
            r.SetTag(f % 5 == 1 ? FigureRectangle : FigureRectangle2);
            r.SetS16(FIG_RECT_LEFT, x);
            r.SetS16(FIG_RECT_TOP, y);
            r.SetS16(FIG_RECT_RIGHT, x + 120);
            r.SetS16(FIG_RECT_BOTTOM, y + 80);
            r.SetS16(FIG_RECT_WIDTH, 2);
            r.SetS32(FIG_RECT_PEN_MODE, 13);
            r.SetU32(FIG_RECT2_FILL, RGB(255, 200, 0));
            break;
        case 3:
            r.SetTag(FigureEllipse);
            r.SetS16(FIG_ELLIPSE_CENTRE_X, x + 50);
            r.SetS16(FIG_ELLIPSE_CENTRE_Y, y + 40);
            r.SetS16(FIG_ELLIPSE_RADIUS_X, 50);
            r.SetS16(FIG_ELLIPSE_RADIUS_Y, 40);
            r.SetS16(FIG_ELLIPSE_WIDTH, 2);
            r.SetS32(FIG_ELLIPSE_PEN_MODE, 13);
            break;
        default:
            r.SetTag(DbsCIDLine);
            r.SetS16(FIG_LINE_X1, x);
            r.SetS16(FIG_LINE_Y1, y);
            r.SetS16(FIG_LINE_X2, x + 150);
            r.SetS16(FIG_LINE_Y2, y + 30);
            r.SetS16(FIG_LINE_WIDTH, 2);
            r.SetS32(FIG_LINE_PEN_MODE, 13);
            break;
        }
        MainFigures()->AddFigure(page, r, args);
    }
}

void SavePages(int pages)
{
    for (int page = 1; page <= pages; ++page)
        gpPageDataManager->SaveSelectionPage(page, "", 1);
    SetPageCount(pages);
    SetPageNumber(1);
}

void RenewBoard(CPageDataManager*& board, const std::string& work)
{
    gpPageDataManager = nullptr;
    delete board;
    DeleteAllPageFilesInFolder(work.c_str());
    board = new CPageDataManager();
    gpPageDataManager = board;
}

} // namespace

int main(int argc, char** argv)
{
    const int pages = argc > 1 ? std::max(2, std::atoi(argv[1])) : 100;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = argc > 2 ? std::string(argv[2]) + "\\" : std::string(temp) + "vx-pdf-bench\\";
    const std::string work = folder + "work\\", jpegs = folder + "jpegs\\", pdfWork = folder + "pdfwork\\";
    for (const std::string& f : {folder, work, jpegs, pdfWork})
        CreateDirectoryA(f.c_str(), NULL);

    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, NULL);
    BindImagingLibrary();
    InitPictureSaveOptions();
    gbMessageBoxesEnabled = 1;
    BenchController controller;
    BenchBoard boardRole;
    BenchPrompts prompts;
    Roles::SetController(&controller);
    Roles::SetBoard(&boardRole);
    Roles::SetPrompts(&prompts);
    if (!LoadPdfLibrary() || !LoadPdfWriterLibrary())
    {
        std::printf("the PDF libraries could not be loaded\n");
        return 1;
    }
    PdfWorkFolder = pdfWork.c_str();
    gstrWorkFolder = work.c_str();
    gnBoardLeft = gnBoardTop = 0;
    gnBoardWidth = gnPageWidth = 1024;
    gnBoardHeight = gnPageHeight = 768;
    gdPageLoadScale = 1.0;
    CPageDataManager* board = nullptr;
    RenewBoard(board, work);

    std::printf("PDF export benchmark: %d pages\n", pages);
    for (int page = 1; page <= pages; ++page)
        FillInk(page);
    SavePages(pages);

    // The picture export, each size beside the page pictures saved alone.
    const struct
    {
        int w, h;
    } sizes[] = {{1024, 768}, {1920, 1080}};
    const std::string out = folder + "pictures.pdf";
    for (const auto& s : sizes)
    {
        double t0 = Now();
        for (int page = 1; page <= pages; ++page)
        {
            char name[MAX_PATH];
            std::snprintf(name, sizeof name, "%s%04d.jpg", jpegs.c_str(), page);
            SavePageImageFile(NULL, page, s.w, s.h, name);
        }
        const double pictures = Now() - t0;
        t0 = Now();
        const int ok = ExportPagesToPdf(NULL, s.w, s.h, out.c_str());
        const double exportTime = Now() - t0;
        std::printf("picture export %dx%d: %.1f ms per page (%s); page pictures alone %.1f ms per page; "
                    "ratio %.2f; peak working set %.0f MB\n",
                    s.w, s.h, exportTime * 1000 / pages, ok ? "ok" : "FAILED", pictures * 1000 / pages,
                    exportTime / pictures, PeakWorkingSetMb());
    }

    // Joining the 1920x1080 pictures: the best of three.
    std::vector<std::string> names;
    for (int page = 1; page <= pages; ++page)
    {
        char name[MAX_PATH];
        std::snprintf(name, sizeof name, "%s%04d.jpg", jpegs.c_str(), page);
        names.push_back(name);
    }
    std::vector<const char*> paths;
    for (const std::string& n : names)
        paths.push_back(n.c_str());
    double best = 1e9;
    for (int round = 0; round < 3; ++round)
    {
        const double t0 = Now();
        lpfnJpegToPDF(paths.data(), pages, (folder + "joined.pdf").c_str());
        best = std::min(best, Now() - t0);
    }
    std::printf("join of %d pictures at 1920x1080 (JpegToPDF): %.1f ms (best of 3)\n", pages, best * 1000);

    // The figure export against the same elements written straight.
    RenewBoard(board, work);
    for (int page = 1; page <= pages; ++page)
        FillFigures(page);
    SavePages(pages);
    std::vector<std::vector<PdfElement>> elements(pages);
    std::vector<CCanvasFigure*> texts;
    for (int page = 1; page <= pages; ++page)
        for (int n = 0; n < MainFigures()->GetCount(page); ++n)
        {
            CCanvasFigure* f = MainFigures()->GetFigure(page, n);
            PdfElement e;
            if (f != nullptr && !f->IsEmptyOrRemoved() &&
                BuildPdfElement(f->m_record, page, gnBoardTop, gnBoardHeight, e))
            {
                e.textPointer = f->m_hPayload != nullptr ? f->LockText() : nullptr;
                elements[page - 1].push_back(e);
            }
        }
    double t0 = Now();
    const int written = WritePdfDocument((folder + "figures.pdf").c_str());
    const double figureExport = Now() - t0;
    t0 = Now();
    lpfnPDF_open((folder + "straight.pdf").c_str(), "wb");
    for (int page = 1; page <= pages; ++page)
    {
        lpfnPDF_set_Page(gnBoardWidth, gnBoardHeight, 0, 0, 0, 0);
        for (const PdfElement& e : elements[page - 1])
            lpfnPDF_write(&e, 0, 0);
    }
    lpfnPDF_close();
    const double straight = Now() - t0;
    std::printf("figure export of %d pages of 50 figures: %.0f pages/s (%s); the same elements straight into "
                "VextrumPdf: %.0f pages/s; ratio %.2f\n",
                pages, pages / figureExport, written ? "ok" : "FAILED", pages / straight, figureExport / straight);

    gpPageDataManager = nullptr;
    delete board;
    DeleteAllPageFilesInFolder(work.c_str());
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
