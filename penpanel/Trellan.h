// Exports of Trellan.dll, the pen input panel library. Every export answers
// 1 for success and 0 for failure. The main program loads the library by file
// name and binds the exports by these undecorated names; the pointer types
// below are what it binds them to.
#pragma once

#include <windows.h>

#define TRELLAN_DLL_NAME "Trellan.dll"

typedef int(WINAPI* PFN_PIP_Attach)(HWND window);
typedef int(WINAPI* PFN_PIP_Detach)(HWND window);
typedef int(WINAPI* PFN_PIP_Show)(HWND window);
typedef int(WINAPI* PFN_PIP_Hide)(HWND window);
typedef int(WINAPI* PFN_PIP_SetOffset)(HWND window, int horizontal, int vertical);
typedef int(WINAPI* PFN_PIP_Clear)();

#ifdef TRELLAN_BUILD
extern "C" {
int WINAPI PIP_Attach(HWND window);
int WINAPI PIP_Detach(HWND window);
int WINAPI PIP_Show(HWND window);
int WINAPI PIP_Hide(HWND window);
int WINAPI PIP_SetOffset(HWND window, int horizontal, int vertical);
int WINAPI PIP_Clear();
}
#endif
