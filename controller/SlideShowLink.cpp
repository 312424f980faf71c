#include "SlideShowLink.h"

#include "OfficeWindows.h"

namespace {

POINT gSlideShowClickPoint = {0, 0};

} // namespace

HWND FindSlideShowPane()
{
    HWND show = GetSlideShowWindow();
    return show != NULL ? FindChildWindowByClass(show, "paneClassDC") : NULL;
}

void SetSlideShowClickPoint(int x, int y)
{
    gSlideShowClickPoint = {x, y};
}

HWND GetSlideShowClickPointInPane(POINT& point)
{
    HWND pane = FindSlideShowPane();
    if (pane == NULL)
        return NULL;
    point = gSlideShowClickPoint;
    ::ScreenToClient(pane, &point);
    return pane;
}
