// The board's timers (ids 100 to 141 on the board window).
#pragma once

#include "VxFramework.h"

// What the watches found and the handlers keep between ticks.
struct BoardWatchState
{
    HWND slideShow;     // "screenClass", while a presentation frame exists
    HWND rehearsal;     // the slide show's rehearsal window
    HWND spreadsheet;   // "XLMAIN"
    HWND wordProcessor; // visible "OpusApp" with a title
    HWND presentation;  // the presentation program's frame
    // The office windows last seen in the foreground.
    HWND spreadsheetTarget, wordProcessorTarget, presentationTarget;
    BYTE officeWindowPresent; // a spreadsheet or word-processor window exists
    // The tool bar's size and arrow buttons should be enabled: an office
    // window exists and the presentation is not the front one.
    int officeButtonsEnabled;
    int pasteTargetKind; // office program of the last paste: 1 spreadsheet, 2 word processor
    int skipRaise;       // the next tool-bar raise is skipped
};
extern BoardWatchState gBoardWatch;

// WM_TIMER of the board.
void OnAnnTimer(HWND hwnd, UINT id);

// The visible word-processor window with a title (EnumWindows callback;
// lParam points at the HWND that receives it). The questions about the
// stored windows are in controller/OfficeWindows.h.
BOOL CALLBACK FindWordWindowProc(HWND window, LPARAM found);
