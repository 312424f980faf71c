// The base of the three-button choices: each of the three buttons ends the
// dialog with its number (1 to 3) in Result, closing it leaves the cancel
// answer, and the board steps aside while it is up.
#pragma once

#include "VxFramework.h"

class CChoiceDlg : public CDialog
{
public:
    // The answer after DoModal.
    int Result;

    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    // buttonIds: the three buttons in order; cancelResult: the answer of
    // closing or cancelling.
    CChoiceDlg(UINT idd, CWnd* pParent, const int (&buttonIds)[3], int cancelResult);

    // Texts, icons and checks of the dialog, set up before the board steps
    // aside.
    virtual void InitChoices() {}
    // A button was chosen; the dialog ends after this.
    virtual void OnChosen(int /*number*/) {}

    // 1 to 3 for the three buttons, 0 for any other control.
    int ChoiceNumber(UINT id) const;
    afx_msg void OnChoice(UINT id);
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    int m_buttonIds[3];
    int m_cancelResult;
};
