// The lists the recorder builds at start, with and without fake compressors
// and input devices in the system's categories, and the audio codecs with
// their accepted formats.
#include "CaptureDevices.h"
#include "FakeDevices.h"
#include "RecorderHelpers.h"
#include "RecorderOptions.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Names(const CStringArray& names)
{
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < names.GetSize(); i++)
        out.push_back((LPCSTR)names[i]);
    return out;
}

std::vector<std::string> Descriptions(const CAudioCodec& codec)
{
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < codec.GetSize(); i++)
        out.push_back((LPCSTR)FormatDescription(*codec[i]));
    return out;
}

const char kDrivers32[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Drivers32";

// The MP3 driver entry of the prefix, set for a test and put back after it.
class KeptMp3Driver
{
public:
    KeptMp3Driver() { existed_ = ReadRegistryString(HKEY_LOCAL_MACHINE, kDrivers32, "msacm.l3acm", saved_); }
    ~KeptMp3Driver()
    {
        if (existed_)
            Set(saved_);
        else
            Set(NULL);
    }
    static void Set(LPCSTR driver)
    {
        HKEY key = NULL;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kDrivers32, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL) !=
            ERROR_SUCCESS)
            return;
        if (driver)
            RegSetValueExA(key, "msacm.l3acm", 0, REG_SZ, (const BYTE*)driver, (DWORD)strlen(driver) + 1);
        else
            RegDeleteValueA(key, "msacm.l3acm");
        RegCloseKey(key);
    }

private:
    bool existed_ = false;
    CString saved_;
};

class CaptureDevicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(NULL)));
        RemoveFakeDeviceLeftovers();
    }
    void TearDown() override
    {
        delete mp3;
        delete pcm;
        fakes.reset();
        CoUninitialize();
    }
    FakeDevices& Fakes()
    {
        if (!fakes)
            fakes.reset(new FakeDevices);
        return *fakes;
    }
    // What the tests' codec fakes offer: acceptable formats among others.
    void AddCodecs()
    {
        Fakes().AddAudioCompressor(CLSID_FakePcm, L"Fake PCM Converter", L"PCM",
                                   {
                                       {2, 22050, 16, 88200},
                                       {1, 44100, 16, 88200},
                                       {2, 44100, 16, 176400},
                                       {2, 22050, 8, 44100},
                                       {2, 48000, 16, 192000},
                                       {2, 11025, 16, 44100, true},
                                       {2, 11025, 16, 44100},
                                   });
        Fakes().AddAudioCompressor(CLSID_FakeMp3, L"MPEG Layer-3", nullptr,
                                   {
                                       {1, 11025, 0, 1000},
                                       {2, 24000, 0, 8000},
                                       {2, 12000, 0, 4000},
                                       {1, 12000, 0, 4000},
                                       {2, 24000, 0, 7000},
                                   });
    }

    std::unique_ptr<FakeDevices> fakes;
    CMP3AudioCodec* mp3 = nullptr;
    CPCMAudioCodec* pcm = nullptr;
};

} // namespace

TEST_F(CaptureDevicesTest, WithoutFakesOnlyTheLoopbackSourceIsOfferedFromVersion6On)
{
    CStringArray names;
    EXPECT_FALSE(IsCompressorAvailable("Microsoft Video 1"));
    EnumerateCompressors(names);
    EXPECT_TRUE(names.IsEmpty());
    EnumerateAudioDevices(6, names);
    EXPECT_EQ((std::vector<std::string>{"ループバック音源"}), Names(names));
    EnumerateAudioDevices(5, names);
    EXPECT_TRUE(names.IsEmpty());
    EnumerateAudioCodecs(5, mp3, pcm);
    EXPECT_EQ(nullptr, mp3);
    EXPECT_EQ(nullptr, pcm);
}

TEST_F(CaptureDevicesTest, OnlyTheKnownCompressorsAreListed)
{
    Fakes().AddListed(CLSID_VideoCompressorCategory, CLSID_FakeVideo1, L"Microsoft Video 1");
    // Listed under its description only: compressors go by their friendly name.
    Fakes().AddListed(CLSID_VideoCompressorCategory, CLSID_FakePcm, L"Some Other Codec",
                      L"Microsoft Windows Media Video 9");
    EXPECT_TRUE(IsCompressorAvailable("Microsoft Video 1"));
    EXPECT_TRUE(IsCompressorAvailable("Some Other Codec"));
    EXPECT_FALSE(IsCompressorAvailable("Microsoft Windows Media Video 9"));
    CStringArray names;
    EnumerateCompressors(names);
    EXPECT_EQ((std::vector<std::string>{"Microsoft Video 1"}), Names(names));
}

TEST_F(CaptureDevicesTest, InputDevicesByDescriptionThenFriendlyNameWithLoopbackLast)
{
    Fakes().AddListed(CLSID_AudioInputDeviceCategory, CLSID_FakeMicrophone, L"Fake Mic (FN)", L"Fake Mic");
    Fakes().AddListed(CLSID_AudioInputDeviceCategory, CLSID_FakeMicrophone2, L"USB \u30de\u30a4\u30af");
    CStringArray names;
    EnumerateAudioDevices(6, names);
    std::vector<std::string> listed = Names(names);
    ASSERT_EQ(3u, listed.size());
    std::vector<std::string> devices(listed.begin(), listed.end() - 1);
    std::sort(devices.begin(), devices.end());
    EXPECT_EQ((std::vector<std::string>{"Fake Mic", "USB マイク"}), devices);
    EXPECT_EQ("ループバック音源", listed.back());

    EnumerateAudioDevices(5, names);
    EXPECT_EQ(2u, names.GetSize());
}

TEST_F(CaptureDevicesTest, CodecsKeepTheirAcceptedFormatsInCapabilityOrder)
{
    KeptMp3Driver driver;
    KeptMp3Driver::Set("C:\\WINDOWS\\System32\\L3CODECP.ACM");
    AddCodecs();
    EnumerateAudioCodecs(6, mp3, pcm);
    ASSERT_NE(nullptr, pcm);
    ASSERT_NE(nullptr, mp3);
    EXPECT_EQ("PCM", std::string(pcm->Name()));
    EXPECT_EQ("MP3", std::string(mp3->Name()));
    // Only 16-bit stereo at the three rates, with a whole wave format.
    EXPECT_EQ((std::vector<std::string>{"stereo - 22 kHz - 705 kbps", "stereo - 44 kHz - 1411 kbps",
                                        "stereo - 11 kHz - 352 kbps"}),
              Descriptions(*pcm));
    // The dialog's three MP3 qualities pick these by position.
    EXPECT_EQ(
        (std::vector<std::string>{"mono - 11 kHz - 8 kbps", "stereo - 12 kHz - 32 kbps", "stereo - 24 kHz - 56 kbps"}),
        Descriptions(*mp3));
}

TEST_F(CaptureDevicesTest, Mp3IsOfferedFromVersion6OnOnlyWithTheKnownDriver)
{
    KeptMp3Driver driver;
    AddCodecs();
    struct Case
    {
        const char* driver; // NULL: no entry
        int version;
        bool offered;
    } cases[] = {
        {"l3codecp.acm", 6, true},  {"C:\\x\\L3CodecP.acm", 10, true},
        {"l3codeca.acm", 6, false}, {"l3codecp.acm.bak", 6, false},
        {"codecp.acm", 6, false},   {NULL, 6, false},
        {"l3codeca.acm", 5, true},  {NULL, 5, true},
    };
    for (const Case& c : cases)
    {
        KeptMp3Driver::Set(c.driver);
        EnumerateAudioCodecs(c.version, mp3, pcm);
        EXPECT_EQ(c.offered, mp3 != nullptr) << (c.driver ? c.driver : "none") << " " << c.version;
        EXPECT_NE(nullptr, pcm);
    }
}

TEST_F(CaptureDevicesTest, ACodecMakesAFreshFilterForEachRecording)
{
    AddCodecs();
    EnumerateAudioCodecs(5, mp3, pcm);
    ASSERT_NE(nullptr, pcm);
    int made = FakeDevices::FiltersMade();
    IBaseFilter* first = pcm->CreateCodecFilter();
    IBaseFilter* second = pcm->CreateCodecFilter();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(made + 2, FakeDevices::FiltersMade());
    CLSID clsid = GUID_NULL;
    first->GetClassID(&clsid);
    EXPECT_TRUE(clsid == CLSID_FakePcm);
    first->Release();
    second->Release();
}

TEST_F(CaptureDevicesTest, ACodecWhoseFilterCannotBeMadeHasNoFormats)
{
    Fakes().AddListed(CLSID_AudioCompressorCategory, CLSID_FakePcm, L"PCM");
    EnumerateAudioCodecs(6, mp3, pcm);
    ASSERT_NE(nullptr, pcm);
    EXPECT_EQ(0, pcm->GetSize());
    EXPECT_EQ(nullptr, pcm->CreateCodecFilter());
}

TEST(AudioCodecFormats, AcceptanceRulesOfTheCodecs)
{
    struct Case
    {
        WORD channels;
        DWORD rate;
        WORD bits;
        DWORD avgBytes;
        bool pcm;
        bool mp3;
    } cases[] = {
        {2, 44100, 16, 176400, true, false}, {2, 22050, 16, 88200, true, false},   {2, 11025, 16, 44100, true, false},
        {1, 44100, 16, 88200, false, false}, {2, 48000, 16, 192000, false, false}, {2, 44100, 8, 88200, false, false},
        {2, 24000, 0, 7000, false, true},    {2, 12000, 0, 4000, false, true},     {1, 11025, 0, 1000, false, true},
        {1, 24000, 0, 7000, false, false},   {2, 24000, 0, 8000, false, false},
    };
    CPCMAudioCodec pcm;
    CMP3AudioCodec mp3;
    CAudioCodec any("any");
    for (const Case& c : cases)
    {
        WAVEFORMATEX wave = {WAVE_FORMAT_PCM, c.channels, c.rate, c.avgBytes, 4, c.bits, 0};
        CMediaType type;
        ASSERT_EQ(S_OK, CreateAudioMediaType(&wave, &type, TRUE));
        EXPECT_EQ(c.pcm, pcm.IsAcceptableFormat(&type)) << c.channels << " " << c.rate << " " << c.bits;
        EXPECT_EQ(c.mp3, mp3.IsAcceptableFormat(&type)) << c.channels << " " << c.rate << " " << c.avgBytes;
        EXPECT_TRUE(any.IsAcceptableFormat(&type));
    }
    // A type without a whole wave format is never read as one.
    CMediaType bare(&MEDIATYPE_Audio);
    EXPECT_FALSE(pcm.IsAcceptableFormat(&bare));
    EXPECT_FALSE(mp3.IsAcceptableFormat(&bare));
}

TEST(AudioCodecFormats, Description)
{
    struct Case
    {
        WORD channels;
        DWORD rate;
        DWORD avgBytes;
        const char* expected;
    } cases[] = {
        {2, 24000, 7000, "stereo - 24 kHz - 56 kbps"},
        {1, 11025, 1000, "mono - 11 kHz - 8 kbps"},
        {2, 44100, 176400, "stereo - 44 kHz - 1411 kbps"},
    };
    for (const Case& c : cases)
    {
        WAVEFORMATEX wave = {WAVE_FORMAT_PCM, c.channels, c.rate, c.avgBytes, 4, 16, 0};
        CMediaType type;
        ASSERT_EQ(S_OK, CreateAudioMediaType(&wave, &type, TRUE));
        CAudioCodecFormat format(CreateMediaType(&type));
        EXPECT_EQ(c.expected, std::string(FormatDescription(format)));
    }
}

TEST(Monitors, MonitorRectAnswersForListedMonitorsOnly)
{
    RecorderOptions options(6);
    ASSERT_GE(options.MonitorCount(), 1);
    RECT rect = {};
    ASSERT_TRUE(options.MonitorRect(0, &rect));
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    GetMonitorInfoA(MonitorFromPoint(POINT{rect.left, rect.top}, MONITOR_DEFAULTTONULL), &info);
    EXPECT_TRUE(EqualRect(&rect, &info.rcMonitor));
    EXPECT_GT(rect.right - rect.left, 0);
    EXPECT_FALSE(options.MonitorRect(options.MonitorCount(), &rect));
    EXPECT_FALSE(options.MonitorRect(-1, &rect));
    // The virtual screen holds every monitor.
    RECT joined = {};
    UnionRect(&joined, &options.virtualScreen, &rect);
    EXPECT_TRUE(EqualRect(&joined, &options.virtualScreen));
}
