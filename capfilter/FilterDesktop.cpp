#include "FilterDesktop.h"

#include <new>

CFilterDesktop::CFilterDesktop(LPUNKNOWN outer, HRESULT* phr, NoStream)
    : CSource(NAME("Desktop filter"), outer, CLSID_FilterDesktop, phr)
{
}

CFilterDesktop::CFilterDesktop(LPUNKNOWN outer, HRESULT* phr) : CFilterDesktop(outer, phr, NoStream())
{
    // The stream adds itself to the source's pins, which delete it.
    m_stream = new (std::nothrow) CDesktopStream(phr, this);
    if (!m_stream && phr)
        *phr = E_OUTOFMEMORY;
}

CUnknown* CALLBACK CFilterDesktop::CreateInstance(LPUNKNOWN outer, HRESULT* phr)
{
    auto* filter = new (std::nothrow) CFilterDesktop(outer, phr);
    if (!filter && phr)
        *phr = E_OUTOFMEMORY;
    return filter;
}

STDMETHODIMP CFilterDesktop::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    CheckPointer(ppv, E_POINTER);
    if (riid == IID_IFilterDesktop)
        return GetInterface(static_cast<IFilterDesktop*>(this), ppv);
    return CSource::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CFilterDesktop::SetParams(const DWORD* block, const RECT* rectangle)
{
    CheckPointer(block, E_POINTER);
    CheckPointer(rectangle, E_POINTER);
    CAutoLock lock(&m_interfaceLock);
    return m_stream ? m_stream->SetParams(block, rectangle) : E_UNEXPECTED;
}

STDMETHODIMP CFilterDesktop::SetLog(int level, const wchar_t* path)
{
    CheckPointer(path, E_POINTER);
    CAutoLock lock(&m_interfaceLock);
    return m_stream ? m_stream->Log().SetLog(level, path) : E_UNEXPECTED;
}

STDMETHODIMP CFilterDesktop::SetOrigin(const POINT* point)
{
    CheckPointer(point, E_POINTER);
    CAutoLock lock(&m_interfaceLock);
    return m_stream ? m_stream->SetOrigin(point) : E_UNEXPECTED;
}

HRESULT CFilterDesktop::LoopStreamTime(REFERENCE_TIME* now)
{
    CheckPointer(now, E_POINTER);
    IReferenceClock* clock = m_pClock;
    if (!clock)
        return VFW_E_NO_CLOCK;
    REFERENCE_TIME time = 0;
    HRESULT hr = clock->GetTime(&time);
    if (FAILED(hr))
        return hr;
    *now = time - m_tStart.m_time;
    return S_OK;
}
