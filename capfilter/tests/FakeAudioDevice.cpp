#include "FakeAudioDevice.h"

#include "WaitUntil.h"

#include <cstring>

const GUID kTestSubtypeFloat = {0x00000003, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
const GUID kTestSubtypePcm = {0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

std::vector<BYTE> MixFormat(WORD tag, WORD channels, DWORD rate, WORD bits)
{
    WAVEFORMATEX f = {};
    f.wFormatTag = tag;
    f.nChannels = channels;
    f.nSamplesPerSec = rate;
    f.wBitsPerSample = bits;
    f.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    f.nAvgBytesPerSec = f.nBlockAlign * rate;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&f);
    return std::vector<BYTE>(bytes, bytes + sizeof(f));
}

std::vector<BYTE> ExtensibleMixFormat(const GUID& subFormat, WORD channels, DWORD rate, WORD bits)
{
    WAVEFORMATEXTENSIBLE f = {};
    f.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
    f.Format.nChannels = channels;
    f.Format.nSamplesPerSec = rate;
    f.Format.wBitsPerSample = bits;
    f.Format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    f.Format.nAvgBytesPerSec = f.Format.nBlockAlign * rate;
    f.Format.cbSize = sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX);
    f.Samples.wValidBitsPerSample = bits;
    f.dwChannelMask = channels == 6 ? 0x3F : 0x3;
    f.SubFormat = subFormat;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&f);
    return std::vector<BYTE>(bytes, bytes + sizeof(f));
}

WORD FakeSampleValue(unsigned long long frame, int channel)
{
    if (channel == 0)
        return static_cast<WORD>(frame & 0xFFFF);
    if (channel == 1)
        return static_cast<WORD>(0x4000 | ((frame >> 16) & 0x3FFF));
    return 0x7E7E;
}

namespace {

// Objects of the device count themselves in its live count and keep it alive.
template <class Interface> class FakeObject : public Interface
{
public:
    explicit FakeObject(FakeAudioDevice* device) : device(device)
    {
        device->AddRef();
        InterlockedIncrement(device->LiveCounter());
    }
    virtual ~FakeObject()
    {
        InterlockedDecrement(device->LiveCounter());
        device->Release();
    }
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == __uuidof(Interface))
        {
            *ppv = static_cast<Interface*>(this);
            this->AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&refs); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG left = InterlockedDecrement(&refs);
        if (left == 0)
            delete this;
        return left;
    }

protected:
    FakeAudioDevice* device;
    LONG refs = 1;
};

} // namespace

class FakeCaptureClient : public FakeObject<IAudioCaptureClient>
{
public:
    using FakeObject::FakeObject;
    STDMETHODIMP GetBuffer(BYTE** data, UINT32* frames, DWORD* flags, UINT64*, UINT64*) override
    {
        std::lock_guard<FakeLock> lock(device->m_lock);
        device->m_getBufferCalls++;
        if (!data || !frames || !flags)
            return E_POINTER;
        if (device->m_holding)
        {
            device->m_violations++;
            return AUDCLNT_E_OUT_OF_ORDER;
        }
        const long packet = device->m_nextPacket;
        if (packet == device->failGetBufferAt)
            return AUDCLNT_E_DEVICE_INVALIDATED;
        UINT32 count = device->NextPacketLocked();
        if (packet == device->emptyPacketAt)
            count = 0;
        const bool silent = device->silentEvery > 0 && (packet + 1) % device->silentEvery == 0;
        const WORD channels = device->m_captureChannels;
        device->m_packetBytes.assign(static_cast<size_t>(count) * channels * 2, 0x55);
        if (!silent)
        {
            WORD* samples = reinterpret_cast<WORD*>(device->m_packetBytes.data());
            for (UINT32 i = 0; i < count; i++)
            {
                for (int c = 0; c < channels; c++)
                    samples[i * channels + c] = FakeSampleValue(device->m_nextFrame + i, c);
            }
        }
        *data = count ? device->m_packetBytes.data() : nullptr;
        *frames = count;
        *flags = silent ? AUDCLNT_BUFFERFLAGS_SILENT : 0;
        device->m_outstanding = count;
        device->m_outstandingSilent = silent;
        device->m_holding = count > 0;
        if (count == 0)
            device->m_nextPacket++;
        return S_OK;
    }
    STDMETHODIMP ReleaseBuffer(UINT32 frames) override
    {
        std::lock_guard<FakeLock> lock(device->m_lock);
        if (!device->m_holding || frames != device->m_outstanding)
        {
            device->m_violations++;
            return AUDCLNT_E_INVALID_SIZE;
        }
        device->m_served.push_back({device->m_nextFrame, frames, device->m_outstandingSilent});
        device->m_nextFrame += frames;
        device->m_nextPacket++;
        device->m_holding = false;
        return S_OK;
    }
    STDMETHODIMP GetNextPacketSize(UINT32* frames) override
    {
        if (!frames)
            return E_POINTER;
        std::lock_guard<FakeLock> lock(device->m_lock);
        *frames = device->NextPacketLocked();
        return S_OK;
    }
};

class FakeRenderClient : public FakeObject<IAudioRenderClient>
{
public:
    using FakeObject::FakeObject;
    STDMETHODIMP GetBuffer(UINT32 frames, BYTE** data) override
    {
        std::lock_guard<FakeLock> lock(device->m_lock);
        if (!data)
            return E_POINTER;
        if (frames > device->renderBufferFrames - device->m_padding)
        {
            device->m_violations++;
            return AUDCLNT_E_BUFFER_TOO_LARGE;
        }
        device->m_renderBytes.assign(static_cast<size_t>(frames) * 8, 0x55);
        *data = device->m_renderBytes.data();
        return S_OK;
    }
    STDMETHODIMP ReleaseBuffer(UINT32 frames, DWORD flags) override
    {
        std::lock_guard<FakeLock> lock(device->m_lock);
        if (!(flags & AUDCLNT_BUFFERFLAGS_SILENT))
            device->m_nonSilent++;
        device->m_padding += frames;
        return S_OK;
    }
};

class FakeAudioClock : public FakeObject<IAudioClock>
{
public:
    using FakeObject::FakeObject;
    STDMETHODIMP GetFrequency(UINT64* frequency) override
    {
        if (!frequency)
            return E_POINTER;
        *frequency = 48000;
        return S_OK;
    }
    STDMETHODIMP GetPosition(UINT64* position, UINT64* qpc) override
    {
        if (position)
            *position = 0;
        if (qpc)
            *qpc = 0;
        return S_OK;
    }
    STDMETHODIMP GetCharacteristics(DWORD* characteristics) override
    {
        if (!characteristics)
            return E_POINTER;
        *characteristics = 0;
        return S_OK;
    }
};

class FakeAudioClient : public FakeObject<IAudioClient>
{
public:
    using FakeObject::FakeObject;
    STDMETHODIMP Initialize(AUDCLNT_SHAREMODE mode, DWORD flags, REFERENCE_TIME duration, REFERENCE_TIME,
                            const WAVEFORMATEX* format, LPCGUID) override
    {
        std::lock_guard<FakeLock> lock(device->m_lock);
        if (!format || mode != AUDCLNT_SHAREMODE_SHARED)
            return E_INVALIDARG;
        const BYTE* bytes = reinterpret_cast<const BYTE*>(format);
        const size_t size =
            sizeof(WAVEFORMATEX) + (format->wFormatTag == WAVE_FORMAT_PCM ? 0 : static_cast<size_t>(format->cbSize));
        device->m_inits.push_back({flags, duration, std::vector<BYTE>(bytes, bytes + size)});
        render = (flags & AUDCLNT_STREAMFLAGS_LOOPBACK) == 0;
        if (render)
        {
            // A new render stream starts with nothing queued.
            device->m_padding = 0;
            device->m_renderThread = GetCurrentThreadId();
            return device->renderInitializeResult;
        }
        if (FAILED(device->initializeResult))
            return device->initializeResult;
        device->m_captureChannels = format->nChannels;
        device->m_captureRate = format->nSamplesPerSec;
        return S_OK;
    }
    STDMETHODIMP GetBufferSize(UINT32* frames) override
    {
        if (!frames)
            return E_POINTER;
        *frames = render ? device->renderBufferFrames : 240000;
        return S_OK;
    }
    STDMETHODIMP GetStreamLatency(REFERENCE_TIME*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCurrentPadding(UINT32* padding) override
    {
        if (!padding)
            return E_POINTER;
        std::lock_guard<FakeLock> lock(device->m_lock);
        *padding = device->m_padding;
        return S_OK;
    }
    STDMETHODIMP IsFormatSupported(AUDCLNT_SHAREMODE, const WAVEFORMATEX*, WAVEFORMATEX**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP GetMixFormat(WAVEFORMATEX** format) override
    {
        if (!format)
            return E_POINTER;
        if (FAILED(device->mixFormatResult))
            return device->mixFormatResult;
        void* copy = CoTaskMemAlloc(device->m_mix.size());
        memcpy(copy, device->m_mix.data(), device->m_mix.size());
        *format = static_cast<WAVEFORMATEX*>(copy);
        return S_OK;
    }
    STDMETHODIMP GetDevicePeriod(REFERENCE_TIME* period, REFERENCE_TIME* minimum) override
    {
        if (period)
            *period = 100000;
        if (minimum)
            *minimum = 30000;
        return S_OK;
    }
    STDMETHODIMP Start() override
    {
        std::lock_guard<FakeLock> lock(device->m_lock);
        if (render)
        {
            device->m_renderStarts++;
            return S_OK;
        }
        if (FAILED(device->startResult))
            return device->startResult;
        device->m_captureStarts++;
        device->m_captureStarted = true;
        device->m_startTick = GetTickCount64();
        return S_OK;
    }
    STDMETHODIMP Stop() override
    {
        std::lock_guard<FakeLock> lock(device->m_lock);
        if (render)
            device->m_renderStops++;
        else
            device->m_captureStops++;
        return S_OK;
    }
    STDMETHODIMP Reset() override { return S_OK; }
    STDMETHODIMP SetEventHandle(HANDLE event) override
    {
        std::lock_guard<FakeLock> lock(device->m_lock);
        device->m_renderEvent = event;
        return S_OK;
    }
    STDMETHODIMP GetService(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (FAILED(device->serviceResult))
            return device->serviceResult;
        if (riid == __uuidof(IAudioCaptureClient) && !render)
            *ppv = static_cast<IAudioCaptureClient*>(new FakeCaptureClient(device));
        else if (riid == __uuidof(IAudioRenderClient) && render)
            *ppv = static_cast<IAudioRenderClient*>(new FakeRenderClient(device));
        else if (riid == __uuidof(IAudioClock))
            *ppv = static_cast<IAudioClock*>(new FakeAudioClock(device));
        else
            return E_NOINTERFACE;
        return S_OK;
    }

private:
    bool render = false;
};

FakeAudioDevice::FakeAudioDevice(std::vector<BYTE> mixFormat) : m_mix(std::move(mixFormat)) {}

STDMETHODIMP FakeAudioDevice::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == __uuidof(IMMDevice))
    {
        *ppv = static_cast<IMMDevice*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) FakeAudioDevice::AddRef()
{
    return InterlockedIncrement(&m_refs);
}

STDMETHODIMP_(ULONG) FakeAudioDevice::Release()
{
    const LONG left = InterlockedDecrement(&m_refs);
    if (left == 0)
        delete this;
    return left;
}

STDMETHODIMP FakeAudioDevice::Activate(REFIID iid, DWORD, PROPVARIANT*, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid != __uuidof(IAudioClient))
        return E_NOINTERFACE;
    if (FAILED(activateResult))
        return activateResult;
    *object = static_cast<IAudioClient*>(new FakeAudioClient(this));
    return S_OK;
}

STDMETHODIMP FakeAudioDevice::GetState(DWORD* state)
{
    if (!state)
        return E_POINTER;
    *state = DEVICE_STATE_ACTIVE;
    return S_OK;
}

UINT32 FakeAudioDevice::AvailableLocked()
{
    unsigned long long total = m_granted;
    if (paced)
        total = m_captureStarted ? (GetTickCount64() - m_startTick) * m_captureRate / 1000 : 0;
    return total > m_nextFrame ? static_cast<UINT32>(total - m_nextFrame) : 0;
}

UINT32 FakeAudioDevice::NextPacketLocked()
{
    const UINT32 wanted = packetFrames[static_cast<size_t>(m_nextPacket) % packetFrames.size()];
    const UINT32 available = AvailableLocked();
    if (paced)
        return available >= wanted ? wanted : 0;
    // The last packet of a grant is cut to what was granted.
    return available < wanted ? available : wanted;
}

void FakeAudioDevice::Grant(unsigned long long frames)
{
    std::lock_guard<FakeLock> lock(m_lock);
    m_granted += frames;
}

bool FakeAudioDevice::WaitUntilServed()
{
    return WaitUntil("the device's granted frames to be served", [this] {
        std::lock_guard<FakeLock> lock(m_lock);
        return m_nextFrame >= m_granted;
    });
}

std::vector<FakePacket> FakeAudioDevice::Served()
{
    std::lock_guard<FakeLock> lock(m_lock);
    return m_served;
}

std::vector<FakeInitialize> FakeAudioDevice::Initializes()
{
    std::lock_guard<FakeLock> lock(m_lock);
    return m_inits;
}

int FakeAudioDevice::CaptureStarts()
{
    std::lock_guard<FakeLock> lock(m_lock);
    return m_captureStarts;
}

int FakeAudioDevice::CaptureStops()
{
    std::lock_guard<FakeLock> lock(m_lock);
    return m_captureStops;
}

int FakeAudioDevice::GetBufferCalls()
{
    std::lock_guard<FakeLock> lock(m_lock);
    return m_getBufferCalls;
}

int FakeAudioDevice::Violations()
{
    std::lock_guard<FakeLock> lock(m_lock);
    return m_violations;
}

UINT32 FakeAudioDevice::Padding()
{
    std::lock_guard<FakeLock> lock(m_lock);
    return m_padding;
}

void FakeAudioDevice::Consume(UINT32 frames)
{
    std::lock_guard<FakeLock> lock(m_lock);
    m_padding = frames < m_padding ? m_padding - frames : 0;
    if (m_renderEvent)
        SetEvent(m_renderEvent);
}

HANDLE FakeAudioDevice::RenderEvent()
{
    std::lock_guard<FakeLock> lock(m_lock);
    return m_renderEvent;
}

int FakeAudioDevice::NonSilentWrites()
{
    std::lock_guard<FakeLock> lock(m_lock);
    return m_nonSilent;
}

int FakeAudioDevice::RenderStarts()
{
    std::lock_guard<FakeLock> lock(m_lock);
    return m_renderStarts;
}

int FakeAudioDevice::RenderStops()
{
    std::lock_guard<FakeLock> lock(m_lock);
    return m_renderStops;
}

DWORD FakeAudioDevice::RenderThread()
{
    std::lock_guard<FakeLock> lock(m_lock);
    return m_renderThread;
}
