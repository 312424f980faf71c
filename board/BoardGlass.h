// The glass board: a snapshot of the desktop behind the page, composed with
// it off-screen.
#pragma once

#include "VxFramework.h"

// The snapshot's memory DC (glass mode only) and its bitmap.
void CreateDesktopSnapshotDC();
void FreeDesktopSnapshot();
bool HasDesktopSnapshot();
// 0 makes the next capture do nothing (and allows the one after it).
void SetDesktopSnapshotAllowed(int allowed);
// Takes the drawing area from the screen, the tool bar and companions out
// of the way.
void CaptureDesktopSnapshot(int ms);
// The desktop under the drawing area into dc.
void CopyDesktopSnapshot(HDC dc);
// Snapshot, frame and page composed off-screen and copied to the board.
void RepaintGlassBoard();
