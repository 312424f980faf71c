// The picture check: small headers of every accepted format, each spoilt in
// the ways damaged files are, against the verdict; and the files that the
// savers and GDI really write, which must pass with their size.
#include "ImageFiles.h"
#include "ImagingSession.h"
#include "PictureCheck.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void Le16(Bytes& b, size_t at, uint32_t v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Le32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Be16(Bytes& b, size_t at, uint32_t v)
{
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
}
void Be32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
void Append(Bytes& b, std::initializer_list<uint8_t> more)
{
    b.insert(b.end(), more);
}

// A 3 x 2 picture, 8 bits with a 4-entry palette, bottom-up.
Bytes Bmp()
{
    Bytes b(14 + 40 + 16 + 8, 0);
    b[0] = 'B', b[1] = 'M';
    Le32(b, 2, static_cast<uint32_t>(b.size()));
    Le32(b, 10, 14 + 40 + 16);
    Le32(b, 14, 40);
    Le32(b, 18, 3);
    Le32(b, 22, 2);
    Le16(b, 26, 1);
    Le16(b, 28, 8);
    Le32(b, 46, 4); // colours used
    return b;
}

// A packed DIB: 2 x 2, 24 bits.
Bytes Dib()
{
    Bytes b(40 + 16, 0);
    Le32(b, 0, 40);
    Le32(b, 4, 2);
    Le32(b, 8, 2);
    Le16(b, 12, 1);
    Le16(b, 14, 24);
    return b;
}

void PngChunk(Bytes& b, const char* type, const Bytes& data)
{
    const size_t at = b.size();
    b.resize(at + 8);
    Be32(b, at, static_cast<uint32_t>(data.size()));
    std::memcpy(&b[at + 4], type, 4);
    b.insert(b.end(), data.begin(), data.end());
    Append(b, {0, 0, 0, 0}); // the check does not read CRCs
}

Bytes Png(uint32_t w = 5, uint32_t h = 4, uint8_t depth = 8, uint8_t colour = 2)
{
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr(13, 0);
    Be32(ihdr, 0, w);
    Be32(ihdr, 4, h);
    ihdr[8] = depth;
    ihdr[9] = colour;
    PngChunk(b, "IHDR", ihdr);
    PngChunk(b, "IDAT", Bytes(10, 0x55));
    PngChunk(b, "IEND", {});
    return b;
}

const size_t kJpegFrame = 2 + 18; // SOI, then APP0 of 16 + 2

Bytes Jpeg(uint32_t w = 7, uint32_t h = 9)
{
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16};
    b.resize(b.size() + 14, 0);
    Append(b, {0xFF, 0xC0, 0, 17, 8, 0, 0, 0, 0, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    Be16(b, kJpegFrame + 5, h);
    Be16(b, kJpegFrame + 7, w);
    Append(b, {0xFF, 0xDA, 0, 12, 3, 1, 0, 2, 0x11, 3, 0x11, 0, 63, 0, 0x12, 0x34, 0xFF, 0xD9});
    return b;
}

const size_t kGifImage = 13 + 6 + 8; // header, 2-entry table, a graphic control extension

// A copy of the first image put before the trailer, of w x h when not 0.
void AddGifImage(Bytes& b, uint32_t w, uint32_t h)
{
    const Bytes image(b.begin() + kGifImage, b.end() - 1);
    const size_t at = b.size() - 1;
    b.insert(b.begin() + at, image.begin(), image.end());
    if (w != 0)
        Le16(b, at + 5, w), Le16(b, at + 7, h);
}

Bytes Gif(uint32_t screenW = 4, uint32_t screenH = 3)
{
    Bytes b = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
    Le16(b, 6, screenW);
    Le16(b, 8, screenH);
    Append(b, {0x21, 0xF9, 4, 0, 0, 0, 0, 0});
    Append(b, {0x2C, 0, 0, 0, 0, 4, 0, 3, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B});
    return b;
}

// Little-endian TIFF: width 6, length 5 (a LONG), two strips whose offsets
// and byte counts are lists behind the directory, and a photometric entry.
Bytes Tiff()
{
    const uint32_t lists = 8 + 2 + 5 * 12 + 4, pixels = lists + 16;
    Bytes b(pixels + 8, 0);
    b[0] = 'I', b[1] = 'I';
    Le16(b, 2, 42);
    Le32(b, 4, 8);
    Le16(b, 8, 5);
    const uint32_t entries[5][4] = {
        {256, 3, 1, 6}, {257, 4, 1, 5}, {273, 4, 2, lists}, {279, 4, 2, lists + 8}, {262, 3, 1, 2}};
    for (int i = 0; i < 5; ++i)
    {
        const size_t at = 10 + 12 * i;
        Le16(b, at, entries[i][0]);
        Le16(b, at + 2, entries[i][1]);
        Le32(b, at + 4, entries[i][2]);
        Le32(b, at + 8, entries[i][3]);
    }
    Le32(b, lists, pixels);
    Le32(b, lists + 4, pixels + 4);
    Le32(b, lists + 8, 4);
    Le32(b, lists + 12, 4);
    return b;
}

// The same with a second page: a copy of the directory behind the pixels
// (at kTiffSecond), which the first directory's next-directory offset names.
const size_t kTiffNext = 10 + 5 * 12;
const size_t kTiffSecond = Tiff().size();
Bytes TwoPageTiff()
{
    Bytes b = Tiff();
    b.insert(b.end(), b.begin() + 8, b.begin() + kTiffNext + 4);
    Le32(b, kTiffNext, static_cast<uint32_t>(kTiffSecond));
    return b;
}

Bytes Pcx()
{
    Bytes b(128 + 8, 0);
    b[0] = 0x0A, b[1] = 5, b[2] = 1, b[3] = 8;
    Le16(b, 8, 9);  // x 0..9
    Le16(b, 10, 4); // y 0..4
    b[65] = 1;
    Le16(b, 66, 10);
    return b;
}

struct Case
{
    const char* what;
    Bytes bytes;
    PictureVerdict verdict;
    int width = 0, height = 0;
};

Bytes Cut(Bytes b, size_t n)
{
    b.resize(n);
    return b;
}

Bytes With(Bytes b, const std::function<void(Bytes&)>& spoil)
{
    spoil(b);
    return b;
}

void CheckAll(const std::vector<Case>& cases, bool dib)
{
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PictureFacts facts;
        const PictureVerdict v = dib ? CheckPackedDib(c.bytes.data(), c.bytes.size(), &facts)
                                     : CheckPictureBytes(c.bytes.data(), c.bytes.size(), &facts);
        EXPECT_EQ(static_cast<int>(c.verdict), static_cast<int>(v));
        if (c.verdict == PictureVerdict::Ok)
        {
            EXPECT_EQ(c.width, facts.width);
            EXPECT_EQ(c.height, facts.height);
        }
    }
}

const PictureVerdict Ok = PictureVerdict::Ok, Damaged = PictureVerdict::Damaged, Huge = PictureVerdict::TooLarge;

// Bytes that pass as the format.
void CheckFormat(const Bytes& b, PictureFormat format)
{
    PictureFacts facts;
    EXPECT_EQ(static_cast<int>(Ok), static_cast<int>(CheckPictureBytes(b.data(), b.size(), &facts)));
    EXPECT_EQ(static_cast<int>(format), static_cast<int>(facts.format));
}

} // namespace

TEST(PictureCheck, BitmapHeadersAgainstTheirBytes)
{
    CheckAll(
        {
            {"sound", Bmp(), Ok, 3, 2},
            {"top-down", With(Bmp(), [](Bytes& b) { Le32(b, 22, static_cast<uint32_t>(-2)); }), Ok, 3, 2},
            {"pixel offset past the end", With(Bmp(), [](Bytes& b) { Le32(b, 10, 0x7FFFFFF0); }), Damaged},
            {"pixels cut short", With(Bmp(), [](Bytes& b) { b.pop_back(); }), Damaged},
            {"pixel offset inside the header", With(Bmp(), [](Bytes& b) { Le32(b, 10, 20); }), Damaged},
            {"header size that no bitmap has", With(Bmp(), [](Bytes& b) { Le32(b, 14, 41); }), Damaged},
            {"header beyond the bytes", Cut(Bmp(), 30), Damaged},
            {"no planes", With(Bmp(), [](Bytes& b) { Le16(b, 26, 0); }), Damaged},
            {"3 bits per pixel", With(Bmp(), [](Bytes& b) { Le16(b, 28, 3); }), Damaged},
            {"width 0", With(Bmp(), [](Bytes& b) { Le32(b, 18, 0); }), Damaged},
            {"negative width", With(Bmp(), [](Bytes& b) { Le32(b, 18, static_cast<uint32_t>(-3)); }), Damaged},
            {"palette larger than the depth holds", With(Bmp(), [](Bytes& b) { Le32(b, 46, 257); }), Damaged},
            {"palette beyond the bytes", With(Bmp(), [](Bytes& b) { Le32(b, 46, 0); }), Damaged},
            {"compression that does not exist", With(Bmp(), [](Bytes& b) { Le32(b, 30, 9); }), Damaged},
            {"run lengths of 8 bits on 24-bit pixels",
             With(Bmp(),
                  [](Bytes& b) {
                      Le16(b, 28, 24);
                      Le32(b, 30, BI_RLE8);
                      Le32(b, 34, 8);
                  }),
             Damaged},
            {"run lengths without their length", With(Bmp(), [](Bytes& b) { Le32(b, 30, BI_RLE8); }), Damaged},
            {"run lengths of a length that is there",
             With(Bmp(),
                  [](Bytes& b) {
                      Le32(b, 30, BI_RLE8);
                      Le32(b, 34, 8);
                  }),
             Ok, 3, 2},
            {"run lengths top-down",
             With(Bmp(),
                  [](Bytes& b) {
                      Le32(b, 30, BI_RLE8);
                      Le32(b, 34, 8);
                      Le32(b, 22, static_cast<uint32_t>(-2));
                  }),
             Damaged},
            // A 1 KB file claiming four million rows of run lengths.
            {"rows beyond the limit",
             With(Bmp(),
                  [](Bytes& b) {
                      Le32(b, 30, BI_RLE8);
                      Le32(b, 34, 8);
                      Le32(b, 22, 4194320);
                  }),
             Huge},
            {"30000 square, no pixels", With(Bmp(), [](Bytes& b) { Le32(b, 18, 30000), Le32(b, 22, 30000); }), Huge},
        },
        false);
}

TEST(PictureCheck, PackedDibsAgainstTheirBytes)
{
    CheckAll(
        {
            {"sound", Dib(), Ok, 2, 2},
            {"bits beyond the block", With(Dib(), [](Bytes& b) { b.resize(b.size() - 1); }), Damaged},
            {"masks missing", With(Dib(), [](Bytes& b) { Le16(b, 14, 32), Le32(b, 16, BI_BITFIELDS); }), Damaged},
            {"masks there",
             With(Dib(),
                  [](Bytes& b) {
                      Le16(b, 14, 16);
                      Le32(b, 16, BI_BITFIELDS);
                      b.resize(40 + 12 + 8);
                  }),
             Ok, 2, 2},
            {"core header", Bytes{12, 0, 0, 0, 1, 0, 1, 0, 1, 0, 24, 0, 1, 2, 3, 0}, Ok, 1, 1},
            {"core header of 32 bits", Bytes{12, 0, 0, 0, 1, 0, 1, 0, 1, 0, 32, 0, 1, 2, 3, 4}, Damaged},
            {"too short for a size", Bytes{40, 0}, Damaged},
        },
        true);
}

TEST(PictureCheck, PngChunksAndDimensions)
{
    CheckAll(
        {
            {"sound", Png(), Ok, 5, 4},
            {"1-bit grey", Png(16, 8, 1, 0), Ok, 16, 8},
            {"at the pixel limit", Png(16384, 976), Ok, 16384, 976},
            {"one row beyond the pixel limit", Png(16384, 977), Huge},
            {"4000 square", Png(4000, 4000), Ok, 4000, 4000},
            {"8000 square", Png(8000, 8000), Huge},
            {"one pixel wider than a side may be", Png(16385, 1), Huge},
            {"20000 square", Png(20000, 20000, 1, 0), Huge},
            {"width 0", Png(0, 4), Damaged},
            {"width with the top bit set", Png(0x80000001u, 1), Damaged},
            {"16-bit palette", Png(5, 4, 16, 3), Damaged},
            {"chunk length past the end", With(Png(), [](Bytes& b) { Be32(b, 33, 872595846); }), Damaged},
            {"cut before its end chunk", With(Png(), [](Bytes& b) { b.resize(b.size() - 12); }), Damaged},
            {"no image data", With(Png(), [](Bytes& b) { std::memcpy(&b[37], "tEXt", 4); }), Damaged},
            {"another chunk first", With(Png(), [](Bytes& b) { std::memcpy(&b[12], "IHDX", 4); }), Damaged},
        },
        false);
}

TEST(PictureCheck, JpegSegmentsAndFrame)
{
    CheckAll(
        {
            {"sound", Jpeg(), Ok, 7, 9},
            {"fill bytes before a marker",
             With(Jpeg(),
                  [](Bytes& b) {
                      b.insert(b.begin() + kJpegFrame, {0xFF, 0xFF});
                  }),
             Ok, 7, 9},
            {"a 65500-pixel frame", Jpeg(65500, 65500), Huge},
            {"height 0 (lines stated later)", Jpeg(7, 0), Damaged},
            {"segment length past the end", With(Jpeg(), [](Bytes& b) { Be16(b, 4, 0xFFFF); }), Damaged},
            {"segment length below its own", With(Jpeg(), [](Bytes& b) { Be16(b, 4, 1); }), Damaged},
            {"frame length that its components do not fill", With(Jpeg(), [](Bytes& b) { b[kJpegFrame + 9] = 4; }),
             Damaged},
            {"no marker where one belongs", With(Jpeg(), [](Bytes& b) { b[kJpegFrame] = 0x12; }), Damaged},
            {"scan before any frame", With(Jpeg(), [](Bytes& b) { b[kJpegFrame + 1] = 0xE1; }), Damaged},
            {"cut inside the frame", Cut(Jpeg(), kJpegFrame + 10), Damaged},
            {"two frames",
             With(Jpeg(),
                  [](Bytes& b) {
                      Bytes frame(b.begin() + kJpegFrame, b.begin() + kJpegFrame + 19);
                      b.insert(b.begin() + kJpegFrame, frame.begin(), frame.end());
                  }),
             Damaged},
        },
        false);
}

TEST(PictureCheck, GifScreenAndEveryImage)
{
    CheckAll(
        {
            {"sound", Gif(), Ok, 4, 3},
            {"image beyond the screen counts", Gif(2, 2), Ok, 4, 3},
            {"screen beyond the limit", Gif(20000, 20000), Huge},
            {"image width 0", With(Gif(), [](Bytes& b) { Le16(b, kGifImage + 5, 0); }), Damaged},
            {"code size beyond twelve bits", With(Gif(), [](Bytes& b) { b[kGifImage + 10] = 12; }), Damaged},
            {"trailer before any image", With(Gif(), [](Bytes& b) { b[kGifImage] = 0x3B; }), Damaged},
            {"extension running past the end", Cut(Gif(), kGifImage - 2), Damaged},
            {"colour table past the end", With(Gif(), [](Bytes& b) { b[10] = 0x87, b.resize(40); }), Damaged},
            // Decoders counting frames walk every image to the trailer.
            {"image data running past the end", Cut(Gif(), kGifImage + 13), Damaged},
            {"no trailer behind a whole image", Cut(Gif(), Gif().size() - 1), Ok, 4, 3},
            {"second image", With(Gif(), [](Bytes& b) { AddGifImage(b, 0, 0); }), Ok, 4, 3},
            {"second image's data past the end",
             With(Gif(), [](Bytes& b) { AddGifImage(b, 0, 0), b.resize(b.size() - 3); }), Damaged},
            {"second image beyond the limit", With(Gif(), [](Bytes& b) { AddGifImage(b, 20000, 20000); }), Huge},
        },
        false);
}

TEST(PictureCheck, TiffDirectoryAndValues)
{
    CheckAll(
        {
            {"sound", Tiff(), Ok, 6, 5},
            {"directory past the end", With(Tiff(), [](Bytes& b) { Le32(b, 4, 138); }), Damaged},
            {"directory inside the header", With(Tiff(), [](Bytes& b) { Le32(b, 4, 2); }), Damaged},
            {"entries past the end", With(Tiff(), [](Bytes& b) { Le16(b, 8, 40); }), Damaged},
            {"value list past the end", With(Tiff(), [](Bytes& b) { Le32(b, 10 + 24 + 4, 1000); }), Damaged},
            {"no width", With(Tiff(), [](Bytes& b) { Le16(b, 10, 300); }), Damaged},
            {"length beyond the limit", With(Tiff(), [](Bytes& b) { Le32(b, 10 + 12 + 8, 70000); }), Huge},
            {"type it does not know is passed over", With(Tiff(), [](Bytes& b) { Le16(b, 10 + 48 + 2, 99); }), Ok, 6,
             5},
            {"cut to 38 bytes", Cut(Tiff(), 38), Damaged},
            {"second strip past the end", With(Tiff(), [](Bytes& b) { Le32(b, 74 + 4, 0xFFFF08); }), Damaged},
            {"second strip runs past the end", With(Tiff(), [](Bytes& b) { Le32(b, 74 + 12, 5); }), Damaged},
            {"one strip inside the entry",
             With(Tiff(),
                  [](Bytes& b) {
                      Le32(b, 10 + 24 + 4, 1), Le32(b, 10 + 24 + 8, 90), Le32(b, 10 + 36 + 4, 1),
                          Le32(b, 10 + 36 + 8, 8);
                  }),
             Ok, 6, 5},
            {"no strip byte counts", With(Tiff(), [](Bytes& b) { Le16(b, 10 + 36, 300); }), Damaged},
            {"fewer byte counts than strips", With(Tiff(), [](Bytes& b) { Le32(b, 10 + 36 + 4, 1); }), Damaged},
            // Decoders follow the chain of pages and the sub-directories.
            {"next directory far past the end", With(Tiff(), [](Bytes& b) { Le32(b, kTiffNext, 0x20000000); }),
             Damaged},
            {"next directory is the first again", With(Tiff(), [](Bytes& b) { Le32(b, kTiffNext, 8); }), Damaged},
            {"second page", TwoPageTiff(), Ok, 6, 5},
            {"second page comes back to the first",
             With(TwoPageTiff(), [](Bytes& b) { Le32(b, kTiffSecond + kTiffNext - 8, 8); }), Damaged},
            {"second page beyond the limit",
             With(TwoPageTiff(), [](Bytes& b) { Le32(b, kTiffSecond + 2 + 12 + 8, 70000); }), Huge},
            {"second page without strips", With(TwoPageTiff(), [](Bytes& b) { Le16(b, kTiffSecond + 2 + 24, 300); }),
             Damaged},
            {"second page's entries cut", With(TwoPageTiff(), [](Bytes& b) { b.resize(b.size() - 10); }), Damaged},
            {"photo data directory past the end",
             With(Tiff(), [](Bytes& b) { Le16(b, 10 + 48, 34665), Le16(b, 10 + 50, 4), Le32(b, 10 + 56, 0x10000); }),
             Damaged},
            {"photo data directory is the page's own",
             With(Tiff(), [](Bytes& b) { Le16(b, 10 + 48, 34665), Le16(b, 10 + 50, 4), Le32(b, 10 + 56, 8); }),
             Damaged},
        },
        false);
}

TEST(PictureCheck, PcxWindowAndOtherBytes)
{
    CheckAll(
        {
            {"sound", Pcx(), Ok, 10, 5},
            {"window turned over", With(Pcx(), [](Bytes& b) { Le16(b, 4, 20); }), Damaged},
            {"window beyond the limit", With(Pcx(), [](Bytes& b) { Le16(b, 8, 30000), Le16(b, 66, 30002); }), Huge},
            {"3 bits per pixel", With(Pcx(), [](Bytes& b) { b[3] = 3; }), Damaged},
            {"lines shorter than the window", With(Pcx(), [](Bytes& b) { Le16(b, 66, 9); }), Damaged},
            {"header only", Cut(Pcx(), 128), Damaged},
            {"not a picture at all", Bytes{'h', 'e', 'l', 'l', 'o'}, PictureVerdict::Unknown},
            {"nothing", Bytes{}, Damaged},
        },
        false);
}

class PictureCheckFiles : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ImagingSession::Start(); }
    static void TearDownTestSuite() { ImagingSession::Stop(); }
    TempFolder m_tmp;
};

// What the savers and GDI put on disk passes with its size; a DIB that lies
// about its rows is not handed to the savers.
TEST_F(PictureCheckFiles, FilesTheSaversWritePass)
{
    InitPictureSaveOptions();
    const int w = 37, h = 23;
    const size_t stride = ((w * 24 + 31) / 32) * 4;
    HGLOBAL dib = GlobalAlloc(GHND, 40 + stride * h);
    auto* info = static_cast<BITMAPINFOHEADER*>(GlobalLock(dib));
    info->biSize = 40;
    info->biWidth = w;
    info->biHeight = h;
    info->biPlanes = 1;
    info->biBitCount = 24;
    GlobalUnlock(dib);
    const struct
    {
        int type;
        const char* name;
        PictureFormat format;
    } types[] = {
        {kPictureBmp, "a.bmp", PictureFormat::Bmp}, {kPictureJpeg, "a.jpg", PictureFormat::Jpeg},
        {kPicturePng, "a.png", PictureFormat::Png}, {kPictureTiff, "a.tif", PictureFormat::Tiff},
        {kPicturePcx, "a.pcx", PictureFormat::Pcx}, {kPictureGif, "a.gif", PictureFormat::Gif},
    };
    for (const auto& t : types)
    {
        const std::string path = m_tmp.Slashed() + t.name;
        ASSERT_NE(0, SaveDibByType(dib, path.c_str(), FALSE, t.type)) << t.name;
        PictureFacts facts;
        EXPECT_EQ(static_cast<int>(PictureVerdict::Ok), static_cast<int>(CheckPictureFile(path.c_str(), &facts)))
            << t.name;
        EXPECT_EQ(static_cast<int>(t.format), static_cast<int>(facts.format)) << t.name;
        EXPECT_EQ(w, facts.width) << t.name;
        EXPECT_EQ(h, facts.height) << t.name;
    }
    // The same DIB stating more rows than it holds is saved by none of them.
    static_cast<BITMAPINFOHEADER*>(GlobalLock(dib))->biHeight = h + 1;
    GlobalUnlock(dib);
    const std::string refused = m_tmp.Slashed() + "refused.png";
    EXPECT_EQ(0, SaveDibAsPng(dib, refused.c_str(), FALSE));
    EXPECT_EQ(0, SaveDibByType(dib, refused.c_str(), FALSE, kPicturePng));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(refused.c_str()));
    GlobalFree(dib);

    // A metafile of GDI's own.
    const std::string emf = m_tmp.Slashed() + "a.emf";
    HDC dc = CreateEnhMetaFileA(nullptr, emf.c_str(), nullptr, nullptr);
    Rectangle(dc, 0, 0, 100, 50);
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
    PictureFacts facts;
    EXPECT_EQ(static_cast<int>(PictureVerdict::Ok), static_cast<int>(CheckPictureFile(emf.c_str(), &facts)));
    EXPECT_EQ(static_cast<int>(PictureFormat::Emf), static_cast<int>(facts.format));
    EXPECT_GT(facts.width, 50);
    EXPECT_LT(facts.width, 400);

    EXPECT_EQ(static_cast<int>(PictureVerdict::Damaged),
              static_cast<int>(CheckPictureFile((m_tmp.Slashed() + "missing.png").c_str())));
}

namespace {

uint32_t Rd32(const Bytes& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Draws what metafiles carry: a polyline, a polygon pair, text, a 4 x 3
// bitmap stretched and a clipping region.
void DrawMetafileContent(HDC dc)
{
    const POINT line[5] = {{0, 0}, {40, 10}, {80, 0}, {120, 30}, {160, 0}};
    Polyline(dc, line, 5);
    const POINT polys[6] = {{0, 50}, {20, 50}, {10, 70}, {30, 50}, {50, 50}, {40, 70}};
    const INT counts[2] = {3, 3};
    PolyPolygon(dc, polys, counts, 2);
    TextOutA(dc, 10, 80, "text", 4);
    BITMAPINFOHEADER bi = {};
    bi.biSize = sizeof bi;
    bi.biWidth = 4;
    bi.biHeight = 3;
    bi.biPlanes = 1;
    bi.biBitCount = 24;
    bi.biSizeImage = 3 * 12; // a metafile writer takes the bits' length from here
    const uint8_t pixels[3 * 12] = {0x40};
    StretchDIBits(dc, 100, 100, 40, 30, 0, 0, 4, 3, pixels, reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS,
                  SRCCOPY);
    HRGN region = CreateRectRgn(0, 0, 150, 150);
    SelectClipRgn(dc, region);
    DeleteObject(region);
    Rectangle(dc, 5, 5, 60, 60);
}

Bytes GdiEmf()
{
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    DrawMetafileContent(dc);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    Bytes b(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, static_cast<UINT>(b.size()), b.data());
    DeleteEnhMetaFile(emf);
    return b;
}

Bytes GdiWmf()
{
    HDC dc = CreateMetaFileA(nullptr);
    DrawMetafileContent(dc);
    HMETAFILE wmf = CloseMetaFile(dc);
    Bytes b(GetMetaFileBitsEx(wmf, 0, nullptr));
    GetMetaFileBitsEx(wmf, static_cast<UINT>(b.size()), b.data());
    DeleteMetaFile(wmf);
    return b;
}

// Where the first record of the type starts (fails the test when none does).
size_t EmfRecord(const Bytes& b, uint32_t type)
{
    for (size_t pos = 0; pos + 8 <= b.size() && Rd32(b, pos + 4) >= 8; pos += Rd32(b, pos + 4))
        if (Rd32(b, pos) == type)
            return pos;
    ADD_FAILURE() << "no EMF record " << type;
    return 0;
}

size_t WmfRecord(const Bytes& b, uint16_t function)
{
    for (size_t pos = 18; pos + 6 <= b.size() && Rd32(b, pos) >= 3; pos += 2 * Rd32(b, pos))
        if ((b[pos + 4] | (b[pos + 5] << 8)) == function)
            return pos;
    ADD_FAILURE() << "no WMF record " << function;
    return 0;
}

} // namespace

// Metafiles are played record by record, and the counts, offsets and bitmaps
// inside a record are read as they stand: each must lie within its record,
// and the records within the file up to an end record.
TEST_F(PictureCheckFiles, MetafileRecordsAgainstTheirBytes)
{
    const Bytes emf = GdiEmf();
    const size_t polyline = EmfRecord(emf, EMR_POLYLINE16), stretch = EmfRecord(emf, EMR_STRETCHDIBITS);
    const size_t text = EmfRecord(emf, EMR_EXTTEXTOUTW), eof = EmfRecord(emf, EMR_EOF);
    const size_t polys = EmfRecord(emf, EMR_POLYPOLYGON16), clip = EmfRecord(emf, EMR_EXTSELECTCLIPRGN);
    CheckFormat(emf, PictureFormat::Emf);
    CheckAll(
        {
            {"a record past the end", With(emf, [&](Bytes& b) { Le32(b, polyline + 4, 0x100000); }), Damaged},
            {"a record of 4 bytes", With(emf, [&](Bytes& b) { Le32(b, polyline + 4, 4); }), Damaged},
            {"no end record", With(emf, [&](Bytes& b) { Le32(b, eof, EMR_SAVEDC); }), Damaged},
            // A player reads on past an early end record to the stated end.
            {"an end record before the last", With(emf, [&](Bytes& b) { Le32(b, polyline, EMR_EOF); }), Damaged},
            {"more points than the record", With(emf, [&](Bytes& b) { Le32(b, polyline + 24, 5000); }), Damaged},
            {"polygon counts beyond the points", With(emf, [&](Bytes& b) { Le32(b, polys + 32, 7); }), Damaged},
            {"bitmap header past the record", With(emf, [&](Bytes& b) { Le32(b, stretch + 48, 0x7FFFFFF0); }), Damaged},
            {"pixels past the record", With(emf, [&](Bytes& b) { Le32(b, stretch + 56, 0x10000); }), Damaged},
            {"bitmap rows beyond its pixels",
             With(emf, [&](Bytes& b) { Le32(b, stretch + Rd32(b, stretch + 48) + 8, 300); }), Damaged},
            {"more characters than the record", With(emf, [&](Bytes& b) { Le32(b, text + 44, 9000); }), Damaged},
            {"region rectangles beyond the record", With(emf, [&](Bytes& b) { Le32(b, clip + 16 + 8, 4000); }),
             Damaged},
        },
        false);

    const Bytes wmf = GdiWmf();
    const size_t wPolyline = WmfRecord(wmf, META_POLYLINE), wStretch = WmfRecord(wmf, META_STRETCHDIB);
    const size_t wText = WmfRecord(wmf, META_EXTTEXTOUT), wPolys = WmfRecord(wmf, META_POLYPOLYGON);
    const size_t wRegion = WmfRecord(wmf, META_CREATEREGION);
    CheckFormat(wmf, PictureFormat::Wmf);
    CheckAll(
        {
            {"a record past the end", With(wmf, [&](Bytes& b) { Le32(b, wPolyline, 0x100000); }), Damaged},
            {"no end record", Cut(wmf, wmf.size() - 6), Damaged},
            {"a stated size past the file", With(wmf, [](Bytes& b) { Le32(b, 6, Rd32(b, 6) + 1); }), Damaged},
            {"a record behind the end record",
             With(wmf,
                  [](Bytes& b) {
                      Append(b, {3, 0, 0, 0, 0x1E, 0}); // a SaveDC
                      Le32(b, 6, Rd32(b, 6) + 3);
                  }),
             Damaged},
            {"more points than the record", With(wmf, [&](Bytes& b) { Le16(b, wPolyline + 6, 5000); }), Damaged},
            {"polygon counts beyond the points", With(wmf, [&](Bytes& b) { Le16(b, wPolys + 8, 900); }), Damaged},
            {"bitmap rows beyond its pixels", With(wmf, [&](Bytes& b) { Le32(b, wStretch + 6 + 22 + 8, 300); }),
             Damaged},
            {"a longer text than the record", With(wmf, [&](Bytes& b) { Le16(b, wText + 6 + 4, 900); }), Damaged},
            {"region scans beyond the record", With(wmf, [&](Bytes& b) { Le16(b, wRegion + 6 + 10, 900); }), Damaged},
        },
        false);
}
