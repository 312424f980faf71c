// The text stamp dialog: the stamp's text, colour, marker setting and font.
// In this least form the text and the marker setting are edited; colour and
// font come back as they were preset.
#pragma once

#include "VxFramework.h"

class CStampDlg : public CDialog
{
public:
    enum
    {
        IDD = 450
    };

    explicit CStampDlg(CWnd* pParent = NULL);

    COLORREF m_crColor = RGB(0, 0, 0);
    int m_nMarker = 0;
    LOGFONTA m_logFont = {};
    CString m_strText;

    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()
};
