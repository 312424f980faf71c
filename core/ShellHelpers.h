// Shell item lists and display names for the folder tree, the desktop's
// root text, and shortcuts dropped on the program.
#pragma once

#include "VxFramework.h"

#include <shlobj.h>

// Item lists made here come from the shell's task allocator; the caller
// frees them with the same allocator.
LPITEMIDLIST NextItemId(LPCITEMIDLIST item);
UINT GetItemIdListSize(LPCITEMIDLIST list);
LPITEMIDLIST AllocZeroedShellMemory(UINT size);
LPITEMIDLIST ConcatItemIdLists(LPCITEMIDLIST first, LPCITEMIDLIST second);
LPITEMIDLIST CopyItemId(IMalloc* allocator, LPCITEMIDLIST item);

// Text of a STRRET (wide texts in the ANSI code page) into the buffer.
BOOL StrRetToText(STRRET* strret, char* buffer, int size, LPCITEMIDLIST list);
// Display name into a buffer of MAX_PATH bytes.
bool GetItemDisplayName(IShellFolder* folder, LPCITEMIDLIST item, DWORD flags, char* buffer);

CString GetDesktopFolderName();
CString GetMyComputerDisplayName();
CString GetDesktopMyComputerPath();

bool IsShellLink(const char* path);
bool ResolveShortcut(const char* shortcutPath, char* targetBuffer, int size);
bool IsInstallerShortcut(const char* targetPath);
