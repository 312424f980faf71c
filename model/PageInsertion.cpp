#include "PageInsertion.h"

#include "FileHelpers.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageFile.h"
#include "Roles.h"
#include "ErrorReport.h"
#include "MessageDialogs.h"
#include "UndoHistory.h"
#include "WorkFolders.h"

#include <algorithm>
#include <vector>

namespace {

void ShowFileFailure(const char* where, const char* path)
{
    CString text;
    text.Format("ページファイル（%s）を更新できませんでした。", path);
    if (gstrErrorLogPath.IsEmpty())
        ShowOkMessage(text, "");
    else
        ReportError(where, text);
}

// The snapshot's file of page `from` becomes the work file of page `to`. A
// page without a snapshot file is an empty page: the target goes, so it is
// never left with another page's content.
bool CopySnapshotPage(int from, int to, const char* where)
{
    CString source = GetEditPageFilePath(from, PageFilePlain);
    CString target = GetPageFilePath(to, PageFilePlain);
    if (source.IsEmpty() || target.IsEmpty())
    {
        ShowFileFailure(where, target);
        return false;
    }
    if (!FileExists(source))
    {
        if (FileExists(target) && !DeleteFileA(target))
        {
            ShowFileFailure(where, target);
            return false;
        }
        return true;
    }
    if (!CopyFileA(source, target, FALSE))
    {
        ShowFileFailure(where, target);
        return false;
    }
    return true;
}

bool DeleteIfPresent(const CString& path, const char* where)
{
    if (path.IsEmpty() || !FileExists(path))
        return true;
    if (!DeleteFileA(path))
    {
        ShowFileFailure(where, path);
        return false;
    }
    return true;
}

// Each page of the range read and written back whole, so that its header
// names its number and an empty page has a file too.
void RenumberPages(CPageDataManager* board, int from, int to)
{
    for (int p = from; p <= to; ++p)
    {
        board->LoadSelectionPage(p, "", nullptr, 0, 0, 0);
        board->SaveSelectionPage(p, "", 1);
    }
}

// The step names the pages that came or went, so that its undo and redo
// can tell the pages' pictures where they went.
void FinishPageEdit(const char* label, int value, int currentBefore, int countBefore, int first, int count)
{
    ResetUndoHistory();
    RECT rect = {currentBefore, countBefore, GetPageNumber(), GetPageCount()};
    RecordUndo(UNDO_OP_PAGE_EDIT, label, value, rect, RECT{first, count, 0, 0});
    Roles::Board().RedrawBoard(0);
    Roles::Toolbar().UpdatePageNumber();
}

// The board shows the current page again after a failure.
void ReloadCurrent(CPageDataManager* board)
{
    board->LoadSelectionPage(GetPageNumber(), "", nullptr, 0, 0, 0);
    Roles::Board().RedrawBoard(0);
}

} // namespace

std::vector<int> InsertedPageSources(int position, int count, int oldCount)
{
    std::vector<int> sources;
    for (int page = 1; page <= oldCount + count; ++page)
        sources.push_back(page < position ? page : page < position + count ? 0 : page - count);
    return sources;
}

std::vector<int> RemovedPageSources(int first, int count, int oldCount)
{
    std::vector<int> sources;
    for (int page = 1; page < first; ++page)
        sources.push_back(page);
    for (int page = first + count; page <= oldCount; ++page)
        sources.push_back(page);
    return sources;
}

void FollowRearrangedPages(const std::vector<int>& sources, int oldCount)
{
    IMainController& controller = Roles::Controller();
    controller.ForgetPageThumbnails(controller.MovePageThumbnailFiles(sources, oldCount));
    const int count = static_cast<int>(sources.size());
    for (int page = 1; page <= std::max(count, oldCount); ++page)
        if (page > count || sources[page - 1] != page)
            DeleteFileA(GetPageBmpPath(page));
}

bool InsertPageAtPosition(int position, int count)
{
    const char* where = "InsertPageAtPosition->";
    CPageDataManager* board = gpPageDataManager;
    if (board == nullptr || count <= 0)
        return false;

    if (RefusePageBeyondLast(count > LastPageFileNumber ? count : GetPageCount() + count, where))
        return false;
    // A current page that could not be written stays on the board as it is.
    if (!CopyCurrentPageFile())
        return false;
    const int currentBefore = GetPageNumber();
    const int oldCount = GetPageCount();
    if (position < 1)
        position = 1;
    // One past the last page appends; beyond that the last page is the place.
    if (position > oldCount + 1)
        position = oldCount;

    // The template of new pages is written even when it is empty (an
    // unchanged empty page is otherwise never written). The board is empty
    // after the snapshot.
    CString templatePath = GetEditPageFilePath(0, PageFilePlain);
    if (templatePath.IsEmpty() || !board->SaveSelectionPage(position, templatePath, 1))
    {
        // (A write that failed has told its cause.)
        if (!board->LastSaveFailed())
            ShowFileFailure(where, templatePath);
        ReloadCurrent(board);
        return false;
    }

    bool ok = true;
    for (int k = 0; k < count && ok; ++k)
    {
        CString target = GetPageFilePath(position + k, PageFilePlain);
        ok = !target.IsEmpty() && CopyFileA(templatePath, target, FALSE);
        if (!ok)
            ShowFileFailure(where, target);
    }
    for (int p = position; p <= oldCount && ok; ++p)
    {
        ok = CopySnapshotPage(p, p + count, where);
        if (ok)
            ok = DeleteIfPresent(GetPageBmpPath(p + count), where);
    }
    if (!ok)
    {
        // The work files may be half renumbered: put the snapshot back.
        CopyPageFilesToFolder(gstrEditFolder, gstrWorkFolder, TRUE);
        DeleteFileA(GetPageFilePath(0, PageFilePlain));
        ReloadCurrent(board);
        return false;
    }

    SetPageCount(oldCount + count);
    SetPageNumber(position);
    RenumberPages(board, position, GetPageCount());
    FollowRearrangedPages(InsertedPageSources(position, count, oldCount), oldCount);
    board->LoadSelectionPage(GetPageNumber(), "", nullptr, 0, 0, 0);
    FinishPageEdit("ページ挿入", 1, currentBefore, GetPageCount(), position, count);
    return true;
}

bool RemovePages(int first, int count)
{
    const char* where = "RemovePages->";
    CPageDataManager* board = gpPageDataManager;
    if (board == nullptr || count <= 0 || first < 1 || first > GetPageCount())
        return false;

    if (!CopyCurrentPageFile())
        return false;
    const int currentBefore = GetPageNumber();
    const int countBefore = GetPageCount();

    bool ok = true;
    for (int p = first; p <= countBefore && ok; ++p)
        ok = DeleteIfPresent(GetPageFilePath(p, PageFilePlain), where) && DeleteIfPresent(GetPageBmpPath(p), where);
    int newCount = first - 1;
    if (ok && first + count <= countBefore)
    {
        for (int q = first + count; q <= countBefore && ok; ++q)
            ok = CopySnapshotPage(q, q - count, where);
        newCount = countBefore - count;
    }
    if (!ok)
    {
        CopyPageFilesToFolder(gstrEditFolder, gstrWorkFolder, TRUE);
        DeleteFileA(GetPageFilePath(0, PageFilePlain));
        ReloadCurrent(board);
        return false;
    }

    if (newCount <= 0)
    {
        Roles::Controller().ClearWholeBoard(ghAnnWnd);
        SetPageNumber(1);
        SetPageCount(1);
        board->SaveSelectionPage(1, "", 1);
    }
    else
    {
        SetPageCount(newCount);
        if (first <= GetPageNumber())
            SetPageNumber(first < newCount ? first : newCount);
        RenumberPages(board, first, newCount);
        FollowRearrangedPages(RemovedPageSources(first, count, countBefore), countBefore);
        board->LoadSelectionPage(GetPageNumber(), "", nullptr, 0, 0, 0);
    }
    FinishPageEdit("ページの削除", 2, currentBefore, countBefore, first, std::min(count, countBefore - first + 1));
    return true;
}
