#include "RecorderOptions.h"

#include "CaptureDevices.h"
#include "RecorderHelpers.h"
#include "resource.h"

#include <algorithm>
#include <initializer_list>

const char kLoopbackDeviceName[] = "ループバック音源";
const char kWindowsMediaVideo9[] = "Microsoft Windows Media Video 9";

namespace {

const char kMain[] = "Main";
const char kShortcut[] = "Shortcut";

// The [Shortcut] keys in the order of HotKeySettings.
const char* const kHotKeyNames[12] = {"keyRecordStart",      "keyRecordEnd",      "keyRecordCancel",
                                      "keyRecordStartCtrl",  "keyRecordEndCtrl",  "keyRecordCancelCtrl",
                                      "keyRecordStartAlt",   "keyRecordEndAlt",   "keyRecordCancelAlt",
                                      "keyRecordStartShift", "keyRecordEndShift", "keyRecordCancelShift"};

int32_t* HotKeyValue(HotKeySettings& keys, int index)
{
    int32_t* rows[4] = {keys.key, keys.ctrl, keys.alt, keys.shift};
    return &rows[index / 3][index % 3];
}

int Clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

// A value outside its set of choices takes the default.
int OneOf(int value, std::initializer_list<int> choices, int defaultValue)
{
    for (int choice : choices)
    {
        if (value == choice)
            return value;
    }
    return defaultValue;
}

int Flag(int value)
{
    return value != 0 ? 1 : 0;
}

bool Contains(const CStringArray& names, const CString& name)
{
    for (INT_PTR i = 0; i < names.GetSize(); i++)
    {
        if (names[i] == name)
            return true;
    }
    return false;
}

} // namespace

CString IniPath()
{
    return AppDataFile("Vidoramo.ini");
}

int ReadIniInt(LPCSTR section, LPCSTR key, int defaultValue)
{
    CString path = IniPath();
    int value = (int)::GetPrivateProfileIntA(section, key, defaultValue, path);
    if (value == defaultValue)
        WriteIniInt(section, key, defaultValue);
    return value;
}

CString ReadIniString(LPCSTR section, LPCSTR key, LPCSTR defaultValue)
{
    char text[501] = "";
    ::GetPrivateProfileStringA(section, key, "", text, sizeof(text), IniPath());
    if (text[0] != '\0')
        return text;
    WriteIniString(section, key, defaultValue);
    return defaultValue;
}

void WriteIniInt(LPCSTR section, LPCSTR key, int value)
{
    CString text;
    text.Format("%d", value);
    WriteIniString(section, key, text);
}

void WriteIniString(LPCSTR section, LPCSTR key, LPCSTR value)
{
    ::WritePrivateProfileStringA(section, key, value, IniPath());
}

RecorderOptions::RecorderOptions() : RecorderOptions(ReadOSMajorVersion()) {}

RecorderOptions::RecorderOptions(int majorVersion) : osMajorVersion(majorVersion)
{
    virtualScreen.left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    virtualScreen.top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    virtualScreen.right = virtualScreen.left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    virtualScreen.bottom = virtualScreen.top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    monitors = EnumerateMonitors();
    m_comInitialised = SUCCEEDED(::CoInitialize(NULL));
    EnumerateCompressors(compressors);
    EnumerateAudioDevices(osMajorVersion, audioDevices);
    EnumerateAudioCodecs(osMajorVersion, mp3Codec, pcmCodec);
}

RecorderOptions::~RecorderOptions()
{
    delete mp3Codec;
    delete pcmCodec;
    if (m_comInitialised)
        ::CoUninitialize();
}

void RecorderOptions::Load()
{
    captureWidth = ReadIniInt(kMain, "capturewidth", 320);
    captureHeight = ReadIniInt(kMain, "captureheight", 240);
    captureLeft = ReadIniInt(kMain, "captureleft", 100);
    captureTop = ReadIniInt(kMain, "capturetop", 100);
    captureMode = ReadIniInt(kMain, "capture_mode", 0);
    fixedCapture = ReadIniInt(kMain, "fixed_capture", 0);
    supportMouseDrag = ReadIniInt(kMain, "support_mouse_drag", 1);
    minimizeOnStart = ReadIniInt(kMain, "minimizeOnStart", 0);
    framesPerSecond = ReadIniInt(kMain, "frames_per_second", 5);
    recordCursor = ReadIniInt(kMain, "record_cursor", 0);
    videoSize = ReadIniInt(kMain, "video_size", 0);
    recTime = ReadIniInt(kMain, "rec_time", 60);
    emtOff = ReadIniInt(kMain, "emt_off", 0);
    flashingRect = ReadIniInt(kMain, "flashing_rect", 1);
    launchPlayer = ReadIniInt(kMain, "launch_player", 0);
    mouseCaptureMode = ReadIniInt(kMain, "mouse_capture_mode", 3);
    audioQuality = ReadIniInt(kMain, "audio_quality", 1);
    threadPriority = ReadIniInt(kMain, "thread_priority", 0);

    // The names are written only at exit.
    char text[501] = "";
    CString path = IniPath();
    ::GetPrivateProfileStringA(kMain, "selected_compressor", compressors.IsEmpty() ? "" : (LPCSTR)compressors[0], text,
                               sizeof(text), path);
    selectedCompressor = text;
    ::GetPrivateProfileStringA(kMain, "selected_audio_device", audioDevices.IsEmpty() ? "" : (LPCSTR)audioDevices[0],
                               text, sizeof(text), path);
    selectedAudioDevice = text;
    ::GetPrivateProfileStringA(kMain, "selected_audio_codec", "", text, sizeof(text), path);
    selectedAudioCodec = text;

    keyFrameEvery = ReadIniInt(kMain, "key_frame_every", 5);
    compQuality = ReadIniInt(kMain, "comp_quality", 100);
    picDuration = ReadIniInt(kMain, "pic_duration", 1);
    // Read, but not kept: after a restart the number may name an unrelated
    // window, which would then be recorded without asking.
    ReadIniInt(kMain, "capture_window", 0);
    captureWindow = NULL;
    CString videos = VideoFolder();
    videos.TrimRight('\\');
    saveFolder = ReadIniString(kMain, "save_folder", videos);
    picFileType = ReadIniInt(kMain, "pic_file_type", 0);
    startVisible = ReadIniInt(kMain, "start_visible", 1);
    for (int i = 0; i < 12; i++)
        *HotKeyValue(hotKeys, i) = ReadIniInt(kShortcut, kHotKeyNames[i], i < 3 ? kNoHotKey : 0);

    KeepValuesInRange();
    ValidateOptions();
}

void RecorderOptions::KeepValuesInRange()
{
    // An edited file must not reach a division by zero, an empty picture or a
    // time limit that ends a recording at once.
    const int screenWidth = virtualScreen.right - virtualScreen.left;
    const int screenHeight = virtualScreen.bottom - virtualScreen.top;
    if (captureWidth <= 0)
        captureWidth = 320;
    if (captureHeight <= 0)
        captureHeight = 240;
    if (screenWidth > 0)
    {
        captureWidth = std::min(captureWidth, screenWidth);
        captureLeft = Clamp(captureLeft, 0, screenWidth - captureWidth);
    }
    if (screenHeight > 0)
    {
        captureHeight = std::min(captureHeight, screenHeight);
        captureTop = Clamp(captureTop, 0, screenHeight - captureHeight);
    }
    captureMode = OneOf(captureMode, {0, 1, 2}, 0);
    fixedCapture = Flag(fixedCapture);
    supportMouseDrag = Flag(supportMouseDrag);
    minimizeOnStart = Flag(minimizeOnStart);
    framesPerSecond = Clamp(framesPerSecond, 1, 60);
    recordCursor = Flag(recordCursor);
    videoSize = Clamp(videoSize, 0, 7);
    recTime = Clamp(recTime, 1, 100);
    emtOff = OneOf(emtOff, {0, 1}, 0);
    flashingRect = Flag(flashingRect);
    launchPlayer = Flag(launchPlayer);
    // A monitor that is gone falls back to the first.
    if (mouseCaptureMode < 0 || mouseCaptureMode >= 3 + std::max(MonitorCount(), 1))
        mouseCaptureMode = 3;
    audioQuality = Clamp(audioQuality, 0, 2);
    threadPriority = OneOf(threadPriority, {0, 1, 2, 15}, 0);
    // The options dialog stores the frames per second or 1.
    keyFrameEvery = Clamp(keyFrameEvery, 1, 60);
    compQuality = Clamp(compQuality, 1, 100);
    picDuration = Clamp(picDuration, 1, 100);
    picFileType = Clamp(picFileType, 0, 4);
    startVisible = Flag(startVisible);
    for (int i = 0; i < 3; i++)
    {
        hotKeys.ctrl[i] = Flag(hotKeys.ctrl[i]);
        hotKeys.alt[i] = Flag(hotKeys.alt[i]);
        hotKeys.shift[i] = Flag(hotKeys.shift[i]);
    }
}

void RecorderOptions::ValidateOptions()
{
    const UINT icon = MB_ICONWARNING;
    if (!IsFolder(saveFolder))
    {
        saveFolder = ProgramFolderFile("");
        saveFolder.TrimRight('\\');
        MessageFromResource(NULL, IDS_SAVE_FOLDER_UNAVAILABLE, IDS_CAPTION_ERROR, icon);
    }
    if (!selectedCompressor.IsEmpty() && !Contains(compressors, selectedCompressor))
    {
        selectedCompressor.Empty();
        MessageFromResource(NULL, IDS_COMPRESSOR_UNAVAILABLE, IDS_CAPTION_ERROR, icon);
    }
    if (!selectedAudioDevice.IsEmpty() && !Contains(audioDevices, selectedAudioDevice))
    {
        selectedAudioDevice.Empty();
        MessageFromResource(NULL, IDS_AUDIO_DEVICE_UNAVAILABLE, IDS_CAPTION_ERROR, icon);
    }
    if (!selectedAudioCodec.IsEmpty() && (mp3Codec == NULL || selectedAudioCodec != mp3Codec->Name()))
    {
        selectedAudioCodec.Empty();
        MessageFromResource(NULL, IDS_AUDIO_CODEC_UNAVAILABLE, IDS_CAPTION_ERROR, icon);
    }
}

void RecorderOptions::Save() const
{
    WriteIniInt(kMain, "capturewidth", captureWidth);
    WriteIniInt(kMain, "captureheight", captureHeight);
    WriteIniInt(kMain, "captureleft", captureLeft);
    WriteIniInt(kMain, "capturetop", captureTop);
    WriteIniInt(kMain, "capture_mode", captureMode);
    WriteIniInt(kMain, "fixed_capture", fixedCapture);
    WriteIniInt(kMain, "support_mouse_drag", supportMouseDrag);
    WriteIniInt(kMain, "minimizeOnStart", minimizeOnStart);
    WriteIniInt(kMain, "frames_per_second", framesPerSecond);
    WriteIniInt(kMain, "record_cursor", recordCursor);
    WriteIniInt(kMain, "video_size", videoSize);
    WriteIniInt(kMain, "rec_time", recTime);
    WriteIniInt(kMain, "emt_off", emtOff);
    WriteIniInt(kMain, "flashing_rect", flashingRect);
    WriteIniInt(kMain, "launch_player", launchPlayer);
    WriteIniInt(kMain, "mouse_capture_mode", mouseCaptureMode);
    WriteIniInt(kMain, "audio_quality", audioQuality);
    WriteIniInt(kMain, "thread_priority", threadPriority);
    WriteIniString(kMain, "selected_compressor", selectedCompressor);
    WriteIniString(kMain, "selected_audio_device", selectedAudioDevice);
    WriteIniString(kMain, "selected_audio_codec", selectedAudioCodec);
    WriteIniInt(kMain, "key_frame_every", keyFrameEvery);
    WriteIniInt(kMain, "comp_quality", compQuality);
    WriteIniInt(kMain, "pic_duration", picDuration);
    // Window handles are 32-bit values on every bitness.
    WriteIniInt(kMain, "capture_window", (int)(INT_PTR)captureWindow);
    WriteIniString(kMain, "save_folder", saveFolder);
    WriteIniInt(kMain, "pic_file_type", picFileType);
    WriteIniInt(kMain, "start_visible", startVisible);
    HotKeySettings keys = hotKeys;
    for (int i = 0; i < 12; i++)
        WriteIniInt(kShortcut, kHotKeyNames[i], *HotKeyValue(keys, i));
}

bool RecorderOptions::MonitorRect(int index, RECT* rect) const
{
    if (index < 0 || index >= MonitorCount() || rect == NULL)
        return false;
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfoA(monitors[index], &info))
        return false;
    *rect = info.rcMonitor;
    return true;
}
