#include "TextDlg.h"

#include "PathHelpers.h"
#include "PenInputPanelBridge.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "StampDialogIds.h"
#include "ViewState.h"
#include "WindowsVersion.h"

#include <commdlg.h>

#include <algorithm>

namespace {

const int kTextPreviewWidth = 600;
const char* const kTextFrameNames[4] = {"なし", "1", "2", "3"};

// A colour into its group: the radio's index, or the own colour.
void TextDlgPresetColor(HWND dialog, const DialogColorRow* rows, int ownId, COLORREF colour, int& index,
                        COLORREF& own)
{
    index = DialogColorIndex(rows, 8, colour);
    if (index < 0)
    {
        index = TEXTDLG_OWN_COLOR;
        own = colour;
    }
    CheckDialogColor(dialog, rows, 8, index);
    ::CheckDlgButton(dialog, ownId, index == TEXTDLG_OWN_COLOR ? BST_CHECKED : BST_UNCHECKED);
}

int TextDlgCheckedColor(HWND dialog, const DialogColorRow* rows, int ownId)
{
    const int index = CheckedDialogColor(dialog, rows, 8);
    if (index >= 0)
        return index;
    return ::IsDlgButtonChecked(dialog, ownId) == BST_CHECKED ? TEXTDLG_OWN_COLOR : -1;
}

COLORREF TextDlgColorOf(const DialogColorRow* rows, int index, COLORREF own)
{
    return index >= 0 && index < 8 ? rows[index].colour : own;
}

} // namespace

BEGIN_MESSAGE_MAP(CTextDlg, CTypedTextDlg)
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_DRAWITEM()
    ON_WM_MOVE()
    ON_WM_DESTROY()
    ON_EN_CHANGE(IDC_STAMP_TEXT, OnTextChanged)
    ON_BN_CLICKED(IDC_STAMP_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_STAMP_BACK, OnBack)
    ON_BN_CLICKED(IDC_STAMP_FORWARD, OnForward)
    ON_BN_CLICKED(IDC_TEXT_OWN_COLOR, OnOwnTextColor)
    ON_BN_CLICKED(IDC_TEXT_BACK_OWN_COLOR, OnOwnBackColor)
    ON_BN_CLICKED(IDC_TEXT_HANDWRITING, OnHandwriting)
    ON_BN_CLICKED(IDC_STAMP_OSK, OnScreenKeyboard)
    ON_LBN_SELCHANGE(IDC_STAMP_FACE, OnControlChanged)
    ON_LBN_SELCHANGE(IDC_STAMP_SIZE, OnControlChanged)
    ON_LBN_SELCHANGE(IDC_TEXT_FRAME, OnControlChanged)
    ON_BN_CLICKED(IDC_STAMP_BOLD, OnControlChanged)
    ON_BN_CLICKED(IDC_STAMP_ITALIC, OnControlChanged)
    ON_BN_CLICKED(IDC_STAMP_UNDERLINE, OnControlChanged)
    ON_BN_CLICKED(IDC_STAMP_STRIKE, OnControlChanged)
    ON_BN_CLICKED(IDC_TEXT_TRANSPARENT, OnControlChanged)
    ON_CONTROL_RANGE(BN_CLICKED, 1082, 1110, OnColorClicked)
END_MESSAGE_MAP()

CTextDlg::CTextDlg(CWnd* pParent) : CTypedTextDlg(IDD, pParent) {}

BOOL CTextDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_STAMP_OSK), SW_HIDE);
    SetHistoryIcons(m_hWnd);
    SetDialogColorIcons(m_hWnd, kTextColorRows, 8);
    SetDialogColorIcons(m_hWnd, kTextBackRows, 8);
    m_history.Clear();

    m_faces = ProgramFontFaces();
    const int sizeIndex = PresetFontControls(m_hWnd, m_faces, kTextFontSizes, 21, m_logFont);
    if (sizeIndex >= 0)
        SendDlgItemMessage(IDC_STAMP_SIZE, LB_SETTOPINDEX, static_cast<WPARAM>(sizeIndex));
    for (const char* name : kTextFrameNames)
        SendDlgItemMessage(IDC_TEXT_FRAME, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    SendDlgItemMessage(IDC_TEXT_FRAME, LB_SETCURSEL, static_cast<WPARAM>(m_nFrameSize >= 0 && m_nFrameSize <= 3 ? m_nFrameSize : -1));
    CheckDlgButton(IDC_STAMP_MARKER, m_nMarker != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TEXT_TRANSPARENT, m_nBackTrans == 1 ? BST_CHECKED : BST_UNCHECKED);
    TextDlgPresetColor(m_hWnd, kTextColorRows, IDC_TEXT_OWN_COLOR, m_crTextColor, m_nTextColorIndex, m_crOwnText);
    TextDlgPresetColor(m_hWnd, kTextBackRows, IDC_TEXT_BACK_OWN_COLOR, m_crBackColor, m_nBackColorIndex,
                       m_crOwnBack);

    m_nRec = IniGetInt("Text", "Rec", 0);
    CheckDlgButton(IDC_TEXT_HANDWRITING, m_nRec != 0 ? BST_CHECKED : BST_UNCHECKED);
    if (IsVistaOr7())
    {
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_TEXT_HANDWRITING), SW_SHOW);
        AttachPanel(m_nRec != 0);
    }

    SetDlgItemText(IDC_STAMP_TEXT, m_strText);
    if (m_history.Count() == 0)
        OnTextChanged();
    // The preview as wide as a line of a box on the board.
    HWND preview = ::GetDlgItem(m_hWnd, IDC_STAMP_PREVIEW);
    RECT rc;
    ::GetWindowRect(preview, &rc);
    ::SetWindowPos(preview, NULL, 0, 0, kTextPreviewWidth, rc.bottom - rc.top, SWP_NOMOVE | SWP_NOZORDER);
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    POINT left = {rc.left, rc.top};
    ::ScreenToClient(m_hWnd, &left);
    const int needed = left.x + kTextPreviewWidth + left.x;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    if (needed > client.right)
        ::SetWindowPos(m_hWnd, NULL, 0, 0, window.right - window.left + needed - client.right,
                       window.bottom - window.top, SWP_NOMOVE | SWP_NOZORDER);
    SetTimer(TypedPreviewTimer, 100, NULL);
    EnableHistoryButtons(m_hWnd, m_history);
    BeginToolDialog(m_hWnd);
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_STAMP_TEXT));
    m_bReady = true;
    return FALSE;
}

BOOL CTextDlg::PreTranslateMessage(MSG* pMsg)
{
    // Esc does not close the dialog; Enter goes to the text.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CTextDlg::OnBack()
{
    // A multi-line edit reports no change for a text set whole.
    if (StepTypingHistory(m_hWnd, m_history, -1))
    {
        SetTimer(TypedFocusTimer, 500, NULL);
        DrawPreview();
    }
}

void CTextDlg::OnForward()
{
    if (StepTypingHistory(m_hWnd, m_history, 1))
    {
        SetTimer(TypedFocusTimer, 500, NULL);
        DrawPreview();
    }
}

void CTextDlg::OnControlChanged()
{
    ReadControls();
    DrawPreview();
    SetTimer(TypedFocusTimer, 500, NULL);
}

void CTextDlg::OnColorClicked(UINT nID)
{
    bool known = false;
    for (int i = 0; i < 8; ++i)
    {
        if (kTextColorRows[i].radioId == static_cast<int>(nID))
        {
            CheckDlgButton(IDC_TEXT_OWN_COLOR, BST_UNCHECKED);
            known = true;
        }
        if (kTextBackRows[i].radioId == static_cast<int>(nID))
        {
            CheckDlgButton(IDC_TEXT_BACK_OWN_COLOR, BST_UNCHECKED);
            known = true;
        }
    }
    if (known)
        OnControlChanged();
}

void CTextDlg::ChooseOwnColor(int ownId, const DialogColorRow* rows, int& index, COLORREF& own)
{
    const int former = index;
    static COLORREF custom[16] = {};
    CHOOSECOLORA choose = {};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = m_hWnd;
    choose.rgbResult = own;
    choose.lpCustColors = custom;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (::ChooseColorA(&choose))
    {
        own = choose.rgbResult;
        index = TEXTDLG_OWN_COLOR;
        CheckDialogColor(m_hWnd, rows, 8, -1);
        CheckDlgButton(ownId, BST_CHECKED);
    }
    else
    {
        // The radio checked before the click comes back.
        index = former;
        CheckDialogColor(m_hWnd, rows, 8, former);
        CheckDlgButton(ownId, former == TEXTDLG_OWN_COLOR ? BST_CHECKED : BST_UNCHECKED);
        ::SetFocus(::GetDlgItem(m_hWnd, IDC_STAMP_TEXT));
    }
    DrawPreview();
}

void CTextDlg::OnOwnTextColor()
{
    ChooseOwnColor(IDC_TEXT_OWN_COLOR, kTextColorRows, m_nTextColorIndex, m_crOwnText);
}

void CTextDlg::OnOwnBackColor()
{
    ChooseOwnColor(IDC_TEXT_BACK_OWN_COLOR, kTextBackRows, m_nBackColorIndex, m_crOwnBack);
}

void CTextDlg::AttachPanel(bool attach)
{
    HWND edit = ::GetDlgItem(m_hWnd, IDC_STAMP_TEXT);
    PenInputPanelCommand(edit, attach ? PIP_OP_ATTACH : PIP_OP_DETACH);
}

void CTextDlg::OnHandwriting()
{
    ReadControls();
    AttachPanel(m_nRec != 0);
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_STAMP_TEXT));
}

void CTextDlg::RebuildFont()
{
    LOGFONTA lf = m_logFont;
    const LOGFONTA* face = ChosenFontFace(m_hWnd, m_faces);
    MakeLogFontForFace(lf, face != nullptr ? face->lfFaceName : m_logFont.lfFaceName);
    ReadFontStyleControls(m_hWnd, lf, kTextFontSizes, 21, m_logFont.lfHeight);
    m_logFont = lf;
}

void CTextDlg::ReadControls()
{
    GetDlgItemText(IDC_STAMP_TEXT, m_strText);
    RebuildFont();
    m_nTextColorIndex = TextDlgCheckedColor(m_hWnd, kTextColorRows, IDC_TEXT_OWN_COLOR);
    m_nBackColorIndex = TextDlgCheckedColor(m_hWnd, kTextBackRows, IDC_TEXT_BACK_OWN_COLOR);
    m_crTextColor = TextDlgColorOf(kTextColorRows, m_nTextColorIndex, m_crOwnText);
    m_crBackColor = TextDlgColorOf(kTextBackRows, m_nBackColorIndex, m_crOwnBack);
    m_nBackTrans = IsDlgButtonChecked(IDC_TEXT_TRANSPARENT) == BST_CHECKED ? 1 : 0;
    const LRESULT frame = SendDlgItemMessage(IDC_TEXT_FRAME, LB_GETCURSEL);
    if (frame != LB_ERR)
        m_nFrameSize = static_cast<int>(frame);
    m_nMarker = IsDlgButtonChecked(IDC_STAMP_MARKER) == BST_CHECKED ? 1 : 0;
    m_nRec = IsDlgButtonChecked(IDC_TEXT_HANDWRITING) == BST_CHECKED ? 1 : 0;
}

void CTextDlg::DrawPreview()
{
    if (!m_bReady)
        return;
    ReadControls();
    RECT rc;
    HDC memory = m_preview.Begin(::GetDlgItem(m_hWnd, IDC_STAMP_PREVIEW), rc);
    if (memory == NULL)
        return;
    ::FillRect(memory, &rc, ::GetSysColorBrush(COLOR_BTNFACE));

    const int margin = gnZoomPercent * 6 / 100;
    RECT box = {rc.left + 1, rc.top + 1, rc.right - 2, rc.bottom - 2};
    HPEN pen = m_nFrameSize > 0 ? ::CreatePen(PS_SOLID, m_nFrameSize, RGB(0, 0, 0)) : NULL;
    HBRUSH brush = m_nBackTrans == 1 ? ::GetSysColorBrush(COLOR_BTNFACE) : ::CreateSolidBrush(m_crBackColor);
    HGDIOBJ oldPen = ::SelectObject(memory, pen != NULL ? pen : ::GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = ::SelectObject(memory, brush);
    ::Rectangle(memory, box.left, box.top, box.right, box.bottom);
    ::SelectObject(memory, oldBrush);
    ::SelectObject(memory, oldPen);
    if (pen != NULL)
        ::DeleteObject(pen);
    if (m_nBackTrans != 1)
        ::DeleteObject(brush);

    HFONT font = ::CreateFontIndirectA(&m_logFont);
    HGDIOBJ oldFont = ::SelectObject(memory, font);
    ::SetBkMode(memory, TRANSPARENT);
    ::SetTextColor(memory, m_crTextColor);
    RECT textBox = {box.left + margin, box.top + margin, box.right - margin, box.bottom - margin};
    ::DrawTextA(memory, m_strText, -1, &textBox, DT_NOPREFIX | DT_WORDBREAK | DT_EXPANDTABS);
    ::SelectObject(memory, oldFont);
    ::DeleteObject(font);
    m_preview.End();
}

void CTextDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TypedFocusTimer)
    {
        CTypedTextDlg::OnTimer(nIDEvent);
        return;
    }
    // The focus back with the caret after the text.
    KillTimer(TypedFocusTimer);
    HWND edit = ::GetDlgItem(m_hWnd, IDC_STAMP_TEXT);
    ::SetFocus(edit);
    const int end = ::GetWindowTextLengthA(edit);
    ::SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
}

void CTextDlg::OnMove(int x, int y)
{
    CDialog::OnMove(x, y);
    if (m_bReady)
        ::SetFocus(::GetDlgItem(m_hWnd, IDOK));
}

void CTextDlg::OnOK()
{
    ReadControls();
    CDialog::OnOK();
}

void CTextDlg::OnCancel()
{
    CDialog::OnCancel();
}

void CTextDlg::OnDestroy()
{
    m_bReady = false;
    ReadControls();
    Roles::Board().LeaveModalDialogState();
    PenInputPanelCommand(::GetDlgItem(m_hWnd, IDC_STAMP_TEXT), PIP_OP_DETACH);
    IniWriteInt("Text", "Rec", m_nRec);
    CDialog::OnDestroy();
}
