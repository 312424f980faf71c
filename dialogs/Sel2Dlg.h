// The save question: yes, no or cancel, with the caller's title, question,
// choice texts and icons.
#pragma once

#include "ChoiceDlg.h"
#include "ChoiceFaces.h"
#include "VxFramework.h"

class CSel2Dlg : public CChoiceDlg
{
public:
    enum
    {
        IDD = 289
    };

    explicit CSel2Dlg(CWnd* pParent = NULL);

    // Set before DoModal; empty keeps the template's "保存の確認",
    // "保存しますか？" and "はい", "いいえ", "キャンセル".
    CString m_strTitle;
    CString m_strMessage;
    CString m_strChoice[3];
    // Icons of the three buttons, 0 for none.
    int m_nIcon[3] = {0, 0, 0};
    // Result: 1 "はい", 2 "いいえ", 3 "キャンセル" or closing.

protected:
    void InitChoices() override;

private:
    CChoiceFaces m_faces;
};
