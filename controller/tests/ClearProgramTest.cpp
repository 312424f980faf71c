// The clear choice in the running Vextrum.exe: command 338 sent to the board
// window opens it, it is found and answered from outside, and the clear
// chosen shows in page 1's work file once a page turn has written it.
#include "BoardMessages.h"
#include "DisplaySelection.h"
#include "OwnWindowDriver.h"
#include "PageDataManager.h"
#include "PageOneFile.h"
#include "StartedProgram.h"
#include "TempFolder.h"
#include "WaitUntil.h"
#include "WorkFolders.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

const char kBoardClass[] = "VextrumAnnClass";
// The clear choice's buttons: the current page, the ink.
const int kChoiceAllPages = 1094;
const int kChoicePage = 1095;
const int kChoiceInk = 1103;

void Pointer(HWND board, UINT message, int x, int y)
{
    SendMessageA(board, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
}

void DrawStroke(HWND board, int y)
{
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_PEN, 0), 0);
    Pointer(board, WM_LBUTTONDOWN, 200, y);
    for (int x = 210; x <= 300; x += 10)
        Pointer(board, WM_MOUSEMOVE, x, y);
    Pointer(board, WM_LBUTTONUP, 300, y);
}

// Opens the clear choice with command 338, checks that the whiteboard offers
// every page, presses the button and waits for the dialog to go.
bool ChooseClear(const StartedVextrum& run, HWND board, int button)
{
    PostMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_CLEAR, 0), 0);
    HWND dialog = WaitForWindowOf(run.pi.dwProcessId, DIALOG_WINDOW_CLASS, "クリア", NULL, true);
    if (dialog == NULL)
        return false;
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kChoiceAllPages)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, button)));
    PressButton(dialog, button);
    WaitUntil("the dialog to close", [&] { return !IsWindow(dialog); });
    // Returns once the board has finished the command.
    SendMessageA(board, WM_NULL, 0, 0);
    return !IsWindow(dialog);
}

} // namespace

TEST(ClearProgramTest, ClearChoiceOpenedByItsCommandIsAnsweredFromOutsideAndClears)
{
    TempFolder root;
    const std::string roaming = std::string(root / "Roaming");
    CreateDirectoryA(roaming.c_str(), NULL);
    ProfileRedirect profile(roaming);
    const std::string data = roaming + "\\Korvanet\\Vextrum\\";
    {
        // The first start makes the profile; the next one starts on the
        // whiteboard.
        StartedVextrum first;
        ASSERT_TRUE(StartVextrum(first, std::string(root.Path())));
        StopVextrum(first);
        WritePrivateProfileStringA("Mode", "Transboard", "0", (data + "VextrumPro.def").c_str());
    }
    StartedVextrum run;
    ASSERT_TRUE(StartVextrum(run, std::string(root.Path())));
    HWND board = WaitForWindowOf(run.pi.dwProcessId, kBoardClass, NULL, NULL, true);
    if (board == NULL)
    {
        StopVextrum(run);
        FAIL() << "no board shown";
    }
    const std::string work = data + "temp\\";

    // The ink: a stroke written to the page file, then gone from it.
    DrawStroke(board, 200);
    EXPECT_EQ(1, LiveStrokesInPageOneFile(board, work));
    EXPECT_TRUE(ChooseClear(run, board, kChoiceInk));
    EXPECT_EQ(0, LiveStrokesInPageOneFile(board, work));

    // The current page.
    DrawStroke(board, 300);
    DrawStroke(board, 400);
    EXPECT_EQ(2, LiveStrokesInPageOneFile(board, work));
    EXPECT_TRUE(ChooseClear(run, board, kChoicePage));
    EXPECT_EQ(0, LiveStrokesInPageOneFile(board, work));

    StopVextrum(run);
}
