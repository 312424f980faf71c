// The audio compressors the recorder can use, each with the output formats it
// accepts from the compressor's capabilities, and the moniker it makes a fresh
// filter from for each recording.
#pragma once

#include "VxFramework.h"

#include <MediaType.h>

// One accepted format: owns its media type and format block.
class CAudioCodecFormat
{
public:
    // Takes over a task-allocated media type.
    explicit CAudioCodecFormat(AM_MEDIA_TYPE* type) : m_type(type) {}
    ~CAudioCodecFormat();
    CAudioCodecFormat(const CAudioCodecFormat&) = delete;
    CAudioCodecFormat& operator=(const CAudioCodecFormat&) = delete;

    const AM_MEDIA_TYPE* MediaType() const { return m_type; }
    // The wave format of the media type; NULL when it carries none.
    const WAVEFORMATEX* WaveFormat() const;

private:
    AM_MEDIA_TYPE* m_type;
};

// The wave format of a media type; NULL unless its format block holds a whole one.
const WAVEFORMATEX* WaveFormatOf(const AM_MEDIA_TYPE* type);

// "stereo - 24 kHz - 56 kbps": channels, sample rate and bit rate of the format.
CString FormatDescription(const CAudioCodecFormat& format);

class CAudioCodec : public CArray<CAudioCodecFormat*, CAudioCodecFormat*>
{
public:
    explicit CAudioCodec(LPCSTR name) : m_name(name) {}
    ~CAudioCodec() override;
    CAudioCodec(const CAudioCodec&) = delete;
    CAudioCodec& operator=(const CAudioCodec&) = delete;

    // The base accepts every format.
    virtual bool IsAcceptableFormat(const AM_MEDIA_TYPE* type) const;

    // Keeps the moniker and appends every capability of the filter's output
    // pins that this codec accepts, in the order the pins offer them. A filter
    // that cannot be made contributes nothing.
    HRESULT LoadCodecFormats(IMoniker* moniker);
    // A new filter object from the kept moniker; NULL when it cannot be made.
    IBaseFilter* CreateCodecFilter() const;

    const CString& Name() const { return m_name; }
    IMoniker* Moniker() const { return m_moniker; }

private:
    void DeleteFormats();

    CString m_name;
    IMoniker* m_moniker = NULL; // held
};

// Uncompressed sound: 16-bit stereo at 44100, 22050 or 11025 samples a second.
class CPCMAudioCodec : public CAudioCodec
{
public:
    CPCMAudioCodec() : CAudioCodec("PCM") {}
    bool IsAcceptableFormat(const AM_MEDIA_TYPE* type) const override;
};

// MP3 at 56, 32 and 8 kbit/s.
class CMP3AudioCodec : public CAudioCodec
{
public:
    CMP3AudioCodec() : CAudioCodec("MP3") {}
    bool IsAcceptableFormat(const AM_MEDIA_TYPE* type) const override;
};
