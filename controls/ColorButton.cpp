#include "ColorButton.h"

IMPLEMENT_DYNCREATE(CColorButton, CButton)

BEGIN_MESSAGE_MAP(CColorButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
    ON_MESSAGE(WM_COLOUR_CHOSEN, OnSelEndOK)
    ON_MESSAGE(WM_COLOUR_CANCEL, OnSelEndCancel)
    ON_MESSAGE(WM_COLOUR_PREVIEW, OnSelChange)
    ON_MESSAGE(WM_COLOUR_NO_FILL, OnNoFill)
END_MESSAGE_MAP()

CColorButton::CColorButton() : CColorButton(NULL) {}

CColorButton::CColorButton(LPCSTR szNoFillText)
    : m_crDefaultColour(RGB(0, 0, 0)), m_bTrackSelection(FALSE), m_crColour(RGB(0, 0, 0)),
      m_strCancelText("キャンセル"), m_strMoreText("その他の色"), m_bDroppedDown(FALSE)
{
    if (szNoFillText != NULL)
        m_strNoFillText = szNoFillText;
}

void CColorButton::SetColor(COLORREF crColour)
{
    m_crColour = crColour;
    if (m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CColorButton::SetDefaultText(LPCSTR szNoFillText)
{
    m_strNoFillText = szNoFillText != NULL ? szNoFillText : "";
}

void CColorButton::SetDroppedDown(BOOL bDroppedDown)
{
    // The face shows the button pressed while its pop-up is open.
    if (m_bDroppedDown == bDroppedDown)
        return;
    m_bDroppedDown = bDroppedDown;
    if (m_hWnd != NULL)
        Invalidate();
}

void CColorButton::PreSubclassWindow()
{
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

void CColorButton::SendToParent(UINT message, COLORREF crColour)
{
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent != NULL)
        ::SendMessageA(hParent, message, (WPARAM)crColour, (LPARAM)GetDlgCtrlID());
}

void CColorButton::OnClicked()
{
    SetDroppedDown(TRUE);
    CRect rect;
    GetWindowRect(&rect);
    CColourPopup* pPopup =
        new CColourPopup(rect.left, rect.bottom, m_crColour, this, m_strCancelText, m_strMoreText, m_strNoFillText);
    if (pPopup->m_hWnd == NULL)
    {
        // No window, so nothing will end the drop-down: the button stays as it was.
        delete pPopup;
        SetDroppedDown(FALSE);
        return;
    }
    SendToParent(WM_COLOUR_DROPDOWN, m_crColour);
}

LRESULT CColorButton::OnSelEndOK(WPARAM wParam, LPARAM)
{
    const COLORREF chosen = (COLORREF)wParam;
    SetDroppedDown(FALSE);
    const COLORREF old = m_crColour;
    SetColor(chosen);
    SendToParent(WM_COLOUR_CLOSEUP, chosen);
    SendToParent(WM_COLOUR_CHOSEN, chosen);
    if (m_crColour != old)
        SendToParent(WM_COLOUR_PREVIEW, m_crColour);
    return TRUE;
}

LRESULT CColorButton::OnSelEndCancel(WPARAM wParam, LPARAM)
{
    const COLORREF initial = (COLORREF)wParam;
    SetDroppedDown(FALSE);
    SetColor(initial);
    SendToParent(WM_COLOUR_CLOSEUP, initial);
    SendToParent(WM_COLOUR_CANCEL, initial);
    return TRUE;
}

LRESULT CColorButton::OnSelChange(WPARAM wParam, LPARAM)
{
    const COLORREF preview = (COLORREF)wParam;
    if (m_bTrackSelection)
        SetColor(preview);
    SendToParent(WM_COLOUR_PREVIEW, preview);
    return TRUE;
}

LRESULT CColorButton::OnNoFill(WPARAM wParam, LPARAM)
{
    SetDroppedDown(FALSE);
    SendToParent(WM_COLOUR_NO_FILL, (COLORREF)wParam);
    return TRUE;
}

void CColorButton::DrawArrow(CDC* pDC, const CRect& rect, int nDirection, COLORREF crColour)
{
    POINT points[3];
    const int midX = rect.left + rect.Width() / 2;
    const int midY = rect.top + rect.Height() / 2;
    switch (nDirection)
    {
    case 1:
        points[0] = {rect.left, rect.bottom};
        points[1] = {rect.right, rect.bottom};
        points[2] = {midX, rect.top};
        break;
    case 2:
        points[0] = {rect.right, rect.top};
        points[1] = {rect.right, rect.bottom};
        points[2] = {rect.left, midY};
        break;
    case 3:
        points[0] = {rect.left, rect.top};
        points[1] = {rect.left, rect.bottom};
        points[2] = {rect.right, midY};
        break;
    default:
        points[0] = {rect.left, rect.top};
        points[1] = {rect.right, rect.top};
        points[2] = {midX, rect.bottom};
        break;
    }
    CBrush brush(crColour);
    CPen pen(PS_SOLID, 1, crColour);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    int oldMode = pDC->SetPolyFillMode(WINDING);
    pDC->Polygon(points, 3);
    pDC->SetPolyFillMode(oldMode);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CColorButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    UINT state = lpDIS->itemState;
    if (m_bDroppedDown)
        state |= ODS_SELECTED | ODS_FOCUS;
    const BOOL selected = (state & ODS_SELECTED) != 0;
    const BOOL focused = (state & ODS_FOCUS) != 0;
    const BOOL disabled = (state & ODS_DISABLED) != 0;
    const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    const int cyEdge = ::GetSystemMetrics(SM_CYEDGE);

    CRect rect(lpDIS->rcItem);
    UINT frame = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
    if (selected)
        frame |= DFCS_PUSHED;
    if (disabled)
        frame |= DFCS_INACTIVE;
    pDC->DrawFrameControl(&rect, DFC_BUTTON, frame);
    if (selected)
        rect.OffsetRect(1, 1);

    if (focused)
    {
        CRect focus(rect.left, rect.top, rect.right - 1, rect.bottom);
        pDC->DrawFocusRect(&focus);
    }

    rect.DeflateRect(cxEdge, cyEdge);
    CRect arrow;
    arrow.right = rect.right - cxEdge;
    arrow.left = arrow.right - 8;
    arrow.top = (rect.top + rect.bottom) / 2 - 2;
    arrow.bottom = (rect.top + rect.bottom) / 2 + 2;
    DrawArrow(pDC, arrow, 0, disabled ? ::GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0));

    rect.right = arrow.left - cxEdge;
    pDC->DrawEdge(&rect, EDGE_ETCHED, BF_RIGHT);
    rect.right -= 2 * cxEdge + 1;

    if (disabled)
        return;
    pDC->FillSolidRect(&rect, m_crColour == COLOUR_DEFAULT ? m_crDefaultColour : m_crColour);
    pDC->FrameRect(&rect, CBrush::FromHandle((HBRUSH)::GetStockObject(BLACK_BRUSH)));
}
