// Drives Vextrum.exe for eraser_stroke.sh: starts it on the whiteboard with a
// profile of its own, tells the script where the board lies, and between the
// script's steps chooses the eraser as an outside program does (the board's
// tool hand-over) and takes the erasing back with the undo command.
//   EraserProbe.exe <work folder>
// Files in the work folder: "ready" (the board's left and top on the screen)
// and "eraser" and "undone" from the probe; "drawn", "erased" and "checked"
// from the script.
#include "BoardMessages.h"
#include "BoardWindow.h"
#include "ProbeSupport.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

int Run()
{
    ProbeProfile profile;
    // A first run makes the profile; the second starts on the whiteboard.
    if (!profile.Start())
        return Fail("Vextrum.exe did not start");
    WritePrivateProfileStringA("Eraser", "SizeW", "60", profile.settings.c_str());
    WritePrivateProfileStringA("Eraser", "SizeH", "60", profile.settings.c_str());

    StartedVextrum run;
    HWND board;
    if (int failed = StartOnBoard(run, board))
        return failed;
    ReportBoard(board);

    int result = 0;
    if (!WaitForFile("drawn"))
        result = Fail("the stroke did not come");
    else
    {
        // The tool hand-over an outside program sends.
        int32_t tool = ANN_TOOL_ERASER;
        COPYDATASTRUCT copy = {COPYDATA_ANN_TOOL, sizeof tool, &tool};
        SendMessageA(board, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
        Touch("eraser");
        if (!WaitForFile("erased"))
            result = Fail("the erasing did not come");
        else
        {
            SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_UNDO, 0), 0);
            Touch("undone");
            if (!WaitForFile("checked"))
                result = Fail("the script did not look again");
        }
    }
    StopVextrum(run);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "EraserProbe.exe", Run);
}
