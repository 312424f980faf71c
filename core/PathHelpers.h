// Path texts, folders, files, special folders and fonts by face name.
// Paths are code page 932 texts of at most MAX_PATH bytes.
#pragma once

#include "VxFramework.h"

// Path texts, split as the C run time's path splitter splits them (drive,
// folder, file name, extension), stepping over double-byte characters.
CString GetExeFolderPath(const char* name);
CString GetExeDrive();
CString GetFolderOfPath(const char* path);
CString GetFileNameOfPath(const char* path);
CString GetFileTitleOfPath(const char* path);
CString GetExtensionNoDot(const char* path);
CString StripExtension(const char* path);
int GetFirstNumber(const char* text);
bool SplitPathParts(const char* path, CStringArray& parts);

// A name that opens something other than a file: a device name (CON, PRN,
// AUX, NUL, COM0 to COM9, LPT0 to LPT9, CONIN$, CONOUT$, CLOCK$) as any part
// of the path, with or without an extension; a "\\.\" or "\\?\" path (devices,
// pipes, raw volumes); a "\\host\pipe\" or mailslot path; a colon past the
// drive (a stream of a file). Reading one can wait for as long as whatever
// answers it wants, so names from outside are checked before they are opened.
bool IsDeviceOrStreamPath(const char* path);
// The same check for a name from outside; a refused name gets a line in the
// error log that says where it came from. True when refused.
bool RefuseDeviceOrStreamPath(const char* path, const char* where);

// Files and folders. A device, pipe or stream name is no file.
bool FileExistsStr(const char* path);
BOOL CreateFolderTree(const char* path);
void DeleteFilesByPattern(const char* folder, const char* pattern);
void ListFilesByPattern(const char* folder, const char* pattern, CStringArray& files, int max);
bool HasSubfolder(const char* folder);

// Special folders; each answers a static buffer that its next call overwrites.
const char* GetMyDocumentsFolder();
const char* GetMyPicturesFolder();
const char* GetCommonAppDataFolder();
const char* GetDesktopFolder();
// The common data folder of the program followed by subPath (which brings
// its own leading backslash).
CString GetCommonDataPath(const char* subPath);

// Fonts the main dialog enumerated at start-up, searched by face name.
struct EnumeratedFontList
{
    enum
    {
        MaxFonts = 500
    };
    LOGFONT fonts[MaxFonts];
    int count;
};
// The main dialog registers its lists once they are filled (and NULL when
// it goes away); up to two lists are searched in order.
void SetEnumeratedFontLists(const EnumeratedFontList* first, const EnumeratedFontList* second);
// The first (0) or second (1) list set; NULL while none is.
const EnumeratedFontList* GetEnumeratedFontList(int which);
void MakeLogFontForFace(LOGFONT& font, const char* faceName);
