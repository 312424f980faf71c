// The test dialog of the list controls: it notes every command and value
// message it receives, and the pump runs messages through the controls'
// pre-translation as the program's message loop does.
#pragma once

#include "VxFramework.h"

#include "ControlsTestRes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// Dispatches everything queued, each message offered to PreTranslateMessage first.
inline void PumpTranslated()
{
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        AfxPumpMessage(&msg);
}

// Pumps for a while, so that timers fire.
inline void PumpFor(DWORD ms)
{
    DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < ms)
    {
        PumpTranslated();
        ::Sleep(5);
    }
    PumpTranslated();
}

// A key press as the keyboard would queue it for the focus window.
inline void PostKey(HWND hWnd, UINT vk)
{
    ::PostMessageA(hWnd, WM_KEYDOWN, vk, 1);
    ::PostMessageA(hWnd, WM_KEYUP, vk, (LPARAM)0xC0000001);
    PumpTranslated();
}

inline void TypeText(HWND hWnd, const char* text)
{
    for (const char* p = text; *p != '\0'; ++p)
        ::SendMessageA(hWnd, WM_CHAR, (BYTE)*p, 1);
}

inline CString WindowText(HWND hWnd)
{
    char text[512] = "";
    ::GetWindowTextA(hWnd, text, sizeof(text));
    return text;
}

class CListsTestDlg : public CDialog
{
public:
    CListsTestDlg() : CDialog(IDD_CONTROLS_TEST) {}

    std::vector<std::pair<WPARAM, LPARAM>> m_commands;
    std::vector<std::pair<WPARAM, LPARAM>> m_values;
    int m_nOK = 0;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (CDialog::OnCommand(wParam, lParam))
            return TRUE;
        m_commands.push_back({wParam, lParam});
        return TRUE;
    }
    int CountCommand(WPARAM wParam) const
    {
        int n = 0;
        for (const auto& c : m_commands)
            n += c.first == wParam ? 1 : 0;
        return n;
    }

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_USER)
        {
            m_values.push_back({wParam, lParam});
            *pResult = 0;
            return TRUE;
        }
        return CDialog::OnWndMsg(message, wParam, lParam, pResult);
    }
    void OnOK() override { ++m_nOK; }
    void OnCancel() override {}
};

class ListsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dlg.Create(IDD_CONTROLS_TEST));
        // The template's own controls stay out of the way.
        for (CWnd* p = m_dlg.GetWindow(GW_CHILD); p != NULL; p = p->GetWindow(GW_HWNDNEXT))
            p->ShowWindow(SW_HIDE);
        m_dlg.SetWindowPos(&CWnd::wndTopMost, 40, 40, 640, 420, SWP_SHOWWINDOW);
        m_dlg.SetForegroundWindow();
        m_dlg.SetActiveWindow();
        m_dlg.UpdateWindow();
        PumpTranslated();
    }
    void TearDown() override
    {
        if (m_dlg.m_hWnd != NULL)
            m_dlg.DestroyWindow();
        PumpTranslated();
        AfxDeleteTempObjects();
    }
    HFONT DialogFont() { return (HFONT)m_dlg.SendMessage(WM_GETFONT); }

    CListsTestDlg m_dlg;
};
