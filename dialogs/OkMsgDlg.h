// The program's notice box: a text and one OK button, kept above the board.
#pragma once

#include "VxFramework.h"

class COkMsgDlg : public CDialog
{
public:
    enum
    {
        IDD = 374
    };

    explicit COkMsgDlg(CWnd* pParent = NULL);

    CString m_strText;
    // Replaces the dialog's own caption when not empty.
    CString m_strCaption;

    BOOL OnInitDialog() override;
    // The board comes back when the dialog goes, unless the box was asked
    // from a dialog that keeps the board away until it closes itself.
    afx_msg void OnDestroy() override;

private:
    bool m_bJoinedModalState = false;

public:
    DECLARE_MESSAGE_MAP()
};
