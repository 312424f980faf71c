// IK6FILE.DLL: picture files in and out.
#include "IK6Imaging.h"
#include "PictureFiles.h"
#include "StandinLog.h"

namespace {

const char kLibrary[] = "IK6FILE";

// The common course of every saver: forced answer, the DIB read, the depth
// the format needs, the file written, the call logged.
int SaveAs(const char* exportName, const char* path, HGLOBAL image, ik6::Format format, const ik6::SaveOptions& options,
           int reduceTo)
{
    int answer = 0;
    if (!vxstandin::ForcedAnswer(exportName, &answer))
    {
        ik6::Picture pic;
        if (path && *path && ik6::ReadDibHandle(image, pic))
        {
            bool ready = true;
            if (reduceTo == 1 && pic.bitCount != 1)
                ready = ik6::ConvertDepth(pic, 1, 127, pic);
            else if (reduceTo == 8 && !pic.Indexed())
                ready = ik6::ConvertDepth(pic, 8, 127, pic);
            answer = ready && ik6::SavePictureFile(pic, path, format, options) ? 1 : 0;
        }
    }
    vxstandin::LogCall(kLibrary, "%s(%s, %p) = %d", exportName, vxstandin::Quote(path).c_str(), (void*)image, answer);
    return answer;
}

} // namespace

VX_STANDIN_EXPORT HGLOBAL VX_STANDIN_API IKFileLoad(const char* path, int reserved1, int reserved2, int reserved3,
                                                    int reserved4, const char* reserved5, const char* reserved6,
                                                    const char* reserved7)
{
    HGLOBAL result = nullptr;
    int forced = 0;
    if (vxstandin::ForcedAnswer("IKFileLoad", &forced))
    {
        result = (HGLOBAL)(INT_PTR)forced;
    }
    else
    {
        ik6::Picture pic;
        if (path && *path && ik6::LoadPictureFile(path, pic, nullptr))
            result = ik6::NewDibHandle(pic);
    }
    vxstandin::LogCall(kLibrary, "IKFileLoad(%s, %d, %d, %d, %d, %s, %s, %s) = %p", vxstandin::Quote(path).c_str(),
                       reserved1, reserved2, reserved3, reserved4, vxstandin::Quote(reserved5).c_str(),
                       vxstandin::Quote(reserved6).c_str(), vxstandin::Quote(reserved7).c_str(), (void*)result);
    return result;
}

VX_STANDIN_EXPORT int VX_STANDIN_API IKFileType(const char* path, int reserved, IKImageInfo* info)
{
    int answer = 0;
    if (!vxstandin::ForcedAnswer("IKFileType", &answer))
        answer = path && *path && info && ik6::QueryPictureFile(path, *info) ? 1 : 0;
    vxstandin::LogCall(kLibrary, "IKFileType(%s, %d) = %d", vxstandin::Quote(path).c_str(), reserved, answer);
    return answer;
}

VX_STANDIN_EXPORT int VX_STANDIN_API IKBmpFileSave(const char* path, HGLOBAL image, int, int, const char*, int,
                                                   const char*)
{
    return SaveAs("IKBmpFileSave", path, image, ik6::Format::Bmp, {}, 0);
}

VX_STANDIN_EXPORT int VX_STANDIN_API IKJpegFileSave(const char* path, HGLOBAL image, int, int quality, int, const char*,
                                                    int, const char*, int, const char*)
{
    ik6::SaveOptions options;
    if (quality >= 1 && quality <= 100)
        options.jpegQuality = quality;
    return SaveAs("IKJpegFileSave", path, image, ik6::Format::Jpeg, options, 0);
}

VX_STANDIN_EXPORT int VX_STANDIN_API IKPngFileSave(const char* path, HGLOBAL image, int, int, int, int, int,
                                                   const char*, int, const char*, int, const char*)
{
    return SaveAs("IKPngFileSave", path, image, ik6::Format::Png, {}, 0);
}

VX_STANDIN_EXPORT int VX_STANDIN_API IKTiffFileSave(const char* path, HGLOBAL image, int compression, int, int,
                                                    const char*, int, int, const char*, int, const char*)
{
    ik6::SaveOptions options;
    options.tiffCompression = compression;
    // The bilevel codings need a 1-bit picture (and GDI+ takes the depth from
    // the bitmap, not from a parameter).
    bool bilevel = compression >= IK_TIFF_RLE && compression <= IK_TIFF_CCITT4;
    return SaveAs("IKTiffFileSave", path, image, ik6::Format::Tiff, options, bilevel ? 1 : 0);
}

VX_STANDIN_EXPORT int VX_STANDIN_API IKPcxFileSave(const char* path, HGLOBAL image, int, const char*, int, const char*)
{
    return SaveAs("IKPcxFileSave", path, image, ik6::Format::Pcx, {}, 0);
}

VX_STANDIN_EXPORT int VX_STANDIN_API IKGifFileSave(const char* path, HGLOBAL image, int, int, int, int, int, int, int,
                                                   const char*, int, const char*, int, const char*)
{
    // GDI+ writes an unreadable GIF from a true-colour bitmap: reduce first.
    return SaveAs("IKGifFileSave", path, image, ik6::Format::Gif, {}, 8);
}
