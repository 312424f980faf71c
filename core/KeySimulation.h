// Pretending to be the keyboard: key words and short texts turned into key
// events or posted key messages, key names for showing key combinations, and
// the input method of an edit window switched on and off.
#pragma once

#include <windows.h>

// Modifiers held by SendKeysWithModifier while it types: PressKey sends
// only the key's down event while its flag is set, only the up event while clear.
extern int gnShiftHeld;
extern int gnCtrlHeld;
extern int gnAltHeld;

// Down then up for a key; one event for Shift (16), Ctrl (17) and Alt (18),
// by their held flags.
void PressKey(int virtualKey);
// A key word ("{Enter}", "{del}", ...; letter case ignored) presses its key;
// other texts are typed character by character, Shift pressed around the
// characters that need it on the Japanese layout. Control characters and
// double-byte characters are not typed.
void SendKeysText(const char* text);
// Types text with Shift (16), Ctrl (17) or Alt (18) held: 0. Any other
// modifier types nothing: non-zero.
int SendKeysWithModifier(int modifier, const char* text);
// Posts the key messages of a key word ("{Bs}", "{Tab}", "{Enter}",
// "{Space}", "{PgUp}", "{PgDn}", "{Home}", "{End}", "{Left}", "{Up}",
// "{Right}", "{Down}", "{Insert}", "{Del}"; letter case ignored) to the
// window; any other text posts nothing.
void PostKeyWord(HWND wnd, const char* keyWord);
// The key's name ("ESC", "F1", "Numpad1", "0", "A", ...) for the low byte of
// virtualKey; empty when it has none (the space key included).
const char* GetKeyName(int virtualKey);
void SetImeOpen(HWND wnd, BOOL open);
