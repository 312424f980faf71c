// Sticky notes in the page model: a note is a text box (0x0DFF) whose own
// sticky-note id is carried by the strokes and pictures written on it. The
// walks below find, select, remove and measure a note's members, and read and
// change the note figure itself.
#include "PageDataManager.h"

#include "BoardValues.h"
#include "FigureRecord.h"
#include "Roles.h"

#include <algorithm>

namespace {

// SelectMode 0 turns the multi-object engine off, and with it the notes.
bool StickyEngineOn()
{
    return Roles::Board().TakesPartInGroup(0);
}

bool StickyStrokeLive(const CInkStroke& s)
{
    if (s.m_bExists != 1)
        return false;
    const InkPoint* p = s.GetPoints();
    for (int i = 0; i < s.GetPointCount(); ++i)
    {
        if (p[i].erased == 0)
            return true;
    }
    return false;
}

// A note shown on the board (state 2).
CCanvasFigure* StickyShownNote(CCanvasFigure* f)
{
    if (f == nullptr || !f->HoldsRecord() || f->m_bExists == 0)
        return nullptr;
    return f->QueryStickyNote(2) > 0 ? f : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Strokes

void CInkStroke::ResetTransform()
{
    m_dOffsetX = 0.0;
    m_dOffsetY = 0.0;
    m_dScaleX = 100.0;
    m_dScaleY = 100.0;
    SetChanged();
}

int CInkStroke::GetOrigin(int which) const
{
    return static_cast<int>(which == 11 ? m_dOffsetY : m_dOffsetX);
}

// ---------------------------------------------------------------------------
// The page

bool CPageDataManager::GetPageExtents(int page, int& left, int& top, int& right, int& bottom, int selectedOnly,
                                      int layerOption, int levelOption)
{
    (void)layerOption; // every kind reads the board's layer masks itself
    (void)levelOption;
    const int selection = selectedOnly ? 1 : 0;
    int l = 32767, t = 32767, r = -32768, b = -32768;
    bool any = false;
    auto take = [&](bool reported) {
        if (!reported)
            return;
        any = true;
        left = l;
        top = t;
        right = r;
        bottom = b;
    };
    take(m_pInk->GetExtents(page, l, t, r, b, 0, 1, selection));
    take(m_pFigures->GetExtent(page, l, t, r, b, 0, selection));
    take(m_pImages->GetExtents(page, l, t, r, b, 0, selection) != 0);
    return any;
}

int CPageDataManager::StickyMembersOp(int page, int op, int id)
{
    if (!StickyEngineOn())
        return 0;
    CInkStrokeList* ink = m_pInk->GetPageList(page);
    CCanvasFigureList* figures = m_pFigures->GetPageList(page);
    CCanvasImageList* images = m_pImages->GetPageList(page);

    if (op == 1)
    {
        int largest = 0;
        for (CInkStroke* s = ink != nullptr ? ink->GetHead() : nullptr; s != nullptr; s = s->m_pNext)
            largest = std::max(largest, s->m_nStickyId);
        for (CCanvasFigure* f = figures != nullptr ? figures->GetHead() : nullptr; f != nullptr; f = f->m_pNext)
            largest = std::max(largest, f->HoldsRecord() ? f->QueryStickyNote(1) : 0);
        for (CCanvasImage* p = images != nullptr ? images->GetHead() : nullptr; p != nullptr; p = p->m_pNext)
            largest = std::max(largest, p->m_nStickyId);
        return largest + 1;
    }

    auto member = [op, id](int objectId) { return op == 4 ? objectId > 0 : objectId == id; };
    int count = 0;
    for (CInkStroke* s = ink != nullptr ? ink->GetHead() : nullptr; s != nullptr; s = s->m_pNext)
    {
        if (!member(s->m_nStickyId))
            continue;
        if (op == 5)
        {
            // Bringing back also reaches strokes that were erased.
            if (s->IsPresent())
            {
                s->UnerasePoints();
                s->SetChanged();
                ++count;
            }
            continue;
        }
        if (!StickyStrokeLive(*s))
            continue;
        switch (op)
        {
        case 2:
            s->m_bSelected = 1;
            break;
        case 3:
        case 4:
            s->m_bSelected = 0;
            break;
        case 6:
            s->m_bSelected = 0;
            s->ErasePoints();
            s->SetChanged();
            break;
        case 7:
            s->ResetTransform();
            break;
        case 10:
        case 11:
            return s->GetOrigin(op);
        default:
            break;
        }
        ++count;
    }
    if (op == 10 || op == 11)
        return 0;

    if (op != 7)
    {
        for (CCanvasFigure* f = figures != nullptr ? figures->GetHead() : nullptr; f != nullptr; f = f->m_pNext)
        {
            if (!f->HoldsRecord() || !member(f->GetStickyContext()))
                continue;
            if (op == 5)
            {
                if (f->m_bExists == 0)
                {
                    f->Restore(0);
                    ++count;
                }
                continue;
            }
            if (f->m_bExists == 0)
                continue;
            if (op == 2)
                f->m_bSelected = 1;
            else if (op == 3 || op == 4)
                f->ClearSelectionFlags();
            else if (op == 6)
                f->Remove();
            ++count;
        }
        for (CCanvasImage* p = images != nullptr ? images->GetHead() : nullptr; p != nullptr; p = p->m_pNext)
        {
            if (!member(p->m_nStickyId) || !p->HasData())
                continue;
            if (op == 5)
            {
                if (p->m_bExists == 0)
                {
                    p->Restore(0);
                    ++count;
                }
                continue;
            }
            if (p->m_bExists != 1)
                continue;
            if (op == 2)
                p->m_bSelected = 1;
            else if (op == 3 || op == 4)
                p->m_bSelected = 0;
            else if (op == 6)
                p->Remove();
            ++count;
        }
    }
    if (count > 0 && (op == 5 || op == 6 || op == 7))
    {
        m_pInk->SetModified(page);
        m_pFigures->SetModified(page);
        m_pImages->SetModified(page);
    }
    return count;
}

// ---------------------------------------------------------------------------
// The note figure

int CCanvasFigurePage::StickyNoteOp(int page, int op, int id, int value)
{
    CCanvasFigureList* list = GetPageList(page);
    if (list == nullptr)
        return 0;
    if (op == 6)
    {
        int last = 0;
        for (CCanvasFigure* f = list->GetHead(); f != nullptr; f = f->m_pNext)
        {
            CCanvasFigure* note = StickyShownNote(f);
            if (note == nullptr || m_pOwner == nullptr)
                continue;
            const int noteId = note->QueryStickyNote(1);
            m_pOwner->StickyMembersOp(page, note->m_bSelected ? 2 : 3, noteId);
            if (note->m_bSelected)
                last = noteId;
        }
        return last;
    }
    if (op == 7)
    {
        for (CCanvasFigure* f = list->GetHead(); f != nullptr; f = f->m_pNext)
        {
            CCanvasFigure* note = StickyShownNote(f);
            if (note != nullptr && note->m_bSelected)
                return note->QueryStickyNote(1);
        }
        return 0;
    }
    if (op < 1 || op > 5 || !StickyEngineOn())
        return 0;
    CCanvasFigure* note = nullptr;
    for (CCanvasFigure* f = list->GetHead(); f != nullptr && note == nullptr; f = f->m_pNext)
    {
        if (StickyShownNote(f) != nullptr && f->QueryStickyNote(1) == id)
            note = f;
    }
    if (note == nullptr)
        return 0;
    const int left = note->m_record.GetS16(FIG_TEXT_LEFT);
    const int top = note->m_record.GetS16(FIG_TEXT_TOP);
    switch (op)
    {
    case 1:
        return left;
    case 2:
        return top;
    case 3:
    case 4: {
        const int rect[4] = {left, top, op == 3 ? left + value : note->m_record.GetS16(FIG_TEXT_RIGHT),
                             op == 4 ? top + value : note->m_record.GetS16(FIG_TEXT_BOTTOM)};
        const int sizes[4] = {-1, -1, -1, note->m_record.GetS16(FIG_TEXT_FONT_HEIGHT)};
        note->SetGeometry(rect, sizes);
        SetModified(page);
        return op == 3 ? rect[2] : rect[3];
    }
    case 5:
        note->SetSelected(1);
        return id;
    default:
        return 0;
    }
}
