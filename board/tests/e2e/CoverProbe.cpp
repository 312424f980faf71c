// Drives Vextrum.exe for covers.sh: starts it on the whiteboard, waits while
// the script draws a stroke on page 1 (a page turn leaves no empty page),
// then shows page 2 with a registered spotlight (whose hole the script drags
// along with the mouse), goes back to page 1, and
// shows page 2 again with a registered curtain, looking at the screen each
// time. Page 2 is written by the program's own page writer with the cover
// state that the cover buttons store.
//   CoverProbe.exe <work folder>
// Files in the work folder: "ready" (the board's left and top), "drawn",
// "dragged" and "grabbed-curtain" (from the script), "spotlight" (its place)
// and "curtain" (the cover is up), "seen.txt" (what the probe saw).
#include "BoardMessages.h"
#include "CanvasInfoPage.h"
#include "CompanionWindows.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "SectionLoaders.h"
#include "ProbeSupport.h"
#include "WorkFolders.h"

#include <cstdio>
#include <string>

namespace {

// Page 2's file with nothing on it but a cover and a white background.
bool WritePageTwo(int coverFlags, const RECT& rect)
{
    gnCoverFlags = coverFlags;
    grcCoverRect = rect;
    gWhiteboardColor = RGB(255, 255, 255);
    CPageDataManager writer;
    return writer.SaveSelectionPage(2, "", 1);
}

COLORREF ScreenPixel(int x, int y)
{
    HDC screen = GetDC(NULL);
    const COLORREF c = GetPixel(screen, x, y);
    ReleaseDC(NULL, screen);
    return c;
}

bool IsPanel(COLORREF c)
{
    return c == RGB(80, 80, 80);
}

// Most of the 5 x 5 pixels around (x, y) are light: the whiteboard, whose
// grid lines may cross the block.
bool IsLightAround(int x, int y)
{
    HDC screen = GetDC(NULL);
    int light = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
        {
            const COLORREF c = GetPixel(screen, x + dx, y + dy);
            light += GetRValue(c) > 180 && GetGValue(c) > 180 && GetBValue(c) > 180 ? 1 : 0;
        }
    ReleaseDC(NULL, screen);
    return light >= 15;
}

int Run()
{
    ProbeProfile profile;
    StartedVextrum run;
    HWND board;
    if (int failed = StartOnNewProfile(profile, run, board))
        return failed;
    const DWORD pid = run.pi.dwProcessId;
    const RECT b = ReportBoard(board);
    if (!WaitForFile("drawn"))
        return StopAndFail(run, "the stroke did not come");

    gstrWorkFolder = (profile.data + "temp\\").c_str();
    FILE* out = fopen(WorkFile("seen.txt").c_str(), "wb");

    // Page 2 with its spotlight: the hole in the cover's own coordinates.
    const RECT hole = {200, 150, 600, 450};
    if (!WritePageTwo(COVER_SPOTLIGHT, hole))
        return StopAndFail(run, "page 2 could not be written");
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_NEXT_PAGE, 0), 0);
    HWND spotlight = WaitForShownWindow(pid, SPOTLIGHT_WINDOW_CLASS);
    fprintf(out, "spotlight_shown %d\n", spotlight != NULL ? 1 : 0);
    RECT s = {0, 0, 0, 0};
    if (spotlight != NULL)
    {
        GetWindowRect(spotlight, &s);
        // Inside the hole the whiteboard, beside it the dark cover, once the
        // cover has been drawn.
        WaitUntil("the spotlight's hole and cover", [&] {
            return IsLightAround(s.left + 400, s.top + 300) && IsPanel(ScreenPixel(s.left + 900, s.top + 300));
        });
        fprintf(out, "spotlight_hole_light %d\n", IsLightAround(s.left + 400, s.top + 300) ? 1 : 0);
        fprintf(out, "spotlight_cover_dark %d\n", IsPanel(ScreenPixel(s.left + 900, s.top + 300)) ? 1 : 0);
    }
    WriteNumbers("spotlight", {s.left, s.top});
    // The script drags the cover by (300, 200): the hole follows.
    WaitForFile("dragged");
    if (spotlight != NULL)
    {
        WaitUntil("the dragged spotlight's hole and cover", [&] {
            return IsLightAround(s.left + 700, s.top + 500) && IsPanel(ScreenPixel(s.left + 400, s.top + 300));
        });
        fprintf(out, "dragged_hole_light %d\n", IsLightAround(s.left + 700, s.top + 500) ? 1 : 0);
        fprintf(out, "left_place_dark %d\n", IsPanel(ScreenPixel(s.left + 400, s.top + 300)) ? 1 : 0);
    }

    // Page 1 has no cover.
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_PREVIOUS_PAGE, 0), 0);
    WaitUntil("the spotlight to go on page 1",
              [&] { return FindWindowOf(pid, SPOTLIGHT_WINDOW_CLASS, NULL, NULL, true) == NULL; });
    fprintf(out, "page1_spotlight %d\n", FindWindowOf(pid, SPOTLIGHT_WINDOW_CLASS, NULL, NULL, true) != NULL ? 1 : 0);

    // Page 2 again, now with a curtain over part of the board.
    const RECT curtainRect = {b.left + 300, b.top + 200, b.left + 900, b.top + 600};
    WritePageTwo(COVER_CURTAIN, curtainRect);
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_NEXT_PAGE, 0), 0);
    HWND curtain = WaitForShownWindow(pid, CURTAIN_WINDOW_CLASS);
    fprintf(out, "curtain_shown %d\n", curtain != NULL ? 1 : 0);
    fprintf(out, "page2_spotlight %d\n", FindWindowOf(pid, SPOTLIGHT_WINDOW_CLASS, NULL, NULL, true) != NULL ? 1 : 0);
    if (curtain != NULL)
    {
        WaitUntil("the curtain's cover", [&] {
            return IsPanel(ScreenPixel(b.left + 600, b.top + 350)) && IsLightAround(b.left + 150, b.top + 350);
        });
        RECT c;
        GetWindowRect(curtain, &c);
        fprintf(out, "curtain_at_rect %d\n", EqualRect(&c, &curtainRect) ? 1 : 0);
        fprintf(out, "curtain_dark %d\n", IsPanel(ScreenPixel(b.left + 600, b.top + 350)) ? 1 : 0);
        fprintf(out, "beside_curtain_light %d\n", IsLightAround(b.left + 150, b.top + 350) ? 1 : 0);
    }
    Touch("curtain");
    WaitForFile("grabbed-curtain");
    fclose(out);
    StopVextrum(run);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "CoverProbe.exe", Run);
}
