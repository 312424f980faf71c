// Helper of the typed-key test: a window on the virtual display with the
// keyboard hook on. It writes "ready" once the hook runs; after the first
// F5 key-up it calls ReSetKeyHook and writes "reset"; it ends when the
// script writes "done" (or after 30 s) and writes every key it was posted
// to "keys.txt" as "<virtual key> <message>" lines.
#include "StandinExports.h"
#include "WaitUntil.h"

#include <cstdio>
#include <string>

namespace {

std::string g_dir;

void Touch(const char* name, const std::string& text = std::string())
{
    std::string path = g_dir + "\\" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f)
    {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

bool Exists(const char* name)
{
    return GetFileAttributesA((g_dir + "\\" + name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

template <class F> F Bind(HMODULE m, const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name)));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    g_dir = argv[1];
    HMODULE lib = LoadLibraryA("BRASKET.DLL");
    if (!lib)
        return 3;
    auto init = Bind<decltype(&InitKeyHook)>(lib, "InitKeyHook");
    auto set = Bind<decltype(&SetKeyHook)>(lib, "SetKeyHook");
    auto reset = Bind<decltype(&ReSetKeyHook)>(lib, "ReSetKeyHook");
    auto exitHook = Bind<decltype(&ExitKeyHook)>(lib, "ExitKeyHook");
    if (!init || !set || !reset || !exitHook)
        return 4;

    HWND board = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "VxHookProbe", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                 nullptr, nullptr, nullptr);
    if (!board)
        return 5;
    SetForegroundWindow(board);
    SetFocus(board);
    if (!init(board, GetModuleHandleA(nullptr)) || !set())
        return 6;
    Touch("ready");

    std::string keys;
    bool wasReset = false;
    WaitUntil("the script's file done", [&] {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            if (msg.hwnd == board && msg.message == VX_WM_ANN_HOTKEY)
            {
                keys += std::to_string(msg.wParam) + " " + std::to_string(msg.lParam) + "\n";
                if (!wasReset && msg.wParam == VK_F5 && msg.lParam == WM_KEYUP)
                {
                    reset(1);
                    wasReset = true;
                    Touch("reset");
                }
            }
            else
            {
                DispatchMessageA(&msg);
            }
        }
        return Exists("done");
    });
    Touch("keys.txt", keys);
    exitHook();
    DestroyWindow(board);
    return 0;
}
