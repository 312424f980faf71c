// The AVI file the recorder's writer filter produces: the headers, the chunks
// in the order they are handed in, the legacy index of the first RIFF part and
// the extended index (one standard index per stream and part, found through a
// super index in each stream's header), so that files longer than one RIFF part
// stay readable. Headers are written as placeholders when the file is opened
// and completed, with the final lengths and rates, when it is closed.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct AviStreamFormat
{
    bool video = false;
    std::vector<BYTE> strf; // BITMAPINFOHEADER (with masks or palette) or WAVEFORMATEX
    // Video
    LONG width = 0;
    LONG height = 0;
    DWORD compression = 0;  // biCompression: BI_RGB or a FOURCC
    LONGLONG frameTime = 0; // 100-ns units per frame
    // Sound
    WORD blockAlign = 0;
    DWORD avgBytesPerSec = 0;
};

class CAviFile
{
public:
    static const ULONGLONG kDefaultPartLimit = 1ull << 30;
    // Standard indexes a stream's super index can point to: one per RIFF part
    // and stream, so 2 TB of 1 GB parts.
    static const DWORD kSuperIndexEntries = 2048;
    // The write buffer: small pieces (headers, sound, indexes) gather in it;
    // pieces of 64 KB and more go from the caller's memory straight to the file.
    static const DWORD kBufferBytes = 1 << 20;

    CAviFile(const std::vector<AviStreamFormat>& streams, ULONGLONG partLimit, bool legacyIndex);
    ~CAviFile();
    CAviFile(const CAviFile&) = delete;
    CAviFile& operator=(const CAviFile&) = delete;

    // Creates (or truncates) the file and puts the header placeholder first.
    HRESULT Create(LPCWSTR path);
    // Appends one chunk of a stream; size 0 is an empty video frame (a
    // repeat of the one before). After a failure nothing more is written and
    // every call answers the first failure.
    HRESULT WriteChunk(int stream, const BYTE* data, DWORD size, bool keyFrame);
    // Ends the last part, writes the indexes and the final headers and closes
    // the file. masterStream (or -1) is the stream whose own length sets the
    // recording's duration: the other streams' rates are stated so that they
    // end with it.
    HRESULT Close(int masterStream);
    bool IsOpen() const { return m_file != INVALID_HANDLE_VALUE; }
    HRESULT Failure() const { return m_failure; }

    // A stream's length in its own units: frames (video) or blocks (sound).
    ULONGLONG StreamLength(int stream) const;
    // The rate a stream's header states, as rate / scale units a second.
    void StreamRate(int stream, DWORD* rate, DWORD* scale) const;
    int PartCount() const { return m_partCount; }

private:
    struct IndexEntry
    {
        DWORD offset; // of the chunk's data from the part's movi list
        DWORD sizeAndFlag;
    };
    struct SuperEntry
    {
        ULONGLONG offset;
        DWORD size;
        DWORD duration;
    };
    struct LegacyEntry
    {
        DWORD id;
        DWORD flags;
        DWORD offset;
        DWORD size;
    };
    struct StreamState
    {
        AviStreamFormat format;
        DWORD chunkId = 0;
        DWORD indexId = 0;
        ULONGLONG chunks = 0;
        ULONGLONG bytes = 0;
        DWORD largest = 0;
        DWORD rate = 1;
        DWORD scale = 1;
        std::vector<IndexEntry> partIndex;
        ULONGLONG partUnits = 0; // frames or blocks in the part's index
        std::vector<SuperEntry> super;
    };

    std::vector<BYTE> BuildHeader() const;
    HRESULT StartPart();
    HRESULT EndPart();
    ULONGLONG PartClosingBytes(int extraStream) const;
    void StateRates(int masterStream);

    HRESULT Append(const void* data, DWORD size);
    HRESULT Flush();
    HRESULT WriteAt(ULONGLONG offset, const void* data, DWORD size);
    HRESULT Fail(HRESULT hr);

    std::vector<StreamState> m_streams;
    ULONGLONG m_partLimit;
    bool m_legacyIndex;
    HANDLE m_file = INVALID_HANDLE_VALUE;
    HRESULT m_failure = S_OK;
    std::vector<BYTE> m_buffer;
    ULONGLONG m_position = 0; // end of what was appended, buffered or not
    DWORD m_headerBytes = 0;
    ULONGLONG m_partStart = 0;
    ULONGLONG m_moviStart = 0; // the part's "LIST" of its movi list
    int m_partCount = 0;
    std::vector<LegacyEntry> m_legacy;
    ULONGLONG m_firstPartFrames = 0;
    ULONGLONG m_firstPartBytes = 0;
};
