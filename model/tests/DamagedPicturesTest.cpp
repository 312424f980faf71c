// Damaged and hostile pictures on their way to a page: files opened as
// pictures, picture records of page files and pasted blobs. Each is refused
// before a decoder sees it, with one message per load, and the rest of the
// page is kept; pictures without a work file survive page and document.
#include "BadInput.h"
#include "DocumentFile.h"
#include "FileHelpers.h"
#include "PictureCheck.h"
#include "PictureFixture.h"
#include "PictureLoaders.h"
#include "PictureRecord.h"

#include <windows.h>

#include <gdiplus.h>
#include <psapi.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kDamagedPictureFiles[] = {
    "bmp-offset-past-end.bmp",
    "jpeg-frame-65500.jpg",
    "jpeg-damaged.jpg",
    "tiff-damaged-38-bytes.tif",
    "tiff-strip-offset-past-end-1.tif",
    "tiff-strip-offset-past-end-2.tif",
    "tiff-next-ifd-beyond.tif",
    "png-damaged.png",
    "bmp-slow-1.bmp",
    "bmp-slow-2.bmp",
    "bmp-claims-30000-square.bmp",
    "png-1bit-claims-20000-square.png",
    "wmf-placeable-box-32639-wide.wmf",
};

std::string RefusedFileMessage(const std::string& path)
{
    CString text;
    text.Format(kRefusedPictureFileMessage, path.c_str());
    return static_cast<const char*>(text);
}

std::string RefusedPicturesMessage(int count)
{
    CString text;
    text.Format(kRefusedPicturesMessage, count);
    return static_cast<const char*>(text);
}

} // namespace

class DamagedPictureTest : public PictureTest
{
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        SetPageNumber(1);
        SetPageCount(1);
    }

    // Pictures of page 1 that are there to be drawn and written.
    int LivePictures()
    {
        int n = 0;
        for (CCanvasImage* p = Image(0); p != nullptr; p = p->m_pNext)
            n += p->HasData() && p->m_bExists == 1 ? 1 : 0;
        return n;
    }

    Registered<FakePrompts> m_prompts;
};

TEST_F(DamagedPictureTest, DamagedAndHugePictureFilesAreRefusedWithOneMessageAndAddNothing)
{
    for (const char* name : kDamagedPictureFiles)
    {
        SCOPED_TRACE(name);
        const std::string path = BadInputPath("pictures", name);
        ASSERT_TRUE(Exists(path));
        EXPECT_FALSE(IsPictureAccepted(CheckPictureFile(path.c_str())));

        m_prompts.messages.clear();
        EXPECT_FALSE(LoadImageFileToPage(path.c_str(), 0, 0, 0, 0, PlaceFitView, 0, 0, 0, 0, 0));
        EXPECT_FALSE(
            LoadImageFileToPage(path.c_str(), PICTURE_BACKGROUND_LAYER, 90, 1, 0, PlaceFitView, 0, 0, 0, 0, 0));
        EXPECT_FALSE(AddPictureFileAtRect(path.c_str(), 0, 0, 100, 100, 0, 0));
        EXPECT_EQ(std::vector<std::string>(3, RefusedFileMessage(path)), m_prompts.messages);

        // Nor do the cache and the library wrappers hand them to a decoder.
        int w = 0, h = 0;
        EXPECT_EQ(-1, GetCachedPictureSize(path.c_str(), "", 0, w, h, 0, 0));
        EXPECT_EQ(nullptr, CallIKFileLoad(path.c_str(), 0, 0, "", "", ""));
        ImageInfoBlock block = {};
        EXPECT_EQ(0, CallIKFileType(path.c_str(), 0, &block));
    }
    EXPECT_EQ(0, LivePictures());
    EXPECT_EQ(0, gaGdiBmpData.GetSize());
}

TEST_F(DamagedPictureTest, ARecordWhosePictureIsDamagedIsDroppedAndThePageStillLoads)
{
    // The fixture pages: a page header and a record holding a BMP whose pixel
    // offset lies past its end, or a TIFF whose next directory does.
    for (const char* name : {"picture-tiff-next-ifd-beyond.DAT", "picture-bmp-offset-past-end.DAT"})
    {
        SCOPED_TRACE(name);
        m_prompts.messages.clear();
        ASSERT_TRUE(m_board.LoadSelectionPage(1, BadInputPath("pages", name).c_str(), nullptr, 0, 0, 0));
        EXPECT_EQ(0, LivePictures());
        EXPECT_EQ(std::vector<std::string>{RefusedPicturesMessage(1)}, m_prompts.messages);
    }
    const std::vector<uint8_t> page = ReadFileBytes(BadInputPath("pages", "picture-bmp-offset-past-end.DAT"));
    ASSERT_EQ(336u, page.size());

    // Two such records behind a good picture and a stroke: both refused in
    // one message, the picture and the stroke kept.
    WriteBmp(m_root + "good.bmp", 6, 4);
    ASSERT_TRUE(LoadImageFileToPage((m_root + "good.bmp").c_str(), 0, 0, 0, 0, PlaceGivenRect, 5, 5, 0, 6, 4));
    Draw(*m_board.m_pInk, 1, Line(4, 10, 10, 10));
    ASSERT_TRUE(m_board.SaveSelectionPage(1, "", 1));
    const std::string dat = static_cast<const char*>(GetPageFilePath(1, PageFilePlain));
    std::vector<uint8_t> bytes = ReadFileBytes(dat);
    for (int i = 0; i < 2; ++i)
        bytes.insert(bytes.end(), page.begin() + PAGE_RECORD_SIZE, page.end());
    HANDLE f = CreateFileA(dat.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(f);

    m_prompts.messages.clear();
    ASSERT_TRUE(m_board.LoadSelectionPage(1, "", nullptr, 0, 0, 0));
    EXPECT_EQ(1, LivePictures());
    EXPECT_EQ(1, m_board.m_pInk->GetCount(1));
    EXPECT_EQ(std::vector<std::string>{RefusedPicturesMessage(2)}, m_prompts.messages);

    // Both page-file forms carry the damaged records without decoding them;
    // the page reads the same afterwards.
    ASSERT_TRUE(m_board.CompressExtensionData(dat.c_str(), 1));
    DeleteFileA(dat.c_str());
    const std::string cmp = dat.substr(0, dat.size() - 4) + ".CMP";
    ASSERT_TRUE(m_board.CompressExtensionData(cmp.c_str(), 0));
    m_prompts.messages.clear();
    ASSERT_TRUE(m_board.LoadSelectionPage(1, "", nullptr, 0, 0, 0));
    EXPECT_EQ(1, LivePictures());
    EXPECT_EQ(1, m_board.m_pInk->GetCount(1));
    EXPECT_EQ(std::vector<std::string>{RefusedPicturesMessage(2)}, m_prompts.messages);
}

TEST_F(DamagedPictureTest, PastedPicturesWithoutWorkFileKeepEveryPictureThroughPageAndDocument)
{
    const std::vector<uint8_t> blob = ReadFileBytes(BadInputPath("pages", "blob-pictures-without-work-file-name.bin"));
    // Its picture records (two packed DIBs and a PNG, none naming a work
    // file) among eleven figures.
    int records = 0;
    for (size_t pos = 0; blob.size() - pos >= static_cast<size_t>(PAGE_RECORD_SIZE);)
    {
        PageRecord r;
        std::memcpy(r.bytes, blob.data() + pos, PAGE_RECORD_SIZE);
        records += r.GetTag() == TagPicture ? 1 : 0;
        pos += PAGE_RECORD_SIZE + GetRecordPayloadLength(r);
    }
    ASSERT_EQ(3, records);
    ASSERT_TRUE(m_board.LoadSelectionPage(1, "", blob.data(), blob.size(), 1, 1));
    const int pasted = LivePictures();
    EXPECT_EQ(records, pasted);
    const int figures = m_board.m_pFigures->GetCount(1);
    EXPECT_EQ(11, figures);
    for (CCanvasImage* p = Image(0); p != nullptr; p = p->m_pNext)
    {
        if (p->HasData())
        {
            EXPECT_TRUE(p->m_strWorkFileName.IsEmpty());
        }
    }

    ASSERT_TRUE(m_board.SaveSelectionPage(1, "", 1));
    const std::string doc = m_root + "pasted.vtm";
    ASSERT_TRUE(SaveDocument(doc.c_str()));
    ASSERT_TRUE(AnnFileLoad2(doc.c_str()));
    EXPECT_EQ(pasted, LivePictures()) << "page -> document -> page";
    EXPECT_EQ(figures, m_board.m_pFigures->GetCount(1));

    // And again, now that each has its own work file.
    ASSERT_TRUE(m_board.SaveSelectionPage(1, "", 1));
    ASSERT_TRUE(SaveDocument(doc.c_str()));
    ASSERT_TRUE(AnnFileLoad2(doc.c_str()));
    EXPECT_EQ(pasted, LivePictures());
    for (CCanvasImage* p = Image(0); p != nullptr; p = p->m_pNext)
    {
        if (p->HasData())
        {
            EXPECT_TRUE(IsPictureWorkFileName(p->m_strWorkFileName)) << p->m_strWorkFileName;
        }
    }
    EXPECT_TRUE(m_prompts.messages.empty());
}

// Pasted shapes that were slow to draw: a stroke stored 1032 wide (drawn
// 512) whose pressure colour changes at every point, and pictures of a 24 x
// 19 box whose own size reads 65520 x 65535. Each is read whole, drawn, and
// comes back the same when its page is saved and read again.
TEST_F(DamagedPictureTest, SlowToDrawPastedShapesAreReadWholeAndDrawn)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = 1000;
    bi.bmiHeader.biHeight = -800;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(nullptr, target);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);

    // A page without a list of a kind answers -1.
    auto count = [](int n) { return n < 0 ? 0 : n; };
    for (const char* name : {"blob-stroke-1032-wide-pressure-colours.bin", "blob-pictures-drawn-65520-wide.bin"})
    {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> blob = ReadFileBytes(BadInputPath("pages", name));
        ASSERT_FALSE(blob.empty());
        // What the records hold, walked one by one.
        int strokes = 0, pictures = 0, figures = 0;
        for (size_t pos = 0; blob.size() - pos >= static_cast<size_t>(PAGE_RECORD_SIZE);)
        {
            PageRecord r;
            std::memcpy(r.bytes, blob.data() + pos, PAGE_RECORD_SIZE);
            const uint16_t tag = r.GetTag();
            strokes += tag == TagInkStroke ? 1 : 0;
            pictures += tag == TagPicture ? 1 : 0;
            figures += tag != TagInkStroke && tag != TagPicture && tag != TagCanvasInfo ? 1 : 0;
            pos += PAGE_RECORD_SIZE + GetRecordPayloadLength(r);
        }
        ASSERT_GT(strokes + pictures, 0);

        m_board.ClearAll();
        m_prompts.messages.clear();
        ASSERT_TRUE(m_board.LoadSelectionPage(1, "", blob.data(), blob.size(), 1, 0));
        EXPECT_EQ(strokes, count(m_board.m_pInk->GetCount(1)));
        EXPECT_EQ(figures, count(m_board.m_pFigures->GetCount(1)));
        // A picture whose bytes the check refuses is dropped and told.
        const int live = LivePictures();
        EXPECT_EQ(pictures == live ? std::vector<std::string>()
                                   : std::vector<std::string>{RefusedPicturesMessage(pictures - live)},
                  m_prompts.messages);
        EXPECT_GT(live, 0);
        PatBlt(dc, 0, 0, 1000, 800, WHITENESS);
        m_board.DrawPageObjects(1, dc, 1, 0, 0);
        GdiFlush();

        ASSERT_TRUE(m_board.SaveSelectionPage(1, "", 1));
        m_board.ClearAll();
        ASSERT_TRUE(m_board.LoadSelectionPage(1, "", nullptr, 0, 0, 0));
        EXPECT_EQ(strokes, count(m_board.m_pInk->GetCount(1)));
        EXPECT_EQ(figures, count(m_board.m_pFigures->GetCount(1)));
        EXPECT_EQ(live, LivePictures());
        m_board.DrawPageObjects(1, dc, 1, 0, 0);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(target);
}

// A page whose picture records name work files this folder lacks (a page
// from elsewhere, or a damaged name): the pictures come with their bytes, and
// saving the page again keeps them, without a message.
TEST_F(DamagedPictureTest, PicturesWhoseWorkFilesAreMissingKeepTheirBytesWhenThePageIsSavedAgain)
{
    WriteBmp(m_root + "a.bmp", 6, 4);
    WritePng(m_root + "b.png", 5, 3);
    ASSERT_TRUE(LoadImageFileToPage((m_root + "a.bmp").c_str(), 0, 0, 0, 0, PlaceGivenRect, 5, 5, 0, 6, 4));
    ASSERT_TRUE(LoadImageFileToPage((m_root + "b.png").c_str(), 0, 0, 0, 0, PlaceGivenRect, 50, 5, 0, 5, 3));
    ASSERT_TRUE(m_board.SaveSelectionPage(1, "", 1));
    ASSERT_EQ(2, LivePictures());
    for (CCanvasImage* p = Image(0); p != nullptr; p = p->m_pNext)
    {
        if (p->HasData())
        {
            ASSERT_TRUE(DeleteFileA(GetWorkTempFile(p->m_strWorkFileName)));
        }
    }

    m_board.ClearAll();
    ClearPictureCache();
    ASSERT_TRUE(m_board.LoadSelectionPage(1, "", nullptr, 0, 0, 0));
    EXPECT_EQ(2, LivePictures());
    const std::string again = m_root + "again.DAT";
    ASSERT_TRUE(m_board.SaveSelectionPage(1, again.c_str(), 1));
    m_board.ClearAll();
    ClearPictureCache();
    ASSERT_TRUE(m_board.LoadSelectionPage(1, again.c_str(), nullptr, 0, 0, 0));
    EXPECT_EQ(2, LivePictures());
    EXPECT_TRUE(m_prompts.messages.empty());
}

namespace {

// A document of the older format with a 6 x 4 picture at each of the given
// left edges, each stating the given height (4 is its own).
std::string WriteOldDocumentWithPictures(const std::string& path, const std::vector<std::pair<int, uint32_t>>& pictures)
{
    std::vector<uint8_t> doc(112, 0);
    std::memcpy(doc.data(), "Vextrum01", 10);
    for (const auto& picture : pictures)
    {
        const int left = picture.first;
        const uint32_t statedHeight = picture.second;
        HGLOBAL dib = PictureTest::MakeDib(6, 4);
        const uint8_t* p = static_cast<const uint8_t*>(GlobalLock(dib));
        std::vector<uint8_t> bits(p, p + GlobalSize(dib));
        GlobalUnlock(dib);
        GlobalFree(dib);
        std::memcpy(&bits[8], &statedHeight, 4);
        std::vector<uint8_t> rec(64, 0);
        const int32_t rect[4] = {left, 10, left + 6, 14};
        const uint32_t lengths[2] = {static_cast<uint32_t>(bits.size()), static_cast<uint32_t>(bits.size())};
        rec[0] = 0xFF;
        rec[1] = 0x12;
        std::memcpy(&rec[20], rect, sizeof rect);
        std::memcpy(&rec[36], lengths, sizeof lengths);
        doc.insert(doc.end(), rec.begin(), rec.end());
        doc.insert(doc.end(), bits.begin(), bits.end());
    }
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, doc.data(), static_cast<DWORD>(doc.size()), &written, nullptr);
    CloseHandle(f);
    return path;
}

} // namespace

// A document of the older format: its pictures are packed DIBs, re-encoded on
// conversion. A damaged one is not handed to the encoder but carried to the
// page, whose reading drops it with the message; the sound one arrives.
TEST_F(DamagedPictureTest, AnOldDocumentsDamagedPictureIsToldWhenItsPageIsRead)
{
    // The second picture states rows beyond its bits.
    const std::string path = WriteOldDocumentWithPictures(m_root + "old.vxt", {{10, 4}, {30, 400}});

    ASSERT_TRUE(AnnFileLoad2(path.c_str()));
    EXPECT_EQ(1, LivePictures());
    ASSERT_NE(nullptr, Image(0));
    EXPECT_EQ(10, Image(0)->m_rcRect.left);
    EXPECT_EQ(std::vector<std::string>{RefusedPicturesMessage(1)}, m_prompts.messages);
}

// A sound picture of an old document that cannot be made a PNG on conversion
// (here the encoder's work file cannot be written: a folder holds its name)
// arrives as the packed DIB it was, without a message.
TEST_F(DamagedPictureTest, AnOldDocumentsPictureThatCannotBeReEncodedArrivesAsItWas)
{
    const std::string path = WriteOldDocumentWithPictures(m_root + "old.vxt", {{10, 4}, {30, 4}});
    const CString temp = JoinPathCreate(gstrWorkFolder, "VextrumTemp");
    const CString blocker = temp + "\\VXT.PNG";
    ASSERT_TRUE(CreateDirectoryA(blocker, nullptr));

    const bool loaded = AnnFileLoad2(path.c_str());
    RemoveDirectoryA(blocker);
    RemoveDirectoryA(temp);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(2, LivePictures());
    ASSERT_NE(nullptr, Image(0));
    EXPECT_TRUE(m_prompts.messages.empty()) << m_prompts.messages[0];
}

// A picture at the pixel limit keeps the limit's promise: opened onto the
// page, read back from the page file and drawn, the process never holds more
// than 256 MB above where it started.
TEST_F(DamagedPictureTest, PictureAtThePixelLimitStaysUnder256MegabytesFromFileToDrawnPage)
{
    const int side = 4000;
    ASSERT_EQ(kMaxPicturePixels, static_cast<int64_t>(side) * side);
    const std::string path = m_root + "limit.png";
    {
        Gdiplus::Bitmap bitmap(side, side, PixelFormat32bppARGB);
        Gdiplus::Rect all(0, 0, side, side);
        Gdiplus::BitmapData data;
        ASSERT_EQ(Gdiplus::Ok, bitmap.LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data));
        for (int y = 0; y < side; ++y)
        {
            auto* row =
                reinterpret_cast<UINT32*>(static_cast<BYTE*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride);
            for (int x = 0; x < side; ++x)
                row[x] = 0x80000000u | (static_cast<UINT32>((x * 7) ^ (y * 3)) & 0xFFFFFFu);
        }
        bitmap.UnlockBits(&data);
        CLSID png = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
        const std::wstring wide(path.begin(), path.end());
        ASSERT_EQ(Gdiplus::Ok, bitmap.Save(wide.c_str(), &png, nullptr));
    }
    ASSERT_TRUE(IsPictureAccepted(CheckPictureFile(path.c_str())));

    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = 800;
    bi.bmiHeader.biHeight = -600;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);

    PROCESS_MEMORY_COUNTERS start = {};
    start.cb = sizeof(start);
    ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &start, sizeof(start)));
    ASSERT_TRUE(LoadImageFileToPage(path.c_str(), 0, 0, 0, 0, PlaceGivenRect, 10, 10, 0, 400, 400));
    m_board.DrawPageObjects(1, dc, 1, 0, 0);
    ASSERT_TRUE(m_board.SaveSelectionPage(1, "", 1));
    m_board.ClearAll();
    ClearPictureCache();
    ASSERT_TRUE(m_board.LoadSelectionPage(1, "", nullptr, 0, 0, 0));
    EXPECT_EQ(1, LivePictures());
    m_board.DrawPageObjects(1, dc, 1, 0, 0);
    PROCESS_MEMORY_COUNTERS end = {};
    end.cb = sizeof(end);
    ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &end, sizeof(end)));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(target);

    const SIZE_T grown = end.PeakPagefileUsage > start.PagefileUsage ? end.PeakPagefileUsage - start.PagefileUsage : 0;
    std::printf("a %d x %d picture: the process grew by at most %lu MB\n", side, side,
                static_cast<unsigned long>(grown >> 20));
    EXPECT_LT(grown, static_cast<SIZE_T>(256) << 20);
    EXPECT_TRUE(m_prompts.messages.empty());
}
