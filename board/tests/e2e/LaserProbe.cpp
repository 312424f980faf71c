// Drives Vextrum.exe for laser_mouse_mode.sh: starts it on the whiteboard
// with the mouse-mode window on and a blue pen, waits while the script draws
// a stroke, starts the laser pointer, counts the laser's red pictures on the
// screen while the script moves the mouse, then enters mouse mode and looks
// at what the screen shows where the board was.
//   LaserProbe.exe <work folder>
// Files in the work folder: "ready" (the board's left and top), "drawn" and
// "moving" (from the script), "again" (the stroke did not show: draw it
// again) and "stroke" (it shows), "laser" (the laser is on), "seen.txt" (the
// counts), "laser.bmp" and "mouse-mode.bmp" (the screen as the probe saw it).
#include "BoardMessages.h"
#include "BoardWindow.h"
#include "Screenshot.h"
#include "ProbeSupport.h"
#include "ScreenPixels.h"

#include <cstdio>
#include <string>

namespace {

// The laser picture's middle: full red, little green.
bool LaserRed(DWORD r, DWORD g, DWORD b)
{
    return r == 255 && g < 160 && b < 160;
}

bool PenBlue(DWORD r, DWORD g, DWORD b)
{
    return b == 255 && r < 60 && g < 60;
}

// The whiteboard's own grey.
bool Whiteboard(DWORD r, DWORD g, DWORD b)
{
    return r == 231 && g == 231 && b == 231;
}

int Run()
{
    ProbeProfile profile;
    if (!profile.Start())
        return Fail("Vextrum.exe did not start");
    const char* const values[][3] = {{"TransSheet", "ClearDesktopMode", "1"},
                                     {"Pen", "Pen1", "0"},
                                     {"Size", "Pen1", "12"},
                                     {"Color", "Pen1", "16711680"}};
    for (const auto& v : values)
        WritePrivateProfileStringA(v[0], v[1], v[2], profile.settings.c_str());

    StartedVextrum run;
    HWND board;
    if (int failed = StartOnBoard(run, board))
        return failed;
    const RECT area = ReportBoard(board);

    // On a loaded machine the board can miss the first stroke's moves and
    // keep only a dot: the stroke is asked for again until it shows.
    for (int attempt = 1;; ++attempt)
    {
        if (!WaitForFile("drawn"))
            return StopAndFail(run, "the stroke did not come");
        int blue = 0;
        WaitUntil("the stroke's blue on the board", [&] { return (blue = CountScreenPixels(area, PenBlue)) >= 2000; });
        if (blue >= 2000 || attempt == 3)
            break;
        DeleteFileA(WorkFile("drawn").c_str());
        Touch("again");
    }
    Touch("stroke");
    const LRESULT started = SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_LASER_POINTER, 0), 0);
    Touch("laser");
    if (!WaitForFile("moving"))
        return StopAndFail(run, "the laser moves did not come");
    // The trail builds up as the board gets the moves: looked at until it
    // shows several pictures (the script's measure) or the wait runs out.
    int laserRed = 0;
    WaitUntil("the laser's trail", [&] { return (laserRed = CountScreenPixels(area, LaserRed)) >= 150; });
    SaveScreenshot(WorkFile("laser.bmp"));
    Touch("laser-seen");
    if (!WaitForFile("still"))
        return StopAndFail(run, "the mouse did not come to rest");

    // Mouse mode as another program asks for it.
    int tool = ANN_TOOL_MOUSE_MODE;
    COPYDATASTRUCT copy = {COPYDATA_ANN_TOOL, sizeof tool, &tool};
    SendMessageA(board, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
    // The window draws its layer when it gets to its paint (the tool bar's
    // pen picture is blue too: the stroke's 400 x 12 pixels are waited for),
    // and the board goes: waited for until all three hold.
    int inkBlue = 0, whiteboard = 0;
    bool boardShown = true;
    WaitUntil("the ink's layer without the board", [&] {
        inkBlue = CountScreenPixels(area, PenBlue);
        boardShown = IsWindowVisible(board) != FALSE;
        whiteboard = CountScreenPixels(area, Whiteboard);
        return inkBlue >= 2000 && !boardShown && whiteboard < 1000;
    });
    SaveScreenshot(WorkFile("mouse-mode.bmp"));
    StopVextrum(run);

    FILE* out = fopen(WorkFile("seen.txt").c_str(), "wb");
    fprintf(out, "laser_started %d\nlaser_red %d\nboard_shown %d\nink_blue %d\nwhiteboard %d\n",
            static_cast<int>(started), laserRed, boardShown ? 1 : 0, inkBlue, whiteboard);
    fclose(out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "LaserProbe.exe", Run);
}
