// Puts the package's listed files into the install folder, all of them or
// none: every line is checked and every file staged beside its target
// before the first installed file is replaced, and replaced files are kept
// until all new ones are in place, so that any failure puts them back.
#pragma once

#include "VxFramework.h"

struct PackageCopyResult
{
    enum Status
    {
        kCopied,
        kBadPath,     // subject: the list line that leaves the install folder
        kMissingFile, // subject: the listed name the package lacks
        kCopyFailed,  // subject: the file, as placed under the install folder
    };
    Status status = kCopied;
    CString subject;
};

// Copies the files of gSetupNames from the package folder into the install
// folder (both without a trailing backslash), in list order.
PackageCopyResult CopyPackageFiles(const CString& packageFolder, const CString& installFolder);

// Whether the list's subfolder and name make a file inside the install folder.
bool IsInsideInstallFolder(const CString& installFolder, const CString& subfolder, const CString& name);
