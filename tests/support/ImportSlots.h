// Stand-ins for a system call made by the code under test in this process:
// the test program's own import slots are pointed elsewhere. Calls made by
// the system's own libraries are not touched.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Every import slot of this program that holds from gets to; the count.
inline int PatchImportSlots(void* from, void* to)
{
    BYTE* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const IMAGE_NT_HEADERS* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (dir.VirtualAddress == 0 || from == nullptr)
        return 0;
    int patched = 0;
    for (const IMAGE_IMPORT_DESCRIPTOR* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
         d->Name != 0; ++d)
    {
        for (IMAGE_THUNK_DATA* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
             slot->u1.Function != 0; ++slot)
        {
            if (reinterpret_cast<void*>(slot->u1.Function) != from)
                continue;
            DWORD old = 0;
            if (!VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE, &old))
                continue;
            slot->u1.Function = reinterpret_cast<ULONG_PTR>(to);
            VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, old, &old);
            ++patched;
        }
    }
    return patched;
}

// While it lives, the code under test's CopyFileA calls run `before` with
// their source and target first (on the calling thread), then copy.
class CopyFileWatch
{
public:
    explicit CopyFileWatch(std::function<void(const std::string&, const std::string&)> before)
    {
        Get().before = std::move(before);
        Get().real = reinterpret_cast<CopyFn>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "CopyFileA")));
        m_slots = PatchImportSlots(reinterpret_cast<void*>(Get().real), reinterpret_cast<void*>(&Watching));
    }
    ~CopyFileWatch()
    {
        PatchImportSlots(reinterpret_cast<void*>(&Watching), reinterpret_cast<void*>(Get().real));
        Get().before = nullptr;
    }
    CopyFileWatch(const CopyFileWatch&) = delete;
    CopyFileWatch& operator=(const CopyFileWatch&) = delete;

    // How many import slots were replaced: 0 means nothing is watched.
    int Slots() const { return m_slots; }

private:
    typedef BOOL(WINAPI* CopyFn)(LPCSTR, LPCSTR, BOOL);
    struct State
    {
        CopyFn real = nullptr;
        std::function<void(const std::string&, const std::string&)> before;
    };
    static State& Get()
    {
        static State state;
        return state;
    }
    static BOOL WINAPI Watching(LPCSTR from, LPCSTR to, BOOL failIfExists)
    {
        if (Get().before)
            Get().before(from != nullptr ? from : "", to != nullptr ? to : "");
        return Get().real(from, to, failIfExists);
    }

    int m_slots = 0;
};
