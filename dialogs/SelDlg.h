// A three-button choice whose texts and first two icons the caller gives.
#pragma once

#include "ChoiceDlg.h"
#include "ChoiceFaces.h"
#include "VxFramework.h"

class CSelDlg : public CChoiceDlg
{
public:
    enum
    {
        IDD = 286
    };

    explicit CSelDlg(CWnd* pParent = NULL);

    // Set before DoModal. An empty title keeps the dialog's own; a button
    // with an empty caption is hidden.
    CString m_strTitle;
    CString m_strMessage;
    CString m_strChoice[3];
    // Icons of the first two buttons, 0 for none.
    int m_nIcon[2] = {0, 0};
    // Result: 1 first button, 2 second, 3 third button or closing.

protected:
    void InitChoices() override;

private:
    CChoiceFaces m_faces;
};
