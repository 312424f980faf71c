#include "ListBoxST.h"

#include <new>

BEGIN_MESSAGE_MAP(CListBoxST, CListBox)
    ON_WM_DESTROY()
    ON_CONTROL_REFLECT_EX(LBN_DBLCLK, OnDblClick)
END_MESSAGE_MAP()

CListBoxST::CListBoxST() : m_byHighlightMode(ST_HIGHLIGHT_ALL), m_pImageList(NULL), m_cxImage(0), m_cyImage(0) {}

CListBoxST::~CListBoxST()
{
    // The records go with the window; a list box destroyed behind our back
    // (a parent torn down without WM_DESTROY reaching us) leaves them here.
    for (ItemRecord* p : m_records)
        delete p;
}

void CListBoxST::SetHighlightMode(BYTE byMode, BOOL bRepaint)
{
    if (byMode > ST_HIGHLIGHT_LABEL)
        return;
    m_byHighlightMode = byMode;
    if (bRepaint && m_hWnd != NULL)
        Invalidate();
}

void CListBoxST::SetImageList(CImageList* pImageList)
{
    m_pImageList = pImageList;
    m_cxImage = 0;
    m_cyImage = 0;
    if (m_pImageList != NULL && m_pImageList->GetSafeHandle() != NULL)
        m_pImageList->GetIconSize(m_cxImage, m_cyImage);
    if (m_hWnd != NULL)
        Invalidate();
}

int CListBoxST::AddItem(LPCSTR lpszText, int nImage)
{
    return InsertItem(-1, lpszText, nImage);
}

int CListBoxST::InsertItem(int nIndex, LPCSTR lpszText, int nImage)
{
    const int nAt = nIndex < 0 ? AddString(lpszText) : InsertString(nIndex, lpszText);
    if (nAt == LB_ERR || nAt == LB_ERRSPACE)
        return nAt;
    SetItemRecord(nAt, 0, NULL, nImage, 0, ST_MASK_DATA | ST_MASK_RESERVED | ST_MASK_IMAGE | ST_MASK_FLAGS);
    return nAt;
}

int CListBoxST::SetItemRecord(int nIndex, DWORD_PTR dwUserData, LPVOID pReserved, int nImage, DWORD dwFlags,
                              BYTE byMask)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return LB_ERR;
    ItemRecord* p = GetRecord(nIndex);
    if (p == NULL)
    {
        p = new (std::nothrow) ItemRecord();
        if (p == NULL)
            return -1;
        m_records.insert(p);
    }
    if (byMask & ST_MASK_DATA)
        p->dwUserData = dwUserData;
    if (byMask & ST_MASK_RESERVED)
        p->pReserved = pReserved;
    if (byMask & ST_MASK_IMAGE)
        p->nImage = nImage;
    if (byMask & ST_MASK_FLAGS)
        p->dwFlags = dwFlags;
    return SetItemData(nIndex, (DWORD_PTR)p);
}

BOOL CListBoxST::IsItemEnabled(int nIndex) const
{
    ItemRecord* p = GetRecord(nIndex);
    return p == NULL || (p->dwFlags & ST_ITEM_DISABLED) == 0;
}

void CListBoxST::ResetContent()
{
    FreeResources();
    CListBox::ResetContent();
}

CListBoxST::ItemRecord* CListBoxST::GetRecord(int nIndex) const
{
    if (m_hWnd == NULL)
        return NULL;
    DWORD_PTR data = GetItemData(nIndex);
    // Only our own records: a caller may have put other data on an item.
    ItemRecord* p = (ItemRecord*)data;
    if (data == (DWORD_PTR)(LONG_PTR)LB_ERR || m_records.count(p) == 0)
        return NULL;
    return p;
}

void CListBoxST::FreeResources()
{
    if (m_pImageList != NULL)
        m_pImageList->DeleteImageList();
    m_pImageList = NULL;
    m_cxImage = 0;
    m_cyImage = 0;
    if (m_hWnd == NULL)
        return;
    for (int i = GetCount() - 1; i >= 0; --i)
    {
        ItemRecord* p = GetRecord(i);
        SetItemData(i, 0);
        if (p != NULL)
        {
            m_records.erase(p);
            delete p;
        }
    }
}

void CListBoxST::OnDestroy()
{
    FreeResources();
    Default();
}

void CListBoxST::DeleteItem(LPDELETEITEMSTRUCT lpDIS)
{
    // An item removed with DeleteString takes its record along.
    ItemRecord* p = (ItemRecord*)lpDIS->itemData;
    if (p != NULL && m_records.erase(p) != 0)
        delete p;
}

BOOL CListBoxST::OnDblClick()
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    BOOL bOutside = TRUE;
    UINT nIndex = ItemFromPoint(pt, bOutside);
    // TRUE keeps the double-click from the owner.
    return !bOutside && !IsItemEnabled((int)nIndex);
}

void CListBoxST::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    CString text;
    GetText((int)lpMIS->itemID, text);
    CRect rcClient;
    GetClientRect(&rcClient);
    // Measured in the column the text is drawn in, so that a wrapped text
    // gets every line it needs.
    int iconColumn = m_pImageList != NULL ? m_cxImage + 6 : 0;
    CRect rcText(0, 0, rcClient.Width() - iconColumn, 0);
    if (rcText.right < 1)
        rcText.right = 1;

    HDC hdc = ::GetDC(m_hWnd);
    HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
    HGDIOBJ hOld = hFont != NULL ? ::SelectObject(hdc, hFont) : NULL;
    ::DrawTextA(hdc, text, text.GetLength(), &rcText, DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK);
    if (hOld != NULL)
        ::SelectObject(hdc, hOld);
    ::ReleaseDC(m_hWnd, hdc);

    int height = rcText.Height();
    if (m_pImageList != NULL && m_cyImage + 4 > height)
        height = m_cyImage + 4;
    height += 4;
    // A variable-height list box keeps an item height in a byte.
    lpMIS->itemHeight = (UINT)(height > 255 ? 255 : height);
}

void CListBoxST::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if ((int)lpDIS->itemID < 0)
        return;
    ItemRecord* p = (ItemRecord*)lpDIS->itemData;
    if (p == NULL || m_records.count(p) == 0)
        return;

    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const int nIndex = (int)lpDIS->itemID;
    const CRect rcItem(lpDIS->rcItem);
    const COLORREF crWindow = ::GetSysColor(COLOR_WINDOW);
    const COLORREF crHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF crWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    const BOOL bDisabled = (lpDIS->itemState & ODS_DISABLED) != 0 || (p->dwFlags & ST_ITEM_DISABLED) != 0;
    const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    const BOOL bFocus = (lpDIS->itemState & ODS_FOCUS) != 0;

    CRect rcIcon(rcItem.left, rcItem.top, rcItem.left, rcItem.top);
    if (m_pImageList != NULL)
        rcIcon.SetRect(rcItem.left, rcItem.top, rcItem.left + m_cxImage + 6, rcItem.top + m_cyImage + 4);
    const CRect rcColumn(rcIcon.right, rcItem.top, rcItem.right, rcItem.bottom);

    CString text;
    GetText(nIndex, text);
    CRect rcText = rcColumn;
    pDC->DrawText(text, &rcText, p->nFormat | DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK);
    rcText.OffsetRect(0, (rcColumn.Height() - rcText.Height()) / 2);

    if (m_pImageList != NULL)
    {
        COLORREF crIconBack = bSelected && !bDisabled && m_byHighlightMode == ST_HIGHLIGHT_ALL ? crHighlight : crWindow;
        PaintIconBack(nIndex, pDC, rcItem, rcIcon, bDisabled, bSelected, crIconBack);
    }

    COLORREF crText, crBack;
    if (bDisabled)
    {
        crText = ::GetSysColor(COLOR_GRAYTEXT);
        crBack = crWindow;
    }
    else if (!bSelected)
    {
        crText = crWindowText;
        crBack = crWindow;
    }
    else
    {
        crText = ~crWindowText & 0x00FFFFFF;
        crBack = crHighlight;
    }
    PaintTextBack(nIndex, pDC, rcItem, m_byHighlightMode == ST_HIGHLIGHT_LABEL ? rcText : rcColumn, bDisabled,
                  bSelected, crBack);

    if (m_pImageList != NULL)
        PaintItemIcon(nIndex, pDC, rcItem, rcIcon, p->nImage, bDisabled, bSelected);

    int oldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF oldText = pDC->SetTextColor(crText);
    pDC->DrawText(text, &rcText, p->nFormat | DT_EXPANDTABS | DT_WORDBREAK);
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(oldMode);

    if (bFocus && !bDisabled)
    {
        if (m_byHighlightMode == ST_HIGHLIGHT_ALL)
            pDC->DrawFocusRect(&rcItem);
        else if (m_byHighlightMode == ST_HIGHLIGHT_TEXT)
            pDC->DrawFocusRect(&rcColumn);
        else
            pDC->DrawFocusRect(&rcText);
    }
}

void CListBoxST::PaintTextBack(int, CDC* pDC, const CRect&, const CRect& rcArea, BOOL, BOOL, COLORREF crBack)
{
    pDC->FillSolidRect(&rcArea, crBack);
}

void CListBoxST::PaintIconBack(int, CDC* pDC, const CRect& rcItem, const CRect& rcIcon, BOOL, BOOL, COLORREF crBack)
{
    pDC->FillSolidRect(rcIcon.left, rcIcon.top, rcIcon.Width(), rcItem.Height(), crBack);
}

void CListBoxST::PaintItemIcon(int, CDC* pDC, const CRect&, const CRect& rcIcon, int nImage, BOOL bDisabled, BOOL)
{
    HICON hIcon = ImageList_GetIcon(m_pImageList->GetSafeHandle(), nImage, 0);
    if (hIcon == NULL)
        return;
    pDC->DrawState(CPoint(rcIcon.left + 3, rcIcon.top + 2), CSize(m_cxImage, m_cyImage), hIcon,
                   bDisabled ? DSS_DISABLED : DSS_NORMAL);
    ::DestroyIcon(hIcon);
}
