#include "ToolbarLayout.h"

#include "WindowsVersion.h"

#include <algorithm>
#include <cstring>

ToolbarFrameMetrics GetToolbarFrameMetrics()
{
    ToolbarFrameMetrics metrics;
    if (IsWindowsXP())
    {
        metrics.frameX = ::GetSystemMetrics(SM_CXFRAME);
        metrics.frameY = ::GetSystemMetrics(SM_CYFRAME);
    }
    else
    {
        metrics.frameX = ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXBORDER);
        metrics.frameY = ::GetSystemMetrics(SM_CYEDGE) + ::GetSystemMetrics(SM_CYBORDER);
    }
    metrics.caption = ::GetSystemMetrics(SM_CYCAPTION);
    return metrics;
}

int ToolbarControlLimit(ToolbarControlKind kind)
{
    switch (kind)
    {
    case ToolbarCommandButton:
    case ToolbarLatchingButton:
        return ToolbarButtonLimit;
    case ToolbarPageLabel:
        return ToolbarPageLabelLimit;
    case ToolbarSeparator:
        return ToolbarSeparatorLimit;
    case ToolbarColourLine:
        return ToolbarColourLineLimit;
    case ToolbarBitmap:
        return ToolbarBitmapLimit;
    default:
        return 0;
    }
}

const ToolbarPlacement* ToolbarLayout::Find(const ToolbarItem* items, const char* keyword) const
{
    for (const ToolbarPlacement& placement : placements)
    {
        if (strcmp(items[placement.item].keyword, keyword) == 0)
            return &placement;
    }
    return nullptr;
}

bool IsToolbarPairHead(const char* keyword)
{
    return (LineStartsWith(keyword, "Pen") && !LineStartsWith(keyword, "PenSet")) ||
           (LineStartsWith(keyword, "Eraser") && !LineStartsWith(keyword, "EraserSet"));
}

bool IsToolbarPairTail(const char* keyword)
{
    return LineStartsWith(keyword, "PenSet") || LineStartsWith(keyword, "EraserSet");
}

bool IsToolbarPair(const char* head, const char* tail)
{
    if (LineStartsWith(head, "Eraser") && !LineStartsWith(head, "EraserSet"))
        return LineStartsWith(tail, "EraserSet");
    if (LineStartsWith(head, "Pen") && !LineStartsWith(head, "PenSet"))
        return LineStartsWith(tail, "PenSet");
    return false;
}

bool IsToolbarHalfWidthPair(const ToolbarItem& head, const ToolbarItem& tail)
{
    auto halfWidth = [](int kind) { return kind != 'W' && kind != 'H' && kind != 'S'; };
    return halfWidth(head.widthKind) && halfWidth(tail.widthKind) && IsToolbarPair(head.keyword, tail.keyword);
}

int ToolbarWideBreadth(int breadth, const ToolbarLayoutSettings& s)
{
    int wide;
    if (s.Big)
        wide = (s.Mini ? 2 * breadth : 3 * breadth / 2) + 8;
    else
        wide = s.OneLine ? 42 : breadth + 8;
    return s.Mini ? wide / 2 : wide;
}

int ToolbarPairBreadth(int breadth, const ToolbarLayoutSettings& s)
{
    int enlarged;
    if (s.Big)
        enlarged = (s.Mini ? 2 * breadth : 3 * breadth / 2) + 4;
    else
        enlarged = breadth + 4;
    return s.Mini ? enlarged / 2 : enlarged;
}

int ToolbarLength(int length, const ToolbarLayoutSettings& s)
{
    if (s.Mini)
        return s.Big ? length + 2 : length / 2 + 2;
    return s.Big ? 3 * length / 2 : length;
}

int ToolbarIconSize(const ToolbarLayoutSettings& s)
{
    if (s.Mini && s.Big)
        return 32;
    if (s.Mini)
        return 16;
    if (s.Big)
        return 48;
    return 32;
}

std::string ToolbarBitmapFile(const char* folder, const char* name, bool horizontal)
{
    std::string file = name != nullptr ? name : "";
    if (file.empty() || file.find_first_of("\\/:") != std::string::npos || file.find("..") != std::string::npos)
        return std::string();
    if (horizontal)
    {
        const size_t dot = file.rfind('.');
        file.insert(dot == std::string::npos ? file.size() : dot, "H");
    }
    std::string path = folder != nullptr ? folder : "";
    if (!path.empty() && path.back() != '\\' && path.back() != '/')
        path += '\\';
    path += file;
    if (path.size() > MAX_PATH - 1)
        return std::string();
    return path;
}

namespace {

ToolbarControlKind ToolbarControlOfItemKind(int itemKind)
{
    switch (itemKind)
    {
    case 0:
        return ToolbarCommandButton;
    case 1:
        return ToolbarLatchingButton;
    case 2:
        return ToolbarPageLabel;
    case 3:
        return ToolbarSeparator;
    case 4:
        return ToolbarColourLine;
    case 5:
        return ToolbarBitmap;
    default:
        return ToolbarNoControl;
    }
}

// The height of a bitmap file; 0 when it cannot be read.
int ToolbarBitmapHeight(const std::string& path)
{
    if (path.empty())
        return 0;
    HBITMAP bitmap = static_cast<HBITMAP>(::LoadImageA(NULL, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (bitmap == NULL)
        return 0;
    BITMAP info = {};
    ::GetObjectA(bitmap, sizeof info, &info);
    ::DeleteObject(bitmap);
    return info.bmHeight;
}

// The slot in the bar's own terms: across is x in a vertical bar and y in a
// horizontal one, along the other; breadth is the size across, length the
// size along. complete: the pair of the current row (column) is full.
// Whether the item is the head of a half-width pair whose tail comes next.
bool StartsHalfWidthPair(const ToolbarItem& item, const ToolbarItem* next)
{
    return next != nullptr && IsToolbarHalfWidthPair(item, *next);
}

struct ToolbarSlot
{
    int across = 2;
    int along = 2;
    int breadth = 0;
    int length = 0;
    bool complete = true;
};

} // namespace

ToolbarLayout LayOutToolbarItems(const ToolbarItem* items, int count, const ToolbarSelection& selection,
                                 const ToolbarLayoutSettings& settings, const ToolbarFrameMetrics& metrics,
                                 const char* folder)
{
    ToolbarLayout layout;
    const bool vertical = settings.Vertical != 0;
    ToolbarSlot slot;
    ToolbarSlot saved;
    int largest = 0;

    auto selected = [&](const ToolbarItem& item) {
        return item.toolbarState == selection.state &&
               (item.sectionKey == selection.sectionKey || item.sectionKey == 16) &&
               (item.group == 0 || item.group == selection.group);
    };
    // The item that is laid out after items[i]; nullptr when none.
    auto nextSelected = [&](int i) -> const ToolbarItem* {
        for (int j = i + 1; j < count; ++j)
            if (selected(items[j]))
                return &items[j];
        return nullptr;
    };

    for (int i = 0; items != nullptr && i < count; ++i)
    {
        const ToolbarItem& item = items[i];
        if (!selected(item))
            continue;

        // Geometry by width kind.
        const int b = item.breadth;
        if (item.widthKind == 'W' || settings.OneLine)
        {
            if (!slot.complete)
                slot.along += slot.length;
            slot.complete = true;
            slot.across = 2;
            slot.breadth = ToolbarWideBreadth(b, settings);
            largest = std::max(largest, slot.breadth);
        }
        else if (item.widthKind == 'H')
        {
            slot = saved;
        }
        else if (item.widthKind == 'S')
        {
            const int own = settings.Mini ? b / 2 : b;
            if (slot.complete)
            {
                slot.across = 2;
                slot.breadth = own;
            }
            else
            {
                // Beside the first item of an open pair, reaching past it.
                slot.across = slot.breadth + 2;
                slot.breadth += own;
                largest = std::max(largest, slot.breadth);
            }
        }
        else if (slot.complete || StartsHalfWidthPair(item, nextSelected(i)))
        {
            // A pair's head closes a half-filled row.
            if (!slot.complete)
                slot.along += slot.length;
            slot.across = 2;
            slot.breadth = ToolbarPairBreadth(b, settings);
            slot.complete = false;
            largest = std::max(largest, slot.breadth);
        }
        else
        {
            slot.across = slot.breadth + 2;
            slot.breadth = ToolbarPairBreadth(b, settings);
            slot.complete = true;
            largest = std::max(largest, slot.across + slot.breadth);
        }
        slot.length = ToolbarLength(item.length, settings);
        saved = slot;

        auto rectOf = [&](int across, int along, int breadth, int length) {
            RECT r;
            if (vertical)
                r = {across, along, across + breadth, along + length};
            else
                r = {along, across, along + length, across + breadth};
            return r;
        };

        // By item kind.
        ToolbarPlacement placement;
        placement.item = i;
        placement.control = ToolbarControlOfItemKind(item.itemKind);
        if (placement.control != ToolbarNoControl)
        {
            int& used = layout.used[placement.control];
            if (used < ToolbarControlLimit(placement.control))
                placement.slot = used++;
        }
        placement.rect = rectOf(slot.across, slot.along, slot.breadth, slot.length);
        placement.shown = placement.slot >= 0;
        switch (item.itemKind)
        {
        case 0:
            if (item.widthKind == 'H')
                placement.shown = false;
            break;
        case 1:
            if (placement.slot >= 0 && !layout.penPlaced)
            {
                if (strncmp(item.keyword, "Pen", 3) == 0)
                {
                    layout.penCandidate = placement.slot;
                    layout.penPlaced = true;
                }
                else if (layout.penCandidate < 0)
                    layout.penCandidate = placement.slot;
            }
            break;
        case 2:
            if (!vertical)
            {
                slot.length += 15;
                placement.rect = rectOf(slot.across, slot.along, slot.breadth, slot.length);
            }
            break;
        case 5:
            if (placement.slot < 0)
                break;
            placement.bitmap = ToolbarBitmapFile(folder, item.toolTip, !vertical);
            if (vertical)
            {
                slot.length += 2;
            }
            else
            {
                // The horizontal picture is as wide as the slot's breadth and
                // as high as the file; the slot takes its width along the bar.
                int height = ToolbarBitmapHeight(placement.bitmap);
                if (settings.Mini)
                    height /= 2;
                const int width = slot.breadth;
                placement.rect = {slot.along, slot.across, slot.along + width, slot.across + height};
                const int formerLength = slot.length;
                slot.length = width + 2;
                slot.breadth = formerLength;
            }
            break;
        case 9:
            slot.complete = true;
            break;
        case 10:
            slot.complete = false;
            break;
        default:
            break;
        }
        layout.placements.push_back(placement);

        if (slot.complete)
            slot.along += slot.length;
    }
    if (!slot.complete)
        slot.along += slot.length;

    layout.largestEdge = largest;
    layout.endX = vertical ? slot.across : slot.along;
    layout.endY = vertical ? slot.along : slot.across;
    if (vertical)
    {
        layout.window.cx = 2 * metrics.frameX + largest + 2;
        layout.window.cy = metrics.caption + 2 * metrics.frameX + slot.along + 2;
    }
    else
    {
        layout.window.cx = slot.along + 2 * metrics.frameX + 3;
        layout.window.cy = metrics.caption + largest + 2 * metrics.frameY + 2;
    }
    return layout;
}

namespace {

class ToolbarVectorSink : public ToolbarItemSink
{
public:
    explicit ToolbarVectorSink(std::vector<ToolbarItem>& items) : items_(items) {}
    bool Add(const ToolbarItem& item) override
    {
        items_.push_back(item);
        return true;
    }

private:
    std::vector<ToolbarItem>& items_;
};

} // namespace

bool ReadToolbarFileItems(const char* path, std::vector<ToolbarItem>& items)
{
    items.clear();
    ToolbarVectorSink sink(items);
    return ReadToolbarItems(path, ToolbarReader::Toolbar, sink);
}
