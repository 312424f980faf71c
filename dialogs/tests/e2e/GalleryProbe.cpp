// Drives Vextrum.exe for gallery_panel.sh: starts it on the whiteboard with a
// tool bar of "Gallery", "NextPage", "PreviousPage" and "Pen1", tells the script
// where the buttons and then the panel's tabs are, and while the script
// clicks them with the real mouse, reads from the screen what each tab of
// the panel shows and which page thumbnail the page list highlights.
//   GalleryProbe.exe <work folder>
// Files in the work folder: "ready" (board left and top), "buttons" (centres
// of the four buttons), "opened", "tabs" (centres of the picture, shape,
// text and page tabs), "<tab>-clicked" and "<tab>-seen" for pictures,
// shapes, texts and pages, "next-clicked", "next-seen", "prev-clicked",
// "prev-seen", "shot", "result.txt".
#include "ProbeSupport.h"
#include "ShownToolbarButtons.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The panel's controls (its template's ids).
const int kTabPictures = 1386, kTabShapes = 1388, kTabTexts = 1389, kTabPages = 1390;
const int kChooserList = 1055, kCellArea = 1104, kMessage = 1127;
// The page list's cells in a new profile.
const int kPageCell = 120;
const COLORREF kCurrentPage = RGB(0, 0, 0x80);

// Pixels of the cell area (sampled every 3 pixels) that are not the button face.
int DrawnPixels(HWND panel)
{
    RECT area;
    GetWindowRect(GetDlgItem(panel, kCellArea), &area);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    HDC screen = GetDC(NULL);
    int drawn = 0;
    for (int y = area.top; y < area.bottom; y += 3)
        for (int x = area.left; x < area.right; x += 3)
            drawn += GetPixel(screen, x, y) != face ? 1 : 0;
    ReleaseDC(NULL, screen);
    return drawn;
}

// What the tab shows once loaded: "listed" with the drawn pixels, or the
// message; settled when two looks half a second apart agree.
std::string TabState(HWND panel)
{
    Sleep(700);
    std::string last;
    bool first = true;
    WaitUntil("the tab's settled state", [&] {
        // Looks half a second apart.
        if (!first)
            Sleep(500);
        first = false;
        HWND label = GetDlgItem(panel, kMessage);
        char text[128] = "";
        GetWindowTextA(label, text, sizeof text);
        std::string now;
        if (IsWindowVisible(label))
            now = std::string("message ") + text;
        else
            now = DrawnPixels(panel) > 20 ? "listed" : "blank";
        const bool settled = now == last && now != "blank";
        last = now;
        return settled;
    });
    return last;
}

// The page whose thumbnail cell is filled with the current page's colour
// (1 and up), 0 when none.
int HighlightedPage(HWND panel, int pages)
{
    RECT area;
    GetWindowRect(GetDlgItem(panel, kCellArea), &area);
    const int columns = std::max(1L, (area.right - area.left) / kPageCell);
    HDC screen = GetDC(NULL);
    int found = 0;
    for (int k = 0; k < pages && found == 0; ++k)
        if (GetPixel(screen, area.left + (k % columns) * kPageCell + 1, area.top + (k / columns) * kPageCell + 1) ==
            kCurrentPage)
            found = k + 1;
    ReleaseDC(NULL, screen);
    return found;
}

// What the panel showed when the highlight did not come: whether its thread
// answers, which tab is down and the colour of each cell's corner.
void TellPanelState(HWND panel)
{
    DWORD_PTR answer = 0;
    const bool answers = SendMessageTimeoutA(panel, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer) != 0;
    std::fprintf(stderr, "  the panel's thread %s\n", answers ? "answers" : "does not answer within 5 s");
    if (answers)
        for (int tab : {kTabPictures, kTabShapes, kTabTexts, kTabPages})
            if (SendDlgItemMessageA(panel, tab, BM_GETCHECK, 0, 0) == BST_CHECKED)
                std::fprintf(stderr, "  tab %d is down; the page tab is %s\n", tab,
                             IsWindowEnabled(GetDlgItem(panel, kTabPages)) ? "enabled" : "disabled");
    RECT area;
    GetWindowRect(GetDlgItem(panel, kCellArea), &area);
    const int columns = std::max(1L, (area.right - area.left) / kPageCell);
    HDC screen = GetDC(NULL);
    for (int k = 0; k < 3; ++k)
    {
        const int x = area.left + (k % columns) * kPageCell + 1, y = area.top + (k / columns) * kPageCell + 1;
        const COLORREF c = GetPixel(screen, x, y);
        HWND over = WindowFromPoint(POINT{x, y});
        char cls[64] = "";
        GetClassNameA(over, cls, sizeof cls);
        std::fprintf(stderr, "  cell %d at %d,%d: colour %06lx, window of class %s%s\n", k + 1, x, y,
                     static_cast<unsigned long>(c), cls, over == panel ? " (the panel)" : "");
    }
    ReleaseDC(NULL, screen);
}

int WaitHighlight(HWND panel, int page)
{
    int seen = 0;
    if (!WaitUntil("the current page's highlight", [&] { return (seen = HighlightedPage(panel, 3)) == page; }))
        TellPanelState(panel);
    return seen;
}

int Run()
{
    ProbeProfile profile;
    StartedVextrum run;
    HWND board;
    if (int failed = StartOnNewProfile(profile, run, board,
                                       "Gallery             ,N,34,ギャラリー,,T\r\n"
                                       "NextPage            ,N,34,ページ送り,,T\r\n"
                                       "PreviousPage        ,N,34,ページ戻し,,T\r\n"
                                       "Pen1                ,N,34,ペン1,,T\r\n"))
        return failed;
    const DWORD pid = run.pi.dwProcessId;
    HWND toolbar = WaitForShownWindow(pid, kProbeToolbarClass);
    // The four buttons in the order of the file.
    const std::vector<HWND> buttons = ShownToolbarButtons(toolbar);
    if (buttons.size() != 4)
    {
        std::printf("tool bar %p, %d buttons shown\n", (void*)toolbar, (int)buttons.size());
        return StopAndFail(run, "the tool bar does not show the four buttons");
    }
    const RECT rect = ReportBoard(board);
    WriteCentres("buttons", buttons);

    if (!WaitForFile("opened"))
        return StopAndFail(run, "the gallery button was not clicked");
    HWND panel = WaitForDialog(pid, "ギャラリー");
    if (panel == NULL)
        return StopAndFail(run, "the gallery panel did not open");
    RECT at;
    GetWindowRect(panel, &at);
    FILE* out = fopen(WorkFile("result.txt").c_str(), "wb");
    const bool beside = at.left >= rect.left && at.right <= rect.right && at.top >= rect.top &&
                        at.bottom <= rect.bottom && at.right - at.left < (rect.right - rect.left) / 2;
    fprintf(out, "panel %s\n", beside ? "beside the board" : "elsewhere");
    std::printf("panel at %ld,%ld %ldx%ld, board %ldx%ld\n", at.left, at.top, at.right - at.left, at.bottom - at.top,
                rect.right - rect.left, rect.bottom - rect.top);
    WriteCentres("tabs", {GetDlgItem(panel, kTabPictures), GetDlgItem(panel, kTabShapes), GetDlgItem(panel, kTabTexts),
                          GetDlgItem(panel, kTabPages)});

    for (const char* tab : {"pictures", "shapes", "texts"})
    {
        if (!WaitForFile(std::string(tab) + "-clicked"))
            return StopAndFail(run, "a tab was not clicked");
        const std::string state = TabState(panel);
        fprintf(out, "%s %s\n", tab, state.c_str());
        if (std::string(tab) == "texts")
            fprintf(out, "text files %d\n", (int)SendDlgItemMessageA(panel, kChooserList, LB_GETCOUNT, 0, 0));
        Touch((std::string(tab) + "-seen").c_str());
    }

    if (!WaitForFile("pages-clicked"))
        return StopAndFail(run, "the page tab was not clicked");
    fprintf(out, "pages current %d\n", WaitHighlight(panel, 1));
    Touch("pages-seen");
    if (!WaitForFile("next-clicked"))
        return StopAndFail(run, "the next page was not asked for");
    fprintf(out, "after next current %d\n", WaitHighlight(panel, 2));
    Touch("next-seen");
    if (!WaitForFile("prev-clicked"))
        return StopAndFail(run, "the previous page was not asked for");
    fprintf(out, "after previous current %d\n", WaitHighlight(panel, 1));
    Touch("prev-seen");
    fclose(out);
    WaitForFile("shot");
    StopVextrum(run);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "GalleryProbe.exe", Run);
}
