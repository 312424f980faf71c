// The binding of the four imaging libraries and the picture savers, against
// the stand-ins in the program folder: depth rules, formats written, and the
// failures the callers rely on.
#include "ImageFiles.h"
#include "ImagingLibrary.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A bottom-up packed DIB of a colour gradient (24 bits) or of four palette
// colours (8 bits).
HGLOBAL Picture(int bits, int w = 32, int h = 8)
{
    const size_t stride = (((size_t)w * bits + 31) / 32) * 4;
    const size_t table = bits == 8 ? 4 * 4 : 0;
    HGLOBAL block = GlobalAlloc(GHND, 40 + table + stride * h);
    BYTE* p = static_cast<BYTE*>(GlobalLock(block));
    auto* info = reinterpret_cast<BITMAPINFOHEADER*>(p);
    info->biSize = 40;
    info->biWidth = w;
    info->biHeight = h;
    info->biPlanes = 1;
    info->biBitCount = (WORD)bits;
    info->biClrUsed = bits == 8 ? 4 : 0;
    if (bits == 8)
    {
        const RGBQUAD colours[4] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}};
        std::memcpy(p + 40, colours, sizeof colours);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            BYTE* px = p + 40 + table + stride * y;
            if (bits == 8)
            {
                px[x] = (BYTE)((x + y) % 4);
            }
            else
            {
                px[3 * x] = (BYTE)(x * 8 + 3);
                px[3 * x + 1] = (BYTE)(y * 31 + 1);
                px[3 * x + 2] = (BYTE)(255 - x * 7);
            }
        }
    GlobalUnlock(block);
    return block;
}

class ImageFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BindImagingLibrary();
        InitPictureSaveOptions();
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("VX_STANDIN_ANSWER_IKConvertColor", nullptr);
        FreeImagingLibrary();
    }
    std::string Temp(const char* name) { return std::string(m_tmp / name); }
    ImageInfoBlock TypeOf(const std::string& path)
    {
        ImageInfoBlock block = {};
        EXPECT_NE(0, CallIKFileType(path.c_str(), 0, &block)) << path;
        return block;
    }

private:
    TempFolder m_tmp;
};

} // namespace

TEST_F(ImageFiles, BindsTheCalledEntryPointsAndLeavesTheRestNull)
{
    EXPECT_NE(nullptr, ghIK6Com);
    EXPECT_NE(nullptr, ghIK6File);
    EXPECT_NE(nullptr, ghIK6Print);
    EXPECT_NE(nullptr, ghIK6Effect);
    EXPECT_NE(nullptr, lpfnIKFileLoad);
    EXPECT_NE(nullptr, lpfnIKGetFromClipBrd);
    EXPECT_NE(nullptr, lpfnIKGifFileSave);
    EXPECT_NE(nullptr, lpfnIKRotation);
    EXPECT_EQ(nullptr, lpfnIKUseLZW); // not exported by the library here
    EXPECT_EQ(nullptr, lpfnIKImageOut);

    FreeImagingLibrary();
    EXPECT_EQ(nullptr, ghIK6Com);
    EXPECT_EQ(nullptr, ghIK6Effect);
    EXPECT_EQ(nullptr, lpfnIKFileLoad);
    // With nothing bound every call fails the way its callers handle.
    HGLOBAL h = Picture(24);
    EXPECT_EQ(nullptr, CallIKFileLoad("x.png", 0, 0, "", "", ""));
    EXPECT_EQ(0, SaveDibAsPng(h, Temp("unbound.png").c_str(), FALSE));
    EXPECT_EQ(0, SaveDibByType(h, Temp("unbound.gif").c_str(), FALSE, kPictureGif));
    ImageInfoBlock block = {};
    EXPECT_EQ(0, CallIKGetImageType(h, &block));
    GlobalFree(h);
    FreeImagingLibrary(); // twice is harmless
}

TEST_F(ImageFiles, TrueColourGoesThroughSixteenBitsBeforeSaving)
{
    HGLOBAL h = Picture(24);
    for (const char* name : {"q.bmp", "q.png"})
    {
        SCOPED_TRACE(name);
        std::string path = Temp(name);
        ASSERT_NE(0, name[2] == 'b' ? SaveDibAsBmp(h, path.c_str(), FALSE) : SaveDibAsPng(h, path.c_str(), TRUE));
        EXPECT_EQ(24, TypeOf(path).bitsPerPixel);
        HGLOBAL loaded = CallIKFileLoad(path.c_str(), 0, 0, "", "", "");
        ASSERT_NE(nullptr, loaded);
        const BYTE* p = static_cast<const BYTE*>(GlobalLock(loaded));
        const size_t stride = 32 * 3;
        int differ = 0;
        for (int i = 0; i < 32 * 8; ++i)
        {
            const BYTE* px = p + 40 + stride * (i / 32) + 3 * (i % 32);
            // 5 bits of blue and red, 6 of green, widened by repeating them.
            EXPECT_EQ(px[0], (px[0] & 0xF8) | (px[0] >> 5));
            EXPECT_EQ(px[1], (px[1] & 0xFC) | (px[1] >> 6));
            EXPECT_EQ(px[2], (px[2] & 0xF8) | (px[2] >> 5));
            differ += px[0] != (BYTE)((i % 32) * 8 + 3);
        }
        EXPECT_GT(differ, 0); // the colours really were cut
        GlobalUnlock(loaded);
        CallIKFreeMemory(loaded);
    }
    GlobalFree(h);
}

TEST_F(ImageFiles, OtherDepthsAreRaisedToTwentyFourBits)
{
    HGLOBAL h = Picture(8);
    std::string path = Temp("raised.png");
    ASSERT_NE(0, SaveDibAsPng(h, path.c_str(), FALSE));
    EXPECT_EQ(24, TypeOf(path).bitsPerPixel);

    // When the raise fails the picture is saved as it is.
    SetEnvironmentVariableA("VX_STANDIN_ANSWER_IKConvertColor", "0");
    std::string asIs = Temp("asis.bmp");
    ASSERT_NE(0, SaveDibAsBmp(h, asIs.c_str(), FALSE));
    EXPECT_EQ(8, TypeOf(asIs).bitsPerPixel);
    // A true-colour picture whose cut to 16 bits fails is not saved at all.
    HGLOBAL t = Picture(24);
    std::string none = Temp("none.jpg");
    EXPECT_EQ(0, SaveDibAsJpeg(t, none.c_str(), FALSE));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(none.c_str()));
    GlobalFree(t);
    GlobalFree(h);
}

TEST_F(ImageFiles, SaveByTypeWritesEachFormatAtItsDepth)
{
    struct Case
    {
        int type;
        const char* name;
        uint16_t typeCode;
        int bits;
    };
    const Case cases[] = {
        {kPictureBmp, "t.bmp", 1, 24}, {kPictureJpeg, "t.jpg", 4, 24}, {kPicturePng, "t.png", 5, 24},
        {kPictureTiff, "t.tif", 9, 1}, {kPictureGif, "t.gif", 8, 8},
    };
    HGLOBAL h = Picture(24);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string path = Temp(c.name);
        ASSERT_NE(0, SaveDibByType(h, path.c_str(), TRUE, c.type));
        ImageInfoBlock block = TypeOf(path);
        EXPECT_EQ(c.typeCode, block.typeCode);
        EXPECT_EQ(c.bits, block.bitsPerPixel);
        EXPECT_EQ(32, block.width);
        EXPECT_EQ(8, block.height);
    }
    std::string gif = Temp("g.gif");
    ASSERT_NE(0, SaveDibAsGif(h, gif.c_str(), FALSE));
    EXPECT_EQ(8, TypeOf(gif).bitsPerPixel);

    std::string pcx = Temp("t.pcx");
    ASSERT_NE(0, SaveDibByType(h, pcx.c_str(), FALSE, kPicturePcx));
    HANDLE f = CreateFileA(pcx.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    BYTE head[66] = {};
    DWORD got = 0;
    ReadFile(f, head, sizeof head, &got, nullptr);
    CloseHandle(f);
    EXPECT_EQ(0x0A, head[0]);
    EXPECT_EQ(3, head[65]); // 24 bits: three planes

    std::string other = Temp("t.xyz");
    EXPECT_EQ(0, SaveDibByType(h, other.c_str(), FALSE, 7));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(other.c_str()));
    EXPECT_EQ(0, SaveDibByType(nullptr, other.c_str(), FALSE, kPicturePng));
    EXPECT_EQ(0, SaveDibByType(h, "", FALSE, kPicturePng));
    EXPECT_EQ(0, SaveDibAsPng(nullptr, other.c_str(), FALSE));
    GlobalFree(h);
}

TEST_F(ImageFiles, PastedBitmapIsFreed)
{
    // A DIB is a plain bitmap to the library: it is given back.
    HGLOBAL h = Picture(24);
    ReleasePastedDib(h);
    EXPECT_EQ(0u, GlobalSize(h));
}

TEST(PictureNames, ExtensionsComparedInUpperCase)
{
    const struct
    {
        const char* path;
        bool image;
    } cases[] = {
        {"a.bmp", true},  {"C:\\x\\b.JPEG", true}, {"c.tiff", true},       {"d.Png", true},          {"e.gif", true},
        {"f.emf", true},  {"g.wmf", true},         {"h.ppi", true},        {"i.tif", true},          {"j.jpg", true},
        {"k.jpe", false}, {"l.pcx", false},        {"noextension", false}, {"dir.png\\file", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.image, IsImageFileName(c.path)) << c.path;
    EXPECT_FALSE(IsImageFileName(nullptr));
}
