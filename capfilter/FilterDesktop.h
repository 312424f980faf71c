// The desktop video source filter with its control interface.
#pragma once

#include "DesktopStream.h"

class CFilterDesktop : public CSource, public IFilterDesktop
{
public:
    CFilterDesktop(LPUNKNOWN outer, HRESULT* phr);

    static CUnknown* CALLBACK CreateInstance(LPUNKNOWN outer, HRESULT* phr);

    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // IFilterDesktop, each under the filter's interface lock.
    STDMETHODIMP SetParams(const DWORD* block, const RECT* rectangle) override;
    STDMETHODIMP SetLog(int level, const wchar_t* path) override;
    STDMETHODIMP SetOrigin(const POINT* point) override;

    // Read by the streaming loop without the state lock, which a stopping
    // graph holds while it waits for the loop to end. The clock and start
    // time change only while the stream does not run.
    HRESULT LoopStreamTime(REFERENCE_TIME* now);
    FILTER_STATE LoopState() const { return m_State; }
    using CBaseFilter::NotifyEvent;

    CDesktopStream* Stream() { return m_stream; }

protected:
    // For filters of tests that bring a stream of their own.
    struct NoStream
    {
    };
    CFilterDesktop(LPUNKNOWN outer, HRESULT* phr, NoStream);
    void AdoptStream(CDesktopStream* stream) { m_stream = stream; }

private:
    CCritSec m_interfaceLock;
    CDesktopStream* m_stream = nullptr; // owned as a pin of the source
};
