#include "AppGlobals.h"

int gbJapaneseCodePage = 0;
CString gstrStartDocument;
int gbStartDocumentGiven = 0;
CString gstrSignFolder;
HWND ghStickyNoteWnd = NULL;
int gbMultiDisplay = 0;
int gnPageWidth = 0;
int gnPageHeight = 0;
