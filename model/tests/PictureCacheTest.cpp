// The picture cache: files decoded once and again after a rewrite, work
// files found by name, copies under free work names, key-colour stamps and
// turning, drawn into a 32-bit surface and read back.
#include "DrawFixture.h"
#include "PictureCache.h"
#include "TempFolder.h"
#include "WorkFolders.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Writes a w x h PNG whose pixels the function gives (0xAARRGGBB).
void WritePng(const std::string& path, int w, int h, const std::function<Gdiplus::ARGB(int, int)>& pixel)
{
    Gdiplus::Bitmap bitmap(w, h, PixelFormat32bppARGB);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bitmap.SetPixel(x, y, Gdiplus::Color(pixel(x, y)));
    CLSID png = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    std::wstring wide(path.begin(), path.end());
    ASSERT_EQ(Gdiplus::Ok, bitmap.Save(wide.c_str(), &png, nullptr));
}

class PictureCache : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&token, &input, nullptr);
    }
    static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(token); }
    void SetUp() override
    {
        CreateDirectoryA(m_work.c_str(), nullptr);
        gstrWorkFolder = m_work.c_str();
        ClearPictureCache();
    }
    void TearDown() override { ClearPictureCache(); }

    // The work folder sits in the temp folder, beside files from outside it.
    TempFolder m_tmp;
    const std::string m_work = m_tmp.Slashed() + "work\\";
    static ULONG_PTR token;
};
ULONG_PTR PictureCache::token;

Gdiplus::ARGB Solid(UINT32 rgb)
{
    return 0xFF000000 | rgb;
}

} // namespace

TEST_F(PictureCache, DrawingTwiceDecodesOnceAndARewriteAgain)
{
    std::string path = m_work + "picture.png";
    WritePng(path, 20, 10, [](int, int) { return Solid(0xFF0000); });
    Surface s(64, 64);
    ASSERT_EQ(0, DrawCachedPicture(s.dc(), path.c_str(), "", 0, 0, 0, 40, 40, 20, 10, FALSE, 0, 0, SRCCOPY));
    EXPECT_EQ(RGB(255, 0, 0), s.At(20, 20));
    Gdiplus::Bitmap* decoded = gaGdiBmpData[0].bitmap;
    ASSERT_EQ(0, DrawCachedPicture(s.dc(), path.c_str(), "", 0, 0, 0, 40, 40, 20, 10, FALSE, 0, 0, SRCCOPY));
    EXPECT_EQ(1, gaGdiBmpData.GetSize());
    EXPECT_EQ(decoded, gaGdiBmpData[0].bitmap); // not decoded again

    // Rewritten in the same second, same size: drawn from the new contents.
    WritePng(path, 20, 10, [](int, int) { return Solid(0x0000FF); });
    s.Fill(RGB(255, 255, 255));
    ASSERT_EQ(0, DrawCachedPicture(s.dc(), path.c_str(), "", 0, 0, 0, 40, 40, 20, 10, FALSE, 0, 0, SRCCOPY));
    EXPECT_EQ(RGB(0, 0, 255), s.At(20, 20));
    EXPECT_EQ(1, gaGdiBmpData.GetSize());

    int w = 0, h = 0;
    EXPECT_EQ(0, GetCachedPictureSize(path.c_str(), "", 0, w, h, 0, 0));
    EXPECT_EQ(20, w);
    EXPECT_EQ(10, h);
    ClearPictureCache();
    EXPECT_EQ(0, gaGdiBmpData.GetSize());
}

TEST_F(PictureCache, WorkFilesAreFoundByName)
{
    WritePng(m_work + "VXT00003.PNG", 4, 4, [](int, int) { return Solid(0x00FF00); });
    int index = FindOrLoadCachedPicture("", "VXT00003.PNG", 0, 0);
    ASSERT_EQ(0, index);
    EXPECT_EQ(CString((m_work + "VXT00003.PNG").c_str()), GetCachedPictureCopyPath(index));
    // Found by its name again, even after the file is gone.
    DeleteFileA((m_work + "VXT00003.PNG").c_str());
    EXPECT_EQ(0, FindOrLoadCachedPicture("", "VXT00003.PNG", 0, 0));
    ClearPictureCache();
    EXPECT_EQ(-1, FindOrLoadCachedPicture("", "VXT00003.PNG", 0, 0));
    Surface s(64, 64);
    EXPECT_EQ(-1, DrawCachedPicture(s.dc(), "", "VXT00003.PNG", 0, 0, 0, 10, 10, 10, 10, FALSE, 0, 0, 0));
    EXPECT_EQ(CString(), GetCachedPictureCopyPath(5));
}

TEST_F(PictureCache, CopyFirstDecodesACopyUnderAFreeWorkName)
{
    std::string outside = m_tmp.Slashed() + "outside.png";
    WritePng(outside, 6, 3, [](int, int) { return Solid(0x123456); });
    WritePng(m_work + "VXT00001.PNG", 2, 2, [](int, int) { return Solid(0); }); // name 1 is taken
    int w = 0, h = 0;
    int index = GetCachedPictureSize(outside.c_str(), "", 0, w, h, 0, 1);
    ASSERT_GE(index, 0);
    EXPECT_EQ(6, w);
    EXPECT_EQ(3, h);
    CString copy = GetCachedPictureCopyPath(index);
    EXPECT_EQ(CString((m_work + "VXT00002.PNG").c_str()), copy);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(copy));
    EXPECT_EQ(index, FindOrLoadCachedPicture(outside.c_str(), "", 0, 1)); // by its path
    DeleteFileA(outside.c_str());
}

TEST_F(PictureCache, UndecodableFileIsNoPicture)
{
    std::string path = m_work + "broken.png";
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n;
    WriteFile(f, "not a picture at all", 20, &n, nullptr);
    CloseHandle(f);
    EXPECT_EQ(-1, FindOrLoadCachedPicture(path.c_str(), "", 0, 0));
    EXPECT_EQ(0, gaGdiBmpData.GetSize());
    EXPECT_EQ(-1, FindOrLoadCachedPicture((m_work + "missing.png").c_str(), "", 0, 0));
}

TEST_F(PictureCache, StampWhiteBecomesTransparentNearWhiteStays)
{
    // White with a black middle and one near-white pixel at (1, 0).
    std::string path = m_work + "stamp.png";
    WritePng(path, 10, 10, [](int x, int y) {
        if (x == 1 && y == 0)
            return Solid(0xFEFFFF);
        return Solid(x >= 3 && x < 7 && y >= 3 && y < 7 ? 0x000000 : 0xFFFFFF);
    });
    Surface s(64, 64);
    s.Fill(RGB(0, 255, 0));
    ASSERT_EQ(0, DrawCachedPicture(s.dc(), path.c_str(), "", 0, 0, 0, 10, 10, 10, 10, TRUE, 0, 0, SRCAND));
    EXPECT_EQ(RGB(0, 255, 0), s.At(0, 0));
    EXPECT_EQ(RGB(0, 255, 0), s.At(8, 8));
    EXPECT_EQ(RGB(0, 0, 0), s.At(5, 5));
    EXPECT_EQ(RGB(254, 255, 255), s.At(1, 0));
    // The cached picture itself keeps its white.
    Gdiplus::Color c;
    gaGdiBmpData[0].bitmap->GetPixel(0, 0, &c);
    EXPECT_EQ(255, c.GetA());
}

TEST_F(PictureCache, AngleTurnsCounterClockwiseAboutTheBoxCentre)
{
    // Left half red, right half blue.
    std::string path = m_work + "halves.png";
    WritePng(path, 20, 10, [](int x, int) { return Solid(x < 10 ? 0xFF0000 : 0x0000FF); });
    Surface s(64, 64);
    ASSERT_EQ(0, DrawCachedPicture(s.dc(), path.c_str(), "", 0, 0, 0, 40, 40, 20, 10, FALSE, 0, 0, 0));
    EXPECT_EQ(RGB(255, 0, 0), s.At(14, 20));
    EXPECT_EQ(RGB(0, 0, 255), s.At(26, 20));
    EXPECT_EQ(RGB(255, 255, 255), s.At(20, 12));

    s.Fill(RGB(255, 255, 255));
    ASSERT_EQ(0, DrawCachedPicture(s.dc(), path.c_str(), "", 0, 0, 0, 40, 40, 20, 10, FALSE, 90, 0, 0));
    EXPECT_EQ(RGB(0, 0, 255), s.At(20, 14)); // the right half came to the top
    EXPECT_EQ(RGB(255, 0, 0), s.At(20, 26));
    EXPECT_EQ(RGB(255, 255, 255), s.At(12, 20));
}

namespace {

// The picture drawn as from a copy of the decoded picture made for the
// drawing, its key colour cleared in the copy, on a graphics object of its own.
void DrawFromFreshCopy(HDC dc, Gdiplus::Bitmap& decoded, const RECT& box, int drawWidth, int drawHeight, bool key,
                       int angle)
{
    std::unique_ptr<Gdiplus::Bitmap> copy(decoded.Clone(0, 0, (INT)decoded.GetWidth(), (INT)decoded.GetHeight(),
                                                        key ? PixelFormat32bppARGB : decoded.GetPixelFormat()));
    if (key)
    {
        const UINT32 keyColour = 0xFFFFFF; // the stamp's top-left pixel
        for (UINT y = 0; y < copy->GetHeight(); ++y)
            for (UINT x = 0; x < copy->GetWidth(); ++x)
            {
                Gdiplus::Color c;
                copy->GetPixel(x, y, &c);
                if ((c.GetValue() & 0xFFFFFF) == keyColour)
                    copy->SetPixel(x, y, Gdiplus::Color(c.GetValue() & 0xFFFFFF));
            }
    }
    Gdiplus::Graphics g(dc);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    g.TranslateTransform((Gdiplus::REAL)cx, (Gdiplus::REAL)cy);
    if (angle != 0)
        g.RotateTransform((Gdiplus::REAL)(360 - angle));
    g.TranslateTransform((Gdiplus::REAL)-cx, (Gdiplus::REAL)-cy);
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    g.DrawImage(copy.get(), cx - drawWidth / 2, cy - drawHeight / 2, drawWidth, drawHeight);
}

} // namespace

// Drawn straight from the cache (a stamp from the key-cleared copy it keeps),
// alone or within a page drawing, every picture has the pixels of one drawn
// from a fresh copy on a graphics object of its own, drawn once or again.
TEST_F(PictureCache, DrawnFromTheCacheAsFromAFreshCopy)
{
    std::string path = m_work + "ramp.png";
    WritePng(path, 48, 36, [](int x, int y) {
        return x < 4 && y < 4 ? Solid(0xFFFFFF) : Solid(static_cast<UINT32>((x * 5) << 16 | (y * 7) << 8 | 0x40));
    });
    const struct
    {
        const char* name;
        RECT box;
        int drawWidth, drawHeight;
        bool key;
        int angle;
    } cases[] = {{"smaller", {3, 5, 27, 23}, 24, 18, false, 0},
                 {"larger", {10, 10, 110, 85}, 100, 75, false, 0},
                 {"stamp", {7, 4, 55, 40}, 48, 36, true, 0},
                 {"turned", {20, 20, 92, 74}, 72, 54, false, 30},
                 {"turned stamp", {20, 20, 92, 74}, 60, 45, true, 300}};
    for (const auto& c : cases)
    {
        // Alone, then twice within a page drawing's scope on the DC.
        for (int round = 0; round < 3; ++round)
        {
            Surface cached(128, 128, RGB(0, 120, 0)), fresh(128, 128, RGB(0, 120, 0));
            std::unique_ptr<CStrokeGraphicsScope> scope(round > 0 ? new CStrokeGraphicsScope(cached.dc()) : nullptr);
            ASSERT_EQ(0, DrawCachedPicture(cached.dc(), path.c_str(), "", 0, c.box.left, c.box.top,
                                           c.box.right - c.box.left, c.box.bottom - c.box.top, c.drawWidth,
                                           c.drawHeight, c.key, c.angle, 0, c.key ? SRCAND : SRCCOPY));
            ASSERT_EQ(1, gaGdiBmpData.GetSize());
            scope.reset();
            DrawFromFreshCopy(fresh.dc(), *gaGdiBmpData[0].bitmap, c.box, c.drawWidth, c.drawHeight, c.key, c.angle);
            EXPECT_TRUE(cached.Pixels() == fresh.Pixels()) << c.name << ", round " << round;
            EXPECT_NE(RGB(0, 120, 0), cached.At((c.box.left + c.box.right) / 2, (c.box.top + c.box.bottom) / 2))
                << c.name;
        }
        // The stamp's key colour is see-through, the cached picture keeps it.
        if (c.key)
        {
            Gdiplus::Color corner;
            gaGdiBmpData[0].bitmap->GetPixel(0, 0, &corner);
            EXPECT_EQ(255, corner.GetA());
        }
    }
}
