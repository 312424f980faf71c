#include "WorkFolders.h"

#include "ErrorReport.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "PathHelpers.h"
#include "SettingsFile.h"

#include <cstdio>

CString gstrWorkFolder;
CString gstrEditFolder;
CString gstrUndoFolder;
CString gstrSideboxFolder;
int gbRestoreBackup = 0;

namespace {

// File name of one page, or of every page for AllPages; NULL where the kind
// has no such name.
const char* PagePattern(int kind)
{
    static const char* const patterns[] = {NULL, "VXT%05d.CMP", "VXT%05d.DAT", NULL, "VXT%05d.PNG", "VXT%05d.BMP"};
    return kind >= 0 && kind <= PageFileBitmap ? patterns[kind] : NULL;
}

const char* AllPagesName(int kind)
{
    static const char* const names[] = {"VXT.HDR", "VXT*.CMP", "VXT*.DAT", "VXTINFO.INI", "VXT*.PNG", "VXT*.BMP"};
    return kind >= 0 && kind <= PageFileBitmap ? names[kind] : NULL;
}

CString PageFileName(int page, int kind)
{
    CString name;
    if (page == AllPages)
    {
        const char* all = AllPagesName(kind);
        if (all != NULL)
            name = all;
    }
    else if (page >= 0 && page <= LastPageFileNumber)
    {
        // A larger number would need a sixth digit, and its name would read
        // back as another page.
        const char* pattern = PagePattern(kind);
        if (pattern != NULL)
            name.Format(pattern, page);
    }
    return name;
}

// A folder that is not set up gives no path: a bare file name would act on
// the current folder instead.
CString PageFileIn(const CString& folder, int page, int kind)
{
    if (folder.IsEmpty())
        return CString();
    CString name = PageFileName(page, kind);
    if (name.IsEmpty())
        return name;
    return folder + name;
}

// Deletes every file of the folder matching the name, which may hold
// wildcards; failures are ignored.
void DeleteMatching(const CString& folder, const char* name)
{
    if (folder.IsEmpty() || name == NULL)
        return;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(folder + name, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do
    {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            DeleteFileA(folder + fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

CString SetupFolder(const char* name)
{
    CString folder = GetDataFolderPath(name);
    CreateFolderTree(folder);
    return folder;
}

} // namespace

bool MakeWorkFolders(const char* workFolderName)
{
    CString work = GetDataFolderPath(workFolderName);
    if (work == gstrWorkFolder)
        return false;
    gstrWorkFolder = work;
    CreateFolderTree(gstrWorkFolder);
    gstrEditFolder = SetupFolder("edit\\");
    gstrUndoFolder = SetupFolder("undo\\");
    gstrSideboxFolder = SetupFolder("sidebox\\");
    DeleteSideboxFiles();
    return true;
}

CString GetWorkFolderSibling(const char* name)
{
    CString work = gstrWorkFolder;
    if (work.IsEmpty())
        return work;
    CString trimmed = work.Left(work.GetLength() - 1);
    const int slash = trimmed.ReverseFind('\\');
    return trimmed.Left(slash + 1) + name + "\\";
}

CString GetWorkTempFile(const char* name)
{
    return gstrWorkFolder + name;
}

CString GetEditFolderFile(const char* name)
{
    return gstrEditFolder + name;
}

CString GetSideboxFile(const char* name)
{
    return gstrSideboxFolder + name;
}

CString GetPageFilePath(int page, int kind)
{
    return PageFileIn(gstrWorkFolder, page, kind);
}

CString GetEditPageFilePath(int page, int kind)
{
    return PageFileIn(gstrEditFolder, page, kind);
}

CString FindFreePageFileIn(const char* folder, int kind, int endPage)
{
    CString base(folder != NULL ? folder : "");
    for (int page = 1; page < endPage && page <= LastPageFileNumber; page++)
    {
        CString path = PageFileIn(base, page, kind);
        if (path.IsEmpty() || !FileExists(path))
            return path;
    }
    // Every name is in use: a path that exists would overwrite another
    // page's file.
    return CString();
}

CString FindFreePageFilePath(int kind)
{
    return FindFreePageFileIn(gstrWorkFolder, kind, LastPageFileNumber);
}

CString FindFreeEditPageFilePath(int kind)
{
    return FindFreePageFileIn(gstrEditFolder, kind, LastPageFileNumber);
}

bool PageFilesExist(int kind)
{
    if (kind != PageFileCompressed && kind != PageFilePlain)
        return false;
    CString pattern = GetPageFilePath(AllPages, kind);
    return !pattern.IsEmpty() && FileExists(pattern);
}

bool IsSomeActionSet()
{
    CString info = GetPageFilePath(AllPages, PageFileInfo);
    if (info.IsEmpty())
        return false;
    return GetPrivateProfileIntA("Vextrum", "SomeAction", 0, info) != 0;
}

void DeletePageFiles(int page, int kind)
{
    if (gstrWorkFolder.IsEmpty())
        return;
    if (page == AllPages)
    {
        switch (kind)
        {
        case PageFileCompressed:
        case PageFilePlain:
            DeleteFileA(GetPageFilePath(AllPages, PageFileHeader));
            DeleteMatching(gstrWorkFolder, AllPagesName(kind));
            break;
        case PageFileInfo:
            DeleteFileA(GetPageFilePath(AllPages, PageFileInfo));
            break;
        case PageFilePicture:
        case PageFileBitmap:
            DeleteMatching(gstrWorkFolder, AllPagesName(kind));
            break;
        default:
            break;
        }
        return;
    }
    CString path = GetPageFilePath(page, kind);
    if (!path.IsEmpty())
        DeleteFileA(path);
}

void DeletePageFilesInFolder(const char* folder, int kind)
{
    if (folder == NULL)
        return;
    DeleteMatching(CString(folder), AllPagesName(kind));
}

void DeleteAllPageFilesInFolder(const char* folder)
{
    for (int kind = PageFileCompressed; kind <= PageFileBitmap; kind++)
        DeletePageFilesInFolder(folder, kind);
}

void CopyPageFilesToFolder(const char* from, const char* to, BOOL emptyTargetFirst)
{
    if (from == NULL || to == NULL || from[0] == '\0' || to[0] == '\0')
        return;
    if (emptyTargetFirst)
        DeleteAllPageFilesInFolder(to);
    CString source(from), target(to);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(source + "VXT*.*", &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do
    {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            CopyFileA(source + fd.cFileName, target + fd.cFileName, FALSE);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

CString GetPageBmpPath(int page)
{
    CString path = GetPageFilePath(page, PageFilePlain);
    if (path.IsEmpty())
        return path;
    return path.Left(path.GetLength() - 4) + ".bmp";
}

CString GetPageBmpPathF(int page)
{
    CString path = GetPageFilePath(page, PageFilePlain);
    if (path.IsEmpty())
        return path;
    return path.Left(path.GetLength() - 4) + "F.bmp";
}

CString GetSideboxImagePath(int n)
{
    CString name;
    name.Format("%d.png", n);
    return gstrSideboxFolder + name;
}

void DeleteSideboxFiles()
{
    DeleteMatching(gstrSideboxFolder, "*.*");
}

bool RefusePageBeyondLast(int page, const char* where)
{
    if (page <= LastPageFileNumber)
        return false;
    CString line;
    line.Format("%s: page %d refused, pages end at %d", where != nullptr ? where : "", page,
                static_cast<int>(LastPageFileNumber));
    WriteErrorLogLine(line);
    return true;
}
