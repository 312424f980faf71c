#include "DesktopStream.h"
#include "FilterDesktop.h"

#include <algorithm>
#include <cstring>

namespace {

const int kMinFramesPerSecond = 1;
const int kMaxFramesPerSecond = 60;
const int kMaxSizeStep = 7;
// Larger frames cannot be described by a bitmap header's 32-bit image size.
const long long kMaxFrameBytes = 0x40000000;
// The frames the allocator is asked for at least (one on its way while the
// next is grabbed), and the memory they may take together.
const long kMinBuffers = 2;
const long long kBufferBudget = 128ll * 1024 * 1024;

int Clamp(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

const BITMAPINFOHEADER* VideoHeader(const CMediaType& type)
{
    if (*type.FormatType() != FORMAT_VideoInfo || !type.Format() || type.FormatLength() < sizeof(VIDEOINFOHEADER))
        return nullptr;
    return &reinterpret_cast<const VIDEOINFOHEADER*>(type.Format())->bmiHeader;
}

} // namespace

CDesktopStream::CDesktopStream(HRESULT* phr, CFilterDesktop* filter)
    : CSourceStream(NAME("Desktop stream"), phr, filter, L"Out"), m_pDesktop(filter)
{
}

HRESULT CDesktopStream::SetParams(const DWORD* block, const RECT* rectangle)
{
    CheckPointer(block, E_POINTER);
    CheckPointer(rectangle, E_POINTER);
    CAutoLock state(m_pFilter->pStateLock());
    if (IsConnected())
        return VFW_E_ALREADY_CONNECTED;
    CAutoLock lock(&m_paramLock);
    memcpy(&m_params, block, sizeof(m_params));
    // A rate of 0 would divide by zero, a step past 7 would make the output
    // empty or negative: both are held to the range the recorder offers.
    m_params.framesPerSecond = Clamp(m_params.framesPerSecond, kMinFramesPerSecond, kMaxFramesPerSecond);
    m_params.sizeStep = Clamp(m_params.sizeStep, 0, kMaxSizeStep);

    m_originX = rectangle->left;
    m_originY = rectangle->top;
    long long width = static_cast<long long>(rectangle->right) - rectangle->left;
    long long height = static_cast<long long>(rectangle->bottom) - rectangle->top;
    if (width <= 0 || height <= 0 || width > kMaxFrameBytes / 4 / height)
        width = height = 0; // offers no media type
    m_captureWidth = static_cast<int>(width);
    m_captureHeight = static_cast<int>(height);
    const int percent = 100 - 10 * m_params.sizeStep;
    m_outputWidth = static_cast<int>(width * percent / 100);
    m_outputHeight = static_cast<int>(height * percent / 100);
    // A sliver of an area still gives at least one pixel.
    if (m_captureWidth > 0 && m_outputWidth < 1)
        m_outputWidth = 1;
    if (m_captureHeight > 0 && m_outputHeight < 1)
        m_outputHeight = 1;
    m_mediaWidth = m_outputWidth;
    m_mediaHeight = m_outputHeight;
    if (m_params.evenSize == 1)
    {
        m_mediaWidth = (m_mediaWidth + 1) / 2 * 2;
        m_mediaHeight = (m_mediaHeight + 1) / 2 * 2;
    }
    m_frameTime = UNITS / m_params.framesPerSecond;
    return S_OK;
}

HRESULT CDesktopStream::SetOrigin(const POINT* point)
{
    CheckPointer(point, E_POINTER);
    CAutoLock lock(&m_paramLock);
    m_originX = point->x;
    m_originY = point->y;
    return S_OK;
}

HRESULT CDesktopStream::GetMediaType(CMediaType* type)
{
    CheckPointer(type, E_POINTER);
    int width, height;
    REFERENCE_TIME frameTime;
    {
        CAutoLock lock(&m_paramLock);
        width = m_mediaWidth;
        height = m_mediaHeight;
        frameTime = m_frameTime;
    }
    if (width <= 0 || height <= 0)
        return VFW_S_NO_MORE_ITEMS;
    auto* info = reinterpret_cast<VIDEOINFO*>(type->AllocFormatBuffer(sizeof(VIDEOINFO)));
    if (!info)
        return E_OUTOFMEMORY;
    ZeroMemory(info, sizeof(VIDEOINFO));
    info->AvgTimePerFrame = frameTime;
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = width;
    info->bmiHeader.biHeight = height; // positive: bottom-up rows
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 32;
    info->bmiHeader.biCompression = BI_RGB;
    info->bmiHeader.biSizeImage = GetBitmapSize(&info->bmiHeader);
    info->bmiHeader.biClrImportant = 0;
    type->SetType(&MEDIATYPE_Video);
    type->SetFormatType(&FORMAT_VideoInfo);
    type->SetTemporalCompression(FALSE);
    const GUID subtype = GetBitmapSubtype(&info->bmiHeader);
    type->SetSubtype(&subtype);
    type->SetSampleSize(info->bmiHeader.biSizeImage);
    return S_OK;
}

HRESULT CDesktopStream::CheckMediaType(const CMediaType* type)
{
    CheckPointer(type, E_POINTER);
    CAutoLock state(m_pFilter->pStateLock());
    int width, height;
    {
        CAutoLock lock(&m_paramLock);
        width = m_mediaWidth;
        height = m_mediaHeight;
    }
    if (width <= 0 || height <= 0)
        return E_INVALIDARG;
    if (*type->Type() != MEDIATYPE_Video || !type->IsFixedSize() || *type->Subtype() != MEDIASUBTYPE_RGB32)
        return E_INVALIDARG;
    const BITMAPINFOHEADER* header = VideoHeader(*type);
    // Top-down rows (a negative height) are not what the grab writes.
    if (!header || header->biWidth != width || header->biHeight != height)
        return E_INVALIDARG;
    return S_OK;
}

HRESULT CDesktopStream::SetMediaType(const CMediaType* type)
{
    CheckPointer(type, E_POINTER);
    CAutoLock state(m_pFilter->pStateLock());
    HRESULT hr = CSourceStream::SetMediaType(type);
    if (FAILED(hr))
        return hr;
    if (!type->Format())
        return E_UNEXPECTED;
    const BITMAPINFOHEADER* header = VideoHeader(*type);
    return header && header->biBitCount == 32 ? S_OK : E_INVALIDARG;
}

const BITMAPINFOHEADER* CDesktopStream::CurrentHeader() const
{
    return VideoHeader(m_mt);
}

HRESULT CDesktopStream::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
    CheckPointer(allocator, E_POINTER);
    CheckPointer(request, E_POINTER);
    CAutoLock state(m_pFilter->pStateLock());
    const BITMAPINFOHEADER* header = CurrentHeader();
    if (!header)
        return E_UNEXPECTED;
    // Several frames, so that the next grab goes on while earlier frames
    // are still on their way (as many as the downstream pin asks for, at
    // least a few), within a memory budget that large areas cut to fewer.
    const long long frameBytes = std::max<long long>(header->biSizeImage, 1);
    const long budgeted = static_cast<long>(std::max<long long>(1, kBufferBudget / frameBytes));
    request->cBuffers = std::min(std::max(request->cBuffers, kMinBuffers), budgeted);
    request->cbBuffer = static_cast<long>(header->biSizeImage);
    if (request->cbAlign <= 0)
        request->cbAlign = 1;
    ALLOCATOR_PROPERTIES actual = {};
    HRESULT hr = allocator->SetProperties(request, &actual);
    if (FAILED(hr))
        return hr;
    return actual.cbBuffer < request->cbBuffer || actual.cBuffers < 1 ? E_FAIL : S_OK;
}

HRESULT CDesktopStream::DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator)
{
    CheckPointer(pin, E_POINTER);
    CheckPointer(allocator, E_POINTER);
    *allocator = nullptr;
    m_ownAllocator = nullptr;
    const BITMAPINFOHEADER* header = CurrentHeader();
    if (header)
    {
        auto* own = new CDibSampleAllocator(*header);
        ALLOCATOR_PROPERTIES request = {};
        pin->GetAllocatorRequirements(&request);
        if (request.cbAlign <= 0)
            request.cbAlign = 1;
        HRESULT hr = DecideBufferSize(own, &request);
        if (SUCCEEDED(hr))
            hr = pin->NotifyAllocator(own, FALSE);
        if (SUCCEEDED(hr))
        {
            m_ownAllocator = own;
            *allocator = own;
            return S_OK;
        }
        own->Release();
    }
    return CSourceStream::DecideAllocator(pin, allocator);
}

HRESULT CDesktopStream::BreakConnect()
{
    m_ownAllocator = nullptr;
    return CSourceStream::BreakConnect();
}

HRESULT CDesktopStream::OnThreadCreate()
{
    int priority;
    {
        CAutoLock lock(&m_paramLock);
        priority = m_params.threadPriority;
    }
    SetThreadPriority(GetCurrentThread(), priority);
    m_grabFailureLogged = false;
    m_framesSent = 0;
    m_framesDropped = 0;
    m_timings = GrabTimings();
    m_deliveryMs = 0;
    return S_OK;
}

HRESULT CDesktopStream::OnThreadDestroy()
{
    m_grabber.Release();
    if (m_framesDropped > 0)
        m_log.LogWarning(L"Frames dropped: %ld of %ld", static_cast<long>(m_framesDropped),
                         static_cast<long>(m_framesDropped + m_framesSent));
    // Where a frame's time went, for telling a slow screen from a slow file.
    if (m_timings.grabs > 0)
    {
        const double n = m_timings.grabs;
        m_log.LogInfo(L"Per frame of %d: screen copy %.2f ms, cursor %.2f ms, conversion %.2f ms, delivery %.2f ms",
                      m_timings.grabs, m_timings.screenCopy / n, m_timings.cursor / n, m_timings.conversion / n,
                      m_deliveryMs / n);
    }
    return S_OK;
}

HRESULT CDesktopStream::FillBuffer(IMediaSample* sample)
{
    CheckPointer(sample, E_POINTER);
    {
        CAutoLock lock(&m_paramLock);
        if (m_params.areaMode == AreaWindow)
        {
            // The window's position is followed, its size is not; a window
            // gone or off the virtual screen leaves the origin where it was.
            RECT window, overlap;
            const RECT screen = {m_params.virtualLeft, m_params.virtualTop, m_params.virtualRight,
                                 m_params.virtualBottom};
            if (GetWindowRect(ParamToWindow(m_params.window), &window) && IntersectRect(&overlap, &window, &screen))
            {
                m_originX = window.left;
                m_originY = window.top;
            }
        }
    }
    const BITMAPINFOHEADER* header = CurrentHeader();
    if (!header)
        return E_UNEXPECTED;
    BYTE* data = nullptr;
    HRESULT hr = sample->GetPointer(&data);
    if (FAILED(hr))
        return hr;
    const long size = sample->GetSize();
    // A sample of the stream's own allocator is a DIB section to grab into.
    const HBITMAP target =
        m_ownAllocator && m_pAllocator == m_ownAllocator ? m_ownAllocator->BitmapOf(sample) : nullptr;
    hr = GrabFrame(data, size > 0 ? static_cast<size_t>(size) : 0, *header, target);
    if (FAILED(hr))
        return hr;
    sample->SetActualDataLength(static_cast<long>(header->biSizeImage));
    sample->SetSyncPoint(TRUE);
    return S_OK;
}

HRESULT CDesktopStream::GrabFrame(BYTE* buffer, size_t size, const BITMAPINFOHEADER& header, HBITMAP target)
{
    GrabRequest request;
    {
        CAutoLock lock(&m_paramLock);
        request.originX = m_originX;
        request.originY = m_originY;
        request.captureWidth = m_captureWidth;
        request.captureHeight = m_captureHeight;
        request.outputWidth = m_outputWidth;
        request.outputHeight = m_outputHeight;
        request.cursor = m_params.recordCursor == 1;
        request.layered = m_params.osMajorVersion > 4;
    }
    request.frameWidth = header.biWidth;
    request.frameHeight = header.biHeight;
    if (!m_grabber.Grab(request, buffer, size, &m_timings, target) && !m_grabFailureLogged)
    {
        // The frame keeps what the buffer held; once per run is enough to say so.
        m_log.LogError(L"GrabFrame() failed %dx%d", request.captureWidth, request.captureHeight);
        m_grabFailureLogged = true;
    }
    return S_OK;
}

STDMETHODIMP CDesktopStream::Notify(IBaseFilter*, Quality)
{
    return E_FAIL;
}

REFERENCE_TIME CDesktopStream::Now(LONGLONG loopStartCounter)
{
    REFERENCE_TIME now = 0;
    if (SUCCEEDED(m_pDesktop->LoopStreamTime(&now)))
        return now;
    // Without a clock the loop paces on the time since it began.
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    const LONGLONG ticks = counter.QuadPart - loopStartCounter;
    return ticks / frequency.QuadPart * UNITS + ticks % frequency.QuadPart * UNITS / frequency.QuadPart;
}

HRESULT CDesktopStream::DoBufferProcessingLoop()
{
    OnThreadStartPlay();
    LARGE_INTEGER loopStart;
    QueryPerformanceCounter(&loopStart);
    QueryPerformanceFrequency(&m_counterFrequency);
    REFERENCE_TIME frameTime;
    {
        CAutoLock lock(&m_paramLock);
        frameTime = m_frameTime;
    }
    REFERENCE_TIME firstTime = 0, lastStart = 0;
    LONGLONG lastSecond = 0;
    bool started = false;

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

        CAutoLock pass(&m_loopLock);
        if (m_pDesktop->LoopState() != State_Running)
        {
            Sleep(1);
            continue;
        }
        REFERENCE_TIME now = Now(loopStart.QuadPart);
        if (!started)
        {
            firstTime = now;
            started = true;
        }
        else
        {
            // The grid point after the previous frame's; frames already late
            // are skipped. Pacing on the grid, not on the previous grab's
            // time, keeps the sleeps' overshoot from adding up to lost frames.
            REFERENCE_TIME target = firstTime + lastStart + frameTime;
            if (target < now)
                target += (now - target + frameTime - 1) / frameTime * frameTime;
            bool interrupted = false;
            while (target > now)
            {
                if (CheckRequest(nullptr) || m_pDesktop->LoopState() != State_Running)
                {
                    interrupted = true;
                    break;
                }
                // Most of the wait in one go, the last millisecond in 1-ms
                // steps; each sleep ends at once when a command comes. Under
                // Wine every sleep is a call to the server, which a loaded
                // machine makes slow, so fewer of them keep frames on time.
                const LONGLONG remainingMs = (target - now) / (UNITS / 1000);
                WaitForSingleObject(GetRequestHandle(), remainingMs > 2 ? static_cast<DWORD>(remainingMs - 1) : 1);
                now = Now(loopStart.QuadPart);
            }
            if (interrupted)
                continue;
        }
        const REFERENCE_TIME elapsed = now - firstTime;
        REFERENCE_TIME start = elapsed / frameTime * frameTime;
        if (start < lastStart)
        {
            m_log.LogError(L"Time error. %I64d %I64d", start, lastStart);
            Sleep(1);
            continue;
        }

        // A real-time source does not wait for a buffer: with every one of
        // them still downstream this frame is dropped, and the next one
        // keeps the stamp of its own place on the grid, so the file shows
        // the gap instead of pictures moved up in time.
        IMediaSample* sample = nullptr;
        HRESULT hr = GetDeliveryBuffer(&sample, nullptr, nullptr, AM_GBF_NOWAIT);
        if (hr == VFW_E_TIMEOUT)
        {
            InterlockedIncrement(&m_framesDropped);
            lastStart = start;
            continue;
        }
        if (FAILED(hr) || !sample)
        {
            m_log.LogError(L"GetDeliveryBuffer() returned %08x", static_cast<unsigned>(hr));
            Sleep(1);
            continue;
        }
        hr = FillBuffer(sample);
        REFERENCE_TIME end = start + frameTime;
        sample->SetTime(&start, &end);
        if (hr != S_OK)
        {
            sample->Release();
            DeliverEndOfStream();
            if (hr == S_FALSE)
                return S_OK;
            m_pDesktop->NotifyEvent(EC_ERRORABORT, hr, 0);
            return hr;
        }
        LARGE_INTEGER deliveryStart, deliveryEnd;
        QueryPerformanceCounter(&deliveryStart);
        hr = Deliver(sample);
        sample->Release();
        QueryPerformanceCounter(&deliveryEnd);
        m_deliveryMs += static_cast<double>(deliveryEnd.QuadPart - deliveryStart.QuadPart) * 1000.0 /
                        static_cast<double>(m_counterFrequency.QuadPart);
        if (hr != S_OK)
            return S_OK; // downstream asked to stop or failed
        InterlockedIncrement(&m_framesSent);
        const LONGLONG seconds = start / UNITS;
        if (seconds > lastSecond)
        {
            m_pDesktop->NotifyEvent(EC_DESKTOP_SECONDS, static_cast<LONG_PTR>(seconds), 0);
            lastSecond = seconds;
        }
        lastStart = start;
    }
}
