// The favourite folder dialog: asks for the title under which a folder is
// listed among the favourite picture folders, and shows the folder.
#pragma once

#include "VxFramework.h"

class CThumbLikeDlg : public CDialog
{
public:
    enum
    {
        IDD = 186
    };

    explicit CThumbLikeDlg(CWnd* pParent = NULL);

    CString m_strTitle;
    // Shown only; the dialog does not change it.
    CString m_strFolder;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
