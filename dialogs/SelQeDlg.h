// Save, print, or save and print the desktop picture, optionally with the
// signature.
#pragma once

#include "VxFramework.h"

class CSelQeDlg : public CDialog
{
public:
    enum
    {
        IDD = 489
    };

    explicit CSelQeDlg(CWnd* pParent = NULL);

    // Set before DoModal; empty keeps the template's.
    CString m_strTitle;
    CString m_strMessage;
    // "サインを追加する", in and out.
    BOOL m_bSign = FALSE;
    // 1 "保存", 2 "印刷", 3 "保存＋印刷", 0 cancelled.
    int Result = 0;

    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    afx_msg void OnChoice(UINT id);
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()
};
