// The curtain: its resize bands, zones and drag steps, and the real curtain
// over the real board: moved and sized with the mouse, maximised, its
// buttons, menu and cursor, and its registration on a page.
#include "CoverFixture.h"

#include "BoardPaint.h"

#include <functional>
#include <initializer_list>

namespace {

TEST(CurtainGeometry, BandsAreNarrowOnSmallCurtains)
{
    const int frameX = 5 * GetSystemMetrics(SM_CXFRAME);
    const int frameY = 5 * GetSystemMetrics(SM_CYFRAME);
    const struct
    {
        int width, height;
        int fx, fy;
    } cases[] = {
        {600, 400, frameX, frameY}, {632, 400, frameX, frameY}, {700, 144, frameX, frameY},
        {633, 145, 100, 100},       {700, 200, 100, 100},
    };
    for (const auto& c : cases)
    {
        int fx = 0, fy = 0;
        CurtainBands(c.width, c.height, fx, fy);
        EXPECT_EQ(c.fx, fx) << c.width << "x" << c.height;
        EXPECT_EQ(c.fy, fy) << c.width << "x" << c.height;
    }
}

TEST(CurtainGeometry, ZonesAreTestedInTheirOrder)
{
    const RECT r = {0, 0, 800, 400};
    const struct
    {
        POINT pt;
        int zone;
        LPCSTR cursor;
    } cases[] = {
        {{400, 200}, CoverZoneMove, IDC_SIZEALL},
        {{750, 50}, CoverZoneTopRight, IDC_SIZENESW},
        {{750, 350}, CoverZoneBottomRight, IDC_SIZENWSE},
        {{50, 50}, CoverZoneTopLeft, IDC_SIZENWSE},
        {{50, 350}, CoverZoneBottomLeft, IDC_SIZENESW},
        {{50, 200}, CoverZoneLeft, IDC_SIZEWE},
        {{750, 200}, CoverZoneRight, IDC_SIZEWE},
        {{400, 50}, CoverZoneTop, IDC_SIZENS},
        {{400, 350}, CoverZoneBottom, IDC_SIZENS},
        // On a band's inner line the edge wins over the move; on the outer
        // line the edge wins over the corner.
        {{100, 200}, CoverZoneLeft, IDC_SIZEWE},
        {{0, 50}, CoverZoneLeft, IDC_SIZEWE},
        {{400, 300}, CoverZoneBottom, IDC_SIZENS},
    };
    for (const auto& c : cases)
    {
        const CoverZoneChoice got = CurtainZoneAt(c.pt, r, 100, 100);
        EXPECT_EQ(c.zone, got.zone) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(c.cursor, got.cursor) << c.pt.x << "," << c.pt.y;
    }
}

TEST(CurtainGeometry, DragStepsKeepTheMinimumSizeAndIgnoreJitter)
{
    const RECT start = {100, 100, 420, 300}; // 320 x 200
    const struct
    {
        int zone;
        int dx, dy;
        bool moved;
        RECT expected;
    } cases[] = {
        {CoverZoneMove, 5, -7, true, {105, 93, 425, 293}},
        {CoverZoneMove, 1, -1, false, {}},
        {CoverZoneLeft, 1, 2, true, {101, 100, 420, 300}},
        {CoverZoneLeft, 50, 0, true, {104, 100, 420, 300}}, // 316 wide, right edge kept
        {CoverZoneRight, -50, 0, true, {100, 100, 416, 300}},
        {CoverZoneTop, 0, 150, true, {100, 228, 420, 300}},
        {CoverZoneBottom, 0, -150, true, {100, 100, 420, 172}},
        {CoverZoneTopLeft, -10, -20, true, {90, 80, 420, 300}},
        {CoverZoneBottomRight, 10, 20, true, {100, 100, 430, 320}},
        {CoverZoneTopRight, -40, 180, true, {100, 228, 416, 300}},
        {CoverZoneBottomLeft, 30, -5, true, {104, 100, 420, 295}},
        {CoverZoneNone, 30, 30, true, {100, 100, 420, 300}},
    };
    for (const auto& c : cases)
    {
        RECT got = {};
        EXPECT_EQ(c.moved, CurtainDragStep(c.zone, start, c.dx, c.dy, got)) << "zone " << c.zone;
        if (c.moved)
        {
            EXPECT_EQ(Show(c.expected), Show(got)) << "zone " << c.zone << " by " << c.dx << "," << c.dy;
        }
    }
}

// ---- the curtain over the board ----------------------------------------------

using CurtainTest = CoverTest;

// A left-button drag on the curtain in screen coordinates, each point taken
// against where the window is at that moment.
void Drag(HWND curtain, std::initializer_list<POINT> screenPoints, std::function<void()> whileDown = nullptr)
{
    auto client = [curtain](POINT pt) {
        ::ScreenToClient(curtain, &pt);
        return MAKELPARAM(pt.x, pt.y);
    };
    const POINT* first = screenPoints.begin();
    ::SendMessageA(curtain, WM_LBUTTONDOWN, MK_LBUTTON, client(*first));
    if (whileDown)
        whileDown();
    for (const POINT* p = first + 1; p != screenPoints.end(); ++p)
        ::SendMessageA(curtain, WM_MOUSEMOVE, MK_LBUTTON, client(*p));
    ::SendMessageA(curtain, WM_LBUTTONUP, 0, client(*(screenPoints.end() - 1)));
}

TEST_F(CurtainTest, KeywordCoversTheDrawingAreaAndTheMouseMovesSizesAndMaximises)
{
    StartBoard();
    CCurtainWnd& curtain = *gpCurtainWnd;
    dlg_->ExecuteFunctionByName("Curtain");
    ASSERT_TRUE(curtain.IsShown());
    EXPECT_TRUE(::IsWindowVisible(curtain));
    EXPECT_FALSE(curtain.IsPageLinked());
    const RECT area = CoverArea();
    EXPECT_EQ(Show(area), Show(WindowRect(curtain)));
    EXPECT_EQ(Show(area), Show(curtain.GetMaximizeRect()));

    curtain.ShowCurtain(-1, 100, 100, 700, 300, SWP_SHOWWINDOW);
    bool buttonsHidden = false;
    int repaintWhileDown = -1;
    // The inside moves it; a one-pixel jitter moves nothing.
    Drag(curtain, {{450, 250}, {451, 251}, {490, 280}}, [&] {
        repaintWhileDown = gbRepaintOnPaint;
        buttonsHidden = !ShownFlag(curtain.GetButton(CCurtainWnd::IDC_CLOSE)) &&
                        !ShownFlag(curtain.GetButton(CCurtainWnd::IDC_MAXIMIZE)) &&
                        !ShownFlag(curtain.GetButton(CCurtainWnd::IDC_SETTINGS));
    });
    EXPECT_EQ(Show(RECT{140, 130, 840, 430}), Show(WindowRect(curtain)));
    EXPECT_EQ(0, repaintWhileDown);
    EXPECT_TRUE(buttonsHidden);
    EXPECT_EQ(1, gbRepaintOnPaint);
    EXPECT_TRUE(ShownFlag(curtain.GetButton(CCurtainWnd::IDC_CLOSE)));
    EXPECT_FALSE(curtain.IsDragging());

    // The left edge dragged far right leaves the minimum width, right edge
    // in place.
    Drag(curtain, {{190, 280}, {640, 280}});
    EXPECT_EQ(Show(RECT{840 - 316, 130, 840, 430}), Show(WindowRect(curtain)));
    // The bottom-right corner drags both its edges.
    const RECT now = WindowRect(curtain);
    Drag(curtain, {{now.right - 3, now.bottom - 3}, {now.right + 17, now.bottom + 27}});
    EXPECT_EQ(Show(RECT{now.left, now.top, now.right + 20, now.bottom + 30}), Show(WindowRect(curtain)));

    Command(curtain, CCurtainWnd::IDC_MAXIMIZE);
    EXPECT_EQ(Show(area), Show(WindowRect(curtain)));
    Command(curtain, ID_CURTAIN_CLOSE);
    EXPECT_FALSE(curtain.IsShown());
    EXPECT_FALSE(::IsWindowVisible(curtain));
}

TEST_F(CurtainTest, ButtonsFollowEverySizeWithTheirTipsAndTheMenuItems)
{
    StartBoard();
    CCurtainWnd& curtain = *gpCurtainWnd;
    const struct
    {
        int id;
        int fromRight;
        const char* tip;
    } buttons[] = {
        {CCurtainWnd::IDC_CLOSE, 52, "閉じる"},
        {CCurtainWnd::IDC_MAXIMIZE, 89, "最大化"},
        {CCurtainWnd::IDC_SETTINGS, 126, "設定"},
        {CCurtainWnd::IDC_UNREGISTER, 173, "現ページのカーテンを解除する"},
        {CCurtainWnd::IDC_REGISTER, 215, "現ページにカーテンを登録する"},
        {CCurtainWnd::IDC_NEXT, 257, "ページ送り"},
        {CCurtainWnd::IDC_PREVIOUS, 299, "ページ戻し"},
    };
    for (SIZE size : {SIZE{700, 200}, SIZE{500, 150}})
    {
        curtain.ShowCurtain(-1, 20, 30, size.cx, size.cy, SWP_SHOWWINDOW);
        for (const auto& b : buttons)
        {
            HWND button = curtain.GetButton(b.id);
            EXPECT_EQ(b.id, ::GetDlgCtrlID(button));
            const RECT expected = {size.cx - b.fromRight, size.cy - 52, size.cx - b.fromRight + 32, size.cy - 20};
            EXPECT_EQ(Show(expected), Show(ChildRect(button))) << b.id << " at width " << size.cx;
            EXPECT_EQ(b.tip, ToolTipText(curtain.GetToolTip(), curtain, button)) << b.id;
        }
    }
    const std::vector<std::pair<UINT, std::string>> menu = {
        {ID_CURTAIN_NEXT, "ページ送り"},
        {ID_CURTAIN_PREVIOUS, "ページ戻し"},
        {ID_CURTAIN_REGISTER, "ページ連動の登録"},
        {ID_CURTAIN_UNREGISTER, "ページ連動の解除"},
        {ID_CURTAIN_SETTINGS, "設定"},
        {ID_CURTAIN_MAXIMIZE, "最大化"},
        {ID_CURTAIN_CLOSE, "終了"},
    };
    EXPECT_EQ(menu, MenuItems(curtain.GetContextPopup()));
}

TEST_F(CurtainTest, PageButtonsShowOnlyOnTheWhiteboardAndTheirMenuItemsFollow)
{
    StartBoard();
    CCurtainWnd& curtain = *gpCurtainWnd;
    const HMENU popup = curtain.GetContextPopup();
    for (const PageButtonCase& c : kPageButtonCases)
    {
        SetBoardMode(c.mode);
        SetPendingBoardMode(c.pending);
        curtain.SetPageLinked(c.linked);
        curtain.ShowCurtain(-1, 0, 0, 640, 300, SWP_SHOWWINDOW);
        curtain.PrepareContextMenu();
        const std::string which = "mode " + std::to_string(c.mode) + " pending " + std::to_string(c.pending);
        EXPECT_EQ(c.reg, ShownFlag(curtain.GetButton(CCurtainWnd::IDC_REGISTER))) << which;
        EXPECT_EQ(c.unreg, ShownFlag(curtain.GetButton(CCurtainWnd::IDC_UNREGISTER))) << which;
        EXPECT_EQ(c.turns, ShownFlag(curtain.GetButton(CCurtainWnd::IDC_NEXT))) << which;
        EXPECT_EQ(c.turns, ShownFlag(curtain.GetButton(CCurtainWnd::IDC_PREVIOUS))) << which;
        EXPECT_EQ(!c.reg, Grayed(popup, ID_CURTAIN_REGISTER)) << which;
        EXPECT_EQ(!c.unreg, Grayed(popup, ID_CURTAIN_UNREGISTER)) << which;
        EXPECT_EQ(!c.turns, Grayed(popup, ID_CURTAIN_NEXT)) << which;
        EXPECT_EQ(!c.turns, Grayed(popup, ID_CURTAIN_PREVIOUS)) << which;
        EXPECT_FALSE(Grayed(popup, ID_CURTAIN_MAXIMIZE));
    }
}

TEST_F(CurtainTest, CursorFollowsTheBandsAndIsTheArrowOverAButton)
{
    StartBoard();
    CCurtainWnd& curtain = *gpCurtainWnd;
    curtain.ShowCurtain(-1, 100, 100, 700, 300, SWP_SHOWWINDOW);
    const LPARAM hit = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    const struct
    {
        POINT screen;
        HWND over;
        LPCSTR cursor;
    } cases[] = {
        {{150, 250}, curtain, IDC_SIZEWE},
        {{450, 250}, curtain, IDC_SIZEALL},
        {{450, 380}, curtain, IDC_SIZENS},
        {{780, 120}, curtain, IDC_SIZENESW},
        {{780, 370}, curtain.GetButton(CCurtainWnd::IDC_CLOSE), IDC_ARROW},
    };
    for (const auto& c : cases)
    {
        ::SetCursorPos(c.screen.x, c.screen.y);
        ::SendMessageA(curtain, WM_SETCURSOR, reinterpret_cast<WPARAM>(c.over), hit);
        EXPECT_EQ(::LoadCursor(NULL, c.cursor), ::GetCursor()) << c.screen.x << "," << c.screen.y;
    }
}

TEST_F(CurtainTest, RegisteredCurtainComesBackWithItsPageWhereItWas)
{
    StartBoard();
    CCurtainWnd& curtain = *gpCurtainWnd;
    SetBoardMode(WhiteBoard);
    curtain.ShowCurtain(-1, 50, 60, 700, 300, SWP_SHOWWINDOW);
    Command(curtain, CCurtainWnd::IDC_REGISTER);
    EXPECT_EQ(COVER_CURTAIN, gnCoverFlags);
    EXPECT_EQ(Show(RECT{50, 60, 750, 360}), Show(grcCoverRect));
    EXPECT_TRUE(ShownFlag(curtain.GetButton(CCurtainWnd::IDC_UNREGISTER)));
    EXPECT_FALSE(ShownFlag(curtain.GetButton(CCurtainWnd::IDC_REGISTER)));

    dlg_->VextrumMovePage(-3);
    EXPECT_FALSE(curtain.IsShown());
    dlg_->ExecuteFunctionByName("Curtain"); // no curtain on this page: the whole area
    EXPECT_EQ(Show(CoverArea()), Show(WindowRect(curtain)));
    dlg_->VextrumMovePage(1);
    ASSERT_TRUE(curtain.IsShown());
    EXPECT_TRUE(curtain.IsPageLinked());
    EXPECT_EQ(Show(RECT{50, 60, 750, 360}), Show(WindowRect(curtain)));
    EXPECT_TRUE(ShownFlag(curtain.GetButton(CCurtainWnd::IDC_UNREGISTER)));

    Command(curtain, CCurtainWnd::IDC_UNREGISTER);
    EXPECT_EQ(0, gnCoverFlags);
    EXPECT_FALSE(curtain.IsShown());
    EXPECT_TRUE(ShownFlag(curtain.GetButton(CCurtainWnd::IDC_REGISTER)));
}

} // namespace
