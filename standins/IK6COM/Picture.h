// The picture the imaging stand-ins work on: pixels in memory, read from and
// written to packed DIBs, converted in depth, mirrored and turned.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ik6 {

// A little-endian 32-bit field of a file's bytes.
inline uint32_t ReadLE32(const uint8_t* p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

struct Picture
{
    int width = 0;
    int height = 0;
    int bitCount = 24;            // depth the picture is written at: 1, 4, 8, 16, 24, 32
    bool hasAlpha = false;        // the alpha of pixels means something
    std::vector<uint32_t> pixels; // 0xAARRGGBB, top row first
    std::vector<RGBQUAD> palette; // depths up to 8
    std::vector<uint8_t> indexes; // depths up to 8: palette index per pixel, top row first

    bool Indexed() const { return bitCount <= 8; }
};

// Reads a packed DIB of any header the platform defines (core, 40, 52, 56, 64,
// 108, 124 bytes), BI_RGB or BI_BITFIELDS, bottom-up or top-down, depth 1, 4,
// 8, 16, 24 or 32, checking every size against the block's size.
bool ReadPackedDib(const void* data, size_t size, Picture& out);
bool ReadDibHandle(HGLOBAL handle, Picture& out);

// The packed DIB bytes of the picture at its bitCount (40-byte header).
std::vector<uint8_t> PackedDibBytes(const Picture& picture);
// The same in a new movable block; null when allocation fails.
HGLOBAL NewDibHandle(const Picture& picture);

// The picture at another depth (see IKConvertColor); false for a depth that
// DIBs do not have.
bool ConvertDepth(const Picture& in, int bitsPerPixel, int threshold, Picture& out);

// Mirrored, then turned counter-clockwise on screen by angle degrees; corners
// filled with background (0x00RRGGBB).
Picture Rotate(const Picture& in, int angle, bool mirrorLeftRight, bool mirrorTopBottom, uint32_t background);

// PCX file bytes of the picture (see IKPcxFileSave).
std::vector<uint8_t> PcxFileBytes(const Picture& picture);

// Writes bytes to path, replacing it; a partial file is removed.
bool WriteWholeFile(const char* path, const void* data, size_t size);

// Luminance 0..255 of 0xRRGGBB.
int Luminance(uint32_t rgb);

} // namespace ik6
