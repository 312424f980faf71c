// The kit's source and sink in a graph of the platform's filter graph manager.
#include "TestFilters.h"

#include <gtest/gtest.h>

namespace {

template <class T> struct Held
{
    T* p = nullptr;
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held()
    {
        if (p)
            p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
    operator T*() const { return p; }
};

// Polls a condition the streaming thread makes true shortly after a call returns.
template <class F> bool Eventually(F condition)
{
    for (int i = 0; i < 1000; i++)
    {
        if (condition())
            return true;
        Sleep(5);
    }
    return false;
}

class FilterGraph : public ::testing::Test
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
        if (control)
            control->Stop();
        if (source)
            source->Release();
        if (sink)
            sink->Release();
        if (events)
            events->Release();
        if (control)
            control->Release();
        if (graph)
            graph->Release();
        CoUninitialize();
    }

    // Source and sink in the graph, connected pin to pin.
    void Build(const TestStreamSettings& settings)
    {
        source = new CTestSource(settings);
        source->AddRef();
        sink = new CTestSink();
        sink->AddRef();
        ASSERT_EQ(S_OK, graph->AddFilter(source, L"Source"));
        ASSERT_EQ(S_OK, graph->AddFilter(sink, L"Sink"));
        ASSERT_EQ(S_OK, graph->ConnectDirect(source->Stream(), sink->Pin(), nullptr));
    }

    FILTER_STATE SourceState()
    {
        FILTER_STATE state = State_Stopped;
        source->GetState(0, &state);
        return state;
    }

    IGraphBuilder* graph = nullptr;
    IMediaControl* control = nullptr;
    IMediaEventEx* events = nullptr;
    CTestSource* source = nullptr;
    CTestSink* sink = nullptr;
};

TEST_F(FilterGraph, PinsAgreeOnTheSourcesTypeAndRefuseOthers)
{
    TestStreamSettings settings;
    settings.width = 40;
    settings.height = 30;
    Build(settings);

    CMediaType offered;
    ASSERT_EQ(S_OK, source->Stream()->GetMediaType(0, &offered));
    CMediaType onSource, onSink;
    ASSERT_EQ(S_OK, source->Stream()->ConnectionMediaType(&onSource));
    ASSERT_EQ(S_OK, sink->Pin()->ConnectionMediaType(&onSink));
    EXPECT_TRUE(onSource == offered);
    EXPECT_TRUE(onSink == offered);
    auto* info = reinterpret_cast<VIDEOINFOHEADER*>(onSink.Format());
    EXPECT_EQ(40, info->bmiHeader.biWidth);
    EXPECT_EQ(30, info->bmiHeader.biHeight);
    EXPECT_EQ(40 * 30 * 4, static_cast<int>(onSink.GetSampleSize()));

    Held<IPin> peer;
    ASSERT_EQ(S_OK, source->Stream()->ConnectedTo(&peer));
    EXPECT_EQ(static_cast<IPin*>(sink->Pin()), peer.p);

    // One type: position 0 only; before it and past it are refused.
    CMediaType none;
    EXPECT_EQ(E_INVALIDARG, source->Stream()->GetMediaType(-1, &none));
    EXPECT_EQ(VFW_S_NO_MORE_ITEMS, source->Stream()->GetMediaType(1, &none));
    Held<IEnumMediaTypes> types;
    ASSERT_EQ(S_OK, source->Stream()->EnumMediaTypes(&types));
    AM_MEDIA_TYPE* got[2] = {};
    ULONG fetched = 0;
    EXPECT_EQ(S_FALSE, types->Next(2, got, &fetched));
    ASSERT_EQ(1u, fetched);
    EXPECT_TRUE(*static_cast<CMediaType*>(got[0]) == offered);
    DeleteMediaType(got[0]);
    EXPECT_EQ(E_INVALIDARG, types->Next(2, got, nullptr));
    EXPECT_EQ(S_FALSE, types->Skip(1));

    // Another type is not accepted, and a connected pin takes no second peer.
    CMediaType other(offered);
    other.SetSubtype(&MEDIASUBTYPE_RGB24);
    EXPECT_EQ(S_FALSE, source->Stream()->QueryAccept(&other));
    EXPECT_EQ(VFW_E_ALREADY_CONNECTED, source->Stream()->Connect(sink->Pin(), nullptr));
    EXPECT_EQ(VFW_E_ALREADY_CONNECTED, sink->Pin()->ReceiveConnection(source->Stream(), &offered));

    // Pins are found by their ids.
    LPWSTR id = nullptr;
    ASSERT_EQ(S_OK, source->Stream()->QueryId(&id));
    Held<IPin> found;
    EXPECT_EQ(S_OK, source->FindPin(id, &found));
    EXPECT_EQ(static_cast<IPin*>(source->Stream()), found.p);
    CoTaskMemFree(id);
    Held<IPin> missing;
    EXPECT_EQ(VFW_E_NOT_FOUND, source->FindPin(L"2", &missing));

    // No disconnection while the graph streams.
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    EXPECT_EQ(VFW_E_NOT_STOPPED, source->Stream()->Disconnect());
    ASSERT_TRUE(SUCCEEDED(control->Stop()));
    EXPECT_EQ(S_OK, graph->Disconnect(source->Stream()));
    EXPECT_EQ(S_OK, graph->Disconnect(sink->Pin()));
    EXPECT_FALSE(source->Stream()->IsConnected());
}

TEST_F(FilterGraph, SinkRefusesATypeItCannotTake)
{
    source = new CTestSource();
    source->AddRef();
    sink = new CTestSink();
    sink->AddRef();
    ASSERT_EQ(S_OK, graph->AddFilter(source, L"Source"));
    ASSERT_EQ(S_OK, graph->AddFilter(sink, L"Sink"));
    CMediaType wrong;
    ASSERT_EQ(S_OK, source->Stream()->GetMediaType(0, &wrong));
    wrong.SetSubtype(&MEDIASUBTYPE_RGB24);
    // The source itself refuses a type that is not its own.
    EXPECT_EQ(VFW_E_TYPE_NOT_ACCEPTED, source->Stream()->Connect(sink->Pin(), &wrong));
    EXPECT_FALSE(source->Stream()->IsConnected());
    EXPECT_FALSE(sink->Pin()->IsConnected());
    // A sink pin cannot connect to another input pin.
    CTestSink* second = new CTestSink();
    second->AddRef();
    EXPECT_EQ(VFW_E_INVALID_DIRECTION, second->Pin()->ReceiveConnection(sink->Pin(), &wrong));
    second->Release();
}

TEST_F(FilterGraph, OutputPinFallsBackToThePlatformsAllocator)
{
    source = new CTestSource();
    source->AddRef();
    sink = new CTestSink();
    sink->AddRef();
    sink->refuseAllocator = true;
    ASSERT_EQ(S_OK, graph->AddFilter(source, L"Source"));
    ASSERT_EQ(S_OK, graph->AddFilter(sink, L"Sink"));
    ASSERT_EQ(S_OK, graph->ConnectDirect(source->Stream(), sink->Pin(), nullptr));
    // The sink was told of the allocator the source made.
    ASSERT_NE(nullptr, sink->Pin()->Allocator());
    ALLOCATOR_PROPERTIES props = {};
    ASSERT_EQ(S_OK, sink->Pin()->Allocator()->GetProperties(&props));
    EXPECT_EQ(2, props.cBuffers);
    EXPECT_EQ(64 * 48 * 4, props.cbBuffer);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    EXPECT_TRUE(sink->WaitForSamples(2, 60000));
}

TEST_F(FilterGraph, FailedBufferDecisionLeavesBothPinsUnconnected)
{
    TestStreamSettings settings;
    settings.failBufferSize = true;
    source = new CTestSource(settings);
    source->AddRef();
    sink = new CTestSink();
    sink->AddRef();
    ASSERT_EQ(S_OK, graph->AddFilter(source, L"Source"));
    ASSERT_EQ(S_OK, graph->AddFilter(sink, L"Sink"));
    EXPECT_EQ(E_OUTOFMEMORY, source->Stream()->Connect(sink->Pin(), nullptr));
    EXPECT_FALSE(source->Stream()->IsConnected());
    EXPECT_FALSE(sink->Pin()->IsConnected());
}

TEST_F(FilterGraph, SamplesArriveWithTheSourcesTimesAndFlags)
{
    TestStreamSettings settings;
    settings.frameLimit = 6;
    settings.paceMs = 0;
    Build(settings);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    ASSERT_TRUE(sink->WaitForEndOfStream(60000));
    ASSERT_TRUE(SUCCEEDED(control->Stop()));

    auto samples = sink->Samples();
    ASSERT_EQ(6u, samples.size());
    for (size_t i = 0; i < samples.size(); i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<REFERENCE_TIME>(i) * settings.frameTime, samples[i].start);
        EXPECT_EQ(static_cast<REFERENCE_TIME>(i + 1) * settings.frameTime, samples[i].stop);
        EXPECT_TRUE(samples[i].flags & AM_SAMPLE_TIMEVALID);
        EXPECT_TRUE(samples[i].flags & AM_SAMPLE_STOPVALID);
        EXPECT_TRUE(samples[i].flags & AM_SAMPLE_SPLICEPOINT);
        EXPECT_EQ(i == 0, (samples[i].flags & AM_SAMPLE_DATADISCONTINUITY) != 0);
        EXPECT_EQ(settings.width * settings.height * 4, samples[i].length);
        EXPECT_EQ(static_cast<BYTE>(i), samples[i].firstByte);
    }
    EXPECT_EQ(1, sink->endOfStreams.load());
    // The thread lived from the run to the stop.
    EXPECT_EQ(1, source->Stream()->threadCreates.load());
    EXPECT_EQ(1, source->Stream()->threadDestroys.load());
    EXPECT_FALSE(source->Stream()->ThreadExists());
}

TEST_F(FilterGraph, StateChangesDriveTheStreamingThread)
{
    Build(TestStreamSettings());
    CTestStream* stream = source->Stream();
    EXPECT_FALSE(stream->ThreadExists());
    EXPECT_EQ(static_cast<HRESULT>(E_FAIL), stream->Command(CTestStream::kRun));

    ASSERT_TRUE(SUCCEEDED(control->Pause()));
    EXPECT_EQ(State_Paused, SourceState());
    EXPECT_TRUE(stream->ThreadExists());
    EXPECT_EQ(1, stream->threadCreates.load());
    // The pause command starts the loop.
    EXPECT_TRUE(Eventually([&] { return stream->startPlays == 1; }));

    ASSERT_TRUE(SUCCEEDED(control->Run()));
    EXPECT_EQ(State_Running, SourceState());
    ASSERT_TRUE(sink->WaitForSamples(3, 60000));
    // The loop answers run and pause and goes on; it refuses what it does not know.
    EXPECT_EQ(S_OK, stream->Command(CTestStream::kRun));
    EXPECT_EQ(S_OK, stream->Command(CTestStream::kPause));
    EXPECT_EQ(E_UNEXPECTED, stream->Command(CTestStream::kBogus));
    size_t before = sink->Samples().size();
    ASSERT_TRUE(sink->WaitForSamples(before + 2, 60000));
    EXPECT_EQ(1, stream->startPlays.load());

    // Stop ends the loop and the thread.
    ASSERT_TRUE(SUCCEEDED(control->Stop()));
    EXPECT_FALSE(stream->ThreadExists());
    EXPECT_EQ(1, stream->threadDestroys.load());
    size_t stopped = sink->Samples().size();
    Sleep(30);
    EXPECT_EQ(stopped, sink->Samples().size());

    // Running again makes a new thread that starts from the first frame.
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    ASSERT_TRUE(sink->WaitForSamples(stopped + 1, 60000));
    EXPECT_EQ(2, stream->threadCreates.load());
    EXPECT_EQ(0, sink->Samples()[stopped].firstByte);
    EXPECT_EQ(0, sink->Samples()[stopped].start);
}

TEST_F(FilterGraph, FailuresEndTheStreamAndReachTheGraph)
{
    // A failing fill ends the stream and aborts it with the error.
    TestStreamSettings settings;
    settings.failAtFrame = 2;
    Build(settings);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    ASSERT_TRUE(sink->WaitForEndOfStream(60000));
    EXPECT_EQ(2u, sink->Samples().size());
    bool aborted = false;
    long code = 0;
    LONG_PTR param1 = 0, param2 = 0;
    while (!aborted && events->GetEvent(&code, &param1, &param2, 2000) == S_OK)
    {
        if (code == EC_ERRORABORT)
        {
            aborted = true;
            EXPECT_EQ(static_cast<LONG_PTR>(E_FAIL), param1);
        }
        events->FreeEventParams(code, param1, param2);
    }
    EXPECT_TRUE(aborted);
    // The thread still answers: stop ends it.
    ASSERT_TRUE(SUCCEEDED(control->Stop()));
    EXPECT_FALSE(source->Stream()->ThreadExists());
}

TEST_F(FilterGraph, ThreadThatCannotStartFailsThePause)
{
    TestStreamSettings settings;
    settings.failThreadCreate = true;
    Build(settings);
    EXPECT_EQ(E_ABORT, source->Pause());
    EXPECT_FALSE(source->Stream()->ThreadExists());
    EXPECT_EQ(1, source->Stream()->threadDestroys.load());
    EXPECT_EQ(0, source->Stream()->startPlays.load());
}

TEST_F(FilterGraph, FlushingReachesTheSinkAndAPauseCommandResumesTheLoop)
{
    Build(TestStreamSettings());
    CTestStream* stream = source->Stream();
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    ASSERT_TRUE(sink->WaitForSamples(2, 60000));

    EXPECT_EQ(S_OK, stream->DeliverBeginFlush());
    EXPECT_EQ(1, sink->beginFlushes.load());
    // The refused delivery ends the loop; the thread waits for a command.
    EXPECT_TRUE(Eventually([&] { return sink->refusedWhileFlushing > 0; }));
    Sleep(20);
    EXPECT_EQ(1, sink->refusedWhileFlushing.load());
    EXPECT_EQ(S_OK, stream->DeliverEndFlush());
    EXPECT_EQ(1, sink->endFlushes.load());

    size_t before = sink->Samples().size();
    EXPECT_EQ(S_OK, stream->Command(CTestStream::kPause));
    ASSERT_TRUE(sink->WaitForSamples(before + 2, 60000));
    EXPECT_EQ(2, stream->startPlays.load());

    // Calls for input pins are refused by an output pin.
    EXPECT_EQ(E_UNEXPECTED, stream->EndOfStream());
    EXPECT_EQ(E_UNEXPECTED, stream->BeginFlush());
    EXPECT_EQ(E_UNEXPECTED, stream->EndFlush());
}

TEST_F(FilterGraph, NotifyEventLandsInTheGraphsEventQueue)
{
    TestStreamSettings settings;
    settings.frameLimit = 3;
    settings.eventEvery = 1;
    Build(settings);
    ASSERT_TRUE(SUCCEEDED(control->Run()));

    std::vector<LONG_PTR> frames;
    for (int tries = 0; tries < 50 && frames.size() < 3; tries++)
    {
        long code = 0;
        LONG_PTR param1 = 0, param2 = 0;
        if (events->GetEvent(&code, &param1, &param2, 100) != S_OK)
            continue;
        if (code == EC_TEST_FRAME)
        {
            frames.push_back(param1);
            EXPECT_EQ(0, param2);
        }
        events->FreeEventParams(code, param1, param2);
    }
    EXPECT_EQ((std::vector<LONG_PTR>{0, 1, 2}), frames);

    // Outside a graph there is nobody to tell.
    CTestSource* alone = new CTestSource();
    alone->AddRef();
    EXPECT_EQ(E_NOTIMPL, alone->NotifyEvent(EC_TEST_FRAME, 0, 0));
    alone->Release();
}

TEST_F(FilterGraph, StreamTimeAdvancesOnlyWhileRunning)
{
    Build(TestStreamSettings());
    CRefTime t;
    {
        CTestSource* alone = new CTestSource();
        alone->AddRef();
        EXPECT_EQ(VFW_E_NO_CLOCK, alone->StreamTime(t));
        alone->Release();
    }

    ASSERT_TRUE(SUCCEEDED(control->Run()));
    Held<IReferenceClock> clock;
    ASSERT_EQ(S_OK, source->GetSyncSource(&clock));
    ASSERT_NE(nullptr, clock.p);
    CRefTime run1, run2;
    ASSERT_EQ(S_OK, source->StreamTime(run1));
    Sleep(40);
    ASSERT_EQ(S_OK, source->StreamTime(run2));
    EXPECT_GT(run2.GetUnits(), run1.GetUnits());

    ASSERT_TRUE(SUCCEEDED(control->Pause()));
    CRefTime paused1, paused2;
    ASSERT_EQ(S_OK, source->StreamTime(paused1));
    Sleep(40);
    ASSERT_EQ(S_OK, source->StreamTime(paused2));
    EXPECT_EQ(paused1.GetUnits(), paused2.GetUnits());
    EXPECT_GE(paused1.GetUnits(), run2.GetUnits());

    ASSERT_TRUE(SUCCEEDED(control->Run()));
    CRefTime resumed1, resumed2;
    ASSERT_EQ(S_OK, source->StreamTime(resumed1));
    Sleep(40);
    ASSERT_EQ(S_OK, source->StreamTime(resumed2));
    EXPECT_GT(resumed2.GetUnits(), resumed1.GetUnits());

    ASSERT_TRUE(SUCCEEDED(control->Stop()));
    CRefTime stopped;
    ASSERT_EQ(S_OK, source->StreamTime(stopped));
    EXPECT_EQ(0, stopped.GetUnits());
}

} // namespace
