#include "PathHelpers.h"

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

bool FileExistsStr(const char* path)
{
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
