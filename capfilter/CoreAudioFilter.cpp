#include "CoreAudioFilter.h"

#include <new>

namespace {

// Handing on a part-filled sample takes a delivery downstream; a stuck
// downstream filter must not hold the graph's state change for long.
const DWORD kRunEndWaitMs = 1000;

} // namespace

CCoreAudioFilter::CCoreAudioFilter(LPUNKNOWN outer, HRESULT* phr, IMMDevice* device)
    : CSource(NAME("Loop-back filter"), outer, CLSID_CoreAudioFilter, phr)
{
    // The stream adds itself to the source's pins, which delete it.
    m_stream = new (std::nothrow) CCoreAudioStream(phr, this, device);
    // Without a working loop-back client the filter must not be handed out.
    if ((!m_stream || !m_stream->Valid()) && phr)
        *phr = E_OUTOFMEMORY;
}

CUnknown* CALLBACK CCoreAudioFilter::CreateInstance(LPUNKNOWN outer, HRESULT* phr)
{
    auto* filter = new (std::nothrow) CCoreAudioFilter(outer, phr);
    if (!filter && phr)
        *phr = E_OUTOFMEMORY;
    return filter;
}

STDMETHODIMP CCoreAudioFilter::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    CheckPointer(ppv, E_POINTER);
    if (riid == IID_IFilterAudio)
        return GetInterface(static_cast<IFilterAudio*>(this), ppv);
    return CSource::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CCoreAudioFilter::SetLog(int level, const wchar_t* path)
{
    CheckPointer(path, E_POINTER);
    CAutoLock lock(&m_interfaceLock);
    return m_stream ? m_stream->SetLogs(level, path) : E_UNEXPECTED;
}

STDMETHODIMP CCoreAudioFilter::Pause()
{
    LONG ask = 0;
    bool wasRunning;
    HRESULT hr;
    {
        CAutoLock lock(pStateLock());
        wasRunning = m_State == State_Running;
        hr = CSource::Pause();
        if (SUCCEEDED(hr) && wasRunning && m_stream)
            ask = m_stream->EndRun();
    }
    // Not under the state lock: the delivery may call back into the filter.
    if (SUCCEEDED(hr) && wasRunning && m_stream)
        m_stream->AwaitRunEnd(ask, kRunEndWaitMs);
    return hr;
}

STDMETHODIMP CCoreAudioFilter::Stop()
{
    bool running;
    {
        CAutoLock lock(pStateLock());
        running = m_State == State_Running;
    }
    if (running)
        Pause();
    return CSource::Stop();
}
