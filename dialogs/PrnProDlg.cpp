#include "PrnProDlg.h"

#include "DialogPlacement.h"
#include "MessageDialogs.h"
#include "PrintDialogIds.h"
#include "PrnPreview.h"
#include "RectFitting.h"
#include "Roles.h"
#include "SettingsFile.h"

static_assert(CPrnProDlg::IDD == IDD_PRN_PRO_DLG, "the print dialog's template");

namespace {

const char kPrnSection[] = "Print";
const char kPrnConfirm[] = "確認";
const UINT_PTR kPrnFocusTimer = 1;

// The layout radios in tab order, and their labels.
const int kPrnLayoutIds[8] = {IDC_PRN_LAYOUT_L1, IDC_PRN_LAYOUT_L2, IDC_PRN_LAYOUT_L4, IDC_PRN_LAYOUT_L8,
                              IDC_PRN_LAYOUT_P1, IDC_PRN_LAYOUT_P2, IDC_PRN_LAYOUT_P4, IDC_PRN_LAYOUT_P8};
const char* const kPrnLayoutLabels[8] = {"横 １ページ印刷", "横 ２ページ印刷", "横 ４ページ印刷", "横 ８ページ印刷",
                                         "縦 １ページ印刷", "縦 ２ページ印刷", "縦 ４ページ印刷", "縦 ８ページ印刷"};

int PrnComboNumber(const CComboBox& combo)
{
    CString text;
    combo.GetWindowText(text);
    return atoi(text);
}

} // namespace

bool IsAcceptedPaperSize(int code)
{
    return code == DMPAPER_A3 || code == DMPAPER_A4 || code == DMPAPER_A4SMALL || code == DMPAPER_B4 ||
           code == DMPAPER_B5;
}

bool LoadDefaultPrinter(PRINTDLGA& pd)
{
    PRINTDLGA query = {};
    query.lStructSize = sizeof(query);
    query.Flags = PD_RETURNDEFAULT;
    if (!::PrintDlgA(&query))
        return false;
    pd.hDevMode = query.hDevMode;
    pd.hDevNames = query.hDevNames;
    return true;
}

BEGIN_MESSAGE_MAP(CPrnProDlg, CPrintDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_PRN_RANGE_ALL, OnRangeChanged)
    ON_BN_CLICKED(IDC_PRN_RANGE_PAGES, OnRangeChanged)
    ON_BN_CLICKED(IDC_PRN_RANGE_CURRENT, OnRangeChanged)
    ON_BN_CLICKED(IDC_PRN_PREVIEW, OnPreview)
END_MESSAGE_MAP()

CPrnProDlg::CPrnProDlg(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CPrintDialog(bPrintSetupOnly, dwFlags, pParentWnd)
{
    m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
    m_pd.lpPrintTemplateName = MAKEINTRESOURCEA(IDD);
}

INT_PTR CPrnProDlg::DoModal()
{
    // The paper check on OK reads the device mode the dialog starts from.
    if (m_pd.hDevMode == NULL && m_pd.hDevNames == NULL)
        LoadDefaultPrinter(m_pd);
    return CPrintDialog::DoModal();
}

void CPrnProDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_PRN_COLLATE, m_nCollate);
    DDX_Radio(pDX, IDC_PRN_LAYOUT_L1, m_nLayout);
    DDX_Radio(pDX, IDC_PRN_RANGE_ALL, m_nRange);
    DDX_Check(pDX, IDC_PRN_DATE, m_nDate);
    DDX_Check(pDX, IDC_PRN_FRAME, m_nFrame);
    DDX_Check(pDX, IDC_PRN_PAGE_NUMBER, m_nPageNumber);
    DDX_Check(pDX, IDC_PRN_BACKGROUND, m_nBackground);
}

BOOL CPrnProDlg::OnInitDialog()
{
    CPrintDialog::OnInitDialog();
    m_cbCopies.SubclassDlgItem(IDC_PRN_COPIES, this);
    m_cbFromPage.SubclassDlgItem(IDC_PRN_FROM_PAGE, this);
    m_cbToPage.SubclassDlgItem(IDC_PRN_TO_PAGE, this);
    for (int i = 1; i <= 50; ++i)
    {
        CString n;
        n.Format("%d", i);
        m_cbCopies.AddString(n);
    }
    m_cbCopies.SetCurSel(0);

    if (m_nScreenPrint)
    {
        static const int kPageControls[] = {IDC_PRN_FROM_LABEL, IDC_PRN_TO_LABEL,    IDC_PRN_FROM_PAGE,
                                            IDC_PRN_TO_PAGE,    IDC_PRN_RANGE_PAGES, IDC_PRN_RANGE_CURRENT};
        for (int id : kPageControls)
            ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
        static const int kHidden[] = {IDC_PRN_LAYOUT_L2,  IDC_PRN_LAYOUT_L4, IDC_PRN_LAYOUT_L8, IDC_PRN_LAYOUT_P2,
                                      IDC_PRN_LAYOUT_P4,  IDC_PRN_LAYOUT_P8, IDC_PRN_FRAME,     IDC_PRN_PAGE_NUMBER,
                                      IDC_PRN_BACKGROUND, IDC_PRN_PREVIEW};
        for (int id : kHidden)
            ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
        m_nLayout = IniGetIntValue(kPrnSection, "SingleFormat", 0);
    }
    else
    {
        const int highest = m_pd.nMaxPage > 0 && m_pd.nMaxPage < 0xFFFF ? m_pd.nMaxPage : 1;
        for (int i = 1; i <= highest; ++i)
        {
            CString n;
            n.Format("%d", i);
            m_cbFromPage.AddString(n);
            m_cbToPage.AddString(n);
        }
        m_cbFromPage.SetCurSel(0);
        m_cbToPage.SetCurSel(highest - 1);
        m_nLayout = IniGetIntValue(kPrnSection, "Format", 1);
    }
    if (m_nLayout < 0 || m_nLayout > 7)
        m_nLayout = 0;
    m_nRange = 0;
    m_nDate = IniGetIntValue(kPrnSection, "Date", 1);
    m_nFrame = IniGetIntValue(kPrnSection, "Frame", 1);
    m_nPageNumber = IniGetIntValue(kPrnSection, "Page", 1);
    m_nBackground = IniGetIntValue(kPrnSection, "Background", 0);
    UpdateData(FALSE);
    EnablePageCombos(FALSE);
    for (int i = 0; i < 8; ++i)
        SetDlgItemText(kPrnLayoutIds[i], kPrnLayoutLabels[i]);
    if (!m_nScreenPrint)
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PRN_PREVIEW), TRUE);

    Roles::Board().EnterModalDialogState(NULL);
    CenterWindowOnToolbar(this);
    SetTimer(kPrnFocusTimer, 500);
    return TRUE;
}

void CPrnProDlg::EnablePageCombos(BOOL enable)
{
    m_cbFromPage.EnableWindow(enable);
    m_cbToPage.EnableWindow(enable);
}

void CPrnProDlg::OnRangeChanged()
{
    const bool pages = ::IsDlgButtonChecked(m_hWnd, IDC_PRN_RANGE_PAGES) == BST_CHECKED;
    EnablePageCombos(pages && !m_nScreenPrint ? TRUE : FALSE);
}

void CPrnProDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kPrnFocusTimer)
    {
        KillTimer(kPrnFocusTimer);
        ::SetForegroundWindow(m_hWnd);
        ::SetFocus(m_hWnd);
        return;
    }
    CPrintDialog::OnTimer(nIDEvent);
}

void CPrnProDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_nCopies = PrnComboNumber(m_cbCopies);
    m_nFromPage = PrnComboNumber(m_cbFromPage);
    m_nToPage = PrnComboNumber(m_cbToPage);
    if (m_nFromPage > m_nToPage)
    {
        ShowOkMessage("ページの指定が異常です、やり直してください。", kPrnConfirm);
        return;
    }
    LPDEVMODEA mode = GetDevMode();
    if (mode == NULL)
    {
        ShowOkMessage("プリンタが正しく設定されていません。", kPrnConfirm);
        return;
    }
    m_nPaperSize = mode->dmPaperSize;
    ::GlobalUnlock(m_pd.hDevMode);
    if (!IsAcceptedPaperSize(m_nPaperSize))
    {
        ShowOkMessage("用紙の指定が間違っています。\n「プロパティ」を押し､A3,A4,B4,B5のどれかにしてください。",
                      kPrnConfirm);
        return;
    }
    if (!m_nScreenPrint)
        IniWriteInt(kPrnSection, "Format", m_nLayout);
    IniWriteInt(kPrnSection, "Date", m_nDate);
    IniWriteInt(kPrnSection, "Frame", m_nFrame);
    IniWriteInt(kPrnSection, "Page", m_nPageNumber);
    IniWriteInt(kPrnSection, "Background", m_nBackground);
    ::SetDlgItemInt(m_hWnd, IDC_PRN_COPIES_EDIT, m_nCopies, FALSE);
    Default();
}

void CPrnProDlg::OnPreview()
{
    if (!UpdateData(TRUE))
        return;
    CPrnPreview preview(this);
    preview.m_nRange = m_nRange;
    preview.m_pFromCombo = &m_cbFromPage;
    preview.m_pToCombo = &m_cbToPage;
    preview.m_nLayout = m_nLayout;
    preview.m_nDate = m_nDate;
    preview.m_nFrame = m_nFrame;
    preview.m_nPageNumber = m_nPageNumber;
    preview.m_nBackground = m_nBackground;
    preview.DoModal();
}

void CPrnProDlg::OnDestroy()
{
    Roles::Board().LeaveModalDialogState();
    CPrintDialog::OnDestroy();
}
