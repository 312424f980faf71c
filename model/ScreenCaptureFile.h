// The screen under the board window saved as a picture file.
#pragma once

#include "VxFramework.h"

// Captures the screen under the board window into folder. direct: a JPEG
// named by the local time (yymmdd-hhmmss.jpg) without a question; otherwise
// the picture save dialog chooses name and type. True with path when a file
// was written; false when the capture failed, the dialog was cancelled or the
// file could not be written (then no file is left).
bool SaveScreenCaptureToFile(HWND board, const char* folder, CString& path, int direct);
