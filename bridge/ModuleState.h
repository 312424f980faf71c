// State of the library that lives from load to unload, one copy per process.
// Plain variables: the exports are called from one thread at a time.
#pragma once
#include <windows.h>

// Busy marker set by PowerPointOleServerBusy; while it is non-null a caught
// automation exception leaves an export's status as it was.
extern void* gpServerBusy;
// Class name FindPaneChildProc looks for, and the window it found.
extern char gszPaneClass[256];
extern HWND ghFoundPane;
// This library's module handle, for its string resources.
extern HINSTANCE ghDorvaneModule;
