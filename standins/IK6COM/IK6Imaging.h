// The imaging libraries IK6COM.DLL, IK6FILE.DLL, IK6EFFECT.DLL and
// IK6PRINT.DLL as the main program calls them, done over GDI+ (and our own
// BMP and PCX writers). Only the entry points the program calls are exported;
// IK6PRINT.DLL exports none, it is loaded and freed.
//
// Pictures travel as packed DIBs in movable global memory ("handles"): a
// 40-byte BITMAPINFOHEADER, the colour table and the bits, bottom-up. Depths
// 1, 4 and 8 carry a palette; 16 bits are 5-6-5 (BI_BITFIELDS with the three
// masks after the header); 24 and 32 bits are BI_RGB without masks. Handles
// made here are freed with IKFreeMemory (GlobalFree). Handles passed in may
// carry any header the platform defines (core, 40, 108, 124 bytes; BI_RGB or
// BI_BITFIELDS).
//
// Texts are ANSI paths and captions; captions are accepted and not shown.
// Every export appends a line to the stand-in call log and honours
// VX_STANDIN_ANSWER_<Export> (see StandinLog.h); for an export that answers a
// handle only the forced answer 0 (a failure) makes sense.
#pragma once

#include "StandinApi.h"

#include <cstdint>

// ---- Image information block ----------------------------------------------
// Filled by IKGetImageType and IKFileType; bytes not listed are 0.
#pragma pack(push, 1)
struct IKImageInfo
{
    uint16_t bitsPerPixel; // 0: the picture's depth (1, 4, 8, 16, 24, 32, ...)
    uint16_t reserved1;    // 2
    int32_t width;         // 4: pixels
    int32_t height;        // 8: pixels, always positive
    uint8_t reserved2[24]; // 12
    uint16_t typeCode;     // 36: one of IKImageType below
    uint16_t reserved3;    // 38
};
#pragma pack(pop)
static_assert(sizeof(IKImageInfo) == 40, "the information block is 40 bytes");

// File-type codes at offset 36. A packed DIB in memory reports IK_TYPE_BMP.
// Codes up to 3 are bitmaps that the program re-encodes (as PNG) when it keeps
// them; above 3 a file is worth keeping in its own encoding. 6, 7 and 14 are
// the vector pictures (the picture-stamp browser leaves them out).
enum IKImageType : uint16_t
{
    IK_TYPE_UNKNOWN = 0,
    IK_TYPE_BMP = 1,
    IK_TYPE_ICO = 2,
    IK_TYPE_JPEG = 4,
    IK_TYPE_PNG = 5,
    IK_TYPE_WMF = 6,
    IK_TYPE_EMF = 7,
    IK_TYPE_GIF = 8,
    IK_TYPE_TIFF = 9,
    IK_TYPE_PCX = 10,     // written (IKPcxFileSave), not read
    IK_TYPE_EMFPLUS = 14, // an EMF carrying GDI+ records
};

// The picture a rotation works on.
struct IKImageRef
{
    HGLOBAL image;
    int reserved; // 0
};

// ---- IK6COM.DLL -----------------------------------------------------------
// Frees a handle; 1 done, 0 for a null handle.
VX_STANDIN_EXPORT int VX_STANDIN_API IKFreeMemory(HGLOBAL image);
// Fills info from a packed DIB; 1 done, 0 for a null handle or an unreadable DIB.
VX_STANDIN_EXPORT int VX_STANDIN_API IKGetImageType(HGLOBAL image, IKImageInfo* info);
// The CF_DIB picture on the clipboard (opened with owner) as a new handle at
// its own depth, 0 when there is none. The four values are reserved (0).
VX_STANDIN_EXPORT HGLOBAL VX_STANDIN_API IKGetFromClipBrd(HWND owner, int reserved1, int reserved2, int reserved3,
                                                          int reserved4);

// ---- IK6FILE.DLL ----------------------------------------------------------
// Decodes a BMP, JPEG, PNG, GIF (first frame), TIFF (first page), ICO, WMF or
// EMF file into a new handle: indexed pictures keep their depth and palette,
// pictures with transparency become 32 bits, the rest 24 bits; metafiles are
// drawn on white at their own size. 0 when the file cannot be decoded. The
// four values and three texts are reserved (0, empty).
VX_STANDIN_EXPORT HGLOBAL VX_STANDIN_API IKFileLoad(const char* path, int reserved1, int reserved2, int reserved3,
                                                    int reserved4, const char* reserved5, const char* reserved6,
                                                    const char* reserved7);
// Fills info from a file without keeping it; 1 done, 0 when the file is not a
// picture that IKFileLoad reads. reserved is 0.
VX_STANDIN_EXPORT int VX_STANDIN_API IKFileType(const char* path, int reserved, IKImageInfo* info);

// The savers answer 1 when the file was written and 0 otherwise (null handle,
// empty path, unreadable DIB, the file not written; a partial file is removed).
// progressFlag1/2 and the captions are accepted for the progress window that
// this library does not show.
//
// BMP: the picture at its own depth (a 40-byte header; 16 bits as 5-6-5).
VX_STANDIN_EXPORT int VX_STANDIN_API IKBmpFileSave(const char* path, HGLOBAL image, int reserved, int progressFlag1,
                                                   const char* caption1, int progressFlag2, const char* caption2);
// JPEG, 24 bits, quality 1 to 100 (0 or out of range: 75). comment is reserved.
VX_STANDIN_EXPORT int VX_STANDIN_API IKJpegFileSave(const char* path, HGLOBAL image, int reserved1, int quality,
                                                    int reserved2, const char* comment, int progressFlag1,
                                                    const char* caption1, int progressFlag2, const char* caption2);
// PNG at the picture's depth (16 bits are written as 24). The five values and
// the text are reserved (0, empty).
VX_STANDIN_EXPORT int VX_STANDIN_API IKPngFileSave(const char* path, HGLOBAL image, int reserved1, int reserved2,
                                                   int reserved3, int reserved4, int reserved5, const char* reserved6,
                                                   int progressFlag1, const char* caption1, int progressFlag2,
                                                   const char* caption2);
// TIFF. compression: 0 LZW, 1 to 4 the bilevel codings (1 run length,
// 2 and 3 CCITT group 3, 4 CCITT group 4; the picture is made 1 bit first),
// 5 none. The other values and the text are reserved (0, empty, 1).
enum
{
    IK_TIFF_LZW = 0,
    IK_TIFF_RLE = 1,
    IK_TIFF_CCITT3 = 2,
    IK_TIFF_CCITT3_2D = 3,
    IK_TIFF_CCITT4 = 4,
    IK_TIFF_NONE = 5
};
VX_STANDIN_EXPORT int VX_STANDIN_API IKTiffFileSave(const char* path, HGLOBAL image, int compression, int reserved1,
                                                    int reserved2, const char* reserved3, int reserved4,
                                                    int progressFlag1, const char* caption1, int progressFlag2,
                                                    const char* caption2);
// PCX (version 5, run-length coded): 4 bits as four planes with the header
// palette, 1 and 8 bits as one 8-bit plane with the 256-colour palette at the
// end (readers disagree on the colours of one-plane 1-bit files), deeper
// pictures as three 8-bit planes.
VX_STANDIN_EXPORT int VX_STANDIN_API IKPcxFileSave(const char* path, HGLOBAL image, int progressFlag1,
                                                   const char* caption1, int progressFlag2, const char* caption2);
// GIF, always indexed: a picture deeper than 8 bits is reduced to 8 first.
// The eight values are reserved (the program passes 0, 0, 255, 255, 255, 0, 0, "").
VX_STANDIN_EXPORT int VX_STANDIN_API IKGifFileSave(const char* path, HGLOBAL image, int reserved1, int reserved2,
                                                   int reserved3, int reserved4, int reserved5, int reserved6,
                                                   int reserved7, const char* reserved8, int progressFlag1,
                                                   const char* caption1, int progressFlag2, const char* caption2);

// ---- IK6EFFECT.DLL --------------------------------------------------------
// A new handle holding the picture at bitsPerPixel (1, 4, 8, 16, 24 or 32);
// 0 for another depth or an unreadable DIB. To 16 bits the colours are cut to
// 5-6-5; to 4 and 8 bits a picture of few enough colours keeps them exactly,
// others are mapped to the nearest of a fixed palette (16 VGA colours; 6 x 7 x 6
// levels); to 1 bit a pixel whose luminance (0 to 255) is above threshold is
// white, else black. A picture is never raised in colour: 16 to 24 bits keeps
// the 5-6-5 colours. The other values are reserved (0).
VX_STANDIN_EXPORT HGLOBAL VX_STANDIN_API IKConvertColor(HGLOBAL image, int bitsPerPixel, int reserved1, int reserved2,
                                                        int threshold, int reserved3, int reserved4, int reserved5,
                                                        int reserved6);
// A new handle holding the picture mirrored (left-right and/or top-bottom,
// flags 1) and then turned by angle degrees counter-clockwise on screen, at
// 24 bits (32 when it has transparency). Quarter turns move pixels exactly;
// other angles enlarge the picture to the turned bounds, fill the corners
// with the colour (red, green, blue) and sample bilinearly. 0 for a null
// reference or an unreadable DIB. The other values and texts are reserved.
VX_STANDIN_EXPORT HGLOBAL VX_STANDIN_API IKRotation(const IKImageRef* source, int angle, int mirrorLeftRight,
                                                    int mirrorTopBottom, int reserved1, int red, int green, int blue,
                                                    int reserved2, int reserved3, const char* reserved4,
                                                    const char* reserved5, const char* reserved6);
