// A frame made from its resources with a docked tool bar and a view: the
// layout, the command route (view, then frame), the update handlers run at
// idle time and when a menu opens, and the tool tips.
#include "VxFramework.h"

#include "FrameBarsTestRes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class CBarsView : public CWnd
{
public:
    bool enableA = true;
    int ranA = 0;

protected:
    void OnA() { ++ranA; }
    void OnUpdateA(CCmdUI* pCmdUI) { pCmdUI->Enable(enableA); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarsView, CWnd)
    ON_COMMAND(ID_BAR_A, OnA)
    ON_UPDATE_COMMAND_UI(ID_BAR_A, OnUpdateA)
END_MESSAGE_MAP()

class CBarsFrame : public CFrameWnd
{
public:
    CBarsView view;
    CToolBar bar;
    int ranA = 0;
    int ranB = 0;
    bool enableB = true;

protected:
    int OnCreate(LPCREATESTRUCT cs) override
    {
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        if (!view.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST))
            return -1;
        if (!bar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS) ||
            !bar.LoadToolBar(IDR_BARS_FRAME))
            return -1;
        bar.EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&bar);
        return 0;
    }
    void OnA() { ++ranA; }
    void OnB() { ++ranB; }
    void OnUpdateB(CCmdUI* pCmdUI) { pCmdUI->Enable(enableB); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarsFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_BAR_A, OnA)
    ON_COMMAND(ID_BAR_B, OnB)
    ON_UPDATE_COMMAND_UI(ID_BAR_B, OnUpdateB)
END_MESSAGE_MAP()

class FrameBarsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new CBarsFrame;
        ASSERT_TRUE(frame->LoadFrame(IDR_BARS_FRAME, WS_OVERLAPPEDWINDOW));
        hWnd = frame->m_hWnd;
        frame->SetWindowPos(NULL, 10, 10, 300, 200, SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    void TearDown() override
    {
        if (::IsWindow(hWnd))
            ::DestroyWindow(hWnd);
    }
    bool ButtonEnabled(UINT id) { return frame->bar.SendMessage(TB_ISBUTTONENABLED, id) != 0; }

    CBarsFrame* frame = NULL;
    HWND hWnd = NULL;
};

TEST_F(FrameBarsTest, LoadFrameTakesTheTitleAndMenuOfItsResource)
{
    char title[64] = "";
    ::GetWindowTextA(hWnd, title, sizeof title);
    EXPECT_STREQ("バーの枠", title);
    EXPECT_NE(nullptr, ::GetMenu(hWnd));
}

TEST_F(FrameBarsTest, TheBarIsReadFromItsResourceAndDockedAboveTheView)
{
    ASSERT_EQ(4, frame->bar.GetCount());
    const UINT ids[] = {ID_BAR_A, 0, ID_BAR_B, ID_BAR_C};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ids[i], frame->bar.GetItemID(i)) << i;
    EXPECT_EQ(4, (int)frame->bar.SendMessage(TB_BUTTONCOUNT));
    TBBUTTON separator = {};
    frame->bar.SendMessage(TB_GETBUTTON, 1, (LPARAM)&separator);
    EXPECT_TRUE(separator.fsStyle & BTNS_SEP);

    for (int width : {300, 420})
    {
        frame->SetWindowPos(NULL, 0, 0, width, 240, SWP_NOMOVE | SWP_NOZORDER);
        CRect client, bar, view;
        frame->GetClientRect(&client);
        frame->bar.GetWindowRect(&bar);
        frame->view.GetWindowRect(&view);
        frame->ScreenToClient(&bar);
        frame->ScreenToClient(&view);
        EXPECT_EQ(CRect(0, 0, client.right, bar.bottom), bar) << width;
        EXPECT_GE(bar.Height(), 16 + 6) << "the buttons' height";
        EXPECT_EQ(CRect(0, bar.bottom, client.right, client.bottom), view) << width;
    }
}

TEST_F(FrameBarsTest, AToolBarWithoutItsStripOrResourceDoesNotLoad)
{
    CToolBar other;
    ASSERT_TRUE(other.CreateEx(frame));
    EXPECT_FALSE(other.LoadToolBar(IDR_NO_STRIP));
    EXPECT_FALSE(other.LoadToolBar(999));
    EXPECT_EQ(0, other.GetCount());
    other.DestroyWindow();
}

TEST_F(FrameBarsTest, CommandsReachTheViewBeforeTheFrame)
{
    frame->SendMessage(WM_COMMAND, ID_BAR_A);
    frame->SendMessage(WM_COMMAND, ID_BAR_B);
    EXPECT_EQ(1, frame->view.ranA);
    EXPECT_EQ(0, frame->ranA);
    EXPECT_EQ(1, frame->ranB);
}

TEST_F(FrameBarsTest, IdleTimeRunsTheUpdateHandlersOfTheBarsButtons)
{
    frame->view.enableA = false;
    frame->enableB = false;
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(ButtonEnabled(ID_BAR_A));
    EXPECT_FALSE(ButtonEnabled(ID_BAR_B));
    EXPECT_TRUE(ButtonEnabled(ID_BAR_C)) << "a button without a handler keeps its state";

    frame->view.enableA = true;
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(ButtonEnabled(ID_BAR_A));
    EXPECT_FALSE(ButtonEnabled(ID_BAR_B));
}

TEST_F(FrameBarsTest, AnOpeningMenuHasItsItemsUpdated)
{
    frame->enableB = false;
    HMENU popup = ::GetSubMenu(::GetMenu(hWnd), 0);
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup, 0);
    EXPECT_EQ(0u, ::GetMenuState(popup, ID_BAR_A, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_NE(0u, ::GetMenuState(popup, ID_BAR_B, MF_BYCOMMAND) & MF_GRAYED);
    frame->enableB = true;
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup, 0);
    EXPECT_EQ(0u, ::GetMenuState(popup, ID_BAR_B, MF_BYCOMMAND) & MF_GRAYED);
}

// A disabled button shows its picture's shape greyed over the bar, the
// strip's button-face grey left out: not a blank square. B's picture is two
// bars of 3 x 12 pixels with a gap of 2 between them.
TEST_F(FrameBarsTest, ADisabledButtonShowsItsPictureGreyed)
{
    frame->enableB = false;
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    ASSERT_FALSE(ButtonEnabled(ID_BAR_B));
    HWND bar = frame->bar.m_hWnd;
    ::RedrawWindow(bar, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT button = {};
    ASSERT_TRUE(frame->bar.SendMessage(TB_GETITEMRECT, 2, (LPARAM)&button));

    HDC dc = ::GetDC(bar);
    const COLORREF face = ::GetPixel(dc, button.left + 1, button.top + 1);
    RECT shape = {button.right, button.bottom, button.left, button.top};
    int marked = 0;
    COLORREF ink = CLR_INVALID;
    for (int y = button.top; y < button.bottom; ++y)
        for (int x = button.left; x < button.right; ++x)
        {
            const COLORREF c = ::GetPixel(dc, x, y);
            if (c == face)
                continue;
            ++marked;
            ink = c;
            shape = {std::min<LONG>(shape.left, x), std::min<LONG>(shape.top, y), std::max<LONG>(shape.right, x + 1),
                     std::max<LONG>(shape.bottom, y + 1)};
        }
    int inGap = 0;
    for (int y = shape.top; y < shape.bottom; ++y)
        for (int x = shape.left + 3; x < shape.left + 5; ++x)
            inGap += ::GetPixel(dc, x, y) != face ? 1 : 0;
    ::ReleaseDC(bar, dc);

    EXPECT_GE(marked, 2 * 3 * 12) << "the bars are drawn";
    EXPECT_LE(marked, 2 * 4 * 13) << "and nothing around them";
    EXPECT_EQ(8, shape.right - shape.left);
    EXPECT_EQ(12, shape.bottom - shape.top);
    EXPECT_EQ(0, inGap) << "the gap between the bars shows the bar";
    EXPECT_NE(RGB(0, 0, 0), ink) << "greyed, not as when enabled";
}

TEST_F(FrameBarsTest, ToolTipsAreTheCommandsShortTexts)
{
    EXPECT_NE(0, frame->bar.SendMessage(TB_GETTOOLTIPS)) << "the bar keeps a tip control";
    struct Case
    {
        UINT id;
        const char* tip; // NULL: the frame leaves the notification alone
    } cases[] = {{ID_BAR_A, "ボタンA"}, {ID_BAR_B, "説明だけ"}, {ID_BAR_C, NULL}};
    for (const Case& c : cases)
    {
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = (HWND)frame->bar.SendMessage(TB_GETTOOLTIPS);
        info.hdr.idFrom = c.id;
        info.hdr.code = TTN_GETDISPINFOA;
        frame->SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
        if (c.tip == NULL)
            EXPECT_EQ(nullptr, info.lpszText) << c.id;
        else
            EXPECT_STREQ(c.tip, info.lpszText) << c.id;
    }
    NMTTDISPINFOW wide = {};
    wide.hdr.idFrom = ID_BAR_A;
    wide.hdr.code = TTN_GETDISPINFOW;
    frame->SendMessage(WM_NOTIFY, 0, (LPARAM)&wide);
    ASSERT_NE(nullptr, wide.lpszText);
    EXPECT_STREQ(L"ボタンA", wide.lpszText);
}

} // namespace
