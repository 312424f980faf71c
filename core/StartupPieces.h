// What the application object binds, starts and frees that lives with the
// board and the main controller: the libraries bound by name at start-up,
// the tool bar's item area, the private clipboard format and the main dialog.
// Each is defined in its own folder (noted at each group), so that core
// reaches them without their headers; those headers include this one.
#pragma once

#include <windows.h>

// ---- board/DwmComposition.cpp ----------------------------------------------
// Desktop composition for the glass board: its state at start-up is kept and
// given back at exit. Every call does nothing while dwmapi.dll is not bound.
BOOL IsDwmCompositionEnabled();
void SaveDwmCompositionState();
// Switches composition back to the saved state when it differs now.
void RestoreDwmCompositionState();
// 1 switches composition on, 0 off (and the glass board with it), then
// [AeroGlass] Used is written; other values do nothing.
void SetAeroGlassMode(int mode);

// ---- board/HookLibraries.cpp -----------------------------------------------
// Non-zero when the keyboard-hook or the mouse-hook library and all its entry
// points were bound; 0 after one message naming the first thing missing.
int LoadKeyboardHookLibrary();
int LoadPointerHookLibrary();
// The library's exit function, then the library is let go.
void FreeKeyboardHookLibrary();
void FreePointerHookLibrary();

// ---- board/ShapesClipboard.cpp ---------------------------------------------
// Registers the private clipboard format of figures and ink; its number.
UINT RegisterShapesClipboardFormat();

// ---- board/TabletInput.cpp -------------------------------------------------
// How WinTab drives the board, fixed at start-up: 1 packet mode (packets
// carry position, buttons and pressure), 2 identity mode (the board follows
// mouse messages and WinTab only tells the pen end and the buttons).
enum
{
    TABLET_MODE_PACKET = 1,
    TABLET_MODE_IDENTITY = 2
};
void SetTabletInputMode(int mode);
// Binds wintab32.dll when it is there and every one of its nine functions
// is; reports nothing either way.
void LoadWinTab();
// Closes the contexts and frees the library.
void UnloadWinTab();
// false when the real-time-stylus library is loaded already, missing, or
// lacks an entry point (then it is released again); reports nothing.
bool LoadRtsLibrary();

// ---- controller/OfficeBridges.cpp ------------------------------------------
// 1 when every bridge library and export is bound; 0 after a message naming
// the first one missing (what was bound so far stays).
int LoadOfficeBridges();
// Frees the spreadsheet, word-processor and presentation bridges; the PDF
// reader bridge and the icon library stay until the process ends.
void FreeOfficeBridges();

// ---- controller/PenInputPanelBridge.cpp ------------------------------------
// Detaches the pen input panel from every window it was attached to and
// frees its library; nothing while the library is not loaded.
void UnloadPenInputPanel();

// ---- controller/PdfExport.cpp ----------------------------------------------
// false after a message when the picture-to-PDF library or its entry point
// is missing; else its work folder exists.
bool LoadPdfLibrary();
void FreePdfLibrary();

// ---- controller/ToolbarArea.cpp --------------------------------------------
// The tool bar's item area: 1 with the block allocated and locked; 0 after a
// message.
int AllocToolbarArea();
void FreeToolbarArea();

// ---- controller/VextrumDlg.cpp ---------------------------------------------
// Runs the hidden main dialog as the application's main window until the
// program ends.
void RunMainDialog();
