#include "VxFramework.h"

#include "FrameworkTestRes.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

namespace {

class CTestApp : public CWinApp
{
public:
    explicit CTestApp(BOOL initResult) : CWinApp("テストアプリ"), m_initResult(initResult) {}
    BOOL InitInstance() override
    {
        m_calls.push_back("init");
        if (m_initResult)
            ::PostQuitMessage(7);
        return m_initResult;
    }
    int ExitInstance() override
    {
        m_calls.push_back("exit");
        return CWinApp::ExitInstance() + 100;
    }
    BOOL m_initResult;
    std::vector<std::string> m_calls;
};

TEST(AppTest, FailedInitInstanceStillRunsExitInstance)
{
    CTestApp app(FALSE);
    EXPECT_EQ(&app, AfxGetApp());
    EXPECT_EQ(100, AfxWinMain(::GetModuleHandleA(NULL), NULL, (LPSTR) "a b", SW_SHOW));
    EXPECT_EQ((std::vector<std::string>{"init", "exit"}), app.m_calls);
    EXPECT_STREQ("a b", app.m_lpCmdLine);
    EXPECT_STREQ("テストアプリ", app.m_pszAppName);
}

TEST(AppTest, RunEndsWithTheQuitCode)
{
    CTestApp app(TRUE);
    EXPECT_EQ(107, AfxWinMain(::GetModuleHandleA(NULL), NULL, (LPSTR) "", SW_SHOW));
    EXPECT_EQ((std::vector<std::string>{"init", "exit"}), app.m_calls);
}

CString gCaption;
CString gText;

LRESULT CALLBACK CloseMessageBox(int nCode, WPARAM wParam, LPARAM lParam)
{
    char buf[256] = "";
    if (nCode == HCBT_ACTIVATE && ::GetClassNameA((HWND)wParam, buf, sizeof(buf)) && strcmp(buf, "#32770") == 0)
    {
        HWND hBox = (HWND)wParam;
        ::GetWindowTextA(hBox, buf, sizeof(buf));
        gCaption = buf;
        gText.Empty();
        for (HWND h = ::FindWindowExA(hBox, NULL, "Static", NULL); h != NULL && gText.IsEmpty();
             h = ::FindWindowExA(hBox, h, "Static", NULL))
        {
            ::GetWindowTextA(h, buf, sizeof(buf));
            gText = buf;
        }
        ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

TEST(AppTest, MessageBoxCarriesTheApplicationTitle)
{
    CTestApp app(FALSE);
    app.SetWinMainArgs(::GetModuleHandleA(NULL), (LPSTR) "", SW_SHOW);
    HHOOK hook = ::SetWindowsHookExA(WH_CBT, CloseMessageBox, NULL, ::GetCurrentThreadId());
    EXPECT_EQ(IDOK, AfxMessageBox("本文"));
    EXPECT_STREQ("テストアプリ", gCaption);
    EXPECT_STREQ("本文", gText);
    EXPECT_EQ(IDOK, AfxMessageBox(IDS_PROMPT));
    EXPECT_STREQ("テスト", gText);
    ::UnhookWindowsHookEx(hook);
}

TEST(AppTest, WindowClassesAreRegisteredOncePerLook)
{
    HCURSOR arrow = ::LoadCursor(NULL, IDC_ARROW);
    LPCSTR a = AfxRegisterWndClass(CS_DBLCLKS, arrow);
    LPCSTR b = AfxRegisterWndClass(CS_DBLCLKS, arrow);
    LPCSTR c = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW, arrow);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(a, b);
    EXPECT_STRNE(a, c);
    WNDCLASSA wc;
    ASSERT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), c, &wc));
    EXPECT_EQ((UINT)(CS_DBLCLKS | CS_HREDRAW), wc.style);
    EXPECT_EQ(arrow, wc.hCursor);
}

} // namespace
