#include "CoreAudioFilter.h"

#include <new>

CCoreAudioFilter::CCoreAudioFilter(LPUNKNOWN outer, HRESULT* phr)
    : CSource(NAME("Loop-back filter"), outer, CLSID_CoreAudioFilter, phr)
{
    // Without a loop-back client the filter must not be handed out.
    if (phr)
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

STDMETHODIMP CCoreAudioFilter::SetLog(int, const wchar_t* path)
{
    CheckPointer(path, E_POINTER);
    CAutoLock lock(&m_interfaceLock);
    return E_NOTIMPL;
}
