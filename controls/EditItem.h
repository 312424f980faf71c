// The one-line editor of an in-place edited list cell. It lives from the
// click until it loses the focus, then reports to the list and deletes itself.
#pragma once

#include "VxFramework.h"

class CEditItem : public CEdit
{
public:
    CEditItem(int nItem, int nSubItem, LPCSTR lpszInitText);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    afx_msg void OnKillFocus(CWnd* pNewWnd) override;
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    // Widens the editor to its text, up to the list's right edge.
    void FitToText();

    int m_nItem;
    int m_nSubItem;
    CString m_strInitText;
    BOOL m_bCancel;
};
