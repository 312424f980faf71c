// The clear choice: up to five large icon buttons and a cancel button; the
// caller fills in the caption, the message, the texts and the icons, and
// reads back which button was pressed.
#pragma once

#include "ChoiceFaces.h"
#include "VxFramework.h"

class CConfirm6Dlg : public CDialog
{
public:
    enum
    {
        IDD = 459,
        CHOICE_COUNT = 5
    };

    explicit CConfirm6Dlg(CWnd* pParent = NULL);

    // Set before DoModal. A choice (or the cancel button) whose text is
    // empty is hidden.
    CString m_strCaption = "選択";
    CString m_strMessage;
    CString m_strChoice[CHOICE_COUNT];
    CString m_strCancel;
    int m_nIcon[CHOICE_COUNT] = {0, 0, 0, 0, 0};
    // 0: the cancel button has no icon.
    int m_nCancelIcon = 0;
    // 1 to 5 for the button pressed, 0 for cancel. The dialog always ends
    // with IDOK, so this is the answer.
    int m_nResult = 0;

    BOOL OnInitDialog() override;
    void OnCancel() override;

    // The faces: plain icon buttons on the oldest systems, themed ones
    // elsewhere (slot CHOICE_COUNT is the cancel button).
    bool UsesThemedFaces() const { return m_faces.Themed(); }
    CChoiceFaces m_faces;

protected:
    afx_msg void OnChoice(UINT id);
    afx_msg void OnCancelButton();
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()
};
