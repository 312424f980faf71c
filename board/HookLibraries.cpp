#include "HookLibraries.h"

#include "LibraryBinding.h"
#include "VxFramework.h"

#define VX_DEFINE_HOOK_POINTER(name, text) PFN_##name lpfn##name = NULL;
VX_KEY_HOOK_ENTRIES(VX_DEFINE_HOOK_POINTER)
VX_MOUSE_HOOK_ENTRIES(VX_DEFINE_HOOK_POINTER)
#undef VX_DEFINE_HOOK_POINTER

HMODULE ghKeyboardHookLibrary = NULL;
HMODULE ghPointerHookLibrary = NULL;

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
}
