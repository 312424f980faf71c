#include "ThemeHelperST.h"

CThemeHelperST::CThemeHelperST() : CThemeHelperST("UxTheme.dll") {}

CThemeHelperST::CThemeHelperST(LPCSTR lpszLibrary) : m_hDll(::LoadLibraryA(lpszLibrary)) {}

CThemeHelperST::~CThemeHelperST()
{
    if (m_hDll != NULL)
        ::FreeLibrary(m_hDll);
    m_hDll = NULL;
}

FARPROC CThemeHelperST::Lookup(LPCSTR lpszName) const
{
    return m_hDll != NULL ? ::GetProcAddress(m_hDll, lpszName) : NULL;
}

HTHEME CThemeHelperST::OpenThemeData(HWND hWnd, LPCWSTR pszClassList)
{
    typedef HTHEME(WINAPI * Fn)(HWND, LPCWSTR);
    Fn fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(Lookup("OpenThemeData")));
    return fn != NULL ? fn(hWnd, pszClassList) : NULL;
}

HRESULT CThemeHelperST::CloseThemeData(HTHEME hTheme)
{
    typedef HRESULT(WINAPI * Fn)(HTHEME);
    Fn fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(Lookup("CloseThemeData")));
    return fn != NULL ? fn(hTheme) : E_FAIL;
}

HRESULT CThemeHelperST::DrawThemeBackground(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pRect,
                                            const RECT* pClipRect)
{
    typedef HRESULT(WINAPI * Fn)(HTHEME, HDC, int, int, const RECT*, const RECT*);
    Fn fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(Lookup("DrawThemeBackground")));
    return fn != NULL ? fn(hTheme, hdc, iPartId, iStateId, pRect, pClipRect) : E_FAIL;
}

BOOL CThemeHelperST::IsAppThemed()
{
    typedef BOOL(WINAPI * Fn)();
    Fn fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(Lookup("IsAppThemed")));
    return fn != NULL ? fn() : FALSE;
}
