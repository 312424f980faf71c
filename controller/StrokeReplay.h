// The replay of the current page's strokes, one stroke a second, on the
// executor's replay worker (commands 437 to 439).
#pragma once

#include "VxFramework.h"

// Starts the replay when the current page of the main board holds ink and
// none runs; resumes a paused one; else nothing.
void StartStrokeReplay(HWND board);
// Stops and deletes the replay worker, and shows the page again.
void EndStrokeReplay(HWND board);
