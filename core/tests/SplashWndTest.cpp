#include "SplashWnd.h"

#include "MessagePump.h"
#include "resource.h"

#include <gtest/gtest.h>

namespace {

int CountSplashWindows()
{
    struct Counter
    {
        static BOOL CALLBACK Count(HWND hwnd, LPARAM lParam)
        {
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
            if (pid == GetCurrentProcessId() && IsWindowVisible(hwnd) && wnd != NULL && wnd == CSplashWnd::GetCurrent())
                ++*reinterpret_cast<int*>(lParam);
            return TRUE;
        }
    };
    int n = 0;
    EnumWindows(Counter::Count, reinterpret_cast<LPARAM>(&n));
    return n;
}

TEST(SplashWnd, ShowsOncePaintedAndGoesAwayByItself)
{
    SetSplashBitmapId(IDB_SPLASH);
    EnableSplashWindow(TRUE);
    ShowSplashWindow(NULL);
    ShowSplashWindow(NULL);
    CSplashWnd* splash = CSplashWnd::GetCurrent();
    ASSERT_NE(nullptr, splash);
    EXPECT_EQ(1, CountSplashWindows());

    BITMAP bm = {};
    splash->m_bitmap.GetBitmap(&bm);
    CRect rect;
    GetWindowRect(splash->m_hWnd, &rect);
    EXPECT_EQ(bm.bmWidth, rect.Width());
    EXPECT_EQ(bm.bmHeight, rect.Height());
    // The picture is on the screen at once: its frame is white.
    HDC screen = GetDC(NULL);
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(screen, rect.left + 1, rect.top + 1) & 0xFFFFFF);
    ReleaseDC(NULL, screen);

    PumpMessagesUntil([] { return CSplashWnd::GetCurrent() == nullptr; }, kStateWaitMs, "the splash to go by itself");
    EXPECT_EQ(nullptr, CSplashWnd::GetCurrent());
    EXPECT_EQ(0, CountSplashWindows());
}

TEST(SplashWnd, NothingWhenDisabledOrWithoutPicture)
{
    SetSplashBitmapId(IDB_SPLASH);
    EnableSplashWindow(FALSE);
    ShowSplashWindow(NULL);
    EXPECT_EQ(nullptr, CSplashWnd::GetCurrent());

    SetSplashBitmapId(4321);
    EnableSplashWindow(TRUE);
    ShowSplashWindow(NULL);
    EXPECT_EQ(nullptr, CSplashWnd::GetCurrent());
    EnableSplashWindow(FALSE);
}

} // namespace
