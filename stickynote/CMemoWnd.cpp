#include "CMemoWnd.h"

#include "CMemoApp.h"
#include "CMemoSettingDlg.h"
#include "MemoFiles.h"
#include "MemoMessages.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CMemoWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_NCHITTEST()
    ON_WM_LBUTTONDOWN()
    ON_WM_NCRBUTTONDOWN()
    ON_WM_NCRBUTTONUP()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_GETMINMAXINFO()
    ON_COMMAND(MEMO_CMD_LOAD, OnLoad)
    ON_COMMAND(ID_MEMO_EDIT, OnEdit)
    ON_COMMAND(ID_MEMO_SETTING, OnSetting)
    ON_COMMAND(ID_MEMO_HIDE, OnHide)
    ON_COMMAND(ID_MEMO_DELETE, OnDelete)
END_MESSAGE_MAP()

namespace {

// The page that holds a memo's strokes.
const int kMemoPage = 1;

int ReadInt(const char* section, const char* key, int defaultValue, const char* file)
{
    return static_cast<int>(::GetPrivateProfileIntA(section, key, defaultValue, file));
}

bool Within(LONG v, LONG low, LONG high)
{
    return v >= low && v <= high;
}

} // namespace

LRESULT MemoHitTest(const RECT& w, POINT p, BOOL mini)
{
    if (mini && (w.right - w.left < 32 || w.bottom - w.top < 32))
        return HTCAPTION;
    const int e = 8;
    const bool left = Within(p.x, w.left, w.left + e), right = Within(p.x, w.right - e, w.right);
    const bool top = Within(p.y, w.top, w.top + e), bottom = Within(p.y, w.bottom - e, w.bottom);
    const bool midX = Within(p.x, w.left + e, w.right - e), midY = Within(p.y, w.top + e, w.bottom - e);
    if (left && top)
        return HTTOPLEFT;
    if (left && bottom)
        return HTBOTTOMLEFT;
    if (right && top)
        return HTTOPRIGHT;
    if (right && bottom)
        return HTBOTTOMRIGHT;
    if (midX && top)
        return HTTOP;
    if (midX && bottom)
        return HTBOTTOM;
    if (left && midY)
        return HTLEFT;
    if (right && midY)
        return HTRIGHT;
    return HTCAPTION;
}

COLORREF GetMemoFillColor(BOOL mono, COLORREF backColor)
{
    if (mono || (backColor & 0xFF000000) != 0)
        return GetMemoMonoBackColor();
    return backColor;
}

CMemoWnd::CMemoWnd()
    : m_pNext(NULL), m_nTrancePercent(0), m_crBackColor(GetMemoMonoBackColor()), m_nTopMost(0), m_nMono(0), m_nMini(0),
      m_nPage(0), m_bDeleted(FALSE)
{
}

CMemoWnd::~CMemoWnd()
{
    if (m_hWnd != NULL)
        DestroyWindow();
}

BOOL CMemoWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pOwner)
{
    static LPCSTR className = NULL;
    if (className == NULL)
        className = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(NULL, IDC_ARROW), NULL, NULL);
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, className, "", dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, AfxSafeHwnd(pOwner), NULL);
}

void CMemoWnd::SetHandOverPlace(const RECT& inkRect, int page)
{
    m_rcInk = inkRect;
    m_nPage = page;
}

int CMemoWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pInk = std::make_unique<CMemoInk>();
    ModifyStyleEx(0, WS_EX_LAYERED);
    return 0;
}

void CMemoWnd::OnDestroy()
{
    CWnd::OnDestroy();
    if (!m_bDeleted)
        SavePositions();
    m_pInk.reset();
}

void CMemoWnd::OnLoad()
{
    m_nPage = kMemoPage;
    if (m_pInk != NULL && HasMemo())
    {
        ReadMemoFile(*m_pInk, m_nPage, m_strMemoPath);
        RECT drawn;
        const CMemoInkPage* page = m_pInk->FindPage(m_nPage);
        if (page != NULL && GetDrawnInkRect(*page, drawn))
            m_rcInk = drawn;
    }
    LoadSettings();
    ShowTransparency(m_nTrancePercent);
    ApplyPosition(m_nTopMost);
    if (m_nMini)
    {
        HDC dc = ::GetDC(m_hWnd);
        UpdateMiniSize(dc);
        ::ReleaseDC(m_hWnd, dc);
    }
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Default();
}

void CMemoWnd::LoadSettings()
{
    if (!HasMemo())
        return;
    m_strSettingsPath = GetMemoSettingsPath(m_strMemoPath);
    const char* ini = m_strSettingsPath;
    m_crBackColor = static_cast<COLORREF>(ReadInt("Setting", "BackColor", GetMemoMonoBackColor(), ini));
    m_nTrancePercent = ReadInt("Setting", "TrancePercent", 0, ini);
    m_nTopMost = ReadInt("Setting", "TopMost", 0, ini);
    m_nMono = ReadInt("Setting", "Mono", 0, ini);
    m_nMini = ReadInt("Setting", "Mini", 0, ini);
    char title[MAX_PATH] = "";
    ::GetPrivateProfileStringA("Setting", "Title", GetDefaultMemoTitle(GetMemoBaseName(m_strMemoPath)), title,
                               sizeof title, ini);
    m_strTitle = title;

    int x = ReadInt("Pos", "x", 0, ini);
    int y = ReadInt("Pos", "y", 0, ini);
    int width = ReadInt("Pos", "Width", 0, ini);
    int height = ReadInt("Pos", "Height", 0, ini);
    if (x < 0)
    {
        x = 0;
        WriteInt("Pos", "x", 0);
    }
    if (y < 0)
    {
        y = 0;
        WriteInt("Pos", "y", 0);
    }
    if (width <= 0 || height <= 0)
    {
        RECT work;
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        MemoPlacement place = GetDefaultMemoPlacement(m_rcInk, work, width, height);
        x = place.x;
        y = place.y;
        width = place.width;
        height = place.height;
    }
    m_rcNormal.SetRect(x, y, width, height);
    m_rcMini.SetRect(ReadInt("Mini", "x", 0, ini), ReadInt("Mini", "y", 0, ini), ReadInt("Mini", "Width", 0, ini),
                     ReadInt("Mini", "Height", 0, ini));
}

void CMemoWnd::ApplyPosition(BOOL bTopMost)
{
    const CRect& r = CurrentForm();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, r.left, r.top, r.right, r.bottom, SWP_SHOWWINDOW);
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, r.left, r.top, r.right, r.bottom, SWP_SHOWWINDOW);
    ::SetWindowPos(m_hWnd, bTopMost ? HWND_TOPMOST : HWND_TOP, r.left, r.top, r.right, r.bottom, SWP_SHOWWINDOW);
    ShowWindow(SW_SHOW);
}

void CMemoWnd::UpdateMiniSize(HDC hDC)
{
    SIZE extent = {0, 0};
    ::GetTextExtentPoint32A(hDC, m_strTitle, m_strTitle.GetLength(), &extent);
    if (m_rcMini.left == 0 && m_rcMini.top == 0 && m_rcMini.right == 0 && m_rcMini.bottom == 0)
    {
        m_rcMini.SetRect(m_rcNormal.left, m_rcNormal.top, extent.cx + 10, extent.cy + 10);
    }
    else if (m_rcMini.left != 0 && m_rcMini.top != 0)
    {
        m_rcMini.right = extent.cx + 10;
        m_rcMini.bottom = extent.cy + 10;
    }
    CRect mini = m_rcMini;
    MoveWindow(mini.left, mini.top, mini.right, mini.bottom, TRUE);
}

void CMemoWnd::WriteInt(const char* section, const char* key, int value)
{
    CString text;
    text.Format("%d", value);
    ::WritePrivateProfileStringA(section, key, text, m_strSettingsPath);
}

void CMemoWnd::SaveSettings()
{
    if (!HasMemo() || m_bDeleted || m_strSettingsPath.IsEmpty())
        return;
    WriteInt("Setting", "TopMost", m_nTopMost);
    WriteInt("Setting", "TrancePercent", m_nTrancePercent);
    WriteInt("Setting", "BackColor", static_cast<int>(m_crBackColor));
    WriteInt("Setting", "Mono", m_nMono);
    ::WritePrivateProfileStringA("Setting", "Title", m_strTitle, m_strSettingsPath);
}

void CMemoWnd::SavePositions()
{
    if (!HasMemo() || m_bDeleted || m_strSettingsPath.IsEmpty())
        return;
    WriteInt("Pos", "x", m_rcNormal.left);
    WriteInt("Pos", "y", m_rcNormal.top);
    WriteInt("Pos", "Width", m_rcNormal.right);
    WriteInt("Pos", "Height", m_rcNormal.bottom);
    WriteInt("Setting", "Mini", m_nMini);
    WriteInt("Mini", "x", m_rcMini.left);
    WriteInt("Mini", "y", m_rcMini.top);
    WriteInt("Mini", "Width", m_rcMini.right);
    WriteInt("Mini", "Height", m_rcMini.bottom);
}

void CMemoWnd::SaveMono(int value)
{
    if (!HasMemo() || m_bDeleted)
        return;
    if (m_strSettingsPath.IsEmpty())
        m_strSettingsPath = GetMemoSettingsPath(m_strMemoPath);
    WriteInt("Setting", "Mono", value);
}

BOOL CMemoWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    HBRUSH brush = ::CreateSolidBrush(GetMemoFillColor(m_nMono, m_crBackColor));
    ::FillRect(pDC->GetSafeHdc(), &client, brush);
    ::DeleteObject(brush);
    return TRUE;
}

void CMemoWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if (m_nMini)
    {
        ::SetBkMode(dc, TRANSPARENT);
        ::TextOutA(dc, 5, 5, m_strTitle, m_strTitle.GetLength());
    }
    else if (m_pInk != NULL)
    {
        CRect destination;
        GetClientRect(&destination);
        CRect source = m_rcInk;
        source.InflateRect(15, 15);
        const CMemoInkPage* page = m_pInk->FindPage(kMemoPage);
        if (page != NULL)
        {
            for (const auto& stroke : page->strokes)
            {
                stroke->mono = m_nMono != 0;
                DrawMemoStroke(dc, *stroke, destination, source);
            }
        }
    }
    ::EndPaint(m_hWnd, &ps);
}

void CMemoWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CMemoWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CWnd::OnWindowPosChanged(lpwndpos);
    CRect r;
    GetWindowRect(&r);
    CRect& form = m_nMini ? m_rcMini : m_rcNormal;
    form.SetRect(r.left, r.top, r.Width(), r.Height());
}

LRESULT CMemoWnd::OnNcHitTest(CPoint point)
{
    CRect r;
    GetWindowRect(&r);
    return MemoHitTest(r, point, m_nMini);
}

void CMemoWnd::OnLButtonDown(UINT, CPoint point)
{
    // The whole window drags like a caption.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CMemoWnd::OnNcRButtonDown(UINT, CPoint) {}

void CMemoWnd::OnNcRButtonUp(UINT, CPoint point)
{
    HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MEMO_MENU));
    if (menu != NULL)
    {
        ::TrackPopupMenu(::GetSubMenu(menu, 0), TPM_LEFTALIGN, point.x, point.y, 0, m_hWnd, NULL);
        ::DestroyMenu(menu);
    }
    Default();
}

void CMemoWnd::ToggleMini()
{
    m_nMini = !m_nMini;
    if (m_nMini)
    {
        HDC dc = ::GetDC(m_hWnd);
        UpdateMiniSize(dc);
        ::ReleaseDC(m_hWnd, dc);
    }
    else
    {
        CRect normal = m_rcNormal;
        MoveWindow(normal.left, normal.top, normal.right, normal.bottom, TRUE);
    }
    Invalidate(TRUE);
}

void CMemoWnd::OnNcLButtonDblClk(UINT, CPoint)
{
    ToggleMini();
    Default();
}

void CMemoWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    lpMMI->ptMinTrackSize.x = 50;
    lpMMI->ptMinTrackSize.y = 16;
}

BOOL CMemoWnd::CopyToClipboard()
{
    if (m_pInk == NULL || GetMemoClipFormat() == 0)
        return FALSE;
    std::vector<uint8_t> blob = BuildMemoClipboardBlob(*m_pInk, kMemoPage);
    if (blob.empty())
        return FALSE;
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, blob.size());
    if (memory == NULL)
        return FALSE;
    void* p = ::GlobalLock(memory);
    if (p == NULL)
    {
        ::GlobalFree(memory);
        return FALSE;
    }
    memcpy(p, blob.data(), blob.size());
    ::GlobalUnlock(memory);
    if (!::OpenClipboard(::GetWindow(m_hWnd, GW_OWNER)))
    {
        ::GlobalFree(memory);
        return FALSE;
    }
    ::EmptyClipboard();
    BOOL put = ::SetClipboardData(GetMemoClipFormat(), memory) != NULL;
    if (!put)
        ::GlobalFree(memory);
    ::CloseClipboard();
    return put;
}

void CMemoWnd::OnEdit()
{
    // The board needs a moment before it takes the paste.
    ::Sleep(200);
    if (CopyToClipboard())
    {
        // Only after a copy: otherwise the board would paste what was there before.
        HWND board = ::FindWindowA("VextrumAnnClass", NULL);
        if (board != NULL)
            ::PostMessageA(board, WM_ANN_NOTE_PASTE, 0, 0);
    }
    Default();
}

void CMemoWnd::ShowTransparency(int trancePercent)
{
    int opacity = static_cast<BYTE>(100 - trancePercent);
    m_alpha.SetOpacity(m_hWnd, opacity > 100 ? 100 : opacity);
}

void CMemoWnd::OnSetting()
{
    CMemoSettingDlg dlg(this);
    dlg.m_nTopMost = m_nTopMost;
    dlg.m_nMono = m_nMono;
    dlg.m_strTitle = m_strTitle;
    dlg.m_nTrancePercent = m_nTrancePercent;
    dlg.m_crBackColor = m_crBackColor;
    if (dlg.DoModal() == IDOK)
    {
        m_nTopMost = dlg.m_nTopMost;
        ApplyPosition(m_nTopMost);
        m_nTrancePercent = dlg.m_nTrancePercent;
        m_crBackColor = dlg.m_crBackColor;
        m_nMono = dlg.m_nMono;
        m_strTitle = dlg.m_strTitle;
        ShowTransparency(m_nTrancePercent);
        if (m_nMini)
        {
            HDC dc = ::GetDC(m_hWnd);
            UpdateMiniSize(dc);
            ::ReleaseDC(m_hWnd, dc);
        }
        SaveSettings();
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    Default();
}

void CMemoWnd::OnHide()
{
    SavePositions();
    PostMessage(WM_CLOSE);
    Default();
}

void CMemoWnd::OnDelete()
{
    if (HasMemo() && ::MessageBoxA(m_hWnd, "メモを削除します。\n\nよろしいですか?", "メモの削除",
                                   MB_OKCANCEL | MB_ICONWARNING) == IDOK)
    {
        m_bDeleted = TRUE;
        CString settings = GetMemoSettingsPath(m_strMemoPath);
        ::SetFileAttributesA(settings, FILE_ATTRIBUTE_NORMAL);
        ::SetFileAttributesA(m_strMemoPath, FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileA(settings);
        ::DeleteFileA(m_strMemoPath);
        PostMessage(WM_CLOSE);
    }
    Default();
}
