// Drives Vextrum.exe for gallery_modes.sh: starts it on the whiteboard with a
// tool bar of "Gallery", "TransBoard" and "WhiteBoard", tells the script where
// the buttons are, and while the script clicks them with the real mouse,
// watches the gallery panel and its settings dialog come and go with the
// board mode.
//   GalleryModeProbe.exe <work folder>
// Files in the work folder: "ready" (board left and top), "buttons" (centres
// of "Gallery" and "TransBoard"), "opened", "settings" (centre of the panel's
// "設定"), "settings-clicked", "settings-seen", "trans-clicked", "white"
// (centre of "WhiteBoard"), "white-clicked", "white-seen", "shot",
// "result.txt".
#include "ProbeSupport.h"
#include "ShownToolbarButtons.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kSettingsButton = 1380;

// Waits for the window to be shown (or hidden); its state then.
bool WaitShown(HWND wnd, bool shown)
{
    WaitUntil(shown ? "the window to show" : "the window to hide",
              [&] { return (IsWindowVisible(wnd) != FALSE) == shown; });
    return IsWindowVisible(wnd) != FALSE;
}

int Run()
{
    ProbeProfile profile;
    StartedVextrum run;
    HWND board;
    if (int failed = StartOnNewProfile(profile, run, board,
                                       "Gallery             ,N,34,ギャラリー,,T\r\n"
                                       "TransBoard          ,N,34,透明ボード,,T\r\n"
                                       "WhiteBoard          ,N,34,ホワイトボード,,T\r\n"))
        return failed;
    const DWORD pid = run.pi.dwProcessId;
    HWND toolbar = WaitForShownWindow(pid, kProbeToolbarClass);
    // On the whiteboard "WhiteBoard" is hidden: "Gallery", "TransBoard" (once
    // the board has switched, which takes a moment on a loaded machine).
    std::vector<HWND> buttons;
    WaitUntil("the whiteboard's two buttons", [&] { return (buttons = ShownToolbarButtons(toolbar)).size() == 2; });
    if (buttons.size() != 2)
    {
        std::printf("tool bar %p, %d buttons shown\n", (void*)toolbar, (int)buttons.size());
        return StopAndFail(run, "the tool bar does not show the gallery and transparent board buttons");
    }
    HWND gallery = buttons[0], trans = buttons[1];
    ReportBoard(board);
    WriteCentres("buttons", {gallery, trans});

    if (!WaitForFile("opened"))
        return StopAndFail(run, "the gallery button was not clicked");
    HWND panel = WaitForDialog(pid, "ギャラリー");
    if (panel == NULL)
        return StopAndFail(run, "the gallery panel did not open");
    WriteCentres("settings", {GetDlgItem(panel, kSettingsButton)});
    if (!WaitForFile("settings-clicked"))
        return StopAndFail(run, "the settings button was not clicked");
    HWND settings = WaitForDialog(pid, "ギャラリーの設定");
    FILE* out = fopen(WorkFile("result.txt").c_str(), "wb");
    fprintf(out, "whiteboard: settings %s\n", settings != NULL ? "shown" : "missing");
    Touch("settings-seen");

    if (!WaitForFile("trans-clicked"))
        return StopAndFail(run, "the transparent board was not asked for");
    fprintf(out, "transparent: gallery %s\n", WaitShown(panel, false) ? "shown" : "hidden");
    fprintf(out, "transparent: settings %s\n",
            settings != NULL && WaitShown(settings, false) ? "shown" : "hidden");
    // "WhiteBoard" takes the place of "TransBoard".
    HWND white = NULL;
    WaitUntil("the whiteboard button", [&] {
        buttons = ShownToolbarButtons(toolbar);
        for (HWND b : buttons)
            if (b != gallery && b != trans)
                white = b;
        return white != NULL;
    });
    if (white == NULL)
    {
        std::printf("tool bar %s, %d buttons shown:", IsWindowVisible(toolbar) ? "shown" : "hidden",
                    (int)buttons.size());
        for (HWND b : buttons)
            std::printf(" %d", GetDlgCtrlID(b));
        std::printf(" (gallery %d, transparent board %d)\n", GetDlgCtrlID(gallery), GetDlgCtrlID(trans));
        return StopAndFail(run, "the whiteboard button did not show");
    }
    WriteCentres("white", {white});

    if (!WaitForFile("white-clicked"))
        return StopAndFail(run, "the whiteboard was not asked for");
    fprintf(out, "whiteboard again: gallery %s\n", WaitShown(panel, true) ? "shown" : "hidden");
    Sleep(500);
    fprintf(out, "whiteboard again: settings %s\n",
            settings != NULL && IsWindowVisible(settings) ? "shown" : "hidden");
    fclose(out);
    Touch("white-seen");
    WaitForFile("shot");
    StopVextrum(run);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "GalleryModeProbe.exe", Run);
}
