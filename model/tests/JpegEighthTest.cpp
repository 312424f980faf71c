// The eighth-size JPEG reader against GDI+'s full decode of the same files:
// each pixel is its block's mean; and the files it must refuse (damaged,
// cut short, of another format) without reading past their bytes.
#include "ImagingSession.h"
#include "JpegEighth.h"
#include "PictureCheck.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

bool Encoder(const wchar_t* mime, CLSID* clsid)
{
    UINT count = 0, bytes = 0;
    Gdiplus::GetImageEncodersSize(&count, &bytes);
    std::vector<BYTE> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, bytes, codecs);
    for (UINT i = 0; i < count; ++i)
        if (wcscmp(codecs[i].MimeType, mime) == 0)
        {
            *clsid = codecs[i].Clsid;
            return true;
        }
    return false;
}

std::wstring Wide(const char* path)
{
    wchar_t wide[MAX_PATH * 2] = L"";
    MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH * 2);
    return wide;
}

// Bands of colour over a grey ramp: flat blocks, edges and a gradient. The
// bands keep to the 16-pixel squares of subsampled colour, where an eighth
// has one colour for four of its pixels.
bool WritePicture(const char* path, int width, int height, const wchar_t* mime = L"image/jpeg")
{
    CLSID clsid;
    if (!Encoder(mime, &clsid))
        return false;
    Gdiplus::Bitmap bitmap(width, height, PixelFormat24bppRGB);
    {
        Gdiplus::Graphics g(&bitmap);
        Gdiplus::LinearGradientBrush ramp(Gdiplus::Point(0, 0), Gdiplus::Point(width, 0), Gdiplus::Color(20, 20, 20),
                                          Gdiplus::Color(235, 235, 235));
        g.FillRectangle(&ramp, 0, 0, width, height);
        Gdiplus::SolidBrush red(Gdiplus::Color(220, 40, 30)), blue(Gdiplus::Color(30, 60, 200));
        auto square = [](int v) { return v / 16 * 16; };
        g.FillRectangle(&red, 0, square(height / 4), square(width / 2), 16);
        g.FillRectangle(&blue, square(width / 3), square(height * 3 / 5), square(width / 2), 16);
    }
    return bitmap.Save(Wide(path).c_str(), &clsid, nullptr) == Gdiplus::Ok;
}

class JpegEighthTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ImagingSession::Start(); }
    static void TearDownTestSuite() { ImagingSession::Stop(); }
    TempFolder m_tmp;
};

TEST_F(JpegEighthTest, EachPixelIsTheMeanOfItsBlockInTheFullDecode)
{
    for (auto size : {std::pair<int, int>{256, 128}, {100, 50}, {1920, 1080}})
    {
        const int w = size.first, h = size.second;
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const CString path = m_tmp / "picture.jpg";
        ASSERT_TRUE(WritePicture(path, w, h));
        JpegEighth eighth;
        ASSERT_TRUE(LoadJpegEighth(path, &eighth));
        EXPECT_EQ(w, eighth.fullWidth);
        EXPECT_EQ(h, eighth.fullHeight);
        ASSERT_EQ((w + 7) / 8, eighth.width);
        ASSERT_EQ((h + 7) / 8, eighth.height);

        Gdiplus::Bitmap full(Wide(path).c_str());
        ASSERT_EQ(Gdiplus::Ok, full.GetLastStatus());
        Gdiplus::Rect all(0, 0, w, h);
        Gdiplus::BitmapData data;
        ASSERT_EQ(Gdiplus::Ok, full.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data));
        double totalDifference = 0;
        int worst = 0;
        for (int by = 0; by < eighth.height; ++by)
            for (int bx = 0; bx < eighth.width; ++bx)
            {
                // The block's mean over its pixels inside the picture.
                double mean[3] = {0, 0, 0};
                int n = 0;
                for (int y = by * 8; y < std::min(h, by * 8 + 8); ++y)
                    for (int x = bx * 8; x < std::min(w, bx * 8 + 8); ++x, ++n)
                    {
                        const uint32_t p = static_cast<const uint32_t*>(
                            static_cast<const void*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride))[x];
                        for (int c = 0; c < 3; ++c)
                            mean[c] += (p >> (16 - 8 * c)) & 0xFF;
                    }
                const uint32_t got = eighth.pixels[(size_t)by * eighth.width + bx];
                for (int c = 0; c < 3; ++c)
                {
                    const int difference = std::abs((int)((got >> (16 - 8 * c)) & 0xFF) - (int)(mean[c] / n + 0.5));
                    totalDifference += difference;
                    worst = std::max(worst, difference);
                }
            }
        full.UnlockBits(&data);
        // The full decoder smooths colour across blocks, and edge blocks
        // stand for fewer pixels than they code: the means agree closely on
        // the whole and within a few steps anywhere.
        EXPECT_LT(totalDifference / (eighth.width * eighth.height * 3), 2.0);
        EXPECT_LT(worst, 24);
    }
}

TEST_F(JpegEighthTest, BytesItCannotReadAreRefusedWhole)
{
    const CString path = m_tmp / "picture.jpg";
    ASSERT_TRUE(WritePicture(path, 320, 240));
    const std::string good = TempFolder::ReadFile(path);
    ASSERT_GT(good.size(), 1000u);
    std::string noScan = good.substr(0, good.find("\xFF\xDA"));
    std::string badTable = good;
    const size_t dht = badTable.find("\xFF\xC4");
    ASSERT_NE(std::string::npos, dht);
    for (size_t i = dht + 5; i < dht + 21; ++i)
        badTable[i] = '\xFF'; // code counts that no code space holds
    struct Case
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"text", "not a picture at all"},
        {"a start marker alone", "\xFF\xD8"},
        {"cut in its scan", good.substr(0, good.size() / 2)},
        {"no scan", noScan},
        {"a Huffman table that overflows", badTable},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        JpegEighth eighth;
        eighth.width = 5;
        EXPECT_FALSE(DecodeJpegEighth(c.bytes.data(), c.bytes.size(), &eighth));
        EXPECT_EQ(0, eighth.width);
        EXPECT_TRUE(eighth.pixels.empty());
    }
    JpegEighth eighth;
    EXPECT_TRUE(DecodeJpegEighth(good.data(), good.size(), &eighth)) << "the whole file reads";

    // Files: missing, and a PNG under a JPEG name.
    EXPECT_FALSE(LoadJpegEighth(m_tmp / "missing.jpg", &eighth));
    ASSERT_TRUE(WritePicture(m_tmp / "png.jpg", 64, 64, L"image/png"));
    EXPECT_FALSE(LoadJpegEighth(m_tmp / "png.jpg", &eighth));
    EXPECT_EQ(PictureFormat::Png, SniffPictureFile(m_tmp / "png.jpg"));
    EXPECT_EQ(PictureFormat::Jpeg, SniffPictureFile(path));
    EXPECT_EQ(PictureFormat::Unknown, SniffPictureFile(m_tmp / "missing.jpg"));
}

// A JPEG of flat 8 x 8 blocks written here, so that the forms GDI+ does
// not write (restart markers, progressive scans, one component) are read
// too: every block holds a DC value alone, coded with small tables of our
// own, and GDI+'s full decode of the same bytes is the reference.
class FlatJpegWriter
{
public:
    struct Options
    {
        bool grey = false;
        int restartInterval = 0;
        bool progressive = false;
        bool separateDcScans = false; // progressive: one DC scan per component
    };

    // Blocks of luma levels given by level(x, y) (in block units); chroma flat.
    std::string Write(int width, int height, const Options& o, const std::function<int(int, int)>& level)
    {
        m_out.clear();
        const int components = o.grey ? 1 : 3;
        const int h = o.grey ? 1 : 2, v = o.grey ? 1 : 2;
        const int mcusWide = (width + 8 * h - 1) / (8 * h), mcusHigh = (height + 8 * v - 1) / (8 * v);
        Bytes({0xFF, 0xD8});
        // Quantisation: DC step 2 in table 0, 1 elsewhere.
        Segment(0xDB, [&] {
            Byte(0);
            Byte(2);
            for (int i = 1; i < 64; ++i)
                Byte(1);
        });
        Segment(o.progressive ? 0xC2 : 0xC0, [&] {
            Byte(8);
            Word(height);
            Word(width);
            Byte(components);
            for (int c = 0; c < components; ++c)
            {
                Byte(c + 1);
                Byte(c == 0 ? (h << 4) | v : 0x11);
                Byte(0);
            }
        });
        // DC: categories 0..11, four bits each; AC: the end of block alone.
        Segment(0xC4, [&] {
            Byte(0x00);
            for (int i = 0; i < 16; ++i)
                Byte(i == 3 ? 12 : 0);
            for (int i = 0; i < 12; ++i)
                Byte(i);
            Byte(0x10);
            for (int i = 0; i < 16; ++i)
                Byte(i == 0 ? 1 : 0);
            Byte(0x00);
        });
        if (o.restartInterval > 0)
            Segment(0xDD, [&] { Word(o.restartInterval); });
        // The DC of each block, in the order blocks are coded.
        const auto dc = [&](int c, int bx, int by) { return c == 0 ? level(bx, by) : (c == 1 ? -12 : 20); };
        const int shift = o.progressive ? 1 : 0;
        auto scan = [&](const std::vector<int>& scanComponents, bool ac) {
            Segment(0xDA, [&] {
                Byte((int)scanComponents.size());
                for (int c : scanComponents)
                {
                    Byte(c + 1);
                    Byte(0x00);
                }
                Byte(ac ? 1 : 0);
                Byte(ac ? 63 : (o.progressive ? 0 : 63));
                Byte(o.progressive && !ac ? shift : 0);
            });
            int predictions[3] = {0, 0, 0};
            const bool single = scanComponents.size() == 1;
            const int c0 = scanComponents[0];
            const int unitsWide = single ? (c0 == 0 ? (width + 7) / 8 : mcusWide) : mcusWide;
            const int unitsHigh = single ? (c0 == 0 ? (height + 7) / 8 : mcusHigh) : mcusHigh;
            int restarts = 0;
            for (int unit = 0; unit < unitsWide * unitsHigh; ++unit)
            {
                if (o.restartInterval > 0 && unit > 0 && unit % o.restartInterval == 0)
                {
                    Flush();
                    Bytes({0xFF, (uint8_t)(0xD0 + restarts++ % 8)});
                    std::fill(predictions, predictions + 3, 0);
                }
                const int ux = unit % unitsWide, uy = unit / unitsWide;
                for (int c : scanComponents)
                {
                    const int across = single || c != 0 ? 1 : h, down = single || c != 0 ? 1 : v;
                    for (int y = 0; y < down; ++y)
                        for (int x = 0; x < across; ++x)
                        {
                            if (ac)
                            {
                                Bits(0, 1); // end of block
                                continue;
                            }
                            const int value = dc(c, ux * across + x, uy * down + y) >> shift;
                            Dc(value - predictions[c]);
                            predictions[c] = value;
                            if (!o.progressive)
                                Bits(0, 1);
                        }
                }
            }
            Flush();
        };
        if (!o.progressive)
            scan(o.grey ? std::vector<int>{0} : std::vector<int>{0, 1, 2}, false);
        else
        {
            if (o.separateDcScans || o.grey)
                for (int c = 0; c < components; ++c)
                    scan({c}, false);
            else
                scan({0, 1, 2}, false);
            for (int c = 0; c < components; ++c)
                scan({c}, true);
        }
        Bytes({0xFF, 0xD9});
        return m_out;
    }

private:
    void Byte(int b) { m_out.push_back((char)(uint8_t)b); }
    void Bytes(std::initializer_list<uint8_t> bytes)
    {
        for (uint8_t b : bytes)
            Byte(b);
    }
    void Word(int w)
    {
        Byte(w >> 8);
        Byte(w & 0xFF);
    }
    void Segment(int marker, const std::function<void()>& body)
    {
        Bytes({0xFF, (uint8_t)marker});
        const size_t at = m_out.size();
        Word(0);
        body();
        const size_t length = m_out.size() - at;
        m_out[at] = (char)(length >> 8);
        m_out[at + 1] = (char)(length & 0xFF);
    }
    void Bits(int value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
        {
            m_acc = (m_acc << 1) | ((value >> i) & 1);
            if (++m_count == 8)
                Out();
        }
    }
    void Out()
    {
        Byte(m_acc);
        if (m_acc == 0xFF)
            Byte(0);
        m_acc = 0;
        m_count = 0;
    }
    void Flush()
    {
        while (m_count != 0)
            Bits(1, 1);
    }
    void Dc(int difference)
    {
        int category = 0;
        for (int magnitude = std::abs(difference); magnitude != 0; magnitude >>= 1)
            ++category;
        Bits(category, 4);
        if (category > 0)
            Bits(difference > 0 ? difference : difference + (1 << category) - 1, category);
    }

    std::string m_out;
    int m_acc = 0;
    int m_count = 0;
};

TEST_F(JpegEighthTest, RestartMarkersProgressiveScansAndGreyReadAsTheFullDecode)
{
    struct Case
    {
        const char* what;
        int width, height;
        FlatJpegWriter::Options options;
    } cases[] = {
        {"baseline", 48, 32, {}},
        {"restarts every 2 MCUs", 52, 36, {false, 2, false, false}},
        {"grey, restarts every block", 40, 24, {true, 1, false, false}},
        {"progressive", 48, 32, {false, 0, true, false}},
        {"progressive, a DC scan per component, restarts", 64, 48, {false, 3, true, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FlatJpegWriter writer;
        const std::string bytes = writer.Write(c.width, c.height, c.options, [](int x, int y) {
            return ((x * 7 + y * 13) % 30 - 15) * 8; // even: the progressive scans drop the lowest bit
        });
        const CString path = m_tmp / "flat.jpg";
        TempFolder::WriteFile(path, bytes);
        JpegEighth eighth;
        ASSERT_TRUE(LoadJpegEighth(path, &eighth));
        ASSERT_EQ((c.width + 7) / 8, eighth.width);
        ASSERT_EQ((c.height + 7) / 8, eighth.height);

        Gdiplus::Bitmap full(Wide(path).c_str());
        ASSERT_EQ(Gdiplus::Ok, full.GetLastStatus()) << "GDI+ reads the written file";
        int worst = 0;
        for (int by = 0; by < eighth.height; ++by)
            for (int bx = 0; bx < eighth.width; ++bx)
            {
                // The blocks are flat: the pixel at a block's centre is its mean.
                Gdiplus::Color centre;
                full.GetPixel(std::min(c.width - 1, bx * 8 + 4), std::min(c.height - 1, by * 8 + 4), &centre);
                const uint32_t got = eighth.pixels[(size_t)by * eighth.width + bx];
                worst = std::max({worst, std::abs((int)((got >> 16) & 0xFF) - centre.GetR()),
                                  std::abs((int)((got >> 8) & 0xFF) - centre.GetG()),
                                  std::abs((int)(got & 0xFF) - centre.GetB())});
            }
        EXPECT_LE(worst, 2);
    }
}

} // namespace
