// Picture files through the imaging library: the thin call wrappers, the
// savers of a packed DIB in each format with their fixed options and depth
// rules, and the test of picture file names.
#pragma once

#include "ImagingLibrary.h"

// Fixed values handed to the savers of SaveDibByType; set once by
// InitPictureSaveOptions when the board is created.
struct PictureSaveOptions
{
    int bitsPerPixel;
    int convert[3]; // IKConvertColor's three values after the depth
    int jpeg[3];    // value, quality, value
    char jpegComment[64];
    int tiff[3]; // compression, value, value
    char tiffText[64];
    int tiffLast;
    int gif[7];
    char gifText[64];
};
extern PictureSaveOptions gPictureSaveOptions;
void InitPictureSaveOptions();

// Saver formats of SaveDibByType.
enum PictureFileType
{
    kPictureBmp = 1,
    kPictureJpeg = 2,
    kPicturePng = 3,
    kPictureTiff = 4,
    kPicturePcx = 5,
    kPictureGif = 6,
};

HGLOBAL CallIKFileLoad(const char* path, int a, int b, const char* s1, const char* s2, const char* s3);
int CallIKFreeMemory(HGLOBAL handle);
// The library's answer: non-zero when it filled the block, 0 when it did not
// or is missing.
int CallIKGetImageType(HGLOBAL handle, ImageInfoBlock* block);
int CallIKFileType(const char* path, int a, ImageInfoBlock* block);

// Each answers non-zero when the file was written; 0 for a null handle, an
// empty path, a missing library or its failure.
int SaveDibAsBmp(HGLOBAL handle, const char* path, BOOL showProgress);
int SaveDibAsJpeg(HGLOBAL handle, const char* path, BOOL showProgress);
int SaveDibAsPng(HGLOBAL handle, const char* path, BOOL showProgress);
int SaveDibAsGif(HGLOBAL handle, const char* path, BOOL showProgress);
int SaveDibByType(HGLOBAL handle, const char* path, BOOL showProgress, int type);

bool IsImageFileName(const char* path);

// Frees a pasted clipboard picture that the library marks as a plain bitmap.
void ReleasePastedDib(HGLOBAL handle);
