#include "XpButtonST.h"

#include "ButtonEdges.h"

BEGIN_MESSAGE_MAP(CXpButtonST, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_KILLFOCUS()
    ON_WM_CANCELMODE()
    ON_WM_ACTIVATE()
    ON_WM_ENABLE()
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
    ON_WM_GETDLGCODE()
    ON_MESSAGE(BM_SETSTYLE, OnSetStyle)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CXpButtonST::CXpButtonST()
    : m_bIsFlat(TRUE), m_bMouseOver(FALSE), m_bIsPressed(FALSE), m_bIsFocused(FALSE), m_bIsDisabled(FALSE),
      m_bIsDefault(FALSE), m_bIsCheckBox(FALSE), m_bAlwaysTrack(FALSE), m_bDrawBorder(TRUE), m_nAlign(AlignIconLeft),
      m_bDrawFlatFocus(FALSE), m_crColors(), m_nToggleCheck(0), m_icons()
{
    for (int i = 0; i < ColorSlotCount; ++i)
        m_crColors[i] = ::GetSysColor((i & 1) == 0 ? COLOR_BTNFACE : COLOR_BTNTEXT);
}

CXpButtonST::~CXpButtonST()
{
    FreeIcons();
}

void CXpButtonST::FreeIcons()
{
    for (Icon& icon : m_icons)
    {
        if (icon.hIcon != NULL)
            ::DestroyIcon(icon.hIcon);
        icon = Icon();
    }
}

DWORD CXpButtonST::SetColor(BYTE byColorIndex, COLORREF crColor, BOOL bRepaint)
{
    if (byColorIndex >= ColorSlotCount)
        return 3;
    m_crColors[byColorIndex] = crColor;
    if (bRepaint && m_hWnd != NULL)
        Invalidate();
    return 0;
}

DWORD CXpButtonST::SetIconIds(int nIdFirst, int nIdSecond)
{
    FreeIcons();
    const int ids[2] = {nIdFirst, nIdSecond};
    DWORD result = 0;
    for (int i = 0; i < 2 && result == 0; ++i)
    {
        if (ids[i] == 0)
            continue;
        Icon& icon = m_icons[i];
        icon.hIcon = LoadResourceIcon(ids[i], 0, 0);
        if (!GetIconSizeFromHotSpot(icon.hIcon, &icon.cx, &icon.cy))
            result = 1;
    }
    if (result != 0)
        FreeIcons();
    if (m_hWnd != NULL)
        Invalidate();
    return result;
}

void CXpButtonST::PreSubclassWindow()
{
    UINT type = GetButtonStyle();
    m_bIsDefault = type == BS_DEFPUSHBUTTON;
    m_bIsCheckBox = (type & BS_CHECKBOX) == BS_CHECKBOX;
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW, SWP_FRAMECHANGED);
    CButton::PreSubclassWindow();
}

void CXpButtonST::CancelHover()
{
    if (m_bIsFlat && m_bMouseOver)
    {
        m_bMouseOver = FALSE;
        Invalidate();
    }
}

void CXpButtonST::OnMouseMove(UINT nFlags, CPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    if (!m_bIsFlat)
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    if (::WindowFromPoint(screen) == m_hWnd && (m_bAlwaysTrack || ::GetActiveWindow() != NULL))
    {
        if (!m_bMouseOver)
        {
            m_bMouseOver = TRUE;
            Invalidate();
            TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&tme);
        }
    }
    else
    {
        CancelHover();
    }
}

void CXpButtonST::OnMouseLeave()
{
    CancelHover();
    CButton::OnMouseLeave();
}

void CXpButtonST::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    CancelHover();
}

void CXpButtonST::OnCancelMode()
{
    CButton::OnCancelMode();
    CancelHover();
}

void CXpButtonST::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CButton::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE)
        CancelHover();
}

void CXpButtonST::OnEnable(BOOL bEnable)
{
    CButton::OnEnable(bEnable);
    if (bEnable)
        return;
    // The system drops the focus of a window it disables: hand it on to the
    // next control. A focus elsewhere stays where the user put it.
    CWnd* pParent = GetParent();
    HWND hFocus = ::GetFocus();
    if (pParent != NULL && (hFocus == NULL || hFocus == m_hWnd))
    {
        CWnd* pNext = pParent->GetNextDlgTabItem(this);
        if (pNext != NULL && pNext->m_hWnd != m_hWnd)
            pNext->SetFocus();
        else
            pParent->SetFocus();
    }
    CancelHover();
}

BOOL CXpButtonST::OnClicked()
{
    if (m_bIsCheckBox)
    {
        m_nToggleCheck = !m_nToggleCheck;
        Invalidate();
    }
    // The parent hears of the click too.
    return FALSE;
}

UINT CXpButtonST::OnGetDlgCode()
{
    UINT code = CButton::OnGetDlgCode();
    code |= m_bIsDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
    return code;
}

LRESULT CXpButtonST::OnSetStyle(WPARAM wParam, LPARAM lParam)
{
    m_bIsDefault = (wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    return DefWindowProc(BM_SETSTYLE, (wParam & ~(WPARAM)BS_TYPEMASK) | BS_OWNERDRAW, lParam);
}

HBRUSH CXpButtonST::CtlColor(CDC*, UINT)
{
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}

void CXpButtonST::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A double click counts as a second click.
    DefWindowProc(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

void CXpButtonST::OnDrawBackground(CDC* pDC, const CRect& rect)
{
    COLORREF colour;
    if (m_bMouseOver || m_bIsPressed)
        colour = m_crColors[ColorBackActive];
    else if (m_bIsFocused)
        colour = m_crColors[ColorBackFocus];
    else
        colour = m_crColors[ColorBackNormal];
    pDC->FillSolidRect(&rect, colour);
}

void CXpButtonST::OnDrawBorder(CDC* pDC, const CRect& rect)
{
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    if (m_bIsPressed)
        pDC->Draw3dRect(&rect, shadow, highlight);
    else
        pDC->Draw3dRect(&rect, highlight, shadow);
}

void CXpButtonST::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rcClient(lpDIS->rcItem);
    m_bIsPressed = (lpDIS->itemState & ODS_SELECTED) != 0 || (m_bIsCheckBox && m_nToggleCheck != 0);
    m_bIsFocused = (lpDIS->itemState & ODS_FOCUS) != 0;
    m_bIsDisabled = (lpDIS->itemState & ODS_DISABLED) != 0;

    CRect rcItem = rcClient;
    pDC->SetBkMode(TRANSPARENT);
    if (!m_bIsFlat && (m_bIsFocused || m_bIsDefault))
    {
        CBrush black(RGB(0, 0, 0));
        pDC->FrameRect(&rcItem, &black);
        rcItem.DeflateRect(1, 1);
    }

    OnDrawBackground(pDC, rcItem);

    if (m_bIsPressed)
    {
        if (!m_bIsFlat)
        {
            CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
            pDC->FrameRect(&rcItem, &shadow);
        }
        else if (m_bDrawBorder)
        {
            OnDrawBorder(pDC, rcItem);
        }
    }
    else if (!m_bIsFlat)
    {
        DrawRaisedBevel(pDC, rcItem);
    }
    else if (m_bMouseOver && m_bDrawBorder)
    {
        OnDrawBorder(pDC, rcItem);
    }

    CString title;
    GetWindowText(title);
    CRect rcCaption = rcClient;
    if (m_icons[0].hIcon != NULL)
        DrawTheIcon(pDC, !title.IsEmpty(), rcClient, &rcCaption);
    if (!title.IsEmpty())
        DrawTheCaption(pDC, title, rcCaption);

    if ((!m_bIsFlat || m_bDrawFlatFocus) && m_bIsFocused)
    {
        CRect rcFocus = rcClient;
        rcFocus.DeflateRect(3, 3);
        pDC->DrawFocusRect(&rcFocus);
    }
}

void CXpButtonST::DrawTheIcon(CDC* pDC, BOOL bHasTitle, const CRect& rcItem, CRect* pCaption)
{
    BOOL first = m_bIsCheckBox ? m_nToggleCheck != 0 : (m_bIsPressed || m_bMouseOver);
    const Icon& icon = (first || m_icons[1].hIcon == NULL) ? m_icons[0] : m_icons[1];

    int x = rcItem.left + (rcItem.Width() - icon.cx) / 2;
    int y = rcItem.top + (rcItem.Height() - icon.cy) / 2;
    switch (m_nAlign)
    {
    case AlignIconAbove:
        if (bHasTitle)
        {
            y = rcItem.top + 3;
            pCaption->top += icon.cy;
        }
        break;
    case AlignIconRight:
        if (bHasTitle)
        {
            x = rcItem.right - 3 - icon.cx;
            pCaption->left = rcItem.left + 3;
            pCaption->right = x;
        }
        else
        {
            y = rcItem.top;
        }
        break;
    default:
        if (bHasTitle)
        {
            x = rcItem.left + 3;
            pCaption->left += icon.cx + 3;
        }
        break;
    }
    if (m_bIsPressed && !m_bIsCheckBox)
    {
        ++x;
        ++y;
    }
    pDC->DrawState(CPoint(x, y), CSize(icon.cx, icon.cy), icon.hIcon,
                   DST_ICON | (m_bIsDisabled ? DSS_DISABLED : DSS_NORMAL), (HBRUSH)NULL);
}

void CXpButtonST::DrawTheCaption(CDC* pDC, const CString& title, CRect rcCaption)
{
    CRect rcText = rcCaption;
    pDC->DrawText(title, &rcText, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
    rcText.OffsetRect((rcCaption.Width() - rcText.Width()) / 2 + rcCaption.left - rcText.left,
                      (rcCaption.Height() - rcText.Height()) / 2 + rcCaption.top - rcText.top);
    if (m_bIsPressed && !m_bIsCheckBox)
        rcText.OffsetRect(1, 1);

    pDC->SetBkMode(TRANSPARENT);
    if (m_bIsDisabled)
    {
        // Embossed: a highlight copy one pixel down and right, the shadow over it.
        rcText.OffsetRect(1, 1);
        pDC->SetTextColor(::GetSysColor(COLOR_3DHILIGHT));
        pDC->DrawText(title, &rcText, DT_WORDBREAK | DT_CENTER);
        rcText.OffsetRect(-1, -1);
        pDC->SetTextColor(::GetSysColor(COLOR_3DSHADOW));
        pDC->DrawText(title, &rcText, DT_WORDBREAK | DT_CENTER);
        return;
    }
    BOOL active = m_bMouseOver || m_bIsPressed;
    pDC->SetTextColor(m_crColors[active ? ColorTextActive : ColorTextNormal]);
    pDC->SetBkColor(m_crColors[active ? ColorBackActive : ColorBackNormal]);
    pDC->DrawText(title, &rcText, DT_WORDBREAK | DT_CENTER);
}
