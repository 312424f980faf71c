// Drives Vextrum.exe for settings_pages.sh: starts it on the whiteboard, opens
// the settings sheet with the board's settings command and shows its page
// "ツールバー"; the script clicks "左下", "横型" and Apply with the real mouse,
// and the probe reads where the tool bar went and its shape. Then it shows
// the page "ホワイトボード"; the script opens the background colour's pop-up,
// picks a colour and clicks Apply, and the probe reads the board's pixels and
// the settings file.
//   SettingsPagesProbe.exe <work folder>
// Files in the work folder: "bar-page" (screen points of "左下", "横型" and
// Apply), "bar-clicked", "bar-checked", "bar-shot"; "wb-page" (the colour
// button and Apply), "colour-open", "popup" (the pop-up's rectangle),
// "wb-clicked", "wb-checked", "wb-shot"; "results.txt" (what was seen).
#include "BoardMessages.h"
#include "ProbeSupport.h"
#include "SettingSheetIds.h"

#include <cstdio>
#include <string>

namespace {

const char kToolbarClass[] = "VextrumToolbarClass";
const int kApplyButton = 0x3021;
// Pages of the whiteboard's sheet.
const int kWhiteboardPageIndex = 1;
const int kToolbarPageIndex = 4;

HWND ShowPage(HWND sheet, int index)
{
    SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

COLORREF ScreenPixel(int x, int y)
{
    HDC dc = GetDC(NULL);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(NULL, dc);
    return colour;
}

FILE* gResults = nullptr;

bool Check(bool ok, const char* what)
{
    fprintf(gResults, "%s: %s\n", ok ? "ok" : "FAILED", what);
    fflush(gResults);
    return ok;
}

int Run()
{
    ProbeProfile profile;
    StartedVextrum run;
    HWND board;
    if (int failed = StartOnNewProfile(profile, run, board))
        return failed;
    const DWORD pid = run.pi.dwProcessId;
    HWND bar = WaitForShownWindow(pid, kToolbarClass);
    if (bar == NULL)
        return StopAndFail(run, "no tool bar shown");
    gResults = fopen(WorkFile("results.txt").c_str(), "wb");
    bool ok = true;

    RECT before = {};
    GetWindowRect(bar, &before);
    fprintf(gResults, "tool bar before: %ld %ld %ld %ld\n", before.left, before.top, before.right, before.bottom);

    PostMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_SETTING, 0), 0);
    HWND sheet = WaitForDialog(pid, "設定");
    if (sheet == NULL)
        return StopAndFail(run, "no settings sheet");

    // "ツールバー": the lower left corner and across, applied.
    HWND page = ShowPage(sheet, kToolbarPageIndex);
    if (GetDlgItem(page, IDC_TOOLBAR_LOWER_LEFT) == NULL)
        return StopAndFail(run, "the tool-bar page is not where it should be");
    const POINT lowerLeft = ScreenCentre(GetDlgItem(page, IDC_TOOLBAR_LOWER_LEFT));
    const POINT across = ScreenCentre(GetDlgItem(page, IDC_TOOLBAR_HORIZONTAL));
    const POINT apply = ScreenCentre(GetDlgItem(sheet, kApplyButton));
    WriteNumbers("bar-page", {lowerLeft.x, lowerLeft.y, across.x, across.y, apply.x, apply.y});
    if (!WaitForFile("bar-clicked"))
        return StopAndFail(run, "the clicks on the tool-bar page did not come");
    RECT screen = {}, work = {};
    GetWindowRect(GetDesktopWindow(), &screen);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const long gap = std::min(50L, std::labs(screen.bottom - work.bottom));
    // The bar turns, then moves to its corner, then the settings are
    // written: waits for all of it.
    RECT after = before;
    auto settled = [&] {
        return after.right - after.left > after.bottom - after.top && after.left == screen.left &&
               after.bottom == screen.bottom - gap &&
               GetPrivateProfileIntA("Toolbar", "PosTb", -1, profile.settings.c_str()) == 2 &&
               GetPrivateProfileIntA("Toolbar", "Vertical", -1, profile.settings.c_str()) == 0;
    };
    WaitUntil("the tool bar across in its corner, and its settings", [&] {
        GetWindowRect(bar, &after);
        return settled();
    });
    fprintf(gResults, "tool bar after: %ld %ld %ld %ld\n", after.left, after.top, after.right, after.bottom);
    ok &= Check(before.bottom - before.top > before.right - before.left, "the tool bar started upright");
    ok &= Check(after.right - after.left > after.bottom - after.top, "the tool bar turned across");
    ok &= Check(after.left == screen.left && after.bottom == screen.bottom - gap,
                "the tool bar sits in the lower left corner");
    ok &= Check(GetPrivateProfileIntA("Toolbar", "PosTb", -1, profile.settings.c_str()) == 2 &&
                    GetPrivateProfileIntA("Toolbar", "Vertical", -1, profile.settings.c_str()) == 0,
                "the corner and the direction are in the settings file");
    Touch("bar-checked");
    WaitForFile("bar-shot");

    // "ホワイトボード": a colour picked in the background's pop-up, applied.
    RECT boardRect = {};
    GetWindowRect(board, &boardRect);
    // Between the grid lines, away from the sheet, the tool bar in its new
    // corner and the system tray window.
    const int px = boardRect.left + 905, py = boardRect.top + 105;
    const COLORREF colourBefore = ScreenPixel(px, py);
    page = ShowPage(sheet, kWhiteboardPageIndex);
    HWND colourButton = GetDlgItem(page, IDC_WB_BACKGROUND);
    if (colourButton == NULL)
        return StopAndFail(run, "the whiteboard page is not where it should be");
    const POINT colour = ScreenCentre(colourButton);
    const POINT applyAgain = ScreenCentre(GetDlgItem(sheet, kApplyButton));
    WriteNumbers("wb-page", {colour.x, colour.y, applyAgain.x, applyAgain.y});
    if (!WaitForFile("colour-open"))
        return StopAndFail(run, "the colour button was not clicked");
    RECT buttonRect = {};
    GetWindowRect(colourButton, &buttonRect);
    HWND popup = NULL;
    WaitUntil("the colour pop-up", [&] {
        HWND under = GetAncestor(WindowFromPoint({buttonRect.left + 5, buttonRect.bottom + 5}), GA_ROOT);
        if (under != NULL && under != sheet && under != board && IsWindowVisible(under))
            popup = under;
        return popup != NULL;
    });
    if (popup == NULL)
        return StopAndFail(run, "the colour pop-up did not open");
    RECT popupRect = {};
    GetWindowRect(popup, &popupRect);
    WriteNumbers("popup", {popupRect.left, popupRect.top, popupRect.right, popupRect.bottom});
    if (!WaitForFile("wb-clicked"))
        return StopAndFail(run, "the colour was not picked and applied");
    const COLORREF stored =
        static_cast<COLORREF>(GetPrivateProfileIntA("Background", "Color", -1, profile.settings.c_str()));
    COLORREF colourAfter = ScreenPixel(px, py);
    WaitUntil("the board in the applied colour", [&] { return (colourAfter = ScreenPixel(px, py)) == stored; });
    fprintf(gResults, "board colour before %06lx, after %06lx, stored %06lx\n", colourBefore, colourAfter, stored);
    ok &= Check(stored != colourBefore, "a new background colour is in the settings file");
    ok &= Check(colourAfter == stored, "the board shows the applied colour");
    Touch("wb-checked");
    WaitForFile("wb-shot");

    SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(sheet, IDOK)));
    StopVextrum(run);
    fclose(gResults);
    return ok ? 0 : Fail("the pages did not take effect (results.txt)");
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "SettingsPagesProbe.exe", Run);
}
