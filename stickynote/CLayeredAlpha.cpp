#include "CLayeredAlpha.h"

CLayeredAlpha::CLayeredAlpha() : m_hUser32(::LoadLibraryA("USER32.dll")) {}

CLayeredAlpha::~CLayeredAlpha()
{
    if (m_hUser32 != NULL)
        ::FreeLibrary(m_hUser32);
}

BOOL CLayeredAlpha::SetOpacity(HWND hWnd, int percent)
{
    if (m_hUser32 == NULL)
        return TRUE;
    typedef BOOL(WINAPI * SetAttributesFn)(HWND, COLORREF, BYTE, DWORD);
    SetAttributesFn setAttributes = reinterpret_cast<SetAttributesFn>(
        reinterpret_cast<void*>(::GetProcAddress(m_hUser32, "SetLayeredWindowAttributes")));
    if (setAttributes == NULL)
        return FALSE;
    if (percent > 100)
        percent = 100;
    if (percent < 0)
        percent = 0;
    return setAttributes(hWnd, 0, static_cast<BYTE>(percent * 255 / 100), LWA_ALPHA);
}
