// The shell's folder browser with a title, an initial folder and the chosen
// folder's path in its status line.
#pragma once

#include "VxFramework.h"

#include <shlobj.h>

// The status line's text for a path: at most 35 characters, a longer path
// cut there and followed by "...".
CString FolderStatusText(LPCSTR path);

class CFolderDialog
{
public:
    CFolderDialog(LPCSTR initialFolder, UINT flags, HWND owner);
    virtual ~CFolderDialog();

    // IDOK when a folder was chosen and its path obtained, else IDCANCEL.
    virtual INT_PTR DoModal();
    virtual void OnInitialized();
    virtual void OnSelChanged(LPITEMIDLIST item);
    virtual int OnBrowseCallback(HWND hWnd, UINT message, LPARAM lParam);

    const CString& Folder() const { return m_folder; }

private:
    static int CALLBACK BrowseCallback(HWND hWnd, UINT message, LPARAM lParam, LPARAM data);
    void SetStatus(LPCSTR path);

    CString m_initialFolder;
    UINT m_flags;
    HWND m_owner;
    HWND m_browser = NULL;
    CString m_folder;
};
