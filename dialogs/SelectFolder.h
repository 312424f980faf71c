// The shell's folder browser as the folder buttons use it.
#pragma once

#include "VxFramework.h"

class CSelectFolder
{
public:
    // path: the initial selection in, the chosen folder out (emptied when
    // the user cancels). root: the browse root, or NULL/empty for the whole
    // namespace. initial: replaces the initial selection when given.
    // Answers 1 with a folder chosen, 0 when cancelled.
    static int Browse(CString& path, const char* title, HWND owner, const char* root = NULL,
                      const char* initial = NULL);

    // The browse flags for a starting path: file-system folders with a
    // status line, and the new dialog style when the path is empty.
    static UINT FlagsFor(const char* path);

    // The browser's callback: selects the initial folder on start and shows
    // each selected folder's path as its status text. data is the initial
    // folder (a const char*, or NULL).
    static int CALLBACK BrowseCallback(HWND window, UINT message, LPARAM param, LPARAM data);
};
