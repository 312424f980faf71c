// Asks on which display or area the board is to draw.
#pragma once

#include "ChoiceFaces.h"
#include "VxFramework.h"

class CSheetSlicerDlg : public CDialog
{
public:
    enum
    {
        IDD = 540
    };

    explicit CSheetSlicerDlg(CWnd* pParent = NULL);

    // 0 "キャンセル", 1 "ディスプレイ１", 2 "選択領域", 3 "ディスプレイ２".
    int Result = 0;

    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    afx_msg void OnChoice(UINT id);
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    CChoiceFaces m_faces;
};
