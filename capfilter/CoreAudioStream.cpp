#include "CoreAudioStream.h"
#include "CoreAudioFilter.h"

#include <cstring>
#include <cwchar>
#include <new>
#include <string>

static_assert(sizeof(AUDIO_STREAM_CONFIG_CAPS) == 52, "the capability record the recorder reads");

namespace {

// Every output frame is two 16-bit channels.
const size_t kFrameBytes = 4;
// The recorder's log paths end in ".txt"; the sound filter's log sits beside
// the recorder's as "...a.txt".
const size_t kMaxLogPathChars = 1020;
const wchar_t kLogSuffix[] = L"a.txt";

WAVEFORMATEX DefaultFormat()
{
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = 44100;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = 176400;
    format.cbSize = 0;
    return format;
}

} // namespace

CCoreAudioStream::CCoreAudioStream(HRESULT* phr, CCoreAudioFilter* filter, IMMDevice* device)
    : CSourceStream(NAME("Loop-back stream"), phr, filter, L"CoreAudio Capture Stream"), m_pAudio(filter),
      m_format(DefaultFormat())
{
    m_client = new (std::nothrow) CLoopbackClient(device);
    m_runEndDone = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    m_valid = m_client && m_runEndDone && SUCCEEDED(m_client->Setup());
}

CCoreAudioStream::~CCoreAudioStream()
{
    delete m_client;
    if (m_runEndDone)
        CloseHandle(m_runEndDone);
}

HRESULT CCoreAudioStream::SetLogs(int level, const wchar_t* path)
{
    CheckPointer(path, E_POINTER);
    const size_t length = wcsnlen(path, kMaxLogPathChars + 1);
    if (length < 4 || length > kMaxLogPathChars)
        return E_INVALIDARG;
    std::wstring name(path, length - 4);
    name += kLogSuffix;
    CAutoLock lock(&m_sharedState);
    // The stream's log refuses a path it cannot hold; both keep what they had then.
    HRESULT hr = m_log.SetLog(level, name.c_str());
    if (FAILED(hr))
        return hr;
    return m_client ? m_client->Log().SetLog(level, name.c_str()) : S_OK;
}

STDMETHODIMP CCoreAudioStream::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    CheckPointer(ppv, E_POINTER);
    if (riid == IID_IAMStreamConfig)
        return GetInterface(static_cast<IAMStreamConfig*>(this), ppv);
    return CSourceStream::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT CCoreAudioStream::BuildMediaType(CMediaType* type)
{
    type->ResetFormatBuffer();
    return CreateAudioMediaType(&m_format, type, TRUE);
}

HRESULT CCoreAudioStream::GetMediaType(CMediaType* type)
{
    CheckPointer(type, E_POINTER);
    CAutoLock state(m_pFilter->pStateLock());
    return BuildMediaType(type);
}

const WAVEFORMATEX* CCoreAudioStream::ConnectedFormat() const
{
    if (*m_mt.FormatType() != FORMAT_WaveFormatEx || !m_mt.Format() || m_mt.FormatLength() < sizeof(WAVEFORMATEX))
        return nullptr;
    return reinterpret_cast<const WAVEFORMATEX*>(m_mt.Format());
}

HRESULT CCoreAudioStream::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
    CheckPointer(allocator, E_POINTER);
    CheckPointer(request, E_POINTER);
    CAutoLock state(m_pFilter->pStateLock());
    const WAVEFORMATEX* format = ConnectedFormat();
    if (!format)
        return E_UNEXPECTED;
    // Half a second of the pin's format.
    const unsigned long long bytes =
        static_cast<unsigned long long>(format->nChannels) * format->nSamplesPerSec * format->wBitsPerSample / 16;
    if (bytes < kFrameBytes || bytes > 0x10000000)
        return E_INVALIDARG;
    request->cBuffers = 1;
    request->cbBuffer = static_cast<long>(bytes);
    request->cbAlign = 4;
    request->cbPrefix = 0;
    ALLOCATOR_PROPERTIES actual = {};
    HRESULT hr = allocator->SetProperties(request, &actual);
    if (FAILED(hr))
        return hr;
    if (actual.cbBuffer < request->cbBuffer)
        return E_FAIL;
    try
    {
        m_scratch.assign(static_cast<size_t>(actual.cbBuffer), 0);
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    m_readOffset = 0;
    m_pending = 0;
    return S_OK;
}

HRESULT CCoreAudioStream::Active()
{
    CAutoLock state(m_pFilter->pStateLock());
    {
        // Before the streaming thread exists: each run starts its time line at 0.
        CAutoLock lock(&m_sharedState);
        m_firstSample = true;
        m_lastEnd = 0;
        m_pending = 0;
        m_readOffset = 0;
    }
    return CSourceStream::Active();
}

HRESULT CCoreAudioStream::CompleteConnect(IPin* receivePin)
{
    CAutoLock lock(&m_sharedState);
    return CSourceStream::CompleteConnect(receivePin);
}

HRESULT CCoreAudioStream::OnThreadCreate()
{
    return S_OK;
}

HRESULT CCoreAudioStream::OnThreadStartPlay()
{
    CAutoLock lock(&m_sharedState);
    return m_client ? m_client->Start() : E_UNEXPECTED;
}

HRESULT CCoreAudioStream::OnThreadDestroy()
{
    CAutoLock lock(&m_sharedState);
    return m_client ? m_client->Stop() : S_OK;
}

bool CCoreAudioStream::ShouldStopFilling()
{
    // A waiting command counts too: a filter stopped without a pause first
    // must not find the thread waiting for sound.
    return m_pAudio->LoopState() != State_Running || CheckRequest(nullptr);
}

void CCoreAudioStream::TakeFrame(BYTE* target, const WAVEFORMATEX& in)
{
    const BYTE* frame = m_scratch.data() + m_readOffset;
    if (in.nChannels >= 2)
    {
        memcpy(target, frame, kFrameBytes);
    }
    else
    {
        memcpy(target, frame, 2);
        memcpy(target + 2, frame, 2);
    }
}

HRESULT CCoreAudioStream::FillBuffer(IMediaSample* sample)
{
    CheckPointer(sample, E_POINTER);
    CAutoLock lock(&m_sharedState);
    BYTE* data = nullptr;
    HRESULT hr = sample->GetPointer(&data);
    if (FAILED(hr))
        return hr;
    const WAVEFORMATEX* inFormat = m_client ? m_client->MixFormat() : nullptr;
    const WAVEFORMATEX* outFormat = ConnectedFormat();
    if (!inFormat || !outFormat || outFormat->nAvgBytesPerSec == 0 || inFormat->nBlockAlign < 2)
        return E_UNEXPECTED;
    const WAVEFORMATEX in = *inFormat;
    const WAVEFORMATEX out = *outFormat;
    const long sampleSize = sample->GetSize();
    // Whole output frames only.
    const size_t size = sampleSize > 0 ? static_cast<size_t>(sampleSize) / kFrameBytes * kFrameBytes : 0;
    size_t filled = 0;
    unsigned long long accumulator = 0; // restarts with every sample
    const REFERENCE_TIME start = m_firstSample ? 0 : m_lastEnd;

    while (filled < size)
    {
        if (m_pending == 0)
        {
            // A run that ends hands on what it gathered: the sample ends
            // with the last packet read before it.
            if (ShouldStopFilling())
                break;
            if (m_client->NextPacketSize() < 1)
            {
                Sleep(1);
                continue;
            }
            m_readOffset = 0;
            UINT32 bytes = 0;
            m_client->ReadPacket(m_scratch, &bytes);
            m_pending = bytes;
            continue;
        }
        if (in.nSamplesPerSec == out.nSamplesPerSec && in.nBlockAlign == out.nBlockAlign)
        {
            const size_t count = m_pending < size - filled ? m_pending : size - filled;
            memcpy(data + filled, m_scratch.data() + m_readOffset, count);
            filled += count;
            m_pending -= count;
            m_readOffset += count;
            continue;
        }
        const bool decimate = in.nSamplesPerSec != out.nSamplesPerSec;
        while (m_pending >= in.nBlockAlign && filled < size)
        {
            bool keep = true;
            if (decimate)
            {
                // Drops frames evenly, so out of in.rate frames out.rate are kept.
                accumulator += out.nSamplesPerSec;
                keep = accumulator >= in.nSamplesPerSec;
                if (keep)
                    accumulator -= in.nSamplesPerSec;
            }
            if (keep)
            {
                TakeFrame(data + filled, in);
                filled += kFrameBytes;
            }
            m_readOffset += in.nBlockAlign;
            m_pending -= in.nBlockAlign;
        }
        // A piece smaller than a frame cannot be used.
        if (m_pending < in.nBlockAlign)
            m_pending = 0;
    }

    hr = sample->SetActualDataLength(static_cast<long>(filled));
    if (FAILED(hr) || filled == 0)
        return hr; // an empty sample is not delivered
    REFERENCE_TIME end = start + static_cast<REFERENCE_TIME>(filled) * UNITS / out.nAvgBytesPerSec;
    REFERENCE_TIME begin = start;
    hr = sample->SetTime(&begin, &end);
    if (SUCCEEDED(hr))
        hr = sample->SetPreroll(FALSE);
    if (SUCCEEDED(hr))
        hr = sample->SetMediaType(nullptr);
    if (SUCCEEDED(hr))
        hr = sample->SetDiscontinuity(m_firstSample ? TRUE : FALSE);
    if (SUCCEEDED(hr))
        hr = sample->SetSyncPoint(TRUE);
    if (FAILED(hr))
        return hr;
    m_lastEnd = end;
    m_firstSample = false;
    return S_OK;
}

LONG CCoreAudioStream::EndRun()
{
    return InterlockedIncrement(&m_runEndsAsked);
}

void CCoreAudioStream::AwaitRunEnd(LONG ask, DWORD timeoutMs)
{
    const ULONGLONG until = GetTickCount64() + timeoutMs;
    while (m_streaming && m_runEndsDone - ask < 0 && GetTickCount64() < until)
        WaitForSingleObject(m_runEndDone, 10);
}

void CCoreAudioStream::AnswerRunEnd()
{
    InterlockedExchange(&m_runEndsDone, m_runEndsAsked);
    SetEvent(m_runEndDone);
}

HRESULT CCoreAudioStream::DoBufferProcessingLoop()
{
    InterlockedExchange(&m_streaming, 1);
    const HRESULT hr = StreamSamples();
    InterlockedExchange(&m_streaming, 0);
    SetEvent(m_runEndDone);
    return hr;
}

HRESULT CCoreAudioStream::StreamSamples()
{
    HRESULT hr = OnThreadStartPlay();
    if (FAILED(hr))
    {
        // Recording on without sound would hide the failure.
        DeliverEndOfStream();
        m_pAudio->NotifyEvent(EC_ERRORABORT, hr, 0);
        return hr;
    }
    for (;;)
    {
        Command command;
        if (CheckRequest(&command))
        {
            if (command == CMD_STOP)
                return S_FALSE; // answered by the thread's command loop
            Reply(command == CMD_RUN || command == CMD_PAUSE ? S_OK : static_cast<DWORD>(E_UNEXPECTED));
            continue;
        }
        if (m_pAudio->LoopState() != State_Running)
        {
            // The rest of a packet read while running goes out first; then
            // what plays while paused is not recorded. The short wait ends
            // at once when a command comes.
            bool handedOn;
            {
                CAutoLock lock(&m_sharedState);
                handedOn = m_pending == 0;
                if (handedOn)
                    m_client->Drain();
            }
            if (handedOn)
            {
                AnswerRunEnd();
                WaitForSingleObject(GetRequestHandle(), 1);
                continue;
            }
        }
        bool waiting;
        {
            CAutoLock lock(&m_sharedState);
            waiting = m_pending == 0 && m_client->NextPacketSize() == 0;
        }
        if (waiting)
        {
            Sleep(1);
            continue;
        }
        IMediaSample* sample = nullptr;
        hr = GetDeliveryBuffer(&sample, nullptr, nullptr, 0);
        if (FAILED(hr) || !sample)
        {
            Sleep(1);
            continue;
        }
        hr = FillBuffer(sample);
        if (hr == S_OK)
        {
            if (sample->GetActualDataLength() == 0)
            {
                sample->Release();
                continue;
            }
            hr = Deliver(sample);
            sample->Release();
            if (hr != S_OK)
                return S_OK; // downstream asked to stop or failed
        }
        else if (hr == S_FALSE)
        {
            sample->Release();
            DeliverEndOfStream();
            return S_OK;
        }
        else
        {
            sample->Release();
            DeliverEndOfStream();
            m_pAudio->NotifyEvent(EC_ERRORABORT, hr, 0);
            return hr;
        }
    }
}

STDMETHODIMP CCoreAudioStream::SetFormat(AM_MEDIA_TYPE* type)
{
    CheckPointer(type, E_POINTER);
    if (!type->pbFormat)
        return E_UNEXPECTED;
    // The time stamps divide by the rate and the bytes per second.
    if (type->cbFormat < sizeof(WAVEFORMATEX))
        return E_INVALIDARG;
    WAVEFORMATEX format;
    memcpy(&format, type->pbFormat, sizeof(format));
    if (format.nSamplesPerSec == 0 || format.nAvgBytesPerSec == 0)
        return E_INVALIDARG;
    // Only the plain header is kept: it must not promise bytes after it.
    format.cbSize = 0;
    CAutoLock state(m_pFilter->pStateLock());
    m_format = format;
    return S_OK;
}

STDMETHODIMP CCoreAudioStream::GetFormat(AM_MEDIA_TYPE** type)
{
    CheckPointer(type, E_POINTER);
    *type = nullptr;
    CMediaType built;
    HRESULT hr = GetMediaType(&built);
    if (FAILED(hr))
        return hr;
    *type = CreateMediaType(&built);
    return *type ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CCoreAudioStream::GetNumberOfCapabilities(int* count, int* size)
{
    CheckPointer(count, E_POINTER);
    CheckPointer(size, E_POINTER);
    *count = 1;
    *size = sizeof(AUDIO_STREAM_CONFIG_CAPS);
    return S_OK;
}

STDMETHODIMP CCoreAudioStream::GetStreamCaps(int, AM_MEDIA_TYPE** type, BYTE* caps)
{
    CheckPointer(type, E_POINTER);
    CheckPointer(caps, E_POINTER);
    HRESULT hr = GetFormat(type);
    if (FAILED(hr))
        return hr;
    memset(caps, 0, sizeof(AUDIO_STREAM_CONFIG_CAPS));
    return S_OK;
}
