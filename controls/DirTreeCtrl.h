// A tree of the shell's namespace from the desktop down, with the system's
// small icons; each level is filled when it is first opened. Folder choosers
// restore a remembered selection with SelectPath, hear of selection changes
// through a WM_COMMAND and read the chosen folder back.
#pragma once

#include "VxFramework.h"

#include <shlobj.h>

// What each tree item keeps (its lParam), in shell-allocator memory.
struct DirTreeItemData
{
    IShellFolder* folder;    // the item's own folder; NULL for a plain file
    LPITEMIDLIST relativeId; // relative to the parent
    LPITEMIDLIST absoluteId; // from the desktop
    ULONG attributes;        // as asked for on insertion
};

class CDirTreeCtrl : public CTreeCtrl
{
public:
    CDirTreeCtrl();

    // The system's small icons and the desktop item at the root. False only
    // when the per-window record cannot be had.
    BOOL Initialize();
    // Who hears WM_COMMAND (id, 0) on selection changes and on focus.
    void SetSelChangeNotify(CWnd* pWnd, int nCommandId);
    // Selects the item of a path of item texts as GetSelectedPath gives it,
    // opening each level on the way; stops at the first text not found.
    void SelectPath(LPCSTR lpszPath);
    // Texts from the root down to the selected item, joined by backslashes.
    CString GetSelectedPath() const;

    // The selected item's file-system path; empty for items without one.
    CString m_strSelectedPath;

protected:
    // The new item, or hInsertAfter when nothing was inserted.
    HTREEITEM InsertShellItem(IShellFolder* parentFolder, LPCITEMIDLIST parentAbsolute, LPCITEMIDLIST relative,
                              HTREEITEM hParent, HTREEITEM hInsertAfter);
    void FillChildren(HTREEITEM hItem);
    static void FreeItemData(DirTreeItemData* data);

    afx_msg void OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSetFocusNotify(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

    CWnd* m_pNotifyWnd;
    int m_nNotifyId;
};
