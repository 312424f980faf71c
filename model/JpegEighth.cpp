#include "JpegEighth.h"

#include "PathHelpers.h"
#include "PictureCheck.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Codes up to this many bits are found with one table look-up.
const int kJeFastBits = 9;

struct JeHuffman
{
    bool present = false;
    int32_t maxCode[18] = {};     // largest code of each length, -1 for none
    int32_t valueOffset[18] = {}; // code + offset = index into values
    uint8_t values[256] = {};
    int count = 0;
    uint8_t fastLength[1 << kJeFastBits] = {}; // 0: longer than kJeFastBits
    uint8_t fastValue[1 << kJeFastBits] = {};
};

bool JeBuildHuffman(const uint8_t* counts, const uint8_t* symbols, JeHuffman& h)
{
    h = JeHuffman();
    int total = 0;
    for (int i = 0; i < 16; ++i)
        total += counts[i];
    if (total == 0 || total > 256)
        return false;
    std::memcpy(h.values, symbols, (size_t)total);
    h.count = total;
    int32_t code = 0;
    int k = 0;
    for (int length = 1; length <= 16; ++length)
    {
        const int n = counts[length - 1];
        if (n == 0)
        {
            h.maxCode[length] = -1;
        }
        else
        {
            h.valueOffset[length] = k - code;
            for (int i = 0; i < n; ++i, ++code, ++k)
                if (length <= kJeFastBits)
                {
                    // Every look-up index that starts with this code.
                    const int shift = kJeFastBits - length;
                    for (int fill = 0; fill < (1 << shift); ++fill)
                    {
                        const int at = (code << shift) | fill;
                        h.fastLength[at] = (uint8_t)length;
                        h.fastValue[at] = h.values[k];
                    }
                }
            h.maxCode[length] = code - 1;
            // More codes of this length than the length can hold.
            if (code > (1 << length))
                return false;
        }
        code <<= 1;
    }
    h.maxCode[17] = 0x7FFFFFFF;
    h.present = true;
    return true;
}

// The entropy-coded bits of a scan: stuffed zero bytes dropped, and zeros
// fed once a marker or the end of the data is reached.
class JeBits
{
public:
    JeBits(const uint8_t* data, size_t size, size_t pos) : m_p(data), m_size(size), m_pos(pos) {}

    size_t Position() const { return m_pos; }
    // More bits were taken past a marker or the end than the look-ahead
    // and the last byte's padding explain.
    bool RanOut() const { return m_padded > 5; }

    int Bits(int n)
    {
        if (n == 0)
            return 0;
        Fill();
        const int v = (int)(m_acc >> (32 - n));
        m_acc <<= n;
        m_count -= n;
        return v;
    }

    int Decode(const JeHuffman& h)
    {
        Fill();
        const int peek = (int)(m_acc >> (32 - kJeFastBits));
        const int fast = h.fastLength[peek];
        if (fast != 0)
        {
            m_acc <<= fast;
            m_count -= fast;
            return h.fastValue[peek];
        }
        int32_t code = 0;
        for (int length = 1; length <= 16; ++length)
        {
            code = (code << 1) | (int32_t)(m_acc >> 31);
            m_acc <<= 1;
            --m_count;
            if (h.maxCode[length] >= 0 && code <= h.maxCode[length])
            {
                const int32_t index = code + h.valueOffset[length];
                if (index < 0 || index >= h.count)
                    return -1;
                return h.values[index];
            }
        }
        return -1;
    }

    // The restart marker expected here: the bit buffer emptied and the
    // marker passed. False when it is not there.
    bool Restart()
    {
        m_acc = 0;
        m_count = 0;
        m_atMarker = false;
        m_padded = 0;
        while (m_pos + 1 < m_size && m_p[m_pos] == 0xFF && m_p[m_pos + 1] == 0xFF)
            ++m_pos;
        if (m_pos + 1 >= m_size || m_p[m_pos] != 0xFF || m_p[m_pos + 1] < 0xD0 || m_p[m_pos + 1] > 0xD7)
            return false;
        m_pos += 2;
        return true;
    }

private:
    void Fill()
    {
        while (m_count <= 24)
        {
            uint32_t byte = 0;
            if (!m_atMarker && m_pos < m_size)
            {
                byte = m_p[m_pos];
                if (byte == 0xFF)
                {
                    const uint8_t next = m_pos + 1 < m_size ? m_p[m_pos + 1] : 0xD9;
                    if (next == 0x00)
                        m_pos += 2;
                    else
                    {
                        m_atMarker = true;
                        byte = 0;
                        ++m_padded;
                    }
                }
                else
                    ++m_pos;
            }
            else
                ++m_padded;
            m_acc |= byte << (24 - m_count);
            m_count += 8;
        }
    }

    const uint8_t* m_p;
    size_t m_size;
    size_t m_pos;
    uint32_t m_acc = 0;
    int m_count = 0;
    bool m_atMarker = false;
    int m_padded = 0;
};

int JeExtend(int value, int bits)
{
    return value < (1 << (bits - 1)) ? value - (1 << bits) + 1 : value;
}

struct JeComponent
{
    int id = 0;
    int h = 1, v = 1;
    int quant = 0;
    int dcTable = 0, acTable = 0;
    int blocksWide = 0, blocksHigh = 0; // the stored grid (whole MCUs)
    std::vector<int32_t> dc;            // dequantised DC of each block
    bool read = false;
};

struct JeFrame
{
    bool present = false;
    bool progressive = false;
    int width = 0, height = 0;
    int hMax = 1, vMax = 1;
    int mcusWide = 0, mcusHigh = 0;
    std::vector<JeComponent> components;
};

class JeReader
{
public:
    JeReader(const uint8_t* p, size_t size) : m_p(p), m_size(size) {}

    bool Read(JpegEighth* out)
    {
        if (m_size < 4 || m_p[0] != 0xFF || m_p[1] != 0xD8)
            return false;
        size_t pos = 2;
        for (;;)
        {
            if (pos + 1 >= m_size || m_p[pos] != 0xFF)
                break; // the end without its marker: take what was read
            while (pos + 1 < m_size && m_p[pos + 1] == 0xFF)
                ++pos;
            if (pos + 1 >= m_size)
                break;
            const uint8_t marker = m_p[pos + 1];
            pos += 2;
            if (marker == 0xD9)
                break;
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
                continue;
            if (pos + 2 > m_size)
                return false;
            const size_t length = ((size_t)m_p[pos] << 8) | m_p[pos + 1];
            if (length < 2 || pos + length > m_size)
                return false;
            const uint8_t* body = m_p + pos + 2;
            const size_t bodySize = length - 2;
            switch (marker)
            {
            case 0xC0: // baseline
            case 0xC1: // extended, Huffman
            case 0xC2: // progressive, Huffman
                if (!ReadFrame(body, bodySize, marker == 0xC2))
                    return false;
                break;
            case 0xC4:
                if (!ReadHuffmanTables(body, bodySize))
                    return false;
                break;
            case 0xDB:
                if (!ReadQuantTables(body, bodySize))
                    return false;
                break;
            case 0xDD:
                if (bodySize < 2)
                    return false;
                m_restartInterval = (body[0] << 8) | body[1];
                break;
            case 0xEE:
                // Adobe: its transform byte says whether three components
                // are YCbCr (1) or RGB (0).
                if (bodySize >= 12 && std::memcmp(body, "Adobe", 5) == 0)
                {
                    m_adobe = true;
                    m_adobeTransform = body[11];
                }
                break;
            case 0xDA: {
                size_t next = 0;
                if (!ReadScan(body, bodySize, pos + length, &next))
                    return false;
                pos = next;
                continue;
            }
            default:
                // Lossless, hierarchical and arithmetic-coded frames are left
                // to a full decoder; other segments are not needed here.
                if ((marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8) || marker == 0xDE)
                    return false;
                break;
            }
            pos += length;
        }
        return Finish(out);
    }

private:
    bool ReadFrame(const uint8_t* b, size_t n, bool progressive)
    {
        if (m_frame.present || n < 6)
            return false;
        const int precision = b[0];
        const int height = (b[1] << 8) | b[2];
        const int width = (b[3] << 8) | b[4];
        const int count = b[5];
        if (precision != 8 || width <= 0 || height <= 0 || (count != 1 && count != 3) || n < 6 + 3 * (size_t)count)
            return false;
        if ((int64_t)width * height > kMaxPicturePixels)
            return false;
        m_frame.present = true;
        m_frame.progressive = progressive;
        m_frame.width = width;
        m_frame.height = height;
        for (int i = 0; i < count; ++i)
        {
            JeComponent c;
            c.id = b[6 + 3 * i];
            c.h = b[7 + 3 * i] >> 4;
            c.v = b[7 + 3 * i] & 15;
            c.quant = b[8 + 3 * i];
            if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4 || c.quant > 3)
                return false;
            m_frame.hMax = std::max(m_frame.hMax, c.h);
            m_frame.vMax = std::max(m_frame.vMax, c.v);
            m_frame.components.push_back(c);
        }
        m_frame.mcusWide = (width + 8 * m_frame.hMax - 1) / (8 * m_frame.hMax);
        m_frame.mcusHigh = (height + 8 * m_frame.vMax - 1) / (8 * m_frame.vMax);
        for (JeComponent& c : m_frame.components)
        {
            c.blocksWide = m_frame.mcusWide * c.h;
            c.blocksHigh = m_frame.mcusHigh * c.v;
            c.dc.assign((size_t)c.blocksWide * (size_t)c.blocksHigh, 0);
        }
        return true;
    }

    bool ReadHuffmanTables(const uint8_t* b, size_t n)
    {
        size_t at = 0;
        while (at < n)
        {
            if (at + 17 > n)
                return false;
            const int kind = b[at] >> 4, id = b[at] & 15;
            if (kind > 1 || id > 3)
                return false;
            const uint8_t* counts = b + at + 1;
            size_t total = 0;
            for (int i = 0; i < 16; ++i)
                total += counts[i];
            if (at + 17 + total > n)
                return false;
            if (!JeBuildHuffman(counts, b + at + 17, kind == 0 ? m_dcTables[id] : m_acTables[id]))
                return false;
            at += 17 + total;
        }
        return true;
    }

    bool ReadQuantTables(const uint8_t* b, size_t n)
    {
        size_t at = 0;
        while (at < n)
        {
            const int wide = b[at] >> 4, id = b[at] & 15;
            const size_t size = wide ? 128 : 64;
            if (wide > 1 || id > 3 || at + 1 + size > n)
                return false;
            // The DC step is the first entry in either order of the table.
            m_dcQuant[id] = wide ? (b[at + 1] << 8) | b[at + 2] : b[at + 1];
            at += 1 + size;
        }
        return true;
    }

    // The entropy-coded data of a scan starts at data; *next gets the
    // position of the marker after it.
    bool ReadScan(const uint8_t* b, size_t n, size_t data, size_t* next)
    {
        if (!m_frame.present || n < 1)
            return false;
        const size_t count = b[0];
        if (count < 1 || count > 4 || n < 4 + 2 * count)
            return false;
        std::vector<JeComponent*> scan;
        for (size_t i = 0; i < count; ++i)
        {
            JeComponent* found = nullptr;
            for (JeComponent& c : m_frame.components)
                if (c.id == b[1 + 2 * i])
                    found = &c;
            if (found == nullptr)
                return false;
            found->dcTable = b[2 + 2 * i] >> 4;
            found->acTable = b[2 + 2 * i] & 15;
            if (found->dcTable > 3 || found->acTable > 3)
                return false;
            scan.push_back(found);
        }
        const int start = b[1 + 2 * count];
        const int high = b[3 + 2 * count] >> 4, low = b[3 + 2 * count] & 15;
        // Progressive scans past the first DC scan add detail that an
        // eighth does not show: they are passed over.
        const bool wanted = !m_frame.progressive || (start == 0 && high == 0);
        if (wanted && !ReadBlocks(scan, data, m_frame.progressive ? low : 0, next))
            return false;
        if (!wanted)
            *next = NextMarker(data);
        return true;
    }

    size_t NextMarker(size_t pos) const
    {
        while (pos + 1 < m_size)
        {
            if (m_p[pos] == 0xFF && m_p[pos + 1] != 0x00 && m_p[pos + 1] != 0xFF &&
                (m_p[pos + 1] < 0xD0 || m_p[pos + 1] > 0xD7))
                return pos;
            ++pos;
        }
        return m_size;
    }

    bool ReadBlocks(const std::vector<JeComponent*>& scan, size_t data, int shift, size_t* next)
    {
        for (JeComponent* c : scan)
            if (!m_dcTables[c->dcTable].present || (!m_frame.progressive && !m_acTables[c->acTable].present))
                return false;
        JeBits bits(m_p, m_size, data);
        int predictions[4] = {0, 0, 0, 0};
        // One component alone is read block by block over its own extent;
        // several are read a whole MCU at a time.
        const bool single = scan.size() == 1;
        int unitsWide, unitsHigh;
        if (single)
        {
            const JeComponent& c = *scan[0];
            const int wide = (m_frame.width * c.h + m_frame.hMax - 1) / m_frame.hMax;
            const int high = (m_frame.height * c.v + m_frame.vMax - 1) / m_frame.vMax;
            unitsWide = (wide + 7) / 8;
            unitsHigh = (high + 7) / 8;
        }
        else
        {
            unitsWide = m_frame.mcusWide;
            unitsHigh = m_frame.mcusHigh;
        }
        const int64_t units = (int64_t)unitsWide * unitsHigh;
        for (int64_t unit = 0; unit < units; ++unit)
        {
            if (m_restartInterval > 0 && unit > 0 && unit % m_restartInterval == 0)
            {
                if (!bits.Restart())
                    return false;
                std::fill(predictions, predictions + 4, 0);
            }
            const int ux = (int)(unit % unitsWide), uy = (int)(unit / unitsWide);
            for (size_t s = 0; s < scan.size(); ++s)
            {
                JeComponent& c = *scan[s];
                const int across = single ? 1 : c.h, down = single ? 1 : c.v;
                for (int by = 0; by < down; ++by)
                    for (int bx = 0; bx < across; ++bx)
                    {
                        const int bits0 = bits.Decode(m_dcTables[c.dcTable]);
                        if (bits0 < 0 || bits0 > 15)
                            return false;
                        if (bits0 > 0)
                            predictions[s] += JeExtend(bits.Bits(bits0), bits0);
                        const int x = ux * across + bx, y = uy * down + by;
                        if (x < c.blocksWide && y < c.blocksHigh)
                            c.dc[(size_t)y * (size_t)c.blocksWide + (size_t)x] =
                                (predictions[s] * (1 << shift)) * m_dcQuant[c.quant];
                        if (!m_frame.progressive && !SkipAc(bits, m_acTables[c.acTable]))
                            return false;
                    }
            }
            if (bits.RanOut())
                return false;
        }
        for (JeComponent* c : scan)
            c->read = true;
        *next = NextMarker(bits.Position());
        return true;
    }

    static bool SkipAc(JeBits& bits, const JeHuffman& table)
    {
        for (int k = 1; k < 64; ++k)
        {
            const int rs = bits.Decode(table);
            if (rs < 0)
                return false;
            const int run = rs >> 4, size = rs & 15;
            if (size == 0)
            {
                if (run != 15)
                    return true; // end of block
                k += 15;
                continue;
            }
            k += run;
            bits.Bits(size);
        }
        return true;
    }

    bool Finish(JpegEighth* out) const
    {
        if (!m_frame.present)
            return false;
        for (const JeComponent& c : m_frame.components)
            if (!c.read)
                return false;
        JpegEighth result;
        result.fullWidth = m_frame.width;
        result.fullHeight = m_frame.height;
        result.width = (m_frame.width + 7) / 8;
        result.height = (m_frame.height + 7) / 8;
        result.pixels.resize((size_t)result.width * (size_t)result.height);
        const size_t count = m_frame.components.size();
        bool rgb = false;
        if (count == 3)
        {
            const std::vector<JeComponent>& c = m_frame.components;
            rgb = m_adobe ? m_adobeTransform == 0 : (c[0].id == 'R' && c[1].id == 'G' && c[2].id == 'B');
        }
        for (int y = 0; y < result.height; ++y)
            for (int x = 0; x < result.width; ++x)
            {
                double sample[3] = {0, 0, 0};
                for (size_t i = 0; i < count; ++i)
                {
                    const JeComponent& c = m_frame.components[i];
                    const int bx = std::min(x * c.h / m_frame.hMax, c.blocksWide - 1);
                    const int by = std::min(y * c.v / m_frame.vMax, c.blocksHigh - 1);
                    // A block's DC coefficient is eight times its mean, less
                    // the level shift.
                    sample[i] = c.dc[(size_t)by * (size_t)c.blocksWide + (size_t)bx] / 8.0 + 128.0;
                }
                double r, g, b;
                if (count == 1)
                    r = g = b = sample[0];
                else if (rgb)
                {
                    r = sample[0];
                    g = sample[1];
                    b = sample[2];
                }
                else
                {
                    const double cb = sample[1] - 128.0, cr = sample[2] - 128.0;
                    r = sample[0] + 1.402 * cr;
                    g = sample[0] - 0.344136 * cb - 0.714136 * cr;
                    b = sample[0] + 1.772 * cb;
                }
                auto byte = [](double v) { return (uint32_t)std::lround(std::min(255.0, std::max(0.0, v))); };
                result.pixels[(size_t)y * (size_t)result.width + (size_t)x] =
                    0xFF000000u | (byte(r) << 16) | (byte(g) << 8) | byte(b);
            }
        *out = std::move(result);
        return true;
    }

    const uint8_t* m_p;
    size_t m_size;
    JeFrame m_frame;
    JeHuffman m_dcTables[4];
    JeHuffman m_acTables[4];
    int m_dcQuant[4] = {1, 1, 1, 1};
    int m_restartInterval = 0;
    bool m_adobe = false;
    int m_adobeTransform = 1;
};

} // namespace

bool DecodeJpegEighth(const void* bytes, size_t size, JpegEighth* out)
{
    if (bytes == nullptr || out == nullptr)
        return false;
    *out = JpegEighth();
    return JeReader(static_cast<const uint8_t*>(bytes), size).Read(out);
}

bool LoadJpegEighth(const char* path, JpegEighth* out)
{
    if (out == nullptr)
        return false;
    *out = JpegEighth();
    if (path == nullptr || *path == '\0' || RefuseDeviceOrStreamPath(path, "picture read"))
        return false;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    std::vector<uint8_t> bytes;
    LARGE_INTEGER size;
    // No JPEG that the picture check lets through comes near this.
    const LONGLONG largest = 256LL * 1024 * 1024;
    bool read = false;
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= largest)
    {
        bytes.resize((size_t)size.QuadPart);
        DWORD got = 0;
        read = ReadFile(file, bytes.data(), (DWORD)bytes.size(), &got, nullptr) && got == bytes.size();
    }
    CloseHandle(file);
    if (!read)
        return false;
    PictureFacts facts;
    if (!IsPictureAccepted(CheckPictureBytes(bytes.data(), bytes.size(), &facts)) ||
        facts.format != PictureFormat::Jpeg)
        return false;
    return DecodeJpegEighth(bytes.data(), bytes.size(), out);
}
