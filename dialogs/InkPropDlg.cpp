#include "InkPropDlg.h"

#include "BoardMessages.h"
#include "BoardValues.h"
#include "CurrentPage.h"
#include "GlobalState.h"
#include "IconButtons.h"
#include "InkProperty.h"
#include "InkStroke.h"
#include "InkStrokePage.h"
#include "LargeCursor.h"
#include "PageDataManager.h"
#include "Roles.h"
#include "UndoHistory.h"

#include <commdlg.h>

namespace {

const UINT_PTR kInkPropTimer = 1;
const int kInkWidthCount = 40;
const int kInkWhiteRow = 6;
const int kInkYellowRow = 5;

int InkRowOfRadio(UINT id)
{
    for (int i = 0; i < INK_COLOUR_COUNT; ++i)
    {
        if (kInkColours[i].radio == static_cast<int>(id))
            return i;
    }
    return -1;
}

} // namespace

BEGIN_MESSAGE_MAP(CInkPropDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_INK_COLOUR_RED, IDC_INK_COLOUR_PINK, OnColourClicked)
    ON_BN_CLICKED(IDC_INK_COLOUR_OWN, OnOwnColourClicked)
    ON_BN_CLICKED(IDC_INK_MARKER, OnMarkerClicked)
    ON_BN_CLICKED(IDC_INK_SELECT_CHANGE, OnSelectChangeClicked)
    ON_LBN_SELCHANGE(IDC_INK_WIDTH_LIST, OnWidthChanged)
END_MESSAGE_MAP()

CInkPropDlg::CInkPropDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CInkPropDlg::CreateHidden(CWnd* parent)
{
    return Create(IDD, parent);
}

BOOL CInkPropDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const InkColourRow& row : kInkColours)
        SetButtonIcon(m_hWnd, row.radio, row.icon);
    HWND list = ::GetDlgItem(m_hWnd, IDC_INK_WIDTH_LIST);
    for (int i = 1; i <= kInkWidthCount; ++i)
    {
        char text[8];
        wsprintfA(text, "%d", i);
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    const LRESULT height = ::SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
    if (height > 0)
        ::SendMessageA(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(height * 12 / 10, 0));
    LoadControls();
    SetTimer(kInkPropTimer, 500, NULL);
    return TRUE;
}

void CInkPropDlg::ShowColour(int index)
{
    m_nColourIndex = index;
    for (const InkColourRow& row : kInkColours)
        CheckDlgButton(row.radio, BST_UNCHECKED);
    CheckDlgButton(IDC_INK_COLOUR_OWN, index == INK_OWN_COLOUR ? BST_CHECKED : BST_UNCHECKED);
    if (index >= 0 && index < INK_COLOUR_COUNT)
        CheckDlgButton(kInkColours[index].radio, BST_CHECKED);
}

void CInkPropDlg::LoadControls()
{
    const InkPropertyValues& w = gInkProperty;
    ::SendDlgItemMessageA(m_hWnd, IDC_INK_WIDTH_LIST, LB_SETCURSEL, w.width - 1, 0);
    CheckDlgButton(IDC_INK_MARKER, w.marker ? BST_CHECKED : BST_UNCHECKED);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_INK_COLOUR_WHITE), w.marker ? FALSE : TRUE);
    ShowColour(InkColourIndex(w.colour, w.marker));
}

void CInkPropDlg::ReadControls()
{
    InkPropertyValues& w = gInkProperty;
    w.marker = IsDlgButtonChecked(IDC_INK_MARKER) == BST_CHECKED ? 1 : 0;
    const int row = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_INK_WIDTH_LIST, LB_GETCURSEL, 0, 0));
    if (row >= 0)
        w.width = row + 1;
    if (m_nColourIndex >= 0)
        w.colour = InkColourOf(m_nColourIndex, w.marker);
}

bool CInkPropDlg::IsOpen() const
{
    return m_bShown && m_hWnd != NULL && ::IsWindowVisible(m_hWnd);
}

bool CInkPropDlg::KeptStepStillLast() const
{
    if (m_nLoaded != 2 || m_undoSlots.empty() || m_nUndoEnd != undoWriteIndex)
        return false;
    for (int slot : m_undoSlots)
    {
        if (!undoRing[slot].inUse || undoRing[slot].opCode != 426)
            return false;
    }
    return true;
}

void CInkPropDlg::Apply()
{
    const int page = GetPageNumber();
    if (!IsOpen() || SelectionHasLockedObject(page))
        return;
    ReadControls();
    CInkStrokePage* ink = MainInk();
    if (ExchangeAttributes(ink, page, -1, 4))
    {
        if (KeptStepStillLast())
        {
            // The same selection changed again: the one step it has goes
            // forward to these values.
            for (int slot : m_undoSlots)
            {
                RECT& now = undoRing[slot].rect1;
                now.top = gInkProperty.width;
                now.right = static_cast<LONG>(gInkProperty.colour);
                now.bottom = InkRopOf(gInkProperty.marker);
            }
        }
        else
        {
            m_undoSlots.clear();
            BeginUndoGroup(1);
            ChangeSelectedStrokes(ink, page, &m_undoSlots);
            BeginUndoGroup(0);
            m_nUndoEnd = undoWriteIndex;
            m_nLoaded = 2;
        }
        ExchangeAttributes(ink, page, -1, 2);
        Roles::Board().RedrawBoard(0);
        return;
    }
    if (IsDlgButtonChecked(IDC_INK_SELECT_CHANGE) == BST_CHECKED)
        SetToolType(TOOL_INK_PROPERTY);
    BoardCurrentPen.width = gInkProperty.width;
    BoardCurrentPen.color = gInkProperty.colour;
    BoardCurrentPen.rop = InkRopOf(gInkProperty.marker);
    Roles::Board().SendAnnCommand(ID_FN_BOARD_MODE, GetBoardMode(), 0);
}

bool CInkPropDlg::LoadFromSelection()
{
    if (m_hWnd == NULL || !::IsWindowVisible(m_hWnd))
        return false;
    if (!ExchangeAttributes(MainInk(), GetPageNumber(), -1, 3))
        return false;
    LoadControls();
    m_nLoaded = 1;
    m_undoSlots.clear();
    return true;
}

void CInkPropDlg::ShowAt(int x, int y, int cx, int cy, UINT flags)
{
    m_bShown = true;
    CheckDlgButton(IDC_INK_SELECT_CHANGE, BST_UNCHECKED);
    StopLargeCursor();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, cx, cy, flags | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RestartLargeCursorTimer(100);
}

void CInkPropDlg::RaiseTopmost()
{
    if (!IsOpen())
        return;
    StopLargeCursor();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RestartLargeCursorTimer(100);
}

void CInkPropDlg::Lower()
{
    if (!IsOpen())
        return;
    StopLargeCursor();
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RestartLargeCursorTimer(100);
}

void CInkPropDlg::OnColourClicked(UINT id)
{
    const int row = InkRowOfRadio(id);
    if (row < 0)
        return;
    ShowColour(row);
    Apply();
}

bool CInkPropDlg::ChooseOwnColour(COLORREF& colour)
{
    static COLORREF custom[16];
    CHOOSECOLORA choose = {};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = m_hWnd;
    choose.rgbResult = colour;
    choose.lpCustColors = custom;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!ChooseColorA(&choose))
        return false;
    colour = choose.rgbResult;
    return true;
}

void CInkPropDlg::OnOwnColourClicked()
{
    if (!IsOpen() || IsDlgButtonChecked(IDC_INK_COLOUR_OWN) != BST_CHECKED)
        return;
    COLORREF colour = gInkProperty.colour;
    if (ChooseOwnColour(colour))
        gInkProperty.colour = colour;
    ShowColour(INK_OWN_COLOUR);
    Apply();
}

void CInkPropDlg::OnMarkerClicked()
{
    const bool marker = IsDlgButtonChecked(IDC_INK_MARKER) == BST_CHECKED;
    // No white marker: white becomes yellow.
    if (marker && m_nColourIndex == kInkWhiteRow)
        ShowColour(kInkYellowRow);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_INK_COLOUR_WHITE), marker ? FALSE : TRUE);
    Apply();
}

void CInkPropDlg::OnWidthChanged()
{
    Apply();
}

void CInkPropDlg::OnSelectChangeClicked()
{
    Apply();
    const int page = GetPageNumber();
    if (IsDlgButtonChecked(IDC_INK_SELECT_CHANGE) == BST_CHECKED)
    {
        if (gpPageDataManager != nullptr)
            gpPageDataManager->DeselectAll(page);
        Roles::Board().RedrawBoard(0);
    }
    else if (Roles::Toolbar().PressButtonByName("Select") >= 0)
    {
        Roles::Board().SendAnnCommand(ANN_CMD_SELECT_TOOL, 0, 0);
    }
}

void CInkPropDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kInkPropTimer)
    {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    if (!::IsWindowVisible(m_hWnd))
        return;
    CInkStrokePage* ink = MainInk();
    if (ink == nullptr || ink->GetSelectedCount(GetPageNumber()) <= 0)
    {
        ShowWindow(SW_HIDE);
        HWND board = Roles::Board().GetBoardWindow();
        if (board != NULL)
            ::SetTimer(board, TIMER_ANN_RAISE_TOOLBAR, 10, NULL);
    }
}

void CInkPropDlg::OnClose()
{
    m_bShown = false;
    HWND board = Roles::Board().GetBoardWindow();
    if (board != NULL)
        ::SetTimer(board, TIMER_ANN_RAISE_TOOLBAR, 10, NULL);
    ShowWindow(SW_HIDE);
}

void CInkPropDlg::OnCancel()
{
    OnClose();
}

void CInkPropDlg::OnOK() {}

void CInkPropDlg::OnDestroy()
{
    KillTimer(kInkPropTimer);
    CDialog::OnDestroy();
}
