// A visual-styles library for the button tests: it claims that the
// application is themed, paints each button state in a colour of its own and
// notes what it was asked.
#include <windows.h>

namespace {
int gLastPart = 0;
int gLastState = 0;
int gOpen = 0;
int gClosed = 0;
} // namespace

extern "C" {

__declspec(dllexport) COLORREF FakeThemeStateColour(int state)
{
    return RGB(0, 40 * state, 200);
}

__declspec(dllexport) void FakeThemeLog(int* part, int* state, int* opened, int* closed)
{
    *part = gLastPart;
    *state = gLastState;
    *opened = gOpen;
    *closed = gClosed;
}

__declspec(dllexport) BOOL WINAPI IsAppThemed()
{
    return TRUE;
}

__declspec(dllexport) HANDLE WINAPI OpenThemeData(HWND, LPCWSTR classList)
{
    if (classList == NULL || lstrcmpiW(classList, L"BUTTON") != 0)
        return NULL;
    ++gOpen;
    return (HANDLE)(INT_PTR)0x7E57;
}

__declspec(dllexport) HRESULT WINAPI CloseThemeData(HANDLE theme)
{
    if (theme != (HANDLE)(INT_PTR)0x7E57)
        return E_HANDLE;
    ++gClosed;
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI
    DrawThemeBackground(HANDLE theme, HDC hdc, int part, int state, const RECT* rect, const RECT*)
{
    if (theme != (HANDLE)(INT_PTR)0x7E57 || rect == NULL)
        return E_HANDLE;
    gLastPart = part;
    gLastState = state;
    HBRUSH brush = ::CreateSolidBrush(FakeThemeStateColour(state));
    ::FillRect(hdc, rect, brush);
    ::DeleteObject(brush);
    return S_OK;
}

} // extern "C"
