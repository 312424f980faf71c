// The process's current folder through accessors, so that a test that works
// from a folder of its own holds the one before with HeldValues::HoldThrough.
#pragma once

#include <windows.h>

#include <string>

inline std::string GetCurrentFolder()
{
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, folder);
    return folder;
}

inline bool SetCurrentFolder(const std::string& folder)
{
    return SetCurrentDirectoryA(folder.c_str()) != FALSE;
}
