#include "CoverState.h"

#include "Roles.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "PageDataManager.h"

void StorePageCoverState(int flags, const RECT& rect)
{
    gnCoverFlags = flags;
    grcCoverRect = rect;
    if (gpPageDataManager != nullptr && gpPageDataManager->m_pCanvas != nullptr)
        gpPageDataManager->m_pCanvas->MarkPageChanged(GetPageNumber());
}

void ClearCoverState()
{
    gnCoverFlags = 0;
    SetRect(&grcCoverRect, 0, 0, 0, 0);
}

void ApplyCoverState(const CoverRecord& record)
{
    IBoardWindow& board = Roles::Board();
    const int covers[] = {IBoardWindow::Spotlight, IBoardWindow::Curtain};
    for (int cover : covers)
    {
        if (board.IsCoverShown(cover))
            board.HideCover(cover);
    }
    if (record.flags & COVER_SPOTLIGHT)
    {
        CRect drawing(gnBoardLeft, gnBoardTop, gnBoardLeft + gnBoardWidth, gnBoardTop + gnBoardHeight);
        CRect area = GetDisplaySizeInSheet(drawing);
        board.SetCoverPageLinked(IBoardWindow::Spotlight, 1);
        board.ShowSpotlight(HWND_TOPMOST, area.left, area.top, area.Width(), area.Height(), SWP_SHOWWINDOW,
                            record.rect);
    }
    else if (record.flags & COVER_CURTAIN)
    {
        const RECT& r = record.rect;
        board.SetCoverPageLinked(IBoardWindow::Curtain, 1);
        board.ShowCurtain(HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
    }
    else
    {
        board.SetCoverPageLinked(IBoardWindow::Spotlight, 0);
        board.SetCoverPageLinked(IBoardWindow::Curtain, 0);
    }
}
