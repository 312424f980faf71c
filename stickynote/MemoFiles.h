// Where memos and their settings live, and the rules that name and place them.
#pragma once

#include "VxFramework.h"

#include <functional>

struct MemoHandOver;

// The per-user application-data folder, "\Korvanet\Vextrum\" and the name.
CString GetMemoDataPath(const char* name);
// The folder of the memo files.
CString GetMemoDataFolder();
// Appends a line, after the local time, to the program's log "Lumidra.log"
// beside its settings; false when it cannot be written.
bool WriteMemoLogLine(const char* text);

// The memo file's name without folder, cut before its first ".".
CString GetMemoBaseName(const char* memoPath);
// The memo's settings file: the base name and ".ini" in the data folder
// itself, also for a memo file in a subfolder.
CString GetMemoSettingsPath(const char* memoPath);
// The base name; a name of 12 characters (yymmddhhmmss) as
// "yy/mm/dd hh:mm:ss".
CString GetDefaultMemoTitle(const char* baseName);

// The full form's place when the stored size is 0 or less: from the ink's
// rectangle, at the bottom-right corner of the work area. Width and height
// are the stored values and take the computed ones where they are 0 or less.
struct MemoPlacement
{
    int x, y, width, height;
};
MemoPlacement GetDefaultMemoPlacement(const RECT& ink, const RECT& workArea, int width, int height);

// Calls found(path) for every file of the pattern in the folder (and, with
// subfolders, in every folder below whose name does not begin with "."); a
// false answer ends the listing. Answers the number of files listed.
int ScanMemoFiles(const char* folder, const char* pattern, bool withSubfolders,
                  const std::function<bool(const CString&)>& found);

// The path made full and long; empty when it names nothing that exists.
CString MakeFullLongPath(const char* path);

// The memo file of a hand-over block of cbData bytes, when the block is one:
// exactly the record's size, the magic, a path that ends within its field and
// names an existing ".dat" file inside the data folder or a folder below it.
// Empty for anything else.
CString TakeHandedOverMemo(const void* data, DWORD cbData, const char* dataFolder, MemoHandOver* record = NULL);
