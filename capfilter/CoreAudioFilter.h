// The loop-back sound source filter with its control interface. It is not
// created where loop-back capture cannot be set up, and the recorder then
// reports a missing device.
#pragma once

#include "CoreAudioStream.h"
#include "FilterInterfaces.h"

class CCoreAudioFilter : public CSource, public IFilterAudio
{
public:
    // device: the endpoint to capture, null for the default output device
    // (the class factory's choice; tests hand in one of their own).
    CCoreAudioFilter(LPUNKNOWN outer, HRESULT* phr, IMMDevice* device = nullptr);

    static CUnknown* CALLBACK CreateInstance(LPUNKNOWN outer, HRESULT* phr);

    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // IFilterAudio: the path's last four characters (".txt") become
    // "a.txt"; the stream's and the loop-back client's logs take it. A path
    // shorter than four characters is refused (E_INVALIDARG).
    STDMETHODIMP SetLog(int level, const wchar_t* path) override;

    // Leaving the running state waits (a short while at the most) until the
    // stream handed on the sound gathered so far, so that the end of a
    // recording reaches the filters downstream before the graph stops them.
    // A stop straight from running pauses first.
    STDMETHODIMP Pause() override;
    STDMETHODIMP Stop() override;

    // Read by the streaming thread without the state lock, which a stopping
    // graph holds while it waits for that thread.
    FILTER_STATE LoopState() const { return m_State; }
    using CBaseFilter::NotifyEvent;

    CCoreAudioStream* Stream() { return m_stream; }

private:
    CCritSec m_interfaceLock;
    CCoreAudioStream* m_stream = nullptr; // owned as a pin of the source
};
