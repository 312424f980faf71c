#include "ShapeDlg.h"

#include "PageDrawing.h"
#include "Roles.h"
#include "ShapeCatalog.h"
#include "ShapeDialogIds.h"

#include <algorithm>

namespace {

// An icon of this id hides the row's radio.
const int kShapeHiddenIcon = 201;
const int kShapeUnknownIcon = 1106;
const int kShapeComboItemHeight = 20;
const int kShapeComboIds[] = {IDC_SHAPE_LINE_TYPE, IDC_SHAPE_WIDTH, IDC_SHAPE_PATTERN, IDC_SHAPE_START_CAP,
                              IDC_SHAPE_END_CAP};

const ShapeCatalogRow* ShapeRowById(int shapeId)
{
    return FindShapeByIndex(shapeId);
}

} // namespace

int GetShapeIconId(int shapeId)
{
    const ShapeCatalogRow* row = ShapeRowById(shapeId);
    return row != nullptr ? row->iconId : kShapeUnknownIcon;
}

const char* GetShapeName(int shapeId)
{
    const ShapeCatalogRow* row = ShapeRowById(shapeId);
    return row != nullptr ? row->name : "";
}

void RunShapeBuilder(int shapeId)
{
    const ShapeCatalogRow* row = ShapeRowById(shapeId);
    if (row != nullptr && row->buildOutline != nullptr)
        row->buildOutline();
}

BEGIN_MESSAGE_MAP(CShapeDlg, CDialog)
    ON_WM_DESTROY()
    ON_WM_MEASUREITEM()
    ON_CONTROL_RANGE(BN_CLICKED, 1083, 1083, OnShapeRadio)
    ON_CONTROL_RANGE(BN_CLICKED, 3000, 3046, OnShapeRadio)
    ON_CBN_SELCHANGE(IDC_SHAPE_LINE_TYPE, OnLineTypeChange)
    ON_CBN_SELCHANGE(IDC_SHAPE_WIDTH, OnWidthChange)
    ON_CBN_SELCHANGE(IDC_SHAPE_START_CAP, OnStartCapChange)
    ON_CBN_SELCHANGE(IDC_SHAPE_END_CAP, OnEndCapChange)
    ON_CBN_SELCHANGE(IDC_SHAPE_PATTERN, OnPatternChange)
    ON_MESSAGE(WM_COLOUR_CLOSEUP, OnColourCloseUp)
    ON_MESSAGE(CSmartEdit::WM_SMARTEDIT_VALUE, OnTransparencyValue)
END_MESSAGE_MAP()

CShapeDlg::CShapeDlg(int (&block)[SHAPE_FIELD_COUNT], CWnd* pParent)
    : CDialog(IDD, pParent), m_rBlock(block), m_nCheckedRow(-1), m_nEnablingMode(2), m_style()
{
    std::copy(std::begin(block), std::end(block), m_nBlock);
}

BOOL CShapeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    HINSTANCE instance = ::GetModuleHandleA(NULL);
    m_nCheckedRow = -1;
    for (int i = 0; i < ShapeCatalogCount; ++i)
    {
        const ShapeCatalogRow& row = ShapeCatalog[i];
        HWND button = ::GetDlgItem(m_hWnd, row.buttonId);
        if (button == NULL)
            continue;
        if (row.iconId == kShapeHiddenIcon)
            ::ShowWindow(button, SW_HIDE);
        else
        {
            HICON icon = static_cast<HICON>(
                ::LoadImageA(instance, MAKEINTRESOURCEA(row.iconId), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
            if (icon != NULL)
                ::SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
        }
        ::SetWindowTextA(button, row.name);
        if (m_nCheckedRow < 0 && m_nBlock[SHAPE_FIELD_SHAPE_ID] != 0 &&
            row.shapeIndex == m_nBlock[SHAPE_FIELD_SHAPE_ID])
        {
            m_nCheckedRow = i;
            CheckDlgButton(row.buttonId, BST_CHECKED);
        }
    }

    m_slider.SubclassDlgItem(IDC_SHAPE_TRANS_SLIDER, this);
    m_edit.SubclassDlgItem(IDC_SHAPE_TRANS_EDIT, this);
    m_edit.LinkSlider(this, IDC_SHAPE_TRANS_SLIDER);
    m_edit.SetIntRange(0, 100, 10);
    m_edit.SetIntValue(std::clamp(m_nBlock[SHAPE_FIELD_TRANSPARENCY], 0, 100));
    m_spin.SubclassDlgItem(IDC_SHAPE_TRANS_SPIN, this);
    m_spin.SetBuddy(&m_edit);
    m_spin.SetRange(0, 100);

    m_lineColour.SubclassDlgItem(IDC_SHAPE_LINE_COLOR, this);
    m_fillColour.SubclassDlgItem(IDC_SHAPE_FILL_COLOR, this);
    m_patternColour.SubclassDlgItem(IDC_SHAPE_HATCH_COLOR, this);
    m_lineColour.SetColor(static_cast<COLORREF>(m_nBlock[SHAPE_FIELD_LINE_COLOR]));
    m_fillColour.SetColor(static_cast<COLORREF>(m_nBlock[SHAPE_FIELD_FILL_COLOR]));
    m_patternColour.SetColor(static_cast<COLORREF>(m_nBlock[SHAPE_FIELD_PATTERN_COLOR]));

    m_lineType.SubclassDlgItem(IDC_SHAPE_LINE_TYPE, this);
    m_width.SubclassDlgItem(IDC_SHAPE_WIDTH, this);
    m_pattern.SubclassDlgItem(IDC_SHAPE_PATTERN, this);
    m_startCap.SubclassDlgItem(IDC_SHAPE_START_CAP, this);
    m_endCap.SubclassDlgItem(IDC_SHAPE_END_CAP, this);
    m_lineType.FillItems(CSelectLineCombo::KindLineType, m_nBlock[SHAPE_FIELD_LINE_TYPE]);
    m_width.FillItems(CSelectLineCombo::KindLineWidth, std::max(m_nBlock[SHAPE_FIELD_WIDTH] - 1, 0));
    m_pattern.FillItems(CSelectLineCombo::KindFillPattern, m_nBlock[SHAPE_FIELD_PATTERN]);
    m_startCap.FillItems(CSelectLineCombo::KindStartCap, m_nBlock[SHAPE_FIELD_START_CAP]);
    m_endCap.FillItems(CSelectLineCombo::KindEndCap, m_nBlock[SHAPE_FIELD_END_CAP]);

    m_preview.SubclassDlgItem(IDC_SHAPE_PREVIEW, this);
    m_preview.SetStyleSource(&m_style);

    UpdateEnabling();
    CWnd* board = ghAnnWnd != NULL ? CWnd::FromHandle(ghAnnWnd) : NULL;
    CenterWindow(board);
    Roles::Board().EnterModalDialogState(NULL);
    return TRUE;
}

int CShapeDlg::GetCheckedRow() const
{
    for (int i = 0; i < ShapeCatalogCount; ++i)
        if (IsDlgButtonChecked(ShapeCatalog[i].buttonId) == BST_CHECKED)
            return i;
    return -1;
}

void CShapeDlg::UpdateEnabling()
{
    m_nCheckedRow = GetCheckedRow();
    if (m_nCheckedRow < 0 || m_nCheckedRow >= ShapeCatalogCount)
    {
        m_nEnablingMode = 2;
        RefreshPreview();
        return;
    }
    m_nEnablingMode = ShapeCatalog[m_nCheckedRow].shapeKind;
    const BOOL line = m_nEnablingMode == ShapeKindLine;
    for (int id : {IDC_SHAPE_START_CAP, IDC_SHAPE_END_CAP})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), line);
    for (int id : {IDC_SHAPE_LINE_TYPE, IDC_SHAPE_FILL_COLOR, IDC_SHAPE_PATTERN, IDC_SHAPE_HATCH_COLOR,
                   IDC_SHAPE_TRANS_SLIDER, IDC_SHAPE_TRANS_EDIT, IDC_SHAPE_TRANS_SPIN})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), !line);
    CollectSettings();
    RefreshPreview();
}

void CShapeDlg::ComboToField(int id, int field, int offset)
{
    const int selection = static_cast<int>(SendDlgItemMessage(id, CB_GETCURSEL));
    if (selection >= 0)
        m_nBlock[field] = selection + offset;
}

void CShapeDlg::CollectSettings()
{
    const int row = GetCheckedRow();
    if (row < 0)
        return;
    m_nBlock[SHAPE_FIELD_KIND] = ShapeCatalog[row].recordTag;
    m_nBlock[SHAPE_FIELD_SHAPE_ID] = ShapeCatalog[row].shapeIndex;
    ComboToField(IDC_SHAPE_LINE_TYPE, SHAPE_FIELD_LINE_TYPE, 0);
    ComboToField(IDC_SHAPE_WIDTH, SHAPE_FIELD_WIDTH, 1);
    m_nBlock[SHAPE_FIELD_LINE_COLOR] = static_cast<int>(m_lineColour.GetColor());
    ComboToField(IDC_SHAPE_START_CAP, SHAPE_FIELD_START_CAP, 0);
    ComboToField(IDC_SHAPE_END_CAP, SHAPE_FIELD_END_CAP, 0);
    m_nBlock[SHAPE_FIELD_FILL_COLOR] = static_cast<int>(m_fillColour.GetColor());
    ComboToField(IDC_SHAPE_PATTERN, SHAPE_FIELD_PATTERN, 0);
    m_nBlock[SHAPE_FIELD_PATTERN_COLOR] = static_cast<int>(m_patternColour.GetColor());
    m_nBlock[SHAPE_FIELD_TRANSPARENCY] = m_edit.GetIntValue();
}

void CShapeDlg::RefreshPreview()
{
    // The preview reads this record on every paint.
    m_style.recordTag = m_nCheckedRow >= 0 ? m_nBlock[SHAPE_FIELD_KIND] : 0;
    m_style.shapeIndex = m_nCheckedRow >= 0 ? m_nBlock[SHAPE_FIELD_SHAPE_ID] : 0;
    m_style.lineType = m_nBlock[SHAPE_FIELD_LINE_TYPE];
    m_style.lineWidth = m_nBlock[SHAPE_FIELD_WIDTH];
    m_style.lineColour = static_cast<COLORREF>(m_nBlock[SHAPE_FIELD_LINE_COLOR]);
    m_style.startCap = m_nBlock[SHAPE_FIELD_START_CAP];
    m_style.endCap = m_nBlock[SHAPE_FIELD_END_CAP];
    m_style.fillColour = static_cast<COLORREF>(m_nBlock[SHAPE_FIELD_FILL_COLOR]);
    m_style.fillPattern = m_nBlock[SHAPE_FIELD_PATTERN];
    m_style.hatchColour = static_cast<COLORREF>(m_nBlock[SHAPE_FIELD_PATTERN_COLOR]);
    m_style.transparency = m_nBlock[SHAPE_FIELD_TRANSPARENCY];
    m_style.shapeKind = m_nCheckedRow >= 0 ? ShapeCatalog[m_nCheckedRow].shapeKind : ShapeKindOutline;
    if (m_preview.m_hWnd != NULL)
        m_preview.Invalidate(FALSE);
}

void CShapeDlg::OnShapeRadio(UINT)
{
    UpdateEnabling();
}

void CShapeDlg::OnLineTypeChange()
{
    ComboToField(IDC_SHAPE_LINE_TYPE, SHAPE_FIELD_LINE_TYPE, 0);
    RefreshPreview();
}

void CShapeDlg::OnWidthChange()
{
    ComboToField(IDC_SHAPE_WIDTH, SHAPE_FIELD_WIDTH, 1);
    RefreshPreview();
}

void CShapeDlg::OnStartCapChange()
{
    ComboToField(IDC_SHAPE_START_CAP, SHAPE_FIELD_START_CAP, 0);
    RefreshPreview();
}

void CShapeDlg::OnEndCapChange()
{
    ComboToField(IDC_SHAPE_END_CAP, SHAPE_FIELD_END_CAP, 0);
    RefreshPreview();
}

void CShapeDlg::OnPatternChange()
{
    ComboToField(IDC_SHAPE_PATTERN, SHAPE_FIELD_PATTERN, 0);
    RefreshPreview();
}

LRESULT CShapeDlg::OnColourCloseUp(WPARAM, LPARAM lParam)
{
    switch (static_cast<int>(lParam))
    {
    case IDC_SHAPE_LINE_COLOR:
        m_nBlock[SHAPE_FIELD_LINE_COLOR] = static_cast<int>(m_lineColour.GetColor());
        break;
    case IDC_SHAPE_HATCH_COLOR:
        m_nBlock[SHAPE_FIELD_PATTERN_COLOR] = static_cast<int>(m_patternColour.GetColor());
        break;
    case IDC_SHAPE_FILL_COLOR:
        m_nBlock[SHAPE_FIELD_FILL_COLOR] = static_cast<int>(m_fillColour.GetColor());
        break;
    default:
        return 0;
    }
    RefreshPreview();
    Invalidate(FALSE);
    return 0;
}

LRESULT CShapeDlg::OnTransparencyValue(WPARAM wParam, LPARAM lParam)
{
    if (wParam != IDC_SHAPE_TRANS_SLIDER)
        return 0;
    m_nBlock[SHAPE_FIELD_TRANSPARENCY] = static_cast<int>(lParam & 0xFF);
    RefreshPreview();
    Invalidate(FALSE);
    return 0;
}

void CShapeDlg::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    for (int id : kShapeComboIds)
        if (nIDCtl == id)
        {
            lpMeasureItemStruct->itemHeight = kShapeComboItemHeight;
            return;
        }
    CDialog::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

void CShapeDlg::OnOK()
{
    CollectSettings();
    std::copy(std::begin(m_nBlock), std::end(m_nBlock), m_rBlock);
    CDialog::OnOK();
}

void CShapeDlg::OnDestroy()
{
    CDialog::OnDestroy();
    Roles::Board().LeaveModalDialogState();
}
