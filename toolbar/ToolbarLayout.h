// Where the items of one tool-bar section go: the pure geometry of the tool
// bar's layout, worked out from the item records alone. The tool bar window
// applies it to its controls; tests and the factory-file checks read it
// without any window.
#pragma once

#include "ToolbarFile.h"
#include "VxFramework.h"

#include <string>
#include <vector>

// The size settings of [Toolbar] that shape the layout.
struct ToolbarLayoutSettings
{
    int Mini = 0;
    int Big = 0;
    int Vertical = 1;
    int OneLine = 0;
};

// The frame and caption sizes that turn the laid-out client area into the
// window size.
struct ToolbarFrameMetrics
{
    int frameX = 0;
    int frameY = 0;
    int caption = 0;
};
// The running system's metrics: the sizing frame on Windows XP, edge plus
// border otherwise, and the caption height.
ToolbarFrameMetrics GetToolbarFrameMetrics();

// The controls of the tool bar an item can take, with how many of each exist.
enum ToolbarControlKind
{
    ToolbarCommandButton,
    ToolbarLatchingButton,
    ToolbarPageLabel,
    ToolbarSeparator,
    ToolbarColourLine,
    ToolbarBitmap,
    ToolbarNoControl,
    ToolbarControlKindCount = ToolbarNoControl
};
enum
{
    ToolbarButtonLimit = 50,
    ToolbarSeparatorLimit = 20,
    ToolbarColourLineLimit = 20,
    ToolbarBitmapLimit = 3,
    ToolbarPageLabelLimit = 1
};
int ToolbarControlLimit(ToolbarControlKind kind);

// One item of the section as laid out.
struct ToolbarPlacement
{
    int item = -1; // index in the item array
    ToolbarControlKind control = ToolbarNoControl;
    int slot = -1;      // which control of its kind; -1 beyond the kind's limit
    RECT rect = {};     // client coordinates
    bool shown = false; // a control was placed and shows (not 'H', within limits)
    std::string bitmap; // bitmap items: the file loaded (empty when refused)
};

struct ToolbarLayout
{
    std::vector<ToolbarPlacement> placements;
    int endX = 2, endY = 2;                 // the slot position after the last item
    int largestEdge = 0;                    // right edge (vertical) or bottom edge (horizontal)
    SIZE window = {0, 0};                   // the window size for the given metrics
    int penCandidate = -1;                  // latching-button slot to press; -1 none
    bool penPlaced = false;                 // a latching button named "Pen..." was placed
    int used[ToolbarControlKindCount] = {}; // controls taken of each kind (up to the limits)

    // The placement of the first item with this keyword; nullptr when none.
    const ToolbarPlacement* Find(const ToolbarItem* items, const char* keyword) const;
};

// Which items a layout takes: the tool bar's state, the section key shown
// (items of key 16 always go) and the extension group (group-0 items always go).
struct ToolbarSelection
{
    int state = 1;
    int sectionKey = 1;
    int group = 1;
};

// The width-kind and size rules: the breadth across the bar of a full-width
// ('W'), a paired ('N' and the like) and an 'S' item, the length along the bar
// and the icon size.
int ToolbarWideBreadth(int breadth, const ToolbarLayoutSettings& settings);
int ToolbarPairBreadth(int breadth, const ToolbarLayoutSettings& settings);
int ToolbarLength(int length, const ToolbarLayoutSettings& settings);
int ToolbarIconSize(const ToolbarLayoutSettings& settings);

// Pen and eraser pairs: a pen or the eraser ("Pen<n>", "Eraser") followed
// directly by its settings button ("PenSet<n>", "EraserSet"). The head begins
// "Pen" or "Eraser" but not "PenSet" or "EraserSet"; the tail begins with one
// of those. Prefix comparisons, case-sensitive.
bool IsToolbarPairHead(const char* keyword);
bool IsToolbarPairTail(const char* keyword);
bool IsToolbarPair(const char* head, const char* tail);
// A pair whose two items go two to a row (neither 'W', 'H' nor 'S'): such a
// pair never starts in the second place of a row, so that a pen stays beside
// its settings button whatever number of items comes before it.
bool IsToolbarHalfWidthPair(const ToolbarItem& head, const ToolbarItem& tail);

// The file a bitmap item shows: the program folder and the item's tool-tip
// text, "H" before the extension's dot in the horizontal arrangement. Empty
// for a name with a folder part or ".." (only files of the program folder
// are shown) or one too long for a path.
std::string ToolbarBitmapFile(const char* folder, const char* name, bool horizontal);

// Lays out the selected items. folder is the program folder bitmap items are
// read from (their size matters in the horizontal arrangement).
ToolbarLayout LayOutToolbarItems(const ToolbarItem* items, int count, const ToolbarSelection& selection,
                                 const ToolbarLayoutSettings& settings, const ToolbarFrameMetrics& metrics,
                                 const char* folder);

// The items of a tool-bar file in file order, as the tool bar reads them
// (without touching the tool bar's item area). False when the file cannot be
// read (its message shown) or holds a line the reader refuses.
bool ReadToolbarFileItems(const char* path, std::vector<ToolbarItem>& items);
