// The pan window: the miniature's geometry, its not-XOR outline, and the
// window under Wine over a real page with its drag, zoom limits and place.
#include "BoardStateGuard.h"
#include "DrawFixture.h"
#include "KeptSettingsFile.h"
#include "PanWinDlg.h"
#include "RoleFakes.h"
#include "SelectionMarkers.h"
#include "SettingsFile.h"
#include "TestSurface.h"

#include <gtest/gtest.h>

namespace {

const RECT kEmptyPage = {0x7FFF, 0x7FFF, -32768, -32768};

} // namespace

TEST(PanGeometry, TheRangeJoinsThePageTheDrawingAreaAndTheView)
{
    const struct
    {
        RECT extents;
        int scrollX, scrollY, zoom;
        RECT range;
        const char* what;
    } cases[] = {
        {kEmptyPage, 0, 0, 200, {0, 0, 1010, 810}, "an empty page shows the drawing area"},
        {{-200, 100, 1500, 700}, 0, 0, 200, {-200, 0, 1510, 810}, "objects beyond it widen it"},
        {kEmptyPage, 1600, 1200, 200, {0, 0, 1310, 1010}, "the view's far edge at 100 %"},
        {{300, 300, 400, 400}, -400, 0, 200, {-200, 0, 1010, 810}, "a view left of the page"},
    };
    for (const auto& c : cases)
    {
        const PanGeometry g = ComputePanGeometry(c.extents, 1000, 800, c.scrollX, c.scrollY, c.zoom, 202, 162);
        EXPECT_EQ(c.range.left, g.range.left) << c.what;
        EXPECT_EQ(c.range.top, g.range.top) << c.what;
        EXPECT_EQ(c.range.right, g.range.right) << c.what;
        EXPECT_EQ(c.range.bottom, g.range.bottom) << c.what;
        EXPECT_LE(g.width, 202) << c.what;
        EXPECT_LE(g.height, 162) << c.what;
    }
    const PanGeometry g = ComputePanGeometry(kEmptyPage, 1000, 800, 0, 0, 200, 202, 400);
    EXPECT_EQ(20, g.scale) << "the narrower side decides";
    EXPECT_EQ(202, g.width);
    EXPECT_EQ(162, g.height);
}

TEST(PanGeometry, TheOutlineFollowsTheViewAndStaysInTheMiniature)
{
    const PanGeometry g = ComputePanGeometry(kEmptyPage, 1000, 800, 0, 0, 200, 202, 162);
    RECT r = PanViewRect(g, 0, 0, 200, 1000, 800);
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(100, r.right) << "half the drawing area at 200 %";
    EXPECT_EQ(80, r.bottom);
    r = PanViewRect(g, 1000, 800, 200, 1000, 800);
    EXPECT_EQ(100, r.left);
    EXPECT_EQ(80, r.top);
    EXPECT_EQ(200, r.right);
    r = PanViewRect(g, -200, 0, 200, 1000, 800);
    EXPECT_EQ(0, r.left) << "cut at the miniature's left";
    EXPECT_EQ(80, r.right);
    r = PanViewRect(g, 1900, 0, 200, 1000, 800);
    EXPECT_EQ(g.width, r.right) << "clamped to the miniature";
}

TEST(PanGeometry, DraggingKeepsTheViewInTheRangeAndZoomingKeepsTheCentre)
{
    const PanGeometry g = ComputePanGeometry(kEmptyPage, 1000, 800, 0, 0, 200, 202, 162);
    POINT p = PanScrollAt(g, 101, 81, 200, 1000, 800);
    EXPECT_EQ(510, p.x) << "the view centred on the miniature's centre";
    EXPECT_EQ(410, p.y);
    p = PanScrollAt(g, 5000, 5000, 200, 1000, 800);
    EXPECT_EQ(2020 - 1000, p.x) << "no further than the range's far edge";
    EXPECT_EQ(1620 - 800, p.y);
    p = PanScrollAt(g, -50, -50, 200, 1000, 800);
    EXPECT_EQ(0, p.x);
    EXPECT_EQ(0, p.y);

    p = PanZoomScroll(500, 400, 200, 250, 1000, 800);
    EXPECT_EQ(750, p.x) << "the centre (500 + 500) / 2 = 500 at 100 % stays in the middle";
    EXPECT_EQ(600, p.y);
}

TEST(PanOutline, DrawnTwiceItLeavesThePictureAsItWas)
{
    Surface s(60, 40);
    s.FillWith([](int x, int y) { return static_cast<DWORD>((x * 37 + y * 101) * 0x010203); });
    const std::vector<DWORD> before = s.Pixels();
    DrawPanOutline(s.dc(), RECT{5, 5, 50, 30});
    EXPECT_NE(before, s.Pixels());
    s.Fill(RGB(255, 255, 255));
    DrawPanOutline(s.dc(), RECT{5, 5, 50, 30});
    EXPECT_EQ(PAN_OUTLINE_COLOUR, s.At(5, 10)) << "green on white";
    s.FillWith([](int x, int y) { return static_cast<DWORD>((x * 37 + y * 101) * 0x010203); });
    DrawPanOutline(s.dc(), RECT{5, 5, 50, 30});
    DrawPanOutline(s.dc(), RECT{5, 5, 50, 30});
    EXPECT_EQ(before, s.Pixels());
}

namespace {

class PanWinTest : public DrawTest
{
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        gpPageDataManager = &m_board;
        SetBoardMode(WhiteBoard);
        IniWriteInt("PanWin", "PosX", 40);
        IniWriteInt("PanWin", "PosY", 30);
        IniWriteInt("PanWin", "PosW", 300);
        IniWriteInt("PanWin", "PosH", 260);
        ASSERT_TRUE(m_window.CreateHidden(nullptr));
        gnZoomPercent = 200;
        gbPanWindowEnabled = true;
    }
    void TearDown() override
    {
        m_window.DestroyWindow();
        gbPanWindowEnabled = false;
        gpPageDataManager = nullptr;
        DrawTest::TearDown();
    }

    // The miniature's point in the window's client coordinates.
    LPARAM At(int x, int y)
    {
        RECT r;
        GetWindowRect(GetDlgItem(m_window.GetSafeHwnd(), IDC_PAN_PICTURE), &r);
        MapWindowPoints(NULL, m_window.GetSafeHwnd(), reinterpret_cast<POINT*>(&r), 2);
        return MAKELPARAM(r.left + x, r.top + y);
    }

    KeptSettingsFile m_settings;
    CPageDataManager m_board;
    CPanWinDlg m_window;
};

} // namespace

TEST_F(PanWinTest, ItOpensAtItsStoredPlaceAndWritesItWhenDestroyed)
{
    HWND window = m_window.GetSafeHwnd();
    EXPECT_FALSE(IsWindowVisible(window)) << "made hidden";
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(40, r.left);
    EXPECT_EQ(30, r.top);
    EXPECT_EQ(300, r.right - r.left);
    SetWindowPos(window, NULL, 70, 90, 320, 280, SWP_NOZORDER | SWP_NOACTIVATE);
    m_window.DestroyWindow();
    EXPECT_EQ(70, IniGetInt("PanWin", "PosX", -1));
    EXPECT_EQ(90, IniGetInt("PanWin", "PosY", -1));
    EXPECT_EQ(320, IniGetInt("PanWin", "PosW", -1));
    EXPECT_EQ(280, IniGetInt("PanWin", "PosH", -1));
}

TEST_F(PanWinTest, ZoomButtonsStopAtTheirLimits)
{
    m_window.RaiseTopmost();
    ASSERT_TRUE(IsWindowVisible(m_window.GetSafeHwnd()));
    EXPECT_EQ(PAN_ZOOM_LOWEST, m_window.LowerZoomLimit());
    m_window.RenderOverview();
    for (int expected : {150, 100, 50, 50})
    {
        SendMessageA(m_window.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_PAN_ZOOM_OUT, BN_CLICKED), 0);
        EXPECT_EQ(expected, gnZoomPercent);
    }
    for (int i = 0; i < 10; ++i)
        m_window.StepZoom(1);
    EXPECT_EQ(PAN_ZOOM_HIGHEST, gnZoomPercent);
    char text[64];
    GetDlgItemTextA(m_window.GetSafeHwnd(), IDC_PAN_ZOOM_TEXT, text, sizeof text);
    EXPECT_STREQ("ｽﾞｰﾑ率 400%", text);

    // Raised while the zoom is lower, the lower limit is that zoom.
    ShowWindow(m_window.GetSafeHwnd(), SW_HIDE);
    gnZoomPercent = 30;
    m_window.RaiseTopmost();
    EXPECT_EQ(30, m_window.LowerZoomLimit());
    m_window.StepZoom(-1);
    EXPECT_EQ(30, gnZoomPercent);
}

TEST_F(PanWinTest, DraggingInTheMiniatureScrollsTheBoardWithinTheRange)
{
    m_window.RaiseTopmost();
    m_window.RenderOverview();
    const PanGeometry& g = m_window.Geometry();
    ASSERT_GT(g.width, 0);
    HWND window = m_window.GetSafeHwnd();
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, At(g.width / 2, g.height / 2));
    EXPECT_TRUE(m_window.IsDragging());
    const POINT centre = PanScrollAt(g, g.width / 2, g.height / 2, 200, gnBoardWidth, gnBoardHeight);
    EXPECT_EQ(SnapToGridX(centre.x), gnScrollX);
    EXPECT_GT(gnScrollX, 0);
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, At(g.width * 3, g.height * 3));
    EXPECT_EQ(2 * g.range.right - gnBoardWidth, gnScrollX) << "held at the range's far edge";
    EXPECT_EQ(2 * g.range.bottom - gnBoardHeight, gnScrollY);
    SendMessageA(window, WM_LBUTTONUP, 0, At(g.width * 3, g.height * 3));
    EXPECT_FALSE(m_window.IsDragging());

    // A press outside the miniature does nothing.
    const int before = gnScrollX;
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, At(-5, -5));
    EXPECT_FALSE(m_window.IsDragging());
    EXPECT_EQ(before, gnScrollX);
}

TEST_F(PanWinTest, ClosedOrOffTheWhiteboardItStaysHidden)
{
    m_window.RaiseTopmost();
    HWND window = m_window.GetSafeHwnd();
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(gbPanWindowEnabled);
    m_window.ShowIfOpen(SW_SHOWNOACTIVATE);
    EXPECT_FALSE(IsWindowVisible(window));
    gbPanWindowEnabled = true;
    SetBoardMode(TransBoard);
    m_window.RaiseTopmost();
    EXPECT_FALSE(IsWindowVisible(window)) << "only on the whiteboard";
    SetBoardMode(WhiteBoard);
    m_window.RaiseTopmost();
    EXPECT_TRUE(IsWindowVisible(window)) << "zoomed in again, it shows again";
}
