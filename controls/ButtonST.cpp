#include "ButtonST.h"

#include "ButtonEdges.h"

BEGIN_MESSAGE_MAP(CButtonST, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CButtonST::CButtonST()
    : m_nAlign(AlignIconLeft), m_bMouseOver(FALSE), m_bChecked(FALSE), m_bShowCaption(TRUE), m_hIconFirst(NULL),
      m_hIconSecond(NULL), m_cyIcon(0), m_cxIcon(0), m_crBack(::GetSysColor(COLOR_BTNFACE)),
      m_crBackChecked(::GetSysColor(COLOR_BTNFACE)), m_crCaptionBack(::GetSysColor(COLOR_BTNFACE)),
      m_crCaption(::GetSysColor(COLOR_BTNTEXT)), m_crCaptionBackChecked(::GetSysColor(COLOR_BTNFACE)),
      m_crCaptionChecked(::GetSysColor(COLOR_BTNTEXT)), m_bShowSwatch(FALSE), m_crSwatch(::GetSysColor(COLOR_BTNFACE)),
      m_bDefaultFrame(FALSE)
{
}

CButtonST::~CButtonST()
{
    FreeIcons();
}

void CButtonST::FreeIcons()
{
    if (m_hIconSecond != NULL && m_hIconSecond != m_hIconFirst)
        ::DestroyIcon(m_hIconSecond);
    if (m_hIconFirst != NULL)
        ::DestroyIcon(m_hIconFirst);
    m_hIconFirst = m_hIconSecond = NULL;
}

DWORD CButtonST::SetIconIds(int nIdFirst, int nIdSecond, int cx, int cy)
{
    FreeIcons();
    m_hIconFirst = LoadResourceIcon(nIdFirst, cx, cy);
    m_hIconSecond = nIdSecond != 0 ? LoadResourceIcon(nIdSecond, cx, cy) : m_hIconFirst;
    if (m_hIconSecond == NULL)
        m_hIconSecond = m_hIconFirst;
    m_cxIcon = (BYTE)cx;
    m_cyIcon = (BYTE)cy;
    if (m_hWnd != NULL)
        Invalidate();
    return m_hIconFirst != NULL ? 0 : 1;
}

void CButtonST::SetChecked(BOOL bChecked, BOOL bRepaint)
{
    m_bChecked = bChecked;
    if (bRepaint && m_hWnd != NULL)
        Invalidate();
}

void CButtonST::PreSubclassWindow()
{
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW, SWP_FRAMECHANGED);
    CButton::PreSubclassWindow();
}

void CButtonST::OnMouseMove(UINT nFlags, CPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.PtInRect(point))
    {
        if (!m_bMouseOver)
        {
            // Capture, so that leaving the button is seen.
            m_bMouseOver = TRUE;
            SetCapture();
        }
    }
    else if (m_bMouseOver)
    {
        m_bMouseOver = FALSE;
        Invalidate();
        if ((nFlags & MK_LBUTTON) == 0 && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
}

void CButtonST::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    m_bMouseOver = FALSE;
}

void CButtonST::OnLButtonDblClk(UINT, CPoint)
{
    m_bMouseOver = TRUE;
    m_bChecked = TRUE;
    Invalidate();
    SetCapture();
}

CString CButtonST::GetCaption() const
{
    CString title;
    if (m_bShowCaption)
        GetWindowText(title);
    return title;
}

void CButtonST::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rcClient(lpDIS->rcItem);
    BOOL pressed = (lpDIS->itemState & ODS_SELECTED) != 0;
    BOOL focused = (lpDIS->itemState & ODS_FOCUS) != 0;
    BOOL disabled = (lpDIS->itemState & ODS_DISABLED) != 0;

    CRect rcItem = rcClient;
    if (focused)
    {
        CBrush black(RGB(0, 0, 0));
        pDC->FrameRect(&rcItem, &black);
        rcItem.DeflateRect(1, 1);
    }
    pDC->FillSolidRect(&rcItem, (m_bChecked || pressed) ? m_crBackChecked : m_crBack);
    if (pressed)
    {
        CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
        pDC->FrameRect(&rcItem, &shadow);
    }
    else
    {
        DrawRaisedBevel(pDC, rcItem);
    }
    if (focused)
    {
        CRect rcFocus = rcItem;
        rcFocus.DeflateRect(3, 3);
        pDC->DrawFocusRect(&rcFocus);
    }

    CString title = GetCaption();
    CRect rcCaption = rcClient;
    if (m_hIconFirst != NULL)
        DrawTheIcon(pDC, rcClient, !title.IsEmpty(), disabled, &rcCaption);
    if (!title.IsEmpty())
        DrawTheCaption(pDC, title, rcCaption, disabled);

    if (m_bShowSwatch)
    {
        CBrush swatch(m_crSwatch);
        CBrush* pOld = pDC->SelectObject(&swatch);
        pDC->Rectangle(10, 7, 34, 31);
        pDC->SelectObject(pOld);
    }
}

void CButtonST::DrawTheIcon(CDC* pDC, const CRect& rcItem, BOOL bHasTitle, BOOL bDisabled, CRect* pCaption)
{
    int cx = m_cxIcon;
    int cy = m_cyIcon;
    int x = rcItem.left + (rcItem.Width() - cx) / 2;
    int y = rcItem.top + (rcItem.Height() - cy) / 2;
    if (m_nAlign == AlignIconAbove)
    {
        if (bHasTitle)
        {
            y = rcItem.top + 2;
            pCaption->top += cy + 2;
        }
    }
    else if (bHasTitle)
    {
        x = rcItem.left + 7;
        pCaption->left += cx;
    }
    if (m_bChecked)
    {
        ++x;
        ++y;
    }
    HICON hIcon = m_bChecked ? m_hIconFirst : m_hIconSecond;
    pDC->DrawState(CPoint(x, y), CSize(cx, cy), hIcon, DST_ICON | (bDisabled ? DSS_DISABLED : DSS_NORMAL),
                   (HBRUSH)NULL);
}

void CButtonST::DrawTheCaption(CDC* pDC, const CString& title, const CRect& rcCaption, BOOL bDisabled)
{
    CRect rcText = rcCaption;
    pDC->DrawText(title, &rcText, DT_SINGLELINE | DT_CALCRECT);
    int x = rcCaption.left + (rcCaption.Width() - rcText.Width()) / 2;
    int y = rcCaption.top + (rcCaption.Height() - rcText.Height()) / 2;
    if (m_bChecked)
    {
        ++x;
        ++y;
        pDC->SetBkColor(m_crCaptionBackChecked);
        pDC->SetTextColor(m_crCaptionChecked);
    }
    else
    {
        pDC->SetBkColor(m_crCaptionBack);
        pDC->SetTextColor(m_crCaption);
    }
    pDC->DrawState(CPoint(x, y), CSize(rcText.Width(), rcText.Height()), title,
                   DST_PREFIXTEXT | (bDisabled ? DSS_DISABLED : DSS_NORMAL), TRUE, 0, (HBRUSH)NULL);
}
