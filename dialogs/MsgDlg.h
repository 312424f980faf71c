// The program's question box: a text with OK and "キャンセル", or with "はい"
// and "いいえ", kept above the board.
#pragma once

#include "VxFramework.h"

class CMsgDlg : public CDialog
{
public:
    enum
    {
        IDD = 287
    };

    explicit CMsgDlg(CWnd* pParent = NULL);

    CString m_strText;
    // Replaces the dialog's own caption when not empty.
    CString m_strCaption;
    // The buttons read "はい" and "いいえ"; the answers stay IDOK and IDCANCEL.
    BOOL m_bYesNo = FALSE;

    BOOL OnInitDialog() override;
    // The board comes back when the dialog goes, unless the box was asked
    // from a dialog that keeps the board away until it closes itself.
    afx_msg void OnDestroy() override;

private:
    bool m_bJoinedModalState = false;

public:
    DECLARE_MESSAGE_MAP()
};
