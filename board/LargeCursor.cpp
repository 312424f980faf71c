#include "LargeCursor.h"

#include "BoardMessages.h"
#include "BoardWindow.h"
#include "GlobalState.h"
#include "PageDrawing.h"
#include "SectionLoaders.h"
#include "ToolCursors.h"

#include <commctrl.h>

HIMAGELIST ghLargeCursorList = NULL;
int gnLargeCursorIconId = 0;
BYTE gbLargeCursorWanted = 0;
BYTE gbLargeCursorShown = 0;
BYTE gbLargeCursorStrokeOff = 0;

namespace {

HINSTANCE ghLargeCursorInstance = NULL;
// Between ImageList_BeginDrag and ImageList_EndDrag.
bool gbDragging = false;

const int kLargeSize = 96;
const int kHotSpot = kLargeSize / 2;

void EndDrag()
{
    if (gbDragging)
    {
        ::ImageList_DragLeave(NULL);
        ::ImageList_EndDrag();
        gbDragging = false;
    }
    gbLargeCursorShown = 0;
}

bool BeginDrag()
{
    if (ghLargeCursorList == NULL)
        return false;
    if (!gbDragging)
        gbDragging = ::ImageList_BeginDrag(ghLargeCursorList, 0, kHotSpot, kHotSpot) != FALSE;
    return gbDragging;
}

bool LargeCursorApplies()
{
    return !gnCursorHide && gnCursorBig && GetToolType() == ToolPen && gnTabletCursor != 2;
}

} // namespace

void SetLargeCursorInstance(HINSTANCE instance)
{
    ghLargeCursorInstance = instance;
}

void RestartLargeCursorTimer(int ms)
{
    if (ghAnnWnd == NULL)
        return;
    ::KillTimer(ghAnnWnd, TIMER_ANN_LARGE_CURSOR);
    ::SetTimer(ghAnnWnd, TIMER_ANN_LARGE_CURSOR, static_cast<UINT>(ms), NULL);
}

void StopLargeCursor()
{
    if (ghAnnWnd != NULL)
        ::KillTimer(ghAnnWnd, TIMER_ANN_LARGE_CURSOR);
    EndDrag();
    gbLargeCursorWanted = 0;
}

void HideLargeCursorImage()
{
    EndDrag();
}

void ShowLargeCursor()
{
    gbLargeCursorWanted = 1;
    if (ghLargeCursorList == NULL)
        return;
    if (::GetCursor() == ghCurrentToolCursor && ghCurrentToolCursor != NULL && !gnCursorHide && gnCursorBig)
    {
        gbLargeCursorShown = 0;
        if (!BeginDrag())
            return;
        ::ImageList_SetDragCursorImage(ghLargeCursorList, 0, 0, 0);
        POINT pt;
        ::GetCursorPos(&pt);
        ::ImageList_DragEnter(NULL, pt.x, pt.y);
    }
    else
    {
        EndDrag();
    }
}

void FollowLargeCursor()
{
    if (!LargeCursorApplies())
    {
        EndDrag();
        return;
    }
    if (!gbLargeCursorWanted)
        return;
    if (!gbLargeCursorShown)
    {
        ShowLargeCursor();
        EndDrag();
        ShowLargeCursor();
        gbLargeCursorShown = gbDragging ? 1 : 0;
    }
    else
    {
        POINT pt;
        ::GetCursorPos(&pt);
        ::ImageList_DragMove(pt.x, pt.y);
    }
}

void LoadLargeCursorImage(int largeIconId)
{
    if (largeIconId >= 0)
        gnLargeCursorIconId = largeIconId;
    int id = gnLargeCursorIconId;
    EndDrag();
    HIMAGELIST list = ::ImageList_Create(kLargeSize, kLargeSize, ILC_COLOR8 | ILC_MASK, 1, 100);
    if (ghLargeCursorList != NULL)
        ::ImageList_Destroy(ghLargeCursorList);
    ghLargeCursorList = NULL;
    if (id == 0)
        id = FirstPenRowLargeIcon();
    HICON icon = NULL;
    if (id >= 0 && list != NULL)
        icon = static_cast<HICON>(
            ::LoadImageA(ghLargeCursorInstance, MAKEINTRESOURCEA(id), IMAGE_ICON, kLargeSize, kLargeSize, 0));
    if (icon != NULL && ::ImageList_AddIcon(list, icon) >= 0)
    {
        ghLargeCursorList = list;
        ::ImageList_SetDragCursorImage(ghLargeCursorList, 0, 0, 0);
    }
    else if (list != NULL)
    {
        ::ImageList_Destroy(list);
    }
    if (icon != NULL)
        ::DestroyIcon(icon);
    gbLargeCursorWanted = 1;
    gbLargeCursorShown = 0;
}

void InitLargeCursor()
{
    // No drag-show call before a drag exists: without one there is nothing to
    // show, and some systems draw a stale image at the screen's corner.
    LoadLargeCursorImage(0);
    // One drag begun and ended up front, so that the first real one does not
    // stall the pointer.
    if (!gnCursorBig && BeginDrag())
        EndDrag();
}

void FreeLargeCursor()
{
    EndDrag();
    if (ghLargeCursorList != NULL)
        ::ImageList_Destroy(ghLargeCursorList);
    ghLargeCursorList = NULL;
    gbLargeCursorWanted = 0;
}

void OnLargeCursorTimer(HWND board)
{
    ::KillTimer(board, TIMER_ANN_LARGE_CURSOR);
    if (gbLargeCursorStrokeOff)
    {
        gbLargeCursorStrokeOff = 0;
        gnCursorBig = 1;
    }
    ShowLargeCursor();
}

void BringWindowTopMost(HWND window)
{
    StopLargeCursor();
    ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    RestartLargeCursorTimer(100);
}

void DropWindowTopMost(HWND window)
{
    StopLargeCursor();
    ::SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    RestartLargeCursorTimer(100);
}

void ShowToolWindow(HWND window, int showCommand)
{
    StopLargeCursor();
    ::ShowWindow(window, showCommand);
    RestartLargeCursorTimer(100);
}
