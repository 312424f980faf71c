// The screen-area tools on the real board: the area eraser's rectangle for
// every drag direction and scroll position with its one undo step, zoom-in's
// rules and its message outside the whiteboard, the hand's grid steps, and
// the capture for mail on the clipboard.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "EraseStamp.h"
#include "ImageProcess.h"
#include "InkStroke.h"
#include "PointerDispatch.h"
#include "RoleFakes.h"
#include "ScreenAreaTools.h"
#include "UndoHistory.h"
#include "ViewState.h"

#include <string>
#include <vector>

namespace {

void Send(UINT message, int keys, POINT pt)
{
    SendMessageA(ghAnnWnd, message, static_cast<WPARAM>(keys), MAKELPARAM(pt.x, pt.y));
}

void Drag(std::vector<POINT> path)
{
    Send(WM_LBUTTONDOWN, MK_LBUTTON, path.front());
    for (size_t i = 1; i + 1 < path.size(); ++i)
        Send(WM_MOUSEMOVE, MK_LBUTTON, path[i]);
    Send(WM_LBUTTONUP, 0, path.back());
    BoardPointerState.lastMove = {-1, -1};
}

// Which points of the stroke are erased, as a string of 'x' and '.'.
std::string ErasedMarks(const CInkStroke* s)
{
    std::string marks;
    for (int i = 0; i < s->GetPointCount(); ++i)
        marks += s->GetPoints()[i].erased != 0 ? 'x' : '.';
    return marks;
}

void WINAPI NoWait(DWORD) {}

} // namespace

TEST(ScreenAreaGeometry, AreaEraseRectIsTheSameForEveryDragDirection)
{
    const RECT forward = AreaEraseRect({10, 20}, {110, 70}, 0, 0);
    EXPECT_EQ(10, forward.left);
    EXPECT_EQ(20, forward.top);
    EXPECT_EQ(111, forward.right) << "one past the larger x";
    EXPECT_EQ(71, forward.bottom);
    for (const auto& corners :
         {std::pair<POINT, POINT>{{110, 70}, {10, 20}}, {{10, 70}, {110, 20}}, {{110, 20}, {10, 70}}})
    {
        const RECT r = AreaEraseRect(corners.first, corners.second, 0, 0);
        EXPECT_TRUE(EqualRect(&forward, &r)) << corners.first.x << "," << corners.first.y;
    }
    const RECT scrolled = AreaEraseRect({110, 70}, {10, 20}, 5, 300);
    EXPECT_EQ(15, scrolled.left);
    EXPECT_EQ(371, scrolled.bottom);
}

TEST(ScreenAreaGeometry, ZoomInNeverGoesAboveTwoHundred)
{
    struct Case
    {
        int dx, dy, zoom;
    } cases[] = {
        {3, 300, 200},                     // 3 px or less on a side: the default
        {300, 2, 200},    {640, 512, 200}, // half the area
        {128, 102, 200},                   // a tenth: the fit would be 1000
        {1000, 900, 114},                  // the smaller of 128 and 113.8, rounded
        {1920, 1536, 67},                  // larger than the area: below 100 (the zoom clamps it)
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.zoom, ZoomInPercent(500, 400, 500 + c.dx, 400 - c.dy, 1280, 1024)) << c.dx << " x " << c.dy;
}

class ScreenAreaToolsTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        Settings({{"Mode.Transboard", "0"}, {"Pen.Pen1", "0"}, {"Size.Pen1", "6"}, {"Color.Pen1", "255"}});
        StartMainDialog();
        ASSERT_EQ(WhiteBoard, GetBoardMode());
        Roles::SetPrompts(&prompts_);
        BoardPointerState.lastMove = {-1, -1};
        ResetUndoHistory();
        gnEraseStamp = 3;
    }
    void TearDown() override
    {
        Roles::SetPrompts(nullptr);
        gnGraphPaper = 0;
        gnGraphPaperAttach = 0;
        gpfnCaptureWait = ::Sleep;
        BoardTest::TearDown();
    }

    // A pen line at page row y from x 100 to 300, a point every 50 px.
    CInkStroke* Line(int y)
    {
        SendAnnCommand(ID_FN_PEN, 6, RGB(255, 0, 0));
        Drag({{100, y - gnScrollY},
              {150, y - gnScrollY},
              {200, y - gnScrollY},
              {250, y - gnScrollY},
              {300, y - gnScrollY}});
        CInkStrokePage* ink = gpPageDataManager->m_pInk;
        return ink->GetStroke(GetPageNumber(), ink->GetCount(GetPageNumber()) - 1);
    }

    FakePrompts prompts_;
};

TEST_F(ScreenAreaToolsTest, AreaEraserErasesTheSameAreaForReversedDragsAndScrolledPages)
{
    struct Case
    {
        POINT from, to;
        int scrollY;
    } cases[] = {
        {{140, 170}, {260, 230}, 0},
        {{260, 230}, {140, 170}, 0},
        {{260, 130}, {140, 70}, 100}, // the page scrolled by 100: the same page area
        {{140, 70}, {260, 130}, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from.x);
        gpPageDataManager->ScrollTo(GetPageNumber(), 0, 0, 0);
        CInkStroke* s = Line(200);
        ASSERT_NE(nullptr, s);
        gpPageDataManager->ScrollTo(GetPageNumber(), 0, c.scrollY, 0);
        SendAnnCommand(ID_FN_AREA_ERASER, 0, 0);
        ASSERT_EQ(ToolAreaEraser, GetToolType());
        const int write = undoWriteIndex;
        const int stamp = gnEraseStamp;
        Drag({c.from, {(c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2}, c.to});
        EXPECT_EQ(".xxx.", ErasedMarks(s));
        ASSERT_EQ(NextUndoIndex(write), undoWriteIndex) << "one step for the drag";
        EXPECT_EQ(ToolEraser, undoRing[write].opCode);
        EXPECT_STREQ("消しゴム", undoRing[write].name);
        EXPECT_EQ(stamp, undoRing[write].value);
        EXPECT_EQ(stamp + 1, gnEraseStamp);
        UndoGroup();
        EXPECT_EQ(".....", ErasedMarks(s));
        gpPageDataManager->m_pInk->RemoveAllStrokes();
        ResetUndoHistory();
    }
}

TEST_F(ScreenAreaToolsTest, ZoomInZoomsTheWhiteboardAndGoesBackToThePen)
{
    struct Case
    {
        POINT from, to;
        int zoom;
    } cases[] = {
        {{400, 400}, {402, 500}, 200},
        {{100, 100}, {100 + gnBoardWidth / 10, 100 + gnBoardHeight / 10}, 200},
        {{0, 0}, {gnBoardWidth - 1, gnBoardHeight - 1}, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.to.x);
        gpPageDataManager->ResetZoom();
        SendAnnCommand(ID_FN_ZOOM_IN, 0, 0);
        ASSERT_EQ(ToolZoomIn, GetToolType());
        Drag({c.from, {(c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2}, c.to});
        EXPECT_EQ(c.zoom, gnZoomPercent);
        EXPECT_EQ(ToolPen, GetToolType());
    }
    EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(ScreenAreaToolsTest, ZoomInOutsideTheWhiteboardSaysSoAndLeavesTheView)
{
    // The command chooses the tool only on the whiteboard.
    SendAnnCommand(ID_FN_BOARD_MODE, TransBoard, 0);
    SendAnnCommand(ID_FN_ZOOM_IN, 0, 0);
    EXPECT_NE(ToolZoomIn, GetToolType());
    // A tool chosen before the board changed still says why it does nothing.
    SetToolType(ToolZoomIn);
    const int scrollX = gnScrollX, scrollY = gnScrollY;
    Drag({{100, 100}, {150, 130}, {200, 160}});
    ASSERT_EQ(1u, prompts_.messages.size());
    EXPECT_EQ(kZoomInWhiteboardOnly, prompts_.messages[0]);
    EXPECT_EQ(100, gnZoomPercent);
    EXPECT_EQ(scrollX, gnScrollX);
    EXPECT_EQ(scrollY, gnScrollY);
}

TEST_F(ScreenAreaToolsTest, HandScrollsInGridStepsAndSmallMovesAddUp)
{
    gnGraphPaper = 20;
    gnGraphPaperAttach = 1;
    gpPageDataManager->ScrollTo(GetPageNumber(), 0, 0, 0);
    SendAnnCommand(ID_FN_MOVE, 0, 0);
    ASSERT_EQ(ToolMove, GetToolType());
    struct Step
    {
        POINT to;
        int scrollX, scrollY;
    } steps[] = {
        {{310, 300}, 0, 0},    // under one step: nothing yet
        {{325, 300}, -20, 0},  // 25 px: one step, the rest kept
        {{335, 300}, -20, 0},  // 15 px from the moved anchor at 320
        {{341, 300}, -40, 0},  // 21 px from 320: the second step
        {{341, 259}, -40, 40}, // up 41 px: two steps
    };
    Send(WM_LBUTTONDOWN, MK_LBUTTON, {300, 300});
    EXPECT_EQ(1, BoardPointerState.busy);
    for (const Step& s : steps)
    {
        Send(WM_MOUSEMOVE, MK_LBUTTON, s.to);
        EXPECT_EQ(s.scrollX, gnScrollX) << s.to.x << "," << s.to.y;
        EXPECT_EQ(s.scrollY, gnScrollY) << s.to.x << "," << s.to.y;
    }
    Send(WM_LBUTTONUP, 0, {341, 259});
    EXPECT_EQ(0, BoardPointerState.busy);

    // Without the grid every pixel counts.
    gnGraphPaperAttach = 0;
    BoardPointerState.lastMove = {-1, -1};
    Drag({{300, 300}, {307, 303}, {307, 303}});
    EXPECT_EQ(-47, gnScrollX);
    EXPECT_EQ(37, gnScrollY);
}

TEST_F(ScreenAreaToolsTest, CaptureForMailPutsTheRectangleOnTheClipboard)
{
    gpfnCaptureWait = NoWait;
    Line(200);
    SendAnnCommand(ID_FN_CUT_MAIL, 0, 0);
    ASSERT_EQ(ToolCutMail, GetToolType());
    EXPECT_EQ(1, GetMailCutFlag());
    ASSERT_TRUE(OpenClipboard(NULL));
    EmptyClipboard();
    CloseClipboard();

    // Dragged from bottom-right to top-left.
    Drag({{300, 260}, {200, 200}, {90, 180}});
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    ASSERT_TRUE(OpenClipboard(NULL));
    HANDLE data = GetClipboardData(CF_DIB);
    ASSERT_NE(nullptr, data);
    const BITMAPINFOHEADER* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
    ASSERT_NE(nullptr, header);
    EXPECT_EQ(210, header->biWidth);
    EXPECT_EQ(80, header->biHeight < 0 ? -header->biHeight : header->biHeight);
    GlobalUnlock(data);
    EmptyClipboard();
    CloseClipboard();

    // Under 15 px one way: nothing is taken.
    Drag({{100, 100}, {150, 105}, {200, 110}});
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
}
