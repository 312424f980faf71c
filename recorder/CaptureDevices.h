// What the computer offers the recorder: monitors, the two known video
// compressors, sound sources and the MP3 and PCM audio compressors. Each list
// is read once, when the settings object is made.
#pragma once

#include "CAudioCodec.h"

#include <functional>
#include <vector>

// Calls visit with each moniker of the device category and its name
// ("Description" first when preferDescription, else "FriendlyName"); monikers
// whose properties cannot be read are passed over. Stops when visit answers
// false.
void ForEachDevice(REFCLSID category, bool preferDescription,
                   const std::function<bool(IMoniker*, const CString&)>& visit);

// Entries a list keeps at most.
const int kMaxListEntries = 100;

// The system's major version; 0 when it cannot be read.
int ReadOSMajorVersion();

// The monitors of the desktop in enumeration order.
std::vector<HMONITOR> EnumerateMonitors();

// Whether the video compressor category holds one of that friendly name.
bool IsCompressorAvailable(LPCSTR name);
// The known video compressors that are installed, in order of preference.
void EnumerateCompressors(CStringArray& names);

// The sound input devices by description (or friendly name), then, from
// major version 6 on, the loop-back source.
void EnumerateAudioDevices(int osMajorVersion, CStringArray& names);

// The MP3 and PCM codecs among the audio compressors, each with its accepted
// formats; NULL for one that is not there. From major version 6 on, MP3 is
// taken only when the registered MP3 driver is the one its formats are known for.
void EnumerateAudioCodecs(int osMajorVersion, CMP3AudioCodec*& mp3, CPCMAudioCodec*& pcm);
