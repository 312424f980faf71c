#include "BoardTimers.h"

#include "BoardMessages.h"
#include "BoardUnbuilt.h"
#include "BoardWindow.h"
#include "Roles.h"

void OnAnnTimer(HWND hwnd, UINT id)
{
    switch (id)
    {
    case TIMER_ANN_RAISE_SIBLINGS: {
        ::KillTimer(hwnd, id);
        HWND toolbar = Roles::Toolbar().GetToolbarWindow();
        if (toolbar != NULL && ::IsWindowVisible(toolbar))
            ::SetWindowPos(toolbar, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        break;
    }
    case TIMER_ANN_STROKE_BATCH:
        ::KillTimer(hwnd, id);
        gnTabletBatch = -1;
        break;
    default:
        // The watches of the office programs and the slide show come with
        // the presentation link.
        VX_NOT_BUILT("board timers");
        break;
    }
}
