// The loop-back filter's output pin "CoreAudio Capture Stream" and its
// streaming thread: what the output device plays, as 16-bit stereo PCM at the
// rate the recorder asks for, in samples whose times follow on from each
// other whatever the graph's clock does.
#pragma once

// The kit's headers go first: the sound headers after them agree with it.
#include <streams.h>

#include "FilterLog.h"
#include "LoopbackClient.h"

#include <vector>

class CCoreAudioFilter;

class CCoreAudioStream : public CSourceStream, public IAMStreamConfig
{
public:
    // Sets the loop-back client up on the calling thread; Valid() tells
    // whether that worked. device: as for CLoopbackClient.
    CCoreAudioStream(HRESULT* phr, CCoreAudioFilter* filter, IMMDevice* device);
    ~CCoreAudioStream() override;

    bool Valid() const { return m_valid; }
    // The stream's and the client's logs take the level and the path.
    HRESULT SetLogs(int level, const wchar_t* path);
    CFilterLog& Log() { return m_log; }
    CLoopbackClient* Client() { return m_client; }

    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    HRESULT GetMediaType(CMediaType* type) override;
    using CSourceStream::GetMediaType;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
    HRESULT Active() override;
    HRESULT CompleteConnect(IPin* receivePin) override;
    HRESULT OnThreadCreate() override;
    HRESULT OnThreadStartPlay() override;
    HRESULT OnThreadDestroy() override;
    HRESULT FillBuffer(IMediaSample* sample) override;

    // The filter leaves the running state: the streaming thread hands on
    // the sound it gathered in the run before the graph goes on to stop the
    // filters downstream. EndRun, called once the state is no longer
    // running, returns the ask to wait for; AwaitRunEnd returns once the
    // thread handed everything on, stopped streaming, or the time is up.
    LONG EndRun();
    void AwaitRunEnd(LONG ask, DWORD timeoutMs);

    // IAMStreamConfig: one capability, the format the recorder sets before
    // it connects the pin.
    STDMETHODIMP SetFormat(AM_MEDIA_TYPE* type) override;
    STDMETHODIMP GetFormat(AM_MEDIA_TYPE** type) override;
    STDMETHODIMP GetNumberOfCapabilities(int* count, int* size) override;
    STDMETHODIMP GetStreamCaps(int index, AM_MEDIA_TYPE** type, BYTE* caps) override;

protected:
    HRESULT DoBufferProcessingLoop() override;

private:
    HRESULT BuildMediaType(CMediaType* type);
    const WAVEFORMATEX* ConnectedFormat() const;
    // Appends the first two channels of the input frame at the read offset;
    // a mono frame is written to both.
    void TakeFrame(BYTE* target, const WAVEFORMATEX& in);
    bool ShouldStopFilling();
    HRESULT StreamSamples();
    void AnswerRunEnd();

    CCoreAudioFilter* m_pAudio;
    WAVEFORMATEX m_format;
    bool m_valid = false;
    CLoopbackClient* m_client = nullptr;
    std::vector<BYTE> m_scratch;
    size_t m_pending = 0;
    size_t m_readOffset = 0;
    bool m_firstSample = true;
    REFERENCE_TIME m_lastEnd = 0;
    volatile LONG m_streaming = 0;
    volatile LONG m_runEndsAsked = 0;
    volatile LONG m_runEndsDone = 0;
    HANDLE m_runEndDone = nullptr;
    CCritSec m_sharedState;
    CFilterLog m_log;
};
