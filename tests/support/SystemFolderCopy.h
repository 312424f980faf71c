// Puts a test's own library into the Wine prefix's system folder, as a
// driver's installer would.
#pragma once

#include <windows.h>

#include <string>

// The path the file gets in the system folder.
inline std::string SystemFolderPath(const char* name)
{
    char folder[MAX_PATH];
    GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + name;
}

// Copies the file into the system folder under the given name; false when it
// is not there afterwards. The prefix's system libraries are hard links
// shared with the template prefix and with every test's prefix cloned from
// it, and a copy over one writes through the link into all of them (half
// written while another test loads it): the link goes first, so the copy is
// a file of this prefix's own.
inline bool CopyIntoSystemFolder(const std::string& source, const char* name)
{
    const std::string target = SystemFolderPath(name);
    if (!DeleteFileA(target.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND)
        return false;
    return CopyFileA(source.c_str(), target.c_str(), TRUE) != FALSE;
}
