// Proves the test environment is the one the suite expects: a real window
// system, code page 932, profile files and GDI+ that draws.
#include <windows.h>
#include <gdiplus.h>
#include <gtest/gtest.h>
#include <string>
#include <cstring>

TEST(Harness, AnsiCodePageIs932AndLiteralsAreCp932)
{
    EXPECT_EQ(932u, GetACP());
    // "あ" is 0x82 0xA0 in code page 932.
    const char* text = "あ";
    ASSERT_EQ(2u, std::strlen(text));
    EXPECT_EQ(0x82, (unsigned char)text[0]);
    EXPECT_EQ(0xA0, (unsigned char)text[1]);

    wchar_t wide[4] = {};
    ASSERT_EQ(2, MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 4));
    EXPECT_EQ(L'\x3042', wide[0]);
}

static LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_APP)
    {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, GetWindowLongPtrA(hwnd, GWLP_USERDATA) + (LONG_PTR)wp);
        return 1;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

TEST(Harness, WindowOnVirtualDisplayReceivesMessages)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VxHarnessWnd";
    ASSERT_NE(0, RegisterClassA(&wc));
    HWND hwnd = CreateWindowExA(0, "VxHarnessWnd", "窓", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr, nullptr,
                                wc.hInstance, nullptr);
    ASSERT_NE(nullptr, hwnd);
    ShowWindow(hwnd, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(1, SendMessageA(hwnd, WM_APP, 5, 0));
    PostMessageA(hwnd, WM_APP, 7, 0);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_EQ(12, GetWindowLongPtrA(hwnd, GWLP_USERDATA));

    char title[16] = {};
    GetWindowTextA(hwnd, title, sizeof title);
    EXPECT_STREQ("窓", title);
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    DestroyWindow(hwnd);
    UnregisterClassA("VxHarnessWnd", wc.hInstance);
}

TEST(Harness, ProfileFileRoundTripsJapaneseValues)
{
    char dir[MAX_PATH];
    ASSERT_GT(GetTempPathA(MAX_PATH, dir), 0u);
    std::string path = std::string(dir) + "vx_harness.ini";
    DeleteFileA(path.c_str());
    ASSERT_TRUE(WritePrivateProfileStringA("Spotlight", "Name", "スポット", path.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Spotlight", "Size", "42", path.c_str()));
    char value[64] = {};
    GetPrivateProfileStringA("Spotlight", "Name", "", value, sizeof value, path.c_str());
    EXPECT_STREQ("スポット", value);
    EXPECT_EQ(42u, GetPrivateProfileIntA("Spotlight", "Size", 0, path.c_str()));
    EXPECT_EQ(7u, GetPrivateProfileIntA("Spotlight", "Missing", 7, path.c_str()));
    DeleteFileA(path.c_str());
}

TEST(Harness, GdiPlusDrawsIntoBitmap)
{
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&token, &input, nullptr));
    {
        Gdiplus::Bitmap bmp(40, 30, PixelFormat32bppARGB);
        {
            Gdiplus::Graphics g(&bmp);
            g.Clear(Gdiplus::Color(255, 255, 255, 255));
            Gdiplus::SolidBrush red(Gdiplus::Color(255, 255, 0, 0));
            g.FillRectangle(&red, 10, 5, 20, 10);
        }
        Gdiplus::Color c;
        ASSERT_EQ(Gdiplus::Ok, bmp.GetPixel(15, 10, &c));
        EXPECT_EQ(255, c.GetR());
        EXPECT_EQ(0, c.GetG());
        ASSERT_EQ(Gdiplus::Ok, bmp.GetPixel(2, 2, &c));
        EXPECT_EQ(255, c.GetG());
        ASSERT_EQ(Gdiplus::Ok, bmp.GetPixel(35, 20, &c));
        EXPECT_EQ(255, c.GetB());
    }
    Gdiplus::GdiplusShutdown(token);
}
