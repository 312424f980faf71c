// The running Vextrum.exe with office programs beside it: ink on its page
// pasted by command 308 into a spreadsheet window in front (the spreadsheet
// bridge's stand-in logs the call), and slide turns sent to the board of a
// running slide show answered by the fake presentation server.
#include <gtest/gtest.h>

#include <windows.h>

#include "BoardMessages.h"
#include "FakeOfficeProcess.h"
#include "FakePresentation.h"
#include "FolderTree.h"
#include "OwnWindowDriver.h"
#include "StartedProgram.h"
#include "WaitUntil.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

namespace {

const int kBoardModeCommand = 324;
const int kAnnotationCommand = 308;
const int kNextSlideCommand = 318;

std::string OfficeProgramRoot()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string root = std::string(temp) + "vxoffice_" + std::to_string(GetCurrentProcessId());
    RemoveFolderTree(root);
    CreateDirectoryA(root.c_str(), NULL);
    CreateDirectoryA((root + "\\Roaming").c_str(), NULL);
    return root;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Send(HWND board, int id, int code = 0)
{
    DWORD_PTR answer = 0;
    return SendMessageTimeoutA(board, WM_COMMAND, MAKEWPARAM(id, code), 0, SMTO_NORMAL, 120000, &answer) != 0;
}

void Pointer(HWND board, UINT message, WPARAM keys, int x, int y)
{
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(board, message, keys, MAKELPARAM(x, y), SMTO_NORMAL, 60000, &answer);
}

class OfficeProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        log_ = root_ + "\\standins.log";
        SetEnvironmentVariableA("VX_STANDIN_LOG", log_.c_str());
        SetEnvironmentVariableA("VX_STANDIN_ANSWER_ExcelOleCtrl", "1");
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("VX_STANDIN_LOG", NULL);
        SetEnvironmentVariableA("VX_STANDIN_ANSWER_ExcelOleCtrl", NULL);
        RemoveFolderTree(root_);
    }

    // The board window of the started program, boxes of its start answered.
    HWND StartProgram(StartedVextrum& run)
    {
        if (!StartVextrum(run, root_))
            return NULL;
        HWND board = NULL;
        WaitUntil("the board", [&] {
            HWND box = FindWindowOf(run.pi.dwProcessId, "#32770", NULL, "Vextrum ", true);
            if (box != NULL && !LongestStaticText(box).empty())
                PressButton(box, IDOK);
            return (board = FindWindowOf(run.pi.dwProcessId, "VextrumAnnClass", NULL, NULL, false)) != NULL;
        });
        return board;
    }

    const std::string root_ = OfficeProgramRoot();
    std::string log_;
};

TEST_F(OfficeProgramTest, InkIsPastedIntoTheSpreadsheetInFront)
{
    FakeOfficeProcess office({FakeTop("XLMAIN", "Book1", 0, 0, 1000, 800)});
    ASSERT_TRUE(office.Started()) << office.Why();
    ProfileRedirect profile(root_ + "\\Roaming");
    StartedVextrum run;
    HWND board = StartProgram(run);
    ASSERT_NE(nullptr, board);
    SetForegroundWindow(office.Window("XLMAIN"));

    // The whiteboard with its pen, a stroke, then the paste.
    ASSERT_TRUE(Send(board, kBoardModeCommand, 2));
    Pointer(board, WM_LBUTTONDOWN, MK_LBUTTON, 200, 200);
    Pointer(board, WM_MOUSEMOVE, MK_LBUTTON, 300, 250);
    Pointer(board, WM_MOUSEMOVE, MK_LBUTTON, 400, 300);
    Pointer(board, WM_LBUTTONUP, 0, 400, 300);
    // The paste goes to the spreadsheet the board's watch has found; a tick of
    // the watch now, so that the paste does not depend on when its timer
    // comes round on a loaded machine.
    DWORD_PTR ticked = 0;
    ASSERT_NE(0, SendMessageTimeoutA(board, WM_TIMER, TIMER_ANN_WATCH_SPREADSHEET, 0, SMTO_NORMAL, 60000, &ticked));
    ASSERT_TRUE(Send(board, kAnnotationCommand));

    const std::string log = ReadText(log_);
    StopVextrum(run);
    int left = 0, top = 0, right = 0, bottom = 0, picked = -1, answer = 0;
    const size_t at = log.find("Mavrolt ExcelOleCtrl(");
    ASSERT_NE(std::string::npos, at) << log;
    ASSERT_EQ(6, std::sscanf(log.c_str() + at, "Mavrolt ExcelOleCtrl(%d, %d, %d, %d, %d) = %d", &left, &top, &right,
                             &bottom, &picked, &answer))
        << log;
    // The page's metafile bounds: around the stroke, on screen.
    EXPECT_LE(left, 200);
    EXPECT_LE(top, 200);
    EXPECT_GE(right, 400);
    EXPECT_GE(bottom, 300);
    EXPECT_LT(right - left, 400);
    EXPECT_EQ(0, picked) << "found under the ink, not picked";
    EXPECT_EQ(1, answer);
}

TEST_F(OfficeProgramTest, SlideTurnsAnswerThePresentationServer)
{
    ASSERT_TRUE(RegisterFakeProgId());
    CFakePresentation server;
    // A presentation of 12 slides whose show runs on slide 5.
    ASSERT_TRUE(server.Start("Application get 2005 object Presentation\n"
                             "Presentation get 2047 object SlideShowWindow\n"
                             "Presentation get 2011 object Slides\n"
                             "Slides get 11 int 12\n"
                             "SlideShowWindow get 2003 object SlideShowView\n"
                             "SlideShowView get 2004 object Slide\n"
                             "SlideShowView method 2019 ok\n"
                             "SlideShowView method 2020 ok\n"
                             "Slide get 2019 int 5\n"));
    FakeOfficeProcess show(
        {FakeTop("PPTFrameClass", "Slides", 0, 0, 300, 200), FakeTop("screenClass", "", 0, 0, 640, 480)});
    ASSERT_TRUE(show.Started()) << show.Why();
    ProfileRedirect profile(root_ + "\\Roaming");
    StartedVextrum run;
    HWND board = StartProgram(run);
    ASSERT_NE(nullptr, board);
    // The board's watches find the presentation, then its show: until they
    // have, a turn does not reach the show. Turns until one has (at most five
    // minutes: at a load of 23 two were once not enough).
    auto turned = [&] {
        for (const std::string& call : server.Calls())
            if (call.find("SlideShowView method 2019") != std::string::npos)
                return true;
        return false;
    };
    // A turn that finds the show slow to answer ends in the program's box once
    // its wait for the server has run out (a loaded machine): the box is
    // answered and the turn tried again; its text shows should none turn.
    std::atomic<bool> turning{true};
    std::mutex boxesLock;
    std::string boxes;
    std::thread answerer([&] {
        while (turning)
        {
            HWND box = FindWindowOf(run.pi.dwProcessId, "#32770", NULL, "Vextrum ", true);
            const std::string text = box != NULL ? LongestStaticText(box) : "";
            if (!text.empty())
            {
                {
                    std::lock_guard<std::mutex> hold(boxesLock);
                    boxes += text + "\n";
                }
                PressButton(box, IDOK);
                WaitUntil("the box to close", [&] { return !IsWindow(box); });
            }
            Sleep(50);
        }
    });
    bool sent = true;
    // Each turn has a few seconds to reach the show before the next is sent.
    WaitUntil(
        "a turn to reach the show",
        [&] {
            if (turned())
                return true;
            sent = Send(board, kNextSlideCommand);
            if (sent)
                WaitUntil(NULL, turned, 3000);
            return !sent || turned();
        },
        300000);
    turning = false;
    answerer.join();
    EXPECT_TRUE(sent) << "the board did not answer a turn; boxes:\n" << boxes;
    StopVextrum(run);
    const std::vector<std::string> calls = server.Stop();
    UnregisterFakeProgId();
    std::string all;
    for (const std::string& call : calls)
        all += call + "\n";
    EXPECT_NE(std::string::npos, all.find("SlideShowView method 2019")) << "the show turned on:\n"
                                                                        << all << "boxes answered:\n"
                                                                        << boxes;
    const size_t turn = all.find("SlideShowView method 2019");
    EXPECT_NE(std::string::npos, all.find("Slide get 2019")) << "the slide number asked before:\n" << all;
    EXPECT_NE(std::string::npos, all.find("Slide get 2019", turn)) << "and after the turn:\n" << all;
}

} // namespace
