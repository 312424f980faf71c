// The system's print dialog (or print set-up dialog), optionally with a
// template of the program's own. The chosen printer's device mode and names
// stay in m_pd and are freed with the object; a printer DC made by
// CreatePrinterDC (or returned with PD_RETURNDC) belongs to the caller.
#pragma once

#include "CCommonDialog.h"

#include <commdlg.h>

class CPrintDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = NULL);
    ~CPrintDialog() override;

    // IDOK when the user confirmed, else IDCANCEL (also when there is no printer).
    INT_PTR DoModal() override;

    // The device mode, locked; the caller unlocks m_pd.hDevMode. NULL when there is none.
    LPDEVMODEA GetDevMode() const;
    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    HDC GetPrinterDC() const { return m_pd.hDC; }
    // A DC for the chosen printer and its current device mode, kept in m_pd.hDC.
    HDC CreatePrinterDC();

    int GetCopies() const;
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }

    PRINTDLGA m_pd;

private:
    static UINT_PTR CALLBACK HookProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
    CString DevNamesText(int which) const;
};
