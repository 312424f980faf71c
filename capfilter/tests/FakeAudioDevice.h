// A sound output device of the tests for the loop-back client: it answers
// the audio client, capture client, render client and clock calls from a
// script, serves numbered frames in packets (as fast as the test grants
// them, or paced in real time) and records what its callers did.
#pragma once

#include <windows.h>
#include <audioclient.h>
#include <mmdeviceapi.h>

#include <mutex>
#include <vector>

struct FakePacket
{
    unsigned long long firstFrame; // frames are numbered from 0 over the whole capture
    UINT32 frames;
    bool silent;
};

struct FakeInitialize
{
    DWORD flags;
    REFERENCE_TIME duration;
    std::vector<BYTE> format; // the WAVEFORMATEX with its extra bytes
};

// A mix format: plain (IEEE float or another tag) or extensible with a sub-format.
std::vector<BYTE> MixFormat(WORD tag, WORD channels, DWORD rate, WORD bits);
std::vector<BYTE> ExtensibleMixFormat(const GUID& subFormat, WORD channels, DWORD rate, WORD bits);
extern const GUID kTestSubtypeFloat;
extern const GUID kTestSubtypePcm;

// The 16-bit value of a channel of a frame: channel 0 holds the frame's
// number, channel 1 its high part marked, others a marker that must never
// reach the output.
WORD FakeSampleValue(unsigned long long frame, int channel);

// The device's lock: a slim lock holds no handle, so the tests can count the
// handles the code under test leaves open.
class FakeLock
{
public:
    void lock() { AcquireSRWLockExclusive(&m_lock); }
    void unlock() { ReleaseSRWLockExclusive(&m_lock); }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
};

class FakeAudioDevice : public IMMDevice
{
public:
    explicit FakeAudioDevice(std::vector<BYTE> mixFormat);

    // The script, set before the device is used.
    HRESULT activateResult = S_OK;
    HRESULT mixFormatResult = S_OK;
    HRESULT initializeResult = S_OK;
    HRESULT serviceResult = S_OK;
    HRESULT startResult = S_OK;
    HRESULT renderInitializeResult = S_OK;
    std::vector<UINT32> packetFrames = {441}; // packet sizes, in turn, over and over
    int silentEvery = 0;                      // every n-th packet is silent
    long failGetBufferAt = -1;                // the packet number whose GetBuffer fails
    long emptyPacketAt = -1;                  // the packet number GetBuffer reads as 0 frames
    UINT32 renderBufferFrames = 4800;
    bool paced = false; // frames come at the mix rate from the capture's start

    // Fast mode: this many more frames may be captured.
    void Grant(unsigned long long frames);
    // Waits until every frame granted was read; false after the timeout.
    bool WaitUntilServed();

    std::vector<FakePacket> Served();
    std::vector<FakeInitialize> Initializes();
    int CaptureStarts();
    int CaptureStops();
    int GetBufferCalls();
    int Violations(); // calls out of order or of the wrong size

    // The render side, as the silence player uses it.
    UINT32 Padding();
    void Consume(UINT32 frames); // the device plays frames and signals the client's event
    HANDLE RenderEvent();
    int NonSilentWrites();
    int RenderStarts();
    int RenderStops();
    DWORD RenderThread(); // the thread that last opened the render side

    // Audio clients and services alive (the device itself not counted).
    LONG LiveObjects() const { return m_live; }
    LONG* LiveCounter() { return &m_live; }

    // IUnknown and IMMDevice
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP Activate(REFIID iid, DWORD context, PROPVARIANT* params, void** object) override;
    STDMETHODIMP OpenPropertyStore(DWORD, IPropertyStore**) override { return E_NOTIMPL; }
    STDMETHODIMP GetId(LPWSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP GetState(DWORD* state) override;

private:
    friend class FakeAudioClient;
    friend class FakeCaptureClient;
    friend class FakeRenderClient;
    friend class FakeAudioClock;
    virtual ~FakeAudioDevice() = default;

    UINT32 AvailableLocked();
    UINT32 NextPacketLocked();

    FakeLock m_lock;
    std::vector<BYTE> m_mix;
    LONG m_refs = 1;
    LONG m_live = 0;
    // capture
    WORD m_captureChannels = 2;
    DWORD m_captureRate = 44100;
    bool m_captureStarted = false;
    ULONGLONG m_startTick = 0;
    unsigned long long m_granted = 0;
    unsigned long long m_nextFrame = 0;
    long m_nextPacket = 0;
    UINT32 m_outstanding = 0;
    bool m_holding = false;
    bool m_outstandingSilent = false;
    std::vector<BYTE> m_packetBytes;
    std::vector<FakePacket> m_served;
    std::vector<FakeInitialize> m_inits;
    int m_captureStarts = 0;
    int m_captureStops = 0;
    int m_getBufferCalls = 0;
    int m_violations = 0;
    // render
    UINT32 m_padding = 0;
    HANDLE m_renderEvent = nullptr;
    std::vector<BYTE> m_renderBytes;
    int m_nonSilent = 0;
    int m_renderStarts = 0;
    int m_renderStops = 0;
    DWORD m_renderThread = 0;
};
