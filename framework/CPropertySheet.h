// A tabbed dialog of property pages with OK, Cancel and Apply. DoModal runs
// it in the framework's modal loop, so the pages and the sheet see their
// messages in PreTranslateMessage like any dialog. Pages are made when first
// shown and go with the sheet's window.
#pragma once

#include "CPropertyPage.h"

#include <vector>

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);

    // Pages are shown in the order they are added; the sheet does not own them.
    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return (int)m_pages.size(); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    // The page shown (the start page before the sheet runs).
    int GetActiveIndex() const;
    CPropertyPage* GetActivePage() const { return GetPage(GetActiveIndex()); }
    // Before the sheet runs this chooses the start page; while it runs it
    // switches pages (creating the page when needed). FALSE when the page
    // cannot be shown or the shown page refuses to be left.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
    void SetTitle(LPCSTR lpszText);

    // IDOK when the sheet was closed with OK, IDCANCEL otherwise, -1 when it
    // could not be made.
    virtual INT_PTR DoModal();
    // The sheet's own set-up (tabs, buttons, first page) runs first.
    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The sheet description; dwFlags (e.g. PSH_HASHELP, PSH_NOAPPLYNOW) and
    // nStartPage may be changed before DoModal.
    PROPSHEETHEADERA m_psh;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void CommonConstruct(CWnd* pParentWnd, UINT iSelectPage);
    // Ends the modal loop once the sheet has closed itself (it then has no current page).
    void CheckClosed();

    std::vector<CPropertyPage*> m_pages;
    CString m_strCaption;
    CWnd* m_pParentWnd;
    BOOL m_bRunning;
    BOOL m_bInitDone;
    BOOL m_bEndModal;
    BOOL m_bChecking;
    // Nesting of the sheet's window procedure.
    int m_nDepth;
    // IDOK or IDCANCEL: the last request to close the sheet.
    int m_nCloseRequest;
};
