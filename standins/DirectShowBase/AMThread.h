// A worker thread that takes one command at a time from its owner and
// answers each, as the source streams drive their streaming threads.
#pragma once

#include "Sync.h"

class CAMThread
{
public:
    explicit CAMThread(HRESULT* phr = nullptr);
    virtual ~CAMThread();
    CAMThread(const CAMThread&) = delete;
    CAMThread& operator=(const CAMThread&) = delete;

    CCritSec m_AccessLock; // serialises the owner's commands
    CCritSec m_WorkerLock; // for the worker's own use

    // Starts the thread; FALSE when it already runs or cannot start.
    BOOL Create();
    // Sends a command and waits for the worker's answer; E_FAIL without a thread.
    DWORD CallWorker(DWORD param);
    // Waits for the thread to end and forgets it.
    void Close();
    BOOL ThreadExists() const { return m_hThread != nullptr; }
    HANDLE GetRequestHandle() const { return m_EventSend; }
    DWORD GetRequestParam() const { return m_dwParam; }

    // Worker side: wait for a command, peek at one, answer it.
    DWORD GetRequest();
    BOOL CheckRequest(DWORD* param);
    void Reply(DWORD result);

    virtual DWORD ThreadProc() = 0;

private:
    static DWORD WINAPI InitialThreadProc(LPVOID param);

    CAMEvent m_EventSend;     // manual reset: a command waits until answered
    CAMEvent m_EventComplete; // the worker answered
    HANDLE m_hThread = nullptr;
    DWORD m_dwParam = 0;
    DWORD m_dwReturnVal = 0;
};
