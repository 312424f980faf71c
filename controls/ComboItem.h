// The drop-down list that edits a choice cell of an in-place edited list.
// It lives from the click until it loses the focus, then reports the chosen
// text to the list and closes itself.
#pragma once

#include "VxFramework.h"

class CComboItem : public CComboBox
{
public:
    CComboItem(int nItem, int nSubItem, const CStringArray& choices);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    afx_msg void OnKillFocus(CWnd* pNewWnd) override;
    afx_msg void OnCloseUp();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    CStringArray m_strChoices;
    int m_nSubItem;
    int m_nItem;
    BOOL m_bCancel;
};
