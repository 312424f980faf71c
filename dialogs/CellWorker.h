// The pictures of a grid's cells made on a thread of its own, so that the
// window that shows the grid never waits for a decode. The window says which
// items it wants, most wanted first (the visible cells); the worker takes
// them in that order, and a new wish drops what the old one asked for and
// the new one does not. Finished jobs wait for the window, which a posted
// message tells; the window takes them on its own thread. The worker holds
// no window's thread: it only posts.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// One item's work. Run is called on the worker's thread and must touch no
// window; what it makes stays in the job until the window takes it.
class CellJob
{
public:
    virtual ~CellJob() = default;
    virtual void Run() = 0;
    int item = -1;
};

class CellWorker
{
public:
    using MakeJob = std::function<std::unique_ptr<CellJob>(int item)>;

    CellWorker() = default;
    ~CellWorker();
    CellWorker(const CellWorker&) = delete;
    CellWorker& operator=(const CellWorker&) = delete;

    // message is posted to window (wParam and lParam 0) when a job has
    // finished and none was waiting to be taken.
    void Notify(HWND window, UINT message);
    // The items wanted now, most wanted first. Queued jobs of items not in
    // the list are dropped; items neither queued, running nor waiting to be
    // taken get a job from make. The thread starts on the first wish.
    void Want(const std::vector<int>& items, const MakeJob& make);
    // Everything asked for is forgotten (a new listing, a new cell size):
    // queued and unclaimed jobs are dropped and the running one's result
    // will be. With waitForRunning the call returns once no job runs.
    void Reset(bool waitForRunning = false);
    // The jobs finished since the last call, in the order they finished.
    std::vector<std::unique_ptr<CellJob>> TakeFinished();
    // Drops everything and ends the thread, waiting for a running job; a
    // later wish starts another. The owner calls it before its window goes.
    void Stop();

    // Nothing queued and nothing running.
    bool IsIdle() const;
    bool IsThreadRunning() const;
    // The items queued, in the order they will run (tests).
    std::vector<int> Queued() const;
    // Tests: at most `jobs` more jobs start (-1: no limit), so that a test
    // can keep the worker behind the window's thread and let it on in steps.
    void LimitJobsForTest(int jobs);

private:
    void Loop();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::unique_ptr<CellJob>> m_queue;
    std::vector<std::unique_ptr<CellJob>> m_finished;
    std::thread m_thread;
    HWND m_hWindow = NULL;
    UINT m_nMessage = 0;
    unsigned m_nGeneration = 0;
    int m_nRunningItem = -1;
    int m_nJobsAllowed = -1;
    bool m_bRunning = false;
    bool m_bPosted = false;
    bool m_bStop = false;
};
