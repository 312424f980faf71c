// Asks how to turn or flip a picture.
#pragma once

#include "VxFramework.h"

class CRotationDlg : public CDialog
{
public:
    enum
    {
        IDD = 319
    };
    // The choices, in the order of the radio group.
    enum
    {
        RIGHT_90 = 0,
        TURN_180 = 1,
        FLIP_VERTICAL = 2,
        LEFT_90 = 3,
        FLIP_HORIZONTAL = 4,
        BY_ANGLE = 5
    };

    explicit CRotationDlg(CWnd* pParent = NULL);

    // In and out.
    int Choice = RIGHT_90;
    // Degrees, -359 to 359, for BY_ANGLE.
    int m_nAngle = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnAngleChoice();
    afx_msg void OnAngleFocus();
    DECLARE_MESSAGE_MAP()
};
