// The picture save dialog: the folder (shown only), the file name and the
// picture type of a captured picture. The caller adds the extension.
#pragma once

#include "VxFramework.h"

class CFileSaveDlg : public CDialog
{
public:
    enum
    {
        IDD = 411
    };
    // The type index.
    enum
    {
        TYPE_BMP = 0,
        TYPE_JPEG = 1,
        TYPE_PNG = 2
    };

    explicit CFileSaveDlg(CWnd* pParent = NULL);

    // In before DoModal, out after IDOK.
    CString m_strFolder;
    CString m_strFileName;
    // The combo's selection (0 when none).
    int TypeIndex = 0;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()
};
