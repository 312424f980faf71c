// Filters built on the kit for the tests: a push source of numbered RGB32
// frames, a sink that records what reaches it, and a sink whose pin writes a
// file through IStream, as a multiplexer's file writer does.
#pragma once

#include <streams.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

// {6A1F4E52-7B0D-4C39-9E0C-2D5B8F3A1C01}
static const GUID CLSID_TestSource = {0x6a1f4e52, 0x7b0d, 0x4c39, {0x9e, 0x0c, 0x2d, 0x5b, 0x8f, 0x3a, 0x1c, 0x01}};
// {6A1F4E52-7B0D-4C39-9E0C-2D5B8F3A1C02}
static const GUID CLSID_TestSink = {0x6a1f4e52, 0x7b0d, 0x4c39, {0x9e, 0x0c, 0x2d, 0x5b, 0x8f, 0x3a, 0x1c, 0x02}};

const long EC_TEST_FRAME = EC_USER + 1; // parameter 1: the frame number

struct TestStreamSettings
{
    int width = 64;
    int height = 48;
    REFERENCE_TIME frameTime = 400000; // 25 frames a second
    int frameLimit = -1;               // frames before end of stream; -1: endless
    DWORD paceMs = 2;                  // sleep per frame, so an endless stream does not spin
    int eventEvery = 0;                // every n-th frame notifies EC_TEST_FRAME; 0: none
    int failAtFrame = -1;              // FillBuffer fails with E_FAIL at this frame
    bool failThreadCreate = false;     // OnThreadCreate fails
    bool failBufferSize = false;       // DecideBufferSize fails
};

class CTestSource;

class CTestStream : public CSourceStream
{
public:
    CTestStream(HRESULT* phr, CTestSource* filter, const TestStreamSettings& settings);

    HRESULT GetMediaType(CMediaType* type) override;
    using CSourceStream::GetMediaType;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
    HRESULT FillBuffer(IMediaSample* sample) override;
    HRESULT OnThreadCreate() override;
    HRESULT OnThreadStartPlay() override;
    HRESULT OnThreadDestroy() override;

    // Sends a command to the streaming thread as the filter would.
    HRESULT Command(DWORD command) { return static_cast<HRESULT>(CallWorker(command)); }
    static const DWORD kRun = CMD_RUN;
    static const DWORD kPause = CMD_PAUSE;
    static const DWORD kBogus = 77;

    std::atomic<int> threadCreates{0};
    std::atomic<int> startPlays{0};
    std::atomic<int> threadDestroys{0};
    std::atomic<int> framesFilled{0};

private:
    TestStreamSettings m_settings;
    int m_frame = 0;
};

class CTestSource : public CSource
{
public:
    explicit CTestSource(const TestStreamSettings& settings = TestStreamSettings(), LPUNKNOWN outer = nullptr);
    CTestStream* Stream() { return m_stream; }
    using CBaseFilter::NotifyEvent;
    using CBaseFilter::StreamTime;

private:
    CTestStream* m_stream = nullptr;
};

struct ReceivedSample
{
    REFERENCE_TIME start = 0;
    REFERENCE_TIME stop = 0;
    DWORD flags = 0; // AM_SAMPLE_* of the sample's properties
    long length = 0;
    BYTE firstByte = 0;
};

class CTestSink;

class CTestSinkPin : public CBaseInputPin
{
public:
    CTestSinkPin(CTestSink* filter, CCritSec* lock, HRESULT* phr);
    HRESULT CheckMediaType(const CMediaType* type) override;
    STDMETHODIMP GetAllocator(IMemAllocator** allocator) override;
    IMemAllocator* Allocator() const { return m_pAllocator; }
    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP BeginFlush() override;
    STDMETHODIMP EndFlush() override;

private:
    CTestSink* m_sink;
};

class CTestSink : public CBaseFilter
{
public:
    CTestSink();
    ~CTestSink() override;
    int GetPinCount() override { return 1; }
    CBasePin* GetPin(int n) override { return n == 0 ? m_pin : nullptr; }
    CTestSinkPin* Pin() { return m_pin; }

    std::vector<ReceivedSample> Samples();
    // Waits until at least count samples arrived; false after the timeout.
    bool WaitForSamples(size_t count, DWORD timeoutMs);
    bool WaitForEndOfStream(DWORD timeoutMs);

    std::mutex recordLock;
    std::vector<ReceivedSample> samples;
    std::atomic<int> endOfStreams{0};
    std::atomic<int> beginFlushes{0};
    std::atomic<int> endFlushes{0};
    std::atomic<int> refusedWhileFlushing{0};
    bool refuseAllocator = false; // the pin offers no allocator of its own

private:
    CCritSec m_lock;
    CTestSinkPin* m_pin;
};

// A sink for a multiplexer's byte stream: its pin offers IStream and writes
// the bytes to a file at the positions the multiplexer seeks to.
class CStreamFileSink;

class CStreamFilePin : public CBaseInputPin, public IStream
{
public:
    CStreamFilePin(CStreamFileSink* filter, CCritSec* lock, HRESULT* phr);
    ~CStreamFilePin() override;

    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
    HRESULT CheckMediaType(const CMediaType* type) override;
    bool Open(const std::wstring& path);
    void CloseFile();

    STDMETHODIMP Read(void*, ULONG, ULONG*) override;
    STDMETHODIMP Write(const void* data, ULONG size, ULONG* written) override;
    STDMETHODIMP Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
    STDMETHODIMP SetSize(ULARGE_INTEGER) override;
    STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override;
    STDMETHODIMP Commit(DWORD) override;
    STDMETHODIMP Revert() override;
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override;
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override;
    STDMETHODIMP Stat(STATSTG* stat, DWORD flags) override;
    STDMETHODIMP Clone(IStream**) override;

private:
    HANDLE m_file = INVALID_HANDLE_VALUE;
};

class CStreamFileSink : public CBaseFilter
{
public:
    CStreamFileSink();
    ~CStreamFileSink() override;
    int GetPinCount() override { return 1; }
    CBasePin* GetPin(int n) override { return n == 0 ? m_pin : nullptr; }
    CStreamFilePin* Pin() { return m_pin; }

private:
    CCritSec m_lock;
    CStreamFilePin* m_pin;
};
