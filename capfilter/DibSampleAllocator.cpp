#include "DibSampleAllocator.h"

#include <algorithm>

namespace {

const LONG kPageBytes = 4096;

} // namespace

// One frame: a DIB section and the sample's properties. Its last reference
// hands it back to its allocator, which holds a reference of its own for as
// long as the sample is out.
class CDibSample final : public IMediaSample
{
public:
    CDibSample(CDibSampleAllocator* allocator, HBITMAP bitmap, BYTE* bits, LONG size)
        : m_allocator(allocator), m_bitmap(bitmap), m_bits(bits), m_size(size)
    {
    }
    ~CDibSample()
    {
        SetMediaType(nullptr);
        DeleteObject(m_bitmap);
    }
    CDibSample(const CDibSample&) = delete;
    CDibSample& operator=(const CDibSample&) = delete;

    HBITMAP Bitmap() const { return m_bitmap; }

    // Made fresh for each hand-out, as a new sample would be.
    void Reset()
    {
        m_ref = 1;
        m_actual = m_size;
        m_timeValid = m_stopValid = m_mediaTimeValid = false;
        m_sync = m_preroll = m_discontinuity = false;
        SetMediaType(nullptr);
    }

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        CheckPointer(ppv, E_POINTER);
        if (riid == IID_IUnknown || riid == IID_IMediaSample)
        {
            *ppv = static_cast<IMediaSample*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_ref)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG ref = InterlockedDecrement(&m_ref);
        if (ref == 0)
            m_allocator->Return(this);
        return static_cast<ULONG>(ref);
    }

    STDMETHODIMP GetPointer(BYTE** buffer) override
    {
        CheckPointer(buffer, E_POINTER);
        *buffer = m_bits;
        return S_OK;
    }
    STDMETHODIMP_(LONG) GetSize() override { return m_size; }
    STDMETHODIMP GetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) override
    {
        CheckPointer(start, E_POINTER);
        CheckPointer(stop, E_POINTER);
        if (!m_timeValid)
            return VFW_E_SAMPLE_TIME_NOT_SET;
        *start = m_start;
        if (m_stopValid)
        {
            *stop = m_stop;
            return S_OK;
        }
        *stop = m_start + 1;
        return VFW_S_NO_STOP_TIME;
    }
    STDMETHODIMP SetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) override
    {
        m_timeValid = start != nullptr;
        m_stopValid = start && stop;
        if (start)
            m_start = *start;
        if (start && stop)
            m_stop = *stop;
        return S_OK;
    }
    STDMETHODIMP IsSyncPoint() override { return m_sync ? S_OK : S_FALSE; }
    STDMETHODIMP SetSyncPoint(BOOL value) override
    {
        m_sync = value != FALSE;
        return S_OK;
    }
    STDMETHODIMP IsPreroll() override { return m_preroll ? S_OK : S_FALSE; }
    STDMETHODIMP SetPreroll(BOOL value) override
    {
        m_preroll = value != FALSE;
        return S_OK;
    }
    STDMETHODIMP_(LONG) GetActualDataLength() override { return m_actual; }
    STDMETHODIMP SetActualDataLength(LONG length) override
    {
        if (length < 0 || length > m_size)
            return VFW_E_BUFFER_OVERFLOW;
        m_actual = length;
        return S_OK;
    }
    STDMETHODIMP GetMediaType(AM_MEDIA_TYPE** type) override
    {
        CheckPointer(type, E_POINTER);
        *type = nullptr;
        if (!m_type)
            return S_FALSE;
        *type = CreateMediaType(m_type);
        return *type ? S_OK : E_OUTOFMEMORY;
    }
    STDMETHODIMP SetMediaType(AM_MEDIA_TYPE* type) override
    {
        if (m_type)
            DeleteMediaType(m_type);
        m_type = nullptr;
        if (!type)
            return S_OK;
        m_type = CreateMediaType(type);
        return m_type ? S_OK : E_OUTOFMEMORY;
    }
    STDMETHODIMP IsDiscontinuity() override { return m_discontinuity ? S_OK : S_FALSE; }
    STDMETHODIMP SetDiscontinuity(BOOL value) override
    {
        m_discontinuity = value != FALSE;
        return S_OK;
    }
    STDMETHODIMP GetMediaTime(LONGLONG* start, LONGLONG* end) override
    {
        CheckPointer(start, E_POINTER);
        CheckPointer(end, E_POINTER);
        if (!m_mediaTimeValid)
            return VFW_E_MEDIA_TIME_NOT_SET;
        *start = m_mediaStart;
        *end = m_mediaEnd;
        return S_OK;
    }
    STDMETHODIMP SetMediaTime(LONGLONG* start, LONGLONG* end) override
    {
        m_mediaTimeValid = start && end;
        if (m_mediaTimeValid)
        {
            m_mediaStart = *start;
            m_mediaEnd = *end;
        }
        return S_OK;
    }

private:
    CDibSampleAllocator* const m_allocator;
    const HBITMAP m_bitmap;
    BYTE* const m_bits;
    const LONG m_size;
    volatile LONG m_ref = 0;
    LONG m_actual = 0;
    REFERENCE_TIME m_start = 0, m_stop = 0;
    LONGLONG m_mediaStart = 0, m_mediaEnd = 0;
    bool m_timeValid = false, m_stopValid = false, m_mediaTimeValid = false;
    bool m_sync = false, m_preroll = false, m_discontinuity = false;
    AM_MEDIA_TYPE* m_type = nullptr;
};

CDibSampleAllocator::CDibSampleAllocator(const BITMAPINFOHEADER& header) : m_header(header)
{
    m_header.biSize = sizeof(BITMAPINFOHEADER);
    m_header.biPlanes = 1;
    m_header.biBitCount = 32;
    m_header.biCompression = BI_RGB;
    m_header.biClrUsed = m_header.biClrImportant = 0;
    const long long bytes = static_cast<long long>(m_header.biWidth) * 4 * m_header.biHeight;
    // Only what the grab writes: bottom-up rows of a frame that fits a LONG.
    m_frameBytes = m_header.biWidth > 0 && m_header.biHeight > 0 && bytes <= 0x7FFFFFFF ? static_cast<LONG>(bytes) : 0;
    m_header.biSizeImage = static_cast<DWORD>(m_frameBytes);
}

CDibSampleAllocator::~CDibSampleAllocator()
{
    // Every sample holds a reference: none is out any more.
    for (CDibSample* sample : m_samples)
        delete sample;
}

STDMETHODIMP CDibSampleAllocator::QueryInterface(REFIID riid, void** ppv)
{
    CheckPointer(ppv, E_POINTER);
    if (riid == IID_IUnknown || riid == IID_IMemAllocator)
    {
        *ppv = static_cast<IMemAllocator*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CDibSampleAllocator::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_ref));
}

STDMETHODIMP_(ULONG) CDibSampleAllocator::Release()
{
    const LONG ref = InterlockedDecrement(&m_ref);
    if (ref == 0)
        delete this;
    return static_cast<ULONG>(ref);
}

STDMETHODIMP CDibSampleAllocator::SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual)
{
    CheckPointer(request, E_POINTER);
    CheckPointer(actual, E_POINTER);
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_committed)
        return VFW_E_ALREADY_COMMITTED;
    if (m_samples.size() != m_free.size())
        return VFW_E_BUFFERS_OUTSTANDING;
    const LONG align = request->cbAlign;
    if (align <= 0 || (align & (align - 1)) != 0 || align > kPageBytes)
        return VFW_E_BADALIGN;
    if (m_frameBytes <= 0 || request->cbBuffer > m_frameBytes || request->cbPrefix != 0)
        return E_INVALIDARG;
    // Samples of an earlier size or count are made again at the next Commit.
    for (CDibSample* sample : m_samples)
        delete sample;
    m_samples.clear();
    m_free.clear();
    m_props.cBuffers = std::max(request->cBuffers, 1L);
    m_props.cbBuffer = m_frameBytes;
    m_props.cbAlign = align;
    m_props.cbPrefix = 0;
    m_propsSet = true;
    *actual = m_props;
    return S_OK;
}

STDMETHODIMP CDibSampleAllocator::GetProperties(ALLOCATOR_PROPERTIES* props)
{
    CheckPointer(props, E_POINTER);
    std::lock_guard<std::mutex> guard(m_mutex);
    *props = m_props;
    return S_OK;
}

STDMETHODIMP CDibSampleAllocator::Commit()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_propsSet)
        return VFW_E_SIZENOTSET;
    if (m_committed)
        return S_OK;
    BITMAPINFO info = {};
    info.bmiHeader = m_header;
    // Samples still out from before a Decommit come back into the pool.
    while (static_cast<LONG>(m_samples.size()) < m_props.cBuffers)
    {
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap || !bits)
        {
            if (bitmap)
                DeleteObject(bitmap);
            for (CDibSample* sample : m_free)
            {
                m_samples.erase(std::find(m_samples.begin(), m_samples.end(), sample));
                delete sample;
            }
            m_free.clear();
            return E_OUTOFMEMORY;
        }
        auto* sample = new CDibSample(this, bitmap, static_cast<BYTE*>(bits), m_frameBytes);
        m_samples.push_back(sample);
        m_free.push_back(sample);
    }
    m_committed = true;
    return S_OK;
}

STDMETHODIMP CDibSampleAllocator::Decommit()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_committed)
        return S_OK;
    m_committed = false;
    for (CDibSample* sample : m_free)
    {
        m_samples.erase(std::find(m_samples.begin(), m_samples.end(), sample));
        delete sample;
    }
    m_free.clear();
    m_freed.notify_all();
    return S_OK;
}

STDMETHODIMP CDibSampleAllocator::GetBuffer(IMediaSample** sample, REFERENCE_TIME*, REFERENCE_TIME*, DWORD flags)
{
    CheckPointer(sample, E_POINTER);
    *sample = nullptr;
    std::unique_lock<std::mutex> guard(m_mutex);
    for (;;)
    {
        if (!m_committed)
            return VFW_E_NOT_COMMITTED;
        if (!m_free.empty())
            break;
        if (flags & AM_GBF_NOWAIT)
            return VFW_E_TIMEOUT;
        m_freed.wait(guard);
    }
    CDibSample* taken = m_free.back();
    m_free.pop_back();
    taken->Reset();
    // The sample keeps its allocator while it is out.
    AddRef();
    *sample = taken;
    return S_OK;
}

STDMETHODIMP CDibSampleAllocator::ReleaseBuffer(IMediaSample*)
{
    // A sample comes back by itself with its last reference.
    return E_NOTIMPL;
}

void CDibSampleAllocator::Return(CDibSample* sample)
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_committed)
        {
            m_free.push_back(sample);
            m_freed.notify_one();
        }
        else
        {
            m_samples.erase(std::find(m_samples.begin(), m_samples.end(), sample));
            delete sample;
        }
    }
    Release();
}

HBITMAP CDibSampleAllocator::BitmapOf(IMediaSample* sample)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    for (CDibSample* own : m_samples)
    {
        if (static_cast<IMediaSample*>(own) == sample)
            return own->Bitmap();
    }
    return nullptr;
}
