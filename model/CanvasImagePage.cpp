#include "CanvasImagePage.h"

// A list holds no pictures until the picture code adds them; until then every
// page answers as an empty one.

bool CCanvasImagePage::IsEmpty(int page) const
{
    (void)page;
    return true;
}

bool CCanvasImagePage::IsEveryPageEmpty() const
{
    return true;
}

bool CCanvasImagePage::GetBounds(int page, RECT& rect) const
{
    (void)page;
    (void)rect;
    return false;
}

int CCanvasImagePage::GetSelectedCount(int page) const
{
    (void)page;
    return 0;
}

void CCanvasImagePage::ClearSelection(int page)
{
    (void)page;
}

void CCanvasImagePage::SetChangedFlag(int page, int value)
{
    (void)page;
    (void)value;
}

bool CCanvasImagePage::IsChanged(int page) const
{
    (void)page;
    return false;
}
