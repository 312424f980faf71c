// The loop-back sound source filter with its control interface. Its stream
// is not built yet: creating the filter fails as it does where loop-back
// capture cannot be set up, and the recorder reports a missing device.
#pragma once

#include "FilterInterfaces.h"

#include <streams.h>

class CCoreAudioFilter : public CSource, public IFilterAudio
{
public:
    CCoreAudioFilter(LPUNKNOWN outer, HRESULT* phr);

    static CUnknown* CALLBACK CreateInstance(LPUNKNOWN outer, HRESULT* phr);

    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // IFilterAudio: the loop-back stream's log; nothing to log to yet.
    STDMETHODIMP SetLog(int level, const wchar_t* path) override;

private:
    CCritSec m_interfaceLock;
};
