#include "CellPictures.h"

#include "JpegEighth.h"
#include "PathHelpers.h"
#include "PictureCheck.h"
#include "VxFramework.h"

#include <gdiplus.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::wstring CellWidePath(const char* path)
{
    wchar_t wide[MAX_PATH * 2] = L"";
    ::MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH * 2);
    return wide;
}

std::unique_ptr<Gdiplus::Bitmap> CellScaled(Gdiplus::Image& source, SIZE size)
{
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;
    auto scaled = std::make_unique<Gdiplus::Bitmap>((INT)size.cx, (INT)size.cy, PixelFormat32bppPARGB);
    if (scaled->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    Gdiplus::Graphics graphics(scaled.get());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    // Mirrored edges: the filter would otherwise pull in transparent black.
    Gdiplus::ImageAttributes edges;
    edges.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    if (graphics.DrawImage(&source, Gdiplus::Rect(0, 0, (INT)size.cx, (INT)size.cy), 0, 0, (INT)source.GetWidth(),
                           (INT)source.GetHeight(), Gdiplus::UnitPixel, &edges) != Gdiplus::Ok)
        return nullptr;
    return scaled;
}

bool CellIsJpegName(const char* path)
{
    const CString ext = GetExtensionNoDot(path);
    return lstrcmpiA(ext, "JPG") == 0 || lstrcmpiA(ext, "JPEG") == 0;
}

} // namespace

std::unique_ptr<Gdiplus::Bitmap> MakeCellPictureFromEighth(const char* path, const CellFit& fit, SIZE* fullSize)
{
    JpegEighth eighth;
    if (path == nullptr || !CellIsJpegName(path) || !LoadJpegEighth(path, &eighth))
        return nullptr;
    if (fullSize != nullptr)
        *fullSize = SIZE{eighth.fullWidth, eighth.fullHeight};
    const SIZE size = fit(eighth.fullWidth, eighth.fullHeight);
    if (size.cx > eighth.width || size.cy > eighth.height)
        return nullptr;
    Gdiplus::Bitmap source(eighth.width, eighth.height, eighth.width * 4, PixelFormat32bppRGB,
                           reinterpret_cast<BYTE*>(eighth.pixels.data()));
    if (source.GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    return CellScaled(source, size);
}

std::unique_ptr<Gdiplus::Bitmap> MakeCellPicture(const char* path, const CellFit& fit, bool* eighthUsed)
{
    if (eighthUsed != nullptr)
        *eighthUsed = false;
    if (path == nullptr || *path == '\0')
        return nullptr;
    if (auto picture = MakeCellPictureFromEighth(path, fit))
    {
        if (eighthUsed != nullptr)
            *eighthUsed = true;
        return picture;
    }
    if (!IsPictureAccepted(CheckPictureFile(path)))
        return nullptr;
    // The file is let go at once: page thumbnails are written again while
    // they are shown.
    std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(CellWidePath(path).c_str()));
    if (!image || image->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    return CellScaled(*image, fit((int)image->GetWidth(), (int)image->GetHeight()));
}

HGLOBAL CellPictureToDib(Gdiplus::Bitmap& bitmap)
{
    const int width = (int)bitmap.GetWidth(), height = (int)bitmap.GetHeight();
    if (width <= 0 || height <= 0)
        return NULL;
    const int stride = (width * 3 + 3) & ~3;
    HGLOBAL dib = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + (SIZE_T)stride * height);
    if (dib == NULL)
        return NULL;
    auto* header = static_cast<BITMAPINFOHEADER*>(::GlobalLock(dib));
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height; // bottom-up, as the imaging library's DIBs
    header->biPlanes = 1;
    header->biBitCount = 24;
    header->biCompression = BI_RGB;
    header->biSizeImage = (DWORD)(stride * height);
    BYTE* bits = reinterpret_cast<BYTE*>(header + 1);
    // Drawn on white: transparent parts look as they do on the cell.
    Gdiplus::Bitmap flat(width, height, stride, PixelFormat24bppRGB, bits);
    bool drawn = false;
    {
        Gdiplus::Graphics graphics(&flat);
        graphics.Clear(Gdiplus::Color(255, 255, 255, 255));
        drawn = graphics.DrawImage(&bitmap, 0, 0, width, height) == Gdiplus::Ok;
    }
    // GDI+ wrote its rows top row first; a bottom-up DIB starts at the foot.
    std::vector<BYTE> row((size_t)stride);
    for (int y = 0; y < height / 2; ++y)
    {
        BYTE* top = bits + (size_t)y * stride;
        BYTE* bottom = bits + (size_t)(height - 1 - y) * stride;
        std::memcpy(row.data(), top, (size_t)stride);
        std::memcpy(top, bottom, (size_t)stride);
        std::memcpy(bottom, row.data(), (size_t)stride);
    }
    ::GlobalUnlock(dib);
    if (!drawn)
    {
        ::GlobalFree(dib);
        return NULL;
    }
    return dib;
}
