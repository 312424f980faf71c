// The gallery's page list: one square thumbnail per page of the whiteboard,
// rendered into the thumbnail folder and listed like a folder of pictures.
#include "BoardPictureSave.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "PathHelpers.h"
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

std::vector<CString> MovePageThumbnailFiles(const std::vector<int>& sources, int oldCount)
{
    std::vector<CString> touched;
    if (gstrSideboxFolder.IsEmpty())
        return touched;
    const int count = static_cast<int>(sources.size());
    std::vector<int> uses(static_cast<size_t>(std::max(oldCount, 0)) + 1, 0);
    for (int i = 0; i < count; ++i)
        if (sources[i] != i + 1 && sources[i] >= 1 && sources[i] <= oldCount)
            ++uses[sources[i]];
    // Set aside first, as a page can take the place of one that itself moves
    // on, in small folders: a new name in the big thumbnail folder costs a
    // look through it. A thumbnail that one page takes and whose own name is
    // replaced or goes is linked (two live names never share a file); one
    // still needed where it is, or needed twice, is copied.
    const CString asideBase = gstrSideboxFolder + "move\\";
    RemoveSpreadFolder(asideBase);
    CSpreadFolder asideFolder(asideBase);
    std::vector<int> moved;
    std::vector<CString> aside;
    for (int i = 0; i < count; ++i)
    {
        const int source = sources[i];
        if (source == i + 1)
            continue;
        moved.push_back(i + 1);
        CString path;
        if (source >= 1 && source <= oldCount)
        {
            const CString from = GetSideboxImagePath(source);
            const bool stays = source <= count && sources[source - 1] == source;
            path = asideFolder.Add(GetFileNameOfPath(GetSideboxImagePath(i + 1)));
            if (!path.IsEmpty() && !((!stays && uses[source] == 1 && CreateHardLinkA(path, from, nullptr)) ||
                                     CopyFileA(from, path, FALSE)))
                path.Empty();
        }
        aside.push_back(path);
    }
    for (size_t j = 0; j < moved.size(); ++j)
    {
        const CString target = GetSideboxImagePath(moved[j]);
        if (aside[j].IsEmpty() || !MoveFileExA(aside[j], target, MOVEFILE_REPLACE_EXISTING))
            DeleteFileA(target);
        touched.push_back(target);
    }
    RemoveSpreadFolder(asideBase);
    for (int page = count + 1; page <= oldCount; ++page)
    {
        const CString gone = GetSideboxImagePath(page);
        DeleteFileA(gone);
        touched.push_back(gone);
    }
    return touched;
}

void ForgetPageThumbnails(const std::vector<CString>& paths)
{
    if (gpSideDlg == nullptr)
        return;
    for (const CString& path : paths)
        gpSideDlg->ForgetPicture(path);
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
    // Missing thumbnails are drawn once their cells are on show, a few at a
    // time (timer 4): drawing every page's at once held the window's thread
    // for as many page loads as the whiteboard has pages.
    const int count = GetPageCount();
    m_thumbnailTried.assign(static_cast<size_t>(count), 0);
    for (int page = 1; page <= count; ++page)
    {
        CString name;
        name.Format("%d.png", page);
        m_items.push_back(name);
        m_marks.push_back(0);
    }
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

bool CSideDlg::DrawMissingThumbnails()
{
    if (m_nTab != SideTabPages || !IsGalleryOpen() || m_hWnd == NULL)
        return false;
    const int count = std::min(static_cast<int>(m_items.size()), static_cast<int>(m_thumbnailTried.size()));
    std::vector<int> missing;
    for (int cell = 0; cell < m_grid.cellsDrawn && m_nScrollTop + cell < count; ++cell)
    {
        const int page = m_nScrollTop + cell + 1;
        if (!m_thumbnailTried[static_cast<size_t>(page - 1)] && !FileExists(GetSideboxImagePath(page)))
            missing.push_back(page);
    }
    if (missing.empty())
        return false;
    // Drawn from their pages loaded on the board: not over a page that could
    // not be written (the user was told).
    const int current = GetPageNumber();
    if (gpPageDataManager != nullptr && !gpPageDataManager->SaveBeforeLeaving(current))
        return false;
    // A few at a time, so that clicks and paints between the ticks are
    // answered at once.
    std::vector<int> drawn;
    for (int page : missing)
    {
        if (static_cast<int>(drawn.size()) == kSidePageThumbnailsPerTick)
            break;
        if (page != current)
            SideLoadPage(page);
        RefreshPageThumbnail(page, false);
        m_thumbnailTried[static_cast<size_t>(page - 1)] = 1;
        drawn.push_back(page);
    }
    if (GetPageNumber() != current)
        SideLoadPage(current);
    for (int page : drawn)
        DrawCellAt(page - 1 - m_nScrollTop, false);
    return true;
}
