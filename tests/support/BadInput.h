// Damaged and hostile inputs that regression tests read: each test folder's
// CMakeLists.txt copies its fixtures/bad-input/<kind>/ files next to the test
// programs, where this finds them.
#pragma once

#include <windows.h>

#include <string>

// The fixture of the kind ("pages", "documents", "settings") and file name.
inline std::string BadInputPath(const char* kind, const char* name)
{
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string path(exe);
    path.resize(path.rfind('\\') + 1);
    return path + "fixtures\\bad-input\\" + kind + "\\" + name;
}
