#include "ColourPopup.h"

#include "ColourPalette.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CColourPopup, CWnd)

BEGIN_MESSAGE_MAP(CColourPopup, CWnd)
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_WM_KILLFOCUS()
    ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

namespace {

// The swatch of the cancel box, and the room its text leaves for it.
const int kSwatchSize = 20;
const int kSwatchLeft = 10;
const int kSwatchRoom = 20;

bool IsRealColour(COLORREF colour)
{
    return (colour & 0xFF000000) == 0;
}

} // namespace

CColourPopup::CColourPopup(int x, int y, COLORREF crColour, CWnd* pParentWnd, LPCSTR szCancelText, LPCSTR szMoreText,
                           LPCSTR szNoFillText)
    : m_nNumColours(kColourPaletteCount), m_nNumColumns(8), m_nNumRows(0), m_nBoxSize(32),
      m_nMargin(::GetSystemMetrics(SM_CXEDGE)), m_nHotIndex(EntryNone), m_nChosenIndex(EntryNone),
      m_crInitialColour(crColour), m_crColour(crColour), m_hWndOwner(AfxSafeHwnd(pParentWnd)), m_bInDialog(FALSE),
      m_bOwnsSelf(FALSE), m_bWindowGone(FALSE), m_bEnded(FALSE)
{
    // A cell must keep room for its swatch inside the edges.
    if (m_nBoxSize - 2 * m_nMargin - 2 < 5)
        m_nBoxSize = 2 * m_nMargin + 7;

    LOGFONTA lf = {};
    if (::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0))
        m_Font.CreateFontIndirect(&lf);
    else
        m_Font.Attach(::GetStockObject(DEFAULT_GUI_FONT));

    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * m_nNumColours);
    LOGPALETTE* pLogPalette = reinterpret_cast<LOGPALETTE*>(buffer.data());
    pLogPalette->palVersion = 0x300;
    pLogPalette->palNumEntries = (WORD)m_nNumColours;
    for (int i = 0; i < m_nNumColours; ++i)
    {
        COLORREF c = GetPaletteColour(i);
        pLogPalette->palPalEntry[i].peRed = GetRValue(c);
        pLogPalette->palPalEntry[i].peGreen = GetGValue(c);
        pLogPalette->palPalEntry[i].peBlue = GetBValue(c);
        pLogPalette->palPalEntry[i].peFlags = 0;
    }
    m_Palette.CreatePalette(pLogPalette);

    LPCSTR className = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW, NULL,
                                           (HBRUSH)(COLOR_BTNFACE + 1), NULL);
    if (className == NULL || !CreateEx(0, className, "", WS_POPUP | WS_VISIBLE, x, y, 100, 100, m_hWndOwner, NULL))
        return;
    m_bOwnsSelf = TRUE;

    if (szCancelText != NULL)
        m_strCancelText = szCancelText;
    if (szMoreText != NULL)
        m_strMoreText = szMoreText;
    if (szNoFillText != NULL)
        m_strNoFillText = szNoFillText;

    SetWindowSize();
    CreateToolTips();
    FindCellFromColour(crColour);
    SetCapture();
}

CColourPopup::~CColourPopup()
{
    // The font may be the stock one, which is not ours to delete.
    if (m_Font.m_hObject == ::GetStockObject(DEFAULT_GUI_FONT))
        m_Font.Detach();
}

void CColourPopup::SetWindowSize()
{
    const int m = m_nMargin;
    CSize textSize(0, 0);
    if (HasCancelBox() || HasMoreBox())
    {
        CClientDC dc(this);
        CFont* pOldFont = dc.SelectObject(&m_Font);
        CSize cancelSize = m_strCancelText.IsEmpty() ? CSize(0, 0) : dc.GetTextExtent(m_strCancelText);
        CSize moreSize = m_strMoreText.IsEmpty() ? CSize(0, 0) : dc.GetTextExtent(m_strMoreText);
        dc.SelectObject(pOldFont);
        textSize.cx = std::max(cancelSize.cx, moreSize.cx) + 2 * m;
        textSize.cy = std::max(cancelSize.cy, moreSize.cy) + 4 * m + 20;
    }

    m_nNumRows = (m_nNumColours + m_nNumColumns - 1) / m_nNumColumns;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    m_WindowRect.SetRect(rcWindow.left, rcWindow.top, rcWindow.left + m_nNumColumns * m_nBoxSize + 2 * m,
                         rcWindow.top + m_nNumRows * m_nBoxSize + 2 * m);

    if (HasCancelBox())
    {
        if (textSize.cx > m_WindowRect.Width())
            m_WindowRect.right = m_WindowRect.left + textSize.cx;
        const int inner = m_WindowRect.Width() - 2 * m;
        if (m_strNoFillText.IsEmpty())
        {
            m_CancelRect.SetRect(m, m, inner + m, 2 * m + textSize.cy);
        }
        else
        {
            // No fill on the left half, cancel on the right half of one row.
            m_NoFillRect.SetRect(m, m, inner / 2, 2 * m + textSize.cy);
            m_CancelRect.SetRect(m + inner / 2, m, 2 * (inner / 2), 2 * m + textSize.cy);
        }
        m_WindowRect.bottom += m_CancelRect.Height() + 2 * m;
    }

    if (HasMoreBox())
    {
        if (textSize.cx > m_WindowRect.Width())
            m_WindowRect.right = m_WindowRect.left + textSize.cx;
        const int top = m_WindowRect.Height();
        m_MoreRect.SetRect(m, top, m_WindowRect.Width() - m, top + m + textSize.cy);
        m_WindowRect.bottom += m_MoreRect.Height() + 2 * m;
    }

    // Keep the pop-up on the monitor of its button: shifted right off the
    // left edge, left off the right edge, and above the button when it would
    // reach below the bottom.
    CRect rcButton(rcWindow.left, rcWindow.top, rcWindow.left, rcWindow.top);
    if (::IsWindow(m_hWndOwner))
        ::GetWindowRect(m_hWndOwner, &rcButton);
    HMONITOR hMonitor = ::IsWindow(m_hWndOwner) ? ::MonitorFromRect(&rcButton, MONITOR_DEFAULTTONEAREST)
                                                : ::MonitorFromPoint(rcWindow.TopLeft(), MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfoA(hMonitor, &mi))
    {
        const CRect rcMonitor(mi.rcMonitor);
        if (m_WindowRect.right > rcMonitor.right)
            m_WindowRect.OffsetRect(rcMonitor.right - m_WindowRect.right, 0);
        if (m_WindowRect.left < rcMonitor.left)
            m_WindowRect.OffsetRect(rcMonitor.left - m_WindowRect.left, 0);
        if (m_WindowRect.bottom > rcMonitor.bottom)
            m_WindowRect.OffsetRect(0, -(m_WindowRect.Height() + rcButton.Height()));
    }
    MoveWindow(&m_WindowRect, TRUE);
}

void CColourPopup::CreateToolTips()
{
    if (!m_ToolTip.Create(this))
        return;
    for (int i = 0; i < m_nNumColours; ++i)
    {
        CRect rect;
        if (GetEntryRect(i, rect))
            m_ToolTip.AddTool(this, GetPaletteColourName(i), &rect, 1);
    }
}

void CColourPopup::FindCellFromColour(COLORREF crColour)
{
    if (crColour == COLOUR_DEFAULT && HasCancelBox())
    {
        m_nChosenIndex = EntryCancel;
        return;
    }
    int index = FindPaletteColour(crColour);
    if (index >= 0)
        m_nChosenIndex = index;
    else
        m_nChosenIndex = HasMoreBox() ? EntryMore : EntryNone;
}

BOOL CColourPopup::GetEntryRect(int nIndex, CRect& rect) const
{
    switch (nIndex)
    {
    case EntryMore:
        rect = m_MoreRect;
        return HasMoreBox();
    case EntryCancel:
        rect = m_CancelRect;
        return HasCancelBox();
    case EntryNoFill:
        rect = m_NoFillRect;
        return HasNoFillBox();
    default:
        break;
    }
    if (nIndex < 0 || nIndex >= m_nNumColours)
        return FALSE;
    const int row = nIndex / m_nNumColumns;
    const int column = nIndex % m_nNumColumns;
    rect.left = column * m_nBoxSize + m_nMargin;
    rect.top = row * m_nBoxSize + m_nMargin;
    if (HasCancelBox())
        rect.top += m_CancelRect.Height() + m_nMargin;
    rect.right = rect.left + m_nBoxSize;
    rect.bottom = rect.top + m_nBoxSize;
    return TRUE;
}

int CColourPopup::HitTest(CPoint point) const
{
    // The entries are found where they are drawn.
    if (HasMoreBox() && m_MoreRect.PtInRect(point))
        return EntryMore;
    if (HasCancelBox() && m_CancelRect.PtInRect(point))
        return EntryCancel;
    if (HasNoFillBox() && m_NoFillRect.PtInRect(point))
        return EntryNoFill;
    int x = point.x - m_nMargin;
    int y = point.y - m_nMargin;
    if (HasCancelBox())
        y -= m_CancelRect.Height() + m_nMargin;
    if (x < 0 || y < 0)
        return EntryNone;
    const int row = y / m_nBoxSize;
    const int column = x / m_nBoxSize;
    if (row >= m_nNumRows || column >= m_nNumColumns)
        return EntryNone;
    const int index = row * m_nNumColumns + column;
    return index < m_nNumColours ? index : EntryNone;
}

BOOL CColourPopup::PreTranslateMessage(MSG* pMsg)
{
    if (m_ToolTip.m_hWnd != NULL)
        m_ToolTip.RelayEvent(pMsg);
    // Something else took the mouse: the pop-up must see the click that ends it.
    HWND hCapture = ::GetCapture();
    if (hCapture != NULL && hCapture != m_hWnd)
        SetCapture();
    return CWnd::PreTranslateMessage(pMsg);
}

void CColourPopup::OnMouseMove(UINT nFlags, CPoint point)
{
    int index = HitTest(point);
    if (index != EntryNone && index != m_nHotIndex)
        ChangeSelection(index);
    CWnd::OnMouseMove(nFlags, point);
}

void CColourPopup::OnLButtonUp(UINT, CPoint point)
{
    if (HasCancelBox() && m_CancelRect.PtInRect(point))
    {
        EndSelection(WM_COLOUR_CANCEL);
        return;
    }
    if (HasNoFillBox() && m_NoFillRect.PtInRect(point))
    {
        EndSelection(WM_COLOUR_NO_FILL);
        return;
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    EndSelection(rcClient.PtInRect(point) ? WM_COLOUR_CHOSEN : WM_COLOUR_CANCEL);
}

int CColourPopup::NextEntry(int nFrom, UINT nChar) const
{
    const int last = m_nNumColours - 1;
    const BOOL cancel = HasCancelBox();
    const BOOL more = HasMoreBox();
    // Nothing hot yet: the keys start on the entry of the current colour.
    if (nFrom == EntryNone)
        return (m_nChosenIndex >= 0 || m_nChosenIndex == EntryMore || m_nChosenIndex == EntryCancel) ? m_nChosenIndex
                                                                                                     : 0;
    // The no-fill box sits in the cancel box's row.
    if (nFrom == EntryNoFill)
        nFrom = EntryCancel;

    switch (nChar)
    {
    case VK_LEFT:
        if (nFrom > 0)
            return nFrom - 1;
        if (nFrom == 0)
            return cancel ? EntryCancel : (!more ? last : EntryMore);
        if (nFrom == EntryCancel && more)
            return EntryMore;
        return last;
    case VK_UP:
        if (nFrom >= m_nNumColumns)
            return nFrom - m_nNumColumns;
        if (nFrom >= 0)
            return cancel ? EntryCancel : (!more ? last : EntryMore);
        if (nFrom == EntryCancel && more)
            return EntryMore;
        return last;
    case VK_RIGHT:
        if (nFrom >= 0 && nFrom < last)
            return nFrom + 1;
        if (nFrom == last)
            return more ? EntryMore : (cancel ? EntryCancel : 0);
        if (nFrom == EntryMore && cancel)
            return EntryCancel;
        return 0;
    case VK_DOWN:
        if (nFrom >= 0 && nFrom + m_nNumColumns <= last)
            return nFrom + m_nNumColumns;
        if (nFrom >= 0)
            return more ? EntryMore : (cancel ? EntryCancel : 0);
        if (nFrom == EntryMore && cancel)
            return EntryCancel;
        return 0;
    default:
        return nFrom;
    }
}

void CColourPopup::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar)
    {
    case VK_RETURN:
    case VK_SPACE:
        EndSelection(WM_COLOUR_CHOSEN);
        return;
    case VK_ESCAPE:
        m_crColour = m_crInitialColour;
        EndSelection(WM_COLOUR_CANCEL);
        return;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        ChangeSelection(NextEntry(m_nHotIndex, nChar));
        break;
    default:
        break;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CColourPopup::ChangeSelection(int nIndex)
{
    // Past the palette there is only the more-colours box.
    if (nIndex >= m_nNumColours)
        nIndex = EntryMore;

    if (m_nHotIndex != EntryNone)
    {
        int old = m_nHotIndex;
        m_nHotIndex = EntryNone;
        RedrawEntry(old);
    }
    m_nHotIndex = nIndex;
    RedrawEntry(nIndex);

    COLORREF preview;
    switch (nIndex)
    {
    case EntryNone:
        return;
    case EntryMore:
        preview = m_crInitialColour;
        break;
    case EntryCancel:
        preview = m_crColour = COLOUR_DEFAULT;
        break;
    case EntryNoFill:
        preview = m_crColour = COLOUR_NO_FILL;
        break;
    default:
        preview = m_crColour = GetPaletteColour(nIndex);
        break;
    }
    ::SendMessageA(m_hWndOwner, WM_COLOUR_PREVIEW, (WPARAM)preview, 0);
}

void CColourPopup::EndSelection(UINT nMessage)
{
    // Ends once: closing windows can deactivate the application on the way.
    if (m_bEnded)
        return;
    ::ReleaseCapture();
    if (nMessage == WM_COLOUR_CANCEL)
        m_crColour = m_crInitialColour;

    if (nMessage == WM_COLOUR_CHOSEN && m_nHotIndex == EntryMore)
    {
        m_bInDialog = TRUE;
        CColorDialog dlg(m_crInitialColour, CC_FULLOPEN | CC_ANYCOLOR, this);
        INT_PTR result = dlg.DoModal();
        m_bInDialog = FALSE;
        if (m_bWindowGone)
        {
            // The window was destroyed under the dialog (its owner closed).
            delete this;
            return;
        }
        if (result == IDOK)
        {
            m_crColour = dlg.GetColor();
        }
        else
        {
            nMessage = WM_COLOUR_CANCEL;
            m_crColour = m_crInitialColour;
        }
    }

    const HWND hWnd = m_hWnd;
    if (!m_bInDialog)
        m_bEnded = TRUE;
    ::SendMessageA(m_hWndOwner, nMessage, (WPARAM)m_crColour, 0);
    // The receiver may have closed the window that owns the pop-up, which
    // took the pop-up and this object with it.
    if (!::IsWindow(hWnd))
        return;
    // During the colour dialog the dialog's caller ends the pop-up.
    if (!m_bInDialog)
        DestroyWindow();
}

BOOL CColourPopup::OnQueryNewPalette()
{
    Invalidate();
    return (BOOL)Default();
}

void CColourPopup::OnPaletteChanged(CWnd* pFocusWnd)
{
    CWnd::OnPaletteChanged(pFocusWnd);
    if (pFocusWnd == NULL || pFocusWnd->m_hWnd != m_hWnd)
        Invalidate();
}

void CColourPopup::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    ::ReleaseCapture();
}

void CColourPopup::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CWnd::OnActivateApp(bActive, dwThreadID);
    // Another program came to the front: the pop-up ends as if cancelled.
    if (!bActive)
        EndSelection(WM_COLOUR_CANCEL);
}

void CColourPopup::PostNcDestroy()
{
    if (!m_bOwnsSelf)
        return;
    if (m_bInDialog)
        m_bWindowGone = TRUE;
    else
        delete this;
}

void CColourPopup::RedrawEntry(int nIndex)
{
    if (m_hWnd == NULL)
        return;
    CClientDC dc(this);
    DrawEntry(&dc, nIndex);
}

void CColourPopup::OnPaint()
{
    CPaintDC dc(this);
    if (HasCancelBox())
        DrawEntry(&dc, EntryCancel);
    if (HasNoFillBox())
        DrawEntry(&dc, EntryNoFill);
    for (int i = 0; i < m_nNumColours; ++i)
        DrawEntry(&dc, i);
    if (HasMoreBox())
        DrawEntry(&dc, EntryMore);
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.DrawEdge(&rcClient, EDGE_RAISED, BF_RECT);
}

void CColourPopup::DrawEntry(CDC* pDC, int nIndex)
{
    switch (nIndex)
    {
    case EntryMore:
        if (HasMoreBox())
            DrawMoreBox(pDC);
        break;
    case EntryCancel:
        if (HasCancelBox())
            DrawTextBox(pDC, m_CancelRect, m_strCancelText, EntryCancel, TRUE);
        break;
    case EntryNoFill:
        if (HasNoFillBox())
            DrawTextBox(pDC, m_NoFillRect, m_strNoFillText, EntryNoFill, FALSE);
        break;
    default:
        if (nIndex >= 0 && nIndex < m_nNumColours)
            DrawCell(pDC, nIndex);
        break;
    }
}

void CColourPopup::DrawCell(CDC* pDC, int nIndex)
{
    CRect rect;
    if (!GetEntryRect(nIndex, rect))
        return;
    CPalette* pOldPalette = NULL;
    if (pDC->GetDeviceCaps(RASTERCAPS) & RC_PALETTE)
    {
        pOldPalette = pDC->SelectPalette(&m_Palette, FALSE);
        pDC->RealizePalette();
    }

    const BOOL hot = nIndex == m_nHotIndex;
    const BOOL chosen = nIndex == m_nChosenIndex;
    pDC->FillSolidRect(&rect, ::GetSysColor(chosen && !hot ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
    if (hot)
        pDC->DrawEdge(&rect, BDR_RAISEDINNER, BF_RECT);
    else if (chosen)
        pDC->DrawEdge(&rect, BDR_SUNKENOUTER, BF_RECT);

    const COLORREF colour = GetPaletteColour(nIndex);
    CBrush brush(PALETTERGB(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    rect.DeflateRect(m_nMargin + 1, m_nMargin + 1);
    pDC->Rectangle(&rect);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);

    if (pOldPalette != NULL)
        pDC->SelectPalette(pOldPalette, FALSE);
}

void CColourPopup::DrawMoreBox(CDC* pDC)
{
    const int m = m_nMargin;
    const BOOL hot = m_nHotIndex == EntryMore;
    const BOOL chosen = m_nChosenIndex == EntryMore;

    CRect button = m_MoreRect;
    button.top += 2 * m;
    pDC->FillSolidRect(&button, ::GetSysColor(COLOR_BTNFACE));
    // An etched line between the palette and the box.
    pDC->FillSolidRect(m_MoreRect.left + 2 * m, m_MoreRect.top, m_MoreRect.Width() - 4 * m, 1,
                       ::GetSysColor(COLOR_BTNSHADOW));
    pDC->FillSolidRect(m_MoreRect.left + 2 * m, m_MoreRect.top + 1, m_MoreRect.Width() - 4 * m, 1,
                       ::GetSysColor(COLOR_BTNHIGHLIGHT));

    button.DeflateRect(1, 1);
    pDC->FillSolidRect(&button, ::GetSysColor(chosen && !hot ? COLOR_3DLIGHT : COLOR_BTNFACE));
    if (hot)
        pDC->DrawEdge(&button, BDR_RAISEDINNER, BF_RECT);
    else if (chosen)
        pDC->DrawEdge(&button, BDR_SUNKENOUTER, BF_RECT);

    CFont* pOldFont = pDC->SelectObject(&m_Font);
    int oldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF oldText = pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    pDC->DrawText(m_strMoreText, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(pOldFont);
}

void CColourPopup::DrawTextBox(CDC* pDC, const CRect& box, const CString& text, int nIndex, BOOL bSwatch)
{
    const int m = m_nMargin;
    const BOOL hot = m_nHotIndex == nIndex;
    const BOOL chosen = m_nChosenIndex == nIndex;

    pDC->FillSolidRect(&box, ::GetSysColor(COLOR_BTNFACE));
    CRect button = box;
    button.DeflateRect(1, 1);
    pDC->FillSolidRect(&button, ::GetSysColor(chosen && !hot ? COLOR_3DLIGHT : COLOR_BTNFACE));

    CRect frame = box;
    frame.DeflateRect(2 * m, 2 * m);
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(&frame);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);

    if (hot)
        pDC->DrawEdge(&button, BDR_RAISEDINNER, BF_RECT);
    else if (chosen)
        pDC->DrawEdge(&button, BDR_SUNKENOUTER, BF_RECT);

    CRect textRect = box;
    if (bSwatch)
        textRect.left += kSwatchRoom;
    CFont* pOldFont = pDC->SelectObject(&m_Font);
    int oldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF oldText = pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    pDC->DrawText(text, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(pOldFont);

    // The colour the button had; the default and no-fill markers are no colour to show.
    if (bSwatch && IsRealColour(m_crInitialColour))
    {
        const int top = box.top + (box.Height() - kSwatchSize) / 2;
        pDC->FillSolidRect(box.left + kSwatchLeft, top, kSwatchSize, kSwatchSize, m_crInitialColour);
    }
}
