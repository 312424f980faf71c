// The recording graph under Wine: the capture filter library registered with
// regsvr32 and created through COM, the platform's filter graph and capture
// graph builder, and the recorder's writer where the platform has no
// multiplexer for SetOutputFileName. Doubles stand in for the sound device, a
// builder that has a multiplexer and a "PCM" compressor. Every file is read
// back from its bytes; copies are kept for the ffprobe check that follows.
// The framework's headers come before the platform's media headers.
#include "CCapture.h"
#include "ProgramStart.h"
#include "RecorderHelpers.h"
#include "RecorderTestSupport.h"
#include "TempFolder.h"

#include "AviReader.h"
#include "AviWriter.h"
#include "CaptureDoubles.h"
#include "FakeAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

const COLORREF kQuarterColours[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
const int kPatternLeft = 160;
const int kPatternTop = 120;
const int kPatternWidth = 64;
const int kPatternHeight = 48;

LRESULT CALLBACK PatternProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
    {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        const int midX = kPatternWidth / 2, midY = kPatternHeight / 2;
        const RECT quarters[4] = {{0, 0, midX, midY},
                                  {midX, 0, kPatternWidth, midY},
                                  {0, midY, midX, kPatternHeight},
                                  {midX, midY, kPatternWidth, kPatternHeight}};
        for (int i = 0; i < 4; i++)
        {
            HBRUSH brush = CreateSolidBrush(kQuarterColours[i]);
            FillRect(dc, &quarters[i], brush);
            DeleteObject(brush);
        }
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void PumpFor(DWORD ms)
{
    const ULONGLONG until = GetTickCount64() + ms;
    while (GetTickCount64() < until)
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    }
}

// A top-most window in four coloured quarters over the recorded area.
class PatternWindow
{
public:
    PatternWindow()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = PatternProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "VidoramaCapturePattern";
        RegisterClassA(&wc);
        window = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, kPatternLeft, kPatternTop,
                                 kPatternWidth, kPatternHeight, nullptr, nullptr, wc.hInstance, nullptr);
        UpdateWindow(window);
        PumpFor(150);
    }
    ~PatternWindow()
    {
        DestroyWindow(window);
        UnregisterClassA("VidoramaCapturePattern", GetModuleHandleA(nullptr));
    }
    HWND window;
};

const RECT kArea = {kPatternLeft, kPatternTop, kPatternLeft + kPatternWidth, kPatternTop + kPatternHeight};

DWORD RunRegsvr32(const std::string& arguments)
{
    return RunProgramToEnd("regsvr32.exe /s " + arguments);
}

std::string QuorvixPath()
{
    return std::string("\"") + (LPCSTR)ProgramFolderFile("Quorvix.dll") + "\"";
}

// Recordings kept for the ffprobe check: beside the test program.
void KeepForProbe(const CString& path, const char* name)
{
    const CString folder = ProgramFolderFile("capture_files");
    CreateDirectoryA(folder, nullptr);
    EXPECT_TRUE(CopyFileA(path, folder + "\\" + name, FALSE)) << name;
}

// The samples the desktop source negotiated with the pin it feeds; 0 when
// the graph has no connected desktop filter.
long DesktopSourceSamples(IGraphBuilder* graph)
{
    IBaseFilter* filter = nullptr;
    if (!graph || FAILED(graph->FindFilterByName(L"Desktop Filter", &filter)))
        return 0;
    long count = 0;
    IEnumPins* pins = nullptr;
    IPin* pin = nullptr;
    if (SUCCEEDED(filter->EnumPins(&pins)) && pins->Next(1, &pin, nullptr) == S_OK)
    {
        IPin* peer = nullptr;
        IMemInputPin* input = nullptr;
        IMemAllocator* allocator = nullptr;
        ALLOCATOR_PROPERTIES props = {};
        if (SUCCEEDED(pin->ConnectedTo(&peer)) &&
            SUCCEEDED(peer->QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(&input))) &&
            SUCCEEDED(input->GetAllocator(&allocator)) && SUCCEEDED(allocator->GetProperties(&props)))
            count = props.cBuffers;
        for (IUnknown* u : std::initializer_list<IUnknown*>{allocator, input, peer, pin})
        {
            if (u)
                u->Release();
        }
    }
    if (pins)
        pins->Release();
    filter->Release();
    return count;
}

std::vector<std::string> ReadLines(const char* path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
        lines.push_back(line);
    return lines;
}

bool HasLineEndingWith(const std::vector<std::string>& lines, const std::string& end)
{
    for (const std::string& line : lines)
    {
        if (line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0)
            return true;
    }
    return false;
}

// What the capture asks for, and the doubles it gets instead.
struct Doubles
{
    int objectsMade = 0;
    bool desktop = false;
    DesktopParamsSeen seen;
    FakeAudioDevice* loopback = nullptr; // not held
    bool builder = false;
    HRESULT outputResult = S_OK;
    DWORD videoWriteMs = 0; // the builder's writer takes this long more per picture
    std::atomic<int> muxesMade{0};
    IGraphBuilder* graph = nullptr; // not held
};

class TestCapture : public CCapture
{
public:
    TestCapture(const RecorderOptions& options, Doubles& doubles) : CCapture(options), m_doubles(doubles) {}

protected:
    HRESULT CreateObject(REFCLSID clsid, REFIID iid, void** object) override
    {
        m_doubles.objectsMade++;
        if (clsid == CLSID_FilterDesktop && m_doubles.desktop)
            return CreateDesktopDouble(&m_doubles.seen, iid, object);
        if (clsid == CLSID_CoreAudioFilter && m_doubles.loopback)
            return CreateLoopbackDouble(m_doubles.loopback, iid, object);
        if (clsid == CLSID_CaptureGraphBuilder2 && m_doubles.builder)
        {
            ICaptureGraphBuilder2* real = nullptr;
            HRESULT hr = CCapture::CreateObject(clsid, IID_ICaptureGraphBuilder2, reinterpret_cast<void**>(&real));
            if (FAILED(hr))
                return hr;
            hr = CreateBuilderDouble(real, m_doubles.outputResult, &m_doubles.muxesMade, iid, object,
                                     m_doubles.videoWriteMs);
            real->Release();
            return hr;
        }
        HRESULT hr = CCapture::CreateObject(clsid, iid, object);
        if (clsid == CLSID_FilterGraph && SUCCEEDED(hr))
            m_doubles.graph = static_cast<IGraphBuilder*>(*object);
        return hr;
    }

private:
    Doubles& m_doubles;
};

// A sound device that plays numbered frames in real time.
FakeAudioDevice* PacedDevice()
{
    auto* device = new FakeAudioDevice(MixFormat(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32));
    device->paced = true;
    return device;
}

// The number a sound frame of the file carries (see FakeSampleValue); -1 for silence.
long long FrameNumber(const BYTE* frame)
{
    WORD left, right;
    memcpy(&left, frame, 2);
    memcpy(&right, frame + 2, 2);
    if (!(right & 0x4000))
        return -1;
    return ((long long)(right & 0x3FFF) << 16) | left;
}

// The sound of a file's stream 1 as 4-byte frames.
std::vector<BYTE> SoundBytes(const AviReadFile& file)
{
    std::vector<BYTE> bytes;
    for (const AviReadChunk& chunk : file.StreamChunks(1))
        bytes.insert(bytes.end(), file.Data(chunk), file.Data(chunk) + chunk.size);
    return bytes;
}

double VideoSeconds(const AviReadFile& file)
{
    const AviReadStream& v = file.streams.at(0);
    return v.rate ? (double)v.length * v.scale / v.rate : 0;
}

double SoundSeconds(const AviReadFile& file)
{
    const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(file.streams.at(1).strf.data());
    return (double)SoundBytes(file).size() / wave->nAvgBytesPerSec;
}

class CaptureGraph : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // No file of an earlier run may stand in for one this run fails to keep.
        for (const char* name :
             {"video.avi", "video_half.avi", "sound_mux.avi", "sound_direct.avi", "pause.avi", "slow_writer.avi"})
            DeleteFileA(ProgramFolderFile("capture_files\\") + name);
        ASSERT_EQ(0u, RunRegsvr32(QuorvixPath()));
    }
    static void TearDownTestSuite() { RunRegsvr32("/u " + QuorvixPath()); }

    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        PassThroughPcmCompressor::RemoveLeftover();
        WriteIniInt("Main", "enable_log", 3);
    }
    void TearDown() override
    {
        options.reset();
        CoUninitialize();
    }

    // Settings for recording the pattern window at 10 frames a second.
    RecorderOptions& NewOptions()
    {
        options.reset(new RecorderOptions(6));
        options->framesPerSecond = 10;
        options->mouseCaptureMode = 1;
        options->recordCursor = 0;
        options->videoSize = 0;
        options->audioQuality = 0;
        return *options;
    }
    CString Output(const char* name = "20240101_120000.avi") { return folder / name; }

    KeptRecorderIni ini;
    TempFolder folder;
    std::unique_ptr<RecorderOptions> options;
};

TEST_F(CaptureGraph, SoundFormatFollowsTheCodecAndQuality)
{
    RecorderOptions& o = NewOptions();
    const struct
    {
        const char* codec;
        int quality;
        DWORD rate;
    } cases[] = {{"", 0, 44100},    {"", 1, 22050},    {"", 2, 11025},
                 {"MP3", 0, 24000}, {"MP3", 1, 12000}, {"MP3", 2, 12000}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.codec << " " << c.quality);
        o.selectedAudioCodec = c.codec;
        o.audioQuality = c.quality;
        const WAVEFORMATEX f = CCapture::ChoosePcmFormat(o);
        EXPECT_EQ(WAVE_FORMAT_PCM, f.wFormatTag);
        EXPECT_EQ(2, f.nChannels);
        EXPECT_EQ(16, f.wBitsPerSample);
        EXPECT_EQ(c.rate, f.nSamplesPerSec);
        EXPECT_EQ(4, f.nBlockAlign);
        EXPECT_EQ(4 * c.rate, f.nAvgBytesPerSec);
        EXPECT_EQ(0, f.cbSize);
    }
}

TEST_F(CaptureGraph, Mp3QualityBeyondTheCodecsFormatsTakesTheFirst)
{
    RecorderOptions& o = NewOptions();
    delete o.mp3Codec;
    o.mp3Codec = new CMP3AudioCodec;
    o.audioQuality = 1;
    EXPECT_EQ(-1, CCapture::Mp3FormatIndex(o));
    const struct
    {
        int formats;
        int quality;
        int index;
    } cases[] = {{3, 0, 0}, {3, 2, 2}, {2, 2, 0}, {1, 1, 0}, {3, -1, 0}};
    for (const auto& c : cases)
    {
        while (o.mp3Codec->GetSize() > c.formats)
        {
            delete o.mp3Codec->GetAt(o.mp3Codec->GetSize() - 1);
            o.mp3Codec->RemoveAt(o.mp3Codec->GetSize() - 1);
        }
        while (o.mp3Codec->GetSize() < c.formats)
        {
            WAVEFORMATEX wave = {WAVE_FORMAT_PCM, 2, 24000, 7000, 4, 16, 0};
            CMediaType type;
            ASSERT_EQ(S_OK, CreateAudioMediaType(&wave, &type, TRUE));
            o.mp3Codec->Add(new CAudioCodecFormat(CreateMediaType(&type)));
        }
        o.audioQuality = c.quality;
        EXPECT_EQ(c.index, CCapture::Mp3FormatIndex(o)) << c.formats << " formats, quality " << c.quality;
    }
}

// The block reaches the filter with each setting at its place, before the
// step that fails here (no such compressor exists).
TEST_F(CaptureGraph, DesktopFilterGetsEverySettingAtItsPlace)
{
    RecorderOptions& o = NewOptions();
    o.captureLeft = 11;
    o.captureTop = 12;
    o.captureWidth = 130;
    o.captureHeight = 140;
    o.framesPerSecond = 15;
    o.recordCursor = 1;
    o.mouseCaptureMode = 2;
    o.threadPriority = 2;
    o.videoSize = 3;
    o.captureWindow = reinterpret_cast<HWND>(static_cast<LONG_PTR>(0x12345));
    o.virtualScreen = {-1280, -20, 1920, 1080};
    o.osMajorVersion = 6;
    const struct
    {
        const char* compressor;
        int32_t even;
    } cases[] = {{"Microsoft Windows Media Video 9", 1}, {"Some Other Compressor", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.compressor);
        o.selectedCompressor = c.compressor;
        Doubles d;
        d.desktop = true;
        TestCapture capture(o, d);
        const RECT area = {40, 50, 360, 290};
        ASSERT_EQ(kCaptureVideoCompressor, capture.StartRecord(nullptr, area, Output()));
        ASSERT_EQ(1, d.seen.calls);
        EXPECT_EQ(0, memcmp(&area, &d.seen.rect, sizeof(RECT)));
        const int32_t expected[16] = {11, 12, 130, 140, 15, 1, 2, 2, 3, 0x12345, -1280, -20, 1920, 1080, 6, c.even};
        const int32_t* got = reinterpret_cast<const int32_t*>(&d.seen.block);
        for (int i = 0; i < 16; i++)
            EXPECT_EQ(expected[i], got[i]) << "value " << i;
        EXPECT_EQ(3, d.seen.logLevel);
        EXPECT_FALSE(capture.HoldsAnything());
    }
}

// Video only, uncompressed, through the library's own desktop filter: the
// area at its (scaled) size and the set rate, as many frames as the time
// recorded, and the window that was in the area in them.
TEST_F(CaptureGraph, VideoOnlyRecordsTheAreaAtItsSizeAndRate)
{
    PatternWindow pattern;
    const struct
    {
        int videoSize;
        LONG width, height;
        const char* kept;
    } cases[] = {{0, 64, 48, "video.avi"}, {5, 32, 24, "video_half.avi"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kept);
        RecorderOptions& o = NewOptions();
        o.videoSize = c.videoSize;
        Doubles d;
        TestCapture capture(o, d);
        const CString path = Output(c.kept);
        ASSERT_EQ(0, capture.StartRecord(nullptr, kArea, path));
        const ULONGLONG started = GetTickCount64();
        EXPECT_TRUE(capture.UsesOwnWriter());
        EXPECT_TRUE(capture.HoldsAnything());
        // Nothing to interleave: one frame written while the next is grabbed.
        EXPECT_EQ(CAviWriter::kVideoOnlySamples, DesktopSourceSamples(d.graph));
        PumpFor(1300);
        long code = 0;
        LONG_PTR param = 0;
        capture.DrainGraphEvents(&code, &param);
        EXPECT_EQ(EC_DESKTOP_SECONDS, code);
        EXPECT_GE(param, 1);
        capture.StopRecord();
        const double seconds = (GetTickCount64() - started) / 1000.0;
        EXPECT_FALSE(capture.HoldsAnything());

        const AviReadFile f = ReadAviFile(ToWide(path));
        ASSERT_EQ("", f.error);
        ASSERT_EQ(1u, f.streams.size());
        EXPECT_EQ(c.width, (LONG)f.width);
        EXPECT_EQ(c.height, (LONG)f.height);
        EXPECT_EQ(10u, f.streams[0].rate / f.streams[0].scale);
        EXPECT_EQ(0u, f.streams[0].rate % f.streams[0].scale);
        EXPECT_NEAR(seconds * 10, f.streams[0].length, 4);

        // The last picture holds the quarters' colours at their centres, opaque.
        const std::vector<AviReadChunk> frames = f.StreamChunks(0);
        const AviReadChunk* last = nullptr;
        for (const AviReadChunk& chunk : frames)
        {
            if (chunk.size > 0)
                last = &chunk;
        }
        ASSERT_NE(nullptr, last);
        ASSERT_EQ((DWORD)(c.width * c.height * 4), last->size);
        const BYTE* pixels = f.Data(*last);
        for (int q = 0; q < 4; q++)
        {
            const int x = (q % 2) * c.width / 2 + c.width / 4;
            const int y = (q / 2) * c.height / 2 + c.height / 4;
            const BYTE* p = pixels + ((size_t)(c.height - 1 - y) * c.width + x) * 4; // bottom-up
            EXPECT_EQ(kQuarterColours[q], RGB(p[2], p[1], p[0])) << "quarter " << q;
            EXPECT_EQ(0xFF, (int)p[3]) << "quarter " << q;
        }
        KeepForProbe(path, c.kept);
    }
}

// A writer that takes 100 ms a picture against 30 requested a second: the
// desktop source drops the frames it has no free buffer for, and says so in
// the log, instead of waiting for the writer; the file keeps the recording's
// time line, the dropped frames being empty frames, and its lengths, chunks
// and indexes agree.
TEST_F(CaptureGraph, ASlowWriterLeavesGapsInTheFileNotAStalledSource)
{
    PatternWindow pattern;
    RecorderOptions& o = NewOptions();
    o.framesPerSecond = 30;
    Doubles d;
    d.builder = true;
    d.videoWriteMs = 100;
    TestCapture capture(o, d);
    const CString path = Output("slow_writer.avi");
    ASSERT_EQ(0, capture.StartRecord(nullptr, kArea, path));
    const ULONGLONG started = GetTickCount64();
    PumpFor(2500);
    // The time line ends here; the writer then still writes what it holds.
    const double seconds = (GetTickCount64() - started) / 1000.0;
    capture.StopRecord();

    const AviReadFile f = ReadAviFile(ToWide(path));
    ASSERT_EQ("", f.error);
    ASSERT_EQ(1u, f.streams.size());
    const AviReadStream& v = f.streams[0];
    EXPECT_EQ(30u, v.rate / v.scale);
    const std::vector<AviReadChunk> chunks = f.StreamChunks(0);
    EXPECT_EQ(chunks.size(), v.length);
    EXPECT_EQ(chunks.size(), v.index.size());
    EXPECT_EQ(v.length, f.odmlFrames);
    EXPECT_EQ(v.length, f.totalFrames);
    ASSERT_TRUE(f.hasLegacy);
    EXPECT_EQ(chunks.size(), f.legacy.size());
    for (size_t i = 0; i < chunks.size() && i < v.index.size(); i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(chunks[i].offset + 8, v.index[i].dataOffset);
        EXPECT_EQ(chunks[i].size, v.index[i].size);
    }
    // The frames span the time recorded (the last ones dropped may fall
    // after the last picture sent), not the pictures the writer managed.
    EXPECT_GE((double)v.length, (seconds - 0.7) * 30);
    EXPECT_LE((double)v.length, (seconds + 0.5) * 30);
    size_t pictures = 0;
    for (const AviReadChunk& chunk : chunks)
    {
        if (chunk.size > 0)
        {
            pictures++;
            EXPECT_EQ((DWORD)(kPatternWidth * kPatternHeight * 4), chunk.size);
        }
    }
    EXPECT_GT(pictures, 0u);
    EXPECT_LT(pictures, v.length * 2 / 3) << "a writer of 10 pictures a second wrote them all";

    // The source counted what it dropped.
    const std::vector<std::string> lines = ReadLines(folder / "slow_writer.txt");
    bool counted = false;
    for (const std::string& line : lines)
    {
        const size_t at = line.find("Frames dropped: ");
        long dropped = 0, grabbed = 0;
        if (at != std::string::npos && sscanf(line.c_str() + at, "Frames dropped: %ld of %ld", &dropped, &grabbed) == 2)
        {
            counted = true;
            EXPECT_GT(dropped, 0);
            EXPECT_EQ((long)pictures, grabbed - dropped) << line;
        }
    }
    EXPECT_TRUE(counted) << "no line of dropped frames in the log";
    KeepForProbe(path, "slow_writer.avi");
}

// Sound from the loop-back filter (around a device of the tests) on both
// roads: a builder whose SetOutputFileName gives a multiplexer with a "PCM"
// compressor in the category, and the platform's builder, which has none,
// without one.
TEST_F(CaptureGraph, SoundIsRecordedInTheChosenFormatAsLongAsTheVideo)
{
    PatternWindow pattern;
    const struct
    {
        const char* name;
        bool builder;
        bool compressor;
        int quality;
        DWORD rate;
        const char* kept;
    } cases[] = {{"multiplexer and PCM compressor", true, true, 0, 44100, "sound_mux.avi"},
                 {"own writer, PCM straight from the source", false, false, 1, 22050, "sound_direct.avi"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PassThroughPcmCompressor> compressor;
        if (c.compressor)
        {
            compressor.reset(new PassThroughPcmCompressor);
            ASSERT_TRUE(compressor->Registered());
        }
        RecorderOptions& o = NewOptions();
        ASSERT_EQ(c.compressor, o.pcmCodec != NULL);
        o.selectedAudioDevice = kLoopbackDeviceName;
        o.audioQuality = c.quality;
        FakeAudioDevice* device = PacedDevice();
        const long passedBefore = PassThroughPcmCompressor::SamplesPassed();
        {
            Doubles d;
            d.desktop = true;
            d.loopback = device;
            d.builder = c.builder;
            TestCapture capture(o, d);
            const CString path = Output(c.kept);
            ASSERT_EQ(0, capture.StartRecord(nullptr, kArea, path));
            EXPECT_EQ(!c.builder, capture.UsesOwnWriter());
            EXPECT_EQ(c.builder ? 1 : 0, d.muxesMade.load());
            // The video waits in the writer for the sound's pieces.
            EXPECT_EQ(CAviWriter::kQueuedSamples, DesktopSourceSamples(d.graph));
            PumpFor(300);
            LogThroughDesktopFilter(d.seen, L"desktop filter line");
            capture.SetOrigin({kPatternLeft, kPatternTop});
            EXPECT_EQ(kPatternLeft, d.seen.origin.x);
            EXPECT_EQ(kPatternTop, d.seen.origin.y);
            PumpFor(1200);
            capture.StopRecord();
            EXPECT_FALSE(capture.HoldsAnything());

            const AviReadFile f = ReadAviFile(ToWide(path));
            ASSERT_EQ("", f.error);
            ASSERT_EQ(2u, f.streams.size());
            const WAVEFORMATEX expected = CCapture::ChoosePcmFormat(o);
            ASSERT_GE(f.streams[1].strf.size(), sizeof(PCMWAVEFORMAT));
            EXPECT_EQ(0, memcmp(&expected, f.streams[1].strf.data(), sizeof(PCMWAVEFORMAT)));
            EXPECT_EQ(c.rate, expected.nSamplesPerSec);
            EXPECT_GT(SoundSeconds(f), 0.9);
            // One frame time at 10 frames a second.
            EXPECT_NEAR(VideoSeconds(f), SoundSeconds(f), 0.1);
            // The device's frames in order: every one at 44100, every other at 22050.
            const std::vector<BYTE> sound = SoundBytes(f);
            long long previous = -1;
            int steps = 0, wrongSteps = 0;
            for (size_t at = 0; at + 4 <= sound.size() && steps < 2000; at += 4)
            {
                const long long n = FrameNumber(&sound[at]);
                if (n < 0)
                    continue;
                if (previous >= 0)
                {
                    steps++;
                    if (n - previous != (long long)(44100 / c.rate))
                        wrongSteps++;
                }
                previous = n;
            }
            EXPECT_GT(steps, 1000);
            EXPECT_EQ(0, wrongSteps);
            if (c.compressor)
                EXPECT_GT(PassThroughPcmCompressor::SamplesPassed(), passedBefore);
            else
                EXPECT_EQ(passedBefore, PassThroughPcmCompressor::SamplesPassed());

            if (!c.builder)
            {
                // The setup lines, then this object's and the desktop filter's lines.
                const std::vector<std::string> lines = ReadLines(folder / "sound_direct.txt");
                const char* const setup[] = {"- Setup Info -",
                                             "Capture Point   : 160 , 120",
                                             "Capture Size    : 64 x 48",
                                             "Output Size     : 64 x 48",
                                             "Req Frame Rate  : 10.00 FPS",
                                             "Video Encoder   : ",
                                             "Audio Output    : TRUE",
                                             "Audio Device    : ループバック音源",
                                             "Audio Format    : PCM stereo - 22 kHz - 705 kbps",
                                             "Cursor Caputure : FALSE",
                                             ""};
                const size_t count = sizeof(setup) / sizeof(setup[0]);
                ASSERT_GT(lines.size(), count);
                for (size_t i = 0; i < count; i++)
                    EXPECT_EQ(setup[i], lines[i]) << "line " << i;
                EXPECT_TRUE(HasLineEndingWith({lines[count]}, "INFO - CCapture::StartRecord - Start")) << lines[count];
                EXPECT_TRUE(HasLineEndingWith(lines, "自前のAVIライターで書き出します"));
                EXPECT_TRUE(HasLineEndingWith(lines, " - desktop filter line"));
                EXPECT_TRUE(HasLineEndingWith(lines, "INFO - CCapture::StopRecord - Start"));
            }
            KeepForProbe(path, c.kept);
        }
        device->Release();
    }
}

// Paused, the graph holds the video's time and throws away what plays; the
// file goes on from where it stood. Events sent meanwhile are drained to the
// last error or seconds event.
TEST_F(CaptureGraph, PauseLeavesNoGapAndNoneOfTheSoundPlayedMeanwhile)
{
    PatternWindow pattern;
    RecorderOptions& o = NewOptions();
    o.selectedAudioDevice = kLoopbackDeviceName;
    FakeAudioDevice* device = PacedDevice();
    {
        Doubles d;
        d.loopback = device;
        TestCapture capture(o, d);
        const CString path = Output("pause.avi");
        ASSERT_EQ(0, capture.StartRecord(nullptr, kArea, path));
        const DWORD kRunMs = 900, kPauseMs = 1200;
        PumpFor(kRunMs);
        capture.PauseRecord();
        PumpFor(kPauseMs / 2);

        long code = -1;
        LONG_PTR param = -1;
        capture.DrainGraphEvents(&code, &param);
        ASSERT_NE(nullptr, d.graph);
        IMediaEventSink* sink = nullptr;
        ASSERT_EQ(S_OK, d.graph->QueryInterface(IID_IMediaEventSink, reinterpret_cast<void**>(&sink)));
        sink->Notify(EC_DESKTOP_SECONDS, 7, 0);
        sink->Notify(EC_ERRORABORT, E_FAIL, 0);
        sink->Notify(EC_USER + 9, 3, 0);
        sink->Release();
        capture.DrainGraphEvents(&code, &param);
        EXPECT_EQ(EC_ERRORABORT, code);
        EXPECT_EQ(E_FAIL, (HRESULT)param);
        capture.DrainGraphEvents(&code, &param);
        EXPECT_EQ(0, code);
        EXPECT_EQ(0, param);

        PumpFor(kPauseMs / 2);
        capture.ResumeRecord();
        PumpFor(kRunMs);
        capture.StopRecord();

        const AviReadFile f = ReadAviFile(ToWide(path));
        ASSERT_EQ("", f.error);
        ASSERT_EQ(2u, f.streams.size());
        // Both streams last the running time, not the pause as well.
        const double running = 2 * kRunMs / 1000.0;
        EXPECT_NEAR(running, VideoSeconds(f), 0.5);
        EXPECT_NEAR(running, SoundSeconds(f), 0.6);
        EXPECT_NEAR(VideoSeconds(f), SoundSeconds(f), 0.1);
        // The device's frames follow on from each other but once: over the pause.
        const std::vector<BYTE> sound = SoundBytes(f);
        long long previous = -1, jump = 0;
        int jumps = 0;
        for (size_t at = 0; at + 4 <= sound.size(); at += 4)
        {
            const long long n = FrameNumber(&sound[at]);
            if (n < 0)
                continue;
            if (previous >= 0 && n - previous != 1)
            {
                jumps++;
                jump = n - previous;
            }
            previous = n;
        }
        EXPECT_EQ(1, jumps);
        EXPECT_GT(jump, (long long)(kPauseMs * 44100 / 1000) * 8 / 10);
        KeepForProbe(path, "pause.avi");
    }
    device->Release();
}

// Each start failure a test can provoke: its code, its ERR line, its message,
// and nothing left behind (no file, no interface).
TEST_F(CaptureGraph, FailedStartsLeaveNothingAndSayWhy)
{
    MessageBoxLog boxes;
    const std::string prefix = "録画開始に失敗しました。(エラーコード: ";
    const struct
    {
        const char* name;
        const char* device;
        const char* codec;
        const char* compressor;
        bool loopbackDouble;
        bool builder;
        HRESULT outputResult; // of the builder double's SetOutputFileName
        HRESULT pauseResult;  // of the desktop filter
        int code;
        const char* errLine;
        const char* message;
    } cases[] = {
        {"compressor not found", "", "", "Nowhere Video", false, false, S_OK, S_OK, kCaptureVideoCompressor,
         "エンコーダー取得エラー: Nowhere Video", "5008)\nビデオ圧縮「Nowhere Video」が利用できませんでした。"},
        {"MP3 codec missing", kLoopbackDeviceName, "MP3", "", true, false, S_OK, S_OK, kCaptureAudioCodec,
         "オーディオコーデック取得エラー: MP3", "5012)\nオーディオ圧縮「MP3」が利用できませんでした。"},
        {"loop-back capture missing", kLoopbackDeviceName, "", "", false, false, S_OK, S_OK, kCaptureAudioDevice,
         "オーディオデバイス取得エラー: ループバック音源",
         "5014)\nオーディオデバイス「ループバック音源」が利用できませんでした。"},
        {"multiplexer refused", "", "", "", false, true, E_FAIL, S_OK, kCaptureOutputFileName,
         "SetOutputFileName()エラー: 80004005", "5009)"},
        // The writer opened the file before the desktop filter failed.
        {"graph does not run, own writer", kLoopbackDeviceName, "", "", true, false, S_OK, E_FAIL, kCaptureRun,
         "Runエラー: 80004005", "5019)\nビデオ圧縮かオーディオ圧縮を変更してみてください。"},
        {"graph does not run, multiplexer", "", "", "", false, true, S_OK, E_FAIL, kCaptureRun, "Runエラー: 80004005",
         "5019)\nビデオ圧縮かオーディオ圧縮を変更してみてください。"},
    };
    FakeAudioDevice* device = PacedDevice();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecorderOptions& o = NewOptions();
        ASSERT_EQ(nullptr, o.mp3Codec);
        o.selectedAudioDevice = c.device;
        o.selectedAudioCodec = c.codec;
        o.selectedCompressor = c.compressor;
        Doubles d;
        d.loopback = c.loopbackDouble ? device : nullptr;
        d.builder = c.builder;
        d.outputResult = c.outputResult;
        d.desktop = true;
        d.seen.pauseResult = c.pauseResult;
        TestCapture capture(o, d);
        const CString path = Output();
        EXPECT_EQ(c.code, capture.StartRecord(nullptr, kArea, path));
        EXPECT_FALSE(capture.HoldsAnything());
        EXPECT_FALSE(TempFolder::IsFile(path));
        EXPECT_TRUE(HasLineEndingWith(ReadLines(folder / "20240101_120000.txt"), std::string("ERR  - ") + c.errLine));
        capture.ShowStartError(nullptr, c.code);
        ASSERT_FALSE(boxes.Boxes().empty());
        EXPECT_EQ("エラー", boxes.Boxes().back().first);
        EXPECT_EQ(prefix + c.message, boxes.Boxes().back().second);
        DeleteFileA(folder / "20240101_120000.txt");
    }
    EXPECT_EQ(0, device->LiveObjects());
    device->Release();
}

// The output is tested before anything is made, and an existing file is
// refused as it stands, never emptied.
TEST_F(CaptureGraph, UnusableOutputFailsBeforeAnyFilterIsMade)
{
    MessageBoxLog boxes;
    RecorderOptions& o = NewOptions();
    const std::string kept = "recorded earlier";
    TempFolder::WriteFile(Output("taken.avi"), kept);
    const CString paths[] = {folder / "missing\\20240101_120000.avi", Output("taken.avi")};
    for (const CString& path : paths)
    {
        SCOPED_TRACE((LPCSTR)path);
        Doubles d;
        TestCapture capture(o, d);
        EXPECT_EQ(kCaptureOutputUnusable, capture.StartRecord(nullptr, kArea, path));
        EXPECT_EQ(0, d.objectsMade);
        EXPECT_FALSE(capture.HoldsAnything());
    }
    EXPECT_EQ(kept, TempFolder::ReadFile(Output("taken.avi")));
    EXPECT_FALSE(TempFolder::IsFile(folder / "missing\\20240101_120000.avi"));
    EXPECT_TRUE(HasLineEndingWith(ReadLines(folder / "taken.txt"),
                                  "ERR  - 出力ファイルが利用できません: " + std::string((LPCSTR)Output("taken.avi"))));
    Doubles d;
    TestCapture capture(o, d);
    capture.ShowStartError(nullptr, kCaptureOutputUnusable);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("録画開始に失敗しました。(エラーコード: 5000)\n出力ファイルが利用できません。", boxes.Boxes()[0].second);
}

// Without the library registered the desktop filter cannot be made.
TEST_F(CaptureGraph, UnregisteredLibraryFailsAtTheDesktopFilter)
{
    ASSERT_EQ(0u, RunRegsvr32("/u " + QuorvixPath()));
    RecorderOptions& o = NewOptions();
    int code = 0;
    {
        Doubles d;
        TestCapture capture(o, d);
        code = capture.StartRecord(nullptr, kArea, Output());
        EXPECT_FALSE(capture.HoldsAnything());
    }
    ASSERT_EQ(0u, RunRegsvr32(QuorvixPath()));
    EXPECT_EQ(kCaptureDesktopFilter, code);
    EXPECT_FALSE(TempFolder::IsFile(Output()));
    EXPECT_TRUE(
        HasLineEndingWith(ReadLines(folder / "20240101_120000.txt"), "ERR  - FilterDesktop作成エラー: 80040154"));
}

} // namespace
