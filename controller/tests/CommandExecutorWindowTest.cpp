// The running Vextrum.exe switched between its boards by another program:
// WM_COMMAND with the board-mode command sent to the board window, and the
// board window's visibility and extended styles read from outside after each
// switch. A picture of the display is kept beside the test for each board.
#include <gtest/gtest.h>

#include <windows.h>

#include "FolderTree.h"
#include "OwnWindowDriver.h"
#include "Screenshot.h"
#include "StartedProgram.h"
#include "WaitUntil.h"

#include <cstdio>
#include <string>

namespace {

const int kBoardModeCommand = 324;

std::string NewRoot()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string root = std::string(temp) + "vxmodes_" + std::to_string(GetCurrentProcessId());
    RemoveFolderTree(root);
    CreateDirectoryA(root.c_str(), NULL);
    CreateDirectoryA((root + "\\Roaming").c_str(), NULL);
    return root;
}

// What is read of the board from outside.
struct BoardSeen
{
    bool visible;
    LONG_PTR exStyle;
    bool keyed;
    COLORREF key;
};

BoardSeen Look(HWND board)
{
    BoardSeen seen = {IsWindowVisible(board) != FALSE, GetWindowLongPtrA(board, GWL_EXSTYLE), false, 0};
    DWORD flags = 0;
    if ((seen.exStyle & WS_EX_LAYERED) && GetLayeredWindowAttributes(board, &seen.key, NULL, &flags))
        seen.keyed = (flags & LWA_COLORKEY) != 0;
    return seen;
}

class CommandExecutorWindowTest : public ::testing::Test
{
protected:
    void TearDown() override { RemoveFolderTree(root_); }

    const std::string root_ = NewRoot();
};

TEST_F(CommandExecutorWindowTest, BoardModesSentFromOutsideGiveTheBoardItsStyles)
{
    ProfileRedirect profile(root_ + "\\Roaming");
    StartedVextrum run;
    ASSERT_TRUE(StartVextrum(run, root_));
    // The board, shown or not (the start may end in mouse mode); a box the
    // start shows is answered and kept for the failure message.
    HWND board = NULL;
    std::string boxes;
    WaitUntil("the board", [&] {
        // (The tool bar is a dialog as well, without a text.)
        HWND box = FindWindowOf(run.pi.dwProcessId, "#32770", NULL, "Vextrum ", true);
        const std::string text = box != NULL ? LongestStaticText(box) : std::string();
        if (!text.empty())
        {
            boxes += text + "\n";
            PressButton(box, IDOK);
        }
        return (board = FindWindowOf(run.pi.dwProcessId, "VextrumAnnClass", NULL, NULL, false)) != NULL;
    });
    if (board == NULL)
    {
        StopVextrum(run);
        FAIL() << "no board window; boxes: " << boxes;
    }
    EXPECT_EQ("", boxes);

    // The glass board, which the program uses only with the desktop's
    // composition and then notes in its settings, has neither style; without
    // it the transparent board lets the pointer through. The movie sheet's
    // mode is layered with its colour key and lets the pointer through; the
    // transparent capture hides the board.
    const std::string settings = root_ + "\\Roaming\\Korvanet\\Vextrum\\VextrumPro.def";
    const bool glass = GetPrivateProfileIntA("AeroGlass", "Used", -1, settings.c_str()) == 1;
    std::printf("glass board: %s\n", glass ? "yes" : "no");
    const LONG_PTR both = WS_EX_LAYERED | WS_EX_TRANSPARENT;
    const LONG_PTR transparent = glass ? 0 : WS_EX_TRANSPARENT;
    struct Step
    {
        int mode;
        const char* name;
        bool visible;
        LONG_PTR styles;
    };
    const Step steps[] = {
        {2, "whiteboard", true, 0}, {32, "movie", true, both},       {1, "transparent", true, transparent},
        {8, "capture", false, 0},   {32, "movie-again", true, both}, {2, "whiteboard-again", true, 0}};
    const std::string folder = TestExeFolder() + "\\";
    for (const Step& s : steps)
    {
        // Answered once the command has run in the program.
        DWORD_PTR answer = 0;
        if (SendMessageTimeoutA(board, WM_COMMAND, MAKEWPARAM(kBoardModeCommand, s.mode), 0, SMTO_NORMAL, 60000,
                                &answer) == 0)
        {
            ADD_FAILURE() << s.name << ": the program did not answer";
            break;
        }
        // Some of the mode's window changes are posted: the look it should
        // have, waited for, then what it has.
        const auto expected = [&](const BoardSeen& seen) {
            if (seen.visible != s.visible)
                return false;
            if (s.visible && ((seen.exStyle & both) != s.styles || !(seen.exStyle & WS_EX_TOPMOST)))
                return false;
            return !(s.styles & WS_EX_LAYERED) || (seen.keyed && seen.key == RGB(16, 16, 16));
        };
        WaitUntil((std::string("the board's look in mode ") + s.name).c_str(), [&] { return expected(Look(board)); });
        const BoardSeen seen = Look(board);
        EXPECT_EQ(s.visible, seen.visible) << s.name;
        if (s.visible)
        {
            EXPECT_EQ(s.styles, seen.exStyle & both) << s.name;
            EXPECT_TRUE(seen.exStyle & WS_EX_TOPMOST) << s.name;
        }
        if (s.styles & WS_EX_LAYERED)
        {
            EXPECT_TRUE(seen.keyed) << s.name;
            EXPECT_EQ(RGB(16, 16, 16), seen.key) << s.name;
        }
        const std::string shot = folder + "e2e-board-mode-" + s.name + ".bmp";
        EXPECT_TRUE(SaveScreenshot(shot)) << shot;
        std::printf("screenshot of the display: %s\n", shot.c_str());
    }
    // Still the same board, and the program still answers.
    EXPECT_TRUE(IsWindow(board));
    StopVextrum(run);
}

} // namespace
