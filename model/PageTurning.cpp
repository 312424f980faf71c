#include "PageTurning.h"

#include "CoverState.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "OfficeBridges.h"
#include "PageCommandServices.h"
#include "PageDataManager.h"
#include "PageThumbnails.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "UndoHistory.h"
#include "WorkFolders.h"

int gnSlidePageNumber = 0;
int gnDesignSlideIndex = 1;

namespace {

const int TOOL_MOUSE_MODE = 202;
const int TOOL_ERASER = 205;
const int TOOL_LASER_POINTER = 244;
const int CMD_REENTER_ERASER = 316;
const int CMD_KEEP_SLIDE_AS_PAGE = 388;

const PageCommandServices& S()
{
    return gPageCommandServices;
}

void ReselectPenAfterSelect()
{
    if (PageCmdPressedButtonName() == "Select" && S().ReselectCurrentPen != nullptr)
        S().ReselectCurrentPen(1, 0, 0);
}

void ReenterEraser()
{
    if (GetToolType() == TOOL_ERASER)
        PageCmdSendAnnCommand(CMD_REENTER_ERASER);
}

void RenderPanOverview()
{
    if (S().RenderPanOverview != nullptr)
        S().RenderPanOverview();
}

void RefreshThumbnail(int page)
{
    if (S().RefreshPageThumbnail != nullptr)
        S().RefreshPageThumbnail(page, 1);
}

void ApplyLoadedCover()
{
    CoverRecord record;
    record.flags = gnCoverFlags;
    record.rect = grcCoverRect;
    ApplyCoverState(record);
}

// Saves the page being left and remakes what its thumbnails need: both after
// a write, only the missing ones otherwise.
void SaveLeftPage(HWND hwnd, int page)
{
    const bool written = gpPageDataManager->SaveSelectionPage(page, "", 0);
    bool refreshGallery = written;
    bool remakeBitmap = written;
    if (!written)
    {
        refreshGallery = !FileExists(GetSideboxImagePath(page));
        remakeBitmap = !FileExists(GetPageBmpPath(page));
    }
    if (S().IsSidePanelPageList != nullptr && S().IsSidePanelPageList() == 1)
    {
        remakeBitmap = true;
        refreshGallery = true;
    }
    if (refreshGallery)
        RefreshThumbnail(page);
    if (remakeBitmap)
    {
        // The back buffer still shows the page being left.
        SetThumbnailSourceReady(1);
        SavePageThumbnail(hwnd, page);
        SetThumbnailSourceReady(0);
    }
}

void ShowBoardNoActivate(HWND hwnd)
{
    if (hwnd != nullptr && !IsWindowVisible(hwnd))
        ShowWindow(hwnd, SW_SHOWNA);
}

bool SlideShowActive()
{
    return S().IsSlideShowActive != nullptr && S().IsSlideShowActive() != 0;
}

void ShowControlError(const char* action)
{
    if (S().ShowPowerPointControlError != nullptr)
        S().ShowPowerPointControlError(action);
}

void ToggleToolbar()
{
    if (S().ToggleToolbar != nullptr)
        S().ToggleToolbar();
}

// The slide shown becomes the slide-show board's page.
void ShowSlidePage(HWND hwnd, int slide)
{
    gnSlidePageNumber = slide;
    if (S().ClearSlideChangeMarker != nullptr)
        S().ClearSlideChangeMarker();
    RedrawWindowNow(hwnd);
}

int GetSlideNumber(int* slide)
{
    *slide = 0;
    return lpfnPpGetSlideNumber != nullptr ? lpfnPpGetSlideNumber(slide) : PPT_NOT_CONTROLLABLE;
}

void ReapplyToolAfterSlideTurn()
{
    CString name = PageCmdPressedButtonName();
    if (name == "MouseMode")
        return;
    if (S().SwitchToMouseMode != nullptr)
        S().SwitchToMouseMode();
    if (name == "Eraser")
    {
        if (S().ReselectCurrentPen != nullptr)
            S().ReselectCurrentPen(1, 0, 0);
    }
    else if (!name.IsEmpty() && S().ExecuteFunctionByName != nullptr)
        S().ExecuteFunctionByName(name);
}

void SlideTurn(HWND hwnd, bool next)
{
    if (S().IsPresentationControlOn == nullptr || !S().IsPresentationControlOn())
        return;
    if (gbAeroGlassUsed && hwnd != nullptr)
        ShowWindow(hwnd, SW_HIDE);
    const bool overSlides = next && IniGetInt("PowerPointSlide", "WhiteBoardUsed", 0) != 0;
    if (overSlides)
    {
        PageCmdSendAnnCommand(CMD_KEEP_SLIDE_AS_PAGE);
        ShowWindow(hwnd, SW_HIDE);
    }
    if (next)
    {
        gnDesignSlideIndex = 1;
        PptNextPage(hwnd);
    }
    else
        PptPreviousPage(hwnd);
    if (overSlides)
        ShowWindow(hwnd, SW_SHOWNA);
    if (S().IsAreaGlassShown != nullptr && S().IsAreaGlassShown())
    {
        if (S().CloseAreaGlass != nullptr)
            S().CloseAreaGlass();
        if (next)
            Sleep(200);
    }
    if (GetToolType() == TOOL_LASER_POINTER && S().StartLaserPointer != nullptr)
        S().StartLaserPointer(hwnd);
    if (gbAeroGlassUsed)
        ReapplyToolAfterSlideTurn();
}

void SetOleTimeout(int milliseconds)
{
    if (S().SetOleFilterTimeout != nullptr)
        S().SetOleFilterTimeout(milliseconds, TRUE);
}

} // namespace

void PageTurnCommand(int command, HWND hwnd)
{
    switch (command)
    {
    case ID_FN_PPT_NEXT_PAGE:
        SlideTurn(hwnd, true);
        break;
    case ID_FN_PPT_PREVIOUS_PAGE:
        SlideTurn(hwnd, false);
        break;
    case ID_FN_NEXT_PAGE:
        if (GetBoardMode() == TransBoard)
            return;
        if (gpTempInkPage != nullptr)
            gpTempInkPage->RemoveStrokes(GetPageNumber(), 0, 0, -1, 0);
        NextBoardPage(hwnd);
        ReselectPenAfterSelect();
        break;
    case ID_FN_PREVIOUS_PAGE:
        if (GetBoardMode() == TransBoard)
            return;
        PreviousBoardPage(hwnd);
        ReselectPenAfterSelect();
        break;
    case ID_FN_PPT_CURRENT_PAGE:
        if (gbAeroGlassUsed && hwnd != nullptr)
            ShowWindow(hwnd, SW_HIDE);
        PptCurrentPage(hwnd);
        ShowCursor(TRUE);
        if (S().SetStandardCursor != nullptr)
            S().SetStandardCursor();
        if (gbAeroGlassUsed && hwnd != nullptr)
            ShowWindow(hwnd, SW_SHOWNA);
        break;
    default:
        break;
    }
}

bool NextBoardPage(HWND hwnd)
{
    CPageDataManager* board = gpPageDataManager;
    if (board == nullptr)
        return false;
    const int left = GetPageNumber();
    const int page = left + 1;
    if (page > GetPageCount() && board->IsPageEmpty(left, 0))
        return false;

    if (hwnd != nullptr)
        KillTimer(hwnd, TIMER_ANN_DEFERRED_PAINT);
    PageCmdDeselectAllInWindow(page, hwnd);
    if (GetPageCount() < page)
        SetPageCount(page);
    SaveLeftPage(hwnd, left);

    ClearCoverState();
    SetPageNumber(page);
    board->LoadSelectionPage(page, "", nullptr, 0, 0, 0);
    ApplyLoadedCover();
    PageCmdRedrawBoard(hwnd, 0);
    PageCmdUpdateToolbarPageNumber();
    ResetUndoHistory();
    ReenterEraser();

    if (!FileExists(GetSideboxImagePath(page)))
        RefreshThumbnail(page);
    RenderPanOverview();
    return true;
}

bool PreviousBoardPage(HWND hwnd)
{
    CPageDataManager* board = gpPageDataManager;
    const int left = GetPageNumber();
    if (board == nullptr || left <= 1)
        return false;
    SaveLeftPage(hwnd, left);
    ClearCoverState();
    if (hwnd != nullptr)
        KillTimer(hwnd, TIMER_ANN_DEFERRED_PAINT);
    const int page = left - 1 < 1 ? 1 : left - 1;
    SetPageNumber(page);
    board->LoadSelectionPage(page, "", nullptr, 0, 0, 0);
    ApplyLoadedCover();
    PageCmdDeselectAllInWindow(page, hwnd);
    PageCmdRedrawBoard(hwnd, 0);
    PageCmdUpdateToolbarPageNumber();
    ResetUndoHistory();
    ReenterEraser();
    RenderPanOverview();
    return true;
}

void PptCurrentPage(HWND hwnd)
{
    ShowBoardNoActivate(hwnd);
    if (!SlideShowActive())
    {
        if (lpfnPptDesignSetSlide != nullptr)
            lpfnPptDesignSetSlide(gnDesignSlideIndex);
        return;
    }
    int slide = 0;
    if (GetSlideNumber(&slide) == PPT_NOT_CONTROLLABLE)
    {
        ShowControlError("現在のページ");
        return;
    }
    ShowSlidePage(hwnd, slide);
}

void PptNextPage(HWND hwnd)
{
    if (hwnd != nullptr)
        SetTimer(hwnd, TIMER_ANN_SLIDE_TURN, 500, nullptr);
    SetOleTimeout(10000);
    if (SlideShowActive())
    {
        int slide = 0;
        const int answer = GetSlideNumber(&slide);
        if (answer == PPT_NOT_CONTROLLABLE)
            ShowControlError("ページ送り");
        else if (answer == PPT_DISPATCH_FAILED)
            ToggleToolbar();
        else
        {
            if (lpfnSlideFoward != nullptr)
                lpfnSlideFoward();
            if (GetSlideNumber(&slide) == PPT_DISPATCH_FAILED)
                ToggleToolbar();
            else
                ShowSlidePage(hwnd, slide);
        }
    }
    else if (lpfnPptDesignSetSlide != nullptr)
    {
        const int answer = lpfnPptDesignSetSlide(gnDesignSlideIndex + 1);
        if (answer > gnDesignSlideIndex)
            gnDesignSlideIndex = answer;
    }
    if (hwnd != nullptr)
        KillTimer(hwnd, TIMER_ANN_SLIDE_TURN);
    SetOleTimeout(5000);
}

void PptPreviousPage(HWND hwnd)
{
    if (!gbAeroGlassUsed && GetToolType() != TOOL_MOUSE_MODE)
        ShowBoardNoActivate(hwnd);
    if (!SlideShowActive())
    {
        if (lpfnPptDesignSetSlide != nullptr)
        {
            const int index = gnDesignSlideIndex > 0 ? gnDesignSlideIndex - 1 : gnDesignSlideIndex;
            const int answer = lpfnPptDesignSetSlide(index);
            if (answer > 0)
                gnDesignSlideIndex = answer;
        }
        return;
    }
    int slide = 0;
    if (GetSlideNumber(&slide) == PPT_NOT_CONTROLLABLE)
    {
        ShowControlError("ページ戻し");
        return;
    }
    if (lpfnSlideBackward != nullptr)
        lpfnSlideBackward();
    GetSlideNumber(&slide);
    ShowSlidePage(hwnd, slide);
}

void RefreshAfterPageChange(HWND hwnd)
{
    PageCmdDeselectAllInWindow(GetPageNumber(), hwnd);
    PageCmdRedrawBoard(hwnd, 0);
    PageCmdUpdateToolbarPageNumber();
    ResetUndoHistory();
    ReenterEraser();
}

void SaveCurrentPageNumber()
{
    if (gpPageDataManager != nullptr)
        gpPageDataManager->SaveSelectionPage(GetPageNumber(), "", 0);
    CString info = GetPageFilePath(AllPages, PageFileInfo);
    if (!info.IsEmpty())
        WriteIniIntToFile("Vextrum", "PageNumber", GetPageNumber(), info);
}
