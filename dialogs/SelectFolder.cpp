#include "SelectFolder.h"

#include <ole2.h>
#include <shlobj.h>

#include <string>

UINT CSelectFolder::FlagsFor(const char* path)
{
    UINT flags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;
    if (path == NULL || *path == '\0')
        flags |= BIF_NEWDIALOGSTYLE;
    return flags;
}

int CALLBACK CSelectFolder::BrowseCallback(HWND window, UINT message, LPARAM param, LPARAM data)
{
    if (message == BFFM_INITIALIZED)
    {
        const char* initial = (const char*)data;
        if (initial != NULL && *initial != '\0')
            ::SendMessageA(window, BFFM_SETSELECTIONA, TRUE, (LPARAM)initial);
    }
    else if (message == BFFM_SELCHANGED)
    {
        char path[MAX_PATH] = "";
        if (param == 0 || !::SHGetPathFromIDListA((PCIDLIST_ABSOLUTE)param, path))
            path[0] = '\0';
        ::SendMessageA(window, BFFM_SETSTATUSTEXTA, 0, (LPARAM)path);
    }
    return 0;
}

namespace {

// The root folder as an item list of the desktop folder; NULL when it
// cannot be parsed.
PIDLIST_ABSOLUTE SelectFolderParseRoot(const char* root)
{
    IShellFolder* desktop = NULL;
    if (FAILED(::SHGetDesktopFolder(&desktop)) || desktop == NULL)
        return NULL;
    const int length = ::MultiByteToWideChar(CP_ACP, 0, root, -1, NULL, 0);
    std::wstring wide(length > 0 ? (size_t)length : 1, L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_ACP, 0, root, -1, &wide[0], length);
    PIDLIST_RELATIVE list = NULL;
    ULONG eaten = 0;
    if (FAILED(desktop->ParseDisplayName(NULL, NULL, &wide[0], &eaten, &list, NULL)))
        list = NULL;
    desktop->Release();
    return (PIDLIST_ABSOLUTE)list;
}

} // namespace

int CSelectFolder::Browse(CString& path, const char* title, HWND owner, const char* root, const char* initial)
{
    CString start = path;
    if (initial != NULL && *initial != '\0')
        start = initial;
    // The new dialog style runs on OLE; a thread that has it keeps it.
    const HRESULT ole = ::OleInitialize(NULL);

    PIDLIST_ABSOLUTE rootList = root != NULL && *root != '\0' ? SelectFolderParseRoot(root) : NULL;
    char display[MAX_PATH] = "";
    BROWSEINFOA info = {};
    info.hwndOwner = owner;
    info.pidlRoot = rootList;
    info.pszDisplayName = display;
    info.lpszTitle = title;
    info.ulFlags = FlagsFor(path);
    info.lpfn = &CSelectFolder::BrowseCallback;
    info.lParam = (LPARAM)(const char*)start;

    int chosen = 0;
    path.Empty();
    if (PIDLIST_ABSOLUTE list = ::SHBrowseForFolderA(&info))
    {
        char folder[MAX_PATH] = "";
        if (::SHGetPathFromIDListA(list, folder))
        {
            path = folder;
            chosen = 1;
        }
        ::CoTaskMemFree(list);
    }
    if (rootList != NULL)
        ::CoTaskMemFree(rootList);
    if (SUCCEEDED(ole))
        ::OleUninitialize();
    return chosen;
}
