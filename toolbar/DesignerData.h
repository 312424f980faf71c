// What the tool-bar designer works on: its item table, the bar kinds it
// offers with one item buffer each, its copy of the function list, and the
// writer of the live tool-bar file. No window: the designer dialog derives
// from CDesignToolbarData and turns its controls into these calls.
#pragma once

#include "ToolbarFile.h"

#include <vector>

typedef std::vector<ToolbarItem> ToolbarItemList;

// A bar the designer edits: a main bar (group 0) or the extension bar that
// the button "Mode<group>" opens. Separator rows have state, key and group
// -1 and no buffer.
struct ToolbarKindRow
{
    const char* title;
    int state;
    int sectionKey;
    int group;
    const char* keyword;
    int used; // the bar's button was written in this save
    ToolbarItemList items;

    bool IsSeparator() const { return state == -1 && sectionKey == -1 && group == -1; }
};
enum
{
    ToolbarKindCount = 16
};
extern ToolbarKindRow ToolbarKindTable[ToolbarKindCount];
// The first row of the triple, -1 when none.
int FindToolbarKindRow(int state, int sectionKey, int group);

// The designer item table: what a tool-bar-format file was read into, and
// what the row buffers are joined into before a save.
extern ToolbarItemList gDesignerItems;
bool AllocDesignerItemTable();
void FreeDesignerItemTable();

// Every row's buffer starts (or is set back) empty.
void AllocToolbarKindBuffers();
void FreeToolbarKindBuffers();

// Rebuilds the designer item table from the row buffers in table order;
// answers the item count.
int JoinToolbarKindBuffers();

// The used flags the writer relies on.
void ClearToolbarKindUsedFlags();
void MarkToolbarKindUsed(const char* keyword);
int IsToolbarGroupUsed(int group);

// One written item line, without its line end. A "Mode" button of width
// kind 'W' gets the flag 'T' first, in the item too.
std::string FormatToolbarItemLine(ToolbarItem& item);
// The bytes of a live tool-bar file for the designer item table.
std::string BuildToolbarFileText();
// Writes the designer item table to the live tool-bar file at path. A write
// that cannot be completed leaves the file as it was and is reported.
bool SaveToolbarFile(const char* path);

class CDesignToolbarData
{
public:
    typedef ToolbarItem tagKaoData;

    // Reads a tool-bar-format file into the designer item table, replacing
    // what it held. False, with the message, when the file is missing.
    bool LoadItemFile(const char* path);
    // Appends each item of the designer item table to its bar's buffer.
    void DistributeItems();

    // The function copy: the items of the function-list file, which say what
    // each bar may carry.
    bool AllocFunctionBuffer();
    void FreeFunctionBuffer();
    // Reads the function-list file through the item table and keeps it as
    // the function copy.
    bool LoadFunctionList(const char* path);
    const ToolbarItemList& GetFunctions() const { return m_functions; }

private:
    ToolbarItemList m_functions;
};
