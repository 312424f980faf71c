// The test dialog and the helpers the control tests share.
#pragma once

#include "VxFramework.h"

#include "ControlsTestRes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

inline void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Repaints the window now and reads one pixel of its client area.
inline COLORREF ClientPixel(CWnd& wnd, int x, int y)
{
    wnd.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    HDC hdc = ::GetDC(wnd.m_hWnd);
    COLORREF c = ::GetPixel(hdc, x, y);
    ::ReleaseDC(wnd.m_hWnd, hdc);
    return c;
}

// Reads one pixel as it is now, without repainting.
inline COLORREF ShownPixel(CWnd& wnd, int x, int y)
{
    HDC hdc = ::GetDC(wnd.m_hWnd);
    COLORREF c = ::GetPixel(hdc, x, y);
    ::ReleaseDC(wnd.m_hWnd, hdc);
    return c;
}

// A modeless test dialog, topmost and active at a known place; it notes the
// clicks its buttons report.
class CControlsTestDlg : public CDialog
{
public:
    CControlsTestDlg() : CDialog(IDD_CONTROLS_TEST) {}

    std::function<void(CDataExchange*)> m_exchange;
    std::vector<int> m_clicks;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (CDialog::OnCommand(wParam, lParam))
            return TRUE;
        if (HIWORD(wParam) == BN_CLICKED && lParam != 0)
            m_clicks.push_back(LOWORD(wParam));
        return TRUE;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (m_exchange)
            m_exchange(pDX);
    }
    void OnOK() override {}
    void OnCancel() override {}
};

class ControlsDialogTest : public ::testing::Test
{
protected:
    // Binds the controls through the exchange, then shows the dialog.
    void OpenDialog(std::function<void(CDataExchange*)> exchange)
    {
        m_dlg.m_exchange = std::move(exchange);
        ASSERT_TRUE(m_dlg.Create(IDD_CONTROLS_TEST));
        m_dlg.SetWindowPos(&CWnd::wndTopMost, 40, 40, 640, 420, SWP_SHOWWINDOW);
        m_dlg.SetForegroundWindow();
        m_dlg.SetActiveWindow();
        m_dlg.UpdateWindow();
        Pump();
    }
    void TearDown() override
    {
        if (m_dlg.m_hWnd != NULL)
            m_dlg.DestroyWindow();
        AfxDeleteTempObjects();
    }
    // Places a control at pixel coordinates of the dialog's client area.
    void Place(CWnd& wnd, int x, int y, int cx, int cy)
    {
        wnd.SetWindowPos(NULL, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    CControlsTestDlg m_dlg;
};
