// Helpers kept with the function catalogue: the mouse-mode keywords and the
// tool tips that tool bar files and the designer give at run time.
#pragma once

#include "VxFramework.h"

// True for "MouseMode", "Mouse", "Mini" and "MiniTaskbar" (exact case).
bool IsMouseModeKeyword(CString keyword);

// A non-empty tip replaces the catalogue row's tip for the rest of the run
// (at most 49 bytes, never splitting a double-byte character); an empty tip
// or an unknown keyword changes nothing. True when a row was changed.
bool SetFunctionToolTip(const char* keyword, const char* tip);
