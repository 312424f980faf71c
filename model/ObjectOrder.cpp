// The z sequence that strokes, pictures and figures of a page share, and the
// objects' lock flags.
#include "PageDataManager.h"

#include "Roles.h"
#include "UndoHistory.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace {

const int kUndoZOrder = 240;
const char kUndoZOrderName[] = "Zオーダー変化";
// The kind codes of a z-order undo step and of SetObjectZOrder.
const int kZKindFigure = 1;
const int kZKindPicture = 2;
const int kZKindStroke = 3;

// One object of a kind, as the z and lock walks see it.
struct OrderedObject
{
    int kind;
    int index; // position in its kind's chain
    int* z;
    bool exists;
    bool selected;
};

// Ink, then pictures, then figures, each chain in its order.
template <class Fn> void ForEachOrderedObject(CPageDataManager& board, int page, Fn fn)
{
    if (const CInkStrokeList* ink = board.m_pInk->GetPageList(page))
    {
        int i = 0;
        for (CInkStroke* s = ink->GetHead(); s != nullptr; s = s->m_pNext, ++i)
            fn(OrderedObject{kZKindStroke, i, &s->m_nZIndex, s->m_bExists == 1 && s->GetPointCount() > 0,
                             s->m_bSelected != 0});
    }
    if (const CCanvasImageList* images = board.m_pImages->GetPageList(page))
    {
        int i = 0;
        for (CCanvasImage* p = images->GetHead(); p != nullptr; p = p->m_pNext, ++i)
            fn(OrderedObject{kZKindPicture, i, &p->m_nZIndex, !p->IsAbsent(), p->m_bSelected != 0});
    }
    if (const CCanvasFigureList* figures = board.m_pFigures->GetPageList(page))
    {
        int i = 0;
        for (CCanvasFigure* f = figures->GetHead(); f != nullptr; f = f->m_pNext, ++i)
            fn(OrderedObject{kZKindFigure, i, &f->m_nZOrder, f->HoldsRecord() && f->m_bExists != 0,
                             f->m_bSelected != 0});
    }
}

std::vector<int> CollectZ(CPageDataManager& board, int page, bool selectedOnly)
{
    std::vector<int> values;
    ForEachOrderedObject(board, page, [&](const OrderedObject& o) {
        if (o.exists && (!selectedOnly || o.selected))
            values.push_back(*o.z);
    });
    std::sort(values.begin(), values.end());
    return values;
}

// Gives newZ to the first object of each kind whose z is value. Only a
// selected object moves when selectedOnly: an unselected one that shares the
// value stays where it is.
void MoveLevel(CPageDataManager& board, int page, int value, int newZ, bool selectedOnly, bool recordUndo)
{
    bool done[4] = {};
    ForEachOrderedObject(board, page, [&](const OrderedObject& o) {
        if (done[o.kind] || !o.exists || (selectedOnly && !o.selected) || *o.z != value)
            return;
        done[o.kind] = true;
        board.SetObjectZOrder(page, o.index, newZ, o.kind);
        if (recordUndo)
            RecordUndo(kUndoZOrder, kUndoZOrderName, o.index, RECT{newZ, o.kind, 0, 0}, RECT{value, 0, 0, 0});
    });
}

} // namespace

void CPageDataManager::ChangeZOrder(int page, int code)
{
    if (page < 0 || (code != 1 && code != 2 && code != 3))
        return;
    const bool renumber = code == 3;
    if (!renumber)
        BeginUndoGroup(1);
    const std::vector<int> values = CollectZ(*this, page, !renumber);
    if (values.empty())
    {
        if (!renumber)
            SetUndoGroupMode(0);
        return;
    }
    const int highest = GetZRange(page, 0);
    const int lowest = GetZRange(page, 1);
    const int count = static_cast<int>(values.size());
    if (code == 2)
    {
        int e = std::min(lowest, 0) - 1;
        for (int i = count - 1; i >= 0; --i, --e)
            MoveLevel(*this, page, values[i], e, true, true);
    }
    else
    {
        for (int i = 0; i < count; ++i)
            MoveLevel(*this, page, values[i], highest + i + 1, !renumber, !renumber);
    }
    if (renumber)
    {
        const std::vector<int> again = CollectZ(*this, page, false);
        for (int i = 0; i < static_cast<int>(again.size()); ++i)
            MoveLevel(*this, page, again[i], i + 1, false, false);
    }
    else
    {
        SetUndoGroupMode(0);
    }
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
            if (s->m_bExists == 1 && s->GetPointCount() > 0)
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
