// The recorder's AVI writer: multiplexer and file writer in one filter, taken
// by a capture graph where the platform's multiplexer would stand. Each input
// pin is one stream (video with a VIDEOINFOHEADER format, sound with a wave
// format); a free pin is added whenever the last one is connected. The file is
// created when the graph leaves the stopped state and completed when it stops.
#pragma once

#include "AviFile.h"

#include <streams.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// {B3E5A9C2-7D41-4F8E-9A26-5C0D83E1F4A7}
static const GUID CLSID_VidoramaAviWriter = {
    0xb3e5a9c2, 0x7d41, 0x4f8e, {0x9a, 0x26, 0x5c, 0x0d, 0x83, 0xe1, 0xf4, 0xa7}};

class CAviWriter;

// Where a recording's time went in the writer, summed since its file opened.
struct AviWriterTimings
{
    ULONGLONG pictures = 0; // video chunks with data
    double writeMs = 0;     // writing them to the file
    double waitMs = 0;      // streams held in Receive until their turn (all streams)
};

class CAviWriterPin : public CBaseInputPin
{
public:
    CAviWriterPin(CAviWriter* writer, CCritSec* lock, HRESULT* phr, LPCWSTR name, int number);

    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT CompleteConnect(IPin* receivePin) override;
    // Several samples per stream, so that a source goes on filling while
    // earlier ones wait for the file.
    STDMETHODIMP GetAllocatorRequirements(ALLOCATOR_PROPERTIES* props) override;
    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP BeginFlush() override;

    int Number() const { return m_number; }
    IMemAllocator* Allocator() const { return m_pAllocator; }

private:
    CAviWriter* m_writer;
    int m_number;
};

class CAviWriter : public CBaseFilter, public IFileSinkFilter, public IConfigAviMux, public IAMFilterMiscFlags
{
public:
    static const int kMaxPins = 16;
    // The samples a stream's source is asked to have: frames written one
    // after another leave the source this many to fill meanwhile, and the
    // video waits for the sound's pieces to interleave with them.
    static constexpr long kQueuedSamples = 8;
    // For video alone: one being written while the source fills the next.
    // More only age the frames the file thread writes (large frames are then
    // read from memory instead of the cache, and their writes cost up to
    // half again); a stall of the file drops frames with any count.
    static constexpr long kVideoOnlySamples = 2;
    // How long a stream that holds all its source's samples waits for the
    // others before its samples are written out of turn (a stalled source
    // must not stop it).
    static const DWORD kInterleaveWaitMs = 1000;
    // A gap in the video's time stamps is filled with empty frames up to this
    // length; a longer one (a broken time stamp) is cut to it.
    static const LONGLONG kLongestGap = 60 * UNITS;

    explicit CAviWriter(LPUNKNOWN outer = nullptr);
    ~CAviWriter() override;

    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    int GetPinCount() override;
    CBasePin* GetPin(int n) override;
    STDMETHODIMP Stop() override;
    STDMETHODIMP Pause() override;
    // The streams' end is reported once the filter runs: the graph counts
    // its renderers' completions afresh each time it runs, so one sent while
    // paused would be lost.
    STDMETHODIMP Run(REFERENCE_TIME start) override;

    // IFileSinkFilter
    STDMETHODIMP SetFileName(LPCOLESTR name, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP GetCurFile(LPOLESTR* name, AM_MEDIA_TYPE* type) override;
    // IConfigAviMux: the master stream is an input pin's number, -1 for none.
    STDMETHODIMP SetMasterStream(LONG stream) override;
    STDMETHODIMP GetMasterStream(LONG* stream) override;
    STDMETHODIMP SetOutputCompatibilityIndex(BOOL legacyIndex) override;
    STDMETHODIMP GetOutputCompatibilityIndex(BOOL* legacyIndex) override;
    // IAMFilterMiscFlags: the graph counts the writer among its renderers, so
    // that the end of all its streams completes the graph.
    STDMETHODIMP_(ULONG) GetMiscFlags() override;

    // The samples each pin connected from now on asks its source for.
    void SetQueuedSamples(long count) { m_queuedSamples = count > 0 ? count : 1; }
    long QueuedSamples() const { return m_queuedSamples; }
    // The size at which a RIFF part ends and the next begins (tests lower it).
    void SetPartLimit(ULONGLONG bytes) { m_partLimit = bytes; }
    // The current or last recording's; for the recorder's log.
    AviWriterTimings Timings();

protected:
    // Writes one chunk to the file, on the writing thread without the lock;
    // a writer of the tests may slow it down.
    virtual HRESULT WriteChunk(CAviFile& file, int stream, const BYTE* data, DWORD size, bool key);

private:
    friend class CAviWriterPin;

    struct Chunk
    {
        IMediaSample* sample; // held; null for an empty frame
        const BYTE* data;
        DWORD size;
        bool key;
        LONGLONG time; // in the file, 100-ns units
    };
    struct Track
    {
        CAviWriterPin* pin = nullptr;
        bool video = false;
        bool temporal = false;
        LONGLONG frameTime = 0;
        DWORD bytesPerSecond = 0;
        std::deque<Chunk> queue;
        ULONGLONG nextSlot = 0;    // video: frames placed so far
        ULONGLONG bytesQueued = 0; // sound
        LONGLONG nextTime = 0;     // file time after the last queued chunk
        int held = 0;              // samples queued or being written
        int buffers = 1;           // the source's samples; held beyond this, it waits for its turn
        bool started = false;
        bool ended = false;
        bool lagging = false; // waited out once; holds no one up until it delivers again
    };

    HRESULT OpenFile();
    HRESULT CloseFile();
    HRESULT OnReceive(CAviWriterPin* pin, IMediaSample* sample, const AM_SAMPLE2_PROPERTIES& props);
    void OnEndOfStream(CAviWriterPin* pin);
    // Reports the recording complete when every stream has ended and the
    // filter runs, once a run; called with the filter's lock held.
    void CompleteIfEnded();
    int TrackOf(CAviWriterPin* pin) const;
    void Queue(Track& track, IMediaSample* sample, const BYTE* data, DWORD size, bool key, LONGLONG time);
    // The track whose chunk comes next in the file, once no stream can
    // still send an earlier one (or at once when draining); null when none.
    Track* NextChunk(bool drain);
    // The writing thread: chunks go to the file in time order while the
    // streams' threads go on with their next samples.
    void WriterLoop();
    // A stream that can send nothing more until some of its samples are
    // written, while none can be; null when there is none.
    Track* StarvedTrack();
    void ReleaseQueues();
    void RecordFailure(HRESULT hr);
    void AddFreePin();

    CCritSec m_lock;
    CAviWriterPin* m_pins[kMaxPins] = {};
    volatile LONG m_pinCount = 0;
    std::wstring m_fileName;
    LONG m_master = -1;
    BOOL m_legacyIndex = TRUE;
    ULONGLONG m_partLimit = CAviFile::kDefaultPartLimit;
    long m_queuedSamples = kQueuedSamples;

    // The recording, guarded by m_mutex: streaming threads meet here.
    std::mutex m_mutex;
    std::condition_variable m_changed; // a chunk was written or the recording ends
    std::condition_variable m_work;    // a chunk was queued or a stream ended
    std::thread m_writerThread;
    std::unique_ptr<CAviFile> m_file;
    std::vector<Track> m_tracks;
    HRESULT m_failure = S_OK;
    bool m_failureReported = false;
    bool m_stopping = false;
    bool m_completed = false;  // reported in this run
    unsigned m_generation = 0; // of the recording a waiting stream belongs to
    AviWriterTimings m_timings;
};
