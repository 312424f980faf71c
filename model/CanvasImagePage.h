// Pasted pictures of every page of a board: the collection and its per-page
// lists. Pictures themselves, their records, drawing, selection and removal are
// added by the picture code; the queries below are what the page data manager
// asks.
#pragma once

#include "PageCollection.h"

#include <windows.h>

class CCanvasImageList : public CPageList<CCanvasImageList>
{
};

class CCanvasImagePage : public CPageCollection<CCanvasImageList, true>
{
public:
    // No picture of the page has data and exists (also without a list).
    bool IsEmpty(int page) const;
    bool IsEveryPageEmpty() const;
    // Union of the zoomed rectangles of the page's active pictures; false, rect
    // untouched, when there is none.
    bool GetBounds(int page, RECT& rect) const;
    int GetSelectedCount(int page) const;
    // Clears the selection of every picture of the page without drawing.
    void ClearSelection(int page);
    // The page's changed-since-saved mark on every picture / whether one has it.
    void SetChangedFlag(int page, int value);
    bool IsChanged(int page) const;
};
