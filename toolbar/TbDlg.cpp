#include "TbDlg.h"

#include "ErrorReport.h"
#include "GlobalState.h"
#include "HotKeys.h"
#include "ProductFileSet.h"
#include "SectionLoaders.h"
#include "ToolbarArea.h"
#include "ToolbarFile.h"
#include "Roles.h"
#include "SettingsFile.h"

#include <cstring>

int gbToolbarEnabled = 1;

BEGIN_MESSAGE_MAP(CTbDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CTbDlg::CTbDlg() : CDialog(IDD, NULL)
{
    m_nTempInkFadeDelay = IniGetInt("Clear", "PenClrTime", 1000);
    Roles::SetToolbar(this);
}

CTbDlg::~CTbDlg()
{
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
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

namespace {

// The items of the tool bar's state, in file order.
template <typename Visit> void ForEachToolbarItemOfState(int state, Visit visit)
{
    const ToolbarItem* items = GetToolbarItems();
    for (int i = 0; items != nullptr && i < gnToolbarItemCount; ++i)
    {
        if (items[i].toolbarState == state && !visit(items[i]))
            return;
    }
}

// The section whose buttons the tool bar shows for the board mode in force;
// the first section of the state when no section belongs to that mode.
int ToolbarSectionOfBoard(int state)
{
    int first = -1;
    for (int i = 0; ToolbarSectionTable[i].ToolbarState != -1; ++i)
    {
        if (ToolbarSectionTable[i].ToolbarState != state)
            continue;
        if (first < 0)
            first = ToolbarSectionTable[i].sectionKey;
        if (ToolbarSectionTable[i].boardMode == GetBoardMode())
            return ToolbarSectionTable[i].sectionKey;
    }
    return first;
}

bool IsPenButtonKeyword(const char* keyword)
{
    return strncmp(keyword, "Pen", 3) == 0 && keyword[3] >= '1' && keyword[3] <= '9';
}

} // namespace

CString CTbDlg::ToolbarFilePath()
{
    ProductFileSet files;
    FillProductFileSet(files);
    return GetDataFolderPath(gbAeroGlassUsed ? files.GlassToolbarFile : files.ToolbarFile);
}

int CTbDlg::LoadItems(const char* path)
{
    LoadToolbarFile(path);
    return gnToolbarItemCount;
}

bool CTbDlg::CreateToolbar(CWnd*, bool startHidden)
{
    if (LoadItems(ToolbarFilePath()) <= 0)
        return false;
    // The window with its buttons (dialog 179) comes with the tool bar's own
    // layout; until then the tool bar answers from its items.
    if (startHidden)
        gbToolbarEnabled = 0;
    return true;
}

bool CTbDlg::HasButton(const char* keyword) const
{
    if (keyword == nullptr)
        return false;
    bool found = false;
    ForEachToolbarItemOfState(m_nToolbarState, [&](const ToolbarItem& item) {
        found = strcmp(item.keyword, keyword) == 0;
        return !found;
    });
    return found;
}

int CTbDlg::PressButtonByIndex(int n)
{
    if (n < 1)
        return -1;
    const int section = ToolbarSectionOfBoard(m_nToolbarState);
    int seen = 0;
    CString keyword;
    ForEachToolbarItemOfState(m_nToolbarState, [&](const ToolbarItem& item) {
        if (item.sectionKey == section && item.group == 0 && ++seen == n)
            keyword = item.keyword;
        return keyword.IsEmpty();
    });
    if (keyword.IsEmpty())
        return -1;
    m_strPressed = keyword;
    return n - 1;
}

CString CTbDlg::GetNameOfNthPenButton(int n) const
{
    const int section = ToolbarSectionOfBoard(m_nToolbarState);
    int seen = 0;
    CString keyword;
    ForEachToolbarItemOfState(m_nToolbarState, [&](const ToolbarItem& item) {
        if (item.sectionKey == section && IsPenButtonKeyword(item.keyword) && ++seen == n)
            keyword = item.keyword;
        return keyword.IsEmpty();
    });
    return keyword;
}

void CTbDlg::Enable(BOOL enable)
{
    if (GetSafeHwnd() != NULL)
        ::EnableWindow(GetSafeHwnd(), enable);
}

void CTbDlg::UpdatePageNumber()
{
    // The page-number item draws the current page when it paints.
    if (GetSafeHwnd() != NULL)
        ::InvalidateRect(GetSafeHwnd(), NULL, FALSE);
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

void CTbDlg::SaveCurrentPenButton()
{
    for (int n = 1;; ++n)
    {
        const CString name = GetNameOfNthPenButton(n);
        if (name.IsEmpty())
            return;
        if (name == m_strPressed)
        {
            m_nRememberedPen = n;
            return;
        }
    }
}

void CTbDlg::ReselectCurrentPen(int, int, int always)
{
    if (!always && (m_strPressed == "Select" || m_strPressed == "Move"))
        return;
    const CString name = GetNameOfNthPenButton(m_nRememberedPen);
    if (name.IsEmpty())
        return;
    PressButtonByName(name);
    Roles::Controller().ExecuteFunctionByName(name);
}

void CTbDlg::ShowWithCompanions(int show)
{
    if (GetSafeHwnd() == NULL)
        return;
    if (show == SW_HIDE)
        ::ShowWindow(GetSafeHwnd(), SW_HIDE);
    else if (gbToolbarEnabled)
        ::ShowWindow(GetSafeHwnd(), SW_SHOWNOACTIVATE);
}

void CTbDlg::DropFromTop()
{
    if (GetSafeHwnd() != NULL)
        ::SetWindowPos(GetSafeHwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CTbDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_TB_REFRESH_STATE)
    {
        KillTimer(nIDEvent);
        if (gbToolbarEnabled && ::IsWindowVisible(GetSafeHwnd()))
            ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    CDialog::OnTimer(nIDEvent);
}
