// The imaging library: four DLLs loaded by name from the program folder at
// start-up, every entry point bound into a program-wide pointer that stays
// null when its library or the entry point is missing. Callers test their
// pointer before calling.
#pragma once

#include <windows.h>

#include <cstdint>

// Image information block that IKGetImageType and IKFileType fill.
#pragma pack(push, 1)
struct ImageInfoBlock
{
    uint16_t bitsPerPixel; // 0
    uint16_t reserved1;
    int32_t width;  // 4
    int32_t height; // 8
    uint8_t reserved2[24];
    uint16_t typeCode; // 36: the library's file-type code
    uint16_t reserved3;
};
#pragma pack(pop)
static_assert(sizeof(ImageInfoBlock) == 40, "the information block is 40 bytes");

// The library's file-type codes that the program decides on.
enum : uint16_t
{
    kImageTypeBitmap = 1,            // a DIB in memory or a .bmp file
    kImageTypeKeepEncodingAbove = 3, // files above this keep their own encoding
    kImageTypeWmf = 6,
    kImageTypeEmf = 7,
    kImageTypeEmfPlus = 14,
};

// The picture an IKRotation call turns.
struct ImageRef
{
    HGLOBAL image;
    int reserved;
};

// Entry points the program calls, with their arguments; the others are bound
// by name only.
typedef int(WINAPI* PFN_IKFreeMemory)(HGLOBAL);
typedef int(WINAPI* PFN_IKGetImageType)(HGLOBAL, ImageInfoBlock*);
typedef HGLOBAL(WINAPI* PFN_IKGetFromClipBrd)(HWND, int, int, int, int);
typedef HGLOBAL(WINAPI* PFN_IKFileLoad)(const char*, int, int, int, int, const char*, const char*, const char*);
typedef int(WINAPI* PFN_IKFileType)(const char*, int, ImageInfoBlock*);
typedef int(WINAPI* PFN_IKBmpFileSave)(const char*, HGLOBAL, int, int, const char*, int, const char*);
typedef int(WINAPI* PFN_IKJpegFileSave)(const char*, HGLOBAL, int, int, int, const char*, int, const char*, int,
                                        const char*);
typedef int(WINAPI* PFN_IKPngFileSave)(const char*, HGLOBAL, int, int, int, int, int, const char*, int, const char*,
                                       int, const char*);
typedef int(WINAPI* PFN_IKTiffFileSave)(const char*, HGLOBAL, int, int, int, const char*, int, int, const char*, int,
                                        const char*);
typedef int(WINAPI* PFN_IKPcxFileSave)(const char*, HGLOBAL, int, const char*, int, const char*);
typedef int(WINAPI* PFN_IKGifFileSave)(const char*, HGLOBAL, int, int, int, int, int, int, int, const char*, int,
                                       const char*, int, const char*);
typedef HGLOBAL(WINAPI* PFN_IKConvertColor)(HGLOBAL, int, int, int, int, int, int, int, int);
typedef HGLOBAL(WINAPI* PFN_IKRotation)(const ImageRef*, int, int, int, int, int, int, int, int, int, const char*,
                                        const char*, const char*);

// X(name, pointer type) for every entry point of each library, in binding order.
#define VX_IK6COM_ENTRIES(X)                                                                                           \
    X(IKUseLZW, FARPROC)                                                                                               \
    X(IKGetMemorySize, FARPROC)                                                                                        \
    X(IKFreeMemory, PFN_IKFreeMemory) X(IKGetImageType, PFN_IKGetImageType) X(IKGetSystemPalette, FARPROC)             \
        X(IKSetDpi, FARPROC) X(IKGetDpi, FARPROC) X(IKGetErrorStatus, FARPROC) X(IKGetPalette, FARPROC)                \
            X(IKSetPalette, FARPROC) X(IKDibFromBitmap, FARPROC) X(IKBitmapFromDib, FARPROC)                           \
                X(IKDeleteBitmapObject, FARPROC) X(IKGetOneBitPalCount, FARPROC)                                       \
                    X(IKGetFromClipBrd, PFN_IKGetFromClipBrd) X(IKSetToClipBrd, FARPROC) X(IKClearClipBrd, FARPROC)    \
                        X(IKIsClipBrdData, FARPROC) X(IKCopyImage, FARPROC) X(IKCreateImage, FARPROC)                  \
                            X(IKCreateVectImage, FARPROC) X(IKDrawVectObject, FARPROC) X(IKVectToDib, FARPROC)

#define VX_IK6FILE_ENTRIES(X)                                                                                          \
    X(IKOpenFileDlg, FARPROC)                                                                                          \
    X(IKSaveFileDlg, FARPROC)                                                                                          \
    X(IKSaveFileDlgEx, FARPROC) X(IKFileType, PFN_IKFileType) X(IKFileLoad, PFN_IKFileLoad) X(IKBmpFileLoad, FARPROC)  \
        X(IKBmpFileSave, PFN_IKBmpFileSave) X(IKJpegFileLoad, FARPROC) X(IKJpegFileSave, PFN_IKJpegFileSave)           \
            X(IKGifFileLoad, FARPROC) X(IKGifFileSave, PFN_IKGifFileSave) X(IKTiffFileLoad, FARPROC)                   \
                X(IKTiffFileSave, PFN_IKTiffFileSave) X(IKPngFileLoad, FARPROC) X(IKPngFileSave, PFN_IKPngFileSave)    \
                    X(IKFpxFileLoad, FARPROC) X(IKFpxFileSave, FARPROC) X(IKPcxFileLoad, FARPROC)                      \
                        X(IKPcxFileSave, PFN_IKPcxFileSave) X(IKWmfFileLoad, FARPROC) X(IKWmfFileSave, FARPROC)        \
                            X(IKEmfFileLoad, FARPROC) X(IKEmfFileSave, FARPROC) X(IKDxfFileLoad, FARPROC)              \
                                X(IKDxfFileSave, FARPROC) X(IKFTPGetFile, FARPROC) X(IKFTPPutFile, FARPROC)            \
                                    X(IKFTPDeleteFile, FARPROC) X(IKFTPRenameFile, FARPROC) X(IKHTTPGetFile, FARPROC)  \
                                        X(IKHTTPPutFile, FARPROC)

#define VX_IK6PRINT_ENTRIES(X)                                                                                         \
    X(IKImageOut, FARPROC)                                                                                             \
    X(IKImageOutToHwnd, FARPROC)                                                                                       \
    X(IKSetPixel, FARPROC) X(IKGetPixel, FARPROC) X(IKPaint, FARPROC) X(IKLine, FARPROC) X(IKRectangle, FARPROC)       \
        X(IKEllipse, FARPROC) X(IKPolygon, FARPROC) X(IKPolyline, FARPROC) X(IKArc, FARPROC) X(IKPie, FARPROC)         \
            X(IKChord, FARPROC) X(IKRoundRect, FARPROC) X(IKFillRect, FARPROC) X(IKDrawText, FARPROC)                  \
                X(IKTextOut, FARPROC) X(IKGetTextExtent, FARPROC) X(IKGetImageFromHdc, FARPROC)                        \
                    X(IKPreviewInit, FARPROC) X(IKSetPrint, FARPROC) X(IKPrintStartDoc, FARPROC)                       \
                        X(IKPrintStartPage, FARPROC) X(IKPrintEndPage, FARPROC) X(IKPrintEndDoc, FARPROC)              \
                            X(IKGetPaperSize, FARPROC) X(IKPrintDlg, FARPROC) X(IKPrintCreateDC, FARPROC)              \
                                X(IKPrintDeleteDC, FARPROC) X(IKGetDevModeHandle, FARPROC)                             \
                                    X(IKReleaseDevModeHandle, FARPROC) X(IKEnumPrinters, FARPROC)                      \
                                        X(IKGetPrinterPort, FARPROC) X(IKGetDevModeInfo, FARPROC)                      \
                                            X(IKSetDevModeInfo, FARPROC)

#define VX_IK6EFFECT_ENTRIES(X)                                                                                        \
    X(IKAntiAlias, FARPROC)                                                                                            \
    X(IKCustomFilter, FARPROC)                                                                                         \
    X(IKEmboss, FARPROC) X(IKMosaic, FARPROC) X(IKOutline, FARPROC) X(IKRemoveNoise, FARPROC) X(IKBlur, FARPROC)       \
        X(IKSharp, FARPROC) X(IKChroma, FARPROC) X(IKConvertColor, PFN_IKConvertColor) X(IKRGBLevel, FARPROC)          \
            X(IKRGBGamma, FARPROC) X(IKRGBSpline, FARPROC) X(IKRGBRev, FARPROC) X(IKSetGray, FARPROC)                  \
                X(IKYCCLevel, FARPROC) X(IKYCCGamma, FARPROC) X(IKYCCSpline, FARPROC) X(IKYCCRev, FARPROC)             \
                    X(IKSetSecretImage, FARPROC) X(IKCheckSecretImage, FARPROC) X(IKAffine, FARPROC)                   \
                        X(IKPanorama, FARPROC) X(IKSelectImage, FARPROC) X(IKAutoSelectImage, FARPROC)                 \
                            X(IKResize, FARPROC) X(IKRotation, PFN_IKRotation) X(IKSelectImageEx, FARPROC)             \
                                X(IKAutoSelectImageEx, FARPROC) X(IKResizeEx, FARPROC) X(IKRotationEx, FARPROC)        \
                                    X(IKPasteImage, FARPROC) X(IKLayer, FARPROC) X(IKRipple, FARPROC)                  \
                                        X(IKWhirlPinch, FARPROC) X(IKWaves, FARPROC) X(IKOilPaint, FARPROC)            \
                                            X(IKCanvas, FARPROC) X(IKLens, FARPROC) X(IKMotionBlur, FARPROC)           \
                                                X(IKGlassTile, FARPROC) X(IKStartDibAccess, FARPROC)                   \
                                                    X(IKEndDibAccess, FARPROC) X(IKGetDibPixel, FARPROC)               \
                                                        X(IKSetDibPixel, FARPROC) X(IKUnifyColor, FARPROC)

#define VX_DECLARE_IK_POINTER(name, type) extern type lpfn##name;
VX_IK6COM_ENTRIES(VX_DECLARE_IK_POINTER)
VX_IK6FILE_ENTRIES(VX_DECLARE_IK_POINTER)
VX_IK6PRINT_ENTRIES(VX_DECLARE_IK_POINTER)
VX_IK6EFFECT_ENTRIES(VX_DECLARE_IK_POINTER)
#undef VX_DECLARE_IK_POINTER

// Module handles, null while a library is not loaded.
extern HMODULE ghIK6Com;
extern HMODULE ghIK6File;
extern HMODULE ghIK6Print;
extern HMODULE ghIK6Effect;

// Loads "IK6COM.DLL", "IK6FILE.DLL", "IK6PRINT.DLL" and "IK6EFFECT.DLL" in
// that order from the program folder and binds every entry point; a missing
// library or entry point leaves its pointers null. Reports nothing.
void BindImagingLibrary();
// Frees the four libraries in load order (only those loaded) and clears
// their pointers.
void FreeImagingLibrary();
