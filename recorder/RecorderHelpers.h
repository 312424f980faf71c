// Small services of the recorder: paths and files, output names, registry
// strings, message boxes from the string resources, starting another program
// with its window raised, and the text conversions at the COM boundary.
#pragma once

#include "VxFramework.h"

#include <string>
#include <vector>

// The folder of the program's own file, with its trailing backslash, followed by name.
CString ProgramFolderFile(LPCSTR name);
// The user's video folder; empty when the system has none.
CString VideoFolder();
// The per-user data folder of the suite ("...\Korvanet\Vextrum\", created when
// missing) followed by name.
CString AppDataFile(LPCSTR name);

// folder\yyyymmdd_hhmmss.extension, or without the dot when extension is empty;
// the first form takes the local time now.
CString MakeTimeStampName(LPCSTR folder, LPCSTR extension);
CString MakeTimeStampName(LPCSTR folder, LPCSTR extension, const SYSTEMTIME& time);
// The time-stamp name when nothing is there yet, else that name with "_2",
// "_3", ... before the extension: two starts within one second never share an
// output. Empty when no free name is found.
CString MakeFreeOutputName(LPCSTR folder, LPCSTR extension);
CString MakeFreeOutputName(LPCSTR folder, LPCSTR extension, const SYSTEMTIME& time);

// The folders of a path from the top down, each as a path (C:\x, then C:\x\y),
// without the drive or share they lie on.
std::vector<CString> FolderPathPrefixes(LPCSTR path);
// Creates every missing folder of the path; false when one cannot be created
// or a file stands in the way.
bool CreateFolderPath(LPCSTR path);
// Deletes the folder with its content through the shell, silently; false for a
// path longer than the shell's buffer, which is never cut.
bool DeleteFolder(LPCSTR path);
bool FileOrFolderExists(LPCSTR path);
bool IsFolder(LPCSTR path);

// The media library's text for the code, or a general text when it has none.
CString MediaErrorText(HRESULT code);

// A string value of the registry; false (and an empty text) when the key or
// the value cannot be read or the value is not a string.
bool ReadRegistryString(HKEY root, LPCSTR key, LPCSTR value, CString& text);

// Message boxes whose text and caption are string resources of the program;
// the second formats the text with the number.
int MessageFromResource(HWND owner, UINT textId, UINT captionId, UINT icon);
int MessageFromResourceInt(HWND owner, UINT textId, UINT captionId, UINT icon, int number);
// A string resource of the program; empty when it has none.
CString ResourceString(UINT id);

// Starts program with the arguments (appended after a blank), waits for it at
// most waitMs and, when raise is set, brings its first owner-less top-level
// window to the front. S_OK, or the start failure as an HRESULT.
HRESULT RunAndRaise(LPCSTR program, LPCSTR arguments, DWORD waitMs, bool raise);

// Texts of the program's code page to and from UTF-16, for COM calls.
std::wstring ToWide(LPCSTR text);
CString FromWide(LPCWSTR text);
