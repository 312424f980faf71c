// A JPEG picture read at an eighth of its width and height from the average
// of each 8 x 8 block alone (the block's DC coefficient): no inverse
// transform and no full-size pixels, so a thumbnail costs little more than
// reading the entropy-coded data once. Baseline, extended and progressive
// Huffman JPEGs of 8-bit samples with one (grey) or three (YCbCr, or RGB by
// the Adobe marker) components are read; anything else answers false and is
// left to a full decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct JpegEighth
{
    int width = 0; // the picture's width / 8, rounded up
    int height = 0;
    int fullWidth = 0; // the picture's own size, from its frame header
    int fullHeight = 0;
    std::vector<uint32_t> pixels; // 0xFFRRGGBB, width x height, top row first
};

// out is left empty when the bytes are not a JPEG this reader takes, or
// their entropy-coded data ends before every block was read.
bool DecodeJpegEighth(const void* bytes, size_t size, JpegEighth* out);

// The file read whole and passed by the picture check before it is decoded.
bool LoadJpegEighth(const char* path, JpegEighth* out);
