// The tool-bar file: one item per line in five sections, read by the tool bar
// into its item area and by the designer into its own table. Function-list
// files share the format. The item record and the section table are shared
// by the tool bar and the designer.
#pragma once

#include "VxFramework.h"

#include <cstddef>
#include <cstring>
#include <cstdint>
#include <string>

// A line (or a field of one) begins with prefix.
inline bool LineStartsWith(const char* text, const char* prefix)
{
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

// One tool-bar item: the section it stands in, the catalogue row of its
// keyword with what the file line gave laid over it, its extension bar and,
// in the designer, the program a launch item starts.
struct ToolbarItem
{
    int32_t toolbarState; // 1 normal tool bar, 2 slide-show tool bar
    int32_t sectionKey;
    char keyword[50];
    char displayName[50]; // the designer's copy of the catalogue's; empty in the tool bar
    int32_t iconId;
    int32_t itemKind;  // the catalogue's button kind
    int32_t widthKind; // a letter
    int32_t breadth;
    int32_t length;
    char toolTip[50]; // also the file name of a bitmap item
    char caption[30];
    int32_t flag; // a letter; 0 ends the written line before field 6
    int32_t field7;
    int32_t field8;
    int32_t field9;
    int32_t field10;
    int32_t field11;
    int32_t group; // 0 the main bar, n the extension bar of "Mode<n>"
    char programPath[260];
};
static_assert(sizeof(ToolbarItem) == 496, "tool-bar item layout");
static_assert(offsetof(ToolbarItem, iconId) == 108, "tool-bar item layout");
static_assert(offsetof(ToolbarItem, flag) == 208, "tool-bar item layout");
static_assert(offsetof(ToolbarItem, programPath) == 236, "tool-bar item layout");

// The sections of the file in their fixed order; the row after the last has
// ToolbarState -1. The movie sheet's key is 64 while its board mode is 32.
struct ToolbarSection
{
    char name[32];
    int ToolbarState;
    int sectionKey;
    int boardMode;
};
enum
{
    ToolbarSectionCount = 5
};
extern const ToolbarSection ToolbarSectionTable[ToolbarSectionCount + 1];
// The header text of a section key; "" for a key of no section.
const char* GetToolbarSectionName(int sectionKey);
// The row whose name the line starts with, -1 when none.
int FindToolbarSectionOfLine(const char* line);

// The programs of the launch items "app1" to "app10" (slot n - 1): the path
// and how it is meant, 'F' as written, 'E' beside the program, 'S' in the
// system folder.
struct RegisteredApp
{
    char programPath[260];
    char pathKind;
};
enum
{
    RegisteredAppCount = 10
};
extern RegisteredApp RegisteredAppTable[RegisteredAppCount];

// Reads the whole file into the tool bar's item area (gpToolbarArea,
// gnToolbarItemCount). False, with a message, when the file cannot be opened
// (count 0) or a line begins with a comma (the items before it stay).
bool LoadToolbarFile(const char* path);

// The start's tool-bar file, read as LoadToolbarFile reads it. One that is
// missing or gives no items is followed by the factory copy: a damaged one
// is first kept under another name (path + ".damaged", or with a number
// after it when that is taken) and the user is told; the factory copy then
// takes the live file's place. Answers the items read, 0 when the factory
// copy gave none either.
int LoadToolbarFileOrFactory(const char* path, const char* factoryPath);

// A tool-bar file read while the program runs (a level switch, a request, the
// designer's save), as LoadToolbarFile reads it. One that gives no items
// would leave the bar without a button: the user is told of an existing
// other file (it stays as it is) and the edition's own file, or its factory
// copy as at the start, takes its place. Answers the items read.
int ReloadToolbarFileOrEdition(const char* path, const char* editionPath, const char* factoryPath);

// The tool bar's items as read.
ToolbarItem* GetToolbarItems();

// Copies text into a field of the given size, cut to whole characters.
void CopyTextField(char* field, size_t size, const char* text);
template <size_t N> void CopyTextField(char (&field)[N], const char* text)
{
    CopyTextField(field, N, text);
}

// Reading with the tool bar's rules (launch items fill RegisteredAppTable,
// a line beginning with a comma stops the reading) or the designer's (launch
// items keep their program in the record, no line is refused). Each accepted
// item goes to the sink; false from the sink stops the reading.
enum class ToolbarReader
{
    Toolbar,
    Designer
};
class ToolbarItemSink
{
public:
    virtual bool Add(const ToolbarItem& item) = 0;

protected:
    ~ToolbarItemSink() = default;
};
// False when the file cannot be opened (with the message), the tool bar's
// reader meets a line beginning with a comma (with the message) or the sink
// stops.
bool ReadToolbarItems(const char* path, ToolbarReader reader, ToolbarItemSink& sink);

// Writes bytes to a file beside path and puts it in place of path only when
// the whole write succeeded; otherwise path is left as it was and the failure
// goes to the shared error report under the name of the operation.
bool ReplaceFileContents(const char* path, const std::string& bytes, const char* operation);
