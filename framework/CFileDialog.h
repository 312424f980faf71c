// The system's open and save dialogs (Explorer style, with a hook). The
// object is bound to the hook's child dialog; its frame, the dialog the user
// sees, is the parent of that window. OnInitDone runs when the frame has its
// controls and its place, so a derived dialog can move the frame there.
#pragma once

#include "CCommonDialog.h"

#include <commdlg.h>

#include <vector>

class CFileDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter: pairs of "text|pattern|", ending with "|"; lpszDefExt without
    // the dot is added to a typed name that has no extension.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = NULL, LPCSTR lpszFileName = NULL,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = NULL,
                         CWnd* pParentWnd = NULL);

    // IDOK when a file was chosen, IDCANCEL when the dialog was cancelled or
    // could not be shown (CommDlgExtendedError tells which).
    INT_PTR DoModal() override;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

    // The structure handed to the system; members may be changed before DoModal.
    OPENFILENAMEA m_ofn;

protected:
    virtual void OnInitDone();
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    static UINT_PTR CALLBACK HookProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    // The filter as the system wants it: NUL-separated, ended by two NULs.
    std::vector<char> m_filter;
    char m_szFileName[MAX_PATH * 4];
    char m_szFileTitle[MAX_PATH];
};
