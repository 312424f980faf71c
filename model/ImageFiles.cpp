#include "ImageFiles.h"

#include "FileHelpers.h"
#include "PathHelpers.h"
#include "PictureCheck.h"

#include <cstring>

PictureSaveOptions gPictureSaveOptions;

namespace {

const char kWriting[] = "ファイル書込み";
const char kCancel[] = "キャンセル";
const char kCancelNarrow[] = "ｷｬﾝｾﾙ";

void FreeLibraryHandle(HGLOBAL handle)
{
    if (!handle)
        return;
    if (lpfnIKFreeMemory)
        lpfnIKFreeMemory(handle);
    else
        GlobalFree(handle);
}

// DIBs from outside (another program's clipboard picture) reach the
// library's DIB reader only when the picture check accepts them.
bool IsDibHandleAccepted(HGLOBAL handle)
{
    const void* dib = GlobalLock(handle);
    if (dib == nullptr)
        return false;
    const bool accepted = IsPictureAccepted(CheckPackedDib(dib, GlobalSize(handle)));
    GlobalUnlock(handle);
    return accepted;
}

HGLOBAL ConvertTo(HGLOBAL handle, int bits)
{
    const int* c = gPictureSaveOptions.convert;
    return lpfnIKConvertColor ? lpfnIKConvertColor(handle, bits, c[0], c[1], c[2], 0, 0, 0, 0) : nullptr;
}

enum class Saver
{
    Bmp,
    Jpeg,
    Png
};

int SaveOne(Saver saver, HGLOBAL handle, const char* path, const char* caption1, const char* caption2)
{
    switch (saver)
    {
    case Saver::Bmp:
        return lpfnIKBmpFileSave ? lpfnIKBmpFileSave(path, handle, 0, 0, caption1, 0, caption2) : 0;
    case Saver::Jpeg:
        return lpfnIKJpegFileSave ? lpfnIKJpegFileSave(path, handle, 0, 100, 0, "", 0, caption1, 0, caption2) : 0;
    default:
        return lpfnIKPngFileSave ? lpfnIKPngFileSave(path, handle, 0, 0, 0, 0, 0, "", 0, caption1, 0, caption2) : 0;
    }
}

// BMP, JPEG and PNG: a 24-bit picture goes through 16 bits (its colours cut
// to 5-6-5) and back; any other depth is raised to 24 bits.
int SaveThroughDepths(Saver saver, HGLOBAL handle, const char* path, BOOL showProgress)
{
    if (!handle || !path || !*path || !IsDibHandleAccepted(handle) || RefuseDeviceOrStreamPath(path, "picture save"))
        return 0;
    const char* caption1 = showProgress ? kWriting : "";
    const char* caption2 = showProgress ? kCancel : "";
    int depth = GetScreenBitsPerPixel();
    ImageInfoBlock block = {};
    if (lpfnIKGetImageType && lpfnIKGetImageType(handle, &block))
        depth = block.bitsPerPixel;

    if (depth == 24)
    {
        HGLOBAL h16 = ConvertTo(handle, 16);
        if (!h16)
            return 0;
        HGLOBAL h24 = ConvertTo(h16, 24);
        int saved = h24 ? SaveOne(saver, h24, path, caption1, caption2) : 0;
        FreeLibraryHandle(h24);
        FreeLibraryHandle(h16);
        return saved;
    }
    HGLOBAL h24 = ConvertTo(handle, 24);
    if (!h24)
        return SaveOne(saver, handle, path, caption1, caption2);
    int saved = SaveOne(saver, h24, path, caption1, caption2);
    FreeLibraryHandle(h24);
    return saved;
}

bool Kept(int bits, std::initializer_list<int> allowed)
{
    for (int a : allowed)
        if (a == bits)
            return true;
    return false;
}

} // namespace

void InitPictureSaveOptions()
{
    PictureSaveOptions& o = gPictureSaveOptions;
    std::memset(&o, 0, sizeof o);
    o.bitsPerPixel = 24;
    o.convert[0] = 0, o.convert[1] = 0, o.convert[2] = 127;
    o.jpeg[0] = 0, o.jpeg[1] = 75, o.jpeg[2] = 0;
    o.tiff[0] = 4, o.tiff[1] = 0, o.tiff[2] = 0;
    o.tiffLast = 1;
    const int gif[7] = {0, 0, 255, 255, 255, 0, 0};
    std::memcpy(o.gif, gif, sizeof gif);
}

// The library's decoders get no file that the picture check refuses: a
// damaged or oversized header is known to crash them or to take minutes and
// gigabytes.
HGLOBAL CallIKFileLoad(const char* path, int a, int b, const char* s1, const char* s2, const char* s3)
{
    if (!lpfnIKFileLoad || !IsPictureAccepted(CheckPictureFile(path)))
        return nullptr;
    return lpfnIKFileLoad(path, a, 0, 0, b, s1, s2, s3);
}

int CallIKFreeMemory(HGLOBAL handle)
{
    return lpfnIKFreeMemory ? lpfnIKFreeMemory(handle) : 0;
}

int CallIKGetImageType(HGLOBAL handle, ImageInfoBlock* block)
{
    return lpfnIKGetImageType ? lpfnIKGetImageType(handle, block) : 0;
}

int CallIKFileType(const char* path, int a, ImageInfoBlock* block)
{
    if (!lpfnIKFileType || !IsPictureAccepted(CheckPictureFile(path)))
        return 0;
    return lpfnIKFileType(path, a, block);
}

int SaveDibAsBmp(HGLOBAL handle, const char* path, BOOL showProgress)
{
    return SaveThroughDepths(Saver::Bmp, handle, path, showProgress);
}

int SaveDibAsJpeg(HGLOBAL handle, const char* path, BOOL showProgress)
{
    return SaveThroughDepths(Saver::Jpeg, handle, path, showProgress);
}

int SaveDibAsPng(HGLOBAL handle, const char* path, BOOL showProgress)
{
    return SaveThroughDepths(Saver::Png, handle, path, showProgress);
}

int SaveDibAsGif(HGLOBAL handle, const char* path, BOOL showProgress)
{
    return SaveDibByType(handle, path, showProgress, kPictureGif);
}

int SaveDibByType(HGLOBAL handle, const char* path, BOOL showProgress, int type)
{
    if (!handle || !path || !*path || !IsDibHandleAccepted(handle) || RefuseDeviceOrStreamPath(path, "picture save"))
        return 0;
    const PictureSaveOptions& o = gPictureSaveOptions;
    const int asked = o.bitsPerPixel;
    int depth;
    switch (type)
    {
    case kPictureBmp:
        depth = Kept(asked, {1, 2, 4, 8, 16, 24, 32}) ? asked : 24;
        break;
    case kPicturePng:
        depth = Kept(asked, {1, 2, 4, 8, 24}) ? asked : 24;
        break;
    case kPictureTiff:
        depth = Kept(asked, {1, 2, 4, 8, 16, 24, 32}) ? asked : 24;
        if (o.tiff[0] >= 1 && o.tiff[0] <= 4) // the bilevel codings
            depth = 1;
        break;
    case kPicturePcx:
        depth = Kept(asked, {1, 2, 4, 8, 24}) ? asked : 24;
        break;
    case kPictureGif:
        depth = Kept(asked, {1, 4, 8}) ? asked : 8;
        break;
    default:
        depth = 24;
        break;
    }
    const char* caption1 = showProgress ? kWriting : "";
    const char* caption2 = showProgress ? kCancelNarrow : "";

    HGLOBAL converted = ConvertTo(handle, depth);
    HGLOBAL picture = converted ? converted : handle;
    int saved = 0;
    switch (type)
    {
    case kPictureBmp:
        saved = lpfnIKBmpFileSave ? lpfnIKBmpFileSave(path, picture, 0, 0, caption1, 0, caption2) : 0;
        break;
    case kPictureJpeg:
        saved = lpfnIKJpegFileSave ? lpfnIKJpegFileSave(path, picture, o.jpeg[0], o.jpeg[1], o.jpeg[2], o.jpegComment,
                                                        0, caption1, 0, caption2)
                                   : 0;
        break;
    case kPicturePng:
        saved = lpfnIKPngFileSave ? lpfnIKPngFileSave(path, picture, 0, 0, 0, 0, 0, "", 0, caption1, 0, caption2) : 0;
        break;
    case kPictureTiff:
        saved = lpfnIKTiffFileSave ? lpfnIKTiffFileSave(path, picture, o.tiff[0], o.tiff[1], o.tiff[2], o.tiffText,
                                                        o.tiffLast, 0, caption1, 0, caption2)
                                   : 0;
        break;
    case kPicturePcx:
        saved = lpfnIKPcxFileSave ? lpfnIKPcxFileSave(path, picture, 0, caption1, 0, caption2) : 0;
        break;
    case kPictureGif:
        saved = lpfnIKGifFileSave ? lpfnIKGifFileSave(path, picture, o.gif[0], o.gif[1], o.gif[2], o.gif[3], o.gif[4],
                                                      o.gif[5], o.gif[6], o.gifText, 0, caption1, 0, caption2)
                                  : 0;
        break;
    default:
        break;
    }
    FreeLibraryHandle(converted);
    return saved;
}

bool IsImageFileName(const char* path)
{
    static const char* const kExtensions[] = {"BMP", "JPG", "JPEG", "PNG", "GIF", "TIF", "TIFF", "EMF", "WMF", "PPI"};
    if (!path)
        return false;
    // The extensions are plain ASCII: a locale-aware comparison would cost a
    // conversion per name, which a folder of a thousand files feels.
    CString ext = GetExtensionNoDot(path);
    for (const char* known : kExtensions)
        if (_stricmp(ext, known) == 0)
            return true;
    return false;
}

void ReleasePastedDib(HGLOBAL handle)
{
    ImageInfoBlock block = {};
    CallIKGetImageType(handle, &block);
    if (block.typeCode <= kImageTypeBitmap)
        CallIKFreeMemory(handle);
}
