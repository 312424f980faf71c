// Reads an AVI file back for the writer's tests, from the bytes as the format
// lays them out: RIFF parts, headers, the chunks of every movi list, the legacy
// index and the standard indexes that the stream's super indexes point to.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct AviReadChunk
{
    DWORD id = 0;
    ULONGLONG offset = 0; // of the chunk's header
    DWORD size = 0;
    int part = 0;
};

struct AviReadIndexEntry
{
    ULONGLONG dataOffset = 0; // absolute
    DWORD size = 0;
    bool key = false;
};

struct AviReadStream
{
    DWORD type = 0;
    DWORD handler = 0;
    DWORD scale = 0;
    DWORD rate = 0;
    DWORD length = 0;
    DWORD sampleSize = 0;
    std::vector<BYTE> strf;
    DWORD superEntries = 0;
    std::vector<AviReadIndexEntry> index; // from every standard index, in order
    ULONGLONG indexDuration = 0;          // sum of the super index's durations
};

struct AviReadFile
{
    std::string error; // empty when the file was read whole
    std::vector<BYTE> bytes;
    std::vector<std::string> parts;   // "AVI " then "AVIX" ...
    std::vector<ULONGLONG> partBytes; // with the part's own header
    DWORD microSecPerFrame = 0;
    DWORD flags = 0;
    DWORD totalFrames = 0;
    DWORD width = 0;
    DWORD height = 0;
    DWORD odmlFrames = 0;
    std::vector<AviReadStream> streams;
    std::vector<AviReadChunk> chunks; // data chunks of all movi lists in file order
    ULONGLONG firstMovi = 0;          // offset of the first "movi" tag
    struct Legacy
    {
        DWORD id, flags, offset, size;
    };
    std::vector<Legacy> legacy;
    bool hasLegacy = false;

    // The data chunks of one stream in file order.
    std::vector<AviReadChunk> StreamChunks(int stream) const;
    const BYTE* Data(const AviReadChunk& chunk) const { return bytes.data() + chunk.offset + 8; }
};

AviReadFile ReadAviFile(const std::wstring& path);
DWORD FourCC(const char* text);
// "00db" for stream 0's uncompressed video and so on: the stream of a chunk id.
int ChunkStream(DWORD id);
