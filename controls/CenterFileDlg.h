// The program's open and save dialog: the system's file dialog with a title
// of the program's own, centred over the board while it is open.
#pragma once

#include "VxFramework.h"

class CCenterFileDlg : public CFileDialog
{
public:
    explicit CCenterFileDlg(BOOL bOpenFileDialog, LPCSTR lpszDefExt = NULL, LPCSTR lpszFileName = NULL,
                            DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = NULL,
                            CWnd* pParentWnd = NULL);
    ~CCenterFileDlg() override;

    // Shown on the dialog's frame; empty keeps the system's own title.
    CString m_strTitle;

    // The dialog window of the file dialog being shown, NULL while none is.
    static HWND GetShownDialog() { return s_hDlg; }

protected:
    BOOL OnInitDialog() override;
    void OnInitDone() override;
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    static LRESULT CALLBACK CallWndRetProc(int nCode, WPARAM wParam, LPARAM lParam);

    // One hook on the thread, shared by the objects alive on it.
    static HHOOK s_hHook;
    static int s_nHookUsers;
    static HWND s_hDlg;
    static HWND s_hFrame;
    // The centred place of the frame, applied again whenever it is shown.
    static RECT s_rcFrame;
    static BOOL s_bFramePlaced;
};
