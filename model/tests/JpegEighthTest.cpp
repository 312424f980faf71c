// The eighth-size JPEG reader against GDI+'s full decode of the same files:
// each pixel is its block's mean; and the files it must refuse (damaged,
// cut short, of another format) without reading past their bytes.
#include "ImagingSession.h"
#include "JpegEighth.h"
#include "PictureCheck.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

} // namespace
