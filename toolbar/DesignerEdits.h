// The tool-bar designer's edits of one bar without a window: the items on the
// bar and the functions that can still be added, with the pen and eraser
// pairs ("Pen<n>" with "PenSet<n>", "Eraser" with "EraserSet") kept together.
// Each edit answers the selections the lists take afterwards.
#pragma once

#include "DesignerData.h"

// The head of a pair begins "Pen" or "Eraser" but not "PenSet" or
// "EraserSet"; the tail begins with one of those. Prefix comparisons,
// case-sensitive.
bool IsDesignerPairHead(const char* keyword);
bool IsDesignerPairTail(const char* keyword);
// head followed directly by tail forms a pair.
bool IsDesignerPair(const char* head, const char* tail);
// The icon the designers show for a tool-bar item: the pen settings 247, the
// eraser settings 254, "Pen9" 438, other pens 245, else the item's own.
int GetDesignerIconId(const ToolbarItem& item);

// The record a separator (1010) or space (1011) button inserts.
ToolbarItem MakeDesignerSpacer(bool separator, int state, int sectionKey, int group);

struct DesignerEditResult
{
    bool changed;
    // Selections afterwards; -1 leaves that list alone.
    int barSelection;
    int availableSelection;
};

class CToolbarDesignLists
{
public:
    ToolbarItemList bar;
    ToolbarItemList available;

    // The bar's items from a bar buffer; spacers get their labels.
    void LoadBar(const ToolbarItemList& items);
    // The functions of the function list that belong to the bar (state,
    // section key, group) and are not on it; launch items are labelled as
    // such.
    void LoadAvailable(const ToolbarItemList& functions, int state, int sectionKey, int group);

    // Adds available[from] with the width kind before bar[at]; its pair
    // partner next to it in the available list comes along. `added` is the
    // record to insert (the available function, already given its launch
    // program where it has one).
    DesignerEditResult Add(int from, int at, char widthKind, const ToolbarItem& added);
    // Inserts a separator or space before bar[at].
    DesignerEditResult Insert(int at, const ToolbarItem& spacer);
    // Takes bar[index] off the bar; functions go back into the available
    // list before available[to], with their partner. The logo stays (false).
    DesignerEditResult Delete(int index, int to);
    // One place up (-1) or down (+1); a pen or eraser moves with its partner
    // and passes a whole pair.
    DesignerEditResult Move(int index, int direction);
};
