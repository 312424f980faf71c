// The print dialog: the platform's print dialog with a template of the
// program's own, adding the page range by combo boxes, eight layouts, the
// number of copies and four print options. It remembers its choices in the
// settings section "Print".
#pragma once

#include "VxFramework.h"

class CPrnProDlg : public CPrintDialog
{
public:
    enum
    {
        IDD = 462
    };

    CPrnProDlg(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd);

    INT_PTR DoModal() override;

    int m_nCollate = 1;
    CComboBox m_cbToPage;
    CComboBox m_cbFromPage;
    CComboBox m_cbCopies;
    int m_nLayout = 1;
    int m_nRange = 0; // 0 all, 1 the pages chosen, 2 the current page
    int m_nCopies = 1;
    int m_nDate = 1, m_nFrame = 1, m_nPageNumber = 1, m_nBackground = 0;
    int m_nFromPage = 1, m_nToPage = 1;
    int m_nPaperSize = 0;
    int m_nScreenPrint = 0; // set by the job: the reduced form for the screen picture

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    afx_msg void OnRangeChanged();
    afx_msg void OnPreview();
    afx_msg void OnTimer(UINT_PTR nIDEvent) override;
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    void EnablePageCombos(BOOL enable);
};

// The paper codes the print dialog accepts: A3, A4, A4 small, B4 and B5.
bool IsAcceptedPaperSize(int code);
// The printer's device mode and names of the default printer into pd (which
// holds none yet); false when there is no printer.
bool LoadDefaultPrinter(PRINTDLGA& pd);
