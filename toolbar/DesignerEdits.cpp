#include "DesignerEdits.h"

#include <algorithm>
#include <cstring>

namespace {

bool DesignerIsSpacer(const char* keyword)
{
    return strcmp(keyword, "Space") == 0 || strcmp(keyword, "Bevelline") == 0;
}

bool DesignerOnList(const ToolbarItemList& items, const char* keyword)
{
    for (const ToolbarItem& item : items)
        if (strcmp(item.keyword, keyword) == 0)
            return true;
    return false;
}

// The usual breadth of the width kind: the writer then gives the letter alone.
void DesignerSetWidth(ToolbarItem& item, char widthKind)
{
    item.widthKind = widthKind;
    item.breadth = widthKind == 'W' ? 68 : 34;
}

} // namespace

int GetDesignerIconId(const ToolbarItem& item)
{
    if (LineStartsWith(item.keyword, "PenSet"))
        return 247;
    if (LineStartsWith(item.keyword, "EraserSet"))
        return 254;
    if (strcmp(item.keyword, "Pen9") == 0)
        return 438;
    if (LineStartsWith(item.keyword, "Pen"))
        return 245;
    return item.iconId;
}

ToolbarItem MakeDesignerSpacer(bool separator, int state, int sectionKey, int group)
{
    ToolbarItem item;
    memset(&item, 0, sizeof item);
    item.toolbarState = state;
    item.sectionKey = sectionKey;
    item.group = group;
    DesignerSetWidth(item, 'W');
    CopyTextField(item.keyword, separator ? "Bevelline" : "Space");
    item.iconId = separator ? 129 : 134;
    CopyTextField(item.toolTip, separator ? "区切り線" : "スペース");
    item.length = separator ? 10 : 4;
    return item;
}

void CToolbarDesignLists::LoadBar(const ToolbarItemList& items)
{
    bar = items;
    for (ToolbarItem& item : bar)
    {
        if (strcmp(item.keyword, "Space") == 0)
            CopyTextField(item.toolTip, "スペース");
        else if (strcmp(item.keyword, "Bevelline") == 0)
            CopyTextField(item.toolTip, "区切り線");
    }
}

void CToolbarDesignLists::LoadAvailable(const ToolbarItemList& functions, int state, int sectionKey, int group)
{
    available.clear();
    for (const ToolbarItem& function : functions)
    {
        if (function.toolbarState != state || function.sectionKey != sectionKey || function.group != group)
            continue;
        if (DesignerIsSpacer(function.keyword) || strcmp(function.keyword, "Bitmap") == 0 ||
            DesignerOnList(bar, function.keyword))
            continue;
        available.push_back(function);
        if (LineStartsWith(function.keyword, "app"))
            CopyTextField(available.back().toolTip, "指定アプリの起動");
    }
}

DesignerEditResult CToolbarDesignLists::Add(int from, int at, char widthKind, const ToolbarItem& added)
{
    const int count = static_cast<int>(available.size());
    if (from < 0 || from >= count)
        return {false, -1, -1};
    at = std::max(0, std::min(at, static_cast<int>(bar.size())));
    ToolbarItem item = added;
    DesignerSetWidth(item, widthKind);
    bar.insert(bar.begin() + at, item);
    if (IsToolbarPairHead(item.keyword) && from + 1 < count && IsToolbarPair(item.keyword, available[from + 1].keyword))
    {
        ToolbarItem tail = available[from + 1];
        DesignerSetWidth(tail, widthKind);
        bar.insert(bar.begin() + at + 1, tail);
        available.erase(available.begin() + from, available.begin() + from + 2);
    }
    else if (IsToolbarPairTail(item.keyword) && from > 0 && IsToolbarPair(available[from - 1].keyword, item.keyword))
    {
        ToolbarItem head = available[from - 1];
        DesignerSetWidth(head, widthKind);
        bar.insert(bar.begin() + at, head);
        available.erase(available.begin() + from - 1, available.begin() + from + 1);
    }
    else
    {
        available.erase(available.begin() + from);
    }
    return {true, at, -1};
}

DesignerEditResult CToolbarDesignLists::Insert(int at, const ToolbarItem& spacer)
{
    at = std::max(0, std::min(at, static_cast<int>(bar.size())));
    bar.insert(bar.begin() + at, spacer);
    return {true, at, -1};
}

DesignerEditResult CToolbarDesignLists::Delete(int index, int selected)
{
    const int count = static_cast<int>(bar.size());
    if (index < 0 || index >= count || strcmp(bar[index].keyword, "Bitmap") == 0)
        return {false, -1, selected};
    if (selected >= static_cast<int>(available.size()))
        selected = -1;
    const int to = std::max(0, selected);
    const char* keyword = bar[index].keyword;
    int first = index;
    int last = index;
    if (IsToolbarPairHead(keyword) && index + 1 < count && IsToolbarPair(keyword, bar[index + 1].keyword))
        last = index + 1;
    else if (IsToolbarPairTail(keyword) && index > 0 && IsToolbarPair(bar[index - 1].keyword, keyword))
        first = index - 1;
    int returned = 0;
    if (!DesignerIsSpacer(keyword))
    {
        available.insert(available.begin() + to, bar.begin() + first, bar.begin() + last + 1);
        returned = last + 1 - first;
    }
    bar.erase(bar.begin() + first, bar.begin() + last + 1);
    return {true, std::max(0, index - 1), selected < 0 ? -1 : selected + returned};
}

DesignerEditResult CToolbarDesignLists::Move(int index, int direction)
{
    const int count = static_cast<int>(bar.size());
    if (index < 0 || index >= count)
        return {false, -1, -1};
    // The selection goes one place even when nothing can move.
    DesignerEditResult unmoved = {false, index + direction, -1};
    const char* keyword = bar[index].keyword;
    if (!LineStartsWith(keyword, "Pen") && !LineStartsWith(keyword, "Eraser"))
    {
        const int target = index + direction;
        if (target < 0 || target >= count)
            return unmoved;
        std::swap(bar[index], bar[target]);
        return {true, target, -1};
    }

    // A pen or an eraser moves only with its partner beside it.
    int first = index;
    int last = index;
    if (IsToolbarPairHead(keyword) && index + 1 < count && IsToolbarPair(keyword, bar[index + 1].keyword))
        last = index + 1;
    else if (IsToolbarPairTail(keyword) && index > 0 && IsToolbarPair(bar[index - 1].keyword, keyword))
        first = index - 1;
    else
        return unmoved;

    int step = 1;
    if (direction < 0)
    {
        if (first == 0)
            return unmoved;
        if (first >= 2 && IsToolbarPair(bar[first - 2].keyword, bar[first - 1].keyword))
            step = 2;
    }
    else
    {
        if (last == count - 1)
            return unmoved;
        if (last + 2 < count && IsToolbarPair(bar[last + 1].keyword, bar[last + 2].keyword))
            step = 2;
    }
    ToolbarItemList unit(bar.begin() + first, bar.begin() + last + 1);
    bar.erase(bar.begin() + first, bar.begin() + last + 1);
    const int newFirst = first + direction * step;
    bar.insert(bar.begin() + newFirst, unit.begin(), unit.end());
    return {true, index + direction * step, -1};
}

std::vector<DesignerPreviewPlace> LayOutDesignerPreview(const ToolbarItemList& bar, bool oneLine, int* height)
{
    const int kRow = 36;
    std::vector<DesignerPreviewPlace> places;
    int row = 0;
    bool halfOpen = false;
    for (size_t i = 0; i < bar.size(); i++)
    {
        const ToolbarItem& item = bar[i];
        const bool fullRow = item.widthKind == 'W' || oneLine;
        const bool pairHead = i + 1 < bar.size() && IsToolbarHalfWidthPair(item, bar[i + 1]);
        if (halfOpen && (fullRow || pairHead))
        {
            row++;
            halfOpen = false;
        }
        if (fullRow)
        {
            places.push_back({0, row * kRow, 2 * kRow});
            row++;
        }
        else if (halfOpen)
        {
            places.push_back({kRow, row * kRow, kRow});
            row++;
            halfOpen = false;
        }
        else
        {
            places.push_back({0, row * kRow, kRow});
            halfOpen = true;
        }
    }
    if (halfOpen)
        row++;
    *height = (row > 0 ? row : 1) * kRow;
    return places;
}
