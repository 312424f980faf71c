#include "ToolCursors.h"

#include "BoardMessages.h"
#include "BoardStartup.h"
#include "BoardUnbuilt.h"
#include "BoardValues.h"
#include "BoardWindow.h"
#include "LargeCursor.h"
#include "PageDrawing.h"
#include "PenTypeInfo.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SharedSettings.h"
#include "Trackers.h"
#include "VextrumDlg.h"

HCURSOR ghToolCursors[kToolCursorSlots + 1] = {};
BYTE gbToolIconsLoaded = 0;
BYTE gbToolCursorsLoaded = 0;
HCURSOR ghCurrentToolCursor = NULL;
int gnCurrentToolIconId = 0;

namespace {

HINSTANCE ghToolCursorInstance = NULL;
// The current tool cursor was loaded here and is destroyed when replaced.
bool gbCurrentCursorOwned = false;

// Slot n: its icon and cursor resource.
const int kSlotResources[kToolCursorSlots + 1][2] = {
    {0, 0},     {322, 1038}, {468, 318}, {474, 307}, {476, 313}, {479, 315}, {545, 170}, {131, 308},
    {132, 325}, {197, 316},  {199, 314}, {654, 654}, {627, 629}, {715, 0},   {716, 0},   {717, 0},
};

// The ink property tool's pointer, the free-colour pen's, and the template pen.
const int kInkPropertyIcon = 712;
const int kFixedPenIcon = 658;
const int kTemplatePenIcon = 726;
// The small cursor shown under the large image.
const int kDotIcon = 201;
// The plain pen pointers of [Cursor] Normal.
const int kNormalCursor = 1180;
const int kNormalDirectionCursor = 1028;

// The large icon of the main pen table's first row.
const int kFirstRowLargeIcon = 551;

HCURSOR LoadOwnIcon(int id)
{
    return static_cast<HCURSOR>(
        ::LoadImageA(ghToolCursorInstance, MAKEINTRESOURCEA(id), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
}

HCURSOR LoadOwnCursor(int id)
{
    return static_cast<HCURSOR>(
        ::LoadImageA(ghToolCursorInstance, MAKEINTRESOURCEA(id), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
}

void ReleaseCurrent()
{
    if (gbCurrentCursorOwned && ghCurrentToolCursor != NULL)
        ::DestroyCursor(ghCurrentToolCursor);
    ghCurrentToolCursor = NULL;
    gbCurrentCursorOwned = false;
}

HCURSOR SetAndRemember(HCURSOR cursor, bool owned)
{
    ghCurrentToolCursor = cursor;
    gbCurrentCursorOwned = owned && cursor != NULL;
    ghCurrentCursor = cursor;
    return ::SetCursor(cursor);
}

} // namespace

int ToolCursorIconId(int slot)
{
    return slot >= 1 && slot <= kToolCursorSlots ? kSlotResources[slot][0] : 0;
}

int ToolCursorResourceId(int slot)
{
    return slot >= 1 && slot <= kToolCursorSlots ? kSlotResources[slot][1] : 0;
}

void SetToolCursorInstance(HINSTANCE instance)
{
    ghToolCursorInstance = instance;
}

int PenCursorIconFor(int kind, COLORREF colour)
{
    return GetPenCursorIconId(kind, colour);
}

int PenLargeIconFor(int kind, COLORREF colour)
{
    return GetPenLargeIconId(kind, colour);
}

int FirstPenRowLargeIcon()
{
    return kFirstRowLargeIcon;
}

// ---- the table -------------------------------------------------------------------

void ResetToolCursorTables(bool alsoStandard)
{
    for (HCURSOR& c : ghToolCursors)
        c = NULL;
    gbToolIconsLoaded = 0;
    gbToolCursorsLoaded = 0;
    if (alsoStandard)
        for (HCURSOR& c : ghStandardCursors)
            c = NULL;
}

void FreeToolIconTable()
{
    for (int slot = 1; slot <= kToolCursorSlots; ++slot)
        if (ghToolCursors[slot] != NULL)
            ::DestroyIcon(reinterpret_cast<HICON>(ghToolCursors[slot]));
    ResetToolCursorTables(false);
}

void FreeToolCursorTable()
{
    for (int slot = 1; slot <= kToolCursorSlots; ++slot)
        if (ghToolCursors[slot] != NULL)
            ::DestroyCursor(ghToolCursors[slot]);
    ResetToolCursorTables(false);
}

static void FreeLoadedTable()
{
    if (gbToolIconsLoaded)
        FreeToolIconTable();
    else if (gbToolCursorsLoaded)
        FreeToolCursorTable();
}

void LoadToolCursorsAsIcons(HINSTANCE instance)
{
    FreeLoadedTable();
    ghToolCursorInstance = instance;
    for (int slot = 1; slot <= kToolCursorSlots; ++slot)
        ghToolCursors[slot] = LoadOwnIcon(kSlotResources[slot][0]);
    gbToolIconsLoaded = 1;
}

void LoadToolCursorsAsCursors(HINSTANCE instance)
{
    FreeLoadedTable();
    ghToolCursorInstance = instance;
    for (int slot = 1; slot <= 12; ++slot)
        ghToolCursors[slot] = LoadOwnCursor(kSlotResources[slot][1]);
    gbToolCursorsLoaded = 1;
}

void ClearCurrentToolCursor()
{
    ghCurrentToolCursor = NULL;
    gbCurrentCursorOwned = false;
    gnCurrentToolIconId = 0;
}

void FreeCurrentToolIcon()
{
    if (gbToolIconsLoaded)
        ReleaseCurrent();
    ClearCurrentToolCursor();
}

void FreeCurrentToolCursor()
{
    if (gbToolCursorsLoaded)
        ReleaseCurrent();
    ClearCurrentToolCursor();
}

// ---- the pen's cursor ---------------------------------------------------------------

HCURSOR SetToolCursor(int pen, BYTE force)
{
    if (pen < 0 || pen >= 30)
        pen = 0;
    const int kind = gnSettingSlots[SLOT_PEN_KIND + pen];
    const COLORREF colour = static_cast<COLORREF>(gnSettingSlots[SLOT_PEN_COLOR + pen]);
    int iconId, largeId = 0;
    switch (gBoardStart.cursorKind)
    {
    case 1:
        iconId = kInkPropertyIcon;
        break;
    case 2:
        iconId = kFixedPenIcon;
        break;
    case 10:
        iconId = kTemplatePenIcon;
        break;
    default:
        iconId = PenCursorIconFor(kind, colour);
        largeId = PenLargeIconFor(kind, colour);
        break;
    }
    if (iconId == 0)
    {
        ReleaseCurrent();
        gnCurrentToolIconId = 0;
        ghCurrentCursor = NULL;
        return ::SetCursor(NULL);
    }
    if (iconId == gnCurrentToolIconId && !force && ghCurrentToolCursor != NULL)
        return ::SetCursor(ghCurrentToolCursor);
    ReleaseCurrent();

    HCURSOR previous;
    if (gBoardStart.cursorKind == 10)
    {
        // The pointer shows the pen the board draws with: the slot's pen, or
        // what a tool such as the measuring pen made of it.
        CreateColoredPenCursor(BoardCurrentPen.color, BoardCurrentPen.width);
        const CursorBitmap& from = gBoardStart.penCursorForm == 1 ? gPenTemplateA : gPenTemplateB;
        // The template keeps its cursor; it is not ours to destroy.
        previous = SetAndRemember(from.cursor, false);
    }
    else if (!gnCursorBig)
    {
        if (gnCursorNormal)
            previous = SetAndRemember(LoadOwnCursor(gnCursorDirection ? kNormalDirectionCursor : kNormalCursor), true);
        else
            previous = SetAndRemember(LoadOwnIcon(iconId), true);
    }
    else if (gnCursorNormal)
    {
        // The plain pointer and the large image do not go together.
        gnCursorBig = 0;
        previous = SetAndRemember(LoadOwnCursor(gnCursorDirection ? kNormalDirectionCursor : kNormalCursor), true);
    }
    else
    {
        HCURSOR small = LoadOwnIcon(kDotIcon);
        LoadLargeCursorImage(largeId);
        previous = SetAndRemember(small, true);
    }
    gnCurrentToolIconId = iconId;
    return previous;
}

void SetPenCursor()
{
    if (gnCursorHide)
        ::SetCursor(NULL);
    else
        SetToolCursor(gpMainDlg != NULL ? gToolChoice.CurrentPenIndex : 0, FALSE);
}

void HideCursorImage()
{
    ::SetCursor(NULL);
}

void EndToolTracker()
{
    EndRubberBand(&gBoardFrame, ghAnnWnd, TRUE);
}

void SwitchToMouseMode()
{
    SendAnnCommand(ID_FN_MOUSE_MODE, 0, 0);
    Roles::Toolbar().PressButtonByName("MouseMode");
    if (ghAnnWnd != NULL)
        ::ShowWindow(ghAnnWnd, SW_HIDE);
}
