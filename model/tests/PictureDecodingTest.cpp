// Decoding of checked picture bytes: each raster format the encoders write
// comes back as a 32-bit bitmap of the size its header states, a GIF's first
// image keeps its place on the screen, and what the check refuses or what
// holds no pixels decodes to nothing.
#include "ImagingSession.h"
#include "PictureDecoding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class PictureDecoding : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ImagingSession::Start(); }
    static void TearDownTestSuite() { ImagingSession::Stop(); }
};

// A 7 x 5 picture, red with a blue pixel at (2, 3), as an encoder of GDI+
// (last byte of its CLSID's first field: 0 BMP, 1 JPEG, 5 TIFF, 6 PNG)
// writes it. The GIF encoder wants indexed pixels: the GIF is made by hand
// below.
Bytes Encoded(unsigned long encoder)
{
    Gdiplus::Bitmap bitmap(7, 5, PixelFormat24bppRGB);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            bitmap.SetPixel(x, y, x == 2 && y == 3 ? Gdiplus::Color(0, 0, 255) : Gdiplus::Color(255, 0, 0));
    const CLSID clsid = {0x557cf400 + encoder, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)))
        return {};
    Bytes bytes;
    HGLOBAL block = nullptr;
    if (bitmap.Save(stream, &clsid, nullptr) == Gdiplus::Ok && SUCCEEDED(GetHGlobalFromStream(stream, &block)))
    {
        STATSTG stat = {};
        stream->Stat(&stat, STATFLAG_NONAME);
        const uint8_t* p = static_cast<const uint8_t*>(GlobalLock(block));
        bytes.assign(p, p + stat.cbSize.QuadPart);
        GlobalUnlock(block);
    }
    stream->Release();
    return bytes;
}

Gdiplus::ARGB PixelOf(Gdiplus::Bitmap& b, int x, int y)
{
    Gdiplus::Color c;
    b.GetPixel(x, y, &c);
    return c.GetValue();
}

} // namespace

TEST_F(PictureDecoding, EachRasterFormatComesBackAs32BitsAtItsStatedSize)
{
    const struct
    {
        const char* name;
        unsigned long encoder;
        bool lossless;
    } formats[] = {{"bmp", 0, true}, {"jpeg", 1, false}, {"tiff", 5, true}, {"png", 6, true}};
    for (const auto& f : formats)
    {
        SCOPED_TRACE(f.name);
        const Bytes bytes = Encoded(f.encoder);
        ASSERT_FALSE(bytes.empty());
        int w = 0, h = 0;
        ASSERT_TRUE(ReadCheckedPictureSize(bytes.data(), bytes.size(), w, h));
        EXPECT_EQ(7, w);
        EXPECT_EQ(5, h);
        std::unique_ptr<Gdiplus::Bitmap> bitmap(DecodeCheckedPicture(bytes.data(), bytes.size()));
        ASSERT_NE(nullptr, bitmap);
        EXPECT_EQ(7u, bitmap->GetWidth());
        EXPECT_EQ(5u, bitmap->GetHeight());
        EXPECT_EQ(PixelFormat32bppARGB, bitmap->GetPixelFormat());
        if (f.lossless)
        {
            EXPECT_EQ(0xFFFF0000u, PixelOf(*bitmap, 0, 0));
            EXPECT_EQ(0xFF0000FFu, PixelOf(*bitmap, 2, 3));
        }
    }
}

TEST_F(PictureDecoding, AGifsFirstImageKeepsItsPlaceOnItsScreen)
{
    // A 4 x 3 screen and a 4-colour table (red first); the first image is
    // 2 x 1 at (1, 1): its LZW codes of 3 bits are clear, 0, 0, end.
    const Bytes gif = {'G', 'I', 'F', '8', '9',  'a', 4, 0, 3, 0, 0x81, 0, 0, 255, 0, 0, 255,  255,  255, 255, 255,
                       255, 255, 255, 255, 0x2C, 1,   0, 1, 0, 2, 0,    1, 0, 0,   2, 2, 0x04, 0x0A, 0,   0x3B};
    int w = 0, h = 0;
    ASSERT_TRUE(ReadCheckedPictureSize(gif.data(), gif.size(), w, h));
    EXPECT_EQ(4, w);
    EXPECT_EQ(3, h);
    std::unique_ptr<Gdiplus::Bitmap> bitmap(DecodeCheckedPicture(gif.data(), gif.size()));
    ASSERT_NE(nullptr, bitmap);
    ASSERT_EQ(4u, bitmap->GetWidth());
    ASSERT_EQ(3u, bitmap->GetHeight());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const bool image = y == 1 && (x == 1 || x == 2);
            EXPECT_EQ(image ? 0xFFFF0000u : 0u, PixelOf(*bitmap, x, y)) << x << "," << y;
        }
}

TEST_F(PictureDecoding, RefusedBytesAndMetafilesDecodeToNothing)
{
    const Bytes png = Encoded(6);
    ASSERT_GT(png.size(), 40u);
    // A cut file, bytes of no format, and a metafile (drawn, not decoded).
    Bytes cut(png.begin(), png.begin() + 40);
    Bytes unknown = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
    HDC ref = GetDC(nullptr);
    HDC meta = CreateEnhMetaFileA(ref, nullptr, nullptr, nullptr);
    ReleaseDC(nullptr, ref);
    Rectangle(meta, 0, 0, 50, 40);
    HENHMETAFILE emf = CloseEnhMetaFile(meta);
    Bytes emfBytes(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, static_cast<UINT>(emfBytes.size()), emfBytes.data());
    DeleteEnhMetaFile(emf);

    for (const Bytes* b : {&cut, &unknown, &emfBytes})
    {
        int w = -1, h = -1;
        EXPECT_FALSE(ReadCheckedPictureSize(b->data(), b->size(), w, h));
        EXPECT_EQ(-1, w);
        EXPECT_EQ(nullptr, std::unique_ptr<Gdiplus::Bitmap>(DecodeCheckedPicture(b->data(), b->size())));
    }
    EXPECT_EQ(nullptr, DecodeCheckedPicture(nullptr, 0));
}
