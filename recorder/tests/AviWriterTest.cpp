// The recorder's AVI writer in graphs of the platform's filter graph manager,
// connected by its capture graph builder, with sources of the tests; every
// file is read back from its bytes.
// The framework's headers come before the platform's media headers, whose
// window macros would otherwise rename its members.
#include "RecorderHelpers.h"
#include "TempFolder.h"

#include "AviReader.h"
#include "AviTestSources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

class AviWriterTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))); }
    void TearDown() override { CoUninitialize(); }

    std::wstring File(const char* name) { return ToWide(folder / name); }

    TempFolder folder;
};

// Every stream's chunks are the ones its standard indexes name, in order, and
// the legacy index names exactly the first part's chunks.
::testing::AssertionResult IndexesAgree(const AviReadFile& f, bool legacyIndex = true)
{
    if (!f.error.empty())
        return ::testing::AssertionFailure() << f.error;
    for (size_t s = 0; s < f.streams.size(); s++)
    {
        std::vector<AviReadChunk> chunks = f.StreamChunks(static_cast<int>(s));
        const AviReadStream& st = f.streams[s];
        if (st.index.size() != chunks.size())
            return ::testing::AssertionFailure()
                   << "stream " << s << ": " << st.index.size() << " index entries for " << chunks.size() << " chunks";
        for (size_t i = 0; i < chunks.size(); i++)
        {
            if (st.index[i].dataOffset != chunks[i].offset + 8 || st.index[i].size != chunks[i].size)
                return ::testing::AssertionFailure()
                       << "stream " << s << " chunk " << i << " is not where its index says";
        }
    }
    if (!legacyIndex)
    {
        if (f.hasLegacy || (f.flags & 0x10))
            return ::testing::AssertionFailure() << "a legacy index where none was asked for";
        return ::testing::AssertionSuccess();
    }
    if (!(f.flags & 0x10))
        return ::testing::AssertionFailure() << "the main header does not announce the legacy index";
    std::vector<AviReadChunk> first;
    for (const AviReadChunk& chunk : f.chunks)
    {
        if (chunk.part == 0)
            first.push_back(chunk);
    }
    if (!f.hasLegacy || f.legacy.size() != first.size())
        return ::testing::AssertionFailure()
               << "legacy index: " << f.legacy.size() << " entries for " << first.size() << " chunks of the first part";
    for (size_t i = 0; i < first.size(); i++)
    {
        const AviReadFile::Legacy& e = f.legacy[i];
        if (e.id != first[i].id || f.firstMovi + e.offset != first[i].offset || e.size != first[i].size)
            return ::testing::AssertionFailure() << "legacy entry " << i << " does not name its chunk";
    }
    return ::testing::AssertionSuccess();
}

bool HasEvent(const RecordingResult& r, long code)
{
    return std::any_of(r.events.begin(), r.events.end(), [code](const auto& e) { return e.first == code; });
}

TEST_F(AviWriterTest, UncompressedVideoKeepsEveryPictureWithItsFormat)
{
    Recording rec;
    rec.path = File("video.avi");
    rec.video.width = 30; // rows of an odd pixel count stay whole
    rec.video.height = 20;
    rec.video.frames = 12;
    RecordingResult r = Record(rec);
    ASSERT_EQ("", r.failedStep) << std::hex << r.step;
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(S_OK, r.stop);

    AviReadFile f = ReadAviFile(rec.path);
    ASSERT_TRUE(IndexesAgree(f));
    ASSERT_EQ(1u, f.streams.size());
    const AviReadStream& s = f.streams[0];
    EXPECT_EQ(FourCC("vids"), s.type);
    EXPECT_EQ(12u, s.length);
    EXPECT_EQ(12u, f.totalFrames);
    EXPECT_EQ(12u, f.odmlFrames);
    EXPECT_EQ(40000u, f.microSecPerFrame);
    EXPECT_EQ(25.0, static_cast<double>(s.rate) / s.scale);
    EXPECT_EQ(30u, f.width);
    EXPECT_EQ(20u, f.height);
    ASSERT_EQ(sizeof(BITMAPINFOHEADER), s.strf.size());
    BITMAPINFOHEADER bmi;
    memcpy(&bmi, s.strf.data(), sizeof(bmi));
    EXPECT_EQ(30, bmi.biWidth);
    EXPECT_EQ(20, bmi.biHeight);
    EXPECT_EQ(32, bmi.biBitCount);
    EXPECT_EQ(static_cast<DWORD>(BI_RGB), bmi.biCompression);

    std::vector<AviReadChunk> chunks = f.StreamChunks(0);
    ASSERT_EQ(12u, chunks.size());
    for (int i = 0; i < 12; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(FourCC("00db"), chunks[static_cast<size_t>(i)].id);
        std::vector<BYTE> sent = VideoFrameBytes(rec.video, i);
        ASSERT_EQ(sent.size(), chunks[static_cast<size_t>(i)].size);
        EXPECT_EQ(0, memcmp(sent.data(), f.Data(chunks[static_cast<size_t>(i)]), sent.size()));
        EXPECT_TRUE(f.streams[0].index[static_cast<size_t>(i)].key);
    }
    EXPECT_EQ(0x10u, f.legacy[0].flags); // key frame
}

TEST_F(AviWriterTest, AFileOfTheSameNameIsReplacedWhole)
{
    // Longer than the recording: any of its bytes left behind would follow
    // the last RIFF part.
    TempFolder::WriteFile(folder / "used.avi", std::string(256 * 1024, 'X'));
    Recording rec;
    rec.path = File("used.avi");
    rec.video.width = 16;
    rec.video.height = 16;
    rec.video.frames = 3;
    RecordingResult r = Record(rec);
    ASSERT_EQ("", r.failedStep) << std::hex << r.step;
    EXPECT_EQ(S_OK, r.stop);

    AviReadFile f = ReadAviFile(rec.path);
    ASSERT_TRUE(IndexesAgree(f));
    ASSERT_EQ(1u, f.partBytes.size());
    EXPECT_EQ(f.bytes.size(), f.partBytes[0]);
    EXPECT_EQ(3u, f.StreamChunks(0).size());
}

TEST_F(AviWriterTest, SoundAndVideoInterleaveInTimeOrderAndKeepEverySample)
{
    Recording rec;
    rec.path = File("av.avi");
    rec.video.frames = 75; // 3 s
    rec.withSound = true;
    rec.sound.totalSamples = 3 * 22050 + 123; // a last packet that is not full
    rec.sound.packetSamples = 441;
    rec.master = 1;
    RecordingResult r = Record(rec);
    ASSERT_EQ("", r.failedStep) << std::hex << r.step;
    EXPECT_TRUE(r.completed);

    AviReadFile f = ReadAviFile(rec.path);
    ASSERT_TRUE(IndexesAgree(f));
    ASSERT_EQ(2u, f.streams.size());
    EXPECT_EQ(FourCC("auds"), f.streams[1].type);
    EXPECT_EQ(4u, f.streams[1].sampleSize);
    WAVEFORMATEX wave = {};
    ASSERT_EQ(sizeof(WAVEFORMATEX), f.streams[1].strf.size());
    memcpy(&wave, f.streams[1].strf.data(), sizeof(wave));
    EXPECT_EQ(WAVE_FORMAT_PCM, wave.wFormatTag);
    EXPECT_EQ(22050u, wave.nSamplesPerSec);

    // Every byte of sound in order.
    std::vector<BYTE> sound;
    for (const AviReadChunk& chunk : f.StreamChunks(1))
        sound.insert(sound.end(), f.Data(chunk), f.Data(chunk) + chunk.size);
    EXPECT_TRUE(sound == SoundBytes(rec.sound, 0, rec.sound.totalSamples));
    EXPECT_EQ(rec.sound.totalSamples, f.streams[1].length);
    EXPECT_EQ(rec.sound.totalSamples, f.streams[1].indexDuration);

    // Chunks lie in the order of their times: no chunk is more than a
    // second behind one written before it.
    double videoTime = 0, soundTime = 0, latest = 0;
    for (const AviReadChunk& chunk : f.chunks)
    {
        double time = ChunkStream(chunk.id) == 0 ? videoTime : soundTime;
        EXPECT_GT(time, latest - 1.0) << "chunk at " << chunk.offset;
        latest = std::max(latest, time);
        if (ChunkStream(chunk.id) == 0)
            videoTime += 0.04;
        else
            soundTime += chunk.size / 88200.0;
    }
    // The sound is the master: the video's stated rate ends it with the sound.
    double videoSeconds = f.streams[0].length * static_cast<double>(f.streams[0].scale) / f.streams[0].rate;
    double soundSeconds = f.streams[1].length * static_cast<double>(f.streams[1].scale) / f.streams[1].rate;
    EXPECT_NEAR(soundSeconds, videoSeconds, 1e-6);
    EXPECT_NE(25.0, static_cast<double>(f.streams[0].rate) / f.streams[0].scale);
}

TEST_F(AviWriterTest, FramesArePlacedByTheirTimeStamps)
{
    struct Case
    {
        const char* name;
        std::vector<int> slots;
        std::vector<int> expected; // frame in each slot of the file, -1 for an empty one
    };
    const Case cases[] = {
        {"gaps repeat the picture before", {0, 1, 4, 5, 9}, {0, 1, -1, -1, 2, 3, -1, -1, -1, 4}},
        {"a late first picture stands from the start", {3, 4, 6}, {0, -1, -1, -1, 1, -1, 2}},
        {"an early picture takes the next free slot", {0, 2, 2, 3, 7}, {0, -1, 1, 2, 3, -1, -1, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Recording rec;
        rec.path = File("slots.avi");
        rec.video.slots = c.slots;
        RecordingResult r = Record(rec);
        ASSERT_EQ("", r.failedStep);
        AviReadFile f = ReadAviFile(rec.path);
        ASSERT_TRUE(IndexesAgree(f));
        std::vector<AviReadChunk> chunks = f.StreamChunks(0);
        ASSERT_EQ(c.expected.size(), chunks.size());
        EXPECT_EQ(c.expected.size(), f.streams[0].length);
        for (size_t i = 0; i < chunks.size(); i++)
        {
            SCOPED_TRACE(i);
            if (c.expected[i] < 0)
            {
                EXPECT_EQ(0u, chunks[i].size);
                continue;
            }
            std::vector<BYTE> sent = VideoFrameBytes(rec.video, c.expected[i]);
            ASSERT_EQ(sent.size(), chunks[i].size);
            EXPECT_EQ(0, memcmp(sent.data(), f.Data(chunks[i]), sent.size()));
        }
    }
}

TEST_F(AviWriterTest, MasterStreamSetsTheOtherStreamsRates)
{
    // 2 s of video against 2.5 s of sound.
    for (LONG master : {-1, 0, 1})
    {
        SCOPED_TRACE(master);
        Recording rec;
        rec.path = File("master.avi");
        rec.video.frames = 50;
        rec.withSound = true;
        rec.sound.totalSamples = 22050 * 5 / 2;
        rec.master = master;
        RecordingResult r = Record(rec);
        ASSERT_EQ("", r.failedStep);
        AviReadFile f = ReadAviFile(rec.path);
        ASSERT_TRUE(IndexesAgree(f));
        ASSERT_EQ(2u, f.streams.size());
        double seconds[2];
        for (int s = 0; s < 2; s++)
            seconds[s] = f.streams[s].length * static_cast<double>(f.streams[s].scale) / f.streams[s].rate;
        if (master < 0)
        {
            EXPECT_DOUBLE_EQ(2.0, seconds[0]);
            EXPECT_DOUBLE_EQ(2.5, seconds[1]);
        }
        else
        {
            EXPECT_NEAR(master == 0 ? 2.0 : 2.5, seconds[1 - master], 1e-6);
            EXPECT_DOUBLE_EQ(master == 0 ? 2.0 : 2.5, seconds[master]);
        }
    }
}

TEST_F(AviWriterTest, RecordingPastThePartLimitStaysWhole)
{
    Recording rec;
    rec.path = File("parts.avi");
    rec.video.width = 64;
    rec.video.height = 48; // 12 KB a frame
    rec.video.frames = 60;
    rec.withSound = true;
    rec.sound.totalSamples = 22050 * 12 / 5;
    rec.partLimit = 200 * 1024;
    RecordingResult r = Record(rec);
    ASSERT_EQ("", r.failedStep);
    EXPECT_TRUE(r.completed);

    AviReadFile f = ReadAviFile(rec.path);
    ASSERT_TRUE(IndexesAgree(f));
    ASSERT_GE(f.parts.size(), 4u);
    for (size_t p = 0; p < f.parts.size(); p++)
    {
        EXPECT_LE(f.partBytes[p], rec.partLimit) << "part " << p;
        EXPECT_TRUE(std::any_of(f.chunks.begin(), f.chunks.end(),
                                [p](const AviReadChunk& c) { return c.part == static_cast<int>(p); }))
            << "part " << p << " holds no chunk";
    }
    EXPECT_EQ(f.parts.size(), f.streams[0].superEntries);
    EXPECT_LT(f.totalFrames, 60u); // the first part's frames only
    EXPECT_EQ(60u, f.odmlFrames);
    EXPECT_EQ(60u, f.streams[0].length);
    EXPECT_EQ(60u, f.streams[0].indexDuration);

    std::vector<AviReadChunk> chunks = f.StreamChunks(0);
    ASSERT_EQ(60u, chunks.size());
    for (int i = 0; i < 60; i++)
    {
        std::vector<BYTE> sent = VideoFrameBytes(rec.video, i);
        ASSERT_EQ(0, memcmp(sent.data(), f.Data(chunks[static_cast<size_t>(i)]), sent.size())) << "frame " << i;
    }
    std::vector<BYTE> sound;
    for (const AviReadChunk& chunk : f.StreamChunks(1))
        sound.insert(sound.end(), f.Data(chunk), f.Data(chunk) + chunk.size);
    EXPECT_TRUE(sound == SoundBytes(rec.sound, 0, rec.sound.totalSamples));
}

TEST_F(AviWriterTest, CompressedFormatsKeepTheirCodesAndTheLegacyIndexIsOptional)
{
    Recording rec;
    rec.path = File("fourcc.avi");
    rec.video.yuy2 = true;
    rec.video.frames = 5;
    rec.withSound = true;
    rec.sound.alaw = true;
    rec.sound.channels = 1;
    rec.sound.rate = 8000;
    rec.sound.totalSamples = 1601; // odd: chunks padded to even sizes
    rec.sound.packetSamples = 333;
    RecordingResult r = Record(rec);
    ASSERT_EQ("", r.failedStep);
    AviReadFile f = ReadAviFile(rec.path);
    ASSERT_TRUE(IndexesAgree(f));
    ASSERT_EQ(2u, f.streams.size());
    EXPECT_EQ(FourCC("YUY2"), f.streams[0].handler);
    EXPECT_EQ(FourCC("00dc"), f.StreamChunks(0)[0].id);
    EXPECT_EQ(FourCC("01wb"), f.StreamChunks(1)[0].id);
    WAVEFORMATEX wave = {};
    memcpy(&wave, f.streams[1].strf.data(), sizeof(wave));
    EXPECT_EQ(WAVE_FORMAT_ALAW, wave.wFormatTag);
    EXPECT_EQ(1601u, f.streams[1].length);
    EXPECT_EQ(1u, f.streams[1].sampleSize);

    // Without the legacy index only the extended one finds the chunks.
    rec.legacyIndex = false;
    r = Record(rec);
    ASSERT_EQ("", r.failedStep);
    EXPECT_TRUE(IndexesAgree(ReadAviFile(rec.path), false));
}

TEST_F(AviWriterTest, PinsAppearAsTheyAreConnectedAndRefuseOtherTypes)
{
    CAviWriter* writer = new CAviWriter();
    writer->AddRef();
    EXPECT_EQ(1, writer->GetPinCount());
    CAviWriterPin* pin = static_cast<CAviWriterPin*>(writer->GetPin(0));

    auto video = [](auto change) {
        CMediaType type;
        VideoSourceSettings settings;
        CPatternVideoSource* source = new CPatternVideoSource(settings);
        source->AddRef();
        source->Stream()->GetMediaType(&type);
        source->Release();
        change(reinterpret_cast<VIDEOINFOHEADER*>(type.Format()), type);
        return type;
    };
    CMediaType sound;
    {
        CPatternSoundSource* source = new CPatternSoundSource(SoundSourceSettings());
        source->AddRef();
        static_cast<CPatternSoundStream*>(source->GetPin(0))->GetMediaType(&sound);
        source->Release();
    }
    EXPECT_EQ(S_OK, pin->CheckMediaType(&sound));
    CMediaType plain = video([](VIDEOINFOHEADER*, CMediaType&) {});
    EXPECT_EQ(S_OK, pin->CheckMediaType(&plain));

    struct Refused
    {
        const char* name;
        CMediaType type;
    };
    CMediaType shortWave(sound);
    shortWave.ReallocFormatBuffer(sizeof(WAVEFORMATEX));
    reinterpret_cast<WAVEFORMATEX*>(shortWave.Format())->cbSize = 10; // more than the block holds
    CMediaType noBlock(sound);
    reinterpret_cast<WAVEFORMATEX*>(noBlock.Format())->nBlockAlign = 0;
    CMediaType text(sound);
    text.SetType(&MEDIATYPE_Text);
    const Refused refused[] = {
        {"no width", video([](VIDEOINFOHEADER* v, CMediaType&) { v->bmiHeader.biWidth = 0; })},
        {"a header larger than the block", video([](VIDEOINFOHEADER* v, CMediaType&) { v->bmiHeader.biSize = 400; })},
        {"an odd bit count", video([](VIDEOINFOHEADER* v, CMediaType&) { v->bmiHeader.biBitCount = 12; })},
        {"a short format block",
         video([](VIDEOINFOHEADER*, CMediaType& t) { t.ReallocFormatBuffer(sizeof(VIDEOINFOHEADER) - 4); })},
        {"a wave format's extra bytes past its block", shortWave},
        {"no block size", noBlock},
        {"another major type", text},
    };
    for (const Refused& r : refused)
        EXPECT_EQ(VFW_E_TYPE_NOT_ACCEPTED, pin->CheckMediaType(&r.type)) << r.name;

    // File name and the multiplexer's settings.
    LPOLESTR name = nullptr;
    EXPECT_EQ(E_FAIL, writer->GetCurFile(&name, nullptr));
    EXPECT_EQ(E_INVALIDARG, writer->SetFileName(L"", nullptr));
    EXPECT_EQ(S_OK, writer->SetFileName(L"C:\\out.avi", nullptr));
    AM_MEDIA_TYPE type = {};
    ASSERT_EQ(S_OK, writer->GetCurFile(&name, &type));
    EXPECT_STREQ(L"C:\\out.avi", name);
    EXPECT_TRUE(type.subtype == MEDIASUBTYPE_Avi);
    CoTaskMemFree(name);
    LONG master = 5;
    EXPECT_EQ(S_OK, writer->GetMasterStream(&master));
    EXPECT_EQ(-1, master);
    EXPECT_EQ(E_INVALIDARG, writer->SetMasterStream(-2));
    EXPECT_EQ(S_OK, writer->SetMasterStream(1));
    EXPECT_EQ(S_OK, writer->GetMasterStream(&master));
    EXPECT_EQ(1, master);
    BOOL legacy = FALSE;
    EXPECT_EQ(S_OK, writer->GetOutputCompatibilityIndex(&legacy));
    EXPECT_TRUE(legacy);
    writer->Release();
}

TEST_F(AviWriterTest, CaptureGraphBuilderConnectsVideoThenSoundToFreshPins)
{
    IGraphBuilder* graph = nullptr;
    ICaptureGraphBuilder2* builder = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                     reinterpret_cast<void**>(&graph)));
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_ICaptureGraphBuilder2, reinterpret_cast<void**>(&builder)));
    ASSERT_EQ(S_OK, builder->SetFiltergraph(graph));
    CAviWriter* writer = new CAviWriter();
    writer->AddRef();
    CPatternVideoSource* video = new CPatternVideoSource(VideoSourceSettings());
    video->AddRef();
    CPatternSoundSource* sound = new CPatternSoundSource(SoundSourceSettings());
    sound->AddRef();
    ASSERT_EQ(S_OK, graph->AddFilter(writer, L"AVI Writer"));
    ASSERT_EQ(S_OK, graph->AddFilter(video, L"Video"));
    ASSERT_EQ(S_OK, graph->AddFilter(sound, L"Sound"));
    ASSERT_TRUE(
        SUCCEEDED(builder->RenderStream(nullptr, &MEDIATYPE_Video, static_cast<IBaseFilter*>(video), nullptr, writer)));
    ASSERT_TRUE(
        SUCCEEDED(builder->RenderStream(nullptr, &MEDIATYPE_Audio, static_cast<IBaseFilter*>(sound), nullptr, writer)));
    ASSERT_EQ(3, writer->GetPinCount());
    EXPECT_TRUE(writer->GetPin(0)->IsConnected());
    EXPECT_TRUE(writer->GetPin(1)->IsConnected());
    EXPECT_FALSE(writer->GetPin(2)->IsConnected());
    EXPECT_TRUE(*writer->GetPin(0)->CurrentMediaType().Type() == MEDIATYPE_Video);
    EXPECT_TRUE(*writer->GetPin(1)->CurrentMediaType().Type() == MEDIATYPE_Audio);

    // Without a file name the graph runs, but the recording fails at once.
    IMediaControl* control = nullptr;
    IMediaEventEx* events = nullptr;
    ASSERT_EQ(S_OK, graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)));
    ASSERT_EQ(S_OK, graph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&events)));
    EXPECT_TRUE(SUCCEEDED(control->Run()));
    long code = 0;
    LONG_PTR one = 0, two = 0;
    LONG_PTR abortResult = 0;
    while (code != EC_ERRORABORT && events->GetEvent(&code, &one, &two, 5000) == S_OK)
    {
        if (code == EC_ERRORABORT)
            abortResult = one;
        events->FreeEventParams(code, one, two);
    }
    EXPECT_EQ(EC_ERRORABORT, code);
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_INVALID_NAME), static_cast<HRESULT>(abortResult));
    EXPECT_EQ(S_OK, control->Stop());
    events->Release();
    control->Release();
    video->Release();
    sound->Release();
    writer->Release();
    builder->Release();
    graph->Release();
}

TEST_F(AviWriterTest, StreamsThatEndWhileTheGraphIsPausedCompleteItWhenItRuns)
{
    // The sources send from the moment the graph pauses: a short recording
    // can be over before the graph runs, and the end must still reach it.
    for (bool withSound : {false, true})
    {
        SCOPED_TRACE(withSound ? "video and sound" : "video");
        Recording rec;
        rec.path = File(withSound ? "paused-av.avi" : "paused.avi");
        rec.video.frames = 5;
        rec.withSound = withSound;
        rec.sound.totalSamples = 4410; // 0.2 s, as long as the pictures
        rec.endWhilePaused = true;
        // A graph that runs again after the end counts it afresh.
        rec.runAgain = true;
        RecordingResult r = Record(rec);
        ASSERT_EQ("", r.failedStep) << std::hex << r.step;
        ASSERT_TRUE(r.endedBeforeRun);
        EXPECT_EQ(2, r.completions);
        EXPECT_FALSE(r.aborted);
        EXPECT_EQ(S_OK, r.stop);

        AviReadFile f = ReadAviFile(rec.path);
        ASSERT_TRUE(IndexesAgree(f));
        ASSERT_EQ(withSound ? 2u : 1u, f.streams.size());
        EXPECT_EQ(5u, f.StreamChunks(0).size());
    }
}

TEST_F(AviWriterTest, FailuresReachTheGraph)
{
    // A folder that does not exist: no file, and the error at once.
    Recording missing;
    missing.path = File("no such folder\\x.avi");
    RecordingResult r = Record(missing);
    EXPECT_EQ("", r.failedStep);
    ASSERT_FALSE(r.events.empty());
    auto abort = std::find_if(r.events.begin(), r.events.end(), [](const auto& e) { return e.first == EC_ERRORABORT; });
    ASSERT_NE(r.events.end(), abort);
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), static_cast<HRESULT>(abort->second));
    EXPECT_FALSE(TempFolder::IsFile(folder / "no such folder\\x.avi"));
    EXPECT_FALSE(HasEvent(r, EC_COMPLETE));

    // A disk that fills in mid-recording: the header still fits the write
    // buffer, the first frames do not reach the disk.
    Recording full;
    full.path = L"Z:\\dev\\full";
    full.video.width = 320;
    full.video.height = 240;
    full.endlessVideo = true;
    full.runMs = 1500;
    r = Record(full);
    EXPECT_EQ("", r.failedStep) << std::hex << r.step;
    abort = std::find_if(r.events.begin(), r.events.end(), [](const auto& e) { return e.first == EC_ERRORABORT; });
    ASSERT_NE(r.events.end(), abort);
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_DISK_FULL), static_cast<HRESULT>(abort->second));
    EXPECT_FALSE(HasEvent(r, EC_COMPLETE));
    EXPECT_TRUE(FAILED(r.stop));
}

} // namespace
