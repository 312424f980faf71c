// Small helpers of the updater: its own folder, the installed program's
// dates and the native bitness of the system.
#pragma once

#include "VxFramework.h"

// The folder of the updater's own file, with its trailing backslash, followed
// by the name.
CString GetUpdaterFolderFile(LPCSTR name);
// The path up to, not including, its last backslash; empty when it has none.
CString CutToFolder(const CString& path);
// 64 when the native system is AMD64, else 32.
int GetOSBitness();
// The last-write time as stored (UTC) as yyyymmdd; -1 when the file is not found.
int GetFileDateNumber(LPCSTR path);
// The creation time in local time as hhmm; -1 when the file cannot be opened
// for reading and writing.
int GetFileCreateTimeNumber(LPCSTR path);
// Whether this package may update an installed main program with that
// last-write date (yyyymmdd) and creation time of day (hhmm).
bool IsUpdatableBuild(int dateNumber, int createTimeNumber);
