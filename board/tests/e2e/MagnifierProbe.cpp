// Drives Vextrum.exe for magnifier.sh: starts it on the whiteboard with a red
// pen, no grid and a square glass of 200 x 100 at 200 %, tells the script
// where the board lies, chooses the magnifier once the script has drawn a
// line, reports where the glass window lies while the script holds the mouse
// down, then chooses zoom-in for the script's rectangle.
//   MagnifierProbe.exe <work folder>
// Files in the work folder: "ready" (the board's left and top), "drawn",
// "glass-ready", "held", "glass" (the glass's client rectangle on the screen
// and whether it is shown), "measured", "released", "zoom-ready", "zoomed",
// "after" (between the script and the probe), "result.txt".
#include "BoardMessages.h"
#include "ProbeSupport.h"

#include <cstdio>
#include <string>

namespace {

// The glass: the shown dialog window of the program's process.
HWND FindGlass(DWORD pid)
{
    return FindWindowOf(pid, "#32770", NULL, "Vextrum ", true);
}

int Run()
{
    ProbeProfile profile;
    if (!profile.Start())
        return Fail("Vextrum.exe did not start");
    const char* settings = profile.settings.c_str();
    WritePrivateProfileStringA("Pen", "Pen1", "0", settings);
    WritePrivateProfileStringA("Color", "Pen1", "255", settings);
    WritePrivateProfileStringA("Size", "Pen1", "6", settings);
    WritePrivateProfileStringA("Background", "GridHori", "0", settings);
    WritePrivateProfileStringA("Background", "GridVert", "0", settings);
    WritePrivateProfileStringA("Glass", "Zoom", "200", settings);
    WritePrivateProfileStringA("Glass", "Width", "200", settings);
    WritePrivateProfileStringA("Glass", "Height", "100", settings);
    WritePrivateProfileStringA("Glass", "Shape", "1", settings);
    WritePrivateProfileStringA("Glass", "Pos", "0", settings);

    StartedVextrum run;
    HWND board;
    if (int failed = StartOnBoard(run, board))
        return failed;
    ReportBoard(board);

    if (!WaitForFile("drawn"))
        return StopAndFail(run, "the line was not drawn");
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_MAGNIFY_GLASS, 0), 0);
    Touch("glass-ready");

    if (!WaitForFile("held"))
        return StopAndFail(run, "the mouse was not held down");
    HWND glass = NULL;
    WaitUntil("the magnifier's glass", [&] { return (glass = FindGlass(run.pi.dwProcessId)) != NULL; });
    RECT client = {0, 0, 0, 0};
    if (glass != NULL)
    {
        GetClientRect(glass, &client);
        MapWindowPoints(glass, NULL, reinterpret_cast<POINT*>(&client), 2);
    }
    WriteNumbers("glass", {client.left, client.top, client.right, client.bottom, glass != NULL ? 1L : 0L});
    Touch("measured");

    if (!WaitForFile("released"))
        return StopAndFail(run, "the mouse was not let go");
    // The glass goes once the program has taken the release.
    const bool hidden = glass != NULL && WaitUntil("the glass to go", [glass] { return !IsWindowVisible(glass); });
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_ZOOM_IN, 0), 0);
    Touch("zoom-ready");
    if (!WaitForFile("zoomed"))
        return StopAndFail(run, "no zoom rectangle came");
    if (!WaitForFile("after"))
        return StopAndFail(run, "the script did not look");
    StopVextrum(run);

    FILE* out = fopen(WorkFile("result.txt").c_str(), "wb");
    fprintf(out, "hidden %d\n", hidden ? 1 : 0);
    fclose(out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "MagnifierProbe.exe", Run);
}
