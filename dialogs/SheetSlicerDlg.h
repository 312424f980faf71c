// Asks on which display or area the board is to draw.
#pragma once

#include "ChoiceDlg.h"
#include "ChoiceFaces.h"
#include "VxFramework.h"

class CSheetSlicerDlg : public CChoiceDlg
{
public:
    enum
    {
        IDD = 540
    };

    explicit CSheetSlicerDlg(CWnd* pParent = NULL);

    // Result: 0 "キャンセル", 1 "ディスプレイ１", 2 "選択領域", 3 "ディスプレイ２".

protected:
    void InitChoices() override;

private:
    CChoiceFaces m_faces;
};
