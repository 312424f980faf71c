// Mouse mode's window and the movie sheet's input-capture windows on the
// real board: which exist, their styles and alpha, what the mouse-mode
// window shows over the desktop, and the pointer calls the capture windows
// hand to the dispatchers.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "MouseWnd.h"
#include "PointerDispatch.h"
#include "ToolCursors.h"
#include "TransparentWnd.h"

#include <vector>

namespace {

const COLORREF kInk = RGB(255, 0, 0);
const COLORREF kDesktop = RGB(0, 160, 0);

void Send(HWND hwnd, UINT message, int keys, int x, int y)
{
    SendMessageA(hwnd, message, static_cast<WPARAM>(keys), MAKELPARAM(x, y));
}

bool IsTopmost(HWND hwnd)
{
    return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// A plain window of one colour standing for the desktop under the board.
class DesktopStandIn
{
public:
    explicit DesktopStandIn(const RECT& area)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.hbrBackground = brush_;
        wc.lpszClassName = "VxTestDesktopStandIn";
        RegisterClassA(&wc);
        hwnd_ = CreateWindowExA(WS_EX_TOOLWINDOW, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, area.left, area.top,
                                area.right - area.left, area.bottom - area.top, NULL, NULL, wc.hInstance, NULL);
        UpdateWindow(hwnd_);
    }
    ~DesktopStandIn()
    {
        DestroyWindow(hwnd_);
        DeleteObject(brush_);
    }
    DesktopStandIn(const DesktopStandIn&) = delete;
    DesktopStandIn& operator=(const DesktopStandIn&) = delete;

private:
    HBRUSH brush_ = CreateSolidBrush(kDesktop);
    HWND hwnd_ = NULL;
};

COLORREF ScreenPixel(int x, int y)
{
    HDC screen = GetDC(NULL);
    const COLORREF c = GetPixel(screen, x, y);
    ReleaseDC(NULL, screen);
    return c;
}

} // namespace

class MouseModeTest : public BoardTest
{
protected:
    // The whiteboard with a thick red pen; the mouse-mode window as asked.
    void Start(const char* clearDesktopMode)
    {
        Settings({{"Mode.Transboard", "0"},
                  {"TransSheet.ClearDesktopMode", clearDesktopMode},
                  {"Pen.Pen1", "0"},
                  {"Size.Pen1", "12"},
                  {"Color.Pen1", "255"}});
        StartMainDialog();
        ASSERT_EQ(WhiteBoard, GetBoardMode());
        BoardPointerState.lastMove = {-1, -1};
    }

    // A horizontal pen stroke from (x0, y) to (x1, y) on the current page.
    void DrawLine(int x0, int x1, int y)
    {
        SetToolType(ToolPen);
        Send(ghAnnWnd, WM_LBUTTONDOWN, MK_LBUTTON, x0, y);
        for (int x = x0 + 20; x < x1; x += 20)
            Send(ghAnnWnd, WM_MOUSEMOVE, MK_LBUTTON, x, y);
        Send(ghAnnWnd, WM_LBUTTONUP, 0, x1, y);
    }

    static void ShowLayer()
    {
        Pump();
        UpdateWindow(gpMouseWnd->GetSafeHwnd());
        Pump();
        Sleep(100);
    }
};

TEST_F(MouseModeTest, TheMouseModeWindowExistsOnlyWithClearDesktopMode)
{
    Start("0");
    EXPECT_EQ(nullptr, gpMouseWnd);
    // Mouse mode goes on without it.
    DrawLine(100, 300, 100);
    Roles::Controller().SwitchToMouseMode();
    EXPECT_FALSE(IsWindowVisible(ghAnnWnd));
    EXPECT_EQ(ToolMouseMode, GetToolType());
}

TEST_F(MouseModeTest, IsAClickThroughLayeredToolWindowOwnedByTheBoard)
{
    Start("1");
    ASSERT_NE(nullptr, gpMouseWnd);
    HWND hwnd = gpMouseWnd->GetSafeHwnd();
    ASSERT_NE(nullptr, hwnd);
    const LONG ex = GetWindowLongA(hwnd, GWL_EXSTYLE);
    EXPECT_EQ(static_cast<LONG>(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW),
              ex & (WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW));
    EXPECT_EQ(ghAnnWnd, GetWindow(hwnd, GW_OWNER));
    RECT rect;
    GetWindowRect(hwnd, &rect);
    EXPECT_TRUE(IsRectEmpty(&rect));
    StopMainDialog();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(nullptr, gpMouseWnd);
}

TEST_F(MouseModeTest, ShowsThePageInkOverTheDesktopWhileTheBoardHides)
{
    Start("1");
    const RECT area = GetDrawingAreaScreenRect();
    DrawLine(100, 400, 150);
    DesktopStandIn desktop(area);
    Roles::Controller().SwitchToMouseMode();
    ShowLayer();

    EXPECT_FALSE(IsWindowVisible(ghAnnWnd));
    HWND hwnd = gpMouseWnd->GetSafeHwnd();
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_TRUE(IsTopmost(hwnd));
    RECT rect;
    GetWindowRect(hwnd, &rect);
    EXPECT_TRUE(EqualRect(&rect, &area));
    // The ink where it was drawn, the desktop where the page is clear.
    EXPECT_EQ(kInk, ScreenPixel(area.left + 250, area.top + 150));
    EXPECT_EQ(kDesktop, ScreenPixel(area.left + 250, area.top + 300));
    EXPECT_EQ(kDesktop, ScreenPixel(area.left + 50, area.top + 150));
}

TEST_F(MouseModeTest, AnotherFunctionHidesItAndAnEmptyPageNeverShowsIt)
{
    Start("1");
    HWND hwnd = gpMouseWnd->GetSafeHwnd();
    DrawLine(100, 400, 150);
    Roles::Controller().SwitchToMouseMode();
    ASSERT_TRUE(IsWindowVisible(hwnd));

    // A tool bar mode leaves it; any other function takes it away.
    dlg_->ExecuteFunctionByName("Mode21");
    EXPECT_TRUE(IsWindowVisible(hwnd));
    dlg_->ExecuteFunctionByName("WhiteBoard");
    EXPECT_FALSE(IsWindowVisible(hwnd));

    SendAnnCommand(ID_FN_RESET_INK, 0, 0);
    ASSERT_TRUE(gpPageDataManager->IsPageEmpty(GetPageNumber(), 0));
    Roles::Controller().SwitchToMouseMode();
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_FALSE(IsWindowVisible(ghAnnWnd));
}

TEST_F(MouseModeTest, PlacesByCodeKeepingTheZOrderForUnknownCodes)
{
    Start("1");
    HWND hwnd = gpMouseWnd->GetSafeHwnd();
    // Another topmost window to tell the z order by.
    HWND other = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20,
                                 NULL, NULL, GetModuleHandleA(NULL), NULL);
    auto above = [](HWND a, HWND b) {
        for (HWND w = GetWindow(a, GW_HWNDNEXT); w != NULL; w = GetWindow(w, GW_HWNDNEXT))
            if (w == b)
                return true;
        return false;
    };
    struct Step
    {
        bool raiseOtherFirst;
        int code;
        bool onTop;
    };
    const Step steps[] = {{true, 5, false}, {false, -1, true}, {false, 5, true}, {true, 99, false}};
    for (const Step& step : steps)
    {
        if (step.raiseOtherFirst)
            SetWindowPos(other, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        gpMouseWnd->SetWindowPosByCode(step.code, 10, 20, 30, 40, SWP_NOACTIVATE);
        EXPECT_EQ(step.onTop, above(hwnd, other)) << "code " << step.code;
        RECT rect;
        GetWindowRect(hwnd, &rect);
        EXPECT_EQ(10, rect.left);
        EXPECT_EQ(60, rect.bottom);
    }
    DestroyWindow(other);
}

TEST(MouseLayerPixelTest, TakesAlphaFromTheMaskAndNoColourAboveIt)
{
    struct Case
    {
        DWORD colour, mask, expected;
    };
    const Case cases[] = {
        {0x00FF0000, 0x00FFFFFF, 0xFFFF0000}, // opaque red ink
        {0x001020FF, 0x00FFFFFF, 0xFF1020FF}, // opaque blue ink
        {0x00000000, 0x00000000, 0x00000000}, // clear page
        {0x00800000, 0x00808080, 0x80800000}, // an anti-aliased edge: already premultiplied
        {0x00FFFFFF, 0x00400000, 0x40404040}, // only the mask's red counts; colour held at alpha
        {0x00FF8000, 0x00000000, 0x00000000}, // colour without mask does not brighten the desktop
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, MouseLayerPixel(c.colour, c.mask)) << std::hex << c.colour << " " << c.mask;
}

// ---- the input-capture windows ---------------------------------------------

class CaptureWindowTest : public MouseModeTest
{
protected:
    void SetUp() override
    {
        MouseModeTest::SetUp();
        Start("0");
        SetToolType(0);
    }

    static BYTE Alpha(HWND hwnd)
    {
        BYTE alpha = 0xEE;
        DWORD flags = 0;
        GetLayeredWindowAttributes(hwnd, NULL, &alpha, &flags);
        return flags == LWA_ALPHA ? alpha : 0xEE;
    }
};

TEST_F(CaptureWindowTest, RawWindowIsOwnedByTheBoardWithAlphaFive)
{
    HWND raw = GetAnnTransparentWindow();
    ASSERT_NE(nullptr, raw);
    char name[64] = "";
    GetClassNameA(raw, name, sizeof name);
    EXPECT_STREQ("VextrumAnnTransparentClass", name);
    EXPECT_EQ(ghAnnWnd, GetWindow(raw, GW_OWNER));
    EXPECT_EQ(5, Alpha(raw));
    EXPECT_TRUE(IsTopmost(raw));
    EXPECT_EQ(MA_NOACTIVATE, SendMessageA(raw, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(ghAnnWnd), 0));
    StopMainDialog();
    EXPECT_FALSE(IsWindow(raw));
    EXPECT_EQ(nullptr, GetAnnTransparentWindow());
}

TEST_F(CaptureWindowTest, RawWindowPassesOneButtonDownMovePerThirtyMilliseconds)
{
    HWND raw = GetAnnTransparentWindow();
    BoardPointerValues& s = BoardPointerState;
    Send(raw, WM_LBUTTONDOWN, MK_LBUTTON, 10, 10);
    EXPECT_EQ(1, s.buttonState);
    EXPECT_EQ(10, s.anchor.x);
    // Right after the press: dropped.
    Send(raw, WM_MOUSEMOVE, MK_LBUTTON, 100, 100);
    EXPECT_EQ(-1, s.lastMove.x);
    Sleep(40);
    Send(raw, WM_MOUSEMOVE, MK_LBUTTON, 200, 200);
    EXPECT_EQ(200, s.lastMove.x);
    // Right after a delivered move: dropped again.
    Send(raw, WM_MOUSEMOVE, MK_LBUTTON, 300, 300);
    EXPECT_EQ(200, s.lastMove.x);
    Send(raw, WM_LBUTTONUP, 0, 300, 300);
    EXPECT_EQ(0, s.buttonState);
    EXPECT_EQ(nullptr, GetCapture());
    // Moves without the button always pass.
    Send(raw, WM_MOUSEMOVE, 0, 400, 400);
    Send(raw, WM_MOUSEMOVE, 0, 500, 500);
    EXPECT_EQ(500, s.lastMove.x);
}

TEST_F(CaptureWindowTest, CaptureWindowCatchesAtAlphaOneAndLetsThroughAtZero)
{
    ASSERT_NE(nullptr, gpTransparentWnd);
    HWND hwnd = gpTransparentWnd->GetSafeHwnd();
    ASSERT_NE(nullptr, hwnd);
    const LONG ex = GetWindowLongA(hwnd, GWL_EXSTYLE);
    EXPECT_EQ(static_cast<LONG>(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST),
              ex & (WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    EXPECT_FALSE(gpTransparentWnd->HasArea());
    EXPECT_EQ(1, Alpha(hwnd));
    EXPECT_EQ(0, gpTransparentWnd->IsPassThrough());
    gpTransparentWnd->SetCaptureAlpha(0);
    EXPECT_EQ(0, Alpha(hwnd));
    EXPECT_EQ(1, gpTransparentWnd->IsPassThrough());
    gpTransparentWnd->SetCaptureAlpha(1);
    EXPECT_EQ(1, Alpha(hwnd));
    EXPECT_EQ(0, gpTransparentWnd->IsPassThrough());
}

TEST_F(CaptureWindowTest, CaptureWindowHandsPressMoveAndReleaseToTheDispatchers)
{
    ASSERT_EQ(1, gpTransparentWnd->PlaceOverBoard(ghAnnWnd));
    HWND hwnd = gpTransparentWnd->GetSafeHwnd();
    RECT rect;
    GetWindowRect(hwnd, &rect);
    const RECT area = GetDrawingAreaScreenRect();
    EXPECT_TRUE(EqualRect(&rect, &area));
    EXPECT_TRUE(IsWindowVisible(hwnd));

    BoardPointerValues& s = BoardPointerState;
    Send(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 30, 40);
    EXPECT_EQ(1, s.buttonState);
    EXPECT_EQ(40, s.anchor.y);
    Send(hwnd, WM_MOUSEMOVE, MK_LBUTTON, 80, 90);
    EXPECT_EQ(80, s.lastMove.x);
    Send(hwnd, WM_LBUTTONUP, 0, 80, 90);
    EXPECT_EQ(0, s.buttonState);
    EXPECT_EQ(nullptr, GetCapture());
    // A double click counts as a press.
    Send(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, 50, 60);
    EXPECT_EQ(1, s.buttonState);
    Send(hwnd, WM_LBUTTONUP, 0, 50, 60);

    gpTransparentWnd->ShrinkToPixel();
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(1, rect.right - rect.left);
    EXPECT_FALSE(IsWindowVisible(ghAnnWnd));
}

TEST_F(CaptureWindowTest, InTheMovieSheetTheBoardHandsItsPointerToTheCaptureWindow)
{
    HWND hwnd = gpTransparentWnd->GetSafeHwnd();
    // The board follows its size and visibility with the capture window
    // only in the movie sheet.
    SendMessageA(ghAnnWnd, WM_SIZE, 0, 0);
    EXPECT_FALSE(gpTransparentWnd->HasArea());
    gbMovieSheet = 1;
    SendMessageA(ghAnnWnd, WM_SIZE, 0, 0);
    EXPECT_TRUE(gpTransparentWnd->HasArea());
    EXPECT_TRUE(IsWindowVisible(hwnd));
    SendMessageA(ghAnnWnd, WM_SHOWWINDOW, FALSE, 0);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    SendMessageA(ghAnnWnd, WM_SHOWWINDOW, TRUE, 0);
    EXPECT_TRUE(IsWindowVisible(hwnd));

    // A tablet packet just came: the board itself refuses mouse input for a
    // while, the capture window's path does not.
    struct Case
    {
        int movieSheet;
        int taken;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}})
    {
        gbMovieSheet = c.movieSheet;
        gnLastTabletTick = GetTickCount();
        Send(ghAnnWnd, WM_LBUTTONDOWN, MK_LBUTTON, 70, 70);
        EXPECT_EQ(c.taken, BoardPointerState.buttonState) << "movie sheet " << c.movieSheet;
        gnLastTabletTick = GetTickCount() - 1000;
        Send(ghAnnWnd, WM_LBUTTONUP, 0, 70, 70);
        EXPECT_EQ(0, BoardPointerState.buttonState);
    }

    // Outside the movie sheet the board's size change hides it.
    gbMovieSheet = 0;
    SendMessageA(ghAnnWnd, WM_SIZE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(CaptureWindowTest, MouseModeInTheMovieSheetLetsThePointerThrough)
{
    HWND hwnd = gpTransparentWnd->GetSafeHwnd();
    dlg_->ExecuteFunctionByName("MovieBoard");
    ASSERT_TRUE(gbMovieSheet);
    gpTransparentWnd->PlaceOverBoard(ghAnnWnd);

    // An empty page: the capture window steps aside to one pixel.
    dlg_->ExecuteFunctionByName("MouseMode");
    EXPECT_EQ(ToolMouseMode, GetToolType());
    EXPECT_EQ(1, gpTransparentWnd->IsPassThrough());
    EXPECT_EQ(0, Alpha(hwnd));
    RECT rect;
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(1, rect.right - rect.left);
    EXPECT_FALSE(IsWindowVisible(ghAnnWnd));

    // The next function takes the pointer again over the drawing area.
    dlg_->ExecuteFunctionByName("Pen1");
    EXPECT_EQ(0, gpTransparentWnd->IsPassThrough());
    EXPECT_EQ(1, Alpha(hwnd));
    EXPECT_TRUE(gpTransparentWnd->HasArea());
    GetWindowRect(hwnd, &rect);
    const RECT area = GetDrawingAreaScreenRect();
    EXPECT_TRUE(EqualRect(&rect, &area));
    EXPECT_TRUE(IsWindowVisible(ghAnnWnd));
}
