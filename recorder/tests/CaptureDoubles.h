// Test doubles for the recording graph: the desktop filter that keeps the
// block and rectangle it was given, the loop-back filter around a scripted
// sound device, a capture graph builder whose SetOutputFileName answers with
// a multiplexer (the recorder's writer), and a "PCM" audio compressor in the
// system's category that hands its input on unchanged.
#pragma once

#include <streams.h>

#include "FilterInterfaces.h"

#include <atomic>

class FakeAudioDevice;

// What the desktop double was handed.
struct DesktopParamsSeen
{
    int calls = 0;
    DesktopCaptureParams block = {};
    RECT rect = {};
    int logLevel = -1;          // from SetLog
    void* filter = nullptr;     // the double, not held
    HRESULT pauseResult = S_OK; // what Pause answers once the filter has paused
    POINT origin = {-1, -1};    // from SetOrigin
};

// A working desktop filter that records SetParams into seen (which outlives it).
HRESULT CreateDesktopDouble(DesktopParamsSeen* seen, REFIID iid, void** object);
// Writes an error line through the double's own filter log.
void LogThroughDesktopFilter(const DesktopParamsSeen& seen, const wchar_t* text);
// The library's loop-back filter on the device.
HRESULT CreateLoopbackDouble(FakeAudioDevice* device, REFIID iid, void** object);

// Wraps the platform's builder; SetOutputFileName answers outputResult when
// that is a failure, else makes a writer, names the file, adds it to the graph
// and hands it out as the multiplexer. A writer of videoWriteMs > 0 takes that
// long more for each picture of its first stream.
HRESULT CreateBuilderDouble(ICaptureGraphBuilder2* real, HRESULT outputResult, std::atomic<int>* muxesMade, REFIID iid,
                            void** object, DWORD videoWriteMs = 0);

// A "PCM" compressor listed in the audio compressor category while the object
// lives, offering 16-bit stereo at 44100, 22050 and 11025 samples a second.
class PassThroughPcmCompressor
{
public:
    PassThroughPcmCompressor();
    ~PassThroughPcmCompressor();
    PassThroughPcmCompressor(const PassThroughPcmCompressor&) = delete;
    PassThroughPcmCompressor& operator=(const PassThroughPcmCompressor&) = delete;

    bool Registered() const { return m_cookie != 0; }
    // Samples that went through any filter of this kind, and their bytes.
    static long SamplesPassed();
    static long long BytesPassed();
    // Removes a listing an earlier, broken run may have left.
    static void RemoveLeftover();

private:
    DWORD m_cookie = 0;
    bool m_listed = false;
};
