#include "SheetSlicerDlg.h"

#include "PromptDialogIds.h"

static_assert(CSheetSlicerDlg::IDD == IDD_SHEET_SLICER_DLG, "the drawing-area choice's resource");

namespace {

const int kSlicerChoiceIds[3] = {IDC_SLICER_DISPLAY1, IDC_SLICER_AREA, IDC_SLICER_DISPLAY2};
const int kSlicerIcons[3] = {775, 777, 775};

} // namespace

CSheetSlicerDlg::CSheetSlicerDlg(CWnd* pParent) : CChoiceDlg(IDD, pParent, kSlicerChoiceIds, 0) {}

void CSheetSlicerDlg::InitChoices()
{
    for (int i = 0; i < 3; ++i)
        m_faces.Attach(this, i, kSlicerChoiceIds[i], kSlicerIcons[i]);
}
