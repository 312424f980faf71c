// The board's pointer cursors: the table of tool cursors the pointer tools
// pick from, the cursor of the current pen (small cursor or the large drag
// image), and the small board helpers around them.
#pragma once

#include "VxFramework.h"

enum
{
    kToolCursorSlots = 15
};

// Slots 1 to 15 (index 0 unused), filled from icons or from cursors.
extern HCURSOR ghToolCursors[kToolCursorSlots + 1];
extern BYTE gbToolIconsLoaded;
extern BYTE gbToolCursorsLoaded;

// What SetToolCursor set last and the icon id it was made from.
extern HCURSOR ghCurrentToolCursor;
extern int gnCurrentToolIconId;

// The icon and cursor resource of each slot (0: none).
int ToolCursorIconId(int slot);
int ToolCursorResourceId(int slot);

void LoadToolCursorsAsIcons(HINSTANCE instance);
void LoadToolCursorsAsCursors(HINSTANCE instance);
void ResetToolCursorTables(bool alsoStandard);
void ClearCurrentToolCursor();
void FreeToolIconTable();
void FreeToolCursorTable();
void FreeCurrentToolIcon();
void FreeCurrentToolCursor();

// The module the cursors are loaded from (the program's).
void SetToolCursorInstance(HINSTANCE instance);

// Chooses and sets the cursor of pen slot pen (0-based); answers the cursor
// that was set before.
HCURSOR SetToolCursor(int pen, BYTE force);
// The current pen's cursor, or none with [Cursor] Hide.
void SetPenCursor();
void HideCursorImage();
// Ends the board's frame tracker with erase.
void EndToolTracker();
void SwitchToMouseMode();

// The pen's pointer icon and large icon by kind and colour, and the large
// icon of the first row of the main pen table. Until the pen tables exist
// they answer what the tables answer for a pen they do not hold: the first
// row's icons.
int PenCursorIconFor(int kind, COLORREF colour);
int PenLargeIconFor(int kind, COLORREF colour);
int FirstPenRowLargeIcon();
