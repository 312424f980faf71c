#include "PathHelpers.h"

#include "ErrorReport.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <cstdlib>
#include <cstring>

namespace {

bool IsLead(const char* p)
{
    return IsDBCSLeadByte((BYTE)p[0]) && p[1] != '\0';
}

struct PathPieces
{
    CString drive, dir, fname, ext;
};

// The run time's split: a drive when the second character is a colon, the
// folder up to the last separator, the extension from the last dot of the
// file name on. Trail bytes never count as separators or dots.
PathPieces SplitPath(const char* path)
{
    PathPieces r;
    if (path == NULL)
        return r;
    const char* p = path;
    if (p[0] != '\0' && !IsLead(p) && p[1] == ':')
    {
        r.drive = CString(p, 2);
        p += 2;
    }
    const char* lastSep = NULL;
    const char* lastDot = NULL;
    for (const char* q = p; *q != '\0'; q += IsLead(q) ? 2 : 1)
    {
        if (*q == '\\' || *q == '/')
            lastSep = q;
        else if (*q == '.')
            lastDot = q;
    }
    const char* name = p;
    if (lastSep != NULL)
    {
        r.dir = CString(p, (int)(lastSep + 1 - p));
        name = lastSep + 1;
    }
    if (lastDot != NULL && lastDot >= name)
    {
        r.fname = CString(name, (int)(lastDot - name));
        r.ext = lastDot;
    }
    else
    {
        r.fname = name;
    }
    return r;
}

const char* SpecialFolder(char* buffer, int csidl)
{
    buffer[0] = '\0';
    if (!SHGetSpecialFolderPathA(NULL, buffer, csidl, FALSE))
        buffer[0] = '\0';
    return buffer;
}

const EnumeratedFontList* gFontLists[2];

// Whether the last whole character is a backslash (not a trail byte 0x5C).
bool EndsWithBackslash(const CString& text)
{
    int last = -1;
    for (int i = 0; i < text.GetLength(); i += text.IsLeadByteAt(i) ? 2 : 1)
        last = i;
    return last >= 0 && !text.IsLeadByteAt(last) && text[last] == '\\';
}

} // namespace

CString GetExeFolderPath(const char* name)
{
    char path[MAX_PATH + 1] = "";
    GetModuleFileNameA(NULL, path, MAX_PATH);
    PathRemoveFileSpecA(path);
    CString r(path);
    r += "\\";
    r += name;
    return r;
}

CString GetExeDrive()
{
    char path[MAX_PATH + 1] = "";
    GetModuleFileNameA(NULL, path, MAX_PATH);
    return SplitPath(path).drive;
}

CString GetFolderOfPath(const char* path)
{
    char buffer[MAX_PATH + 1] = "";
    lstrcpynA(buffer, path != NULL ? path : "", sizeof buffer);
    PathRemoveFileSpecA(buffer);
    return CString(buffer);
}

CString GetFileNameOfPath(const char* path)
{
    PathPieces p = SplitPath(path);
    return p.fname + p.ext;
}

CString GetFileTitleOfPath(const char* path)
{
    return SplitPath(path).fname;
}

CString GetExtensionNoDot(const char* path)
{
    CString ext = SplitPath(path).ext;
    return ext.IsEmpty() ? ext : ext.Mid(1);
}

CString StripExtension(const char* path)
{
    PathPieces p = SplitPath(path);
    return p.drive + p.dir + p.fname;
}

int GetFirstNumber(const char* text)
{
    if (text == NULL)
        return 0;
    for (const char* p = text; *p != '\0'; p += IsLead(p) ? 2 : 1)
        if (*p >= '0' && *p <= '9')
            return atoi(p);
    return 0;
}

bool SplitPathParts(const char* path, CStringArray& parts)
{
    parts.RemoveAll();
    if (path == NULL)
        return false;
    const char* start = path;
    const char* p = path;
    for (;;)
    {
        if (*p == '\0' || *p == '\\')
        {
            if (p > start)
                parts.Add(CString(start, (int)(p - start)));
            if (*p == '\0')
                break;
            start = ++p;
        }
        else
        {
            p += IsLead(p) ? 2 : 1;
        }
    }
    return parts.GetSize() > 0;
}

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// One part of a path names a device when what stands before its first dot,
// without trailing blanks, is a device's name: the system reads "nul.txt"
// and "aux .png" as the devices too.
bool IsDevicePart(const char* part, size_t length)
{
    size_t base = 0;
    while (base < length && part[base] != '.')
        ++base;
    while (base > 0 && part[base - 1] == ' ')
        --base;
    const CString name = CString(part, static_cast<int>(base));
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
    for (const char* device : kDevices)
        if (name.CompareNoCase(device) == 0)
            return true;
    return base == 4 && (_strnicmp(part, "COM", 3) == 0 || _strnicmp(part, "LPT", 3) == 0) && part[3] >= '0' &&
           part[3] <= '9';
}

} // namespace

bool IsDeviceOrStreamPath(const char* path)
{
    if (path == NULL)
        return false;
    // "\\.\", "\\?\" and the native "\??\" reach devices and pipes directly.
    if (IsSeparator(path[0]) && IsSeparator(path[1]) && (path[2] == '.' || path[2] == '?') &&
        (path[3] == '\0' || IsSeparator(path[3])))
        return true;
    if (IsSeparator(path[0]) && path[1] == '?' && path[2] == '?' && IsSeparator(path[3]))
        return true;
    const bool unc = IsSeparator(path[0]) && IsSeparator(path[1]);
    int part = 0; // counted from the path's start: for "\\host\share", 1 the host and 2 the share
    const char* start = path;
    for (const char* p = path;; p += IsLead(p) ? 2 : 1)
    {
        if (*p == ':' && !(p == path + 1 && !IsSeparator(path[0])))
            return true; // a stream, or a device name with a colon ("COM1:")
        if (*p != '\0' && !IsSeparator(*p))
            continue;
        const size_t length = static_cast<size_t>(p - start);
        if (length > 0)
        {
            ++part;
            if (IsDevicePart(start, length))
                return true;
            if (unc && part == 2 &&
                (CString(start, static_cast<int>(length)).CompareNoCase("pipe") == 0 ||
                 CString(start, static_cast<int>(length)).CompareNoCase("mailslot") == 0))
                return true;
        }
        if (*p == '\0')
            return false;
        start = p + 1;
    }
}

bool RefuseDeviceOrStreamPath(const char* path, const char* where)
{
    if (!IsDeviceOrStreamPath(path))
        return false;
    CString line;
    line.Format("%s: refused \"%s\": a device, pipe or stream, not a file", where != NULL ? where : "", path);
    WriteErrorLogLine(line);
    return true;
}

bool FileExistsStr(const char* path)
{
    if (IsDeviceOrStreamPath(path))
        return false;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(path, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    FindClose(h);
    return true;
}

BOOL CreateFolderTree(const char* path)
{
    CString text(path);
    text.TrimRight('\\');
    text += '\\';
    BOOL result = 0;
    for (int i = 0; i < text.GetLength(); i += text.IsLeadByteAt(i) ? 2 : 1)
    {
        if (text[i] != '\\' || i == 0)
            continue;
        CString part = text.Left(i);
        if (part.GetLength() == 2 && part[1] == ':')
            continue;
        if (GetFileAttributesA(part) != INVALID_FILE_ATTRIBUTES)
            continue;
        result = CreateDirectoryA(part, NULL);
    }
    return result;
}

void DeleteFilesByPattern(const char* folder, const char* pattern)
{
    CString base(folder);
    base += "\\";
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(base + pattern, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do
    {
        DeleteFileA(base + fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

void ListFilesByPattern(const char* folder, const char* pattern, CStringArray& files, int max)
{
    CString base(folder);
    base += "\\";
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(base + pattern, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    int n = 0;
    do
    {
        files.Add(base + fd.cFileName);
        if (++n > max)
            break;
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

bool HasSubfolder(const char* folder)
{
    CString pattern(folder);
    if (!EndsWithBackslash(pattern))
        pattern += "\\";
    pattern += "*.*";
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    bool found = false;
    do
    {
        // "." and ".." are no sub-folders: an empty folder answers false.
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && strcmp(fd.cFileName, ".") != 0 &&
            strcmp(fd.cFileName, "..") != 0)
            found = true;
    } while (!found && FindNextFileA(h, &fd));
    FindClose(h);
    return found;
}

const char* GetMyDocumentsFolder()
{
    static char buffer[MAX_PATH];
    return SpecialFolder(buffer, CSIDL_PERSONAL);
}

const char* GetMyPicturesFolder()
{
    static char buffer[MAX_PATH];
    return SpecialFolder(buffer, CSIDL_MYPICTURES);
}

const char* GetCommonAppDataFolder()
{
    static char buffer[MAX_PATH];
    return SpecialFolder(buffer, CSIDL_COMMON_APPDATA);
}

const char* GetDesktopFolder()
{
    static char buffer[MAX_PATH];
    return SpecialFolder(buffer, CSIDL_DESKTOPDIRECTORY);
}

CString GetCommonDataPath(const char* subPath)
{
    CString r(GetCommonAppDataFolder());
    r += "\\Korvanet\\Vextrum";
    r += subPath;
    return r;
}

void SetEnumeratedFontLists(const EnumeratedFontList* first, const EnumeratedFontList* second)
{
    gFontLists[0] = first;
    gFontLists[1] = second;
}

const EnumeratedFontList* GetEnumeratedFontList(int which)
{
    return which == 0 || which == 1 ? gFontLists[which] : NULL;
}

void MakeLogFontForFace(LOGFONT& font, const char* faceName)
{
    const char* face = faceName != NULL ? faceName : "";
    const LOGFONT* known = NULL;
    for (const EnumeratedFontList* list : gFontLists)
    {
        if (list == NULL)
            continue;
        for (int i = 0; i < list->count && i < EnumeratedFontList::MaxFonts && known == NULL; i++)
            if (strcmp(list->fonts[i].lfFaceName, face) == 0)
                known = &list->fonts[i];
        if (known != NULL)
            break;
    }
    if (known != NULL)
        font = *known;
    else if (GetObjectA(GetStockObject(SYSTEM_FONT), sizeof font, &font) == 0)
        memset(&font, 0, sizeof font);
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
}
