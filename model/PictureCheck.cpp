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

// A bitmap that a metafile record carries: its header at `at` within `span`
// bytes with a colour table of usage's entries (DIB_PAL_COLORS: 2 bytes
// each), and its pixels at bitsAt within bitsSpan bytes (bitsAt 0: right
// behind the table, to the end of the span). Playing the record reads as many
// pixels as the header's rows need (or scans rows, where the record names
// fewer), whatever the record's sizes say.
bool MetafileDibFits(const Bytes& b, uint64_t at, uint64_t span, uint64_t bitsAt, uint64_t bitsSpan, uint32_t usage,
                     int64_t scans = -1)
{
    if (span < 12 || !b.Has(at, span))
        return false;
    const uint32_t headerSize = b.Le32(at);
    if (headerSize != 12 && (headerSize < 40 || headerSize > span))
        return false;
    int64_t width, rows;
    uint32_t bits, compression = BI_RGB, imageSize = 0, used = 0;
    if (headerSize == 12)
    {
        width = b.Le16(at + 4);
        rows = b.Le16(at + 6);
        bits = b.Le16(at + 10);
    }
    else
    {
        width = static_cast<int32_t>(b.Le32(at + 4));
        rows = static_cast<int32_t>(b.Le32(at + 8));
        bits = b.Le16(at + 14);
        compression = b.Le32(at + 16);
        imageSize = b.Le32(at + 20);
        used = b.Le32(at + 32);
    }
    if (rows < 0)
        rows = -rows;
    if (width <= 0 || rows == 0 || Sized(PictureFormat::Dib, width, rows, nullptr) != PictureVerdict::Ok ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return false;
    uint64_t entries = used;
    if (bits <= 8 && used == 0)
        entries = 1u << bits;
    if (entries > 256)
        return false;
    uint64_t tableEnd = headerSize + entries * (usage == DIB_PAL_COLORS ? 2 : headerSize == 12 ? 3 : 4);
    if (headerSize == 40 && (compression == BI_BITFIELDS || compression == 6))
        tableEnd += compression == BI_BITFIELDS ? 12 : 16;
    if (tableEnd > span)
        return false;
    const bool stated = compression != BI_RGB && compression != BI_BITFIELDS && compression != 6;
    if (stated && imageSize == 0)
        return false;
    if (scans >= 0 && scans < rows)
        rows = scans;
    const uint64_t pixels = stated ? imageSize : ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4 * rows;
    if (bitsAt == 0)
    {
        bitsAt = at + tableEnd;
        bitsSpan = span - tableEnd;
    }
    return pixels <= bitsSpan && b.Has(bitsAt, bitsSpan);
}

// The record's bitmap named by offset and size fields at the given places in
// the record; none at all (both sizes 0) is a blit without a source.
bool EmfDibFits(const Bytes& b, size_t record, uint32_t size, size_t usageAt, size_t fieldsAt, int64_t scans = -1)
{
    const uint32_t offBmi = b.Le32(record + fieldsAt), cbBmi = b.Le32(record + fieldsAt + 4);
    const uint32_t offBits = b.Le32(record + fieldsAt + 8), cbBits = b.Le32(record + fieldsAt + 12);
    if (cbBmi == 0 && cbBits == 0)
        return true;
    if (offBmi > size || cbBmi > size - offBmi || offBits > size || cbBits > size - offBits)
        return false;
    return MetafileDibFits(b, record + offBmi, cbBmi, record + offBits, cbBits, b.Le32(record + usageAt), scans);
}

// Text options of EMF records: advances in both directions, no clipping
// rectangle, 8-bit characters.
const uint32_t kEtoPdy = 0x2000, kEtoNoRect = 0x100, kEtoSmallChars = 0x200;
const uint32_t kEmrSmallTextOut = 108; // not in the platform's header

// Counts and offsets inside one EMF record that playing it follows, within
// the record's own size (already known to lie within the bytes).
bool EmfRecordFits(const Bytes& b, size_t r, uint32_t type, uint32_t size)
{
    auto fixed = [&](uint32_t n) { return size >= n; };
    auto counted = [&](size_t countAt, uint64_t head, uint64_t each) {
        return size >= countAt + 4 && head + each * b.Le32(r + countAt) <= size;
    };
    // Poly-polygons: a count per polygon, then the points, which the counts
    // must not outrun.
    auto polys = [&](uint64_t pointBytes) {
        if (size < 32)
            return false;
        const uint64_t n = b.Le32(r + 24), points = b.Le32(r + 28);
        if (32 + 4 * n + pointBytes * points > size)
            return false;
        uint64_t sum = 0;
        for (uint64_t i = 0; i < n; ++i)
            sum += b.Le32(r + 32 + 4 * i);
        return sum <= points;
    };
    auto region = [&](size_t sizeAt, size_t dataAt) {
        if (size < dataAt)
            return false;
        const uint64_t bytes = b.Le32(r + sizeAt);
        if (dataAt + bytes > size)
            return false;
        // RGNDATAHEADER: its own size, type, rectangle count; rectangles follow.
        return bytes == 0 || (bytes >= 32 && 32 + 16ull * b.Le32(r + dataAt + 8) <= bytes);
    };
    switch (type)
    {
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
        return counted(24, 28, 8);
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
        return counted(24, 28, 4);
    case EMR_POLYDRAW:
        return counted(24, 28, 9); // points, then a type byte each
    case EMR_POLYDRAW16:
        return counted(24, 28, 5);
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
        return polys(8);
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
        return polys(4);
    case EMR_CREATEPALETTE:
        return fixed(16) && 16 + 4ull * b.Le16(r + 14) <= size;
    case EMR_SETPALETTEENTRIES:
        return counted(16, 20, 4);
    case EMR_GDICOMMENT:
        return counted(8, 12, 1);
    case EMR_EXTCREATEFONTINDIRECTW:
        return fixed(12 + sizeof(LOGFONTW));
    case EMR_EXTSELECTCLIPRGN:
        return region(8, 16);
    case EMR_FILLRGN:
        return region(24, 32);
    case EMR_INVERTRGN:
    case EMR_PAINTRGN:
        return region(24, 28);
    case EMR_FRAMERGN:
        return region(24, 40);
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW: {
        if (!fixed(76))
            return false;
        const uint64_t chars = b.Le32(r + 44), offString = b.Le32(r + 48), offDx = b.Le32(r + 72);
        const uint32_t options = b.Le32(r + 52);
        const uint64_t dxEach = (options & kEtoPdy) ? 8 : 4;
        return offString + chars * (type == EMR_EXTTEXTOUTW ? 2 : 1) <= size &&
               (offDx == 0 || offDx + chars * dxEach <= size);
    }
    case kEmrSmallTextOut: {
        if (!fixed(36))
            return false;
        const uint64_t chars = b.Le32(r + 16);
        const uint32_t options = b.Le32(r + 20);
        const uint64_t clip = (options & kEtoNoRect) ? 0 : 16;
        return 36 + clip + chars * ((options & kEtoSmallChars) ? 1 : 2) <= size;
    }
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT:
        return fixed(100) && EmfDibFits(b, r, size, 80, 84);
    case EMR_MASKBLT:
        return fixed(128) && EmfDibFits(b, r, size, 80, 84) && EmfDibFits(b, r, size, 108, 112);
    case EMR_PLGBLT:
        return fixed(140) && EmfDibFits(b, r, size, 92, 96) && EmfDibFits(b, r, size, 120, 124);
    case EMR_SETDIBITSTODEVICE: // only its scans' rows are there
        return fixed(76) && EmfDibFits(b, r, size, 64, 48, b.Le32(r + 72));
    case EMR_STRETCHDIBITS:
        return fixed(68) && EmfDibFits(b, r, size, 64, 48);
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
        return fixed(32) && EmfDibFits(b, r, size, 12, 16);
    default:
        return true; // played, if at all, from the record's fixed fields
    }
}

// The header record, then every record a player walks up to the end record,
// each within the size the header states and with the counts and offsets
// inside it within its own size. The size is the frame at the metafile's own
// resolution.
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
    // A player goes on to the stated end whatever it meets on the way, an end
    // record included: the end record must be the last.
    for (size_t pos = headerSize;;)
    {
        if (total - pos < 8)
            return PictureVerdict::Damaged; // no end record
        const uint32_t type = b.Le32(pos), size = b.Le32(pos + 4);
        if (size < 8 || size % 4 != 0 || size > total - pos || !EmfRecordFits(b, pos, type, size))
            return PictureVerdict::Damaged;
        if (type == EMR_EOF)
        {
            if (size != total - pos)
                return PictureVerdict::Damaged;
            break;
        }
        pos += size;
    }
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

// Counts and bitmaps inside one WMF record (params 16-bit words at p, of
// which there are `words`) that playing it follows.
bool WmfRecordFits(const Bytes& b, size_t p, uint64_t words, uint16_t function)
{
    auto word = [&](uint64_t i) -> uint64_t { return i < words ? b.Le16(p + 2 * i) : 0; };
    // A bitmap behind `before` words of parameters, to the record's end.
    auto dib = [&](uint64_t before, uint32_t usage, int64_t scans = -1) {
        return words > before && MetafileDibFits(b, p + 2 * before, 2 * (words - before), 0, 0, usage, scans);
    };
    switch (function)
    {
    case META_POLYGON:
    case META_POLYLINE:
        return words >= 1 && 1 + 2 * word(0) <= words;
    case META_POLYPOLYGON: {
        const uint64_t n = word(0);
        if (words < 1 + n)
            return false;
        uint64_t points = 0;
        for (uint64_t i = 0; i < n; ++i)
            points += word(1 + i);
        return 1 + n + 2 * points <= words;
    }
    case META_TEXTOUT:
        return words >= 1 && 1 + (word(0) + 1) / 2 + 2 <= words;
    case META_EXTTEXTOUT:
        return words >= 4 && 4 + ((word(3) & (ETO_OPAQUE | ETO_CLIPPED)) ? 4 : 0) + (word(2) + 1) / 2 <= words;
    case META_CREATEPALETTE:
    case META_SETPALENTRIES:
    case META_ANIMATEPALETTE:
        return words >= 2 && 2 + 2 * word(1) <= words;
    case META_ESCAPE:
        return words >= 2 && 2 + (word(1) + 1) / 2 <= words;
    case META_CREATEFONTINDIRECT: {
        // The face name is copied up to its NUL, which must be in the record.
        if (words < 9)
            return false;
        for (uint64_t at = 18; at < 2 * words; ++at)
            if (b.U8(p + at) == 0)
                return true;
        return false;
    }
    case META_CREATEREGION: {
        // The region's head (11 words, the scan count at 5), then its scans:
        // a count, top and bottom, count values and the count again.
        if (words < 11)
            return false;
        uint64_t at = 11;
        for (uint64_t scan = 0; scan < word(5); ++scan)
        {
            if (at >= words)
                return false;
            at += word(at) + 4;
            if (at > words)
                return false;
        }
        return true;
    }
    case META_DIBBITBLT:
        return words == 9 || dib(8, DIB_RGB_COLORS); // 9: no source bitmap
    case META_DIBSTRETCHBLT:
        return words == 11 || dib(10, DIB_RGB_COLORS);
    case META_STRETCHDIB:
        return dib(11, static_cast<uint32_t>(word(2)));
    case META_SETDIBTODEV: // only its scans' rows are there
        return dib(9, static_cast<uint32_t>(word(0)), static_cast<int64_t>(word(1)));
    case META_DIBCREATEPATTERNBRUSH:
        return dib(2, static_cast<uint32_t>(word(1)));
    default:
        return true;
    }
}

// The header (behind a placeable one when there is one), then every record
// up to the end record, each within the size the header states and with the
// counts and bitmaps inside it within its own size.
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
        const int64_t boxW = Span(static_cast<int16_t>(b.Le16(6)), static_cast<int16_t>(b.Le16(10)));
        const int64_t boxH = Span(static_cast<int16_t>(b.Le16(8)), static_cast<int16_t>(b.Le16(12)));
        // The imaging library draws the metafile at its box's own span, one
        // pixel a unit whatever the units per inch: that is the bitmap it
        // makes, so the span must pass the limit too.
        const PictureVerdict drawn = Sized(PictureFormat::Wmf, boxW, boxH, nullptr);
        if (drawn != PictureVerdict::Ok)
            return drawn;
        width = boxW * 96 / inch;
        height = boxH * 96 / inch;
        at = 22;
    }
    if (!b.Has(at, 18))
        return PictureVerdict::Damaged;
    const uint16_t type = b.Le16(at), headerWords = b.Le16(at + 2);
    if ((type != 1 && type != 2) || headerWords != 9)
        return PictureVerdict::Damaged;
    // The header states the metafile's size in words, which a player reads
    // to: the records fill it, the end record last.
    const uint64_t end = at + 2ull * b.Le32(at + 6);
    if (end < at + 18 || !b.Has(0, end))
        return PictureVerdict::Damaged;
    for (size_t pos = at + 18;;)
    {
        if (end - pos < 6)
            return PictureVerdict::Damaged; // no end record
        const uint64_t words = b.Le32(pos);
        const uint16_t function = b.Le16(pos + 4);
        if (words < 3 || 2 * words > end - pos || !WmfRecordFits(b, pos + 6, words - 3, function))
            return PictureVerdict::Damaged;
        if (function == 0) // META_EOF
        {
            if (2 * words != end - pos)
                return PictureVerdict::Damaged;
            break;
        }
        pos += static_cast<size_t>(2 * words);
    }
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
