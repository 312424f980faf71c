// Dialogs over the real board: entering disables the board and the tool bar
// and takes the board out of the topmost band, leaving puts all back and
// restarts the large cursor's timer; the program's message dialogs do both.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "LargeCursor.h"
#include "ModalDialog.h"
#include "MsgDlg.h"
#include "OkMsgDlg.h"
#include "RoleFakes.h"

#include <functional>
#include <thread>

namespace {

bool IsTopmost(HWND hwnd)
{
    return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// A plain popup standing in for a dialog or the tool bar's window.
HWND MakePopup(bool topmost)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "VxModalTestPopup";
    RegisterClassA(&wc);
    return CreateWindowExA(topmost ? WS_EX_TOPMOST | WS_EX_TOOLWINDOW : WS_EX_TOOLWINDOW, wc.lpszClassName, "",
                           WS_POPUP | WS_VISIBLE, 0, 0, 80, 40, NULL, NULL, wc.hInstance, NULL);
}

// The tool bar role over a window of the test.
struct ToolbarWithWindow : NullToolbarWindow
{
    HWND window = NULL;
    HWND GetToolbarWindow() override { return window; }
};

class ModalDialogTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        StartMainDialog();
        // The tool bar the start showed is hidden: these tests give their own.
        dlg_->m_pTbDlg->ShowWithCompanions(SW_HIDE);
        ShowWindow(ghAnnWnd, SW_SHOWNA);
        dialog_ = MakePopup(false);
    }
    void TearDown() override
    {
        LeaveModalDialogState();
        DestroyWindow(dialog_);
        BoardTest::TearDown();
    }
    // Whether the large cursor's timer was running (it is stopped here).
    static bool LargeCursorTimerRan() { return KillTimer(ghAnnWnd, TIMER_ANN_LARGE_CURSOR) != FALSE; }

    HWND dialog_ = NULL;
};

TEST_F(ModalDialogTest, EnterAndLeaveDisableAndRestoreBoardAndToolbar)
{
    Registered<ToolbarWithWindow> toolbar;
    toolbar.window = MakePopup(true);
    ASSERT_TRUE(IsTopmost(ghAnnWnd));

    Roles::Board().EnterModalDialogState(dialog_);
    EXPECT_TRUE(IsModalDialogActive());
    EXPECT_FALSE(IsWindowEnabled(ghAnnWnd));
    EXPECT_FALSE(IsWindowEnabled(toolbar.window));
    EXPECT_FALSE(IsTopmost(ghAnnWnd));
    EXPECT_TRUE(IsWindowVisible(ghAnnWnd));
    // The tool bar is up: the dialog is not pushed into the topmost band.
    EXPECT_FALSE(IsTopmost(dialog_));

    // A second dialog shares the state: nothing changes, one leave restores.
    HWND second = MakePopup(false);
    Roles::Board().EnterModalDialogState(second);
    EXPECT_EQ(dialog_, ghModalDialog);
    DestroyWindow(second);

    LargeCursorTimerRan();
    Roles::Board().LeaveModalDialogState();
    EXPECT_FALSE(IsModalDialogActive());
    EXPECT_EQ(nullptr, ghModalDialog);
    EXPECT_TRUE(IsWindowEnabled(ghAnnWnd));
    EXPECT_TRUE(IsWindowEnabled(toolbar.window));
    EXPECT_TRUE(IsTopmost(ghAnnWnd));
    EXPECT_TRUE(IsTopmost(toolbar.window));
    EXPECT_TRUE(LargeCursorTimerRan());

    // A leave without an enter does nothing.
    Roles::Board().LeaveModalDialogState();
    EXPECT_FALSE(LargeCursorTimerRan());
    EXPECT_TRUE(IsWindowEnabled(ghAnnWnd));
    DestroyWindow(toolbar.window);
}

TEST_F(ModalDialogTest, WithoutToolbarTheDialogGoesTopmostAndAHiddenBoardStaysHidden)
{
    // The tool bar is hidden.
    ASSERT_FALSE(IsWindowVisible(Roles::Toolbar().GetToolbarWindow()));
    EnterModalDialogState(dialog_);
    EXPECT_TRUE(IsTopmost(dialog_));
    EXPECT_FALSE(IsTopmost(ghAnnWnd));
    LeaveModalDialogState();

    // Mouse mode: the board is hidden and a dialog does not bring it back.
    ShowWindow(ghAnnWnd, SW_HIDE);
    EnterModalDialogState(dialog_);
    EXPECT_FALSE(IsWindowVisible(ghAnnWnd));
    LeaveModalDialogState();
    EXPECT_FALSE(IsWindowVisible(ghAnnWnd));
    EXPECT_TRUE(IsWindowEnabled(ghAnnWnd));
}

// The slide show's window, of the class the tool bar looks for, on a
// thread of its own as the show's program has it.
class SlideShowWindow
{
public:
    SlideShowWindow()
    {
        HANDLE made = CreateEventA(NULL, TRUE, FALSE, NULL);
        thread_ = std::thread([this, made] {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = DefWindowProcA;
            wc.hInstance = GetModuleHandleA(NULL);
            wc.lpszClassName = "screenClass";
            RegisterClassA(&wc);
            hwnd_ = CreateWindowExA(0, wc.lpszClassName, "show", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, NULL,
                                    NULL, wc.hInstance, NULL);
            threadId_ = GetCurrentThreadId();
            SetEvent(made);
            MSG msg;
            while (GetMessageA(&msg, NULL, 0, 0) > 0)
                DispatchMessageA(&msg);
            DestroyWindow(hwnd_);
        });
        WaitForSingleObject(made, 120000);
        CloseHandle(made);
    }
    ~SlideShowWindow()
    {
        PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    HWND Get() const { return hwnd_; }

private:
    std::thread thread_;
    HWND hwnd_ = NULL;
    DWORD threadId_ = 0;
};

struct SlideShowRunning : NullMainController
{
    bool IsSlideShowActive() override { return true; }
};

TEST_F(ModalDialogTest, LeavingGivesTheForegroundBackToTheSlideShowOnlyFromTheSlideShowToolbar)
{
    SlideShowWindow showWindow;
    HWND show = showWindow.Get();
    ASSERT_NE(nullptr, show);
    SlideShowRunning controller;
    Roles::SetController(&controller);
    for (int state : {1, 2})
    {
        dlg_->m_pTbDlg->m_nToolbarState = state;
        SetForegroundWindow(dialog_);
        ASSERT_EQ(dialog_, GetForegroundWindow());
        EnterModalDialogState(dialog_);
        LeaveModalDialogState();
        if (state == 2)
            EXPECT_EQ(show, GetForegroundWindow());
        else
            EXPECT_EQ(dialog_, GetForegroundWindow());
    }
    dlg_->m_pTbDlg->m_nToolbarState = 1;
    Roles::SetController(dlg_);
}

// What a message dialog saw of the board while it was open.
struct SeenWhileOpen
{
    bool ran = false;
    bool boardDisabled = false;
    bool dialogTopmost = false;
    bool boardTopmost = true;
};
SeenWhileOpen gSeen;

void CALLBACK LookAndClose(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(NULL, id);
    gSeen.ran = true;
    gSeen.boardDisabled = !IsWindowEnabled(ghAnnWnd);
    gSeen.boardTopmost = IsTopmost(ghAnnWnd);
    HWND dialog = GetActiveWindow();
    gSeen.dialogTopmost = dialog != NULL && IsTopmost(dialog);
    if (dialog != NULL)
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

TEST_F(ModalDialogTest, MessageDialogsOpenAboveTheBoardAndGiveItBack)
{
    const struct
    {
        const char* name;
        std::function<INT_PTR()> run;
    } dialogs[] = {
        {"question",
         [] {
             CMsgDlg dlg;
             dlg.m_strText = "テスト";
             return dlg.DoModal();
         }},
        {"notice",
         [] {
             COkMsgDlg dlg;
             dlg.m_strText = "テスト";
             return dlg.DoModal();
         }},
    };
    for (const auto& d : dialogs)
    {
        gSeen = SeenWhileOpen();
        SetTimer(NULL, 0, 50, LookAndClose);
        EXPECT_EQ(IDOK, d.run()) << d.name;
        ASSERT_TRUE(gSeen.ran) << d.name;
        EXPECT_TRUE(gSeen.boardDisabled) << d.name;
        EXPECT_FALSE(gSeen.boardTopmost) << d.name;
        EXPECT_TRUE(gSeen.dialogTopmost) << d.name;
        EXPECT_FALSE(IsModalDialogActive()) << d.name;
        EXPECT_TRUE(IsWindowEnabled(ghAnnWnd)) << d.name;
        EXPECT_TRUE(IsTopmost(ghAnnWnd)) << d.name;
        EXPECT_TRUE(IsWindowVisible(ghAnnWnd)) << d.name;

        // Asked from a dialog, the box leaves the board to that dialog: it
        // stays away until the dialog itself closes.
        EnterModalDialogState(dialog_);
        gSeen = SeenWhileOpen();
        SetTimer(NULL, 0, 50, LookAndClose);
        EXPECT_EQ(IDOK, d.run()) << d.name;
        ASSERT_TRUE(gSeen.ran) << d.name;
        EXPECT_TRUE(gSeen.boardDisabled) << d.name;
        EXPECT_TRUE(IsModalDialogActive()) << d.name;
        EXPECT_EQ(dialog_, ghModalDialog) << d.name;
        EXPECT_FALSE(IsWindowEnabled(ghAnnWnd)) << d.name;
        LeaveModalDialogState();
        EXPECT_TRUE(IsWindowEnabled(ghAnnWnd)) << d.name;
    }
}

} // namespace
