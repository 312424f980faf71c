// The file hub: large buttons for opening and saving documents and
// pictures. It only answers the choice; the file menu carries it out.
#pragma once

#include "ChoiceFaces.h"
#include "VxFramework.h"

class CFileDlg : public CDialog
{
public:
    enum
    {
        IDD = 163,
        CHOICE_COUNT = 10
    };

    explicit CFileDlg(CWnd* pParent = NULL);

    // 0 until a button is pressed, then 1 to 10 in the order of the
    // buttons 1013 to 1020, 1022 and 1023 (the dialog ends with IDOK).
    int Result = 0;

    // The button of a choice (1 to 10); 0 outside.
    static int ButtonOf(int choice);

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnChoice(UINT id);
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    CChoiceFaces m_faces;
};
