#include "AviTestSources.h"

#include <chrono>

// {0D6F3B21-58A4-4C7E-B1F0-6E2A9D4C7B11}
static const GUID CLSID_PatternVideoSource = {
    0x0d6f3b21, 0x58a4, 0x4c7e, {0xb1, 0xf0, 0x6e, 0x2a, 0x9d, 0x4c, 0x7b, 0x11}};
// {0D6F3B21-58A4-4C7E-B1F0-6E2A9D4C7B12}
static const GUID CLSID_PatternSoundSource = {
    0x0d6f3b21, 0x58a4, 0x4c7e, {0xb1, 0xf0, 0x6e, 0x2a, 0x9d, 0x4c, 0x7b, 0x12}};

std::vector<BYTE> VideoFrameBytes(const VideoSourceSettings& s, int frame)
{
    std::vector<BYTE> bytes;
    if (s.yuy2)
    {
        bytes.resize(static_cast<size_t>(s.width) * s.height * 2);
        for (int y = 0; y < s.height; y++)
        {
            for (int x = 0; x < s.width; x++)
            {
                BYTE* p = &bytes[(static_cast<size_t>(y) * s.width + x) * 2];
                p[0] = static_cast<BYTE>(16 + (x * 5 + y * 3 + frame * 17) % 200);
                p[1] = static_cast<BYTE>(128 + ((x / 2 + frame) % 40) - 20);
            }
        }
        return bytes;
    }
    bytes.resize(static_cast<size_t>(s.width) * s.height * 4);
    for (int y = 0; y < s.height; y++)
    {
        // Bottom-up: the first row in memory is the picture's last.
        BYTE* row = &bytes[static_cast<size_t>(s.height - 1 - y) * s.width * 4];
        for (int x = 0; x < s.width; x++)
        {
            row[x * 4 + 0] = static_cast<BYTE>(x * 9 + frame * 13);
            row[x * 4 + 1] = static_cast<BYTE>(y * 7 + frame * 5);
            row[x * 4 + 2] = static_cast<BYTE>(x * y + frame * 29);
            row[x * 4 + 3] = 255;
        }
    }
    return bytes;
}

std::vector<BYTE> SoundBytes(const SoundSourceSettings& s, DWORD first, DWORD count)
{
    std::vector<BYTE> bytes;
    bytes.reserve(static_cast<size_t>(count) * s.BlockAlign());
    for (DWORD n = first; n < first + count; n++)
    {
        for (WORD c = 0; c < s.channels; c++)
        {
            if (s.alaw)
            {
                bytes.push_back(static_cast<BYTE>(n * 7 + c * 3));
            }
            else
            {
                auto value = static_cast<WORD>((n * 97 + c * 4099) * 13);
                bytes.push_back(static_cast<BYTE>(value));
                bytes.push_back(static_cast<BYTE>(value >> 8));
            }
        }
    }
    return bytes;
}

CPatternVideoStream::CPatternVideoStream(HRESULT* phr, CPatternVideoSource* filter, const VideoSourceSettings& settings)
    : CSourceStream(NAME("Pattern video"), phr, filter, L"Video"), m_settings(settings)
{
}

HRESULT CPatternVideoStream::GetMediaType(CMediaType* type)
{
    auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type->AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
    if (!info)
        return E_OUTOFMEMORY;
    ZeroMemory(info, sizeof(VIDEOINFOHEADER));
    info->AvgTimePerFrame = m_settings.frameTime;
    BITMAPINFOHEADER& bmi = info->bmiHeader;
    bmi.biSize = sizeof(BITMAPINFOHEADER);
    bmi.biWidth = m_settings.width;
    bmi.biHeight = m_settings.height;
    bmi.biPlanes = 1;
    bmi.biBitCount = m_settings.yuy2 ? 16 : 32;
    bmi.biCompression = m_settings.yuy2 ? MAKEFOURCC('Y', 'U', 'Y', '2') : BI_RGB;
    bmi.biSizeImage = static_cast<DWORD>(m_settings.width * m_settings.height * (m_settings.yuy2 ? 2 : 4));
    type->SetType(&MEDIATYPE_Video);
    type->SetFormatType(&FORMAT_VideoInfo);
    GUID subtype = m_settings.yuy2 ? MEDIASUBTYPE_YUY2 : MEDIASUBTYPE_RGB32;
    type->SetSubtype(&subtype);
    type->SetTemporalCompression(FALSE);
    type->SetSampleSize(bmi.biSizeImage);
    return S_OK;
}

HRESULT CPatternVideoStream::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
    request->cBuffers = m_settings.buffers;
    request->cbBuffer = m_settings.width * m_settings.height * 4;
    ALLOCATOR_PROPERTIES actual = {};
    HRESULT hr = allocator->SetProperties(request, &actual);
    if (FAILED(hr))
        return hr;
    return actual.cbBuffer < request->cbBuffer ? E_FAIL : S_OK;
}

HRESULT CPatternVideoStream::OnThreadCreate()
{
    m_frame = 0;
    InterlockedExchange(&m_ended, 0);
    return S_OK;
}

HRESULT CPatternVideoStream::DeliverEndOfStream()
{
    HRESULT hr = CSourceStream::DeliverEndOfStream();
    InterlockedExchange(&m_ended, 1);
    return hr;
}

HRESULT CPatternVideoStream::FillBuffer(IMediaSample* sample)
{
    if (!endless && m_frame >= m_settings.frameLimit())
        return S_FALSE;
    if (endless)
        Sleep(2);
    BYTE* data = nullptr;
    HRESULT hr = sample->GetPointer(&data);
    if (FAILED(hr))
        return hr;
    std::vector<BYTE> bytes = VideoFrameBytes(m_settings, m_frame);
    memcpy(data, bytes.data(), bytes.size());
    sample->SetActualDataLength(static_cast<long>(bytes.size()));
    int slot =
        m_frame < static_cast<int>(m_settings.slots.size()) ? m_settings.slots[static_cast<size_t>(m_frame)] : m_frame;
    REFERENCE_TIME start = slot * m_settings.frameTime;
    REFERENCE_TIME stop = start + m_settings.frameTime;
    sample->SetTime(&start, &stop);
    sample->SetSyncPoint(TRUE);
    m_frame++;
    return S_OK;
}

CPatternVideoSource::CPatternVideoSource(const VideoSourceSettings& settings)
    : CSource(NAME("Pattern video source"), nullptr, CLSID_PatternVideoSource)
{
    HRESULT hr = S_OK;
    m_stream = new CPatternVideoStream(&hr, this, settings);
}

CPatternSoundStream::CPatternSoundStream(HRESULT* phr, CPatternSoundSource* filter, const SoundSourceSettings& settings)
    : CSourceStream(NAME("Pattern sound"), phr, filter, L"Sound"), m_settings(settings)
{
}

HRESULT CPatternSoundStream::GetMediaType(CMediaType* type)
{
    WAVEFORMATEX wave = {};
    wave.wFormatTag = m_settings.alaw ? WAVE_FORMAT_ALAW : WAVE_FORMAT_PCM;
    wave.nChannels = m_settings.channels;
    wave.nSamplesPerSec = m_settings.rate;
    wave.wBitsPerSample = m_settings.alaw ? 8 : 16;
    wave.nBlockAlign = m_settings.BlockAlign();
    wave.nAvgBytesPerSec = wave.nBlockAlign * m_settings.rate;
    return CreateAudioMediaType(&wave, type, TRUE);
}

HRESULT CPatternSoundStream::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
    request->cBuffers = m_settings.buffers;
    request->cbBuffer = static_cast<long>(m_settings.packetSamples * m_settings.BlockAlign());
    ALLOCATOR_PROPERTIES actual = {};
    HRESULT hr = allocator->SetProperties(request, &actual);
    if (FAILED(hr))
        return hr;
    return actual.cbBuffer < request->cbBuffer ? E_FAIL : S_OK;
}

HRESULT CPatternSoundStream::OnThreadCreate()
{
    m_sent = 0;
    InterlockedExchange(&m_ended, 0);
    return S_OK;
}

HRESULT CPatternSoundStream::DeliverEndOfStream()
{
    HRESULT hr = CSourceStream::DeliverEndOfStream();
    InterlockedExchange(&m_ended, 1);
    return hr;
}

HRESULT CPatternSoundStream::FillBuffer(IMediaSample* sample)
{
    if (m_sent >= m_settings.totalSamples)
        return S_FALSE;
    DWORD count = std::min(m_settings.packetSamples, m_settings.totalSamples - m_sent);
    BYTE* data = nullptr;
    HRESULT hr = sample->GetPointer(&data);
    if (FAILED(hr))
        return hr;
    std::vector<BYTE> bytes = SoundBytes(m_settings, m_sent, count);
    memcpy(data, bytes.data(), bytes.size());
    sample->SetActualDataLength(static_cast<long>(bytes.size()));
    REFERENCE_TIME start = static_cast<REFERENCE_TIME>(m_sent) * UNITS / m_settings.rate;
    REFERENCE_TIME stop = static_cast<REFERENCE_TIME>(m_sent + count) * UNITS / m_settings.rate;
    sample->SetTime(&start, &stop);
    sample->SetSyncPoint(TRUE);
    m_sent += count;
    return S_OK;
}

CPatternSoundSource::CPatternSoundSource(const SoundSourceSettings& settings)
    : CSource(NAME("Pattern sound source"), nullptr, CLSID_PatternSoundSource)
{
    HRESULT hr = S_OK;
    m_stream = new CPatternSoundStream(&hr, this, settings);
}

namespace {

template <class T> void Drop(T*& p)
{
    if (p)
        p->Release();
    p = nullptr;
}

void CollectEvents(IMediaEventEx* events, RecordingResult& result)
{
    long code = 0;
    LONG_PTR one = 0, two = 0;
    while (events->GetEvent(&code, &one, &two, 0) == S_OK)
    {
        result.events.emplace_back(code, one);
        if (code == EC_COMPLETE)
        {
            result.completed = true;
            result.completions++;
        }
        if (code == EC_ERRORABORT)
            result.aborted = true;
        events->FreeEventParams(code, one, two);
    }
}

} // namespace

RecordingResult Record(const Recording& recording)
{
    RecordingResult result;
    auto step = [&](const char* name, HRESULT hr) {
        if (FAILED(hr) && result.failedStep.empty())
        {
            result.failedStep = name;
            result.step = hr;
        }
        return SUCCEEDED(hr);
    };
    IGraphBuilder* graph = nullptr;
    ICaptureGraphBuilder2* builder = nullptr;
    IMediaControl* control = nullptr;
    IMediaEventEx* events = nullptr;
    CAviWriter* writer = new CAviWriter();
    writer->AddRef();
    CPatternVideoSource* video = nullptr;
    CPatternSoundSource* sound = nullptr;

    bool ok = step("graph", CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                             reinterpret_cast<void**>(&graph))) &&
              step("builder", CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER,
                                               IID_ICaptureGraphBuilder2, reinterpret_cast<void**>(&builder))) &&
              step("SetFiltergraph", builder->SetFiltergraph(graph)) &&
              step("control", graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control))) &&
              step("events", graph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&events))) &&
              step("SetFileName", writer->SetFileName(recording.path.c_str(), nullptr)) &&
              step("AddFilter(writer)", graph->AddFilter(writer, L"AVI Writer"));
    if (ok && recording.partLimit)
        writer->SetPartLimit(recording.partLimit);
    if (ok)
        ok = step("SetOutputCompatibilityIndex", writer->SetOutputCompatibilityIndex(recording.legacyIndex));
    if (ok && recording.withVideo)
    {
        video = new CPatternVideoSource(recording.video);
        video->AddRef();
        video->Stream()->endless = recording.endlessVideo;
        ok = step("AddFilter(video)", graph->AddFilter(video, L"Video")) &&
             step("RenderStream(video)",
                  builder->RenderStream(nullptr, &MEDIATYPE_Video, static_cast<IBaseFilter*>(video), nullptr, writer));
    }
    if (ok && recording.withSound)
    {
        sound = new CPatternSoundSource(recording.sound);
        sound->AddRef();
        ok = step("AddFilter(sound)", graph->AddFilter(sound, L"Sound")) &&
             step("RenderStream(sound)",
                  builder->RenderStream(nullptr, &MEDIATYPE_Audio, static_cast<IBaseFilter*>(sound), nullptr, writer));
    }
    if (ok)
        ok = step("SetMasterStream", writer->SetMasterStream(recording.master));
    if (ok && recording.endWhilePaused && step("Pause", control->Pause()))
    {
        auto ended = [&] {
            return (!video || video->Stream()->EndDelivered()) && (!sound || sound->Stream()->EndDelivered());
        };
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20000);
        while (std::chrono::steady_clock::now() < until && !ended())
            Sleep(10);
        result.endedBeforeRun = ended();
    }
    auto runToEnd = [&](int completions) {
        auto until = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(recording.endlessVideo ? recording.runMs : 20000);
        while (std::chrono::steady_clock::now() < until && result.completions < completions && !result.aborted)
        {
            Sleep(10);
            CollectEvents(events, result);
        }
    };
    if (ok && step("Run", control->Run()))
        runToEnd(1);
    if (ok && recording.runAgain && result.completed && step("Pause again", control->Pause()) &&
        step("Run again", control->Run()))
        runToEnd(2);
    if (control)
        result.stop = control->Stop();
    if (events)
        CollectEvents(events, result);

    Drop(video);
    Drop(sound);
    Drop(writer);
    Drop(events);
    Drop(control);
    Drop(builder);
    Drop(graph);
    return result;
}
