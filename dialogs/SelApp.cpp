#include "SelApp.h"

#include "DialogOnDestroy.h"
#include "OfficeWindows.h"
#include "Roles.h"

namespace {

const char kSelAppNoProgramText[] = "アプリケーションが特定できませんでした。\n貼り付けを行う Word, Excel, PowerPoint "
                                    "などを起動してください。";

} // namespace

BEGIN_MESSAGE_MAP(CSelApp, CDialog)
    ON_WM_DESTROY()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_OFFICE_CHOICE_1, IDC_OFFICE_CHOICE_4, OnChoice)
END_MESSAGE_MAP()

CSelApp::CSelApp(CWnd* pParent) : CDialog(IDD, pParent) {}

CSelApp::~CSelApp() = default;

BOOL CSelApp::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_faces.Attach(this, 0, IDC_OFFICE_CHOICE_1, 217);
    m_faces.Attach(this, 1, IDC_OFFICE_CHOICE_2, 215);
    m_faces.Attach(this, 2, IDC_OFFICE_CHOICE_3, 216);
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    SetDlgItemText(IDC_OFFICE_MESSAGE, m_strMessage);
    m_nResult = ResultCancelled;

    const bool word = HasWordWindow() && !IsWordWindowIconic();
    const bool sheet = HasExcelWindow() && !IsExcelWindowIconic();
    const bool slides = HasPowerPointWindow() && !IsPowerPointWindowIconic();
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_OFFICE_CHOICE_1), word);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_OFFICE_CHOICE_2), sheet);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_OFFICE_CHOICE_3), slides);
    if (!word && !sheet && !slides)
    {
        SetDlgItemText(IDC_OFFICE_MESSAGE, kSelAppNoProgramText);
        for (int id : {IDC_OFFICE_CHOICE_1, IDC_OFFICE_CHOICE_2, IDC_OFFICE_CHOICE_3, IDC_SEL_APP_GROUP})
            ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    }
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CSelApp::OnChoice(UINT id)
{
    switch (id)
    {
    case IDC_OFFICE_CHOICE_1:
        m_nResult = ResultWordProcessor;
        break;
    case IDC_OFFICE_CHOICE_2:
        m_nResult = ResultSpreadsheet;
        break;
    case IDC_OFFICE_CHOICE_3:
        m_nResult = ResultPresentation;
        break;
    case IDC_OFFICE_CHOICE_4:
        m_nResult = ResultCancelled;
        break;
    default:
        return;
    }
    OnOK();
}

void CSelApp::OnCancel()
{
    m_nResult = ResultCancelled;
    CDialog::OnCancel();
}

void CSelApp::OnDestroy()
{
    DialogOnDestroy(this);
}
