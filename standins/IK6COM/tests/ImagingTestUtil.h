// Packed DIBs built byte by byte for the imaging tests, and the imaging
// libraries loaded by name from the program folder as the program loads them.
#pragma once

#include "IK6Imaging.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ik6test {

// A packed DIB with the given header size (12, 40, 108 or 124), depth,
// compression and colour table, the rows given top row first as 0xRRGGBB
// (or palette indexes for depths up to 8).
struct DibSpec
{
    uint32_t headerSize = 40;
    int width = 0;
    int height = 0; // negative: top-down
    int bits = 24;
    uint32_t compression = BI_RGB;
    uint32_t masks[4] = {0, 0, 0, 0}; // BI_BITFIELDS (a 40-byte header puts three after it)
    std::vector<uint32_t> palette;    // 0xRRGGBB
    uint32_t colorsUsed = 0;
    std::vector<uint32_t> pixels; // top row first
    uint32_t alphaByte = 0;       // fourth byte of BI_RGB 32-bit pixels
};

inline void Put(std::vector<uint8_t>& v, size_t at, uint32_t x, int n)
{
    for (int i = 0; i < n; ++i)
        v[at + i] = (uint8_t)(x >> (8 * i));
}

inline std::vector<uint8_t> BuildDib(const DibSpec& s)
{
    const bool core = s.headerSize == 12;
    const int h = s.height < 0 ? -s.height : s.height;
    const size_t stride = (((size_t)s.width * s.bits + 31) / 32) * 4;
    size_t table = s.palette.size() * (core ? 3 : 4);
    if (!core && s.headerSize == 40 && s.compression == BI_BITFIELDS)
        table += 12;
    std::vector<uint8_t> out(s.headerSize + table + stride * h, 0);
    Put(out, 0, s.headerSize, 4);
    if (core)
    {
        Put(out, 4, (uint32_t)s.width, 2);
        Put(out, 6, (uint32_t)s.height, 2);
        Put(out, 8, 1, 2);
        Put(out, 10, (uint32_t)s.bits, 2);
    }
    else
    {
        Put(out, 4, (uint32_t)s.width, 4);
        Put(out, 8, (uint32_t)s.height, 4);
        Put(out, 12, 1, 2);
        Put(out, 14, (uint32_t)s.bits, 2);
        Put(out, 16, s.compression, 4);
        Put(out, 32, s.colorsUsed, 4);
        if (s.compression == BI_BITFIELDS)
            for (int i = 0; i < (s.headerSize >= 56 ? 4 : 3); ++i)
                Put(out, 40 + 4 * i, s.masks[i], 4);
    }
    size_t at = s.headerSize + (!core && s.headerSize == 40 && s.compression == BI_BITFIELDS ? 12 : 0);
    for (uint32_t c : s.palette)
    {
        out[at] = (uint8_t)c;
        out[at + 1] = (uint8_t)(c >> 8);
        out[at + 2] = (uint8_t)(c >> 16);
        at += core ? 3 : 4;
    }
    const size_t bitsAt = s.headerSize + table;
    for (int y = 0; y < h; ++y)
    {
        const size_t row = bitsAt + stride * (size_t)(s.height < 0 ? y : h - 1 - y);
        for (int x = 0; x < s.width; ++x)
        {
            uint32_t v = s.pixels[(size_t)y * s.width + x];
            switch (s.bits)
            {
            case 1:
                if (v & 1)
                    out[row + x / 8] |= (uint8_t)(0x80 >> (x % 8));
                break;
            case 4:
                out[row + x / 2] |= (uint8_t)((v & 15) << (x % 2 ? 0 : 4));
                break;
            case 8:
                out[row + x] = (uint8_t)v;
                break;
            case 16:
                Put(out, row + 2 * x, v, 2);
                break;
            case 24:
                Put(out, row + 3 * x, v, 3);
                break;
            default:
                if (s.compression == BI_BITFIELDS)
                    Put(out, row + 4 * x, v, 4);
                else
                    Put(out, row + 4 * x, (v & 0xFFFFFF) | (s.alphaByte << 24), 4);
                break;
            }
        }
    }
    return out;
}

inline HGLOBAL ToHandle(const std::vector<uint8_t>& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

inline std::vector<uint8_t> FromHandle(HGLOBAL h)
{
    std::vector<uint8_t> v(GlobalSize(h));
    std::memcpy(v.data(), GlobalLock(h), v.size());
    GlobalUnlock(h);
    return v;
}

inline uint32_t Get(const std::vector<uint8_t>& v, size_t at, int n)
{
    uint32_t x = 0;
    for (int i = 0; i < n; ++i)
        x |= (uint32_t)v[at + i] << (8 * i);
    return x;
}

// Pixel (x, y), top row first, of a 24-bit packed DIB with a 40-byte header
// and no colour table (what IKConvertColor(..., 24, ...) makes), as 0xRRGGBB.
inline uint32_t Pixel24(const std::vector<uint8_t>& dib, int x, int y)
{
    const int w = (int)Get(dib, 4, 4), h = (int)Get(dib, 8, 4);
    const size_t stride = (((size_t)w * 24 + 31) / 32) * 4;
    return Get(dib, 40 + stride * (size_t)(h - 1 - y) + 3 * x, 3);
}

} // namespace ik6test
