// Controls and timers of the picture pickers that their thumbnail grid uses.
#pragma once

// Controls of the picker's template.
#define IDC_THUMB_FRAME 1104   // hidden static: where the grid lies
#define IDC_THUMB_MESSAGE 1127 // the grid's messages, over the grid
#define IDC_THUMB_PREVIOUS 1053
#define IDC_THUMB_NEXT 1054
#define IDC_THUMB_PAGE 1100 // "- page/pages -"

// One-shot timers of the picker (each handler first kills its own).
#define TIMER_THUMB_LIST_TREE 10      // list the folder tree's folder (the picker's)
#define TIMER_THUMB_LIST_FAVOURITE 11 // list the chosen favourite's folder (the picker's)
#define TIMER_THUMB_SCAN_FOLDER 40    // take the next directory entries

// Posted by the grid's worker thread when pictures for cells are ready
// (wParam, lParam: 0); the picker hands it to ThumbnailGrid::OnCellsReady.
#define WM_THUMB_CELLS_READY (WM_APP + 0x2B0)
