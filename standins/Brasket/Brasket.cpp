// Keyboard hook library. A low-level keyboard hook on a thread of its own (so
// it answers at once whatever the program's GUI thread is doing, and nothing is
// injected into other processes) posts each key of interest to the board
// window as WM_ANN_HOTKEY. Keys are always passed on.
//
// Only the keys the board's hot keys and slide-show keys use are posted:
// what is typed into other programs (passwords included) stays there.
#include "StandinExports.h"
#include "StandinLog.h"

#include <atomic>
#include <cstring>

namespace {

const char kLib[] = "Brasket";

enum PostMode
{
    kPostNothing,
    kPostEveryKey,
    kPostSelectedKey
};

HINSTANCE g_module;
std::atomic<HWND> g_target{nullptr};
std::atomic<int> g_mode{kPostNothing};
std::atomic<int> g_selectedKey{0};
std::atomic<int> g_keyCodeFlag{0};
std::atomic<bool> g_altDown{false};
char g_keyInfoPath[MAX_PATH];

HANDLE g_thread;
DWORD g_threadId;
bool g_hookInstalled;

// The board tracks Shift, Ctrl and Alt by their generic codes, as window
// messages carry them; the low-level hook reports the left or right key.
int GenericKey(DWORD vk)
{
    switch (vk)
    {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return (int)vk;
    }
}

// Function keys, digits, the page and arrow keys, Backspace, Shift, Ctrl,
// Alt, Enter, Esc, Delete and Space; letters only while Alt is held (the
// Alt+A .. Alt+Z hot keys).
bool IsKeyOfInterest(int vk, bool altHeld)
{
    if ((vk >= VK_F1 && vk <= VK_F12) || (vk >= '0' && vk <= '9'))
        return true;
    if (vk >= 'A' && vk <= 'Z')
        return altHeld;
    switch (vk)
    {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_BACK:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_DELETE:
    case VK_SPACE:
        return true;
    default:
        return false;
    }
}

LRESULT CALLBACK KeyboardProc(int code, WPARAM wp, LPARAM lp)
{
    if (code == HC_ACTION)
    {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
        HWND target = g_target.load();
        int mode = g_mode.load();
        int vk = GenericKey(key->vkCode);
        bool down = wp == WM_KEYDOWN || wp == WM_SYSKEYDOWN;
        // Alt as this hook saw it go down and up, or as the system says.
        if (vk == VK_MENU)
            g_altDown = down;
        bool altHeld = g_altDown.load() || (key->flags & LLKHF_ALTDOWN) != 0;
        bool wanted = (mode == kPostEveryKey && IsKeyOfInterest(vk, altHeld)) ||
                      (mode == kPostSelectedKey && vk == g_selectedKey.load());
        if (target && wanted)
        {
            PostMessageA(target, VX_WM_ANN_HOTKEY, (WPARAM)vk, down ? WM_KEYDOWN : WM_KEYUP);
            vxstandin::LogCall(kLib, "posted %d %d", vk, down ? WM_KEYDOWN : WM_KEYUP);
        }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

struct ThreadStart
{
    HANDLE ready;
    bool hooked;
};

DWORD WINAPI HookThread(LPVOID param)
{
    auto* start = static_cast<ThreadStart*>(param);
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // the queue exists before "ready"
    HHOOK hook = SetWindowsHookExA(WH_KEYBOARD_LL, KeyboardProc, g_module, 0);
    start->hooked = hook != nullptr;
    SetEvent(start->ready);
    if (hook)
    {
        while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        UnhookWindowsHookEx(hook);
    }
    // The thread holds a reference on this library so that it is never
    // unloaded under a running hook.
    FreeLibraryAndExitThread(g_module, 0);
    return 0;
}

bool EnsureHook()
{
    if (g_thread)
        return g_hookInstalled;
    HMODULE self = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&HookThread), &self))
        return false;
    ThreadStart start = {CreateEventA(nullptr, TRUE, FALSE, nullptr), false};
    HANDLE thread = start.ready ? CreateThread(nullptr, 0, HookThread, &start, 0, &g_threadId) : nullptr;
    if (!thread)
    {
        if (start.ready)
            CloseHandle(start.ready);
        FreeLibrary(self);
        return false;
    }
    WaitForSingleObject(start.ready, INFINITE);
    CloseHandle(start.ready);
    if (!start.hooked)
    {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        return false;
    }
    g_thread = thread;
    g_hookInstalled = true;
    return true;
}

void StopHook()
{
    if (!g_thread)
        return;
    PostThreadMessageA(g_threadId, WM_QUIT, 0, 0);
    WaitForSingleObject(g_thread, 5000);
    CloseHandle(g_thread);
    g_thread = nullptr;
    g_hookInstalled = false;
}

BOOL StartPosting(int mode, int selectedKey)
{
    if (!g_target.load() || !EnsureHook())
        return FALSE;
    g_selectedKey = selectedKey;
    g_mode = mode;
    return TRUE;
}

} // namespace

BOOL VX_STANDIN_API InitKeyHook(HWND target, HINSTANCE instance)
{
    BOOL ok = target != nullptr;
    g_target = target;
    vxstandin::LogCall(kLib, "InitKeyHook(%p, %p) = %d", (void*)target, (void*)instance, ok);
    return ok;
}

void VX_STANDIN_API ExitKeyHook(void)
{
    g_mode = kPostNothing;
    StopHook();
    g_target = nullptr;
    vxstandin::LogCall(kLib, "ExitKeyHook()");
}

BOOL VX_STANDIN_API SetKeyHook(void)
{
    BOOL ok = StartPosting(kPostEveryKey, 0);
    vxstandin::LogCall(kLib, "SetKeyHook() = %d", ok);
    return ok;
}

BOOL VX_STANDIN_API SetKeySelectHook(int virtualKey)
{
    BOOL ok = virtualKey > 0 && virtualKey < 255 && StartPosting(kPostSelectedKey, virtualKey);
    vxstandin::LogCall(kLib, "SetKeySelectHook(%d) = %d", virtualKey, ok);
    return ok;
}

BOOL VX_STANDIN_API SetFunctionKeyHook(void)
{
    // Hot keys need their modifiers and, in a slide show, the page keys too:
    // the same keys are posted as with SetKeyHook.
    BOOL ok = StartPosting(kPostEveryKey, 0);
    vxstandin::LogCall(kLib, "SetFunctionKeyHook() = %d", ok);
    return ok;
}

BOOL VX_STANDIN_API ReSetKeyHook(int reason)
{
    g_mode = kPostNothing;
    vxstandin::LogCall(kLib, "ReSetKeyHook(%d) = 1", reason);
    return TRUE;
}

BOOL VX_STANDIN_API LoadKeyInfo(const char* path)
{
    BOOL ok = FALSE;
    if (path && std::strlen(path) < sizeof g_keyInfoPath)
    {
        HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
        {
            CloseHandle(file);
            std::strcpy(g_keyInfoPath, path);
            ok = TRUE;
        }
    }
    vxstandin::LogCall(kLib, "LoadKeyInfo(%s) = %d", vxstandin::Quote(path).c_str(), ok);
    return ok;
}

void VX_STANDIN_API SetKeyCodeFlg(int flag)
{
    g_keyCodeFlag = flag;
    vxstandin::LogCall(kLib, "SetKeyCodeFlg(%d)", flag);
}

int VX_STANDIN_API GetKeyCodeFlg(void)
{
    int answer = g_keyCodeFlag.load();
    vxstandin::ForcedAnswer("GetKeyCodeFlg", &answer);
    vxstandin::LogCall(kLib, "GetKeyCodeFlg() = %d", answer);
    return answer;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
