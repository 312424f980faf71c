// Reaches the layered-window functions of the window manager at run time.
// Each call looks its function up by name; a missing library or function is
// reported as a failure (0), so that callers never take a window for
// translucent that is not.
#pragma once

#include <windows.h>

class CLayeredWindowHelperST
{
public:
    CLayeredWindowHelperST();
    virtual ~CLayeredWindowHelperST();
    CLayeredWindowHelperST(const CLayeredWindowHelperST&) = delete;
    CLayeredWindowHelperST& operator=(const CLayeredWindowHelperST&) = delete;

    // Adds WS_EX_LAYERED to the window's extended style; FALSE (nothing
    // changed) without the library or for a window that cannot take it.
    BOOL AddLayeredStyle(HWND hWnd);
    BOOL SetLayeredWindowAttributes(HWND hWnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags);
    // Alpha = min(percent, 100) * 255 / 100, applied with LWA_ALPHA.
    BOOL SetTransparentPercentage(HWND hWnd, BYTE byPercentage);
    BOOL UpdateLayeredWindow(HWND hWnd, HDC hdcDst, POINT* pptDst, SIZE* psize, HDC hdcSrc, POINT* pptSrc,
                             COLORREF crKey, BLENDFUNCTION* pblend, DWORD dwFlags);

protected:
    // Binds another library in place of the window manager's.
    explicit CLayeredWindowHelperST(LPCSTR lpszLibrary);

private:
    HMODULE m_hDll;
};
