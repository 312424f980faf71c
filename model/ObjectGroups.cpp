// Object groups: every stroke, picture and figure carries a group number (0
// for none); the walks below read and change them for the selection tools,
// the paste, the context menu and the automatic grouping of handwriting.
#include "PageDataManager.h"

#include "BoardValues.h"
#include "Clock.h"
#include "FigureRecord.h"
#include "Roles.h"
#include "UndoHistory.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

const int kGroupCountUpLimit = 50000;
const int kGroupSearchLimit = 60000;
const int kMaxDistinctGroups = 100;
const DWORD kAutoGroupTimeMs = 2000;
const int kAutoGroupDistance = 200;
const int kUndoGroupChange = 235;
const char kUndoGroupChangeName[] = "グループの変更";

// One object of any kind, seen through what the group walks need.
struct GroupedObject
{
    int* group = nullptr;
    uint8_t* figureSelected = nullptr;
    BYTE* selected = nullptr;
    CCanvasFigure* figure = nullptr;
    CInkStroke* stroke = nullptr;
    bool inScope = false;
    bool exists = false;

    bool IsSelected() const { return selected != nullptr ? *selected != 0 : *figureSelected != 0; }
    // Outside the sticky-edit scope an object reads as ungrouped.
    int Group() const { return inScope ? *group : 0; }
    void SetGroup(int value) const
    {
        if (!inScope)
            return;
        *group = value;
        if (figure != nullptr)
            figure->m_record.SetS16(FIG_GROUP, static_cast<int16_t>(value));
    }
    void Select() const
    {
        if (figure != nullptr)
            figure->SetSelected(1);
        else
            *selected = 1;
    }
};

// Strokes, then figures, then pictures, every node of each list (removed
// ones included, so that saved states line up with list positions).
template <class Fn> void ForEachGroupedObject(CPageDataManager& board, int page, Fn fn)
{
    const int sticky = BoardStickyState.editingStickyId;
    if (const CInkStrokeList* ink = board.m_pInk->GetPageList(page))
    {
        for (CInkStroke* s = ink->GetHead(); s != nullptr; s = s->m_pNext)
        {
            GroupedObject o;
            o.group = &s->m_nGroupId;
            o.selected = &s->m_bSelected;
            o.stroke = s;
            o.inScope = s->m_nStickyId == sticky;
            o.exists = s->IsPresent();
            fn(o);
        }
    }
    if (const CCanvasFigureList* figures = board.m_pFigures->GetPageList(page))
    {
        for (CCanvasFigure* f = figures->GetHead(); f != nullptr; f = f->m_pNext)
        {
            GroupedObject o;
            o.group = &f->m_nGroupNumber;
            o.figureSelected = &f->m_bSelected;
            o.figure = f;
            o.inScope = f->GetStickyContext() == sticky;
            o.exists = f->HoldsRecord() && f->m_bExists != 0;
            fn(o);
        }
    }
    if (const CCanvasImageList* images = board.m_pImages->GetPageList(page))
    {
        for (CCanvasImage* p = images->GetHead(); p != nullptr; p = p->m_pNext)
        {
            GroupedObject o;
            o.group = &p->m_nGroupId;
            o.selected = &p->m_bSelected;
            o.inScope = p->m_nStickyId == sticky;
            o.exists = !p->IsAbsent();
            fn(o);
        }
    }
}

// The groups the page's selection touches, at most kMaxDistinctGroups.
std::vector<int> CollectSelectedGroups(CPageDataManager& board, int page)
{
    std::vector<int> groups;
    ForEachGroupedObject(board, page, [&](const GroupedObject& o) {
        const int g = o.Group();
        if (o.exists && g > 0 && o.IsSelected() && static_cast<int>(groups.size()) < kMaxDistinctGroups &&
            std::find(groups.begin(), groups.end(), g) == groups.end())
            groups.push_back(g);
    });
    return groups;
}

// The group the whole selection forms: its number when every grouped
// selected object carries it and no unselected object does, else -1 (0 when
// nothing selected is grouped). ungrouped tells whether a selected object
// has no group.
int SelectionAsOneGroup(CPageDataManager& board, int page, bool& ungrouped)
{
    int single = 0;
    ungrouped = false;
    ForEachGroupedObject(board, page, [&](const GroupedObject& o) {
        if (!o.exists || !o.IsSelected() || single < 0)
            return;
        const int g = o.Group();
        if (g == 0)
            ungrouped = true;
        else if (single == 0)
            single = g;
        else if (g != single)
            single = -1;
    });
    if (single <= 0)
        return single;
    ForEachGroupedObject(board, page, [&](const GroupedObject& o) {
        if (o.exists && !o.IsSelected() && o.Group() == single)
            single = -1;
    });
    return single;
}

// The page's newest closed stroke.
CInkStroke* LastStroke(CPageDataManager& board, int page)
{
    const int n = board.m_pInk->GetCount(page);
    return n > 0 ? board.m_pInk->GetStroke(page, n - 1) : nullptr;
}

struct AutoGroupMemory
{
    DWORD time = 0;
    int x = 0, y = 0;
    int pen[8] = {};
    bool set = false;
};
AutoGroupMemory gAutoGroup;

void TakePenValues(int (&pen)[8])
{
    const BoardPenValues& p = BoardCurrentPen;
    const int values[8] = {p.type, static_cast<int>(p.color),        p.width,        p.style,
                           p.rop,  static_cast<int>(p.outlineColor), p.outlineWidth, p.outlineRop};
    std::copy(values, values + 8, pen);
}

bool GroupingOn()
{
    // The board answers whether its selection works with groups at all.
    return Roles::Board().TakesPartInGroup(0);
}

} // namespace

int CPageDataManager::NextGroupNumber(int page)
{
    int highest = 0;
    std::vector<bool> used(kGroupSearchLimit + 1, false);
    ForEachGroupedObject(*this, page, [&](const GroupedObject& o) {
        if (!o.exists)
            return;
        const int g = o.Group();
        highest = std::max(highest, g);
        if (g > 0 && g <= kGroupSearchLimit)
            used[g] = true;
    });
    if (highest + 1 <= kGroupCountUpLimit)
        return highest + 1;
    for (int i = 1; i <= kGroupSearchLimit; ++i)
    {
        if (!used[i])
            return i;
    }
    return highest + 1;
}

int CPageDataManager::SelectByType(int page, int code, int value)
{
    if (!GroupingOn() || page < 0)
        return 0;
    switch (code)
    {
    case 4:
        ForEachGroupedObject(*this, page, [&](const GroupedObject& o) {
            if (o.exists && value > 0 && o.Group() == value)
                o.Select();
        });
        return value;
    case 5: {
        if (GetSelectionKind(page, 1) == 0)
            return 0;
        if (value == 1)
        {
            bool ungrouped = false;
            const int single = SelectionAsOneGroup(*this, page, ungrouped);
            if (single > 0 && !ungrouped)
                return single; // already one whole group: nothing to record
            value = single > 0 ? single : NextGroupNumber(page);
        }
        SaveGroupState(page, 0);
        ForEachGroupedObject(*this, page, [&](const GroupedObject& o) {
            if (o.exists && o.IsSelected())
                o.SetGroup(value);
        });
        const int slots = SaveGroupState(page, 1);
        RecordUndo(kUndoGroupChange, kUndoGroupChangeName, slots);
        return value;
    }
    case 9: {
        // Each group gets its number from a walk that already sees the
        // numbers given before it, so no two groups meet again.
        for (int g : CollectSelectedGroups(*this, page))
        {
            const int target = NextGroupNumber(page);
            ForEachGroupedObject(*this, page, [&](const GroupedObject& o) {
                if (o.exists && o.IsSelected() && o.Group() == g)
                    o.SetGroup(target);
            });
        }
        return value;
    }
    case 11: {
        int members = 0;
        GroupedObject lone;
        ForEachGroupedObject(*this, page, [&](const GroupedObject& o) {
            if (o.exists && value > 0 && o.Group() == value)
            {
                ++members;
                lone = o;
            }
        });
        if (members == 1)
            lone.SetGroup(0);
        return members;
    }
    case 12:
        return static_cast<int>(CollectSelectedGroups(*this, page).size());
    case 14: {
        const std::vector<int> groups = CollectSelectedGroups(*this, page);
        if (groups.empty())
            return 0;
        for (int g : groups)
            SelectByType(page, 4, g);
        return value;
    }
    case 16: {
        int count = static_cast<int>(CollectSelectedGroups(*this, page).size());
        ForEachGroupedObject(*this, page, [&](const GroupedObject& o) {
            if (o.exists && o.IsSelected() && o.Group() == 0)
                ++count;
        });
        return count;
    }
    default:
        return 0;
    }
}

void CPageDataManager::AutoGroupStroke(int page, int apply, int x, int y)
{
    if (!GroupingOn())
        return;
    if (apply == 0)
    {
        gAutoGroup.time = TickCount();
        gAutoGroup.x = x;
        gAutoGroup.y = y;
        TakePenValues(gAutoGroup.pen);
        gAutoGroup.set = true;
        return;
    }
    // Called at the press: the new stroke is the page's open one, which takes
    // the pen's group with every point it gets.
    CInkStroke* newest = m_pInk->GetCurrentStroke(page);
    if (newest == nullptr || newest->GetPointCount() == 0)
        newest = LastStroke(*this, page);
    if (newest == nullptr || newest->m_nStickyId != BoardStickyState.editingStickyId)
        return;
    int pen[8];
    TakePenValues(pen);
    const bool samePen = gAutoGroup.set && std::equal(pen, pen + 8, gAutoGroup.pen);
    const bool soon = gAutoGroup.set && TickCount() - gAutoGroup.time <= kAutoGroupTimeMs;
    const bool close = std::abs(gAutoGroup.x - x) + std::abs(gAutoGroup.y - y) <= kAutoGroupDistance;
    int latest = 0;
    if (samePen && soon && close)
    {
        // The latest group among the strokes before the new one.
        for (CInkStroke* s = m_pInk->GetPageList(page)->GetHead(); s != nullptr && s != newest; s = s->m_pNext)
        {
            if (s->GetPointCount() > 0 && s->m_nGroupId != 0 && s->m_nStickyId == newest->m_nStickyId)
                latest = s->m_nGroupId;
        }
    }
    // The new stroke's own number must not count when a fresh one is sought.
    newest->m_nGroupId = 0;
    newest->m_nGroupId = latest != 0 ? latest : NextGroupNumber(page);
    BoardCurrentPen.groupId = newest->m_nGroupId;
}

int CPageDataManager::SaveGroupState(int page, int after)
{
    std::vector<int32_t> groups;
    ForEachGroupedObject(*this, page, [&](const GroupedObject& o) { groups.push_back(*o.group); });
    UndoRecord& r = undoRing[undoWriteIndex];
    HGLOBAL& slot = after ? r.afterStates : r.beforeStates;
    if (slot != NULL)
    {
        ::GlobalFree(slot);
        slot = NULL;
    }
    if (groups.empty())
        return 0;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, groups.size() * sizeof(int32_t));
    void* bytes = block != NULL ? ::GlobalLock(block) : nullptr;
    if (bytes == nullptr)
    {
        // Without the block undo leaves the group numbers as they are.
        if (block != NULL)
            ::GlobalFree(block);
        return 0;
    }
    std::copy(groups.begin(), groups.end(), static_cast<int32_t*>(bytes));
    ::GlobalUnlock(block);
    slot = block;
    return static_cast<int>(groups.size());
}

int CPageDataManager::ApplySavedObjectStates(int page, int after, int count)
{
    const UndoRecord& r = undoRing[undoWriteIndex];
    HGLOBAL block = after ? r.afterStates : r.beforeStates;
    if (block == NULL || count <= 0)
        return 0;
    const size_t slots = std::min<size_t>(static_cast<size_t>(count), ::GlobalSize(block) / sizeof(int32_t));
    const int32_t* saved = static_cast<const int32_t*>(::GlobalLock(block));
    if (saved == nullptr)
        return 0;
    size_t i = 0;
    ForEachGroupedObject(*this, page, [&](const GroupedObject& o) {
        if (i < slots)
        {
            *o.group = saved[i];
            if (o.figure != nullptr)
                o.figure->m_record.SetS16(FIG_GROUP, static_cast<int16_t>(saved[i]));
        }
        ++i;
    });
    ::GlobalUnlock(block);
    SetPageChanged(page, 1);
    return static_cast<int>(slots);
}
