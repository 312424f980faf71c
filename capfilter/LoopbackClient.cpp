#include "LoopbackClient.h"

#include <cstring>
#include <new>

namespace {

// {00000003-0000-0010-8000-00AA00389B71} and {00000001-...}: the extensible
// format's float and integer sub-formats.
const GUID kSubtypeFloat = {0x00000003, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
const GUID kSubtypePcm = {0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

const REFERENCE_TIME kCaptureBufferDuration = 50000000; // 5 s

template <class T> void ReleaseInto(T*& pointer)
{
    if (pointer)
    {
        pointer->Release();
        pointer = nullptr;
    }
}

// The mix format as 16-bit PCM of the same channels and rate. Only float
// mixes are opened so; anything else, or a format without channels or rate,
// is refused.
HRESULT MakeSixteenBit(WAVEFORMATEX* format)
{
    if (format->wFormatTag == WAVE_FORMAT_IEEE_FLOAT)
    {
        format->wFormatTag = WAVE_FORMAT_PCM;
    }
    else if (format->wFormatTag == WAVE_FORMAT_EXTENSIBLE &&
             format->cbSize >= sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX) &&
             IsEqualGUID(reinterpret_cast<WAVEFORMATEXTENSIBLE*>(format)->SubFormat, kSubtypeFloat))
    {
        auto* extensible = reinterpret_cast<WAVEFORMATEXTENSIBLE*>(format);
        extensible->SubFormat = kSubtypePcm;
        extensible->Samples.wValidBitsPerSample = 16;
    }
    else
    {
        return E_UNEXPECTED;
    }
    if (format->nChannels == 0 || format->nSamplesPerSec == 0)
        return E_UNEXPECTED;
    format->wBitsPerSample = 16;
    format->nBlockAlign = static_cast<WORD>(format->nChannels * 16 / 8);
    format->nAvgBytesPerSec = format->nBlockAlign * format->nSamplesPerSec;
    return S_OK;
}

} // namespace

CLoopbackClient::CLoopbackClient(IMMDevice* device) : m_givenDevice(device)
{
    if (m_givenDevice)
        m_givenDevice->AddRef();
    m_avrt = LoadAvrt(&m_avrtFunctions);
}

CLoopbackClient::~CLoopbackClient()
{
    Stop();
    ReleaseAll();
    ReleaseInto(m_givenDevice);
    if (m_avrt)
        FreeLibrary(m_avrt);
}

void CLoopbackClient::ReleaseAll()
{
    if (m_mixFormat)
    {
        CoTaskMemFree(m_mixFormat);
        m_mixFormat = nullptr;
    }
    if (m_mmcssTask && m_avrtFunctions.revertTask)
        m_avrtFunctions.revertTask(m_mmcssTask);
    m_mmcssTask = nullptr;
    ReleaseInto(m_clock);
    ReleaseInto(m_captureClient);
    ReleaseInto(m_audioClient);
    ReleaseInto(m_device);
    m_capturing = false;
}

HRESULT CLoopbackClient::Setup()
{
    Stop();
    ReleaseAll();
    HRESULT hr;
    if (m_givenDevice)
    {
        m_device = m_givenDevice;
        m_device->AddRef();
    }
    else
    {
        IMMDeviceEnumerator* enumerator = nullptr;
        hr = CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, __uuidof(IMMDeviceEnumerator),
                              reinterpret_cast<void**>(&enumerator));
        if (FAILED(hr))
        {
            m_log.LogError(L"CoCreateInstance(IMMDeviceEnumerator) failed: hr = 0x%08x", static_cast<unsigned>(hr));
            return hr;
        }
        hr = enumerator->GetDefaultAudioEndpoint(eRender, eConsole, &m_device);
        enumerator->Release();
        if (FAILED(hr))
        {
            m_log.LogError(L"IMMDeviceEnumerator::GetDefaultAudioEndpoint failed: hr = 0x%08x",
                           static_cast<unsigned>(hr));
            return hr;
        }
    }
    hr = m_device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr, reinterpret_cast<void**>(&m_audioClient));
    if (FAILED(hr))
        return hr;
    if (!m_audioClient)
        return E_POINTER;

    hr = m_audioClient->GetMixFormat(&m_mixFormat);
    if (FAILED(hr) || !m_mixFormat)
    {
        m_log.LogError(L"IAudioClient::GetMixFormat failed: hr = 0x%08x", static_cast<unsigned>(hr));
        return FAILED(hr) ? hr : E_POINTER;
    }
    hr = MakeSixteenBit(m_mixFormat);
    if (FAILED(hr))
        return hr;

    hr = m_audioClient->Initialize(AUDCLNT_SHAREMODE_SHARED, AUDCLNT_STREAMFLAGS_LOOPBACK, kCaptureBufferDuration, 0,
                                   m_mixFormat, nullptr);
    if (FAILED(hr))
    {
        m_log.LogError(L"IAudioClient::Initialize failed: hr = 0x%08x", static_cast<unsigned>(hr));
        return hr;
    }
    UINT32 bufferFrames = 0;
    hr = m_audioClient->GetBufferSize(&bufferFrames);
    if (FAILED(hr))
        return hr;
    hr = m_audioClient->GetService(__uuidof(IAudioCaptureClient), reinterpret_cast<void**>(&m_captureClient));
    if (SUCCEEDED(hr))
        hr = m_audioClient->GetService(__uuidof(IAudioClock), reinterpret_cast<void**>(&m_clock));
    if (FAILED(hr) || !m_captureClient || !m_clock)
    {
        m_log.LogError(L"IAudioClient::GetService(IAudioCaptureClient) failed: hr 0x%08x", static_cast<unsigned>(hr));
        return FAILED(hr) ? hr : E_POINTER;
    }
    if (m_avrtFunctions.setTask)
    {
        DWORD index = 0;
        m_mmcssTask = m_avrtFunctions.setTask(L"Capture", &index);
        if (!m_mmcssTask)
            return E_UNEXPECTED;
    }
    REFERENCE_TIME period = 0;
    m_audioClient->GetDevicePeriod(&period, nullptr);
    return S_OK;
}

void CLoopbackClient::CloseThreadHandles()
{
    for (HANDLE* handle : {&m_silenceThread, &m_startedEvent, &m_stopEvent})
    {
        if (*handle)
            CloseHandle(*handle);
        *handle = nullptr;
    }
}

HRESULT CLoopbackClient::Start()
{
    if (m_silenceThread)
        return S_OK;
    if (!m_audioClient || !m_device)
        return E_UNEXPECTED;
    m_startedEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    m_stopEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!m_startedEvent || !m_stopEvent)
    {
        const HRESULT hr = HRESULT_FROM_WIN32(GetLastError());
        CloseThreadHandles();
        return hr;
    }
    m_threadResult = E_UNEXPECTED;
    m_threadArgs = {m_device, m_startedEvent, m_stopEvent, &m_threadResult};
    m_silenceThread = CreateThread(nullptr, 0, SilenceRenderThread, &m_threadArgs, 0, nullptr);
    if (!m_silenceThread)
    {
        const HRESULT hr = HRESULT_FROM_WIN32(GetLastError());
        CloseThreadHandles();
        return hr;
    }

    const HANDLE waits[] = {m_startedEvent, m_silenceThread};
    const DWORD which = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    if (which == WAIT_OBJECT_0)
    {
        const HRESULT hr = m_audioClient->Start();
        if (SUCCEEDED(hr))
        {
            m_capturing = true;
            return hr;
        }
        // No capture: the silence has nothing to keep going.
        SetEvent(m_stopEvent);
        WaitForSingleObject(m_silenceThread, INFINITE);
        CloseThreadHandles();
        return hr;
    }
    if (which != WAIT_OBJECT_0 + 1)
    {
        m_log.LogError(L"Unexpected WaitForMultipleObjects return value %u: last error is %u",
                       static_cast<unsigned>(which), static_cast<unsigned>(GetLastError()));
        // The thread may still be on its way: it must not outlive its arguments.
        SetEvent(m_stopEvent);
        WaitForSingleObject(m_silenceThread, INFINITE);
    }
    CloseThreadHandles();
    return E_UNEXPECTED;
}

HRESULT CLoopbackClient::Stop()
{
    if (m_silenceThread)
    {
        SetEvent(m_stopEvent);
        WaitForSingleObject(m_silenceThread, INFINITE);
    }
    CloseThreadHandles();
    m_capturing = false;
    return m_audioClient ? m_audioClient->Stop() : S_OK;
}

void CLoopbackClient::StopCaptureAfterFailure()
{
    m_capturing = false;
    m_audioClient->Stop();
}

UINT32 CLoopbackClient::NextPacketSize()
{
    if (!m_capturing || !m_captureClient)
        return 0;
    UINT32 frames = 0;
    if (FAILED(m_captureClient->GetNextPacketSize(&frames)))
        return 0;
    return frames;
}

HRESULT CLoopbackClient::ReadPacket(std::vector<BYTE>& buffer, UINT32* bytes)
{
    if (!bytes)
        return E_POINTER;
    *bytes = 0;
    if (!m_capturing || !m_captureClient || !m_mixFormat)
        return E_UNEXPECTED;
    BYTE* data = nullptr;
    UINT32 frames = 0;
    DWORD flags = 0;
    HRESULT hr = m_captureClient->GetBuffer(&data, &frames, &flags, nullptr, nullptr);
    if (FAILED(hr))
    {
        m_log.LogError(L"IAudioCaptureClient::GetBuffer failed. hr = 0x%08x", static_cast<unsigned>(hr));
        StopCaptureAfterFailure();
        return hr;
    }
    if (frames == 0)
    {
        m_log.LogError(L"IAudioCaptureClient::GetBuffer said to read 0.");
        StopCaptureAfterFailure();
        return E_UNEXPECTED;
    }
    const size_t size = static_cast<size_t>(frames) * m_mixFormat->nBlockAlign;
    if (buffer.size() < size)
    {
        try
        {
            buffer.resize(size);
        }
        catch (const std::bad_alloc&)
        {
            m_captureClient->ReleaseBuffer(frames);
            return E_OUTOFMEMORY;
        }
    }
    if ((flags & AUDCLNT_BUFFERFLAGS_SILENT) || !data)
        memset(buffer.data(), 0, size);
    else
        memcpy(buffer.data(), data, size);
    if (FAILED(m_captureClient->ReleaseBuffer(frames)))
        StopCaptureAfterFailure();
    *bytes = static_cast<UINT32>(size);
    return S_OK;
}

void CLoopbackClient::Drain()
{
    while (NextPacketSize() != 0)
    {
        BYTE* data = nullptr;
        UINT32 frames = 0;
        DWORD flags = 0;
        if (FAILED(m_captureClient->GetBuffer(&data, &frames, &flags, nullptr, nullptr)) || frames == 0)
            return;
        if (FAILED(m_captureClient->ReleaseBuffer(frames)))
            return;
    }
}
