// The region selection window over the running board: made hidden with the
// board, shown by timer 140, its inverted frame and size label drawn and
// taken back while dragging, the minimum size, the right button's cancel and
// the board moved onto the chosen area; its pointer is the program's own.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "CursorPictures.h"
#include "HeldValues.h"
#include "RegionWindow.h"

namespace {

const COLORREF kGround = RGB(10, 200, 30);

SIZE LabelTextSize(const RECT& rect)
{
    HDC dc = GetDC(NULL);
    HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    const CString text = RegionLabelText(rect);
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
    SelectObject(dc, old);
    ReleaseDC(NULL, dc);
    return size;
}

} // namespace

class RegionWindowTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        held_.Hold(gDisplaySettings);
        Settings({{"Mode.Transboard", "1"}});
        StartMainDialog();
        region_ = GetRegionWindow();
        ASSERT_NE(nullptr, region_);
    }
    void TearDown() override
    {
        BoardTest::TearDown();
        held_.PutBack();
    }

    // Timer 140 as the board gets it, then a known ground under the window
    // (it paints nothing of its own).
    void ShowOverGround()
    {
        SendMessageA(ghAnnWnd, WM_TIMER, TIMER_ANN_SHOW_REGION, 0);
        HDC dc = GetDC(region_);
        RECT all = {0, 0, 1280, 1024};
        HBRUSH brush = CreateSolidBrush(kGround);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        ReleaseDC(region_, dc);
    }
    void Mouse(UINT message, int x, int y)
    {
        SendMessageA(region_, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    }
    COLORREF Pixel(int x, int y)
    {
        HDC dc = GetDC(region_);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(region_, dc);
        return c;
    }
    RECT BoardRect()
    {
        RECT rect;
        GetWindowRect(ghAnnWnd, &rect);
        return rect;
    }

    HWND region_ = NULL;
    HeldValues held_;
};

TEST_F(RegionWindowTest, MadeHiddenWithTheBoardShownByItsTimerAndGoneWithTheBoard)
{
    EXPECT_EQ(region_, FindWindowA("VextrumSheetRegionWindow", "Title"));
    EXPECT_FALSE(IsWindowVisible(region_));
    EXPECT_FALSE(IsRegionWindowShown());
    EXPECT_TRUE(GetWindowLongPtrA(region_, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(static_cast<LONG_PTR>(WS_POPUP), GetWindowLongPtrA(region_, GWL_STYLE) & (WS_POPUP | WS_CAPTION));

    SendMessageA(ghAnnWnd, WM_TIMER, TIMER_ANN_SHOW_REGION, 0);
    EXPECT_TRUE(IsWindowVisible(region_));
    EXPECT_TRUE(IsRegionWindowShown());
    RECT shown, virtualScreen;
    GetWindowRect(region_, &shown);
    GetVirtualScreenRect(virtualScreen);
    EXPECT_TRUE(EqualRect(&shown, &virtualScreen));

    // Any function run by name puts it away.
    dlg_->ExecuteFunctionByName("WhiteBoard");
    EXPECT_FALSE(IsWindowVisible(region_));
    EXPECT_FALSE(IsRegionWindowShown());

    StopMainDialog();
    EXPECT_FALSE(IsWindow(region_));
    EXPECT_EQ(nullptr, GetRegionWindow());
}

TEST_F(RegionWindowTest, PointsWithTheProgramsOwnRegionPicture)
{
    HCURSOR pointer = reinterpret_cast<HCURSOR>(GetClassLongPtrA(region_, GCLP_HCURSOR));
    const CursorPicture shown = PictureOfCursor(pointer);
    ASSERT_FALSE(shown.Empty());
    // The icon 772 of the program's resources, at the size the window took it.
    const CursorPicture own = PictureOfResource(GetModuleHandleA(NULL), 772, false, shown.width);
    ASSERT_FALSE(own.Empty()) << "icon 772 is not among the program's pictures";
    EXPECT_TRUE(own == shown) << "the window shows another picture";
    EXPECT_EQ(shown.width / 2, shown.hot.x) << "an icon points with its centre";
    EXPECT_EQ(shown.height / 2, shown.hot.y);
    EXPECT_TRUE(PictureOfCursor(LoadCursor(NULL, IDC_CROSS)) != shown) << "not the system's cross";
}

TEST(RegionLabelTest, TextAndPlace)
{
    EXPECT_EQ(CString("Left :   10  Top :   20  Width :  101  Height :   51"), RegionLabelText(RECT{10, 20, 110, 70}));
    const SIZE text = {200, 13};
    struct Case
    {
        RECT rect;
        int textY; // above: top - (13 + 7); below: bottom + 7
    } cases[] = {
        {{100, 300, 400, 500}, 280},
        {{100, 20, 400, 500}, 0},
        {{100, 19, 400, 500}, 507},
        {{100, 0, 400, 60}, 67},
    };
    for (const Case& c : cases)
    {
        const RegionLabelPlace place = PlaceRegionLabel(c.rect, text);
        EXPECT_EQ(c.textY, place.text.y) << c.rect.top;
        EXPECT_EQ(c.rect.left + 10, place.text.x);
        const RECT box = {c.rect.left + 6, c.textY - 4, c.rect.left + 214, c.textY + 17};
        EXPECT_TRUE(EqualRect(&box, &place.box)) << c.rect.top;
    }
}

TEST_F(RegionWindowTest, DraggingDrawsTheFrameAndLabelAndTakesThemBack)
{
    ShowOverGround();
    ASSERT_EQ(kGround, Pixel(400, 300));
    Mouse(WM_LBUTTONDOWN, 200, 300);
    Mouse(WM_MOUSEMOVE, 500, 500);

    // The frame's bars are inverted along the inside of the rectangle.
    for (int x = 220; x < 240; ++x)
        EXPECT_NE(kGround, Pixel(x, 301)) << x;
    EXPECT_NE(kGround, Pixel(499, 400));
    EXPECT_EQ(kGround, Pixel(300, 304));
    EXPECT_EQ(kGround, Pixel(300, 400));
    // The label is white in its box above the rectangle.
    const RECT first = {200, 300, 500, 500};
    const RegionLabelPlace label = PlaceRegionLabel(first, LabelTextSize(first));
    const int labelY = (label.box.top + label.box.bottom) / 2;
    EXPECT_LT(label.box.bottom, 300);
    EXPECT_EQ(RGB(255, 255, 255), Pixel(label.box.left + 3, labelY));

    // A drag that moves the label: the old frame and label are gone.
    Mouse(WM_MOUSEMOVE, 150, 100);
    EXPECT_EQ(kGround, Pixel(400, 499));
    EXPECT_EQ(kGround, Pixel(499, 400));
    EXPECT_EQ(kGround, Pixel(label.box.left + 40, labelY));
    EXPECT_NE(kGround, Pixel(160, 101));
}

TEST_F(RegionWindowTest, TheBoardMovesOntoAnAreaOfAtLeastTheMinimum)
{
    const int selectionBefore = gDisplaySettings.Selection;
    struct Case
    {
        POINT from, to;
        bool moves;
    } cases[] = {
        {{300, 200}, {349, 400}, false},
        {{300, 200}, {500, 249}, false},
        {{350, 250}, {300, 200}, true},
        {{500, 400}, {300, 200}, true},
    };
    for (const Case& c : cases)
    {
        const RECT before = BoardRect();
        ShowOverGround();
        Mouse(WM_LBUTTONDOWN, c.from.x, c.from.y);
        Mouse(WM_MOUSEMOVE, c.to.x, c.to.y);
        Mouse(WM_LBUTTONUP, c.to.x, c.to.y);
        EXPECT_FALSE(IsWindowVisible(region_));
        const RECT now = BoardRect();
        if (!c.moves)
        {
            EXPECT_TRUE(EqualRect(&before, &now)) << c.to.x << "," << c.to.y;
            EXPECT_EQ(selectionBefore, gDisplaySettings.Selection);
            continue;
        }
        const RECT chosen = {300, 200, c.from.x, c.from.y};
        EXPECT_TRUE(EqualRect(&chosen, &now)) << c.from.x << "," << c.from.y;
        EXPECT_EQ(2, gDisplaySettings.Selection);
        EXPECT_EQ(300, gnBoardLeft);
        EXPECT_EQ(200, gnBoardTop);
        EXPECT_EQ(c.from.x - 300, gnBoardWidth);
        EXPECT_EQ(c.from.y - 200, gnBoardHeight);
        EXPECT_EQ(c.from.y, IniGetInt("Display", "Bottom", 0));
    }
}

TEST_F(RegionWindowTest, TheRightButtonCancels)
{
    const RECT before = BoardRect();
    const int selectionBefore = gDisplaySettings.Selection;
    ShowOverGround();
    Mouse(WM_LBUTTONDOWN, 100, 100);
    Mouse(WM_MOUSEMOVE, 600, 500);
    SendMessageA(region_, WM_RBUTTONDOWN, MK_RBUTTON | MK_LBUTTON, MAKELPARAM(600, 500));
    EXPECT_FALSE(IsWindowVisible(region_));
    EXPECT_FALSE(IsRegionWindowShown());
    // The left button's release after the cancel chooses nothing either.
    Mouse(WM_LBUTTONUP, 600, 500);
    const RECT now = BoardRect();
    EXPECT_TRUE(EqualRect(&before, &now));
    EXPECT_EQ(selectionBefore, gDisplaySettings.Selection);
}
