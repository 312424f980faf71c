// The pen menu (the board's right-click menu): the functions it may hold and
// the file that says, per section of the tool-bar file, which it shows in
// which order. The designer and the board's context menu read the file with
// the same reader.
#pragma once

#include "VxFramework.h"

#include <cstdint>
#include <string>
#include <vector>

// Kinds of a pen-menu function.
enum
{
    PenMenuSeparator = 0,
    PenMenuCommand = 1,
    PenMenuSubmenu = 2 // a pen colour or size entry
};

struct PenMenuFunction
{
    char keyword[50];
    char label[50];
    int32_t commandId;
    int32_t iconId; // for "Pen1" to "Pen3" the pen slot 0 to 2
    int32_t kind;
    int32_t reserved; // where an item holds its section key
    int32_t modeMask; // 1 transparent sheet, 2 whiteboard, 16 slide show
    int32_t flag;     // also shown while the area magnifier is open
};

enum
{
    PenMenuCatalogRows = 60
};
extern const PenMenuFunction PenMenuCatalog[PenMenuCatalogRows];
int GetPenMenuCatalogCount();
// The row of exactly this keyword, -1 when none.
int FindPenMenuFunction(const char* keyword);

// One entry of a pen menu: keyword and label from the file, the section key
// of the section it stands in, the rest from its catalogue row.
struct PenMenuItem
{
    char keyword[50];
    char label[50];
    int32_t commandId;
    int32_t iconId;
    int32_t kind;
    int32_t sectionKey; // 1, 2, 8, 16 or 64; 0 before the first section
    int32_t modeMask;
    int32_t flag;
};
static_assert(sizeof(PenMenuItem) == 124, "pen-menu item layout");

// The longest line of a pen-menu file, with its end; longer lines are cut.
enum
{
    PenMenuLineLength = 500
};

// Reads a pen-menu file into items (replacing them). False, with the
// message, when the file cannot be opened.
bool LoadPenMenuFile(const char* path, std::vector<PenMenuItem>& items);
// The bytes the writer produces: each section's name, its items and two
// empty lines, every section of the tool-bar file in order.
std::string BuildPenMenuFileText(const std::vector<PenMenuItem>& items);
// Writes the file; a write that cannot be completed leaves the old file and
// is reported.
bool SavePenMenuFile(const char* path, const std::vector<PenMenuItem>& items);
