// Save, print, or save and print the desktop picture, optionally with the
// signature.
#pragma once

#include "ChoiceDlg.h"
#include "VxFramework.h"

class CSelQeDlg : public CChoiceDlg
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
    // Result: 1 "保存", 2 "印刷", 3 "保存＋印刷", 0 cancelled.

protected:
    void InitChoices() override;
    void OnChosen(int number) override;
};
