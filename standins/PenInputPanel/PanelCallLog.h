// What the stand-in pen input panel server offers its tests beside COM: the
// calls its panel objects received, one line each, in the order they came.
//
// Lines: "<n> created", "<n> destroyed" (last reference released) and
// "<n> <member> <value>" for each property put, where <n> numbers the panel
// objects from 1 since the last reset and <value> is the decimal argument
// (VARIANT_BOOL true is -1; the attached window is its 32-bit handle value).
#pragma once

#include <windows.h>

#define PANEL_STANDIN_DLL_NAME "PenInputPanel.dll"

// Copies the log, lines ended by '\n', into buffer (NUL-terminated when
// size > 0) and answers the length of the whole log without the NUL.
typedef int(WINAPI* PFN_PanelLogRead)(char* buffer, int size);
// Empties the log and restarts the panel numbers.
typedef void(WINAPI* PFN_PanelLogReset)();
// Result of every property put from now on (S_OK restores success).
typedef void(WINAPI* PFN_PanelFailPuts)(HRESULT result);
// Panel objects alive now.
typedef int(WINAPI* PFN_PanelLiveCount)();
