// The four imaging libraries loaded by name and called as the program calls
// them: DIB headers of every kind, depth conversion, the savers with their
// files read back, rotation, file types and the clipboard picture.
#include "ImagingTestUtil.h"
#include "StandinTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace ik6test;

namespace {

class Imaging : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        com = LoadLibraryA("IK6COM.DLL");
        file = LoadLibraryA("IK6FILE.DLL");
        effect = LoadLibraryA("IK6EFFECT.DLL");
        print = LoadLibraryA("IK6PRINT.DLL");
    }
    static void TearDownTestSuite()
    {
        for (HMODULE m : {com, file, effect, print})
            if (m)
                FreeLibrary(m);
    }
    void SetUp() override
    {
        ASSERT_TRUE(com && file && effect && print);
        freeMemory = VX_BIND(com, IKFreeMemory);
        getImageType = VX_BIND(com, IKGetImageType);
        getFromClipBrd = VX_BIND(com, IKGetFromClipBrd);
        fileLoad = VX_BIND(file, IKFileLoad);
        fileType = VX_BIND(file, IKFileType);
        bmpSave = VX_BIND(file, IKBmpFileSave);
        jpegSave = VX_BIND(file, IKJpegFileSave);
        pngSave = VX_BIND(file, IKPngFileSave);
        tiffSave = VX_BIND(file, IKTiffFileSave);
        pcxSave = VX_BIND(file, IKPcxFileSave);
        gifSave = VX_BIND(file, IKGifFileSave);
        convertColor = VX_BIND(effect, IKConvertColor);
        rotation = VX_BIND(effect, IKRotation);
    }
    void TearDown() override
    {
        for (HGLOBAL h : handles)
            GlobalFree(h);
        for (const std::string& p : files)
            DeleteFileA(p.c_str());
    }

    HGLOBAL Keep(HGLOBAL h)
    {
        if (h)
            handles.push_back(h);
        return h;
    }
    HGLOBAL Dib(const DibSpec& spec) { return Keep(ToHandle(BuildDib(spec))); }
    std::string Temp(const char* name)
    {
        files.push_back(standintest::TempPath(name));
        DeleteFileA(files.back().c_str());
        return files.back();
    }
    IKImageInfo TypeOf(HGLOBAL h)
    {
        IKImageInfo info = {};
        EXPECT_EQ(1, getImageType(h, &info));
        return info;
    }
    std::vector<uint8_t> As24(HGLOBAL h)
    {
        HGLOBAL c = Keep(convertColor(h, 24, 0, 0, 127, 0, 0, 0, 0));
        EXPECT_NE(nullptr, c);
        return c ? FromHandle(c) : std::vector<uint8_t>();
    }
    IKImageInfo FileTypeOf(const std::string& path)
    {
        IKImageInfo info = {};
        EXPECT_EQ(1, fileType(path.c_str(), 0, &info)) << path;
        return info;
    }
    HGLOBAL Load(const std::string& path) { return Keep(fileLoad(path.c_str(), 0, 0, 0, 0, "", "", "")); }

    static HMODULE com, file, effect, print;
    decltype(&IKFreeMemory) freeMemory = nullptr;
    decltype(&IKGetImageType) getImageType = nullptr;
    decltype(&IKGetFromClipBrd) getFromClipBrd = nullptr;
    decltype(&IKFileLoad) fileLoad = nullptr;
    decltype(&IKFileType) fileType = nullptr;
    decltype(&IKBmpFileSave) bmpSave = nullptr;
    decltype(&IKJpegFileSave) jpegSave = nullptr;
    decltype(&IKPngFileSave) pngSave = nullptr;
    decltype(&IKTiffFileSave) tiffSave = nullptr;
    decltype(&IKPcxFileSave) pcxSave = nullptr;
    decltype(&IKGifFileSave) gifSave = nullptr;
    decltype(&IKConvertColor) convertColor = nullptr;
    decltype(&IKRotation) rotation = nullptr;
    std::vector<HGLOBAL> handles;
    std::vector<std::string> files;
};
HMODULE Imaging::com, Imaging::file, Imaging::effect, Imaging::print;

// A 4 x 3 true-colour picture with every pixel different.
DibSpec Colourful()
{
    DibSpec s;
    s.width = 4;
    s.height = 3;
    s.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x123456, 0x808080,
                0xFEDCBA, 0x000000, 0x0F0F0F, 0xF0F0F0, 0x7F3F1F, 0x01FE02};
    return s;
}

// A gradient of many colours, for the quantising conversions.
DibSpec Gradient(int w = 64, int h = 16)
{
    DibSpec s;
    s.width = w;
    s.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.pixels.push_back((uint32_t)((x * 4) << 16 | (y * 16) << 8 | ((x * 7 + y * 3) & 255)));
    return s;
}

} // namespace

TEST_F(Imaging, ExportTablesHoldWhatTheProgramCalls)
{
    EXPECT_EQ((std::set<std::string>{"IKFreeMemory", "IKGetImageType", "IKGetFromClipBrd"}),
              standintest::ExportNames(com));
    EXPECT_EQ((std::set<std::string>{"IKFileLoad", "IKFileType", "IKBmpFileSave", "IKJpegFileSave", "IKPngFileSave",
                                     "IKTiffFileSave", "IKPcxFileSave", "IKGifFileSave"}),
              standintest::ExportNames(file));
    EXPECT_EQ((std::set<std::string>{"IKConvertColor", "IKRotation"}), standintest::ExportNames(effect));
    EXPECT_TRUE(standintest::ExportNames(print).empty());
}

// Every header the platform defines is read by its own rules: sizes, where
// the colour table and the bits start, masks or none.
TEST_F(Imaging, ReadsDibHeadersOfEveryKind)
{
    struct Case
    {
        const char* what;
        DibSpec spec;
        int bits;
    };
    std::vector<Case> cases;
    {
        DibSpec s = Colourful();
        cases.push_back({"40-byte 24-bit", s, 24});
        s.height = -3;
        cases.push_back({"40-byte 24-bit top-down", s, 24});
    }
    {
        DibSpec s = Colourful();
        s.headerSize = 12;
        s.bits = 8;
        s.palette = s.pixels;
        s.pixels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        for (int i = 12; i < 256; ++i)
            s.palette.push_back(0);
        cases.push_back({"core 8-bit", s, 8});
    }
    {
        DibSpec s = Colourful();
        s.bits = 4;
        s.palette = s.pixels;
        s.colorsUsed = 12;
        s.pixels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        cases.push_back({"40-byte 4-bit, 12 colours used", s, 4});
    }
    for (uint32_t header : {40u, 108u, 124u})
    {
        DibSpec s = Colourful();
        s.headerSize = header;
        s.bits = 32;
        s.compression = BI_BITFIELDS;
        s.masks[0] = 0x00FF0000;
        s.masks[1] = 0x0000FF00;
        s.masks[2] = 0x000000FF;
        s.masks[3] = header >= 56 ? 0xFF000000 : 0;
        for (uint32_t& p : s.pixels)
            p |= 0xFF000000;
        cases.push_back({header == 40    ? "40-byte 32-bit masks"
                         : header == 108 ? "V4 32-bit masks"
                                         : "V5 32-bit masks",
                         s, 32});
    }
    {
        // No masks: the bits follow the header at once.
        DibSpec s = Colourful();
        s.bits = 32;
        cases.push_back({"40-byte 32-bit BI_RGB", s, 32});
    }
    {
        DibSpec s = Colourful();
        s.headerSize = 124;
        s.bits = 24;
        cases.push_back({"V5 24-bit", s, 24});
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        HGLOBAL h = Dib(c.spec);
        IKImageInfo info = TypeOf(h);
        EXPECT_EQ(c.bits, info.bitsPerPixel);
        EXPECT_EQ(4, info.width);
        EXPECT_EQ(3, info.height);
        EXPECT_EQ(IK_TYPE_BMP, info.typeCode);
        std::vector<uint8_t> dib = As24(h);
        ASSERT_FALSE(dib.empty());
        DibSpec expect = Colourful();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(expect.pixels[y * 4 + x], Pixel24(dib, x, y)) << x << "," << y;
    }
}

TEST_F(Imaging, RefusesDibsThatAreCutShortOrUnknown)
{
    std::vector<uint8_t> whole = BuildDib(Colourful());
    std::vector<uint8_t> cut(whole.begin(), whole.end() - 1);
    IKImageInfo info = {};
    EXPECT_EQ(0, getImageType(Keep(ToHandle(cut)), &info));
    EXPECT_EQ(nullptr, convertColor(Keep(ToHandle(cut)), 24, 0, 0, 127, 0, 0, 0, 0));
    std::vector<uint8_t> rle = whole;
    Put(rle, 16, BI_RLE8, 4);
    EXPECT_EQ(0, getImageType(Keep(ToHandle(rle)), &info));
    std::vector<uint8_t> odd = whole;
    Put(odd, 0, 20, 4); // no header has 20 bytes
    EXPECT_EQ(0, getImageType(Keep(ToHandle(odd)), &info));
    EXPECT_EQ(0, getImageType(nullptr, &info));
    EXPECT_EQ(0, freeMemory(nullptr));
}

TEST_F(Imaging, SixteenBitsAreFiveSixFiveWithTheirMasks)
{
    HGLOBAL h16 = Keep(convertColor(Dib(Colourful()), 16, 0, 0, 127, 0, 0, 0, 0));
    ASSERT_NE(nullptr, h16);
    std::vector<uint8_t> dib = FromHandle(h16);
    EXPECT_EQ(40u, Get(dib, 0, 4));
    EXPECT_EQ(16u, Get(dib, 14, 2));
    EXPECT_EQ((uint32_t)BI_BITFIELDS, Get(dib, 16, 4));
    EXPECT_EQ(0xF800u, Get(dib, 40, 4));
    EXPECT_EQ(0x07E0u, Get(dib, 44, 4));
    EXPECT_EQ(0x001Fu, Get(dib, 48, 4));
    // Bottom row first: 0x0F0F0F is (1, 3, 1), 0x01FE02 is (0, 63, 0).
    EXPECT_EQ((1u << 11) | (3u << 5) | 1u, Get(dib, 52, 2));
    EXPECT_EQ(63u << 5, Get(dib, 52 + 6, 2));

    // Back at 24 bits the colours stay cut: each channel takes only the
    // values that 5 or 6 bits widened by repetition give.
    HGLOBAL gradient16 = Keep(convertColor(Dib(Gradient()), 16, 0, 0, 127, 0, 0, 0, 0));
    std::vector<uint8_t> back = As24(gradient16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
        {
            uint32_t p = Pixel24(back, x, y);
            int r = p >> 16, g = (p >> 8) & 255, b = p & 255;
            EXPECT_EQ(r, (r & 0xF8) | (r >> 5));
            EXPECT_EQ(g, (g & 0xFC) | (g >> 6));
            EXPECT_EQ(b, (b & 0xF8) | (b >> 5));
        }
}

TEST_F(Imaging, IndexedDepthsKeepFewColoursAndQuantiseMany)
{
    // Twelve colours fit 8 bits exactly and 4 bits exactly.
    for (int bits : {8, 4})
    {
        SCOPED_TRACE(bits);
        HGLOBAL h = Keep(convertColor(Dib(Colourful()), bits, 0, 0, 127, 0, 0, 0, 0));
        ASSERT_NE(nullptr, h);
        EXPECT_EQ(bits, TypeOf(h).bitsPerPixel);
        std::vector<uint8_t> dib = FromHandle(h);
        EXPECT_EQ(40u + 4u * (1u << bits), (uint32_t)(dib.size() - ((4 * bits + 31) / 32) * 4 * 3));
        std::vector<uint8_t> back = As24(h);
        DibSpec expect = Colourful();
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(expect.pixels[i], Pixel24(back, i % 4, i / 4));
    }
    // Many colours: each pixel lands on the nearest of the fixed palette.
    HGLOBAL h8 = Keep(convertColor(Dib(Gradient()), 8, 0, 0, 127, 0, 0, 0, 0));
    ASSERT_NE(nullptr, h8);
    std::vector<uint8_t> back = As24(h8);
    DibSpec g = Gradient();
    for (int i = 0; i < 64 * 16; ++i)
    {
        uint32_t want = g.pixels[i], got = Pixel24(back, i % 64, i / 64);
        EXPECT_LE(std::abs((int)(want >> 16) - (int)(got >> 16)), 26);
        EXPECT_LE(std::abs((int)((want >> 8) & 255) - (int)((got >> 8) & 255)), 22);
        EXPECT_LE(std::abs((int)(want & 255) - (int)(got & 255)), 26);
    }
}

TEST_F(Imaging, OneBitSplitsAtTheThreshold)
{
    DibSpec s;
    s.width = 4;
    s.height = 1;
    s.pixels = {0x7F7F7F, 0x808080, 0x000000, 0xFFFF00};
    HGLOBAL h1 = Keep(convertColor(Dib(s), 1, 0, 0, 127, 0, 0, 0, 0));
    ASSERT_NE(nullptr, h1);
    EXPECT_EQ(1, TypeOf(h1).bitsPerPixel);
    std::vector<uint8_t> back = As24(h1);
    EXPECT_EQ(0x000000u, Pixel24(back, 0, 0));
    EXPECT_EQ(0xFFFFFFu, Pixel24(back, 1, 0));
    EXPECT_EQ(0x000000u, Pixel24(back, 2, 0));
    EXPECT_EQ(0xFFFFFFu, Pixel24(back, 3, 0));
    EXPECT_EQ(nullptr, convertColor(Dib(s), 7, 0, 0, 127, 0, 0, 0, 0));
}

TEST_F(Imaging, EachSaverWritesAFileThatReadsBack)
{
    struct Case
    {
        const char* name;
        int (*save)(Imaging*, const char*, HGLOBAL);
        uint16_t type;
        int bits;
    };
    const Case cases[] = {
        {"s.bmp", [](Imaging* t, const char* p, HGLOBAL h) { return t->bmpSave(p, h, 0, 0, "", 0, ""); }, IK_TYPE_BMP,
         24},
        {"s.png",
         [](Imaging* t, const char* p, HGLOBAL h) { return t->pngSave(p, h, 0, 0, 0, 0, 0, "", 0, "", 0, ""); },
         IK_TYPE_PNG, 24},
        {"s.gif",
         [](Imaging* t, const char* p, HGLOBAL h) {
             return t->gifSave(p, h, 0, 0, 255, 255, 255, 0, 0, "", 0, "", 0, "");
         },
         IK_TYPE_GIF, 8},
        {"s.tif", [](Imaging* t, const char* p, HGLOBAL h) { return t->tiffSave(p, h, 0, 0, 0, "", 1, 0, "", 0, ""); },
         IK_TYPE_TIFF, 24},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string path = Temp(c.name);
        ASSERT_EQ(1, c.save(this, path.c_str(), Dib(Colourful())));
        IKImageInfo info = FileTypeOf(path);
        EXPECT_EQ(c.type, info.typeCode);
        EXPECT_EQ(c.bits, info.bitsPerPixel);
        EXPECT_EQ(4, info.width);
        EXPECT_EQ(3, info.height);
        HGLOBAL loaded = Load(path);
        ASSERT_NE(nullptr, loaded);
        EXPECT_EQ(c.bits == 8 ? 8 : 24, TypeOf(loaded).bitsPerPixel);
        std::vector<uint8_t> back = As24(loaded);
        DibSpec expect = Colourful();
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(expect.pixels[i], Pixel24(back, i % 4, i / 4)) << i;
    }
}

TEST_F(Imaging, JpegKeepsFlatColoursAtItsQuality)
{
    DibSpec s;
    s.width = 32;
    s.height = 16;
    for (int i = 0; i < 32 * 16; ++i)
        s.pixels.push_back(i % 32 < 16 ? 0xC02010 : 0x1040E0);
    std::string path = Temp("s.jpg");
    ASSERT_EQ(1, jpegSave(path.c_str(), Dib(s), 0, 100, 0, "", 0, "", 0, ""));
    IKImageInfo info = FileTypeOf(path);
    EXPECT_EQ(IK_TYPE_JPEG, info.typeCode);
    EXPECT_EQ(24, info.bitsPerPixel);
    HGLOBAL loaded = Load(path);
    ASSERT_NE(nullptr, loaded);
    std::vector<uint8_t> back = As24(loaded);
    for (int x : {4, 27})
    {
        uint32_t want = s.pixels[(size_t)8 * 32 + x], got = Pixel24(back, x, 8);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR((int)((want >> shift) & 255), (int)((got >> shift) & 255), 8) << x;
    }
}

// The size of a JPEG comes from its frame header, also behind a long
// application segment; a file whose header is cut off is no picture.
TEST_F(Imaging, JpegFileTypeReadsTheFrameHeader)
{
    std::string path = Temp("f.jpg");
    ASSERT_EQ(1, jpegSave(path.c_str(), Dib(Gradient()), 0, 100, 0, "", 0, "", 0, ""));
    std::string bytes;
    {
        FILE* f = fopen(path.c_str(), "rb");
        ASSERT_NE(nullptr, f);
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        fclose(f);
    }
    const IKImageInfo plain = FileTypeOf(path);
    std::string segment = "\xFF\xE1";
    segment += (char)(20000 >> 8);
    segment += (char)(20000 & 255);
    segment += std::string(20000 - 2, 'x');
    std::string padded = bytes.substr(0, 2) + segment + bytes.substr(2);
    std::string paddedPath = Temp("padded.jpg"), cutPath = Temp("cut.jpg");
    for (auto& file : {std::make_pair(paddedPath, padded), std::make_pair(cutPath, bytes.substr(0, 30))})
    {
        FILE* f = fopen(file.first.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        fwrite(file.second.data(), 1, file.second.size(), f);
        fclose(f);
    }
    const IKImageInfo behind = FileTypeOf(paddedPath);
    for (const IKImageInfo& info : {plain, behind})
    {
        EXPECT_EQ(IK_TYPE_JPEG, info.typeCode);
        EXPECT_EQ(24, info.bitsPerPixel);
        EXPECT_EQ(Gradient().width, info.width);
        EXPECT_EQ(Gradient().height, info.height);
    }
    IKImageInfo cut = {};
    EXPECT_EQ(0, fileType(cutPath.c_str(), 0, &cut));
}

TEST_F(Imaging, GifOfATrueColourPictureIsEightBitIndexed)
{
    std::string path = Temp("g.gif");
    ASSERT_EQ(1, gifSave(path.c_str(), Dib(Gradient()), 0, 0, 255, 255, 255, 0, 0, "", 0, "", 0, ""));
    IKImageInfo info = FileTypeOf(path);
    EXPECT_EQ(IK_TYPE_GIF, info.typeCode);
    EXPECT_EQ(8, info.bitsPerPixel);
    EXPECT_EQ(64, info.width);
    HGLOBAL loaded = Load(path);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(8, TypeOf(loaded).bitsPerPixel);
}

TEST_F(Imaging, BilevelTiffIsOneBit)
{
    std::string path = Temp("b.tif");
    ASSERT_EQ(1, tiffSave(path.c_str(), Dib(Colourful()), IK_TIFF_CCITT4, 0, 0, "", 1, 0, "", 0, ""));
    IKImageInfo info = FileTypeOf(path);
    EXPECT_EQ(IK_TYPE_TIFF, info.typeCode);
    EXPECT_EQ(1, info.bitsPerPixel);
    HGLOBAL loaded = Load(path);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(1, TypeOf(loaded).bitsPerPixel);
    std::vector<uint8_t> back = As24(loaded);
    DibSpec expect = Colourful();
    for (int i = 0; i < 12; ++i)
    {
        int lum = (299 * (int)(expect.pixels[i] >> 16) + 587 * (int)((expect.pixels[i] >> 8) & 255) +
                   114 * (int)(expect.pixels[i] & 255)) /
                  1000;
        EXPECT_EQ(lum > 127 ? 0xFFFFFFu : 0u, Pixel24(back, i % 4, i / 4)) << i;
    }
}

TEST_F(Imaging, BmpKeepsSixteenBitsAndWritesTheFileHeader)
{
    std::string path = Temp("s16.bmp");
    HGLOBAL h16 = Keep(convertColor(Dib(Colourful()), 16, 0, 0, 127, 0, 0, 0, 0));
    ASSERT_EQ(1, bmpSave(path.c_str(), h16, 0, 0, "", 0, ""));
    std::string bytes = standintest::ReadFileText(path);
    ASSERT_GE(bytes.size(), 66u);
    std::vector<uint8_t> v(bytes.begin(), bytes.end());
    EXPECT_EQ(0x4D42u, Get(v, 0, 2));
    EXPECT_EQ(v.size(), Get(v, 2, 4));
    EXPECT_EQ(14u + 40u + 12u, Get(v, 10, 4));
    EXPECT_EQ(16u, Get(v, 14 + 14, 2));
    EXPECT_EQ(16, FileTypeOf(path).bitsPerPixel);
}

TEST_F(Imaging, SaversRefuseWhatTheyCannotWrite)
{
    std::string missingFolder = standintest::TempPath("no such folder\\x.png");
    HGLOBAL h = Dib(Colourful());
    EXPECT_EQ(0, pngSave(missingFolder.c_str(), h, 0, 0, 0, 0, 0, "", 0, "", 0, ""));
    EXPECT_EQ(0, bmpSave(missingFolder.c_str(), h, 0, 0, "", 0, ""));
    std::string path = Temp("never.png");
    EXPECT_EQ(0, pngSave(path.c_str(), nullptr, 0, 0, 0, 0, 0, "", 0, "", 0, ""));
    EXPECT_EQ(0, pngSave("", h, 0, 0, 0, 0, 0, "", 0, "", 0, ""));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));
}

TEST_F(Imaging, FileTypeTellsFormatsApart)
{
    std::string text = Temp("t.txt");
    HANDLE f = CreateFileA(text.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n;
    WriteFile(f, "not a picture", 13, &n, nullptr);
    CloseHandle(f);
    IKImageInfo info = {};
    EXPECT_EQ(0, fileType(text.c_str(), 0, &info));
    EXPECT_EQ(nullptr, Load(text));
    EXPECT_EQ(0, fileType(standintest::TempPath("missing.png").c_str(), 0, &info));

    std::string emf = Temp("m.emf");
    HDC dc = CreateEnhMetaFileA(nullptr, emf.c_str(), nullptr, nullptr);
    Rectangle(dc, 0, 0, 40, 30);
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
    EXPECT_EQ(IK_TYPE_EMF, FileTypeOf(emf).typeCode);
    HGLOBAL loaded = Load(emf);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(24, TypeOf(loaded).bitsPerPixel);
}

TEST_F(Imaging, RotationTurnsCounterClockwiseAndMirrors)
{
    // 3 x 2:  A B C
    //         D E F
    DibSpec s;
    s.width = 3;
    s.height = 2;
    s.pixels = {0xA, 0xB, 0xC, 0xD, 0xE, 0xF};
    struct Case
    {
        int angle, mirrorLR, mirrorTB, w, h;
        std::vector<uint32_t> rows;
    };
    const Case cases[] = {
        {0, 0, 0, 3, 2, {0xA, 0xB, 0xC, 0xD, 0xE, 0xF}},
        {90, 0, 0, 2, 3, {0xC, 0xF, 0xB, 0xE, 0xA, 0xD}}, // the right edge comes up
        {-270, 0, 0, 2, 3, {0xC, 0xF, 0xB, 0xE, 0xA, 0xD}},
        {180, 0, 0, 3, 2, {0xF, 0xE, 0xD, 0xC, 0xB, 0xA}},
        {270, 0, 0, 2, 3, {0xD, 0xA, 0xE, 0xB, 0xF, 0xC}},
        {0, 1, 0, 3, 2, {0xC, 0xB, 0xA, 0xF, 0xE, 0xD}},
        {0, 0, 1, 3, 2, {0xD, 0xE, 0xF, 0xA, 0xB, 0xC}},
        {90, 1, 0, 2, 3, {0xA, 0xD, 0xB, 0xE, 0xC, 0xF}}, // mirrored first, then turned
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        SCOPED_TRACE(c.mirrorLR * 10 + c.mirrorTB);
        IKImageRef ref = {Dib(s), 0};
        HGLOBAL turned = Keep(rotation(&ref, c.angle, c.mirrorLR, c.mirrorTB, 0, 255, 255, 255, 0, 0, "", "", ""));
        ASSERT_NE(nullptr, turned);
        IKImageInfo info = TypeOf(turned);
        ASSERT_EQ(c.w, info.width);
        ASSERT_EQ(c.h, info.height);
        std::vector<uint8_t> dib = As24(turned);
        for (int i = 0; i < c.w * c.h; ++i)
            EXPECT_EQ(c.rows[i], Pixel24(dib, i % c.w, i / c.w)) << i;
    }
    EXPECT_EQ(nullptr, rotation(nullptr, 90, 0, 0, 0, 255, 255, 255, 0, 0, "", "", ""));
}

TEST_F(Imaging, FreeAngleEnlargesAndFillsTheCornersWithTheBackground)
{
    DibSpec s;
    s.width = 20;
    s.height = 10;
    s.pixels.assign(200, 0xFF0000);
    IKImageRef ref = {Dib(s), 0};
    HGLOBAL turned = Keep(rotation(&ref, 45, 0, 0, 0, 0, 0, 255, 0, 0, "", "", ""));
    ASSERT_NE(nullptr, turned);
    IKImageInfo info = TypeOf(turned);
    EXPECT_EQ(22, info.width); // (20 + 10) / sqrt 2, rounded up
    EXPECT_EQ(22, info.height);
    std::vector<uint8_t> dib = As24(turned);
    EXPECT_EQ(0x0000FFu, Pixel24(dib, 0, 0));
    EXPECT_EQ(0x0000FFu, Pixel24(dib, 21, 21));
    EXPECT_EQ(0xFF0000u, Pixel24(dib, 11, 11));
}

TEST_F(Imaging, ClipboardPictureComesAsANewHandle)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(nullptr, getFromClipBrd(nullptr, 0, 0, 0, 0));

    DibSpec s = Colourful();
    s.headerSize = 124;
    s.bits = 32;
    s.compression = BI_BITFIELDS;
    s.masks[0] = 0xFF0000;
    s.masks[1] = 0xFF00;
    s.masks[2] = 0xFF;
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    ASSERT_NE(nullptr, SetClipboardData(CF_DIB, ToHandle(BuildDib(s))));
    CloseClipboard();
    HGLOBAL picture = Keep(getFromClipBrd(nullptr, 0, 0, 0, 0));
    ASSERT_NE(nullptr, picture);
    std::vector<uint8_t> dib = FromHandle(picture);
    EXPECT_EQ(40u, Get(dib, 0, 4));
    std::vector<uint8_t> back = As24(picture);
    DibSpec expect = Colourful();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(expect.pixels[i], Pixel24(back, i % 4, i / 4));
}

TEST_F(Imaging, ForcedAnswersStandForFailures)
{
    SetEnvironmentVariableA(VX_STANDIN_ANSWER_PREFIX "IKConvertColor", "0");
    EXPECT_EQ(nullptr, convertColor(Dib(Colourful()), 24, 0, 0, 127, 0, 0, 0, 0));
    SetEnvironmentVariableA(VX_STANDIN_ANSWER_PREFIX "IKConvertColor", nullptr);
    EXPECT_NE(nullptr, Keep(convertColor(Dib(Colourful()), 24, 0, 0, 127, 0, 0, 0, 0)));
}
