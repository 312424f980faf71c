// The key-shortcut dialog: a key and its Ctrl, Alt and Shift for each of the
// recorder's three hot keys, edited on a copy that OK stores when no two keys
// are the same.
#pragma once

#include "RecorderOptions.h"
#include "VxFramework.h"

// Entries of the key lists: F1-F12, A-Z, 1-9, 0, then "NONE" (no key).
const int kKeyListSize = 49;
// The list entry's text and virtual key (kNoHotKey for "NONE").
LPCSTR KeyIndexName(int index);
int KeyIndexToVirtualKey(int index);
// The entry of a virtual key; a key that is not in the list answers 0.
int VirtualKeyToKeyIndex(int virtualKey);

// The first pair (i, j) of hot keys that would be the same key, checked in the
// order (0, 1), (0, 2), (1, 0), (1, 2), (2, 0), (2, 1); false when none are.
bool FindDuplicateHotKey(const HotKeySettings& keys, int* first, int* second);

class CKeyShortcuts : public CDialog
{
public:
    // keys: stored into on OK only.
    explicit CKeyShortcuts(HotKeySettings& keys, CWnd* pParent = NULL);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnCheck(UINT id);
    afx_msg void OnKeyChange(UINT id);

    DECLARE_MESSAGE_MAP()

private:
    HotKeySettings& m_keys;
    HotKeySettings m_copy;
};
