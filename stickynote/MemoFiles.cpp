#include "MemoFiles.h"

#include "MemoHandOver.h"

#include <shlobj.h>

#include <cstring>

CString GetMemoDataPath(const char* name)
{
    char folder[MAX_PATH] = "";
    ::SHGetSpecialFolderPathA(NULL, folder, CSIDL_APPDATA, FALSE);
    CString path = folder;
    path += "\\Korvanet\\Vextrum\\";
    path += name;
    return path;
}

CString GetMemoDataFolder()
{
    return GetMemoDataPath("data");
}

bool WriteMemoLogLine(const char* text)
{
    HANDLE log = ::CreateFileA(GetMemoDataPath("Lumidra.log"), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               NULL, OPEN_ALWAYS, 0, NULL);
    if (log == INVALID_HANDLE_VALUE)
        return false;
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    CString line;
    line.Format("%04d/%02d/%02d %02d:%02d:%02d %s\r\n", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                now.wSecond, text != NULL ? text : "");
    DWORD written = 0;
    const bool ok = ::WriteFile(log, static_cast<const char*>(line), static_cast<DWORD>(line.GetLength()), &written,
                                NULL) &&
                    written == static_cast<DWORD>(line.GetLength());
    ::CloseHandle(log);
    return ok;
}

CString GetMemoBaseName(const char* memoPath)
{
    const char* name = memoPath;
    // Backslashes only after a lead byte's trail byte count: walk by characters.
    for (const char* p = memoPath; *p != '\0'; p = ::CharNextExA(932, p, 0))
    {
        if (*p == '\\' || *p == '/' || *p == ':')
            name = p + 1;
    }
    CString base = name;
    int dot = base.Find('.');
    if (dot >= 0)
        base = base.Left(dot);
    return base;
}

CString GetMemoSettingsPath(const char* memoPath)
{
    return GetMemoDataPath("data\\") + GetMemoBaseName(memoPath) + ".ini";
}

CString GetDefaultMemoTitle(const char* baseName)
{
    CString base = baseName;
    if (base.GetLength() != 12)
        return base;
    CString title;
    title.Format("%s/%s/%s %s:%s:%s", (LPCSTR)base.Mid(0, 2), (LPCSTR)base.Mid(2, 2), (LPCSTR)base.Mid(4, 2),
                 (LPCSTR)base.Mid(6, 2), (LPCSTR)base.Mid(8, 2), (LPCSTR)base.Mid(10, 2));
    return title;
}

MemoPlacement GetDefaultMemoPlacement(const RECT& ink, const RECT& workArea, int width, int height)
{
    // A stored size below 0 counts as none, like 0.
    if (width < 0)
        width = 0;
    if (height < 0)
        height = 0;
    int w = (ink.right - ink.left) / 2;
    int h = (ink.bottom - ink.top) / 2;
    if (w <= 120)
        w = 120;
    if (h <= 40)
        h = 40;
    if (w >= 200 || h >= 100)
    {
        w /= 2;
        h /= 2;
        width = w;
        height = h;
    }
    MemoPlacement place;
    place.x = workArea.right - w;
    place.y = workArea.bottom - h;
    place.width = width == 0 ? w : width;
    place.height = height == 0 ? h : height;
    return place;
}

int ScanMemoFiles(const char* folder, const char* pattern, bool withSubfolders,
                  const std::function<bool(const CString&)>& found)
{
    CString base = folder;
    if (base.IsEmpty() || base[base.GetLength() - 1] != '\\')
        base += "\\";
    int count = 0;
    WIN32_FIND_DATAA fd;
    if (withSubfolders)
    {
        HANDLE h = ::FindFirstFileA(base + "*.*", &fd);
        if (h != INVALID_HANDLE_VALUE)
        {
            do
            {
                if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && fd.cFileName[0] != '.')
                    count += ScanMemoFiles(base + fd.cFileName, pattern, true, found);
            } while (::FindNextFileA(h, &fd));
            ::FindClose(h);
        }
    }
    HANDLE h = ::FindFirstFileA(base + pattern, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return count;
    do
    {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || fd.cFileName[0] == '.')
            continue;
        ++count;
        if (!found(base + fd.cFileName))
            break;
    } while (::FindNextFileA(h, &fd));
    ::FindClose(h);
    return count;
}

CString MakeFullLongPath(const char* path)
{
    char full[MAX_PATH] = "";
    DWORD n = ::GetFullPathNameA(path, MAX_PATH, full, NULL);
    if (n == 0 || n >= MAX_PATH)
        return CString();
    char longPath[MAX_PATH] = "";
    n = ::GetLongPathNameA(full, longPath, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return CString();
    return CString(longPath);
}

CString TakeHandedOverMemo(const void* data, DWORD cbData, const char* dataFolder, MemoHandOver* record)
{
    if (data == NULL || cbData != sizeof(MemoHandOver))
        return CString();
    MemoHandOver block;
    std::memcpy(&block, data, sizeof block);
    if (block.magic != MEMO_HANDOVER_MAGIC || std::memchr(block.path, 0, sizeof block.path) == NULL)
        return CString();
    CString path = MakeFullLongPath(block.path);
    CString folder = MakeFullLongPath(dataFolder);
    if (path.IsEmpty() || folder.IsEmpty())
        return CString();
    if (folder[folder.GetLength() - 1] != '\\')
        folder += "\\";
    // Only a memo file of our own data folder: the user may delete the memo,
    // and with it the file.
    if (path.GetLength() <= folder.GetLength() + 4 || ::lstrcmpiA(path.Left(folder.GetLength()), folder) != 0 ||
        ::lstrcmpiA(path.Right(4), ".dat") != 0)
        return CString();
    DWORD attributes = ::GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return CString();
    if (record != NULL)
        *record = block;
    return path;
}
