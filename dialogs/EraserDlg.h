// The eraser settings dialog: one of four preset sizes. OK makes the preset
// the eraser's size, writes it, turns the area eraser off and makes the
// eraser the current tool; Cancel changes nothing.
#pragma once

#include "VxFramework.h"

class CEraserDlg : public CDialog
{
public:
    enum
    {
        IDD = 256
    };

    explicit CEraserDlg(CWnd* pParent = NULL);

    // The chosen button: presets 0 to 3, 4 for a size that is none of them.
    int m_nSize = -1;

    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDestroy() override;
    // The hidden button of a size that is no preset keeps its check when a
    // preset is clicked (a hidden radio button is left out of its group's
    // automatic unchecking), so the click clears it.
    afx_msg void OnPresetClicked(UINT id);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};
