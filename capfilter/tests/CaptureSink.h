// A renderer-less sink for the desktop filter's frames: it records each
// sample's times and flags and, when asked, keeps the last frame's bytes;
// otherwise it discards them (the benchmark's sink). A slow sink holds the
// samples it took and lets them go one at a time, as a writer that falls
// behind does.
#pragma once

#include <streams.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

struct SinkSample
{
    REFERENCE_TIME start = 0;
    REFERENCE_TIME stop = 0;
    DWORD flags = 0;
    long length = 0;
};

class CCaptureSink;

class CCaptureSinkPin : public CBaseInputPin
{
public:
    CCaptureSinkPin(CCaptureSink* filter, CCritSec* lock, HRESULT* phr);
    HRESULT CheckMediaType(const CMediaType* type) override;
    STDMETHODIMP Receive(IMediaSample* sample) override;
    HRESULT Inactive() override;
    // A sink that insists on its own allocator refuses any other.
    STDMETHODIMP NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) override;

private:
    CCaptureSink* m_sink;
};

class CCaptureSink : public CBaseFilter
{
public:
    // holdMs > 0: each sample is let go holdMs after the one before it.
    // ownAllocator: the sink takes samples only from its own allocator.
    explicit CCaptureSink(bool keepFrames, DWORD holdMs = 0, bool ownAllocator = false);
    ~CCaptureSink() override;
    int GetPinCount() override { return 1; }
    CBasePin* GetPin(int n) override { return n == 0 ? m_pin : nullptr; }
    CCaptureSinkPin* Pin() { return m_pin; }

    std::vector<SinkSample> Samples();
    size_t Count();
    // The bytes of the last frame received.
    std::vector<BYTE> LastFrame();
    // Waits, pumping the calling thread's messages (the tests' windows must
    // paint meanwhile), until count samples arrived; false after the timeout
    // (by default the tests' wait for a state).
    bool WaitForSamples(size_t count, DWORD timeoutMs = 120000);

    const bool keepFrames;
    const DWORD holdMs;
    const bool ownAllocator;

private:
    friend class CCaptureSinkPin;
    void ReleaseLoop();
    void ReleaseHeld();

    std::mutex m_record;
    std::condition_variable m_heldChanged;
    std::deque<IMediaSample*> m_held; // under m_record
    bool m_ending = false;
    std::thread m_releaser;
    std::vector<SinkSample> m_samples;
    std::vector<BYTE> m_lastFrame;
    CCritSec m_lock;
    CCaptureSinkPin* m_pin;
};

// Pumps the calling thread's messages for a while.
void PumpMessages(DWORD milliseconds);
