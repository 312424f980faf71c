#include "CoreAudioFilter.h"

#include <new>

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
