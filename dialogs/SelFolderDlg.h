// Asks for the pictures' folder when the configured one is missing; a folder
// chosen through the browser is kept as the pictures' folder.
#pragma once

#include "VxFramework.h"

class CSelFolderDlg : public CDialog
{
public:
    enum
    {
        IDD = 732
    };

    explicit CSelFolderDlg(CWnd* pParent = NULL);

    // Set before DoModal.
    CString m_strMessage;
    // In before DoModal, the chosen folder after IDOK.
    CString m_strFolder;
    // A folder was chosen through the browser since the last OK.
    BOOL m_bChanged = FALSE;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnBrowse();
    DECLARE_MESSAGE_MAP()
};
