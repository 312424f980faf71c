#include "ShellHelpers.h"

#include "FileHelpers.h"

#include <cstring>

namespace {

USHORT ItemSize(LPCITEMIDLIST item)
{
    USHORT cb;
    memcpy(&cb, item, sizeof cb);
    return cb;
}

// Wide text to the ANSI code page, cut to the buffer.
void WideToBuffer(LPCWSTR text, char* buffer, int size)
{
    if (size <= 0)
        return;
    if (WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, size, NULL, NULL) == 0)
        buffer[size - 1] = '\0';
    buffer[size - 1] = '\0';
}

} // namespace

LPITEMIDLIST NextItemId(LPCITEMIDLIST item)
{
    return (LPITEMIDLIST)((const BYTE*)item + ItemSize(item));
}

UINT GetItemIdListSize(LPCITEMIDLIST list)
{
    if (list == NULL)
        return 0;
    UINT size = 2;
    for (LPCITEMIDLIST p = list; ItemSize(p) != 0; p = NextItemId(p))
        size += ItemSize(p);
    return size;
}

LPITEMIDLIST AllocZeroedShellMemory(UINT size)
{
    IMalloc* malloc = NULL;
    if (FAILED(SHGetMalloc(&malloc)) || malloc == NULL)
        return NULL;
    void* block = malloc->Alloc(size);
    if (block != NULL)
        memset(block, 0, size);
    malloc->Release();
    return (LPITEMIDLIST)block;
}

LPITEMIDLIST ConcatItemIdLists(LPCITEMIDLIST first, LPCITEMIDLIST second)
{
    UINT size1 = first != NULL ? GetItemIdListSize(first) - 2 : 0;
    UINT size2 = second != NULL ? GetItemIdListSize(second) : 2;
    LPITEMIDLIST list = AllocZeroedShellMemory(size1 + size2);
    if (list == NULL)
        return NULL;
    if (size1 > 0)
        memcpy(list, first, size1);
    if (second != NULL)
        memcpy((BYTE*)list + size1, second, size2);
    return list;
}

LPITEMIDLIST CopyItemId(IMalloc* allocator, LPCITEMIDLIST item)
{
    USHORT cb = ItemSize(item);
    BYTE* copy = (BYTE*)allocator->Alloc(cb + 2);
    if (copy == NULL)
        return NULL;
    memcpy(copy, item, cb);
    copy[cb] = 0;
    copy[cb + 1] = 0;
    return (LPITEMIDLIST)copy;
}

BOOL StrRetToText(STRRET* strret, char* buffer, int size, LPCITEMIDLIST list)
{
    if (size <= 0)
        return FALSE;
    switch (strret->uType)
    {
    case STRRET_WSTR:
        // The ANSI code page, as the display names are read elsewhere.
        WideToBuffer(strret->pOleStr, buffer, size);
        return TRUE;
    case STRRET_OFFSET:
        lstrcpynA(buffer, (const char*)list + strret->uOffset, size);
        return TRUE;
    case STRRET_CSTR:
        lstrcpynA(buffer, strret->cStr, size);
        return TRUE;
    }
    buffer[0] = '\0';
    return FALSE;
}

bool GetItemDisplayName(IShellFolder* folder, LPCITEMIDLIST item, DWORD flags, char* buffer)
{
    STRRET sr;
    memset(&sr, 0, sizeof sr);
    if (FAILED(folder->GetDisplayNameOf(item, flags, &sr)))
        return false;
    bool ok = true;
    switch (sr.uType)
    {
    case STRRET_WSTR:
        WideToBuffer(sr.pOleStr, buffer, MAX_PATH);
        CoTaskMemFree(sr.pOleStr);
        break;
    case STRRET_OFFSET:
        lstrcpynA(buffer, (const char*)item + sr.uOffset, MAX_PATH);
        break;
    case STRRET_CSTR:
        lstrcpynA(buffer, sr.cStr, MAX_PATH);
        break;
    default:
        ok = false;
    }
    return ok;
}

CString GetDesktopFolderName()
{
    IMalloc* malloc = NULL;
    if (FAILED(SHGetMalloc(&malloc)) || malloc == NULL)
        return CString();
    CString name;
    LPITEMIDLIST list = NULL;
    if (SUCCEEDED(SHGetSpecialFolderLocation(NULL, CSIDL_DESKTOP, &list)) && list != NULL)
    {
        char path[MAX_PATH] = "";
        if (SHGetPathFromIDListA(list, path))
            name = GetLastPathComponent(path);
        malloc->Free(list);
    }
    malloc->Release();
    return name;
}

CString GetMyComputerDisplayName()
{
    CString name;
    IShellFolder* desktop = NULL;
    if (FAILED(SHGetDesktopFolder(&desktop)) || desktop == NULL)
        return name;
    LPITEMIDLIST list = NULL;
    if (SUCCEEDED(SHGetSpecialFolderLocation(NULL, CSIDL_DRIVES, &list)) && list != NULL)
    {
        char text[MAX_PATH] = "";
        if (GetItemDisplayName(desktop, list, SHGDN_NORMAL, text))
            name = text;
        CoTaskMemFree(list);
    }
    desktop->Release();
    return name;
}

CString GetDesktopMyComputerPath()
{
    CString desktop = GetDesktopFolderName();
    CString computer = GetMyComputerDisplayName();
    if (desktop.IsEmpty() || computer.IsEmpty())
        return CString();
    return desktop + "\\" + computer;
}

bool IsShellLink(const char* path)
{
    SHFILEINFOA info;
    memset(&info, 0, sizeof info);
    info.dwAttributes = SFGAO_LINK;
    if (!SHGetFileInfoA(path, 0, &info, sizeof info, SHGFI_ATTRIBUTES | SHGFI_ATTR_SPECIFIED))
        return false;
    return (info.dwAttributes & SFGAO_LINK) != 0;
}

bool ResolveShortcut(const char* shortcutPath, char* targetBuffer, int size)
{
    HRESULT init = CoInitialize(NULL);
    bool ok = false;
    IShellLinkA* link = NULL;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkA, (void**)&link)) &&
        link != NULL)
    {
        IPersistFile* file = NULL;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, (void**)&file)) && file != NULL)
        {
            WCHAR wide[MAX_PATH] = L"";
            MultiByteToWideChar(CP_ACP, 0, shortcutPath, -1, wide, MAX_PATH);
            WIN32_FIND_DATAA fd;
            if (SUCCEEDED(file->Load(wide, STGM_READ)) &&
                link->GetPath(targetBuffer, size, &fd, SLGP_UNCPRIORITY) == S_OK)
                ok = true;
            file->Release();
        }
        link->Release();
    }
    if (SUCCEEDED(init))
        CoUninitialize();
    return ok;
}

bool IsInstallerShortcut(const char* targetPath)
{
    CString path(targetPath);
    path.MakeUpper();
    if (path.Find("C:\\WINDOWS\\INSTALLER") != 0)
        return false;
    CString name = GetLastPathComponent(path);
    return name.Find("MORDELKA") != 0;
}
