// Figures of every page of a board: the collection and its per-page lists.
// Figures themselves, their records, drawing, selection and removal are added by
// the figure code; the queries below are what the page data manager asks.
#pragma once

#include "PageCollection.h"

#include <windows.h>

class CCanvasFigureList : public CPageList<CCanvasFigureList>
{
};

class CCanvasFigurePage : public CPageCollection<CCanvasFigureList, true>
{
public:
    // Deletes every list and starts again with one empty list.
    void Clear() { Reset(); }
    // Every figure of the page is the end node or removed (also without a list).
    bool IsPageEmpty(int page) const;
    bool AreAllPagesEmpty() const;
    // Union of the zoomed bounds of the page's active figures; false, rect
    // untouched, when there is none.
    bool GetBounds(int page, RECT& rect) const;
    int CountSelected(int page) const;
    // Clears the selection of every figure of the page without drawing.
    void ClearSelectionFlags(int page);
    // The page's changed-since-saved mark on every figure / whether one has it.
    void SetDirtyAll(int page, int value);
    bool IsAnyDirty(int page) const;
};
