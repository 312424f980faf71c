#include "ExecutorThread.h"

#include "BoardUnbuilt.h"

#include <algorithm>

volatile LONG CThread::WorkerStopRequested = 0;

CThread::CThread(HWND owner, int intervalMs, int mode) : m_nMode(mode), m_nInterval(intervalMs), m_hOwner(owner)
{
    ::InterlockedExchange(&WorkerStopRequested, 0);
    m_hStopEvent = ::CreateEventA(NULL, FALSE, FALSE, NULL);
    m_hThread = ::CreateThread(NULL, 0, ThreadProc, this, 0, &m_dwThreadId);
}

CThread::~CThread()
{
    ::InterlockedExchange(&WorkerStopRequested, 1);
    SignalStop();
    WaitForExit();
    if (m_hThread != NULL)
        ::CloseHandle(m_hThread);
    if (m_hStopEvent != NULL)
        ::CloseHandle(m_hStopEvent);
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
    while (::WaitForSingleObject(m_hThread, INFINITE) != WAIT_OBJECT_0)
        ::Sleep(1);
}

bool CThread::IsRunning() const
{
    return m_hThread != NULL && ::WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT;
}

bool CThread::StopSignalled() const
{
    return m_hStopEvent == NULL || ::WaitForSingleObject(m_hStopEvent, 0) == WAIT_OBJECT_0;
}

void CThread::Run()
{
    if (StopSignalled())
        return;
    for (;;)
    {
        const DWORD passStart = ::GetTickCount();
        Step();
        if (m_nMode == ModeAutoSave)
            WaitRestOfInterval(passStart);
        // The waits above give the event back when they saw it.
        if (WorkerStopRequested || StopSignalled())
            return;
    }
}

void CThread::Step()
{
    switch (m_nMode)
    {
    case ModeAutoSave:
        VX_NOT_BUILT("the periodic save of the board and the desktop as pictures");
        break;
    case ModeStrokePlay:
        VX_NOT_BUILT("the replay step of the page's strokes");
        // The replay sleeps its interval before each stroke; never less than
        // a tick, so that a zero interval does not spin.
        if (::WaitForSingleObject(m_hStopEvent, static_cast<DWORD>(std::max(m_nInterval, 10))) == WAIT_OBJECT_0)
            ::SetEvent(m_hStopEvent);
        break;
    default:
        // No step; the loop still waits between passes.
        if (::WaitForSingleObject(m_hStopEvent, static_cast<DWORD>(std::max(m_nInterval, 10))) == WAIT_OBJECT_0)
            ::SetEvent(m_hStopEvent);
        break;
    }
}

void CThread::WaitRestOfInterval(DWORD passStart)
{
    // A second at a time, at least once, so that a zero interval does not
    // spin; a stop ends the wait at once.
    do
    {
        if (WorkerStopRequested)
            return;
        const DWORD elapsed = ::GetTickCount() - passStart;
        const DWORD interval = static_cast<DWORD>(std::max(m_nInterval, 0));
        const DWORD slice = elapsed < interval ? std::min<DWORD>(1000, interval - elapsed) : 1000;
        if (::WaitForSingleObject(m_hStopEvent, slice) == WAIT_OBJECT_0)
        {
            ::SetEvent(m_hStopEvent);
            return;
        }
    } while (::GetTickCount() - passStart < static_cast<DWORD>(std::max(m_nInterval, 0)));
}
