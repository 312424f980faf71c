#include "DataFileCopy.h"

#include "ErrorReport.h"
#include "FileHelpers.h"
#include "ProductFileSet.h"
#include "Roles.h"

#include <cstdio>
#include <cstring>

CStringArray gCopyListNames;
CStringArray gCopyListFolders;

namespace {

CString WithBackslash(const char* folder)
{
    CString text(folder);
    int last = -1;
    for (int i = 0; i < text.GetLength(); i += text.IsLeadByteAt(i) ? 2 : 1)
        last = i;
    if (last >= 0 && !text.IsLeadByteAt(last) && text[last] == '\\')
        return text;
    return text + "\\";
}

// A sub-folder must stay inside the data folder: no drive, no root, and no
// piece made only of dots and blanks (which the system reads as "..").
bool IsSafeSubfolder(const CString& folder)
{
    if (folder.Find(':') >= 0 || folder.Find('/') >= 0)
        return false;
    if (!folder.IsEmpty() && folder[0] == '\\')
        return false;
    CString rest(folder);
    for (;;)
    {
        int sep = rest.Find('\\');
        CString part = sep >= 0 ? rest.Left(sep) : rest;
        if (part.Find('.') >= 0)
        {
            CString stripped(part);
            stripped.Remove('.');
            stripped.Remove(' ');
            if (stripped.IsEmpty())
                return false;
        }
        if (sep < 0)
            return true;
        rest = rest.Mid(sep + 1);
    }
}

// Whether two files hold the same bytes; false when either cannot be read.
bool SameFileBytes(const char* a, const char* b)
{
    FILE* fa = fopen(a, "rb");
    FILE* fb = fopen(b, "rb");
    bool same = fa != NULL && fb != NULL;
    while (same)
    {
        char bufA[4096], bufB[4096];
        const size_t na = fread(bufA, 1, sizeof bufA, fa);
        const size_t nb = fread(bufB, 1, sizeof bufB, fb);
        same = na == nb && memcmp(bufA, bufB, na) == 0;
        if (na < sizeof bufA)
            break;
    }
    if (fa != NULL)
        fclose(fa);
    if (fb != NULL)
        fclose(fb);
    return same;
}

// Keeps the user's file that the copy is about to write over, unless it
// holds what comes in anyway; false when it could not be kept.
bool KeepReplacedFile(const CString& source, const CString& target, const char* name)
{
    if (!FileExists(target) || SameFileBytes(source, target))
        return true;
    const CString kept = target + ".old";
    CString line;
    if (!CopyFileA(target, kept, FALSE))
    {
        line.Format("CopyListedDataFiles-> %s not replaced by the installation's copy: it could not be kept as %s.old "
                    "(error %lu)",
                    name, name, static_cast<unsigned long>(GetLastError()));
        WriteErrorLogLine(line);
        return false;
    }
    line.Format("CopyListedDataFiles-> %s replaced by the installation's copy; the one it held kept as %s.old", name,
                name);
    WriteErrorLogLine(line);
    return true;
}

} // namespace

bool ReadCopyList(const char* programFolder)
{
    ClearCopyList();
    ProductFileSet files;
    FillProductFileSet(files);
    FILE* list = fopen(WithBackslash(programFolder) + files.CopyListFile, "rt");
    if (list == NULL)
    {
        CString message;
        message.Format("%sファイルが存在しません。", (LPCSTR)files.CopyListFile);
        PromptMessage(message, MB_OK);
        return false;
    }
    char line[500];
    while (ReadTextLine(line, sizeof line, list))
    {
        CString text(line);
        text.MakeUpper();
        if (text.IsEmpty())
            continue;
        int comma = text.Find(',');
        gCopyListNames.Add(comma >= 0 ? text.Left(comma) : text);
        gCopyListFolders.Add(comma >= 0 ? text.Mid(comma + 1) : CString());
    }
    fclose(list);
    return true;
}

int FindCopyListEntry(const char* fileName)
{
    CString name(fileName);
    name.MakeUpper();
    for (INT_PTR i = 0; i < gCopyListNames.GetSize(); i++)
        if (gCopyListNames[i] == name)
            return (int)i;
    return -1;
}

void ClearCopyList()
{
    gCopyListNames.RemoveAll();
    gCopyListFolders.RemoveAll();
}

bool CopyListedDataFiles(const char* targetFolder, const char* sourceFolder, BOOL failIfExists, bool keepReplaced)
{
    if (!ReadCopyList(sourceFolder))
        return false;
    CString source = WithBackslash(sourceFolder);
    CString target = WithBackslash(targetFolder);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(source + "*.*", &fd);
    if (h != INVALID_HANDLE_VALUE)
    {
        do
        {
            int entry = FindCopyListEntry(fd.cFileName);
            if (entry < 0)
                continue;
            const CString& sub = gCopyListFolders[entry];
            if (!IsSafeSubfolder(sub))
                continue;
            // The name keeps the letter case the file system reports.
            CString to = sub.IsEmpty() ? target + fd.cFileName : target + sub + "\\" + fd.cFileName;
            if (keepReplaced && !failIfExists && !KeepReplacedFile(source + fd.cFileName, to, fd.cFileName))
                continue;
            CopyFileA(source + fd.cFileName, to, failIfExists);
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    ClearCopyList();
    return true;
}
