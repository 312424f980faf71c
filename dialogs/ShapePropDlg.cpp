#include "ShapePropDlg.h"

#include "BoardMessages.h"
#include "CanvasInfoPage.h"
#include "CurrentPage.h"
#include "FigureRecord.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PropertyFigureSwap.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "SharedSettings.h"
#include "SideDlg.h"
#include "ShapeDialogIds.h"
#include "VextrumDlg.h"

#include <commdlg.h>

#include <algorithm>
#include <cstring>

const ShapeColorRow ShapeColorTable[SHAPE_COLOR_COUNT] = {
    {1088, 500, 0x0000FF}, {1090, 501, 0xFF0000}, {1097, 502, 0x00FF00}, {1099, 503, 0xFF00FF},
    {1112, 504, 0xFFFF00}, {1113, 505, 0x00FFFF}, {1114, 506, 0xFFFFFF}, {1115, 507, 0x000000},
    {1116, 516, 0x008000}, {1117, 679, 0x800080}, {1118, 680, 0x000080}, {1119, 681, 0x008080},
};

namespace {

const UINT_PTR kShapePropTimer = 1;
const UINT kShapePropTimerMs = 500;
const int kShapePropUndoOp = 220;
const char kShapePropUndoName[] = "図形の変更";
const int kShapePropNoGeometry = -999999;

CShapePropDlg* gpShapePropDlg = nullptr;

// The saved copy of the eleven values.
ShapeSettingsValues gShapePropSaved;
bool gbShapePropSavedValid = false;

// The property dialog's record offsets of the line kinds and the path figure.
enum
{
    kPropTag = 0,
    kPropColour = 8,
    kPropLineType = 14,
    kPropLineX1 = 16,
    kPropLineY1 = 18,
    kPropLineX2 = 20,
    kPropLineY2 = 22,
    kPropLineWidth = 24,
    kPropRop = 28,
    kPropLineTrans = 40,
    kPropLeft = 18,
    kPropTop = 20,
    kPropRight = 22,
    kPropBottom = 24,
    kPropPathWidth = 26,
    kPropFill = 32,
    kPropPattern = 50,
    kPropFillFlag = 52,
    kPropStartCap = 56,
    kPropEndCap = 58,
    kPropPathTrans = 60,
    kPropPatternColour = 68
};

PageRecord& RecordOf(uint8_t* bytes)
{
    return *reinterpret_cast<PageRecord*>(bytes);
}

bool ShapePropIsLineKind(int kind)
{
    return FigureFamilyOf(static_cast<uint16_t>(kind)) == FigureFamily::Line;
}

} // namespace

ShapeSettingsValues ShapeSettingsValues::Load()
{
    ShapeSettingsValues v;
    v.width = gnSettingSlots[SLOT_FIGURE_SIZE];
    v.lineColour = static_cast<COLORREF>(gnSettingSlots[SLOT_FIGURE_COLOR]);
    v.maskPen = gnSettingSlots[SLOT_FIGURE_MAKER];
    v.fillColour = static_cast<COLORREF>(gnSettingSlots[SLOT_FIGURE_FILL_COLOR]);
    v.fill = gnSettingSlots[SLOT_FIGURE_FILL];
    if (gpMainDlg != NULL)
    {
        v.lineType = gToolChoice.FigureLineType;
        v.startCap = gToolChoice.FigureStartCap;
        v.endCap = gToolChoice.FigureEndCap;
        v.pattern = gToolChoice.FigureFillHatch;
        v.patternColour = gToolChoice.FigureHatchColor;
        v.transparency = gToolChoice.FigureTrance;
    }
    return v;
}

void ShapeSettingsValues::Store() const
{
    gnSettingSlots[SLOT_FIGURE_SIZE] = width;
    gnSettingSlots[SLOT_FIGURE_COLOR] = static_cast<int>(lineColour);
    gnSettingSlots[SLOT_FIGURE_MAKER] = maskPen;
    gnSettingSlots[SLOT_FIGURE_FILL_COLOR] = static_cast<int>(fillColour);
    gnSettingSlots[SLOT_FIGURE_FILL] = fill;
    if (gpMainDlg != NULL)
    {
        gToolChoice.FigureLineType = lineType;
        gToolChoice.FigureStartCap = startCap;
        gToolChoice.FigureEndCap = endCap;
        gToolChoice.FigureFillHatch = pattern;
        gToolChoice.FigureHatchColor = patternColour;
        gToolChoice.FigureTrance = transparency;
    }
}

int ShapeColorIndex(COLORREF colour)
{
    for (int i = 0; i < SHAPE_COLOR_COUNT; ++i)
        if (ShapeColorTable[i].colour == colour)
            return i;
    return SHAPE_COLOR_CUSTOM;
}

BEGIN_MESSAGE_MAP(CShapePropDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_MEASUREITEM()
    ON_CONTROL_RANGE(BN_CLICKED, 1088, 1119, OnColorRadio)
    ON_BN_CLICKED(IDC_SPROP_CUSTOM, OnCustomColor)
    ON_BN_CLICKED(IDC_SPROP_FILL, OnFill)
    ON_BN_CLICKED(IDC_SPROP_LINE_ONLY, OnLineOnly)
    ON_BN_CLICKED(IDC_SPROP_KIND_CHANGE, OnKindChange)
    ON_LBN_SELCHANGE(IDC_SPROP_WIDTH, OnWidthChange)
    ON_CBN_SELCHANGE(IDC_SPROP_TRANS, OnTransparencyChange)
    ON_CBN_SELCHANGE(IDC_SPROP_LINE_TYPE, OnLineTypeChange)
    ON_CBN_SELCHANGE(IDC_SPROP_PATTERN, OnPatternChange)
    ON_MESSAGE(WM_COLOUR_CLOSEUP, OnColourCloseUp)
    ON_MESSAGE(WM_COLOUR_NO_FILL, OnColourNoFill)
END_MESSAGE_MAP()

CShapePropDlg::CShapePropDlg()
    : m_nColorIndex(-1), m_bLineOnly(0), m_bKindChange(1), m_nFollow(FollowNone), m_nPickedKind(0), m_record(),
      m_bOpen(false), m_fillColour("塗りつぶしなし")
{
    gpShapePropDlg = this;
    Create(IDD, NULL);
}

CShapePropDlg::~CShapePropDlg()
{
    if (gpShapePropDlg == this)
        gpShapePropDlg = nullptr;
    if (m_hWnd != NULL)
        DestroyWindow();
}

COLORREF CShapePropDlg::CurrentLineColour()
{
    return gpShapePropDlg != nullptr ? gpShapePropDlg->m_values.lineColour : ShapeSettingsValues::Load().lineColour;
}

int CShapePropDlg::CurrentLineWidth()
{
    return gpShapePropDlg != nullptr ? gpShapePropDlg->m_values.width : ShapeSettingsValues::Load().width;
}

BOOL CShapePropDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    HINSTANCE instance = ::GetModuleHandleA(NULL);
    for (const ShapeColorRow& row : ShapeColorTable)
    {
        HICON icon = static_cast<HICON>(
            ::LoadImageA(instance, MAKEINTRESOURCEA(row.iconId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
        if (icon != NULL)
            SendDlgItemMessage(row.radioId, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    }
    const LRESULT itemHeight = SendDlgItemMessage(IDC_SPROP_WIDTH, LB_GETITEMHEIGHT, 0);
    if (itemHeight > 0)
        SendDlgItemMessage(IDC_SPROP_WIDTH, LB_SETITEMHEIGHT, 0, itemHeight * 120 / 100);
    SendDlgItemMessage(IDC_SPROP_WIDTH, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("なし"));
    for (int i = 1; i <= 20; ++i)
    {
        char text[8];
        wsprintfA(text, "%d", i);
        SendDlgItemMessage(IDC_SPROP_WIDTH, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendDlgItemMessage(IDC_SPROP_TRANS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("なし"));
    for (int i = 10; i <= 90; i += 10)
    {
        char text[16];
        wsprintfA(text, "%d％", i);
        SendDlgItemMessage(IDC_SPROP_TRANS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    m_fillColour.SubclassDlgItem(IDC_SPROP_FILL_COLOR, this);
    m_patternColour.SubclassDlgItem(IDC_SPROP_HATCH_COLOR, this);
    m_lineType.SubclassDlgItem(IDC_SPROP_LINE_TYPE, this);
    m_pattern.SubclassDlgItem(IDC_SPROP_PATTERN, this);
    LoadValues(false);
    for (CComboBox* combo : {static_cast<CComboBox*>(&m_lineType), static_cast<CComboBox*>(&m_pattern)})
    {
        CRect client;
        combo->GetClientRect(&client);
        combo->SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(client.Width() * 6 / 5));
    }
    SaveOrRestoreValues(true);
    SetTimer(kShapePropTimer, kShapePropTimerMs, NULL);
    return TRUE;
}

void CShapePropDlg::LoadValues(bool following)
{
    m_nFollow = following ? (m_nFollow == FollowNone ? FollowPicked : m_nFollow) : FollowNone;
    if (!following)
        m_values = ShapeSettingsValues::Load();
    CheckDlgButton(IDC_SPROP_FILL, m_values.fill ? BST_CHECKED : BST_UNCHECKED);
    m_lineType.FillItems(CSelectLineCombo::KindLineType, m_values.lineType);
    m_pattern.FillItems(CSelectLineCombo::KindFillPattern, m_values.pattern);
    m_fillColour.SetDefaultText("塗りつぶしなし");
    m_fillColour.SetColor(m_values.fillColour);
    m_patternColour.SetColor(m_values.patternColour);
    SendDlgItemMessage(IDC_SPROP_TRANS, CB_SETCURSEL, static_cast<WPARAM>(m_values.transparency / 10));
    SendDlgItemMessage(IDC_SPROP_WIDTH, LB_SETCURSEL, static_cast<WPARAM>(m_values.width));
    SendDlgItemMessage(IDC_SPROP_WIDTH, LB_SETTOPINDEX, static_cast<WPARAM>(m_values.width));
    m_bKindChange = 1;
    CheckDlgButton(IDC_SPROP_KIND_CHANGE, BST_CHECKED);
    m_nColorIndex = ShapeColorIndex(m_values.lineColour);
    for (int i = 0; i < SHAPE_COLOR_COUNT; ++i)
        CheckDlgButton(ShapeColorTable[i].radioId, i == m_nColorIndex ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SPROP_CUSTOM, m_nColorIndex == SHAPE_COLOR_CUSTOM ? BST_CHECKED : BST_UNCHECKED);
    ApplyEnabling();
}

void CShapePropDlg::ApplyEnabling()
{
    const BOOL enable = IsDlgButtonChecked(IDC_SPROP_FILL) != BST_CHECKED;
    for (int id : {IDC_SPROP_LABEL_LINE, IDC_SPROP_LABEL_FILL, IDC_SPROP_LABEL_PATTERN, IDC_SPROP_LABEL_HATCH,
                   IDC_SPROP_FILL_COLOR, IDC_SPROP_HATCH_COLOR, IDC_SPROP_LINE_TYPE, IDC_SPROP_PATTERN})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

void CShapePropDlg::ReadControls()
{
    m_nColorIndex = -1;
    for (int i = 0; i < SHAPE_COLOR_COUNT; ++i)
        if (IsDlgButtonChecked(ShapeColorTable[i].radioId) == BST_CHECKED)
            m_nColorIndex = i;
    if (IsDlgButtonChecked(IDC_SPROP_CUSTOM) == BST_CHECKED)
        m_nColorIndex = SHAPE_COLOR_CUSTOM;
    m_bLineOnly = IsDlgButtonChecked(IDC_SPROP_LINE_ONLY) == BST_CHECKED ? 1 : 0;
    m_bKindChange = IsDlgButtonChecked(IDC_SPROP_KIND_CHANGE) == BST_CHECKED ? 1 : 0;
}

bool CShapePropDlg::FollowSelection()
{
    if (!IsWindowVisible())
        return false;
    CCanvasFigurePage* figures = MainFigures();
    uint8_t record[PAGE_RECORD_SIZE + 1] = {};
    if (figures == nullptr || !figures->AccessAttributes(GetPageNumber(), -1, record, 3))
        return false;
    const PageRecord& r = RecordOf(record);
    const int kind = r.GetTag();
    if (ShapePropIsLineKind(kind))
    {
        m_values.lineType = r.GetS16(kPropLineType);
        m_values.width = r.GetS16(kPropLineWidth);
        m_values.lineColour = r.GetU32(kPropColour);
        m_values.maskPen = r.GetS16(kPropRop) == R2_MASKPEN ? 1 : 0;
    }
    else if (kind == FigurePath)
    {
        m_values.lineType = r.GetS16(kPropLineType);
        m_values.width = r.GetS16(kPropPathWidth);
        m_values.lineColour = r.GetU32(kPropColour);
        m_values.fillColour = r.GetU32(kPropFill);
        m_values.fill = r.GetU8(kPropFillFlag);
        m_values.pattern = r.GetS16(kPropPattern);
        m_values.startCap = r.GetS16(kPropStartCap);
        m_values.endCap = r.GetS16(kPropEndCap);
        m_values.patternColour = r.GetU32(kPropPatternColour);
        m_values.transparency = r.GetS16(kPropPathTrans);
    }
    else
        return false;
    m_nPickedKind = kind;
    std::memcpy(m_record, record, sizeof m_record);
    // A new pick is one undo step of its own.
    m_nFollow = FollowPicked;
    LoadValues(true);
    return true;
}

void CShapePropDlg::RestoreSavedProperties()
{
    if (m_bOpen && m_nFollow != FollowNone)
        SaveOrRestoreValues(false);
}

void CShapePropDlg::SaveOrRestoreValues(bool save)
{
    if (save)
    {
        gShapePropSaved = m_values;
        gbShapePropSavedValid = true;
        return;
    }
    if (gbShapePropSavedValid)
    {
        m_values = gShapePropSaved;
        LoadValues(true);
    }
    gbShapePropSavedValid = false;
}

void CShapePropDlg::ApplyProperties(bool noFigure)
{
    ReadControls();
    if (m_nColorIndex >= 0 && m_nColorIndex < SHAPE_COLOR_COUNT)
        m_values.lineColour = ShapeColorTable[m_nColorIndex].colour;
    m_values.fill = IsDlgButtonChecked(IDC_SPROP_FILL) == BST_CHECKED ? 1 : 0;
    const LRESULT width = SendDlgItemMessage(IDC_SPROP_WIDTH, LB_GETCURSEL);
    if (width >= 0)
        m_values.width = static_cast<int>(width);
    const LRESULT trans = SendDlgItemMessage(IDC_SPROP_TRANS, CB_GETCURSEL);
    if (trans >= 0)
        m_values.transparency = static_cast<int>(trans) * 10;
    const COLORREF fillToUse = m_values.fill ? m_values.lineColour : m_values.fillColour;
    const int patternToUse = m_bLineOnly ? 0 : m_values.pattern;

    CCanvasFigurePage* figures = MainFigures();
    const int page = GetPageNumber();
    const int target = !noFigure && figures != nullptr ? figures->FindSelected(page, 0) : -1;
    const int selectionKind = gpPageDataManager != nullptr ? gpPageDataManager->GetSelectionKind(page, 0) : 0;
    const bool locked = gpPageDataManager != nullptr && target >= 0 && gpPageDataManager->LockObjects(page, 1, -1, 0);
    const bool figureKind = ShapePropIsLineKind(selectionKind) || selectionKind == FigurePath;
    if (noFigure || locked || !figureKind || target < 0 || !m_bKindChange || m_nFollow == FollowNone)
    {
        ShapeSettingsValues stored = m_values;
        stored.fillColour = fillToUse;
        stored.pattern = patternToUse;
        stored.Store();
        SaveOrRestoreValues(true);
        return;
    }

    PageRecord& r = RecordOf(m_record);
    const int kind = r.GetTag();
    const bool line = ShapePropIsLineKind(kind);
    if ((line ? r.GetS16(kPropLineX1) : r.GetS16(kPropLeft)) == kShapePropNoGeometry)
        return;
    const int rop = m_values.maskPen ? R2_MASKPEN : R2_COPYPEN;
    r.SetS16(kPropLineType, m_values.lineType);
    r.SetU32(kPropColour, m_values.lineColour);
    r.SetS16(kPropRop, rop);
    if (line)
    {
        r.SetS16(kPropLineWidth, m_values.width);
        r.SetS16(kPropLineTrans, m_values.transparency);
    }
    else
    {
        const int l = r.GetS16(kPropLeft), t = r.GetS16(kPropTop), rr = r.GetS16(kPropRight), b = r.GetS16(kPropBottom);
        r.SetS16(kPropLeft, std::min(l, rr));
        r.SetS16(kPropRight, std::max(l, rr));
        r.SetS16(kPropTop, std::min(t, b));
        r.SetS16(kPropBottom, std::max(t, b));
        r.SetS16(kPropPathWidth, m_values.width);
        r.SetU32(kPropFill, fillToUse);
        r.SetS16(kPropPattern, patternToUse);
        r.SetU8(kPropFillFlag, static_cast<uint8_t>(m_values.fill));
        r.SetS16(kPropStartCap, m_values.startCap);
        r.SetS16(kPropEndCap, m_values.endCap);
        r.SetU32(kPropPatternColour, m_values.patternColour);
        r.SetS16(kPropPathTrans, m_values.transparency);
    }

    const int zoom = gnZoomPercent;
    gnZoomPercent = 100;
    if (m_nFollow == FollowPicked)
    {
        // The first change of a pick: the figure is replaced by a changed
        // copy, one undo step that brings the old one back.
        m_nFollow = FollowChanged;
        // The path shape's words go to the figure path recorder first.
        figures->AccessAttributes(page, target, nullptr, 0);
        FigureApplyArgs args;
        args.fromFile = false;
        ReplaceFigureWithUndoStep(figures, page, target, r, args, kShapePropUndoOp, kShapePropUndoName);
    }
    else
    {
        figures->AccessAttributes(page, target, m_record, 2);
    }
    gnZoomPercent = zoom;
    Roles::Board().RedrawBoard(true);
}

void CShapePropDlg::SelectPattern(int pattern)
{
    m_pattern.SetCurSel(pattern);
    OnPatternChange();
}

void CShapePropDlg::OnColorRadio(UINT nID)
{
    for (const ShapeColorRow& row : ShapeColorTable)
        if (static_cast<int>(nID) == row.radioId)
        {
            // The custom radio is not of the group: it is cleared by hand.
            CheckDlgButton(IDC_SPROP_CUSTOM, BST_UNCHECKED);
            for (const ShapeColorRow& other : ShapeColorTable)
                CheckDlgButton(other.radioId, other.radioId == row.radioId ? BST_CHECKED : BST_UNCHECKED);
            ApplyProperties(false);
            return;
        }
}

void CShapePropDlg::OnCustomColor()
{
    for (const ShapeColorRow& row : ShapeColorTable)
        CheckDlgButton(row.radioId, BST_UNCHECKED);
    CheckDlgButton(IDC_SPROP_CUSTOM, BST_CHECKED);
    ReadControls();
    if (m_bOpen && m_nColorIndex == SHAPE_COLOR_CUSTOM)
    {
        static COLORREF custom[16] = {};
        CHOOSECOLORA choose = {};
        choose.lStructSize = sizeof choose;
        choose.hwndOwner = m_hWnd;
        choose.rgbResult = m_values.lineColour;
        choose.lpCustColors = custom;
        choose.Flags = CC_RGBINIT | CC_FULLOPEN;
        if (::ChooseColorA(&choose))
            m_values.lineColour = choose.rgbResult;
    }
    ApplyProperties(false);
}

void CShapePropDlg::OnFill()
{
    ApplyEnabling();
    ApplyProperties(false);
}

void CShapePropDlg::OnLineOnly()
{
    ReadControls();
    if (m_bLineOnly)
        CheckDlgButton(IDC_SPROP_FILL, BST_UNCHECKED);
    ApplyEnabling();
    ApplyProperties(false);
}

void CShapePropDlg::OnKindChange()
{
    ReadControls();
}

void CShapePropDlg::OnWidthChange()
{
    ApplyProperties(false);
}

void CShapePropDlg::OnTransparencyChange()
{
    ApplyProperties(false);
}

void CShapePropDlg::OnLineTypeChange()
{
    const int selection = m_lineType.GetCurSel();
    if (selection >= 0)
        m_values.lineType = selection;
    ApplyProperties(false);
}

void CShapePropDlg::OnPatternChange()
{
    const int selection = m_pattern.GetCurSel();
    if (selection >= 0)
        m_values.pattern = selection;
    CheckDlgButton(IDC_SPROP_LINE_ONLY, BST_UNCHECKED);
    ApplyProperties(false);
}

LRESULT CShapePropDlg::OnColourCloseUp(WPARAM, LPARAM lParam)
{
    if (static_cast<int>(lParam) == IDC_SPROP_HATCH_COLOR)
    {
        m_values.patternColour = m_patternColour.GetColor();
        ApplyProperties(false);
    }
    else if (static_cast<int>(lParam) == IDC_SPROP_FILL_COLOR)
    {
        m_values.fillColour = m_fillColour.GetColor();
        // A fill colour chosen while nothing is filled fills with the first pattern.
        if (m_values.pattern == 0)
            SelectPattern(1);
        else
            ApplyProperties(false);
    }
    return 0;
}

LRESULT CShapePropDlg::OnColourNoFill(WPARAM, LPARAM lParam)
{
    if (static_cast<int>(lParam) != IDC_SPROP_FILL_COLOR)
        return 0;
    m_values.fillColour = m_fillColour.GetColor();
    SelectPattern(0);
    return 0;
}

void CShapePropDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kShapePropTimer)
    {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    CCanvasFigurePage* figures = MainFigures();
    const int page = GetPageNumber();
    if (m_bOpen && m_nFollow != FollowNone && (figures == nullptr || !figures->AccessAttributes(page, -1, nullptr, 5)))
        LoadValues(false);
    // Away from a line or path, and not beside the gallery's shapes, the
    // dialog has nothing to show.
    const int kind = gpPageDataManager != nullptr ? gpPageDataManager->GetSelectionKind(page, 0) : 0;
    const bool figureKind = ShapePropIsLineKind(kind) || kind == FigurePath;
    const bool besideGallery = gpSideDlg != nullptr && gpSideDlg->IsShownOnTab(SideTabShape);
    if (IsWindowVisible() && !figureKind && !besideGallery)
    {
        ShowWindow(SW_HIDE);
        if (ghAnnWnd != NULL)
            ::SetTimer(ghAnnWnd, TIMER_ANN_RAISE_TOOLBAR, 100, NULL);
    }
}

void CShapePropDlg::ShowAt(int x, int y, UINT flags)
{
    m_bOpen = true;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, 0, 0, flags | SWP_NOSIZE);
}

void CShapePropDlg::ShowIfOpen(int nCmdShow)
{
    ShowWindow(m_bOpen ? nCmdShow : SW_HIDE);
}

void CShapePropDlg::OnCancel()
{
    OnClose();
}

void CShapePropDlg::OnClose()
{
    m_bOpen = false;
    if (ghAnnWnd != NULL)
        ::SetTimer(ghAnnWnd, TIMER_ANN_RAISE_TOOLBAR, 10, NULL);
    ShowWindow(SW_HIDE);
}

void CShapePropDlg::OnDestroy()
{
    KillTimer(kShapePropTimer);
    IniWriteInt("Background", "GraphPaper", GetGraphPaperSpacing());
    CDialog::OnDestroy();
}

void CShapePropDlg::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (nIDCtl == IDC_SPROP_LINE_TYPE || nIDCtl == IDC_SPROP_PATTERN)
    {
        lpMeasureItemStruct->itemHeight = 20;
        return;
    }
    CDialog::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}
