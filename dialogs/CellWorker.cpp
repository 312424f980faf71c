#include "CellWorker.h"

#include "ErrorReport.h"

#include <set>

CellWorker::~CellWorker()
{
    Stop();
}

void CellWorker::Notify(HWND window, UINT message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hWindow = window;
    m_nMessage = message;
}

void CellWorker::Want(const std::vector<int>& items, const MakeJob& make)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_bStop)
        return;
    std::set<int> taken;
    for (const auto& job : m_finished)
        taken.insert(job->item);
    if (m_bRunning)
        taken.insert(m_nRunningItem);
    std::deque<std::unique_ptr<CellJob>> queue;
    for (int item : items)
    {
        if (!taken.insert(item).second)
            continue;
        auto queued = m_queue.end();
        for (auto it = m_queue.begin(); it != m_queue.end(); ++it)
            if (*it && (*it)->item == item)
            {
                queued = it;
                break;
            }
        std::unique_ptr<CellJob> job = queued != m_queue.end() ? std::move(*queued) : make(item);
        if (!job)
            continue;
        job->item = item;
        queue.push_back(std::move(job));
    }
    // What is left of the old queue is no longer wanted.
    m_queue.swap(queue);
    const bool start = !m_thread.joinable() && !m_queue.empty();
    lock.unlock();
    queue.clear();
    if (start)
        m_thread = std::thread(&CellWorker::Loop, this);
    m_wake.notify_one();
}

void CellWorker::Reset(bool waitForRunning)
{
    std::deque<std::unique_ptr<CellJob>> queue;
    std::vector<std::unique_ptr<CellJob>> finished;
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_nGeneration;
    queue.swap(m_queue);
    finished.swap(m_finished);
    m_bPosted = false;
    if (waitForRunning)
        m_idle.wait(lock, [&] { return !m_bRunning; });
}

std::vector<std::unique_ptr<CellJob>> CellWorker::TakeFinished()
{
    std::vector<std::unique_ptr<CellJob>> finished;
    std::lock_guard<std::mutex> lock(m_mutex);
    finished.swap(m_finished);
    m_bPosted = false;
    return finished;
}

void CellWorker::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
        ++m_nGeneration;
        m_queue.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_finished.clear();
    m_bPosted = false;
    m_bStop = false;
}

bool CellWorker::IsIdle() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.empty() && !m_bRunning;
}

bool CellWorker::IsThreadRunning() const
{
    return m_thread.joinable();
}

std::vector<int> CellWorker::Queued() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<int> items;
    for (const auto& job : m_queue)
        items.push_back(job->item);
    return items;
}

void CellWorker::LimitJobsForTest(int jobs)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_nJobsAllowed = jobs;
    }
    m_wake.notify_all();
}

void CellWorker::Loop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_wake.wait(lock, [&] { return m_bStop || (!m_queue.empty() && m_nJobsAllowed != 0); });
        if (m_bStop)
            break;
        if (m_nJobsAllowed > 0)
            --m_nJobsAllowed;
        std::unique_ptr<CellJob> job = std::move(m_queue.front());
        m_queue.pop_front();
        const unsigned generation = m_nGeneration;
        m_nRunningItem = job->item;
        m_bRunning = true;
        lock.unlock();
        try
        {
            job->Run();
        }
        catch (...)
        {
            // A job that threw made nothing; the cell stays as it is.
            WriteErrorLogLine("cell picture: a job failed");
            job.reset();
        }
        lock.lock();
        m_bRunning = false;
        m_nRunningItem = -1;
        if (job && generation == m_nGeneration && !m_bStop)
        {
            m_finished.push_back(std::move(job));
            if (!m_bPosted && m_hWindow != NULL)
                m_bPosted = ::PostMessageA(m_hWindow, m_nMessage, 0, 0) != FALSE;
        }
        else if (job)
        {
            // Results nobody will take are let go outside the lock.
            lock.unlock();
            job.reset();
            lock.lock();
        }
        m_idle.notify_all();
    }
}
