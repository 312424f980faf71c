// Drives Vextrum.exe for typed_hotkeys.sh: starts it with a profile of its
// own (the key-assignment file as a first run leaves it) on the whiteboard
// with the function-key watch on, and shows a small window of its own
// that takes the typed keys, so that they reach Vextrum only through its
// keyboard-hook library. The hook library's call log goes to the work folder.
//   HotKeyProbe.exe <work folder>
// Files in the work folder: "ready" (a board point to sample, then the
// probe window's centre, in screen pixels), "done" (from the script),
// "standin.log" (the hook libraries' calls and posted keys).
#include "ProbeSupport.h"

#include <cstdio>
#include <string>

namespace {

int Run()
{
    ProbeProfile profile;
    // A first run makes the profile with the factory key file.
    if (!profile.Start("0"))
        return Fail("Vextrum.exe did not start");
    WritePrivateProfileStringA("Hook", "FunctionKey", "1", profile.settings.c_str());
    SetEnvironmentVariableA("VX_STANDIN_LOG", WorkFile("standin.log").c_str());

    StartedVextrum run;
    HWND board;
    if (int failed = StartOnBoard(run, board))
        return failed;
    RECT rect;
    GetWindowRect(board, &rect);

    // The window that has the keyboard, over the board's top-left corner.
    HWND keys = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "VxHotKeyProbe", WS_POPUP | WS_VISIBLE | SS_WHITERECT,
                                rect.left + 20, rect.top + 20, 160, 80, NULL, NULL, NULL, NULL);
    SetForegroundWindow(keys);
    WriteNumbers("ready", {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, rect.left + 100, rect.top + 60});

    WaitUntil("the script's file done", [] {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        return WorkFileExists("done");
    });
    DestroyWindow(keys);
    StopVextrum(run);
    return WorkFileExists("done") ? 0 : Fail("the keys did not come");
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "HotKeyProbe.exe", Run);
}
