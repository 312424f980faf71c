#include "CAudioCodec.h"

#include <vector>

namespace {

template <class T> void ReleaseAndClear(T*& p)
{
    if (p != NULL)
        p->Release();
    p = NULL;
}

} // namespace

const WAVEFORMATEX* WaveFormatOf(const AM_MEDIA_TYPE* type)
{
    if (type == NULL || type->formattype != FORMAT_WaveFormatEx || type->pbFormat == NULL ||
        type->cbFormat < sizeof(WAVEFORMATEX))
        return NULL;
    return reinterpret_cast<const WAVEFORMATEX*>(type->pbFormat);
}

CAudioCodecFormat::~CAudioCodecFormat()
{
    if (m_type != NULL)
        DeleteMediaType(m_type);
}

const WAVEFORMATEX* CAudioCodecFormat::WaveFormat() const
{
    return WaveFormatOf(m_type);
}

CString FormatDescription(const CAudioCodecFormat& format)
{
    const WAVEFORMATEX* wave = format.WaveFormat();
    if (wave == NULL)
        return CString();
    CString text;
    text.Format("%s - %d kHz - %d kbps", wave->nChannels == 2 ? "stereo" : "mono", (int)(wave->nSamplesPerSec / 1000),
                (int)((unsigned long long)wave->nAvgBytesPerSec * 8 / 1000));
    return text;
}

CAudioCodec::~CAudioCodec()
{
    DeleteFormats();
    ReleaseAndClear(m_moniker);
}

void CAudioCodec::DeleteFormats()
{
    for (INT_PTR i = 0; i < GetSize(); i++)
        delete GetAt(i);
    RemoveAll();
}

bool CAudioCodec::IsAcceptableFormat(const AM_MEDIA_TYPE*) const
{
    return true;
}

HRESULT CAudioCodec::LoadCodecFormats(IMoniker* moniker)
{
    if (moniker == NULL)
        return E_POINTER;
    moniker->AddRef();
    ReleaseAndClear(m_moniker);
    m_moniker = moniker;

    IBaseFilter* filter = CreateCodecFilter();
    if (filter == NULL)
        return E_FAIL;
    IEnumPins* pins = NULL;
    HRESULT hr = filter->EnumPins(&pins);
    if (SUCCEEDED(hr))
    {
        IPin* pin = NULL;
        while (pins->Next(1, &pin, NULL) == S_OK)
        {
            PIN_DIRECTION direction = PINDIR_INPUT;
            IAMStreamConfig* config = NULL;
            if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == PINDIR_OUTPUT &&
                SUCCEEDED(pin->QueryInterface(IID_IAMStreamConfig, reinterpret_cast<void**>(&config))))
            {
                int count = 0;
                int size = 0;
                if (SUCCEEDED(config->GetNumberOfCapabilities(&count, &size)))
                {
                    // At least the size of either caps structure, whatever the pin says.
                    size_t bytes = sizeof(VIDEO_STREAM_CONFIG_CAPS);
                    if (size > 0 && (size_t)size > bytes)
                        bytes = (size_t)size;
                    std::vector<BYTE> caps(bytes);
                    for (int i = 0; i < count; i++)
                    {
                        AM_MEDIA_TYPE* type = NULL;
                        if (FAILED(config->GetStreamCaps(i, &type, caps.data())) || type == NULL)
                            continue;
                        if (IsAcceptableFormat(type))
                            Add(new CAudioCodecFormat(type));
                        else
                            DeleteMediaType(type);
                    }
                }
                config->Release();
            }
            pin->Release();
        }
        pins->Release();
    }
    filter->Release();
    return hr;
}

IBaseFilter* CAudioCodec::CreateCodecFilter() const
{
    if (m_moniker == NULL)
        return NULL;
    IBaseFilter* filter = NULL;
    if (FAILED(m_moniker->BindToObject(NULL, NULL, IID_IBaseFilter, reinterpret_cast<void**>(&filter))))
        return NULL;
    return filter;
}

bool CPCMAudioCodec::IsAcceptableFormat(const AM_MEDIA_TYPE* type) const
{
    const WAVEFORMATEX* wave = WaveFormatOf(type);
    if (wave == NULL || wave->nChannels != 2 || wave->wBitsPerSample != 16)
        return false;
    return wave->nSamplesPerSec == 44100 || wave->nSamplesPerSec == 22050 || wave->nSamplesPerSec == 11025;
}

bool CMP3AudioCodec::IsAcceptableFormat(const AM_MEDIA_TYPE* type) const
{
    static const struct
    {
        WORD channels;
        DWORD samplesPerSec;
        DWORD avgBytesPerSec;
    } kFormats[] = {{2, 24000, 7000}, {2, 12000, 4000}, {1, 11025, 1000}};
    const WAVEFORMATEX* wave = WaveFormatOf(type);
    if (wave == NULL)
        return false;
    for (const auto& f : kFormats)
    {
        if (wave->nChannels == f.channels && wave->nSamplesPerSec == f.samplesPerSec &&
            wave->nAvgBytesPerSec == f.avgBytesPerSec)
            return true;
    }
    return false;
}
