#include "PictureCheck.h"

#include "PathHelpers.h"
#include "Roles.h"
#include "VxFramework.h"

#include <algorithm>
#include <cstring>
#include <vector>

const char kRefusedPicturesMessage[] = "壊れているか大きすぎる画像%d個を読み込みませんでした。";
const char kRefusedPictureFileMessage[] = "画像ファイルが壊れているか大きすぎるため読み込めませんでした。 [%s]";

namespace {

// Every header field is read through these: an offset past the end reads as
// "not there", never as memory beyond the bytes.
class Bytes
{
public:
    Bytes(const void* data, size_t size) : m_p(static_cast<const uint8_t*>(data)), m_size(data ? size : 0) {}
    size_t Size() const { return m_size; }
    bool Has(uint64_t offset, uint64_t count) const { return offset <= m_size && count <= m_size - offset; }
    uint8_t U8(size_t at) const { return m_p[at]; }
    uint16_t Le16(size_t at) const { return static_cast<uint16_t>(m_p[at] | (m_p[at + 1] << 8)); }
    uint32_t Le32(size_t at) const
    {
        return static_cast<uint32_t>(m_p[at]) | (static_cast<uint32_t>(m_p[at + 1]) << 8) |
               (static_cast<uint32_t>(m_p[at + 2]) << 16) | (static_cast<uint32_t>(m_p[at + 3]) << 24);
    }
    uint16_t Be16(size_t at) const { return static_cast<uint16_t>((m_p[at] << 8) | m_p[at + 1]); }
    uint32_t Be32(size_t at) const
    {
        return (static_cast<uint32_t>(m_p[at]) << 24) | (static_cast<uint32_t>(m_p[at + 1]) << 16) |
               (static_cast<uint32_t>(m_p[at + 2]) << 8) | static_cast<uint32_t>(m_p[at + 3]);
    }
    bool Starts(const char* magic, size_t n) const { return m_size >= n && std::memcmp(m_p, magic, n) == 0; }

private:
    const uint8_t* m_p;
    size_t m_size;
};

PictureVerdict Sized(PictureFormat format, int64_t width, int64_t height, PictureFacts* facts)
{
    if (width < 0 || height < 0)
        return PictureVerdict::Damaged;
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels)
        return PictureVerdict::TooLarge;
    if (facts != nullptr)
    {
        facts->format = format;
        facts->width = static_cast<int>(width);
        facts->height = static_cast<int>(height);
    }
    return PictureVerdict::Ok;
}

// A bitmap header at `at` (a file's after its 14-byte file header, a packed
// DIB's at 0). pixelsAt is the file's pixel offset, or 0 for a packed DIB,
// whose pixels follow its colour table.
PictureVerdict CheckBitmap(const Bytes& b, size_t at, uint64_t pixelsAt, PictureFormat format, PictureFacts* facts)
{
    if (!b.Has(at, 4))
        return PictureVerdict::Damaged;
    const uint32_t headerSize = b.Le32(at);
    const bool core = headerSize == 12;
    if (!core && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
        return PictureVerdict::Damaged;
    if (!b.Has(at, headerSize))
        return PictureVerdict::Damaged;

    int64_t width, height;
    uint32_t planes, bits, compression = BI_RGB, imageSize = 0, used = 0;
    if (core)
    {
        width = b.Le16(at + 4);
        height = b.Le16(at + 6);
        planes = b.Le16(at + 8);
        bits = b.Le16(at + 10);
        if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
            return PictureVerdict::Damaged;
    }
    else
    {
        width = static_cast<int32_t>(b.Le32(at + 4));
        height = static_cast<int32_t>(b.Le32(at + 8));
        planes = b.Le16(at + 12);
        bits = b.Le16(at + 14);
        compression = b.Le32(at + 16);
        imageSize = b.Le32(at + 20);
        used = b.Le32(at + 32);
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
            return PictureVerdict::Damaged;
    }
    if (planes != 1 || width <= 0 || height == 0)
        return PictureVerdict::Damaged;
    const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
    const bool masks = compression == BI_BITFIELDS || compression == 6; // 6: the masks with alpha
    if (compression == BI_RLE8   ? bits != 8
        : compression == BI_RLE4 ? bits != 4
        : masks                  ? bits != 16 && bits != 32
                                 : compression != BI_RGB)
        return PictureVerdict::Damaged;
    if (rle && (height < 0 || imageSize == 0)) // run lengths are bottom-up and must say their length
        return PictureVerdict::Damaged;
    const int64_t rows = height < 0 ? -height : height;
    const PictureVerdict size = Sized(format, width, rows, nullptr);
    if (size != PictureVerdict::Ok)
        return size;

    uint64_t entries = used;
    if (bits <= 8)
    {
        if (used > (1u << bits))
            return PictureVerdict::Damaged;
        if (used == 0)
            entries = 1u << bits;
    }
    else if (used > 256)
    {
        return PictureVerdict::Damaged;
    }
    uint64_t tableEnd = at + headerSize + entries * (core ? 3 : 4);
    if (headerSize == 40 && masks)
        tableEnd += compression == BI_BITFIELDS ? 12 : 16;
    if (!b.Has(0, tableEnd))
        return PictureVerdict::Damaged;

    const uint64_t pixelBytes =
        rle ? imageSize : ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4 * static_cast<uint64_t>(rows);
    if (pixelsAt == 0)
        pixelsAt = tableEnd;
    else if (pixelsAt < at + headerSize)
        return PictureVerdict::Damaged;
    if (!b.Has(pixelsAt, pixelBytes))
        return PictureVerdict::Damaged;
    return Sized(format, width, rows, facts);
}

PictureVerdict CheckBmp(const Bytes& b, PictureFacts* facts)
{
    if (!b.Has(0, 14 + 12))
        return PictureVerdict::Damaged;
    return CheckBitmap(b, 14, b.Le32(10), PictureFormat::Bmp, facts);
}

bool ValidPngDepth(uint8_t colourType, uint8_t depth)
{
    switch (colourType)
    {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

// IHDR first, every chunk within the bytes, image data before the end chunk.
PictureVerdict CheckPng(const Bytes& b, PictureFacts* facts)
{
    size_t pos = 8;
    if (!b.Has(pos, 8 + 13 + 4) || b.Be32(pos) != 13 || b.Be32(pos + 4) != 0x49484452u) // "IHDR"
        return PictureVerdict::Damaged;
    const uint32_t width = b.Be32(pos + 8), height = b.Be32(pos + 12);
    const uint8_t depth = b.U8(pos + 16), colourType = b.U8(pos + 17);
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu || !ValidPngDepth(colourType, depth) ||
        b.U8(pos + 18) != 0 || b.U8(pos + 19) != 0 || b.U8(pos + 20) > 1)
        return PictureVerdict::Damaged;
    const PictureVerdict size = Sized(PictureFormat::Png, width, height, nullptr);
    if (size != PictureVerdict::Ok)
        return size;

    bool imageData = false;
    for (;;)
    {
        if (!b.Has(pos, 12))
            return PictureVerdict::Damaged; // cut before its end chunk
        const uint32_t length = b.Be32(pos);
        const uint32_t type = b.Be32(pos + 4);
        if (length > 0x7FFFFFFFu || !b.Has(pos + 8, static_cast<uint64_t>(length) + 4))
            return PictureVerdict::Damaged;
        if (type == 0x49444154u) // "IDAT"
            imageData = true;
        else if (type == 0x49454E44u) // "IEND"
            break;
        pos += 12 + static_cast<size_t>(length);
    }
    if (!imageData)
        return PictureVerdict::Damaged;
    return Sized(PictureFormat::Png, width, height, facts);
}

// The segments from SOI to the first scan, each within the bytes, and one
// frame header among them.
PictureVerdict CheckJpeg(const Bytes& b, PictureFacts* facts)
{
    size_t pos = 2;
    bool frame = false;
    int64_t width = 0, height = 0;
    for (;;)
    {
        if (!b.Has(pos, 2) || b.U8(pos) != 0xFF)
            return PictureVerdict::Damaged;
        while (b.Has(pos + 1, 1) && b.U8(pos + 1) == 0xFF) // fill bytes
            ++pos;
        if (!b.Has(pos, 2))
            return PictureVerdict::Damaged;
        const uint8_t marker = b.U8(pos + 1);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
        {
            pos += 2;
            continue;
        }
        if (marker == 0xD8 || marker == 0xD9 || marker == 0x00)
            return PictureVerdict::Damaged; // a second start, or the end before any scan
        if (!b.Has(pos + 2, 2))
            return PictureVerdict::Damaged;
        const uint16_t length = b.Be16(pos + 2);
        if (length < 2 || !b.Has(pos + 2, length))
            return PictureVerdict::Damaged;
        const size_t body = pos + 4;
        const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame)
        {
            if (frame || length < 8)
                return PictureVerdict::Damaged;
            const uint8_t precision = b.U8(body);
            height = b.Be16(body + 1);
            width = b.Be16(body + 3);
            const uint8_t components = b.U8(body + 5);
            if ((precision != 8 && precision != 12 && precision != 16) || width == 0 || height == 0 ||
                components == 0 || components > 4 || length != 8 + 3 * components)
                return PictureVerdict::Damaged;
            const PictureVerdict size = Sized(PictureFormat::Jpeg, width, height, nullptr);
            if (size != PictureVerdict::Ok)
                return size;
            frame = true;
        }
        else if (marker == 0xDA)
        {
            const uint8_t components = length >= 3 ? b.U8(body) : 0;
            if (!frame || components == 0 || components > 4 || length != 6 + 2 * components)
                return PictureVerdict::Damaged;
            return Sized(PictureFormat::Jpeg, width, height, facts);
        }
        pos += 2 + static_cast<size_t>(length);
    }
}

// Skips the data sub-blocks at pos up to their terminator; false when they
// run past the bytes.
bool SkipSubBlocks(const Bytes& b, size_t& pos)
{
    for (;;)
    {
        if (!b.Has(pos, 1))
            return false;
        const uint8_t n = b.U8(pos);
        pos += 1 + n;
        if (n == 0)
            return true;
    }
}

// The logical screen, then every block a decoder counting frames walks:
// extensions and images, each within the bytes, up to the trailer (or the
// end of the bytes behind a whole image). The first image sizes the picture.
PictureVerdict CheckGif(const Bytes& b, PictureFacts* facts)
{
    if (!b.Has(0, 13))
        return PictureVerdict::Damaged;
    int64_t width = b.Le16(6), height = b.Le16(8);
    const uint8_t flags = b.U8(10);
    size_t pos = 13;
    if (flags & 0x80)
        pos += 3u << ((flags & 7) + 1);
    bool image = false;
    for (;;)
    {
        if (!b.Has(pos, 1))
            return image ? Sized(PictureFormat::Gif, width, height, facts) : PictureVerdict::Damaged;
        const uint8_t block = b.U8(pos);
        if (block == 0x21)
        {
            pos += 2; // introducer and label
            if (!SkipSubBlocks(b, pos))
                return PictureVerdict::Damaged;
            continue;
        }
        if (block != 0x2C) // the trailer, or no block at all
            return image ? Sized(PictureFormat::Gif, width, height, facts) : PictureVerdict::Damaged;
        if (!b.Has(pos, 10))
            return PictureVerdict::Damaged;
        const int64_t left = b.Le16(pos + 1), top = b.Le16(pos + 3);
        const int64_t w = b.Le16(pos + 5), h = b.Le16(pos + 7);
        const uint8_t local = b.U8(pos + 9);
        pos += 10;
        if (local & 0x80)
            pos += 3u << ((local & 7) + 1);
        if (w == 0 || h == 0 || !b.Has(pos, 1))
            return PictureVerdict::Damaged;
        const uint8_t codeSize = b.U8(pos);
        if (codeSize < 1 || codeSize > 11)
            return PictureVerdict::Damaged;
        if (!image)
        {
            if (left + w > width)
                width = left + w;
            if (top + h > height)
                height = top + h;
            const PictureVerdict size = Sized(PictureFormat::Gif, width, height, nullptr);
            if (size != PictureVerdict::Ok)
                return size;
        }
        else if (Sized(PictureFormat::Gif, left + w, top + h, nullptr) != PictureVerdict::Ok)
            return PictureVerdict::TooLarge;
        image = true;
        ++pos;
        if (!SkipSubBlocks(b, pos))
            return PictureVerdict::Damaged;
    }
}

// The directories a TIFF decoder may follow: the chain of pages from the
// header, and the sub-directories that tags point at. Each is checked before
// any decoder sees the file, so that none reads past the bytes.
class TiffWalk
{
public:
    TiffWalk(const Bytes& b) : m_b(b), m_big(b.U8(0) == 'M') {}

    PictureVerdict Check(PictureFacts* facts)
    {
        uint32_t ifd = U32(4);
        bool first = true;
        int64_t width = 0, height = 0;
        do
        {
            uint32_t next = 0;
            int64_t w = 0, h = 0;
            const PictureVerdict page = Directory(ifd, true, 0, &w, &h, &next);
            if (page != PictureVerdict::Ok)
                return page;
            if (first)
            {
                width = w;
                height = h;
                first = false;
            }
            ifd = next;
        } while (ifd != 0);
        return Sized(PictureFormat::Tiff, width, height, facts);
    }

private:
    // A chain longer than any real multi-page file, or one that comes back
    // on itself, is refused: a decoder counting pages would follow it.
    static const int kMaxDirectories = 256;

    uint16_t U16(size_t at) const { return m_big ? m_b.Be16(at) : m_b.Le16(at); }
    uint32_t U32(size_t at) const { return m_big ? m_b.Be32(at) : m_b.Le32(at); }

    bool Visit(uint32_t ifd)
    {
        if (ifd < 8 || !m_b.Has(ifd, 2) || m_seen.size() >= kMaxDirectories ||
            std::find(m_seen.begin(), m_seen.end(), ifd) != m_seen.end())
            return false;
        m_seen.push_back(ifd);
        return true;
    }

    // One directory: its entries and every value it points at within the
    // bytes; a page also needs its size and strips (or tiles) within them.
    PictureVerdict Directory(uint32_t ifd, bool page, int depth, int64_t* width, int64_t* height, uint32_t* next)
    {
        if (!Visit(ifd))
            return PictureVerdict::Damaged;
        const uint32_t count = U16(ifd);
        if (count == 0 || !m_b.Has(static_cast<uint64_t>(ifd) + 2, 12ull * count + 4))
            return PictureVerdict::Damaged;
        // Bytes per value of the field types; 13 is a directory offset.
        static const uint8_t kTypeBytes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
        // Where the strip (or tile) offsets and byte counts are: a decoder
        // reads the pixels from there without asking whether the file holds them.
        Run offsets, counts;
        std::vector<uint32_t> children;
        for (uint32_t i = 0; i < count; ++i)
        {
            const size_t entry = ifd + 2 + 12 * static_cast<size_t>(i);
            const uint16_t tag = U16(entry), type = U16(entry + 2);
            const uint32_t n = U32(entry + 4);
            if (type == 0 || type >= sizeof kTypeBytes)
                continue; // a reader passes over types it does not know
            const uint64_t bytes = static_cast<uint64_t>(n) * kTypeBytes[type];
            if (bytes > 4 && !m_b.Has(U32(entry + 8), bytes))
                return PictureVerdict::Damaged;
            if ((tag == 256 || tag == 257) && n >= 1 && (type == 3 || type == 4))
            {
                const int64_t value = type == 3 ? U16(entry + 8) : U32(entry + 8);
                (tag == 256 ? *width : *height) = value;
            }
            if (tag == 273 || tag == 324)
                offsets = {entry, type, n};
            else if (tag == 279 || tag == 325)
                counts = {entry, type, n};
            // Sub-pages, and the photo, position and interoperability data.
            else if ((tag == 330 || tag == 34665 || tag == 34853 || tag == 40965) && (type == 4 || type == 13) &&
                     n >= 1)
            {
                if (n > kMaxDirectories)
                    return PictureVerdict::Damaged;
                for (uint32_t k = 0; k < n; ++k)
                    children.push_back(U32(n == 1 ? entry + 8 : U32(entry + 8) + 4 * static_cast<size_t>(k)));
            }
        }
        *next = U32(ifd + 2 + 12 * static_cast<size_t>(count));
        for (uint32_t child : children)
        {
            if (depth >= 2)
                return PictureVerdict::Damaged;
            uint32_t ignored = 0;
            int64_t w = 0, h = 0;
            const PictureVerdict sub = Directory(child, false, depth + 1, &w, &h, &ignored);
            if (sub != PictureVerdict::Ok)
                return sub;
        }
        if (!page)
            return PictureVerdict::Ok;
        if (*width == 0 || *height == 0)
            return PictureVerdict::Damaged;
        const PictureVerdict size = Sized(PictureFormat::Tiff, *width, *height, nullptr);
        if (size != PictureVerdict::Ok)
            return size;
        if (offsets.n == 0 || offsets.n != counts.n || (offsets.type != 3 && offsets.type != 4) ||
            (counts.type != 3 && counts.type != 4))
            return PictureVerdict::Damaged;
        for (uint32_t i = 0; i < offsets.n; ++i)
            if (!m_b.Has(Value(offsets, i), Value(counts, i)))
                return PictureVerdict::Damaged;
        return PictureVerdict::Ok;
    }

    struct Run
    {
        size_t entry = 0;
        uint16_t type = 0;
        uint32_t n = 0;
    };

    // The i-th value of a run: in the entry itself when it fits in 4 bytes.
    uint64_t Value(const Run& r, uint32_t i) const
    {
        const size_t size = r.type == 3 ? 2 : 4;
        const size_t at = static_cast<uint64_t>(r.n) * size <= 4 ? r.entry + 8 + i * size : U32(r.entry + 8) + i * size;
        return size == 2 ? U16(at) : U32(at);
    }

    const Bytes& m_b;
    bool m_big;
    std::vector<uint32_t> m_seen;
};

// Byte order, then every directory a decoder may read, each within the
// bytes; the first page's width and length are the picture's.
PictureVerdict CheckTiff(const Bytes& b, PictureFacts* facts)
{
    if (!b.Has(0, 8))
        return PictureVerdict::Damaged;
    return TiffWalk(b).Check(facts);
}

PictureVerdict CheckPcx(const Bytes& b, PictureFacts* facts)
{
    if (!b.Has(0, 128))
        return PictureVerdict::Damaged;
    const uint8_t version = b.U8(1), encoding = b.U8(2), bits = b.U8(3), planes = b.U8(65);
    const int64_t xMin = b.Le16(4), yMin = b.Le16(6), xMax = b.Le16(8), yMax = b.Le16(10);
    const int64_t lineBytes = b.Le16(66);
    if (version > 5 || version == 1 || encoding > 1 || (bits != 1 && bits != 2 && bits != 4 && bits != 8) ||
        planes == 0 || planes > 4 || xMax < xMin || yMax < yMin)
        return PictureVerdict::Damaged;
    const int64_t width = xMax - xMin + 1, height = yMax - yMin + 1;
    if (lineBytes == 0 || lineBytes < (width * bits + 7) / 8 || b.Size() == 128)
        return PictureVerdict::Damaged;
    return Sized(PictureFormat::Pcx, width, height, facts);
}

int64_t Span(int64_t a, int64_t b)
{
    return b >= a ? b - a : a - b;
}

// The header record; the size is the frame at the metafile's own resolution.
PictureVerdict CheckEmf(const Bytes& b, PictureFacts* facts)
{
    if (!b.Has(0, 88))
        return PictureVerdict::Damaged;
    const uint32_t headerSize = b.Le32(4), total = b.Le32(48);
    const int64_t deviceW = static_cast<int32_t>(b.Le32(72)), deviceH = static_cast<int32_t>(b.Le32(76));
    const int64_t mmW = static_cast<int32_t>(b.Le32(80)), mmH = static_cast<int32_t>(b.Le32(84));
    if (headerSize < 88 || !b.Has(0, headerSize) || total < headerSize || !b.Has(0, total) || deviceW <= 0 ||
        deviceH <= 0 || mmW <= 0 || mmH <= 0)
        return PictureVerdict::Damaged;
    const int64_t frameW = Span(static_cast<int32_t>(b.Le32(24)), static_cast<int32_t>(b.Le32(32)));
    const int64_t frameH = Span(static_cast<int32_t>(b.Le32(28)), static_cast<int32_t>(b.Le32(36)));
    const int64_t boundsW = Span(static_cast<int32_t>(b.Le32(8)), static_cast<int32_t>(b.Le32(16)));
    const int64_t boundsH = Span(static_cast<int32_t>(b.Le32(12)), static_cast<int32_t>(b.Le32(20)));
    // frame in 0.01 mm times pixels per millimetre; the values are 32-bit, so
    // the products stay within 64 bits.
    int64_t width = frameW * deviceW / (mmW * 100), height = frameH * deviceH / (mmH * 100);
    if (boundsW > width)
        width = boundsW;
    if (boundsH > height)
        height = boundsH;
    return Sized(PictureFormat::Emf, width, height, facts);
}

PictureVerdict CheckWmf(const Bytes& b, PictureFacts* facts)
{
    size_t at = 0;
    int64_t width = 0, height = 0;
    if (b.Le32(0) == 0x9AC6CDD7u)
    {
        if (!b.Has(0, 22))
            return PictureVerdict::Damaged;
        const int64_t inch = b.Le16(14);
        if (inch == 0)
            return PictureVerdict::Damaged;
        width = Span(static_cast<int16_t>(b.Le16(6)), static_cast<int16_t>(b.Le16(10))) * 96 / inch;
        height = Span(static_cast<int16_t>(b.Le16(8)), static_cast<int16_t>(b.Le16(12))) * 96 / inch;
        at = 22;
    }
    if (!b.Has(at, 18))
        return PictureVerdict::Damaged;
    const uint16_t type = b.Le16(at), headerWords = b.Le16(at + 2);
    if ((type != 1 && type != 2) || headerWords != 9)
        return PictureVerdict::Damaged;
    return Sized(PictureFormat::Wmf, width, height, facts);
}

// Open CRefusedPictureBatch objects and the refusals counted since the
// outermost one opened.
int gnRefusedBatchDepth = 0;
int gnRefusedPictures = 0;

} // namespace

PictureFormat SniffPictureFormat(const void* bytes, size_t size)
{
    const Bytes b(bytes, size);
    if (b.Starts("BM", 2))
        return PictureFormat::Bmp;
    if (b.Starts("\x89PNG\r\n\x1a\n", 8))
        return PictureFormat::Png;
    if (b.Starts("\xFF\xD8", 2))
        return PictureFormat::Jpeg;
    if (b.Starts("GIF87a", 6) || b.Starts("GIF89a", 6))
        return PictureFormat::Gif;
    if (b.Starts("II*\0", 4) || b.Starts("MM\0*", 4))
        return PictureFormat::Tiff;
    if (b.Has(0, 4) && b.U8(0) == 0x0A && b.U8(1) <= 5)
        return PictureFormat::Pcx;
    if (b.Has(0, 44) && b.Le32(0) == 1 && b.Le32(40) == 0x464D4520u) // " EMF"
        return PictureFormat::Emf;
    if (b.Has(0, 4) && (b.Le32(0) == 0x9AC6CDD7u || ((b.Le16(0) == 1 || b.Le16(0) == 2) && b.Le16(2) == 9)))
        return PictureFormat::Wmf;
    return PictureFormat::Unknown;
}

PictureVerdict CheckPictureBytes(const void* bytes, size_t size, PictureFacts* facts)
{
    const Bytes b(bytes, size);
    switch (SniffPictureFormat(bytes, size))
    {
    case PictureFormat::Bmp:
        return CheckBmp(b, facts);
    case PictureFormat::Png:
        return CheckPng(b, facts);
    case PictureFormat::Jpeg:
        return CheckJpeg(b, facts);
    case PictureFormat::Gif:
        return CheckGif(b, facts);
    case PictureFormat::Tiff:
        return CheckTiff(b, facts);
    case PictureFormat::Pcx:
        return CheckPcx(b, facts);
    case PictureFormat::Emf:
        return CheckEmf(b, facts);
    case PictureFormat::Wmf:
        return CheckWmf(b, facts);
    default:
        return size == 0 ? PictureVerdict::Damaged : PictureVerdict::Unknown;
    }
}

PictureVerdict CheckPackedDib(const void* dib, size_t size, PictureFacts* facts)
{
    return CheckBitmap(Bytes(dib, size), 0, 0, PictureFormat::Dib, facts);
}

PictureVerdict CheckPictureFile(const char* path, PictureFacts* facts)
{
    if (path == nullptr || *path == '\0' || RefuseDeviceOrStreamPath(path, "picture check"))
        return PictureVerdict::Damaged;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return PictureVerdict::Damaged;
    PictureVerdict verdict = PictureVerdict::Damaged;
    LARGE_INTEGER size;
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && static_cast<ULONGLONG>(size.QuadPart) <= SIZE_MAX)
    {
        // Mapped, so that a directory or segment walk far into a large file
        // reads only the pages it touches.
        HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        if (mapping != nullptr)
        {
            const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
            if (view != nullptr)
            {
                verdict = CheckPictureBytes(view, static_cast<size_t>(size.QuadPart), facts);
                UnmapViewOfFile(view);
            }
            CloseHandle(mapping);
        }
    }
    CloseHandle(file);
    return verdict;
}

PictureFormat SniffPictureFile(const char* path)
{
    if (path == nullptr || *path == '\0' || RefuseDeviceOrStreamPath(path, "picture sniff"))
        return PictureFormat::Unknown;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return PictureFormat::Unknown;
    uint8_t head[kPictureSniffBytes];
    DWORD read = 0;
    const BOOL ok = ReadFile(file, head, sizeof head, &read, nullptr);
    CloseHandle(file);
    return ok ? SniffPictureFormat(head, read) : PictureFormat::Unknown;
}

CRefusedPictureBatch::CRefusedPictureBatch()
{
    if (gnRefusedBatchDepth++ == 0)
        gnRefusedPictures = 0;
}

CRefusedPictureBatch::~CRefusedPictureBatch()
{
    if (--gnRefusedBatchDepth > 0 || gnRefusedPictures == 0)
        return;
    CString text;
    text.Format(kRefusedPicturesMessage, gnRefusedPictures);
    gnRefusedPictures = 0;
    PromptMessage(text);
}

void NoteRefusedPicture()
{
    if (gnRefusedBatchDepth > 0)
    {
        ++gnRefusedPictures;
        return;
    }
    CString text;
    text.Format(kRefusedPicturesMessage, 1);
    PromptMessage(text);
}
