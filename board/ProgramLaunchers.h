// Starting other programs: the companion programs beside ours, the system's
// keyboards, programs waited for a moment, and the applications the user
// registered on the tool bar. Every program is started by its full path, so
// neither the current folder nor the search path decides which file runs.
#pragma once

#include "VxFramework.h"

#include <shellapi.h>

// The shell's start call; tests put a recorder in its place.
typedef HINSTANCE(WINAPI* ShellExecuteFn)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
extern ShellExecuteFn gpfnShellExecute;

// Folders the system reports, without a trailing backslash.
CString GetSystemFolder();
CString GetWindowsFolder();
CString GetProgramFilesFolder();
// The 64-bit common files folder on a 64-bit system, also for a 32-bit
// program (the touch keyboard lives only there).
CString GetCommonProgramFilesFolder();

// Full paths of the system's on-screen keyboard and touch keyboard.
CString GetOnScreenKeyboardPath();
CString GetTouchKeyboardPath();

// The system's keyboards, started through the shell (results not checked:
// a missing keyboard shows nothing).
void StartOnScreenKeyboard();
void StartTouchKeyboard();

// Tells the user that the program at path did not start, and why in plain
// words (the file missing, or the system's error number); nothing tries it
// again. error is the system's error, or the shell's start result (32 or
// less).
void TellProgramNotStarted(const char* path, DWORD error);
// The shell's start of a program or document (gpfnShellExecute), a failure
// told with TellProgramNotStarted; answers whether it started.
bool ShellStartOrTell(HWND owner, const char* verb, const char* path, const char* parameters, const char* folder,
                      int show);

// The clock timer (raised when it runs, started in any case), the recorder
// (restored when it runs, else started) and the camera preview, from the
// program folder; a start that fails is told.
void StartTockwell();
void StartRecorder();
void StartCameraPreview();

// A full path of a program file: "X:\..." or "\\server\share\...", no device,
// pipe or stream, and the file is there.
bool IsFullProgramPath(const char* path);
// The full path under which another vendor's program (exeName, a bare file
// name such as "WinWord.exe") is registered with the system (App Paths, the
// user's entry before the machine's), or empty when none names a file that
// is there. Such programs are started by this path only: by bare name the
// shell would take a file of that name in the current folder first.
CString GetRegisteredProgramPath(const char* exeName);

// Starts path with no command line and waits up to milliseconds for it to
// end. 0 when it started, else the system's error as an HRESULT
// (0x80070002 for a missing file).
HRESULT StartProgram(const char* path, DWORD milliseconds);

// Starts a registered application (a full path) in its own folder; the
// numbered family programs MORDELKA1.EXE to MORDELKA6.EXE always start from
// their own folder under the program files folder. When it started, the board
// goes to mouse mode so that the new program can be used; answers whether it
// started (a failure is told).
bool LaunchRegisteredProgram(const char* path);
