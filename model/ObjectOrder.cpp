// The z sequence that strokes, pictures and figures of a page share, and the
// objects' lock flags.
#include "PageDataManager.h"

#include "Roles.h"
#include "UndoHistory.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace {

const int kUndoZOrder = 240;
const char kUndoZOrderName[] = "Zオーダー変化";
// The kind codes of a z-order undo step and of SetObjectZOrder.
const int kZKindFigure = 1;
const int kZKindPicture = 2;
const int kZKindStroke = 3;

// One object of a kind, as the z walks see it.
struct OrderedObject
{
    int kind;
    int index; // position in its kind's chain
    int* z;
    bool exists;
    bool selected;
    void* object; // the CInkStroke, CCanvasImage or CCanvasFigure, after kind
};

// Ink, then pictures, then figures, each chain in its order.
template <class Fn> void ForEachOrderedObject(CPageDataManager& board, int page, Fn fn)
{
    if (const CInkStrokeList* ink = board.m_pInk->GetPageList(page))
    {
        int i = 0;
        for (CInkStroke* s = ink->GetHead(); s != nullptr; s = s->m_pNext, ++i)
            fn(OrderedObject{kZKindStroke, i, &s->m_nZIndex, s->IsPresent(),
                             s->m_bSelected != 0, s});
    }
    if (const CCanvasImageList* images = board.m_pImages->GetPageList(page))
    {
        int i = 0;
        for (CCanvasImage* p = images->GetHead(); p != nullptr; p = p->m_pNext, ++i)
            fn(OrderedObject{kZKindPicture, i, &p->m_nZIndex, !p->IsAbsent(), p->m_bSelected != 0, p});
    }
    if (const CCanvasFigureList* figures = board.m_pFigures->GetPageList(page))
    {
        int i = 0;
        for (CCanvasFigure* f = figures->GetHead(); f != nullptr; f = f->m_pNext, ++i)
            fn(OrderedObject{kZKindFigure, i, &f->m_nZOrder, f->HoldsRecord() && f->m_bExists != 0, f->m_bSelected != 0,
                             f});
    }
}

// An object that a z command moves. Its level is the objects that share its
// z; its rank is its place among the level's objects of its kind in list order.
struct LevelEntry
{
    OrderedObject o;
    int z;    // before the command
    int walk; // position in the walk, which breaks ties
    int rank;
};

// The existing objects (only the selected ones when selectedOnly) by z, within
// a level by rank, and objects of one rank in walk order. A z value is matched
// once per kind: the n-th copy of a value takes the n-th object of each kind
// with that z. So equal z of one kind are separated in list order, while
// objects of different kinds with equal z and rank keep sharing a level; this
// order is the order in which the commands take the objects.
//
// The entries live in one buffer of the thread that is kept between calls:
// every page save sorts all of the page's objects, and a fresh block of that
// size costs more under the system's heap than the sort (it is mapped anew and
// its first touch is slow).
std::vector<LevelEntry>& CollectLevels(CPageDataManager& board, int page, bool selectedOnly)
{
    thread_local std::vector<LevelEntry> entries;
    entries.clear();
    int walk = 0;
    ForEachOrderedObject(board, page, [&](const OrderedObject& o) {
        if (o.exists && (!selectedOnly || o.selected))
            entries.push_back(LevelEntry{o, *o.z, walk++, 0});
    });
    std::sort(entries.begin(), entries.end(),
              [](const LevelEntry& a, const LevelEntry& b) { return a.z != b.z ? a.z < b.z : a.walk < b.walk; });
    const size_t count = entries.size();
    for (size_t start = 0, end = 0; start < count; start = end)
    {
        int seen[4] = {};
        for (end = start; end < count && entries[end].z == entries[start].z; ++end)
            entries[end].rank = seen[entries[end].o.kind]++;
        if (end - start > 1)
            std::sort(entries.begin() + start, entries.begin() + end, [](const LevelEntry& a, const LevelEntry& b) {
                return a.rank != b.rank ? a.rank < b.rank : a.walk < b.walk;
            });
    }
    return entries;
}

// A level counted above the highest or below the lowest in 32 bits: next to
// the ends of the range it wraps round, as these commands always did.
int WrapLevel(long long level)
{
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(level)));
}

// Gives the object its new z and marks it changed since the page was saved.
void SetLevel(const LevelEntry& e, int z)
{
    *e.o.z = z;
    switch (e.o.kind)
    {
    case kZKindStroke:
        static_cast<CInkStroke*>(e.o.object)->SetChanged();
        break;
    case kZKindPicture:
        static_cast<CCanvasImage*>(e.o.object)->SetChanged();
        break;
    default:
        static_cast<CCanvasFigure*>(e.o.object)->SetDirty();
        break;
    }
}

} // namespace

void CPageDataManager::ChangeZOrder(int page, int code)
{
    if (page < 0 || (code != 1 && code != 2 && code != 3))
        return;
    // The z values change here: a followed range is walked for again after.
    struct ForgetFollowedZ
    {
        FollowedZRange& range;
        ~ForgetFollowedZ() { range.known = false; }
    } forget{m_followedZ};
    const bool renumber = code == 3;
    if (!renumber)
        BeginUndoGroup(1);
    const std::vector<LevelEntry>& entries = CollectLevels(*this, page, !renumber);
    if (entries.empty())
    {
        if (!renumber)
            SetUndoGroupMode(0);
        return;
    }
    // Also leaves the page's lowest z behind for the drawing code.
    const int highest = GetZRange(page, 0);
    const int lowest = GetZRange(page, 1);
    const int count = static_cast<int>(entries.size());
    bool movedKind[4] = {};
    auto move = [&](const LevelEntry& e, int z) {
        SetLevel(e, z);
        movedKind[e.o.kind] = true;
        if (!renumber)
            RecordUndo(kUndoZOrder, kUndoZOrderName, e.o.index, RECT{z, e.o.kind, 0, 0}, RECT{e.z, 0, 0, 0});
    };
    if (renumber)
    {
        // 1, 2, 3 ... in order; objects that share their level and rank share
        // the number of the first of them.
        int first = 0;
        for (int i = 0; i < count; ++i)
        {
            if (entries[i].z != entries[first].z || entries[i].rank != entries[first].rank)
                first = i;
            move(entries[i], first + 1);
        }
    }
    else if (code == 1)
    {
        // Above the highest, in order: the level's place in the selection plus
        // the rank.
        int start = 0;
        for (int i = 0; i < count; ++i)
        {
            if (entries[i].z != entries[start].z)
                start = i;
            move(entries[i], WrapLevel(highest + 1LL + start + entries[i].rank));
        }
    }
    else
    {
        // Below the lowest, from the top level down, so that the selection
        // keeps the order of its levels below everything else; in a level the
        // first of each kind in list order goes highest.
        const long long below = std::min(lowest, 0) - 1LL;
        for (int end = count; end > 0;)
        {
            int start = end - 1;
            while (start > 0 && entries[start - 1].z == entries[end - 1].z)
                --start;
            for (int i = start; i < end; ++i)
            {
                const int place = end - 1 - entries[i].rank; // in the sorted selection
                move(entries[i], WrapLevel(below - (count - 1 - place)));
            }
            end = start;
        }
    }
    // One change count a kind: the pan window's refresh restarts once.
    if (movedKind[kZKindPicture])
        m_pImages->SetModified(page);
    if (movedKind[kZKindFigure])
        m_pFigures->SetModified(page);
    if (!renumber)
        SetUndoGroupMode(0);
}

bool CPageDataManager::LockObjects(int page, int mode, int index, int value)
{
    if (page < 0)
        return false;
    const int kind = GetSelectionKind(page, 0);
    int count = Roles::Board().CountSelectedObjects(page, 0);

    int firstLock[4] = {-1, -1, -1, -1};
    auto visit = [&](int kindCode, int i, bool selected, auto& lock) {
        if (!(i == index || (index < 0 && selected) || mode == 2))
            return;
        if (mode == 1)
        {
            if (firstLock[kindCode] < 0)
                firstLock[kindCode] = lock != 0 ? 1 : 0;
        }
        else
        {
            lock = static_cast<std::remove_reference_t<decltype(lock)>>(value);
        }
    };
    if (const CCanvasImageList* images = m_pImages->GetPageList(page))
    {
        int i = 0;
        for (CCanvasImage* p = images->GetHead(); p != nullptr; p = p->m_pNext, ++i)
        {
            if (!p->IsAbsent())
                visit(kZKindPicture, i, p->m_bSelected != 0, p->m_bLocked);
        }
    }
    if (const CCanvasFigureList* figures = m_pFigures->GetPageList(page))
    {
        int i = 0;
        for (CCanvasFigure* f = figures->GetHead(); f != nullptr; f = f->m_pNext, ++i)
        {
            if (f->HoldsRecord() && f->m_bExists != 0)
                visit(kZKindFigure, i, f->m_bSelected != 0, f->m_bLocked);
        }
    }
    if (const CInkStrokeList* ink = m_pInk->GetPageList(page))
    {
        int i = 0;
        for (CInkStroke* s = ink->GetHead(); s != nullptr; s = s->m_pNext, ++i)
        {
            if (s->IsPresent())
                visit(kZKindStroke, i, s->m_bSelected != 0, s->m_bLocked);
        }
    }
    if (kind == TagInkStroke)
        count = SelectByType(page, 12, 0);

    if (mode == 1)
    {
        if (count > 0 && (firstLock[kZKindPicture] == 1 || firstLock[kZKindFigure] == 1))
            return true;
        return firstLock[kZKindStroke] == 1;
    }
    SetPageChanged(page, 1);
    if (count > 1 && value > 0)
    {
        // Several objects locked leave the selection, and the menu button.
        Roles::Controller().ParkSelectionMenuButton();
        DeselectAll(page);
        Roles::Board().RedrawBoard(1);
    }
    else
    {
        // The button's lock or menu face matches the new state; it redraws.
        Roles::Controller().UpdateSelectionMenuLock();
    }
    return true;
}
