// A memo window in this process under a profile of the test's own: what its
// load reads and what its writers write.
#include "CMemoApp.h"
#include "CMemoWnd.h"

#include "MemoBytes.h"
#include "MemoFiles.h"
#include "StartedProgram.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <commctrl.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Runs the memo window's settings command and, from a timer inside its modal
// loop, one step after the other on the dialog; the last one ends it.
struct DialogScript
{
    static std::vector<std::function<void(HWND)>> steps;
    static size_t next;
    static HWND dialog;
    static BOOL CALLBACK FindDialog(HWND h, LPARAM)
    {
        char caption[64] = "";
        GetWindowTextA(h, caption, sizeof caption);
        if (IsWindowVisible(h) && strcmp(caption, "メモの設定") == 0)
            dialog = h;
        return dialog == NULL;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        dialog = NULL;
        EnumThreadWindows(GetCurrentThreadId(), FindDialog, 0);
        if (dialog == NULL)
            return;
        if (next < steps.size())
            steps[next++](dialog);
        else
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }
    static void Run(CWnd& memo, std::vector<std::function<void(HWND)>> script)
    {
        steps = std::move(script);
        next = 0;
        UINT_PTR timer = SetTimer(NULL, 0, 80, Tick);
        memo.SendMessage(WM_COMMAND, 32779, 0);
        KillTimer(NULL, timer);
        EXPECT_EQ(steps.size(), next) << "the dialog ended before its script";
    }
};
std::vector<std::function<void(HWND)>> DialogScript::steps;
size_t DialogScript::next;
HWND DialogScript::dialog;

BYTE Alpha(HWND h)
{
    BYTE alpha = 0;
    DWORD flags = 0;
    GetLayeredWindowAttributes(h, NULL, &alpha, &flags);
    return alpha;
}

std::string Text(HWND dlg, int id)
{
    char buf[300] = "";
    GetDlgItemTextA(dlg, id, buf, sizeof buf);
    return buf;
}

// The client area of a window as it stands on the screen, also kept as a
// bitmap file of that name in the working folder for the test log.
struct ClientShot
{
    ClientShot(HWND h, const char* file)
    {
        RECT r;
        GetClientRect(h, &r);
        width = r.right;
        height = r.bottom;
        POINT origin = {0, 0};
        ClientToScreen(h, &origin);
        HDC screen = GetDC(NULL);
        HDC mem = CreateCompatibleDC(screen);
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = NULL;
        HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
        HGDIOBJ old = SelectObject(mem, bmp);
        BitBlt(mem, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
        SelectObject(mem, old);
        pixels.assign(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + width * height);
        BITMAPFILEHEADER fh = {};
        fh.bfType = 0x4D42;
        fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
        fh.bfSize = fh.bfOffBits + static_cast<DWORD>(pixels.size() * 4);
        HANDLE f = CreateFileA(file, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        DWORD n = 0;
        WriteFile(f, &fh, sizeof fh, &n, NULL);
        WriteFile(f, &bi.bmiHeader, sizeof bi.bmiHeader, &n, NULL);
        WriteFile(f, pixels.data(), static_cast<DWORD>(pixels.size() * 4), &n, NULL);
        CloseHandle(f);
        char full[MAX_PATH] = "";
        GetFullPathNameA(file, MAX_PATH, full, NULL);
        std::printf("screenshot: %s\n", full);
        DeleteObject(bmp);
        DeleteDC(mem);
        ReleaseDC(NULL, screen);
    }
    // As COLORREF (0x00BBGGRR).
    COLORREF At(int x, int y) const
    {
        DWORD p = pixels[y * width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    int width, height;
    std::vector<DWORD> pixels;
};

class MemoWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CString roaming = root_ / "Roaming";
        CreateDirectoryA(roaming, NULL);
        profile_ = std::make_unique<ProfileRedirect>(std::string(roaming));
        CreateDirectoryA(roaming + "\\Korvanet", NULL);
        CreateDirectoryA(roaming + "\\Korvanet\\Vextrum", NULL);
        data_ = roaming + "\\Korvanet\\Vextrum\\data";
        CreateDirectoryA(data_, NULL);
    }
    void TearDown() override { profile_.reset(); }

    int IniFiles() const
    {
        int n = 0;
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA(data_ + "\\*.ini", &fd);
        if (h == INVALID_HANDLE_VALUE)
            return 0;
        do
            ++n;
        while (FindNextFileA(h, &fd));
        FindClose(h);
        return n;
    }
    std::string Value(const char* section, const char* key)
    {
        char buf[300] = "";
        GetPrivateProfileStringA(section, key, "<missing>", buf, sizeof buf, data_ + "\\note.ini");
        return buf;
    }

    // A loaded memo window of note.dat, with the full form at 100,100
    // 300 x 200 unless the settings say otherwise.
    void Open(CMemoWnd& window)
    {
        CString ini = data_ + "\\note.ini";
        if (GetFileAttributesA(data_ + "\\note.dat") == INVALID_FILE_ATTRIBUTES)
        {
            TempFolder::WriteFile(data_ + "\\note.dat",
                                  MemoFileBytes({{0x0000FF, PS_SOLID, 3, R2_COPYPEN, {{100, 100, 0}, {700, 400, 0}}}}));
            WritePrivateProfileStringA("Setting", "Title", "ミニの題名", ini);
            WritePrivateProfileStringA("Pos", "x", "100", ini);
            WritePrivateProfileStringA("Pos", "y", "100", ini);
            WritePrivateProfileStringA("Pos", "Width", "300", ini);
            WritePrivateProfileStringA("Pos", "Height", "200", ini);
        }
        ASSERT_TRUE(window.Create(WS_POPUP | WS_BORDER, CRect(0, 0, 0, 0), NULL));
        window.SetMemoPath(data_ + "\\note.dat");
        window.SendMessage(WM_COMMAND, 1, 1);
    }
    static CRect Rect(CWnd& w)
    {
        CRect r;
        w.GetWindowRect(&r);
        return r;
    }
    static void Pump()
    {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }

    // Painting reaches the screen a moment after the window painted.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i, Sleep(40))
            Pump();
    }

    TempFolder root_;
    CString data_;
    std::unique_ptr<ProfileRedirect> profile_;
};

TEST_F(MemoWndTest, SpareWindowWritesNoSettingsFile)
{
    ASSERT_STREQ(data_, GetMemoDataFolder()) << "the profile was not redirected";
    CMemoWnd spare;
    ASSERT_TRUE(spare.Create(WS_POPUP | WS_BORDER, CRect(0, 0, 0, 0), NULL));
    spare.SaveSettings();
    spare.SavePositions();
    spare.SaveMono(1);
    spare.DestroyWindow();
    EXPECT_EQ(0, IniFiles());
}

TEST_F(MemoWndTest, LoadReadsTheSettingsAndTheWritersWriteThemBack)
{
    CString memo = data_ + "\\note.dat";
    TempFolder::WriteFile(memo, MemoFileBytes({{0x0000FF, PS_SOLID, 3, R2_COPYPEN, {{100, 100, 0}, {700, 400, 0}}}}));
    CString ini = data_ + "\\note.ini";
    WritePrivateProfileStringA("Setting", "BackColor", "65280", ini);
    WritePrivateProfileStringA("Setting", "TrancePercent", "20", ini);
    WritePrivateProfileStringA("Setting", "Title", "題名のメモ", ini);
    WritePrivateProfileStringA("Pos", "x", "12", ini);
    WritePrivateProfileStringA("Pos", "y", "34", ini);
    WritePrivateProfileStringA("Pos", "Width", "-200", ini);
    WritePrivateProfileStringA("Pos", "Height", "90", ini);

    CMemoWnd window;
    ASSERT_TRUE(window.Create(WS_POPUP | WS_BORDER, CRect(0, 0, 0, 0), NULL));
    EXPECT_TRUE(window.GetExStyle() & WS_EX_LAYERED);
    window.SetMemoPath(memo);
    window.SendMessage(WM_COMMAND, 1, 1);

    // The file's ink decides the rectangle; a negative stored width takes the
    // default placement's (600 x 300 of ink: 150 x 75 at the work area's corner).
    EXPECT_EQ(CRect(100, 100, 700, 400), window.m_rcInk);
    EXPECT_EQ(1, window.m_nPage);
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    CRect placed;
    window.GetWindowRect(&placed);
    EXPECT_EQ(CRect(work.right - 150, work.bottom - 75, work.right, work.bottom), placed);
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_EQ(0x00FF00u, window.m_crBackColor);
    EXPECT_EQ(20, window.m_nTrancePercent);
    EXPECT_STREQ("題名のメモ", window.m_strTitle);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(window, NULL, &alpha, &flags));
    EXPECT_EQ(80 * 255 / 100, alpha);

    window.m_nTopMost = 1;
    window.m_strTitle = "新しい題名";
    window.SaveSettings();
    EXPECT_EQ("1", Value("Setting", "TopMost"));
    EXPECT_EQ("20", Value("Setting", "TrancePercent"));
    EXPECT_EQ("65280", Value("Setting", "BackColor"));
    EXPECT_EQ("0", Value("Setting", "Mono"));
    EXPECT_EQ("新しい題名", Value("Setting", "Title"));
    window.SaveMono(1);
    EXPECT_EQ("1", Value("Setting", "Mono"));

    window.DestroyWindow();
    EXPECT_EQ(std::to_string(work.right - 150), Value("Pos", "x"));
    EXPECT_EQ("150", Value("Pos", "Width"));
    EXPECT_EQ("75", Value("Pos", "Height"));
    EXPECT_EQ("0", Value("Mini", "Width"));
    EXPECT_EQ(1, IniFiles());
}

TEST_F(MemoWndTest, HitTestOfTheFullAndTheMiniForm)
{
    CMemoWnd window;
    Open(window);
    ASSERT_EQ(CRect(100, 100, 400, 300), Rect(window));
    const struct
    {
        int x, y;
        LRESULT full;
    } cases[] = {
        {100, 100, HTTOPLEFT},  {108, 108, HTTOPLEFT},  {100, 300, HTBOTTOMLEFT},  {108, 292, HTBOTTOMLEFT},
        {400, 100, HTTOPRIGHT}, {392, 108, HTTOPRIGHT}, {400, 300, HTBOTTOMRIGHT}, {392, 292, HTBOTTOMRIGHT},
        {250, 100, HTTOP},      {109, 108, HTTOP},      {250, 300, HTBOTTOM},      {250, 292, HTBOTTOM},
        {100, 200, HTLEFT},     {108, 109, HTLEFT},     {400, 200, HTRIGHT},       {392, 291, HTRIGHT},
        {109, 109, HTCAPTION},  {250, 200, HTCAPTION},  {391, 291, HTCAPTION},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.full, window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y))) << c.x << "," << c.y;

    // A mini memo lower than 32 pixels only moves, even at its corners; one
    // of full height keeps its edges.
    window.m_nMini = 1;
    window.SetWindowPos(NULL, 100, 100, 300, 31, SWP_NOZORDER | SWP_NOACTIVATE);
    for (POINT p : {POINT{100, 100}, POINT{400, 131}, POINT{250, 100}, POINT{250, 115}})
        EXPECT_EQ(HTCAPTION, window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y))) << p.x << "," << p.y;
    window.SetWindowPos(NULL, 100, 100, 300, 32, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(HTTOPLEFT, window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(100, 100)));
    EXPECT_EQ(HTBOTTOMRIGHT, window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(400, 132)));

    MINMAXINFO mmi = {};
    window.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(50, mmi.ptMinTrackSize.x);
    EXPECT_EQ(16, mmi.ptMinTrackSize.y);
}

TEST_F(MemoWndTest, DoubleClicksToggleTheFormsEachAtItsOwnRectangleAlsoAfterReopening)
{
    CSize title;
    {
        CMemoWnd window;
        Open(window);
        HDC dc = ::GetDC(window);
        GetTextExtentPoint32A(dc, "ミニの題名", 10, &title);
        ::ReleaseDC(window, dc);

        window.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(150, 150));
        EXPECT_EQ(1, window.m_nMini);
        // A first mini form starts at the full form's corner, sized to the title.
        EXPECT_EQ(CRect(100, 100, 110 + title.cx, 110 + title.cy), Rect(window));
        window.SetWindowPos(NULL, 420, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

        window.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(430, 70));
        EXPECT_EQ(0, window.m_nMini);
        EXPECT_EQ(CRect(100, 100, 400, 300), Rect(window));
        window.SetWindowPos(NULL, 0, 0, 260, 180, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

        window.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(150, 150));
        EXPECT_EQ(CRect(420, 60, 430 + title.cx, 70 + title.cy), Rect(window));
    }
    EXPECT_EQ("1", Value("Setting", "Mini"));

    CMemoWnd again;
    Open(again);
    EXPECT_EQ(CRect(420, 60, 430 + title.cx, 70 + title.cy), Rect(again));
    again.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(430, 70));
    EXPECT_EQ(CRect(100, 100, 360, 280), Rect(again));
}

TEST_F(MemoWndTest, DragFromInsideMovesTheMemo)
{
    CMemoWnd window;
    Open(window);
    window.SetForegroundWindow();
    Pump();
    // The move loop runs inside this thread's dispatch: the input comes
    // from another thread meanwhile.
    std::atomic<bool> done(false);
    std::thread mouse([&done] {
        SetCursorPos(250, 200);
        Sleep(100);
        mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
        for (int i = 1; i <= 5; ++i)
        {
            Sleep(50);
            SetCursorPos(250 + 10 * i, 200 + 6 * i);
            mouse_event(MOUSEEVENTF_MOVE, 0, 0, 0, 0);
        }
        Sleep(100);
        mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
        Sleep(200);
        done = true;
    });
    while (!done)
    {
        Pump();
        Sleep(10);
    }
    mouse.join();
    Pump();
    EXPECT_EQ(CRect(150, 130, 450, 330), Rect(window));
    EXPECT_EQ(CRect(150, 130, 300, 200), window.m_rcNormal);
}

TEST_F(MemoWndTest, SettingsDialogPreviewsAtOnceCapsAt80AndOkAppliesAndSaves)
{
    CString ini = data_ + "\\note.ini";
    CMemoWnd window;
    Open(window);
    window.m_nTrancePercent = 20;
    window.m_crBackColor = 0x00FF00;
    window.ShowTransparency(20);
    DialogScript::Run(window, {[](HWND d) {
                                   EXPECT_EQ("20", Text(d, 1000));
                                   EXPECT_EQ(20, SendDlgItemMessageA(d, 1001, TBM_GETPOS, 0, 0));
                                   EXPECT_EQ(80, SendDlgItemMessageA(d, 1001, TBM_GETRANGEMAX, 0, 0));
                                   EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 1003)));
                                   EXPECT_EQ("ミニの題名", Text(d, 1011));
                                   SetDlgItemTextA(d, 1000, "30");
                               },
                               [&window](HWND d) {
                                   EXPECT_EQ(70 * 255 / 100, Alpha(window));
                                   HWND slider = GetDlgItem(d, 1001);
                                   SendMessageA(slider, TBM_SETPOS, TRUE, 50);
                                   SendMessageA(d, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 50),
                                                reinterpret_cast<LPARAM>(slider));
                               },
                               [&window](HWND d) {
                                   EXPECT_EQ("50", Text(d, 1000));
                                   EXPECT_EQ(50 * 255 / 100, Alpha(window));
                                   SetDlgItemTextA(d, 1000, "95");
                               },
                               [&window](HWND d) {
                                   EXPECT_EQ("80", Text(d, 1000));
                                   EXPECT_EQ(20 * 255 / 100, Alpha(window));
                                   SendDlgItemMessageA(d, 1010, BM_CLICK, 0, 0);
                                   EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 1003)));
                                   SendDlgItemMessageA(d, 1009, BM_CLICK, 0, 0);
                                   EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 1003)));
                                   SendDlgItemMessageA(d, 1010, BM_CLICK, 0, 0);
                                   SendDlgItemMessageA(d, 1004, BM_CLICK, 0, 0);
                                   SetDlgItemTextA(d, 1011, "新しい題名");
                                   SendDlgItemMessageA(d, IDOK, BM_CLICK, 0, 0);
                               }});
    EXPECT_EQ(1, window.m_nMono);
    EXPECT_EQ(1, window.m_nTopMost);
    EXPECT_TRUE(window.GetExStyle() & WS_EX_TOPMOST);
    EXPECT_EQ(80, window.m_nTrancePercent);
    EXPECT_EQ(20 * 255 / 100, Alpha(window));
    EXPECT_EQ("1", Value("Setting", "Mono"));
    EXPECT_EQ("1", Value("Setting", "TopMost"));
    EXPECT_EQ("80", Value("Setting", "TrancePercent"));
    EXPECT_EQ("65280", Value("Setting", "BackColor")) << "mono keeps the colour";
    EXPECT_EQ("新しい題名", Value("Setting", "Title"));
}

TEST_F(MemoWndTest, SettingsDialogCancelRestoresTheOpeningTransparencyAndSavesNothing)
{
    CMemoWnd window;
    Open(window);
    window.m_nTrancePercent = 10;
    window.ShowTransparency(10);
    DialogScript::Run(window, {[](HWND d) { SetDlgItemTextA(d, 1000, "60"); },
                               [&window](HWND d) {
                                   EXPECT_EQ(40 * 255 / 100, Alpha(window));
                                   SendDlgItemMessageA(d, 1004, BM_CLICK, 0, 0);
                                   SendDlgItemMessageA(d, IDCANCEL, BM_CLICK, 0, 0);
                               }});
    EXPECT_EQ(90 * 255 / 100, Alpha(window));
    EXPECT_EQ(10, window.m_nTrancePercent);
    EXPECT_EQ(0, window.m_nTopMost);
    EXPECT_EQ("<missing>", Value("Setting", "TrancePercent"));
}

TEST_F(MemoWndTest, PaintScalesThePenBlackensInMonoAndShowsTheTitleInTheMiniForm)
{
    // One red line of width 4 across the ink: source 630 x 30 after the
    // 15-unit margin, drawn into 298 x 198, so the pen grows by the larger
    // factor (6.6) to 26 pixels around y 99.
    CString ini = data_ + "\\note.ini";
    TempFolder::WriteFile(data_ + "\\note.dat",
                          MemoFileBytes({{0x0000FF, PS_SOLID, 4, R2_COPYPEN, {{100, 250, 0}, {700, 250, 0}}}}));
    WritePrivateProfileStringA("Setting", "Title", "ミニの題名", ini);
    WritePrivateProfileStringA("Setting", "BackColor", "16711680", ini);
    WritePrivateProfileStringA("Pos", "x", "100", ini);
    WritePrivateProfileStringA("Pos", "y", "100", ini);
    WritePrivateProfileStringA("Pos", "Width", "300", ini);
    WritePrivateProfileStringA("Pos", "Height", "200", ini);
    CMemoWnd window;
    Open(window);
    window.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Settle();
    {
        ClientShot shot(window, "memo_colour.bmp");
        ASSERT_EQ(298, shot.width);
        EXPECT_EQ(0x0000FFu, shot.At(150, 99));
        EXPECT_EQ(0x0000FFu, shot.At(150, 109));
        EXPECT_EQ(0x0000FFu, shot.At(150, 89));
        EXPECT_EQ(0xFF0000u, shot.At(150, 120));
        EXPECT_EQ(0xFF0000u, shot.At(150, 30));
    }

    window.m_nMono = 1;
    window.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Settle();
    {
        ClientShot shot(window, "memo_mono.bmp");
        EXPECT_EQ(0x000000u, shot.At(150, 105));
        EXPECT_EQ(GetMemoMonoBackColor(), shot.At(150, 30));
    }

    window.m_nMono = 0;
    window.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(150, 150));
    Settle();
    ClientShot shot(window, "memo_mini.bmp");
    int inked = 0;
    for (int y = 5; y < shot.height; ++y)
        for (int x = 5; x < shot.width; ++x)
            inked += shot.At(x, y) != 0xFF0000u;
    EXPECT_GT(inked, 10) << "no title drawn";
    EXPECT_EQ(0xFF0000u, shot.At(2, 2));
}

TEST_F(MemoWndTest, ThePopupDefaultColourIsStoredAsItIs)
{
    {
        CMemoWnd window;
        Open(window);
        window.m_crBackColor = 0xFF000000;
        window.SaveSettings();
    }
    CMemoWnd again;
    Open(again);
    EXPECT_EQ(0xFF000000u, again.m_crBackColor);
}

// The memo menu, read while it is open from a timer inside its modal loop.
struct OpenMenu
{
    static std::vector<std::pair<UINT, std::string>> items;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND popup = FindWindowA("#32768", NULL);
        if (popup == NULL || !IsWindowVisible(popup))
            return;
        HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
        for (int i = 0; menu != NULL && i < GetMenuItemCount(menu); ++i)
        {
            char text[64] = "";
            GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
            items.push_back({GetMenuItemID(menu, i), text});
        }
        EndMenu();
    }
};
std::vector<std::pair<UINT, std::string>> OpenMenu::items;

TEST_F(MemoWndTest, RightClickOpensTheMemoMenu)
{
    CMemoWnd window;
    Open(window);
    window.SetForegroundWindow();
    OpenMenu::items.clear();
    UINT_PTR timer = SetTimer(NULL, 0, 80, OpenMenu::Tick);
    window.SendMessage(WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(200, 150));
    KillTimer(NULL, timer);
    const std::vector<std::pair<UINT, std::string>> expected = {
        {32780, "メモの編集"},   {0, ""}, {32779, "メモの設定"}, {0, ""},
        {32771, "メモの非表示"}, {0, ""}, {32772, "メモの削除"}};
    EXPECT_EQ(expected, OpenMenu::items);
}

} // namespace
