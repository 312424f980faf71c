#include "CaptureSink.h"

#include "WaitUntil.h"

#include <algorithm>
#include <chrono>

CCaptureSinkPin::CCaptureSinkPin(CCaptureSink* filter, CCritSec* lock, HRESULT* phr)
    : CBaseInputPin(NAME("Capture sink pin"), filter, lock, phr, L"In"), m_sink(filter)
{
}

HRESULT CCaptureSinkPin::CheckMediaType(const CMediaType* type)
{
    if (*type->Type() != MEDIATYPE_Video || *type->Subtype() != MEDIASUBTYPE_RGB32 ||
        *type->FormatType() != FORMAT_VideoInfo || type->FormatLength() < sizeof(VIDEOINFOHEADER))
        return VFW_E_TYPE_NOT_ACCEPTED;
    return S_OK;
}

STDMETHODIMP CCaptureSinkPin::Receive(IMediaSample* sample)
{
    HRESULT hr = CBaseInputPin::Receive(sample);
    if (hr != S_OK)
        return hr;
    SinkSample got;
    got.start = m_SampleProps.tStart;
    got.stop = m_SampleProps.tStop;
    got.flags = m_SampleProps.dwSampleFlags;
    got.length = m_SampleProps.lActual;
    std::lock_guard<std::mutex> lock(m_sink->m_record);
    if (m_sink->keepFrames && m_SampleProps.pbBuffer && got.length > 0)
        m_sink->m_lastFrame.assign(m_SampleProps.pbBuffer, m_SampleProps.pbBuffer + got.length);
    m_sink->m_samples.push_back(got);
    if (m_sink->holdMs)
    {
        sample->AddRef();
        m_sink->m_held.push_back(sample);
        m_sink->m_heldChanged.notify_all();
    }
    return S_OK;
}

STDMETHODIMP CCaptureSinkPin::NotifyAllocator(IMemAllocator* allocator, BOOL readOnly)
{
    if (m_sink->ownAllocator)
    {
        IMemAllocator* own = nullptr;
        HRESULT hr = GetAllocator(&own);
        if (FAILED(hr))
            return hr;
        own->Release();
        if (allocator != own)
            return VFW_E_NO_ALLOCATOR;
    }
    return CBaseInputPin::NotifyAllocator(allocator, readOnly);
}

HRESULT CCaptureSinkPin::Inactive()
{
    // A stopping graph gets its samples back, as from a renderer.
    m_sink->ReleaseHeld();
    return CBaseInputPin::Inactive();
}

CCaptureSink::CCaptureSink(bool keep, DWORD hold, bool own)
    : CBaseFilter(NAME("Capture sink"), nullptr, &m_lock, GUID_NULL), keepFrames(keep), holdMs(hold), ownAllocator(own)
{
    HRESULT hr = S_OK;
    m_pin = new CCaptureSinkPin(this, &m_lock, &hr);
    if (holdMs)
        m_releaser = std::thread([this] { ReleaseLoop(); });
}

CCaptureSink::~CCaptureSink()
{
    {
        std::lock_guard<std::mutex> lock(m_record);
        m_ending = true;
        m_heldChanged.notify_all();
    }
    if (m_releaser.joinable())
        m_releaser.join();
    ReleaseHeld();
    delete m_pin;
}

void CCaptureSink::ReleaseLoop()
{
    using Clock = std::chrono::steady_clock;
    std::unique_lock<std::mutex> lock(m_record);
    Clock::time_point next = Clock::now();
    while (!m_ending)
    {
        if (m_held.empty())
        {
            m_heldChanged.wait(lock);
            // A sample that finds none before it is held its whole time.
            next = std::max(next, Clock::now() + std::chrono::milliseconds(holdMs));
            continue;
        }
        if (Clock::now() < next)
        {
            m_heldChanged.wait_until(lock, next);
            continue;
        }
        IMediaSample* sample = m_held.front();
        m_held.pop_front();
        sample->Release();
        next = Clock::now() + std::chrono::milliseconds(holdMs);
    }
}

void CCaptureSink::ReleaseHeld()
{
    std::deque<IMediaSample*> held;
    {
        std::lock_guard<std::mutex> lock(m_record);
        held.swap(m_held);
    }
    for (IMediaSample* sample : held)
        sample->Release();
}

std::vector<SinkSample> CCaptureSink::Samples()
{
    std::lock_guard<std::mutex> lock(m_record);
    return m_samples;
}

size_t CCaptureSink::Count()
{
    std::lock_guard<std::mutex> lock(m_record);
    return m_samples.size();
}

std::vector<BYTE> CCaptureSink::LastFrame()
{
    std::lock_guard<std::mutex> lock(m_record);
    return m_lastFrame;
}

bool CCaptureSink::WaitForSamples(size_t count, DWORD timeoutMs)
{
    return WaitUntil(
        "the sink's samples",
        [&] {
            if (Count() >= count)
                return true;
            PumpMessages(2);
            return Count() >= count;
        },
        timeoutMs);
}

void PumpMessages(DWORD milliseconds)
{
    const ULONGLONG until = GetTickCount64() + milliseconds;
    do
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    } while (GetTickCount64() < until);
}
