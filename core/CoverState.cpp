#include "CoverState.h"

#include "CompanionWindows.h"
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
    CCompanionBoardLink* link = GetCompanionBoardLink();
    if (link == NULL)
        return;
    const int covers[] = {CCompanionBoardLink::Spotlight, CCompanionBoardLink::Curtain};
    for (int cover : covers)
    {
        if (link->IsCoverShown(cover))
            link->HideCover(cover);
    }
    if (record.flags & COVER_SPOTLIGHT)
    {
        CRect drawing(gnBoardLeft, gnBoardTop, gnBoardLeft + gnBoardWidth, gnBoardTop + gnBoardHeight);
        CRect area = GetDisplaySizeInSheet(drawing);
        link->SetCoverPageLinked(CCompanionBoardLink::Spotlight, 1);
        link->ShowSpotlight(HWND_TOPMOST, area.left, area.top, area.Width(), area.Height(), SWP_SHOWWINDOW,
                            record.rect);
    }
    else if (record.flags & COVER_CURTAIN)
    {
        const RECT& r = record.rect;
        link->SetCoverPageLinked(CCompanionBoardLink::Curtain, 1);
        link->ShowCurtain(HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
    }
    else
    {
        link->SetCoverPageLinked(CCompanionBoardLink::Spotlight, 0);
        link->SetCoverPageLinked(CCompanionBoardLink::Curtain, 0);
    }
}
