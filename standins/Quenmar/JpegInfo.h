// What a PDF needs to know of a JPEG file to embed it unchanged.
#pragma once

#include <string>

struct JpegInfo
{
    int width = 0;
    int height = 0;
    int components = 0; // 1 grey, 3 colour, 4 CMYK
    bool adobe = false; // an Adobe marker: CMYK data is stored inverted
};

// Reads the frame header of a baseline or progressive JPEG; false when the
// bytes are no JPEG a PDF reader can decode.
bool ReadJpegInfo(const std::string& bytes, JpegInfo& info);
