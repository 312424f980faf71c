// The options dialog, the key-shortcut dialog, the folder browser and the
// volume button, each run modally while a second thread works it as a user
// would: choices, typed values, buttons, and the boxes and dialogs it opens.
#include "AreaPickerResources.h"
#include "CFolderDialog.h"
#include "CKeyShortcuts.h"
#include "CMouseCaptureWnd.h"
#include "CSelectWindowDlg.h"
#include "CSettingDlg.h"
#include "CutTexts.h"
#include "FakeDevices.h"
#include "RecorderHelpers.h"
#include "RecorderHotKeys.h"
#include "RecorderTestSupport.h"
#include "SettingResources.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

bool AwaitGone(HWND hWnd, DWORD ms = kStateWaitMs)
{
    return AwaitWindow([&] { return IsWindow(hWnd) && IsWindowVisible(hWnd) ? NULL : (HWND)1; }, ms) != NULL;
}

std::string TextOf(HWND hWnd)
{
    char text[1024] = "";
    GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

std::string ItemText(HWND dialog, int id)
{
    return TextOf(GetDlgItem(dialog, id));
}

std::vector<std::string> Entries(HWND dialog, int id)
{
    HWND combo = GetDlgItem(dialog, id);
    std::vector<std::string> entries;
    const int count = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i)
    {
        char text[512] = "";
        SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)text);
        entries.push_back(text);
    }
    return entries;
}

int Selected(HWND dialog, int id)
{
    return (int)SendMessageA(GetDlgItem(dialog, id), CB_GETCURSEL, 0, 0);
}

// Selects a list entry and tells the dialog, as a user's choice does; posted
// when the choice may open a box or dialog in front.
void Choose(HWND dialog, int id, int index, bool post = false)
{
    HWND combo = GetDlgItem(dialog, id);
    SendMessageA(combo, CB_SETCURSEL, index, 0);
    const WPARAM notify = MAKEWPARAM(id, CBN_SELCHANGE);
    if (post)
        PostMessageA(dialog, WM_COMMAND, notify, (LPARAM)combo);
    else
        SendMessageA(dialog, WM_COMMAND, notify, (LPARAM)combo);
}

void ChooseRadio(HWND dialog, int first, int last, int id)
{
    CheckRadioButton(dialog, first, last, id);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
}

void Tick(HWND dialog, int id, bool on)
{
    CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
}

bool Enabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

bool Shown(HWND dialog, int id)
{
    return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE;
}

struct Box
{
    std::string caption;
    std::string text;
};

// Answers the next box or dialog shown in front of `dialog` with the button.
Box AnswerBox(HWND dialog, int button = IDOK, DWORD ms = kStateWaitMs)
{
    Box box;
    HWND hWnd = AwaitWindow([&] { return FindOwnWindow(DIALOG_WINDOW_CLASS, dialog); }, ms);
    if (!hWnd)
        return box;
    Sleep(50);
    box.caption = TextOf(hWnd);
    box.text = LongestStaticText(hWnd);
    PressButton(hWnd, button);
    AwaitGone(hWnd);
    return box;
}

// Runs a modal dialog while `user` works it from a second thread; a dialog
// that the user left open is cancelled, and the test fails.
template <class Dialog> INT_PTR RunWith(Dialog& dlg, const std::function<void(HWND)>& user)
{
    bool leftOpen = false;
    std::thread worker([&] {
        HWND dialog = AwaitWindow([] { return FindOwnWindow(DIALOG_WINDOW_CLASS); });
        if (!dialog)
            return;
        Sleep(100);
        user(dialog);
        if (!AwaitGone(dialog))
        {
            leftOpen = true;
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        }
    });
    const INT_PTR result = dlg.DoModal();
    worker.join();
    EXPECT_FALSE(leftOpen) << "the dialog was left open";
    return result;
}

class SettingDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(NULL)));
        RemoveFakeDeviceLeftovers();
        fakes.reset(new FakeDevices);
        fakes->AddListed(CLSID_VideoCompressorCategory, CLSID_FakePcm, L"Microsoft Windows Media Video 9");
        fakes->AddListed(CLSID_VideoCompressorCategory, CLSID_FakeVideo1, L"Microsoft Video 1");
        fakes->AddListed(CLSID_AudioInputDeviceCategory, CLSID_FakeMicrophone, L"Fake Mic");
        options.reset(new RecorderOptions(6));
        if (options->mp3Codec == NULL)
            options->mp3Codec = new CMP3AudioCodec;
        options->saveFolder = folder.Path();
        options->captureMode = 0;
        options->mouseCaptureMode = 3;
        options->framesPerSecond = 5;
        options->keyFrameEvery = 5;
        options->selectedCompressor = "Microsoft Video 1";
        options->selectedAudioDevice = "";
        options->selectedAudioCodec = "";
        options->audioQuality = 1;
        options->threadPriority = 0;
        picker.reset(new CMouseCaptureWnd(*options, log));
        ASSERT_TRUE(picker->Create());
    }
    void TearDown() override
    {
        picker.reset();
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
        }
        options.reset();
        fakes.reset();
        CoUninitialize();
    }

    // Runs the options dialog; on OK the values are copied back as the
    // recorder's Options command does.
    INT_PTR Run(const std::function<void(HWND)>& user, HWND hotKeyWindow = NULL)
    {
        CSettingDlg dlg(*options, picker.get(), hotKeyWindow);
        const INT_PTR result = RunWith(dlg, user);
        if (result == IDOK)
            dlg.CopyBack(*options);
        return result;
    }

    KeptRecorderIni ini;
    TempFolder folder;
    CRecorderLog log;
    std::unique_ptr<FakeDevices> fakes;
    std::unique_ptr<RecorderOptions> options;
    std::unique_ptr<CMouseCaptureWnd> picker;
};

} // namespace

TEST_F(SettingDialogTest, OpensWithTheListsAndTheStoredChoices)
{
    options->selectedAudioDevice = "Fake Mic";
    options->selectedAudioCodec = "MP3";
    options->videoSize = 3;
    options->mouseCaptureMode = 2;
    options->emtOff = 1;
    std::vector<std::string> area, size, compressors, devices, codecs;
    int sizeSel = -1, compressorSel = -1, deviceSel = -1, codecSel = -1, areaSel = -1, emtSel = -1;
    std::string areaButton, caption;
    bool settingsShown = true, settingsEnabled = true, emtShown = true, areaButtonShown = false;
    EXPECT_EQ(IDCANCEL, Run([&](HWND dialog) {
                  caption = TextOf(dialog);
                  area = Entries(dialog, IDC_AREA);
                  areaSel = Selected(dialog, IDC_AREA);
                  size = Entries(dialog, IDC_VIDEO_SIZE);
                  sizeSel = Selected(dialog, IDC_VIDEO_SIZE);
                  compressors = Entries(dialog, IDC_COMPRESSOR);
                  compressorSel = Selected(dialog, IDC_COMPRESSOR);
                  devices = Entries(dialog, IDC_AUDIO_DEVICE);
                  deviceSel = Selected(dialog, IDC_AUDIO_DEVICE);
                  codecs = Entries(dialog, IDC_AUDIO_CODEC);
                  codecSel = Selected(dialog, IDC_AUDIO_CODEC);
                  emtSel = Selected(dialog, IDC_EMT);
                  areaButton = ItemText(dialog, IDC_AREA_SETTINGS);
                  areaButtonShown = Shown(dialog, IDC_AREA_SETTINGS);
                  settingsShown = Shown(dialog, IDC_COMPRESSOR_SETTINGS);
                  settingsEnabled = Enabled(dialog, IDC_COMPRESSOR_SETTINGS);
                  emtShown = Shown(dialog, IDC_EMT) || Shown(dialog, IDC_EMT_LABEL);
                  PressButton(dialog, IDCANCEL);
              }));
    EXPECT_EQ("設定", caption);
    std::vector<std::string> expectedArea = {"固定", "選択", "ウィンドウ選択"};
    for (int monitor = 1; monitor <= options->MonitorCount(); ++monitor)
        expectedArea.push_back("画面" + std::to_string(monitor));
    EXPECT_EQ(expectedArea, area);
    EXPECT_EQ(2, areaSel);
    EXPECT_EQ((std::vector<std::string>{"100％", "90％", "80％", "70％", "60％", "50％", "40％", "30％"}), size);
    EXPECT_EQ(3, sizeSel);
    EXPECT_EQ((std::vector<std::string>{"(無圧縮)", "Microsoft Windows Media Video 9", "Microsoft Video 1"}),
              compressors);
    EXPECT_EQ(2, compressorSel);
    ASSERT_LE(2u, devices.size());
    EXPECT_EQ("(音声なし)", devices[0]);
    EXPECT_EQ("Fake Mic", devices[1]);
    EXPECT_EQ(1, deviceSel);
    EXPECT_EQ((std::vector<std::string>{"(無圧縮)", "MP3"}), codecs);
    EXPECT_EQ(1, codecSel);
    EXPECT_EQ(1, emtSel);
    EXPECT_EQ("ウィンドウの設定", areaButton);
    EXPECT_TRUE(areaButtonShown);
    EXPECT_FALSE(settingsShown);
    EXPECT_FALSE(settingsEnabled);
    EXPECT_FALSE(emtShown);
}

TEST_F(SettingDialogTest, NamesNoLongerListedOpenOnTheFirstEntryAndOkStoresThemEmpty)
{
    options->selectedCompressor = "Gone Codec";
    options->selectedAudioDevice = "Gone Mic";
    int compressorSel = -1, deviceSel = -1;
    EXPECT_EQ(IDOK, Run([&](HWND dialog) {
                  compressorSel = Selected(dialog, IDC_COMPRESSOR);
                  deviceSel = Selected(dialog, IDC_AUDIO_DEVICE);
                  PressButton(dialog, IDOK);
              }));
    EXPECT_EQ(0, compressorSel);
    EXPECT_EQ(0, deviceSel);
    EXPECT_EQ("", std::string(options->selectedCompressor));
    EXPECT_EQ("", std::string(options->selectedAudioDevice));
    EXPECT_EQ("", std::string(options->selectedAudioCodec));
}

TEST_F(SettingDialogTest, PriorityRadiosMapToTheStoredPriorityAndBack)
{
    const int radios[4] = {IDC_PRIORITY_NORMAL, 1003, 1004, IDC_PRIORITY_HIGHEST};
    const int stored[4] = {0, 2, 1, 15};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        options->threadPriority = stored[i];
        const int next = (i + 1) % 4;
        int checked = -1;
        EXPECT_EQ(IDOK, Run([&](HWND dialog) {
                      for (int r = 0; r < 4; ++r)
                      {
                          if (IsDlgButtonChecked(dialog, radios[r]) == BST_CHECKED)
                              checked = r;
                      }
                      ChooseRadio(dialog, IDC_PRIORITY_NORMAL, IDC_PRIORITY_HIGHEST, radios[next]);
                      PressButton(dialog, IDOK);
                  }));
        EXPECT_EQ(i, checked) << "stored " << stored[i];
        EXPECT_EQ(stored[next], options->threadPriority);
    }
}

TEST_F(SettingDialogTest, OkCopiesTheValuesBackWithAKeyFramePerSecondButEveryFrameForMediaVideo9)
{
    struct Case
    {
        int compressor;
        const char* name;
        int keyFrameEvery;
    } cases[] = {
        {0, "", 12},
        {1, "Microsoft Windows Media Video 9", 1},
        {2, "Microsoft Video 1", 12},
    };
    HWND window = GetDesktopWindow();
    options->captureWindow = window;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.compressor);
        EXPECT_EQ(IDOK, Run([&](HWND dialog) {
                      ChooseRadio(dialog, IDC_MODE_VIDEO, IDC_MODE_PICTURE, IDC_MODE_SERIES);
                      ChooseRadio(dialog, IDC_MODE_VIDEO, IDC_MODE_PICTURE, IDC_MODE_VIDEO);
                      Choose(dialog, IDC_COMPRESSOR, c.compressor);
                      Choose(dialog, IDC_AUDIO_DEVICE, 1);
                      Choose(dialog, IDC_AUDIO_CODEC, 1);
                      Choose(dialog, IDC_AUDIO_QUALITY, 2);
                      Choose(dialog, IDC_VIDEO_SIZE, 4);
                      Choose(dialog, IDC_AREA, 1);
                      SetDlgItemTextA(dialog, IDC_FRAMES, "12");
                      SetDlgItemTextA(dialog, IDC_QUALITY, "70");
                      SetDlgItemTextA(dialog, IDC_MINUTES, "30");
                      SetDlgItemTextA(dialog, IDC_INTERVAL, "9");
                      ChooseRadio(dialog, IDC_CURSOR_OFF, IDC_CURSOR_ON, IDC_CURSOR_ON);
                      ChooseRadio(dialog, IDC_PIC_BMP, IDC_PIC_TIFF, 1316);
                      Tick(dialog, IDC_MINIMIZE, true);
                      Tick(dialog, IDC_LAUNCH, true);
                      Tick(dialog, IDC_FLASHING, false);
                      SetDlgItemTextA(dialog, IDC_FOLDER, folder.Path() + "\\\\");
                      PressButton(dialog, IDOK);
                  }));
        EXPECT_EQ(c.name, std::string(options->selectedCompressor));
        EXPECT_EQ(c.keyFrameEvery, options->keyFrameEvery);
        EXPECT_EQ(12, options->framesPerSecond);
        EXPECT_EQ(70, options->compQuality);
        EXPECT_EQ(30, options->recTime);
        EXPECT_EQ(9, options->picDuration);
        EXPECT_EQ(0, options->captureMode);
        EXPECT_EQ(1, options->mouseCaptureMode);
        EXPECT_EQ(1, options->recordCursor);
        EXPECT_EQ(3, options->picFileType);
        EXPECT_EQ(1, options->minimizeOnStart);
        EXPECT_EQ(1, options->launchPlayer);
        EXPECT_EQ(0, options->flashingRect);
        EXPECT_EQ(4, options->videoSize);
        EXPECT_EQ(2, options->audioQuality);
        EXPECT_EQ("Fake Mic", std::string(options->selectedAudioDevice));
        EXPECT_EQ("MP3", std::string(options->selectedAudioCodec));
        EXPECT_EQ(std::string(folder.Path()), std::string(options->saveFolder)) << "no trailing backslash";
        EXPECT_EQ(window, options->captureWindow);
        EXPECT_EQ(0, options->emtOff) << "passed through";
    }
}

TEST_F(SettingDialogTest, ControlsFollowTheRecordingModeAndTheSoundDevice)
{
    struct Case
    {
        int mode;
        int device;
        bool video, sound, pictures;
    } cases[] = {
        {IDC_MODE_VIDEO, 0, true, false, false},
        {IDC_MODE_VIDEO, 1, true, true, false},
        {IDC_MODE_SERIES, 1, false, false, true},
        {IDC_MODE_PICTURE, 0, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.device);
        std::string seen, expected;
        EXPECT_EQ(IDCANCEL, Run([&](HWND dialog) {
                      Choose(dialog, IDC_AUDIO_DEVICE, c.device);
                      ChooseRadio(dialog, IDC_MODE_VIDEO, IDC_MODE_PICTURE, c.mode);
                      for (int id : {IDC_FRAMES, IDC_QUALITY, IDC_COMPRESSOR, IDC_AUDIO_DEVICE})
                      {
                          seen += Enabled(dialog, id) ? '1' : '0';
                          expected += c.video ? '1' : '0';
                      }
                      for (int id : {IDC_AUDIO_CODEC, IDC_AUDIO_QUALITY, IDC_VOLUME})
                      {
                          seen += Enabled(dialog, id) ? '1' : '0';
                          expected += c.sound ? '1' : '0';
                      }
                      for (int id : {IDC_INTERVAL, IDC_PIC_BMP, 1314, 1315, 1316, IDC_PIC_TIFF})
                      {
                          seen += Enabled(dialog, id) ? '1' : '0';
                          expected += c.pictures ? '1' : '0';
                      }
                      PressButton(dialog, IDCANCEL);
                  }));
        EXPECT_EQ(expected, seen);
    }
}

// Every label, choice, button and list entry shows its whole text, in each
// recording mode, with a sound device whose quality list holds the longest
// entry (shown) and with each sound codec's list.
TEST_F(SettingDialogTest, NoTextIsCutShort)
{
    options->selectedAudioDevice = "Fake Mic";
    options->audioQuality = 1;
    for (int mode : {IDC_MODE_VIDEO, IDC_MODE_SERIES, IDC_MODE_PICTURE})
    {
        std::vector<std::string> cut, otherCodec;
        EXPECT_EQ(IDCANCEL, Run([&](HWND dialog) {
                      ChooseRadio(dialog, IDC_MODE_VIDEO, IDC_MODE_PICTURE, mode);
                      cut = CutTexts(dialog);
                      Choose(dialog, IDC_AUDIO_CODEC, 1);
                      otherCodec = CutTexts(dialog);
                      PressButton(dialog, IDCANCEL);
                  }));
        EXPECT_TRUE(cut.empty()) << mode << ": " << testing::PrintToString(cut);
        EXPECT_TRUE(otherCodec.empty()) << mode << ": " << testing::PrintToString(otherCodec);
    }
}

TEST_F(SettingDialogTest, TheQualityListFollowsTheCodecKeepingItsIndexOrStartingAtTheFirst)
{
    const std::vector<std::string> pcm = {"CD品質(44kHz ステレオ 16 ビット)",
                                          "ラジオ品質(22kHz ステレオ 16 ビット) - 推奨",
                                          "電話品質(11kHz ステレオ 16 ビット)"};
    const std::vector<std::string> mp3 = {"高品質・低圧縮", "中品質・中圧縮", "低品質・高圧縮"};
    struct Case
    {
        int stored;
        int shown;
    } cases[] = {{2, 2}, {0, 0}, {7, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        options->audioQuality = c.stored;
        options->selectedAudioDevice = "Fake Mic";
        std::vector<std::string> first, second, third;
        int firstSel = -1, secondSel = -1, thirdSel = -1;
        EXPECT_EQ(IDCANCEL, Run([&](HWND dialog) {
                      first = Entries(dialog, IDC_AUDIO_QUALITY);
                      firstSel = Selected(dialog, IDC_AUDIO_QUALITY);
                      Choose(dialog, IDC_AUDIO_QUALITY, 1);
                      Choose(dialog, IDC_AUDIO_CODEC, 1);
                      second = Entries(dialog, IDC_AUDIO_QUALITY);
                      secondSel = Selected(dialog, IDC_AUDIO_QUALITY);
                      Choose(dialog, IDC_AUDIO_CODEC, 0);
                      third = Entries(dialog, IDC_AUDIO_QUALITY);
                      thirdSel = Selected(dialog, IDC_AUDIO_QUALITY);
                      PressButton(dialog, IDCANCEL);
                  }));
        EXPECT_EQ(pcm, first);
        EXPECT_EQ(mp3, second);
        EXPECT_EQ(pcm, third);
        // The stored index is selected again, not the one chosen meanwhile.
        EXPECT_EQ(c.shown, firstSel);
        EXPECT_EQ(c.shown, secondSel);
        EXPECT_EQ(c.shown, thirdSel);
    }
}

TEST_F(SettingDialogTest, AMissingFolderOrANumberOutOfRangeKeepsTheDialogOpenWithItsMessage)
{
    struct Case
    {
        int id;
        const char* text;
        const char* message;
    } cases[] = {
        {IDC_FRAMES, "0", "1 から 60 までの整数を入力してください。"},
        {IDC_FRAMES, "61", "1 から 60 までの整数を入力してください。"},
        {IDC_QUALITY, "101", "1 から 100 までの整数を入力してください。"},
        {IDC_MINUTES, "0", "1 から 100 までの整数を入力してください。"},
        {IDC_INTERVAL, "101", "1 から 100 までの整数を入力してください。"},
        {IDC_INTERVAL, "x", "整数を入力してください。"},
        {IDC_FOLDER, "C:\\no such folder\\",
         "指定された保存フォルダーは存在しません。再度保存フォルダーを選択してください。"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Box box;
        bool open = false;
        std::string folderShown;
        EXPECT_EQ(IDCANCEL, Run([&](HWND dialog) {
                      SetDlgItemTextA(dialog, IDC_FRAMES, "30");
                      SetDlgItemTextA(dialog, c.id, c.text);
                      PressButton(dialog, IDOK);
                      box = AnswerBox(dialog);
                      Sleep(100);
                      open = IsWindowVisible(dialog) != FALSE;
                      folderShown = ItemText(dialog, IDC_FOLDER);
                      PressButton(dialog, IDCANCEL);
                  }));
        EXPECT_EQ(c.message, box.text);
        EXPECT_TRUE(open);
        if (c.id == IDC_FOLDER)
        {
            EXPECT_EQ("確認", box.caption);
            EXPECT_EQ("C:\\no such folder", folderShown);
        }
        EXPECT_EQ(5, options->framesPerSecond) << "nothing stored";
    }
}

TEST_F(SettingDialogTest, TheFolderLosesItsTrailingBackslashesWhenLeft)
{
    std::string shown;
    EXPECT_EQ(IDCANCEL, Run([&](HWND dialog) {
                  HWND edit = GetDlgItem(dialog, IDC_FOLDER);
                  SetWindowTextA(edit, "C:\\a\\b\\\\\\");
                  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_FOLDER, EN_KILLFOCUS), (LPARAM)edit);
                  shown = TextOf(edit);
                  PressButton(dialog, IDCANCEL);
              }));
    EXPECT_EQ("C:\\a\\b", shown);
}

TEST_F(SettingDialogTest, TheFixedAreaDialogOpensAtOnceAndKeepsWhatItStoredWhenTheOptionsAreCancelled)
{
    options->captureWidth = 320;
    Box fixed;
    std::string button;
    bool pickerShown = false;
    std::vector<std::string> regionCut;
    EXPECT_EQ(IDCANCEL, Run([&](HWND dialog) {
                  SetDlgItemTextA(dialog, IDC_FRAMES, "30");
                  Choose(dialog, IDC_AREA, 0, true);
                  HWND region = AwaitWindow([&] { return FindOwnWindow(DIALOG_WINDOW_CLASS, dialog); });
                  if (!region)
                      return;
                  Sleep(100);
                  fixed.caption = TextOf(region);
                  regionCut = CutTexts(region);
                  // Its picking, started and given up, leaves the area mode alone.
                  PressButton(region, IDC_FIXED_SELECT);
                  pickerShown =
                      AwaitWindow([&] { return IsWindowVisible(picker->GetSafeHwnd()) ? region : NULL; }) != NULL;
                  SendMessageA(picker->GetSafeHwnd(), WM_LBUTTONUP, 0, 0);
                  SetDlgItemTextA(region, IDC_FIXED_WIDTH, "200");
                  PressButton(region, IDOK);
                  AwaitGone(region);
                  button = ItemText(dialog, IDC_AREA_SETTINGS);
                  PressButton(dialog, IDCANCEL);
              }));
    EXPECT_EQ("固定領域", fixed.caption);
    EXPECT_TRUE(regionCut.empty()) << testing::PrintToString(regionCut);
    EXPECT_TRUE(pickerShown);
    EXPECT_EQ("固定領域の設定", button);
    EXPECT_EQ(200, options->captureWidth) << "stored by the fixed-area dialog's OK";
    EXPECT_EQ(3, options->mouseCaptureMode);
    EXPECT_EQ(5, options->framesPerSecond);
}

TEST_F(SettingDialogTest, TheWindowAreaOpensTheWindowDialogAtOnceAndItsCancelKeepsTheWindow)
{
    CSelectWindowDlg::ResetFound();
    HWND window = GetDesktopWindow();
    options->captureWindow = window;
    std::string caption;
    EXPECT_EQ(IDOK, Run([&](HWND dialog) {
                  Choose(dialog, IDC_AREA, 2, true);
                  Box box = AnswerBox(dialog, IDCANCEL);
                  caption = box.caption;
                  PressButton(dialog, IDOK);
              }));
    EXPECT_EQ("ウィンドウの設定", caption);
    EXPECT_EQ(2, options->mouseCaptureMode);
    EXPECT_EQ(window, options->captureWindow);

    // Its OK with no window found gives none.
    EXPECT_EQ(IDOK, Run([&](HWND dialog) {
                  PressButton(dialog, IDC_AREA_SETTINGS);
                  AnswerBox(dialog, IDOK);
                  PressButton(dialog, IDOK);
              }));
    EXPECT_EQ(NULL, options->captureWindow);
}

TEST(KeyShortcutTables, TheKeyListMapsBothWays)
{
    const struct
    {
        int index;
        const char* name;
        int key;
    } cases[] = {{0, "F1", VK_F1}, {11, "F12", VK_F12}, {12, "A", 'A'}, {37, "Z", 'Z'},
                 {38, "1", '1'},   {46, "9", '9'},      {47, "0", '0'}, {48, "NONE", kNoHotKey}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(c.key, KeyIndexToVirtualKey(c.index));
        EXPECT_STREQ(c.name, KeyIndexName(c.index));
    }
    for (int index = 0; index < kKeyListSize; ++index)
        EXPECT_EQ(index, VirtualKeyToKeyIndex(KeyIndexToVirtualKey(index)));
    EXPECT_EQ(0, VirtualKeyToKeyIndex(VK_F13));
    EXPECT_EQ(0, VirtualKeyToKeyIndex(VK_SPACE));
}

TEST(KeyShortcutTables, EqualKeysConflictOnlyWithEqualModifiersAndNeverAsNone)
{
    struct Row
    {
        int key, ctrl, alt, shift;
    };
    struct Case
    {
        Row rows[3];
        int first, second; // -1: no conflict
    } cases[] = {
        {{{VK_F9, 1, 0, 0}, {VK_F9, 0, 1, 0}, {'A', 0, 0, 0}}, -1, -1},
        {{{VK_F9, 1, 0, 0}, {VK_F9, 1, 0, 0}, {'A', 0, 0, 0}}, 0, 1},
        {{{kNoHotKey, 0, 0, 0}, {kNoHotKey, 0, 0, 0}, {kNoHotKey, 0, 0, 0}}, -1, -1},
        {{{VK_F9, 0, 0, 1}, {VK_F10, 0, 0, 1}, {VK_F9, 0, 0, 1}}, 0, 2},
        {{{VK_F8, 0, 0, 0}, {'Q', 1, 1, 1}, {'Q', 1, 1, 1}}, 1, 2},
        {{{'Q', 1, 1, 0}, {'Q', 1, 1, 1}, {'Q', 0, 1, 1}}, -1, -1},
    };
    for (const Case& c : cases)
    {
        HotKeySettings keys;
        for (int i = 0; i < 3; ++i)
        {
            keys.key[i] = c.rows[i].key;
            keys.ctrl[i] = c.rows[i].ctrl;
            keys.alt[i] = c.rows[i].alt;
            keys.shift[i] = c.rows[i].shift;
        }
        int first = -1, second = -1;
        const bool found = FindDuplicateHotKey(keys, &first, &second);
        SCOPED_TRACE(testing::Message() << c.first << c.second);
        EXPECT_EQ(c.first >= 0, found);
        EXPECT_EQ(c.first, first);
        EXPECT_EQ(c.second, second);
    }
}

TEST(KeyShortcutDialog, ShowsTheKeysRefusesADuplicateNamingBothAndStoresOnOk)
{
    HotKeySettings keys;
    keys.key[0] = VK_F13; // not in the list
    keys.key[1] = 'B';
    keys.ctrl[1] = 1;
    keys.key[2] = kNoHotKey;
    keys.shift[2] = 1;
    const HotKeySettings before = keys;

    std::vector<int> shown;
    std::string checks, caption;
    Box duplicate;
    bool stayed = false;
    std::vector<std::string> cut;
    {
        CKeyShortcuts dlg(keys);
        EXPECT_EQ(IDOK, RunWith(dlg, [&](HWND dialog) {
                      caption = TextOf(dialog);
                      cut = CutTexts(dialog);
                      for (int row = 0; row < 3; ++row)
                      {
                          shown.push_back(Selected(dialog, IDC_KEY_LIST0 + row));
                          for (int id : {IDC_KEY_CTRL0, IDC_KEY_ALT0, IDC_KEY_SHIFT0})
                              checks += IsDlgButtonChecked(dialog, id + row) == BST_CHECKED ? '1' : '0';
                      }
                      // Cancel's key becomes Ctrl+B, as the stop key is.
                      Choose(dialog, IDC_KEY_LIST0 + 2, 13);
                      Tick(dialog, IDC_KEY_SHIFT0 + 2, false);
                      Tick(dialog, IDC_KEY_CTRL0 + 2, true);
                      PressButton(dialog, IDOK);
                      duplicate = AnswerBox(dialog);
                      Sleep(100);
                      stayed = IsWindowVisible(dialog) != FALSE;
                      // Alt makes it another key; the stop key goes to "NONE".
                      Tick(dialog, IDC_KEY_ALT0 + 2, true);
                      Choose(dialog, IDC_KEY_LIST0 + 1, 48);
                      PressButton(dialog, IDOK);
                  }));
    }
    EXPECT_EQ("キーボード・ショートカット設定", caption);
    EXPECT_TRUE(cut.empty()) << testing::PrintToString(cut);
    EXPECT_EQ((std::vector<int>{0, 13, 48}), shown);
    EXPECT_EQ("000100001", checks);
    EXPECT_EQ("確認", duplicate.caption);
    EXPECT_EQ("停止キー が キャンセルキー と同じキーコードに割り当てられようとしています。", duplicate.text);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(VK_F13, keys.key[0]) << "shown as the first entry, but stored as it was until chosen";
    EXPECT_EQ(kNoHotKey, keys.key[1]);
    EXPECT_EQ('B', keys.key[2]);
    EXPECT_EQ(1, keys.ctrl[2]);
    EXPECT_EQ(1, keys.alt[2]);
    EXPECT_EQ(0, keys.shift[2]);

    // Cancel stores nothing.
    keys = before;
    {
        CKeyShortcuts dlg(keys);
        EXPECT_EQ(IDCANCEL, RunWith(dlg, [&](HWND dialog) {
                      Choose(dialog, IDC_KEY_LIST0, 5);
                      Tick(dialog, IDC_KEY_CTRL0, true);
                      PressButton(dialog, IDCANCEL);
                  }));
    }
    EXPECT_EQ(0, memcmp(&before, &keys, sizeof keys));
}

namespace {

// A window that holds hot keys as the recorder's view does.
class HotKeyWindow
{
public:
    HotKeyWindow() { hWnd = CreateWindowExA(0, "STATIC", "keys", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL); }
    ~HotKeyWindow() { DestroyWindow(hWnd); }
    // Whether another window is refused the key, that is, whether it is held.
    static bool Held(UINT modifiers, UINT key)
    {
        HotKeyWindow other;
        if (RegisterHotKey(other.hWnd, 7, modifiers, key))
        {
            UnregisterHotKey(other.hWnd, 7);
            return false;
        }
        return true;
    }
    HWND hWnd;
};

} // namespace

TEST_F(SettingDialogTest, TheShortcutDialogRegistersTheViewsHotKeysAgainAfterOkAndAfterCancel)
{
    HotKeyWindow view;
    options->hotKeys = HotKeySettings();
    options->hotKeys.key[0] = VK_F7;
    options->hotKeys.ctrl[0] = 1;
    options->hotKeys.alt[0] = 1;
    options->hotKeys.shift[0] = 1;
    ASSERT_FALSE(HotKeyWindow::Held(MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_F7));

    struct Case
    {
        int answer;
        int key; // the record key after the dialog
    } cases[] = {{IDCANCEL, VK_F7}, {IDOK, VK_F6}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(IDCANCEL, Run(
                                [&](HWND dialog) {
                                    PressButton(dialog, IDC_SHORTCUTS);
                                    HWND shortcuts =
                                        AwaitWindow([&] { return FindOwnWindow(DIALOG_WINDOW_CLASS, dialog); });
                                    if (!shortcuts)
                                        return;
                                    Sleep(100);
                                    Choose(shortcuts, IDC_KEY_LIST0, 5); // F6
                                    PressButton(shortcuts, c.answer);
                                    AwaitGone(shortcuts);
                                    Sleep(100);
                                    PressButton(dialog, IDCANCEL);
                                },
                                view.hWnd));
        EXPECT_EQ(c.key, options->hotKeys.key[0]) << "the keys are the shortcut dialog's to store";
        EXPECT_TRUE(HotKeyWindow::Held(MOD_CONTROL | MOD_ALT | MOD_SHIFT, c.key));
        UnregisterHotKey(view.hWnd, 0);
    }
    EXPECT_FALSE(HotKeyWindow::Held(MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_F7)) << "registered again, not added";
}

TEST(FolderStatus, LongPathsAreCutAfter35Characters)
{
    const std::string forty = "C:\\Videos\\abcdefghijklmnopqrstuvwxyz0123"; // 40 characters
    ASSERT_EQ(40u, forty.size());
    struct Case
    {
        std::string path, shown;
    } cases[] = {
        {"C:\\Videos", "C:\\Videos"},
        {std::string(35, 'x'), std::string(35, 'x')},
        {std::string(36, 'x'), std::string(35, 'x') + "..."},
        {forty, forty.substr(0, 35) + "..."},
        // Characters, not bytes: no double-byte character is split.
        {"C:\\" + std::string(16, 'a') + "動画動画動画動画動画動画動画動画",
         "C:\\" + std::string(16, 'a') + "動画動画動画動画動画動画動画動画"},
        {"C:\\" + std::string(30, 'a') + "動画動画動画", "C:\\" + std::string(30, 'a') + "動画..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, std::string(FolderStatusText(c.path.c_str()))) << c.path;
}

TEST_F(SettingDialogTest, BrowseOpensOnTheTypedFolderWithItsCutStatusAndPutsTheChoiceBack)
{
    CString deep = folder / "a folder deep enough to be cut in the status line";
    ASSERT_TRUE(CreateDirectoryA(deep, NULL));
    const std::string expectedStatus(FolderStatusText(deep));
    ASSERT_EQ("...", expectedStatus.substr(expectedStatus.size() - 3));
    std::string caption, status, shown;
    EXPECT_EQ(IDCANCEL, Run([&](HWND dialog) {
                  SetDlgItemTextA(dialog, IDC_FOLDER, deep + "\\");
                  PressButton(dialog, IDC_BROWSE);
                  HWND browser = AwaitWindow([&] { return FindOwnWindow(DIALOG_WINDOW_CLASS, dialog); });
                  if (!browser)
                      return;
                  caption = TextOf(browser);
                  struct Find
                  {
                      static BOOL CALLBACK Visit(HWND child, LPARAM lParam)
                      {
                          auto* status = reinterpret_cast<std::pair<std::string, std::string>*>(lParam);
                          if (TextOf(child) == status->first)
                              status->second = status->first;
                          return TRUE;
                      }
                  };
                  std::pair<std::string, std::string> search(expectedStatus, "");
                  AwaitWindow([&] {
                      EnumChildWindows(browser, Find::Visit, (LPARAM)&search);
                      return search.second.empty() ? HWND(NULL) : browser;
                  });
                  status = search.second;
                  // The typed folder is chosen in the browser's tree once it
                  // has filled it (OK before that answers its first folder).
                  auto typedFolderSelected = [&] {
                          HWND tree = FindWindowExA(browser, NULL, "SysTreeView32", NULL);
                          HTREEITEM item = tree ? TreeView_GetSelection(tree) : NULL;
                          char text[MAX_PATH] = "";
                          TVITEMA tv = {};
                          tv.mask = TVIF_TEXT;
                          tv.hItem = item;
                          tv.pszText = text;
                          tv.cchTextMax = MAX_PATH;
                          if (item == NULL || !SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)&tv))
                              return HWND(NULL);
                          return strcmp(text, "a folder deep enough to be cut in the status line") == 0 ? browser
                                                                                                        : HWND(NULL);
                  };
                  // Wine's browser rebuilds its tree on the file-system change
                  // notices other programs cause in the temporary folder, and
                  // then falls back to the desktop. The user then picks the
                  // folder again, as done here, and OK must hand it back.
                  if (!AwaitWindow(typedFolderSelected, 20000, "the typed folder selected"))
                  {
                      SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, (LPARAM)(LPCSTR)deep);
                      AwaitWindow(typedFolderSelected, kStateWaitMs, "the typed folder selected again");
                  }
                  PressButton(browser, IDOK);
                  AwaitGone(browser);
                  Sleep(100);
                  shown = ItemText(dialog, IDC_FOLDER);
                  PressButton(dialog, IDCANCEL);
              }));
    EXPECT_EQ(expectedStatus, status);
    EXPECT_EQ(std::string(deep), shown);
}

namespace {

// A stand-in Windows folder for the volume button.
class FakeWindowsFolder
{
public:
    FakeWindowsFolder() { CreateDirectoryA(root / "system32", NULL); }
    // The raise probe under the name, which marks its start beside itself.
    CString Place(const char* relative)
    {
        CString path = root / relative;
        CopyFileA(ProgramFolderFile("recorder_raise_probe.exe"), path, FALSE);
        return path;
    }
    TempFolder root;
};

void CloseProbes()
{
    while (HWND probe = FindWindowA("RecorderRaiseProbe", NULL))
    {
        SendMessageA(probe, WM_CLOSE, 0, 0);
        Sleep(50);
    }
}

} // namespace

TEST(VolumeButton, StartsTheSystemsVolumeProgramOrSaysWhyNot)
{
    const std::string noInput = "マイクが接続されていません。マイク入力が可能なサウンドーカードが必要です。";
    const std::string notStarted = "録音の音量設定を開けませんでした。";
    struct Case
    {
        UINT inputs;
        int version;
        const char* placed;  // where the probe stands, or NULL
        const char* text;    // a text file under the program's name, or NULL
        std::string message; // empty: started
    } cases[] = {
        {0, 6, "system32\\control.exe", NULL, noInput},
        {1, 6, "system32\\control.exe", NULL, ""},
        {1, 6, "control.exe", NULL, ""},
        {1, 5, "sndvol32.exe", NULL, ""},
        {1, 5, "system32\\control.exe", NULL, notStarted},
        {1, 6, NULL, NULL, notStarted},
        {1, 6, NULL, "system32\\control.exe", notStarted},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.inputs << " " << c.version << " " << (c.placed ? c.placed : "-"));
        FakeWindowsFolder windows;
        CString probe = c.placed ? windows.Place(c.placed) : CString();
        if (c.text)
            TempFolder::WriteFile(windows.root / c.text, "not a program");
        std::vector<Box> boxes;
        {
            std::atomic<bool> done{false};
            std::thread answerer([&] {
                while (!done)
                {
                    if (HWND box = FindOwnWindow(DIALOG_WINDOW_CLASS))
                    {
                        Sleep(50);
                        boxes.push_back({TextOf(box), LongestStaticText(box)});
                        PressButton(box, IDOK);
                        AwaitGone(box);
                    }
                    Sleep(20);
                }
            });
            OpenRecordingVolume(NULL, c.inputs, windows.root.Path(), c.version);
            Sleep(200);
            done = true;
            answerer.join();
        }
        if (c.message.empty())
        {
            EXPECT_TRUE(boxes.empty());
            EXPECT_TRUE(AwaitWindow([&] { return TempFolder::IsFile(probe + ".ran") ? (HWND)1 : NULL; }) != NULL);
        }
        else
        {
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ("確認", boxes[0].caption);
            EXPECT_EQ(c.message, boxes[0].text);
            if (c.placed)
            {
                EXPECT_FALSE(TempFolder::IsFile(probe + ".ran"));
            }
        }
        CloseProbes();
        Sleep(200);
    }
}

TEST_F(SettingDialogTest, TheVolumeButtonUnderWineSaysThereIsNoSoundInput)
{
    if (waveInGetNumDevs() != 0)
        GTEST_SKIP() << "this system has a sound input";
    options->selectedAudioDevice = "Fake Mic";
    Box box;
    EXPECT_EQ(IDCANCEL, Run([&](HWND dialog) {
                  PressButton(dialog, IDC_VOLUME);
                  box = AnswerBox(dialog);
                  PressButton(dialog, IDCANCEL);
              }));
    EXPECT_EQ("確認", box.caption);
    EXPECT_EQ("マイクが接続されていません。マイク入力が可能なサウンドーカードが必要です。", box.text);
}
