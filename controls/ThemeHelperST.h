// Reaches the visual-styles library at run time, so that the program still
// starts where it is missing. Each call looks its function up by name and
// answers a fixed fallback when the library or the function is not there.
#pragma once

#include <windows.h>
#include <uxtheme.h>

class CThemeHelperST
{
public:
    CThemeHelperST();
    virtual ~CThemeHelperST();
    CThemeHelperST(const CThemeHelperST&) = delete;
    CThemeHelperST& operator=(const CThemeHelperST&) = delete;

    // NULL (no theme) when missing.
    HTHEME OpenThemeData(HWND hWnd, LPCWSTR pszClassList);
    // E_FAIL when missing.
    HRESULT CloseThemeData(HTHEME hTheme);
    // E_FAIL (nothing drawn) when missing.
    HRESULT DrawThemeBackground(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pRect,
                                const RECT* pClipRect);
    // FALSE (not themed) when missing.
    BOOL IsAppThemed();

protected:
    // Binds another library in place of the visual-styles library.
    explicit CThemeHelperST(LPCSTR lpszLibrary);

private:
    FARPROC Lookup(LPCSTR lpszName) const;
    HMODULE m_hDll;
};
