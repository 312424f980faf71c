// A choice over a picture of the clipboard's contents: a message, up to six
// buttons and one check box; it answers the number of the button pressed.
// Its one user asks what becomes of a captured screen picture.
#pragma once

#include "VxFramework.h"

class CPrintPreview : public CDialog
{
public:
    enum
    {
        IDD = 169
    };
    enum
    {
        CHOICE_COUNT = 6
    };

    explicit CPrintPreview(CWnd* pParent = NULL);

    // Set before DoModal. An empty caption keeps the dialog's own; a button
    // with an empty label is hidden. The labels answer 1 to 6 in this order.
    CString m_strCaption;
    CString m_strMessage;
    CString m_strLabel[CHOICE_COUNT];
    // 0 plain: the clipboard button is disabled without a picture there and
    // the fourth choice is hidden. Any other value leaves both to the labels.
    int m_nMode = 0;
    // 1 to 6; 3 also for Escape and any other close.
    int m_nResult = 3;
    // The check box, taken from and kept in the board's [Cut] TransClr.
    int m_bClearSheet = 0;

    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    afx_msg void OnChoice(UINT id);
    afx_msg void OnPaint() override;
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()
};
