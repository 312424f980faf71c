// The mail paste's choice with its previews: the page's ink, the clipboard
// picture, and the ink over the page's pictures. A choice without data is
// disabled.
#pragma once

#include "OfficePasteDialogIds.h"
#include "VxFramework.h"

class CMailPastePreview : public CDialog
{
public:
    enum
    {
        IDD = IDD_MAIL_PASTE_PREVIEW
    };
    enum
    {
        ResultInk = 1,
        ResultClipboard = 2,
        ResultCancelled = 3,
        ResultInkAndPictures = 4
    };

    explicit CMailPastePreview(CWnd* pParent = NULL);
    ~CMailPastePreview() override;

    // Set before DoModal: the message and the texts of the buttons 1094,
    // 1095, 1103 and 1162.
    CString m_strMessage;
    CString m_strButton[4];
    int m_nResult = ResultCancelled;

    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    afx_msg void OnPaint() override;
    afx_msg void OnChoice(UINT id);
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    // The frame's client area in the dialog's coordinates, less 20 pixels at
    // the right and at the bottom.
    RECT PreviewArea(int frameId) const;
};
