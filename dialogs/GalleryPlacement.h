// The gallery's items reaching the board: a click arms the board tool that
// places the pressed item (a background goes on at once), a drag makes the
// item's object at once and lets it follow the pointer over the board until
// it is dropped there (one undo step) or let go elsewhere (gone, no step).
// The panel and the board share the state below on the one GUI thread.
#pragma once

#include "PolylineFigure.h"
#include "VxFramework.h"

struct CurrentTextSettings;

enum
{
    ToolGalleryDrag = 239
};

// What TrackGalleryDrag is told.
enum GalleryDragEvent
{
    GalleryDragRelease = 1,
    GalleryDragCancel = 2,
    GalleryDragMove = 7
};
// Who tells it: the board with its own coordinates, or the panel with the
// panel's client coordinates.
enum GalleryDragOrigin
{
    GalleryFromBoard = 0,
    GalleryFromPanel = 1
};

// What a drag made: nothing, a figure (shape and text tabs) or a picture.
enum GalleryDraggedKind
{
    GalleryDraggedNone = 0,
    GalleryDraggedFigure = 1,
    GalleryDraggedPicture = 2
};

struct GallerySelection
{
    // The pressed item; -1 when none, or once its object is made and dragged.
    int item = -1;
    CString path; // the shown folder and the item's name, "%s\%s"
    CString name; // the item's name; on the text tab its line
    POINT press = {0, 0};
    // The pointer went past the threshold from the press point.
    bool moved = false;
    // The object the current drag made: its index in its page collection,
    // what it is and the tab it came from.
    int dragged = -1;
    int draggedKind = GalleryDraggedNone;
    int draggedTab = -1;
    // The background placed last; empty until one was.
    CString lastBackground;
};

// The one state of the program.
GallerySelection& GalleryState();

// More than 4 pixels both across and down, or more than 10 either way.
bool GalleryMovedPastThreshold(POINT press, POINT now);

// The background picture's size code for "PasteBack": 1 full screen (2),
// 0 actual size (0), k = 2..7 its percentage 110 - 10 k.
int GalleryBackgroundSizeCode(int pasteBack);

// The attribute block of a shape dragged from the gallery: the current shape
// settings with the geometry for its kind at paste size d, put at (x, y)
// (board units): lines and slanted arrows from (0, d) to (d, 0), the level
// kinds from (0, d/2) to (d, d/2), every other kind the box (0, 0)-(d, d).
FigureAttributeRecord GalleryFigureAttributes(int kind, int d, int x, int y);

// The size a picture of width x height gets in a paste box of d (0: actual
// size); with smallAtActualSize a picture smaller than the box keeps its size.
SIZE GalleryPastedPictureSize(int width, int height, int d, bool smallAtActualSize);

// Board command 432 at the board point: arms the tool of the pressed item or
// makes the dragged item's object. 1; 0 on the text tab without a text
// property dialog, or without the panel.
int RunGalleryAction(HWND board, POINT point);
// Command 432 at the pointer's board position; true when something was done.
bool RunGalleryDropAction(HWND board);

// The dragged object: type GalleryDragMove draws it centred at the pointer,
// GalleryDragRelease drops it (over the board) and GalleryDragCancel takes it
// away; noDraw leaves a move undrawn.
void TrackGalleryDrag(HWND board, int x, int y, bool noDraw, int type, int kind);

// The pressed background (or, with reapply, the last one placed) as the
// page's background at the panel's "PasteBack" size. Answers the size code,
// 0 when reapply finds no background placed yet.
int PlaceGalleryBackground(bool reapply);

// The text placement's text: the pressed line with the text property
// dialog's attributes; false without the dialog or a line.
bool GalleryTextSettings(CurrentTextSettings& text);
