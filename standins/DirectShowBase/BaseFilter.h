// The filter object: IBaseFilter with its graph, clock, state and name, and
// the pin enumerator it hands out.
#pragma once

#include "ComBase.h"
#include "RefTime.h"
#include "FilterSetup.h"
#include "Sync.h"

class CBasePin;

class CBaseFilter : public CUnknown, public IBaseFilter, public IAMovieSetup
{
public:
    CBaseFilter(DbgName name, LPUNKNOWN outer, CCritSec* lock, REFCLSID clsid);
    CBaseFilter(DbgName name, LPUNKNOWN outer, CCritSec* lock, REFCLSID clsid, HRESULT* phr);
    ~CBaseFilter() override;

    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // IPersist
    STDMETHODIMP GetClassID(CLSID* clsid) override;

    // IMediaFilter
    STDMETHODIMP Stop() override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP Run(REFERENCE_TIME start) override;
    STDMETHODIMP GetState(DWORD msecs, FILTER_STATE* state) override;
    STDMETHODIMP SetSyncSource(IReferenceClock* clock) override;
    STDMETHODIMP GetSyncSource(IReferenceClock** clock) override;

    // IBaseFilter
    STDMETHODIMP EnumPins(IEnumPins** pins) override;
    STDMETHODIMP FindPin(LPCWSTR id, IPin** pin) override;
    STDMETHODIMP QueryFilterInfo(FILTER_INFO* info) override;
    STDMETHODIMP JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
    STDMETHODIMP QueryVendorInfo(LPWSTR* info) override;

    // IAMovieSetup: registers the filter with the set-up data it returns.
    STDMETHODIMP Register() override;
    STDMETHODIMP Unregister() override;
    virtual const AMOVIESETUP_FILTER* GetSetupData() { return nullptr; }

    virtual int GetPinCount() = 0;
    // The pin at a position, without a reference added; null past the end.
    virtual CBasePin* GetPin(int n) = 0;

    // Stream time: the clock's time less the start time while running; it
    // stands still while paused and is 0 before the first run.
    virtual HRESULT StreamTime(CRefTime& streamTime);
    // Sends an event to the graph's event sink; E_NOTIMPL outside a graph.
    HRESULT NotifyEvent(long code, LONG_PTR param1, LONG_PTR param2);

    BOOL IsActive();
    BOOL IsStopped() { return m_State == State_Stopped; }
    IFilterGraph* GetFilterGraph() { return m_pGraph; }
    LPCWSTR Name() const { return m_pName; }
    HRESULT ReconnectPin(IPin* pin, const AM_MEDIA_TYPE* type);

    virtual LONG GetPinVersion() { return m_PinVersion; }
    void IncrementPinVersion() { InterlockedIncrement(&m_PinVersion); }

protected:
    FILTER_STATE m_State = State_Stopped;
    IReferenceClock* m_pClock = nullptr; // held
    CRefTime m_tStart;                   // stream time origin, from Run
    CLSID m_clsid;
    CCritSec* m_pLock; // the filter's state lock
    WCHAR* m_pName = nullptr;
    IFilterGraph* m_pGraph = nullptr;   // not held: the graph holds us
    IMediaEventSink* m_pSink = nullptr; // not held, the graph's own
    volatile LONG m_PinVersion = 1;

private:
    CRefTime m_tPaused; // stream time when the last run was paused
};

class CEnumPins : public IEnumPins
{
public:
    CEnumPins(CBaseFilter* filter, CEnumPins* from);
    virtual ~CEnumPins();

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP Next(ULONG count, IPin** pins, ULONG* fetched) override;
    STDMETHODIMP Skip(ULONG count) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP Clone(IEnumPins** pins) override;

private:
    BOOL OutOfSync() { return m_Version != m_pFilter->GetPinVersion(); }
    volatile LONG m_cRef = 1;
    CBaseFilter* m_pFilter; // held
    int m_Position = 0;
    int m_PinCount = 0;
    LONG m_Version = 0;
};
