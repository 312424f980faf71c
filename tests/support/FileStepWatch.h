// What a stop of the code under test at any file step would leave: a watch
// that runs a test's own code before each file write, copy, move or delete
// of this process, and a copy of a folder tree to keep what the disk held.
#pragma once

#include <windows.h>

#include "FolderTree.h"
#include "ImportSlots.h"

#include <functional>
#include <string>
#include <vector>

// Before each file step of the code under test in this process (a write, a
// copy, a move or a delete), take runs: what the disk holds then is what a
// stop there leaves. The test's own file calls inside take go straight on.
class FileStepWatch
{
public:
    explicit FileStepWatch(std::function<void()> take)
    {
        State& s = Get();
        s.take = std::move(take);
        HMODULE kernel = GetModuleHandleA("kernel32.dll");
        s.write = reinterpret_cast<WriteFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "WriteFile")));
        s.copy = reinterpret_cast<CopyFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "CopyFileA")));
        s.move = reinterpret_cast<MoveFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "MoveFileExA")));
        s.remove = reinterpret_cast<DeleteFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "DeleteFileA")));
        m_slots = PatchImportSlots(reinterpret_cast<void*>(s.write), reinterpret_cast<void*>(&Write)) +
                  PatchImportSlots(reinterpret_cast<void*>(s.copy), reinterpret_cast<void*>(&Copy)) +
                  PatchImportSlots(reinterpret_cast<void*>(s.move), reinterpret_cast<void*>(&Move)) +
                  PatchImportSlots(reinterpret_cast<void*>(s.remove), reinterpret_cast<void*>(&Delete));
    }
    ~FileStepWatch()
    {
        State& s = Get();
        PatchImportSlots(reinterpret_cast<void*>(&Write), reinterpret_cast<void*>(s.write));
        PatchImportSlots(reinterpret_cast<void*>(&Copy), reinterpret_cast<void*>(s.copy));
        PatchImportSlots(reinterpret_cast<void*>(&Move), reinterpret_cast<void*>(s.move));
        PatchImportSlots(reinterpret_cast<void*>(&Delete), reinterpret_cast<void*>(s.remove));
        s.take = nullptr;
    }
    FileStepWatch(const FileStepWatch&) = delete;
    FileStepWatch& operator=(const FileStepWatch&) = delete;
    int Slots() const { return m_slots; }

private:
    typedef BOOL(WINAPI* WriteFn)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
    typedef BOOL(WINAPI* CopyFn)(LPCSTR, LPCSTR, BOOL);
    typedef BOOL(WINAPI* MoveFn)(LPCSTR, LPCSTR, DWORD);
    typedef BOOL(WINAPI* DeleteFn)(LPCSTR);
    struct State
    {
        std::function<void()> take;
        bool inside = false;
        WriteFn write = nullptr;
        CopyFn copy = nullptr;
        MoveFn move = nullptr;
        DeleteFn remove = nullptr;
    };
    static State& Get()
    {
        static State state;
        return state;
    }
    static void Before()
    {
        State& s = Get();
        if (s.inside || !s.take)
            return;
        s.inside = true;
        s.take();
        s.inside = false;
    }
    static BOOL WINAPI Write(HANDLE f, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED o)
    {
        Before();
        return Get().write(f, data, size, written, o);
    }
    static BOOL WINAPI Copy(LPCSTR from, LPCSTR to, BOOL failIfExists)
    {
        Before();
        return Get().copy(from, to, failIfExists);
    }
    static BOOL WINAPI Move(LPCSTR from, LPCSTR to, DWORD flags)
    {
        Before();
        return Get().move(from, to, flags);
    }
    static BOOL WINAPI Delete(LPCSTR path)
    {
        Before();
        return Get().remove(path);
    }
    int m_slots = 0;
};

// A folder and everything below it copied into another (made as needed).
inline void CopyFolderTree(const std::string& from, const std::string& to)
{
    CreateDirectoryA(to.c_str(), nullptr);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((from + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do
    {
        const std::string name = fd.cFileName;
        if (name == "." || name == "..")
            continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopyFolderTree(from + "\\" + name, to + "\\" + name);
        else
            CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

// What the disk held at each stop: the named folders of root copied into
// root "stop<n>\" when taken, and put back in their places one at a time.
class StopImages
{
public:
    StopImages(std::string root, std::vector<std::string> folders)
        : m_root(std::move(root)), m_folders(std::move(folders))
    {
    }
    void Take()
    {
        const std::string image = Image(m_count++);
        CreateDirectoryA(image.c_str(), nullptr);
        for (const std::string& folder : m_folders)
            CopyFolderTree(m_root + folder, image + folder);
    }
    int Count() const { return m_count; }
    // The folders as stop n found them (the image itself goes).
    void PutBack(int n)
    {
        const std::string image = Image(n);
        for (const std::string& folder : m_folders)
        {
            RemoveFolderTree(m_root + folder);
            CopyFolderTree(image + folder, m_root + folder);
        }
        RemoveFolderTree(image);
    }

private:
    std::string Image(int n) const { return m_root + "stop" + std::to_string(n) + "\\"; }

    std::string m_root;
    std::vector<std::string> m_folders;
    int m_count = 0;
};
