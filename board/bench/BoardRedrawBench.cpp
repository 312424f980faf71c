// A full redraw of a 1920 x 1080 whiteboard page of 1,000 and 10,000 strokes
// of 100 points through the board window's layers, against bare GDI+ drawing
// the same polylines with the same pen, width and anti-aliasing into a
// bitmap of the same size, in the same run; and the paint of an unchanged
// page from the kept page layer. With "select": one drag step of the select
// tool on a page of 1,000 figures, 1,000 pictures and 5,000 strokes (a
// rubber-band selection step and a move step of the selection), against the
// least such a step does in the same run (the band: one region test of each
// object's box; the move: the selected objects drawn once over the back
// buffer and copied to the window), each step's median and 99th percentile;
// the move's first step and the releases apart, and those of the selection
// brought to the front and moved again. Then where one drawing of
// that page goes, by kind of object, and other steps on it (paste, undo,
// zoom, a stroke added), each against the page drawn from the model once.
//
//   bench_board_redraw.exe [strokes...]     page sizes (default 1000 10000)
//   bench_board_redraw.exe select [figures pictures strokes]
#include "BenchBoard.h"
#include "BenchClock.h"
#include "BenchStrokes.h"
#include "BoardPageLayer.h"
#include "BoardPaint.h"
#include "BoardStartup.h"
#include "BoardValues.h"
#include "BoardWindow.h"
#include "CMemoryCanvas.h"
#include "ClearCommands.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "NullRoles.h"
#include "PageRecord.h"
#include "Roles.h"
#include "FigureDrawing.h"
#include "FigureRecord.h"
#include "StrokeDrawing.h"
#include "CanvasImagePage.h"
#include "CanvasFigurePage.h"
#include "InkStrokePage.h"
#include "FigureTool.h"
#include "FileHelpers.h"
#include "PathHelpers.h"
#include "PictureCache.h"
#include "SelectTools.h"
#include "Trackers.h"
#include "ShapesClipboard.h"
#include "Selection.h"
#include "UndoHistory.h"
#include "ViewState.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

const int kWidth = 1920;
const int kHeight = 1080;
const int kPointsPerStroke = 100;
const int kPenWidth = 4;
const COLORREF kPenColor = RGB(0, 0, 160);

// A wandering line of n points, 2 to 6 pixels apart, inside the board.
std::vector<POINT> Wander(int n, unsigned& seed)
{
    return ::Wander(n, seed, kWidth, kHeight);
}

// A line written on the board's page as the pen writes it.
void WriteLine(int page, const std::vector<POINT>& pts)
{
    WriteStroke(*gpPageDataManager->m_pInk, page, pts);
}

template <class F> double Best(int repeats, F run)
{
    double best = 1e9;
    for (int i = 0; i < repeats; ++i)
    {
        const double t0 = Now();
        run();
        best = std::min(best, Now() - t0);
    }
    return best;
}

// Bare GDI+: the polylines with the board's pen on a graphics object over a
// 32-bit bitmap, drawn on a DC holding a DIB section and on a GDI+ bitmap;
// the faster of the two is the baseline.
double BareGdiplus(const std::vector<std::vector<Gdiplus::Point>>& lines, int repeats)
{
    const Gdiplus::Color color(255, GetRValue(kPenColor), GetGValue(kPenColor), GetBValue(kPenColor));
    auto drawAll = [&](Gdiplus::Graphics& g) {
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g.Clear(Gdiplus::Color(255, 255, 255, 255));
        for (const auto& line : lines)
        {
            Gdiplus::Pen pen(color, static_cast<Gdiplus::REAL>(kPenWidth));
            pen.SetStartCap(Gdiplus::LineCapRound);
            pen.SetEndCap(Gdiplus::LineCapRound);
            pen.SetLineJoin(Gdiplus::LineJoinRound);
            g.DrawLines(&pen, line.data(), static_cast<INT>(line.size()));
        }
    };

    const BITMAPINFO bi = RgbDibHeader(kWidth, -kHeight, 32);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, section);
    const double onDc = Best(repeats, [&] {
        Gdiplus::Graphics g(dc);
        drawAll(g);
    });
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(section);

    Gdiplus::Bitmap image(kWidth, kHeight, PixelFormat32bppARGB);
    const double onImage = Best(repeats, [&] {
        Gdiplus::Graphics g(&image);
        drawAll(g);
    });
    std::printf("    bare GDI+ on a DIB-section DC %9.1f ms, on a GDI+ bitmap %9.1f ms\n", 1000 * onDc, 1000 * onImage);
    return std::min(onDc, onImage);
}

void PageRedraw(int strokes)
{
    std::printf("Full redraw of a 1920x1080 whiteboard page of %d strokes of %d points (best of runs):\n", strokes,
                kPointsPerStroke);
    const int repeats = strokes > 2000 ? 2 : 3;
    gpPageDataManager->ClearAll();
    std::vector<std::vector<Gdiplus::Point>> lines;
    unsigned seed = 11;
    for (int s = 0; s < strokes; ++s)
    {
        const std::vector<POINT> pts = Wander(kPointsPerStroke, seed);
        WriteLine(1, pts);
        std::vector<Gdiplus::Point> line;
        for (const POINT& p : pts)
            line.emplace_back(p.x, p.y);
        lines.push_back(std::move(line));
    }

    const double board = Best(repeats, [] {
        MarkPageLayerStale();
        RedrawBoard(ghAnnWnd, false);
    });
    const double kept = Best(repeats, [] { RedrawBoard(ghAnnWnd, false); });
    const double bare = BareGdiplus(lines, repeats);
    std::printf("    board layers, page drawn from the model %9.1f ms   ratio to bare GDI+ %.2f\n", 1000 * board,
                board / bare);
    std::printf("    board layers, unchanged page (kept layer) %7.1f ms\n", 1000 * kept);
}

// A page at the figure limit tells so once; nobody is there to answer.
class SilentPrompts : public NullPrompts
{
public:
    int MessageBox(const char*, UINT) override { return IDOK; }
    void ShowNotice(const char*, const char*) override {}
};

// Medians of the per-event times of a run of pointer events.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The 99th percentile of the per-event times (of 20 steps: the slowest).
double P99(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(0.99 * (v.size() - 1) + 0.5))];
}

// The PNG encoder of GDI+.
bool PngEncoder(CLSID& clsid)
{
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (size == 0 || Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok)
        return false;
    for (UINT i = 0; i < count; ++i)
        if (std::wcscmp(codecs[i].MimeType, L"image/png") == 0)
        {
            clsid = codecs[i].Clsid;
            return true;
        }
    return false;
}

// n PNG files of 96 x 72 pixels (a colour ramp) in a folder of the temporary
// folder, made once.
std::vector<CString> PictureFiles(int n)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const CString folder = CString(temp) + "vx-bench-pictures\\";
    CreateDirectoryA(folder, nullptr);
    Gdiplus::Bitmap ramp(96, 72, PixelFormat24bppRGB);
    for (UINT y = 0; y < ramp.GetHeight(); ++y)
        for (UINT x = 0; x < ramp.GetWidth(); ++x)
            ramp.SetPixel(x, y,
                          Gdiplus::Color(255, static_cast<BYTE>(x * 2), static_cast<BYTE>(y * 3),
                                         static_cast<BYTE>((x + y) * 2)));
    CLSID png;
    const bool encoder = PngEncoder(png);
    std::vector<CString> files;
    for (int i = 0; i < n; ++i)
    {
        CString path;
        path.Format("%sp%04d.png", static_cast<const char*>(folder), i);
        wchar_t wide[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH);
        if (!FileExists(path) && (!encoder || ramp.Save(wide, &png, nullptr) != Gdiplus::Ok))
            std::printf("could not write %s\n", static_cast<const char*>(path));
        files.push_back(path);
    }
    return files;
}

void FillSelectPage(int figures, int pictures, int strokes)
{
    gpPageDataManager->ClearAll();
    const int page = GetPageNumber();
    unsigned seed = 29;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
    };
    for (int i = 0; i < figures; ++i)
    {
        const int x = next(kWidth - 60), y = next(kHeight - 60);
        PageRecord r;
        r.SetTag(FigureRectangle);
        r.SetS16(FIG_RECT_LEFT, x);
        r.SetS16(FIG_RECT_TOP, y);
        r.SetS16(FIG_RECT_RIGHT, x + 20 + next(40));
        r.SetS16(FIG_RECT_BOTTOM, y + 20 + next(40));
        r.SetS16(FIG_RECT_WIDTH, 2);
        r.SetS32(FIG_RECT_PEN_MODE, 13);
        FigureApplyArgs args;
        gpPageDataManager->m_pFigures->AddFigure(page, r, args);
    }
    // Pictures are drawn from their files, as the picture tools leave them:
    // each its own file, larger than it is shown.
    const std::vector<CString> files = PictureFiles(pictures);
    for (int i = 0; i < pictures; ++i)
    {
        const int x = next(kWidth - 60), y = next(kHeight - 60);
        PictureSetup a;
        a.sourceKind = PictureSourceFile;
        a.sourcePath = files[static_cast<size_t>(i)];
        a.workFileName = GetFileNameOfPath(files[static_cast<size_t>(i)]);
        a.left = x;
        a.top = y;
        a.right = x + 20 + next(30);
        a.bottom = y + 20 + next(30);
        a.placement = PlaceGivenRect;
        gpPageDataManager->m_pImages->AddImage(page, a);
    }
    for (int s = 0; s < strokes; ++s)
        WriteLine(page, Wander(20, seed));
    gpPageDataManager->DeselectAll(page);
}

// The pointer events of one drag with the select tool; each move timed, and
// the release when asked.
std::vector<double> TimedDrag(POINT from, POINT to, int steps, double* release = nullptr)
{
    const int page = GetPageNumber();
    std::vector<double> times;
    SelectToolPointer(page, ghAnnWnd, from.x, from.y, 1, SelectEventPress);
    for (int i = 1; i <= steps; ++i)
    {
        const int x = from.x + (to.x - from.x) * i / steps, y = from.y + (to.y - from.y) * i / steps;
        const double t0 = Now();
        SelectToolPointer(page, ghAnnWnd, x, y, 1, SelectEventMove);
        times.push_back(Now() - t0);
    }
    const double t0 = Now();
    SelectToolPointer(page, ghAnnWnd, to.x, to.y, 0, SelectEventRelease);
    if (release != nullptr)
        *release = Now() - t0;
    return times;
}

void SelectDragStep(int figures, int pictures, int strokes)
{
    const int steps = 20;
    std::printf("One select-tool drag step on a page of %d figures, %d pictures and %d strokes (median of %d steps):\n",
                figures, pictures, strokes, steps);
    static SilentPrompts silent;
    Roles::SetPrompts(&silent);
    const double filling = Now();
    FillSelectPage(figures, pictures, strokes);
    std::printf("    (page made in %.1f s)\n", Now() - filling);
    std::fflush(stdout);
    const int page = GetPageNumber();
    gBoardStart.selectMode = 2;
    BoardSelectionState.selectableKinds = 15;
    EnterSelectTool();
    RedrawBoard(ghAnnWnd, false);

    // A band from an empty corner over a quarter of the board.
    const POINT bandFrom = {-5, -5}, bandTo = {kWidth / 2, kHeight / 2};
    double bandRelease = 0;
    const std::vector<double> bandSteps = TimedDrag(bandFrom, bandTo, steps, &bandRelease);
    const double band = Median(bandSteps);
    std::fflush(stdout);
    const int taken = HitTestObjects(*gpPageDataManager, page, NULL, nullptr, false, true, 0, 0);
    // Baseline: one region test of every object's box.
    HRGN region = CreateRectRgn(0, 0, kWidth / 2, kHeight / 2);
    std::vector<double> bare;
    for (int i = 0; i < steps; ++i)
    {
        const double t0 = Now();
        int hits = 0;
        if (const CCanvasFigureList* list = gpPageDataManager->m_pFigures->GetPageList(page))
            for (CCanvasFigure* f = list->GetHead(); f != nullptr; f = f->m_pNext)
            {
                RECT b;
                f->GetBounds(b, 0);
                hits += RectInRegion(region, &b) ? 1 : 0;
            }
        if (const CCanvasImageList* list = gpPageDataManager->m_pImages->GetPageList(page))
            for (CCanvasImage* p = list->GetHead(); p != nullptr; p = p->m_pNext)
                hits += RectInRegion(region, &p->m_rcRect) ? 1 : 0;
        if (const CInkStrokeList* list = gpPageDataManager->m_pInk->GetPageList(page))
            for (CInkStroke* s = list->GetHead(); s != nullptr; s = s->m_pNext)
            {
                RECT b;
                if (s->GetVisibleBounds(b))
                    hits += RectInRegion(region, &b) ? 1 : 0;
            }
        bare.push_back(Now() - t0);
        if (hits < 0)
            std::printf("unreachable\n");
    }
    // Where a band step's time goes, at the band's end: every object tested
    // against the band (as the step does, the selection made again), and the
    // outlines of what it takes drawn and taken away again in XOR.
    std::vector<double> tests, outlines;
    for (int i = 0; i < steps; ++i)
    {
        double t0 = Now();
        gpPageDataManager->DeselectAll(page);
        RECT box;
        HitTestObjects(*gpPageDataManager, page, region, &box, true, false, bandTo.x, bandTo.y);
        tests.push_back(Now() - t0);
        t0 = Now();
        StartSelectionOutlineBand();
        SetRubberBandRect(ghAnnWnd, &gSelectionOutlineBand, SelectionRect(), NULL);
        StopRubberBand(ghAnnWnd, &gSelectionOutlineBand, TRUE);
        outlines.push_back(Now() - t0);
    }
    DeleteObject(region);
    const double bandBare = Median(bare);
    std::printf("    rubber band step %9.2f ms, p99 %7.2f ms (%d objects taken)   region test of every box %7.2f ms   "
                "ratio %.1f\n",
                1000 * band, 1000 * P99(bandSteps), taken, 1000 * bandBare, band / bandBare);
    std::printf("    a band step at the band's end: every object tested against the band %7.2f ms, the outlines of the "
                "%d it takes drawn and taken away %7.2f ms\n",
                1000 * Median(tests), taken, 1000 * Median(outlines));
    std::printf("    the band's release (the selection made and shown) %7.1f ms\n", 1000 * bandRelease);

    // The baselines' box reads wrote the strokes' cached boxes, which the
    // kept page's key holds: the page is kept again as the band's release
    // left it, before the drag.
    RedrawBoard(ghAnnWnd, true);
    // The selection moved by a drag from inside its frame.
    const RECT sel = SelectionRect();
    POINT grab = {(sel.left + sel.right) / 2, (sel.top + sel.bottom) / 2};
    for (int d = 0; d < 200 && HitTestMultiSelectionHandles(*gpPageDataManager, page, sel, grab.x, grab.y) == 0; d += 3)
        grab = POINT{sel.left + 5 + d, sel.top + 5 + d};
    double moveRelease = 0;
    std::vector<double> moveSteps = TimedDrag(grab, POINT{grab.x + 300, grab.y + 200}, steps, &moveRelease);
    const double firstStep = moveSteps.front();
    moveSteps.erase(moveSteps.begin());
    const double move = Median(moveSteps);
    // Baseline: the selected objects drawn once over the back buffer.
    std::vector<double> drawn;
    for (int i = 0; i < steps; ++i)
    {
        const double t0 = Now();
        DrawOverBackBuffer(ghAnnWnd, [&](HDC dc) {
            gnDrawPhase = 2;
            BoardBuffers.selectedPhaseDc = dc;
            gpPageDataManager->DrawPageObjects(page, dc, 1, 0, 0);
            BoardBuffers.selectedPhaseDc = NULL;
            gnDrawPhase = 0;
        });
        drawn.push_back(Now() - t0);
    }
    const double moveBare = Median(drawn);
    std::printf("    move step %9.2f ms, p99 %7.2f ms (steps after the first)   the selection drawn once over the back "
                "buffer %7.2f ms   ratio %.2f\n",
                1000 * move, 1000 * P99(moveSteps), 1000 * moveBare, move / moveBare);
    std::printf("    the move's first step %7.1f ms (ratio to the selection drawn once %.2f), its release %7.1f ms\n",
                1000 * firstStep, firstStep / moveBare, 1000 * moveRelease);

    // The same selection brought to the front and moved back: nothing drawn
    // after it meets it, where it was or where it goes.
    gpPageDataManager->ChangeZOrder(page, 1);
    RedrawBoard(ghAnnWnd, true);
    const RECT front = SelectionRect();
    grab = POINT{(front.left + front.right) / 2, (front.top + front.bottom) / 2};
    for (int d = 0; d < 200 && HitTestMultiSelectionHandles(*gpPageDataManager, page, front, grab.x, grab.y) == 0;
         d += 3)
        grab = POINT{front.left + 5 + d, front.top + 5 + d};
    double frontRelease = 0;
    const std::vector<double> frontSteps = TimedDrag(grab, POINT{grab.x - 300, grab.y - 200}, steps, &frontRelease);
    std::printf(
        "    brought to the front: the move's first step %7.1f ms (ratio to the selection drawn once %.2f), its "
        "release %7.1f ms (ratio %.2f)\n",
        1000 * frontSteps.front(), frontSteps.front() / moveBare, 1000 * frontRelease, frontRelease / moveBare);
}

// Where one drawing of the whole page goes, each part timed alone on the back
// buffer (best of 3): the background, each kind of object drawn as the page
// drawing draws it, the check that the kept page is current, and the copy of
// the board to the window.
void WhereDrawingGoes(int page)
{
    const BoardBufferLayer& back = BoardBuffers.back;
    HGDIOBJ old = SelectObject(back.dc, back.bitmap);
    HDC dc = back.dc;
    auto part = [](auto draw) { return Best(3, draw); };
    const double background = part([dc] { PaintWhiteboardBackground(dc); });
    const double strokes = part([dc, page] {
        CStrokeGraphicsScope scope(dc);
        if (CInkStrokeList* list = gpPageDataManager->m_pInk->GetPageList(page))
            for (CInkStroke* s = list->GetHead(); s != nullptr; s = s->m_pNext)
                DrawInkStrokePasses(*s, dc, 0, 0, 0, 0);
    });
    const double figures = part([dc, page] {
        CStrokeGraphicsScope scope(dc);
        if (CCanvasFigureList* list = gpPageDataManager->m_pFigures->GetPageList(page))
            for (CCanvasFigure* f = list->GetHead(); f != nullptr; f = f->m_pNext)
                DrawListedFigure(f, dc, 0);
    });
    const double pictures = part([dc, page] {
        CStrokeGraphicsScope scope(dc);
        if (CCanvasImageList* list = gpPageDataManager->m_pImages->GetPageList(page))
            for (CCanvasImage* p = list->GetHead(); p != nullptr; p = p->m_pNext)
                p->Draw(dc, 0);
    });
    // What drawing a picture asks of the picture cache before it draws.
    const double lookups = part([page] {
        if (CCanvasImageList* list = gpPageDataManager->m_pImages->GetPageList(page))
            for (CCanvasImage* p = list->GetHead(); p != nullptr; p = p->m_pNext)
                FindOrLoadCachedPicture(p->m_strSourcePath, p->m_strWorkFileName, 0, 0);
    });
    // What a drawing of a small part of the page costs beside its objects:
    // the objects meeting a 100 x 100 area.
    const double small = part([dc, page] {
        gpPageDataManager->DrawPageObjectsMeeting(page, dc,
                                                  RECT{kWidth / 2, kHeight / 2, kWidth / 2 + 100, kHeight / 2 + 100});
    });
    const double all = part([dc, page] { gpPageDataManager->DrawPageObjects(page, dc, 1, 0, 0); });
    SelectObject(back.dc, old);
    // The kept page is current (the board shown): its check and copy.
    RedrawBoard(ghAnnWnd, false);
    const double keptCheck = part([dc, page] { CopyCurrentPageLayer(dc, page); });
    const double copy = part([] {
        HDC window = GetDC(ghAnnWnd);
        HGDIOBJ was = SelectObject(BoardBuffers.back.dc, BoardBuffers.back.bitmap);
        BitBlt(window, 0, 0, kWidth, kHeight, BoardBuffers.back.dc, 0, 0, SRCCOPY);
        SelectObject(BoardBuffers.back.dc, was);
        ReleaseDC(ghAnnWnd, window);
    });
    std::printf("Where one page drawing goes (each part alone, best of 3):\n");
    std::printf("    background %.1f ms, strokes %.1f ms, figures %.1f ms, pictures %.1f ms (their cache look-ups %.1f "
                "ms; the objects in level order "
                "%.1f ms, those meeting a 100 x 100 area %.1f ms); the kept page checked and copied %.1f ms, the board "
                "copied to the window %.1f ms\n",
                1000 * background, 1000 * strokes, 1000 * figures, 1000 * pictures, 1000 * lookups, 1000 * all,
                1000 * small, 1000 * keptCheck, 1000 * copy);
    std::fflush(stdout);
}

// Other steps on the same page that hold the board's thread, each once,
// against the page drawn from the model once in the same run: a paste of a
// copy of the selection, the undo of that paste, a zoom to 150 % and back,
// a stroke added, two strokes taken back one after the other, the page
// cleared and the clear undone (the page turn is measured by the main
// dialog's benchmark).
void OtherSteps()
{
    const int page = GetPageNumber();
    auto once = [](auto step) {
        const double t0 = Now();
        step();
        return Now() - t0;
    };
    WhereDrawingGoes(page);
    const double whole = once([] {
        MarkPageLayerStale();
        RedrawBoard(ghAnnWnd, false);
    });
    std::printf("Other steps on that page, each once, against the page drawn from the model once (%.1f ms):\n",
                1000 * whole);
    auto report = [whole](const char* what, double t) {
        std::printf("    %-44s %9.1f ms   ratio %.2f\n", what, 1000 * t, t / whole);
        std::fflush(stdout);
    };
    const int selected = HitTestObjects(*gpPageDataManager, page, NULL, nullptr, false, true, 0, 0);
    char what[96];
    std::snprintf(what, sizeof what, "paste of a copy of %d objects", selected);
    const int before = gpPageDataManager->m_pInk->GetCount(page);
    report(what, once([] { DuplicateSelection(); }));
    if (gpPageDataManager->m_pInk->GetCount(page) == before)
        std::printf("    (the paste added nothing)\n");
    report("undo of that paste", once([] { UndoGroup(); }));
    report("zoom to 150 %", once([page] {
               gpPageDataManager->SetZoom(page, 0, 0, 150, 0);
               RedrawBoard(ghAnnWnd, false);
           }));
    report("zoom back to 100 %", once([] {
               gpPageDataManager->ResetZoom();
               RedrawBoard(ghAnnWnd, false);
           }));
    // A stroke written on the page, then the board shown again.
    unsigned seed = 71;
    const std::vector<POINT> line = Wander(20, seed);
    report("a stroke added, the board shown again", once([page, &line] {
               WriteLine(page, line);
               RedrawBoard(ghAnnWnd, false);
           }));
    // Two strokes written as the pen writes them, an undo step each, then
    // taken back one after the other.
    auto penStroke = [page](unsigned seed) {
        WriteLine(page, Wander(20, seed));
        RecordUndo(ToolPen, "インク", gpPageDataManager->m_pInk->GetCount(page) - 1);
        RedrawBoard(ghAnnWnd, false);
    };
    penStroke(83);
    penStroke(97);
    auto undoShown = [] {
        UndoGroup();
        RedrawBoard(ghAnnWnd, false);
    };
    report("undo of the last of two strokes written", once(undoShown));
    report("undo of the one before it", once(undoShown));
    // The page cleared with the pen in hand, then the clear undone.
    SetToolType(ToolPen);
    RedrawBoard(ghAnnWnd, false);
    report("the page cleared, the board shown again", once([page] {
               ClearAllData(page, ghAnnWnd, 0, 0, 1, 1);
               RedrawBoard(ghAnnWnd, false);
           }));
    report("undo of the clear, the board shown again", once([] {
               UndoGroup();
               RedrawBoard(ghAnnWnd, false);
           }));
}

} // namespace

int main(int argc, char** argv)
{
    BenchBoard boardWindow(kWidth, kHeight);
    if (!boardWindow.Started())
        return 1;
    SetBoardMode(WhiteBoard);
    SetToolType(203);
    SetPageNumber(1);
    // The paste goes through the clipboard in the shapes' own format, which
    // the program registers at its start.
    RegisterShapesClipboardFormat();
    gbBoardVisible = 1;
    ShowWindow(ghAnnWnd, SW_SHOWNOACTIVATE);
    // A plain white board: the baseline has no grid either.
    gWhiteboardColor = RGB(255, 255, 255);
    gnGridHori = gnGridVert = 0;
    BoardDrawState.antiAlias = 1;
    BoardDrawState.antiAliasType = 1;
    BoardCurrentPen.type = 0;
    BoardCurrentPen.rop = R2_COPYPEN;
    BoardCurrentPen.width = kPenWidth;
    BoardCurrentPen.color = kPenColor;
    BoardCurrentPen.pressure = 255;

    std::vector<int> sizes;
    if (argc > 1 && std::strcmp(argv[1], "select") == 0)
    {
        // select [figures pictures strokes]
        SelectDragStep(argc > 2 ? std::atoi(argv[2]) : 1000, argc > 3 ? std::atoi(argv[3]) : 1000,
                       argc > 4 ? std::atoi(argv[4]) : 5000);
        OtherSteps();
    }
    else
    {
        for (int i = 1; i < argc; ++i)
            sizes.push_back(std::atoi(argv[i]));
        if (sizes.empty())
            sizes = {1000, 10000};
        for (int n : sizes)
            PageRedraw(n);
    }

    return 0;
}
