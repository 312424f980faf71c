// Drives Vextrum.exe for dialog_cursor.sh: the pen's pointer over the board
// and a question of the program over the board (the recognising pen's clear
// gesture over ink asks whether to clear everything).
//   DialogCursorProbe.exe <work folder>
// Files in the work folder:
//   "ready"        board rectangle on the screen (left top right bottom)
//   "expected.txt" the pen pointer the board should show: hot spot, size and
//                  its shape as rows of 0 and 1 (1: the pointer covers it)
//   "hovered"      from the script, after it looked at the pointer and drew
//                  a stroke with the pen
//   "recognising"  the board has the recognising pen
//   "dialog"       the dialog's Cancel button centre on the screen, while
//                  the dialog is up
//   "clicked"      from the script, after it clicked Cancel
// The probe's own checks print "probe: ..." and end it with 1.
#include "BoardMessages.h"
#include "resource.h"
#include "ProbeSupport.h"
#include "ScreenPixels.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The first pen row's pointer (the pen of a new profile) from the program's
// resources, written as the shape the X server should show.
bool WriteExpectedPointer(const std::string& file)
{
    HMODULE exe = LoadLibraryExA((TestExeFolder() + "\\Vextrum.exe").c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (exe == NULL)
        return false;
    HICON icon = static_cast<HICON>(LoadImageA(exe, MAKEINTRESOURCEA(349), IMAGE_ICON, 32, 32, 0));
    ICONINFO info = {};
    const bool ok = icon != NULL && GetIconInfo(icon, &info);
    FreeLibrary(exe);
    if (!ok)
        return false;

    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 32;
    bi.bmiHeader.biHeight = -32;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    std::vector<DWORD> colour(32 * 32), mask(32 * 32);
    HDC dc = GetDC(NULL);
    GetDIBits(dc, info.hbmColor, 0, 32, colour.data(), &bi, DIB_RGB_COLORS);
    GetDIBits(dc, info.hbmMask, 0, 32, mask.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(NULL, dc);
    bool hasAlpha = false;
    for (DWORD c : colour)
        hasAlpha |= (c >> 24) != 0;

    FILE* out = fopen(file.c_str(), "wb");
    if (out == NULL)
        return false;
    fprintf(out, "%lu %lu 32 32\n", info.xHotspot, info.yHotspot);
    for (int y = 0; y < 32; ++y)
    {
        for (int x = 0; x < 32; ++x)
        {
            const int i = y * 32 + x;
            const bool covered = hasAlpha ? (colour[i] >> 24) >= 128 : (mask[i] & 0xFFFFFF) == 0;
            fputc(covered ? '1' : '0', out);
        }
        fputc('\n', out);
    }
    fclose(out);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    return true;
}

// True when `above` comes before `below` in the z-order of top-level windows.
bool IsAbove(HWND above, HWND below)
{
    for (HWND w = GetWindow(above, GW_HWNDNEXT); w != NULL; w = GetWindow(w, GW_HWNDNEXT))
        if (w == below)
            return true;
    return false;
}

bool IsTopmost(HWND w)
{
    return (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

int Run()
{
    ProbeProfile profile;
    StartedVextrum run;
    HWND board;
    if (!profile.Start())
        return Fail("Vextrum.exe did not start");
    // The recogniser takes the cross's two strokes as one gesture only when
    // the second begins before the first fades (a second by default); on a
    // loaded machine the script's second stroke may come later than that.
    WritePrivateProfileStringA("Clear", "PenClrTime", "5000", profile.settings.c_str());
    if (int failed = StartOnBoard(run, board))
        return failed;
    if (!WriteExpectedPointer(WorkFile("expected.txt")))
        return StopAndFail(run, "the pen's pointer is not among the program's resources");
    const bool topmostBefore = IsTopmost(board);
    RECT rect;
    GetWindowRect(board, &rect);
    WriteNumbers("ready", {rect.left, rect.top, rect.right, rect.bottom});
    // The script's stroke runs across the board's middle: there, dark ink
    // across the light whiteboard (not a board still unpainted, all dark).
    const int midX = (rect.left + rect.right) / 2, midY = (rect.top + rect.bottom) / 2;
    const RECT middle = {midX - 10, midY - 6, midX + 10, midY + 6};
    auto dark = [&middle] { return CountScreenPixels(middle, [](int r, int g, int b) { return r + g + b < 600; }); };
    const int middleSize = 20 * 12;
    if (!WaitForFile("hovered"))
        return StopAndFail(run, "the script did not look at the pointer");
    // The pen changes only once the board has taken the stroke whole: it shows
    // and the board has let the mouse go. A command sent earlier is handled
    // before the stroke's queued mouse messages, and the stroke would be made
    // with the recognising pen.
    DWORD boardThread = GetWindowThreadProcessId(board, NULL);
    auto released = [boardThread] {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(boardThread, &info) && info.hwndCapture == NULL;
    };
    int darkNow = 0;
    auto inked = [&] {
        darkNow = dark();
        return darkNow >= 20 && darkNow <= middleSize - 20;
    };
    if (!WaitUntil(
            "the pen's stroke on the board", [&] { return inked() && released(); }, kScriptStepLimit))
    {
        std::printf("probe: dark pixels at the board's middle: %d of %d; the board %s the mouse\n", darkNow, middleSize,
                    released() ? "let go of" : "holds");
        return StopAndFail(run, "the pen's stroke did not show on the board");
    }

    // The recognising pen: a large cross drawn with it over ink asks
    // whether to clear everything.
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_PEN_KIND, 0), 14);
    Touch("recognising");

    HWND dialog = NULL;
    WaitUntil("the message dialog",
              [&] { return (dialog = FindWindowOf(run.pi.dwProcessId, "#32770", NULL, "Vextrum ", true)) != NULL; });
    int result = 0;
    if (dialog == NULL)
        result = Fail("no message dialog came up");
    else
    {
        // The board is disabled and the dialog raised while it settles in.
        WaitUntil("the board disabled under the dialog",
                  [&] { return !IsWindowEnabled(board) && IsAbove(dialog, board); });
        char text[256] = "";
        GetDlgItemTextA(dialog, IDC_MSG_TEXT, text, sizeof text);
        std::printf("dialog text: %s\n", text);
        std::printf("dialog: board enabled %d, dialog above board %d, board topmost %d\n", IsWindowEnabled(board),
                    IsAbove(dialog, board), IsTopmost(board));
        if (IsWindowEnabled(board))
            result = Fail("the board takes input while the dialog is up");
        else if (!IsAbove(dialog, board))
            result = Fail("the dialog is not above the board");
        HWND ok = GetDlgItem(dialog, IDCANCEL);
        RECT button = {};
        GetWindowRect(ok, &button);
        WriteNumbers("dialog", {(button.left + button.right) / 2, (button.top + button.bottom) / 2});
        if (!WaitForFile("clicked"))
            result = Fail("the script did not click the dialog");
        else if (!WaitUntil("the dialog to close", [&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }))
            result = Fail("the dialog did not close on its Cancel button");
    }
    if (result == 0)
    {
        POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        // The board takes input again and comes back to its place once the
        // dialog has gone.
        WaitUntil("the board back in its place", [&] {
            return IsWindowEnabled(board) && IsTopmost(board) == topmostBefore &&
                   GetAncestor(WindowFromPoint(centre), GA_ROOT) == board;
        });
        HWND under = WindowFromPoint(centre);
        std::printf("before: board topmost %d\n", topmostBefore);
        std::printf("after: board enabled %d, board topmost %d, board under the centre %d, dialog gone %d\n",
                    IsWindowEnabled(board), IsTopmost(board), GetAncestor(under, GA_ROOT) == board,
                    !IsWindow(dialog) || !IsWindowVisible(dialog));
        if (!IsWindowEnabled(board))
            result = Fail("the board stays disabled after the dialog");
        else if (IsTopmost(board) != topmostBefore)
            result = Fail("the board's topmost order is not what it was before the dialog");
        else if (GetAncestor(under, GA_ROOT) != board)
            result = Fail("the board is not the window on top over its own centre");
        else if (IsWindow(dialog) && IsWindowVisible(dialog))
            result = Fail("the dialog is still shown");
    }
    StopVextrum(run);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "DialogCursorProbe.exe", Run);
}
