#include "VxFramework.h"

#include "CenterFileDlg.h"
#include "OwnWindowDriver.h"
#include "RoleFakes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

namespace {

HWND gBoard = NULL;
std::atomic<int> gShownFlag{0};

// The board as the dialog sees it: its window (none while gBoard is NULL) and
// the flag that a file dialog was shown.
struct Board : NullBoardWindow
{
    HWND GetBoardWindow() override { return gBoard; }
    void SetFileDialogShown(int shown) override { gShownFlag = shown; }
};

// What the user sees of the dialog, read from a second thread, which then
// cancels it.
struct Seen
{
    bool found = false;
    RECT frame = {};
    char title[64] = "";
    int shownFlag = 0;
    HWND shownDialog = NULL;
    HWND frameOfShown = NULL;
    HWND frameHandle = NULL;
};

Seen RunAndCancel(CCenterFileDlg& dlg, INT_PTR* pResult)
{
    Seen seen;
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, 60000, [&seen](HWND hFrame) {
            ::Sleep(200);
            seen.found = true;
            seen.frameHandle = hFrame;
            ::GetWindowRect(hFrame, &seen.frame);
            ::GetWindowTextA(hFrame, seen.title, sizeof(seen.title));
            seen.shownFlag = gShownFlag;
            seen.shownDialog = CCenterFileDlg::GetShownDialog();
            seen.frameOfShown = ::GetParent(seen.shownDialog);
            PressButton(hFrame, IDCANCEL);
        });
        *pResult = dlg.DoModal();
    }
    return seen;
}

class CenterFileDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { gShownFlag = 0; }
    void TearDown() override
    {
        if (gBoard != NULL)
            ::DestroyWindow(gBoard);
        gBoard = NULL;
    }

    Registered<Board> m_board;
};

TEST_F(CenterFileDlgTest, OpensCentredOnTheBoardAndMarksItselfShown)
{
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    struct Case
    {
        const char* name;
        RECT board; // empty: no board window
    };
    const Case cases[] = {
        // A board away from the top-left corner, as on a second monitor.
        {"offset board", {100, 80, 900, 700}},
        {"full-screen board", {0, 0, cx, cy}},
        {"no board", {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gShownFlag = 0;
        RECT expectedArea = {0, 0, cx, cy};
        if (!::IsRectEmpty(&c.board))
        {
            gBoard = ::CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "board", WS_POPUP, c.board.left, c.board.top,
                                       c.board.right - c.board.left, c.board.bottom - c.board.top, NULL, NULL,
                                       ::GetModuleHandleA(NULL), NULL);
            ASSERT_NE(nullptr, gBoard);
            expectedArea = c.board;
        }

        INT_PTR result = 0;
        Seen seen;
        {
            CCenterFileDlg dlg(TRUE, "vtm", NULL, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                               "Vextrumファイル(*.vtm)|*.vtm||");
            dlg.m_strTitle = "ファイルを開く";
            seen = RunAndCancel(dlg, &result);
            EXPECT_EQ(nullptr, CCenterFileDlg::GetShownDialog());
        }
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(IDCANCEL, result);
        int w = seen.frame.right - seen.frame.left;
        int h = seen.frame.bottom - seen.frame.top;
        EXPECT_EQ(expectedArea.left + (expectedArea.right - expectedArea.left - w) / 2, seen.frame.left);
        EXPECT_EQ(expectedArea.top + (expectedArea.bottom - expectedArea.top - h) / 2, seen.frame.top);
        EXPECT_STREQ("ファイルを開く", seen.title);
        EXPECT_EQ(1, seen.shownFlag);
        EXPECT_EQ(seen.frameHandle, seen.frameOfShown);

        if (gBoard != NULL)
            ::DestroyWindow(gBoard);
        gBoard = NULL;
    }
}

TEST_F(CenterFileDlgTest, WithoutATitleTheSystemTitleStays)
{
    INT_PTR result = 0;
    CCenterFileDlg dlg(FALSE, "pdf", "出力", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "PDF(*.pdf)|*.pdf||");
    Seen seen = RunAndCancel(dlg, &result);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_STRNE("", seen.title);
}

// The thread's hook goes with the last dialog object: a second object alive
// at the same time keeps it, and the window procedures run on afterwards.
TEST_F(CenterFileDlgTest, TwoDialogsShareTheThreadHook)
{
    auto* first = new CCenterFileDlg(TRUE);
    {
        CCenterFileDlg second(TRUE);
        second.m_strTitle = "二つ目";
        INT_PTR result = 0;
        Seen seen = RunAndCancel(second, &result);
        ASSERT_TRUE(seen.found);
        EXPECT_STREQ("二つ目", seen.title);
    }
    delete first;
    CCenterFileDlg third(TRUE);
    third.m_strTitle = "三つ目";
    INT_PTR result = 0;
    Seen seen = RunAndCancel(third, &result);
    ASSERT_TRUE(seen.found);
    EXPECT_STREQ("三つ目", seen.title);
}

} // namespace
