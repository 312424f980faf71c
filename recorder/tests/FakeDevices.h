// Fake entries of the system's device categories: video compressors and sound
// input devices that are only listed, and audio compressors whose filters the
// device enumerator creates in this process, with output pins that offer
// wave formats through IAMStreamConfig. Everything is removed again when the
// set goes.
#pragma once

#include <streams.h>

#include <string>
#include <vector>

// A wave format a fake compressor's pin offers; shortFormat makes its format
// block too small to hold the wave format.
struct FakeWaveFormat
{
    WORD channels;
    DWORD samplesPerSec;
    WORD bitsPerSample;
    DWORD avgBytesPerSec;
    bool shortFormat = false;
};

class FakeDevices
{
public:
    FakeDevices();
    ~FakeDevices();
    FakeDevices(const FakeDevices&) = delete;
    FakeDevices& operator=(const FakeDevices&) = delete;

    // An entry that the enumerator lists but that cannot be created.
    void AddListed(REFCLSID category, const GUID& clsid, const wchar_t* friendlyName,
                   const wchar_t* description = nullptr);
    // An audio compressor whose output pin offers these formats, in this order.
    void AddAudioCompressor(const GUID& clsid, const wchar_t* friendlyName, const wchar_t* description,
                            const std::vector<FakeWaveFormat>& formats);

    // Filters made by the enumerator's monikers so far.
    static int FiltersMade();

private:
    struct Entry
    {
        CLSID category;
        CLSID clsid;
        DWORD cookie;
    };
    std::vector<Entry> m_entries;
    IFilterMapper2* m_mapper = nullptr;
};

// Removes what an earlier, broken run may have left in the categories.
void RemoveFakeDeviceLeftovers();

// Class ids of the fakes.
extern const GUID CLSID_FakeVideo1;
extern const GUID CLSID_FakeMicrophone;
extern const GUID CLSID_FakeMicrophone2;
extern const GUID CLSID_FakePcm;
extern const GUID CLSID_FakeMp3;
