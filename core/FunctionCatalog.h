// The program's list of its functions: one row per function keyword with
// its display name, tool bar icon, button kind and the layout values a tool
// bar item of it starts with. Rows are addressed by index, so the order is
// fixed; the last three fields are the usage log's counters.
#pragma once

#include <cstddef>
#include <cstdint>

// Button kinds of a catalogue row.
enum
{
    FunctionPushButton = 0,
    FunctionToolButton = 1, // stays pressed while the tool is in use
    FunctionPageNumber = 2,
    FunctionSeparatorLine = 3,
    FunctionColourSeparator = 4,
    FunctionBitmapSeparator = 5,
    FunctionSpace = 9,
    FunctionSpaceWidth = 10
};

struct FunctionCatalogRow
{
    char keyword[50];
    char displayName[50]; // empty for layout items that are never counted
    int32_t iconId;
    int32_t buttonKind;
    int32_t widthKind; // 'N' normal, 'W' double width, 'H' (treated as 'N')
    int32_t defaultWidth;
    int32_t size;
    char toolTip[50]; // replaced by a tool bar file's own tip
    char extraText[30];
    char flag;
    int32_t values[3];
    int32_t colour; // COLORREF of the item's colour line
    int32_t value4;
    // Usage log counters; 0 in the table.
    int32_t useCount;
    int32_t activeTime;  // milliseconds
    int32_t drawingTime; // milliseconds
};
static_assert(sizeof(FunctionCatalogRow) == 236, "catalogue row layout");
static_assert(offsetof(FunctionCatalogRow, iconId) == 100, "catalogue row layout");
static_assert(offsetof(FunctionCatalogRow, toolTip) == 120, "catalogue row layout");
static_assert(offsetof(FunctionCatalogRow, values) == 204, "catalogue row layout");
static_assert(offsetof(FunctionCatalogRow, useCount) == 224, "catalogue row layout");

enum
{
    FunctionCatalogRows = 261
};

// Writable: tool bar files replace tool tips and the usage log counts in it.
extern FunctionCatalogRow FunctionCatalog[FunctionCatalogRows];

int GetFunctionCount();
// Index of the first row holding exactly this keyword, -1 when none does.
int FindFunctionIndex(const char* keyword);
