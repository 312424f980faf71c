#include "BaseFilter.h"
#include "BasePin.h"

#include <cwchar>
#include <new>

CBaseFilter::CBaseFilter(DbgName name, LPUNKNOWN outer, CCritSec* lock, REFCLSID clsid)
    : CUnknown(name, outer), m_clsid(clsid), m_pLock(lock)
{
}

CBaseFilter::CBaseFilter(DbgName name, LPUNKNOWN outer, CCritSec* lock, REFCLSID clsid, HRESULT*)
    : CBaseFilter(name, outer, lock, clsid)
{
}

CBaseFilter::~CBaseFilter()
{
    delete[] m_pName;
    if (m_pClock)
        m_pClock->Release();
}

STDMETHODIMP CBaseFilter::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    CheckPointer(ppv, E_POINTER);
    if (riid == IID_IBaseFilter)
        return GetInterface(static_cast<IBaseFilter*>(this), ppv);
    if (riid == IID_IMediaFilter)
        return GetInterface(static_cast<IMediaFilter*>(this), ppv);
    if (riid == IID_IPersist)
        return GetInterface(static_cast<IPersist*>(this), ppv);
    if (riid == IID_IAMovieSetup)
        return GetInterface(static_cast<IAMovieSetup*>(this), ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CBaseFilter::GetClassID(CLSID* clsid)
{
    CheckPointer(clsid, E_POINTER);
    *clsid = m_clsid;
    return S_OK;
}

STDMETHODIMP CBaseFilter::Stop()
{
    CAutoLock lock(m_pLock);
    HRESULT hr = S_OK;
    if (m_State != State_Stopped)
    {
        // Every connected pin is told, even after one failed.
        for (int i = 0, n = GetPinCount(); i < n; i++)
        {
            CBasePin* pin = GetPin(i);
            if (pin && pin->IsConnected())
            {
                HRESULT hrPin = pin->Inactive();
                if (FAILED(hrPin) && SUCCEEDED(hr))
                    hr = hrPin;
            }
        }
    }
    m_State = State_Stopped;
    m_tPaused = 0;
    return hr;
}

STDMETHODIMP CBaseFilter::Pause()
{
    CAutoLock lock(m_pLock);
    if (m_State == State_Stopped)
    {
        for (int i = 0, n = GetPinCount(); i < n; i++)
        {
            CBasePin* pin = GetPin(i);
            if (pin && pin->IsConnected())
            {
                HRESULT hr = pin->Active();
                if (FAILED(hr))
                    return hr;
            }
        }
    }
    else if (m_State == State_Running && m_pClock)
    {
        REFERENCE_TIME now = 0;
        if (SUCCEEDED(m_pClock->GetTime(&now)))
            m_tPaused = now - m_tStart;
    }
    m_State = State_Paused;
    return S_OK;
}

STDMETHODIMP CBaseFilter::Run(REFERENCE_TIME start)
{
    CAutoLock lock(m_pLock);
    m_tStart = start;
    if (m_State == State_Stopped)
    {
        HRESULT hr = Pause();
        if (FAILED(hr))
            return hr;
    }
    if (m_State != State_Running)
    {
        for (int i = 0, n = GetPinCount(); i < n; i++)
        {
            CBasePin* pin = GetPin(i);
            if (pin && pin->IsConnected())
            {
                HRESULT hr = pin->Run(start);
                if (FAILED(hr))
                    return hr;
            }
        }
    }
    m_State = State_Running;
    return S_OK;
}

STDMETHODIMP CBaseFilter::GetState(DWORD, FILTER_STATE* state)
{
    CheckPointer(state, E_POINTER);
    *state = m_State;
    return S_OK;
}

STDMETHODIMP CBaseFilter::SetSyncSource(IReferenceClock* clock)
{
    CAutoLock lock(m_pLock);
    if (clock)
        clock->AddRef();
    if (m_pClock)
        m_pClock->Release();
    m_pClock = clock;
    return S_OK;
}

STDMETHODIMP CBaseFilter::GetSyncSource(IReferenceClock** clock)
{
    CheckPointer(clock, E_POINTER);
    CAutoLock lock(m_pLock);
    if (m_pClock)
        m_pClock->AddRef();
    *clock = m_pClock;
    return S_OK;
}

HRESULT CBaseFilter::StreamTime(CRefTime& streamTime)
{
    CAutoLock lock(m_pLock);
    if (!m_pClock)
        return VFW_E_NO_CLOCK;
    if (m_State != State_Running)
    {
        streamTime = m_tPaused;
        return S_OK;
    }
    REFERENCE_TIME now = 0;
    HRESULT hr = m_pClock->GetTime(&now);
    if (FAILED(hr))
        return hr;
    streamTime = now - m_tStart;
    return S_OK;
}

HRESULT CBaseFilter::NotifyEvent(long code, LONG_PTR param1, LONG_PTR param2)
{
    IMediaEventSink* sink = m_pSink;
    if (!sink)
        return E_NOTIMPL;
    // The graph counts completions per filter.
    if (code == EC_COMPLETE)
        param2 = reinterpret_cast<LONG_PTR>(static_cast<IBaseFilter*>(this));
    return sink->Notify(code, param1, param2);
}

BOOL CBaseFilter::IsActive()
{
    CAutoLock lock(m_pLock);
    return m_State != State_Stopped;
}

STDMETHODIMP CBaseFilter::EnumPins(IEnumPins** pins)
{
    CheckPointer(pins, E_POINTER);
    *pins = new (std::nothrow) CEnumPins(this, nullptr);
    return *pins ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CBaseFilter::FindPin(LPCWSTR id, IPin** pin)
{
    CheckPointer(pin, E_POINTER);
    *pin = nullptr;
    CheckPointer(id, E_POINTER);
    CAutoLock lock(m_pLock);
    for (int i = 0, n = GetPinCount(); i < n; i++)
    {
        CBasePin* candidate = GetPin(i);
        if (candidate && candidate->Name() && wcscmp(candidate->Name(), id) == 0)
        {
            *pin = candidate;
            candidate->AddRef();
            return S_OK;
        }
    }
    return VFW_E_NOT_FOUND;
}

STDMETHODIMP CBaseFilter::QueryFilterInfo(FILTER_INFO* info)
{
    CheckPointer(info, E_POINTER);
    lstrcpynW(info->achName, m_pName ? m_pName : L"", MAX_FILTER_NAME);
    info->pGraph = m_pGraph;
    if (m_pGraph)
        m_pGraph->AddRef();
    return S_OK;
}

STDMETHODIMP CBaseFilter::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name)
{
    CAutoLock lock(m_pLock);
    m_pGraph = graph;
    m_pSink = nullptr;
    if (graph)
    {
        // Kept without a reference, as the graph pointer is: the graph
        // outlives its filters' membership.
        if (SUCCEEDED(graph->QueryInterface(IID_IMediaEventSink, reinterpret_cast<void**>(&m_pSink))))
            m_pSink->Release();
        else
            m_pSink = nullptr;
    }
    delete[] m_pName;
    m_pName = nullptr;
    if (name)
    {
        size_t length = wcslen(name) + 1;
        m_pName = new (std::nothrow) WCHAR[length];
        if (!m_pName)
            return E_OUTOFMEMORY;
        memcpy(m_pName, name, length * sizeof(WCHAR));
    }
    return S_OK;
}

STDMETHODIMP CBaseFilter::QueryVendorInfo(LPWSTR*)
{
    return E_NOTIMPL;
}

HRESULT CBaseFilter::ReconnectPin(IPin* pin, const AM_MEDIA_TYPE* type)
{
    if (!m_pGraph)
        return E_NOINTERFACE;
    IFilterGraph2* graph2 = nullptr;
    if (SUCCEEDED(m_pGraph->QueryInterface(IID_IFilterGraph2, reinterpret_cast<void**>(&graph2))))
    {
        HRESULT hr = graph2->ReconnectEx(pin, type);
        graph2->Release();
        return hr;
    }
    return m_pGraph->Reconnect(pin);
}

namespace {

HRESULT RegisterWithMapper(const AMOVIESETUP_FILTER* setup, BOOL doRegister)
{
    if (!setup)
        return S_FALSE;
    IFilterMapper2* mapper = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                                  reinterpret_cast<void**>(&mapper));
    if (FAILED(hr))
        return hr;
    hr = AMovieSetupRegisterFilter2(setup, mapper, doRegister);
    mapper->Release();
    return hr;
}

} // namespace

STDMETHODIMP CBaseFilter::Register()
{
    return RegisterWithMapper(GetSetupData(), TRUE);
}

STDMETHODIMP CBaseFilter::Unregister()
{
    return RegisterWithMapper(GetSetupData(), FALSE);
}

CEnumPins::CEnumPins(CBaseFilter* filter, CEnumPins* from) : m_pFilter(filter)
{
    m_pFilter->AddRef();
    if (from)
    {
        m_Position = from->m_Position;
        m_PinCount = from->m_PinCount;
        m_Version = from->m_Version;
    }
    else
    {
        m_PinCount = m_pFilter->GetPinCount();
        m_Version = m_pFilter->GetPinVersion();
    }
}

CEnumPins::~CEnumPins()
{
    m_pFilter->Release();
}

STDMETHODIMP CEnumPins::QueryInterface(REFIID riid, void** ppv)
{
    CheckPointer(ppv, E_POINTER);
    if (riid == IID_IUnknown || riid == IID_IEnumPins)
        return GetInterface(static_cast<IEnumPins*>(this), ppv);
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CEnumPins::AddRef()
{
    return InterlockedIncrement(&m_cRef);
}

STDMETHODIMP_(ULONG) CEnumPins::Release()
{
    LONG ref = InterlockedDecrement(&m_cRef);
    if (ref == 0)
        delete this;
    return ref;
}

STDMETHODIMP CEnumPins::Next(ULONG count, IPin** pins, ULONG* fetched)
{
    CheckPointer(pins, E_POINTER);
    if (fetched)
        *fetched = 0;
    else if (count > 1)
        return E_INVALIDARG;
    if (OutOfSync())
        return VFW_E_ENUM_OUT_OF_SYNC;
    ULONG got = 0;
    while (got < count && m_Position < m_PinCount)
    {
        CBasePin* pin = m_pFilter->GetPin(m_Position++);
        if (!pin)
            break;
        pins[got++] = pin;
        pin->AddRef();
    }
    if (fetched)
        *fetched = got;
    return got == count ? S_OK : S_FALSE;
}

STDMETHODIMP CEnumPins::Skip(ULONG count)
{
    if (OutOfSync())
        return VFW_E_ENUM_OUT_OF_SYNC;
    if (count > static_cast<ULONG>(m_PinCount - m_Position))
        return S_FALSE;
    m_Position += static_cast<int>(count);
    return S_OK;
}

STDMETHODIMP CEnumPins::Reset()
{
    m_Position = 0;
    m_PinCount = m_pFilter->GetPinCount();
    m_Version = m_pFilter->GetPinVersion();
    return S_OK;
}

STDMETHODIMP CEnumPins::Clone(IEnumPins** pins)
{
    CheckPointer(pins, E_POINTER);
    *pins = nullptr;
    if (OutOfSync())
        return VFW_E_ENUM_OUT_OF_SYNC;
    *pins = new (std::nothrow) CEnumPins(m_pFilter, this);
    return *pins ? S_OK : E_OUTOFMEMORY;
}
