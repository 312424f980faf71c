#include "HookLibraries.h"

#include "KeyAssignFile.h"
#include "LibraryBinding.h"
#include "PageDrawing.h"
#include "SectionLoaders.h"
#include "VxFramework.h"

#define VX_DEFINE_HOOK_POINTER(name, text) PFN_##name lpfn##name = NULL;
VX_KEY_HOOK_ENTRIES(VX_DEFINE_HOOK_POINTER)
VX_MOUSE_HOOK_ENTRIES(VX_DEFINE_HOOK_POINTER)
#undef VX_DEFINE_HOOK_POINTER

HMODULE ghKeyboardHookLibrary = NULL;
HMODULE ghPointerHookLibrary = NULL;

namespace {

// The board window each library's Init was given; NULL until it ran.
HWND ghKeyHookTarget = NULL;
HWND ghMouseHookTarget = NULL;

bool InitKeyHookOnce()
{
    if (ghKeyHookTarget != NULL && ghKeyHookTarget == ghAnnWnd)
        return true;
    if (lpfnInitKeyHook == NULL || ghAnnWnd == NULL || !lpfnInitKeyHook(ghAnnWnd, AfxGetInstanceHandle()))
        return false;
    ghKeyHookTarget = ghAnnWnd;
    return true;
}

bool InitMouseHookOnce()
{
    if (ghMouseHookTarget != NULL && ghMouseHookTarget == ghAnnWnd)
        return true;
    if (lpfnInitMouseHook == NULL || ghAnnWnd == NULL || !lpfnInitMouseHook(ghAnnWnd, AfxGetInstanceHandle()))
        return false;
    ghMouseHookTarget = ghAnnWnd;
    return true;
}

} // namespace

#define VX_CLEAR_HOOK_POINTER(name, text) lpfn##name = NULL;
#define VX_BIND_HOOK_POINTER(module, name, text)                                                                       \
    if (!BindProc(module, #name, lpfn##name))                                                                          \
    {                                                                                                                  \
        AfxMessageBox(text);                                                                                           \
        return 0;                                                                                                      \
    }
#define VX_BIND_KEY_POINTER(name, text) VX_BIND_HOOK_POINTER(ghKeyboardHookLibrary, name, text)
#define VX_BIND_MOUSE_POINTER(name, text) VX_BIND_HOOK_POINTER(ghPointerHookLibrary, name, text)

int LoadKeyboardHookLibrary()
{
    FreeKeyboardHookLibrary();
    ghKeyboardHookLibrary = LoadProgramLibrary("BRASKET.DLL");
    if (ghKeyboardHookLibrary == NULL)
    {
        AfxMessageBox("Cannot find Brasket.dll module file.");
        return 0;
    }
    VX_KEY_HOOK_ENTRIES(VX_BIND_KEY_POINTER)
    return 1;
}

int LoadPointerHookLibrary()
{
    FreePointerHookLibrary();
    ghPointerHookLibrary = LoadProgramLibrary("Clemmor.dll");
    if (ghPointerHookLibrary == NULL)
    {
        AfxMessageBox("Cannot find Clemmor.dll module file.");
        return 0;
    }
    VX_MOUSE_HOOK_ENTRIES(VX_BIND_MOUSE_POINTER)
    return 1;
}

void FreeKeyboardHookLibrary()
{
    if (ghKeyboardHookLibrary != NULL)
    {
        if (lpfnExitKeyHook != NULL)
            lpfnExitKeyHook();
        ::FreeLibrary(ghKeyboardHookLibrary);
        ghKeyboardHookLibrary = NULL;
    }
    VX_KEY_HOOK_ENTRIES(VX_CLEAR_HOOK_POINTER)
    ghKeyHookTarget = NULL;
}

void FreePointerHookLibrary()
{
    if (ghPointerHookLibrary != NULL)
    {
        if (lpfnExitMouseHook != NULL)
            lpfnExitMouseHook();
        ::FreeLibrary(ghPointerHookLibrary);
        ghPointerHookLibrary = NULL;
    }
    VX_MOUSE_HOOK_ENTRIES(VX_CLEAR_HOOK_POINTER)
    ghMouseHookTarget = NULL;
}

void ResetPointerHook()
{
    if (lpfnReSetMouseHook != NULL)
        lpfnReSetMouseHook();
}

void InstallPointerHook()
{
    ResetPointerHook();
    if (InitMouseHookOnce() && lpfnSetMouseHook != NULL)
        lpfnSetMouseHook();
}

void ResetInputHooks(int n)
{
    ResetPointerHook();
    if ((n != 0 || !gnFunctionKeyHook) && lpfnReSetKeyHook != NULL)
        lpfnReSetKeyHook(n);
}

void InstallInputHooks()
{
    ResetInputHooks(1);
    if (InitKeyHookOnce() && lpfnSetKeyHook != NULL)
        lpfnSetKeyHook();
    InstallPointerHook();
}

void SetKeySelectHookMode(int virtualKey)
{
    ResetInputHooks(1);
    if (InitKeyHookOnce() && lpfnSetKeySelectHook != NULL)
        lpfnSetKeySelectHook(virtualKey);
}

void InstallFunctionKeyWatch()
{
    ResetInputHooks(1);
    const bool first = ghKeyHookTarget == NULL || ghKeyHookTarget != ghAnnWnd;
    if (!InitKeyHookOnce())
        return;
    if (first && gnFunctionKeyHook)
        CallLoadKeyInfo(KeyAssignFilePath());
    if (lpfnSetFunctionKeyHook != NULL)
        lpfnSetFunctionKeyHook();
}

void CallLoadKeyInfo(const char* path)
{
    if (lpfnLoadKeyInfo != NULL && path != NULL)
        lpfnLoadKeyInfo(path);
}

void CallSetKeyCodeFlg(int flag)
{
    if (lpfnSetKeyCodeFlg != NULL)
        lpfnSetKeyCodeFlg(flag);
}
