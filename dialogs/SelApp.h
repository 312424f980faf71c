// The office program chooser: the word processor, the spreadsheet or the
// presentation program as the target of a paste, each offered only while
// its window is open and not minimised.
#pragma once

#include "ChoiceFaces.h"
#include "OfficePasteDialogIds.h"
#include "VxFramework.h"

class CSelApp : public CDialog
{
public:
    enum
    {
        IDD = IDD_SEL_APP
    };
    enum
    {
        ResultWordProcessor = 1,
        ResultSpreadsheet = 2,
        ResultPresentation = 3,
        ResultCancelled = 4
    };

    explicit CSelApp(CWnd* pParent = NULL);
    ~CSelApp() override;

    // Set before DoModal: an empty title keeps the dialog's own.
    CString m_strTitle;
    CString m_strMessage;
    // The choice; ResultCancelled also when the dialog closed otherwise.
    int m_nResult = ResultCancelled;

    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    afx_msg void OnChoice(UINT id);
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    CChoiceFaces m_faces;
};
