#include "AviWriter.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cwchar>

namespace {

bool VideoFormat(const CMediaType* type, const BITMAPINFOHEADER** header, DWORD* headerBytes)
{
    if (*type->Type() != MEDIATYPE_Video || *type->FormatType() != FORMAT_VideoInfo || !type->Format() ||
        type->FormatLength() < sizeof(VIDEOINFOHEADER))
        return false;
    const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(type->Format());
    const BITMAPINFOHEADER& bmi = info->bmiHeader;
    DWORD available = type->FormatLength() - offsetof(VIDEOINFOHEADER, bmiHeader);
    if (bmi.biSize < sizeof(BITMAPINFOHEADER) || bmi.biSize > available || bmi.biWidth <= 0 || bmi.biHeight == 0)
        return false;
    // What follows the header in the stream's format: the colour masks or
    // the palette of uncompressed pictures; a codec's own data lies within biSize.
    DWORD bytes = bmi.biSize;
    if (bmi.biCompression == BI_BITFIELDS)
        bytes += 3 * sizeof(DWORD);
    else if (bmi.biCompression == BI_RGB && bmi.biBitCount <= 8)
        bytes += (bmi.biClrUsed ? bmi.biClrUsed : (1u << bmi.biBitCount)) * sizeof(RGBQUAD);
    if (bmi.biCompression == BI_RGB && bmi.biBitCount != 1 && bmi.biBitCount != 4 && bmi.biBitCount != 8 &&
        bmi.biBitCount != 16 && bmi.biBitCount != 24 && bmi.biBitCount != 32)
        return false;
    if (bytes > available)
        return false;
    *header = &bmi;
    *headerBytes = bytes;
    return true;
}

bool SoundFormat(const CMediaType* type, const WAVEFORMATEX** format, DWORD* formatBytes)
{
    if (*type->Type() != MEDIATYPE_Audio || *type->FormatType() != FORMAT_WaveFormatEx || !type->Format() ||
        type->FormatLength() < sizeof(PCMWAVEFORMAT))
        return false;
    const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(type->Format());
    if (wave->nBlockAlign == 0 || wave->nAvgBytesPerSec == 0 || wave->nChannels == 0 || wave->nSamplesPerSec == 0)
        return false;
    DWORD bytes = sizeof(PCMWAVEFORMAT);
    if (type->FormatLength() >= sizeof(WAVEFORMATEX))
    {
        bytes = sizeof(WAVEFORMATEX) + wave->cbSize;
        if (bytes > type->FormatLength())
            return false;
    }
    else if (wave->wFormatTag != WAVE_FORMAT_PCM)
    {
        return false;
    }
    *format = wave;
    *formatBytes = bytes;
    return true;
}

} // namespace

CAviWriterPin::CAviWriterPin(CAviWriter* writer, CCritSec* lock, HRESULT* phr, LPCWSTR name, int number)
    : CBaseInputPin(NAME("AVI writer input"), writer, lock, phr, name), m_writer(writer), m_number(number)
{
}

HRESULT CAviWriterPin::CheckMediaType(const CMediaType* type)
{
    CheckPointer(type, E_POINTER);
    const BITMAPINFOHEADER* header = nullptr;
    const WAVEFORMATEX* wave = nullptr;
    DWORD bytes = 0;
    if (VideoFormat(type, &header, &bytes) || SoundFormat(type, &wave, &bytes))
        return S_OK;
    return VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CAviWriterPin::CompleteConnect(IPin* receivePin)
{
    HRESULT hr = CBaseInputPin::CompleteConnect(receivePin);
    if (SUCCEEDED(hr))
        m_writer->AddFreePin();
    return hr;
}

STDMETHODIMP CAviWriterPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES* props)
{
    CheckPointer(props, E_POINTER);
    ZeroMemory(props, sizeof(*props));
    props->cBuffers = m_writer->QueuedSamples();
    props->cbAlign = 1;
    return S_OK;
}

STDMETHODIMP CAviWriterPin::Receive(IMediaSample* sample)
{
    HRESULT hr = CBaseInputPin::Receive(sample);
    if (hr != S_OK)
        return hr;
    return m_writer->OnReceive(this, sample, m_SampleProps);
}

STDMETHODIMP CAviWriterPin::EndOfStream()
{
    m_writer->OnEndOfStream(this);
    return S_OK;
}

STDMETHODIMP CAviWriterPin::BeginFlush()
{
    HRESULT hr = CBaseInputPin::BeginFlush();
    // A stream waiting for its turn gives it up.
    m_writer->m_changed.notify_all();
    return hr;
}

CAviWriter::CAviWriter(LPUNKNOWN outer) : CBaseFilter(NAME("AVI writer"), outer, &m_lock, CLSID_VidoramaAviWriter)
{
    AddFreePin();
}

CAviWriter::~CAviWriter()
{
    CloseFile();
    for (CAviWriterPin*& pin : m_pins)
    {
        delete pin;
        pin = nullptr;
    }
}

STDMETHODIMP CAviWriter::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    CheckPointer(ppv, E_POINTER);
    if (riid == IID_IFileSinkFilter)
        return GetInterface(static_cast<IFileSinkFilter*>(this), ppv);
    if (riid == IID_IConfigAviMux)
        return GetInterface(static_cast<IConfigAviMux*>(this), ppv);
    if (riid == IID_IAMFilterMiscFlags)
        return GetInterface(static_cast<IAMFilterMiscFlags*>(this), ppv);
    return CBaseFilter::NonDelegatingQueryInterface(riid, ppv);
}

int CAviWriter::GetPinCount()
{
    return static_cast<int>(m_pinCount);
}

CBasePin* CAviWriter::GetPin(int n)
{
    if (n < 0 || n >= static_cast<int>(m_pinCount))
        return nullptr;
    return m_pins[n];
}

void CAviWriter::AddFreePin()
{
    CAutoLock lock(&m_lock);
    int count = static_cast<int>(m_pinCount);
    for (int i = 0; i < count; i++)
    {
        if (!m_pins[i]->IsConnected())
            return;
    }
    if (count >= kMaxPins)
        return;
    WCHAR name[16];
    swprintf(name, 16, L"Input %02d", count + 1);
    HRESULT hr = S_OK;
    m_pins[count] = new CAviWriterPin(this, &m_lock, &hr, name, count);
    InterlockedIncrement(&m_pinCount);
    IncrementPinVersion();
}

STDMETHODIMP CAviWriter::Pause()
{
    CAutoLock lock(&m_lock);
    if (m_State == State_Stopped)
    {
        // A file that cannot be made fails the recording, not the state
        // change: a graph whose change failed half-way leaves the sources it
        // had paused running, and its Stop no longer reaches them.
        HRESULT hr = OpenFile();
        if (FAILED(hr))
            NotifyEvent(EC_ERRORABORT, hr, 0);
    }
    else if (m_State == State_Running)
    {
        // The next run reports the end again, to a graph that counts afresh.
        std::lock_guard<std::mutex> guard(m_mutex);
        m_completed = false;
    }
    HRESULT hr = CBaseFilter::Pause();
    if (FAILED(hr) && m_State == State_Stopped)
        CloseFile();
    return hr;
}

STDMETHODIMP CAviWriter::Run(REFERENCE_TIME start)
{
    CAutoLock lock(&m_lock);
    HRESULT hr = CBaseFilter::Run(start);
    if (SUCCEEDED(hr))
        CompleteIfEnded();
    return hr;
}

STDMETHODIMP CAviWriter::Stop()
{
    HRESULT hr = CBaseFilter::Stop();
    HRESULT closed = CloseFile();
    return FAILED(closed) ? closed : hr;
}

HRESULT CAviWriter::OpenFile()
{
    if (m_fileName.empty())
        return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
    std::vector<AviStreamFormat> formats;
    std::vector<Track> tracks;
    for (int i = 0; i < static_cast<int>(m_pinCount); i++)
    {
        CAviWriterPin* pin = m_pins[i];
        if (!pin->IsConnected())
            continue;
        const CMediaType& type = pin->CurrentMediaType();
        AviStreamFormat format;
        Track track;
        track.pin = pin;
        const BITMAPINFOHEADER* header = nullptr;
        const WAVEFORMATEX* wave = nullptr;
        DWORD bytes = 0;
        if (VideoFormat(&type, &header, &bytes))
        {
            const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(type.Format());
            format.video = true;
            format.width = header->biWidth;
            format.height = header->biHeight;
            format.compression = header->biCompression;
            format.frameTime = info->AvgTimePerFrame > 0 ? info->AvgTimePerFrame : UNITS / 30;
            const BYTE* from = reinterpret_cast<const BYTE*>(header);
            format.strf.assign(from, from + bytes);
            track.video = true;
            track.temporal = type.IsTemporalCompressed() != FALSE;
            track.frameTime = format.frameTime;
        }
        else if (SoundFormat(&type, &wave, &bytes))
        {
            format.blockAlign = wave->nBlockAlign;
            format.avgBytesPerSec = wave->nAvgBytesPerSec;
            const BYTE* from = reinterpret_cast<const BYTE*>(wave);
            format.strf.assign(from, from + bytes);
            // A bare PCM record gets the size field of the full one.
            if (bytes < sizeof(WAVEFORMATEX))
                format.strf.resize(sizeof(WAVEFORMATEX), 0);
            track.bytesPerSecond = wave->nAvgBytesPerSec;
        }
        else
        {
            return VFW_E_TYPE_NOT_ACCEPTED;
        }
        // A source with all its samples queued here drops its next frame
        // or waits for a free one; only a source whose samples do not come
        // from its allocator could send more, and it waits in Receive.
        ALLOCATOR_PROPERTIES props = {};
        if (pin->Allocator() && SUCCEEDED(pin->Allocator()->GetProperties(&props)) && props.cBuffers > 1)
            track.buffers = props.cBuffers;
        formats.push_back(std::move(format));
        tracks.push_back(std::move(track));
    }
    if (formats.empty())
        return VFW_E_NOT_CONNECTED;

    std::unique_ptr<CAviFile> file(new CAviFile(formats, m_partLimit, m_legacyIndex != FALSE));
    HRESULT hr = file->Create(m_fileName.c_str());
    if (FAILED(hr))
        return hr;
    std::lock_guard<std::mutex> guard(m_mutex);
    m_file = std::move(file);
    m_tracks = std::move(tracks);
    m_failure = S_OK;
    m_failureReported = false;
    m_stopping = false;
    m_completed = false;
    m_generation++;
    m_timings = AviWriterTimings();
    m_writerThread = std::thread([this] { WriterLoop(); });
    return S_OK;
}

HRESULT CAviWriter::CloseFile()
{
    std::unique_lock<std::mutex> guard(m_mutex);
    if (!m_file)
        return S_OK;
    // The writing thread writes what is queued, then ends.
    m_stopping = true;
    m_changed.notify_all();
    m_work.notify_all();
    guard.unlock();
    if (m_writerThread.joinable())
        m_writerThread.join();
    guard.lock();
    ReleaseQueues();
    int master = -1;
    for (size_t i = 0; i < m_tracks.size(); i++)
    {
        if (m_tracks[i].pin->Number() == m_master)
            master = static_cast<int>(i);
    }
    HRESULT hr = m_file->Close(master);
    m_file.reset();
    m_tracks.clear();
    if (FAILED(hr))
        RecordFailure(hr);
    return hr;
}

int CAviWriter::TrackOf(CAviWriterPin* pin) const
{
    for (size_t i = 0; i < m_tracks.size(); i++)
    {
        if (m_tracks[i].pin == pin)
            return static_cast<int>(i);
    }
    return -1;
}

void CAviWriter::Queue(Track& track, IMediaSample* sample, const BYTE* data, DWORD size, bool key, LONGLONG time)
{
    if (sample)
    {
        sample->AddRef();
        track.held++;
    }
    track.queue.push_back({sample, data, size, key, time});
}

HRESULT CAviWriter::OnReceive(CAviWriterPin* pin, IMediaSample* sample, const AM_SAMPLE2_PROPERTIES& props)
{
    std::unique_lock<std::mutex> guard(m_mutex);
    int index = TrackOf(pin);
    if (!m_file || m_stopping || index < 0)
        return VFW_E_WRONG_STATE;
    if (FAILED(m_failure))
        return S_FALSE;
    Track& track = m_tracks[static_cast<size_t>(index)];
    if (track.ended)
        return S_FALSE;
    const BYTE* data = props.pbBuffer;
    DWORD size = props.lActual > 0 ? static_cast<DWORD>(props.lActual) : 0;
    track.lagging = false;

    if (track.video)
    {
        bool key = (props.dwSampleFlags & AM_SAMPLE_SPLICEPOINT) || !track.temporal;
        ULONGLONG slot = track.nextSlot;
        if (props.dwSampleFlags & AM_SAMPLE_TIMEVALID)
        {
            LONGLONG start = std::max<LONGLONG>(props.tStart, 0);
            slot = static_cast<ULONGLONG>((start + track.frameTime / 2) / track.frameTime);
        }
        ULONGLONG longest = static_cast<ULONGLONG>(kLongestGap / track.frameTime);
        // The first picture stands from the file's start up to its own time;
        // later gaps repeat the picture before them.
        ULONGLONG gap = slot > track.nextSlot ? std::min(slot - track.nextSlot, longest) : 0;
        if (!track.started)
        {
            Queue(track, sample, data, size, key, 0);
            track.nextSlot = 1;
        }
        for (ULONGLONG i = 0; i < gap; i++)
        {
            Queue(track, nullptr, nullptr, 0, false, static_cast<LONGLONG>(track.nextSlot) * track.frameTime);
            track.nextSlot++;
        }
        if (track.started)
        {
            // A picture early for its place takes the next free one: no
            // picture is lost, which a compressed stream could not bear.
            Queue(track, sample, data, size, key, static_cast<LONGLONG>(track.nextSlot) * track.frameTime);
            track.nextSlot++;
        }
        track.nextTime = static_cast<LONGLONG>(track.nextSlot) * track.frameTime;
    }
    else
    {
        if (!size)
            return S_OK;
        LONGLONG time = static_cast<LONGLONG>(track.bytesQueued * UNITS / track.bytesPerSecond);
        Queue(track, sample, data, size, true, time);
        track.bytesQueued += size;
        track.nextTime = static_cast<LONGLONG>(track.bytesQueued * UNITS / track.bytesPerSecond);
    }
    track.started = true;

    m_work.notify_one();
    unsigned generation = m_generation;
    auto recording = [&] { return m_file && !m_stopping && m_generation == generation && SUCCEEDED(m_failure); };
    auto hasPlace = [&] { return !recording() || pin->IsFlushing() || track.held <= track.buffers; };
    if (!hasPlace())
    {
        const auto waitStart = std::chrono::steady_clock::now();
        m_changed.wait(guard, hasPlace);
        if (m_generation == generation)
            m_timings.waitMs +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - waitStart).count();
    }
    return FAILED(m_failure) ? S_FALSE : S_OK;
}

void CAviWriter::OnEndOfStream(CAviWriterPin* pin)
{
    // Under the filter's lock, so that the end and a state change on the
    // application's thread cannot pass each other.
    CAutoLock lock(&m_lock);
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        int index = TrackOf(pin);
        if (!m_file || index < 0)
            return;
        m_tracks[static_cast<size_t>(index)].ended = true;
        m_work.notify_one();
    }
    CompleteIfEnded();
}

void CAviWriter::CompleteIfEnded()
{
    if (m_State != State_Running)
        return;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (!m_file || m_completed)
            return;
        for (const Track& track : m_tracks)
        {
            if (!track.ended)
                return;
        }
        m_completed = true;
    }
    NotifyEvent(EC_COMPLETE, S_OK, 0);
}

CAviWriter::Track* CAviWriter::NextChunk(bool drain)
{
    Track* first = nullptr;
    for (Track& track : m_tracks)
    {
        if (!track.queue.empty() && (!first || track.queue.front().time < first->queue.front().time))
            first = &track;
    }
    if (!first || drain)
        return first;
    LONGLONG time = first->queue.front().time;
    for (const Track& other : m_tracks)
    {
        // A stream with nothing queued may still send something earlier.
        if (&other != first && !other.ended && !other.lagging && other.queue.empty() && other.nextTime < time)
            return nullptr;
    }
    return first;
}

CAviWriter::Track* CAviWriter::StarvedTrack()
{
    for (Track& track : m_tracks)
    {
        if (!track.queue.empty() && track.held >= track.buffers)
            return &track;
    }
    return nullptr;
}

void CAviWriter::WriterLoop()
{
    std::unique_lock<std::mutex> guard(m_mutex);
    bool starving = false;
    std::chrono::steady_clock::time_point starvedSince;
    for (;;)
    {
        Track* track = SUCCEEDED(m_failure) ? NextChunk(m_stopping) : nullptr;
        if (!track)
        {
            if (m_stopping)
                break;
            Track* starved = SUCCEEDED(m_failure) ? StarvedTrack() : nullptr;
            if (!starved)
            {
                starving = false;
                m_work.wait(guard);
                continue;
            }
            if (!starving)
            {
                starving = true;
                starvedSince = std::chrono::steady_clock::now();
            }
            const auto until = starvedSince + std::chrono::milliseconds(kInterleaveWaitMs);
            if (m_work.wait_until(guard, until) == std::cv_status::timeout && !NextChunk(false) &&
                (starved = StarvedTrack()) != nullptr)
            {
                // The streams holding this one up have stalled: they stop
                // counting until they deliver again.
                const LONGLONG time = starved->queue.front().time;
                for (Track& other : m_tracks)
                {
                    if (&other != starved && !other.ended && other.queue.empty() && other.nextTime <= time)
                        other.lagging = true;
                }
                starving = false;
            }
            continue;
        }
        starving = false;
        Chunk chunk = track->queue.front();
        track->queue.pop_front();
        size_t stream = static_cast<size_t>(track - m_tracks.data());
        // The file is this thread's alone while it runs: the streams go on
        // queueing while a chunk is written.
        guard.unlock();
        const auto writeStart = std::chrono::steady_clock::now();
        HRESULT hr = WriteChunk(*m_file, static_cast<int>(stream), chunk.data, chunk.size, chunk.key);
        const double writeMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - writeStart).count();
        guard.lock();
        if (m_tracks[stream].video && chunk.size > 0)
        {
            m_timings.pictures++;
            m_timings.writeMs += writeMs;
        }
        // Counted out before it goes back to its source, which may send it
        // again at once.
        if (chunk.sample)
        {
            m_tracks[stream].held--;
            chunk.sample->Release();
        }
        if (FAILED(hr))
        {
            RecordFailure(hr);
            ReleaseQueues();
        }
        m_changed.notify_all();
    }
}

AviWriterTimings CAviWriter::Timings()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_timings;
}

HRESULT CAviWriter::WriteChunk(CAviFile& file, int stream, const BYTE* data, DWORD size, bool key)
{
    return file.WriteChunk(stream, data, size, key);
}

void CAviWriter::ReleaseQueues()
{
    for (Track& track : m_tracks)
    {
        for (Chunk& chunk : track.queue)
        {
            if (chunk.sample)
                chunk.sample->Release();
        }
        track.queue.clear();
        track.held = 0;
    }
}

void CAviWriter::RecordFailure(HRESULT hr)
{
    if (SUCCEEDED(m_failure))
        m_failure = hr;
    if (!m_failureReported)
    {
        // The graph hears of it at once; the recording stops taking samples.
        m_failureReported = true;
        NotifyEvent(EC_ERRORABORT, hr, 0);
    }
    m_changed.notify_all();
}

STDMETHODIMP CAviWriter::SetFileName(LPCOLESTR name, const AM_MEDIA_TYPE* type)
{
    CheckPointer(name, E_POINTER);
    CAutoLock lock(&m_lock);
    if (m_State != State_Stopped)
        return VFW_E_WRONG_STATE;
    if (type && type->subtype != MEDIASUBTYPE_Avi && type->subtype != GUID_NULL)
        return VFW_E_TYPE_NOT_ACCEPTED;
    if (!*name)
        return E_INVALIDARG;
    m_fileName = name;
    return S_OK;
}

STDMETHODIMP CAviWriter::GetCurFile(LPOLESTR* name, AM_MEDIA_TYPE* type)
{
    CheckPointer(name, E_POINTER);
    *name = nullptr;
    CAutoLock lock(&m_lock);
    if (m_fileName.empty())
        return E_FAIL;
    HRESULT hr = AMGetWideString(m_fileName.c_str(), name);
    if (FAILED(hr))
        return hr;
    if (type)
    {
        ZeroMemory(type, sizeof(*type));
        type->majortype = MEDIATYPE_Stream;
        type->subtype = MEDIASUBTYPE_Avi;
    }
    return S_OK;
}

STDMETHODIMP CAviWriter::SetMasterStream(LONG stream)
{
    CAutoLock lock(&m_lock);
    if (m_State != State_Stopped)
        return VFW_E_WRONG_STATE;
    if (stream < -1 || stream >= kMaxPins)
        return E_INVALIDARG;
    m_master = stream;
    return S_OK;
}

STDMETHODIMP CAviWriter::GetMasterStream(LONG* stream)
{
    CheckPointer(stream, E_POINTER);
    *stream = m_master;
    return S_OK;
}

STDMETHODIMP CAviWriter::SetOutputCompatibilityIndex(BOOL legacyIndex)
{
    CAutoLock lock(&m_lock);
    if (m_State != State_Stopped)
        return VFW_E_WRONG_STATE;
    m_legacyIndex = legacyIndex ? TRUE : FALSE;
    return S_OK;
}

STDMETHODIMP CAviWriter::GetOutputCompatibilityIndex(BOOL* legacyIndex)
{
    CheckPointer(legacyIndex, E_POINTER);
    *legacyIndex = m_legacyIndex;
    return S_OK;
}

STDMETHODIMP_(ULONG) CAviWriter::GetMiscFlags()
{
    return AM_FILTER_MISC_FLAGS_IS_RENDERER;
}
