// The quick picture save dialog: folder (with a folder browser), file name
// and picture type; OK also keeps the folder as the pictures' folder.
#pragma once

#include "VxFramework.h"

class CFileSaveQeDlg : public CDialog
{
public:
    enum
    {
        IDD = 490
    };
    // The type index: the template's order, JPEG first.
    enum
    {
        TYPE_JPEG = 0,
        TYPE_BMP = 1,
        TYPE_PNG = 2
    };

    explicit CFileSaveQeDlg(CWnd* pParent = NULL);

    // In before DoModal, out after IDOK.
    CString m_strFolder;
    CString m_strFileName;
    int TypeIndex = 0;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnBrowse();
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()
};
