// Helpers for tests that load the stand-in libraries as the main program
// does: by file name from the program folder, exports bound by name.
#pragma once

#include "StandinExports.h"

#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace standintest {

// The export table's names, as GetProcAddress sees them.
inline std::set<std::string> ExportNames(HMODULE module)
{
    std::set<std::string> names;
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (!dir.VirtualAddress)
        return names;
    const auto* exp = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    const auto* table = reinterpret_cast<const DWORD*>(base + exp->AddressOfNames);
    for (DWORD i = 0; i < exp->NumberOfNames; ++i)
        names.insert(reinterpret_cast<const char*>(base + table[i]));
    return names;
}

template <class F> F Bind(HMODULE module, const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Binds an export under the type of its declaration in StandinExports.h.
#define VX_BIND(module, name) standintest::Bind<decltype(&name)>(module, #name)

struct PostedMessage
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Pumps the thread's messages for up to timeoutMs, collecting those posted to
// hwnd with the given message number; stops early once `enough` arrived.
inline std::vector<PostedMessage> CollectPosted(HWND hwnd, UINT message, int timeoutMs, size_t enough = (size_t)-1)
{
    std::vector<PostedMessage> got;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end && got.size() < enough)
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            if (msg.hwnd == hwnd && msg.message == message)
                got.push_back({msg.message, msg.wParam, msg.lParam});
            else
                DispatchMessageA(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return got;
}

inline std::string TempPath(const char* name)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + name;
}

inline std::string ReadFileText(const std::string& path)
{
    std::string text;
    HANDLE file =
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(file, buf, sizeof buf, &got, nullptr) && got > 0)
        text.append(buf, got);
    CloseHandle(file);
    return text;
}

} // namespace standintest
