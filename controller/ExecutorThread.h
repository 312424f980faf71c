// The program's second thread: the command executor makes one for the
// periodic saving of the board as pictures (mode 1) and one for the replay of
// the page's strokes (mode 3). The worker loops until its stop event is
// signalled; deleting the object stops the loop and waits for the thread.
#pragma once

#include <windows.h>

class CThread
{
public:
    enum
    {
        ModeAutoSave = 1,
        ModeStrokePlay = 3
    };

    // Starts the thread at once.
    CThread(HWND owner, int intervalMs, int mode);
    // Stops the loop and waits until the thread has ended.
    virtual ~CThread();
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // Returns at once when called on the worker itself.
    virtual void WaitForExit();
    virtual void SignalStop();
    virtual void Run();

    int GetMode() const { return m_nMode; }
    int GetInterval() const { return m_nInterval; }
    HWND GetOwner() const { return m_hOwner; }
    bool IsRunning() const;

    // Set while a worker is being deleted; the waits between steps look at
    // it once a second.
    static volatile LONG WorkerStopRequested;

private:
    static DWORD WINAPI ThreadProc(LPVOID object);
    bool StopSignalled() const;
    // One step of the mode.
    void Step();
    // The wait of the periodic save until the interval has passed since
    // passStart, a second at a time.
    void WaitRestOfInterval(DWORD passStart);

    HANDLE m_hStopEvent = NULL;
    DWORD m_dwThreadId = 0;
    int m_nMode;
    HANDLE m_hThread = NULL;
    int m_nInterval;
    HWND m_hOwner;
    bool m_bFirstStep = true;
};
