#include "InkStrokePage.h"

// A list holds no strokes until the ink code adds them; until then every page
// answers as an empty one.

bool CInkStrokePage::IsEmpty(int page) const
{
    (void)page;
    return true;
}

bool CInkStrokePage::IsAllEmpty() const
{
    return true;
}

bool CInkStrokePage::GetBounds(int page, RECT& rect, int selectedOnly) const
{
    (void)page;
    (void)rect;
    (void)selectedOnly;
    return false;
}

int CInkStrokePage::GetSelectedCount(int page) const
{
    (void)page;
    return 0;
}

void CInkStrokePage::ClearSelectionFlags(int page)
{
    (void)page;
}

void CInkStrokePage::SetStrokesChanged(int page, int value)
{
    (void)page;
    (void)value;
}

bool CInkStrokePage::AnyStrokeChanged(int page) const
{
    (void)page;
    return false;
}
