// A fresh folder under the temp folder for one test, removed with all it holds.
#pragma once

#include "VxFramework.h"

#include <cstdio>
#include <string>

class TempFolder
{
public:
    TempFolder()
    {
        static int counter;
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        path_.Format("%svxcore_%lu_%d", temp, GetCurrentProcessId(), ++counter);
        RemoveTree(path_);
        CreateDirectoryA(path_, NULL);
    }
    ~TempFolder() { RemoveTree(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder without a trailing backslash.
    const CString& Path() const { return path_; }
    CString operator/(const char* name) const { return path_ + "\\" + name; }
    // The folder with a trailing backslash, as the program's folder globals
    // hold it; names are appended to it directly.
    std::string Slashed() const { return std::string(path_) + "\\"; }

    static void WriteFile(const char* path, const std::string& bytes)
    {
        FILE* f = fopen(path, "wb");
        if (f == NULL)
            return;
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    static std::string ReadFile(const char* path)
    {
        std::string bytes;
        FILE* f = fopen(path, "rb");
        if (f == NULL)
            return bytes;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0)
            bytes.append(buf, n);
        fclose(f);
        return bytes;
    }
    static bool IsFolder(const char* path)
    {
        DWORD a = GetFileAttributesA(path);
        return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
    static bool IsFile(const char* path)
    {
        DWORD a = GetFileAttributesA(path);
        return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }

private:
    static void RemoveTree(const CString& folder)
    {
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA(folder + "\\*", &fd);
        if (h != INVALID_HANDLE_VALUE)
        {
            do
            {
                CString name(fd.cFileName);
                if (name == "." || name == "..")
                    continue;
                CString full = folder + "\\" + name;
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(full);
                else
                    DeleteFileA(full);
            } while (FindNextFileA(h, &fd));
            FindClose(h);
        }
        RemoveDirectoryA(folder);
    }

    CString path_;
};
