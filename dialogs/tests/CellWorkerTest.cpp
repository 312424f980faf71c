// The cell pictures' worker thread with jobs that wait for the test: the
// wanted order, a new wish dropping what it no longer asks for, a reset
// discarding the running job's result, the window told by one posted
// message, and a stop that waits for the running job and leaves no thread.
#include "CellWorker.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

const UINT kReady = WM_APP + 7;

struct Log
{
    std::mutex mutex;
    std::vector<int> ran;
    HANDLE gate = CreateEventA(NULL, TRUE, FALSE, NULL);    // the gated job may end
    HANDLE started = CreateEventA(NULL, TRUE, FALSE, NULL); // the gated job has begun
    int gated = -1;
    ~Log()
    {
        CloseHandle(gate);
        CloseHandle(started);
    }
    std::vector<int> Ran()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return ran;
    }
};

class LoggedJob : public CellJob
{
public:
    explicit LoggedJob(Log& log) : m_log(log) {}
    void Run() override
    {
        if (item == m_log.gated)
        {
            SetEvent(m_log.started);
            WaitForSingleObject(m_log.gate, 20000);
        }
        std::lock_guard<std::mutex> lock(m_log.mutex);
        m_log.ran.push_back(item);
    }

private:
    Log& m_log;
};

int gnReadyMessages = 0;

LRESULT CALLBACK ReadyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kReady)
        ++gnReadyMessages;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

class CellWorkerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ReadyProc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "VxCellWorkerTest";
        RegisterClassA(&wc);
        m_window = CreateWindowA("VxCellWorkerTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
        gnReadyMessages = 0;
        m_worker.Notify(m_window, kReady);
    }
    void TearDown() override
    {
        SetEvent(m_log.gate);
        m_worker.Stop();
        DestroyWindow(m_window);
    }
    void Want(const std::vector<int>& items)
    {
        m_worker.Want(items, [&](int) { return std::make_unique<LoggedJob>(m_log); });
    }
    std::vector<int> Taken()
    {
        std::vector<int> items;
        for (auto& job : m_worker.TakeFinished())
            items.push_back(job->item);
        return items;
    }
    bool Idle()
    {
        return PumpMessagesUntil([&] { return m_worker.IsIdle(); }, kStateWaitMs, "the cell worker to be idle");
    }

    Log m_log;
    CellWorker m_worker;
    HWND m_window = NULL;
};

TEST_F(CellWorkerTest, WantedItemsRunInOrderAndANewWishDropsWhatItNoLongerAsksFor)
{
    m_log.gated = 0;
    Want({0, 1, 2, 3});
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_log.started, 120000));
    // Scrolled on while item 0 runs: 2 is still wanted, 1 and 3 are not; the
    // running item and a repeat are not queued twice.
    Want({10, 11, 2, 0, 10});
    EXPECT_EQ((std::vector<int>{10, 11, 2}), m_worker.Queued());
    SetEvent(m_log.gate);
    ASSERT_TRUE(Idle());
    EXPECT_EQ((std::vector<int>{0, 10, 11, 2}), m_log.Ran());
    EXPECT_TRUE(PumpMessagesUntil([] { return gnReadyMessages > 0; }, 60000));
    EXPECT_EQ((std::vector<int>{0, 10, 11, 2}), Taken());
    // Taken items may be asked for again.
    Want({10});
    ASSERT_TRUE(Idle());
    EXPECT_EQ((std::vector<int>{10}), Taken());
}

TEST_F(CellWorkerTest, AResetDropsTheRunningJobsResultAndAStopLeavesNoThread)
{
    m_log.gated = 0;
    Want({0, 1});
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_log.started, 120000));
    m_worker.Reset();
    EXPECT_TRUE(m_worker.Queued().empty());
    SetEvent(m_log.gate);
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(Taken().empty()) << "a result of before the reset";
    EXPECT_EQ(std::vector<int>{0}, m_log.Ran());

    // A stop while a job runs waits for it, keeps no result and no thread.
    ResetEvent(m_log.gate);
    ResetEvent(m_log.started);
    m_log.gated = 5;
    Want({5, 6});
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_log.started, 120000));
    std::thread opener([&] {
        Sleep(100);
        SetEvent(m_log.gate);
    });
    m_worker.Stop();
    opener.join();
    EXPECT_FALSE(m_worker.IsThreadRunning());
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ((std::vector<int>{0, 5}), m_log.Ran()) << "item 6 was dropped";

    // A later wish starts the worker again.
    Want({7});
    ASSERT_TRUE(Idle());
    EXPECT_EQ(std::vector<int>{7}, Taken());
}

} // namespace
