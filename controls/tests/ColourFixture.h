// The dialog of the colour-button tests and the helpers they share.
#pragma once

#include "VxFramework.h"

#include "ColorButton.h"
#include "ColourPopup.h"
#include "ColourTestRes.h"
#include "OwnWindowDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

inline void PumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// One colour message as a window received it.
struct ColourNote
{
    UINT message;
    COLORREF colour;
    LPARAM lParam;
    bool operator==(const ColourNote& o) const
    {
        return message == o.message && colour == o.colour && lParam == o.lParam;
    }
};

inline std::ostream& operator<<(std::ostream& os, const ColourNote& n)
{
    return os << "{0x" << std::hex << n.message << ", 0x" << n.colour << std::dec << ", " << n.lParam << "}";
}

inline bool IsColourMessage(UINT message)
{
    return message >= WM_COLOUR_PREVIEW && message <= WM_COLOUR_NO_FILL;
}

// A modeless dialog, topmost at a known place, with two colour buttons; it
// notes the colour messages it gets.
class CColourTestDlg : public CDialog
{
public:
    CColourTestDlg() : CDialog(IDD_COLOUR_TEST) {}
    std::vector<ColourNote> m_notes;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (IsColourMessage(message))
        {
            m_notes.push_back({message, (COLORREF)wParam, lParam});
            *pResult = 0;
            return TRUE;
        }
        return CDialog::OnWndMsg(message, wParam, lParam, pResult);
    }
    void OnOK() override {}
    void OnCancel() override {}
};

// A bare window that stands in for the button a pop-up reports to.
class CNoteWnd : public CWnd
{
public:
    std::vector<ColourNote> m_notes;
    // A message on which the window closes itself (0: none).
    UINT m_closeOn = 0;
    BOOL CreateAt(int x, int y, int cx, int cy)
    {
        return CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_BTNFACE + 1)), "持ち主",
                        WS_POPUP | WS_VISIBLE, x, y, cx, cy, NULL, NULL);
    }

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (IsColourMessage(message))
        {
            m_notes.push_back({message, (COLORREF)wParam, lParam});
            *pResult = 1;
            if (message == m_closeOn)
                DestroyWindow();
            return TRUE;
        }
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// The open colour pop-up of this thread, or NULL.
inline CColourPopup* FindOpenPopup()
{
    struct Search
    {
        static BOOL CALLBACK Visit(HWND hWnd, LPARAM lParam)
        {
            CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
            if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CColourPopup)) && ::IsWindowVisible(hWnd))
            {
                *reinterpret_cast<CColourPopup**>(lParam) = static_cast<CColourPopup*>(pWnd);
                return FALSE;
            }
            return TRUE;
        }
    };
    CColourPopup* pFound = NULL;
    ::EnumThreadWindows(::GetCurrentThreadId(), Search::Visit, (LPARAM)&pFound);
    return pFound;
}

inline CPoint EntryCentre(CColourPopup* pPopup, int index)
{
    CRect rect;
    EXPECT_TRUE(pPopup->GetEntryRect(index, rect)) << index;
    return rect.CenterPoint();
}

inline void MoveTo(CColourPopup* pPopup, CPoint point)
{
    pPopup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
}

// A mouse move onto the point and the button going up there.
inline void ClickAt(CColourPopup* pPopup, CPoint point)
{
    MoveTo(pPopup, point);
    pPopup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

inline void PressKey(CColourPopup* pPopup, UINT key)
{
    pPopup->SendMessage(WM_KEYDOWN, key, 1);
}

// Answers the system's colour dialog (the test's own dialog, hWndIgnore, is
// one too) from a second thread: types a red value (NULL: none) and presses
// a button.
class ColourDialogDriver : public OwnWindowDriver
{
public:
    ColourDialogDriver(HWND hWndIgnore, const char* red, int button)
        : OwnWindowDriver(
              DIALOG_WINDOW_CLASS, kStateWaitMs,
              [red, button](HWND hDlg) {
                  ::Sleep(100);
                  if (red != NULL)
                      ::SendMessageA(::GetDlgItem(hDlg, 0x2C2), WM_SETTEXT, 0, (LPARAM)red);
                  PressButton(hDlg, button);
              },
              hWndIgnore)
    {
    }
};

class ColourDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The display's pointer is wherever an earlier test left it; over the
        // pop-up it would hover an entry before the test's own input does.
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        ASSERT_TRUE(m_dlg.Create(IDD_COLOUR_TEST));
        ASSERT_TRUE(m_button.SubclassDlgItem(IDC_COLOUR, &m_dlg));
        ASSERT_TRUE(m_noFillButton.SubclassDlgItem(IDC_COLOUR_NOFILL, &m_dlg));
        m_dlg.SetWindowPos(&CWnd::wndTopMost, 40, 40, 400, 260, SWP_SHOWWINDOW);
        m_button.SetWindowPos(NULL, 10, 10, 80, 26, SWP_NOZORDER | SWP_NOACTIVATE);
        m_noFillButton.SetWindowPos(NULL, 10, 60, 80, 26, SWP_NOZORDER | SWP_NOACTIVATE);
        m_dlg.SetForegroundWindow();
        m_dlg.SetActiveWindow();
        m_dlg.UpdateWindow();
        PumpMessages();
    }
    void TearDown() override
    {
        if (CColourPopup* pPopup = FindOpenPopup())
            pPopup->DestroyWindow();
        if (m_dlg.m_hWnd != NULL)
            m_dlg.DestroyWindow();
        AfxDeleteTempObjects();
    }
    // Clicks the button; the pop-up it opened.
    CColourPopup* Open(CColorButton& button)
    {
        button.SendMessage(BM_CLICK);
        PumpMessages();
        return FindOpenPopup();
    }

    CColourTestDlg m_dlg;
    CColorButton m_button;
    CColorButton m_noFillButton{"塗りつぶしなし"};
};
