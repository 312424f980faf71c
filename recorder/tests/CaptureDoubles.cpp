#include "CaptureDoubles.h"

#include "AviWriter.h"
#include "CoreAudioFilter.h"
#include "FakeAudioDevice.h"
#include "FilterDesktop.h"
#include "TestComObjects.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

class CDesktopDouble : public CFilterDesktop
{
public:
    CDesktopDouble(HRESULT* phr, DesktopParamsSeen* seen) : CFilterDesktop(nullptr, phr), m_seen(seen)
    {
        seen->filter = this;
    }
    ~CDesktopDouble() override { m_seen->filter = nullptr; }

    STDMETHODIMP SetParams(const DWORD* block, const RECT* rectangle) override
    {
        m_seen->calls++;
        if (block)
            memcpy(&m_seen->block, block, sizeof(m_seen->block));
        if (rectangle)
            m_seen->rect = *rectangle;
        return CFilterDesktop::SetParams(block, rectangle);
    }
    STDMETHODIMP Pause() override
    {
        HRESULT hr = CFilterDesktop::Pause();
        return FAILED(m_seen->pauseResult) ? m_seen->pauseResult : hr;
    }
    STDMETHODIMP SetOrigin(const POINT* point) override
    {
        if (point)
            m_seen->origin = *point;
        return CFilterDesktop::SetOrigin(point);
    }
    STDMETHODIMP SetLog(int level, const wchar_t* path) override
    {
        m_seen->logLevel = level;
        return CFilterDesktop::SetLog(level, path);
    }

private:
    DesktopParamsSeen* m_seen;
};

// The writer with its video (the first stream) written slowly.
class CSlowWriter : public CAviWriter
{
public:
    explicit CSlowWriter(DWORD videoWriteMs) : m_videoWriteMs(videoWriteMs) {}

protected:
    HRESULT WriteChunk(CAviFile& file, int stream, const BYTE* data, DWORD size, bool key) override
    {
        if (stream == 0 && size > 0)
            Sleep(m_videoWriteMs);
        return CAviWriter::WriteChunk(file, stream, data, size, key);
    }

private:
    DWORD m_videoWriteMs;
};

class CBuilderDouble : public CTestComObject<ICaptureGraphBuilder2>
{
public:
    CBuilderDouble(ICaptureGraphBuilder2* real, HRESULT outputResult, std::atomic<int>* muxesMade, DWORD videoWriteMs)
        : CTestComObject(IID_ICaptureGraphBuilder2), m_real(real), m_outputResult(outputResult), m_muxesMade(muxesMade),
          m_videoWriteMs(videoWriteMs)
    {
        m_real->AddRef();
    }

    STDMETHODIMP SetFiltergraph(IGraphBuilder* graph) override
    {
        HRESULT hr = m_real->SetFiltergraph(graph);
        if (SUCCEEDED(hr))
        {
            if (m_graph)
                m_graph->Release();
            m_graph = graph;
            m_graph->AddRef();
        }
        return hr;
    }
    STDMETHODIMP GetFiltergraph(IGraphBuilder** graph) override { return m_real->GetFiltergraph(graph); }
    STDMETHODIMP SetOutputFileName(const GUID* type, LPCOLESTR file, IBaseFilter** mux, IFileSinkFilter** sink) override
    {
        CheckPointer(mux, E_POINTER);
        *mux = nullptr;
        if (sink)
            *sink = nullptr;
        if (FAILED(m_outputResult))
            return m_outputResult;
        if (!type || *type != MEDIASUBTYPE_Avi || !m_graph)
            return E_UNEXPECTED;
        CAviWriter* writer = m_videoWriteMs ? new CSlowWriter(m_videoWriteMs) : new CAviWriter();
        writer->AddRef();
        HRESULT hr = writer->SetFileName(file, nullptr);
        if (SUCCEEDED(hr))
            hr = m_graph->AddFilter(writer, L"AVI Mux");
        if (FAILED(hr))
        {
            writer->Release();
            return hr;
        }
        if (sink)
        {
            *sink = writer;
            writer->AddRef();
        }
        *mux = writer;
        ++*m_muxesMade;
        return S_OK;
    }
    STDMETHODIMP FindInterface(const GUID* category, const GUID* type, IBaseFilter* filter, REFIID riid,
                               void** object) override
    {
        return m_real->FindInterface(category, type, filter, riid, object);
    }
    STDMETHODIMP RenderStream(const GUID* category, const GUID* type, IUnknown* source, IBaseFilter* compressor,
                              IBaseFilter* renderer) override
    {
        return m_real->RenderStream(category, type, source, compressor, renderer);
    }
    STDMETHODIMP ControlStream(const GUID* category, const GUID* type, IBaseFilter* filter, REFERENCE_TIME* start,
                               REFERENCE_TIME* stop, WORD startCookie, WORD stopCookie) override
    {
        return m_real->ControlStream(category, type, filter, start, stop, startCookie, stopCookie);
    }
    STDMETHODIMP AllocCapFile(LPCOLESTR file, DWORDLONG size) override { return m_real->AllocCapFile(file, size); }
    STDMETHODIMP CopyCaptureFile(LPOLESTR from, LPOLESTR to, int allowAbort,
                                 IAMCopyCaptureFileProgress* progress) override
    {
        return m_real->CopyCaptureFile(from, to, allowAbort, progress);
    }
    STDMETHODIMP FindPin(IUnknown* source, PIN_DIRECTION direction, const GUID* category, const GUID* type,
                         BOOL unconnected, int number, IPin** pin) override
    {
        return m_real->FindPin(source, direction, category, type, unconnected, number, pin);
    }

private:
    ~CBuilderDouble() override
    {
        if (m_graph)
            m_graph->Release();
        m_real->Release();
    }

    ICaptureGraphBuilder2* m_real;
    IGraphBuilder* m_graph = nullptr;
    HRESULT m_outputResult;
    std::atomic<int>* m_muxesMade;
    DWORD m_videoWriteMs;
};

// The pass-through compressor.

// {3C2E8A51-0B7D-4E21-9A44-517E206D1110}
const GUID CLSID_PassThroughPcm = {0x3c2e8a51, 0x0b7d, 0x4e21, {0x9a, 0x44, 0x51, 0x7e, 0x20, 0x6d, 0x11, 0x10}};

std::atomic<long> gSamplesPassed{0};
std::atomic<long long> gBytesPassed{0};

bool IsPcm(const CMediaType* type)
{
    if (*type->Type() != MEDIATYPE_Audio || *type->FormatType() != FORMAT_WaveFormatEx || !type->Format() ||
        type->FormatLength() < sizeof(WAVEFORMATEX))
        return false;
    return reinterpret_cast<const WAVEFORMATEX*>(type->Format())->wFormatTag == WAVE_FORMAT_PCM;
}

class CPassFilter;

class CPassInputPin : public CBaseInputPin
{
public:
    CPassInputPin(CPassFilter* filter, CCritSec* lock, HRESULT* phr);
    HRESULT CheckMediaType(const CMediaType* type) override { return IsPcm(type) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED; }
    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP BeginFlush() override;
    STDMETHODIMP EndFlush() override;
    IMemAllocator* Allocator() const { return m_pAllocator; }

private:
    CPassFilter* m_filter;
};

class CPassOutputPin : public CBaseOutputPin, public IAMStreamConfig
{
public:
    CPassOutputPin(CPassFilter* filter, CCritSec* lock, HRESULT* phr);

    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override
    {
        CheckPointer(ppv, E_POINTER);
        if (riid == IID_IAMStreamConfig)
            return GetInterface(static_cast<IAMStreamConfig*>(this), ppv);
        return CBaseOutputPin::NonDelegatingQueryInterface(riid, ppv);
    }
    // The input's type is the only output type.
    HRESULT GetMediaType(int position, CMediaType* type) override;
    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;

    STDMETHODIMP SetFormat(AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP GetFormat(AM_MEDIA_TYPE**) override { return E_NOTIMPL; }
    STDMETHODIMP GetNumberOfCapabilities(int* count, int* size) override
    {
        CheckPointer(count, E_POINTER);
        CheckPointer(size, E_POINTER);
        *count = 3;
        *size = sizeof(AUDIO_STREAM_CONFIG_CAPS);
        return S_OK;
    }
    STDMETHODIMP GetStreamCaps(int index, AM_MEDIA_TYPE** type, BYTE* caps) override
    {
        CheckPointer(type, E_POINTER);
        CheckPointer(caps, E_POINTER);
        static const DWORD kRates[] = {44100, 22050, 11025};
        if (index < 0 || index >= 3)
            return S_FALSE;
        WAVEFORMATEX wave = {};
        wave.wFormatTag = WAVE_FORMAT_PCM;
        wave.nChannels = 2;
        wave.wBitsPerSample = 16;
        wave.nSamplesPerSec = kRates[index];
        wave.nBlockAlign = 4;
        wave.nAvgBytesPerSec = 4 * kRates[index];
        CMediaType built;
        HRESULT hr = CreateAudioMediaType(&wave, &built, TRUE);
        if (FAILED(hr))
            return hr;
        *type = CreateMediaType(&built);
        memset(caps, 0, sizeof(AUDIO_STREAM_CONFIG_CAPS));
        return *type ? S_OK : E_OUTOFMEMORY;
    }

private:
    CPassFilter* m_filter;
};

class CPassFilter : public CBaseFilter
{
public:
    CPassFilter() : CBaseFilter(NAME("Pass-through PCM"), nullptr, &m_lock, CLSID_PassThroughPcm)
    {
        HRESULT hr = S_OK;
        m_input = new CPassInputPin(this, &m_lock, &hr);
        m_output = new CPassOutputPin(this, &m_lock, &hr);
    }
    ~CPassFilter() override
    {
        delete m_input;
        delete m_output;
    }
    int GetPinCount() override { return 2; }
    CBasePin* GetPin(int n) override
    {
        return n == 0 ? static_cast<CBasePin*>(m_input) : n == 1 ? static_cast<CBasePin*>(m_output) : nullptr;
    }

    CCritSec m_lock;
    CCritSec m_receiveLock;
    CPassInputPin* m_input;
    CPassOutputPin* m_output;
};

CPassInputPin::CPassInputPin(CPassFilter* filter, CCritSec* lock, HRESULT* phr)
    : CBaseInputPin(NAME("Pass-through input"), filter, lock, phr, L"In"), m_filter(filter)
{
}

STDMETHODIMP CPassInputPin::Receive(IMediaSample* sample)
{
    CAutoLock receiving(&m_filter->m_receiveLock);
    HRESULT hr = CBaseInputPin::Receive(sample);
    if (hr != S_OK)
        return hr;
    IMediaSample* out = nullptr;
    hr = m_filter->m_output->GetDeliveryBuffer(&out, nullptr, nullptr, 0);
    if (FAILED(hr))
        return hr;
    BYTE* from = nullptr;
    BYTE* to = nullptr;
    sample->GetPointer(&from);
    out->GetPointer(&to);
    const long length = std::min(sample->GetActualDataLength(), out->GetSize());
    memcpy(to, from, length);
    out->SetActualDataLength(length);
    REFERENCE_TIME start = 0, stop = 0;
    if (SUCCEEDED(sample->GetTime(&start, &stop)))
        out->SetTime(&start, &stop);
    out->SetSyncPoint(sample->IsSyncPoint() == S_OK);
    out->SetDiscontinuity(sample->IsDiscontinuity() == S_OK);
    hr = m_filter->m_output->Deliver(out);
    out->Release();
    gSamplesPassed++;
    gBytesPassed += length;
    return hr;
}

STDMETHODIMP CPassInputPin::EndOfStream()
{
    CAutoLock receiving(&m_filter->m_receiveLock);
    return m_filter->m_output->DeliverEndOfStream();
}

STDMETHODIMP CPassInputPin::BeginFlush()
{
    CBaseInputPin::BeginFlush();
    return m_filter->m_output->DeliverBeginFlush();
}

STDMETHODIMP CPassInputPin::EndFlush()
{
    CBaseInputPin::EndFlush();
    return m_filter->m_output->DeliverEndFlush();
}

CPassOutputPin::CPassOutputPin(CPassFilter* filter, CCritSec* lock, HRESULT* phr)
    : CBaseOutputPin(NAME("Pass-through output"), filter, lock, phr, L"Out"), m_filter(filter)
{
}

HRESULT CPassOutputPin::GetMediaType(int position, CMediaType* type)
{
    if (position < 0)
        return E_INVALIDARG;
    if (position > 0 || !m_filter->m_input->IsConnected())
        return VFW_S_NO_MORE_ITEMS;
    *type = m_filter->m_input->CurrentMediaType();
    return S_OK;
}

HRESULT CPassOutputPin::CheckMediaType(const CMediaType* type)
{
    if (!m_filter->m_input->IsConnected())
        return VFW_E_NOT_CONNECTED;
    return *type == m_filter->m_input->CurrentMediaType() ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CPassOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
    ALLOCATOR_PROPERTIES input = {};
    if (!m_filter->m_input->Allocator() || FAILED(m_filter->m_input->Allocator()->GetProperties(&input)))
        return E_UNEXPECTED;
    request->cBuffers = std::max(request->cBuffers, 4L);
    request->cbBuffer = std::max(request->cbBuffer, input.cbBuffer);
    if (request->cbAlign <= 0)
        request->cbAlign = 1;
    ALLOCATOR_PROPERTIES actual = {};
    HRESULT hr = allocator->SetProperties(request, &actual);
    if (FAILED(hr))
        return hr;
    return actual.cbBuffer >= request->cbBuffer ? S_OK : E_FAIL;
}

} // namespace

HRESULT CreateDesktopDouble(DesktopParamsSeen* seen, REFIID iid, void** object)
{
    HRESULT hr = S_OK;
    return HandOut(new (std::nothrow) CDesktopDouble(&hr, seen), hr, iid, object);
}

void LogThroughDesktopFilter(const DesktopParamsSeen& seen, const wchar_t* text)
{
    if (seen.filter)
        static_cast<CDesktopDouble*>(seen.filter)->Stream()->Log().LogError(L"%ls", text);
}

HRESULT CreateLoopbackDouble(FakeAudioDevice* device, REFIID iid, void** object)
{
    HRESULT hr = S_OK;
    return HandOut(new (std::nothrow) CCoreAudioFilter(nullptr, &hr, device), hr, iid, object);
}

HRESULT CreateBuilderDouble(ICaptureGraphBuilder2* real, HRESULT outputResult, std::atomic<int>* muxesMade, REFIID iid,
                            void** object, DWORD videoWriteMs)
{
    auto* builder = new CBuilderDouble(real, outputResult, muxesMade, videoWriteMs);
    HRESULT hr = builder->QueryInterface(iid, object);
    builder->Release();
    return hr;
}

PassThroughPcmCompressor::PassThroughPcmCompressor()
{
    IFilterMapper2* mapper = CreateFilterMapper();
    if (!mapper)
        return;
    REGFILTER2 filter = {};
    filter.dwVersion = 1;
    filter.dwMerit = MERIT_DO_NOT_USE;
    m_listed = SUCCEEDED(mapper->RegisterFilter(CLSID_PassThroughPcm, L"PCM", nullptr, &CLSID_AudioCompressorCategory,
                                                nullptr, &filter));
    mapper->Release();
    auto* factory = new CTestClassFactory([] { return static_cast<CUnknown*>(new CPassFilter()); });
    if (m_listed && FAILED(CoRegisterClassObject(CLSID_PassThroughPcm, factory, CLSCTX_INPROC_SERVER,
                                                 REGCLS_MULTIPLEUSE, &m_cookie)))
        m_cookie = 0;
    factory->Release();
}

PassThroughPcmCompressor::~PassThroughPcmCompressor()
{
    if (m_listed)
        RemoveLeftover();
    if (m_cookie)
        CoRevokeClassObject(m_cookie);
}

void PassThroughPcmCompressor::RemoveLeftover()
{
    IFilterMapper2* mapper = CreateFilterMapper();
    if (!mapper)
        return;
    mapper->UnregisterFilter(&CLSID_AudioCompressorCategory, nullptr, CLSID_PassThroughPcm);
    mapper->Release();
}

long PassThroughPcmCompressor::SamplesPassed()
{
    return gSamplesPassed;
}

long long PassThroughPcmCompressor::BytesPassed()
{
    return gBytesPassed;
}
