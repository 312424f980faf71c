// The page "ホットキー": the function-key watch and the function of each of the
// hot-key table's keys, chosen in place in the list.
#include "SettingPages.h"

#include "HookLibraries.h"
#include "HotKeys.h"
#include "KeyAssignFile.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"

#include <algorithm>

namespace {

enum
{
    kHotkeyKeyColumn = 0,
    kHotkeyFunctionColumn = 1
};

// Only the function column is edited, through its drop-down of choices.
int HotkeyColumnKind(int nSubItem)
{
    return nSubItem == kHotkeyFunctionColumn ? CEditList::COLUMN_CHOICE : -1;
}

} // namespace

BEGIN_MESSAGE_MAP(CPropertyPageHotkey, CSettingPage)
    ON_BN_CLICKED(IDC_HOTKEY_USE, OnUseClicked)
    ON_NOTIFY(LVN_ENDSCROLL, IDC_HOTKEY_LIST, OnListEndScroll)
END_MESSAGE_MAP()

CPropertyPageHotkey::CPropertyPageHotkey() : CSettingPage(IDD_PAGE_HOTKEY, "ホットキー") {}

void CPropertyPageHotkey::DoDataExchange(CDataExchange* pDX)
{
    CSettingPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HOTKEY_LIST, m_list);
}

void CPropertyPageHotkey::LoadControls()
{
    // Also loaded again after a reset: emptied first, so that nothing doubles.
    m_list.DeleteAllItems();
    while (m_list.DeleteColumn(0))
    {
    }
    m_list.m_strChoices.RemoveAll();

    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.InsertColumn(kHotkeyKeyColumn, "キー", LVCFMT_LEFT, 150);
    m_list.InsertColumn(kHotkeyFunctionColumn, "機能", LVCFMT_LEFT, 250);
    for (const HotKeyFunction& function : HotKeyFunctionList)
        m_list.m_strChoices.Add(function.displayName);
    m_list.m_pfnColumnKind = HotkeyColumnKind;
    for (int i = 0; i < HOT_KEY_COUNT; ++i)
    {
        m_list.InsertItem(i, HotKeyTable[i].keyName);
        m_list.SetItemText(i, kHotkeyFunctionColumn, HotKeyTable[i].functionName);
    }

    m_nUseInForce = gnFunctionKeyHook;
    SetCheckValue(IDC_HOTKEY_USE, gnFunctionKeyHook);
    OnUseClicked();
}

void CPropertyPageHotkey::OnUseClicked()
{
    // The watch flag follows the box at once; the file only on Apply.
    const int use = GetCheckValue(IDC_HOTKEY_USE);
    ShowItem(IDC_HOTKEY_LIST, use);
    ShowItem(IDC_HOTKEY_OFF_TEXT, !use);
    gnFunctionKeyHook = use;
}

BOOL CPropertyPageHotkey::OnApply()
{
    const int rows = std::min(m_list.GetItemCount(), (int)HOT_KEY_COUNT);
    for (int i = 0; i < rows; ++i)
    {
        const CString function = m_list.GetItemText(i, kHotkeyFunctionColumn);
        lstrcpynA(HotKeyTable[i].functionName, function, HOT_KEY_TEXT_SIZE);
    }
    SaveKeyAssignFile();
    if (gnFunctionKeyHook)
    {
        CallLoadKeyInfo(KeyAssignFilePath());
        InstallFunctionKeyWatch();
    }
    else
    {
        ResetInputHooks(0);
        CallSetKeyCodeFlg(0);
    }
    IniWriteInt("Hook", "FunctionKey", gnFunctionKeyHook);
    m_nUseInForce = gnFunctionKeyHook;
    return CSettingPage::OnApply();
}

void CPropertyPageHotkey::OnCancel()
{
    gnFunctionKeyHook = m_nUseInForce;
    CSettingPage::OnCancel();
}

void CPropertyPageHotkey::OnListEndScroll(NMHDR*, LRESULT* pResult)
{
    m_list.Invalidate();
    m_list.UpdateWindow();
    *pResult = 0;
}
