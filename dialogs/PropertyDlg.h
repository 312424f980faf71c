// The pen property dialog "プロパティ": colour, width and the fluorescent
// look of one pen. The caller fills the three values and reads them back
// after OK.
#pragma once

#include "ColorButton.h"
#include "VxFramework.h"

class CPropertyDlg : public CDialog
{
public:
    enum
    {
        IDD = 416
    };

    explicit CPropertyDlg(CWnd* pParent = NULL);

    int m_nFluorescent = 0;
    int m_nWidth = 1;
    COLORREF m_crColor;

    BOOL OnInitDialog() override;
    // The width is taken as typed (signed; an empty edit gives 0).
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

    CColorButton m_btnColor;
    CSpinButtonCtrl m_spinWidth;
};

// The function "Property": the dialog over the pen of the current page's
// open stroke; OK gives that stroke the width, colour and look chosen
// (fluorescent: raster operation 9, else 13) and redraws the board.
void EditCurrentStrokePen();
