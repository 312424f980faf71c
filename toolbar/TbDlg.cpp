#include "TbDlg.h"

#include "HotKeys.h"
#include "Roles.h"
#include "SettingsFile.h"

CTbDlg::CTbDlg() : CDialog(IDD, NULL)
{
    m_nTempInkFadeDelay = IniGetInt("Clear", "PenClrTime", 1000);
    Roles::SetToolbar(this);
}

CTbDlg::~CTbDlg()
{
    if (&Roles::Toolbar() == this)
        Roles::SetToolbar(nullptr);
}

int CTbDlg::PressButtonByName(const char* keyword)
{
    if (keyword == nullptr || !HasButton(keyword))
        return -1;
    m_strPressed = keyword;
    return 0;
}

void CTbDlg::ShowButtonByName(const char* keyword, int showCommand)
{
    if (keyword != nullptr)
        m_showCommands[keyword] = showCommand;
}

int CTbDlg::GetButtonShowCommand(const char* keyword) const
{
    auto it = m_showCommands.find(keyword != nullptr ? keyword : "");
    return it == m_showCommands.end() ? -1 : it->second;
}

bool CTbDlg::HasButton(const char*) const
{
    // No tool bar file is read yet: the tool bar has no buttons.
    return false;
}

int CTbDlg::PressButtonByIndex(int)
{
    return -1;
}

CString CTbDlg::GetNameOfNthPenButton(int) const
{
    return CString();
}

RECT CTbDlg::GetWindowRectOnScreen() const
{
    RECT rect = {0, 0, 0, 0};
    if (GetSafeHwnd() != NULL)
        ::GetWindowRect(GetSafeHwnd(), &rect);
    return rect;
}

HWND CTbDlg::GetOwnerWindow()
{
    if (GetSafeHwnd() != NULL)
        return GetSafeHwnd();
    if (m_ownerWnd.GetSafeHwnd() == NULL)
        m_ownerWnd.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 0, 0, NULL, NULL);
    return m_ownerWnd.GetSafeHwnd();
}

BOOL CTbDlg::PreTranslateMessage(MSG* pMsg)
{
    if (GetSafeHwnd() == NULL)
        return FALSE;
    if (TranslateToolbarKey(pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CTbDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)
        ReleaseHotKeyModifiers();
    return CDialog::WindowProc(message, wParam, lParam);
}
