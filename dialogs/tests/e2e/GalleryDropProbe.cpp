// Drives Vextrum.exe for gallery_drop.sh: starts it on the whiteboard with a
// tool bar of "Gallery" and the gallery's first picture tab on a folder with
// one red picture (a darker band across its middle), tells the script where the button, then the first cell,
// the shape tab and two free points of the board are, and while the script
// drags the picture and then the first shape template from the panel onto
// the board with the real mouse, waits; afterwards it turns the page and
// reads page 1 with the program's own page reader.
//   GalleryDropProbe.exe <work folder>
// Files in the work folder: "ready" (board left and top), "buttons" (the
// gallery button's centre), "opened", "picture" (cell x y, target x y),
// "picture-dropped", "shapes" (the shape tab's centre), "shapes-clicked",
// "shape" (cell x y, target x y), "shape-dropped", "turned", "shot",
// "objects.txt" (each picture and figure of page 1 with its rectangle and
// its centre's distance from the point it was dropped at).
#include "FixturePictures.h"
#include "ProbeSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char kToolbarClass[] = "VextrumToolbarClass";
const int kFirstCommandButton = 7000;
// The panel's shape tab and cell area (its template's ids), and its cells
// in a new profile.
const int kTabShapes = 1388, kCellArea = 1104;
const int kCell = 60;
const COLORREF kRed = RGB(230, 30, 30);

// The first cell's centre on the screen once it shows something drawn;
// {-1, -1} when it does not.
POINT FirstCellWhenDrawn(HWND panel)
{
    RECT area;
    GetWindowRect(GetDlgItem(panel, kCellArea), &area);
    const POINT centre = {area.left + kCell / 2, area.top + kCell / 2};
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const bool drawn = WaitUntil("the first cell's drawing", [&] {
        HDC screen = GetDC(NULL);
        int pixels = 0;
        for (int dy = -20; dy <= 10; dy += 5)
            for (int dx = -20; dx <= 20; dx += 5)
                pixels += GetPixel(screen, centre.x + dx, centre.y + dy) != face ? 1 : 0;
        ReleaseDC(NULL, screen);
        return pixels > 5;
    });
    if (!drawn)
        return POINT{-1, -1};
    Sleep(300);
    return centre;
}

// A screen point near the wanted one where the board is the window under
// the pointer (the tool bar and the panel lie over it elsewhere).
POINT FreeBoardPoint(HWND board, POINT wanted)
{
    for (int step = 0; step < 20; ++step)
    {
        const POINT p = {wanted.x + step * 23, wanted.y + (step % 2) * 17};
        if (WindowFromPoint(p) == board)
            return p;
    }
    return wanted;
}

int Run()
{
    ProbeProfile profile;
    if (!profile.Start())
        return Fail("Vextrum.exe did not start");
    const std::string pictures = MadeFolder(WorkFile("pictures"));
    Gdiplus::GdiplusStartupInput gdiplus;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &gdiplus, nullptr);
    const bool written = WriteFixturePicture((pictures + "\\red.png").c_str(), 60, 60, kRed, L"image/png");
    Gdiplus::GdiplusShutdown(token);
    if (!written)
        return Fail("the picture could not be written");
    const char* ini = profile.settings.c_str();
    WritePrivateProfileStringA("Thumb", "DirListBase1", pictures.c_str(), ini);
    WritePrivateProfileStringA("Thumb", "DirList1", pictures.c_str(), ini);
    WritePrivateProfileStringA("SideDlg", "Menu", "0", ini);
    WritePrivateProfileStringA("SideDlg", "PasteSize 0", "120", ini);
    WritePrivateProfileStringA("SideDlg", "PasteSize 3", "200", ini);
    WriteToolbarButtons(profile, "Gallery             ,N,34,ギャラリー,,T\r\n");

    StartedVextrum run;
    HWND board;
    if (int failed = StartOnBoard(run, board))
        return failed;
    const DWORD pid = run.pi.dwProcessId;
    HWND toolbar = WaitForShownWindow(pid, kToolbarClass);
    HWND button = NULL;
    for (int i = 0; toolbar != NULL && button == NULL && i < 16; ++i)
    {
        HWND b = GetDlgItem(toolbar, kFirstCommandButton + i);
        if (b != NULL && IsWindowVisible(b))
            button = b;
    }
    if (button == NULL)
        return StopAndFail(run, "the tool bar does not show the gallery button");
    const RECT rect = ReportBoard(board);
    WriteCentres("buttons", {button});

    if (!WaitForFile("opened"))
        return StopAndFail(run, "the gallery button was not clicked");
    HWND panel = WaitForDialog(pid, "ギャラリー");
    if (panel == NULL)
        return StopAndFail(run, "the gallery panel did not open");
    POINT cell = FirstCellWhenDrawn(panel);
    if (cell.x < 0)
        return StopAndFail(run, "the picture was not listed");
    const POINT pictureAt = FreeBoardPoint(board, POINT{rect.left + 650, rect.top + 330});
    WriteNumbers("picture", {cell.x, cell.y, pictureAt.x, pictureAt.y});
    WriteCentres("shapes", {GetDlgItem(panel, kTabShapes)});

    if (!WaitForFile("shapes-clicked"))
        return StopAndFail(run, "the shape tab was not clicked");
    cell = FirstCellWhenDrawn(panel);
    if (cell.x < 0)
        return StopAndFail(run, "the shapes were not listed");
    const POINT shapeAt = FreeBoardPoint(board, POINT{rect.left + 650, rect.top + 650});
    WriteNumbers("shape", {cell.x, cell.y, shapeAt.x, shapeAt.y});
    if (!WaitForFile("shape-dropped"))
        return StopAndFail(run, "the shape was not dropped");

    CPageDataManager reader;
    if (int failed = TurnAndReadPageOne(run, board, reader, profile, rect))
        return failed;
    FILE* out = fopen(WorkFile("objects.txt").c_str(), "wb");
    // What lies on page 1, and how far its centre is from where it was let go.
    auto report = [&](const char* what, const RECT& r, POINT dropped) {
        const long dx = std::labs((r.left + r.right) / 2 - (dropped.x - rect.left));
        const long dy = std::labs((r.top + r.bottom) / 2 - (dropped.y - rect.top));
        fprintf(out, "%s %ld %ld %ld %ld off %ld %ld\n", what, r.left, r.top, r.right, r.bottom, dx, dy);
    };
    for (int n = 0; n < reader.m_pImages->GetCount(1); ++n)
    {
        const CCanvasImage* image = reader.m_pImages->GetImage(1, n);
        if (image != nullptr && !image->IsAbsent())
            report("picture", image->m_rcRect, pictureAt);
    }
    for (const CCanvasFigure* f : PageOneFigures(reader))
    {
        RECT r = {f->m_nBounds[0], f->m_nBounds[1], f->m_nBounds[2], f->m_nBounds[3]};
        report("figure", r, shapeAt);
    }
    fclose(out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "GalleryDropProbe.exe", Run);
}
