// The selection menu button's place beside the selection, its parking off
// screen, the property dialogs' place, and the tool-bar toggle that the mini
// tool bar stops.
#include "MenuBtn.h"

#include "RoleFakes.h"
#include "TbDlg.h"
#include "VextrumDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MenuBtnPlacementTest, BesideTheSelectionOrLeftOfItNearTheRightEdge)
{
    const RECT drawing = {0, 0, 1280, 1024};
    const SIZE button = {60, 20};
    struct Case
    {
        const char* name;
        RECT selection;
        POINT expected;
    };
    const Case cases[] = {
        // Over the selection's right end, the margin above it.
        {"wide", {100, 300, 500, 400}, {440, 270}},
        // A narrow selection: never left of the middle plus 30.
        {"narrow", {100, 300, 120, 400}, {140, 270}},
        // No room above: below the selection and its margin.
        {"at the top", {100, 5, 500, 100}, {440, 120}},
        // Near the right edge the button moves left of the middle.
        {"near the right edge", {1200, 300, 1270, 400}, {1145, 270}},
        // A flat selection still leaves room below it.
        {"flat at the top", {100, 10, 300, 12}, {240, 40}},
    };
    for (const Case& c : cases)
    {
        const POINT at = PlaceMenuButton(MakeSelectionAnchor(c.selection), drawing, button, kMenuBtnFrameMargin);
        EXPECT_EQ(c.expected.x, at.x) << c.name;
        EXPECT_EQ(c.expected.y, at.y) << c.name;
    }
}

TEST(MenuBtnPlacementTest, PropertyDialogsStayInsideTheDrawingArea)
{
    const SIZE drawing = {1000, 800};
    const SIZE dialog = {200, 150};
    struct Case
    {
        const char* name;
        RECT selection;
        POINT expected;
    };
    const Case cases[] = {
        {"under the selection", {100, 100, 300, 200}, {100, 210}},
        {"past the right edge", {900, 100, 990, 200}, {800, 210}},
        {"past the bottom: above", {100, 600, 300, 700}, {100, 450}},
        {"no room above either", {100, 50, 300, 790}, {100, 0}},
    };
    for (const Case& c : cases)
    {
        const POINT at = PlacePropertyDialog(MakeSelectionAnchor(c.selection), dialog, drawing);
        EXPECT_EQ(c.expected.x, at.x) << c.name;
        EXPECT_EQ(c.expected.y, at.y) << c.name;
    }
}

TEST(MenuBtnWindowTest, ParkingMovesTheArmedButtonOffScreenAndDisarmsIt)
{
    CMenuBtn button;
    ASSERT_TRUE(button.CreateHidden(NULL));
    button.m_bArmed = true;
    ::SetWindowPos(button.GetSafeHwnd(), NULL, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(button.IsArmed());
    button.Park();
    RECT rect;
    ::GetWindowRect(button.GetSafeHwnd(), &rect);
    EXPECT_EQ(-10000, rect.left);
    EXPECT_EQ(-10000, rect.top);
    EXPECT_FALSE(button.IsArmed());
    // The button never takes the activation.
    EXPECT_EQ(MA_NOACTIVATE, ::SendMessageA(button.GetSafeHwnd(), WM_MOUSEACTIVATE, 0, 0));
    button.DestroyWindow();
}

TEST(ToggleToolbarTest, RefusedWhileTheMiniToolbarIsShown)
{
    Registered<FakePrompts> prompts;
    CVextrumDlg dlg;
    HWND mini = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, mini);
    ::ShowWindow(mini, SW_SHOWNOACTIVATE);
    dlg.m_hMiniToolbar = mini;
    dlg.ToggleToolbar();
    ASSERT_EQ(1u, prompts.messages.size());
    EXPECT_EQ("最小化アイコンは消去できません。\n\n通常のツールバーに戻してから消去してください", prompts.messages[0]);
    dlg.m_hMiniToolbar = NULL;
    ::DestroyWindow(mini);
}

} // namespace
