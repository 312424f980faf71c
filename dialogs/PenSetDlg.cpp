// The five pen settings dialogs: their buttons from the pen tables, the
// presets shown as checked buttons, the choice read back on OK.
#include "PenSetDialogs.h"

#include "EraserSize.h"
#include "GlobalState.h"
#include "IconButtons.h"
#include "MainDialogAutomation.h"
#include "PenDialogIds.h"
#include "PenTypeInfo.h"
#include "ProductFileSet.h"
#include "Roles.h"
#include "TbDlg.h"
#include "VextrumDlg.h"

#include <iterator>

namespace {

// Rows 0 to 8 of every pen table stand on these buttons.
#define PEN_NINE_BUTTONS(first)                                                                                        \
    {IDC_PEN_ROW0, first + 0}, {IDC_PEN_ROW1, first + 1}, {IDC_PEN_ROW2, first + 2}, {IDC_PEN_ROW3, first + 3},        \
        {IDC_PEN_ROW4, first + 4}, {IDC_PEN_ROW5, first + 5}, {IDC_PEN_ROW6, first + 6}, {IDC_PEN_ROW7, first + 7},    \
    {                                                                                                                  \
        IDC_PEN_ROW8, first + 8                                                                                        \
    }
#define PEN_MARKER_BUTTONS                                                                                             \
    {IDC_MARKER_ROW10, 10}, {IDC_MARKER_ROW11, 11}, {IDC_MARKER_ROW12, 12}, {IDC_MARKER_ROW13, 13},                    \
        {IDC_MARKER_ROW14, 14},                                                                                        \
    {                                                                                                                  \
        IDC_MARKER_ROW15, 15                                                                                           \
    }

const PenChoiceButton kPenSetMainButtons[] = {PEN_NINE_BUTTONS(0), {IDC_PEN_FREE, 9}, PEN_MARKER_BUTTONS};
const PenChoiceButton kPenSetNoFreeButtons[] = {PEN_NINE_BUTTONS(0), PEN_MARKER_BUTTONS};
const PenChoiceButton kPenSetFigureButtons[] = {{IDC_PEN_ROW0, 0}, {IDC_PEN_ROW1, 1}, {IDC_PEN_ROW2, 2},
                                                {IDC_PEN_ROW3, 3}, {IDC_PEN_ROW4, 4}, {IDC_PEN_ROW5, 5},
                                                {IDC_PEN_ROW6, 6}, {IDC_PEN_ROW7, 7}};
const PenChoiceButton kPenSetFaceButtons[] = {PEN_NINE_BUTTONS(0)};
const PenChoiceButton kPenSetBackButtons[] = {{1202, 0}, {1203, 1}, {1204, 2}, {1205, 3}, {1206, 4},
                                              {1207, 5}, {1208, 6}, {1209, 7}, {1210, 8}};
const PenChoiceButton kPenSetWidthButtons[] = {{1145, 0}, {1146, 1}, {1147, 2}, {1148, 3},
                                               {1149, 4}, {1150, 5}, {1151, 6}, {1152, 7}};
const PenChoiceButton kPenSetEraserButtons[] = {
    {IDC_PEN_ERASER_20, 0}, {IDC_PEN_ERASER_40, 1}, {IDC_PEN_ERASER_60, 2}, {IDC_PEN_ERASER_100, 3}};
#undef PEN_NINE_BUTTONS
#undef PEN_MARKER_BUTTONS
const int kPenSetEraserIcons[ERASER_PRESET_COUNT] = {621, 253, 254, 255};

const int kPenSetMainRows = 16;
const int kPenSetWidthRows = 8;
const int kPenSetTwoColourRows = 9;
const int kPenSetMovieBoard = 32;
// The preset OK takes when no eraser button is chosen: 40 x 40.
const int kPenSetFallbackEraser = 1;
// The edition flags under which the quick edition shows its free-colour pen.
const int kPenSetQeFreeColourEditions = 0x20000 | 0x10000;
// The main dialog's current tool: a pen.
const int kPenSetPenToolIcon = 154;

// The group's checked button's row, or every button checked by its row.
void ExchangePenChoice(CDataExchange* pDX, const PenChoiceButton* buttons, int count, int& row)
{
    HWND dialog = pDX->m_pDlgWnd->GetSafeHwnd();
    if (pDX->m_bSaveAndValidate)
    {
        row = -1;
        for (int i = 0; i < count; ++i)
            if (::IsDlgButtonChecked(dialog, buttons[i].id) == BST_CHECKED)
                row = buttons[i].row;
        return;
    }
    for (int i = 0; i < count; ++i)
        ::CheckDlgButton(dialog, buttons[i].id, buttons[i].row == row ? BST_CHECKED : BST_UNCHECKED);
}

template <size_t N> void ExchangePenChoice(CDataExchange* pDX, const PenChoiceButton (&buttons)[N], int& row)
{
    ExchangePenChoice(pDX, buttons, static_cast<int>(N), row);
}

void UncheckOtherPenChoices(HWND dialog, const PenChoiceButton* buttons, int count, UINT id)
{
    for (int i = 0; i < count; ++i)
        if (buttons[i].id != static_cast<int>(id))
            ::CheckDlgButton(dialog, buttons[i].id, BST_UNCHECKED);
}

bool IsPenChoice(const PenChoiceButton* buttons, int count, UINT id)
{
    for (int i = 0; i < count; ++i)
        if (buttons[i].id == static_cast<int>(id))
            return true;
    return false;
}

void ShowPenControl(HWND dialog, int id, bool show)
{
    ::ShowWindow(::GetDlgItem(dialog, id), show ? SW_SHOW : SW_HIDE);
}

} // namespace

// ---- widths, table check and modal state -------------------------------------

BEGIN_MESSAGE_MAP(CPenDialogBase, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CPenDialogBase::SetWidth(int width)
{
    m_nWidth = PenWidthToIndex(width);
}

int CPenDialogBase::GetWidth() const
{
    return PenWidthFromIndex(m_nWidth);
}

void CPenDialogBase::CheckTableSize(int actual, int expected, const char* text)
{
    if (actual != expected)
        PromptMessage(text, MB_OK);
}

void CPenDialogBase::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    ExchangePenChoice(pDX, kPenSetWidthButtons, m_nWidth);
}

BOOL CPenDialogBase::OnInitDialog()
{
    for (const PenChoiceButton& b : kPenSetWidthButtons)
        SetButtonIcon(m_hWnd, b.id, GetPenWidthIconId(PenWidthFromIndex(b.row)));
    CDialog::OnInitDialog();
    Roles::Board().EnterModalDialogState(NULL);
    return TRUE;
}

void CPenDialogBase::OnDestroy()
{
    Roles::Board().LeaveModalDialogState();
    CDialog::OnDestroy();
}

// ---- one pen table -------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPenChoiceDialog, CPenDialogBase)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PEN_BUTTON_FIRST, IDC_PEN_BUTTON_LAST, OnPenClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PEN_FREE, IDC_PEN_FREE, OnPenClicked)
    ON_MESSAGE(WM_COLOUR_CLOSEUP, OnColourCloseUp)
END_MESSAGE_MAP()

void CPenChoiceDialog::SetPen(COLORREF color, int kind)
{
    m_crPreset = color;
    m_nPresetKind = kind;
    m_nPen = FindPenRow(kind, color);
}

void CPenChoiceDialog::GetPen(COLORREF& color, int& kind) const
{
    // Without a chosen row the pen stays what it was: a marker whose colour
    // no marker row has must not come back as a pen of that colour.
    int rowKind = 0;
    COLORREF rowColor = m_crPreset;
    if (PenOfRow(m_nPen, rowKind, rowColor))
    {
        color = rowColor;
        kind = rowKind;
        return;
    }
    color = m_crPreset;
    kind = m_nPresetKind;
}

const PenChoiceButton* CPenChoiceDialog::PenButtons(int& count) const
{
    count = static_cast<int>(std::size(kPenSetMainButtons));
    return kPenSetMainButtons;
}

int CPenChoiceDialog::FindPenRow(int kind, COLORREF color) const
{
    return FindPenNumber(kind, color);
}

bool CPenChoiceDialog::PenOfRow(int row, int& kind, COLORREF& color) const
{
    return row >= 0 && GetPenByNumber(row, &kind, &color);
}

int CPenChoiceDialog::PenIconOfRow(int row) const
{
    return GetPenSmallIconIdByRow(row);
}

void CPenChoiceDialog::DoDataExchange(CDataExchange* pDX)
{
    CPenDialogBase::DoDataExchange(pDX);
    int count = 0;
    const PenChoiceButton* buttons = PenButtons(count);
    ExchangePenChoice(pDX, buttons, count, m_nPen);
}

BOOL CPenChoiceDialog::OnInitDialog()
{
    if (UsesMainTable())
        CheckTableSize(GetPenTypeCount(), kPenSetMainRows, TableText());
    CheckTableSize(GetPenWidthCount(), kPenSetWidthRows, TableText());
    int count = 0;
    const PenChoiceButton* buttons = PenButtons(count);
    for (int i = 0; i < count; ++i)
        SetButtonIcon(m_hWnd, buttons[i].id, PenIconOfRow(buttons[i].row));
    if (HasFreeColour() && m_btnColor.GetSafeHwnd() == NULL && m_btnColor.SubclassDlgItem(IDC_PEN_COLOR_BUTTON, this))
        m_btnColor.SetColor(GetFreePenColor());
    return CPenDialogBase::OnInitDialog();
}

void CPenChoiceDialog::OnPenClicked(UINT id)
{
    int count = 0;
    const PenChoiceButton* buttons = PenButtons(count);
    if (IsPenChoice(buttons, count, id))
        UncheckOtherPenChoices(m_hWnd, buttons, count, id);
}

LRESULT CPenChoiceDialog::OnColourCloseUp(WPARAM, LPARAM)
{
    if (!HasFreeColour())
        return 0;
    int count = 0;
    const PenChoiceButton* buttons = PenButtons(count);
    UncheckOtherPenChoices(m_hWnd, buttons, count, IDC_PEN_FREE);
    CheckDlgButton(IDC_PEN_FREE, BST_CHECKED);
    return 0;
}

void CPenChoiceDialog::Accept()
{
    if (HasFreeColour() && m_btnColor.GetSafeHwnd() != NULL)
        SetFreePenColor(m_btnColor.GetColor());
}

void CPenChoiceDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    Accept();
    EndDialog(IDOK);
}

// ---- one slot ------------------------------------------------------------------

BOOL CPenSet2Dlg::OnInitDialog()
{
    SetWindowText("ペンの設定");
    SetDlgItemText(IDC_PEN_GROUP, "ペン");
    SetDlgItemText(IDC_MARKER_GROUP, "マーカー");
    CPenChoiceDialog::OnInitDialog();
    // The movie board draws no markers.
    if (GetBoardMode() == kPenSetMovieBoard)
    {
        ShowPenControl(m_hWnd, IDC_MARKER_GROUP, false);
        for (const PenChoiceButton& b : kPenSetMainButtons)
            if (b.row >= 10)
                ShowPenControl(m_hWnd, b.id, false);
    }
    return TRUE;
}

// ---- the common dialogs --------------------------------------------------------

BEGIN_MESSAGE_MAP(CPenSwitchDialogBase, CPenChoiceDialog)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_CBN_SELCHANGE(IDC_PEN_SLOT_COMBO, OnSlotChanged)
END_MESSAGE_MAP()

void CPenSwitchDialogBase::DoDataExchange(CDataExchange* pDX)
{
    CPenChoiceDialog::DoDataExchange(pDX);
    ExchangePenChoice(pDX, kPenSetEraserButtons, m_nEraser);
}

BOOL CPenSwitchDialogBase::OnInitDialog()
{
    SetDlgItemText(IDC_PEN_GROUP, "ペン");
    SetDlgItemText(IDC_MARKER_GROUP, "マーカー");
    for (int i = 0; i < ERASER_PRESET_COUNT; ++i)
        SetButtonIcon(m_hWnd, kPenSetEraserButtons[i].id, kPenSetEraserIcons[i]);
    // The slot combo: the tool bar's first pen buttons; the entry of the
    // button whose pen is the dialog's slot is chosen.
    static const char* const entries[] = {"ペン１", "ペン２", "ペン３"};
    HWND combo = ::GetDlgItem(m_hWnd, IDC_PEN_SLOT_COMBO);
    for (int i = 0; i < SlotEntries(); ++i)
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entries[i]));
    for (int i = 0; m_pToolbar != nullptr && i < SlotEntries(); ++i)
        if (m_pToolbar->GetPenIndexOfNthPenButton(i + 1) == m_nPenIndex)
            ::SendMessageA(combo, CB_SETCURSEL, i, 0);
    const EraserSize current = GetEraserSize();
    m_nEraser = FindEraserPreset(current);
    SetEraserSize(current);
    CPenChoiceDialog::OnInitDialog();
    ghPenSetDialog = m_hWnd;
    SetTimer(TIMER_PEN_DIALOG_FOCUS, 50, NULL);
    return TRUE;
}

void CPenSwitchDialogBase::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_PEN_DIALOG_FOCUS)
    {
        CPenChoiceDialog::OnTimer(nIDEvent);
        return;
    }
    KillTimer(TIMER_PEN_DIALOG_FOCUS);
    GotoDlgCtrl(GetDlgItem(IDOK));
}

void CPenSwitchDialogBase::OnSlotChanged()
{
    const int entry = static_cast<int>(SendDlgItemMessage(IDC_PEN_SLOT_COMBO, CB_GETCURSEL, 0, 0));
    if (entry < 0 || m_pToolbar == nullptr)
        return;
    // An entry without a pen button of a slot behind it keeps the slot.
    const int slot = m_pToolbar->GetPenIndexOfNthPenButton(entry + 1);
    if (slot < 0 || slot >= CVextrumDlg::PEN_SLOT_COUNT || m_pKinds == nullptr || m_pColors == nullptr ||
        m_pWidths == nullptr)
        return;
    m_nPenIndex = slot;
    SetPen(static_cast<COLORREF>(m_pColors[slot]), m_pKinds[slot]);
    SetWidth(m_pWidths[slot]);
    UpdateData(FALSE);
    SetTimer(TIMER_PEN_DIALOG_FOCUS, 50, NULL);
}

void CPenSwitchDialogBase::Accept()
{
    // The pen button of the slot, found by its pen number: the tool bar's
    // pen buttons need not stand in the slots' order.
    if (m_pToolbar != nullptr)
    {
        const CString name = m_pToolbar->GetPenButtonNameByNumber(m_nPenIndex + 1);
        if (!name.IsEmpty())
            m_pToolbar->PressButtonByName(name);
    }
    if (gpMainDlg != NULL)
        gToolChoice.CurrentToolIcon = kPenSetPenToolIcon;
    if (m_nEraser < 0 || m_nEraser >= ERASER_PRESET_COUNT)
        m_nEraser = kPenSetFallbackEraser;
    SetEraserSize(GetEraserPresetSize(m_nEraser));
    WriteEraserSize();
    CPenChoiceDialog::Accept();
}

void CPenSwitchDialogBase::OnDestroy()
{
    if (ghPenSetDialog == m_hWnd)
        ghPenSetDialog = NULL;
    CPenChoiceDialog::OnDestroy();
}

const PenChoiceButton* CPenSet3Dlg::PenButtons(int& count) const
{
    count = static_cast<int>(std::size(kPenSetNoFreeButtons));
    return kPenSetNoFreeButtons;
}

BOOL CPenSet3Dlg::OnInitDialog()
{
    SetWindowText("ペンの設定");
    SetDlgItemText(IDC_PEN_ERASER_GROUP, "消しゴムサイズの変更（すべてのペンに適用されます）");
    return CPenSwitchDialogBase::OnInitDialog();
}

BOOL CPenSetQeDlg::OnInitDialog()
{
    SetWindowText("設定");
    CPenSwitchDialogBase::OnInitDialog();
    ShowPenControl(m_hWnd, IDC_PEN_SLOT_COMBO, false);
    const bool free = (GetEditionFlags() & kPenSetQeFreeColourEditions) != 0;
    for (int id : {IDC_PEN_FREE_GROUP, IDC_PEN_FREE_LABEL, IDC_PEN_FREE, IDC_PEN_COLOR_BUTTON})
        ShowPenControl(m_hWnd, id, free);
    return TRUE;
}

// ---- two-colour pens -----------------------------------------------------------

BEGIN_MESSAGE_MAP(CPenSetDoDlg, CPenDialogBase)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PEN_BUTTON_FIRST, IDC_PEN_BUTTON_LAST, OnChoiceClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PEN_BACK_FIRST, IDC_PEN_BACK_LAST, OnChoiceClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PEN_WIDTH_FIRST, IDC_PEN_WIDTH_LAST, OnChoiceClicked)
END_MESSAGE_MAP()

void CPenSetDoDlg::SetFaceColor(COLORREF color, int kind)
{
    m_crFace = color;
    m_nFace = FindFaceColorIndex(kind, color);
}

void CPenSetDoDlg::GetFaceColor(COLORREF& color) const
{
    GetFaceColorByIndex(m_nFace, m_nKind, &color);
}

void CPenSetDoDlg::SetBackColor(COLORREF color, int kind)
{
    m_crBack = color;
    m_nBack = FindBackColorIndex(kind, color);
}

void CPenSetDoDlg::GetBackColor(COLORREF& color) const
{
    GetBackColorByIndex(m_nBack, m_nKind, &color);
}

void CPenSetDoDlg::DoDataExchange(CDataExchange* pDX)
{
    CPenDialogBase::DoDataExchange(pDX);
    ExchangePenChoice(pDX, kPenSetFaceButtons, m_nFace);
    ExchangePenChoice(pDX, kPenSetBackButtons, m_nBack);
}

BOOL CPenSetDoDlg::OnInitDialog()
{
    static const char kTwoColourText[] = "PenSetDoDlgとPenTypeInfoのテーブルサイズが違っています";
    CheckTableSize(GetTwoColorPenCount(m_nKind), kPenSetTwoColourRows, kTwoColourText);
    for (const PenChoiceButton& b : kPenSetFaceButtons)
        SetButtonIcon(m_hWnd, b.id, GetFaceSmallIconIdByRow(m_nKind, b.row));
    CheckTableSize(GetTwoColorPenCount(m_nKind), kPenSetTwoColourRows, kTwoColourText);
    for (const PenChoiceButton& b : kPenSetBackButtons)
        SetButtonIcon(m_hWnd, b.id, GetBackSmallIconIdByRow(m_nKind, b.row));
    CheckTableSize(GetPenWidthCount(), kPenSetWidthRows, "PenSetDlgとPenTypeInfoのテーブルサイズが違っています");
    CPenDialogBase::OnInitDialog();
    CRect frame;
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_PEN_SAMPLE_FRAME), &frame);
    ScreenToClient(&frame);
    m_wndSample.Create(WS_CHILD | WS_VISIBLE, frame, this);
    UpdateSample();
    return TRUE;
}

void CPenSetDoDlg::OnChoiceClicked(UINT id)
{
    // The face buttons share their ids' range with no other group here.
    if (!IsPenChoice(kPenSetFaceButtons, static_cast<int>(std::size(kPenSetFaceButtons)), id) &&
        (id < IDC_PEN_BACK_FIRST || id > IDC_PEN_BACK_LAST) && (id < IDC_PEN_WIDTH_FIRST || id > IDC_PEN_WIDTH_LAST))
        return;
    UpdateData(TRUE);
    UpdateSample();
}

void CPenSetDoDlg::UpdateSample()
{
    if (m_wndSample.GetSafeHwnd() == NULL)
        return;
    COLORREF face = m_crFace;
    COLORREF back = m_crBack;
    GetFaceColor(face);
    GetBackColor(back);
    const int width = GetWidth();
    m_wndSample.m_crFace = face;
    m_wndSample.m_crBack = back;
    m_wndSample.m_nWidth = width;
    m_wndSample.m_nBackWidth = CalcBackStrokeWidth(width);
    m_wndSample.Invalidate();
}

// ---- figure pens ---------------------------------------------------------------

const PenChoiceButton* CPenSetFgDlg::PenButtons(int& count) const
{
    count = static_cast<int>(std::size(kPenSetFigureButtons));
    return kPenSetFigureButtons;
}

int CPenSetFgDlg::FindPenRow(int kind, COLORREF color) const
{
    return FindFigurePenNumber(kind, color);
}

bool CPenSetFgDlg::PenOfRow(int row, int& kind, COLORREF& color) const
{
    return row >= 0 && GetFigurePenByNumber(row, &kind, &color);
}

int CPenSetFgDlg::PenIconOfRow(int row) const
{
    return GetFigurePenSmallIconIdByRow(row);
}
