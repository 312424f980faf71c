#include "TestFilters.h"

#include <chrono>
#include <thread>

CTestStream::CTestStream(HRESULT* phr, CTestSource* filter, const TestStreamSettings& settings)
    : CSourceStream(NAME("Test stream"), phr, filter, L"Out"), m_settings(settings)
{
}

HRESULT CTestStream::GetMediaType(CMediaType* type)
{
    CheckPointer(type, E_POINTER);
    auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type->AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
    if (!info)
        return E_OUTOFMEMORY;
    ZeroMemory(info, sizeof(VIDEOINFOHEADER));
    info->AvgTimePerFrame = m_settings.frameTime;
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = m_settings.width;
    info->bmiHeader.biHeight = m_settings.height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 32;
    info->bmiHeader.biCompression = BI_RGB;
    info->bmiHeader.biSizeImage = GetBitmapSize(&info->bmiHeader);
    type->SetType(&MEDIATYPE_Video);
    type->SetFormatType(&FORMAT_VideoInfo);
    type->SetTemporalCompression(FALSE);
    GUID subtype = GetBitmapSubtype(&info->bmiHeader);
    type->SetSubtype(&subtype);
    type->SetSampleSize(info->bmiHeader.biSizeImage);
    return S_OK;
}

HRESULT CTestStream::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
    CheckPointer(allocator, E_POINTER);
    CheckPointer(request, E_POINTER);
    if (m_settings.failBufferSize)
        return E_OUTOFMEMORY;
    request->cBuffers = 2;
    request->cbBuffer = static_cast<long>(m_settings.width * m_settings.height * 4);
    ALLOCATOR_PROPERTIES actual = {};
    HRESULT hr = allocator->SetProperties(request, &actual);
    if (FAILED(hr))
        return hr;
    return actual.cbBuffer < request->cbBuffer ? E_FAIL : S_OK;
}

HRESULT CTestStream::FillBuffer(IMediaSample* sample)
{
    if (m_settings.frameLimit >= 0 && m_frame >= m_settings.frameLimit)
        return S_FALSE;
    if (m_frame == m_settings.failAtFrame)
        return E_FAIL;
    if (m_settings.paceMs)
        Sleep(m_settings.paceMs);
    BYTE* data = nullptr;
    HRESULT hr = sample->GetPointer(&data);
    if (FAILED(hr))
        return hr;
    long size = m_settings.width * m_settings.height * 4;
    memset(data, static_cast<BYTE>(m_frame), static_cast<size_t>(size));
    sample->SetActualDataLength(size);
    REFERENCE_TIME start = m_frame * m_settings.frameTime;
    REFERENCE_TIME stop = start + m_settings.frameTime;
    sample->SetTime(&start, &stop);
    sample->SetSyncPoint(TRUE);
    sample->SetDiscontinuity(m_frame == 0);
    if (m_settings.eventEvery && m_frame % m_settings.eventEvery == 0)
        m_pFilter->NotifyEvent(EC_TEST_FRAME, m_frame, 0);
    m_frame++;
    framesFilled++;
    return S_OK;
}

HRESULT CTestStream::OnThreadCreate()
{
    threadCreates++;
    m_frame = 0;
    return m_settings.failThreadCreate ? E_ABORT : S_OK;
}

HRESULT CTestStream::OnThreadStartPlay()
{
    startPlays++;
    return S_OK;
}

HRESULT CTestStream::OnThreadDestroy()
{
    threadDestroys++;
    return S_OK;
}

CTestSource::CTestSource(const TestStreamSettings& settings, LPUNKNOWN outer)
    : CSource(NAME("Test source"), outer, CLSID_TestSource)
{
    HRESULT hr = S_OK;
    m_stream = new CTestStream(&hr, this, settings);
}

CTestSinkPin::CTestSinkPin(CTestSink* filter, CCritSec* lock, HRESULT* phr)
    : CBaseInputPin(NAME("Test sink pin"), filter, lock, phr, L"In"), m_sink(filter)
{
}

HRESULT CTestSinkPin::CheckMediaType(const CMediaType* type)
{
    if (*type->Type() != MEDIATYPE_Video || *type->Subtype() != MEDIASUBTYPE_RGB32 ||
        *type->FormatType() != FORMAT_VideoInfo || type->FormatLength() < sizeof(VIDEOINFOHEADER))
        return VFW_E_TYPE_NOT_ACCEPTED;
    return S_OK;
}

STDMETHODIMP CTestSinkPin::GetAllocator(IMemAllocator** allocator)
{
    if (m_sink->refuseAllocator)
    {
        CheckPointer(allocator, E_POINTER);
        *allocator = nullptr;
        return VFW_E_NO_ALLOCATOR;
    }
    return CBaseInputPin::GetAllocator(allocator);
}

STDMETHODIMP CTestSinkPin::Receive(IMediaSample* sample)
{
    HRESULT hr = CBaseInputPin::Receive(sample);
    if (hr == S_FALSE && IsFlushing())
        m_sink->refusedWhileFlushing++;
    if (hr != S_OK)
        return hr;
    ReceivedSample got;
    got.start = m_SampleProps.tStart;
    got.stop = m_SampleProps.tStop;
    got.flags = m_SampleProps.dwSampleFlags;
    got.length = m_SampleProps.lActual;
    got.firstByte = m_SampleProps.pbBuffer && m_SampleProps.lActual > 0 ? m_SampleProps.pbBuffer[0] : 0;
    std::lock_guard<std::mutex> lock(m_sink->recordLock);
    m_sink->samples.push_back(got);
    return S_OK;
}

STDMETHODIMP CTestSinkPin::EndOfStream()
{
    m_sink->endOfStreams++;
    return S_OK;
}

STDMETHODIMP CTestSinkPin::BeginFlush()
{
    m_sink->beginFlushes++;
    return CBaseInputPin::BeginFlush();
}

STDMETHODIMP CTestSinkPin::EndFlush()
{
    m_sink->endFlushes++;
    return CBaseInputPin::EndFlush();
}

CTestSink::CTestSink() : CBaseFilter(NAME("Test sink"), nullptr, &m_lock, CLSID_TestSink)
{
    HRESULT hr = S_OK;
    m_pin = new CTestSinkPin(this, &m_lock, &hr);
}

CTestSink::~CTestSink()
{
    delete m_pin;
}

std::vector<ReceivedSample> CTestSink::Samples()
{
    std::lock_guard<std::mutex> lock(recordLock);
    return samples;
}

bool CTestSink::WaitForSamples(size_t count, DWORD timeoutMs)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until)
    {
        {
            std::lock_guard<std::mutex> lock(recordLock);
            if (samples.size() >= count)
                return true;
        }
        Sleep(5);
    }
    return false;
}

bool CTestSink::WaitForEndOfStream(DWORD timeoutMs)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until)
    {
        if (endOfStreams > 0)
            return true;
        Sleep(5);
    }
    return false;
}

CStreamFilePin::CStreamFilePin(CStreamFileSink* filter, CCritSec* lock, HRESULT* phr)
    : CBaseInputPin(NAME("Stream file pin"), filter, lock, phr, L"In")
{
}

CStreamFilePin::~CStreamFilePin()
{
    CloseFile();
}

STDMETHODIMP CStreamFilePin::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    CheckPointer(ppv, E_POINTER);
    if (riid == IID_IStream || riid == IID_ISequentialStream)
        return GetInterface(static_cast<IStream*>(this), ppv);
    return CBaseInputPin::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT CStreamFilePin::CheckMediaType(const CMediaType* type)
{
    return *type->Type() == MEDIATYPE_Stream ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

bool CStreamFilePin::Open(const std::wstring& path)
{
    CloseFile();
    m_file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    return m_file != INVALID_HANDLE_VALUE;
}

void CStreamFilePin::CloseFile()
{
    if (m_file != INVALID_HANDLE_VALUE)
        CloseHandle(m_file);
    m_file = INVALID_HANDLE_VALUE;
}

STDMETHODIMP CStreamFilePin::Read(void*, ULONG, ULONG*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CStreamFilePin::Write(const void* data, ULONG size, ULONG* written)
{
    DWORD done = 0;
    if (!WriteFile(m_file, data, size, &done, nullptr))
        return HRESULT_FROM_WIN32(GetLastError());
    if (written)
        *written = done;
    return S_OK;
}

STDMETHODIMP CStreamFilePin::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position)
{
    LARGE_INTEGER now = {};
    if (!SetFilePointerEx(m_file, move, &now, origin))
        return HRESULT_FROM_WIN32(GetLastError());
    if (position)
        position->QuadPart = static_cast<ULONGLONG>(now.QuadPart);
    return S_OK;
}

STDMETHODIMP CStreamFilePin::SetSize(ULARGE_INTEGER)
{
    return E_NOTIMPL;
}

STDMETHODIMP CStreamFilePin::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CStreamFilePin::Commit(DWORD)
{
    return FlushFileBuffers(m_file) ? S_OK : E_FAIL;
}

STDMETHODIMP CStreamFilePin::Revert()
{
    return E_NOTIMPL;
}

STDMETHODIMP CStreamFilePin::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return E_NOTIMPL;
}

STDMETHODIMP CStreamFilePin::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return E_NOTIMPL;
}

STDMETHODIMP CStreamFilePin::Stat(STATSTG* stat, DWORD)
{
    CheckPointer(stat, E_POINTER);
    ZeroMemory(stat, sizeof(*stat));
    LARGE_INTEGER size = {};
    GetFileSizeEx(m_file, &size);
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = static_cast<ULONGLONG>(size.QuadPart);
    return S_OK;
}

STDMETHODIMP CStreamFilePin::Clone(IStream**)
{
    return E_NOTIMPL;
}

CStreamFileSink::CStreamFileSink() : CBaseFilter(NAME("Stream file sink"), nullptr, &m_lock, GUID_NULL)
{
    HRESULT hr = S_OK;
    m_pin = new CStreamFilePin(this, &m_lock, &hr);
}

CStreamFileSink::~CStreamFileSink()
{
    delete m_pin;
}
