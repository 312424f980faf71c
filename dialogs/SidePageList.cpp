// The gallery's page list: one square thumbnail per page of the whiteboard,
// rendered into the thumbnail folder and listed like a folder of pictures.
#include "BoardPictureSave.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "SideDlg.h"
#include "WorkFolders.h"

#include <algorithm>

namespace {

int SidePageThumbnailSize()
{
    if (gpSideDlg != nullptr)
        return gpSideDlg->Settings().cellSize[SideTabPages];
    return std::max(50, std::min(200, IniGetInt("SideDlg", "PictSize 5", 120)));
}

void SideLoadPage(int page)
{
    SetPageNumber(page);
    if (gpPageDataManager != nullptr)
        gpPageDataManager->LoadSelectionPage(page, "", nullptr, 0, 0, 0);
}

CString SideThumbnailFolder()
{
    CString folder = GetSideboxImagePath(1);
    const int slash = folder.ReverseFind('\\');
    return slash > 0 ? folder.Left(slash) : folder;
}

} // namespace

void RefreshPageThumbnail(int page, bool restartTimer)
{
    if (page >= 1)
    {
        const int size = SidePageThumbnailSize();
        const CString path = GetSideboxImagePath(page);
        RenderPageToImageFile(Roles::Board().GetBoardWindow(), path, page, size, size, 0, 1, 0);
        if (gpSideDlg != nullptr)
            gpSideDlg->ForgetPicture(path);
    }
    if (restartTimer && gpSideDlg != nullptr)
        gpSideDlg->RequestPageListRefresh();
}

void RefreshAllPageThumbnails()
{
    const int current = GetPageNumber();
    const int count = GetPageCount();
    for (int page = 1; page <= count; ++page)
    {
        SideLoadPage(page);
        RefreshPageThumbnail(page, false);
    }
    if (GetPageNumber() != current)
        SideLoadPage(current);
}

void MovePageThumbnails(const std::vector<int>& sources, int oldCount)
{
    if (gstrSideboxFolder.IsEmpty())
        return;
    const int count = static_cast<int>(sources.size());
    std::vector<int> moved;
    // Copies first: a page can take the place of one that itself moves on.
    for (int i = 0; i < count; ++i)
    {
        const int source = sources[i];
        if (source == i + 1)
            continue;
        const CString target = GetSideboxImagePath(i + 1);
        if (target.IsEmpty())
            continue;
        const CString from = source >= 1 && source <= oldCount ? GetSideboxImagePath(source) : CString();
        if (from.IsEmpty() || !CopyFileA(from, target + ".move", FALSE))
            DeleteFileA(target + ".move");
        moved.push_back(i + 1);
    }
    for (int page : moved)
    {
        const CString target = GetSideboxImagePath(page);
        if (!FileExists(target + ".move") || !MoveFileExA(target + ".move", target, MOVEFILE_REPLACE_EXISTING))
            DeleteFileA(target);
        if (gpSideDlg != nullptr)
            gpSideDlg->ForgetPicture(target);
    }
    for (int page = count + 1; page <= oldCount; ++page)
    {
        const CString gone = GetSideboxImagePath(page);
        DeleteFileA(gone);
        if (gpSideDlg != nullptr)
            gpSideDlg->ForgetPicture(gone);
    }
    if (gpSideDlg != nullptr)
        gpSideDlg->RequestPageListRefresh();
}

void CSideDlg::RequestPageListRefresh()
{
    if (m_hWnd != NULL)
        SetTimer(SIDE_TIMER_PAGE_LIST, 10, NULL);
}

bool CSideDlg::IsPageListShown() const
{
    return IsGalleryOpen() && m_hWnd != NULL && ::IsWindowVisible(m_hWnd) && m_nTab == SideTabPages;
}

void CSideDlg::RefreshCurrentThumbnail()
{
    if (m_nTab == SideTabPages)
        RefreshPageThumbnail(GetPageNumber(), false);
}

void CSideDlg::RefreshPageList(bool scrollToTop)
{
    if (!IsGalleryOpen() || m_hWnd == NULL)
        return;
    KillTimer(SIDE_TIMER_LOAD);
    KillTimer(SIDE_TIMER_LAYOUT);
    KillTimer(SIDE_TIMER_PAGE_LIST);
    m_worker.Reset();
    m_captions.clear();
    ++m_nPageListBuilds;
    m_strShownFolder = SideThumbnailFolder();
    m_items.clear();
    m_marks.clear();
    const int current = GetPageNumber();
    if (gpPageDataManager != nullptr)
        gpPageDataManager->SaveSelectionPage(current, "", 0);
    bool moved = false;
    const int count = GetPageCount();
    for (int page = 1; page <= count; ++page)
    {
        if (!FileExists(GetSideboxImagePath(page)))
        {
            SideLoadPage(page);
            moved = true;
            RefreshPageThumbnail(page, false);
        }
        CString name;
        name.Format("%d.png", page);
        m_items.push_back(name);
        m_marks.push_back(0);
    }
    if (moved)
        SideLoadPage(current);
    if (scrollToTop)
    {
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_SIDE_MESSAGE), SW_HIDE);
        UpdateScrollBar();
        SetScrollTop(0, true);
        return;
    }
    m_nScrollTop = std::min(m_nScrollTop, current - 1);
    m_nScrollTop = std::max(m_nScrollTop, current - m_grid.pageSize);
    m_nScrollTop = std::max(m_nScrollTop, 0);
    Relayout();
}
