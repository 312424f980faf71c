// The pen on the real board window: mouse messages through the dispatcher
// into strokes on the page they belong to, with their undo step, the Shift
// and Ctrl locks, temporary ink and its fade, and the slide-show cases.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "BoardValues.h"
#include "CanvasFigurePage.h"
#include "FigureRecord.h"
#include "InkStroke.h"
#include "PageTurning.h"
#include "PointerDispatch.h"
#include "UndoHistory.h"

#include <algorithm>
#include <vector>

namespace {

struct Drag
{
    std::vector<POINT> path; // press, moves, release
    int keys = 0;            // MK_SHIFT, MK_CONTROL held throughout
};

void Send(UINT message, int keys, POINT pt)
{
    SendMessageA(ghAnnWnd, message, static_cast<WPARAM>(keys), MAKELPARAM(pt.x, pt.y));
}

void DragPen(const Drag& drag)
{
    Send(WM_LBUTTONDOWN, MK_LBUTTON | drag.keys, drag.path.front());
    for (size_t i = 1; i + 1 < drag.path.size(); ++i)
        Send(WM_MOUSEMOVE, MK_LBUTTON | drag.keys, drag.path[i]);
    Send(WM_LBUTTONUP, drag.keys, drag.path.back());
}

std::vector<POINT> PointsOf(const CInkStroke* stroke)
{
    std::vector<POINT> points;
    if (stroke == nullptr)
        return points;
    for (int i = 0; i < stroke->GetPointCount(); ++i)
        points.push_back({stroke->GetPoints()[i].x, stroke->GetPoints()[i].y});
    return points;
}

} // namespace

class PenStrokeTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        Settings({{"Mode.Transboard", "0"}, {"Pen.Pen1", "0"}, {"Size.Pen1", "3"}, {"Color.Pen1", "255"}});
        StartMainDialog();
        ASSERT_EQ(WhiteBoard, GetBoardMode());
        ASSERT_EQ(ToolPen, GetToolType());
        BoardPointerState.lastMove = {-1, -1};
    }

    void UsePenKind(int kind) { SendAnnCommand(ID_FN_PEN_KIND, 0, kind); }
    CTbDlg& Toolbar() { return *dlg_->m_pTbDlg; }
};

TEST_F(PenStrokeTest, DragAddsOneStrokeWithOneUndoStep)
{
    EXPECT_EQ(3, BoardCurrentPen.width);
    EXPECT_EQ(255u, BoardCurrentPen.color);
    const int before = undoWriteIndex;
    DragPen({{{100, 100}, {140, 120}, {180, 140}, {200, 150}}});

    CInkStrokePage* ink = gpPageDataManager->m_pInk;
    ASSERT_EQ(1, ink->GetCount(1));
    const std::vector<POINT> points = PointsOf(ink->GetStroke(1, 0));
    ASSERT_EQ(4u, points.size());
    EXPECT_EQ(100, points[0].x);
    EXPECT_EQ(150, points[3].y);

    EXPECT_EQ(NextUndoIndex(before), undoWriteIndex);
    EXPECT_EQ(ToolPen, undoRing[before].opCode);
    EXPECT_STREQ("インク", undoRing[before].name);
    EXPECT_EQ(0, undoRing[before].value);
    EXPECT_EQ(0, BoardPointerState.buttonState);
    EXPECT_EQ(0, BoardPointerState.pointerDown);

    // The second stroke's step names its own index.
    const int second = undoWriteIndex;
    DragPen({{{300, 300}, {320, 330}, {340, 360}}});
    EXPECT_EQ(2, ink->GetCount(1));
    EXPECT_EQ(1, undoRing[second].value);
}

TEST_F(PenStrokeTest, ShiftAndCtrlLockTheLineAndLetItGo)
{
    struct Case
    {
        const char* what;
        int keys;
        bool sameY;
        bool sameX;
    };
    for (const Case& c :
         {Case{"Shift: horizontal", MK_SHIFT, true, false}, Case{"Ctrl: vertical", MK_CONTROL, false, true}})
    {
        DragPen({{{100, 100}, {130, 140}, {160, 170}, {190, 220}}, c.keys});
        CInkStrokePage* ink = gpPageDataManager->m_pInk;
        const std::vector<POINT> points = PointsOf(ink->GetStroke(1, ink->GetCount(1) - 1));
        ASSERT_EQ(4u, points.size()) << c.what;
        for (const POINT& p : points)
        {
            if (c.sameY)
            {
                EXPECT_EQ(100, p.y) << c.what;
            }
            if (c.sameX)
            {
                EXPECT_EQ(100, p.x) << c.what;
            }
        }
    }

    // Shift let go mid-stroke: y follows the pointer again.
    Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, {100, 400});
    Send(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, {150, 450});
    Send(WM_MOUSEMOVE, MK_LBUTTON, {200, 480});
    Send(WM_LBUTTONUP, 0, {220, 490});
    CInkStrokePage* ink = gpPageDataManager->m_pInk;
    const std::vector<POINT> points = PointsOf(ink->GetStroke(1, ink->GetCount(1) - 1));
    ASSERT_EQ(4u, points.size());
    EXPECT_EQ(400, points[1].y);
    EXPECT_EQ(480, points[2].y);
}

TEST_F(PenStrokeTest, PressWhilePressedAndSmallMovesOfOtherTools)
{
    Send(WM_LBUTTONDOWN, MK_LBUTTON, {50, 50});
    Send(WM_LBUTTONDOWN, MK_LBUTTON, {400, 400});
    Send(WM_MOUSEMOVE, MK_LBUTTON, {60, 60});
    Send(WM_LBUTTONUP, 0, {70, 70});
    CInkStrokePage* ink = gpPageDataManager->m_pInk;
    ASSERT_EQ(1, ink->GetCount(1));
    const std::vector<POINT> points = PointsOf(ink->GetStroke(1, 0));
    ASSERT_EQ(3u, points.size());
    EXPECT_EQ(50, points[0].x);

    // The pen takes every move; another tool drops moves under 2 px.
    Send(WM_MOUSEMOVE, 0, {500, 500});
    Send(WM_MOUSEMOVE, 0, {501, 501});
    EXPECT_EQ(501, BoardPointerState.lastMove.x);
    SetToolType(209);
    Send(WM_MOUSEMOVE, 0, {502, 502});
    EXPECT_EQ(501, BoardPointerState.lastMove.x);
    Send(WM_MOUSEMOVE, 0, {504, 501});
    EXPECT_EQ(504, BoardPointerState.lastMove.x);
}

TEST_F(PenStrokeTest, TemporaryInkHasNoUndoStepAndFadesAfterTheDelay)
{
    UsePenKind(2);
    Toolbar().m_nTempInkFadeDelay = 50;
    const int before = undoWriteIndex;
    DragPen({{{100, 100}, {150, 150}, {200, 200}}});
    EXPECT_EQ(0, CountLiveStrokes(gpPageDataManager->m_pInk, 1));
    EXPECT_EQ(1, CountLiveStrokes(gpTempInkPage, 1));
    EXPECT_EQ(before, undoWriteIndex);
    EXPECT_EQ(1, BoardPointerState.fadePendingMain);

    PumpMessagesUntil([] { return !BoardPointerState.fadePendingMain; }, kStateWaitMs, "the temporary ink to fade");
    EXPECT_EQ(0, BoardPointerState.fadePendingMain);
    EXPECT_EQ(0, CountLiveStrokes(gpTempInkPage, 1));
    // Faded ink is freed, not only hidden.
    EXPECT_EQ(0, gpTempInkPage->GetCount(1));
}

// The recognising pen's ink fades into the figure it was recognised as (a
// rectangle as a path figure of the rectangle's outline), in the pen's
// colour and width, with the figure's one undo step.
TEST_F(PenStrokeTest, RecognisingPenTurnsItsInkIntoAFigureOfThePensColourAndWidth)
{
    struct Case
    {
        const char* what;
        std::vector<POINT> path;
        int tag;
        int widthAt;
    };
    std::vector<POINT> line, rectangle;
    for (int i = 0; i <= 30; ++i)
        line.push_back({200 + 10 * i, 300 + i});
    for (int i = 0; i <= 20; ++i)
        rectangle.push_back({200 + 15 * i, 200});
    for (int i = 0; i <= 10; ++i)
        rectangle.push_back({500, 200 + 15 * i});
    for (int i = 0; i <= 20; ++i)
        rectangle.push_back({500 - 15 * i, 350});
    for (int i = 0; i <= 10; ++i)
        rectangle.push_back({200, 350 - 15 * i});
    const Case cases[] = {{"line", line, DbsCIDLine, FIG_LINE_WIDTH},
                          {"rectangle", rectangle, FigurePath, FIG_RECT_WIDTH}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UsePenKind(14);
        Toolbar().m_nTempInkFadeDelay = 30;
        CCanvasFigurePage* figures = gpPageDataManager->m_pFigures;
        const int figuresBefore = std::max(0, figures->GetCount(1));
        const int undoBefore = undoWriteIndex;
        DragPen({c.path});
        EXPECT_EQ(1, CountLiveStrokes(gpTempInkPage, 1));

        PumpMessagesUntil([] { return !BoardPointerState.fadePendingMain; }, kStateWaitMs, "the ink to fade");
        EXPECT_EQ(0, CountLiveStrokes(gpTempInkPage, 1));
        ASSERT_EQ(figuresBefore + 1, figures->GetCount(1));
        const PageRecord& r = figures->GetFigure(1, figuresBefore)->GetRecord();
        EXPECT_EQ(c.tag, r.GetTag());
        EXPECT_EQ(255u, r.GetU32(FIG_COLOUR));
        EXPECT_EQ(3, r.GetS16(c.widthAt));
        EXPECT_EQ(undoBefore + 1, undoWriteIndex);
        if (c.tag == FigurePath)
        {
            // The rectangle's outline: its corner is on the figure, which an
            // ellipse's or a triangle's would not be.
            const CCanvasFigure* f = figures->GetFigure(1, figuresBefore);
            EXPECT_NE(0, figures->HitTest(1, f->m_nBounds[0] + 1, f->m_nBounds[1] + 1, 0, 6, 0, 0, 0));
        }
    }
}

TEST_F(PenStrokeTest, SlideShowStrokesLandOnTheSlidePageWithoutAMainBoardUndoStep)
{
    Toolbar().m_nTempInkFadeDelay = 0;
    Toolbar().m_nToolbarState = 2;
    gnSlidePageNumber = 3;
    const int before = undoWriteIndex;
    DragPen({{{100, 100}, {150, 150}, {200, 200}}});
    EXPECT_EQ(1, gpSlidePageDataManager->m_pInk->GetCount(3));
    EXPECT_EQ(0, CountLiveStrokes(gpPageDataManager->m_pInk, 1));
    EXPECT_EQ(before, undoWriteIndex);

    // The slide moves on mid-stroke: the stroke closes on its own slide and
    // the slide number comes back to it.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, {300, 300});
    Send(WM_MOUSEMOVE, MK_LBUTTON, {320, 320});
    gnSlidePageNumber = 4;
    Send(WM_MOUSEMOVE, MK_LBUTTON, {340, 340});
    EXPECT_EQ(3, gnSlidePageNumber);
    EXPECT_EQ(2, gpSlidePageDataManager->m_pInk->GetCount(3));
    EXPECT_TRUE(PointsOf(gpSlidePageDataManager->m_pInk->GetCurrentStroke(4)).empty());
    Send(WM_LBUTTONUP, 0, {340, 340});
    EXPECT_EQ(2, gpSlidePageDataManager->m_pInk->GetCount(3));

    // The recognising pen draws nothing in the slide show.
    UsePenKind(14);
    DragPen({{{100, 500}, {150, 550}, {200, 600}}});
    EXPECT_EQ(0, CountLiveStrokes(gpTempInkPage, 3));
    Toolbar().m_nToolbarState = 1;
    gnSlidePageNumber = 1;
}

TEST_F(PenStrokeTest, TapOfATemporaryPenInTheSlideShowClicksTheSlide)
{
    Toolbar().m_nToolbarState = 2;
    Toolbar().m_nTempInkFadeDelay = 5000;
    gnSlidePageNumber = 2;
    UsePenKind(2);
    // A short stroke without Shift stays and waits for its fade.
    DragPen({{{100, 100}, {101, 101}}});
    EXPECT_EQ(1, CountLiveStrokes(gpTempInkPage, 2));
    EXPECT_EQ(1, BoardPointerState.fadePendingSlide);

    // With Shift held it is a tap: the slide's temporary ink goes and the
    // main dialog clicks the slide show 300 ms later.
    DragPen({{{200, 200}, {200, 200}}, MK_SHIFT});
    EXPECT_EQ(0, CountLiveStrokes(gpTempInkPage, 2));
    EXPECT_EQ(0, BoardPointerState.fadePendingSlide);
    EXPECT_TRUE(KillTimer(dlg_->GetSafeHwnd(), TIMER_DLG_SLIDE_CLICK));
    Toolbar().m_nToolbarState = 1;
    gnSlidePageNumber = 1;
}
