#include "CKeyShortcuts.h"

#include "RecorderHelpers.h"
#include "SettingResources.h"
#include "resource.h"

namespace {

// The checks of a row are 1150 + row (Ctrl), 1155 + row (Alt), 1160 + row (Shift).
const int kShortcutRows = 3;

int32_t* ShortcutFlag(HotKeySettings& keys, UINT id)
{
    const int row = (int)(id - IDC_KEY_CTRL0) % 5;
    const int column = (int)(id - IDC_KEY_CTRL0) / 5;
    int32_t* columns[3] = {keys.ctrl, keys.alt, keys.shift};
    return &columns[column][row];
}

bool SameHotKey(const HotKeySettings& keys, int i, int j)
{
    return keys.key[i] == keys.key[j] && keys.key[i] != kNoHotKey && keys.key[j] != kNoHotKey &&
           keys.ctrl[i] == keys.ctrl[j] && keys.alt[i] == keys.alt[j] && keys.shift[i] == keys.shift[j];
}

} // namespace

LPCSTR KeyIndexName(int index)
{
    static const char* const kFunctionKeys[12] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                  "F7", "F8", "F9", "F10", "F11", "F12"};
    static char letters[26][2];
    static char digits[10][2];
    if (index >= 0 && index < 12)
        return kFunctionKeys[index];
    if (index >= 12 && index < 38)
    {
        letters[index - 12][0] = (char)('A' + index - 12);
        return letters[index - 12];
    }
    if (index >= 38 && index < 48)
    {
        const int digit = index == 47 ? 0 : index - 37;
        digits[digit][0] = (char)('0' + digit);
        return digits[digit];
    }
    return "NONE";
}

int KeyIndexToVirtualKey(int index)
{
    if (index >= 0 && index < 12)
        return VK_F1 + index;
    if (index >= 12 && index < 38)
        return 'A' + index - 12;
    if (index >= 38 && index < 47)
        return '1' + index - 38;
    if (index == 47)
        return '0';
    return kNoHotKey;
}

int VirtualKeyToKeyIndex(int virtualKey)
{
    for (int index = 0; index < kKeyListSize; ++index)
    {
        if (KeyIndexToVirtualKey(index) == virtualKey)
            return index;
    }
    return 0;
}

bool FindDuplicateHotKey(const HotKeySettings& keys, int* first, int* second)
{
    for (int i = 0; i < kShortcutRows; ++i)
    {
        for (int j = 0; j < kShortcutRows; ++j)
        {
            if (i != j && SameHotKey(keys, i, j))
            {
                *first = i;
                *second = j;
                return true;
            }
        }
    }
    return false;
}

BEGIN_MESSAGE_MAP(CKeyShortcuts, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_KEY_CTRL0, IDC_KEY_SHIFT0 + 2, OnCheck)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_KEY_LIST0, IDC_KEY_LIST0 + 2, OnKeyChange)
END_MESSAGE_MAP()

CKeyShortcuts::CKeyShortcuts(HotKeySettings& keys, CWnd* pParent)
    : CDialog(IDD_KEY_SHORTCUTS, pParent), m_keys(keys), m_copy(keys)
{
}

BOOL CKeyShortcuts::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_copy = m_keys;
    for (int row = 0; row < kShortcutRows; ++row)
    {
        HWND list = ::GetDlgItem(m_hWnd, IDC_KEY_LIST0 + row);
        for (int index = 0; index < kKeyListSize; ++index)
            ::SendMessageA(list, CB_ADDSTRING, 0, (LPARAM)KeyIndexName(index));
        ::SendMessageA(list, CB_SETCURSEL, VirtualKeyToKeyIndex(m_copy.key[row]), 0);
        CheckDlgButton(IDC_KEY_CTRL0 + row, m_copy.ctrl[row] ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_KEY_ALT0 + row, m_copy.alt[row] ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_KEY_SHIFT0 + row, m_copy.shift[row] ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
}

void CKeyShortcuts::OnCheck(UINT id)
{
    // Ids between the three groups of checks are none of them.
    if ((id - IDC_KEY_CTRL0) % 5 >= (UINT)kShortcutRows)
        return;
    *ShortcutFlag(m_copy, id) = IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0;
}

void CKeyShortcuts::OnKeyChange(UINT id)
{
    const int index = (int)::SendMessageA(::GetDlgItem(m_hWnd, id), CB_GETCURSEL, 0, 0);
    if (index >= 0)
        m_copy.key[id - IDC_KEY_LIST0] = KeyIndexToVirtualKey(index);
}

void CKeyShortcuts::OnOK()
{
    int first = 0, second = 0;
    if (FindDuplicateHotKey(m_copy, &first, &second))
    {
        static const UINT kNames[3] = {IDS_HOTKEY_RECORD, IDS_HOTKEY_STOP, IDS_HOTKEY_CANCEL};
        CString text;
        text.Format(ResourceString(IDS_HOTKEY_DUPLICATE), (LPCSTR)ResourceString(kNames[first]),
                    (LPCSTR)ResourceString(kNames[second]));
        ::MessageBoxA(m_hWnd, text, ResourceString(IDS_CAPTION_CONFIRM), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_keys = m_copy;
    CDialog::OnOK();
}
