#include "PageInsertion.h"

#include "AnsweringWait.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageFile.h"
#include "PageRearrangement.h"
#include "PathHelpers.h"
#include "Roles.h"
#include "ErrorReport.h"
#include "MessageDialogs.h"
#include "UndoHistory.h"
#include "WorkFolders.h"

#include <algorithm>
#include <vector>

namespace {

// A page work's files are being rewritten: the window's thread answers
// meanwhile, and nothing may start another.
bool gPageWorkRunning = false;

void ShowFileFailure(const char* where, const char* path)
{
    CString text;
    text.Format("ページファイル（%s）を更新できませんでした。", path);
    if (gstrErrorLogPath.IsEmpty())
        ShowOkMessage(text, "");
    else
        ReportError(where, text);
}

// Refused (with a line in the error log) while another page work runs.
bool RefuseWhileRunning(const char* where)
{
    if (!gPageWorkRunning)
        return false;
    ReportError(where, "refused while the pages are being rewritten");
    return true;
}

// In the undo folder: the empty page that new pages are made from, and the
// pages a deletion took (under their numbers then), which its undo brings
// back.
CString KeptPagePath(int page)
{
    const CString name = GetPageFilePath(page, PageFilePlain);
    if (gstrUndoFolder.IsEmpty() || name.IsEmpty())
        return CString();
    return gstrUndoFolder + GetFileNameOfPath(name);
}

CString BlankPagePath()
{
    return KeptPagePath(0);
}

// The empty page written once for the work; the board shows the current
// page again after it (it paints while the files are rewritten). False (the
// user told) when it could not be written.
bool WriteBlankPage(CPageDataManager* board, const char* where)
{
    const CString blank = BlankPagePath();
    const int spare = GetPageCount() + 1;
    // A page beyond the last has no file, so it loads empty.
    DeleteFileA(GetPageFilePath(spare, PageFilePlain));
    board->LoadSelectionPage(spare, "", nullptr, 0, 0, 0);
    CreateDirectoryA(gstrUndoFolder, nullptr);
    const bool written = !blank.IsEmpty() && board->SaveSelectionPage(spare, blank, 1);
    if (!written && !board->LastSaveFailed())
        ShowFileFailure(where, blank);
    board->LoadSelectionPage(GetPageNumber(), "", nullptr, 0, 0, 0);
    return written;
}

// The board shows the current page again after a failure.
void ReloadCurrent(CPageDataManager* board)
{
    board->LoadSelectionPage(GetPageNumber(), "", nullptr, 0, 0, 0);
    Roles::Board().RedrawBoard(0);
}

// The plan's file work and the pages' pictures, on a worker while the window's
// thread answers; on this thread then the shown lists forget the moved
// pictures. keep: pages a deletion takes, copied to the undo folder first.
// False (the user told) when nothing changed because a file failed.
bool RunRearrangement(const PageRearrangement& plan, const std::vector<int>& sources, int firstKept, int keptCount,
                      const char* where)
{
    // The pages change from here: a stop in between is restored at the
    // next start.
    SetSomeActionFlag();
    CString failed;
    bool done = false;
    std::vector<CString> touched;
    gPageWorkRunning = true;
    try
    {
        RunWhileAnswering(ghAnnWnd, [&] {
            for (int page = firstKept; page < firstKept + keptCount && failed.IsEmpty(); ++page)
            {
                const CString work = GetPageFilePath(page, PageFilePlain);
                const CString kept = KeptPagePath(page);
                DeleteFileA(kept);
                if (FileExists(work) && (kept.IsEmpty() || !CopyFileA(work, kept, FALSE)))
                    failed = kept;
            }
            if (!failed.IsEmpty() || !RearrangePageFiles(plan, failed))
                return;
            done = true;
            // (The jump strip's pictures of the pages that changed went
            // with their files.)
            touched = Roles::Controller().MovePageThumbnailFiles(sources, plan.oldCount);
        });
    }
    catch (...)
    {
        gPageWorkRunning = false;
        throw;
    }
    gPageWorkRunning = false;
    if (!done)
    {
        ShowFileFailure(where, failed);
        return false;
    }
    Roles::Controller().ForgetPageThumbnails(touched);
    return true;
}

// The step names the pages that came or went, so that its undo and redo
// can rearrange the same pages back and forth.
void FinishPageEdit(const char* label, int value, int currentBefore, int countBefore, int first, int count)
{
    ResetUndoHistory();
    RECT rect = {currentBefore, countBefore, GetPageNumber(), GetPageCount()};
    RecordUndo(UNDO_OP_PAGE_EDIT, label, value, rect, RECT{first, count, 0, 0});
    Roles::Board().RedrawBoard(0);
    Roles::Toolbar().UpdatePageNumber();
}

// The plan that makes the board of sources (see InsertedPageSources) from
// the work files; a 0 source names pageBack(page), or an empty page when that
// is empty.
template <typename PageBack> PageRearrangement PlanFor(const std::vector<int>& sources, int oldCount, PageBack pageBack)
{
    PageRearrangement plan;
    plan.blank = BlankPagePath();
    plan.oldCount = oldCount;
    for (size_t i = 0; i < sources.size(); ++i)
    {
        const int page = static_cast<int>(i) + 1;
        if (sources[i] == page)
            plan.sources.push_back(CString());
        else if (sources[i] == 0)
        {
            const CString back = pageBack(page);
            plan.sources.push_back(back.IsEmpty() ? plan.blank : back);
        }
        else
            plan.sources.push_back(GetPageFilePath(sources[i], PageFilePlain));
    }
    return plan;
}

CString NoPageBack(int)
{
    return CString();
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

bool IsPageWorkRunning()
{
    return gPageWorkRunning;
}

bool InsertPageAtPosition(int position, int count)
{
    const char* where = "InsertPageAtPosition->";
    CPageDataManager* board = gpPageDataManager;
    if (board == nullptr || count <= 0 || RefuseWhileRunning(where))
        return false;

    if (RefusePageBeyondLast(count > LastPageFileNumber ? count : GetPageCount() + count, where))
        return false;
    // A current page that could not be written stays on the board as it is.
    const int currentBefore = GetPageNumber();
    if (!board->SaveBeforeLeaving(currentBefore))
        return false;
    if (GetPageCount() < currentBefore)
        SetPageCount(currentBefore);
    const int oldCount = GetPageCount();
    if (position < 1)
        position = 1;
    // One past the last page appends; beyond that the last page is the place.
    if (position > oldCount + 1)
        position = oldCount;
    if (!WriteBlankPage(board, where))
    {
        ReloadCurrent(board);
        return false;
    }

    const std::vector<int> sources = InsertedPageSources(position, count, oldCount);
    if (!RunRearrangement(PlanFor(sources, oldCount, NoPageBack), sources, 0, 0, where))
    {
        ReloadCurrent(board);
        return false;
    }
    SetPageCount(oldCount + count);
    SetPageNumber(position);
    board->LoadSelectionPage(GetPageNumber(), "", nullptr, 0, 0, 0);
    FinishPageEdit("ページ挿入", 1, currentBefore, GetPageCount(), position, count);
    return true;
}

bool RemovePages(int first, int count)
{
    const char* where = "RemovePages->";
    CPageDataManager* board = gpPageDataManager;
    if (board == nullptr || count <= 0 || first < 1 || first > GetPageCount() || RefuseWhileRunning(where))
        return false;

    const int currentBefore = GetPageNumber();
    if (!board->SaveBeforeLeaving(currentBefore))
        return false;
    if (GetPageCount() < currentBefore)
        SetPageCount(currentBefore);
    const int countBefore = GetPageCount();
    const int removed = std::min(count, countBefore - first + 1);
    if (!WriteBlankPage(board, where))
    {
        ReloadCurrent(board);
        return false;
    }

    // No page left: the board keeps one empty page.
    const int newCount = countBefore - removed;
    const std::vector<int> sources =
        newCount > 0 ? RemovedPageSources(first, removed, countBefore) : std::vector<int>{0};
    if (!RunRearrangement(PlanFor(sources, countBefore, NoPageBack), sources, first, removed, where))
    {
        ReloadCurrent(board);
        return false;
    }

    if (newCount <= 0)
    {
        Roles::Controller().ClearWholeBoard(ghAnnWnd);
        SetPageNumber(1);
        SetPageCount(1);
        board->LoadSelectionPage(1, "", nullptr, 0, 0, 0);
    }
    else
    {
        SetPageCount(newCount);
        if (first <= currentBefore)
            SetPageNumber(first < newCount ? first : newCount);
        else
            SetPageNumber(currentBefore);
        board->LoadSelectionPage(GetPageNumber(), "", nullptr, 0, 0, 0);
    }
    FinishPageEdit("ページの削除", 2, currentBefore, countBefore, first, removed);
    return true;
}

bool RearrangeForPageStep(bool insertion, bool undo, int first, int moved, int page, int count)
{
    const char* where = undo ? "UndoPageEdit->" : "RedoPageEdit->";
    CPageDataManager* board = gpPageDataManager;
    if (board == nullptr || RefuseWhileRunning(where))
        return false;
    const int countNow = GetPageCount();
    // The page shown was written by the page turns and edits since; an
    // undo of a deletion brings its pages back from the undo folder.
    if (!board->SaveBeforeLeaving(GetPageNumber()) || !WriteBlankPage(board, where))
    {
        ReloadCurrent(board);
        return false;
    }
    std::vector<int> sources;
    if (insertion == undo)
        sources = RemovedPageSources(first, moved, countNow);
    else
        sources = InsertedPageSources(first, moved, undo ? std::max(0, count - moved) : countNow);
    if (sources.empty())
        sources.push_back(0);
    const PageRearrangement plan =
        PlanFor(sources, countNow, [&](int p) { return undo && !insertion ? KeptPagePath(p) : CString(); });
    if (!RunRearrangement(plan, sources, 0, 0, where))
    {
        ReloadCurrent(board);
        return false;
    }
    SetPageCount(std::max(1, count));
    SetPageNumber(std::max(1, std::min(page, GetPageCount())));
    board->LoadSelectionPage(GetPageNumber(), "", nullptr, 0, 0, 0);
    Roles::Toolbar().UpdatePageNumber();
    return true;
}
