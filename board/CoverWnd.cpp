#include "CoverWnd.h"

#include "BoardPaint.h"
#include "CanvasInfoPage.h"
#include "CoverState.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "PageDrawing.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "TabletInput.h"

int ReadCoverTransparency()
{
    const int percent = IniGetInt("Spotlight", "Transparency", 0);
    return percent < 0 || percent > 100 ? 0 : percent;
}

BYTE CoverAlpha(int transparency)
{
    return static_cast<BYTE>(255 - transparency * 255 / 100);
}

int CoverLevelOfTransparency(int transparency)
{
    switch (transparency)
    {
    case 10:
        return 1;
    case 20:
        return 2;
    case 30:
        return 3;
    default:
        return 0;
    }
}

int CoverTransparencyOfLevel(int level)
{
    return level >= 1 && level <= 3 ? level * 10 : 0;
}

bool InsertAfterOfCode(int code, HWND& after)
{
    switch (code)
    {
    case 0:
        after = HWND_TOP;
        return true;
    case 1:
        after = HWND_BOTTOM;
        return true;
    case -1:
        after = HWND_TOPMOST;
        return true;
    case -2:
        after = HWND_NOTOPMOST;
        return true;
    default:
        return false;
    }
}

HWND CoverInsertAfter(int code)
{
    HWND after = HWND_TOP;
    InsertAfterOfCode(code, after);
    return after;
}

CoverPageButtons CoverPageButtonsFor(int boardMode, int pendingBoardMode, bool pageLinked)
{
    const bool whiteboard = boardMode == WhiteBoard || pendingBoardMode == WhiteBoard;
    CoverPageButtons b = {whiteboard, whiteboard, whiteboard, whiteboard};
    if (pageLinked)
        b.registerShown = false;
    else
        b.unregisterShown = false;
    return b;
}

void DrawCoverLine(HDC dc, int clientWidth)
{
    const struct
    {
        int width;
        COLORREF color;
        int y;
    } lines[] = {{4, RGB(98, 128, 94), 0}, {3, RGB(50, 50, 50), 10}};
    for (const auto& line : lines)
    {
        HPEN pen = ::CreatePen(PS_SOLID, line.width, line.color);
        HGDIOBJ old = ::SelectObject(dc, pen);
        ::MoveToEx(dc, 0, line.y, NULL);
        ::LineTo(dc, clientWidth, line.y);
        ::SelectObject(dc, old);
        ::DeleteObject(pen);
    }
}

void DrawButtonBitmap(HDC dc, int id, int x, int y)
{
    HBITMAP bitmap = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
    if (bitmap == NULL)
        return;
    BITMAP info = {};
    ::GetObjectA(bitmap, sizeof info, &info);
    HDC source = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(source, bitmap);
    ::BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    ::SelectObject(source, old);
    ::DeleteDC(source);
    ::DeleteObject(bitmap);
}

HWND CreateCoverButton(HWND parent, int id)
{
    return ::CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), AfxGetInstanceHandle(), NULL);
}

HWND CreateCoverToolTip(HWND owner, const HWND* buttons, const char* const* texts, int count)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    HWND tip =
        ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, NULL, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, owner, NULL, AfxGetInstanceHandle(), NULL);
    if (tip == NULL)
        return NULL;
    for (int i = 0; i < count; ++i)
    {
        TOOLINFOA tool = {};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND;
        tool.hwnd = owner;
        tool.uId = reinterpret_cast<UINT_PTR>(buttons[i]);
        tool.lpszText = const_cast<char*>(texts[i]);
        ::SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    return tip;
}

LPCSTR RegisterCoverClass(const char* name)
{
    HINSTANCE instance = AfxGetInstanceHandle();
    WNDCLASSA wc = {};
    if (!::GetClassInfoA(instance, name, &wc))
    {
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = instance;
        wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
        wc.lpszClassName = name;
        ::RegisterClassA(&wc);
    }
    return name;
}

// ---- the cover window -----------------------------------------------------

CCoverWnd::CCoverWnd(const CoverKind& kind) : m_kind(kind)
{
    for (bool& shown : m_bPageShown)
        shown = true;
}

CCoverWnd::~CCoverWnd()
{
    if (m_hMenu != NULL)
        ::DestroyMenu(m_hMenu);
}

BOOL CCoverWnd::CreateCover(const char* className, DWORD style, CWnd* owner)
{
    // Children are left out of the cover's paint, which copies the whole
    // client area.
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, RegisterCoverClass(className), "", style | WS_CLIPCHILDREN, 0, 0, 0,
                  0, AfxSafeHwnd(owner), NULL))
        return FALSE;
    SetPenServiceProperty(m_hWnd, false);
    // A style with WS_VISIBLE shows the window after its creation.
    ShowWindow(SW_HIDE);
    return TRUE;
}

int CCoverWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    ModifyStyleEx(0, WS_EX_LAYERED);
    m_nTransparency = ReadCoverTransparency();
    ApplyAlpha();
    m_hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_kind.menuResource));
    m_hPopup = m_hMenu != NULL ? ::GetSubMenu(m_hMenu, 0) : NULL;

    HWND buttons[CoverRoleCount];
    const char* tips[CoverRoleCount];
    for (int i = 0; i < m_kind.buttonCount; ++i)
    {
        const CoverButton& b = m_kind.buttons[i];
        buttons[i] = m_hButtons[b.role] = CreateCoverButton(m_hWnd, b.id);
        tips[i] = b.tip;
    }
    m_hToolTip = CreateCoverToolTip(m_hWnd, buttons, tips, m_kind.buttonCount);
    ShowWindow(SW_HIDE);
    return 0;
}

void CCoverWnd::OnDestroy()
{
    m_hToolTip = NULL;
    CWnd::OnDestroy();
}

HWND CCoverWnd::ButtonOfRole(CoverButtonRole role) const
{
    return m_hButtons[role];
}

HWND CCoverWnd::GetButton(int id) const
{
    for (int i = 0; i < m_kind.buttonCount; ++i)
        if (m_kind.buttons[i].id == id)
            return ButtonOfRole(m_kind.buttons[i].role);
    return NULL;
}

CoverButtonRole CCoverWnd::RoleOfCommand(UINT id) const
{
    for (int i = 0; i < m_kind.buttonCount; ++i)
        if (static_cast<UINT>(m_kind.buttons[i].id) == id)
            return m_kind.buttons[i].role;
    for (int role = 0; role < CoverRoleCount; ++role)
        if (m_kind.menuItems[role] != 0 && m_kind.menuItems[role] == id)
            return static_cast<CoverButtonRole>(role);
    return CoverRoleCount;
}

void CCoverWnd::ApplyAlpha()
{
    // A failure leaves the cover as it was; nothing to tell the user.
    if (m_kind.holeKey)
        ::SetLayeredWindowAttributes(m_hWnd, COVER_HOLE_KEY, CoverAlpha(m_nTransparency), LWA_COLORKEY | LWA_ALPHA);
    else
        ::SetLayeredWindowAttributes(m_hWnd, 0, CoverAlpha(m_nTransparency), LWA_ALPHA);
}

void CCoverWnd::ShowPageButton(CoverButtonRole role, bool show)
{
    m_bPageShown[role] = show;
    ::ShowWindow(ButtonOfRole(role), show ? SW_SHOW : SW_HIDE);
}

void CCoverWnd::ShowPageButtons()
{
    const CoverPageButtons b = CoverPageButtonsFor(GetBoardMode(), GetPendingBoardMode(), m_bPageLinked);
    ShowPageButton(CoverRoleRegister, b.registerShown);
    ShowPageButton(CoverRoleUnregister, b.unregisterShown);
    ShowPageButton(CoverRoleNext, b.nextShown);
    ShowPageButton(CoverRolePrevious, b.previousShown);
}

void CCoverWnd::HideCover()
{
    ShowWindow(SW_HIDE);
    m_bShown = false;
    if (ghAnnWnd != NULL)
        RedrawBoard(ghAnnWnd, false);
}

void CCoverWnd::RaiseTopmost()
{
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    m_bShown = true;
}

void CCoverWnd::ShowButtons(bool show)
{
    for (CoverButtonRole role : {CoverRoleClose, CoverRoleSettings, CoverRoleMaximize})
        if (HWND button = ButtonOfRole(role))
            ::ShowWindow(button, show ? SW_SHOW : SW_HIDE);
}

void CCoverWnd::PlaceButtons()
{
    RECT client;
    GetClientRect(&client);
    for (int i = 0; i < m_kind.buttonCount; ++i)
        ::SetWindowPos(ButtonOfRole(m_kind.buttons[i].role), NULL, client.right - m_kind.buttons[i].fromRight,
                       client.bottom - COVER_BUTTON_RISE, COVER_BUTTON_SIZE, COVER_BUTTON_SIZE,
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

void CCoverWnd::PrepareContextMenu()
{
    for (CoverButtonRole role : {CoverRoleRegister, CoverRoleUnregister, CoverRolePrevious, CoverRoleNext})
        ::EnableMenuItem(m_hPopup, m_kind.menuItems[role],
                         MF_BYCOMMAND | (m_bPageShown[role] ? MF_ENABLED : MF_GRAYED));
}

void CCoverWnd::OnRButtonUp(UINT, CPoint point)
{
    if (m_hPopup == NULL)
        return;
    PrepareContextMenu();
    ClientToScreen(&point);
    ::TrackPopupMenu(m_hPopup, TPM_LEFTBUTTON, point.x, point.y, 0, m_hWnd, NULL);
}

void CCoverWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    for (int i = 0; i < m_kind.buttonCount; ++i)
    {
        const CoverButton& b = m_kind.buttons[i];
        if (b.id != static_cast<int>(lpDrawItemStruct->CtlID))
            continue;
        const int face = (lpDrawItemStruct->itemState & ODS_SELECTED) ? b.bitmap + 1 : b.bitmap;
        DrawButtonBitmap(lpDrawItemStruct->hDC, face, lpDrawItemStruct->rcItem.left, lpDrawItemStruct->rcItem.top);
    }
    CWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

BOOL CCoverWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (RoleOfCommand(LOWORD(wParam)))
    {
    case CoverRoleSettings:
        RunSettings();
        break;
    case CoverRoleClose:
        HideCover();
        break;
    case CoverRoleMaximize:
        Maximize();
        break;
    case CoverRoleRegister:
        StorePageCoverState(m_kind.coverFlag, RegisteredRect());
        ShowPageButton(CoverRoleRegister, false);
        ShowPageButton(CoverRoleUnregister, true);
        break;
    case CoverRoleUnregister: {
        const RECT none = {0, 0, 0, 0};
        StorePageCoverState(0, none);
        ShowPageButton(CoverRoleRegister, true);
        ShowPageButton(CoverRoleUnregister, false);
        HideCover();
        break;
    }
    case CoverRoleNext:
        Roles::Controller().ExecuteFunctionByName("NextPage");
        break;
    case CoverRolePrevious:
        Roles::Controller().ExecuteFunctionByName("PreviousPage");
        break;
    default:
        break;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CCoverWnd::EndSettings(int level)
{
    m_nTransparency = CoverTransparencyOfLevel(level);
    ApplyAlpha();
    EnableWindow(TRUE);
    RaiseTopmost();
    Invalidate(TRUE);
}

BOOL CCoverWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_hToolTip != NULL &&
        (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONUP))
        ::SendMessageA(m_hToolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
    return CWnd::PreTranslateMessage(pMsg);
}

void CCoverWnd::ShowByKeyword()
{
    if (m_hWnd == NULL)
        return;
    if (gnCoverFlags & m_kind.coverFlag)
    {
        const CoverRecord record = {gnCoverFlags, grcCoverRect};
        ApplyCoverState(record);
        return;
    }
    m_bPageLinked = false;
    const RECT drawing = {gnBoardLeft, gnBoardTop, gnBoardLeft + gnBoardWidth, gnBoardTop + gnBoardHeight};
    ShowOverArea(GetDisplaySizeInSheet(drawing));
}
