// The settings file of the recorder: a first start, values out of range, the
// dropped window handle, saving, and the check of the stored names.
#include "RecorderHelpers.h"
#include "RecorderTestSupport.h"
// After the framework: the media headers define macros named like its members.
#include "FakeDevices.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The [Main] keys in the order the program writes them.
const std::vector<std::string> kMainKeys = {
    "capturewidth",         "captureheight",      "captureleft",     "capturetop",          "capture_mode",
    "fixed_capture",        "support_mouse_drag", "minimizeOnStart", "frames_per_second",   "record_cursor",
    "video_size",           "rec_time",           "emt_off",         "flashing_rect",       "launch_player",
    "mouse_capture_mode",   "audio_quality",      "thread_priority", "selected_compressor", "selected_audio_device",
    "selected_audio_codec", "key_frame_every",    "comp_quality",    "pic_duration",        "capture_window",
    "save_folder",          "pic_file_type",      "start_visible"};
const std::vector<std::string> kShortcutKeys = {"keyRecordStart",      "keyRecordEnd",      "keyRecordCancel",
                                                "keyRecordStartCtrl",  "keyRecordEndCtrl",  "keyRecordCancelCtrl",
                                                "keyRecordStartAlt",   "keyRecordEndAlt",   "keyRecordCancelAlt",
                                                "keyRecordStartShift", "keyRecordEndShift", "keyRecordCancelShift"};

std::string VideosWithoutBackslash()
{
    CString videos = VideoFolder();
    videos.TrimRight('\\');
    return (LPCSTR)videos;
}

class RecorderOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(NULL)));
        RemoveFakeDeviceLeftovers();
    }
    void TearDown() override
    {
        fakes.reset();
        CoUninitialize();
    }
    void AddFakes()
    {
        fakes.reset(new FakeDevices);
        fakes->AddListed(CLSID_VideoCompressorCategory, CLSID_FakeVideo1, L"Microsoft Video 1");
        fakes->AddListed(CLSID_AudioInputDeviceCategory, CLSID_FakeMicrophone, L"Fake Mic");
    }
    // The settings as the program loads them at start, message boxes answered.
    std::unique_ptr<RecorderOptions> Loaded(int version = 6)
    {
        std::unique_ptr<RecorderOptions> options(new RecorderOptions(version));
        options->Load();
        return options;
    }

    KeptRecorderIni ini;
    MessageBoxLog boxes;
    std::unique_ptr<FakeDevices> fakes;
};

} // namespace

TEST_F(RecorderOptionsTest, FirstStartWritesTheReadKeysWithDefaultsAndTheNamesOnlyAtExit)
{
    AddFakes();
    auto options = Loaded();
    ASSERT_TRUE(IsFolder(VideosWithoutBackslash().c_str())) << "the prefix's video folder";
    EXPECT_TRUE(boxes.Boxes().empty());

    const std::vector<std::pair<std::string, std::string>> expected = {{"capturewidth", "320"},
                                                                       {"captureheight", "240"},
                                                                       {"captureleft", "100"},
                                                                       {"capturetop", "100"},
                                                                       {"capture_mode", "0"},
                                                                       {"fixed_capture", "0"},
                                                                       {"support_mouse_drag", "1"},
                                                                       {"minimizeOnStart", "0"},
                                                                       {"frames_per_second", "5"},
                                                                       {"record_cursor", "0"},
                                                                       {"video_size", "0"},
                                                                       {"rec_time", "60"},
                                                                       {"emt_off", "0"},
                                                                       {"flashing_rect", "1"},
                                                                       {"launch_player", "0"},
                                                                       {"mouse_capture_mode", "3"},
                                                                       {"audio_quality", "1"},
                                                                       {"thread_priority", "0"},
                                                                       {"key_frame_every", "5"},
                                                                       {"comp_quality", "100"},
                                                                       {"pic_duration", "1"},
                                                                       {"capture_window", "0"},
                                                                       {"save_folder", VideosWithoutBackslash()},
                                                                       {"pic_file_type", "0"},
                                                                       {"start_visible", "1"}};
    std::vector<std::string> keys;
    for (const auto& entry : expected)
    {
        keys.push_back(entry.first);
        EXPECT_EQ(entry.second, ini.Get("Main", entry.first.c_str())) << entry.first;
    }
    EXPECT_EQ(keys, ini.Keys("Main"));
    for (size_t i = 0; i < kShortcutKeys.size(); i++)
        EXPECT_EQ(i < 3 ? "100000" : "0", ini.Get("Shortcut", kShortcutKeys[i].c_str())) << kShortcutKeys[i];
    EXPECT_EQ(kShortcutKeys, ini.Keys("Shortcut"));

    // The names default to the first entries of their lists.
    EXPECT_EQ("Microsoft Video 1", std::string(options->selectedCompressor));
    EXPECT_EQ("Fake Mic", std::string(options->selectedAudioDevice));
    EXPECT_EQ("", std::string(options->selectedAudioCodec));
    options->Save();
    EXPECT_EQ("Microsoft Video 1", ini.Get("Main", "selected_compressor"));
    EXPECT_EQ("Fake Mic", ini.Get("Main", "selected_audio_device"));
    EXPECT_TRUE(ini.Has("Main", "selected_audio_codec"));
}

TEST_F(RecorderOptionsTest, WithoutDevicesTheNamesDefaultToNone)
{
    auto options = Loaded(5);
    EXPECT_EQ("", std::string(options->selectedCompressor));
    EXPECT_EQ("", std::string(options->selectedAudioDevice));
}

TEST_F(RecorderOptionsTest, SaveWritesEveryMainKeyInOrderThenTheHotKeys)
{
    RecorderOptions options(6);
    options.saveFolder = "C:\\録画";
    options.emtOff = 1;
    options.hotKeys.key[1] = 'S';
    options.hotKeys.alt[1] = 1;
    options.Save();
    EXPECT_EQ(kMainKeys, ini.Keys("Main"));
    EXPECT_EQ(kShortcutKeys, ini.Keys("Shortcut"));
    EXPECT_EQ("C:\\録画", ini.Get("Main", "save_folder"));
    EXPECT_FALSE(ini.Has("Main", "enable_log"));

    auto loaded = Loaded();
    EXPECT_EQ(1, loaded->emtOff);
    EXPECT_EQ('S', loaded->hotKeys.key[1]);
    EXPECT_EQ(1, loaded->hotKeys.alt[1]);
    EXPECT_EQ(kNoHotKey, loaded->hotKeys.key[0]);
}

TEST_F(RecorderOptionsTest, ValuesOutOfRangeLoadInRange)
{
    struct Case
    {
        const char* key;
        const char* stored;
        int RecorderOptions::*field;
        int expected;
    };
    // Each round is one edited file.
    const std::vector<std::vector<Case>> rounds = {
        {
            {"frames_per_second", "0", &RecorderOptions::framesPerSecond, 1},
            {"pic_duration", "0", &RecorderOptions::picDuration, 1},
            {"video_size", "8", &RecorderOptions::videoSize, 7},
            {"rec_time", "0", &RecorderOptions::recTime, 1},
            {"comp_quality", "0", &RecorderOptions::compQuality, 1},
            {"key_frame_every", "0", &RecorderOptions::keyFrameEvery, 1},
            {"capture_mode", "3", &RecorderOptions::captureMode, 0},
            {"thread_priority", "3", &RecorderOptions::threadPriority, 0},
            {"audio_quality", "5", &RecorderOptions::audioQuality, 2},
            {"pic_file_type", "9", &RecorderOptions::picFileType, 4},
            {"mouse_capture_mode", "-2", &RecorderOptions::mouseCaptureMode, 3},
            {"record_cursor", "7", &RecorderOptions::recordCursor, 1},
            {"emt_off", "4", &RecorderOptions::emtOff, 0},
            {"capturewidth", "0", &RecorderOptions::captureWidth, 320},
            {"captureheight", "-5", &RecorderOptions::captureHeight, 240},
            {"captureleft", "-50", &RecorderOptions::captureLeft, 0},
        },
        {
            {"frames_per_second", "500", &RecorderOptions::framesPerSecond, 60},
            {"pic_duration", "101", &RecorderOptions::picDuration, 100},
            {"video_size", "-1", &RecorderOptions::videoSize, 0},
            {"rec_time", "1000", &RecorderOptions::recTime, 100},
            {"comp_quality", "150", &RecorderOptions::compQuality, 100},
            {"thread_priority", "15", &RecorderOptions::threadPriority, 15},
            {"mouse_capture_mode", "250", &RecorderOptions::mouseCaptureMode, 3},
            {"capture_mode", "2", &RecorderOptions::captureMode, 2},
            {"emt_off", "1", &RecorderOptions::emtOff, 1},
        },
        {
            {"frames_per_second", "30", &RecorderOptions::framesPerSecond, 30},
            {"mouse_capture_mode", "2", &RecorderOptions::mouseCaptureMode, 2},
        },
    };
    // Made once: finding the devices takes longer than loading.
    RecorderOptions options(6);
    for (const std::vector<Case>& round : rounds)
    {
        DeleteFileA(ini.Path());
        for (const Case& c : round)
            WritePrivateProfileStringA("Main", c.key, c.stored, ini.Path());
        options.Load();
        for (const Case& c : round)
            EXPECT_EQ(c.expected, options.*c.field) << c.key << "=" << c.stored;
    }
}

TEST_F(RecorderOptionsTest, TheFixedAreaIsKeptOnTheVirtualScreen)
{
    RecorderOptions options(6);
    const int width = options.virtualScreen.right - options.virtualScreen.left;
    const int height = options.virtualScreen.bottom - options.virtualScreen.top;
    WriteIniInt("Main", "capturewidth", width + 500);
    WriteIniInt("Main", "captureheight", 200);
    WriteIniInt("Main", "captureleft", 10);
    WriteIniInt("Main", "capturetop", height - 50);
    options.Load();
    EXPECT_EQ(width, options.captureWidth);
    EXPECT_EQ(0, options.captureLeft);
    EXPECT_EQ(200, options.captureHeight);
    EXPECT_EQ(height - 200, options.captureTop);
}

TEST_F(RecorderOptionsTest, AWindowHandleOfAnEarlierRunIsDropped)
{
    // Even one that names a window now.
    WriteIniInt("Main", "capture_window", (int)(INT_PTR)GetDesktopWindow());
    auto options = Loaded();
    EXPECT_EQ((HWND)NULL, options->captureWindow);
}

TEST_F(RecorderOptionsTest, UnusableNamesAreResetEachWithItsMessageInOrder)
{
    AddFakes();
    TempFolder temp;
    WritePrivateProfileStringA("Main", "save_folder", temp / "gone", ini.Path());
    WritePrivateProfileStringA("Main", "selected_compressor", "Microsoft Windows Media Video 9", ini.Path());
    WritePrivateProfileStringA("Main", "selected_audio_device", "Old Mic", ini.Path());
    WritePrivateProfileStringA("Main", "selected_audio_codec", "MP3", ini.Path());
    auto options = Loaded();

    CString programFolder = ProgramFolderFile("");
    programFolder.TrimRight('\\');
    EXPECT_EQ(std::string(programFolder), std::string(options->saveFolder));
    EXPECT_EQ("", std::string(options->selectedCompressor));
    EXPECT_EQ("", std::string(options->selectedAudioDevice));
    EXPECT_EQ("", std::string(options->selectedAudioCodec));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"エラー", "設定されている保存フォルダーは利用できません。設定を初期化します。"},
        {"エラー", "設定されているビデオ圧縮は利用できません。無圧縮の設定に初期化します。"},
        {"エラー", "設定されている音声デバイスは利用できません。音声なしの設定に初期化します。"},
        {"エラー", "設定されているオーディオ圧縮は利用できません。無圧縮の設定に初期化します。"},
    };
    EXPECT_EQ(expected, boxes.Boxes());
}

TEST_F(RecorderOptionsTest, UsableNamesStayWithoutMessages)
{
    AddFakes();
    TempFolder temp;
    WritePrivateProfileStringA("Main", "save_folder", temp.Path(), ini.Path());
    WritePrivateProfileStringA("Main", "selected_compressor", "Microsoft Video 1", ini.Path());
    WritePrivateProfileStringA("Main", "selected_audio_device", "ループバック音源", ini.Path());
    auto options = Loaded();
    EXPECT_EQ(std::string(temp.Path()), std::string(options->saveFolder));
    EXPECT_EQ("Microsoft Video 1", std::string(options->selectedCompressor));
    EXPECT_EQ("ループバック音源", std::string(options->selectedAudioDevice));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(RecorderOptionsTest, ALoopbackChoiceIsResetBeforeVersion6)
{
    WritePrivateProfileStringA("Main", "selected_audio_device", "ループバック音源", ini.Path());
    auto options = Loaded(5);
    EXPECT_EQ("", std::string(options->selectedAudioDevice));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("設定されている音声デバイスは利用できません。音声なしの設定に初期化します。", boxes.Boxes()[0].second);
}
