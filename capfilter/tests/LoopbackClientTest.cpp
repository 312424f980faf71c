// The loop-back client and the loop-back filter's creation against a scripted
// sound device: which mix formats open and how, the silence player, failed
// starts and reads, and the filter's log.
#include "CoreAudioFilter.h"
#include "FakeAudioDevice.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <winternl.h>
#include <string>

namespace {

// Open event handles of the process, found by asking each low handle value
// and its type (Wine's GetProcessHandleCount answers 0, and Wine's own
// threads come and go in the background).
DWORD EventHandles()
{
    typedef LONG(WINAPI * QueryObject)(HANDLE, int, PVOID, ULONG, PULONG);
    static const QueryObject query = reinterpret_cast<QueryObject>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
    if (!query)
        return 0;
    DWORD count = 0, flags = 0;
    for (ULONG_PTR h = 4; h < 0x1000; h += 4)
    {
        const HANDLE handle = reinterpret_cast<HANDLE>(h);
        // The type's name comes first in the answer.
        alignas(8) BYTE type[512] = {};
        if (GetHandleInformation(handle, &flags) && query(handle, 2 /* type */, type, sizeof type, nullptr) >= 0)
        {
            const auto* name = reinterpret_cast<const UNICODE_STRING*>(type);
            if (name->Buffer && std::wstring(name->Buffer, name->Length / 2) == L"Event")
                count++;
        }
    }
    return count;
}

// True while a thread of this id can still be opened: it runs, or a handle
// to it is still open.
bool ThreadStillThere(DWORD id)
{
    HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, id);
    if (!thread)
        return false;
    CloseHandle(thread);
    return true;
}

// The filter as the class factory builds it, with the test's device; the
// factory deletes a filter whose creation failed, as done here.
struct FilterResult
{
    HRESULT hr;
    CCoreAudioFilter* filter;
};

FilterResult CreateFilter(FakeAudioDevice* device)
{
    HRESULT hr = S_OK;
    auto* filter = new CCoreAudioFilter(nullptr, &hr, device);
    if (FAILED(hr))
    {
        delete filter;
        return {hr, nullptr};
    }
    filter->AddRef();
    return {hr, filter};
}

struct SetupCase
{
    const char* name;
    std::vector<BYTE> mix;
    HRESULT FakeAudioDevice::*failing; // a call the device fails, or null
    bool opens;
    WORD blockAlign; // of the opened format
};

TEST(LoopbackSetup, FloatMixesOpenAsSixteenBitPcmAndAnythingElseStopsTheFilter)
{
    const SetupCase cases[] = {
        {"float stereo 48000", MixFormat(WAVE_FORMAT_IEEE_FLOAT, 2, 48000, 32), nullptr, true, 4},
        {"float mono 44100", MixFormat(WAVE_FORMAT_IEEE_FLOAT, 1, 44100, 32), nullptr, true, 2},
        {"extensible float 6ch", ExtensibleMixFormat(kTestSubtypeFloat, 6, 44100, 32), nullptr, true, 12},
        {"16-bit pcm", MixFormat(WAVE_FORMAT_PCM, 2, 44100, 16), nullptr, false, 0},
        {"extensible pcm", ExtensibleMixFormat(kTestSubtypePcm, 2, 48000, 16), nullptr, false, 0},
        {"unknown tag", MixFormat(0x0055, 2, 44100, 16), nullptr, false, 0},
        {"no channels", MixFormat(WAVE_FORMAT_IEEE_FLOAT, 0, 44100, 32), nullptr, false, 0},
        {"activate fails", MixFormat(WAVE_FORMAT_IEEE_FLOAT, 2, 48000, 32), &FakeAudioDevice::activateResult, false, 0},
        {"mix format fails", MixFormat(WAVE_FORMAT_IEEE_FLOAT, 2, 48000, 32), &FakeAudioDevice::mixFormatResult, false,
         0},
        {"initialize fails", MixFormat(WAVE_FORMAT_IEEE_FLOAT, 2, 48000, 32), &FakeAudioDevice::initializeResult, false,
         0},
        {"service fails", MixFormat(WAVE_FORMAT_IEEE_FLOAT, 2, 48000, 32), &FakeAudioDevice::serviceResult, false, 0},
    };
    for (const SetupCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* device = new FakeAudioDevice(c.mix);
        if (c.failing)
            device->*c.failing = AUDCLNT_E_UNSUPPORTED_FORMAT;
        FilterResult made = CreateFilter(device);
        if (!c.opens)
        {
            EXPECT_EQ(E_OUTOFMEMORY, made.hr);
            EXPECT_EQ(0, device->LiveObjects());
            device->Release();
            continue;
        }
        ASSERT_EQ(S_OK, made.hr);
        std::vector<FakeInitialize> inits = device->Initializes();
        ASSERT_EQ(1u, inits.size());
        EXPECT_EQ(static_cast<DWORD>(AUDCLNT_STREAMFLAGS_LOOPBACK), inits[0].flags);
        EXPECT_EQ(50000000, inits[0].duration);
        ASSERT_EQ(c.mix.size(), inits[0].format.size());
        const auto* opened = reinterpret_cast<const WAVEFORMATEX*>(inits[0].format.data());
        const auto* mix = reinterpret_cast<const WAVEFORMATEX*>(c.mix.data());
        EXPECT_EQ(16, opened->wBitsPerSample);
        EXPECT_EQ(mix->nChannels, opened->nChannels);
        EXPECT_EQ(mix->nSamplesPerSec, opened->nSamplesPerSec);
        EXPECT_EQ(c.blockAlign, opened->nBlockAlign);
        EXPECT_EQ(c.blockAlign * mix->nSamplesPerSec, opened->nAvgBytesPerSec);
        if (mix->wFormatTag == WAVE_FORMAT_EXTENSIBLE)
        {
            const auto* extensible = reinterpret_cast<const WAVEFORMATEXTENSIBLE*>(opened);
            EXPECT_EQ(WAVE_FORMAT_EXTENSIBLE, opened->wFormatTag);
            EXPECT_TRUE(IsEqualGUID(kTestSubtypePcm, extensible->SubFormat));
            EXPECT_EQ(16, extensible->Samples.wValidBitsPerSample);
            EXPECT_EQ(0x3Fu, extensible->dwChannelMask);
        }
        else
        {
            EXPECT_EQ(WAVE_FORMAT_PCM, opened->wFormatTag);
        }
        made.filter->Release();
        // Every interface of the device was given back.
        EXPECT_EQ(0, device->LiveObjects());
        device->Release();
    }
}

class LoopbackClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device = new FakeAudioDevice(MixFormat(WAVE_FORMAT_IEEE_FLOAT, 2, 48000, 32));
        client = new CLoopbackClient(device);
    }
    void TearDown() override
    {
        delete client;
        EXPECT_EQ(0, device->LiveObjects());
        device->Release();
    }
    bool WaitForPadding(UINT32 padding)
    {
        WaitUntil("the device's padding", [&] { return device->Padding() == padding; });
        return device->Padding() == padding;
    }
    FakeAudioDevice* device;
    CLoopbackClient* client;
};

TEST_F(LoopbackClientTest, SilenceKeepsTheRenderBufferFullWhileRunningAndEndsOnStop)
{
    ASSERT_EQ(S_OK, client->Setup());
    // A first run leaves what the process sets up once (its first thread
    // in the apartment); the run counted must leave nothing.
    ASSERT_EQ(S_OK, client->Start());
    ASSERT_EQ(S_OK, client->Stop());
    const DWORD eventsBefore = EventHandles();
    ASSERT_GT(eventsBefore, 0u);
    ASSERT_EQ(S_OK, client->Start());
    EXPECT_EQ(2, device->CaptureStarts());
    EXPECT_EQ(2, device->RenderStarts());
    std::vector<FakeInitialize> inits = device->Initializes();
    ASSERT_EQ(3u, inits.size());
    // The player opens the device's own float mix, event-driven.
    EXPECT_EQ(static_cast<DWORD>(AUDCLNT_STREAMFLAGS_EVENTCALLBACK), inits[1].flags);
    EXPECT_EQ(0, inits[1].duration);
    EXPECT_EQ(WAVE_FORMAT_IEEE_FLOAT, reinterpret_cast<const WAVEFORMATEX*>(inits[1].format.data())->wFormatTag);
    // Filled before the start is reported.
    EXPECT_EQ(device->renderBufferFrames, device->Padding());

    for (UINT32 played : {1000u, 4800u, 1u})
    {
        device->Consume(played);
        EXPECT_TRUE(WaitForPadding(device->renderBufferFrames)) << played;
    }
    EXPECT_EQ(0, device->NonSilentWrites());
    EXPECT_EQ(0, device->Violations());
    // A second start while running changes nothing.
    EXPECT_EQ(S_OK, client->Start());
    EXPECT_EQ(2, device->RenderStarts());

    const HANDLE renderEvent = device->RenderEvent();
    ASSERT_NE(nullptr, renderEvent);
    EXPECT_EQ(S_OK, client->Stop());
    EXPECT_EQ(2, device->RenderStops());
    EXPECT_EQ(2, device->CaptureStops());
    DWORD flags = 0;
    EXPECT_FALSE(GetHandleInformation(renderEvent, &flags));
    // The thread has ended and its handle, its two events and the render
    // event are all closed.
    EXPECT_EQ(eventsBefore, EventHandles());
    EXPECT_NE(0u, device->RenderThread());
    EXPECT_FALSE(ThreadStillThere(device->RenderThread()));
    // Only the capture client, its capture service and clock are still held.
    EXPECT_EQ(3, device->LiveObjects());
}

struct StartFailure
{
    const char* name;
    HRESULT FakeAudioDevice::*failing;
    HRESULT expected;
    int renderStarts;
};

TEST_F(LoopbackClientTest, AFailedStartLeavesNothingRunning)
{
    const StartFailure cases[] = {
        {"the silence cannot play", &FakeAudioDevice::renderInitializeResult, E_UNEXPECTED, 0},
        {"the capture does not start", &FakeAudioDevice::startResult, AUDCLNT_E_DEVICE_IN_USE, 1},
    };
    for (const StartFailure& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        device->*c.failing = AUDCLNT_E_DEVICE_IN_USE;
        ASSERT_EQ(S_OK, client->Setup());
        const DWORD eventsBefore = EventHandles();
        EXPECT_EQ(c.expected, client->Start());
        EXPECT_EQ(c.renderStarts, device->RenderStarts());
        EXPECT_EQ(c.renderStarts, device->RenderStops());
        EXPECT_EQ(eventsBefore, EventHandles());
        EXPECT_FALSE(ThreadStillThere(device->RenderThread()));
        EXPECT_EQ(3, device->LiveObjects());
        // Nothing to read, and stopping afterwards is harmless.
        device->Grant(1000);
        EXPECT_EQ(0u, client->NextPacketSize());
        EXPECT_EQ(0, device->CaptureStarts());
        client->Stop();
    }
}

class TempLog
{
public:
    explicit TempLog(const wchar_t* name)
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        base = std::wstring(temp) + name + std::to_wstring(GetCurrentProcessId());
        path = base + L".txt";
        written = base + L"a.txt";
        DeleteFileW(path.c_str());
        DeleteFileW(written.c_str());
    }
    ~TempLog()
    {
        DeleteFileW(path.c_str());
        DeleteFileW(written.c_str());
    }
    static std::string Read(const std::wstring& file)
    {
        std::string text;
        FILE* f = _wfopen(file.c_str(), L"rb");
        if (!f)
            return text;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, n);
        fclose(f);
        return text;
    }
    std::wstring base, path, written;
};

TEST_F(LoopbackClientTest, FailedReadsStopTheCaptureForGoodAndSayWhy)
{
    struct Case
    {
        long failAt;
        long emptyAt;
        HRESULT expected;
        const char* line;
    };
    const Case cases[] = {
        {1, -1, AUDCLNT_E_DEVICE_INVALIDATED, "ERR  - IAudioCaptureClient::GetBuffer failed. hr = 0x88890004\r\n"},
        {-1, 1, E_UNEXPECTED, "ERR  - IAudioCaptureClient::GetBuffer said to read 0.\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        TearDown();
        SetUp();
        TempLog log(L"quorvix_read_");
        ASSERT_EQ(S_OK, client->Log().SetLog(1, log.path.c_str()));
        device->failGetBufferAt = c.failAt;
        device->emptyPacketAt = c.emptyAt;
        ASSERT_EQ(S_OK, client->Setup());
        ASSERT_EQ(S_OK, client->Start());
        device->Grant(441 * 4);
        std::vector<BYTE> buffer;
        UINT32 bytes = 0;
        ASSERT_EQ(441u, client->NextPacketSize());
        ASSERT_EQ(S_OK, client->ReadPacket(buffer, &bytes));
        EXPECT_EQ(441u * 4, bytes);
        EXPECT_EQ(c.expected, client->ReadPacket(buffer, &bytes));
        EXPECT_EQ(0u, bytes);
        EXPECT_EQ(1, device->CaptureStops());
        // Frames are still there, but a stopped capture reads no more.
        const int calls = device->GetBufferCalls();
        EXPECT_EQ(0u, client->NextPacketSize());
        client->Drain();
        EXPECT_EQ(calls, device->GetBufferCalls());
        const std::string text = TempLog::Read(log.path);
        EXPECT_NE(std::string::npos, text.find(c.line)) << text;
        client->Stop();
    }
}

TEST(LoopbackFilterLog, SetLogNamesTheFileAfterTheRecordersLogAndKeepsItsLevels)
{
    auto* device = new FakeAudioDevice(MixFormat(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32));
    FilterResult made = CreateFilter(device);
    ASSERT_EQ(S_OK, made.hr);
    IFilterAudio* control = nullptr;
    ASSERT_EQ(S_OK, made.filter->QueryInterface(IID_IFilterAudio, reinterpret_cast<void**>(&control)));
    CCoreAudioStream* stream = made.filter->Stream();

    struct PathCase
    {
        std::wstring given;
        HRESULT expected;
        std::wstring logged; // both logs' path afterwards
    };
    const std::wstring tooLong = L"C:\\" + std::wstring(300, L'x') + L".txt";
    const PathCase paths[] = {
        {L"C:\\log\\a.txt", S_OK, L"C:\\log\\aa.txt"},
        {L"C:\\log\\Vidorama.log", S_OK, L"C:\\log\\Vidoramaa.txt"},
        {L"x.t", E_INVALIDARG, L"C:\\log\\Vidoramaa.txt"},
        {tooLong, E_INVALIDARG, L"C:\\log\\Vidoramaa.txt"},
    };
    for (const PathCase& p : paths)
    {
        SCOPED_TRACE(std::string(p.given.begin(), p.given.begin() + (p.given.size() < 40 ? p.given.size() : 40)));
        EXPECT_EQ(p.expected, control->SetLog(2, p.given.c_str()));
        EXPECT_EQ(p.logged, stream->Log().Path());
        EXPECT_EQ(p.logged, stream->Client()->Log().Path());
        EXPECT_EQ(2, stream->Client()->Log().Level());
    }
    EXPECT_EQ(E_POINTER, control->SetLog(1, nullptr));

    // A set-up repeated after SetLog writes its errors to the derived file,
    // as far as the level lets it.
    device->initializeResult = AUDCLNT_E_UNSUPPORTED_FORMAT;
    for (int level : {0, 1, 3})
    {
        SCOPED_TRACE(level);
        TempLog log(L"quorvix_audio_");
        ASSERT_EQ(S_OK, control->SetLog(level, log.path.c_str()));
        EXPECT_EQ(AUDCLNT_E_UNSUPPORTED_FORMAT, stream->Client()->Setup());
        const std::string text = TempLog::Read(log.written);
        if (level == 0)
            EXPECT_EQ("", text);
        else
            EXPECT_NE(std::string::npos, text.find("ERR  - IAudioClient::Initialize failed: hr = 0x88890008\r\n"))
                << text;
        EXPECT_EQ("", TempLog::Read(log.path));
    }
    control->Release();
    made.filter->Release();
    device->Release();
}

} // namespace
