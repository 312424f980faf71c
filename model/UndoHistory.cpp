#include "UndoHistory.h"

#include "CurrentPage.h"
#include "EraseStamp.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageInsertion.h"
#include "Roles.h"
#include "ViewState.h"
#include "WorkFolders.h"

#include <cstring>

UndoRecord undoRing[UNDO_RING_SIZE];
int undoWriteIndex = 0;
int undoGroupNumber = 0;
int undoGroupMode = 0;
int undoMark = -1;
int undoRecorded = 0;
int redoAllowed = 0;

namespace {

enum UndoOp
{
    OpInk = 203,
    OpEraser = 205,
    OpImageGeometry = 210,
    OpFigureGeometry = 211,
    OpImage = 213,
    OpFigure = 220,
    OpBackgroundImage = 225,
    OpPages = 229,
    OpClear = 230,
    OpImageLeader = 231,
    OpFigureLeader = 232,
    OpStickyInkMove = 233,
    OpInkMove = 234,
    OpGroupChange = 235,
    OpTextHeight = 236,
    OpZOrder = 240,
    OpShapeVertex = 241,
    OpPolylineMove = 242,
    OpStrokeAttributes = 426
};

enum
{
    PageOpInsert = 1,
    PageOpDelete = 2
};
enum
{
    ZKindStroke = 3
};

// Labels are code page 932 whatever the machine's code page.
const UINT kLabelCodePage = 932;

void CopyLabel(char* out, const char* name)
{
    std::memset(out, 0, UNDO_LABEL_SIZE);
    if (name == nullptr)
        return;
    int n = 0;
    while (n < UNDO_LABEL_SIZE - 1 && name[n] != '\0')
    {
        // A double-byte character is kept whole or not at all.
        if (IsDBCSLeadByteEx(kLabelCodePage, static_cast<BYTE>(name[n])))
        {
            if (n + 1 >= UNDO_LABEL_SIZE - 1 || name[n + 1] == '\0')
                break;
            n += 2;
        }
        else
        {
            ++n;
        }
    }
    std::memcpy(out, name, n);
}

void SetStrokeZ(int page, int n, int z)
{
    if (CInkStrokePage* ink = MainInk())
    {
        if (CInkStroke* s = ink->GetStroke(page, n))
        {
            s->m_nZIndex = z;
            s->SetChanged();
        }
    }
}

void SetZOrder(int page, int n, int z, int kind)
{
    if (kind == ZKindStroke)
        SetStrokeZ(page, n, z);
    else if (gpPageDataManager != nullptr)
        gpPageDataManager->SetObjectZOrder(page, n, z, kind);
}

void RemoveThenRestoreFigure(int page, int remove, int restore)
{
    CCanvasFigurePage* figures = MainFigures();
    if (figures == nullptr)
        return;
    if (remove >= 0)
        figures->RemoveFigure(page, remove);
    if (restore >= 0)
        figures->RestoreFigure(page, restore, 0);
}

void RemoveThenRestoreImage(int page, int remove, int restore)
{
    CCanvasImagePage* images = MainImages();
    if (images == nullptr)
        return;
    if (remove >= 0)
        images->RemoveImage(page, remove);
    if (restore >= 0)
        images->RestoreImage(page, restore, 0);
}

void SetRemovedByStamp(int page, int stamp, int bringBack)
{
    if (CInkStrokePage* ink = MainInk())
        ink->SetErasedByStamp(page, stamp, bringBack);
    if (CCanvasImagePage* images = MainImages())
        images->SetExistsByStamp(page, stamp, bringBack);
    if (CCanvasFigurePage* figures = MainFigures())
        figures->SetExistsByStamp(page, stamp, bringBack);
}

// An insertion or deletion is undone by rearranging the pages back (the
// deleted ones come from the undo folder) and redone by rearranging them
// again; rect2 names the pages that came or went. Each side brings back its
// own page number and count: for a deletion the entry holds both; an
// insertion adds rect2's count of pages.
void ApplyPageOperation(const UndoRecord& r, bool undo)
{
    const bool insertion = r.value != PageOpDelete;
    const int moved = r.rect2.top;
    const int page = undo ? r.rect1.left : r.rect1.right;
    const int count = !undo ? r.rect1.bottom : insertion ? r.rect1.bottom - moved : r.rect1.top;
    RearrangeForPageStep(insertion, undo, r.rect2.left, moved, page, count);
}

void Apply(const UndoRecord& r, bool undo)
{
    const int page = GetPageNumber();
    const int n = r.value;
    const RECT& now = undo ? r.rect2 : r.rect1; // the rectangle of the side we go to
    const RECT& now2 = undo ? r.rect4 : r.rect3;
    CInkStrokePage* ink = MainInk();
    CCanvasFigurePage* figures = MainFigures();
    CCanvasImagePage* images = MainImages();
    switch (r.opCode)
    {
    case OpInk:
        if (ink != nullptr)
        {
            if (undo)
                ink->ErasePoints(page, n);
            else
                ink->UnerasePoints(page, n);
        }
        break;
    case OpEraser:
        if (ink != nullptr)
        {
            if (undo)
                ink->UndoEraseByStamp(page, n);
            else
                ink->RedoEraseByStamp(page, n);
        }
        break;
    case OpImageGeometry:
        if (images != nullptr)
            images->SetImageGeometry(page, n, now, now2);
        break;
    case OpFigureGeometry:
        if (figures != nullptr)
        {
            const int rect[4] = {now.left, now.top, now.right, now.bottom};
            const int sizes[4] = {now2.left, now2.top, now2.right, now2.bottom};
            figures->SetFigureGeometry(page, n, rect, sizes);
        }
        break;
    case OpImage:
        if (images == nullptr)
            break;
        if (undo)
            images->RemoveImage(page, n);
        else
            images->RestoreImage(page, n, 0);
        break;
    case OpFigure:
        if (undo)
            RemoveThenRestoreFigure(page, n, r.rect1.left);
        else
            RemoveThenRestoreFigure(page, r.rect1.left, n);
        break;
    case OpBackgroundImage:
        if (undo)
            RemoveThenRestoreImage(page, n, r.rect1.left);
        else
            RemoveThenRestoreImage(page, r.rect1.left, n);
        break;
    case OpPages:
        ApplyPageOperation(r, undo);
        break;
    case OpClear:
        SetRemovedByStamp(page, n, undo ? 1 : 0);
        break;
    case OpImageLeader:
        if (images != nullptr)
            images->SetLeaderLineEndAt(page, n, POINT{now.left, now.top});
        break;
    case OpFigureLeader:
        if (figures != nullptr)
            figures->SetLeaderLineEndAt(page, n, POINT{now.left, now.top});
        break;
    case OpStickyInkMove:
        Roles::Board().RestoreSelectionPosition(n, undo ? r.rect1 : r.rect2, undo ? r.rect2 : r.rect1);
        break;
    case OpInkMove:
        if (ink != nullptr)
            ink->SetScaleOffset(page, now.left, now.top, now.right, now.bottom, n, 0);
        break;
    case OpGroupChange:
        if (gpPageDataManager != nullptr)
            gpPageDataManager->ApplySavedObjectStates(page, undo ? 0 : 1, n);
        break;
    case OpTextHeight:
        if (figures != nullptr)
            figures->SetTextHeight(page, n, now.left);
        break;
    case OpZOrder:
        SetZOrder(page, n, now.left, r.rect1.top);
        break;
    case OpShapeVertex:
        if (figures != nullptr)
        {
            RECT points = r.rect1;
            int index = r.rect2.left;
            figures->SetShapeGeometry(page, n, points, index, undo ? 10 : 11, nullptr, 0);
        }
        break;
    case OpPolylineMove:
        if (figures != nullptr)
            figures->SetPolylineTransform(page, n, now.left, now.top, now.right, now.bottom);
        break;
    case OpStrokeAttributes:
        if (ink != nullptr)
            ink->SetStrokeAttributes(page, n, now, now2);
        break;
    default:
        break; // an empty entry or a code without an action
    }
}

void AfterUndoOrRedo()
{
    Roles::Board().RedrawBoard(0);
    Roles::Controller().RefreshPageThumbnail(GetPageNumber(), 1);
}

} // namespace

int NextUndoIndex(int i)
{
    return i >= UNDO_RING_SIZE - 1 ? 0 : i + 1;
}

int PrevUndoIndex(int i)
{
    return i <= 0 ? UNDO_RING_SIZE - 1 : i - 1;
}

int RecordUndoRects(int opCode, const char* name, int value, const RECT& rect1, const RECT& rect2, const RECT& rect3,
                    const RECT& rect4)
{
    if (gnDrawPhase != 0)
        return 0;
    UndoRecord& r = undoRing[undoWriteIndex];
    r.inUse = 1;
    r.opCode = opCode;
    CopyLabel(r.name, name);
    r.value = value;
    r.rect1 = rect1;
    r.rect2 = rect2;
    r.rect3 = rect3;
    r.rect4 = rect4;
    undoRecorded = 1;
    r.group = undoGroupNumber;
    if (undoGroupMode != 1)
        ++undoGroupNumber;
    undoWriteIndex = NextUndoIndex(undoWriteIndex);
    // The oldest entry is lost when the ring is full, and any redo tail is cut.
    undoRing[undoWriteIndex].inUse = 0;
    return undoWriteIndex;
}

int RecordUndo(int opCode, const char* name, int value, const RECT& rect1, const RECT& rect2)
{
    const RECT empty = {0, 0, 0, 0};
    return RecordUndoRects(opCode, name, value, rect1, rect2, empty, empty);
}

void BeginUndoGroup(int mode)
{
    ++undoGroupNumber;
    undoGroupMode = mode;
}

void SetUndoGroupMode(int mode)
{
    undoGroupMode = mode;
}

void MarkUndoGroup(int step)
{
    if (step == 0)
    {
        undoMark = undoWriteIndex;
        return;
    }
    if (step != 1)
        return;
    if (undoMark >= 0 && undoMark < UNDO_RING_SIZE && undoMark != undoWriteIndex)
    {
        for (int i = undoMark; i != undoWriteIndex; i = NextUndoIndex(i))
            undoRing[i].group = undoGroupNumber;
    }
    undoMark = -1;
}

void DropLastUndoRecords(int count)
{
    undoRing[undoWriteIndex].inUse = 0;
    for (int i = 0; i < count; ++i)
    {
        undoWriteIndex = PrevUndoIndex(undoWriteIndex);
        undoRing[undoWriteIndex].inUse = 0;
    }
}

void ResetUndoHistory()
{
    undoRecorded = 0;
    redoAllowed = 0;
    undoWriteIndex = 0;
    for (UndoRecord& r : undoRing)
    {
        r.opCode = UNDO_OP_EMPTY;
        r.inUse = 0;
    }
    RestartEraseStamps();
}

void UndoGroup()
{
    if (!undoRecorded || IsPageWorkRunning())
        return;
    for (int step = 0; step < UNDO_STEPS_PER_CALL; ++step)
    {
        int p = PrevUndoIndex(undoWriteIndex);
        if (!undoRing[p].inUse)
            break;
        if (step > 0 && undoRing[p].group != undoRing[undoWriteIndex].group)
            break;
        undoWriteIndex = p;
        Apply(undoRing[p], true);
    }
    AfterUndoOrRedo();
    redoAllowed = 1;
}

void RedoGroup()
{
    if (!redoAllowed || IsPageWorkRunning())
        return;
    for (int step = 0; step < UNDO_STEPS_PER_CALL; ++step)
    {
        if (!undoRing[undoWriteIndex].inUse)
            break;
        Apply(undoRing[undoWriteIndex], false);
        int group = undoRing[undoWriteIndex].group;
        undoWriteIndex = NextUndoIndex(undoWriteIndex);
        if (undoRing[undoWriteIndex].group != group)
            break;
    }
    AfterUndoOrRedo();
}
