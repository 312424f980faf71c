#include "PageCommandServices.h"

#include "PageDataManager.h"

PageCommandServices gPageCommandServices;

int PageCmdSendAnnCommand(int command)
{
    return gPageCommandServices.SendAnnCommand != nullptr ? gPageCommandServices.SendAnnCommand(command, 0, 0) : 0;
}

void PageCmdRedrawBoard(HWND window, int withSelection)
{
    if (gPageCommandServices.RedrawBoard != nullptr)
        gPageCommandServices.RedrawBoard(window, withSelection);
}

void PageCmdUpdateToolbarPageNumber()
{
    if (gPageCommandServices.UpdateToolbarPageNumber != nullptr)
        gPageCommandServices.UpdateToolbarPageNumber();
}

void PageCmdEnterModal(HWND window)
{
    if (gPageCommandServices.EnterModalDialogState != nullptr)
        gPageCommandServices.EnterModalDialogState(window);
}

void PageCmdLeaveModal()
{
    if (gPageCommandServices.LeaveModalDialogState != nullptr)
        gPageCommandServices.LeaveModalDialogState();
}

void PageCmdDeselectAllInWindow(int page, HWND window)
{
    if (gPageCommandServices.DeselectAllInWindow != nullptr)
        gPageCommandServices.DeselectAllInWindow(page, window);
    else if (gpPageDataManager != nullptr)
        gpPageDataManager->DeselectAll(page);
}

void PageCmdRefreshAllThumbnails()
{
    if (gPageCommandServices.RefreshAllPageThumbnails != nullptr)
        gPageCommandServices.RefreshAllPageThumbnails();
}

CString PageCmdPressedButtonName()
{
    CString name;
    if (gPageCommandServices.GetPressedButtonName != nullptr)
        gPageCommandServices.GetPressedButtonName(&name);
    return name;
}
