// Program-wide values that start-up sets and the rest of the program reads.
#pragma once

#include "VxFramework.h"

// 1 when the ANSI code page is 932; the sticky notes need it.
extern int gbJapaneseCodePage;
// The document named on the command line, or empty, and whether one was
// named (the main dialog opens it and clears the flag).
extern CString gstrStartDocument;
extern int gbStartDocumentGiven;
// The data folder's "sign" folder of signature pictures.
extern CString gstrSignFolder;
// The sticky-note program's hidden frame, or NULL.
extern HWND ghStickyNoteWnd;
// [Display] Multi: the board spans the virtual screen.
extern int gbMultiDisplay;
// Size of a page: the screen area the board covers at start-up.
extern int gnPageWidth;
extern int gnPageHeight;
