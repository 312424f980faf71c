#include "AviFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const DWORD kMainHeaderBytes = 56;
const DWORD kStreamHeaderBytes = 56;
const DWORD kExtendedHeaderBytes = 248;
const DWORD kIndexHeaderBytes = 24;
const DWORD kKeyFrameFlag = 0x10;      // of a legacy index entry
const DWORD kNotKeyFrame = 0x80000000; // of a standard index entry's size
const DWORD kInterleaved = 0x100;
const DWORD kHasIndex = 0x10;
const DWORD kTrustChunkType = 0x800;
// Pieces at least this large are written from the caller's memory.
const DWORD kDirectBytes = 64 * 1024;

DWORD Fcc(const char* text)
{
    return static_cast<DWORD>(static_cast<BYTE>(text[0])) | static_cast<DWORD>(static_cast<BYTE>(text[1])) << 8 |
           static_cast<DWORD>(static_cast<BYTE>(text[2])) << 16 | static_cast<DWORD>(static_cast<BYTE>(text[3])) << 24;
}

DWORD StreamFcc(int stream, const char* kind)
{
    char text[5] = {static_cast<char>('0' + stream / 10 % 10), static_cast<char>('0' + stream % 10), kind[0], kind[1],
                    0};
    return Fcc(text);
}

// Little-endian fields appended to a byte vector; lists are closed by
// patching their size once their content is in.
class Fields
{
public:
    std::vector<BYTE> bytes;

    void U8(BYTE v) { bytes.push_back(v); }
    void U16(WORD v)
    {
        U8(static_cast<BYTE>(v));
        U8(static_cast<BYTE>(v >> 8));
    }
    void U32(DWORD v)
    {
        U16(static_cast<WORD>(v));
        U16(static_cast<WORD>(v >> 16));
    }
    void U64(ULONGLONG v)
    {
        U32(static_cast<DWORD>(v));
        U32(static_cast<DWORD>(v >> 32));
    }
    void Tag(const char* text) { U32(Fcc(text)); }
    void Raw(const BYTE* data, size_t size) { bytes.insert(bytes.end(), data, data + size); }
    void Zeros(size_t count) { bytes.insert(bytes.end(), count, 0); }
    size_t OpenList(const char* kind)
    {
        Tag("LIST");
        size_t at = bytes.size();
        U32(0);
        Tag(kind);
        return at;
    }
    void CloseList(size_t at)
    {
        DWORD size = static_cast<DWORD>(bytes.size() - at - 4);
        for (int i = 0; i < 4; i++)
            bytes[at + i] = static_cast<BYTE>(size >> (8 * i));
    }
};

ULONGLONG Gcd(ULONGLONG a, ULONGLONG b)
{
    while (b)
    {
        ULONGLONG t = a % b;
        a = b;
        b = t;
    }
    return a;
}

DWORD Clamp32(ULONGLONG v)
{
    return v > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(v);
}

} // namespace

CAviFile::CAviFile(const std::vector<AviStreamFormat>& streams, ULONGLONG partLimit, bool legacyIndex)
    : m_partLimit(partLimit), m_legacyIndex(legacyIndex)
{
    for (size_t i = 0; i < streams.size(); i++)
    {
        StreamState state;
        state.format = streams[i];
        int n = static_cast<int>(i);
        if (!state.format.video)
            state.chunkId = StreamFcc(n, "wb");
        else
            state.chunkId = StreamFcc(n, state.format.compression == BI_RGB ? "db" : "dc");
        char index[5] = {'i', 'x', static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10), 0};
        state.indexId = Fcc(index);
        m_streams.push_back(std::move(state));
    }
    StateRates(-1);
}

CAviFile::~CAviFile()
{
    if (m_file != INVALID_HANDLE_VALUE)
        CloseHandle(m_file);
}

HRESULT CAviFile::Fail(HRESULT hr)
{
    if (SUCCEEDED(m_failure))
        m_failure = hr;
    return m_failure;
}

HRESULT CAviFile::Create(LPCWSTR path)
{
    if (m_file != INVALID_HANDLE_VALUE)
        return E_UNEXPECTED;
    // A free name gets a new file, and only a name in use is overwritten:
    // Wine truncates the file of an overwrite even when it has just made it,
    // and a file truncated to nothing is written out to the disk as a whole
    // when it is closed (a tenth of a second for a few seconds of the whole
    // screen, before the stop can end).
    const DWORD attributes = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN;
    m_file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, attributes, nullptr);
    if (m_file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS)
        m_file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, attributes, nullptr);
    if (m_file == INVALID_HANDLE_VALUE)
        return HRESULT_FROM_WIN32(GetLastError());
    m_buffer.reserve(kBufferBytes);
    std::vector<BYTE> header = BuildHeader();
    m_headerBytes = static_cast<DWORD>(header.size());
    HRESULT hr = Append(header.data(), m_headerBytes);
    if (FAILED(hr))
        return Fail(hr);
    m_partStart = 0;
    m_moviStart = m_headerBytes - 12;
    m_partCount = 1;
    return S_OK;
}

std::vector<BYTE> CAviFile::BuildHeader() const
{
    const StreamState* video = nullptr;
    DWORD largest = 0;
    ULONGLONG bytesPerSecond = 0;
    for (const StreamState& s : m_streams)
    {
        if (s.format.video && !video)
            video = &s;
        largest = std::max(largest, s.largest);
        bytesPerSecond += s.format.video ? static_cast<ULONGLONG>(s.largest) * s.rate / std::max<DWORD>(s.scale, 1)
                                         : s.format.avgBytesPerSec;
    }

    Fields f;
    f.Tag("RIFF");
    f.U32(0);
    f.Tag("AVI ");
    size_t hdrl = f.OpenList("hdrl");
    f.Tag("avih");
    f.U32(kMainHeaderBytes);
    f.U32(video ? Clamp32(static_cast<ULONGLONG>(video->scale) * 1000000 / std::max<DWORD>(video->rate, 1)) : 0);
    f.U32(Clamp32(bytesPerSecond));
    f.U32(0);
    f.U32((m_legacyIndex ? kHasIndex : 0) | kInterleaved | kTrustChunkType);
    f.U32(Clamp32(m_firstPartFrames));
    f.U32(0);
    f.U32(static_cast<DWORD>(m_streams.size()));
    f.U32(largest ? largest + 8 : 0);
    f.U32(video ? static_cast<DWORD>(video->format.width) : 0);
    f.U32(video ? static_cast<DWORD>(std::abs(video->format.height)) : 0);
    f.Zeros(16);

    for (const StreamState& s : m_streams)
    {
        size_t strl = f.OpenList("strl");
        f.Tag("strh");
        f.U32(kStreamHeaderBytes);
        f.Tag(s.format.video ? "vids" : "auds");
        f.U32(s.format.video && s.format.compression != BI_RGB ? s.format.compression : 0);
        f.U32(0); // flags
        f.U16(0); // priority
        f.U16(0); // language
        f.U32(0); // initial frames
        f.U32(s.scale);
        f.U32(s.rate);
        f.U32(0); // start
        f.U32(Clamp32(StreamLength(static_cast<int>(&s - m_streams.data()))));
        f.U32(s.largest);
        f.U32(0xFFFFFFFFu); // quality: the default
        f.U32(s.format.video ? 0 : s.format.blockAlign);
        f.U16(0);
        f.U16(0);
        f.U16(static_cast<WORD>(s.format.video ? s.format.width : 0));
        f.U16(static_cast<WORD>(s.format.video ? std::abs(s.format.height) : 0));

        f.Tag("strf");
        f.U32(static_cast<DWORD>(s.format.strf.size()));
        f.Raw(s.format.strf.data(), s.format.strf.size());
        if (s.format.strf.size() & 1)
            f.U8(0);

        f.Tag("indx");
        f.U32(kIndexHeaderBytes + 16 * kSuperIndexEntries);
        f.U16(4);                                  // longs per entry
        f.U8(0);                                   // sub type
        f.U8(0);                                   // an index of indexes
        f.U32(static_cast<DWORD>(s.super.size())); // entries in use
        f.U32(s.chunkId);
        f.Zeros(12);
        for (const SuperEntry& e : s.super)
        {
            f.U64(e.offset);
            f.U32(e.size);
            f.U32(e.duration);
        }
        f.Zeros(16 * (kSuperIndexEntries - s.super.size()));
        f.CloseList(strl);
    }

    size_t odml = f.OpenList("odml");
    f.Tag("dmlh");
    f.U32(kExtendedHeaderBytes);
    f.U32(video ? Clamp32(video->chunks) : 0);
    f.Zeros(kExtendedHeaderBytes - 4);
    f.CloseList(odml);
    f.CloseList(hdrl);

    f.Tag("LIST");
    f.U32(0);
    f.Tag("movi");
    return std::move(f.bytes);
}

ULONGLONG CAviFile::StreamLength(int stream) const
{
    const StreamState& s = m_streams[static_cast<size_t>(stream)];
    if (s.format.video)
        return s.chunks;
    return s.format.blockAlign ? s.bytes / s.format.blockAlign : s.bytes;
}

void CAviFile::StreamRate(int stream, DWORD* rate, DWORD* scale) const
{
    *rate = m_streams[static_cast<size_t>(stream)].rate;
    *scale = m_streams[static_cast<size_t>(stream)].scale;
}

void CAviFile::StateRates(int masterStream)
{
    for (StreamState& s : m_streams)
    {
        ULONGLONG rate, scale;
        if (s.format.video)
        {
            rate = 10000000;
            scale = s.format.frameTime > 0 ? static_cast<ULONGLONG>(s.format.frameTime) : 333333;
        }
        else
        {
            rate = s.format.avgBytesPerSec ? s.format.avgBytesPerSec : 1;
            scale = s.format.blockAlign ? s.format.blockAlign : 1;
        }
        ULONGLONG g = Gcd(rate, scale);
        s.rate = Clamp32(rate / g);
        s.scale = Clamp32(scale / g);
    }
    if (masterStream < 0 || masterStream >= static_cast<int>(m_streams.size()))
        return;
    const StreamState& master = m_streams[static_cast<size_t>(masterStream)];
    ULONGLONG masterLength = StreamLength(masterStream);
    if (!masterLength)
        return;
    double seconds = static_cast<double>(masterLength) * master.scale / master.rate;
    for (size_t i = 0; i < m_streams.size(); i++)
    {
        ULONGLONG length = StreamLength(static_cast<int>(i));
        if (static_cast<int>(i) == masterStream || !length)
            continue;
        // As many digits of the scale as the rate leaves room for.
        double perSecond = static_cast<double>(length) / seconds;
        double scale = std::floor(4294967295.0 / (perSecond + 1.0));
        scale = std::max(1.0, std::min(scale, 10000000.0));
        double rate = std::floor(perSecond * scale + 0.5);
        m_streams[i].scale = static_cast<DWORD>(scale);
        m_streams[i].rate = static_cast<DWORD>(std::max(1.0, std::min(rate, 4294967295.0)));
    }
}

ULONGLONG CAviFile::PartClosingBytes(int extraStream) const
{
    ULONGLONG bytes = 0;
    for (size_t i = 0; i < m_streams.size(); i++)
    {
        size_t n = m_streams[i].partIndex.size() + (static_cast<int>(i) == extraStream ? 1 : 0);
        if (n)
            bytes += 8 + kIndexHeaderBytes + 8 * n;
    }
    if (m_partCount == 1 && m_legacyIndex)
        bytes += 8 + 16 * (m_legacy.size() + 1);
    return bytes;
}

HRESULT CAviFile::StartPart()
{
    m_partStart = m_position;
    Fields f;
    f.Tag("RIFF");
    f.U32(0);
    f.Tag("AVIX");
    f.Tag("LIST");
    f.U32(0);
    f.Tag("movi");
    m_moviStart = m_partStart + 12;
    m_partCount++;
    for (StreamState& s : m_streams)
    {
        s.partIndex.clear();
        s.partUnits = 0;
    }
    return Append(f.bytes.data(), static_cast<DWORD>(f.bytes.size()));
}

HRESULT CAviFile::EndPart()
{
    HRESULT hr = S_OK;
    for (StreamState& s : m_streams)
    {
        if (s.partIndex.empty())
            continue;
        Fields f;
        DWORD n = static_cast<DWORD>(s.partIndex.size());
        f.U32(s.indexId);
        f.U32(kIndexHeaderBytes + 8 * n);
        f.U16(2); // longs per entry
        f.U8(0);  // sub type
        f.U8(1);  // an index of chunks
        f.U32(n);
        f.U32(s.chunkId);
        f.U64(m_moviStart);
        f.U32(0);
        f.bytes.reserve(f.bytes.size() + 8 * n);
        for (const IndexEntry& e : s.partIndex)
        {
            f.U32(e.offset);
            f.U32(e.sizeAndFlag);
        }
        s.super.push_back({m_position, static_cast<DWORD>(f.bytes.size()), Clamp32(s.partUnits)});
        if (SUCCEEDED(hr))
            hr = Append(f.bytes.data(), static_cast<DWORD>(f.bytes.size()));
        s.partIndex.clear();
        s.partUnits = 0;
    }
    Fields size;
    size.U32(static_cast<DWORD>(m_position - m_moviStart - 8));
    if (SUCCEEDED(hr))
        hr = WriteAt(m_moviStart + 4, size.bytes.data(), 4);

    if (m_partCount == 1)
    {
        for (const StreamState& s : m_streams)
        {
            if (s.format.video)
            {
                m_firstPartFrames = s.chunks;
                break;
            }
        }
        if (m_legacyIndex)
        {
            Fields f;
            f.Tag("idx1");
            f.U32(static_cast<DWORD>(16 * m_legacy.size()));
            f.bytes.reserve(f.bytes.size() + 16 * m_legacy.size());
            for (const LegacyEntry& e : m_legacy)
            {
                f.U32(e.id);
                f.U32(e.flags);
                f.U32(e.offset);
                f.U32(e.size);
            }
            if (SUCCEEDED(hr))
                hr = Append(f.bytes.data(), static_cast<DWORD>(f.bytes.size()));
            m_legacy.clear();
            m_legacy.shrink_to_fit();
        }
    }
    Fields riff;
    riff.U32(static_cast<DWORD>(m_position - m_partStart - 8));
    if (SUCCEEDED(hr))
        hr = WriteAt(m_partStart + 4, riff.bytes.data(), 4);
    return hr;
}

HRESULT CAviFile::WriteChunk(int stream, const BYTE* data, DWORD size, bool keyFrame)
{
    if (FAILED(m_failure))
        return m_failure;
    if (m_file == INVALID_HANDLE_VALUE || stream < 0 || stream >= static_cast<int>(m_streams.size()))
        return E_UNEXPECTED;
    StreamState& s = m_streams[static_cast<size_t>(stream)];
    ULONGLONG padded = size + (size & 1);
    ULONGLONG need = 8 + padded;
    if (m_position - m_partStart + need + PartClosingBytes(stream) > m_partLimit)
    {
        // A chunk that no part could hold, or a super index with no room for
        // the next part and the last, ends the recording.
        if (24 + need + 8 + kIndexHeaderBytes + 8 > m_partLimit)
            return Fail(HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE));
        for (const StreamState& other : m_streams)
        {
            if (other.super.size() + 2 > kSuperIndexEntries)
                return Fail(HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE));
        }
        HRESULT hr = EndPart();
        if (SUCCEEDED(hr))
            hr = StartPart();
        if (FAILED(hr))
            return Fail(hr);
    }

    ULONGLONG at = m_position;
    Fields header;
    header.U32(s.chunkId);
    header.U32(size);
    HRESULT hr = Append(header.bytes.data(), 8);
    if (SUCCEEDED(hr) && size)
        hr = Append(data, size);
    if (SUCCEEDED(hr) && (size & 1))
    {
        BYTE pad = 0;
        hr = Append(&pad, 1);
    }
    if (FAILED(hr))
        return Fail(hr);

    s.partIndex.push_back({static_cast<DWORD>(at + 8 - m_moviStart), size | (keyFrame ? 0 : kNotKeyFrame)});
    if (m_partCount == 1 && m_legacyIndex)
        m_legacy.push_back({s.chunkId, keyFrame ? kKeyFrameFlag : 0, static_cast<DWORD>(at - m_moviStart - 8), size});
    s.chunks++;
    s.bytes += size;
    s.largest = std::max(s.largest, size);
    s.partUnits += s.format.video ? 1 : (s.format.blockAlign ? size / s.format.blockAlign : size);
    return S_OK;
}

HRESULT CAviFile::Close(int masterStream)
{
    if (m_file == INVALID_HANDLE_VALUE)
        return FAILED(m_failure) ? m_failure : E_UNEXPECTED;
    // Completed even after a failure: whatever reached the disk stays readable
    // when there is room for the rest.
    HRESULT hr = EndPart();
    StateRates(masterStream);
    std::vector<BYTE> header = BuildHeader();
    // The RIFF and movi sizes of the first part were patched when it ended.
    if (SUCCEEDED(hr))
        hr = WriteAt(12, header.data() + 12, m_headerBytes - 24);
    if (SUCCEEDED(hr))
        hr = Flush();
    if (!CloseHandle(m_file) && SUCCEEDED(hr))
        hr = HRESULT_FROM_WIN32(GetLastError());
    m_file = INVALID_HANDLE_VALUE;
    if (FAILED(m_failure))
        return m_failure;
    return Fail(hr);
}

HRESULT CAviFile::Append(const void* data, DWORD size)
{
    if (size >= kDirectBytes || size > kBufferBytes - m_buffer.size())
    {
        HRESULT hr = Flush();
        if (FAILED(hr))
            return hr;
    }
    if (size >= kDirectBytes)
    {
        const BYTE* from = static_cast<const BYTE*>(data);
        DWORD left = size;
        while (left)
        {
            DWORD done = 0;
            if (!WriteFile(m_file, from, left, &done, nullptr))
                return HRESULT_FROM_WIN32(GetLastError());
            if (!done)
                return HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
            from += done;
            left -= done;
        }
    }
    else
    {
        const BYTE* from = static_cast<const BYTE*>(data);
        m_buffer.insert(m_buffer.end(), from, from + size);
    }
    m_position += size;
    return S_OK;
}

HRESULT CAviFile::Flush()
{
    size_t offset = 0;
    while (offset < m_buffer.size())
    {
        DWORD done = 0;
        if (!WriteFile(m_file, m_buffer.data() + offset, static_cast<DWORD>(m_buffer.size() - offset), &done, nullptr))
            return HRESULT_FROM_WIN32(GetLastError());
        if (!done)
            return HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
        offset += done;
    }
    m_buffer.clear();
    return S_OK;
}

HRESULT CAviFile::WriteAt(ULONGLONG offset, const void* data, DWORD size)
{
    HRESULT hr = Flush();
    if (FAILED(hr))
        return hr;
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(m_file, to, nullptr, FILE_BEGIN))
        return HRESULT_FROM_WIN32(GetLastError());
    DWORD done = 0;
    BOOL ok = WriteFile(m_file, data, size, &done, nullptr);
    DWORD error = GetLastError();
    to.QuadPart = static_cast<LONGLONG>(m_position);
    if (!SetFilePointerEx(m_file, to, nullptr, FILE_BEGIN))
        return HRESULT_FROM_WIN32(GetLastError());
    if (!ok)
        return HRESULT_FROM_WIN32(error);
    return done == size ? S_OK : HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
}
