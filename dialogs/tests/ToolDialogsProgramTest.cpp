// The figure dialogs in the running Vextrum.exe: asked for through the
// board's commands, each comes up over the board, which takes no input until
// the dialog closes.
#include "OwnWindowDriver.h"
#include "StartedProgram.h"
#include "TempFolder.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

const char kBoardClass[] = "VextrumAnnClass";
// The board's commands of the figure defaults ("FigureSet") and of the
// current figure kind's colour and width ("FigureSetting").
const int kFigureSetCommand = 350;
const int kFigureSettingCommand = 376;
// The board-mode command, with the mode as its code.
const int kBoardModeCommand = 324;


bool IsAbove(HWND above, HWND below)
{
    for (HWND w = GetWindow(above, GW_HWNDNEXT); w != NULL; w = GetWindow(w, GW_HWNDNEXT))
        if (w == below)
            return true;
    return false;
}

TEST(ToolDialogsProgramTest, FigureDialogsOpenOverTheBoardWhichStaysDisabledUntilTheyClose)
{
    TempFolder root;
    CreateDirectoryA(root / "Roaming", NULL);
    ProfileRedirect profile(std::string(root / "Roaming"));
    StartedVextrum run;
    ASSERT_TRUE(StartVextrum(run, std::string(root.Path())));
    const DWORD pid = run.pi.dwProcessId;
    // The factory tool bar starts the program in mouse mode: the board is
    // found hidden and shown as the whiteboard.
    HWND board = WaitForWindowOf(pid, kBoardClass, NULL, NULL, false);
    if (board != NULL)
        SendMessageA(board, WM_COMMAND, MAKEWPARAM(kBoardModeCommand, 2), 0);
    if (board == NULL || !IsWindowVisible(board))
    {
        StopVextrum(run);
        FAIL() << "no board shown";
    }
    EXPECT_TRUE(IsWindowEnabled(board));

    // The defaults first: their Cancel still leaves the figure tool current,
    // which the colour dialog asks for.
    const struct
    {
        int command;
        const char* title;
    } dialogs[] = {{kFigureSetCommand, "図形の設定"}, {kFigureSettingCommand, "図形の色と線の太さの設定"}};
    for (const auto& d : dialogs)
    {
        SCOPED_TRACE(d.title);
        PostMessageA(board, WM_COMMAND, MAKEWPARAM(d.command, 0), 0);
        HWND dialog = WaitForWindowOf(pid, DIALOG_WINDOW_CLASS, d.title, NULL, true);
        if (dialog == NULL)
        {
            StopVextrum(run);
            FAIL() << "no dialog";
        }
        // Shown is not yet settled: the board is disabled and the dialog
        // raised as the dialog's start goes on.
        WaitUntil("the board disabled under the dialog",
                  [&] { return !IsWindowEnabled(board) && IsAbove(dialog, board); });
        EXPECT_FALSE(IsWindowEnabled(board));
        EXPECT_TRUE(IsAbove(dialog, board));

        PressButton(dialog, IDCANCEL);
        WaitUntil("the dialog to close", [&] { return !IsWindow(dialog); });
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_TRUE(IsWindowEnabled(board));
    }
    StopVextrum(run);
}

} // namespace
