// Sources for the AVI writer's tests, built on the filter kit: numbered video
// frames whose every pixel is known (RGB32, or YUY2 as a FOURCC format) at
// chosen time slots, and sound whose every sample is known (16-bit PCM, or
// A-law as a compressed wave format). Record() runs one recording through the
// platform's filter graph and capture graph builder into the writer.
#pragma once

#include "AviWriter.h"

#include <string>
#include <vector>

struct VideoSourceSettings
{
    int width = 32;
    int height = 24;
    REFERENCE_TIME frameTime = 400000; // 25 frames a second
    int frames = 10;                   // sent at slots 0 .. frames-1 unless slots is given
    std::vector<int> slots;            // time slot of each frame sent (time = slot × frameTime)
    bool yuy2 = false;
    int buffers = 3;
    int frameLimit() const { return slots.empty() ? frames : static_cast<int>(slots.size()); }
};

struct SoundSourceSettings
{
    bool alaw = false; // 8-bit A-law instead of 16-bit PCM
    WORD channels = 2;
    DWORD rate = 22050;
    DWORD packetSamples = 1000;
    DWORD totalSamples = 22050; // -1 would be endless; a recording always ends here
    int buffers = 4;
    WORD BlockAlign() const { return static_cast<WORD>(channels * (alaw ? 1 : 2)); }
};

// The bytes of a frame as the source sends them: a bottom-up DIB for RGB32.
std::vector<BYTE> VideoFrameBytes(const VideoSourceSettings& settings, int frame);
// The bytes of sound from sample (frame of all channels) first, count samples.
std::vector<BYTE> SoundBytes(const SoundSourceSettings& settings, DWORD first, DWORD count);

class CPatternVideoSource;
class CPatternVideoStream : public CSourceStream
{
public:
    CPatternVideoStream(HRESULT* phr, CPatternVideoSource* filter, const VideoSourceSettings& settings);
    HRESULT GetMediaType(CMediaType* type) override;
    using CSourceStream::GetMediaType;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
    HRESULT FillBuffer(IMediaSample* sample) override;
    HRESULT OnThreadCreate() override;
    HRESULT DeliverEndOfStream() override;
    bool EndDelivered() { return InterlockedCompareExchange(&m_ended, 0, 0) != 0; }
    int endless = false; // keeps sending frames past the last slot

private:
    VideoSourceSettings m_settings;
    int m_frame = 0;
    volatile LONG m_ended = 0;
};

class CPatternVideoSource : public CSource
{
public:
    explicit CPatternVideoSource(const VideoSourceSettings& settings);
    CPatternVideoStream* Stream() { return m_stream; }

private:
    CPatternVideoStream* m_stream;
};

class CPatternSoundSource;
class CPatternSoundStream : public CSourceStream
{
public:
    CPatternSoundStream(HRESULT* phr, CPatternSoundSource* filter, const SoundSourceSettings& settings);
    HRESULT GetMediaType(CMediaType* type) override;
    using CSourceStream::GetMediaType;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
    HRESULT FillBuffer(IMediaSample* sample) override;
    HRESULT OnThreadCreate() override;
    HRESULT DeliverEndOfStream() override;
    bool EndDelivered() { return InterlockedCompareExchange(&m_ended, 0, 0) != 0; }

private:
    SoundSourceSettings m_settings;
    DWORD m_sent = 0;
    volatile LONG m_ended = 0;
};

class CPatternSoundSource : public CSource
{
public:
    explicit CPatternSoundSource(const SoundSourceSettings& settings);
    CPatternSoundStream* Stream() { return m_stream; }

private:
    CPatternSoundStream* m_stream;
};

struct Recording
{
    std::wstring path;
    bool withVideo = true;
    VideoSourceSettings video;
    bool endlessVideo = false;
    bool withSound = false;
    SoundSourceSettings sound;
    LONG master = -1;
    ULONGLONG partLimit = 0; // 0: the writer's own
    bool legacyIndex = true;
    DWORD runMs = 0; // an endless recording stops after this long
    // The graph is paused until every source has delivered its end of
    // stream, and only then run.
    bool endWhilePaused = false;
    // Once complete, the graph is paused and run again, and must complete again.
    bool runAgain = false;
};

struct RecordingResult
{
    HRESULT step = S_OK;                           // the first failing step's result
    std::string failedStep;                        // empty when every step succeeded
    bool completed = false;                        // the graph reported the end of every stream
    int completions = 0;                           // how often it did
    bool aborted = false;                          // the graph reported an error
    bool endedBeforeRun = false;                   // endWhilePaused: every source ended while paused
    std::vector<std::pair<long, LONG_PTR>> events; // code and first parameter
    HRESULT stop = S_OK;
};

RecordingResult Record(const Recording& recording);
