#include "PageTurning.h"

#include "CoverState.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageThumbnails.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "UndoHistory.h"
#include "WorkFolders.h"

int gnSlidePageNumber = 0;
int gnDesignSlideIndex = 1;

namespace {

const int TOOL_LASER_POINTER = 244;

void ReselectPenAfterSelect()
{
    if (Roles::Toolbar().GetPressedButtonName() == "Select")
        Roles::Toolbar().ReselectCurrentPen(1, 0, 0);
}

void ReenterEraser()
{
    if (GetToolType() == ToolEraser)
        Roles::Board().SendAnnCommand(ANN_CMD_REENTER_ERASER, 0, 0);
}

void RefreshThumbnail(int page)
{
    Roles::Controller().RefreshPageThumbnail(page, 1);
}

// Saves the page being left and remakes what its thumbnails need: both after
// a write, only the missing ones otherwise. False when the page had to be
// written and could not: the board stays on it.
bool SaveLeftPage(HWND hwnd, int page)
{
    const bool written = gpPageDataManager->SaveSelectionPage(page, "", 0);
    if (!written && gpPageDataManager->LastSaveFailed())
        return false;
    bool refreshGallery = written;
    bool remakeBitmap = written;
    if (!written)
    {
        refreshGallery = !FileExists(GetSideboxImagePath(page));
        remakeBitmap = !FileExists(GetPageBmpPath(page));
    }
    if (Roles::Controller().IsSidePanelPageList())
    {
        remakeBitmap = true;
        refreshGallery = true;
    }
    if (refreshGallery)
        RefreshThumbnail(page);
    if (remakeBitmap)
    {
        // The board still shows the page being left.
        SetThumbnailSourceReady(1);
        SavePageThumbnail(hwnd, page);
        SetThumbnailSourceReady(0);
    }
    return true;
}

void ShowBoardNoActivate(HWND hwnd)
{
    if (hwnd != nullptr && !IsWindowVisible(hwnd))
        ShowWindow(hwnd, SW_SHOWNA);
}

// The slide shown becomes the slide-show board's page.
void ShowSlidePage(HWND hwnd, int slide)
{
    gnSlidePageNumber = slide;
    RedrawWindowNow(hwnd);
}

int GetSlideNumber(int* slide)
{
    *slide = 0;
    return Roles::Controller().GetSlideNumber(slide);
}

void ReapplyToolAfterSlideTurn()
{
    CString name = Roles::Toolbar().GetPressedButtonName();
    if (name == "MouseMode")
        return;
    Roles::Controller().SwitchToMouseMode();
    if (name == "Eraser")
        Roles::Toolbar().ReselectCurrentPen(1, 0, 0);
    else if (!name.IsEmpty())
        Roles::Controller().ExecuteFunctionByName(name);
}

void SlideTurn(HWND hwnd, bool next)
{
    if (!Roles::Controller().IsPresentationControlOn())
        return;
    if (gbAeroGlassUsed && hwnd != nullptr)
        ShowWindow(hwnd, SW_HIDE);
    const bool overSlides = next && IniGetInt("PowerPointSlide", "WhiteBoardUsed", 0) != 0;
    if (overSlides)
    {
        Roles::Board().SendAnnCommand(ANN_CMD_KEEP_SLIDE_AS_PAGE, 0, 0);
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
    if (Roles::Board().IsAreaGlassShown())
    {
        Roles::Board().CloseAreaGlass();
        if (next)
            Sleep(200);
    }
    if (GetToolType() == TOOL_LASER_POINTER)
        Roles::Board().StartLaserPointer(hwnd);
    if (gbAeroGlassUsed)
        ReapplyToolAfterSlideTurn();
}

} // namespace

void ShowNewPage()
{
    Roles::Board().RedrawBoard(0);
    Roles::Toolbar().UpdatePageNumber();
}

void ApplyLoadedCover()
{
    CoverRecord record;
    record.flags = gnCoverFlags;
    record.rect = grcCoverRect;
    ApplyCoverState(record);
}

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
            gpTempInkPage->DropPageStrokes(GetPageNumber());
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
        Roles::Board().SetStandardCursor();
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
    if (page > GetPageCount() && RefusePageBeyondLast(page, "NextBoardPage"))
        return false;

    if (hwnd != nullptr)
        KillTimer(hwnd, TIMER_ANN_DEFERRED_PAINT);
    Roles::Board().DeselectAllInWindow(page);
    if (!SaveLeftPage(hwnd, left))
        return false;
    if (GetPageCount() < page)
        SetPageCount(page);

    ClearCoverState();
    SetPageNumber(page);
    board->LoadSelectionPage(page, "", nullptr, 0, 0, 0);
    ApplyLoadedCover();
    ShowNewPage();
    ResetUndoHistory();
    ReenterEraser();

    if (!FileExists(GetSideboxImagePath(page)))
        RefreshThumbnail(page);
    Roles::Controller().RenderPanOverview();
    return true;
}

bool PreviousBoardPage(HWND hwnd)
{
    CPageDataManager* board = gpPageDataManager;
    const int left = GetPageNumber();
    if (board == nullptr || left <= 1)
        return false;
    if (!SaveLeftPage(hwnd, left))
        return false;
    ClearCoverState();
    if (hwnd != nullptr)
        KillTimer(hwnd, TIMER_ANN_DEFERRED_PAINT);
    const int page = left - 1 < 1 ? 1 : left - 1;
    SetPageNumber(page);
    board->LoadSelectionPage(page, "", nullptr, 0, 0, 0);
    ApplyLoadedCover();
    Roles::Board().DeselectAllInWindow(page);
    ShowNewPage();
    ResetUndoHistory();
    ReenterEraser();
    Roles::Controller().RenderPanOverview();
    return true;
}

void PptCurrentPage(HWND hwnd)
{
    ShowBoardNoActivate(hwnd);
    if (!Roles::Controller().IsSlideShowActive())
    {
        Roles::Controller().SetDesignViewSlide(gnDesignSlideIndex);
        return;
    }
    int slide = 0;
    if (GetSlideNumber(&slide) == PPT_NOT_CONTROLLABLE)
    {
        Roles::Controller().ShowPresentationControlError("現在のページ");
        return;
    }
    ShowSlidePage(hwnd, slide);
}

void PptNextPage(HWND hwnd)
{
    if (hwnd != nullptr)
        SetTimer(hwnd, TIMER_ANN_SLIDE_TURN, 500, nullptr);
    // The presentation may be slow to turn: wait longer for it meanwhile.
    IMainController& controller = Roles::Controller();
    controller.SetOleFilterTimeout(10000, TRUE);
    if (controller.IsSlideShowActive())
    {
        int slide = 0;
        const int answer = GetSlideNumber(&slide);
        if (answer == PPT_NOT_CONTROLLABLE)
            controller.ShowPresentationControlError("ページ送り");
        else if (answer == PPT_DISPATCH_FAILED)
            Roles::Toolbar().ToggleToolbar();
        else
        {
            controller.NextSlide();
            if (GetSlideNumber(&slide) == PPT_DISPATCH_FAILED)
                Roles::Toolbar().ToggleToolbar();
            else
                ShowSlidePage(hwnd, slide);
        }
    }
    else
    {
        const int answer = controller.SetDesignViewSlide(gnDesignSlideIndex + 1);
        if (answer > gnDesignSlideIndex)
            gnDesignSlideIndex = answer;
    }
    if (hwnd != nullptr)
        KillTimer(hwnd, TIMER_ANN_SLIDE_TURN);
    controller.SetOleFilterTimeout(5000, TRUE);
}

void PptPreviousPage(HWND hwnd)
{
    if (!gbAeroGlassUsed && GetToolType() != ToolMouseMode)
        ShowBoardNoActivate(hwnd);
    IMainController& controller = Roles::Controller();
    if (!controller.IsSlideShowActive())
    {
        const int index = gnDesignSlideIndex > 0 ? gnDesignSlideIndex - 1 : gnDesignSlideIndex;
        const int answer = controller.SetDesignViewSlide(index);
        if (answer > 0)
            gnDesignSlideIndex = answer;
        return;
    }
    int slide = 0;
    if (GetSlideNumber(&slide) == PPT_NOT_CONTROLLABLE)
    {
        controller.ShowPresentationControlError("ページ戻し");
        return;
    }
    controller.PreviousSlide();
    GetSlideNumber(&slide);
    ShowSlidePage(hwnd, slide);
}

void RefreshAfterPageChange()
{
    Roles::Board().DeselectAllInWindow(GetPageNumber());
    ShowNewPage();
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
