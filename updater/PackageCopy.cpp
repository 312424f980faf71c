#include "PackageCopy.h"

#include "UpdateApp.h"
#include "UpdateHelpers.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Suffixes of the new file beside its target and of the replaced file kept
// until every new file is in place.
const char kStagedSuffix[] = ".tirvok-new";
const char kKeptSuffix[] = ".tirvok-old";

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// A drive, a stream, a root or a step up: never part of a path below the
// install folder, whatever the resolved path says.
bool HasForbiddenPart(const CString& part)
{
    if (part.Find(':') >= 0 || (!part.IsEmpty() && IsSeparator(part[0])))
        return true;
    int start = 0;
    for (int i = 0; i <= part.GetLength(); ++i)
    {
        if (i < part.GetLength() && ::IsDBCSLeadByte((BYTE)part[i]))
        {
            ++i;
            continue;
        }
        if (i == part.GetLength() || IsSeparator(part[i]))
        {
            if (part.Mid(start, i - start) == "..")
                return true;
            start = i + 1;
        }
    }
    return false;
}

CString FullPath(const CString& path)
{
    char full[MAX_PATH * 2] = "";
    DWORD n = ::GetFullPathNameA(path, sizeof(full), full, NULL);
    return n == 0 || n >= sizeof(full) ? CString() : CString(full);
}

bool Exists(const CString& path)
{
    return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// One listed file on its way into the install folder.
struct Placement
{
    CString source, target, staged, shownName;
    // The installed file as its name is spelled on disk, and where it waits
    // until the update is complete.
    CString installed, kept;
    DWORD oldAttributes = 0;
    bool keptOld = false;
    bool placed = false;
};

// Undoes every placement made so far, newest first, and removes what was staged.
void RollBack(std::vector<Placement>& items)
{
    for (auto it = items.rbegin(); it != items.rend(); ++it)
    {
        if (it->placed)
            ::DeleteFileA(it->target);
        if (it->keptOld && ::MoveFileExA(it->kept, it->installed, MOVEFILE_REPLACE_EXISTING))
            ::SetFileAttributesA(it->installed, it->oldAttributes);
        ::DeleteFileA(it->staged);
    }
}

} // namespace

bool IsInsideInstallFolder(const CString& installFolder, const CString& subfolder, const CString& name)
{
    if (name.IsEmpty() || HasForbiddenPart(subfolder) || HasForbiddenPart(name))
        return false;
    CString base = FullPath(installFolder);
    CString full = FullPath(installFolder + "\\" + (subfolder.IsEmpty() ? name : subfolder + "\\" + name));
    if (base.IsEmpty() || full.IsEmpty())
        return false;
    if (!IsSeparator(base[base.GetLength() - 1]))
        base += "\\";
    return full.GetLength() > base.GetLength() && full.Left(base.GetLength()).CompareNoCase(base) == 0;
}

PackageCopyResult CopyPackageFiles(const CString& packageFolder, const CString& installFolder)
{
    PackageCopyResult result;

    // Every line is checked before anything is touched.
    for (INT_PTR k = 0; k < gSetupNames.GetSize(); ++k)
    {
        if (!IsInsideInstallFolder(installFolder, gSetupFolders[k], gSetupNames[k]))
        {
            result.status = PackageCopyResult::kBadPath;
            result.subject = gSetupFolders[k].IsEmpty() ? gSetupNames[k] : gSetupNames[k] + "," + gSetupFolders[k];
            return result;
        }
    }

    // The package's files by upper-cased name, with the name as listed on disk.
    std::map<std::string, CString> packageFiles;
    WIN32_FIND_DATAA fd;
    HANDLE find = ::FindFirstFileA(packageFolder + "\\*.*", &fd);
    if (find != INVALID_HANDLE_VALUE)
    {
        do
        {
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            CString upper(fd.cFileName);
            upper.MakeUpper();
            packageFiles[std::string(upper)] = fd.cFileName;
        } while (::FindNextFileA(find, &fd));
        ::FindClose(find);
    }

    std::vector<Placement> items;
    for (INT_PTR k = 0; k < gSetupNames.GetSize(); ++k)
    {
        if (LookupSetupName(gSetupNames[k]) != (int)k)
            continue; // a repeated name: its first line decides
        auto found = packageFiles.find(std::string(gSetupNames[k]));
        if (found == packageFiles.end())
        {
            result.status = PackageCopyResult::kMissingFile;
            result.subject = gSetupNames[k];
            return result;
        }
        Placement p;
        const CString& name = found->second;
        p.shownName = gSetupFolders[k].IsEmpty() ? name : gSetupFolders[k] + "\\" + name;
        p.source = packageFolder + "\\" + name;
        p.target = installFolder + "\\" + p.shownName;
        p.staged = p.target + kStagedSuffix;
        p.installed = p.target;
        WIN32_FIND_DATAA old;
        HANDLE h = ::FindFirstFileA(p.target, &old);
        if (h != INVALID_HANDLE_VALUE)
        {
            ::FindClose(h);
            p.installed = CutToFolder(p.target) + "\\" + old.cFileName;
        }
        p.kept = p.installed + kKeptSuffix;
        items.push_back(p);
    }

    auto fail = [&](const Placement& p) {
        RollBack(items);
        result.status = PackageCopyResult::kCopyFailed;
        result.subject = p.shownName;
        return result;
    };

    // New files beside their targets: a missing subfolder or a full disk
    // stops the update here, before any installed file changed.
    for (Placement& p : items)
    {
        DWORD a = ::GetFileAttributesA(p.target);
        if ((a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY)) || !::CopyFileA(p.source, p.staged, FALSE))
            return fail(p);
    }

    // Each installed file steps aside for its new one; a file in use refuses
    // to move and everything goes back.
    for (Placement& p : items)
    {
        DWORD a = ::GetFileAttributesA(p.target);
        if (a != INVALID_FILE_ATTRIBUTES)
        {
            p.oldAttributes = a;
            ::SetFileAttributesA(p.installed, FILE_ATTRIBUTE_NORMAL);
            if (!::MoveFileExA(p.installed, p.kept, MOVEFILE_REPLACE_EXISTING))
            {
                ::SetFileAttributesA(p.installed, a);
                return fail(p);
            }
            p.keptOld = true;
        }
        if (!::MoveFileExA(p.staged, p.target, 0))
            return fail(p);
        p.placed = true;
    }

    for (Placement& p : items)
    {
        if (p.keptOld && Exists(p.kept))
            ::DeleteFileA(p.kept);
    }
    return result;
}
