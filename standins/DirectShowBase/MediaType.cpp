#include "MediaType.h"

#include <cstdlib>
#include <cstring>

namespace {

// The subtype that stands for a four-character code or a wave format tag.
GUID FourccSubtype(DWORD code)
{
    GUID guid = {code, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
    return guid;
}

} // namespace

CMediaType::CMediaType()
{
    InitMediaType();
}

CMediaType::CMediaType(const GUID* majorType)
{
    InitMediaType();
    if (majorType)
        majortype = *majorType;
}

CMediaType::CMediaType(const AM_MEDIA_TYPE& source, HRESULT* phr)
{
    InitMediaType();
    HRESULT hr = CopyMediaType(this, &source);
    if (FAILED(hr))
    {
        InitMediaType();
        if (phr)
            *phr = hr;
    }
}

CMediaType::CMediaType(const CMediaType& source, HRESULT* phr)
    : CMediaType(static_cast<const AM_MEDIA_TYPE&>(source), phr)
{
}

CMediaType::~CMediaType()
{
    FreeMediaType(*this);
}

CMediaType& CMediaType::operator=(const AM_MEDIA_TYPE& source)
{
    Set(source);
    return *this;
}

CMediaType& CMediaType::operator=(const CMediaType& source)
{
    Set(source);
    return *this;
}

HRESULT CMediaType::Set(const CMediaType& source)
{
    return Set(static_cast<const AM_MEDIA_TYPE&>(source));
}

HRESULT CMediaType::Set(const AM_MEDIA_TYPE& source)
{
    if (&source == this)
        return S_OK;
    FreeMediaType(*this);
    HRESULT hr = CopyMediaType(this, &source);
    if (FAILED(hr))
    {
        InitMediaType();
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

bool CMediaType::operator==(const CMediaType& other) const
{
    return majortype == other.majortype && subtype == other.subtype && formattype == other.formattype &&
           cbFormat == other.cbFormat && (cbFormat == 0 || memcmp(pbFormat, other.pbFormat, cbFormat) == 0);
}

bool CMediaType::operator!=(const CMediaType& other) const
{
    return !(*this == other);
}

BOOL CMediaType::IsValid() const
{
    return majortype != GUID_NULL;
}

ULONG CMediaType::GetSampleSize() const
{
    return IsFixedSize() ? lSampleSize : 0;
}

void CMediaType::SetType(const GUID* type)
{
    majortype = *type;
}

void CMediaType::SetSubtype(const GUID* type)
{
    subtype = *type;
}

void CMediaType::SetFormatType(const GUID* type)
{
    formattype = *type;
}

void CMediaType::SetSampleSize(ULONG size)
{
    if (size == 0)
    {
        SetVariableSize();
        return;
    }
    bFixedSizeSamples = TRUE;
    lSampleSize = size;
}

void CMediaType::SetVariableSize()
{
    bFixedSizeSamples = FALSE;
}

void CMediaType::SetTemporalCompression(BOOL compressed)
{
    bTemporalCompression = compressed;
}

BYTE* CMediaType::AllocFormatBuffer(ULONG length)
{
    if (length == 0)
    {
        ResetFormatBuffer();
        return nullptr;
    }
    if (length == cbFormat && pbFormat)
        return pbFormat;
    BYTE* block = static_cast<BYTE*>(CoTaskMemAlloc(length));
    if (!block)
        return nullptr;
    ResetFormatBuffer();
    pbFormat = block;
    cbFormat = length;
    return block;
}

BYTE* CMediaType::ReallocFormatBuffer(ULONG length)
{
    if (length == 0)
    {
        ResetFormatBuffer();
        return nullptr;
    }
    if (length == cbFormat && pbFormat)
        return pbFormat;
    BYTE* block = static_cast<BYTE*>(CoTaskMemAlloc(length));
    if (!block)
        return nullptr;
    if (cbFormat && pbFormat)
        memcpy(block, pbFormat, cbFormat < length ? cbFormat : length);
    ResetFormatBuffer();
    pbFormat = block;
    cbFormat = length;
    return block;
}

BOOL CMediaType::SetFormat(const BYTE* format, ULONG length)
{
    if (length == 0)
    {
        ResetFormatBuffer();
        return TRUE;
    }
    if (!format || !AllocFormatBuffer(length))
        return FALSE;
    memcpy(pbFormat, format, length);
    return TRUE;
}

void CMediaType::ResetFormatBuffer()
{
    if (cbFormat)
        CoTaskMemFree(pbFormat);
    cbFormat = 0;
    pbFormat = nullptr;
}

void CMediaType::InitMediaType()
{
    ZeroMemory(static_cast<AM_MEDIA_TYPE*>(this), sizeof(AM_MEDIA_TYPE));
    lSampleSize = 1;
    bFixedSizeSamples = TRUE;
}

BOOL CMediaType::MatchesPartial(const CMediaType* partial) const
{
    if (partial->majortype != GUID_NULL && partial->majortype != majortype)
        return FALSE;
    if (partial->subtype != GUID_NULL && partial->subtype != subtype)
        return FALSE;
    if (partial->formattype != GUID_NULL)
    {
        if (partial->formattype != formattype || partial->cbFormat != cbFormat)
            return FALSE;
        if (cbFormat && memcmp(partial->pbFormat, pbFormat, cbFormat) != 0)
            return FALSE;
    }
    return TRUE;
}

BOOL CMediaType::IsPartiallySpecified() const
{
    return majortype == GUID_NULL || formattype == GUID_NULL;
}

AM_MEDIA_TYPE* WINAPI CreateMediaType(const AM_MEDIA_TYPE* source)
{
    if (!source)
        return nullptr;
    auto* type = static_cast<AM_MEDIA_TYPE*>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
    if (!type)
        return nullptr;
    if (FAILED(CopyMediaType(type, source)))
    {
        CoTaskMemFree(type);
        return nullptr;
    }
    return type;
}

HRESULT WINAPI CopyMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE* source)
{
    CheckPointer(target, E_POINTER);
    CheckPointer(source, E_POINTER);
    *target = *source;
    target->pbFormat = nullptr;
    if (source->cbFormat)
    {
        target->pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(source->cbFormat));
        if (!target->pbFormat)
        {
            target->cbFormat = 0;
            target->pUnk = nullptr;
            return E_OUTOFMEMORY;
        }
        memcpy(target->pbFormat, source->pbFormat, source->cbFormat);
    }
    if (target->pUnk)
        target->pUnk->AddRef();
    return S_OK;
}

void WINAPI FreeMediaType(AM_MEDIA_TYPE& type)
{
    if (type.cbFormat)
        CoTaskMemFree(type.pbFormat);
    type.cbFormat = 0;
    type.pbFormat = nullptr;
    if (type.pUnk)
    {
        type.pUnk->Release();
        type.pUnk = nullptr;
    }
}

void WINAPI DeleteMediaType(AM_MEDIA_TYPE* type)
{
    if (!type)
        return;
    FreeMediaType(*type);
    CoTaskMemFree(type);
}

GUID WINAPI GetBitmapSubtype(const BITMAPINFOHEADER* header)
{
    if (!header)
        return GUID_NULL;
    if (header->biCompression != BI_RGB && header->biCompression != BI_BITFIELDS)
        return FourccSubtype(header->biCompression);
    // Bit-field masks follow a plain header; later header versions hold them
    // at the same place inside.
    const DWORD maskOffset = header->biSize > sizeof(BITMAPINFOHEADER) ? sizeof(BITMAPINFOHEADER) : header->biSize;
    const DWORD* masks = reinterpret_cast<const DWORD*>(reinterpret_cast<const BYTE*>(header) + maskOffset);
    bool fields = header->biCompression == BI_BITFIELDS;
    switch (header->biBitCount)
    {
    case 1:
        return MEDIASUBTYPE_RGB1;
    case 4:
        return MEDIASUBTYPE_RGB4;
    case 8:
        return MEDIASUBTYPE_RGB8;
    case 16:
        if (!fields || (masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F))
            return MEDIASUBTYPE_RGB555;
        if (masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F)
            return MEDIASUBTYPE_RGB565;
        return GUID_NULL;
    case 24:
        return fields ? GUID_NULL : MEDIASUBTYPE_RGB24;
    case 32:
        if (!fields || (masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF))
            return MEDIASUBTYPE_RGB32;
        return GUID_NULL;
    default:
        return GUID_NULL;
    }
}

DWORD WINAPI GetBitmapSize(const BITMAPINFOHEADER* header)
{
    if (!header)
        return 0;
    if (header->biCompression != BI_RGB && header->biCompression != BI_BITFIELDS)
        return header->biSizeImage;
    if (header->biWidth < 0)
        return 0;
    unsigned long long rowBytes =
        ((static_cast<unsigned long long>(header->biWidth) * header->biBitCount + 31) & ~31ULL) / 8;
    unsigned long long size = rowBytes * static_cast<unsigned long long>(std::llabs(header->biHeight));
    // A size past 32 bits cannot be a buffer; none is better than a short one.
    return size > MAXDWORD ? 0 : static_cast<DWORD>(size);
}

HRESULT WINAPI CreateAudioMediaType(const WAVEFORMATEX* format, AM_MEDIA_TYPE* type, BOOL setFormat)
{
    CheckPointer(format, E_POINTER);
    CheckPointer(type, E_POINTER);
    type->majortype = MEDIATYPE_Audio;
    if (format->wFormatTag == WAVE_FORMAT_EXTENSIBLE &&
        format->cbSize >= sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX))
        type->subtype = reinterpret_cast<const WAVEFORMATEXTENSIBLE*>(format)->SubFormat;
    else
        type->subtype = FourccSubtype(format->wFormatTag);
    type->bFixedSizeSamples = TRUE;
    type->bTemporalCompression = FALSE;
    type->lSampleSize = format->nBlockAlign;
    type->pUnk = nullptr;
    if (setFormat)
    {
        // Plain PCM carries no extra bytes whatever cbSize says; reading them
        // would run past the caller's structure.
        bool pcm = format->wFormatTag == WAVE_FORMAT_PCM;
        ULONG length = sizeof(WAVEFORMATEX) + (pcm ? 0 : format->cbSize);
        BYTE* block = static_cast<BYTE*>(CoTaskMemAlloc(length));
        if (!block)
            return E_OUTOFMEMORY;
        memcpy(block, format, length);
        if (pcm)
            reinterpret_cast<WAVEFORMATEX*>(block)->cbSize = 0;
        type->formattype = FORMAT_WaveFormatEx;
        type->cbFormat = length;
        type->pbFormat = block;
    }
    return S_OK;
}
