// A full disk under one folder, for code that runs in this test process: the
// process's calls of WriteFile (the program's own file code: CFile and every
// other writer linked into the test) are answered for files in that folder as
// the system answers on a full disk (ERROR_DISK_FULL, nothing written); the
// rest go through. It replaces the process's import of WriteFile while it
// lives, so the code under test runs as it does on a real full disk, down to
// the call of the system. (A file system of the test's own would need a mount,
// and Wine writes to /dev/full without an error.)
#pragma once

#include <windows.h>

#include "ImportSlots.h"

#include <cctype>
#include <functional>
#include <string>

class FullDiskStandIn
{
public:
    // folder: where the disk is full, a full path; error: what writes there
    // get (another cause of a failed write can stand in as well); room: how
    // many writes there still go through before the disk is full.
    explicit FullDiskStandIn(const std::string& folder, DWORD error = ERROR_DISK_FULL, int room = 0)
    {
        State& s = Get();
        s.folder = Normalized(folder);
        if (s.folder.empty() || s.folder.back() != '\\')
            s.folder += '\\';
        s.error = error;
        s.full = true;
        s.room = room;
        s.refused = 0;
        s.beforeRefusal = nullptr;
        s.real = reinterpret_cast<WriteFn>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "WriteFile")));
        m_slots = PatchImportSlots(reinterpret_cast<void*>(s.real), reinterpret_cast<void*>(&Refusing));
    }
    ~FullDiskStandIn()
    {
        PatchImportSlots(reinterpret_cast<void*>(&Refusing), reinterpret_cast<void*>(Get().real));
        Get().full = false;
    }
    FullDiskStandIn(const FullDiskStandIn&) = delete;
    FullDiskStandIn& operator=(const FullDiskStandIn&) = delete;

    // How many import slots were replaced: 0 means the stand-in is not in
    // the way of anything.
    int Slots() const { return m_slots; }
    // Space freed (false) or taken again (true).
    void SetFull(bool full) { Get().full = full; }
    // Writes refused so far.
    int Refused() const { return Get().refused; }
    // Runs at each refusal with the file's path and handle, before the write
    // fails (what the disk holds then is what a kill there leaves).
    void BeforeRefusal(std::function<void(const std::string&, HANDLE)> run) { Get().beforeRefusal = std::move(run); }

private:
    typedef BOOL(WINAPI* WriteFn)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
    struct State
    {
        std::string folder;
        DWORD error = ERROR_DISK_FULL;
        bool full = false;
        int room = 0;
        int refused = 0;
        WriteFn real = nullptr;
        std::function<void(const std::string&, HANDLE)> beforeRefusal;
    };
    static State& Get()
    {
        static State state;
        return state;
    }

    static std::string Normalized(std::string path)
    {
        if (path.compare(0, 4, "\\\\?\\") == 0)
            path.erase(0, 4);
        char full[MAX_PATH * 2];
        DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
        if (n > 0 && n < sizeof full)
            path = full;
        for (char& c : path)
            c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return path;
    }

    static BOOL WINAPI Refusing(HANDLE file, LPCVOID bytes, DWORD count, LPDWORD written, LPOVERLAPPED overlapped)
    {
        State& s = Get();
        if (s.full)
        {
            char name[MAX_PATH * 2];
            const DWORD n = GetFinalPathNameByHandleA(file, name, sizeof name, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
            if (n > 0 && n < sizeof name)
            {
                const std::string path = Normalized(name);
                if (path.compare(0, s.folder.size(), s.folder) == 0 && s.room > 0)
                    --s.room;
                else if (path.compare(0, s.folder.size(), s.folder) == 0)
                {
                    ++s.refused;
                    if (s.beforeRefusal)
                        s.beforeRefusal(path, file);
                    if (written != nullptr)
                        *written = 0;
                    SetLastError(s.error);
                    return FALSE;
                }
            }
        }
        return s.real(file, bytes, count, written, overlapped);
    }

    int m_slots = 0;
};
