#include "SplashWnd.h"

namespace {

UINT gnSplashBitmapId = 0;
BOOL gbSplashEnabled = FALSE;
CSplashWnd* gpSplashWnd = NULL;

enum
{
    SPLASH_TIMER = 1
};

} // namespace

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CSplashWnd::CSplashWnd() {}

CSplashWnd::~CSplashWnd()
{
    if (gpSplashWnd == this)
        gpSplashWnd = NULL;
}

CSplashWnd* CSplashWnd::GetCurrent()
{
    return gpSplashWnd;
}

BOOL CSplashWnd::Create(CWnd* pParentWnd)
{
    if (!m_bitmap.LoadBitmap(gnSplashBitmapId))
        return FALSE;
    BITMAP bm = {};
    m_bitmap.GetBitmap(&bm);
    LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_ARROW));
    return CreateEx(0, cls, NULL, WS_POPUP | WS_VISIBLE, 0, 0, bm.bmWidth, bm.bmHeight, AfxSafeHwnd(pParentWnd), NULL);
}

int CSplashWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CenterWindow();
    SetTimer(SPLASH_TIMER, SPLASH_SHOW_MS);
    return 0;
}

void CSplashWnd::OnPaint()
{
    CPaintDC dc(this);
    CDC memDC;
    if (!memDC.CreateCompatibleDC(&dc))
        return;
    BITMAP bm = {};
    m_bitmap.GetBitmap(&bm);
    CBitmap* old = memDC.SelectObject(&m_bitmap);
    dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &memDC, 0, 0, SRCCOPY);
    memDC.SelectObject(old);
}

void CSplashWnd::OnTimer(UINT_PTR)
{
    KillTimer(SPLASH_TIMER);
    DestroyWindow();
    // This object is gone now: only globals from here on.
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != NULL && pMain->m_hWnd != NULL)
        pMain->UpdateWindow();
}

void CSplashWnd::PostNcDestroy()
{
    delete this;
}

void SetSplashBitmapId(UINT id)
{
    gnSplashBitmapId = id;
}

void EnableSplashWindow(BOOL enable)
{
    gbSplashEnabled = enable;
}

void ShowSplashWindow(CWnd* pParentWnd)
{
    if (!gbSplashEnabled || gpSplashWnd != NULL)
        return;
    gpSplashWnd = new CSplashWnd;
    if (!gpSplashWnd->Create(pParentWnd))
    {
        // A window that died while being made deleted its object already (the
        // destructor cleared the pointer); without one the object is ours.
        delete gpSplashWnd;
        gpSplashWnd = NULL;
        return;
    }
    gpSplashWnd->UpdateWindow();
}
