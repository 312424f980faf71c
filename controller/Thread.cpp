#include "Thread.h"

#include "AutoSaveSettings.h"
#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardPictureSave.h"
#include "BoardRole.h"
#include "BoardWindow.h"
#include "CommandExecutor.h"
#include "AnsweringWait.h"
#include "CurrentPage.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "PointerDispatch.h"
#include "Roles.h"
#include "TimeStamps.h"
#include "VextrumDlg.h"

#include <algorithm>

bool AutoSaveHeldOff()
{
    return BoardPointerState.busy || BoardPointerState.pointerDown || gbCommandBusy || gbPaintPending ||
           gbSavingAllPages || IsAnsweringWaitRunning();
}

namespace {

bool ThreadMainDialogMinimised()
{
    return gpMainDlg != nullptr && gpMainDlg->m_hWnd != NULL && ::IsIconic(gpMainDlg->m_hWnd);
}

// The whiteboard's save decision, taken on the board's thread where the page
// data and the busy marks do not change under it.
struct WhiteboardSaveCheck
{
    int contentOnly;
    bool save;
};

void CheckWhiteboardSave(void* arg)
{
    WhiteboardSaveCheck* check = static_cast<WhiteboardSaveCheck*>(arg);
    check->save = false;
    if (AutoSaveHeldOff())
        return;
    if (check->contentOnly == 1)
    {
        RECT bounds;
        if (gpPageDataManager == nullptr || !gpPageDataManager->GetPageBounds(GetPageNumber(), bounds))
            return;
    }
    check->save = true;
}

HWND ThreadBoardWindow(HWND owner)
{
    HWND board = Roles::Board().GetBoardWindow();
    return board != NULL ? board : owner;
}

} // namespace

CThread::CThread(HWND owner, int intervalMs, int mode) : m_nMode(mode), m_nInterval(intervalMs), m_hOwner(owner)
{
    m_hStopEvent = ::CreateEventA(NULL, FALSE, FALSE, NULL);
    m_hThread = ::CreateThread(NULL, 0, ThreadProc, this, 0, &m_dwThreadId);
}

CThread::~CThread()
{
    ::InterlockedExchange(&m_lStopRequested, 1);
    SignalStop();
    if (m_nMode == ModeAutoSave)
        CancelWaitingPageDrawings();
    WaitForExit();
    if (m_hThread != NULL)
        ::CloseHandle(m_hThread);
    if (m_hStopEvent != NULL)
        ::CloseHandle(m_hStopEvent);
    // The copy was made on the board's thread, which is the one deleting
    // the worker; the thread has ended, so nobody draws from it any more.
    DropReplayCopy();
}

DWORD WINAPI CThread::ThreadProc(LPVOID object)
{
    static_cast<CThread*>(object)->Run();
    return 0;
}

void CThread::SignalStop()
{
    if (m_hStopEvent != NULL)
        ::SetEvent(m_hStopEvent);
}

void CThread::WaitForExit()
{
    if (m_hThread == NULL || ::GetCurrentThreadId() == m_dwThreadId)
        return;
    // The worker may be waiting for a job on the board's thread (a page being
    // drawn for a save, the next replay stroke); when that is this thread,
    // its jobs are carried out here, or both would wait for ever.
    for (;;)
    {
        const DWORD result = ::WaitForSingleObject(m_hThread, 5);
        if (result == WAIT_OBJECT_0)
            break;
        if (result == WAIT_FAILED)
            ::Sleep(1);
        RunPendingBoardJobs();
    }
}

bool CThread::IsRunning() const
{
    return m_hThread != NULL && ::WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT;
}

bool CThread::StopSignalled() const
{
    return m_hStopEvent == NULL || ::WaitForSingleObject(m_hStopEvent, 0) == WAIT_OBJECT_0;
}

bool CThread::WaitForStop(DWORD ms) const
{
    if (m_hStopEvent == NULL)
        return true;
    if (::WaitForSingleObject(m_hStopEvent, ms) != WAIT_OBJECT_0)
        return false;
    ::SetEvent(m_hStopEvent);
    return true;
}

void CThread::Run()
{
    if (StopSignalled())
        return;
    for (;;)
    {
        const DWORD passStart = ::GetTickCount();
        switch (m_nMode)
        {
        case ModeAutoSave:
            AutoSaveStep();
            WaitRestOfInterval(passStart);
            break;
        case ModeStrokePlay:
            StrokePlayStep();
            break;
        default:
            // No step; the loop still waits between passes, never less than
            // a tick, so that it does not spin.
            WaitForStop(static_cast<DWORD>(std::max(m_nInterval, 10)));
            break;
        }
        if (StopSignalled())
            return;
    }
}

// ---- periodic save ----------------------------------------------------------

void CThread::AutoSaveStep()
{
    const AutoSaveSettings settings = gAutoSaveSettings;
    const int boardMode = GetBoardMode();
    const CString path = MakeAutoSaveFileName(settings, boardMode, MakeTimeStampYMDHMS());
    HWND board = ThreadBoardWindow(m_hOwner);
    if (boardMode == 2)
    {
        if (!(settings.enableMask & 1))
            return;
        if (!settings.minimizedWhiteboard && ThreadMainDialogMinimised())
            return;
        if (AutoSaveHeldOff())
            return;
        // Asked again on the board's thread together with the content test:
        // a stroke may have begun since.
        WhiteboardSaveCheck check = {settings.contentOnly, false};
        Roles::Board().RunOnBoardThread(CheckWhiteboardSave, &check);
        if (!check.save)
            return;
        // The page is drawn on the board's thread, the picture written here.
        SavePageAsPictureFile(board, path, GetPageNumber(), gnBoardWidth, gnBoardHeight, 0);
    }
    else
    {
        if (!(settings.enableMask & 2))
            return;
        if (!settings.minimizedDesktop && ThreadMainDialogMinimised())
            return;
        if (AutoSaveHeldOff())
            return;
        SaveDesktopScreenshot(path);
    }
}

void CThread::WaitRestOfInterval(DWORD passStart)
{
    // A second at a time, at least once, so that a zero interval does not
    // spin; a stop ends the wait at once.
    const DWORD interval = static_cast<DWORD>(std::max(m_nInterval, 0));
    do
    {
        if (m_lStopRequested)
            return;
        const DWORD elapsed = ::GetTickCount() - passStart;
        const DWORD slice = elapsed < interval ? std::min<DWORD>(1000, interval - elapsed) : 1000;
        if (WaitForStop(slice))
            return;
    } while (::GetTickCount() - passStart < interval);
}

// ---- stroke replay -----------------------------------------------------------

void CThread::TakeReplayCopy(void* self)
{
    CThread* t = static_cast<CThread*>(self);
    t->DropReplayCopy();
    CInkStrokePage* ink = MainInk();
    const int page = GetPageNumber();
    t->m_bReplayPageEmpty = ink == nullptr || ink->IsEmpty(page);
    CInkStrokeList* list = ink != nullptr ? ink->GetPageList(page) : nullptr;
    for (CInkStroke* s = list != nullptr ? list->GetHead() : nullptr; s != nullptr; s = s->m_pNext)
    {
        if (!s->HasVisiblePoint())
            continue;
        if (CInkStroke* copy = s->Duplicate())
            t->m_replay.push_back(copy);
    }
    t->m_nReplayNext = 0;
}

void CThread::DrawNextReplayStroke(void* self)
{
    CThread* t = static_cast<CThread*>(self);
    // The page shown now: a page turned to an empty one ends the replay.
    CInkStrokePage* ink = MainInk();
    t->m_bReplayPageEmpty = ink == nullptr || ink->IsEmpty(GetPageNumber());
    t->m_bReplayDrew = false;
    if (GetPlaybackState() == 2 || t->m_nReplayNext >= t->m_replay.size())
        return;
    HWND board = ThreadBoardWindow(t->m_hOwner);
    HDC dc = board != NULL ? ::GetDC(board) : NULL;
    if (dc == NULL)
        return;
    t->m_replay[t->m_nReplayNext++]->Draw(dc, 0, 0, 0, 0, 0);
    ::ReleaseDC(board, dc);
    t->m_bReplayDrew = true;
}

void CThread::DropReplayCopy()
{
    for (CInkStroke* s : m_replay)
        delete s;
    m_replay.clear();
    m_nReplayNext = 0;
}

void CThread::PostStop() const
{
    HWND board = ThreadBoardWindow(m_hOwner);
    if (board != NULL)
        ::PostMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_STROKE_STOP, 0), 0);
}

void CThread::StrokePlayStep()
{
    if (m_bFirstStep)
        Roles::Board().RunOnBoardThread(TakeReplayCopy, this);
    if (m_bReplayPageEmpty)
        PostStop();
    // A stop during the interval ends the step at once; the loop sees it.
    if (WaitForStop(static_cast<DWORD>(std::max(m_nInterval, 1))))
        return;
    if (GetPlaybackState() == 2)
        return;
    Roles::Board().RunOnBoardThread(DrawNextReplayStroke, this);
    if (m_bReplayPageEmpty)
        return; // already asked to stop
    m_bFirstStep = false;
    if (!m_bReplayDrew && GetPlaybackState() != 2)
        PostStop();
}
