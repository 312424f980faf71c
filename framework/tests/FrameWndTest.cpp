#include "VxFramework.h"

#include <gtest/gtest.h>

namespace {

int gFramesAlive = 0;

class CCountedFrame : public CFrameWnd
{
public:
    CCountedFrame() { ++gFramesAlive; }
    ~CCountedFrame() override { --gFramesAlive; }
};

const char kClass[] = "VxFrameTestClass";

void RegisterTestClass()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = kClass;
    ::RegisterClassA(&wc);
}

TEST(FrameWndTest, CreatesItsWindowAndGoesWithItOnClose)
{
    RegisterTestClass();
    gFramesAlive = 0;
    CCountedFrame* frame = new CCountedFrame;
    ASSERT_TRUE(
        frame->Create(kClass, "枠", WS_OVERLAPPEDWINDOW, CRect(10, 20, 310, 220), NULL, NULL, WS_EX_TOOLWINDOW));
    HWND hWnd = frame->m_hWnd;
    char title[32] = "";
    ::GetWindowTextA(hWnd, title, sizeof title);
    EXPECT_STREQ("枠", title);
    EXPECT_TRUE(::GetWindowLongPtrA(hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    RECT r;
    ::GetWindowRect(hWnd, &r);
    EXPECT_EQ(300, r.right - r.left);
    EXPECT_EQ(200, r.bottom - r.top);
    EXPECT_FALSE(::IsWindowVisible(hWnd));

    ::SendMessageA(hWnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(0, gFramesAlive);
    // Not the main window: no quit is asked for.
    MSG msg;
    EXPECT_FALSE(::PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(FrameWndTest, MissingMenuFailsTheCreationAndFreesTheObject)
{
    RegisterTestClass();
    gFramesAlive = 0;
    CCountedFrame* frame = new CCountedFrame;
    EXPECT_FALSE(frame->Create(kClass, "", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, NULL, MAKEINTRESOURCEA(999)));
    EXPECT_EQ(0, gFramesAlive);
}

class CFrameApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        CCountedFrame* frame = new CCountedFrame;
        if (!frame->Create(kClass, "main"))
            return FALSE;
        m_pMainWnd = frame;
        frame->PostMessage(WM_CLOSE);
        return TRUE;
    }
};

TEST(FrameWndTest, ClosingTheMainFrameEndsTheMessageLoop)
{
    RegisterTestClass();
    gFramesAlive = 0;
    CFrameApp app;
    EXPECT_EQ(0, AfxWinMain(AfxGetInstanceHandle(), NULL, (LPSTR) "", SW_HIDE));
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    EXPECT_EQ(0, gFramesAlive);
}

} // namespace
