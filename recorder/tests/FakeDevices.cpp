#include "FakeDevices.h"

#include "TestComObjects.h"

#include <map>
#include <memory>

const GUID CLSID_FakeVideo1 = {0x3c2e8a51, 0x0b7d, 0x4e21, {0x9a, 0x44, 0x51, 0x7e, 0x20, 0x6d, 0x11, 0x01}};
const GUID CLSID_FakeMicrophone = {0x3c2e8a51, 0x0b7d, 0x4e21, {0x9a, 0x44, 0x51, 0x7e, 0x20, 0x6d, 0x11, 0x02}};
const GUID CLSID_FakeMicrophone2 = {0x3c2e8a51, 0x0b7d, 0x4e21, {0x9a, 0x44, 0x51, 0x7e, 0x20, 0x6d, 0x11, 0x03}};
const GUID CLSID_FakePcm = {0x3c2e8a51, 0x0b7d, 0x4e21, {0x9a, 0x44, 0x51, 0x7e, 0x20, 0x6d, 0x11, 0x04}};
const GUID CLSID_FakeMp3 = {0x3c2e8a51, 0x0b7d, 0x4e21, {0x9a, 0x44, 0x51, 0x7e, 0x20, 0x6d, 0x11, 0x05}};

namespace {

int gFiltersMade = 0;

AM_MEDIA_TYPE* MakeWaveType(const FakeWaveFormat& f)
{
    WAVEFORMATEX wave = {};
    wave.wFormatTag = WAVE_FORMAT_PCM;
    wave.nChannels = f.channels;
    wave.nSamplesPerSec = f.samplesPerSec;
    wave.wBitsPerSample = f.bitsPerSample;
    wave.nBlockAlign = static_cast<WORD>(f.channels * f.bitsPerSample / 8);
    wave.nAvgBytesPerSec = f.avgBytesPerSec;
    CMediaType type;
    if (FAILED(CreateAudioMediaType(&wave, &type, TRUE)))
        return nullptr;
    if (f.shortFormat)
        type.ReallocFormatBuffer(8);
    return CreateMediaType(&type);
}

// A pin that offers its filter's formats as stream capabilities.
class CFakeConfigPin : public CBasePin, public IAMStreamConfig
{
public:
    CFakeConfigPin(CBaseFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR name, PIN_DIRECTION direction,
                   const std::vector<FakeWaveFormat>& formats)
        : CBasePin(NAME("Fake config pin"), filter, lock, phr, name, direction), m_formats(formats)
    {
    }

    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override
    {
        CheckPointer(ppv, E_POINTER);
        if (riid == IID_IAMStreamConfig)
            return GetInterface(static_cast<IAMStreamConfig*>(this), ppv);
        return CBasePin::NonDelegatingQueryInterface(riid, ppv);
    }
    HRESULT CheckMediaType(const CMediaType*) override { return S_OK; }
    STDMETHODIMP BeginFlush() override { return S_OK; }
    STDMETHODIMP EndFlush() override { return S_OK; }

    STDMETHODIMP SetFormat(AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP GetFormat(AM_MEDIA_TYPE**) override { return E_NOTIMPL; }
    STDMETHODIMP GetNumberOfCapabilities(int* count, int* size) override
    {
        CheckPointer(count, E_POINTER);
        CheckPointer(size, E_POINTER);
        *count = static_cast<int>(m_formats.size());
        *size = sizeof(AUDIO_STREAM_CONFIG_CAPS);
        return S_OK;
    }
    STDMETHODIMP GetStreamCaps(int index, AM_MEDIA_TYPE** type, BYTE* caps) override
    {
        CheckPointer(type, E_POINTER);
        CheckPointer(caps, E_POINTER);
        if (index < 0 || index >= static_cast<int>(m_formats.size()))
            return S_FALSE;
        *type = MakeWaveType(m_formats[index]);
        if (!*type)
            return E_OUTOFMEMORY;
        auto* audio = reinterpret_cast<AUDIO_STREAM_CONFIG_CAPS*>(caps);
        ZeroMemory(audio, sizeof(*audio));
        audio->guid = MEDIATYPE_Audio;
        audio->MinimumChannels = audio->MaximumChannels = m_formats[index].channels;
        audio->MinimumSampleFrequency = audio->MaximumSampleFrequency = m_formats[index].samplesPerSec;
        return S_OK;
    }

private:
    std::vector<FakeWaveFormat> m_formats;
};

// An audio compressor: an input pin that also answers IAMStreamConfig (its
// formats are not output formats) and the output pin with the offered formats.
class CFakeCodecFilter : public CBaseFilter
{
public:
    CFakeCodecFilter(const CLSID& clsid, const std::vector<FakeWaveFormat>& formats)
        : CBaseFilter(NAME("Fake codec"), nullptr, &m_lock, clsid)
    {
        HRESULT hr = S_OK;
        // An input format the codecs would accept, were it an output one.
        const std::vector<FakeWaveFormat> inputFormats = {{2, 44100, 16, 176400}, {2, 24000, 16, 7000}};
        m_input.reset(new CFakeConfigPin(this, &m_lock, &hr, L"In", PINDIR_INPUT, inputFormats));
        m_output.reset(new CFakeConfigPin(this, &m_lock, &hr, L"Out", PINDIR_OUTPUT, formats));
        gFiltersMade++;
    }
    int GetPinCount() override { return 2; }
    CBasePin* GetPin(int n) override { return n == 0 ? m_input.get() : n == 1 ? m_output.get() : nullptr; }

private:
    CCritSec m_lock;
    std::unique_ptr<CFakeConfigPin> m_input;
    std::unique_ptr<CFakeConfigPin> m_output;
};

} // namespace

FakeDevices::FakeDevices() : m_mapper(CreateFilterMapper()) {}

FakeDevices::~FakeDevices()
{
    for (const Entry& entry : m_entries)
    {
        if (m_mapper)
            m_mapper->UnregisterFilter(&entry.category, nullptr, entry.clsid);
        if (entry.cookie)
            CoRevokeClassObject(entry.cookie);
    }
    if (m_mapper)
        m_mapper->Release();
}

int FakeDevices::FiltersMade()
{
    return gFiltersMade;
}

void FakeDevices::AddListed(REFCLSID category, const GUID& clsid, const wchar_t* friendlyName,
                            const wchar_t* description)
{
    if (!m_mapper)
        return;
    REGFILTER2 filter = {};
    filter.dwVersion = 1;
    filter.dwMerit = MERIT_DO_NOT_USE;
    IMoniker* moniker = nullptr;
    if (FAILED(m_mapper->RegisterFilter(clsid, friendlyName, &moniker, &category, nullptr, &filter)))
        return;
    m_entries.push_back({category, clsid, 0});
    if (moniker && description)
    {
        IPropertyBag* bag = nullptr;
        if (SUCCEEDED(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, reinterpret_cast<void**>(&bag))))
        {
            VARIANT value;
            value.vt = VT_BSTR;
            value.bstrVal = SysAllocString(description);
            bag->Write(L"Description", &value);
            VariantClear(&value);
            bag->Release();
        }
    }
    if (moniker)
        moniker->Release();
}

void FakeDevices::AddAudioCompressor(const GUID& clsid, const wchar_t* friendlyName, const wchar_t* description,
                                     const std::vector<FakeWaveFormat>& formats)
{
    AddListed(CLSID_AudioCompressorCategory, clsid, friendlyName, description);
    auto* factory = new CTestClassFactory(
        [clsid, formats] { return static_cast<CUnknown*>(new CFakeCodecFilter(clsid, formats)); });
    DWORD cookie = 0;
    if (SUCCEEDED(CoRegisterClassObject(clsid, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie)) &&
        !m_entries.empty() && m_entries.back().clsid == clsid)
        m_entries.back().cookie = cookie;
    factory->Release();
}

void RemoveFakeDeviceLeftovers()
{
    IFilterMapper2* mapper = CreateFilterMapper();
    if (!mapper)
        return;
    const CLSID categories[] = {CLSID_VideoCompressorCategory, CLSID_AudioInputDeviceCategory,
                                CLSID_AudioCompressorCategory};
    const GUID* fakes[] = {&CLSID_FakeVideo1, &CLSID_FakeMicrophone, &CLSID_FakeMicrophone2, &CLSID_FakePcm,
                           &CLSID_FakeMp3};
    for (const CLSID& category : categories)
    {
        for (const GUID* fake : fakes)
            mapper->UnregisterFilter(&category, nullptr, *fake);
    }
    mapper->Release();
}
