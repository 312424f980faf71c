// Still pictures of a test pattern on the screen, read back through GDI+:
// each format (a BMP's pixels opaque in its bytes too), the output sizes, the cursor, the setup lines and failures.
#include "CStillPicture.h"
#include "PickerTestSupport.h"
#include "RecorderHelpers.h"
#include "RecorderTestSupport.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <memory>

using namespace pickers;

namespace {

// Quadrants of the pattern, left to right, top to bottom.
const COLORREF kQuadrants[4] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(255, 255, 0)};

LRESULT CALLBACK PatternProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hWnd, &ps);
        RECT client;
        GetClientRect(hWnd, &client);
        for (int i = 0; i < 4; i++)
        {
            RECT q = {i % 2 ? client.right / 2 : 0, i / 2 ? client.bottom / 2 : 0,
                      i % 2 ? client.right : client.right / 2, i / 2 ? client.bottom : client.bottom / 2};
            HBRUSH brush = CreateSolidBrush(kQuadrants[i]);
            FillRect(dc, &q, brush);
            DeleteObject(brush);
        }
        EndPaint(hWnd, &ps);
        return 0;
    }
    if (message == WM_SETCURSOR)
    {
        SetCursor(LoadCursorA(NULL, IDC_ARROW));
        return TRUE;
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

bool Near(COLORREF expected, Gdiplus::Color actual, int tolerance)
{
    return abs(GetRValue(expected) - actual.GetR()) <= tolerance &&
           abs(GetGValue(expected) - actual.GetG()) <= tolerance &&
           abs(GetBValue(expected) - actual.GetB()) <= tolerance;
}

class StillPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&token, &input, NULL));
        WriteIniInt("Main", "enable_log", 1);
        errors.reset(new CRecorderLog);
        errors->SetPath(folder.Path() + "\\program.log");
        options.reset(new RecorderOptions(6));
        options->recordCursor = 0;
        options->videoSize = 0;
        WNDCLASSA wc = {};
        wc.lpfnWndProc = PatternProc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "VxStillPattern";
        RegisterClassA(&wc);
        pattern = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, area.left, area.top,
                                  area.right - area.left, area.bottom - area.top, NULL, NULL, wc.hInstance, NULL);
        // The pointer away from the pattern.
        MouseTo(5, 5);
        Pump(200);
    }
    void TearDown() override
    {
        DestroyWindow(pattern);
        UnregisterClassA("VxStillPattern", GetModuleHandleA(NULL));
        still.reset();
        Gdiplus::GdiplusShutdown(token);
    }
    CStillPicture& Still()
    {
        if (!still)
            still.reset(new CStillPicture(*options, *errors));
        return *still;
    }
    std::string PathOf(const char* name) const { return std::string(folder.Path()) + "\\" + name; }
    // The colour at each quadrant's middle, scaled to the picture's size.
    static void ExpectQuadrants(Gdiplus::Bitmap& picture, int tolerance, const char* what)
    {
        const int w = (int)picture.GetWidth(), h = (int)picture.GetHeight();
        for (int i = 0; i < 4; i++)
        {
            Gdiplus::Color c;
            picture.GetPixel((i % 2 ? 3 : 1) * w / 4, (i / 2 ? 3 : 1) * h / 4, &c);
            EXPECT_TRUE(Near(kQuadrants[i], c, tolerance))
                << what << " quadrant " << i << ": " << (int)c.GetR() << "," << (int)c.GetG() << "," << (int)c.GetB();
        }
    }

    // GDI+ reads a 32-bit BMP without alpha, other readers take its fourth
    // bytes as alpha: the file's own bytes are read.
    static void ExpectOpaqueBmp(const std::string& path)
    {
        const std::string bytes = TempFolder::ReadFile(path.c_str());
        ASSERT_GE(bytes.size(), 54u);
        auto field = [&](size_t at, size_t size) {
            unsigned long value = 0;
            for (size_t i = size; i-- > 0;)
                value = value << 8 | (BYTE)bytes[at + i];
            return value;
        };
        const unsigned long bits = field(28, 2), offset = field(10, 4);
        if (bits != 32)
        {
            EXPECT_EQ(24u, bits);
            return;
        }
        size_t seeThrough = 0;
        for (size_t at = offset + 3; at < bytes.size(); at += 4)
            seeThrough += (BYTE)bytes[at] != 0xFF;
        EXPECT_EQ(0u, seeThrough) << "of " << (bytes.size() - offset) / 4 << " pixels";
    }

    KeptRecorderIni ini;
    TempFolder folder;
    ULONG_PTR token = 0;
    std::unique_ptr<CRecorderLog> errors;
    std::unique_ptr<RecorderOptions> options;
    std::unique_ptr<CStillPicture> still;
    RECT area = {120, 100, 520, 400};
    HWND pattern = NULL;
};

} // namespace

TEST_F(StillPictureTest, EachPictureTypeSavesItsFormatWithItsExtensionAndThePixels)
{
    struct Case
    {
        int type;
        const char* extension;
        const wchar_t* mimeType;
        GUID format;
        int tolerance;
    };
    const Case cases[] = {
        {0, "bmp", L"image/bmp", Gdiplus::ImageFormatBMP, 0},
        {1, "jpg", L"image/jpeg", Gdiplus::ImageFormatJPEG, 40},
        {2, "gif", L"image/gif", Gdiplus::ImageFormatGIF, 40},
        {3, "png", L"image/png", Gdiplus::ImageFormatPNG, 0},
        {4, "tif", L"image/tiff", Gdiplus::ImageFormatTIFF, 0},
        // Unknown types keep the format before.
        {9, "tif", L"image/tiff", Gdiplus::ImageFormatTIFF, 0},
        {-1, "tif", L"image/tiff", Gdiplus::ImageFormatTIFF, 0},
    };
    for (const Case& c : cases)
    {
        options->picFileType = c.type;
        Still().SetType();
        EXPECT_STREQ(c.extension, (LPCSTR)Still().Extension()) << c.type;
        EXPECT_EQ(std::wstring(c.mimeType), Still().MimeType()) << c.type;
        Still().SetRect(area);
        const std::string path = PathOf((std::to_string(c.type + 1) + "." + c.extension).c_str());
        ASSERT_TRUE(Still().CaptureToBitmap(path.c_str())) << c.type;
        Gdiplus::Bitmap picture(ToWide(path.c_str()).c_str());
        ASSERT_EQ(Gdiplus::Ok, picture.GetLastStatus()) << c.type;
        GUID format = {};
        picture.GetRawFormat(&format);
        EXPECT_TRUE(IsEqualGUID(c.format, format)) << c.type;
        EXPECT_EQ(400u, picture.GetWidth()) << c.type;
        EXPECT_EQ(300u, picture.GetHeight()) << c.type;
        ExpectQuadrants(picture, c.tolerance, c.extension);
        if (c.type == 0)
            ExpectOpaqueBmp(path);
        if (c.tolerance == 0)
        {
            // The grab starts at the rectangle's corner, not a pixel off.
            Gdiplus::Color corner, last;
            picture.GetPixel(0, 0, &corner);
            picture.GetPixel(399, 299, &last);
            EXPECT_TRUE(Near(kQuadrants[0], corner, 0)) << c.type;
            EXPECT_TRUE(Near(kQuadrants[3], last, 0)) << c.type;
        }
    }
    EXPECT_EQ("", TempFolder::ReadFile(errors->Path()));
}

TEST_F(StillPictureTest, OutputSizeFollowsTheSizeStep)
{
    struct Case
    {
        int step;
        RECT rect;
        unsigned width, height;
    };
    const Case cases[] = {
        {5, {0, 0, 640, 480}, 320, 240},
        {1, area, 360, 270},
        {7, area, 120, 90},
        {3, {10, 10, 111, 61}, 70, 35},
    };
    options->picFileType = 3;
    Still().SetType();
    for (const Case& c : cases)
    {
        options->videoSize = c.step;
        Still().SetRect(c.rect);
        const std::string path = PathOf(("size" + std::to_string(c.step) + ".png").c_str());
        ASSERT_TRUE(Still().CaptureToBitmap(path.c_str()));
        Gdiplus::Bitmap picture(ToWide(path.c_str()).c_str());
        EXPECT_EQ(c.width, picture.GetWidth()) << c.step;
        EXPECT_EQ(c.height, picture.GetHeight()) << c.step;
        if (EqualRect(&c.rect, &area))
            ExpectQuadrants(picture, 8, "scaled");
    }
    // A moved origin grabs the same size elsewhere: the pattern's right half.
    options->videoSize = 0;
    Still().SetRect({0, 0, 200, 300});
    Still().SetOrigin({320, 100});
    ASSERT_TRUE(Still().CaptureToBitmap(PathOf("moved.png").c_str()));
    Gdiplus::Bitmap moved(ToWide(PathOf("moved.png").c_str()).c_str());
    Gdiplus::Color top, bottom;
    moved.GetPixel(100, 50, &top);
    moved.GetPixel(100, 250, &bottom);
    EXPECT_EQ(200u, moved.GetWidth());
    EXPECT_TRUE(Near(kQuadrants[1], top, 0));
    EXPECT_TRUE(Near(kQuadrants[3], bottom, 0));
}

TEST_F(StillPictureTest, CursorIsDrawnOnlyWhenAsked)
{
    options->picFileType = 3;
    Still().SetType();
    Still().SetRect(area);
    MouseTo(area.left + 100, area.top + 75);
    Pump(200);
    int changed[2] = {0, 0};
    for (int record = 0; record < 2; record++)
    {
        options->recordCursor = record;
        const std::string path = PathOf(record ? "cursor.png" : "nocursor.png");
        ASSERT_TRUE(Still().CaptureToBitmap(path.c_str()));
        Gdiplus::Bitmap picture(ToWide(path.c_str()).c_str());
        // The red quadrant is red but where the cursor is drawn.
        for (int y = 0; y < 150; y++)
            for (int x = 0; x < 200; x++)
            {
                Gdiplus::Color c;
                picture.GetPixel(x, y, &c);
                if (!Near(kQuadrants[0], c, 0))
                {
                    changed[record]++;
                    EXPECT_TRUE(x >= 100 - 32 && x < 100 + 32 && y >= 75 - 32 && y < 75 + 32)
                        << "far from the cursor: " << x << ", " << y;
                }
            }
    }
    EXPECT_EQ(0, changed[0]);
    EXPECT_GT(changed[1], 20);
}

TEST_F(StillPictureTest, SetupLinesStandBesideEachPictureWhenLogging)
{
    options->picFileType = 3;
    options->recordCursor = 1;
    Still().SetType();
    Still().SetRect(area);
    for (const char* name : {"000001.png", "000002.png"})
        ASSERT_TRUE(Still().CaptureToBitmap(PathOf(name).c_str()));
    // Plain text lines, written in the system's text mode.
    const std::string expected = "- Setup Info -\r\n"
                                 "Capture Point   : 120 , 100\r\n"
                                 "Capture Size    : 400 x 300\r\n"
                                 "Output Size     : 400 x 300\r\n"
                                 "Image Format    : png\r\n"
                                 "Cursor Caputure : TRUE\r\n";
    EXPECT_EQ(expected, TempFolder::ReadFile(PathOf("000001.txt").c_str()));
    EXPECT_EQ(expected, TempFolder::ReadFile(PathOf("000002.txt").c_str()));

    // With logging off no lines are written.
    WriteIniInt("Main", "enable_log", 0);
    still.reset();
    Still().SetType();
    Still().SetRect(area);
    ASSERT_TRUE(Still().CaptureToBitmap(PathOf("000003.png").c_str()));
    EXPECT_FALSE(TempFolder::IsFile(PathOf("000003.txt").c_str()));
}

TEST_F(StillPictureTest, PictureThatCannotBeSavedWritesAnErrorLine)
{
    options->picFileType = 3;
    Still().SetType();
    Still().SetRect(area);
    const std::string missing = PathOf("no such folder\\000001.png");
    EXPECT_FALSE(Still().CaptureToBitmap(missing.c_str()));
    EXPECT_FALSE(TempFolder::IsFile(missing.c_str()));
    const std::string log = TempFolder::ReadFile(errors->Path());
    EXPECT_NE(std::string::npos, log.find("ERR "));
    EXPECT_NE(std::string::npos, log.find(missing));

    // An area without pixels saves nothing either.
    Still().SetRect({50, 50, 50, 80});
    EXPECT_FALSE(Still().CaptureToBitmap(PathOf("empty.png").c_str()));
    EXPECT_FALSE(TempFolder::IsFile(PathOf("empty.png").c_str()));
    EXPECT_NE(std::string::npos, TempFolder::ReadFile(errors->Path()).find("empty.png"));
}
