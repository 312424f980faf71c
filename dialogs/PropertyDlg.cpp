#include "PropertyDlg.h"

#include "CurrentPage.h"
#include "GlobalState.h"
#include "Roles.h"
#include "SettingSheetIds.h"

BEGIN_MESSAGE_MAP(CPropertyDlg, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPropertyDlg::CPropertyDlg(CWnd* pParent) : CDialog(IDD, pParent), m_crColor(::GetSysColor(COLOR_BTNFACE)) {}

void CPropertyDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROPERTY_COLOUR, m_btnColor);
    DDX_Control(pDX, IDC_PROPERTY_WIDTH_SPIN, m_spinWidth);
}

BOOL CPropertyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_spinWidth.SetRange(1, 100);
    m_spinWidth.SetPos(m_nWidth);
    m_btnColor.SetColor(m_crColor);
    CheckDlgButton(IDC_PROPERTY_FLUORESCENT, m_nFluorescent != 0 ? BST_CHECKED : BST_UNCHECKED);
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CPropertyDlg::OnOK()
{
    m_nWidth = (int)GetDlgItemInt(IDC_PROPERTY_WIDTH, NULL, TRUE);
    m_crColor = m_btnColor.GetColor();
    m_nFluorescent = IsDlgButtonChecked(IDC_PROPERTY_FLUORESCENT) == BST_CHECKED ? 1 : 0;
    EndDialog(IDOK);
}

void CPropertyDlg::OnDestroy()
{
    Roles::Board().LeaveModalDialogState();
    CDialog::OnDestroy();
}

void EditCurrentStrokePen()
{
    const int page = GetPageNumber();
    CInkStrokePage* ink = MainInk();
    CInkStroke* stroke = ink != nullptr ? ink->GetCurrentStroke(page) : nullptr;
    CPropertyDlg dlg;
    if (stroke != nullptr)
    {
        dlg.m_nWidth = stroke->m_nPenWidth;
        dlg.m_crColor = stroke->m_crPenColor;
        dlg.m_nFluorescent = stroke->m_nRop == R2_MASKPEN ? 1 : 0;
    }
    if (dlg.DoModal() != IDOK || stroke == nullptr)
        return;
    ink->SetCurrentStrokeWidth(page, dlg.m_nWidth);
    ink->SetCurrentStrokeColor(page, dlg.m_crColor);
    ink->SetCurrentStrokeRop(page, dlg.m_nFluorescent ? R2_MASKPEN : R2_COPYPEN);
    Roles::Board().RedrawBoard(0);
}
