// Printing: the sheet arithmetic against worked numbers, the print job on a
// paper of memory with a recording device, the preview's paging, the
// signature composite, and (with a PDF printer, see check_print_pdf.sh) the
// jobs, the print dialog and a refused page on a real queue.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "CurrentPage.h"
#include "CutTexts.h"
#include "AppGlobals.h"
#include "BoardPaint.h"
#include "BoardValues.h"
#include "DibHelpers.h"
#include "HeldValues.h"
#include "ImageFiles.h"
#include "PathHelpers.h"
#include "OwnWindowDriver.h"
#include "PagePrinting.h"
#include "PageTurning.h"
#include "PrintDialogIds.h"
#include "PrintLayout.h"
#include "PrnPreview.h"
#include "PrnProDlg.h"
#include "RoleFakes.h"
#include "FolderTree.h"
#include "StartedProgram.h"
#include "WaitUntil.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string PrintRectText(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

} // namespace

TEST(PrintSheetTest, TheLayoutCodeAndTheSheetChooseTheGrid)
{
    struct Case
    {
        int code, horz, vert, columns, rows;
    } cases[] = {
        {0, 3000, 2000, 1, 1}, {4, 2000, 3000, 1, 1}, {1, 3000, 2000, 2, 1}, {5, 3000, 2000, 2, 1},
        {1, 2000, 3000, 1, 2}, {5, 2000, 3000, 1, 2}, {2, 3000, 2000, 2, 2}, {6, 2000, 3000, 2, 2},
        {3, 3000, 2000, 4, 2}, {7, 2000, 3000, 2, 4}, {7, 3000, 2000, 4, 2},
    };
    for (const Case& c : cases)
    {
        const PrintSheetLayout s = ComputePrintSheet(c.horz, c.vert, c.code);
        EXPECT_EQ(c.columns, s.columns) << "code " << c.code << " on " << c.horz << "x" << c.vert;
        EXPECT_EQ(c.rows, s.rows) << "code " << c.code << " on " << c.horz << "x" << c.vert;
        EXPECT_EQ(c.columns * c.rows, PagesPerSheet(c.code));
    }
    EXPECT_TRUE(IsLandscapeLayout(3));
    EXPECT_FALSE(IsLandscapeLayout(4));
}

TEST(PrintSheetTest, PlacesArePerMilleOfThePrintableArea)
{
    // Portrait 2000 x 3000: date (40, 15), origin (40, 40), grid 950 x 960,
    // margin 25 per mille; the font 10 per mille of the height.
    const PrintSheetLayout p = ComputePrintSheet(2000, 3000, 6);
    EXPECT_TRUE(p.portrait);
    EXPECT_EQ(80, p.dateX);
    EXPECT_EQ(45, p.dateY);
    EXPECT_EQ(80, p.originX);
    EXPECT_EQ(120, p.originY);
    EXPECT_EQ(950, p.cellWidth);
    EXPECT_EQ(1440, p.cellHeight);
    EXPECT_EQ(75, p.margin);
    EXPECT_EQ(30, p.fontHeight);
    // Landscape 3000 x 2001: date (30, 30), origin (30, 61), grid 960 x 939,
    // margin 31; the font 16 per mille; integer division throughout.
    const PrintSheetLayout l = ComputePrintSheet(3000, 2001, 3);
    EXPECT_FALSE(l.portrait);
    EXPECT_EQ(90, l.dateX);
    EXPECT_EQ(60, l.dateY);
    EXPECT_EQ(90, l.originX);
    EXPECT_EQ(122, l.originY);
    EXPECT_EQ(720, l.cellWidth);  // 2880 / 4
    EXPECT_EQ(939, l.cellHeight); // 1878 / 2
    EXPECT_EQ(62, l.margin);
    EXPECT_EQ(32, l.fontHeight);
}

TEST(PrintSheetTest, PicturesAndPagesFitTheirCell)
{
    struct Case
    {
        const char* name;
        RECT got, want;
    } cases[] = {
        // The screen picture is centred over the whole cell, with rounding.
        {"wide screen", FitScreenPictureInCell(900, 700, 1000, 800, 1280, 1024), {63, 0, 938, 700}},
        {"flat screen", FitScreenPictureInCell(900, 700, 1000, 800, 800, 300), {0, 231, 900, 569}},
        {"no screen", FitScreenPictureInCell(900, 700, 1000, 800, 0, 0), {0, 0, 0, 0}},
        // A picture file: integer arithmetic, centred in the fitted box.
        {"picture file", FitPictureFileInCell(900, 700, 1280, 1024), {12, 0, 887, 700}},
        // A page within the drawing area prints the area with 20 units round.
        {"empty page window", FitPrintedPage(false, {}, 1000, 500, 520, 300).window, {-20, -20, 1020, 520}},
        {"empty page viewport", FitPrintedPage(false, {}, 1000, 500, 520, 300).viewport, {0, 15, 520, 285}},
        {"objects inside",
         FitPrintedPage(true, {100, 50, 300, 200}, 1000, 500, 520, 300).window,
         {-20, -20, 1020, 520}},
        // Objects beyond the area print their whole bounds.
        {"objects beyond",
         FitPrintedPage(true, {200, 100, 2200, 1100}, 1000, 500, 400, 400).window,
         {180, 80, 2220, 1120}},
        {"objects beyond viewport",
         FitPrintedPage(true, {200, 100, 2200, 1100}, 1000, 500, 400, 400).viewport,
         {0, 98, 400, 302}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintRectText(c.want), PrintRectText(c.got)) << c.name;
}

TEST(PrintSheetTest, TheDateStampAndThePageNumber)
{
    SYSTEMTIME t = {};
    t.wYear = 2026, t.wMonth = 3, t.wDay = 4, t.wHour = 5, t.wMinute = 6;
    EXPECT_STREQ("2026/03/04 05:06   ", FormatPrintDateStamp(&t));
    EXPECT_STREQ("-001/-1/-1 -1:-1   ", FormatPrintDateStamp(nullptr));
    EXPECT_STREQ("- 3 -", FormatPrintPageNumber(3));
    int columns = 0, rows = 0;
    PreviewGrid(5, columns, rows);
    EXPECT_EQ(1, columns);
    EXPECT_EQ(2, rows);
    PreviewGrid(3, columns, rows);
    EXPECT_EQ(4, columns);
    EXPECT_EQ(2, rows);
}

TEST(PrintSignatureTest, SignaturesAreTakenInNameOrderAndPlacedBelowTheCapture)
{
    TempFolder folder;
    for (const char* name : {"b.png", "c.png", "a.png", "z.txt"})
        TempFolder::WriteFile((folder.Slashed() + name).c_str(), "x");
    CStringArray files;
    ListSignaturePictures(folder.Path(), files);
    ASSERT_EQ(3, files.GetSize());
    EXPECT_STREQ((folder.Slashed() + "a.png").c_str(), files[0]);
    EXPECT_STREQ((folder.Slashed() + "b.png").c_str(), files[1]);
    EXPECT_STREQ((folder.Slashed() + "c.png").c_str(), files[2]);

    // Capture 40 x 20 red, signature 1 10 x 8 green, signature 2 6 x 12 blue
    // (taller than the first: cut at the composite's bottom).
    auto solid = [](int w, int h, COLORREF colour) {
        HDC screen = GetDC(NULL);
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(NULL, screen);
        HGDIOBJ old = SelectObject(mem, bmp);
        HBRUSH brush = CreateSolidBrush(colour);
        RECT all = {0, 0, w, h};
        FillRect(mem, &all, brush);
        DeleteObject(brush);
        SelectObject(mem, old);
        DeleteDC(mem);
        HGLOBAL dib = BitmapToDib(bmp);
        DeleteObject(bmp);
        return dib;
    };
    HGLOBAL capture = solid(40, 20, RGB(255, 0, 0));
    HGLOBAL sign1 = solid(10, 8, RGB(0, 255, 0));
    HGLOBAL sign2 = solid(6, 12, RGB(0, 0, 255));
    HGLOBAL composite = ComposeSignedPicture(capture, sign1, sign2);
    ASSERT_NE(nullptr, composite);
    const BITMAPINFO* info = static_cast<const BITMAPINFO*>(GlobalLock(composite));
    EXPECT_EQ(41, GetDibWidth(info));
    EXPECT_EQ(29, std::abs(GetDibHeight(info)));
    HDC mem = CreateCompatibleDC(NULL);
    HBITMAP out = CreateCompatibleBitmap(GetDC(NULL), 41, 29);
    HGDIOBJ old = SelectObject(mem, out);
    SetDIBitsToDevice(mem, 0, 0, 41, 29, 0, 0, 0, 29, FindDibBits(info), info, DIB_RGB_COLORS);
    GlobalUnlock(composite);
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(mem, 5, 5));
    EXPECT_EQ(RGB(0, 255, 0), GetPixel(mem, 2, 22));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(mem, 15, 22)); // between the two
    EXPECT_EQ(RGB(0, 0, 255), GetPixel(mem, 21, 22));     // the second at W / 2
    EXPECT_EQ(RGB(0, 0, 255), GetPixel(mem, 21, 28));
    SelectObject(mem, old);
    DeleteObject(out);
    DeleteDC(mem);
    for (HGLOBAL dib : {capture, sign1, sign2, composite})
        GlobalFree(dib);
}

namespace {

// The document calls, recorded; EndPage refuses the page numbered failAt.
class RecordingPrintDevice : public PrintDevice
{
public:
    std::vector<std::string> calls;
    int failStartDoc = 0;
    int failAt = 0;
    int pages = 0;
    int StartDoc(HDC, const DOCINFOA* info) override
    {
        calls.push_back(std::string("StartDoc ") + info->lpszDocName);
        return failStartDoc ? SP_ERROR : 1;
    }
    int StartPage(HDC) override
    {
        calls.push_back("StartPage");
        return 1;
    }
    int EndPage(HDC) override
    {
        calls.push_back("EndPage");
        return ++pages == failAt ? SP_ERROR : 1;
    }
    int EndDoc(HDC) override
    {
        calls.push_back("EndDoc");
        return 1;
    }
    int AbortDoc(HDC) override
    {
        calls.push_back("AbortDoc");
        return 1;
    }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

// The screen-sized paper of a memory DC (its device caps are the screen's).
class MemoryPaper
{
public:
    MemoryPaper()
    {
        HDC screen = GetDC(NULL);
        width_ = GetDeviceCaps(screen, HORZRES);
        height_ = GetDeviceCaps(screen, VERTRES);
        dc_ = CreateCompatibleDC(screen);
        bmp_ = CreateCompatibleBitmap(screen, width_, height_);
        ReleaseDC(NULL, screen);
        old_ = SelectObject(dc_, bmp_);
        RECT all = {0, 0, width_, height_};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~MemoryPaper()
    {
        SelectObject(dc_, old_);
        DeleteObject(bmp_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    // Clearly red pixels within the rectangle.
    int RedIn(const RECT& r) const
    {
        int count = 0;
        for (int y = std::max(0, int(r.top)); y < std::min(height_, int(r.bottom)); y += 2)
            for (int x = std::max(0, int(r.left)); x < std::min(width_, int(r.right)); x += 2)
            {
                const COLORREF c = GetPixel(dc_, x, y);
                if (GetRValue(c) > GetGValue(c) + 80 && GetRValue(c) > GetBValue(c) + 80)
                    ++count;
            }
        return count;
    }
    bool DarkAt(int x, int y) const
    {
        const COLORREF c = GetPixel(dc_, x, y);
        return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
    }

private:
    int width_ = 0, height_ = 0;
    HDC dc_;
    HBITMAP bmp_;
    HGDIOBJ old_;
};

class PrintBoardTest : public BoardTest
{
protected:
    void StartWhiteboard()
    {
        Settings({{"Mode.Transboard", "0"}, {"Pen.Pen1", "0"}, {"Size.Pen1", "9"}, {"Color.Pen1", "255"}});
        StartMainDialog();
        SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(ID_FN_BOARD_MODE, 2), 0);
        ASSERT_EQ(2, GetBoardMode());
    }
    // count pages, each with the same red line, and an empty page after them.
    void MakePages(int count)
    {
        for (int page = 1; page <= count; ++page)
        {
            if (page > 1)
            {
                ASSERT_TRUE(NextBoardPage(ghAnnWnd));
            }
            DrawLine(kLineFrom, kLineTo);
        }
        ASSERT_TRUE(NextBoardPage(ghAnnWnd));
        ASSERT_TRUE(GoToBoardPage(1));
        gpPageDataManager->SaveSelectionPage(GetPageNumber(), "", 1);
    }
    static bool GoToBoardPage(int page)
    {
        while (GetPageNumber() > page)
            if (!PreviousBoardPage(ghAnnWnd))
                return false;
        return GetPageNumber() == page;
    }
    // The device rectangle where the line's middle lands in the cell.
    static RECT LineSpot(const PrintSheetLayout& s, int cell)
    {
        const int left = s.originX + (cell % s.columns) * s.cellWidth;
        const int top = s.originY + (cell / s.columns) * s.cellHeight;
        const PrintPageFit fit =
            FitPrintedPage(false, {}, gnBoardWidth, gnBoardHeight, s.cellWidth - s.margin, s.cellHeight - s.margin);
        const int ww = fit.window.right - fit.window.left, wh = fit.window.bottom - fit.window.top;
        const int vw = fit.viewport.right - fit.viewport.left, vh = fit.viewport.bottom - fit.viewport.top;
        const int mx = (kLineFrom.x + kLineTo.x) / 2, my = kLineFrom.y;
        const int x = left + fit.viewport.left + (mx - fit.window.left) * vw / ww;
        const int y = top + fit.viewport.top + (my - fit.window.top) * vh / wh;
        const int r = std::max(6, vw / 40);
        return {x - r, y - r, x + r, y + r};
    }
    static constexpr POINT kLineFrom = {200, 300}, kLineTo = {700, 300};
};

constexpr POINT PrintBoardTest::kLineFrom;
constexpr POINT PrintBoardTest::kLineTo;

} // namespace

TEST_F(PrintBoardTest, PagesGoFourToASheetIntoTheirCellsAndTheEmptyLastPageIsLeftOut)
{
    StartWhiteboard();
    MakePages(5);
    ASSERT_EQ(6, GetPageCount());
    EXPECT_EQ(5, CountPrintablePages());
    EXPECT_EQ(1, GetPageNumber());

    MemoryPaper paper;
    RecordingPrintDevice device;
    PrintDeviceScope scope(&device);
    Registered<FakePrompts> prompts;
    const PrintJobSpec spec = {1, 5, 2, {1, 1, 1, 0}, nullptr, true};
    ASSERT_TRUE(RunPrintJob(paper.dc(), spec));
    EXPECT_EQ(2, device.Count("StartPage"));
    EXPECT_EQ(1, device.Count("EndDoc"));
    EXPECT_EQ(0, device.Count("AbortDoc"));
    EXPECT_EQ("StartDoc Vextrum", device.calls.front());
    EXPECT_EQ(5, prompts.calls.Count("ShowProgress"));

    // The second sheet over the first: page 5 in the first cell with its
    // frame, the other three cells as page 2 to 4 left them (the line of each).
    const PrintSheetLayout s =
        ComputePrintSheet(GetDeviceCaps(paper.dc(), HORZRES), GetDeviceCaps(paper.dc(), VERTRES), 2);
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_GT(paper.RedIn(LineSpot(s, cell)), 0) << "cell " << cell;
    EXPECT_TRUE(paper.DarkAt(s.originX + s.cellWidth / 3, s.originY)) << "the frame's top";
    EXPECT_TRUE(paper.DarkAt(s.originX, s.originY + s.cellHeight / 3)) << "the frame's left";
}

TEST_F(PrintBoardTest, AShortRangeOnAnEightPageSheetLeavesTheOtherCellsBlank)
{
    StartWhiteboard();
    MakePages(4);
    MemoryPaper paper;
    RecordingPrintDevice device;
    PrintDeviceScope scope(&device);
    const PrintJobSpec spec = {2, 4, 3, {0, 0, 0, 0}, nullptr, false};
    ASSERT_TRUE(RunPrintJob(paper.dc(), spec));
    EXPECT_EQ(1, device.Count("StartPage"));
    const PrintSheetLayout s =
        ComputePrintSheet(GetDeviceCaps(paper.dc(), HORZRES), GetDeviceCaps(paper.dc(), VERTRES), 3);
    for (int cell = 0; cell < 8; ++cell)
        EXPECT_EQ(cell<3, paper.RedIn(LineSpot(s, cell))> 0) << "cell " << cell;
    // Frame option off: no frame line at the first cell's top.
    EXPECT_FALSE(paper.DarkAt(s.originX + s.cellWidth / 3, s.originY));
    EXPECT_EQ(1, GetPageNumber());
}

TEST_F(PrintBoardTest, ARefusedPageOrDocumentAbortsTheDocument)
{
    StartWhiteboard();
    MakePages(3);
    MemoryPaper paper;
    {
        RecordingPrintDevice device;
        device.failAt = 1;
        PrintDeviceScope scope(&device);
        EXPECT_FALSE(RunPrintJob(paper.dc(), PrintJobSpec{1, 3, 0, {1, 1, 1, 0}, nullptr, false}));
        const std::vector<std::string> want = {"StartDoc Vextrum", "StartPage", "EndPage", "AbortDoc"};
        EXPECT_EQ(want, device.calls);
    }
    {
        RecordingPrintDevice device;
        device.failStartDoc = 1;
        PrintDeviceScope scope(&device);
        EXPECT_FALSE(RunPrintJob(paper.dc(), PrintJobSpec{1, 3, 0, {1, 1, 1, 0}, nullptr, false}));
        EXPECT_EQ(0, device.Count("StartPage"));
        EXPECT_EQ(0, device.Count("EndDoc"));
    }
}

// Wide strokes at each edge of the page's ink print whole: every row (or
// column) of the pen lands on the sheet, not only what lies within a few
// pixels of the strokes' centre lines.
TEST_F(PrintBoardTest, WidePensAtTheEdgesOfTheInkPrintWhole)
{
    StartWhiteboard();
    const int kWide = 40;
    BoardCurrentPen = BoardPenValues{PS_SOLID, 0, kWide, RGB(255, 0, 0), R2_COPYPEN, 0, 0, R2_COPYPEN, 0, 255, 0, 0, 0,
                                     0, 0};
    struct Stroke
    {
        const char* edge;
        POINT from, to;
    } strokes[] = {{"top", {300, 200}, {700, 200}},
                   {"bottom", {300, 600}, {700, 600}},
                   {"left", {200, 300}, {200, 500}},
                   {"right", {800, 300}, {800, 500}}};
    for (const Stroke& st : strokes)
    {
        const POINT mid = {(st.from.x + st.to.x) / 2, (st.from.y + st.to.y) / 2};
        const POINT points[3] = {st.from, mid, st.to};
        for (int i = 0; i < 3; ++i)
            gpPageDataManager->m_pInk->AddStroke(1, nullptr, points[i].x, points[i].y, i == 1, i == 2, 0, 1, 0);
    }
    ASSERT_TRUE(gpPageDataManager->SaveSelectionPage(1, "", 1));

    MemoryPaper paper;
    RecordingPrintDevice device;
    PrintDeviceScope scope(&device);
    ASSERT_TRUE(RunPrintJob(paper.dc(), PrintJobSpec{1, 1, 0, {0, 0, 0, 0}, nullptr, false}));
    auto red = [&](int x, int y) {
        const COLORREF c = GetPixel(paper.dc(), x, y);
        return GetRValue(c) > GetGValue(c) + 80 && GetRValue(c) > GetBValue(c) + 80;
    };
    // The printed ink's box, and the red runs across its middle: down the
    // middle column the top and bottom strokes, along the middle row the
    // left and right ones.
    const int width = GetDeviceCaps(paper.dc(), HORZRES), height = GetDeviceCaps(paper.dc(), VERTRES);
    RECT box = {width, height, -1, -1};
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2)
            if (red(x, y))
                box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
                       std::max<LONG>(box.bottom, y)};
    ASSERT_GE(box.right, box.left) << "nothing printed";
    auto runs = [&](bool down) {
        std::vector<std::pair<int, int>> found;
        const int across = down ? (box.left + box.right) / 2 : (box.top + box.bottom) / 2;
        const int from = down ? box.top : box.left, to = down ? box.bottom : box.right;
        for (int i = from; i <= to; ++i)
        {
            if (!(down ? red(across, i) : red(i, across)))
                continue;
            if (found.empty() || found.back().second != i - 1)
                found.push_back({i, i});
            else
                found.back().second = i;
        }
        return found;
    };
    // The strokes' inner edges lie 360 board pixels apart (580 - 220), and
    // 560 across (780 - 220): the sheet's pixels per board pixel.
    for (bool down : {true, false})
    {
        const std::vector<std::pair<int, int>> r = runs(down);
        ASSERT_EQ(2u, r.size()) << (down ? "top and bottom" : "left and right");
        const double scale = (r[1].first - r[0].second) / (down ? 360.0 : 560.0);
        for (int k = 0; k < 2; ++k)
        {
            const Stroke& st = strokes[(down ? 0 : 2) + k];
            const int printed = r[k].second - r[k].first + 1;
            EXPECT_GE(printed, int(kWide * scale) - 2)
                << st.edge << " edge: " << printed << " of " << kWide * scale << " sheet pixels";
        }
    }
}

TEST_F(PrintBoardTest, PrintOnAnEmptyWhiteboardSaysThereIsNothingToPrint)
{
    StartWhiteboard();
    Registered<FakePrompts> prompts;
    SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(ID_FN_PRINT, 0), 0);
    ASSERT_EQ(1u, prompts.messages.size());
    EXPECT_EQ("印刷するデータがありません。", prompts.messages[0]);
}

TEST_F(PrintBoardTest, ThePreviewPagesThroughTheSheetsAndStopsAtBothEnds)
{
    StartWhiteboard();
    MakePages(5);
    // The board has 6 pages (the last empty): mode 0 previews all of them.
    CPrnPreview preview;
    preview.m_nLayout = 2;
    preview.m_nRange = 0;
    ASSERT_TRUE(preview.Create(CPrnPreview::IDD, NULL));
    auto pageText = [&] {
        char text[32] = "";
        GetDlgItemTextA(preview.m_hWnd, IDC_PREVIEW_PAGE_TEXT, text, sizeof text);
        return std::string(text);
    };
    preview.PaintSheet();
    EXPECT_EQ("1/6", pageText());
    preview.ShowNextSheet();
    EXPECT_EQ("5/6", pageText());
    preview.ShowNextSheet();
    EXPECT_EQ("5/6", pageText());
    preview.ShowPreviousSheet();
    EXPECT_EQ("1/6", pageText());
    preview.ShowPreviousSheet();
    EXPECT_EQ("1/6", pageText());
    EXPECT_EQ(1, preview.m_nFirstPage);
    preview.DestroyWindow();
}

// --- Cases on a real PDF printer (check_print_pdf.sh sets the queue up) ---

namespace {

std::string PrintEnv(const char* name)
{
    const char* value = getenv(name);
    return value != nullptr ? value : "";
}

std::vector<std::string> PdfFilesIn(const std::string& folder)
{
    std::vector<std::string> files;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*.pdf").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return files;
    do
        files.push_back(fd.cFileName);
    while (FindNextFileA(h, &fd));
    FindClose(h);
    return files;
}

// The job number in a cups-pdf file name ("...job_12.pdf").
int PdfJobNumber(const std::string& name)
{
    const size_t at = name.rfind("job_");
    return at == std::string::npos ? 0 : atoi(name.c_str() + at + 4);
}

class PdfPrinterTest : public PrintBoardTest
{
protected:
    void SetUp() override
    {
        PrintBoardTest::SetUp();
        queue_ = PrintEnv("VX_PRINT_QUEUE");
        out_ = PrintEnv("VX_PRINT_OUT");
        pdf_ = PrintEnv("VX_PRINT_PDF");
        if (queue_.empty() || out_.empty() || pdf_.empty())
            GTEST_SKIP() << "no PDF printer: check_print_pdf.sh runs these cases";
        seen_ = PdfFilesIn(out_);
    }

    // Waits for the PDFs of the jobs sent since the last call and moves them,
    // in job order, to the names given.
    void CollectPdfs(const std::vector<std::string>& names)
    {
        std::vector<std::string> fresh;
        for (int tries = 0; tries < 600; ++tries)
        {
            fresh.clear();
            for (const std::string& f : PdfFilesIn(out_))
                if (std::find(seen_.begin(), seen_.end(), f) == seen_.end())
                    fresh.push_back(f);
            if (fresh.size() >= names.size() && Settled(fresh))
                break;
            Sleep(100);
        }
        ASSERT_EQ(names.size(), fresh.size()) << "PDFs that arrived";
        std::sort(fresh.begin(), fresh.end(),
                  [](const std::string& a, const std::string& b) { return PdfJobNumber(a) < PdfJobNumber(b); });
        for (size_t i = 0; i < names.size(); ++i)
        {
            seen_.push_back(fresh[i]);
            const std::string to = pdf_ + "\\" + names[i];
            DeleteFileA(to.c_str());
            EXPECT_TRUE(MoveFileA((out_ + "\\" + fresh[i]).c_str(), to.c_str())) << fresh[i];
        }
        seen_ = PdfFilesIn(out_);
    }

    // A PDF is whole once it ends in its end-of-file mark.
    bool Settled(const std::vector<std::string>& files) const
    {
        for (const std::string& f : files)
        {
            const std::string bytes = TempFolder::ReadFile((out_ + "\\" + f).c_str());
            if (bytes.size() < 16 || bytes.find("%%EOF", bytes.size() - 16) == std::string::npos)
                return false;
        }
        return true;
    }

    // The expectations the checker reads beside a PDF: its page count and
    // rotation, and boxes (as fractions of the paper) that must hold red ink,
    // dark marks or nothing.
    class Expect
    {
    public:
        Expect(const std::string& path, HDC dc) : out_(path)
        {
            width_ = GetDeviceCaps(dc, PHYSICALWIDTH);
            height_ = GetDeviceCaps(dc, PHYSICALHEIGHT);
            offsetX_ = GetDeviceCaps(dc, PHYSICALOFFSETX);
            offsetY_ = GetDeviceCaps(dc, PHYSICALOFFSETY);
        }
        void Line(const std::string& text) { out_ << text << "\n"; }
        void Box(int sheet, const char* kind, const RECT& r)
        {
            out_ << "box " << sheet << " " << kind << " " << double(r.left + offsetX_) / width_ << " "
                 << double(r.top + offsetY_) / height_ << " " << double(r.right + offsetX_) / width_ << " "
                 << double(r.bottom + offsetY_) / height_ << "\n";
        }

    private:
        std::ofstream out_;
        int width_, height_, offsetX_, offsetY_;
    };

    // One job of pages first..last, with its expectations per sheet.
    void PrintPages(const std::string& name, int layout, int first, int last, PrintOptions options)
    {
        HDC dc = CreateLayoutPrinterDC(nullptr, queue_.c_str(), nullptr, layout);
        ASSERT_NE(nullptr, dc) << queue_;
        const int horz = GetDeviceCaps(dc, HORZRES), vert = GetDeviceCaps(dc, VERTRES);
        EXPECT_EQ(IsLandscapeLayout(layout), horz > vert) << name;
        const PrintSheetLayout s = ComputePrintSheet(horz, vert, layout);
        const int perSheet = s.columns * s.rows;
        const int sheets = (last - first + perSheet) / perSheet;
        {
            Expect expect(pdf_ + "\\" + name + ".txt", dc);
            expect.Line("pages " + std::to_string(sheets));
            expect.Line(std::string("landscape ") + (IsLandscapeLayout(layout) ? "1" : "0"));
            for (int sheet = 1; sheet <= sheets; ++sheet)
            {
                const RECT date = {s.dateX, s.dateY, s.dateX + 8 * s.fontHeight, s.dateY + s.fontHeight};
                expect.Box(sheet, options.date ? "dark" : "blank", date);
                for (int cell = 0; cell < perSheet; ++cell)
                {
                    const int page = first + (sheet - 1) * perSheet + cell;
                    const int left = s.originX + (cell % s.columns) * s.cellWidth;
                    const int top = s.originY + (cell / s.columns) * s.cellHeight;
                    const int cw = s.cellWidth - s.margin, ch = s.cellHeight - s.margin;
                    if (page > last)
                    {
                        expect.Box(sheet, "blank",
                                   {left + cw / 10, top + ch / 10, left + cw - cw / 10, top + ch - ch / 10});
                        continue;
                    }
                    expect.Box(sheet, "red", LineSpot(s, cell));
                    expect.Box(sheet, options.frame ? "dark" : "blank",
                               {left + cw / 4, top - 3, left + cw * 3 / 4, top + 4});
                    expect.Box(sheet, options.pageNumber ? "dark" : "blank",
                               {left + cw / 2 - s.fontHeight * 2, top + ch + s.fontHeight / 4,
                                left + cw / 2 + s.fontHeight * 2, top + ch + s.fontHeight * 3 / 2});
                }
            }
        }
        EXPECT_TRUE(RunPrintJob(dc, PrintJobSpec{first, last, layout, options, nullptr, false})) << name;
        DeleteDC(dc);
    }

    std::string queue_, out_, pdf_;
    std::vector<std::string> seen_;
};

} // namespace

TEST_F(PdfPrinterTest, EachLayoutGivesItsSheetsOrientationAndCells)
{
    StartWhiteboard();
    // Five pages tell 1, 2, 4 and 8 to a sheet apart: 5, 3, 2 and 1 sheets.
    MakePages(5);
    ASSERT_EQ(5, CountPrintablePages());
    std::vector<std::string> names;
    for (int layout = 0; layout < 8; ++layout)
    {
        names.push_back("layout" + std::to_string(layout) + ".pdf");
        PrintPages("layout" + std::to_string(layout), layout, 1, 5, {1, 1, 1, 0});
    }
    names.push_back("range.pdf");
    PrintPages("range", 3, 2, 4, {0, 0, 0, 0});
    CollectPdfs(names);
}

TEST_F(PdfPrinterTest, TheScreenPrintsAsOnePicture)
{
    StartWhiteboard();
    HDC dc = CreateLayoutPrinterDC(nullptr, queue_.c_str(), nullptr, 0);
    ASSERT_NE(nullptr, dc);
    {
        Expect expect(pdf_ + "\\screen.txt", dc);
        expect.Line("pages 1");
        expect.Line("landscape 1");
        expect.Line("images 1");
    }
    EXPECT_TRUE(RunPrintJob(dc, PrintJobSpec{0, 0, 0, {0, 0, 0, 0}, nullptr, false}));
    DeleteDC(dc);
    CollectPdfs({"screen.pdf"});
}

namespace {

// Waits for the print dialog of this process (the one with the preview
// button of the program's template).
HWND AwaitPrintDialog()
{
    for (int tries = 0; tries < 500; ++tries)
    {
        HWND dlg = FindOwnWindow(DIALOG_WINDOW_CLASS);
        if (dlg != NULL && GetDlgItem(dlg, IDC_PRN_COPIES) != NULL)
            return dlg;
        Sleep(20);
    }
    return NULL;
}

int ComboCount(HWND dlg, int id)
{
    return static_cast<int>(SendDlgItemMessageA(dlg, id, CB_GETCOUNT, 0, 0));
}

} // namespace

TEST_F(PdfPrinterTest, ThePrintDialogRefusesABadRangeAndOddPaperAndWritesOnOkOnly)
{
    Registered<FakePrompts> prompts;
    IniWriteInt("Print", "Format", 6);
    IniWriteInt("Print", "Frame", 1);

    // A reversed range is refused whatever the range mode; the dialog stays.
    {
        CPrnProDlg dlg(FALSE, PD_ALLPAGES | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIES, NULL);
        dlg.m_pd.nMaxPage = 7;
        bool stayed = false;
        int copies = 0, pages = 0, checkedLayout = 0;
        std::vector<std::string> cut;
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND) {
            HWND d = AwaitPrintDialog();
            if (d == NULL)
                return;
            // The printer's name, state and kind, the page and copy lists
            // are filled as the dialog opens.
            cut = CutTexts(d);
            copies = ComboCount(d, IDC_PRN_COPIES);
            pages = ComboCount(d, IDC_PRN_FROM_PAGE);
            checkedLayout = IsDlgButtonChecked(d, IDC_PRN_LAYOUT_P4);
            SendDlgItemMessageA(d, IDC_PRN_FROM_PAGE, CB_SETCURSEL, 4, 0);
            SendDlgItemMessageA(d, IDC_PRN_TO_PAGE, CB_SETCURSEL, 2, 0);
            SendDlgItemMessageA(d, IDC_PRN_FRAME, BM_SETCHECK, BST_UNCHECKED, 0);
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDOK));
            stayed = IsWindow(d) && IsWindowVisible(d);
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(d, IDCANCEL));
        });
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        EXPECT_EQ(50, copies);
        EXPECT_EQ(7, pages);
        EXPECT_EQ(BST_CHECKED, checkedLayout) << "layout from [Print] Format";
        EXPECT_TRUE(cut.empty()) << testing::PrintToString(cut);
        EXPECT_TRUE(stayed);
        ASSERT_FALSE(prompts.messages.empty());
        EXPECT_EQ("ページの指定が異常です、やり直してください。", prompts.messages.back());
        EXPECT_EQ(1, IniGetIntValue("Print", "Frame", 1)) << "nothing written without OK";
    }

    // Letter paper is refused with the paper message.
    {
        prompts.messages.clear();
        CPrnProDlg dlg(FALSE, PD_ALLPAGES | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIES, NULL);
        ASSERT_TRUE(LoadDefaultPrinter(dlg.m_pd));
        DEVMODEA* mode = static_cast<DEVMODEA*>(GlobalLock(dlg.m_pd.hDevMode));
        ASSERT_NE(nullptr, mode);
        mode->dmPaperSize = DMPAPER_LETTER;
        mode->dmFields |= DM_PAPERSIZE;
        GlobalUnlock(dlg.m_pd.hDevMode);
        dlg.m_pd.nMaxPage = 2;
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND) {
            HWND d = AwaitPrintDialog();
            if (d == NULL)
                return;
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDOK));
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(d, IDCANCEL));
        });
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        ASSERT_FALSE(prompts.messages.empty());
        EXPECT_EQ("用紙の指定が間違っています。\n「プロパティ」を押し､A3,A4,B4,B5のどれかにしてください。",
                  prompts.messages.back());
    }

    // OK on A4: the choices are taken and written.
    {
        prompts.messages.clear();
        CPrnProDlg dlg(FALSE, PD_ALLPAGES | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIES, NULL);
        dlg.m_pd.nMaxPage = 3;
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND) {
            HWND d = AwaitPrintDialog();
            if (d == NULL)
                return;
            SendDlgItemMessageA(d, IDC_PRN_COPIES, CB_SETCURSEL, 2, 0);
            SendDlgItemMessageA(d, IDC_PRN_LAYOUT_P4, BM_SETCHECK, BST_UNCHECKED, 0);
            SendDlgItemMessageA(d, IDC_PRN_LAYOUT_L2, BM_SETCHECK, BST_CHECKED, 0);
            SendDlgItemMessageA(d, IDC_PRN_FRAME, BM_SETCHECK, BST_UNCHECKED, 0);
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDOK));
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        // (Without the board the dialog's centring logs a notice of its own.)
        for (const std::string& m : prompts.messages)
            EXPECT_EQ(std::string::npos, m.find("やり直して")) << m;
        for (const std::string& m : prompts.messages)
            EXPECT_EQ(std::string::npos, m.find("用紙")) << m;
        EXPECT_EQ(3, dlg.m_nCopies);
        EXPECT_EQ(1, dlg.m_nLayout);
        EXPECT_EQ(DMPAPER_A4, dlg.m_nPaperSize);
        EXPECT_EQ(1, IniGetIntValue("Print", "Format", -1));
        EXPECT_EQ(0, IniGetIntValue("Print", "Frame", -1));
    }
}

TEST_F(PdfPrinterTest, TheScreenFormShowsOnlyTheOnePageLayouts)
{
    Registered<FakePrompts> prompts;
    IniWriteInt("Print", "SingleFormat", 4);
    IniWriteInt("Print", "Format", 2);
    CPrnProDlg dlg(FALSE, PD_ALLPAGES | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIES, NULL);
    dlg.m_nScreenPrint = 1;
    std::vector<int> shown;
    bool pagesEnabled = true;
    int portraitOne = 0;
    OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND) {
        HWND d = AwaitPrintDialog();
        if (d == NULL)
            return;
        for (int id : {IDC_PRN_LAYOUT_L1, IDC_PRN_LAYOUT_L2, IDC_PRN_LAYOUT_L4, IDC_PRN_LAYOUT_L8, IDC_PRN_LAYOUT_P1,
                       IDC_PRN_LAYOUT_P2, IDC_PRN_LAYOUT_P4, IDC_PRN_LAYOUT_P8, IDC_PRN_FRAME, IDC_PRN_PAGE_NUMBER,
                       IDC_PRN_BACKGROUND, IDC_PRN_PREVIEW, IDC_PRN_DATE})
            if (IsWindowVisible(GetDlgItem(d, id)))
                shown.push_back(id);
        pagesEnabled = IsWindowEnabled(GetDlgItem(d, IDC_PRN_RANGE_PAGES)) != 0;
        portraitOne = IsDlgButtonChecked(d, IDC_PRN_LAYOUT_P1);
        SendDlgItemMessageA(d, IDC_PRN_LAYOUT_P1, BM_SETCHECK, BST_UNCHECKED, 0);
        SendDlgItemMessageA(d, IDC_PRN_LAYOUT_L1, BM_SETCHECK, BST_CHECKED, 0);
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDOK));
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    const std::vector<int> want = {IDC_PRN_LAYOUT_L1, IDC_PRN_LAYOUT_P1, IDC_PRN_DATE};
    EXPECT_EQ(want, shown);
    EXPECT_FALSE(pagesEnabled);
    EXPECT_EQ(BST_CHECKED, portraitOne) << "layout from [Print] SingleFormat";
    EXPECT_EQ(0, dlg.m_nLayout);
    EXPECT_EQ(4, IniGetIntValue("Print", "SingleFormat", -1)) << "the screen choice is not remembered";
    EXPECT_EQ(2, IniGetIntValue("Print", "Format", -1));
}

TEST_F(PdfPrinterTest, ARefusedPageIsReportedAndNothingIsLeftOpen)
{
    StartWhiteboard();
    MakePages(2);
    Registered<FakePrompts> prompts;
    class FailingEndPage : public PrintDevice
    {
    public:
        int EndPage(HDC) override { return SP_ERROR; }
    } failing;
    PrintDeviceScope scope(&failing);
    OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND) {
        HWND d = AwaitPrintDialog();
        if (d != NULL)
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDOK));
    });
    EXPECT_FALSE(PrintBoardPages(ghAnnWnd, 0));
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(kPrintFailedText, prompts.messages.back());
    EXPECT_EQ(1, prompts.calls.Count("CloseProgress"));
    EXPECT_EQ(1, GetPageNumber());
}

namespace {

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> files;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return files;
    do
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.push_back(fd.cFileName);
    while (FindNextFileA(h, &fd));
    FindClose(h);
    return files;
}

// A solid picture file through the picture library.
void WriteSolidPng(const std::string& path, int w, int h, COLORREF colour)
{
    HDC screen = GetDC(NULL);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(NULL, screen);
    HGDIOBJ old = SelectObject(mem, bmp);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all = {0, 0, w, h};
    FillRect(mem, &all, brush);
    DeleteObject(brush);
    SelectObject(mem, old);
    DeleteDC(mem);
    HGLOBAL dib = BitmapToDib(bmp);
    DeleteObject(bmp);
    ASSERT_NE(0, SaveDibAsPng(dib, path.c_str(), FALSE)) << path;
    GlobalFree(dib);
}

} // namespace

TEST_F(PdfPrinterTest, CaptureSaveAndPrintSavesPrintsOrKeepsAndLeavesNoStrayFile)
{
    StartWhiteboard();
    Registered<FakePrompts> prompts;
    // The desktop's picture folder is named in Japanese, which Wine cannot
    // make without the Linux locale of that name: a folder of the test's own.
    TempFolder pictures;
    const std::string folder = pictures.Slashed() + "pictures";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::vector<std::string> before = FilesIn(folder);
    auto added = [&] {
        std::vector<std::string> now;
        for (const std::string& f : FilesIn(folder))
            if (std::find(before.begin(), before.end(), f) == before.end())
                now.push_back(f);
        return now;
    };
    TempFolder signs;
    HeldValues signFolder;
    signFolder.Hold(gstrSignFolder, signs.Path());
    auto answerPrint = [] {
        HWND d = AwaitPrintDialog();
        if (d != NULL)
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDOK));
    };
    auto expectPicture = [&](const char* name) {
        HDC dc = CreateLayoutPrinterDC(nullptr, queue_.c_str(), nullptr, 0);
        Expect expect(pdf_ + "\\" + name + ".txt", dc);
        DeleteDC(dc);
        expect.Line("pages 1");
        expect.Line("images 1");
    };

    // Print only: a JPEG named by the time, printed, then removed.
    expectPicture("capture_print");
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND) { answerPrint(); });
        EXPECT_TRUE(CaptureSaveAndPrintInFolder(ghAnnWnd, folder.c_str(), 0, 1, 0));
    }
    EXPECT_TRUE(added().empty());
    EXPECT_EQ(0, prompts.calls.Count("FileSaveDialog"));

    // Save only: the save dialog's name and type, kept, nothing printed.
    prompts.filePath = "chosen";
    prompts.saveFormat = 2; // PNG
    EXPECT_TRUE(CaptureSaveAndPrintInFolder(ghAnnWnd, folder.c_str(), 1, 0, 1));
    std::vector<std::string> kept = added();
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ(".png", kept[0].substr(kept[0].size() - 4));
    DeleteFileA((folder + "\\" + kept[0]).c_str());

    // Both, with two signatures: the composite under the capture's name,
    // printed and kept; the capture itself is gone.
    WriteSolidPng(signs.Slashed() + "2.png", 30, 20, RGB(0, 0, 255));
    WriteSolidPng(signs.Slashed() + "1.png", 20, 40, RGB(0, 255, 0));
    prompts.saveFormat = 1; // JPEG
    expectPicture("capture_signed");
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND) { answerPrint(); });
        EXPECT_TRUE(CaptureSaveAndPrintInFolder(ghAnnWnd, folder.c_str(), 1, 1, 1));
    }
    kept = added();
    ASSERT_EQ(1u, kept.size());
    const std::string composite = folder + "\\" + kept[0];
    HGLOBAL picture = CallIKFileLoad(composite.c_str(), 0, 0, "", "", "");
    ASSERT_NE(nullptr, picture);
    const void* header = GlobalLock(picture);
    RECT area = GetDrawingAreaScreenRect();
    EXPECT_EQ(area.right - area.left + 1, GetDibWidth(header));
    EXPECT_EQ(area.bottom - area.top + 40 + 1, std::abs(GetDibHeight(header)));
    GlobalUnlock(picture);
    CallIKFreeMemory(picture);
    DeleteFileA(composite.c_str());

    // A cancelled save dialog leaves nothing and prints nothing.
    prompts.filePath = "";
    EXPECT_FALSE(CaptureSaveAndPrintInFolder(ghAnnWnd, folder.c_str(), 1, 1, 1));
    EXPECT_TRUE(added().empty());
    signFolder.PutBack();
    CollectPdfs({"capture_print.pdf", "capture_signed.pdf"});
}

// In the running program: "Print" sent to its board, the print dialog
// answered from outside, a PDF of the whiteboard's page in the queue's folder.
class PdfPrinterProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (PrintEnv("VX_PRINT_QUEUE").empty() || PrintEnv("VX_PRINT_OUT").empty() || PrintEnv("VX_PRINT_PDF").empty())
            GTEST_SKIP() << "no PDF printer: check_print_pdf.sh runs these cases";
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        root_ = std::string(temp) + "vxprint_" + std::to_string(GetCurrentProcessId());
        RemoveFolderTree(root_);
        CreateDirectoryA(root_.c_str(), NULL);
        CreateDirectoryA((root_ + "\\Roaming").c_str(), NULL);
    }
    void TearDown() override
    {
        if (!root_.empty())
            RemoveFolderTree(root_);
    }
    std::string root_;
};

TEST_F(PdfPrinterProgramTest, PrintSentToTheProgramLeavesAPdfOfItsWhiteboard)
{
    const std::string out = PrintEnv("VX_PRINT_OUT"), pdf = PrintEnv("VX_PRINT_PDF");
    const std::vector<std::string> before = PdfFilesIn(out);
    ProfileRedirect profile(root_ + "\\Roaming");
    StartedVextrum run;
    ASSERT_TRUE(StartVextrum(run, root_));
    HWND board = NULL;
    WaitUntil("the board", [&] {
        HWND box = FindWindowOf(run.pi.dwProcessId, "#32770", NULL, "Vextrum ", true);
        if (box != NULL && !LongestStaticText(box).empty())
            PressButton(box, IDOK);
        return (board = FindWindowOf(run.pi.dwProcessId, "VextrumAnnClass", NULL, NULL, false)) != NULL;
    });
    ASSERT_NE(nullptr, board);
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(board, WM_COMMAND, MAKEWPARAM(ID_FN_BOARD_MODE, 2), 0, SMTO_NORMAL, 60000, &answer);
    SendMessageTimeoutA(board, WM_COMMAND, MAKEWPARAM(ID_FN_PEN, 0), 0, SMTO_NORMAL, 60000, &answer);
    // A long line across the middle of the board, drawn with the pen.
    SendMessageTimeoutA(board, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 500), SMTO_NORMAL, 60000, &answer);
    for (int x = 150; x <= 1100; x += 50)
        SendMessageTimeoutA(board, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 500 + (x / 50) % 3), SMTO_NORMAL, 60000,
                            &answer);
    SendMessageTimeoutA(board, WM_LBUTTONUP, 0, MAKELPARAM(1100, 500), SMTO_NORMAL, 60000, &answer);

    PostMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_PRINT, 0), 0);
    HWND dialog = NULL;
    WaitUntil("the print dialog", [&] {
        HWND d = FindWindowOf(run.pi.dwProcessId, "#32770", NULL, NULL, true);
        if (d != NULL && GetDlgItem(d, IDC_PRN_COPIES) != NULL)
            dialog = d;
        return dialog != NULL;
    });
    bool printed = false;
    if (dialog != NULL)
    {
        // One page to a landscape sheet.
        for (int id : {IDC_PRN_LAYOUT_L1, IDC_PRN_LAYOUT_L2, IDC_PRN_LAYOUT_L4, IDC_PRN_LAYOUT_L8, IDC_PRN_LAYOUT_P1,
                       IDC_PRN_LAYOUT_P2, IDC_PRN_LAYOUT_P4, IDC_PRN_LAYOUT_P8})
            SendDlgItemMessageA(dialog, id, BM_SETCHECK, id == IDC_PRN_LAYOUT_L1 ? BST_CHECKED : BST_UNCHECKED, 0);
        PressButton(dialog, IDOK);
        std::vector<std::string> fresh;
        WaitUntil("the printed PDF file", [&] {
            for (const std::string& f : PdfFilesIn(out))
                if (std::find(before.begin(), before.end(), f) == before.end())
                {
                    const std::string bytes = TempFolder::ReadFile((out + "\\" + f).c_str());
                    if (bytes.size() > 16 && bytes.find("%%EOF", bytes.size() - 16) != std::string::npos)
                        fresh.push_back(f);
                }
            return !fresh.empty();
        });
        if (fresh.size() == 1)
        {
            std::ofstream expect(pdf + "\\program.txt");
            expect << "pages 1\nlandscape 1\nbox 1 ink 0.3 0.4 0.6 0.6\n";
            expect.close();
            printed = MoveFileA((out + "\\" + fresh[0]).c_str(), (pdf + "\\program.pdf").c_str()) != FALSE;
        }
    }
    StopVextrum(run);
    EXPECT_NE(nullptr, dialog) << "no print dialog";
    EXPECT_TRUE(printed) << "no PDF of the program's job";
}
