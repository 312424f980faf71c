// The board's cursors on the real board: the tool cursor table by [Cursor]
// Normal, the pen's cursor by the cursor settings (loaded once until forced),
// the round and pen-shaped pointers made from the templates, the large
// cursor's state, and the switch to mouse mode.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "BoardValues.h"
#include "CursorPictures.h"
#include "HeldValues.h"
#include "LargeCursor.h"
#include "RoleFakes.h"
#include "SharedSettings.h"
#include "ToolCursors.h"
#include "Trackers.h"

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace {

POINT HotSpot(HCURSOR cursor)
{
    ICONINFO info = {};
    POINT hot = {-1, -1};
    if (cursor != NULL && GetIconInfo(cursor, &info))
    {
        hot = {static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    return hot;
}

uint32_t DibPixel(COLORREF colour)
{
    return 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

int CountPixels(const CursorBitmap& b, uint32_t value)
{
    int n = 0;
    for (int i = 0; i < b.header.bmWidth * b.header.bmHeight; ++i)
        n += b.bits[i] == value ? 1 : 0;
    return n;
}

class CursorsTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        held_.Hold(gnCursorHide).Hold(gnCursorBig).Hold(gnCursorNormal).Hold(gnCursorDirection).Hold(BoardCurrentPen);
        StartMainDialog();
        gBoardStart.cursorKind = 0;
        gnCursorHide = gnCursorBig = gnCursorNormal = gnCursorDirection = 0;
        dlg_->m_nCurrentPenIndex = 0;
        gnSettingSlots[SLOT_PEN_COLOR] = RGB(0, 0, 255);
        gnSettingSlots[SLOT_PEN_WIDTH] = 3;
    }
    void TearDown() override
    {
        held_.PutBack();
        SetToolType(0);
        BoardTest::TearDown();
    }
    HeldValues held_;
};

TEST_F(CursorsTest, ToolCursorTableByTheNormalSetting)
{
    HINSTANCE self = GetModuleHandleA(NULL);
    LoadToolCursorsAsIcons(self);
    EXPECT_TRUE(gbToolIconsLoaded);
    EXPECT_FALSE(gbToolCursorsLoaded);
    for (int slot = 1; slot <= kToolCursorSlots; ++slot)
        EXPECT_NE(nullptr, ghToolCursors[slot]) << "icon slot " << slot;

    // Each slot shows its own resource's picture.
    for (int slot = 1; slot <= kToolCursorSlots; ++slot)
    {
        const CursorPicture shown = PictureOfCursor(ghToolCursors[slot]);
        EXPECT_TRUE(shown == PictureOfResource(self, ToolCursorIconId(slot), false, shown.width))
            << "icon slot " << slot;
    }

    LoadToolCursorsAsCursors(self);
    EXPECT_FALSE(gbToolIconsLoaded);
    EXPECT_TRUE(gbToolCursorsLoaded);
    for (int slot = 1; slot <= 12; ++slot)
    {
        const CursorPicture shown = PictureOfCursor(ghToolCursors[slot]);
        ASSERT_FALSE(shown.Empty()) << "cursor slot " << slot;
        EXPECT_TRUE(shown == PictureOfResource(self, ToolCursorResourceId(slot), true, shown.width))
            << "cursor slot " << slot;
    }
    // Slot 12's cursor 629 shares its id with an icon of another picture.
    EXPECT_TRUE(PictureOfCursor(ghToolCursors[12]) != PictureOfResource(self, 629, false, 32));
    for (int slot = 13; slot <= kToolCursorSlots; ++slot)
        EXPECT_EQ(nullptr, ghToolCursors[slot]) << "cursor slot " << slot;
    // The placing cursor of the figure tools points where it places.
    EXPECT_EQ(16, HotSpot(ghToolCursors[9]).x);

    FreeToolCursorTable();
    EXPECT_FALSE(gbToolCursorsLoaded);
    EXPECT_EQ(nullptr, ghToolCursors[1]);
}

TEST_F(CursorsTest, PenCursorIsLoadedOnceUntilForced)
{
    SetToolCursor(0, FALSE);
    HCURSOR first = ghCurrentToolCursor;
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, GetCursor());
    const int icon = gnCurrentToolIconId;
    EXPECT_NE(0, icon);

    SetCursor(NULL);
    SetToolCursor(0, FALSE);
    EXPECT_EQ(first, ghCurrentToolCursor);
    EXPECT_EQ(first, GetCursor());

    SetToolCursor(0, TRUE);
    EXPECT_NE(nullptr, ghCurrentToolCursor);
    EXPECT_EQ(icon, gnCurrentToolIconId);

    // The pointer with the tip upper left is another picture.
    gnCursorDirection = 1;
    SetToolCursor(0, FALSE);
    EXPECT_NE(icon, gnCurrentToolIconId);

    // Hidden: no cursor at all.
    gnCursorHide = 1;
    SetPenCursor();
    EXPECT_EQ(nullptr, GetCursor());
}

TEST_F(CursorsTest, CursorSwitchesChooseThePicture)
{
    HINSTANCE self = GetModuleHandleA(NULL);
    const struct
    {
        int big, normal, direction;
        int resource; // the plain pointer loaded, 0 for the pen's icon
        bool bigAfter;
        bool largeList;
    } cases[] = {
        {0, 0, 0, 0, false, false},
        {0, 1, 0, 1180, false, false},
        {0, 1, 1, 1028, false, false},
        // The plain pointer and the large image do not go together.
        {1, 1, 0, 1180, false, false},
        {1, 0, 0, 0, true, true},
    };
    for (const auto& c : cases)
    {
        FreeLargeCursor();
        gnCursorBig = c.big;
        gnCursorNormal = c.normal;
        gnCursorDirection = c.direction;
        SetToolCursor(0, TRUE);
        HCURSOR set = ghCurrentToolCursor;
        ASSERT_NE(nullptr, set) << c.big << c.normal << c.direction;
        EXPECT_EQ(c.bigAfter, gnCursorBig != 0) << c.big << c.normal << c.direction;
        EXPECT_EQ(c.largeList, ghLargeCursorList != NULL) << c.big << c.normal << c.direction;
        if (c.resource != 0)
        {
            HCURSOR expected = static_cast<HCURSOR>(
                LoadImageA(self, MAKEINTRESOURCEA(c.resource), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
            EXPECT_EQ(HotSpot(expected).x, HotSpot(set).x) << c.resource;
            EXPECT_EQ(HotSpot(expected).y, HotSpot(set).y) << c.resource;
            DestroyCursor(expected);
        }
    }
    // With the large image the small cursor is a dot and the list holds the
    // pen's large picture at 96 pixels.
    ASSERT_NE(nullptr, ghLargeCursorList);
    EXPECT_EQ(1, ImageList_GetImageCount(ghLargeCursorList));
    int cx = 0, cy = 0;
    ImageList_GetIconSize(ghLargeCursorList, &cx, &cy);
    EXPECT_EQ(96, cx);
    EXPECT_EQ(96, cy);
}

TEST_F(CursorsTest, RoundPointerFollowsColourAndWidth)
{
    gBoardStart.cursorKind = 10;
    gBoardStart.penCursorForm = 2;
    // The board's pen, as the pen command or a tool such as measuring sets it.
    const COLORREF colour = RGB(10, 200, 30);
    BoardCurrentPen.color = colour;
    BoardCurrentPen.width = 20;
    SetToolCursor(0, TRUE);
    ASSERT_NE(nullptr, gPenTemplateB.cursor);
    EXPECT_EQ(gPenTemplateB.cursor, ghCurrentToolCursor);
    EXPECT_EQ(15, HotSpot(ghCurrentToolCursor).x);
    EXPECT_EQ(15, HotSpot(ghCurrentToolCursor).y);
    const int wide = CountPixels(gPenTemplateB, DibPixel(colour));
    EXPECT_EQ(32 * 32 - wide, CountPixels(gPenTemplateB, 0)) << "every other pixel is transparent";

    // Width 9 gives the same 12-pixel dot; width 1 a smaller one.
    EXPECT_EQ(12, PenCursorDiscSize(20));
    CreateColoredPenCursor(colour, 9);
    EXPECT_EQ(wide, CountPixels(gPenTemplateB, DibPixel(colour)));
    CreateColoredPenCursor(colour, 1);
    const int narrow = CountPixels(gPenTemplateB, DibPixel(colour));
    EXPECT_GT(narrow, 4);
    EXPECT_LT(narrow, wide);

    // Another colour only rewrites the bits.
    CreateColoredPenCursor(RGB(255, 0, 0), 1);
    EXPECT_EQ(narrow, CountPixels(gPenTemplateB, DibPixel(RGB(255, 0, 0))));
    gBoardStart.penCursorForm = 2;
}

TEST_F(CursorsTest, PenShapedPointerTakesThePenColour)
{
    gBoardStart.cursorKind = 10;
    gBoardStart.penCursorForm = 1;
    const COLORREF colours[] = {RGB(0, 0, 255), RGB(0, 0, 0), RGB(0, 160, 0)};
    for (COLORREF colour : colours)
    {
        BoardCurrentPen.color = colour;
        SetToolCursor(0, TRUE);
        ASSERT_NE(nullptr, gPenTemplateA.cursor);
        EXPECT_EQ(gPenTemplateA.cursor, ghCurrentToolCursor);
        EXPECT_EQ(14, HotSpot(ghCurrentToolCursor).x);
        EXPECT_EQ(17, HotSpot(ghCurrentToolCursor).y);
        const uint32_t body = gPenTemplateA.bits[7 * gPenTemplateA.header.bmWidth + 24];
        EXPECT_EQ(DibPixel(colour) & 0xFFFFFF, body & 0xFFFFFF) << std::hex << colour;
        EXPECT_EQ(0xFF000000u, body & 0xFF000000u) << "the body stays opaque";
        EXPECT_GT(CountPixels(gPenTemplateA, DibPixel(colour)), 40);
    }
    gBoardStart.penCursorForm = 2;
}

TEST_F(CursorsTest, LargeCursorFollowsOnlyThePenWithBigOnAndHideOff)
{
    SetToolType(ToolPen);
    gnCursorBig = 1;
    SetToolCursor(0, TRUE);
    ASSERT_NE(nullptr, ghLargeCursorList);
    SetCursor(ghCurrentToolCursor);

    FollowLargeCursor();
    EXPECT_TRUE(gbLargeCursorShown);
    FollowLargeCursor();
    EXPECT_TRUE(gbLargeCursorShown);
    HideLargeCursorImage();
    EXPECT_FALSE(gbLargeCursorShown);
    EXPECT_TRUE(gbLargeCursorWanted);

    // Hidden cursor, the eraser end, another tool: the image goes.
    const std::function<void()> offs[] = {
        [] { gnCursorHide = 1; },
        [] { gnTabletCursor = 2; },
        [] { SetToolType(205); },
    };
    for (const auto& off : offs)
    {
        FollowLargeCursor();
        ASSERT_TRUE(gbLargeCursorShown);
        off();
        FollowLargeCursor();
        EXPECT_FALSE(gbLargeCursorShown);
        gnCursorHide = 0;
        gnTabletCursor = 0;
        SetToolType(ToolPen);
    }

    StopLargeCursor();
    EXPECT_FALSE(gbLargeCursorWanted);
    FollowLargeCursor();
    EXPECT_FALSE(gbLargeCursorShown) << "stopped: not shown again until asked";

    // A stroke switched Big off; the timer puts it back and shows the image.
    gnCursorBig = 0;
    gbLargeCursorStrokeOff = 1;
    RestartLargeCursorTimer(10);
    OnLargeCursorTimer(ghAnnWnd);
    EXPECT_EQ(1, gnCursorBig);
    EXPECT_FALSE(gbLargeCursorStrokeOff);
    EXPECT_TRUE(gbLargeCursorWanted);
    EXPECT_FALSE(KillTimer(ghAnnWnd, TIMER_ANN_LARGE_CURSOR)) << "one-shot";
    StopLargeCursor();
}

TEST_F(CursorsTest, MissingLargeIconLeavesNoImage)
{
    LoadLargeCursorImage(9999);
    EXPECT_EQ(nullptr, ghLargeCursorList);
    EXPECT_EQ(9999, gnLargeCursorIconId);
    SetToolType(ToolPen);
    gnCursorBig = 1;
    ShowLargeCursor();
    FollowLargeCursor();
    EXPECT_FALSE(gbLargeCursorShown);
    // A negative id reloads the remembered one.
    LoadLargeCursorImage(551);
    LoadLargeCursorImage(-1);
    EXPECT_NE(nullptr, ghLargeCursorList);
    EXPECT_EQ(551, gnLargeCursorIconId);
}

TEST_F(CursorsTest, ShowHelpersPauseTheLargeCursor)
{
    HWND tool = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 0, 0, 20, 20, NULL, NULL, NULL, NULL);
    gbLargeCursorWanted = 1;
    BringWindowTopMost(tool);
    EXPECT_TRUE(GetWindowLongA(tool, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(IsWindowVisible(tool));
    EXPECT_FALSE(gbLargeCursorWanted);
    EXPECT_TRUE(KillTimer(ghAnnWnd, TIMER_ANN_LARGE_CURSOR));
    DropWindowTopMost(tool);
    EXPECT_FALSE(GetWindowLongA(tool, GWL_EXSTYLE) & WS_EX_TOPMOST);
    ShowToolWindow(tool, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(tool));
    EXPECT_TRUE(KillTimer(ghAnnWnd, TIMER_ANN_LARGE_CURSOR));
    DestroyWindow(tool);
}

TEST_F(CursorsTest, SwitchToMouseModeHidesTheBoardWithTheButtonPressed)
{
    struct Toolbar : NullToolbarWindow
    {
        std::vector<std::string> pressed;
        int PressButtonByName(const char* keyword) override
        {
            pressed.push_back(keyword);
            return 0;
        }
    };
    Registered<Toolbar> toolbar;
    ShowWindow(ghAnnWnd, SW_SHOWNA);
    Roles::Controller().SwitchToMouseMode();
    EXPECT_FALSE(IsWindowVisible(ghAnnWnd));
    EXPECT_EQ(std::vector<std::string>{"MouseMode"}, toolbar.pressed);
}

} // namespace
