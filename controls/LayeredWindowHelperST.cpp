#include "LayeredWindowHelperST.h"

CLayeredWindowHelperST::CLayeredWindowHelperST() : CLayeredWindowHelperST("USER32.dll") {}

CLayeredWindowHelperST::CLayeredWindowHelperST(LPCSTR lpszLibrary) : m_hDll(::LoadLibraryA(lpszLibrary)) {}

CLayeredWindowHelperST::~CLayeredWindowHelperST()
{
    if (m_hDll != NULL)
        ::FreeLibrary(m_hDll);
    m_hDll = NULL;
}

BOOL CLayeredWindowHelperST::AddLayeredStyle(HWND hWnd)
{
    if (m_hDll == NULL || !::IsWindow(hWnd))
        return FALSE;
    LONG_PTR style = ::GetWindowLongPtrA(hWnd, GWL_EXSTYLE);
    ::SetWindowLongPtrA(hWnd, GWL_EXSTYLE, style | WS_EX_LAYERED);
    return (::GetWindowLongPtrA(hWnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}

BOOL CLayeredWindowHelperST::SetLayeredWindowAttributes(HWND hWnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags)
{
    if (m_hDll == NULL)
        return FALSE;
    typedef BOOL(WINAPI * Fn)(HWND, COLORREF, BYTE, DWORD);
    Fn fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(m_hDll, "SetLayeredWindowAttributes")));
    return fn != NULL ? fn(hWnd, crKey, bAlpha, dwFlags) : FALSE;
}

BOOL CLayeredWindowHelperST::SetTransparentPercentage(HWND hWnd, BYTE byPercentage)
{
    unsigned percent = byPercentage > 100 ? 100 : byPercentage;
    return SetLayeredWindowAttributes(hWnd, 0, (BYTE)(percent * 255 / 100), LWA_ALPHA);
}

BOOL CLayeredWindowHelperST::UpdateLayeredWindow(HWND hWnd, HDC hdcDst, POINT* pptDst, SIZE* psize, HDC hdcSrc,
                                                 POINT* pptSrc, COLORREF crKey, BLENDFUNCTION* pblend, DWORD dwFlags)
{
    if (m_hDll == NULL)
        return FALSE;
    typedef BOOL(WINAPI * Fn)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);
    Fn fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(m_hDll, "UpdateLayeredWindow")));
    return fn != NULL ? fn(hWnd, hdcDst, pptDst, psize, hdcSrc, pptSrc, crKey, pblend, dwFlags) : FALSE;
}
