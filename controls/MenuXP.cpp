#include "MenuXP.h"

#include "CBCGKeyHelper.h"
#include "ColorHelpers.h"
#include "GradientBitmap.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMenuXP, CMenu)

namespace {

const UINT kTextFormat = DT_SINGLELINE | DT_VCENTER;

} // namespace

CMenuXP::CMenuXP()
    : m_clrBackGround(::GetSysColor(COLOR_MENU)), m_clrSelectedBar(::GetSysColor(COLOR_HIGHLIGHT)),
      m_clrText(::GetSysColor(COLOR_MENUTEXT)), m_clrSelectedText(::GetSysColor(COLOR_HIGHLIGHTTEXT)),
      m_clrDisabledText(::GetSysColor(COLOR_GRAYTEXT)), m_clrSideBarStart(RGB(0, 0, 192)),
      m_clrSideBarEnd(RGB(0, 0, 0)), m_clrIconArea(::GetSysColor(COLOR_MENU)), m_bBreak(FALSE), m_bBreakBar(FALSE),
      m_nMenuStyle(StyleButtons)
{
    LOGFONTA lf = {};
    if (::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0))
        m_fontMenu.CreateFontIndirect(&lf);
    else
        m_fontMenu.Attach(::GetStockObject(DEFAULT_GUI_FONT));
}

CMenuXP::~CMenuXP()
{
    if (m_fontMenu.m_hObject == ::GetStockObject(DEFAULT_GUI_FONT))
        m_fontMenu.Detach();
    m_fontMenu.DeleteObject();
    if (m_hMenu == NULL)
        return;
    // From the last item on, so that taking a sub-menu out moves nothing still to come.
    for (int i = ::GetMenuItemCount(m_hMenu) - 1; i >= 0; --i)
    {
        MENUITEMINFOA mii = {};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_SUBMENU;
        if (!::GetMenuItemInfoA(m_hMenu, (UINT)i, TRUE, &mii))
            continue;
        if ((mii.fType & MFT_OWNERDRAW) && CMenuXPItem::IsItem(mii.dwItemData))
            delete reinterpret_cast<CMenuXPItem*>(mii.dwItemData);
        if (mii.hSubMenu != NULL)
        {
            CMenu* pSub = CMenu::FromHandlePermanent(mii.hSubMenu);
            if (pSub != NULL && pSub->IsKindOf(RUNTIME_CLASS(CMenuXP)))
            {
                // The sub-menu object destroys its own menu: take it out of ours first.
                ::RemoveMenu(m_hMenu, (UINT)i, MF_BYPOSITION);
                delete pSub;
            }
        }
    }
    // ~CMenu destroys the menu handle.
}

BOOL CMenuXP::AppendItemWithKey(UINT nFlags, CMenuXPItem* pItem, LPACCEL pAccel)
{
    nFlags |= MF_OWNERDRAW;
    if (m_bBreak)
        nFlags |= MF_MENUBREAK;
    if (m_bBreakBar)
        nFlags |= MF_MENUBARBREAK;
    m_bBreak = m_bBreakBar = FALSE;

    if (pItem == NULL)
        return FALSE;
    if (pAccel != NULL)
    {
        CString keyText;
        CBCGKeyHelper(pAccel).FormatKeyText(keyText);
        if (!keyText.IsEmpty())
        {
            pItem->m_strText += "\t";
            pItem->m_strText += keyText;
        }
    }
    return AppendMenu(nFlags, (UINT_PTR)(UINT)pItem->m_nID, reinterpret_cast<LPCSTR>(pItem));
}

BOOL CMenuXP::AppendPopup(UINT nFlags, CMenuXP* pPopup, CMenuXPItem* pItem)
{
    nFlags |= MF_OWNERDRAW | MF_POPUP;
    if (m_bBreak)
        nFlags |= MF_MENUBREAK;
    if (m_bBreakBar)
        nFlags |= MF_MENUBARBREAK;
    m_bBreak = m_bBreakBar = FALSE;
    if (pPopup == NULL || pPopup->m_hMenu == NULL)
        return FALSE;
    return AppendMenu(nFlags, (UINT_PTR)pPopup->m_hMenu, reinterpret_cast<LPCSTR>(pItem));
}

BOOL CMenuXP::AppendSeparator()
{
    m_bBreak = m_bBreakBar = FALSE;
    CMenuXPSeparator* pSeparator = new CMenuXPSeparator;
    if (!AppendMenu(MF_SEPARATOR | MF_OWNERDRAW, 0, reinterpret_cast<LPCSTR>(pSeparator)))
    {
        delete pSeparator;
        return FALSE;
    }
    return TRUE;
}

void CMenuXP::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    if (lpMIS->CtlType != ODT_MENU || !CMenuXPItem::IsItem(lpMIS->itemData))
        return;
    const CMenuXPItem* pItem = reinterpret_cast<const CMenuXPItem*>(lpMIS->itemData);
    int width;
    int height;
    if (pItem->m_bSideBar)
    {
        width = pItem->m_nSize;
        height = 0;
    }
    else if (pItem->m_bSeparator)
    {
        width = 0;
        height = ::GetSystemMetrics(SM_CYMENUCHECK) / 2;
    }
    else
    {
        CClientDC dc(NULL);
        CFont* pOldFont = dc.SelectObject(&m_fontMenu);
        CRect rcText(0, 0, 0, 0);
        dc.DrawText(pItem->m_strText, &rcText, DT_CALCRECT | kTextFormat);
        dc.SelectObject(pOldFont);
        height = std::max(pItem->m_nSize + 4, rcText.Height());
        width = pItem->m_bButtonOnly ? height : 2 * pItem->m_nSize + rcText.Width() + 12;
    }
    // The system adds room for its own check mark, which these items do not use.
    width += 1 - ::GetSystemMetrics(SM_CXMENUCHECK);
    lpMIS->itemWidth = (UINT)width;
    lpMIS->itemHeight = (UINT)height;
}

void CMenuXP::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS->CtlType != ODT_MENU || !CMenuXPItem::IsItem(lpDIS->itemData))
        return;
    const CMenuXPItem* pItem = reinterpret_cast<const CMenuXPItem*>(lpDIS->itemData);
    CDC dc;
    dc.Attach(lpDIS->hDC);
    CRect rect(lpDIS->rcItem);
    const int h = rect.Height();

    if (pItem->m_bSideBar)
    {
        CRect clip;
        dc.GetClipBox(&clip);
        rect.top = clip.top;
        rect.bottom = clip.bottom;
        PaintSideBar(&dc, rect, pItem->m_hIcon, pItem->m_strText);
    }
    else if (pItem->m_bSeparator)
    {
        PaintBackground(&dc, rect, FALSE, FALSE);
        CRect line(rect.left, rect.top + h / 2, rect.right, rect.bottom);
        dc.DrawEdge(&line, EDGE_ETCHED, BF_TOP);
        if (m_nMenuStyle == StyleIconArea)
            PaintIconArea(&dc,
                          CRect(rect.left, rect.top, rect.left + pItem->m_nSize + 4, rect.top + pItem->m_nSize + 4),
                          FALSE, FALSE, FALSE);
    }
    else
    {
        const BOOL selected = (lpDIS->itemState & ODS_SELECTED) != 0;
        const BOOL disabled = (lpDIS->itemState & ODS_GRAYED) != 0;
        const BOOL checked = (lpDIS->itemState & ODS_CHECKED) != 0;
        const BOOL bold = (lpDIS->itemState & ODS_DEFAULT) != 0;

        PaintBackground(&dc, rect, selected, disabled);
        if (m_nMenuStyle == StyleIconArea)
            PaintIconArea(&dc, CRect(rect.left, rect.top, rect.left + h, rect.top + h), selected, disabled, checked);
        CRect button = pItem->m_bButtonOnly ? rect : CRect(rect.left, rect.top, rect.left + h, rect.bottom);
        if (pItem->m_hIcon != NULL || checked)
            PaintButton(&dc, button, selected, disabled, checked);
        CRect inner = button;
        inner.DeflateRect(2, 2);
        if (pItem->m_hIcon != NULL)
            PaintIcon(&dc, inner, pItem->m_hIcon, selected, disabled);
        else if (checked)
            PaintCheckMark(&dc, inner, selected);
        if (!pItem->m_bButtonOnly)
            PaintText(&dc, CRect(button.right + 2, rect.top, rect.right - pItem->m_nSize, rect.bottom),
                      pItem->m_strText, selected, disabled, bold);
    }
    dc.Detach();
}

void CMenuXP::PaintBackground(CDC* pDC, CRect rect, BOOL bSelected, BOOL bDisabled)
{
    const BOOL plain = !bSelected || (bDisabled && m_nMenuStyle == StyleIconArea);
    pDC->FillSolidRect(&rect, plain ? m_clrBackGround : m_clrSelectedBar);
    if (m_nMenuStyle == StyleIconArea && bSelected && !bDisabled)
    {
        CGdiObject* pOldPen = pDC->SelectStockObject(BLACK_PEN);
        CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(&rect);
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
    }
}

void CMenuXP::PaintButton(CDC* pDC, CRect rect, BOOL bSelected, BOOL bDisabled, BOOL bChecked)
{
    switch (m_nMenuStyle)
    {
    case StyleButtons:
        pDC->FillSolidRect(&rect,
                           bChecked && !bSelected ? AddColorClamped(m_clrBackGround, RGB(2, 2, 2)) : m_clrBackGround);
        if (!bDisabled && (bSelected || bChecked))
            pDC->DrawEdge(&rect, bChecked ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        break;
    case StyleIconArea:
        if (bChecked && !bDisabled && !bSelected)
            PaintBackground(pDC, rect, TRUE, FALSE);
        break;
    default:
        break;
    }
}

void CMenuXP::PaintIcon(CDC* pDC, CRect rect, HICON hIcon, BOOL, BOOL bDisabled)
{
    if (bDisabled)
        PaintEmbossedIcon(pDC, rect, hIcon);
    else
        ::DrawIconEx(pDC->m_hDC, rect.left, rect.top, hIcon, rect.Width(), rect.Height(), 0, NULL, DI_NORMAL);
}

void CMenuXP::PaintEmbossedIcon(CDC* pDC, const CRect& rect, HICON hIcon)
{
    const int cx = rect.Width();
    const int cy = rect.Height();
    if (cx <= 0 || cy <= 0)
        return;
    // The icon's shape in black on white.
    CDC mono;
    mono.CreateCompatibleDC(pDC);
    CBitmap bitmap;
    bitmap.CreateBitmap(cx, cy, 1, 1, NULL);
    CBitmap* pOldBitmap = mono.SelectObject(&bitmap);
    mono.PatBlt(0, 0, cx, cy, WHITENESS);
    ::DrawIconEx(mono.m_hDC, 0, 0, hIcon, cx, cy, 0, NULL, DI_NORMAL);

    // 0xB8074A paints the brush where the source is black and leaves the rest.
    const DWORD ropPatternWhereBlack = 0xB8074A;
    COLORREF oldBk = pDC->SetBkColor(RGB(255, 255, 255));
    COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
    CBrush light(::GetSysColor(COLOR_BTNHIGHLIGHT));
    CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
    CBrush* pOldBrush = pDC->SelectObject(&light);
    pDC->BitBlt(rect.left + 1, rect.top + 1, cx, cy, &mono, 0, 0, ropPatternWhereBlack);
    pDC->SelectObject(&shadow);
    pDC->BitBlt(rect.left, rect.top, cx, cy, &mono, 0, 0, ropPatternWhereBlack);
    pDC->SelectObject(pOldBrush);
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBk);
    mono.SelectObject(pOldBitmap);
}

void CMenuXP::PaintSideBar(CDC* pDC, CRect rect, HICON, const CString& text)
{
    CRect bar = rect;
    bar.right += 3;
    HBITMAP hGradient =
        CreateGradientBitmap(bar.Width(), bar.Height(), m_clrSideBarStart, m_clrSideBarEnd, GradientVertical, 256);
    if (hGradient != NULL)
    {
        CDC memory;
        memory.CreateCompatibleDC(pDC);
        HGDIOBJ hOld = ::SelectObject(memory.m_hDC, hGradient);
        pDC->BitBlt(bar.left, bar.top, bar.Width(), bar.Height(), &memory, 0, 0, SRCCOPY);
        ::SelectObject(memory.m_hDC, hOld);
        ::DeleteObject(hGradient);
    }

    // The text runs upwards from the bottom.
    CFont font;
    font.CreateFont(16, 0, 900, 900, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    CFont* pOldFont = pDC->SelectObject(&font);
    int oldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF oldText = pDC->SetTextColor(RGB(255, 255, 255));
    pDC->TextOut(rect.left + 2, rect.bottom - 4, text);
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(pOldFont);
}

void CMenuXP::PaintText(CDC* pDC, CRect rect, const CString& text, BOOL bSelected, BOOL bDisabled, BOOL bBold)
{
    CFont boldFont;
    CFont* pFont = &m_fontMenu;
    if (bBold)
    {
        LOGFONTA lf = {};
        m_fontMenu.GetLogFont(&lf);
        lf.lfWeight = FW_BOLD;
        if (boldFont.CreateFontIndirect(&lf))
            pFont = &boldFont;
    }
    CFont* pOldFont = pDC->SelectObject(pFont);
    int oldMode = pDC->SetBkMode(TRANSPARENT);
    if (bDisabled)
    {
        if (!bSelected || m_nMenuStyle == StyleIconArea)
        {
            CRect raised = rect;
            raised.OffsetRect(1, 1);
            PaintTabbedText(pDC, raised, text, m_clrSelectedText);
        }
        PaintTabbedText(pDC, rect, text, m_clrDisabledText);
    }
    else
    {
        PaintTabbedText(pDC, rect, text, bSelected ? m_clrSelectedText : m_clrText);
    }
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(pOldFont);
}

void CMenuXP::PaintCheckMark(CDC* pDC, CRect rect, BOOL)
{
    pDC->DrawFrameControl(&rect, DFC_MENU, DFCS_MENUCHECK);
}

void CMenuXP::PaintTabbedText(CDC* pDC, CRect rect, const CString& text, COLORREF crText)
{
    pDC->SetTextColor(crText);
    const int tab = text.Find('\t');
    if (tab < 0)
    {
        pDC->DrawText(text, &rect, DT_LEFT | kTextFormat);
        return;
    }
    // The key text after the tab stands at the right edge, also when nothing precedes it.
    if (tab > 0)
        pDC->DrawText(text.Left(tab), &rect, DT_LEFT | kTextFormat);
    pDC->DrawText(text.Mid(tab + 1), &rect, DT_RIGHT | kTextFormat);
}

void CMenuXP::PaintIconArea(CDC* pDC, CRect rect, BOOL bSelected, BOOL bDisabled, BOOL)
{
    if (m_nMenuStyle == StyleIconArea && (!bSelected || bDisabled))
        pDC->FillSolidRect(&rect, m_clrIconArea);
}
