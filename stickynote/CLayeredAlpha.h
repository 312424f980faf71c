// Sets a layered window's opacity through SetLayeredWindowAttributes, looked
// up by name: systems without it leave the window opaque.
#pragma once

#include <windows.h>

class CLayeredAlpha
{
public:
    CLayeredAlpha();
    ~CLayeredAlpha();
    CLayeredAlpha(const CLayeredAlpha&) = delete;
    CLayeredAlpha& operator=(const CLayeredAlpha&) = delete;

    // percent above 100 counts as 100. Without the library nothing is done
    // and TRUE answered; without the function, FALSE.
    BOOL SetOpacity(HWND hWnd, int percent);

private:
    HMODULE m_hUser32;
};
