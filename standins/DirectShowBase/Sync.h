// Locks and events of the filter kit, thin owners of the platform's objects.
#pragma once

#include <windows.h>

class CCritSec
{
public:
    CCritSec() { InitializeCriticalSection(&m_cs); }
    ~CCritSec() { DeleteCriticalSection(&m_cs); }
    CCritSec(const CCritSec&) = delete;
    CCritSec& operator=(const CCritSec&) = delete;

    void Lock() { EnterCriticalSection(&m_cs); }
    void Unlock() { LeaveCriticalSection(&m_cs); }

private:
    CRITICAL_SECTION m_cs;
};

// Holds a critical section for the life of a scope.
class CAutoLock
{
public:
    explicit CAutoLock(CCritSec* lock) : m_pLock(lock) { m_pLock->Lock(); }
    ~CAutoLock() { m_pLock->Unlock(); }
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;

private:
    CCritSec* m_pLock;
};

class CAMEvent
{
public:
    explicit CAMEvent(BOOL manualReset = FALSE, HRESULT* phr = nullptr)
        : m_hEvent(CreateEventW(nullptr, manualReset, FALSE, nullptr))
    {
        if (!m_hEvent && phr)
            *phr = E_OUTOFMEMORY;
    }
    ~CAMEvent()
    {
        if (m_hEvent)
            CloseHandle(m_hEvent);
    }
    CAMEvent(const CAMEvent&) = delete;
    CAMEvent& operator=(const CAMEvent&) = delete;

    operator HANDLE() const { return m_hEvent; }
    void Set() { SetEvent(m_hEvent); }
    void Reset() { ResetEvent(m_hEvent); }
    BOOL Wait(DWORD timeout = INFINITE) { return WaitForSingleObject(m_hEvent, timeout) == WAIT_OBJECT_0; }
    // Signalled now? Consumes the signal of an auto-reset event.
    BOOL Check() { return Wait(0); }

protected:
    HANDLE m_hEvent;
};
