#include "DialogPlacement.h"

#include "DisplaySelection.h"
#include "Roles.h"

void CenterWindowOnToolbar(CWnd* window)
{
    if (window == NULL || !IsWindow(window->GetSafeHwnd()))
        return;
    // Without a tool bar window the primary monitor, which holds (0, 0).
    RECT tb = {0, 0, 0, 0};
    HWND toolbar = Roles::Toolbar().GetToolbarWindow();
    if (toolbar != NULL && IsWindow(toolbar))
        ::GetWindowRect(toolbar, &tb);
    const CRect monitor = GetMonitorAreaInTbPos(tb.left, tb.top, FALSE);

    RECT wr;
    window->GetWindowRect(&wr);
    const int x = monitor.left + (monitor.Width() - (wr.right - wr.left)) / 2;
    const int y = monitor.top + (monitor.Height() - (wr.bottom - wr.top)) / 2;
    window->SetWindowPos(NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
