#include "ToolbarButtons.h"

#include "ButtonEdges.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "LargeCursor.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "TbDlg.h"
#include "ToolbarFile.h"
#include "VextrumDlg.h"

#include <shellapi.h>

int gbToolbarButtonsLocked = 0;
DWORD CNomalBtn::s_dwPressTick = 0;
DWORD CPenSelBtn::s_dwPressTick = 0;

namespace {

const int kTbButtonMouseMode = 202;

void TbButtonFrame(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FrameRect(dc, &rect, brush);
    ::DeleteObject(brush);
}

void TbButton3dRect(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    auto fill = [dc](int x, int y, int cx, int cy, COLORREF c) {
        RECT r = {x, y, x + cx, y + cy};
        HBRUSH brush = ::CreateSolidBrush(c);
        ::FillRect(dc, &r, brush);
        ::DeleteObject(brush);
    };
    fill(rect.left, rect.top, w - 1, 1, topLeft);
    fill(rect.left, rect.top, 1, h - 1, topLeft);
    fill(rect.right - 1, rect.top, 1, h, bottomRight);
    fill(rect.left, rect.bottom - 1, w, 1, bottomRight);
}

} // namespace

CString RegisteredAppPath(int slot)
{
    if (slot < 1 || slot > RegisteredAppCount)
        return CString();
    const RegisteredApp& app = RegisteredAppTable[slot - 1];
    if (app.programPath[0] == '\0')
        return CString();
    char buffer[MAX_PATH + 1] = "";
    if (app.pathKind == 'E')
        GetExeFolderFile(buffer, app.programPath, sizeof buffer);
    else if (app.pathKind == 'S')
        GetSystemFolderFile(buffer, sizeof buffer, app.programPath);
    else
        lstrcpynA(buffer, app.programPath, sizeof buffer);
    return buffer;
}

HICON LoadProgramIcon(const char* path, bool small)
{
    if (path == nullptr || *path == '\0')
        return NULL;
    const char* dot = strrchr(path, '.');
    const bool exe = dot != nullptr && lstrcmpiA(dot, ".exe") == 0;
    HICON large = NULL, smallIcon = NULL;
    if (exe)
    {
        ::ExtractIconExA(path, 0, &large, &smallIcon, 1);
    }
    else
    {
        SHFILEINFOA info = {};
        if (::SHGetFileInfoA(path, FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                             SHGFI_ICON | SHGFI_LARGEICON | SHGFI_USEFILEATTRIBUTES))
            large = info.hIcon;
        SHFILEINFOA infoSmall = {};
        if (::SHGetFileInfoA(path, FILE_ATTRIBUTE_NORMAL, &infoSmall, sizeof infoSmall,
                             SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES))
            smallIcon = infoSmall.hIcon;
    }
    HICON kept = small ? smallIcon : large;
    HICON other = small ? large : smallIcon;
    if (other != NULL)
        ::DestroyIcon(other);
    return kept;
}

BEGIN_MESSAGE_MAP(CToolbarButton, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CToolbarButton::CToolbarButton(int index)
    : m_nIndex(index), m_crFaceIdle(::GetSysColor(COLOR_BTNFACE)), m_crFaceDown(::GetSysColor(COLOR_BTNFACE)),
      m_crTextIdle(::GetSysColor(COLOR_BTNTEXT)), m_crTextDown(::GetSysColor(COLOR_BTNTEXT))
{
}

CToolbarButton::~CToolbarButton()
{
    FreeIcons();
}

BOOL CToolbarButton::CreateButton(CWnd* parent, UINT id, DWORD extraStyle)
{
    const RECT none = {0, 0, 0, 0};
    return Create("", WS_CHILD | BS_OWNERDRAW | BS_ICON | extraStyle, none, parent, id);
}

void CToolbarButton::PreSubclassWindow()
{
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW, 0);
    CButton::PreSubclassWindow();
}

void CToolbarButton::PostNcDestroy()
{
    delete this;
}

void CToolbarButton::FreeIcons()
{
    if (m_hIconUp != NULL && m_hIconUp != m_hIconDown)
        ::DestroyIcon(m_hIconUp);
    if (m_hIconDown != NULL)
        ::DestroyIcon(m_hIconDown);
    m_hIconUp = m_hIconDown = NULL;
}

void CToolbarButton::SetCaption(const char* caption)
{
    m_strCaption = caption != nullptr ? caption : "";
}

void CToolbarButton::SetCaptionPosition(int letter)
{
    switch (toupper(letter & 0xFF))
    {
    case 'B':
        m_nCaptionPos = 3;
        break;
    case 'R':
        m_nCaptionPos = 2;
        break;
    case 'T':
        m_nCaptionPos = 1;
        break;
    default:
        m_nCaptionPos = 0;
        break;
    }
    if (m_hWnd != NULL)
        Invalidate();
}

void CToolbarButton::SetTextColour(COLORREF colour)
{
    m_crText = colour;
}

void CToolbarButton::SetBorderWidth(int width)
{
    m_nBorder = width > 0 ? width : 0;
}

void CToolbarButton::SetBorderColour(COLORREF colour)
{
    m_crBorder = colour;
}

void CToolbarButton::SetRotated(BOOL rotated)
{
    m_bRotated = rotated ? 1 : 0;
}

void CToolbarButton::SetIcons(int idDown, int idUp, int cx, int cy)
{
    FreeIcons();
    m_nIconId = idDown;
    if (idDown != 0)
    {
        m_hIconDown = LoadResourceIcon(idDown, cx, cy);
        m_hIconUp = idUp != 0 ? LoadResourceIcon(idUp, cx, cy) : m_hIconDown;
        if (m_hIconUp == NULL)
            m_hIconUp = m_hIconDown;
    }
    m_cxIcon = cx;
    m_cyIcon = cy;
    if (m_hWnd != NULL)
        Invalidate();
}

// ---- mouse ------------------------------------------------------------------

void CToolbarButton::Press(bool showCursor)
{
    if (showCursor)
    {
        while (::ShowCursor(TRUE) < 0)
        {
        }
        m_bDragged = 0;
    }
    m_bDown = m_bHot = m_bPressed = 1;
    SetCapture();
    Invalidate();
    ::GetCursorPos(&m_ptLast);
    PressTick() = ::GetTickCount();
}

void CToolbarButton::OnLButtonDown(UINT, CPoint)
{
    if (gbToolbarButtonsLocked)
        return;
    Press(true);
}

void CToolbarButton::OnLButtonDblClk(UINT, CPoint)
{
    if (gbToolbarButtonsLocked)
        return;
    Press(false);
}

void CToolbarButton::OnMouseMove(UINT nFlags, CPoint point)
{
    if (gbToolbarButtonsLocked)
        return;
    Roles::Board().HideLargeCursorImage();
    POINT screen;
    ::GetCursorPos(&screen);
    CRect client;
    GetClientRect(&client);
    const bool inside = client.PtInRect(point) != FALSE;
    if (nFlags & MK_LBUTTON)
    {
        if (m_bHot && m_bDown)
        {
            if (::GetTickCount() - PressTick() <= TOOLBAR_DRAG_DELAY_MS)
            {
                m_bHot = 0;
                Invalidate();
            }
            else
            {
                m_bDragged = 1;
                HWND bar = ::GetParent(m_hWnd);
                RECT rect;
                ::GetWindowRect(bar, &rect);
                ::SetWindowPos(bar, HWND_TOPMOST, rect.left + screen.x - m_ptLast.x, rect.top + screen.y - m_ptLast.y,
                               0, 0, SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
                Invalidate();
            }
        }
        else if (!m_bHot && inside)
        {
            m_bHot = 1;
            Invalidate();
        }
    }
    else if (m_bFlat)
    {
        if (!inside)
        {
            if (m_bHot)
            {
                m_bHot = 0;
                Invalidate();
            }
        }
        else if (!m_bHot)
        {
            m_bHot = 1;
            Invalidate();
        }
        if (::GetCapture() != m_hWnd)
        {
            if (inside)
            {
                SetCapture();
                Invalidate();
            }
        }
        else if (::WindowFromPoint(screen) != m_hWnd)
        {
            ::ReleaseCapture();
            m_bDown = 0;
            m_bHot = 0;
            Invalidate();
        }
    }
    m_ptLast = screen;
}

void CToolbarButton::OnLButtonUp(UINT, CPoint point)
{
    if (gbToolbarButtonsLocked || !m_bDown)
        return;
    ::ReleaseCapture();
    OnRelease();
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point))
    {
        const bool slow = gbAeroGlassUsed && GetToolType() == kTbButtonMouseMode;
        SetTimer(TIMER_TB_BUTTON_RUN, slow ? 300 : 0, NULL);
    }
    m_bDown = m_bHot = m_bPressed = 0;
    Invalidate();
}

void CToolbarButton::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_TB_BUTTON_RUN)
    {
        CButton::OnTimer(nIDEvent);
        return;
    }
    KillTimer(TIMER_TB_BUTTON_RUN);
    if (!m_bDragged)
        Run();
}

void CNomalBtn::Run()
{
    // The window may go while the function runs ("Close"): nothing of this
    // object is used after the run unless the program goes on.
    const CString name = m_strName;
    HWND self = m_hWnd;
    Roles::Controller().ExecuteFunctionByName(name);
    const bool closing = gpMainDlg != NULL && gpMainDlg->IsClosing();
    if (!closing && ::IsWindow(self))
        ::InvalidateRect(self, NULL, TRUE);
}

void CPenSelBtn::OnRelease()
{
    if (gbAeroGlassUsed && Roles::Controller().IsSlideShowActive())
    {
        if (CTbDlg* bar = dynamic_cast<CTbDlg*>(GetParent()))
            bar->ReturnFocusToSlideShow();
    }
}

void CPenSelBtn::Run()
{
    CTbDlg* bar = dynamic_cast<CTbDlg*>(GetParent());
    if (bar != nullptr)
        bar->PressButtonByIndex(m_nIndex);
    const CString name = m_strName;
    Roles::Controller().ExecuteFunctionByName(name);
    if (bar != nullptr && ::IsWindow(bar->GetSafeHwnd()))
        bar->SaveCurrentPenButton();
}

// ---- colours ------------------------------------------------------------------

void CNomalBtn::SetFaceColour(COLORREF colour, BOOL on, BOOL direct)
{
    if (colour == 0 || !on)
    {
        m_crFaceIdle = m_crFaceDown = ::GetSysColor(COLOR_BTNFACE);
        m_crTextIdle = m_crTextDown = ::GetSysColor(COLOR_BTNTEXT);
    }
    else if (direct)
    {
        m_crFaceIdle = m_crFaceDown = colour;
    }
    else
    {
        const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
        auto less = [](int a, int b) { return a - b < 0 ? 0 : a - b; };
        const COLORREF mixed = RGB(less(GetRValue(face), GetRValue(colour)), less(GetGValue(face), GetGValue(colour)),
                                   less(GetBValue(face), GetBValue(colour)));
        m_crFaceIdle = m_crFaceDown = mixed;
    }
    if (m_hWnd != NULL)
        Invalidate();
}

CPenSelBtn::CPenSelBtn(int index) : CToolbarButton(index)
{
    m_crFaceDown = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_nSpare = 1;
}

void CPenSelBtn::SetFaceColour(COLORREF colour, BOOL on, BOOL)
{
    if (colour == 0 || !on)
    {
        m_crFaceIdle = ::GetSysColor(COLOR_BTNFACE);
        m_crFaceDown = ::GetSysColor(COLOR_BTNHIGHLIGHT);
        m_crTextIdle = m_crTextDown = ::GetSysColor(COLOR_BTNTEXT);
    }
    else
    {
        m_crFaceIdle = m_crFaceDown = colour;
    }
    if (m_hWnd != NULL)
        Invalidate();
}

COLORREF CPenSelBtn::FaceColour() const
{
    return m_bLatched || (m_bHot && !m_bFlat) ? m_crFaceDown : m_crFaceIdle;
}

// ---- launcher icons -----------------------------------------------------------

void CNomalBtn::SetLauncher(int slot, BOOL smallIcon)
{
    m_bLauncher = slot >= 1 && slot <= RegisteredAppCount;
    m_nAppSlot = m_bLauncher ? slot : 0;
    m_bSmallAppIcon = smallIcon ? 1 : 0;
}

void CNomalBtn::SetIcons(int idDown, int idUp, int cx, int cy)
{
    if (!m_bLauncher)
    {
        CToolbarButton::SetIcons(idDown, idUp, cx, cy);
        return;
    }
    FreeIcons();
    m_nIconId = idDown;
    m_hIconDown = m_hIconUp = LoadProgramIcon(RegisteredAppPath(m_nAppSlot), m_bSmallAppIcon != 0);
    m_cxIcon = m_bSmallAppIcon ? ::GetSystemMetrics(SM_CXSMICON) : ::GetSystemMetrics(SM_CXICON);
    m_cyIcon = m_bSmallAppIcon ? ::GetSystemMetrics(SM_CYSMICON) : ::GetSystemMetrics(SM_CYICON);
    if (m_hWnd != NULL)
        Invalidate();
}

// ---- drawing ------------------------------------------------------------------

void CToolbarButton::DrawEdge(CDC* pDC, const CRect& rect)
{
    HDC dc = pDC->m_hDC;
    if (m_bHot && m_bFlat)
    {
        if (m_bPressed)
            TbButton3dRect(dc, rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        else
            TbButton3dRect(dc, rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    }
    else if (m_bHot)
        TbButtonFrame(dc, rect, ::GetSysColor(COLOR_BTNSHADOW));
    else if (m_bFlat)
        TbButtonFrame(dc, rect, FaceColour());
    else
        DrawRaisedBevel(pDC, rect);
}

void CPenSelBtn::DrawEdge(CDC* pDC, const CRect& rect)
{
    if (m_bLatched)
        TbButtonFrame(pDC->m_hDC, rect, ::GetSysColor(COLOR_BTNSHADOW));
    else
        CToolbarButton::DrawEdge(pDC, rect);
}

void CToolbarButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    HDC dc = lpDIS->hDC;
    CRect rect(lpDIS->rcItem);
    const bool focused = (lpDIS->itemState & ODS_FOCUS) != 0;
    const bool disabled = (lpDIS->itemState & ODS_DISABLED) != 0;

    if (focused && !m_bFlat)
    {
        TbButtonFrame(dc, rect, RGB(0, 0, 0));
        rect.DeflateRect(1, 1);
    }
    HBRUSH face = ::CreateSolidBrush(FaceColour());
    ::FillRect(dc, &rect, face);
    ::DeleteObject(face);
    DrawEdge(pDC, rect);
    if (focused && !m_bFlat)
    {
        RECT focus = rect;
        ::InflateRect(&focus, -3, -3);
        ::DrawFocusRect(dc, &focus);
    }
    DrawIconAndCaption(pDC, rect, disabled);

    if (m_nBorder > 0)
    {
        HPEN pen = ::CreatePen(PS_SOLID, 1, m_crBorder);
        HGDIOBJ oldPen = ::SelectObject(dc, pen);
        HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(HOLLOW_BRUSH));
        int inset = 0;
        for (int i = 0; i < m_nBorder; ++i)
        {
            inset += i;
            ::Rectangle(dc, lpDIS->rcItem.left + inset, lpDIS->rcItem.top + inset, lpDIS->rcItem.right - inset,
                        lpDIS->rcItem.bottom - inset);
        }
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(pen);
    }
}

void CToolbarButton::DrawIconAndCaption(CDC* pDC, const CRect& rect, bool disabled)
{
    HDC dc = pDC->m_hDC;
    const bool hasCaption = m_bShowCaption && !m_strCaption.IsEmpty();
    const int shift = m_bPressed ? 1 : 0;
    const int w = rect.Width(), h = rect.Height();
    CRect caption = rect;
    HICON icon = (m_bHot || m_bPressed) ? m_hIconDown : m_hIconUp;
    if (icon != NULL)
    {
        const int cx = m_cxIcon, cy = m_cyIcon;
        int x, y;
        if (!hasCaption)
        {
            x = rect.left + (w - cx) / 2;
            y = rect.top + (h - cy) / 2;
        }
        else if (m_bRotated && m_nCaptionPos == 0)
        {
            x = rect.right - 3 - cx;
            y = rect.bottom - 3 - cy;
            caption.bottom = y;
        }
        else if (m_bRotated && m_nCaptionPos == 2)
        {
            x = rect.right - 3 - cx;
            y = rect.top + 3;
            caption.top = y + cy;
        }
        else
        {
            switch (m_nCaptionPos)
            {
            case 1:
                x = rect.left + (w - cx) / 2;
                y = rect.bottom - cy;
                caption.bottom = rect.bottom - cy + cy / 5;
                break;
            case 2:
                x = rect.left + 3;
                y = rect.top + (h - cy) / 2;
                caption.left = x + cx;
                break;
            case 3:
                x = rect.left + (w - cx) / 2;
                y = rect.top + 2;
                caption.top = rect.top + cy - cy / 5;
                break;
            default:
                x = rect.right - 3 - cx;
                y = rect.top + (h - cy) / 2;
                caption.right = x;
                break;
            }
        }
        ::DrawState(dc, NULL, NULL, reinterpret_cast<LPARAM>(icon), 0, x + shift, y + shift, cx, cy,
                    DST_ICON | (disabled ? DSS_DISABLED : DSS_NORMAL));
    }
    if (!hasCaption)
        return;

    const int extent = m_bRotated ? w : h;
    const int points = HeightToPointSize(dc, CaptionHeight(extent));
    if (points < 8)
        return;
    LOGFONTA lf = {};
    lf.lfHeight = -points;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (m_bRotated)
    {
        lf.lfEscapement = lf.lfOrientation = 2700;
        lf.lfWeight = FW_MEDIUM;
        lstrcpynA(lf.lfFaceName, "@ＭＳ ゴシック", LF_FACESIZE);
    }
    else
    {
        lf.lfWeight = FW_NORMAL;
        lstrcpynA(lf.lfFaceName, "ＭＳ Ｐゴシック", LF_FACESIZE);
    }
    HFONT font = ::CreateFontIndirectA(&lf);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, disabled ? ::GetSysColor(COLOR_GRAYTEXT) : m_crText);
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(dc, m_strCaption, m_strCaption.GetLength(), &size);
    if (m_bRotated)
    {
        // Text drawn downwards: it starts at the right edge of its column.
        int top = caption.top + 5;
        if (caption.Height() - 10 > size.cx)
            top = caption.top + (caption.Height() - size.cx) / 2;
        const int x = caption.left + (caption.Width() + size.cy) / 2;
        ::TextOutA(dc, x + shift, top + shift, m_strCaption, m_strCaption.GetLength());
    }
    else
    {
        RECT text = caption;
        text.left += 5;
        ::OffsetRect(&text, shift, shift);
        ::DrawTextA(dc, m_strCaption, m_strCaption.GetLength(), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    }
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
}
