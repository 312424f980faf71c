// Memo files and ink records built byte by byte from the format, apart from
// the program's own writer: ink record of 128 bytes (tag 0x0BFF at 0, page at
// 2, colour at 8, style at 14, width at 16, raster operation at 18, point
// bytes at 20, payload size at 24), then the 10-byte points (x, y, state, 0,
// 255) and zero bytes up to the next multiple of 16 above the point bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TestPoint
{
    int16_t x, y, state;
};

struct TestStroke
{
    uint32_t color;
    int16_t style, width, rop;
    std::vector<TestPoint> points;
};

inline void PutLe(std::string& s, size_t at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        s[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// One record and its payload; payloadSize -1 takes the padded size.
inline std::string InkRecordBytes(const TestStroke& stroke, int page = 1, long payloadSize = -1, long pointBytes = -1)
{
    uint32_t n = static_cast<uint32_t>(stroke.points.size()) * 10;
    uint32_t padded = (n / 16 + 1) * 16;
    std::string r(128, '\0');
    PutLe(r, 0, 0x0BFF, 2);
    PutLe(r, 2, page, 2);
    PutLe(r, 8, stroke.color, 4);
    PutLe(r, 14, static_cast<uint16_t>(stroke.style), 2);
    PutLe(r, 16, static_cast<uint16_t>(stroke.width), 2);
    PutLe(r, 18, static_cast<uint16_t>(stroke.rop), 2);
    PutLe(r, 20, pointBytes < 0 ? n : static_cast<uint32_t>(pointBytes), 4);
    PutLe(r, 24, payloadSize < 0 ? padded : static_cast<uint32_t>(payloadSize), 4);
    std::string payload(padded, '\0');
    for (size_t i = 0; i < stroke.points.size(); ++i)
    {
        PutLe(payload, i * 10, static_cast<uint16_t>(stroke.points[i].x), 2);
        PutLe(payload, i * 10 + 2, static_cast<uint16_t>(stroke.points[i].y), 2);
        PutLe(payload, i * 10 + 4, static_cast<uint16_t>(stroke.points[i].state), 2);
        PutLe(payload, i * 10 + 8, 255, 2);
    }
    return r + payload;
}

// A memo file: a head record the reader skips, then the strokes.
inline std::string MemoFileBytes(const std::vector<TestStroke>& strokes)
{
    std::string head(128, '\0');
    PutLe(head, 0, 0x22FF, 2);
    std::string file = head;
    for (const TestStroke& s : strokes)
        file += InkRecordBytes(s);
    return file;
}

// What the edit command hands back: the strokes as kept, each a bare record,
// and the empty open stroke last (0 point bytes, 16 zero bytes) with the
// pen a stroke has before any point: black, solid, 1 wide, copy pen.
inline std::string ClipboardBytes(const std::vector<TestStroke>& kept)
{
    std::string blob;
    for (const TestStroke& s : kept)
        blob += InkRecordBytes(s);
    blob += InkRecordBytes(TestStroke{0, 0, 1, 13, {}});
    return blob;
}
