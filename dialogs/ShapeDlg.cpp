#include "ShapeDlg.h"

#include "Roles.h"
#include "ShapeCatalog.h"
#include "ShapeDialogIds.h"

#include <cstdlib>

namespace {

// The block's places of the values the dialog edits.
enum
{
    kShapeBlockKind = 0,
    kShapeBlockShapeId = 1,
    kShapeBlockWidth = 3
};

} // namespace

BEGIN_MESSAGE_MAP(CShapeDlg, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CShapeDlg::CShapeDlg(int (&block)[11], CWnd* pParent) : CDialog(IDD, pParent), m_block(block) {}

BOOL CShapeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    int selected = -1;
    for (int i = 0; i < ShapeCatalogCount; ++i)
    {
        SendDlgItemMessage(IDC_SHAPE_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ShapeCatalog[i].name));
        if (ShapeCatalog[i].shapeIndex == m_block[kShapeBlockShapeId] &&
            ShapeCatalog[i].recordTag == m_block[kShapeBlockKind])
            selected = i;
    }
    SendDlgItemMessage(IDC_SHAPE_LIST, LB_SETCURSEL, selected);
    SetDlgItemInt(IDC_SHAPE_WIDTH, static_cast<UINT>(m_block[kShapeBlockWidth] > 0 ? m_block[kShapeBlockWidth] : 1),
                  FALSE);
    Roles::Board().EnterModalDialogState(NULL);
    return TRUE;
}

void CShapeDlg::OnOK()
{
    // No shape chosen hands back kind 0: the preset stays as it was.
    const int row = static_cast<int>(SendDlgItemMessage(IDC_SHAPE_LIST, LB_GETCURSEL));
    if (row >= 0 && row < ShapeCatalogCount)
    {
        m_block[kShapeBlockKind] = ShapeCatalog[row].recordTag;
        m_block[kShapeBlockShapeId] = ShapeCatalog[row].shapeIndex;
    }
    else
        m_block[kShapeBlockKind] = 0;
    BOOL read = FALSE;
    const UINT width = GetDlgItemInt(IDC_SHAPE_WIDTH, &read, FALSE);
    if (read && width >= 1)
        m_block[kShapeBlockWidth] = static_cast<int>(width);
    CDialog::OnOK();
}

void CShapeDlg::OnDestroy()
{
    Roles::Board().LeaveModalDialogState();
    CDialog::OnDestroy();
}
