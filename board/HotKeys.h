// Hot keys: the named keys ("F1", "Shift+F5", "Alt+A") and the function each
// runs, the keys the keyboard-hook library and the tool bars hand to the
// board, the thread hooks of the board's GUI thread, and posting key words to
// another program's window.
#pragma once

#include "VxFramework.h"

enum
{
    HOT_KEY_COUNT = 83,
    HOT_KEY_FUNCTION_COUNT = 36,
    HOT_KEY_TEXT_SIZE = 50
};

// One hot key: its fixed name, the display name of its function (empty:
// nothing assigned) and an extra value kept for the key-assignment file.
struct HotKeyRow
{
    char keyName[HOT_KEY_TEXT_SIZE];
    char functionName[HOT_KEY_TEXT_SIZE];
    char extraValue[HOT_KEY_TEXT_SIZE];
};

// F1..F12 plain, with Shift, Ctrl and Alt; Alt+0..Alt+9; Alt+A..Alt+Z
// without Alt+N.
extern HotKeyRow HotKeyTable[HOT_KEY_COUNT];

struct HotKeyFunction
{
    char displayName[HOT_KEY_TEXT_SIZE];
    char keyword[HOT_KEY_TEXT_SIZE];
    // The area magnifier stays open when the function runs.
    BYTE keepMagnifier;
};

extern const HotKeyFunction HotKeyFunctionList[HOT_KEY_FUNCTION_COUNT];

// The row of a key name (byte-wise, case-sensitive); NULL when there is none.
HotKeyRow* FindHotKeyRow(const char* keyName);
// The keyword of a function's display name, with its keep flag; empty (and
// the flag untouched) when the name is not in the list.
CString HotKeyFunctionKeyword(const CString& displayName, int& keepMagnifier);
// Runs the function assigned to a hot-key name through the main dialog;
// unassigned names and "なし" do nothing.
void RunAssignedCommand(const CString& keyName);

// Modifiers as the messages given to DispatchHotKey left them (0 or 1); they
// are not read from the keyboard.
extern int gnHotKeyShift;
extern int gnHotKeyCtrl;
extern int gnHotKeyAlt;
// Digits typed during a slide show, taken by Enter.
extern int gnTypedSlideNumber;
// The highest slide number digits may make.
const int kMaxTypedSlideNumber = 99999;

// One key from the keyboard-hook library (fromToolbar 0) or a tool bar (1):
// message WM_KEYDOWN or WM_KEYUP. Always 1.
int DispatchHotKey(int virtualKey, int message, int fromToolbar);
// The hot-key name of a key with the held modifier (Shift before Ctrl before
// Alt, one prefix only).
CString HotKeyName(int virtualKey);
// Clears the modifiers, for a key path whose key-ups may never come.
void ReleaseHotKeyModifiers();
// A tool bar's key message: key-downs go to DispatchHotKey, modifier key-ups
// clear their flag. TRUE when the message is taken.
BOOL TranslateToolbarKey(const MSG* msg);

// Set by the slide-show page keys; the board timer reads and clears it.
void SetPageKeyFlag(int flag);
int GetPageKeyFlag();

// Posts a key word ("{PgUp}", "{f3}", ... letter case ignored) or the first
// character of any other word to the window.
void PostKeyByName(HWND window, const char* word);

// Thread hooks of the board's GUI thread, installed by the board's creation
// and removed by its end.
LRESULT CALLBACK GetMessageHookProc(int code, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam);
void InstallBoardThreadHooks(HINSTANCE instance);
void RemoveBoardThreadHooks();
