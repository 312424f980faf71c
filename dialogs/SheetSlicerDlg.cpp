#include "SheetSlicerDlg.h"

#include "DialogOnDestroy.h"
#include "PromptDialogIds.h"
#include "Roles.h"

static_assert(CSheetSlicerDlg::IDD == IDD_SHEET_SLICER_DLG, "the drawing-area choice's resource");

namespace {

const int kSlicerChoiceIds[3] = {IDC_SLICER_DISPLAY1, IDC_SLICER_AREA, IDC_SLICER_DISPLAY2};
const int kSlicerIcons[3] = {775, 777, 775};

} // namespace

BEGIN_MESSAGE_MAP(CSheetSlicerDlg, CDialog)
    ON_WM_DESTROY()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SLICER_DISPLAY1, IDC_SLICER_DISPLAY2, OnChoice)
END_MESSAGE_MAP()

CSheetSlicerDlg::CSheetSlicerDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CSheetSlicerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < 3; ++i)
        m_faces.Attach(this, i, kSlicerChoiceIds[i], kSlicerIcons[i]);
    Result = 0;
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CSheetSlicerDlg::OnChoice(UINT id)
{
    for (int i = 0; i < 3; ++i)
    {
        if (kSlicerChoiceIds[i] == (int)id)
        {
            Result = i + 1;
            EndDialog(IDOK);
            return;
        }
    }
}

void CSheetSlicerDlg::OnCancel()
{
    Result = 0;
    CDialog::OnCancel();
}

void CSheetSlicerDlg::OnDestroy()
{
    DialogOnDestroy(this);
}
