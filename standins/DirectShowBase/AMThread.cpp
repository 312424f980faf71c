#include "AMThread.h"

#include <objbase.h>

CAMThread::CAMThread(HRESULT* phr) : m_EventSend(TRUE, phr), m_EventComplete(FALSE, phr) {}

CAMThread::~CAMThread()
{
    Close();
}

BOOL CAMThread::Create()
{
    CAutoLock lock(&m_AccessLock);
    if (ThreadExists())
        return FALSE;
    DWORD id = 0;
    m_hThread = CreateThread(nullptr, 0, InitialThreadProc, this, 0, &id);
    return m_hThread != nullptr;
}

DWORD WINAPI CAMThread::InitialThreadProc(LPVOID param)
{
    // Streaming threads call COM (allocators, the graph's event sink).
    HRESULT hrInit = CoInitializeEx(nullptr, COINIT_DISABLE_OLE1DDE);
    DWORD result = 1;
    try
    {
        result = static_cast<CAMThread*>(param)->ThreadProc();
    }
    catch (...)
    {
        // No exception may leave a thread procedure.
        result = 1;
    }
    if (SUCCEEDED(hrInit))
        CoUninitialize();
    return result;
}

DWORD CAMThread::CallWorker(DWORD param)
{
    CAutoLock lock(&m_AccessLock);
    if (!ThreadExists())
        return static_cast<DWORD>(E_FAIL);
    m_dwParam = param;
    m_EventSend.Set();
    // The worker may end without answering (it failed to start up): its
    // handle is waited on too, so the owner is never left hanging.
    HANDLE handles[2] = {m_EventComplete, m_hThread};
    if (WaitForMultipleObjects(2, handles, FALSE, INFINITE) != WAIT_OBJECT_0)
    {
        m_EventSend.Reset();
        return static_cast<DWORD>(E_FAIL);
    }
    return m_dwReturnVal;
}

void CAMThread::Close()
{
    HANDLE thread = InterlockedExchangePointer(&m_hThread, nullptr);
    if (thread)
    {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
}

DWORD CAMThread::GetRequest()
{
    m_EventSend.Wait();
    return m_dwParam;
}

BOOL CAMThread::CheckRequest(DWORD* param)
{
    if (WaitForSingleObject(m_EventSend, 0) != WAIT_OBJECT_0)
        return FALSE;
    if (param)
        *param = m_dwParam;
    return TRUE;
}

void CAMThread::Reply(DWORD result)
{
    m_dwReturnVal = result;
    // Reset before signalling: the owner's next command may follow at once.
    m_EventSend.Reset();
    m_EventComplete.Set();
}
