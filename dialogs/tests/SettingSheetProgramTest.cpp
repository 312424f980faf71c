// The settings sheet in the running Vextrum.exe: the board's settings command
// opens it over the board, which takes no input meanwhile; what OK applies is
// in force at once: the pen menu composed in the menu page's designer is what
// the next right click shows, and once hidden there it no longer opens.
#include "BoardMessages.h"
#include "OwnWindowDriver.h"
#include "SettingSheetIds.h"
#include "StartedProgram.h"
#include "TempFolder.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

const char kSheetBoardClass[] = "VextrumAnnClass";
// The pen-menu designer's list of the items the menu shows, and its button
// that takes the selected one off.
const int kDesignerShownList = 1012;
const int kDesignerDelete = 1006;

// A shorter look than the usual wait expects none to come, and is quiet.
HWND AwaitWindowOf(DWORD pid, const char* cls, const char* title, DWORD ms = kStateWaitMs)
{
    HWND found = NULL;
    WaitUntil(
        ms < kStateWaitMs ? NULL : "the window",
        [&] { return (found = FindWindowOf(pid, cls, title, NULL, true)) != NULL; }, ms);
    return found;
}

bool AwaitClosed(HWND hWnd)
{
    WaitUntil("the window to close", [&] { return !IsWindow(hWnd); });
    return !IsWindow(hWnd);
}

bool SheetIsAbove(HWND above, HWND below)
{
    for (HWND w = GetWindow(above, GW_HWNDNEXT); w != NULL; w = GetWindow(w, GW_HWNDNEXT))
        if (w == below)
            return true;
    return false;
}

// A right click on the board: the height of the pen menu that opened (it is
// closed again with Esc), 0 when none opened.
int RightClickMenuHeight(DWORD pid, HWND board, DWORD waitMs)
{
    PostMessageA(board, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(200, 200));
    PostMessageA(board, WM_RBUTTONUP, 0, MAKELPARAM(200, 200));
    // A menu window can be found before it has its size, or as it goes: wait
    // for one that has a size.
    HWND menu = NULL;
    RECT rc = {};
    WaitUntil(
        waitMs < kStateWaitMs ? NULL : "the pen menu with its size",
        [&] {
            menu = FindWindowOf(pid, MENU_WINDOW_CLASS, NULL, NULL, true);
            return menu != NULL && GetWindowRect(menu, &rc) && rc.bottom > rc.top;
        },
        waitMs);
    if (menu == NULL)
        return 0;
    if (rc.bottom <= rc.top)
        return -1; // a menu opened but never got a size
    PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    AwaitClosed(menu);
    return rc.bottom - rc.top;
}

// The settings command's sheet, shown over the board; NULL when none came.
HWND OpenSheet(DWORD pid, HWND board)
{
    PostMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_SETTING, 0), 0);
    return AwaitWindowOf(pid, DIALOG_WINDOW_CLASS, "設定");
}

// The sheet's page "メニュー", the fourth on the transparent board.
HWND ShowMenuPage(HWND sheet)
{
    SendMessageA(sheet, PSM_SETCURSEL, 3, 0);
    return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

} // namespace

TEST(SettingSheetProgramTest, SettingOpensTheSheetOverTheBoardAndItsChangeTakesEffectAtOnce)
{
    TempFolder root;
    const std::string roaming = std::string(root / "Roaming");
    CreateDirectoryA(roaming.c_str(), NULL);
    ProfileRedirect profile(roaming);
    const std::string settings = roaming + "\\Korvanet\\Vextrum\\VextrumPro.def";
    StartedVextrum run;
    ASSERT_TRUE(StartVextrum(run, std::string(root.Path())));
    const DWORD pid = run.pi.dwProcessId;
    HWND board = WaitForWindowOf(pid, kSheetBoardClass, NULL, NULL, false);
    if (board != NULL)
    {
        SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_BOARD_MODE, 1), 0);
        SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_PEN, 0), 0);
    }
    if (board == NULL || !IsWindowVisible(board))
    {
        StopVextrum(run);
        FAIL() << "no board shown";
    }
    const int menuHeight = RightClickMenuHeight(pid, board, kStateWaitMs);
    EXPECT_GT(menuHeight, 0);

    // The pen menu composed in the menu page's designer: its first item taken
    // off, the next right click shows a shorter menu.
    HWND sheet = OpenSheet(pid, board);
    if (sheet == NULL)
    {
        StopVextrum(run);
        FAIL() << "no settings sheet";
    }
    EXPECT_FALSE(IsWindowEnabled(board));
    EXPECT_TRUE(SheetIsAbove(sheet, board));
    HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
    EXPECT_EQ(9, SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    PressButton(ShowMenuPage(sheet), IDC_MENU_DESIGN_PEN_MENU);
    HWND designer = AwaitWindowOf(pid, DIALOG_WINDOW_CLASS, "右クリックで表示されるペンメニューの設定");
    if (designer != NULL)
    {
        SendMessageA(GetDlgItem(designer, kDesignerShownList), LB_SETCURSEL, 0, 0);
        PressButton(designer, kDesignerDelete);
        PressButton(designer, IDOK);
        EXPECT_TRUE(AwaitClosed(designer));
    }
    EXPECT_NE(nullptr, designer);
    PressButton(sheet, IDOK);
    EXPECT_TRUE(AwaitClosed(sheet));
    const int shorterHeight = RightClickMenuHeight(pid, board, kStateWaitMs);
    EXPECT_GT(shorterHeight, 0);
    EXPECT_LT(shorterHeight, menuHeight);

    // The pen menu hidden on the menu page: applied, written, and in force
    // without a restart.
    sheet = OpenSheet(pid, board);
    if (sheet == NULL)
    {
        StopVextrum(run);
        FAIL() << "no settings sheet";
    }
    SendMessageA(GetDlgItem(ShowMenuPage(sheet), IDC_MENU_PEN_HIDE), BM_CLICK, 0, 0);
    PressButton(sheet, IDOK);
    EXPECT_TRUE(AwaitClosed(sheet));
    EXPECT_TRUE(IsWindowEnabled(board));
    EXPECT_EQ(1u, GetPrivateProfileIntA("Menu", "HidePenMenu", 0, settings.c_str()));
    EXPECT_EQ(0, RightClickMenuHeight(pid, board, 1500));
    StopVextrum(run);
}
