// Media types: an AM_MEDIA_TYPE that owns its format block, and the helpers
// that create, copy and free task-allocated media types.
#pragma once

#include "ComBase.h"

#include <mmreg.h>

class CMediaType : public AM_MEDIA_TYPE
{
public:
    CMediaType();
    explicit CMediaType(const GUID* majorType);
    CMediaType(const AM_MEDIA_TYPE& source, HRESULT* phr = nullptr);
    CMediaType(const CMediaType& source, HRESULT* phr = nullptr);
    ~CMediaType();

    CMediaType& operator=(const AM_MEDIA_TYPE& source);
    CMediaType& operator=(const CMediaType& source);
    bool operator==(const CMediaType& other) const;
    bool operator!=(const CMediaType& other) const;
    HRESULT Set(const CMediaType& source);
    HRESULT Set(const AM_MEDIA_TYPE& source);

    BOOL IsValid() const;
    const GUID* Type() const { return &majortype; }
    const GUID* Subtype() const { return &subtype; }
    const GUID* FormatType() const { return &formattype; }
    ULONG FormatLength() const { return cbFormat; }
    BYTE* Format() const { return pbFormat; }
    BOOL IsFixedSize() const { return bFixedSizeSamples; }
    BOOL IsTemporalCompressed() const { return bTemporalCompression; }
    ULONG GetSampleSize() const;

    void SetType(const GUID* type);
    void SetSubtype(const GUID* type);
    void SetFormatType(const GUID* type);
    void SetSampleSize(ULONG size);
    void SetVariableSize();
    void SetTemporalCompression(BOOL compressed);

    // Format block: allocation keeps nothing of the old block, reallocation
    // keeps as much of it as fits; SetFormat copies the caller's bytes.
    BYTE* AllocFormatBuffer(ULONG length);
    BYTE* ReallocFormatBuffer(ULONG length);
    BOOL SetFormat(const BYTE* format, ULONG length);
    void ResetFormatBuffer();

    void InitMediaType();
    BOOL MatchesPartial(const CMediaType* partial) const;
    BOOL IsPartiallySpecified() const;
};

// A task-allocated copy of a media type (DeleteMediaType frees it); null when
// memory runs out.
AM_MEDIA_TYPE* WINAPI CreateMediaType(const AM_MEDIA_TYPE* source);
HRESULT WINAPI CopyMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE* source);
// Frees the format block and the held unknown, not the structure.
void WINAPI FreeMediaType(AM_MEDIA_TYPE& type);
// Frees a task-allocated media type with everything it holds.
void WINAPI DeleteMediaType(AM_MEDIA_TYPE* type);

// The video subtype of an uncompressed or FOURCC bitmap header; GUID_NULL for
// bit counts that have none.
GUID WINAPI GetBitmapSubtype(const BITMAPINFOHEADER* header);
// Bytes of the picture: the rows, each padded to 32 bits, for uncompressed
// bitmaps; biSizeImage for compressed ones.
DWORD WINAPI GetBitmapSize(const BITMAPINFOHEADER* header);
// An audio type for a wave format, its subtype from the format tag, its format
// block (when setFormat) a copy of the wave format with its extra bytes.
HRESULT WINAPI CreateAudioMediaType(const WAVEFORMATEX* format, AM_MEDIA_TYPE* type, BOOL setFormat);
