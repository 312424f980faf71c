#include "CanvasFigurePage.h"

// A list holds no figures until the figure code adds them; until then every page
// answers as an empty one.

bool CCanvasFigurePage::IsPageEmpty(int page) const
{
    (void)page;
    return true;
}

bool CCanvasFigurePage::AreAllPagesEmpty() const
{
    return true;
}

bool CCanvasFigurePage::GetBounds(int page, RECT& rect) const
{
    (void)page;
    (void)rect;
    return false;
}

int CCanvasFigurePage::CountSelected(int page) const
{
    (void)page;
    return 0;
}

void CCanvasFigurePage::ClearSelectionFlags(int page)
{
    (void)page;
}

void CCanvasFigurePage::SetDirtyAll(int page, int value)
{
    (void)page;
    (void)value;
}

bool CCanvasFigurePage::IsAnyDirty(int page) const
{
    (void)page;
    return false;
}
