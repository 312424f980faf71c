// What the board makes when its window is created and frees when it is
// destroyed: the page content of the main and the slide-show board, the
// temporary ink, the private heap, the z-order list, the watch timers and
// the start values the tools read.
#pragma once

#include "VxFramework.h"

class CPrivateHeap;

// Values the board's tools read, set when the board is created.
struct BoardStartValues
{
    int selectMode;        // [Select] SelectMode
    int gdiplusAlpha;      // [GdiPlus] AlphaBlend
    int antiAliasType;     // [AntiAlias] Type
    int groupEngine;       // object groups: 2 on
    int groupJoinTime;     // automatic grouping: milliseconds between strokes
    int groupJoinDistance; // and pixels between them
    int inkTolerance;      // ink property and line-delete tools
    int inkPropertyMode;
    int cursorKind;
    int penCursorForm;
    int zOrderMode; // 2: objects of every kind share one z order
    int measuredArea;
    int measureLabelSwitch;
    int textLabelSwitch;
    int highestSlideSeen;
    // The measuring tool's label.
    char measureFontFace[32];
    char measureUnit[8];
    int measureFontHeight;
    int measureFontWeight;
    int measureFontItalic;
    int measureFontUnderline;
    int measureFontStrikeOut;
    COLORREF measureFontColor;
    COLORREF measureLabelBack;
    char selectionLabel[16]; // the selection frame's label
};
extern BoardStartValues gBoardStart;

extern CPrivateHeap* gpPrivateHeap;
// z values collected by the z-order commands: room for 60, capacity 50.
extern int* gpZOrderList;
extern int gnZOrderCapacity;
// [TextInput] Rec: the pen input panel goes with the text editor.
extern int gnTextInputRec;
// [Cut] TransClr: what a capture does with the board.
extern int gnCutTransClr;
// Milliseconds the board waits before a deferred repaint.
extern int gnPaintDelay;
extern HHOOK ghMouseHook, ghGetMessageHook;

// WM_CREATE of the board; 1 once it ran.
int OnAnnCreate(HWND board, CREATESTRUCTA* create);
// WM_DESTROY of the board.
void OnAnnDestroy(HWND board);

// Jobs of other threads are taken from the board's queue while true.
void StartTakingBoardJobs(bool taking);
