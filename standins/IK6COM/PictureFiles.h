// Picture files for the imaging stand-ins: GDI+ decodes every format and
// encodes JPEG, PNG, TIFF and GIF; BMP and PCX are written by our own code.
#pragma once

#include "IK6Imaging.h"
#include "Picture.h"

namespace ik6 {

// The type code by the file's first bytes (IK_TYPE_UNKNOWN when none fits).
uint16_t SniffFileType(const char* path);

// Decodes the file (first frame); *fileBits gets the depth the file stores.
bool LoadPictureFile(const char* path, Picture& out, int* fileBits);

// Fills info for a file that LoadPictureFile can read.
bool QueryPictureFile(const char* path, IKImageInfo& info);

enum class Format
{
    Bmp,
    Jpeg,
    Png,
    Tiff,
    Gif,
    Pcx
};
struct SaveOptions
{
    int jpegQuality = 75;
    int tiffCompression = IK_TIFF_LZW;
};

// Writes the picture as it stands (the caller chose the depth). BMP and PCX
// take any depth; JPEG writes 24 bits; GIF wants an indexed picture.
bool SavePictureFile(const Picture& picture, const char* path, Format format, const SaveOptions& options);

} // namespace ik6
