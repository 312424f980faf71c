// The first-run copy of the edition's data files from the program folder
// into the per-user data folder, by the edition's copy list.
#pragma once

#include "VxFramework.h"

// The copy list while a copy runs: upper-cased names and their target
// sub-folders (may be empty), index for index.
extern CStringArray gCopyListNames;
extern CStringArray gCopyListFolders;

// Reads the list from the program folder; shows a message and answers
// false when the list file is missing.
bool ReadCopyList(const char* programFolder);
int FindCopyListEntry(const char* fileName);
void ClearCopyList();
// Copies every listed file of the source folder (not its sub-folders) into
// the target folder or the entry's sub-folder of it, when that exists. With
// keepReplaced, a target file that the copy would write over with other bytes
// is first kept beside itself as "<name>.old" (an earlier one written over),
// and the error log says so; a file that cannot be kept is not replaced.
bool CopyListedDataFiles(const char* targetFolder, const char* sourceFolder, BOOL failIfExists,
                         bool keepReplaced = false);
