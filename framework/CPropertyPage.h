// A page of a property sheet, made from a dialog template when the sheet
// first shows it. The sheet's notifications arrive as OnSetActive,
// OnKillActive, OnApply (OK and Apply), OnReset (Cancel) and OnQueryCancel.
#pragma once

#include "CDialog.h"

#include <prsht.h>

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    // nIDCaption: a string resource for the tab title; 0 keeps the template's caption.
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);

    // Enables (or disables) the sheet's Apply button for this page's changes.
    void SetModified(BOOL bChanged = TRUE);
    // Sends PSM_QUERYSIBLINGS to every page of the sheet until one answers non-zero.
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);

    // TRUE lets the page be shown; the first activation follows OnInitDialog,
    // later ones copy the members into the controls again.
    virtual BOOL OnSetActive();
    // TRUE lets the page be left: the controls' values are taken.
    virtual BOOL OnKillActive();
    // OK and Apply: runs OnOK; FALSE keeps the sheet on this page.
    virtual BOOL OnApply();
    // Cancel: runs OnCancel.
    virtual void OnReset();
    // FALSE refuses the Cancel.
    virtual BOOL OnQueryCancel();
    // A page does not close anything itself: the sheet does.
    void OnOK() override;
    void OnCancel() override;
    // Keys go to the sheet, which moves between pages and buttons.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The page description handed to the sheet; dwFlags and pszTitle
    // (with PSP_USETITLE) may be changed before the sheet runs.
    PROPSHEETPAGEA m_psp;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    friend class CPropertySheet;
    static INT_PTR CALLBACK PageDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
    // The description the sheet uses, bound to this object.
    PROPSHEETPAGEA BuildPage();

    CString m_strCaption;
    BOOL m_bFirstSetActive;
};
