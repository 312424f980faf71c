// The file hub in the running Vextrum.exe: the function "Files" opens it over
// the board, and the choice made in it is carried out by the file menu.
#include "OwnWindowDriver.h"
#include "PromptDialogIds.h"
#include "StartedProgram.h"
#include "TempFolder.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

const char kHubBoardClass[] = "VextrumAnnClass";
// The board's command of the function "Files".
const int kFilesCommand = 337;
// The board-mode command, with the mode as its code.
const int kHubBoardModeCommand = 324;

HWND WaitForOwnDialog(DWORD pid, const char* title)
{
    return WaitForWindowOf(pid, DIALOG_WINDOW_CLASS, title, NULL, true);
}

bool HubIsAbove(HWND above, HWND below)
{
    for (HWND w = GetWindow(above, GW_HWNDNEXT); w != NULL; w = GetWindow(w, GW_HWNDNEXT))
        if (w == below)
            return true;
    return false;
}

void WaitGone(HWND window)
{
    WaitUntil("the window to close", [&] { return !IsWindow(window); });
}

TEST(FileHubProgramTest, FilesOpensTheHubOverTheBoardAndItsChoiceReachesTheFileMenu)
{
    TempFolder root;
    CreateDirectoryA(root / "Roaming", NULL);
    ProfileRedirect profile(std::string(root / "Roaming"));
    StartedVextrum run;
    ASSERT_TRUE(StartVextrum(run, std::string(root.Path())));
    const DWORD pid = run.pi.dwProcessId;
    HWND board = WaitForWindowOf(pid, kHubBoardClass, NULL, NULL, false);
    if (board != NULL)
        SendMessageA(board, WM_COMMAND, MAKEWPARAM(kHubBoardModeCommand, 2), 0);
    if (board == NULL || !IsWindowVisible(board))
    {
        StopVextrum(run);
        FAIL() << "no board shown";
    }

    PostMessageA(board, WM_COMMAND, MAKEWPARAM(kFilesCommand, 0), 0);
    HWND hub = WaitForOwnDialog(pid, "ファイルの読み込みと保存");
    if (hub == NULL)
    {
        StopVextrum(run);
        FAIL() << "no file hub";
    }
    SendMessageA(hub, WM_NULL, 0, 0);
    WaitUntil("the board disabled under the hub", [&] { return !IsWindowEnabled(board); });
    WaitUntil("the hub above the board", [&] { return HubIsAbove(hub, board); });
    EXPECT_TRUE(HubIsAbove(hub, board));
    EXPECT_FALSE(IsWindowEnabled(board));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hub, IDC_FILE_SAVE_DOC)));

    // Saving the empty board as a document: the file menu answers that
    // there is nothing to save.
    PressButton(hub, IDC_FILE_SAVE_DOC);
    HWND notice = WaitForOwnDialog(pid, "確認");
    ASSERT_NE(nullptr, notice);
    // The box is there a moment before its text is.
    WaitUntil("the notice's text", [&] { return !LongestStaticText(notice).empty(); });
    EXPECT_EQ("保存するデータが存在しません。", LongestStaticText(notice));
    EXPECT_FALSE(IsWindow(hub));
    PressButton(notice, IDOK);
    WaitGone(notice);
    EXPECT_FALSE(IsWindow(notice));

    // Cancelled, the hub leaves the board as it was.
    PostMessageA(board, WM_COMMAND, MAKEWPARAM(kFilesCommand, 0), 0);
    hub = WaitForOwnDialog(pid, "ファイルの読み込みと保存");
    ASSERT_NE(nullptr, hub);
    PressButton(hub, IDCANCEL);
    WaitGone(hub);
    EXPECT_FALSE(IsWindow(hub));
    WaitUntil("the board enabled again", [&] { return IsWindowEnabled(board) != FALSE; });
    EXPECT_TRUE(IsWindowEnabled(board));
    StopVextrum(run);
}

} // namespace
