// The tool-bar designer's edits of one bar without a window: the items on the
// bar and the functions that can still be added, with the pen and eraser
// pairs ("Pen<n>" with "PenSet<n>", "Eraser" with "EraserSet") kept together.
// Each edit answers the selections the lists take afterwards.
#pragma once

#include "DesignerData.h"
#include "ToolbarLayout.h"

// The icon the designers show for a tool-bar item: the pen settings 247, the
// eraser settings 254, "Pen9" 438, other pens 245, else the item's own.
int GetDesignerIconId(const ToolbarItem& item);

// The record a separator (1010) or space (1011) button inserts.
ToolbarItem MakeDesignerSpacer(bool separator, int state, int sectionKey, int group);

struct DesignerEditResult
{
    bool changed;
    // Selections afterwards, -1 for none. The available list keeps the
    // function that was selected in it (none once it went to the bar); an
    // edit of the bar alone leaves that list as it is.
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
    // list before available[selected] (at the top when none is selected),
    // with their partner. The logo stays (false).
    DesignerEditResult Delete(int index, int selected);
    // One place up (-1) or down (+1); a pen or eraser moves with its partner
    // and passes a whole pair.
    DesignerEditResult Move(int index, int direction);
};

// Where the preview puts each item of the bar, in a picture 72 wide: rows of
// 36, a double-width item (every item of a one-line bar) filling a row, the
// others two to a row (left 0, right 36), a half-filled row closed by the
// next full-row item and, as on the tool bar, by a pen or eraser whose
// settings button follows it, so that the two share a row.
struct DesignerPreviewPlace
{
    int left;
    int top;
    int width;
};
// height: the picture's height (one row for an empty bar).
std::vector<DesignerPreviewPlace> LayOutDesignerPreview(const ToolbarItemList& bar, bool oneLine, int* height);
