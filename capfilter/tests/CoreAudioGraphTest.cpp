// The loop-back filter in a graph of the platform's filter graph manager,
// fed by the scripted sound device: which captured frames reach the samples
// for each mix and each rate the recorder asks for, the time line across
// pauses and runs, failures, and the stream's format interface.
#include "CoreAudioFilter.h"
#include "FakeAudioDevice.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

struct ReceivedSample
{
    REFERENCE_TIME start = 0;
    REFERENCE_TIME stop = 0;
    DWORD flags = 0;
    std::vector<BYTE> bytes;
};

class CAudioSink;

class CAudioSinkPin : public CBaseInputPin
{
public:
    CAudioSinkPin(CAudioSink* sink, CCritSec* lock, HRESULT* phr);
    HRESULT CheckMediaType(const CMediaType* type) override
    {
        return *type->Type() == MEDIATYPE_Audio && *type->FormatType() == FORMAT_WaveFormatEx ? S_OK
                                                                                              : VFW_E_TYPE_NOT_ACCEPTED;
    }
    STDMETHODIMP NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) override;
    STDMETHODIMP Receive(IMediaSample* sample) override;

private:
    CAudioSink* m_sink;
};

// Keeps every sample's times, flags and bytes, and the allocator's properties.
class CAudioSink : public CBaseFilter
{
public:
    CAudioSink() : CBaseFilter(NAME("Audio sink"), nullptr, &m_lock, GUID_NULL)
    {
        HRESULT hr = S_OK;
        m_pin = new CAudioSinkPin(this, &m_lock, &hr);
    }
    ~CAudioSink() override { delete m_pin; }
    int GetPinCount() override { return 1; }
    CBasePin* GetPin(int n) override { return n == 0 ? m_pin : nullptr; }
    CAudioSinkPin* Pin() { return m_pin; }

    std::vector<ReceivedSample> Samples()
    {
        std::lock_guard<std::mutex> lock(record);
        return samples;
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(record);
        return samples.size();
    }
    bool WaitForSamples(size_t count)
    {
        return WaitUntil("the sink's sound samples", [&] { return Count() >= count; });
    }

    std::mutex record;
    std::vector<ReceivedSample> samples;
    ALLOCATOR_PROPERTIES allocator = {};

private:
    CCritSec m_lock;
    CAudioSinkPin* m_pin;
};

CAudioSinkPin::CAudioSinkPin(CAudioSink* sink, CCritSec* lock, HRESULT* phr)
    : CBaseInputPin(NAME("Audio sink pin"), sink, lock, phr, L"In"), m_sink(sink)
{
}

STDMETHODIMP CAudioSinkPin::NotifyAllocator(IMemAllocator* allocator, BOOL readOnly)
{
    HRESULT hr = CBaseInputPin::NotifyAllocator(allocator, readOnly);
    if (SUCCEEDED(hr))
        allocator->GetProperties(&m_sink->allocator);
    return hr;
}

STDMETHODIMP CAudioSinkPin::Receive(IMediaSample* sample)
{
    HRESULT hr = CBaseInputPin::Receive(sample);
    if (hr != S_OK)
        return hr;
    ReceivedSample got;
    got.start = m_SampleProps.tStart;
    got.stop = m_SampleProps.tStop;
    got.flags = m_SampleProps.dwSampleFlags;
    if (m_SampleProps.pbBuffer && m_SampleProps.lActual > 0)
        got.bytes.assign(m_SampleProps.pbBuffer, m_SampleProps.pbBuffer + m_SampleProps.lActual);
    std::lock_guard<std::mutex> lock(m_sink->record);
    m_sink->samples.push_back(std::move(got));
    return S_OK;
}

WAVEFORMATEX PcmFormat(DWORD rate)
{
    WAVEFORMATEX f = {};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = 2;
    f.nSamplesPerSec = rate;
    f.wBitsPerSample = 16;
    f.nBlockAlign = 4;
    f.nAvgBytesPerSec = 4 * rate;
    return f;
}

// The captured frames in order, each marked when its packet was silent.
struct InputFrame
{
    unsigned long long number;
    bool silent;
};

std::vector<InputFrame> CapturedFrames(const std::vector<FakePacket>& packets)
{
    std::vector<InputFrame> frames;
    for (const FakePacket& p : packets)
    {
        for (UINT32 i = 0; i < p.frames; i++)
            frames.push_back({p.firstFrame + i, p.silent});
    }
    return frames;
}

// The four bytes an input frame becomes: its first two channels (a mono
// frame twice), zeros when silent.
std::vector<BYTE> OutputFrame(const InputFrame& frame, int channels)
{
    WORD left = 0, right = 0;
    if (!frame.silent)
    {
        left = FakeSampleValue(frame.number, 0);
        right = channels >= 2 ? FakeSampleValue(frame.number, 1) : left;
    }
    return {static_cast<BYTE>(left & 0xFF), static_cast<BYTE>(left >> 8), static_cast<BYTE>(right & 0xFF),
            static_cast<BYTE>(right >> 8)};
}

// Which input frames a sample keeps: counted from the sample's first input
// frame (k = 1, 2, ...), frame k is kept when k * out / in passes a whole
// number, so out of every `in` frames `out` are kept, evenly.
std::vector<size_t> KeptFrames(size_t firstInput, size_t outputFrames, DWORD inRate, DWORD outRate, size_t* nextInput)
{
    std::vector<size_t> kept;
    unsigned long long k = 0;
    while (kept.size() < outputFrames)
    {
        k++;
        if (inRate == outRate || k * outRate / inRate > (k - 1) * outRate / inRate)
            kept.push_back(firstInput + static_cast<size_t>(k - 1));
    }
    *nextInput = firstInput + static_cast<size_t>(k);
    return kept;
}

// Checks that samples [from, to) hold exactly the frames the rate reduction
// keeps from input frame firstInput on; returns the next input frame.
size_t ExpectSampleFrames(const std::vector<ReceivedSample>& samples, size_t from, size_t to,
                          const std::vector<InputFrame>& input, size_t firstInput, DWORD inRate, DWORD outRate,
                          int channels)
{
    size_t next = firstInput;
    for (size_t s = from; s < to; s++)
    {
        SCOPED_TRACE(testing::Message() << "sample " << s);
        const std::vector<BYTE>& bytes = samples[s].bytes;
        std::vector<size_t> kept = KeptFrames(next, bytes.size() / 4, inRate, outRate, &next);
        if (kept.empty() || kept.back() >= input.size())
        {
            ADD_FAILURE() << "the sample holds more frames than were captured";
            return next;
        }
        int wrong = 0;
        for (size_t i = 0; i < kept.size() && wrong < 3; i++)
        {
            const std::vector<BYTE> expected = OutputFrame(input[kept[i]], channels);
            if (memcmp(expected.data(), bytes.data() + i * 4, 4) != 0)
            {
                ADD_FAILURE() << "output frame " << i << " is not input frame " << kept[i];
                wrong++;
            }
        }
    }
    return next;
}

// Each sample starts where the one before it ended and lasts as long as its
// bytes play; all are sync points, only the first of a run is a discontinuity.
void ExpectTimeLine(const std::vector<ReceivedSample>& samples, size_t from, size_t to, DWORD bytesPerSecond)
{
    for (size_t i = from; i < to; i++)
    {
        SCOPED_TRACE(testing::Message() << "sample " << i);
        const ReceivedSample& s = samples[i];
        EXPECT_TRUE(s.flags & AM_SAMPLE_TIMEVALID);
        EXPECT_TRUE(s.flags & AM_SAMPLE_SPLICEPOINT);
        EXPECT_EQ(i == 0, (s.flags & AM_SAMPLE_DATADISCONTINUITY) != 0);
        EXPECT_EQ(i == 0 ? 0 : samples[i - 1].stop, s.start);
        EXPECT_EQ(static_cast<REFERENCE_TIME>(s.bytes.size()) * UNITS / bytesPerSecond, s.stop - s.start);
    }
}

// Every captured frame up to `captured` went into the samples, but for the
// few at the end that the rate reduction drops (fewer than in / out).
void ExpectAllHandedOn(size_t nextInput, size_t captured, DWORD inRate, DWORD outRate)
{
    ASSERT_LE(nextInput, captured);
    EXPECT_LT(captured - nextInput, (inRate + outRate - 1) / outRate) << "frames captured but never delivered";
}

class AudioGraph : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                         reinterpret_cast<void**>(&graph)));
        ASSERT_EQ(S_OK, graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)));
        ASSERT_EQ(S_OK, graph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&events)));
    }
    void TearDown() override
    {
        ReleaseGraph();
        CoUninitialize();
    }
    void ReleaseGraph()
    {
        if (control)
            control->Stop();
        for (IUnknown* u : std::initializer_list<IUnknown*>{static_cast<IBaseFilter*>(filter),
                                                            static_cast<IBaseFilter*>(sink), events, control, graph})
        {
            if (u)
                u->Release();
        }
        filter = nullptr;
        sink = nullptr;
        events = nullptr;
        control = nullptr;
        graph = nullptr;
        if (device)
        {
            EXPECT_EQ(0, device->LiveObjects());
            device->Release();
            device = nullptr;
        }
    }
    void NewGraph()
    {
        ReleaseGraph();
        CoUninitialize();
        SetUp();
    }

    // Each case of a table on a graph and device of its own.
    void BuildAfresh(const std::vector<BYTE>& mix)
    {
        if (filter)
            NewGraph();
        Build(mix);
    }

    // The filter on a new device with this mix, the format set through the
    // pin's IAMStreamConfig before connecting, as the recorder does.
    void Build(const std::vector<BYTE>& mix)
    {
        device = new FakeAudioDevice(mix);
        HRESULT hr = S_OK;
        filter = new CCoreAudioFilter(nullptr, &hr, device);
        filter->AddRef();
        ASSERT_EQ(S_OK, hr);
    }
    void Connect(DWORD rate)
    {
        IAMStreamConfig* config = nullptr;
        ASSERT_EQ(S_OK, filter->Stream()->QueryInterface(IID_IAMStreamConfig, reinterpret_cast<void**>(&config)));
        WAVEFORMATEX format = PcmFormat(rate);
        CMediaType type;
        ASSERT_EQ(S_OK, CreateAudioMediaType(&format, &type, TRUE));
        EXPECT_EQ(S_OK, config->SetFormat(&type));
        config->Release();
        sink = new CAudioSink();
        sink->AddRef();
        ASSERT_EQ(S_OK, graph->AddFilter(filter, L"Audio Filter"));
        ASSERT_EQ(S_OK, graph->AddFilter(sink, L"Sink"));
        ASSERT_EQ(S_OK, graph->ConnectDirect(filter->Stream(), sink->Pin(), nullptr));
    }

    // The graph's events until one with this code; false after the timeout.
    bool WaitForEvent(long wanted, LONG_PTR* param)
    {
        return WaitUntil("the graph's event", [&] {
            long code = 0;
            LONG_PTR p1 = 0, p2 = 0;
            if (events->GetEvent(&code, &p1, &p2, 20) != S_OK)
                return false;
            events->FreeEventParams(code, p1, p2);
            if (code != wanted)
                return false;
            *param = p1;
            return true;
        });
    }

    IGraphBuilder* graph = nullptr;
    IMediaControl* control = nullptr;
    IMediaEventEx* events = nullptr;
    CCoreAudioFilter* filter = nullptr;
    CAudioSink* sink = nullptr;
    FakeAudioDevice* device = nullptr;
};

struct FormatCase
{
    const char* name;
    std::vector<BYTE> mix;
    DWORD rate; // asked for by the recorder
    std::vector<UINT32> packets;
    int silentEvery;
    std::vector<size_t> firstKept; // the first input frames the first sample keeps
    size_t samples;
    bool paced;
};

TEST_F(AudioGraph, SamplesHoldTheFirstTwoChannelsOfExactlyTheFramesTheRateKeeps)
{
    const std::vector<BYTE> float44 = MixFormat(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32);
    const std::vector<BYTE> float48 = MixFormat(WAVE_FORMAT_IEEE_FLOAT, 2, 48000, 32);
    const std::vector<BYTE> six48 = ExtensibleMixFormat(kTestSubtypeFloat, 6, 48000, 32);
    const std::vector<BYTE> six44 = ExtensibleMixFormat(kTestSubtypeFloat, 6, 44100, 32);
    const std::vector<BYTE> mono44 = MixFormat(WAVE_FORMAT_IEEE_FLOAT, 1, 44100, 32);
    const std::vector<BYTE> mono48 = MixFormat(WAVE_FORMAT_IEEE_FLOAT, 1, 48000, 32);
    // Packets of 30000 frames are larger than a whole sample.
    const FormatCase cases[] = {
        {"stereo 44100 as it is", float44, 44100, {441, 7, 1, 30000}, 3, {0, 1, 2, 3}, 3, false},
        {"stereo 44100 to 22050", float44, 22050, {441, 3}, 0, {1, 3, 5, 7}, 3, false},
        {"stereo 48000 to 44100", float48, 44100, {480, 1, 13}, 4, {1, 2, 3, 4}, 3, false},
        {"6 channels 48000 to 12000", six48, 12000, {480, 30000}, 0, {3, 7, 11}, 3, false},
        {"6 channels 44100 as it is", six44, 44100, {441, 100}, 2, {0, 1, 2}, 3, false},
        {"mono 44100 widened", mono44, 44100, {441, 30000}, 0, {0, 1, 2}, 3, false},
        {"mono 48000 to 11025", mono48, 11025, {480}, 5, {4, 8, 13}, 3, false},
        {"stereo 48000 to 44100 in real time", float48, 44100, {480}, 0, {1, 2, 3}, 1, true},
    };
    for (const FormatCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        BuildAfresh(c.mix);
        device->packetFrames = c.packets;
        device->silentEvery = c.silentEvery;
        device->paced = c.paced;
        Connect(c.rate);
        const auto* mix = reinterpret_cast<const WAVEFORMATEX*>(c.mix.data());
        const DWORD inRate = mix->nSamplesPerSec;
        // Half a second; a sample carries whole frames of it.
        const long bufferBytes = static_cast<long>(c.rate * 4 / 2);
        const long sampleBytes = bufferBytes / 4 * 4;

        CMediaType type;
        ASSERT_EQ(S_OK, filter->Stream()->ConnectionMediaType(&type));
        EXPECT_TRUE(*type.Subtype() == MEDIASUBTYPE_PCM);
        ASSERT_EQ(sizeof(WAVEFORMATEX), type.FormatLength());
        const WAVEFORMATEX expectedFormat = PcmFormat(c.rate);
        EXPECT_EQ(0, memcmp(&expectedFormat, type.Format(), sizeof(WAVEFORMATEX)));
        // One buffer of half a second.
        EXPECT_EQ(1, sink->allocator.cBuffers);
        EXPECT_EQ(bufferBytes, sink->allocator.cbBuffer);
        EXPECT_EQ(4, sink->allocator.cbAlign);
        EXPECT_EQ(0, sink->allocator.cbPrefix);

        ASSERT_TRUE(SUCCEEDED(control->Run()));
        // The frames of the samples asked for and a little more, nothing from
        // before the run.
        if (!c.paced)
            device->Grant(c.samples * inRate / 2 + inRate / 10);
        ASSERT_TRUE(sink->WaitForSamples(c.samples));
        ASSERT_TRUE(SUCCEEDED(control->Stop()));

        const std::vector<ReceivedSample> got = sink->Samples();
        for (size_t i = 0; i < c.samples; i++)
            ASSERT_EQ(static_cast<size_t>(sampleBytes), got[i].bytes.size()) << i;
        const std::vector<InputFrame> input = CapturedFrames(device->Served());
        for (size_t i = 0; i < c.firstKept.size(); i++)
        {
            const std::vector<BYTE> expected = OutputFrame(input.at(c.firstKept[i]), mix->nChannels);
            EXPECT_EQ(0, memcmp(expected.data(), got[0].bytes.data() + 4 * i, 4)) << "frame " << i;
        }
        ExpectSampleFrames(got, 0, c.samples, input, 0, inRate, c.rate, mix->nChannels);
        ExpectTimeLine(got, 0, c.samples, expectedFormat.nAvgBytesPerSec);
        EXPECT_EQ(0, device->Violations());
    }
}

TEST_F(AudioGraph, PauseDiscardsWhatPlaysMeanwhileAndTheTimeLineGoesOnWithoutAGap)
{
    const std::vector<BYTE> mix = MixFormat(WAVE_FORMAT_IEEE_FLOAT, 2, 48000, 32);
    Build(mix);
    device->packetFrames = {480, 7};
    Connect(44100);
    const DWORD bytesPerSecond = 4 * 44100;

    ASSERT_TRUE(SUCCEEDED(control->Run()));
    // Two and a half samples: the third waits for more.
    device->Grant(48000 + 12000);
    ASSERT_TRUE(sink->WaitForSamples(2));
    ASSERT_TRUE(device->WaitUntilServed());
    ASSERT_TRUE(SUCCEEDED(control->Pause()));
    // The half-filled sample comes out at once.
    ASSERT_TRUE(sink->WaitForSamples(3));
    const size_t beforePause = CapturedFrames(device->Served()).size();
    // Five seconds play while paused: all read and thrown away.
    device->Grant(5 * 48000);
    ASSERT_TRUE(device->WaitUntilServed());
    EXPECT_EQ(3u, sink->Count());
    const size_t afterPause = CapturedFrames(device->Served()).size();
    EXPECT_EQ(beforePause + 5 * 48000, afterPause);

    ASSERT_TRUE(SUCCEEDED(control->Run()));
    device->Grant(48000 + 4800);
    ASSERT_TRUE(sink->WaitForSamples(5));
    ASSERT_TRUE(SUCCEEDED(control->Stop()));

    const std::vector<ReceivedSample> got = sink->Samples();
    const std::vector<InputFrame> input = CapturedFrames(device->Served());
    // The part-filled sample holds the sound played up to the pause.
    const size_t pausedAt = ExpectSampleFrames(got, 0, 3, input, 0, 48000, 44100, 2);
    ExpectAllHandedOn(pausedAt, beforePause, 48000, 44100);
    EXPECT_GT(got[2].bytes.size(), 0u);
    EXPECT_LT(got[2].bytes.size(), 88200u);
    // After the pause the samples hold the frames played after it.
    ExpectSampleFrames(got, 3, 5, input, afterPause, 48000, 44100, 2);
    ExpectTimeLine(got, 0, 5, bytesPerSecond);

    // A new run starts its time line again.
    const size_t firstRun = sink->Count();
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    device->Grant(48000);
    ASSERT_TRUE(sink->WaitForSamples(firstRun + 1));
    ASSERT_TRUE(SUCCEEDED(control->Stop()));
    const ReceivedSample again = sink->Samples()[firstRun];
    EXPECT_EQ(0, again.start);
    EXPECT_TRUE(again.flags & AM_SAMPLE_DATADISCONTINUITY);
}

TEST_F(AudioGraph, StoppingHandsOnThePartFilledSampleSoTheSoundLastsAsLongAsWhatWasCaptured)
{
    struct Case
    {
        const char* name;
        WORD channels;
        DWORD mixRate;
        DWORD rate;
        std::vector<UINT32> packets;
        unsigned long long frames;
    };
    const Case cases[] = {
        {"stereo 44100 as it is", 2, 44100, 44100, {441, 7}, 2 * 22050 + 5000},
        {"stereo 48000 to 44100", 2, 48000, 44100, {480}, 48000 + 7001},
        {"mono 44100 to 11025, less than one sample", 1, 44100, 11025, {441, 30}, 3003},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BuildAfresh(MixFormat(WAVE_FORMAT_IEEE_FLOAT, c.channels, c.mixRate, 32));
        device->packetFrames = c.packets;
        Connect(c.rate);
        ASSERT_TRUE(SUCCEEDED(control->Run()));
        device->Grant(c.frames);
        ASSERT_TRUE(device->WaitUntilServed());
        ASSERT_TRUE(SUCCEEDED(control->Stop()));

        const std::vector<ReceivedSample> got = sink->Samples();
        const std::vector<InputFrame> input = CapturedFrames(device->Served());
        ASSERT_EQ(c.frames, input.size());
        ASSERT_FALSE(got.empty());
        const size_t next = ExpectSampleFrames(got, 0, got.size(), input, 0, c.mixRate, c.rate, c.channels);
        ExpectAllHandedOn(next, input.size(), c.mixRate, c.rate);
        EXPECT_LT(got.back().bytes.size(), static_cast<size_t>(c.rate * 2)) << "the last sample is part-filled";
        ExpectTimeLine(got, 0, got.size(), 4 * c.rate);
        EXPECT_EQ(0, device->Violations());
    }
}

TEST_F(AudioGraph, AFailedStartReachesTheGraphAsAnError)
{
    struct Case
    {
        const char* name;
        HRESULT FakeAudioDevice::*failing;
        HRESULT reported;
    };
    const Case cases[] = {
        {"the silence cannot play", &FakeAudioDevice::renderInitializeResult, E_UNEXPECTED},
        {"the capture does not start", &FakeAudioDevice::startResult, AUDCLNT_E_DEVICE_IN_USE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BuildAfresh(MixFormat(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32));
        device->*c.failing = AUDCLNT_E_DEVICE_IN_USE;
        Connect(44100);
        ASSERT_TRUE(SUCCEEDED(control->Run()));
        LONG_PTR result = 0;
        ASSERT_TRUE(WaitForEvent(EC_ERRORABORT, &result));
        EXPECT_EQ(c.reported, static_cast<HRESULT>(result));
        EXPECT_EQ(0, device->CaptureStarts());
        ASSERT_TRUE(SUCCEEDED(control->Stop()));
    }
}

TEST_F(AudioGraph, AFailingReadStopsTheCaptureAndNothingMoreIsDelivered)
{
    Build(MixFormat(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32));
    // Four packets make two samples; the fifth cannot be read.
    device->packetFrames = {11025};
    device->failGetBufferAt = 4;
    Connect(44100);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    device->Grant(4 * 44100);
    ASSERT_TRUE(sink->WaitForSamples(2));
    for (int i = 0; i < 500 && device->CaptureStops() == 0; i++)
        Sleep(2);
    EXPECT_EQ(1, device->CaptureStops());
    const int calls = device->GetBufferCalls();
    Sleep(100);
    EXPECT_EQ(2u, sink->Count());
    EXPECT_EQ(calls, device->GetBufferCalls());
    ASSERT_TRUE(SUCCEEDED(control->Stop()));
}

TEST_F(AudioGraph, StreamConfigOffersOneFormatAndRefusesOnesTheTimesCannotUse)
{
    Build(MixFormat(WAVE_FORMAT_IEEE_FLOAT, 2, 48000, 32));
    IPin* pin = nullptr;
    ASSERT_EQ(S_OK, filter->FindPin(L"1", &pin));
    PIN_INFO info = {};
    ASSERT_EQ(S_OK, pin->QueryPinInfo(&info));
    EXPECT_STREQ(L"CoreAudio Capture Stream", info.achName);
    info.pFilter->Release();
    IAMStreamConfig* config = nullptr;
    ASSERT_EQ(S_OK, pin->QueryInterface(IID_IAMStreamConfig, reinterpret_cast<void**>(&config)));
    pin->Release();

    // Before any SetFormat: 16-bit stereo at 44100 Hz.
    AM_MEDIA_TYPE* type = nullptr;
    ASSERT_EQ(S_OK, config->GetFormat(&type));
    const WAVEFORMATEX standard = PcmFormat(44100);
    EXPECT_TRUE(type->majortype == MEDIATYPE_Audio);
    EXPECT_TRUE(type->subtype == MEDIASUBTYPE_PCM);
    EXPECT_TRUE(type->formattype == FORMAT_WaveFormatEx);
    ASSERT_EQ(sizeof(WAVEFORMATEX), type->cbFormat);
    EXPECT_EQ(0, memcmp(&standard, type->pbFormat, sizeof(standard)));
    DeleteMediaType(type);

    int count = 0, size = 0;
    EXPECT_EQ(S_OK, config->GetNumberOfCapabilities(&count, &size));
    EXPECT_EQ(1, count);
    EXPECT_EQ(52, size);
    EXPECT_EQ(E_POINTER, config->GetNumberOfCapabilities(nullptr, &size));
    EXPECT_EQ(E_POINTER, config->GetNumberOfCapabilities(&count, nullptr));
    BYTE caps[52];
    memset(caps, 0xCD, sizeof caps);
    EXPECT_EQ(E_POINTER, config->GetStreamCaps(0, nullptr, caps));
    EXPECT_EQ(E_POINTER, config->GetStreamCaps(0, &type, nullptr));
    EXPECT_EQ(E_POINTER, config->GetFormat(nullptr));

    struct Refused
    {
        const char* name;
        WAVEFORMATEX format;
        ULONG length;
        bool block;
        HRESULT expected;
    };
    WAVEFORMATEX noRate = PcmFormat(22050), noBytes = PcmFormat(22050);
    noRate.nSamplesPerSec = 0;
    noBytes.nAvgBytesPerSec = 0;
    const Refused refused[] = {
        {"no format block", PcmFormat(22050), 0, false, E_UNEXPECTED},
        {"shorter than a wave format", PcmFormat(22050), sizeof(WAVEFORMATEX) - 2, true, E_INVALIDARG},
        {"no rate", noRate, sizeof(WAVEFORMATEX), true, E_INVALIDARG},
        {"no bytes per second", noBytes, sizeof(WAVEFORMATEX), true, E_INVALIDARG},
    };
    EXPECT_EQ(E_POINTER, config->SetFormat(nullptr));
    for (const Refused& r : refused)
    {
        SCOPED_TRACE(r.name);
        AM_MEDIA_TYPE given = {};
        given.majortype = MEDIATYPE_Audio;
        given.formattype = FORMAT_WaveFormatEx;
        WAVEFORMATEX block = r.format;
        given.pbFormat = r.block ? reinterpret_cast<BYTE*>(&block) : nullptr;
        given.cbFormat = r.length;
        EXPECT_EQ(r.expected, config->SetFormat(&given));
    }

    // A format taken is what the pin and its capability offer from then on.
    WAVEFORMATEX wanted = PcmFormat(11025);
    CMediaType set;
    ASSERT_EQ(S_OK, CreateAudioMediaType(&wanted, &set, TRUE));
    EXPECT_EQ(S_OK, config->SetFormat(&set));
    ASSERT_EQ(S_OK, config->GetStreamCaps(7, &type, caps));
    EXPECT_EQ(std::vector<BYTE>(52, 0), std::vector<BYTE>(caps, caps + 52));
    ASSERT_EQ(sizeof(WAVEFORMATEX), type->cbFormat);
    EXPECT_EQ(0, memcmp(&wanted, type->pbFormat, sizeof(wanted)));
    DeleteMediaType(type);
    CMediaType offered;
    ASSERT_EQ(S_OK, filter->Stream()->GetMediaType(0, &offered));
    EXPECT_EQ(0, memcmp(&wanted, offered.Format(), sizeof(wanted)));
    EXPECT_EQ(VFW_S_NO_MORE_ITEMS, filter->Stream()->GetMediaType(1, &offered));
    config->Release();
}

} // namespace
