#include "ScreenReadTurns.h"

namespace {

// Per thread: the hooks, the mutex they take, and how deep the nested
// WM_SETCURSOR calls are (a child's default handling asks its parent).
thread_local HHOOK tBefore = NULL;
thread_local HHOOK tAfter = NULL;
thread_local HANDLE tMutex = NULL;
thread_local int tDepth = 0;

LRESULT CALLBACK BeforeCall(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(lParam)->message == WM_SETCURSOR && tMutex != NULL)
    {
        // A mutex left by a reading thread that ended is ours all the same.
        DWORD waited = WaitForSingleObject(tMutex, INFINITE);
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
            ++tDepth;
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}

LRESULT CALLBACK AfterCall(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && reinterpret_cast<const CWPRETSTRUCT*>(lParam)->message == WM_SETCURSOR && tDepth > 0)
    {
        --tDepth;
        ReleaseMutex(tMutex);
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}

} // namespace

HANDLE OpenScreenReadTurns()
{
    wchar_t name[64];
    wsprintfW(name, L"Local\\VxScreenReadTurn.%lu", GetCurrentProcessId());
    return CreateMutexW(NULL, FALSE, name);
}

CScreenReadTurn::CScreenReadTurn(HANDLE turns) : m_mutex(turns)
{
    if (m_mutex == NULL)
        return;
    DWORD waited = WaitForSingleObject(m_mutex, INFINITE);
    m_held = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

CScreenReadTurn::~CScreenReadTurn()
{
    if (m_held)
        ReleaseMutex(m_mutex);
}

bool BeginCursorTurns()
{
    if (tBefore != NULL)
        return true;
    tMutex = OpenScreenReadTurns();
    if (tMutex == NULL)
        return false;
    tBefore = SetWindowsHookExW(WH_CALLWNDPROC, BeforeCall, NULL, GetCurrentThreadId());
    tAfter = SetWindowsHookExW(WH_CALLWNDPROCRET, AfterCall, NULL, GetCurrentThreadId());
    if (tBefore != NULL && tAfter != NULL)
        return true;
    EndCursorTurns();
    return false;
}

void EndCursorTurns()
{
    if (tBefore != NULL)
        UnhookWindowsHookEx(tBefore);
    if (tAfter != NULL)
        UnhookWindowsHookEx(tAfter);
    tBefore = tAfter = NULL;
    while (tDepth > 0)
    {
        --tDepth;
        ReleaseMutex(tMutex);
    }
    if (tMutex != NULL)
        CloseHandle(tMutex);
    tMutex = NULL;
}
