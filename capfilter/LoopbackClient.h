// Captures what the default output device plays, through the platform's
// shared-mode audio client in loop-back mode, as 16-bit PCM in the device's
// own channel count and rate. A silence player on the same device keeps
// packets coming while nothing else plays.
#pragma once

#include "FilterLog.h"
#include "SilenceRenderThread.h"

#include <audioclient.h>
#include <mmdeviceapi.h>

#include <vector>

class CLoopbackClient
{
public:
    // device: the endpoint to capture, held; null takes the default render
    // endpoint (console role) when the client is set up.
    explicit CLoopbackClient(IMMDevice* device = nullptr);
    ~CLoopbackClient();
    CLoopbackClient(const CLoopbackClient&) = delete;
    CLoopbackClient& operator=(const CLoopbackClient&) = delete;

    // Opens the capture on the calling thread, which joins the "Capture"
    // scheduling task. A repeated set-up starts again from nothing.
    HRESULT Setup();
    // Starts the silence player and then the capture; on any failure
    // nothing is left running. S_OK at once while already started.
    HRESULT Start();
    // Ends the silence player and stops the capture.
    HRESULT Stop();

    // Frames in the next packet; 0 when there is none, the call fails, or
    // the capture is not running (never started, stopped, or stopped after
    // a failed read).
    UINT32 NextPacketSize();
    // Reads the next packet into buffer, which grows to hold it; silent
    // packets read as zeros. A failed read stops the capture.
    HRESULT ReadPacket(std::vector<BYTE>& buffer, UINT32* bytes);
    // Discards every packet waiting.
    void Drain();

    // The format packets come in (16-bit PCM); null before a set-up.
    const WAVEFORMATEX* MixFormat() const { return m_mixFormat; }
    CFilterLog& Log() { return m_log; }

private:
    void ReleaseAll();
    void CloseThreadHandles();
    void StopCaptureAfterFailure();

    IMMDevice* m_givenDevice = nullptr;
    IMMDevice* m_device = nullptr;
    IAudioClient* m_audioClient = nullptr;
    IAudioCaptureClient* m_captureClient = nullptr;
    IAudioClock* m_clock = nullptr;
    WAVEFORMATEX* m_mixFormat = nullptr;
    HANDLE m_mmcssTask = nullptr;
    HMODULE m_avrt = nullptr;
    AvrtFunctions m_avrtFunctions;
    HANDLE m_silenceThread = nullptr;
    HANDLE m_startedEvent = nullptr;
    HANDLE m_stopEvent = nullptr;
    SilenceThreadArgs m_threadArgs = {};
    volatile HRESULT m_threadResult = E_UNEXPECTED;
    bool m_capturing = false;
    CFilterLog m_log;
};
