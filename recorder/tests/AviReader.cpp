#include "AviReader.h"

#include <cstring>

DWORD FourCC(const char* text)
{
    DWORD v = 0;
    memcpy(&v, text, 4);
    return v;
}

int ChunkStream(DWORD id)
{
    char c0 = static_cast<char>(id & 0xFF), c1 = static_cast<char>((id >> 8) & 0xFF);
    if (c0 < '0' || c0 > '9' || c1 < '0' || c1 > '9')
        return -1;
    return (c0 - '0') * 10 + (c1 - '0');
}

std::vector<AviReadChunk> AviReadFile::StreamChunks(int stream) const
{
    std::vector<AviReadChunk> found;
    for (const AviReadChunk& chunk : chunks)
    {
        if (ChunkStream(chunk.id) == stream)
            found.push_back(chunk);
    }
    return found;
}

namespace {

class Reader
{
public:
    explicit Reader(AviReadFile& file) : f(file) {}

    DWORD U32(ULONGLONG at) const
    {
        DWORD v = 0;
        if (at + 4 <= f.bytes.size())
            memcpy(&v, &f.bytes[at], 4);
        return v;
    }
    WORD U16(ULONGLONG at) const
    {
        WORD v = 0;
        if (at + 2 <= f.bytes.size())
            memcpy(&v, &f.bytes[at], 2);
        return v;
    }
    ULONGLONG U64(ULONGLONG at) const { return U32(at) | static_cast<ULONGLONG>(U32(at + 4)) << 32; }

    bool Fail(const std::string& why)
    {
        if (f.error.empty())
            f.error = why;
        return false;
    }

    bool ReadAll()
    {
        ULONGLONG at = 0;
        int part = 0;
        while (at < f.bytes.size())
        {
            if (at + 12 > f.bytes.size() || U32(at) != FourCC("RIFF"))
                return Fail("no RIFF part at " + std::to_string(at));
            DWORD size = U32(at + 4);
            ULONGLONG end = at + 8 + size;
            if (end > f.bytes.size())
                return Fail("RIFF part " + std::to_string(part) + " runs past the file's end");
            std::string kind(reinterpret_cast<const char*>(&f.bytes[at + 8]), 4);
            if ((part == 0) != (kind == "AVI ") || (part > 0 && kind != "AVIX"))
                return Fail("RIFF part " + std::to_string(part) + " is " + kind);
            f.parts.push_back(kind);
            f.partBytes.push_back(8ull + size);
            if (!ReadList(at + 12, end, part))
                return false;
            at = end + (size & 1);
            part++;
        }
        return !f.parts.empty() || Fail("empty file");
    }

    bool ReadList(ULONGLONG at, ULONGLONG end, int part)
    {
        while (at + 8 <= end)
        {
            DWORD id = U32(at);
            DWORD size = U32(at + 4);
            ULONGLONG next = at + 8 + size + (size & 1);
            if (at + 8 + size > end)
                return Fail("chunk at " + std::to_string(at) + " runs past its list");
            if (id == FourCC("LIST"))
            {
                DWORD kind = U32(at + 8);
                if (kind == FourCC("movi"))
                {
                    if (part == 0)
                        f.firstMovi = at + 8;
                    if (!ReadMovi(at + 12, at + 8 + size, part))
                        return false;
                }
                else if (!ReadList(at + 12, at + 8 + size, part))
                {
                    return false;
                }
            }
            else if (id == FourCC("avih"))
            {
                f.microSecPerFrame = U32(at + 8);
                f.flags = U32(at + 8 + 12);
                f.totalFrames = U32(at + 8 + 16);
                f.width = U32(at + 8 + 32);
                f.height = U32(at + 8 + 36);
            }
            else if (id == FourCC("strh"))
            {
                AviReadStream s;
                s.type = U32(at + 8);
                s.handler = U32(at + 12);
                s.scale = U32(at + 8 + 20);
                s.rate = U32(at + 8 + 24);
                s.length = U32(at + 8 + 32);
                s.sampleSize = U32(at + 8 + 44);
                f.streams.push_back(s);
            }
            else if (id == FourCC("strf") && !f.streams.empty())
            {
                f.streams.back().strf.assign(f.bytes.begin() + static_cast<long>(at + 8),
                                             f.bytes.begin() + static_cast<long>(at + 8 + size));
            }
            else if (id == FourCC("indx") && !f.streams.empty())
            {
                if (!ReadSuperIndex(at + 8, size, f.streams.back()))
                    return false;
            }
            else if (id == FourCC("dmlh"))
            {
                f.odmlFrames = U32(at + 8);
            }
            else if (id == FourCC("idx1"))
            {
                f.hasLegacy = true;
                for (DWORD i = 0; i + 16 <= size; i += 16)
                    f.legacy.push_back({U32(at + 8 + i), U32(at + 12 + i), U32(at + 16 + i), U32(at + 20 + i)});
            }
            at = next;
        }
        return true;
    }

    bool ReadMovi(ULONGLONG at, ULONGLONG end, int part)
    {
        while (at + 8 <= end)
        {
            DWORD id = U32(at);
            DWORD size = U32(at + 4);
            if (at + 8 + size > end)
                return Fail("movi chunk at " + std::to_string(at) + " runs past its list");
            if (id == FourCC("LIST"))
            {
                if (!ReadMovi(at + 12, at + 8 + size, part))
                    return false;
            }
            else if ((id & 0xFFFF) != (FourCC("ix00") & 0xFFFF))
            {
                if (ChunkStream(id) < 0)
                    return Fail("movi holds a chunk of no stream at " + std::to_string(at));
                f.chunks.push_back({id, at, size, part});
            }
            at += 8 + size + (size & 1);
        }
        return true;
    }

    bool ReadSuperIndex(ULONGLONG at, DWORD size, AviReadStream& s)
    {
        if (size < 24 || U16(at) != 4 || f.bytes[at + 3] != 0)
            return Fail("the super index's header is not one");
        s.superEntries = U32(at + 4);
        if (24 + 16ull * s.superEntries > size)
            return Fail("the super index claims more entries than it holds");
        for (DWORD i = 0; i < s.superEntries; i++)
        {
            ULONGLONG entry = at + 24 + 16ull * i;
            ULONGLONG offset = U64(entry);
            DWORD bytes = U32(entry + 8);
            s.indexDuration += U32(entry + 12);
            if (offset + bytes > f.bytes.size() || bytes < 32)
                return Fail("a super index entry points outside the file");
            DWORD id = U32(offset);
            if ((id & 0xFFFF) != (FourCC("ix00") & 0xFFFF) || U32(offset + 4) + 8 != bytes)
                return Fail("a super index entry points to no standard index");
            ULONGLONG ix = offset + 8;
            if (U16(ix) != 2 || f.bytes[ix + 3] != 1)
                return Fail("a standard index's header is not one");
            DWORD count = U32(ix + 4);
            ULONGLONG base = U64(ix + 12);
            if (24 + 8ull * count + 8 != bytes)
                return Fail("a standard index's entry count does not fit its size");
            for (DWORD n = 0; n < count; n++)
            {
                DWORD rel = U32(ix + 24 + 8ull * n);
                DWORD sz = U32(ix + 28 + 8ull * n);
                s.index.push_back({base + rel, sz & 0x7FFFFFFF, (sz & 0x80000000) == 0});
            }
        }
        return true;
    }

private:
    AviReadFile& f;
};

} // namespace

AviReadFile ReadAviFile(const std::wstring& path)
{
    AviReadFile file;
    HANDLE h =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
    {
        file.error = "cannot open the file";
        return file;
    }
    LARGE_INTEGER size = {};
    GetFileSizeEx(h, &size);
    file.bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD done = 0;
    bool ok =
        file.bytes.empty() || (ReadFile(h, file.bytes.data(), static_cast<DWORD>(file.bytes.size()), &done, nullptr) &&
                               done == file.bytes.size());
    CloseHandle(h);
    if (!ok)
    {
        file.error = "cannot read the file";
        return file;
    }
    Reader(file).ReadAll();
    return file;
}
