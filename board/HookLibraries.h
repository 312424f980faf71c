// The keyboard-hook library Brasket.dll and the mouse-hook library
// Clemmor.dll of the suite, bound by name at start-up; the program does not
// start without them.
#pragma once


#include <windows.h>

// After SetKeyHook or SetFunctionKeyHook the library posts every key of
// interest to the window given to InitKeyHook.
typedef BOOL(WINAPI* PFN_InitKeyHook)(HWND target, HINSTANCE instance);
typedef void(WINAPI* PFN_ExitKeyHook)(void);
typedef BOOL(WINAPI* PFN_SetKeyHook)(void);
typedef BOOL(WINAPI* PFN_SetKeySelectHook)(int virtualKey);
typedef BOOL(WINAPI* PFN_SetFunctionKeyHook)(void);
typedef BOOL(WINAPI* PFN_ReSetKeyHook)(int);
typedef BOOL(WINAPI* PFN_LoadKeyInfo)(const char* path);
typedef void(WINAPI* PFN_SetKeyCodeFlg)(int);
typedef int(WINAPI* PFN_GetKeyCodeFlg)(void);

typedef BOOL(WINAPI* PFN_InitMouseHook)(HWND target, HINSTANCE instance);
typedef void(WINAPI* PFN_ExitMouseHook)(void);
typedef BOOL(WINAPI* PFN_SetMouseHook)(void);
typedef BOOL(WINAPI* PFN_SetMouseSelectHook)(int);
typedef BOOL(WINAPI* PFN_ReSetMouseHook)(void);

// X(name, text of the message shown when the entry point is missing), in
// binding order.
#define VX_KEY_HOOK_ENTRIES(X)                                                                                         \
    X(InitKeyHook, "Cannot find InitKeyHook(Brasket.dll) function.")                                                   \
    X(ExitKeyHook, "Cannot find ExitKeyHook(Brasket.dll) function.")                                                   \
    X(SetKeyHook, "Cannot find SetKeyHook(Brasket.dll) function.")                                                     \
    X(SetKeySelectHook, "Cannot find SetKeySelectHook(Brasket.dll) function.")                                         \
    X(SetFunctionKeyHook, "Cannot find SetFunctionKeyHook(Brasket.dll) function.")                                     \
    X(ReSetKeyHook, "Cannot find ReSetKeyHook(Brasket.dll) function.")                                                 \
    X(LoadKeyInfo, "Cannot find lpfnLoadKeyInfo(Brasket.dll) function.")                                               \
    X(SetKeyCodeFlg, "Cannot find lpfnSetKeyCodeFlg(Brasket.dll) function.")                                           \
    X(GetKeyCodeFlg, "Cannot find lpfnGetKeyCodeFlg(Brasket.dll) function.")
#define VX_MOUSE_HOOK_ENTRIES(X)                                                                                       \
    X(InitMouseHook, "Cannot find InitMouseHook(Clemmor.dll) function.")                                               \
    X(ExitMouseHook, "Cannot find ExitMouseHook(Clemmor.dll) function.")                                               \
    X(SetMouseHook, "Cannot find SetMouseHook(Clemmor.dll) function.")                                                 \
    X(SetMouseSelectHook, "Cannot find SetMouseSelectHook(Clemmor.dll) function.")                                     \
    X(ReSetMouseHook, "Cannot find ReSetMouseHook(Clemmor.dll) function.")

#define VX_DECLARE_HOOK_POINTER(name, text) extern PFN_##name lpfn##name;
VX_KEY_HOOK_ENTRIES(VX_DECLARE_HOOK_POINTER)
VX_MOUSE_HOOK_ENTRIES(VX_DECLARE_HOOK_POINTER)
#undef VX_DECLARE_HOOK_POINTER

extern HMODULE ghKeyboardHookLibrary;
extern HMODULE ghPointerHookLibrary;

// Non-zero when the keyboard-hook or the mouse-hook library and all its entry
// points were bound; 0 after one message naming the first thing missing.
int LoadKeyboardHookLibrary();
int LoadPointerHookLibrary();
// The library's exit function, then the library is let go.
void FreeKeyboardHookLibrary();
void FreePointerHookLibrary();

// The wrappers call only entry points that are bound. Each library's Init
// runs once, on its first installation, with the board window (again when
// the board window is a new one).

// The mouse hook off; the key hook off as well when n is non-zero, or when
// n is 0 and the function-key watch ([Hook] FunctionKey) is off.
void ResetInputHooks(int n);
// Both libraries posting to the board.
void InstallInputHooks();
void InstallPointerHook();
void ResetPointerHook();
// Only the key that triggers a capture (F1..F12) is posted.
void SetKeySelectHookMode(int virtualKey);
// The hot keys posted to the board, the key-assignment file handed to the
// library when the function-key watch is on.
void InstallFunctionKeyWatch();
void CallLoadKeyInfo(const char* path);
void CallSetKeyCodeFlg(int flag);
