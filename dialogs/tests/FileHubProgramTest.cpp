// The file hub in the running Vextrum.exe: the function "Files" opens it over
// the board, and the choice made in it is carried out by the file menu.
#include "OwnWindowDriver.h"
#include "PromptDialogIds.h"
#include "StartedProgram.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

const char kHubBoardClass[] = "VextrumAnnClass";
// The board's command of the function "Files".
const int kFilesCommand = 337;
// The board-mode command, with the mode as its code.
const int kHubBoardModeCommand = 324;

HWND WaitForOwnDialog(DWORD pid, const char* title, DWORD ms)
{
    HWND found = NULL;
    for (DWORD start = GetTickCount(); found == NULL && GetTickCount() - start < ms; Sleep(50))
        found = FindWindowOf(pid, DIALOG_WINDOW_CLASS, title, NULL, true);
    return found;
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
    for (DWORD start = GetTickCount(); IsWindow(window) && GetTickCount() - start < 60000; Sleep(50))
    {
    }
}

TEST(FileHubProgramTest, FilesOpensTheHubOverTheBoardAndItsChoiceReachesTheFileMenu)
{
    TempFolder root;
    CreateDirectoryA(root / "Roaming", NULL);
    ProfileRedirect profile(std::string(root / "Roaming"));
    StartedVextrum run;
    ASSERT_TRUE(StartVextrum(run, std::string(root.Path())));
    const DWORD pid = run.pi.dwProcessId;
    HWND board = NULL;
    for (DWORD start = GetTickCount(); board == NULL && GetTickCount() - start < 60000; Sleep(50))
        board = FindWindowOf(pid, kHubBoardClass, NULL, NULL, false);
    if (board != NULL)
        SendMessageA(board, WM_COMMAND, MAKEWPARAM(kHubBoardModeCommand, 2), 0);
    if (board == NULL || !IsWindowVisible(board))
    {
        StopVextrum(run);
        FAIL() << "no board shown";
    }

    PostMessageA(board, WM_COMMAND, MAKEWPARAM(kFilesCommand, 0), 0);
    HWND hub = WaitForOwnDialog(pid, "ファイルの読み込みと保存", 120000);
    if (hub == NULL)
    {
        StopVextrum(run);
        FAIL() << "no file hub";
    }
    SendMessageA(hub, WM_NULL, 0, 0);
    for (DWORD start = GetTickCount(); IsWindowEnabled(board) && GetTickCount() - start < 60000; Sleep(50))
    {
    }
    for (DWORD start = GetTickCount(); !HubIsAbove(hub, board) && GetTickCount() - start < 60000; Sleep(50))
    {
    }
    EXPECT_TRUE(HubIsAbove(hub, board));
    EXPECT_FALSE(IsWindowEnabled(board));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hub, IDC_FILE_SAVE_DOC)));

    // Saving the empty board as a document: the file menu answers that
    // there is nothing to save.
    PressButton(hub, IDC_FILE_SAVE_DOC);
    HWND notice = WaitForOwnDialog(pid, "確認", 120000);
    ASSERT_NE(nullptr, notice);
    EXPECT_EQ("保存するデータが存在しません。", LongestStaticText(notice));
    EXPECT_FALSE(IsWindow(hub));
    PressButton(notice, IDOK);
    WaitGone(notice);
    EXPECT_FALSE(IsWindow(notice));

    // Cancelled, the hub leaves the board as it was.
    PostMessageA(board, WM_COMMAND, MAKEWPARAM(kFilesCommand, 0), 0);
    hub = WaitForOwnDialog(pid, "ファイルの読み込みと保存", 120000);
    ASSERT_NE(nullptr, hub);
    PressButton(hub, IDCANCEL);
    WaitGone(hub);
    EXPECT_FALSE(IsWindow(hub));
    for (DWORD start = GetTickCount(); !IsWindowEnabled(board) && GetTickCount() - start < 60000; Sleep(50))
    {
    }
    EXPECT_TRUE(IsWindowEnabled(board));
    StopVextrum(run);
}

} // namespace
