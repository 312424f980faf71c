// The program's second thread: the command executor makes one for the
// periodic saving of the board as pictures (mode 1) and one for the replay of
// the page's strokes (mode 3). The worker loops until its stop event is
// signalled; deleting the object stops the loop and waits for the thread.
//
// The worker never touches the page data itself: what reads or draws pages
// runs on the board's thread between its messages (RunOnBoardThread), and
// the replay draws from a copy of the page's strokes of its own, so a page
// turn, a clear or a document load cannot free what the worker is using.
#pragma once

#include <windows.h>

#include <vector>

class CInkStroke;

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

    // Returns at once when called on the worker itself. On the board's
    // thread it carries out the board jobs the worker waits for meanwhile.
    virtual void WaitForExit();
    virtual void SignalStop();
    virtual void Run();

    int GetMode() const { return m_nMode; }
    int GetInterval() const { return m_nInterval; }
    HWND GetOwner() const { return m_hOwner; }
    bool IsRunning() const;

private:
    static DWORD WINAPI ThreadProc(LPVOID object);
    bool StopSignalled() const;
    // Waits up to ms for the stop event; true when it came (the event is
    // set again, so that the loop's own test sees it too).
    bool WaitForStop(DWORD ms) const;
    void AutoSaveStep();
    void StrokePlayStep();
    // The wait of the periodic save until the interval has passed since
    // passStart, a second at a time.
    void WaitRestOfInterval(DWORD passStart);
    // Board-thread jobs of the replay.
    static void TakeReplayCopy(void* self);
    static void DrawNextReplayStroke(void* self);
    void DropReplayCopy();
    void PostStop() const;

    HANDLE m_hStopEvent = NULL;
    DWORD m_dwThreadId = 0;
    int m_nMode;
    HANDLE m_hThread = NULL;
    int m_nInterval;
    HWND m_hOwner;
    bool m_bFirstStep = true;
    // Set while this worker is being deleted; the waits between saves look
    // at it. One flag per worker: the end of the replay must not cut the
    // periodic save's waits short.
    volatile LONG m_lStopRequested = 0;

    // The replay's own copy of the page's strokes, made and freed on the
    // board's thread, and how far it has got.
    std::vector<CInkStroke*> m_replay;
    size_t m_nReplayNext = 0;
    bool m_bReplayPageEmpty = false;
    bool m_bReplayDrew = false;
};

// The board's busy marks that hold off a periodic save: a drag or a stroke
// under way, a command running, a pending paint, pages being exported.
bool AutoSaveHeldOff();
