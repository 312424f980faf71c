// What the board's right-button menus hold, worked out without a window: the
// object menu from the state of the selection, the pen menu from the
// pen-menu file's entries and the state of the board. The main dialog turns
// the entries into an owner-drawn menu and tracks it.
#pragma once

#include "PenMenuFile.h"
#include "VxFramework.h"

#include <vector>

struct ContextMenuEntry
{
    enum Kind
    {
        Item,
        Separator,
        Submenu
    };
    Kind kind = Item;
    int id = 0;
    CString text;
    int iconId = 0;
    std::vector<ContextMenuEntry> children; // a sub-menu's items
};
using ContextMenuEntries = std::vector<ContextMenuEntry>;

// The selection the object menu is built for.
struct ObjectMenuState
{
    bool locked = false;
    // Selected figures, pictures and ink lines together.
    int selectedObjects = 0;
    // The selection's distinct groups (ungrouped objects count one each).
    int selectedGroups = 0;
    // The selection kind (the figure tag of a lone figure).
    int selectionKind = 0;
    bool lineKind = false;
    // The selected text figure's flag state (1 or 2 offer its properties).
    int textFlagState = 0;
    int selectedFigures = 0;
    int selectedInk = 0;
};
ContextMenuEntries BuildObjectMenu(const ObjectMenuState& state);

// The board the pen menu is built for.
struct PenMenuState
{
    int boardMode = 1; // 1 transparent sheet, 2 whiteboard
    bool slideShow = false;
    bool glassBoard = false;
    bool areaMagnifierShown = false;
    bool toolbarVisible = true;
    int currentPenIndex = 0;
    // Icons of the entries that show the current state: the pen buttons 0..2,
    // the current pen, its width and the eraser's size.
    int penButtonIcons[3] = {0, 0, 0};
    int currentPenIcon = 0;
    int penWidthIcon = 0;
    int eraserSizeIcon = 0;
};
// The section key of the slide-show section, the only one shown while a
// slide show runs.
enum
{
    PenMenuSlideShowSection = 16
};
// Whether an entry of the file shows on this board.
bool PenMenuEntryShows(const PenMenuItem& item, const PenMenuState& state);
ContextMenuEntries BuildPenMenu(const std::vector<PenMenuItem>& items, const PenMenuState& state);

// The eraser size's icon: up to 20 by 20 pixels, 40, 60, above.
int GetEraserSizeIconId(int width, int height);
