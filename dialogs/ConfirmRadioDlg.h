// The clear settings: four icon faces that behave as radio buttons, with OK
// and cancel; the choice made becomes the clear the tool bar's clear button
// performs.
#pragma once

#include "ButtonRadioST.h"
#include "VxFramework.h"

class CConfirmRadioDlg : public CDialog
{
public:
    enum
    {
        IDD = 454,
        CHOICE_COUNT = 4
    };

    explicit CConfirmRadioDlg(CWnd* pParent = NULL);

    CString m_strMessage;
    CString m_strChoice[CHOICE_COUNT];
    int m_nIcon[CHOICE_COUNT] = {0, 0, 0, 0};
    // 1 to 4; the caller presets it (0: none pressed). After the dialog: the
    // choice taken with OK, 0 when cancelled (the dialog always ends with
    // IDOK).
    int m_nChoice = 0;

    BOOL OnInitDialog() override;
    void OnCancel() override;

    // Every face shown released.
    void ReleaseAllChoices();

    CButtonRadioST m_faces[CHOICE_COUNT];

protected:
    afx_msg void OnChoice(UINT id);
    afx_msg void OnCancelButton();
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()
};

// The icon that stands for a clear choice on the tool bar's clear button:
// 1 every page, 2 the page, 3 the ink, 4 the selection; a dot for any other.
int ClearChoiceIcon(int choice);
