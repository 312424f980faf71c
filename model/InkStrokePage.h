// Ink strokes of every page of a board: the collection and its per-page lists.
// Strokes themselves, their records, drawing, erasing and hit tests are added
// by the ink code; the queries below are what the page data manager asks.
#pragma once

#include "PageCollection.h"

#include <windows.h>

class CInkStrokeList : public CPageList<CInkStrokeList>
{
};

class CInkStrokePage : public CPageCollection<CInkStrokeList, true>
{
public:
    // No visible ink on the page (also without a list).
    bool IsEmpty(int page) const;
    // No page holds visible ink.
    bool IsAllEmpty() const;
    // Union of the visible bounds of the page's strokes (selected ones only when
    // asked); false, rect untouched, when there is none.
    bool GetBounds(int page, RECT& rect, int selectedOnly) const;
    int GetSelectedCount(int page) const;
    // Clears the selection flags of every stroke of the page without drawing.
    void ClearSelectionFlags(int page);
    // The page's changed-since-saved mark on every stroke / whether one has it.
    void SetStrokesChanged(int page, int value);
    bool AnyStrokeChanged(int page) const;
};
