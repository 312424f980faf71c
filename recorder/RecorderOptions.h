// The recorder's settings: the settings file and its keys, and what the
// recorder learns about the computer at start (virtual screen, system
// version, monitors, video compressors, sound sources and codecs).
#pragma once

#include "CAudioCodec.h"

#include <cstdint>
#include <vector>

// The settings file in the per-user data folder; its folders are created when missing.
CString IniPath();
// Reads an integer; a value equal to the default (a missing key too) is
// written back, so that every key read is in the file after the first start.
int ReadIniInt(LPCSTR section, LPCSTR key, int defaultValue);
// Reads a text of at most 500 bytes; an empty one is replaced by the default,
// which is written.
CString ReadIniString(LPCSTR section, LPCSTR key, LPCSTR defaultValue);
void WriteIniInt(LPCSTR section, LPCSTR key, int value);
void WriteIniString(LPCSTR section, LPCSTR key, LPCSTR value);

// "No key" in the hot-key settings.
const int kNoHotKey = 100000;

// The three global hot keys (record/pause, stop, cancel): their virtual keys,
// then their Ctrl, Alt and Shift flags, in the settings file's order.
struct HotKeySettings
{
    int32_t key[3] = {kNoHotKey, kNoHotKey, kNoHotKey};
    int32_t ctrl[3] = {0, 0, 0};
    int32_t alt[3] = {0, 0, 0};
    int32_t shift[3] = {0, 0, 0};
};
static_assert(sizeof(HotKeySettings) == 12 * 4, "twelve values");

// The sound source that records what the computer plays.
extern const char kLoopbackDeviceName[];
// The video compressor that wants a key frame with every frame.
extern const char kWindowsMediaVideo9[];

class RecorderOptions
{
public:
    // Reads the system's version and builds the lists.
    RecorderOptions();
    // The same for the given major version of the system (0: unknown).
    explicit RecorderOptions(int osMajorVersion);
    ~RecorderOptions();
    RecorderOptions(const RecorderOptions&) = delete;
    RecorderOptions& operator=(const RecorderOptions&) = delete;

    // Reads every setting (writing missing ones back), brings the values into
    // the ranges the options dialog allows and checks the names.
    void Load();
    // Writes every [Main] value and the hot keys.
    void Save() const;
    // Resets a save folder, compressor, sound source or codec name that cannot
    // be used, each with its message.
    void ValidateOptions();

    // The full rectangle of monitor index of the monitor list.
    bool MonitorRect(int index, RECT* rect) const;
    int MonitorCount() const { return (int)monitors.size(); }

    // [Main]
    int captureWidth = 320;
    int captureHeight = 240;
    int captureLeft = 100;
    int captureTop = 100;
    int captureMode = 0; // 0 video, 1 picture series, 2 one picture
    int fixedCapture = 0;
    int supportMouseDrag = 1;
    int minimizeOnStart = 0;
    int framesPerSecond = 5;
    int recordCursor = 0;
    int videoSize = 0; // output = area * (100 - 10 * step) / 100
    int recTime = 60;  // minutes
    int emtOff = 0;
    int flashingRect = 1;
    int launchPlayer = 0;
    int mouseCaptureMode = 3; // 0 fixed, 1 dragged, 2 window, 3 + n monitor n
    int audioQuality = 1;
    int threadPriority = 0; // 0, 1, 2 or 15
    CString selectedCompressor;
    CString selectedAudioDevice;
    CString selectedAudioCodec;
    int keyFrameEvery = 5;
    int compQuality = 100;
    int picDuration = 1; // seconds
    HWND captureWindow = NULL;
    CString saveFolder;
    int picFileType = 0; // 0 BMP, 1 JPEG, 2 GIF, 3 PNG, 4 TIFF
    int startVisible = 1;

    HotKeySettings hotKeys;

    // Read once when the object is made.
    RECT virtualScreen = {};
    int osMajorVersion = 0;
    std::vector<HMONITOR> monitors;
    CStringArray compressors;
    CStringArray audioDevices;
    CMP3AudioCodec* mp3Codec = NULL;
    CPCMAudioCodec* pcmCodec = NULL;

private:
    void KeepValuesInRange();

    bool m_comInitialised = false;
};
