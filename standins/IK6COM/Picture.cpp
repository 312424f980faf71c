#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace ik6 {

namespace {

uint16_t Read16(const uint8_t* p)
{
    return (uint16_t)(p[0] | (p[1] << 8));
}
void Put16(std::vector<uint8_t>& v, size_t at, uint32_t x)
{
    v[at] = (uint8_t)x;
    v[at + 1] = (uint8_t)(x >> 8);
}
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v[at + i] = (uint8_t)(x >> (8 * i));
}

// One channel of a bit-field pixel, widened to 8 bits by repeating its bits,
// so that a 5-bit 31 reads as 255 and narrowing again gives the same value.
struct Channel
{
    uint32_t mask = 0;
    int shift = 0;
    int width = 0;

    explicit Channel(uint32_t m) : mask(m)
    {
        if (!m)
            return;
        while (!((m >> shift) & 1))
            ++shift;
        uint32_t rest = m >> shift;
        while (rest & 1)
        {
            ++width;
            rest >>= 1;
        }
    }
    int Get(uint32_t pixel) const
    {
        if (!width)
            return 0;
        uint32_t v = (pixel & mask) >> shift;
        if (width >= 8)
            return (int)(v >> (width - 8)) & 255;
        int out = 0;
        for (int pos = 8 - width;; pos -= width)
        {
            out |= pos >= 0 ? (int)(v << pos) : (int)(v >> -pos);
            if (pos <= 0)
                break;
        }
        return out & 255;
    }
};

uint32_t Argb(int a, int r, int g, int b)
{
    return ((uint32_t)a << 24) | ((uint32_t)r << 16) | ((uint32_t)g << 8) | (uint32_t)b;
}
uint32_t QuadColor(const RGBQUAD& q)
{
    return Argb(255, q.rgbRed, q.rgbGreen, q.rgbBlue);
}

size_t Stride(int width, int bits)
{
    return (((size_t)width * bits + 31) / 32) * 4;
}

const uint32_t kVgaColors[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

RGBQUAD Quad(uint32_t rgb)
{
    RGBQUAD q = {};
    q.rgbRed = (BYTE)(rgb >> 16);
    q.rgbGreen = (BYTE)(rgb >> 8);
    q.rgbBlue = (BYTE)rgb;
    return q;
}

int Nearest(const std::vector<RGBQUAD>& palette, uint32_t rgb)
{
    int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
    int best = 0;
    long bestDistance = -1;
    for (size_t i = 0; i < palette.size(); ++i)
    {
        long dr = r - palette[i].rgbRed, dg = g - palette[i].rgbGreen, db = b - palette[i].rgbBlue;
        long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance)
        {
            bestDistance = d;
            best = (int)i;
        }
    }
    return best;
}

void FillIndexedPixels(Picture& p)
{
    p.pixels.resize(p.indexes.size());
    for (size_t i = 0; i < p.indexes.size(); ++i)
        p.pixels[i] = QuadColor(p.palette[p.indexes[i]]);
    p.hasAlpha = false;
}

} // namespace

int Luminance(uint32_t rgb)
{
    int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
    return (299 * r + 587 * g + 114 * b) / 1000;
}

bool ReadPackedDib(const void* data, size_t size, Picture& out)
{
    const auto* p = static_cast<const uint8_t*>(data);
    if (!p || size < 12)
        return false;
    const uint32_t headerSize = ReadLE32(p);
    long long width, height;
    int bits;
    uint32_t compression = BI_RGB, colorsUsed = 0;
    bool core = false, topDown = false;
    uint32_t masks[4] = {0, 0, 0, 0};
    bool haveMasks = false;
    size_t tableStart = headerSize;

    if (headerSize == sizeof(BITMAPCOREHEADER))
    {
        core = true;
        width = Read16(p + 4);
        height = Read16(p + 6);
        bits = Read16(p + 10);
    }
    else if (headerSize >= sizeof(BITMAPINFOHEADER) && headerSize <= 1024 && headerSize <= size)
    {
        width = (int32_t)ReadLE32(p + 4);
        height = (int32_t)ReadLE32(p + 8);
        bits = Read16(p + 14);
        compression = ReadLE32(p + 16);
        colorsUsed = ReadLE32(p + 32);
        if (height < 0)
        {
            topDown = true;
            height = -height;
        }
        if (compression == BI_BITFIELDS)
        {
            // The three masks follow a 40-byte header; longer headers hold them.
            const uint8_t* m = p + 40;
            if (headerSize == sizeof(BITMAPINFOHEADER))
            {
                if (size < 52)
                    return false;
                tableStart += 12;
            }
            masks[0] = ReadLE32(m);
            masks[1] = ReadLE32(m + 4);
            masks[2] = ReadLE32(m + 8);
            if (headerSize >= 56)
                masks[3] = ReadLE32(p + 52);
            haveMasks = true;
        }
    }
    else
    {
        return false;
    }

    if (compression != BI_RGB && compression != BI_BITFIELDS)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if (haveMasks && bits != 16 && bits != 32)
        return false;
    if (width <= 0 || height <= 0 || width > 0x7FFF * 4 || height > 0x7FFF * 4)
        return false;

    size_t entries;
    if (bits <= 8)
    {
        const uint32_t most = 1u << bits;
        entries = core || colorsUsed == 0 ? most : colorsUsed;
        if (entries > most)
            return false;
    }
    else
    {
        entries = core ? 0 : colorsUsed; // an optional table before the bits
        if (entries > 256)
            return false;
    }
    const size_t entrySize = core ? 3 : 4;
    const size_t bitsStart = tableStart + entries * entrySize;
    const size_t stride = Stride((int)width, bits);
    if (bitsStart > size || (size - bitsStart) / stride < (size_t)height)
        return false;

    Picture pic;
    pic.width = (int)width;
    pic.height = (int)height;
    pic.bitCount = bits;
    if (bits <= 8)
    {
        pic.palette.resize(entries);
        for (size_t i = 0; i < entries; ++i)
        {
            const uint8_t* e = p + tableStart + i * entrySize;
            pic.palette[i] = RGBQUAD{e[0], e[1], e[2], 0};
        }
        pic.indexes.resize((size_t)width * height);
    }
    pic.pixels.resize((size_t)width * height);

    if (bits == 16 && !haveMasks)
    {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
    bool anyAlpha = false;

    for (int y = 0; y < pic.height; ++y)
    {
        const uint8_t* row = p + bitsStart + stride * (size_t)(topDown ? y : pic.height - 1 - y);
        uint32_t* dst = &pic.pixels[(size_t)y * pic.width];
        for (int x = 0; x < pic.width; ++x)
        {
            if (bits <= 8)
            {
                int index;
                if (bits == 8)
                    index = row[x];
                else if (bits == 4)
                    index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
                else
                    index = (row[x / 8] >> (7 - x % 8)) & 1;
                if ((size_t)index >= entries)
                    index = 0;
                pic.indexes[(size_t)y * pic.width + x] = (uint8_t)index;
                dst[x] = QuadColor(pic.palette[index]);
            }
            else if (bits == 24)
            {
                const uint8_t* s = row + 3 * x;
                dst[x] = Argb(255, s[2], s[1], s[0]);
            }
            else if (bits == 32 && !haveMasks)
            {
                const uint8_t* s = row + 4 * x;
                dst[x] = Argb(s[3], s[2], s[1], s[0]);
                anyAlpha = anyAlpha || s[3] != 0;
            }
            else
            {
                uint32_t v = bits == 16 ? Read16(row + 2 * x) : ReadLE32(row + 4 * x);
                int a = masks[3] ? alpha.Get(v) : 255;
                dst[x] = Argb(a, red.Get(v), green.Get(v), blue.Get(v));
            }
        }
    }
    if (bits == 32 && !haveMasks)
    {
        // A BI_RGB 32-bit DIB whose fourth bytes are all 0 has no alpha.
        pic.hasAlpha = anyAlpha;
        if (!anyAlpha)
            for (uint32_t& px : pic.pixels)
                px |= 0xFF000000u;
    }
    else
    {
        pic.hasAlpha = bits == 32 && masks[3] != 0;
    }
    if (bits == 16)
        pic.bitCount = 16;
    out = std::move(pic);
    return true;
}

bool ReadDibHandle(HGLOBAL handle, Picture& out)
{
    if (!handle)
        return false;
    SIZE_T size = GlobalSize(handle);
    const void* data = GlobalLock(handle);
    if (!data)
        return false;
    bool ok = ReadPackedDib(data, size, out);
    GlobalUnlock(handle);
    return ok;
}

std::vector<uint8_t> PackedDibBytes(const Picture& pic)
{
    const int bits = pic.bitCount;
    const size_t tableEntries = bits <= 8 ? (1u << bits) : bits == 16 ? 3 : 0;
    const size_t stride = Stride(pic.width, bits);
    const size_t bitsStart = sizeof(BITMAPINFOHEADER) + tableEntries * 4;
    std::vector<uint8_t> out(bitsStart + stride * pic.height, 0);

    Put32(out, 0, sizeof(BITMAPINFOHEADER));
    Put32(out, 4, (uint32_t)pic.width);
    Put32(out, 8, (uint32_t)pic.height);
    Put16(out, 12, 1);
    Put16(out, 14, (uint32_t)bits);
    Put32(out, 16, bits == 16 ? BI_BITFIELDS : BI_RGB);
    Put32(out, 20, (uint32_t)(stride * pic.height));
    if (bits <= 8)
    {
        for (size_t i = 0; i < pic.palette.size() && i < tableEntries; ++i)
        {
            out[40 + 4 * i] = pic.palette[i].rgbBlue;
            out[41 + 4 * i] = pic.palette[i].rgbGreen;
            out[42 + 4 * i] = pic.palette[i].rgbRed;
        }
    }
    else if (bits == 16)
    {
        Put32(out, 40, 0xF800);
        Put32(out, 44, 0x07E0);
        Put32(out, 48, 0x001F);
    }

    for (int y = 0; y < pic.height; ++y)
    {
        uint8_t* row = &out[bitsStart + stride * (size_t)(pic.height - 1 - y)];
        const size_t first = (size_t)y * pic.width;
        for (int x = 0; x < pic.width; ++x)
        {
            const uint32_t px = pic.pixels[first + x];
            const int r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
            switch (bits)
            {
            case 1:
                if (pic.indexes[first + x] & 1)
                    row[x / 8] |= (uint8_t)(0x80 >> (x % 8));
                break;
            case 4:
                row[x / 2] |= (uint8_t)((pic.indexes[first + x] & 15) << (x % 2 ? 0 : 4));
                break;
            case 8:
                row[x] = pic.indexes[first + x];
                break;
            case 16: {
                uint32_t v = ((uint32_t)(r >> 3) << 11) | ((uint32_t)(g >> 2) << 5) | (uint32_t)(b >> 3);
                row[2 * x] = (uint8_t)v;
                row[2 * x + 1] = (uint8_t)(v >> 8);
                break;
            }
            case 24:
                row[3 * x] = (uint8_t)b;
                row[3 * x + 1] = (uint8_t)g;
                row[3 * x + 2] = (uint8_t)r;
                break;
            default:
                row[4 * x] = (uint8_t)b;
                row[4 * x + 1] = (uint8_t)g;
                row[4 * x + 2] = (uint8_t)r;
                row[4 * x + 3] = pic.hasAlpha ? (uint8_t)(px >> 24) : 0;
                break;
            }
        }
    }
    return out;
}

HGLOBAL NewDibHandle(const Picture& picture)
{
    std::vector<uint8_t> bytes = PackedDibBytes(picture);
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    if (!handle)
        return nullptr;
    void* dst = GlobalLock(handle);
    if (!dst)
    {
        GlobalFree(handle);
        return nullptr;
    }
    std::memcpy(dst, bytes.data(), bytes.size());
    GlobalUnlock(handle);
    return handle;
}

bool ConvertDepth(const Picture& in, int bpp, int threshold, Picture& out)
{
    Picture p;
    p.width = in.width;
    p.height = in.height;
    p.bitCount = bpp;
    const size_t count = in.pixels.size();

    switch (bpp)
    {
    case 1:
        if (in.bitCount == 1)
        {
            out = in;
            return true;
        }
        p.palette = {Quad(0x000000), Quad(0xFFFFFF)};
        p.indexes.resize(count);
        for (size_t i = 0; i < count; ++i)
            p.indexes[i] = Luminance(in.pixels[i]) > threshold ? 1 : 0;
        FillIndexedPixels(p);
        break;
    case 4:
    case 8: {
        const size_t most = 1u << bpp;
        if (in.Indexed() && in.palette.size() <= most)
        {
            p.palette = in.palette;
            p.indexes = in.indexes;
            FillIndexedPixels(p);
            break;
        }
        // Few colours are kept exactly, in order of first appearance.
        std::unordered_map<uint32_t, uint8_t> seen;
        p.indexes.resize(count);
        bool exact = true;
        for (size_t i = 0; i < count && exact; ++i)
        {
            const uint32_t rgb = in.pixels[i] & 0xFFFFFF;
            auto it = seen.find(rgb);
            if (it == seen.end())
            {
                if (seen.size() == most)
                {
                    exact = false;
                    break;
                }
                it = seen.emplace(rgb, (uint8_t)p.palette.size()).first;
                p.palette.push_back(Quad(rgb));
            }
            p.indexes[i] = it->second;
        }
        if (!exact)
        {
            p.palette.clear();
            if (bpp == 4)
            {
                for (uint32_t c : kVgaColors)
                    p.palette.push_back(Quad(c));
                for (size_t i = 0; i < count; ++i)
                    p.indexes[i] = (uint8_t)Nearest(p.palette, in.pixels[i] & 0xFFFFFF);
            }
            else
            {
                for (int r = 0; r < 6; ++r)
                    for (int g = 0; g < 7; ++g)
                        for (int b = 0; b < 6; ++b)
                            p.palette.push_back(
                                Quad((uint32_t)(r * 51) << 16 | (uint32_t)(g * 255 / 6) << 8 | (uint32_t)(b * 51)));
                for (size_t i = 0; i < count; ++i)
                {
                    const uint32_t px = in.pixels[i];
                    int r = (((px >> 16) & 255) * 5 + 127) / 255;
                    int g = (((px >> 8) & 255) * 6 + 127) / 255;
                    int b = ((px & 255) * 5 + 127) / 255;
                    p.indexes[i] = (uint8_t)(r * 42 + g * 6 + b);
                }
            }
        }
        FillIndexedPixels(p);
        break;
    }
    case 16:
        p.pixels.resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            const uint32_t px = in.pixels[i];
            int r = (px >> 16) & 0xF8, g = (px >> 8) & 0xFC, b = px & 0xF8;
            p.pixels[i] = Argb(255, r | r >> 5, g | g >> 6, b | b >> 5);
        }
        break;
    case 24:
    case 32:
        p.pixels = in.pixels;
        p.hasAlpha = bpp == 32 && in.hasAlpha;
        if (!p.hasAlpha)
            for (uint32_t& px : p.pixels)
                px |= 0xFF000000u;
        break;
    default:
        return false;
    }
    out = std::move(p);
    return true;
}

Picture Rotate(const Picture& in, int angle, bool mirrorLeftRight, bool mirrorTopBottom, uint32_t background)
{
    const int w = in.width, h = in.height;
    std::vector<uint32_t> src = in.pixels;
    if (mirrorLeftRight)
        for (int y = 0; y < h; ++y)
            std::reverse(src.begin() + (size_t)y * w, src.begin() + (size_t)(y + 1) * w);
    if (mirrorTopBottom)
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(src.begin() + (size_t)y * w, src.begin() + (size_t)(y + 1) * w,
                             src.begin() + (size_t)(h - 1 - y) * w);

    Picture out;
    out.hasAlpha = in.hasAlpha;
    out.bitCount = in.hasAlpha ? 32 : 24;
    const int a = ((angle % 360) + 360) % 360;
    auto at = [&](int x, int y) { return src[(size_t)y * w + x]; };

    if (a % 90 == 0)
    {
        const bool quarter = a == 90 || a == 270;
        out.width = quarter ? h : w;
        out.height = quarter ? w : h;
        out.pixels.resize((size_t)w * h);
        for (int Y = 0; Y < out.height; ++Y)
            for (int X = 0; X < out.width; ++X)
            {
                uint32_t px;
                if (a == 0)
                    px = at(X, Y);
                else if (a == 90)
                    px = at(w - 1 - Y, X); // the right edge comes to the top
                else if (a == 180)
                    px = at(w - 1 - X, h - 1 - Y);
                else
                    px = at(Y, h - 1 - X);
                out.pixels[(size_t)Y * out.width + X] = px;
            }
        return out;
    }

    const double t = a * 3.14159265358979323846 / 180.0;
    const double c = std::cos(t), s = std::sin(t);
    out.width = std::max(1, (int)std::ceil(std::fabs(w * c) + std::fabs(h * s) - 1e-6));
    out.height = std::max(1, (int)std::ceil(std::fabs(w * s) + std::fabs(h * c) - 1e-6));
    out.pixels.resize((size_t)out.width * out.height);
    const uint32_t fill = background | 0xFF000000u;
    auto sample = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? fill : at(x, y); };
    for (int Y = 0; Y < out.height; ++Y)
        for (int X = 0; X < out.width; ++X)
        {
            // Screen y points down: a counter-clockwise turn maps back with
            // (cos, -sin; sin, cos).
            const double dx = X + 0.5 - out.width / 2.0, dy = Y + 0.5 - out.height / 2.0;
            const double sx = c * dx - s * dy + w / 2.0 - 0.5;
            const double sy = s * dx + c * dy + h / 2.0 - 0.5;
            const int x0 = (int)std::floor(sx), y0 = (int)std::floor(sy);
            if (x0 < -1 || y0 < -1 || x0 >= w || y0 >= h)
            {
                out.pixels[(size_t)Y * out.width + X] = fill;
                continue;
            }
            const double fx = sx - x0, fy = sy - y0;
            const uint32_t q[4] = {sample(x0, y0), sample(x0 + 1, y0), sample(x0, y0 + 1), sample(x0 + 1, y0 + 1)};
            const double wt[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            uint32_t px = 0;
            for (int shift = 0; shift < 32; shift += 8)
            {
                double v = 0;
                for (int k = 0; k < 4; ++k)
                    v += wt[k] * ((q[k] >> shift) & 255);
                px |= (uint32_t)std::min(255, (int)(v + 0.5)) << shift;
            }
            out.pixels[(size_t)Y * out.width + X] = px;
        }
    return out;
}

std::vector<uint8_t> PcxFileBytes(const Picture& pic)
{
    // Readers disagree on which bit value of a one-plane 1-bit PCX is white,
    // so 1-bit pictures are written with an 8-bit palette like 8-bit ones.
    const int kind = pic.bitCount == 1 ? 8 : pic.bitCount;
    int bitsPerPlane, planes;
    switch (kind)
    {
    case 4:
        bitsPerPlane = 1;
        planes = 4;
        break;
    case 8:
        bitsPerPlane = 8;
        planes = 1;
        break;
    default:
        bitsPerPlane = 8;
        planes = 3;
        break;
    }
    size_t bytesPerLine = ((size_t)pic.width * bitsPerPlane + 7) / 8;
    bytesPerLine += bytesPerLine % 2; // even, as readers expect

    std::vector<uint8_t> out(128, 0);
    out[0] = 0x0A;
    out[1] = 5;
    out[2] = 1;
    out[3] = (uint8_t)bitsPerPlane;
    Put16(out, 8, (uint32_t)(pic.width - 1));
    Put16(out, 10, (uint32_t)(pic.height - 1));
    Put16(out, 12, 96);
    Put16(out, 14, 96);
    if (kind == 4)
        for (size_t i = 0; i < pic.palette.size() && i < 16; ++i)
        {
            out[16 + 3 * i] = pic.palette[i].rgbRed;
            out[17 + 3 * i] = pic.palette[i].rgbGreen;
            out[18 + 3 * i] = pic.palette[i].rgbBlue;
        }
    out[65] = (uint8_t)planes;
    Put16(out, 66, (uint32_t)bytesPerLine);
    Put16(out, 68, 1);

    std::vector<uint8_t> line(bytesPerLine);
    for (int y = 0; y < pic.height; ++y)
    {
        const size_t first = (size_t)y * pic.width;
        for (int plane = 0; plane < planes; ++plane)
        {
            std::fill(line.begin(), line.end(), 0);
            for (int x = 0; x < pic.width; ++x)
            {
                if (kind == 4)
                {
                    if ((pic.indexes[first + x] >> plane) & 1)
                        line[x / 8] |= (uint8_t)(0x80 >> (x % 8));
                }
                else if (kind == 8)
                {
                    line[x] = pic.indexes[first + x];
                }
                else
                {
                    line[x] = (uint8_t)(pic.pixels[first + x] >> (16 - 8 * plane));
                }
            }
            // Runs of up to 63 bytes never cross a plane's line.
            for (size_t i = 0; i < bytesPerLine;)
            {
                size_t run = 1;
                while (i + run < bytesPerLine && run < 63 && line[i + run] == line[i])
                    ++run;
                if (run > 1 || line[i] >= 0xC0)
                    out.push_back((uint8_t)(0xC0 | run));
                out.push_back(line[i]);
                i += run;
            }
        }
    }
    if (kind == 8)
    {
        out.push_back(0x0C);
        for (size_t i = 0; i < 256; ++i)
        {
            RGBQUAD q = i < pic.palette.size() ? pic.palette[i] : RGBQUAD{0, 0, 0, 0};
            out.push_back(q.rgbRed);
            out.push_back(q.rgbGreen);
            out.push_back(q.rgbBlue);
        }
    }
    return out;
}

bool WriteWholeFile(const char* path, const void* data, size_t size)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(file, data, (DWORD)size, &written, nullptr) && written == size;
    ok = CloseHandle(file) && ok;
    if (!ok)
        DeleteFileA(path);
    return ok;
}

} // namespace ik6
