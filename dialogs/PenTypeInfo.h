// The fixed vocabulary of the pens a user can pick: kind, colour, icons,
// pointer icons and names of every pen of the pen dialogs, the two-colour
// pens' face and back colours, the figure pens and the eight line widths.
// A pen slot keeps a kind and a colour, never a row: these tables only
// translate. Only the free-colour row's colour changes at run time.
#pragma once

#include "PenKinds.h"
#include "PenWidth.h"
#include "VxFramework.h"

// The kinds (PenKinds.h) with rows here: the pen and the marker in the main
// table, the two-colour kinds in their own tables, the figure pens' kind in
// the figure-pen table. Every other kind answers the defaults.

// One row of the pen tables. The names are pointers, so the row's size is
// not the same in both builds: rows are counted with the count functions.
struct PenTypeRow
{
    int index;
    int kind;
    int freeColor; // 1 for the row whose colour the user chooses
    COLORREF color;
    int smallIcon;
    int cursorIcon;
    int directionCursorIcon; // pointer while [Cursor] Direction is on
    int largeIcon;
    const char* kanaName;
    const char* kanjiName;
};

struct PenWidthRow
{
    int index;
    int iconId;
    int width;
};

int GetPenTypeCount();
int GetPenWidthCount();
// 9 for the two-colour kinds, 0 for every other.
int GetTwoColorPenCount(int kind);

// Main table by row; 0 (small) and -1 (large) for a row outside the table.
int GetPenSmallIconIdByRow(int row);
int GetPenLargeIconIdByRow(int row);

// Icons of a pen. The two-colour kinds look in their own table, the figure
// kind in the figure-pen table, the others in the main table, where a colour
// no fixed row has shows the free-colour pen; without a row, the first row
// of the table searched answers.
int GetPenSmallIconId(int kind, COLORREF color);
// The pointer icon; the direction pointer while [Cursor] Direction is on.
int GetPenCursorIconId(int kind, COLORREF color);
int GetPenLargeIconId(int kind, COLORREF color);

// The pen's name with kanji (kanji != 0) or in kana; empty without a row.
// The last matching row wins, so the free colour names itself once set.
void GetPenName(CString* name, int kanji, int kind, COLORREF color);

// Main table. GetPenByNumber sets *kind to row 0's kind first and leaves
// *color as it is when no row has the number; false then.
bool GetPenByNumber(int number, int* kind, COLORREF* color);
// The fixed row of that kind and colour; else the free-colour row of that
// kind takes the colour; else -1.
int FindPenNumber(int kind, COLORREF color);
// The pen whose small icon that is; false, and nothing changed, when none.
// The two pen-menu colours whose icons only the two-colour tables carry give
// that row's colour as a plain pen.
bool FindPenByIconId(int iconId, int* kind, COLORREF* color);
void SetFreePenColor(COLORREF color);
COLORREF GetFreePenColor();

// Two-colour tables: the face and the back buttons are two choices over the
// same rows of the kind's table. Icons 0 and indexes -1 for other kinds;
// colours untouched (false) when nothing matches.
int GetFaceSmallIconIdByRow(int kind, int row);
int GetBackSmallIconIdByRow(int kind, int row);
bool GetFaceColorByIndex(int index, int kind, COLORREF* color);
bool GetBackColorByIndex(int index, int kind, COLORREF* color);
int FindFaceColorIndex(int kind, COLORREF color);
int FindBackColorIndex(int kind, COLORREF color);

// Figure-pen table (kind 14).
int GetFigurePenCount();
int GetFigurePenSmallIconIdByRow(int row);
bool GetFigurePenByNumber(int number, int* kind, COLORREF* color);
int FindFigurePenNumber(int kind, COLORREF color);
// False, and nothing changed, when no figure pen has that icon.
bool FindFigurePenByIconId(int iconId, int* kind, COLORREF* color);

// Width table: 1 for an index without a row, -1 for a width without one,
// and the first row's icon (155) for a width without one.
int PenWidthFromIndex(int index);
int PenWidthToIndex(int width);
int GetPenWidthIconId(int width);
