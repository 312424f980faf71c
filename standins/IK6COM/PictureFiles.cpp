#include "PictureFiles.h"

#include <gdiplus.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace ik6 {

namespace {

void StartGdiplus()
{
    // Started once per library on first use (never from DllMain) and left to
    // the end of the process, as GDI+ may not be shut down while loading or
    // unloading a library.
    static std::once_flag once;
    std::call_once(once, [] {
        Gdiplus::GdiplusStartupInput input;
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartup(&token, &input, nullptr);
    });
}

std::wstring Wide(const char* text)
{
    int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (n <= 0)
        return std::wstring();
    std::wstring out((size_t)n, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &out[0], n);
    out.resize((size_t)n - 1);
    return out;
}

bool EncoderClsid(const wchar_t* mime, CLSID* clsid)
{
    UINT count = 0, size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0)
        return false;
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok)
        return false;
    for (UINT i = 0; i < count; ++i)
        if (codecs[i].MimeType && wcscmp(codecs[i].MimeType, mime) == 0)
        {
            *clsid = codecs[i].Clsid;
            return true;
        }
    return false;
}

size_t ReadHead(const char* path, uint8_t* buffer, size_t size)
{
    HANDLE file =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    DWORD got = 0;
    if (!ReadFile(file, buffer, (DWORD)size, &got, nullptr))
        got = 0;
    CloseHandle(file);
    return got;
}

// A JPEG's size and depth from its frame header (the depth as GDI+ reports
// it: 8 bits a component); false when the header is not found in the first
// 64 KB or holds no size. Opening the file with GDI+ would decode every
// pixel only to answer the size.
bool ReadJpegFrame(const char* path, IKImageInfo& info)
{
    std::vector<uint8_t> head(64 * 1024);
    const size_t n = ReadHead(path, head.data(), head.size());
    size_t at = 2; // after the start-of-image marker
    while (at + 4 <= n)
    {
        if (head[at] != 0xFF)
            return false;
        const uint8_t marker = head[at + 1];
        if (marker == 0xFF)
        {
            ++at; // fill byte
            continue;
        }
        const size_t length = (size_t)(head[at + 2] << 8 | head[at + 3]);
        if (length < 2)
            return false;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
        {
            if (at + 10 > n || length < 8)
                return false;
            const int height = head[at + 5] << 8 | head[at + 6];
            const int width = head[at + 7] << 8 | head[at + 8];
            const int components = head[at + 9];
            if (width <= 0 || height <= 0 || (components != 1 && components != 3 && components != 4))
                return false;
            std::memset(&info, 0, sizeof info);
            info.bitsPerPixel = (uint16_t)(8 * components);
            info.width = width;
            info.height = height;
            info.typeCode = IK_TYPE_JPEG;
            return true;
        }
        if (marker == 0xDA || marker == 0xD9)
            return false; // scan data before any frame header
        at += 2 + length;
    }
    return false;
}

// Decoded with GDI+; null when GDI+ cannot read the file.
std::unique_ptr<Gdiplus::Image> OpenImage(const char* path)
{
    if (!path || !*path)
        return nullptr;
    StartGdiplus();
    std::wstring wide = Wide(path);
    if (wide.empty())
        return nullptr;
    std::unique_ptr<Gdiplus::Image> image(new Gdiplus::Image(wide.c_str()));
    if (image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0 || image->GetHeight() == 0)
        return nullptr;
    return image;
}

// The pixels of a bitmap as 32-bit ARGB, top row first.
bool ReadArgb(Gdiplus::Bitmap& bitmap, int w, int h, std::vector<uint32_t>& pixels)
{
    Gdiplus::Rect rect(0, 0, w, h);
    Gdiplus::BitmapData data;
    if (bitmap.LockBits(&rect, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return false;
    pixels.resize((size_t)w * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[(size_t)y * w], static_cast<const BYTE*>(data.Scan0) + (ptrdiff_t)y * data.Stride,
                    (size_t)w * 4);
    bitmap.UnlockBits(&data);
    return true;
}

} // namespace

uint16_t SniffFileType(const char* path)
{
    uint8_t head[4096] = {};
    size_t n = ReadHead(path, head, sizeof head);
    if (n >= 2 && head[0] == 'B' && head[1] == 'M')
        return IK_TYPE_BMP;
    if (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF)
        return IK_TYPE_JPEG;
    if (n >= 8 && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0)
        return IK_TYPE_PNG;
    if (n >= 6 && (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0))
        return IK_TYPE_GIF;
    if (n >= 4 && (std::memcmp(head, "II*\0", 4) == 0 || std::memcmp(head, "MM\0*", 4) == 0))
        return IK_TYPE_TIFF;
    if (n >= 4 && head[0] == 0 && head[1] == 0 && head[2] == 1 && head[3] == 0)
        return IK_TYPE_ICO;
    if (n >= 4 && ReadLE32(head) == 0x9AC6CDD7u)
        return IK_TYPE_WMF;
    if (n >= 6 && (head[0] == 1 || head[0] == 2) && head[1] == 0 && head[2] == 9 && head[3] == 0 && head[4] == 0 &&
        (head[5] == 1 || head[5] == 3))
        return IK_TYPE_WMF;
    if (n >= 44 && ReadLE32(head) == EMR_HEADER && ReadLE32(head + 40) == ENHMETA_SIGNATURE)
    {
        // A GDI+ metafile opens with a comment record that carries "EMF+".
        uint32_t first = ReadLE32(head + 4);
        if (first >= 8 && first + 16 <= n && ReadLE32(head + first) == EMR_GDICOMMENT &&
            ReadLE32(head + first + 12) == 0x2B464D45u)
            return IK_TYPE_EMFPLUS;
        return IK_TYPE_EMF;
    }
    if (n >= 4 && head[0] == 0x0A && head[1] <= 5 && head[2] == 1)
        return IK_TYPE_PCX;
    return IK_TYPE_UNKNOWN;
}

bool QueryPictureFile(const char* path, IKImageInfo& info)
{
    uint16_t type = SniffFileType(path);
    if (type == IK_TYPE_UNKNOWN || type == IK_TYPE_PCX)
        return false;
    if (type == IK_TYPE_JPEG && ReadJpegFrame(path, info))
        return true;
    std::unique_ptr<Gdiplus::Image> image = OpenImage(path);
    if (!image)
        return false;
    std::memset(&info, 0, sizeof info);
    info.bitsPerPixel = (uint16_t)Gdiplus::GetPixelFormatSize(image->GetPixelFormat());
    if (type == IK_TYPE_BMP)
    {
        // GDI+ widens some depths (16 bits read as 32): the header tells.
        uint8_t head[30] = {};
        if (ReadHead(path, head, sizeof head) == sizeof head)
        {
            const uint32_t headerSize = ReadLE32(head + 14);
            const uint8_t* bits = headerSize == sizeof(BITMAPCOREHEADER) ? head + 24 : head + 28;
            info.bitsPerPixel = (uint16_t)(bits[0] | (bits[1] << 8));
        }
    }
    info.width = (int32_t)image->GetWidth();
    info.height = (int32_t)image->GetHeight();
    info.typeCode = type;
    return true;
}

bool LoadPictureFile(const char* path, Picture& out, int* fileBits)
{
    std::unique_ptr<Gdiplus::Image> image = OpenImage(path);
    if (!image)
        return false;
    const int w = (int)image->GetWidth(), h = (int)image->GetHeight();
    const Gdiplus::PixelFormat format = image->GetPixelFormat();
    if (fileBits)
        *fileBits = (int)Gdiplus::GetPixelFormatSize(format);

    Picture pic;
    pic.width = w;
    pic.height = h;
    if (image->GetType() == Gdiplus::ImageTypeMetafile)
    {
        // Drawn on white at its own size.
        Gdiplus::Bitmap canvas(w, h, PixelFormat24bppRGB);
        {
            Gdiplus::Graphics g(&canvas);
            g.Clear(Gdiplus::Color(255, 255, 255, 255));
            g.DrawImage(image.get(), 0, 0, w, h);
        }
        if (!ReadArgb(canvas, w, h, pic.pixels))
            return false;
        pic.bitCount = 24;
        out = std::move(pic);
        return true;
    }

    auto* bitmap = static_cast<Gdiplus::Bitmap*>(image.get());
    if (!ReadArgb(*bitmap, w, h, pic.pixels))
        return false;
    if (Gdiplus::IsIndexedPixelFormat(format))
    {
        INT size = image->GetPaletteSize();
        std::vector<BYTE> buffer(size > 0 ? (size_t)size : 0);
        auto* palette = reinterpret_cast<Gdiplus::ColorPalette*>(buffer.data());
        if (size > 0 && image->GetPalette(palette, size) == Gdiplus::Ok && palette->Count > 0 && palette->Count <= 256)
        {
            const UINT bits = Gdiplus::GetPixelFormatSize(format);
            pic.bitCount = bits <= 1 ? 1 : bits <= 4 ? 4 : 8;
            std::unordered_map<uint32_t, uint8_t> lookup;
            for (UINT i = 0; i < palette->Count; ++i)
            {
                const uint32_t argb = palette->Entries[i];
                pic.palette.push_back(RGBQUAD{(BYTE)argb, (BYTE)(argb >> 8), (BYTE)(argb >> 16), 0});
                lookup.emplace(argb, (uint8_t)i);
            }
            if (pic.palette.size() > (1u << pic.bitCount))
                pic.bitCount = 8;
            pic.indexes.resize(pic.pixels.size());
            bool matched = true;
            for (size_t i = 0; i < pic.pixels.size() && matched; ++i)
            {
                auto it = lookup.find(pic.pixels[i]);
                if (it == lookup.end())
                    matched = false;
                else
                    pic.indexes[i] = it->second;
            }
            // A transparent palette entry is kept as true colour with alpha.
            bool alpha = false;
            for (uint32_t px : pic.pixels)
                alpha = alpha || (px >> 24) != 255;
            if (matched && !alpha)
            {
                for (size_t i = 0; i < pic.pixels.size(); ++i)
                    pic.pixels[i] |= 0xFF000000u;
                out = std::move(pic);
                return true;
            }
            pic.palette.clear();
            pic.indexes.clear();
        }
    }
    pic.hasAlpha = false;
    for (uint32_t px : pic.pixels)
        if ((px >> 24) != 255)
        {
            pic.hasAlpha = true;
            break;
        }
    pic.bitCount = pic.hasAlpha ? 32 : 24;
    out = std::move(pic);
    return true;
}

bool SavePictureFile(const Picture& pic, const char* path, Format format, const SaveOptions& options)
{
    if (!path || !*path || pic.width <= 0 || pic.height <= 0)
        return false;
    if (format == Format::Bmp)
    {
        std::vector<uint8_t> dib = PackedDibBytes(pic);
        std::vector<uint8_t> file(sizeof(BITMAPFILEHEADER) + dib.size());
        const uint32_t table = pic.bitCount <= 8 ? (4u << pic.bitCount) : pic.bitCount == 16 ? 12 : 0;
        BITMAPFILEHEADER fh = {};
        fh.bfType = 0x4D42;
        fh.bfSize = (DWORD)file.size();
        fh.bfOffBits = (DWORD)(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + table);
        std::memcpy(file.data(), &fh, sizeof fh);
        std::memcpy(file.data() + sizeof fh, dib.data(), dib.size());
        return WriteWholeFile(path, file.data(), file.size());
    }
    if (format == Format::Pcx)
    {
        std::vector<uint8_t> file = PcxFileBytes(pic);
        return WriteWholeFile(path, file.data(), file.size());
    }

    StartGdiplus();
    const wchar_t* mime = format == Format::Jpeg   ? L"image/jpeg"
                          : format == Format::Png  ? L"image/png"
                          : format == Format::Tiff ? L"image/tiff"
                                                   : L"image/gif";
    CLSID clsid;
    if (!EncoderClsid(mime, &clsid))
        return false;

    Gdiplus::PixelFormat pf;
    bool indexed = pic.Indexed() && format != Format::Jpeg;
    if (indexed)
        pf = pic.bitCount == 1   ? PixelFormat1bppIndexed
             : pic.bitCount == 4 ? PixelFormat4bppIndexed
                                 : PixelFormat8bppIndexed;
    else if (pic.hasAlpha && format != Format::Jpeg)
        pf = PixelFormat32bppARGB;
    else
        pf = PixelFormat24bppRGB;

    Gdiplus::Bitmap bitmap(pic.width, pic.height, pf);
    if (bitmap.GetLastStatus() != Gdiplus::Ok)
        return false;
    if (indexed)
    {
        std::vector<BYTE> buffer(sizeof(Gdiplus::ColorPalette) + 256 * sizeof(Gdiplus::ARGB));
        auto* palette = reinterpret_cast<Gdiplus::ColorPalette*>(buffer.data());
        palette->Flags = 0;
        palette->Count = 1u << pic.bitCount;
        for (UINT i = 0; i < palette->Count; ++i)
        {
            RGBQUAD q = i < pic.palette.size() ? pic.palette[i] : RGBQUAD{0, 0, 0, 0};
            palette->Entries[i] = 0xFF000000u | ((uint32_t)q.rgbRed << 16) | ((uint32_t)q.rgbGreen << 8) | q.rgbBlue;
        }
        if (bitmap.SetPalette(palette) != Gdiplus::Ok)
            return false;
    }
    Gdiplus::Rect rect(0, 0, pic.width, pic.height);
    Gdiplus::BitmapData data;
    if (bitmap.LockBits(&rect, Gdiplus::ImageLockModeWrite, pf, &data) != Gdiplus::Ok)
        return false;
    for (int y = 0; y < pic.height; ++y)
    {
        BYTE* row = static_cast<BYTE*>(data.Scan0) + (ptrdiff_t)y * data.Stride;
        const size_t first = (size_t)y * pic.width;
        if (indexed)
        {
            std::memset(row, 0, (size_t)std::abs(data.Stride));
            for (int x = 0; x < pic.width; ++x)
            {
                const uint8_t index = pic.indexes[first + x];
                if (pic.bitCount == 8)
                    row[x] = index;
                else if (pic.bitCount == 4)
                    row[x / 2] |= (BYTE)((index & 15) << (x % 2 ? 0 : 4));
                else if (index & 1)
                    row[x / 8] |= (BYTE)(0x80 >> (x % 8));
            }
        }
        else if (pf == PixelFormat32bppARGB)
        {
            std::memcpy(row, &pic.pixels[first], (size_t)pic.width * 4);
        }
        else
        {
            for (int x = 0; x < pic.width; ++x)
            {
                const uint32_t px = pic.pixels[first + x];
                row[3 * x] = (BYTE)px;
                row[3 * x + 1] = (BYTE)(px >> 8);
                row[3 * x + 2] = (BYTE)(px >> 16);
            }
        }
    }
    bitmap.UnlockBits(&data);

    Gdiplus::EncoderParameters params;
    ULONG value = 0;
    Gdiplus::EncoderParameters* use = nullptr;
    if (format == Format::Jpeg || format == Format::Tiff)
    {
        params.Count = 1;
        params.Parameter[0].NumberOfValues = 1;
        params.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
        params.Parameter[0].Value = &value;
        if (format == Format::Jpeg)
        {
            params.Parameter[0].Guid = Gdiplus::EncoderQuality;
            value = (ULONG)options.jpegQuality;
        }
        else
        {
            params.Parameter[0].Guid = Gdiplus::EncoderCompression;
            switch (options.tiffCompression)
            {
            case IK_TIFF_RLE:
                value = Gdiplus::EncoderValueCompressionRle;
                break;
            case IK_TIFF_CCITT3:
            case IK_TIFF_CCITT3_2D:
                value = Gdiplus::EncoderValueCompressionCCITT3;
                break;
            case IK_TIFF_CCITT4:
                value = Gdiplus::EncoderValueCompressionCCITT4;
                break;
            case IK_TIFF_NONE:
                value = Gdiplus::EncoderValueCompressionNone;
                break;
            default:
                value = Gdiplus::EncoderValueCompressionLZW;
                break;
            }
        }
        use = &params;
    }
    std::wstring wide = Wide(path);
    if (wide.empty())
        return false;
    Gdiplus::Status status = bitmap.Save(wide.c_str(), &clsid, use);
    if (status != Gdiplus::Ok && use) // an encoder that refuses the option still writes
        status = bitmap.Save(wide.c_str(), &clsid, nullptr);
    if (status != Gdiplus::Ok)
    {
        DeleteFileA(path);
        return false;
    }
    return true;
}

} // namespace ik6
