// Packed DIB helpers, the binding of the imaging library and the picture
// savers, run against the imaging stand-ins in the program folder.
#include "DibHelpers.h"
#include "ImageFiles.h"
#include "ImagingLibrary.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(f, nullptr));
    DWORD got = 0;
    ReadFile(f, bytes.data(), (DWORD)bytes.size(), &got, nullptr);
    CloseHandle(f);
    return bytes;
}

uint32_t Get(const std::vector<uint8_t>& v, size_t at, int n)
{
    uint32_t x = 0;
    for (int i = 0; i < n; ++i)
        x |= (uint32_t)v[at + i] << (8 * i);
    return x;
}

// A packed DIB block: header of the given size and fields, table entries and
// zeroed bits.
HGLOBAL MakeDib(DWORD headerSize, int width, int height, int bits, DWORD compression = BI_RGB, DWORD colorsUsed = 0,
                DWORD tableEntries = 0)
{
    const size_t stride = (((size_t)width * bits + 31) / 32) * 4;
    const size_t h = (size_t)(height < 0 ? -height : height);
    const size_t entrySize = headerSize == 12 ? 3 : 4;
    const size_t size = headerSize + tableEntries * entrySize + stride * h;
    HGLOBAL block = GlobalAlloc(GHND, size);
    BYTE* p = static_cast<BYTE*>(GlobalLock(block));
    std::memcpy(p, &headerSize, 4);
    if (headerSize == 12)
    {
        auto* core = reinterpret_cast<BITMAPCOREHEADER*>(p);
        core->bcWidth = (WORD)width;
        core->bcHeight = (WORD)height;
        core->bcPlanes = 1;
        core->bcBitCount = (WORD)bits;
    }
    else
    {
        auto* info = reinterpret_cast<BITMAPINFOHEADER*>(p);
        info->biWidth = width;
        info->biHeight = height;
        info->biPlanes = 1;
        info->biBitCount = (WORD)bits;
        info->biCompression = compression;
        info->biClrUsed = colorsUsed;
    }
    GlobalUnlock(block);
    return block;
}

class Dib
{
public:
    explicit Dib(HGLOBAL h) : m_h(h), m_p(GlobalLock(h)) {}
    ~Dib()
    {
        GlobalUnlock(m_h);
        GlobalFree(m_h);
    }
    const void* header() const { return m_p; }
    BYTE* bytes() const { return static_cast<BYTE*>(m_p); }
    HGLOBAL handle() const { return m_h; }

private:
    HGLOBAL m_h;
    void* m_p;
};

} // namespace

TEST(DibHeader, ColourTableAndBitsByDepthAndHeader)
{
    struct Case
    {
        const char* what;
        DWORD headerSize;
        int bits;
        DWORD compression, colorsUsed, table;
        WORD numColors, entries;
        size_t bitsOffset;
    };
    const Case cases[] = {
        {"core 1-bit", 12, 1, BI_RGB, 0, 2, 2, 2, 12 + 6},
        {"core 8-bit", 12, 8, BI_RGB, 0, 256, 256, 256, 12 + 768},
        {"core 24-bit", 12, 24, BI_RGB, 0, 0, 0, 0, 12},
        {"4-bit", 40, 4, BI_RGB, 0, 16, 16, 16, 40 + 64},
        {"8-bit, none used given", 40, 8, BI_RGB, 0, 256, 256, 256, 40 + 1024},
        {"8-bit, 17 used", 40, 8, BI_RGB, 17, 17, 17, 17, 40 + 68},
        {"24-bit", 40, 24, BI_RGB, 0, 0, 0, 0, 40},
        {"16-bit masks", 40, 16, BI_BITFIELDS, 0, 3, 0, 3, 40 + 12},
        {"16-bit no masks", 40, 16, BI_RGB, 0, 0, 0, 0, 40},
        {"32-bit masks", 40, 32, BI_BITFIELDS, 0, 3, 0, 3, 40 + 12},
        {"32-bit no masks", 40, 32, BI_RGB, 0, 0, 0, 0, 40},
        {"V4 32-bit masks in the header", 108, 32, BI_BITFIELDS, 0, 0, 0, 0, 108},
        {"V5 8-bit", 124, 8, BI_RGB, 0, 256, 256, 256, 124 + 1024},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Dib dib(MakeDib(c.headerSize, 5, 3, c.bits, c.compression, c.colorsUsed, c.table));
        EXPECT_EQ(c.numColors, DibNumColors(dib.header()));
        EXPECT_EQ(c.entries, DibColorEntries(dib.header()));
        EXPECT_EQ(c.bitsOffset, (size_t)(FindDibBits(dib.header()) - dib.bytes()));
        EXPECT_EQ(5, GetDibWidth(dib.header()));
        EXPECT_EQ(3, GetDibHeight(dib.header()));
    }
    EXPECT_EQ(2, ColorCountForBits(1));
    EXPECT_EQ(3, ColorCountForBits(16));
    EXPECT_EQ(3, ColorCountForBits(32));
    EXPECT_EQ(0, ColorCountForBits(24));
}

TEST(DibHeader, LongHeadersGiveTheirRealSize)
{
    for (DWORD size : {108u, 124u})
    {
        Dib dib(MakeDib(size, 70000, 3, 24));
        EXPECT_EQ(70000, GetDibWidth(dib.header()));
        EXPECT_EQ(3, GetDibHeight(dib.header()));
    }
}

TEST(DibCopies, DuplicatesKeepEveryByteAndRefuseTopDown)
{
    HGLOBAL source = MakeDib(40, 4, 2, 24);
    BYTE* p = static_cast<BYTE*>(GlobalLock(source));
    p[45] = 0x5A;
    GlobalUnlock(source);

    HGLOBAL same = DuplicateGlobalMemory(source);
    ASSERT_NE(nullptr, same);
    EXPECT_EQ(GlobalSize(source), GlobalSize(same));
    EXPECT_EQ(0x5A, static_cast<BYTE*>(GlobalLock(same))[45]);
    GlobalUnlock(same);
    GlobalFree(same);
    EXPECT_EQ(nullptr, DuplicateGlobalMemory(nullptr));

    HGLOBAL copy = nullptr;
    DWORD size = 0;
    RECT rect = {9, 9, 9, 9};
    DuplicateDib(source, copy, size, rect);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(GlobalSize(source), size);
    EXPECT_EQ(0x5A, reinterpret_cast<BYTE*>(copy)[45]); // fixed: the handle is the address
    EXPECT_EQ(4, rect.right);
    EXPECT_EQ(2, rect.bottom);
    GlobalFree(copy);
    GlobalFree(source);

    HGLOBAL topDown = MakeDib(40, 4, -2, 24);
    copy = nullptr;
    size = 0;
    DuplicateDib(topDown, copy, size, rect);
    EXPECT_EQ(nullptr, copy);
    EXPECT_EQ(0u, size);
    GlobalFree(topDown);
}

TEST(DibClipboard, CopiesTheClipboardPictureIntoTheSlot)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(HasClipboardDib());
    EXPECT_EQ(nullptr, CopyClipboardDib());

    HGLOBAL dib = MakeDib(40, 3, 3, 24);
    static_cast<BYTE*>(GlobalLock(dib))[41] = 0x77;
    GlobalUnlock(dib);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_DIB, dib);
    CloseClipboard();

    EXPECT_TRUE(HasClipboardDib());
    HGLOBAL copy = CopyClipboardDib();
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(copy, ghClipboardDibCopy);
    EXPECT_EQ(0x77, static_cast<BYTE*>(GlobalLock(copy))[41]);
    GlobalUnlock(copy);
    FreeClipboardDibCopy();
    EXPECT_EQ(nullptr, ghClipboardDibCopy);
}

TEST(DibFromBitmap, KeepsSizeDepthAndPixels)
{
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 7, 5);
    HGDIOBJ old = SelectObject(mem, bitmap);
    RECT all = {0, 0, 7, 5};
    HBRUSH white = (HBRUSH)GetStockObject(WHITE_BRUSH);
    FillRect(mem, &all, white);
    SetPixel(mem, 0, 0, RGB(10, 20, 30)); // top-left: the last row of a bottom-up DIB
    SelectObject(mem, old);

    HGLOBAL dib = BitmapToDib(bitmap);
    ASSERT_NE(nullptr, dib);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    EXPECT_EQ(40u, header->biSize);
    EXPECT_EQ(7, header->biWidth);
    EXPECT_EQ(5, header->biHeight);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), header->biBitCount);
    if (header->biBitCount == 32)
    {
        const BYTE* bits = FindDibBits(header);
        const BYTE* topLeft = bits + 4 * 7 * 4;
        EXPECT_EQ(30, topLeft[0]);
        EXPECT_EQ(20, topLeft[1]);
        EXPECT_EQ(10, topLeft[2]);
        EXPECT_EQ(255, bits[4]); // bottom row is white
    }
    GlobalUnlock(dib);
    GlobalFree(dib);
    DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(nullptr, BitmapToDib(nullptr));
}

TEST(DibFiles, FifteenBitBitmapIsWrittenAsSixteenBitsWithThreeEntries)
{
    const WORD pixels[4] = {0x7C00, 0x03E0, 0x001F, 0x7FFF};
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 16, pixels);
    ASSERT_NE(nullptr, bitmap);
    HDC screen = GetDC(nullptr);
    TempFolder tmp;
    std::string path = std::string(tmp / "dib16.bmp");
    ASSERT_TRUE(SaveBitmapAsBmpFile(path.c_str(), screen, bitmap));
    std::vector<uint8_t> file = ReadBytes(path);
    ASSERT_GE(file.size(), 54u + 12u);
    EXPECT_EQ(0x4D42u, Get(file, 0, 2));
    EXPECT_EQ(file.size(), Get(file, 2, 4));
    EXPECT_EQ(54u + 12u, Get(file, 10, 4));
    EXPECT_EQ(16u, Get(file, 14 + 14, 2));
    EXPECT_EQ(3u, Get(file, 14 + 32, 4));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(0, file[54 + i]);
    DeleteFileA(path.c_str());

    // Without bits to read nothing is written.
    EXPECT_FALSE(SaveBitmapAsBmpFile(path.c_str(), screen, nullptr));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
}

TEST(DibPalette, MadeOfTheColoursOnly)
{
    HGLOBAL dib = MakeDib(40, 2, 2, 8, BI_RGB, 4, 4);
    RGBQUAD* table = reinterpret_cast<RGBQUAD*>(static_cast<BYTE*>(GlobalLock(dib)) + 40);
    table[2] = RGBQUAD{30, 20, 10, 0};
    GlobalUnlock(dib);
    CPalette palette;
    ASSERT_TRUE(CreateDibPalette(dib, &palette));
    EXPECT_EQ(4, palette.GetEntryCount());
    PALETTEENTRY e = {};
    palette.GetPaletteEntries(2, 1, &e);
    EXPECT_EQ(10, e.peRed);
    EXPECT_EQ(20, e.peGreen);
    EXPECT_EQ(30, e.peBlue);
    GlobalFree(dib);

    for (HGLOBAL noColours : {MakeDib(40, 2, 2, 24), MakeDib(40, 2, 2, 16, BI_BITFIELDS, 0, 3)})
    {
        CPalette none;
        EXPECT_FALSE(CreateDibPalette(noColours, &none));
        GlobalFree(noColours);
    }
    CPalette none;
    EXPECT_FALSE(CreateDibPalette(nullptr, &none));
}

TEST(DibDrawing, SquareCropTakesOneAndAHalfTimesTheHeight)
{
    // 400 x 300, top-left 80 x 80 red, up to 120 x 120 green, the rest blue.
    HGLOBAL dib = MakeDib(40, 400, 300, 24);
    BYTE* p = static_cast<BYTE*>(GlobalLock(dib));
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
        {
            BYTE* px = p + 40 + (size_t)(299 - y) * 1200 + 3 * x;
            COLORREF c = x < 80 && y < 80 ? RGB(255, 0, 0) : x < 120 && y < 120 ? RGB(0, 255, 0) : RGB(0, 0, 255);
            px[0] = GetBValue(c), px[1] = GetGValue(c), px[2] = GetRValue(c);
        }
    GlobalUnlock(dib);

    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP target = CreateCompatibleBitmap(screen, 100, 80);
    HGDIOBJ old = SelectObject(mem, target);
    DrawDib(mem, 0, 0, 100, 80, dib, nullptr, 0, TRUE, FALSE);
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(mem, 10, 10));
    EXPECT_EQ(RGB(0, 255, 0), GetPixel(mem, 95, 75)); // the square reached 120 pixels
    EXPECT_EQ(RGB(0, 255, 0), GetPixel(mem, 10, 75));

    // Not cropped: the whole picture stretched into the rectangle.
    DrawDib(mem, 0, 0, 100, 80, dib, nullptr, 0, FALSE, FALSE);
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(mem, 5, 5));
    EXPECT_EQ(RGB(0, 0, 255), GetPixel(mem, 90, 70));
    SelectObject(mem, old);
    DeleteObject(target);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    GlobalFree(dib);
}
