// Path texts, program and system folder paths, small file operations, and
// the user, date, screen and unit helpers the whole program shares.
#pragma once

#include "VxFramework.h"

#include <cstdio>

// Path texts; "last" is the last whole character, never a trail byte.
CString GetFileExtension(const char* path);
CString GetLastPathComponent(const char* path);
CString GetParentPath(const char* path);
// Empty when the path has no dot; a NULL extension leaves the dot last.
CString ChangeFileExtension(const char* path, const char* suffix, const char* extension);
// Creates folder\name with every missing parent and answers it; answers the
// folder unchanged when the sub-folder could not be made.
CString JoinPathCreate(const char* folder, const char* name);

// Folder clean-up; failures are ignored and sub-folders are not entered.
// A NULL pattern means every file.
void DeleteFilesInSubfolder(const char* folder, const char* name, const char* pattern = NULL);
void DeleteFilesInFolder(const char* folder, const char* pattern = NULL);
void RemoveSubfolder(const char* folder, const char* name);

// Many files made together: a new name in a big folder can cost a look
// through the whole folder (a case-blind lookup), so they go into
// subfolders of base ("0000\\", "0001\\", ...) of a few dozen files each.
// base ends with a backslash.
class CSpreadFolder
{
public:
    explicit CSpreadFolder(const CString& base) : m_base(base) {}
    // A path for name in the current subfolder, a new one made as needed;
    // empty when that could not be made.
    CString Add(const char* name);

private:
    CString m_base;
    CString m_current;
    int m_inCurrent = 0;
    int m_made = 0;
};
// The subfolders of a spread folder with their files, and the folder itself.
void RemoveSpreadFolder(const char* base);

// Folder paths into a caller's buffer of at least MAX_PATH bytes.
void GetModuleFolderFile(HMODULE module, char* buffer, int size, const char* name);
int GetExeFolderFile(char* buffer, const char* name, int size);
int GetAppDataFile(char* buffer, const char* name, int size);
int GetTempDriveRootFile(char* buffer, const char* name, int size);
void GetSystemFolderFile(char* buffer, int size, const char* name);
void GetWindowsFolderFile(char* buffer, int size, const char* name);
// 0, with the buffer untouched, when the all-users folder is not available.
int GetCommonAppDataFile(char* buffer, const char* name);

// Files.
bool FileExists(const char* path);
// Local last-write time as hhmmss, -1 when the file is not found.
int GetFileTimeOfDay(const char* path);
// 0 alike; 1 or 2 first or second missing; 3, 4, 5 creation, access, write time differ.
int CompareFileTimes(const char* first, const char* second);
void CopyFileTimes(const char* source, const char* target);
// One line of at most size - 1 bytes; any control character ends it.
// False only at the end of the file with nothing read.
bool ReadTextLine(char* buffer, int size, FILE* file);
void WriteTextLine(const char* text, FILE* file);

// User, date and time.
CString GetWindowsUserName();
const char* GetCurrentDateText();
const char* GetCurrentTimeText();

// Screen and units.
int GetScreenBitsPerPixel();
void PixelsToHimetric(HWND window, RECT& rect);
int HeightToPointSize(HDC dc, int height);
int RedrawWindowNow(HWND window);
int QueryCursorShowCount();
// Formats into a caller buffer of 510 bytes.
int FormatToBuffer(char* buffer, const char* format, ...) VX_PRINTF_FORMAT(2, 3);
// Six hex digits RRGGBB as a COLORREF (red in the low byte).
COLORREF ParseHexColor(const char* text);
