#include "BitmapCtrl.h"

BEGIN_MESSAGE_MAP(CBitmapCtrl, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CBitmapCtrl::CBitmapCtrl() : m_nWidth(0), m_nHeight(0), m_hBitmap(NULL) {}

CBitmapCtrl::~CBitmapCtrl()
{
    DeleteBitmap();
}

BOOL CBitmapCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd)
{
    LPCSTR lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW));
    return CreateEx(0, lpszClass, NULL, dwStyle, rect, pParentWnd, 0);
}

void CBitmapCtrl::DeleteBitmap()
{
    if (m_hBitmap != NULL)
        ::DeleteObject(m_hBitmap);
    m_hBitmap = NULL;
    m_nWidth = m_nHeight = 0;
}

void CBitmapCtrl::SetBitmap(HBITMAP hBitmap)
{
    if (hBitmap == NULL)
        return;
    if (hBitmap != m_hBitmap)
        DeleteBitmap();
    m_hBitmap = hBitmap;
    BITMAP bm = {};
    ::GetObjectA(hBitmap, sizeof(bm), &bm);
    m_nWidth = bm.bmWidth;
    m_nHeight = bm.bmHeight;
    if (m_hWnd != NULL)
        Invalidate(TRUE);
}

BOOL CBitmapCtrl::LoadBitmapFile(LPCSTR lpszPath)
{
    DeleteBitmap();
    HBITMAP hBitmap = (HBITMAP)::LoadImageA(NULL, lpszPath, IMAGE_BITMAP, 0, 0,
                                            LR_CREATEDIBSECTION | LR_DEFAULTSIZE | LR_LOADFROMFILE);
    if (hBitmap == NULL)
    {
        if (m_hWnd != NULL)
            Invalidate(TRUE);
        return FALSE;
    }
    SetBitmap(hBitmap);
    return TRUE;
}

void CBitmapCtrl::OnPaint()
{
    CPaintDC dc(this);
    if (m_hBitmap == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    CDC mem;
    if (!mem.CreateCompatibleDC(&dc))
        return;
    HGDIOBJ hOld = mem.SelectObject((HGDIOBJ)m_hBitmap);
    dc.StretchBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, m_nWidth, m_nHeight, SRCCOPY);
    mem.SelectObject(hOld);
}
