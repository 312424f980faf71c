#include "FileHelpers.h"

#include "PathHelpers.h"

#include <shlobj.h>

#include <cstdarg>
#include <cstring>

namespace {

// Copies the pieces one after another into a buffer of the given size,
// cut at its end and always terminated.
void JoinInto(char* buffer, int size, const char* a, const char* b, const char* c = "")
{
    if (buffer == NULL || size <= 0)
        return;
    CString text(a);
    text += b;
    text += c;
    lstrcpynA(buffer, text, size);
}

CString ModuleFolder(HMODULE module)
{
    char path[MAX_PATH + 1] = "";
    GetModuleFileNameA(module, path, MAX_PATH);
    CString text(path);
    int cut = text.ReverseFind('\\');
    return cut >= 0 ? text.Left(cut + 1) : CString();
}

void DeleteMatches(const CString& folder, const char* pattern)
{
    CString base(folder);
    base += "\\";
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(base + (pattern != NULL ? pattern : "*.*"), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do
    {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            DeleteFileA(base + fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

bool FindFileData(const char* path, WIN32_FIND_DATAA& fd)
{
    HANDLE h = FindFirstFileA(path, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    FindClose(h);
    return true;
}

} // namespace

CString GetFileExtension(const char* path)
{
    CString text(path);
    int dot = text.ReverseFind('.');
    return dot >= 0 ? text.Mid(dot + 1) : CString();
}

CString GetLastPathComponent(const char* path)
{
    CString text(path);
    int sep = text.ReverseFind('\\');
    return sep >= 0 ? text.Mid(sep + 1) : CString();
}

CString GetParentPath(const char* path)
{
    CString text(path);
    int sep = text.ReverseFind('\\');
    return sep >= 0 ? text.Left(sep) : CString();
}

CString ChangeFileExtension(const char* path, const char* suffix, const char* extension)
{
    CString text(path);
    int dot = text.ReverseFind('.');
    if (dot < 0)
        return CString();
    CString r = text.Left(dot);
    r += suffix;
    r += ".";
    r += extension;
    return r;
}

CString JoinPathCreate(const char* folder, const char* name)
{
    CString joined(folder);
    joined += "\\";
    joined += name;
    CreateFolderTree(joined);
    // The sub-folder is the answer whether it was made now or by an earlier run.
    DWORD attr = GetFileAttributesA(joined);
    if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return joined;
    return CString(folder);
}

void DeleteFilesInSubfolder(const char* folder, const char* name, const char* pattern)
{
    CString sub(folder);
    sub += "\\";
    sub += name;
    DeleteMatches(sub, pattern);
}

void DeleteFilesInFolder(const char* folder, const char* pattern)
{
    DeleteMatches(CString(folder), pattern);
}

void RemoveSubfolder(const char* folder, const char* name)
{
    CString sub(folder);
    sub += "\\";
    sub += name;
    RemoveDirectoryA(sub);
}

CString CSpreadFolder::Add(const char* name)
{
    const int kFilesPerSubfolder = 64;
    if (m_current.IsEmpty() || m_inCurrent >= kFilesPerSubfolder)
    {
        // Always a new subfolder: what an earlier run left is not overwritten.
        if (m_made == 0)
            CreateFolderTree(m_base);
        CString sub;
        for (;;)
        {
            sub.Format("%s%04d\\", static_cast<const char*>(m_base), m_made++);
            if (CreateDirectoryA(sub.Left(sub.GetLength() - 1), nullptr))
                break;
            if (GetLastError() != ERROR_ALREADY_EXISTS || m_made > 99999)
                return CString();
        }
        m_current = sub;
        m_inCurrent = 0;
    }
    ++m_inCurrent;
    return m_current + name;
}

void RemoveSpreadFolder(const char* base)
{
    CString folder(base);
    if (folder.IsEmpty())
        return;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(folder + "*", &fd);
    if (h != INVALID_HANDLE_VALUE)
    {
        do
        {
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || std::strcmp(fd.cFileName, ".") == 0 ||
                std::strcmp(fd.cFileName, "..") == 0)
                continue;
            DeleteMatches(folder + fd.cFileName, "*");
            RemoveDirectoryA(folder + fd.cFileName);
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryA(folder.Left(folder.GetLength() - 1));
}

void GetModuleFolderFile(HMODULE module, char* buffer, int size, const char* name)
{
    JoinInto(buffer, size, ModuleFolder(module), name);
}

int GetExeFolderFile(char* buffer, const char* name, int size)
{
    // Drive and folder of the program file end with the backslash.
    JoinInto(buffer, size, ModuleFolder(NULL), name);
    return 1;
}

int GetAppDataFile(char* buffer, const char* name, int size)
{
    char folder[MAX_PATH] = "";
    SHGetSpecialFolderPathA(NULL, folder, CSIDL_APPDATA, FALSE);
    JoinInto(buffer, size, folder, "\\Korvanet\\Vextrum\\", name);
    return 1;
}

int GetTempDriveRootFile(char* buffer, const char* name, int size)
{
    char temp[MAX_PATH + 1] = "";
    GetTempPathA(MAX_PATH, temp);
    CString drive;
    CString t(temp);
    if (t.GetLength() >= 2 && !t.IsLeadByteAt(0) && t[1] == ':')
        drive = t.Left(2);
    JoinInto(buffer, size, drive, "\\", name);
    return 1;
}

void GetSystemFolderFile(char* buffer, int size, const char* name)
{
    char folder[MAX_PATH + 1] = "";
    GetSystemDirectoryA(folder, MAX_PATH);
    JoinInto(buffer, size, folder, "\\", name);
}

void GetWindowsFolderFile(char* buffer, int size, const char* name)
{
    char folder[MAX_PATH + 1] = "";
    GetWindowsDirectoryA(folder, MAX_PATH);
    JoinInto(buffer, size, folder, "\\", name);
}

int GetCommonAppDataFile(char* buffer, const char* name)
{
    char folder[MAX_PATH] = "";
    if (!SHGetSpecialFolderPathA(NULL, folder, CSIDL_COMMON_APPDATA, FALSE) || folder[0] == '\0')
        return 0;
    JoinInto(buffer, MAX_PATH, folder, "\\", name);
    return 1;
}

bool FileExists(const char* path)
{
    return FileExistsStr(path);
}

int GetFileTimeOfDay(const char* path)
{
    WIN32_FIND_DATAA fd;
    if (!FindFileData(path, fd))
        return -1;
    FILETIME local;
    SYSTEMTIME st;
    if (!FileTimeToLocalFileTime(&fd.ftLastWriteTime, &local) || !FileTimeToSystemTime(&local, &st))
        return -1;
    return st.wHour * 10000 + st.wMinute * 100 + st.wSecond;
}

int CompareFileTimes(const char* first, const char* second)
{
    WIN32_FIND_DATAA a, b;
    if (!FindFileData(first, a))
        return 1;
    if (!FindFileData(second, b))
        return 2;
    if (CompareFileTime(&a.ftCreationTime, &b.ftCreationTime) != 0)
        return 3;
    if (CompareFileTime(&a.ftLastAccessTime, &b.ftLastAccessTime) != 0)
        return 4;
    if (CompareFileTime(&a.ftLastWriteTime, &b.ftLastWriteTime) != 0)
        return 5;
    return 0;
}

void CopyFileTimes(const char* source, const char* target)
{
    WIN32_FIND_DATAA fd;
    if (!FindFileData(source, fd))
        return;
    HANDLE h = CreateFileA(target, GENERIC_WRITE, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return;
    SetFileTime(h, &fd.ftCreationTime, &fd.ftLastAccessTime, &fd.ftLastWriteTime);
    CloseHandle(h);
}

bool ReadTextLine(char* buffer, int size, FILE* file)
{
    int n = 0;
    for (;;)
    {
        int c = fgetc(file);
        if (c == EOF)
        {
            buffer[n] = '\0';
            return n > 0;
        }
        if (c < 0x20)
        {
            buffer[n] = '\0';
            return true;
        }
        if (n >= size - 1)
        {
            // The character read is dropped; the rest comes as the next line.
            buffer[n] = '\0';
            return true;
        }
        buffer[n++] = (char)c;
    }
}

void WriteTextLine(const char* text, FILE* file)
{
    fputs(text, file);
    fputs("\n", file);
}

CString GetWindowsUserName()
{
    char name[256] = "";
    DWORD size = sizeof name;
    if (!GetUserNameA(name, &size))
        name[0] = '\0';
    return CString(name);
}

const char* GetCurrentDateText()
{
    static char text[32];
    SYSTEMTIME st;
    GetLocalTime(&st);
    wsprintfA(text, "%04d/%02d/%02d", st.wYear, st.wMonth, st.wDay);
    return text;
}

const char* GetCurrentTimeText()
{
    static char text[32];
    SYSTEMTIME st;
    GetLocalTime(&st);
    wsprintfA(text, "%02d:%02d:%02d", st.wHour, st.wMinute, st.wSecond);
    return text;
}

int GetScreenBitsPerPixel()
{
    HDC dc = GetDC(NULL);
    int bits = GetDeviceCaps(dc, BITSPIXEL);
    ReleaseDC(NULL, dc);
    return bits;
}

void PixelsToHimetric(HWND window, RECT& rect)
{
    HDC dc = GetDC(window);
    int oldMode = SetMapMode(dc, MM_HIMETRIC);
    POINT pts[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    // Device pixels to logical units of the map mode: the inverse mapping.
    DPtoLP(dc, pts, 2);
    SetMapMode(dc, oldMode);
    ReleaseDC(window, dc);
    rect.left = pts[0].x;
    rect.top = -pts[0].y;
    rect.right = pts[1].x;
    rect.bottom = -pts[1].y;
}

int HeightToPointSize(HDC dc, int height)
{
    int points = MulDiv(height, 72, GetDeviceCaps(dc, LOGPIXELSY));
    return points == 0 ? 8 : points;
}

int RedrawWindowNow(HWND window)
{
    if (window == NULL)
        return 0;
    InvalidateRect(window, NULL, TRUE);
    return UpdateWindow(window);
}

int QueryCursorShowCount()
{
    ShowCursor(FALSE);
    return ShowCursor(TRUE);
}

int FormatToBuffer(char* buffer, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int n = vsnprintf(buffer, 510, format, args);
    va_end(args);
    buffer[509] = '\0';
    return n;
}

COLORREF ParseHexColor(const char* text)
{
    const char* p = text != NULL ? text : "";
    while (*p == ' ')
        p++;
    unsigned int value = 0;
    for (;; p++)
    {
        int digit;
        if (*p >= '0' && *p <= '9')
            digit = *p - '0';
        else if (*p >= 'A' && *p <= 'F')
            digit = *p - 'A' + 10;
        else if (*p >= 'a' && *p <= 'f')
            digit = *p - 'a' + 10;
        else
            break;
        value = (value << 4) | (unsigned int)digit;
    }
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}
