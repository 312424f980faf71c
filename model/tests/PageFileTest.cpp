// Page files and documents: round trips, rescaling, unchanged pages, cut-short
// blobs, file-name page numbers, the document head and blocks, old documents,
// and malformed input refused without touching the board or the old document.
#include "BadInput.h"
#include "BoardStateGuard.h"
#include "BoardValues.h"
#include "CanvasFigurePage.h"
#include "CanvasInfoPage.h"
#include "FigureRecord.h"
#include "FigureRecords.h"
#include "DocumentFile.h"
#include "ErrorReport.h"
#include "HeldValues.h"
#include "InkRecord.h"
#include "PageDataManager.h"
#include "PageFile.h"
#include "WorkFolders.h"
#include "AppGlobals.h"
#include "MessageDialogs.h"
#include "OwnWindowDriver.h"
#include "FileHelpers.h"
#include "FullDiskStandIn.h"
#include "ImagingSession.h"
#include "MessageBoxDriver.h"
#include "PictureRecord.h"
#include "RoleFakes.h"
#include "SettingsFile.h"
#include "TempFolder.h"
#include "WorkPagesFixture.h"

#include <gtest/gtest.h>

#include <gdiplus.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class PageFileTest : public BoardStateTest, protected WorkPagesBoard
{
protected:
    void SetUp() override
    {
        BoardStateTest::SetUp();
        StartPages();
    }
    void TearDown() override
    {
        StopPages();
        BoardStateTest::TearDown();
    }

    // A stroke of n points from (x, y) going right by 10.
    void AddStroke(int page, int x, int y, int n)
    {
        BoardCurrentPen =
            BoardPenValues{PS_SOLID, 0, 3, RGB(0, 0, 0), R2_COPYPEN, 0, 0, R2_COPYPEN, 0, 255, 0, 0, 0, 0, 0};
        for (int i = 0; i < n; ++i)
        {
            bool last = i == n - 1;
            m_board->m_pInk->AddStroke(page, nullptr, x + 10 * i, y, (i == 0 || last) ? 0 : 1, last ? 1 : 0, 0, 1, 0);
        }
    }
};

TEST(PageFileNames, PageNumberFromName)
{
    struct Case
    {
        const char* name;
        int page;
    } cases[] = {{"VXT00012.DAT", 12}, {"VXT01000.DAT", 1000}, {"vxt00003.cmp", 3},
                 {"VXT001.CMP", 1},    {"VXT00000.DAT", 0},    {"VXTINFO.INI", 0},
                 {"VXT.HDR", 0},       {"ABC00012.DAT", 0},    {"VXT123456.DAT", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.page, PageNumberFromFileName(c.name)) << c.name;
}

TEST_F(PageFileTest, SaveAndLoadRoundTripAndUnchangedPageIsNotRewritten)
{
    AddStroke(1, 100, 100, 5);
    ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 0));
    CString path = GetPageFilePath(1, PageFilePlain);
    std::vector<uint8_t> bytes = ReadAll(static_cast<const char*>(path));
    ASSERT_GE(bytes.size(), 3u * PAGE_RECORD_SIZE);
    EXPECT_EQ(0x22FF, bytes[0] | (bytes[1] << 8));
    EXPECT_EQ(0x0BFF, bytes[128] | (bytes[129] << 8));

    // Nothing changed since: no write, the old file stays.
    WriteAll(static_cast<const char*>(path), {1, 2, 3});
    EXPECT_FALSE(m_board->SaveSelectionPage(1, "", 0));
    EXPECT_EQ(3u, ReadAll(static_cast<const char*>(path)).size());
    WriteAll(static_cast<const char*>(path), bytes);

    ASSERT_TRUE(m_board->LoadSelectionPage(1, "", nullptr, 0, 0, 0));
    ASSERT_EQ(1, m_board->m_pInk->GetCount(1));
    CInkStroke* s = m_board->m_pInk->GetStroke(1, 0);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(5, s->GetPointCount());
}
TEST_F(PageFileTest, PageFileCopiedUnderAnotherNumberNamesItAndKeepsEveryOtherByte)
{
    AddStroke(5, 100, 100, 5);
    ASSERT_TRUE(m_board->SaveSelectionPage(5, "", 1));
    const std::string from = static_cast<const char*>(GetPageFilePath(5, PageFilePlain));
    const std::string to = static_cast<const char*>(GetPageFilePath(9, PageFilePlain));
    ASSERT_TRUE(CopyPageFileAsPage(from.c_str(), to.c_str(), 9));
    const std::vector<uint8_t> a = ReadAll(from), b = ReadAll(to);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GE(b.size(), 3u * PAGE_RECORD_SIZE);
    // The header first and the canvas record last name page 9 ...
    PageRecord r;
    std::memcpy(r.bytes, b.data(), PAGE_RECORD_SIZE);
    PageHeaderRecord head;
    head.FromRecord(r);
    EXPECT_EQ(9, head.pageNumber);
    const size_t last = b.size() - PAGE_RECORD_SIZE;
    std::memcpy(r.bytes, b.data() + last, PAGE_RECORD_SIZE);
    ASSERT_EQ(TagCanvasInfo, r.GetTag());
    CanvasInfoRecord canvas;
    canvas.FromRecord(r);
    EXPECT_EQ(9, canvas.pageNumber);
    // ... and no other byte changed.
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (i != 2 && i != 3 && i != last + 2 && i != last + 3)
        {
            ASSERT_EQ(a[i], b[i]) << i;
        }
    }

    // A frame cut short ends the walk: its bytes go over as they are.
    std::vector<uint8_t> cut(a.begin(), a.end() - 40);
    WriteAll(from, cut);
    ASSERT_TRUE(CopyPageFileAsPage(from.c_str(), to.c_str(), 9));
    const std::vector<uint8_t> cutCopy = ReadAll(to);
    ASSERT_EQ(cut.size(), cutCopy.size());
    EXPECT_TRUE(std::equal(cut.begin() + 4, cut.end(), cutCopy.begin() + 4));
    // Less than a header, or no file, is no page.
    WriteAll(from, {1, 2, 3});
    EXPECT_FALSE(CopyPageFileAsPage(from.c_str(), to.c_str(), 9));
    EXPECT_FALSE(CopyPageFileAsPage((from + ".none").c_str(), to.c_str(), 9));
}

// A page whose first stroke shows nothing (wholly erased, or ink of a sticky
// note not being edited) still saves the visible stroke after it.
TEST_F(PageFileTest, FirstStrokeShowingNothingDoesNotMakeThePageEmpty)
{
    struct Case
    {
        const char* what;
        bool erased;
        int strokesBack; // the erased stroke is not written, the sticky one is
    } cases[] = {{"first stroke wholly erased", true, 1}, {"first stroke of a sticky note", false, 2}};
    for (const Case& c : cases)
    {
        m_board->ClearAll();
        AddStroke(1, 100, 100, 5);
        CInkStroke* first = m_board->m_pInk->GetStroke(1, 0);
        ASSERT_NE(nullptr, first) << c.what;
        if (c.erased)
        {
            for (int i = 0; i < first->GetPointCount(); ++i)
                first->GetPoints()[i].erased = 1;
        }
        else
        {
            first->m_nStickyId = 4;
        }
        AddStroke(1, 100, 300, 7);
        ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 1)) << c.what;
        ASSERT_TRUE(m_board->LoadSelectionPage(1, "", nullptr, 0, 0, 0)) << c.what;
        ASSERT_EQ(c.strokesBack, m_board->m_pInk->GetCount(1)) << c.what;
        CInkStroke* visible = m_board->m_pInk->GetStroke(1, c.strokesBack - 1);
        ASSERT_NE(nullptr, visible) << c.what;
        EXPECT_EQ(7, visible->GetPointCount()) << c.what;
    }
}

// A page without any stroke that shows at the moment of saving: its ink is
// written unless every point of it is erased.
TEST_F(PageFileTest, InkSectionIsLeftOutOnlyWhenEveryPointIsErased)
{
    struct Case
    {
        const char* what;
        bool erased;
        int strokesBack;
    } cases[] = {{"only ink of a sticky note not being edited", false, 1}, {"every point erased", true, 0}};
    for (const Case& c : cases)
    {
        m_board->ClearAll();
        AddStroke(1, 100, 100, 5);
        CInkStroke* only = m_board->m_pInk->GetStroke(1, 0);
        ASSERT_NE(nullptr, only) << c.what;
        if (c.erased)
        {
            for (int i = 0; i < only->GetPointCount(); ++i)
                only->GetPoints()[i].erased = 1;
        }
        else
        {
            only->m_nStickyId = 4;
        }
        ASSERT_TRUE(m_board->m_pInk->IsEmpty(1)) << c.what;
        EXPECT_EQ(c.erased, m_board->m_pInk->AreAllPointsFlagged(1)) << c.what;
        ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 1)) << c.what;
        ASSERT_TRUE(m_board->LoadSelectionPage(1, "", nullptr, 0, 0, 0)) << c.what;
        EXPECT_EQ(c.strokesBack, std::max(0, m_board->m_pInk->GetCount(1))) << c.what;
    }
    EXPECT_TRUE(m_board->m_pInk->AreAllPointsFlagged(7)) << "a page without strokes";
}

TEST_F(PageFileTest, PageOfAnotherBoardSizeIsScaled)
{
    gnBoardWidth = 1024;
    gnBoardHeight = 768;
    gnPageWidth = 1024;
    gnPageHeight = 768;
    AddStroke(1, 400, 200, 3);
    ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 1));
    gnBoardWidth = 1280;
    gnBoardHeight = 1024;
    ASSERT_TRUE(m_board->LoadSelectionPage(1, "", nullptr, 0, 0, 0));
    CInkStroke* s = m_board->m_pInk->GetStroke(1, 0);
    ASSERT_NE(nullptr, s);
    ASSERT_GT(s->GetPointCount(), 0);
    EXPECT_EQ(500, s->GetPoints()[0].x); // 400 x 1.25, the smaller of 1.25 and 1.333
    EXPECT_EQ(250, s->GetPoints()[0].y);
    EXPECT_EQ(1.0, gdPageLoadScale);
    EXPECT_EQ(1280, gnPageWidth);
}

TEST_F(PageFileTest, BlobCutShortAddsEveryWholeRecordBeforeIt)
{
    AddStroke(1, 10, 10, 4);
    AddStroke(1, 10, 50, 4);
    CString path = m_work.c_str();
    path += "blob.dat";
    ASSERT_TRUE(m_board->SaveSelectionPage(1, path, 1));
    std::vector<uint8_t> bytes = ReadAll(static_cast<const char*>(path));
    // The records behind the header: two strokes, then the canvas record; cut
    // the second stroke's payload short.
    std::vector<uint8_t> blob(bytes.begin() + PAGE_RECORD_SIZE, bytes.end() - PAGE_RECORD_SIZE);
    blob.resize(blob.size() - 8);
    m_board->ClearAll();
    ASSERT_TRUE(m_board->LoadSelectionPage(1, "", blob.data(), blob.size(), 1, 0));
    EXPECT_EQ(1, m_board->m_pInk->GetCount(1));
    EXPECT_EQ(1, m_board->GetSelectedCount(1));
}

// Objects read without a z of their own go on top of the page one after the
// other, and above any read before them with a z of their own; a change of
// order while the page's top is followed shows in the next answer.
TEST_F(PageFileTest, ObjectsReadWithoutAZGoOnTopOneAfterTheOther)
{
    ASSERT_EQ(1, GetPageNumber());
    // Two strokes and a rectangle, pasted onto a page whose objects lie at z 3, 9 and 5.
    AddStroke(1, 10, 10, 4);
    AddStroke(1, 10, 50, 4);
    ASSERT_GE(m_board->m_pFigures->AddFigure(1, RectRecord(FigureRectangle, 100, 100, 200, 200), FigureApplyArgs()), 0);
    CString path = m_work.c_str();
    path += "blob.dat";
    ASSERT_TRUE(m_board->SaveSelectionPage(1, path, 1));
    const std::vector<uint8_t> bytes = ReadAll(static_cast<const char*>(path));
    const std::vector<uint8_t> blob(bytes.begin() + PAGE_RECORD_SIZE, bytes.end() - PAGE_RECORD_SIZE);
    m_board->SetObjectZOrder(1, 0, 3, 3);
    m_board->SetObjectZOrder(1, 1, 9, 3);
    m_board->SetObjectZOrder(1, 0, 5, 1);
    ASSERT_TRUE(m_board->LoadSelectionPage(1, "", blob.data(), blob.size(), 1, 0));
    ASSERT_EQ(4, m_board->m_pInk->GetCount(1));
    ASSERT_EQ(2, m_board->m_pFigures->GetCount(1));
    EXPECT_EQ(10, m_board->m_pInk->GetStroke(1, 2)->m_nZIndex);
    EXPECT_EQ(11, m_board->m_pInk->GetStroke(1, 3)->m_nZIndex);
    EXPECT_EQ(12, m_board->m_pFigures->GetFigure(1, 1)->m_nZOrder);

    // A page file of three strokes whose records say z 0, 60 and 0.
    m_board->ClearAll();
    for (int i = 0; i < 3; ++i)
        AddStroke(1, 10, 10 + 30 * i, 4);
    ASSERT_TRUE(m_board->SaveSelectionPage(1, path, 1));
    std::vector<uint8_t> page = ReadAll(static_cast<const char*>(path));
    const int zs[] = {0, 60, 0};
    size_t at = PAGE_RECORD_SIZE;
    for (int z : zs)
    {
        PageRecord r;
        ASSERT_LE(at + PAGE_RECORD_SIZE, page.size());
        std::memcpy(r.bytes, page.data() + at, PAGE_RECORD_SIZE);
        ASSERT_EQ(TagInkStroke, r.GetTag());
        r.SetS16(INK_REC_ZINDEX, static_cast<int16_t>(z));
        std::memcpy(page.data() + at, r.bytes, PAGE_RECORD_SIZE);
        at += PAGE_RECORD_SIZE + r.GetU32(INK_REC_PAYLOAD_SIZE);
    }
    WriteAll(static_cast<const char*>(path), page);
    m_board->ClearAll();
    ASSERT_TRUE(m_board->LoadSelectionPage(1, path, nullptr, 0, 0, 0));
    ASSERT_EQ(3, m_board->m_pInk->GetCount(1));
    EXPECT_EQ(1, m_board->m_pInk->GetStroke(1, 0)->m_nZIndex);
    EXPECT_EQ(60, m_board->m_pInk->GetStroke(1, 1)->m_nZIndex);
    EXPECT_EQ(61, m_board->m_pInk->GetStroke(1, 2)->m_nZIndex);

    // Followed by hand: an object's z set, then the page renumbered.
    m_board->FollowTopZ(1);
    EXPECT_EQ(61, m_board->GetZRange(1, 0));
    m_board->SetObjectZOrder(1, 0, 80, 3);
    EXPECT_EQ(80, m_board->GetZRange(1, 0));
    m_board->ChangeZOrder(1, 3);
    EXPECT_EQ(3, m_board->GetZRange(1, 0));
    EXPECT_EQ(1, m_board->GetZRange(1, 1));
    m_board->StopFollowingTopZ();
}

TEST_F(PageFileTest, InkRecordWhosePointsExceedItsPayloadIsRefused)
{
    PageRecord r;
    r.SetTag(TagInkStroke);
    r.SetU32(INK_REC_POINT_BYTES, 1000); // 100 points ...
    r.SetU32(INK_REC_PAYLOAD_SIZE, 16);  // ... in 16 bytes
    std::vector<uint8_t> blob(r.bytes, r.bytes + PAGE_RECORD_SIZE);
    blob.resize(blob.size() + 16, 0);
    ASSERT_TRUE(m_board->LoadSelectionPage(1, "", blob.data(), blob.size(), 1, 0));
    EXPECT_LE(m_board->m_pInk->GetCount(1), 0);
}

// The measuring tool's state travels in the file of a page with a measuring
// base and comes back when that page is loaded; other pages leave it alone.
TEST_F(PageFileTest, MeasuringStateTravelsWithThePageOfItsBase)
{
    HeldValues held;
    held.Hold(gnMeasureState);
    uint8_t* measure = reinterpret_cast<uint8_t*>(&gnMeasureState);

    PageRecord base = LineRecord(DbsCIDLine, 100, 100, 300, 100, 2, 0);
    base.SetS16(FIG_LINE_MEASURE_ROLE, 100);
    ASSERT_GE(m_board->m_pFigures->AddFigure(1, base, FigureApplyArgs{}), 0);
    AddStroke(2, 100, 100, 3);

    for (int i = 0; i < MEASURE_STATE_MIN_SIZE; ++i)
        measure[i] = static_cast<uint8_t>('A' + i % 26);
    const std::vector<uint8_t> state(measure, measure + MEASURE_STATE_MIN_SIZE);
    ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 1));
    ASSERT_TRUE(m_board->SaveSelectionPage(2, "", 1));
    std::vector<uint8_t> page1 = ReadAll(static_cast<const char*>(GetPageFilePath(1, PageFilePlain)));
    std::vector<uint8_t> page2 = ReadAll(static_cast<const char*>(GetPageFilePath(2, PageFilePlain)));
    ASSERT_GE(page1.size(), 2u * PAGE_RECORD_SIZE);
    ASSERT_GE(page2.size(), 2u * PAGE_RECORD_SIZE);
    EXPECT_EQ(TagMeasureBase, page1[128] | (page1[129] << 8));
    EXPECT_NE(TagMeasureBase, page2[128] | (page2[129] << 8));

    gnMeasureState = MeasureState{};
    ASSERT_TRUE(m_board->LoadSelectionPage(2, "", nullptr, 0, 0, 0));
    EXPECT_EQ(std::vector<uint8_t>(MEASURE_STATE_MIN_SIZE, 0),
              std::vector<uint8_t>(measure, measure + MEASURE_STATE_MIN_SIZE));
    ASSERT_TRUE(m_board->LoadSelectionPage(1, "", nullptr, 0, 0, 0));
    // The label's face name (its last byte cleared) and the scale come back.
    EXPECT_EQ(std::vector<uint8_t>(state.begin() + 2, state.begin() + MEASURE_STATE_FACE_END - 1),
              std::vector<uint8_t>(measure + 2, measure + MEASURE_STATE_FACE_END - 1));
    EXPECT_EQ(0, measure[MEASURE_STATE_FACE_END - 1]);
    EXPECT_EQ(std::vector<uint8_t>(state.begin() + MEASURE_STATE_FACE_END, state.begin() + MEASURE_STATE_UNIT_OFFSET),
              std::vector<uint8_t>(measure + MEASURE_STATE_FACE_END, measure + MEASURE_STATE_UNIT_OFFSET));
}

TEST_F(PageFileTest, DocumentHeadBlocksAndRoundTrip)
{
    AddStroke(1, 100, 100, 5);
    ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 1));
    SetPageNumber(2);
    SetPageCount(2);
    AddStroke(2, 30, 40, 3);
    std::string doc = m_root + "doc.vtm";
    ASSERT_TRUE(SaveDocument(doc.c_str()));
    EXPECT_FALSE(m_board->IsModified());

    std::vector<uint8_t> bytes = ReadAll(doc);
    ASSERT_GT(bytes.size(), static_cast<size_t>(DOCUMENT_HEAD_SIZE));
    EXPECT_EQ(0, std::memcmp(bytes.data(), "Vextrum02\0", 10));
    for (int i = 10; i < 16; ++i)
        EXPECT_EQ(0, bytes[i]);
    EXPECT_EQ('/', bytes[20]);
    EXPECT_EQ(0, bytes[35]);
    for (int i = 36; i < DOCUMENT_HEAD_SIZE; ++i)
        EXPECT_EQ(0, bytes[i]);
    // Blocks: each a page header with the block's size; two pages in all.
    size_t pos = DOCUMENT_HEAD_SIZE;
    int blocks = 0;
    while (pos + PAGE_RECORD_SIZE <= bytes.size())
    {
        ASSERT_EQ(0x22FF, bytes[pos] | (bytes[pos + 1] << 8));
        uint32_t size = bytes[pos + 16] | (bytes[pos + 17] << 8) | (bytes[pos + 18] << 16) | (bytes[pos + 19] << 24);
        ASSERT_GE(size, static_cast<uint32_t>(PAGE_RECORD_SIZE));
        pos += size;
        ++blocks;
    }
    EXPECT_EQ(bytes.size(), pos);
    EXPECT_EQ(2, blocks);

    ASSERT_TRUE(AnnFileLoad2(doc.c_str()));
    EXPECT_EQ(2, GetPageCount());
    EXPECT_EQ(1, GetPageNumber());
    EXPECT_EQ(1, m_board->m_pInk->GetCount(1));
    ASSERT_TRUE(m_board->LoadSelectionPage(2, "", nullptr, 0, 0, 0));
    EXPECT_EQ(1, m_board->m_pInk->GetCount(2));
}

// The page in view, changed since its last save, reaches the document as the
// work file it is written to: every block is its page's file byte for byte,
// but for the block size in the header.
TEST_F(PageFileTest, DocumentSavedAfterAChangeInViewHoldsEveryWorkPageAsItIs)
{
    AddStroke(1, 100, 100, 5);
    ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 1));
    SetPageNumber(2);
    SetPageCount(2);
    AddStroke(2, 30, 40, 3);
    ASSERT_TRUE(m_board->SaveSelectionPage(2, "", 1));
    const std::vector<uint8_t> before = ReadAll(static_cast<const char*>(GetPageFilePath(2, PageFilePlain)));
    AddStroke(2, 50, 90, 4);
    ASSERT_TRUE(m_board->IsPageChanged(2));

    const std::string doc = m_root + "changed.vtm";
    ASSERT_TRUE(SaveDocument(doc.c_str()));
    const std::vector<uint8_t> bytes = ReadAll(doc);
    std::map<int, std::vector<uint8_t>> blocks;
    for (size_t pos = DOCUMENT_HEAD_SIZE; pos < bytes.size();)
    {
        ASSERT_LE(pos + PAGE_RECORD_SIZE, bytes.size());
        PageRecord h;
        std::memcpy(h.bytes, bytes.data() + pos, PAGE_RECORD_SIZE);
        const uint32_t size = h.GetU32(16);
        ASSERT_GE(size, static_cast<uint32_t>(PAGE_RECORD_SIZE));
        ASSERT_LE(size, bytes.size() - pos);
        blocks[h.GetS16(2)].assign(bytes.begin() + pos, bytes.begin() + pos + size);
        pos += size;
    }
    ASSERT_EQ(2u, blocks.size());
    for (int page = 1; page <= 2; ++page)
    {
        std::vector<uint8_t> file = ReadAll(static_cast<const char*>(GetPageFilePath(page, PageFilePlain)));
        ASSERT_EQ(file.size(), blocks[page].size()) << page;
        const uint32_t size = static_cast<uint32_t>(file.size());
        std::memcpy(file.data() + 16, &size, sizeof size);
        EXPECT_EQ(file, blocks[page]) << page;
    }
    EXPECT_GT(blocks[2].size(), before.size()) << "the change in view is in the document";

    ASSERT_TRUE(AnnFileLoad2(doc.c_str()));
    ASSERT_TRUE(m_board->LoadSelectionPage(2, "", nullptr, 0, 0, 0));
    EXPECT_EQ(2, m_board->m_pInk->GetCount(2));
}

TEST_F(PageFileTest, MalformedDocumentsLeaveBoardAndWorkFilesAlone)
{
    AddStroke(1, 100, 100, 5);
    ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 1));
    CString page1 = GetPageFilePath(1, PageFilePlain);
    std::vector<uint8_t> before = ReadAll(static_cast<const char*>(page1));

    const DocumentHeader now = DocumentHeader::Now();
    const uint8_t* head = reinterpret_cast<const uint8_t*>(&now);
    auto block = [](int page, int32_t size) {
        PageHeaderRecord h;
        h.pageNumber = page;
        h.pageFileSize = size;
        PageRecord r;
        h.ToRecord(r);
        return std::vector<uint8_t>(r.bytes, r.bytes + PAGE_RECORD_SIZE);
    };
    // An ink frame naming a payload of payloadLength bytes, none of which follow.
    auto inkFrame = [](uint32_t payloadLength) {
        PageRecord r;
        r.SetTag(TagInkStroke);
        r.SetU16(2, 1);
        r.SetU32(24, payloadLength);
        return std::vector<uint8_t>(r.bytes, r.bytes + PAGE_RECORD_SIZE);
    };
    auto concat = [](std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case
    {
        const char* what;
        std::vector<uint8_t> body;
        bool magic;
    } cases[] = {
        {"not a document", {}, false},
        {"block smaller than its header", block(1, 64), true},
        {"block larger than the file", block(1, 100000), true},
        {"page 0", block(0, 128), true},
        {"page below 0", block(-5, 128), true},
        {"bytes behind the last block", concat(block(1, 128), std::vector<uint8_t>(5, 0)), true},
        {"record payload past its block", concat(block(1, 256), inkFrame(64)), true},
        {"record frame cut by its block", concat(block(1, 200), std::vector<uint8_t>(72, 0)), true},
    };
    std::string doc = m_root + "bad.vtm";
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes(head, head + DOCUMENT_HEAD_SIZE);
        if (!c.magic)
            std::memcpy(bytes.data(), "NotOurs!!", 9);
        bytes.insert(bytes.end(), c.body.begin(), c.body.end());
        WriteAll(doc, bytes);
        EXPECT_FALSE(AnnFileLoad2(doc.c_str())) << c.what;
        EXPECT_EQ(0, m_board->ExtensionFile(doc.c_str())) << c.what;
        EXPECT_EQ(before, ReadAll(static_cast<const char*>(page1))) << c.what;
        EXPECT_EQ(1, m_board->m_pInk->GetCount(1)) << c.what;
        EXPECT_FALSE(FileExists(GetPageFilePath(0, PageFileCompressed))) << c.what;
    }
}

// Every file of the work folder with its bytes.
std::map<std::string, std::vector<uint8_t>> FolderContents(const std::string& folder)
{
    std::map<std::string, std::vector<uint8_t>> files;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return files;
    do
    {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            files[fd.cFileName] = ReadAll(folder + fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return files;
}

// Documents damaged on the way (no block, a re-tagged or mis-sized first
// block, a cut last block) are refused with a message before anything of the
// board or its work folder changes; a document saved by the program still
// loads afterwards.
TEST_F(PageFileTest, DamagedDocumentsAreRefusedWithAMessageAndChangeNothing)
{
    gbMessageBoxesEnabled = 1;
    Registered<FakePrompts> prompts;
    AddStroke(1, 100, 100, 5);
    ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 1));
    SetPageNumber(2);
    SetPageCount(2);
    AddStroke(2, 30, 40, 3);
    AddStroke(2, 30, 80, 3);
    ASSERT_TRUE(m_board->SaveSelectionPage(2, "", 1));
    const auto before = FolderContents(m_work);
    ASSERT_GE(before.size(), 2u);

    for (const char* name : {"doc-head-only.vtm", "doc-first-block-tag-changed.vtm", "doc-first-block-size-plus-1.vtm",
                             "doc-last-block-cut-after-100-bytes.vtm"})
    {
        const std::string path = BadInputPath("documents", name);
        ASSERT_TRUE(FileExists(path.c_str())) << path;
        CString refusal;
        refusal.Format("%sはVextrumファイルではありません。", name);
        const std::string expected(refusal);
        for (int split = 0; split < 2; ++split)
        {
            prompts.messages.clear();
            if (split == 0)
                EXPECT_FALSE(AnnFileLoad2(path.c_str())) << name;
            else
                EXPECT_EQ(0, m_board->ExtensionFile(path.c_str())) << name;
            EXPECT_EQ(1, std::count(prompts.messages.begin(), prompts.messages.end(), expected))
                << name << (split ? " split" : " load");
            EXPECT_EQ(before, FolderContents(m_work)) << name;
            EXPECT_EQ(2, GetPageCount()) << name;
            EXPECT_EQ(2, GetPageNumber()) << name;
            EXPECT_EQ(1, m_board->m_pInk->GetCount(1)) << name;
            EXPECT_EQ(2, m_board->m_pInk->GetCount(2)) << name;
        }
    }

    std::string good = m_root + "good.vtm";
    ASSERT_TRUE(SaveDocument(good.c_str()));
    prompts.messages.clear();
    ASSERT_TRUE(AnnFileLoad2(good.c_str()));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(2, GetPageCount());
    EXPECT_EQ(1, m_board->m_pInk->GetCount(1));
    ASSERT_TRUE(m_board->LoadSelectionPage(2, "", nullptr, 0, 0, 0));
    EXPECT_EQ(2, m_board->m_pInk->GetCount(2));
}

std::string DocumentFixturePath(const char* name)
{
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string path(exe);
    path.resize(path.rfind('\\') + 1);
    return path + "fixtures\\documents\\" + name;
}

// The header of each block of a document, by the page it names.
std::map<int, PageRecord> BlockHeaders(const std::vector<uint8_t>& bytes)
{
    std::map<int, PageRecord> headers;
    for (size_t pos = DOCUMENT_HEAD_SIZE; pos + PAGE_RECORD_SIZE <= bytes.size();)
    {
        PageRecord h;
        std::memcpy(h.bytes, bytes.data() + pos, PAGE_RECORD_SIZE);
        headers[GetHeaderPageNumber(h)] = h;
        const uint32_t size = h.GetU32(16);
        if (size < static_cast<uint32_t>(PAGE_RECORD_SIZE))
            break;
        pos += size;
    }
    return headers;
}

// Every page the board can reach goes into the document and comes back into
// a fresh board with its own ink. A page above 32767 was cut to 16 bits: 32768
// came back as -32768, which refused the whole document, and 65537 as page 1.
// Pages up to 32767 keep the 16-bit field that older versions read; a higher
// page leaves it 0 and takes the 32-bit field at 4 that they leave 0.
TEST_F(PageFileTest, EveryPageTheBoardReachesIsSavedAndOpensAgainWithItsInk)
{
    const int pages[] = {1, 32767, 32768, 65535, 65537, 99999};
    for (size_t i = 0; i < sizeof pages / sizeof pages[0]; ++i)
    {
        SetPageNumber(pages[i]);
        SetPageCount(pages[i]);
        for (size_t n = 0; n <= i; ++n)
            AddStroke(pages[i], 20, 20 + 30 * static_cast<int>(n), 3);
        ASSERT_TRUE(m_board->SaveSelectionPage(pages[i], "", 1)) << pages[i];
    }
    const std::string doc = m_root + "high.vtm";
    ASSERT_TRUE(SaveDocument(doc.c_str()));

    const std::map<int, PageRecord> headers = BlockHeaders(ReadAll(doc));
    ASSERT_EQ(sizeof pages / sizeof pages[0], headers.size());
    for (int page : pages)
    {
        SCOPED_TRACE(page);
        ASSERT_EQ(1u, headers.count(page));
        const PageRecord& h = headers.at(page);
        EXPECT_EQ(page <= 32767 ? page : 0, h.GetS16(2));
        EXPECT_EQ(page <= 32767 ? 0 : page, h.GetS32(4));
        for (int b = 8; b < 16; ++b)
            EXPECT_EQ(0, h.bytes[b]) << b;
    }

    // A fresh program: another board, and no work file left behind.
    RenewBoard();
    DeleteAllPageFilesInFolder(m_work.c_str());
    gbMessageBoxesEnabled = 1;
    Registered<FakePrompts> prompts;
    ASSERT_TRUE(AnnFileLoad2(doc.c_str()));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(99999, GetPageCount());
    for (size_t i = 0; i < sizeof pages / sizeof pages[0]; ++i)
    {
        ASSERT_TRUE(m_board->LoadSelectionPage(pages[i], "", nullptr, 0, 0, 0)) << pages[i];
        EXPECT_EQ(static_cast<int>(i) + 1, m_board->m_pInk->GetCount(pages[i])) << pages[i];
    }
    EXPECT_FALSE(FileExists(GetPageFilePath(2, PageFilePlain)));
}

// A document as the versions that held page numbers in 16 bits wrote it
// (pages 1, 32767 and 32768, the last wrapped to -32768) opens whole, and the
// pages up to 32767 go out again with the headers those versions wrote.
TEST_F(PageFileTest, DocumentWithSixteenBitPageNumbersOpensWhole)
{
    const std::string fixture = DocumentFixturePath("doc-16-bit-pages-1-32767-32768.vtm");
    const std::vector<uint8_t> fixtureBytes = ReadAll(fixture);
    ASSERT_FALSE(fixtureBytes.empty()) << fixture;
    EXPECT_TRUE(IsSoundDocument(fixture.c_str()));
    gbMessageBoxesEnabled = 1;
    Registered<FakePrompts> prompts;
    ASSERT_TRUE(AnnFileLoad2(fixture.c_str()));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(32768, GetPageCount());
    const struct
    {
        int page;
        int strokes;
        int figures;
    } cases[] = {{1, 6, 0}, {32767, 0, 2}, {32768, 6, 0}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(m_board->LoadSelectionPage(c.page, "", nullptr, 0, 0, 0)) << c.page;
        EXPECT_EQ(c.strokes, std::max(0, m_board->m_pInk->GetCount(c.page))) << c.page;
        EXPECT_EQ(c.figures, std::max(0, m_board->m_pFigures->GetCount(c.page))) << c.page;
    }

    const std::string again = m_root + "again.vtm";
    ASSERT_TRUE(SaveDocument(again.c_str()));
    const std::map<int, PageRecord> before = BlockHeaders(fixtureBytes), after = BlockHeaders(ReadAll(again));
    ASSERT_EQ(3u, after.size());
    for (int page : {1, 32767})
        EXPECT_EQ(0, std::memcmp(before.at(page).bytes, after.at(page).bytes, 16)) << page;
    EXPECT_EQ(0, after.at(32768).GetS16(2));
    EXPECT_EQ(32768, after.at(32768).GetS32(4));
}

// A sound block whose page has no place on the board (a page an earlier block
// brought, a number outside 1 to 99999) costs only itself: the rest opens and
// the user is told which blocks were left out. With no block to place, the
// document is refused as before.
TEST_F(PageFileTest, BlocksWithoutAPlaceForTheirPageAreNamedAndTheRestOpens)
{
    const DocumentHeader now = DocumentHeader::Now();
    const uint8_t* head = reinterpret_cast<const uint8_t*>(&now);
    auto empty = [](int page) {
        PageRecord r;
        r.SetTag(TagPageHeader);
        SetHeaderPageNumber(r, page);
        r.SetU32(16, PAGE_RECORD_SIZE);
        return std::vector<uint8_t>(r.bytes, r.bytes + PAGE_RECORD_SIZE);
    };
    // The fixture's first block: page 2 with six strokes.
    const std::vector<uint8_t> twice = ReadAll(BadInputPath("documents", "doc-two-blocks-same-page.vtm"));
    ASSERT_GT(twice.size(), static_cast<size_t>(DOCUMENT_HEAD_SIZE + PAGE_RECORD_SIZE));
    PageRecord first;
    std::memcpy(first.bytes, twice.data() + DOCUMENT_HEAD_SIZE, PAGE_RECORD_SIZE);
    const uint32_t firstSize = first.GetU32(16);
    ASSERT_LE(firstSize, twice.size() - DOCUMENT_HEAD_SIZE);
    const std::vector<uint8_t> sixStrokes(twice.begin() + DOCUMENT_HEAD_SIZE,
                                          twice.begin() + DOCUMENT_HEAD_SIZE + firstSize);

    std::vector<uint8_t> outside(head, head + DOCUMENT_HEAD_SIZE);
    for (const std::vector<uint8_t>& block : {empty(120000), empty(0), sixStrokes})
        outside.insert(outside.end(), block.begin(), block.end());
    const std::string outsideDoc = m_root + "outside.vtm";
    WriteAll(outsideDoc, outside);
    std::vector<uint8_t> none(head, head + DOCUMENT_HEAD_SIZE);
    for (const std::vector<uint8_t>& block : {empty(0), empty(100000)})
        none.insert(none.end(), block.begin(), block.end());
    const std::string noneDoc = m_root + "none.vtm";
    WriteAll(noneDoc, none);

    const struct
    {
        std::string path;
        const char* name;
        const char* blocks;
    } cases[] = {
        {BadInputPath("documents", "doc-two-blocks-same-page.vtm"), "doc-two-blocks-same-page.vtm",
         "2番目のブロック(ページ番号2)"},
        {outsideDoc, "outside.vtm", "1番目のブロック(ページ番号120000)、2番目のブロック(ページ番号0)"},
    };
    gbMessageBoxesEnabled = 1;
    Registered<FakePrompts> prompts;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string told =
            std::string(c.name) + "の" + c.blocks + "は読み込めませんでした。読み込めた部分だけを開きました。";
        EXPECT_FALSE(IsSoundDocument(c.path.c_str()));
        for (int split = 0; split < 2; ++split)
        {
            RenewBoard();
            DeleteAllPageFilesInFolder(m_work.c_str());
            prompts.messages.clear();
            if (split == 0)
            {
                ASSERT_TRUE(AnnFileLoad2(c.path.c_str()));
                ASSERT_TRUE(m_board->LoadSelectionPage(2, "", nullptr, 0, 0, 0));
                EXPECT_EQ(6, m_board->m_pInk->GetCount(2));
            }
            else
                EXPECT_EQ(2, m_board->ExtensionFile(c.path.c_str()));
            EXPECT_EQ(std::vector<std::string>{told}, prompts.messages) << (split ? "split" : "load");
        }
    }

    prompts.messages.clear();
    EXPECT_FALSE(AnnFileLoad2(noneDoc.c_str()));
    EXPECT_EQ(1, std::count(prompts.messages.begin(), prompts.messages.end(),
                            std::string("none.vtmはVextrumファイルではありません。")));
}

// A board that never wrote a page is saved as a one-page document, which
// loads again as an empty page 1.
TEST_F(PageFileTest, UntouchedBoardSavesAsOnePageThatLoads)
{
    std::string doc = m_root + "empty.vtm";
    ASSERT_TRUE(SaveDocument(doc.c_str()));
    EXPECT_GT(ReadAll(doc).size(), static_cast<size_t>(DOCUMENT_HEAD_SIZE));
    EXPECT_TRUE(IsSoundDocument(doc.c_str()));
    ASSERT_TRUE(AnnFileLoad2(doc.c_str()));
    EXPECT_EQ(1, GetPageCount());
    EXPECT_LE(m_board->m_pInk->GetCount(1), 0);
}

TEST_F(PageFileTest, FailedSaveKeepsPreviousDocumentAndUnsavedState)
{
    AddStroke(1, 100, 100, 5);
    std::string doc = m_root + "keep.vtm";
    WriteAll(doc, {9, 9, 9});
    // A page file too short to be a page stops the join.
    CString broken = GetPageFilePath(3, PageFilePlain);
    WriteAll(static_cast<const char*>(broken), {1, 2});
    // The failure is told in a message box; answer it from outside.
    {
        OwnWindowDriver closer(DIALOG_WINDOW_CLASS, 60000, [](HWND box) { PressButton(box, IDOK); });
        EXPECT_FALSE(SaveDocument(doc.c_str()));
    }
    EXPECT_EQ(std::vector<uint8_t>({9, 9, 9}), ReadAll(doc));
    EXPECT_TRUE(m_board->IsModified());
    EXPECT_TRUE(IsSomeActionSet());
}

// A save whose writes are refused (the disk full where the document goes or
// where the work pages are, no right to write): the earlier document stays
// byte for byte, no temporary file is left, and the user is told the cause
// and that the earlier document is unchanged, in one box without the error
// log's raw line, which the log keeps. Once there is room the save works.
TEST_F(PageFileTest, SaveThatCannotBeWrittenKeepsTheEarlierDocumentAndSaysWhy)
{
    const std::string docs = m_root + "docs\\", doc = docs + "kept.vtm", log = m_root + "Vextrum.LOG";
    ASSERT_TRUE(CreateDirectoryA(docs.c_str(), nullptr));
    HeldValues heldLog;
    heldLog.Hold(gstrErrorLogPath, log.c_str());
    AddStroke(1, 100, 100, 5);
    ASSERT_TRUE(SaveDocument(doc.c_str()));
    const std::vector<uint8_t> earlier = ReadAll(doc);
    ASSERT_FALSE(earlier.empty());

    struct Case
    {
        const char* what;
        bool workFolder; // the work pages' disk, else the document's
        DWORD error;
        const char* cause;
    } cases[] = {
        {"document's disk full", false, ERROR_DISK_FULL, "ディスクの空き容量が不足しています。"},
        {"work folder's disk full", true, ERROR_DISK_FULL, "ディスクの空き容量が不足しています。"},
        {"no right to write", false, ERROR_ACCESS_DENIED, "保存先に書き込む権限がありません。"},
    };
    for (const Case& c : cases)
    {
        AddStroke(1, 100, 300, 5); // a changed page: the save writes it first
        std::remove(log.c_str());
        std::vector<std::string> texts;
        {
            FullDiskStandIn full(c.workFolder ? m_work : docs, c.error);
            ASSERT_GT(full.Slots(), 0) << c.what;
            MessageBoxDriver boxes(IDOK);
            EXPECT_FALSE(SaveDocument(doc.c_str())) << c.what;
            EXPECT_GT(full.Refused(), 0) << c.what;
            texts = boxes.Texts();
        }
        EXPECT_EQ(earlier, ReadAll(doc)) << c.what;
        EXPECT_FALSE(FileExists((doc + ".vxsave").c_str())) << c.what;
        ASSERT_EQ(1u, texts.size()) << c.what;
        EXPECT_EQ(std::string("ファイル保存できませんでした。") + c.cause +
                      "\n以前に保存したファイルは変更されていません。",
                  texts[0])
            << c.what;
        const std::vector<uint8_t> logBytes = ReadAll(log);
        const std::string logged(logBytes.begin(), logBytes.end());
        EXPECT_NE(std::string::npos, logged.find(c.workFolder ? "SaveSelectionPage" : "CombineFile")) << c.what;
        EXPECT_TRUE(m_board->IsModified()) << c.what;
    }

    ASSERT_TRUE(SaveDocument(doc.c_str()));
    EXPECT_NE(earlier, ReadAll(doc));
    EXPECT_FALSE(FileExists((doc + ".vxsave").c_str()));
    ASSERT_TRUE(AnnFileLoad2(doc.c_str()));
    EXPECT_EQ(1 + static_cast<int>(std::size(cases)), m_board->m_pInk->GetCount(1));
}

// The transparent boards show a sheet of their own, page 0, which no document
// holds (a page move there only chooses the whiteboard's page to come back
// to, so an outside program's pictures for "page 1" and "page 32767" both
// land on that sheet). A save from there, with no whiteboard page written or
// the page files gone, wrote the document's head alone: the sheet stood in
// for the one page a save must hold, and the program then refused the file
// as no document. Such a save is refused in plain words: a new name gets no
// file, and an earlier document stays byte for byte (also under the join on
// its own). A whiteboard page, once
// written, is saved from the transparent board as from the whiteboard.
TEST_F(PageFileTest, SaveWithoutAWhiteboardPageIsRefusedAndKeepsTheEarlierDocument)
{
    const std::string fresh = m_root + "fresh.vtm", kept = m_root + "kept.vtm";
    AddStroke(1, 100, 100, 5);
    ASSERT_TRUE(SaveDocument(kept.c_str()));
    const std::vector<uint8_t> earlier = ReadAll(kept);
    ASSERT_GT(earlier.size(), static_cast<size_t>(DOCUMENT_HEAD_SIZE));

    // A fresh board on the transparent board, the whiteboard's page 1 to
    // come back to, ink on the sheet.
    RenewBoard();
    DeleteAllPageFilesInFolder(m_work.c_str());
    SetPageCount(1);
    SetSavedPageNumber(1);
    SetPageNumber(0);
    AddStroke(0, 100, 100, 5);
    gbMessageBoxesEnabled = 1;
    Registered<FakePrompts> prompts;
    for (const std::string& doc : {fresh, kept})
    {
        prompts.messages.clear();
        EXPECT_FALSE(SaveDocument(doc.c_str())) << doc;
        const std::vector<std::string> texts = prompts.messages;
        const bool earlierThere = doc == kept;
        EXPECT_EQ(earlierThere ? earlier : std::vector<uint8_t>(), ReadAll(doc)) << doc;
        EXPECT_FALSE(FileExists((doc + ".vxsave").c_str())) << doc;
        EXPECT_EQ(std::vector<std::string>{std::string("ファイル保存できませんでした。保存するデータが存在しません。") +
                                           (earlierThere ? "\n以前に保存したファイルは変更されていません。" : "")},
                  texts)
            << doc;
    }
    prompts.messages.clear();
    EXPECT_FALSE(m_board->CombineFile(kept.c_str()));
    EXPECT_EQ(1u, prompts.messages.size());
    EXPECT_EQ(earlier, ReadAll(kept));

    // The whiteboard's page written (as leaving it for the sheet does).
    SetPageNumber(1);
    AddStroke(1, 300, 100, 5);
    ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 0));
    SetPageNumber(0);
    ASSERT_TRUE(SaveDocument(fresh.c_str()));
    EXPECT_TRUE(IsSoundDocument(fresh.c_str()));
    ASSERT_TRUE(AnnFileLoad2(fresh.c_str()));
    EXPECT_EQ(1, GetPageCount());
    EXPECT_EQ(1, m_board->m_pInk->GetCount(1));
}

// A document opened while the work folder takes no file (the per-user data
// folder without the right to write, or its disk full): its pages cannot be
// unpacked there, and the open left an empty board of one page without a
// word (or with the error log's raw line). It is refused before anything of
// the board goes, told once with its cause; once the folder takes files the
// same document opens.
TEST_F(PageFileTest, OpenThatCannotUnpackItsPagesLeavesTheBoardAndSaysWhy)
{
    const std::string doc = m_root + "one page.vtm";
    AddStroke(1, 100, 100, 5);
    ASSERT_TRUE(SaveDocument(doc.c_str()));
    // The board: two pages of its own, in their files.
    AddStroke(1, 100, 300, 5);
    ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 1));
    SetPageCount(2);
    SetPageNumber(2);
    AddStroke(2, 200, 200, 5);
    ASSERT_TRUE(m_board->SaveSelectionPage(2, "", 1));
    const auto before = FolderContents(m_work);
    ASSERT_EQ(1u, before.count("VXT00002.DAT"));

    gbMessageBoxesEnabled = 1;
    Registered<FakePrompts> prompts;
    const struct
    {
        DWORD error;
        const char* cause;
    } cases[] = {{ERROR_ACCESS_DENIED, "保存先に書き込む権限がありません。"},
                 {ERROR_DISK_FULL, "ディスクの空き容量が不足しています。"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cause);
        prompts.messages.clear();
        {
            FullDiskStandIn refusing(m_work, c.error);
            ASSERT_GT(refusing.Slots(), 0);
            EXPECT_FALSE(AnnFileLoad2(doc.c_str()));
        }
        ASSERT_EQ(1u, prompts.messages.size());
        EXPECT_NE(std::string::npos, prompts.messages[0].find(c.cause)) << prompts.messages[0];
        EXPECT_NE(std::string::npos, prompts.messages[0].find("ホワイトボードは開く前のままです。"));
        EXPECT_EQ(std::string::npos, prompts.messages[0].find("Vextrumエラー")) << prompts.messages[0];
        EXPECT_EQ(before, FolderContents(m_work));
        EXPECT_EQ(2, GetPageCount());
        EXPECT_EQ(2, GetPageNumber());
        EXPECT_EQ(1, m_board->m_pInk->GetCount(2));
    }

    prompts.messages.clear();
    ASSERT_TRUE(AnnFileLoad2(doc.c_str()));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(1, GetPageCount());
    EXPECT_EQ(1, m_board->m_pInk->GetCount(1));
}

// A save cut short by a kill leaves its partial temporary file and the note
// that names the document: what the disk holds when the save's second write
// is refused is what a kill there leaves. The next start removes that file,
// and nothing else of that name: a file that is no start of a document, a
// folder, or a temporary file that no note names.
TEST_F(PageFileTest, StartRemovesOnlyTheTemporaryFileOfASaveCutShort)
{
    const std::string docs = m_root + "docs\\", doc = docs + "cut.vtm", temp = doc + ".vxsave";
    ASSERT_TRUE(CreateDirectoryA(docs.c_str(), nullptr));
    const CString info = GetPageFilePath(AllPages, PageFileInfo);
    AddStroke(1, 100, 100, 400);
    ASSERT_TRUE(SaveDocument(doc.c_str()));
    const std::vector<uint8_t> earlier = ReadAll(doc);
    AddStroke(1, 100, 300, 400);

    LARGE_INTEGER partial = {};
    std::string note;
    {
        // Room for the head only.
        FullDiskStandIn full(docs, ERROR_DISK_FULL, 1);
        ASSERT_GT(full.Slots(), 0);
        full.BeforeRefusal([&](const std::string&, HANDLE file) {
            if (!note.empty())
                return;
            GetFileSizeEx(file, &partial);
            char named[MAX_PATH] = {};
            GetPrivateProfileStringA("Vextrum", "SavingDocument", "", named, sizeof named, info);
            note = named;
        });
        OwnWindowDriver closer(DIALOG_WINDOW_CLASS, 60000, [](HWND box) { PressButton(box, IDOK); });
        EXPECT_FALSE(SaveDocument(doc.c_str()));
    }
    EXPECT_EQ(DOCUMENT_HEAD_SIZE, partial.QuadPart) << "the head was written";
    const DocumentHeader head = DocumentHeader::Now();
    const std::vector<uint8_t> headOnly(reinterpret_cast<const uint8_t*>(&head),
                                        reinterpret_cast<const uint8_t*>(&head) + DOCUMENT_HEAD_SIZE);
    EXPECT_EQ(doc, note) << "the save names its document while it writes";
    char after[MAX_PATH] = {};
    GetPrivateProfileStringA("Vextrum", "SavingDocument", "", after, sizeof after, info);
    EXPECT_STREQ("", after) << "a save that ended forgets its note";

    struct Case
    {
        const char* what;
        bool noted;
        std::vector<uint8_t> bytes;
        bool folder;
        bool removed;
    } cases[] = {
        {"cut after its head", true, headOnly, false, true},
        {"cut inside the magic", true, std::vector<uint8_t>(earlier.begin(), earlier.begin() + 4), false, true},
        {"empty", true, {}, false, true},
        {"not the start of a document", true, {'V', 'e', 'x', 'X'}, false, false},
        {"a folder of that name", true, {}, true, false},
        {"no note", false, headOnly, false, false},
    };
    for (const Case& c : cases)
    {
        if (c.folder)
            ASSERT_TRUE(CreateDirectoryA(temp.c_str(), nullptr)) << c.what;
        else
            WriteAll(temp, c.bytes);
        WritePrivateProfileStringA("Vextrum", "SavingDocument", c.noted ? doc.c_str() : nullptr, info);
        EXPECT_EQ(c.removed, RemoveStaleDocumentStaging()) << c.what;
        EXPECT_EQ(c.removed, GetFileAttributesA(temp.c_str()) == INVALID_FILE_ATTRIBUTES) << c.what;
        GetPrivateProfileStringA("Vextrum", "SavingDocument", "", after, sizeof after, info);
        EXPECT_STREQ("", after) << c.what;
        EXPECT_EQ(earlier, ReadAll(doc)) << c.what;
        if (c.folder)
            RemoveDirectoryA(temp.c_str());
        else
            DeleteFileA(temp.c_str());
    }
}

TEST_F(PageFileTest, UnsavedWorkMarkerIsWrittenAgainOnceTheFileNoLongerSaysSo)
{
    const CString info = GetPageFilePath(AllPages, PageFileInfo);
    AddStroke(1, 100, 100, 5);
    ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 1));
    ASSERT_TRUE(IsSomeActionSet());
    // Edited behind the page code's back (another key makes it a new file) ...
    WritePrivateProfileStringA("Vextrum", "SomeAction", "0", info);
    WritePrivateProfileStringA("Vextrum", "Other", "12345", info);
    AddStroke(1, 100, 200, 5);
    ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 1));
    EXPECT_TRUE(IsSomeActionSet());
    // ... or deleted with the work files.
    DeleteFileA(info);
    AddStroke(1, 100, 300, 5);
    ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 1));
    EXPECT_TRUE(IsSomeActionSet());
    ClearSomeActionFlag();
    EXPECT_FALSE(IsSomeActionSet());
}

TEST_F(PageFileTest, OldDocumentIsConvertedInTheWorkFolder)
{
    std::vector<uint8_t> bytes(DOCUMENT_HEAD_SIZE, 0);
    std::memcpy(bytes.data(), "Vextrum01", 10);
    std::vector<uint8_t> rec(64, 0);
    rec[0] = 0xFF;
    rec[1] = 0x0B;
    rec[16] = 3;
    rec[18] = 13; // width, rop
    rec[20] = 24; // three points of 8 bytes
    rec[24] = 32; // payload
    bytes.insert(bytes.end(), rec.begin(), rec.end());
    for (int i = 0; i < 3; ++i)
    {
        int16_t p[4] = {static_cast<int16_t>(50 + 10 * i), 60, 0, 255};
        const uint8_t* b = reinterpret_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + 8);
    }
    bytes.resize(bytes.size() + 8, 0);
    std::string userFolder = m_root + "user\\";
    CreateDirectoryA(userFolder.c_str(), nullptr);
    std::string old = userFolder + "old.VXT";
    WriteAll(old, bytes);

    ASSERT_TRUE(AnnFileLoad2(old.c_str()));
    EXPECT_EQ(1, m_board->m_pInk->GetCount(1));
    // Nothing was written or left beside the user's document.
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((userFolder + "*").c_str(), &fd);
    int entries = 0;
    do
    {
        if (std::strcmp(fd.cFileName, ".") && std::strcmp(fd.cFileName, ".."))
            ++entries;
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    EXPECT_EQ(1, entries);
    EXPECT_EQ(bytes, ReadAll(old));
}

// An old document that cannot be read to its end (a stray byte behind the
// head, a record or payload cut short, lengths that contradict each other)
// or holds no record of a known kind (a head alone, records off their
// boundaries or retagged) is refused with the load-failure message: the
// board, its unsaved ink and the work folder stay as they were, and nothing
// is left of the conversion.
TEST_F(PageFileTest, OldDocumentsThatCannotBeReadWholeAreRefusedAndChangeNothing)
{
    gbMessageBoxesEnabled = 1;
    Registered<FakePrompts> prompts;
    AddStroke(1, 100, 100, 5);
    ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 1));
    AddStroke(1, 100, 300, 4); // not saved yet
    const auto before = FolderContents(m_work);

    std::vector<uint8_t> head(DOCUMENT_HEAD_SIZE, 0);
    std::memcpy(head.data(), "Vextrum01", 10);
    // An old ink record of three points (payloadLength bytes stated), or a
    // picture record whose packed DIB is stated as dibLength of 16 bytes.
    auto ink = [](uint32_t pointBytes, uint32_t payloadLength, size_t payloadThere) {
        std::vector<uint8_t> r(64, 0);
        r[0] = 0xFF, r[1] = 0x0B;
        r[16] = 3, r[18] = 13; // width, rop
        std::memcpy(&r[20], &pointBytes, 4);
        std::memcpy(&r[24], &payloadLength, 4);
        for (int i = 0; i < 4; ++i)
        {
            const int16_t p[4] = {static_cast<int16_t>(50 + 10 * i), 60, 0, 255};
            r.insert(r.end(), reinterpret_cast<const uint8_t*>(p), reinterpret_cast<const uint8_t*>(p) + 8);
        }
        r.resize(64 + payloadThere, 0);
        return r;
    };
    auto picture = [](uint32_t contentLength) {
        std::vector<uint8_t> r(64, 0);
        const uint32_t payload = 16;
        r[0] = 0xFF, r[1] = 0x12;
        std::memcpy(&r[36], &contentLength, 4);
        std::memcpy(&r[40], &payload, 4);
        r.resize(64 + payload, 0);
        return r;
    };
    auto doc = [&](std::initializer_list<std::vector<uint8_t>> parts) {
        std::vector<uint8_t> bytes = head;
        for (const auto& p : parts)
            bytes.insert(bytes.end(), p.begin(), p.end());
        return bytes;
    };
    const std::vector<uint8_t> sound = ink(24, 32, 32);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes; // empty: the fixture of that name
    } cases[] = {
        {"old-head-plus-1-byte.VXT", {}},
        {"old-head-plus-64-zero-bytes.VXT", {}},
        {"old-records-off-their-boundaries.VXT", {}},
        {"old-records-cut-and-retagged.VXT", {}},
        {"head-only.vxt", doc({})},
        {"cut-payload.vxt", doc({sound, ink(24, 32, 20)})},
        {"cut-record.vxt", doc({sound, std::vector<uint8_t>(30, 0)})},
        {"points-beyond-payload.vxt", doc({ink(64, 32, 32), sound})},
        {"picture-beyond-payload.vxt", doc({sound, picture(17)})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string path = BadInputPath("documents", c.name);
        if (!c.bytes.empty())
        {
            path = m_root + c.name;
            WriteAll(path, c.bytes);
        }
        ASSERT_TRUE(FileExists(path.c_str()));
        CString refusal;
        refusal.Format("%sはVextrumファイルではありません。", c.name);
        prompts.messages.clear();
        EXPECT_FALSE(AnnFileLoad2(path.c_str()));
        EXPECT_EQ(std::vector<std::string>{std::string(refusal)}, prompts.messages);
        EXPECT_EQ(before, FolderContents(m_work));
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((m_work + "VextrumTemp").c_str()));
        EXPECT_EQ(1, GetPageCount());
        EXPECT_EQ(2, m_board->m_pInk->GetCount(1));
    }

    // The same records whole still convert, records of unknown kinds among
    // them skipped with one line in the error log that counts them, and the
    // user is told that part of the file was not read.
    const std::string log = m_root + "error.log";
    HeldValues held;
    held.Hold(gstrErrorLogPath, log.c_str());
    std::vector<uint8_t> unknown(64, 0);
    unknown[0] = 0x34, unknown[1] = 0x12;
    const std::string whole = m_root + "whole.vxt";
    WriteAll(whole, doc({unknown, sound, std::vector<uint8_t>(64, 0), sound, unknown}));
    prompts.messages.clear();
    ASSERT_TRUE(AnnFileLoad2(whole.c_str()));
    EXPECT_EQ(std::vector<std::string>{"whole.vxtの一部(3件のデータ、192バイト)は読み込めませんでした。"
                                       "読み込めた部分だけを開きました。"},
              prompts.messages);
    EXPECT_EQ(2, m_board->m_pInk->GetCount(1));
    const std::vector<uint8_t> logged = ReadAll(log);
    const std::string text(logged.begin(), logged.end());
    const std::string line = "whole.vxt: 3 records of unknown kinds skipped";
    const size_t at = text.find(line);
    ASSERT_NE(std::string::npos, at) << text;
    EXPECT_EQ(std::string::npos, text.find("unknown kinds", at + line.size())) << "one line: " << text;
}

// The heads of both generations read back through their layouts: a saved
// document's head names the magic and the time of the save; an old
// document's head goes into its converted document under the new magic,
// and its ink record comes out with its fields at the offsets they came in.
TEST_F(PageFileTest, DocumentHeadsOfBothGenerationsReadBack)
{
    AddStroke(1, 100, 100, 5);
    ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 1));
    const std::string doc = m_root + "heads.vtm";
    SYSTEMTIME now;
    GetLocalTime(&now);
    ASSERT_TRUE(SaveDocument(doc.c_str()));
    std::vector<uint8_t> saved = ReadAll(doc);
    ASSERT_GT(saved.size(), sizeof(DocumentHeader));
    DocumentHeader head;
    std::memcpy(&head, saved.data(), sizeof(head));
    EXPECT_TRUE(head.IsCurrent());
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    ASSERT_EQ(6, std::sscanf(head.savedAt, "%4d/%2d/%2d %2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second));
    EXPECT_EQ(19u, std::strlen(head.savedAt));
    EXPECT_GE(year, now.wYear);

    OldDocumentHeader old;
    std::memset(&old, 0, sizeof(old));
    std::memcpy(old.magic, "Vextrum01", 10);
    std::memcpy(old.carried + 6, "2001/02/03 04:05:06", 20); // the time text at 16
    EXPECT_TRUE(old.IsOld());
    OldPageRecord ink;
    std::memset(&ink, 0, sizeof(ink));
    ink.tag = TagInkStroke;
    ink.value2 = 1;
    ink.value8 = RGB(1, 2, 3);
    ink.value14 = 2;
    ink.value16 = 3;
    ink.value18 = 13;
    ink.ink.pointBytes = 16; // two points
    ink.ink.payloadLength = 16;
    const int16_t points[8] = {50, 60, 0, 7, 70, 80, 0, 9};
    OldPageRecord line;
    std::memset(&line, 0, sizeof(line));
    line.tag = DbsCIDLine; // old documents carry ink and pictures only
    std::vector<uint8_t> bytes;
    auto append = [&bytes](const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    };
    append(&old, sizeof(old));
    append(&ink, sizeof(ink));
    append(points, sizeof(points));
    append(&line, sizeof(line));
    const std::string oldDoc = m_root + "old.vxt";
    WriteAll(oldDoc, bytes);

    ConvertOldDocument(oldDoc.c_str());
    const std::vector<uint8_t> out = ReadAll(static_cast<const char*>(GetConvertedDocumentPath(oldDoc.c_str())));
    // The head, one block: its page header, the ink record and its 20 point bytes padded to 32.
    ASSERT_EQ(sizeof(DocumentHeader) + 2 * PAGE_RECORD_SIZE + 32, out.size());
    DocumentHeader converted;
    std::memcpy(&converted, out.data(), sizeof(converted));
    EXPECT_TRUE(converted.IsCurrent());
    EXPECT_STREQ("2001/02/03 04:05:06", converted.savedAt);
    PageRecord block, record;
    std::memcpy(block.bytes, out.data() + sizeof(DocumentHeader), PAGE_RECORD_SIZE);
    std::memcpy(record.bytes, out.data() + sizeof(DocumentHeader) + PAGE_RECORD_SIZE, PAGE_RECORD_SIZE);
    EXPECT_EQ(TagPageHeader, block.GetTag());
    EXPECT_EQ(1, block.GetS16(2));
    EXPECT_EQ(TagInkStroke, record.GetTag());
    EXPECT_EQ(1, record.GetU16(2));
    EXPECT_EQ(RGB(1, 2, 3), record.GetU32(8));
    EXPECT_EQ(2, record.GetU16(14));
    EXPECT_EQ(3, record.GetU16(16));
    EXPECT_EQ(13, record.GetU16(18));
    EXPECT_EQ(20u, record.GetU32(20));
    EXPECT_EQ(32u, record.GetU32(24));
    const uint8_t* p = out.data() + sizeof(DocumentHeader) + 2 * PAGE_RECORD_SIZE;
    EXPECT_EQ(0, std::memcmp(p, points, 8));
    EXPECT_EQ(255, p[8]);
    EXPECT_EQ(0, std::memcmp(p + 10, points + 4, 8));
    EXPECT_EQ(255, p[18]);
}

// ---------------------------------------------------------------------------
// Pictures re-encoded between the plain and the compact form

struct RecordView
{
    PageRecord frame;
    std::vector<uint8_t> payload;
};

// The records of a page file behind its header; false when the file does not
// end on a record boundary.
bool SplitPageFile(const std::vector<uint8_t>& bytes, std::vector<RecordView>& out)
{
    out.clear();
    if (bytes.size() < static_cast<size_t>(PAGE_RECORD_SIZE))
        return false;
    size_t pos = PAGE_RECORD_SIZE;
    while (pos < bytes.size())
    {
        if (bytes.size() - pos < static_cast<size_t>(PAGE_RECORD_SIZE))
            return false;
        RecordView v;
        std::memcpy(v.frame.bytes, bytes.data() + pos, PAGE_RECORD_SIZE);
        pos += PAGE_RECORD_SIZE;
        const uint32_t length = GetRecordPayloadLength(v.frame);
        if (bytes.size() - pos < length)
            return false;
        v.payload.assign(bytes.begin() + pos, bytes.begin() + pos + length);
        pos += length;
        out.push_back(v);
    }
    return true;
}

// A picture record with content behind it; payloadLength 0 takes the padded
// length of the content.
std::vector<uint8_t> PictureRecordBytes(const std::vector<uint8_t>& content, int form, const char* name,
                                        uint32_t contentLength, uint32_t payloadLength = 0)
{
    PageRecord r;
    r.SetTag(TagPicture);
    r.SetS32(PictureRecLeft, 10);
    r.SetS32(PictureRecTop, 20);
    r.SetS32(PictureRecRight, 18);
    r.SetS32(PictureRecBottom, 26);
    r.SetU32(PictureRecContentLength, contentLength);
    if (payloadLength == 0)
        payloadLength = GetPaddedPayloadLength(static_cast<uint32_t>(content.size()));
    r.SetU32(PictureRecPayloadLength, payloadLength);
    r.SetU16(PictureRecPayloadForm, static_cast<uint16_t>(form));
    r.SetText(PictureRecFileName, PICTURE_RECORD_NAME_SIZE, name);
    std::vector<uint8_t> bytes(r.bytes, r.bytes + PAGE_RECORD_SIZE);
    bytes.insert(bytes.end(), content.begin(), content.end());
    bytes.resize(PAGE_RECORD_SIZE + payloadLength, 0);
    return bytes;
}

// A bottom-up 24-bit packed DIB of one colour.
std::vector<uint8_t> PackedDib(int w, int h)
{
    const size_t stride = ((static_cast<size_t>(w) * 24 + 31) / 32) * 4;
    std::vector<uint8_t> dib(40 + stride * h, 0);
    BITMAPINFOHEADER info = {};
    info.biSize = 40;
    info.biWidth = w;
    info.biHeight = h;
    info.biPlanes = 1;
    info.biBitCount = 24;
    std::memcpy(dib.data(), &info, sizeof info);
    for (size_t i = 40; i < dib.size(); i += 3)
        dib[i] = 0xCC;
    return dib;
}

std::vector<uint8_t> BmpFile(int w, int h)
{
    std::vector<uint8_t> dib = PackedDib(w, h);
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;
    fh.bfSize = static_cast<DWORD>(sizeof fh + dib.size());
    fh.bfOffBits = sizeof fh + 40;
    std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(&fh), reinterpret_cast<uint8_t*>(&fh) + sizeof fh);
    bytes.insert(bytes.end(), dib.begin(), dib.end());
    return bytes;
}

bool IsPng(const std::vector<uint8_t>& bytes)
{
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), sig, 8) == 0;
}

class PageConvertTest : public PageFileTest
{
protected:
    static void SetUpTestSuite() { ImagingSession::Start(); }
    static void TearDownTestSuite() { ImagingSession::Stop(); }
    void TearDown() override
    {
        gbRenameConvertedPictures = 0;
        PageFileTest::TearDown();
    }

    // Page 1 saved with one stroke, then extra records appended behind it.
    std::vector<uint8_t> PageWith(const std::vector<uint8_t>& extra)
    {
        m_board->ClearAll();
        AddStroke(1, 100, 100, 5);
        EXPECT_TRUE(m_board->SaveSelectionPage(1, "", 1));
        std::vector<uint8_t> bytes = ReadAll(m_work + "VXT00001.DAT");
        bytes.insert(bytes.end(), extra.begin(), extra.end());
        return bytes;
    }
};

// An old document read to its end but only in part opens with what could be
// read, and says how much could not: with a record taken out of its middle
// (bytes 224 to 287, the second stroke's record) the rest falls off the
// record boundaries and reads as records of unknown kinds. The whole document
// opens with its three strokes and its picture, and says nothing.
TEST_F(PageConvertTest, OldDocumentReadInPartSaysSoWhenItOpens)
{
    gbMessageBoxesEnabled = 1;
    Registered<FakePrompts> prompts;
    struct Case
    {
        const char* name;
        int strokes, pictures;
        std::vector<std::string> messages;
    } cases[] = {
        {"old-sound-three-strokes-and-a-picture.VXT", 3, 1, {}},
        {"old-bytes-224-to-287-taken-out.VXT",
         1,
         0,
         {"old-bytes-224-to-287-taken-out.VXTの一部(6件のデータ、384バイト)は読み込めませんでした。"
          "読み込めた部分だけを開きました。"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        prompts.messages.clear();
        ASSERT_TRUE(AnnFileLoad2(BadInputPath("documents", c.name).c_str()));
        EXPECT_EQ(c.strokes, m_board->m_pInk->GetCount(1));
        EXPECT_EQ(c.pictures, std::max(0, m_board->m_pImages->GetCount(1)));
        EXPECT_EQ(c.messages, prompts.messages);
    }
}

TEST_F(PageConvertTest, UnnamedDibBecomesPngFileAndComesBackUnchanged)
{
    const std::vector<uint8_t> dib = PackedDib(8, 6);
    const std::vector<uint8_t> plain =
        PageWith(PictureRecordBytes(dib, PicturePayloadDib, "", static_cast<uint32_t>(dib.size())));
    const std::string dat = m_work + "VXT00001.DAT", cmp = m_work + "VXT00001.CMP";
    WriteAll(dat, plain);
    std::vector<RecordView> before;
    ASSERT_TRUE(SplitPageFile(plain, before));

    ASSERT_TRUE(m_board->CompressExtensionData(dat.c_str(), 1));
    EXPECT_EQ(plain, ReadAll(dat)); // the plain input stays
    const std::vector<uint8_t> compact = ReadAll(cmp);
    ASSERT_GE(compact.size(), static_cast<size_t>(PAGE_RECORD_SIZE));
    EXPECT_EQ(0, std::memcmp(plain.data(), compact.data(), PAGE_RECORD_SIZE));
    std::vector<RecordView> after;
    ASSERT_TRUE(SplitPageFile(compact, after));
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i + 1 < before.size(); ++i)
    {
        EXPECT_EQ(0, std::memcmp(before[i].frame.bytes, after[i].frame.bytes, PAGE_RECORD_SIZE)) << i;
        EXPECT_EQ(before[i].payload, after[i].payload) << i;
    }
    // The picture: a fresh work PNG named in the record and carried whole.
    const RecordView& pic = after.back();
    ASSERT_EQ(TagPicture, pic.frame.GetTag());
    EXPECT_EQ(PicturePayloadFile, pic.frame.GetU16(PictureRecPayloadForm));
    char name[PICTURE_RECORD_NAME_SIZE + 1];
    pic.frame.GetText(PictureRecFileName, PICTURE_RECORD_NAME_SIZE, name, sizeof name);
    EXPECT_STREQ("VXT00001.PNG", name);
    const std::vector<uint8_t> png = ReadAll(m_work + "VXT00001.PNG");
    ASSERT_TRUE(IsPng(png));
    EXPECT_EQ(png.size(), pic.frame.GetU32(PictureRecContentLength));
    EXPECT_EQ(GetPaddedPayloadLength(static_cast<uint32_t>(png.size())), pic.frame.GetU32(PictureRecPayloadLength));
    EXPECT_TRUE(std::equal(png.begin(), png.end(), pic.payload.begin()));
    int w = 0, h = 0;
    ASSERT_TRUE(GetPictureBytesSize(png.data(), png.size(), w, h));
    EXPECT_EQ(8, w);
    EXPECT_EQ(6, h);

    // Back to the plain form: a PNG is worth keeping as it is; the compact
    // input is deleted.
    DeleteFileA(dat.c_str());
    ASSERT_TRUE(m_board->CompressExtensionData(cmp.c_str(), 0));
    EXPECT_FALSE(FileExists(cmp.c_str()));
    EXPECT_EQ(compact, ReadAll(dat));
}

TEST_F(PageConvertTest, DocumentTakesPlainPagesInCompactFormAndGivesThemBackInPlace)
{
    const std::vector<uint8_t> dib = PackedDib(8, 6);
    const std::vector<uint8_t> page1 =
        PageWith(PictureRecordBytes(dib, PicturePayloadDib, "", static_cast<uint32_t>(dib.size())));
    WriteAll(m_work + "VXT00001.DAT", page1);
    m_board->ClearAll();
    AddStroke(2, 30, 40, 3);
    ASSERT_TRUE(m_board->SaveSelectionPage(2, "", 1));
    const std::vector<uint8_t> page2 = ReadAll(m_work + "VXT00002.DAT");
    // A compact file left from before, of a page that has no plain file any
    // more, is no page of the board.
    std::vector<uint8_t> stale = page2;
    stale[2] = 7;
    WriteAll(m_work + "VXT00007.CMP", stale);
    SetPageNumber(2);
    SetPageCount(2);
    m_board->ResetModified();

    const std::string doc = m_root + "pictures.vtm";
    ASSERT_TRUE(SaveDocument(doc.c_str()));
    EXPECT_FALSE(FileExists((m_work + "VXT00001.CMP").c_str()));
    EXPECT_FALSE(FileExists((m_work + "VXT00002.CMP").c_str()));
    const std::vector<uint8_t> bytes = ReadAll(doc);
    std::map<int, std::vector<uint8_t>> blocks;
    for (size_t pos = DOCUMENT_HEAD_SIZE; pos + PAGE_RECORD_SIZE <= bytes.size();)
    {
        PageRecord h;
        std::memcpy(h.bytes, bytes.data() + pos, PAGE_RECORD_SIZE);
        ASSERT_EQ(TagPageHeader, h.GetTag());
        const uint32_t size = h.GetU32(16);
        ASSERT_GE(size, static_cast<uint32_t>(PAGE_RECORD_SIZE));
        ASSERT_LE(size, bytes.size() - pos);
        blocks[h.GetS16(2)].assign(bytes.begin() + pos, bytes.begin() + pos + size);
        pos += size;
    }
    ASSERT_EQ(2u, blocks.size());
    ASSERT_EQ(1u, blocks.count(1));
    ASSERT_EQ(1u, blocks.count(2));
    // The ink page goes in as it is, behind its header ...
    ASSERT_EQ(page2.size(), blocks[2].size());
    EXPECT_TRUE(std::equal(page2.begin() + PAGE_RECORD_SIZE, page2.end(), blocks[2].begin() + PAGE_RECORD_SIZE));
    // ... the picture page with its picture turned into a PNG file.
    std::vector<RecordView> records;
    ASSERT_TRUE(SplitPageFile(blocks[1], records));
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(PicturePayloadFile, records.back().frame.GetU16(PictureRecPayloadForm));
    EXPECT_TRUE(IsPng(records.back().payload));

    // Loading writes each block over the work file of its page (a longer old
    // one is cut to the block) and drops the pages the document lacks.
    std::vector<uint8_t> longer = page1;
    longer.resize(page1.size() + 5000, 0x5A);
    WriteAll(m_work + "VXT00001.DAT", longer);
    WriteAll(m_work + "VXT00003.DAT", page2);
    ASSERT_TRUE(AnnFileLoad2(doc.c_str()));
    EXPECT_EQ(2, GetPageCount());
    EXPECT_EQ(blocks[1], ReadAll(m_work + "VXT00001.DAT"));
    EXPECT_EQ(blocks[2], ReadAll(m_work + "VXT00002.DAT"));
    EXPECT_FALSE(FileExists((m_work + "VXT00003.DAT").c_str()));
    EXPECT_FALSE(FileExists((m_work + "VXT00001.CMP").c_str()));
    EXPECT_FALSE(FileExists((m_work + "VXT00007.CMP").c_str()));
    EXPECT_EQ(1, m_board->m_pInk->GetCount(1));
    EXPECT_EQ(1, m_board->m_pImages->GetCount(1));
}

TEST_F(PageConvertTest, BitmapFileComesBackAsPackedDib)
{
    const std::vector<uint8_t> bmp = BmpFile(5, 4);
    const std::vector<uint8_t> compact =
        PageWith(PictureRecordBytes(bmp, PicturePayloadFile, "VXT00002.PNG", static_cast<uint32_t>(bmp.size())));
    const std::string cmp = m_work + "VXT00001.CMP";
    WriteAll(cmp, compact);
    DeleteFileA((m_work + "VXT00001.DAT").c_str());

    ASSERT_TRUE(m_board->CompressExtensionData(cmp.c_str(), 0));
    EXPECT_FALSE(FileExists(cmp.c_str()));
    EXPECT_FALSE(FileExists(GetDataFolderPath("PenImage.bmp")));
    std::vector<RecordView> records;
    ASSERT_TRUE(SplitPageFile(ReadAll(m_work + "VXT00001.DAT"), records));
    ASSERT_FALSE(records.empty());
    const RecordView& pic = records.back();
    ASSERT_EQ(TagPicture, pic.frame.GetTag());
    EXPECT_EQ(PicturePayloadDib, pic.frame.GetU16(PictureRecPayloadForm));
    const uint32_t content = pic.frame.GetU32(PictureRecContentLength);
    ASSERT_LE(content, pic.payload.size());
    ASSERT_TRUE(IsPackedDibWithin(pic.payload.data(), content));
    BITMAPINFOHEADER info;
    std::memcpy(&info, pic.payload.data(), sizeof info);
    EXPECT_EQ(5, info.biWidth);
    EXPECT_EQ(4, std::abs(info.biHeight));
    // The picture's bytes were left as its work file.
    EXPECT_EQ(bmp, ReadAll(m_work + "VXT00002.PNG"));
}

TEST_F(PageConvertTest, PictureRecordsWithBadLengthsOrNamesAreDroppedDamagedPicturesGoOverUnchanged)
{
    const std::vector<uint8_t> dib = PackedDib(4, 4);
    const uint32_t size = static_cast<uint32_t>(dib.size());
    struct Case
    {
        const char* what;
        std::vector<uint8_t> record;
        bool kept; // as it was: no decoder sees it, the page reader refuses it
    } cases[] = {
        {"content beyond its payload", PictureRecordBytes(dib, PicturePayloadDib, "", size + 64, 16), false},
        {"a name that leaves the work folder", PictureRecordBytes(dib, PicturePayloadFile, "..\\x.png", size), false},
        {"DIB bits beyond its content", PictureRecordBytes(dib, PicturePayloadDib, "", 48), true},
        {"not a DIB", PictureRecordBytes(std::vector<uint8_t>(64, 0xAB), PicturePayloadDib, "", 64), true},
    };
    for (const Case& c : cases)
    {
        const std::vector<uint8_t> plain = PageWith(c.record);
        const std::string dat = m_work + "VXT00001.DAT";
        WriteAll(dat, plain);
        ASSERT_TRUE(m_board->CompressExtensionData(dat.c_str(), 1)) << c.what;
        const std::vector<uint8_t> compact = ReadAll(m_work + "VXT00001.CMP");
        std::vector<RecordView> records;
        ASSERT_TRUE(SplitPageFile(compact, records)) << c.what;
        ASSERT_FALSE(records.empty()) << c.what;
        EXPECT_EQ(TagInkStroke, records.front().frame.GetTag()) << c.what;
        int pictures = 0;
        for (const RecordView& r : records)
        {
            if (r.frame.GetTag() != TagPicture)
                continue;
            ++pictures;
            const uint32_t content = r.frame.GetU32(PictureRecContentLength);
            EXPECT_EQ(PicturePayloadDib, r.frame.GetU16(PictureRecPayloadForm)) << c.what;
            ASSERT_LE(content, r.payload.size()) << c.what;
            EXPECT_TRUE(std::equal(r.payload.begin(), r.payload.begin() + content, c.record.begin() + PAGE_RECORD_SIZE))
                << c.what;
        }
        EXPECT_EQ(c.kept ? 1 : 0, pictures) << c.what;
        EXPECT_FALSE(FileExists((m_root + "x.png").c_str())) << c.what;
        EXPECT_FALSE(FileExists((m_work + "VXT00001.PNG").c_str())) << c.what;
    }
    // A payload cut short at the end of the file drops its record too.
    std::vector<uint8_t> cut = PageWith(PictureRecordBytes(dib, PicturePayloadDib, "", size));
    cut.resize(cut.size() - 20);
    WriteAll(m_work + "VXT00001.DAT", cut);
    ASSERT_TRUE(m_board->CompressExtensionData((m_work + "VXT00001.DAT").c_str(), 1));
    std::vector<RecordView> records;
    ASSERT_TRUE(SplitPageFile(ReadAll(m_work + "VXT00001.CMP"), records));
    for (const RecordView& r : records)
        EXPECT_NE(TagPicture, r.frame.GetTag());
}

TEST_F(PageConvertTest, ConvertAllTakesEveryNumberedPageOfTheFolder)
{
    const std::vector<uint8_t> page = PageWith({});
    for (const char* name : {"VXT00001.DAT", "VXT00002.DAT", "VXT00000.DAT"})
        WriteAll(m_work + name, page);
    ASSERT_TRUE(m_board->CompressExtensionAllData(1));
    EXPECT_EQ(page, ReadAll(m_work + "VXT00001.CMP"));
    EXPECT_EQ(page, ReadAll(m_work + "VXT00002.CMP"));
    EXPECT_FALSE(FileExists((m_work + "VXT00000.CMP").c_str()));

    DeleteFileA((m_work + "VXT00002.DAT").c_str());
    ASSERT_TRUE(m_board->CompressExtensionAllData(m_work.c_str(), 0));
    EXPECT_FALSE(FileExists((m_work + "VXT00001.CMP").c_str()));
    EXPECT_FALSE(FileExists((m_work + "VXT00002.CMP").c_str()));
    EXPECT_EQ(page, ReadAll(m_work + "VXT00002.DAT"));
    // A file that cannot be read whole is a failure of the whole run.
    WriteAll(m_work + "VXT00003.CMP", {1, 2, 3});
    EXPECT_FALSE(m_board->CompressExtensionAllData(0));
}

TEST_F(PageConvertTest, DamagedInputLeavesTheOtherFormIntact)
{
    const std::vector<uint8_t> page = PageWith({});
    const std::string dat = m_work + "VXT00004.DAT", cmp = m_work + "VXT00004.CMP";
    WriteAll(dat, page);
    WriteAll(cmp, {1, 2, 3}); // shorter than a page header
    EXPECT_FALSE(m_board->CompressExtensionData(cmp.c_str(), 0));
    EXPECT_EQ(page, ReadAll(dat));
    EXPECT_FALSE(FileExists((dat + ".tmp").c_str()));
}

// A page save that cannot finish (its sibling cannot be created, or the page
// file cannot be replaced) leaves the previous page file as it was, no sibling
// behind and the page still unsaved; with nothing in the way the save goes on.
TEST_F(PageFileTest, PageSaveThatCannotFinishKeepsThePreviousPageFile)
{
    AddStroke(1, 100, 100, 5);
    ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 1));
    const std::string path = m_work + "VXT00001.DAT", sibling = path + PAGE_FILE_STAGING_SUFFIX;
    const std::vector<uint8_t> before = ReadAll(path);
    AddStroke(1, 100, 200, 7);

    struct Case
    {
        const char* what;
        bool siblingIsFolder;
    } cases[] = {{"sibling path taken by a folder", true}, {"page file held open without sharing", false}};
    for (const Case& c : cases)
    {
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.siblingIsFolder)
            ASSERT_TRUE(CreateDirectoryA(sibling.c_str(), nullptr)) << c.what;
        else
        {
            held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, held) << c.what;
        }
        {
            OwnWindowDriver closer(DIALOG_WINDOW_CLASS, 60000, [](HWND box) { PressButton(box, IDOK); });
            EXPECT_FALSE(m_board->SaveSelectionPage(1, "", 1)) << c.what;
        }
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        EXPECT_EQ(before, ReadAll(path)) << c.what;
        EXPECT_TRUE(m_board->IsPageChanged(1)) << c.what;
        if (c.siblingIsFolder)
        {
            const DWORD attributes = GetFileAttributesA(sibling.c_str());
            EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << c.what;
            RemoveDirectoryA(sibling.c_str());
        }
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(sibling.c_str())) << c.what;
    }

    ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 0));
    EXPECT_GT(ReadAll(path).size(), before.size());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(sibling.c_str()));
    m_board->ClearAll();
    ASSERT_TRUE(m_board->LoadSelectionPage(1, "", nullptr, 0, 0, 0));
    EXPECT_EQ(2, m_board->m_pInk->GetCount(1));
}

// A page of over 2 MB reaches its file in several writes: every stroke is in
// its place, a save over the file writes the same bytes as a new file, and
// the page goes through a document and back byte for byte.
TEST_F(PageFileTest, PageOfSeveralMegabytesReachesItsFileAndTheDocumentWhole)
{
    const int kStrokes = 2100;
    for (int s = 0; s < kStrokes; ++s)
        AddStroke(1, 10 * (s / 1000), s % 1000, 100);
    const std::string path = m_work + "VXT00001.DAT";
    ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 1));
    std::vector<uint8_t> saved = ReadAll(path);
    ASSERT_GT(saved.size(), 2u * 1024 * 1024);

    std::vector<RecordView> records;
    ASSERT_TRUE(SplitPageFile(saved, records));
    int stroke = 0;
    for (const RecordView& r : records)
    {
        if (r.frame.GetTag() != TagInkStroke)
            continue;
        ASSERT_GE(r.payload.size(), 100u * INK_POINT_RECORD_SIZE) << stroke;
        InkPointRecord first, last;
        std::memcpy(&first, r.payload.data(), sizeof first);
        std::memcpy(&last, r.payload.data() + 99 * INK_POINT_RECORD_SIZE, sizeof last);
        const int x = 10 * (stroke / 1000), y = stroke % 1000;
        ASSERT_TRUE(first.x == x && first.y == y && last.x == x + 990 && last.y == y)
            << "stroke " << stroke << " at (" << first.x << ", " << first.y << ")-(" << last.x << ", " << last.y
            << ")";
        ++stroke;
    }
    EXPECT_EQ(kStrokes, stroke);

    ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 1));
    EXPECT_EQ(saved, ReadAll(path)) << "saved over its file";

    const std::string doc = m_root + "large.vtm";
    ASSERT_TRUE(SaveDocument(doc.c_str()));
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    ASSERT_TRUE(AnnFileLoad2(doc.c_str()));
    // The work file comes back as its block: the page's bytes, with the
    // block's size in the header.
    const uint32_t size = static_cast<uint32_t>(saved.size());
    std::memcpy(saved.data() + 16, &size, sizeof size);
    EXPECT_EQ(saved, ReadAll(path));
    ASSERT_TRUE(m_board->LoadSelectionPage(1, "", nullptr, 0, 0, 0));
    EXPECT_EQ(kStrokes, m_board->m_pInk->GetCount(1));
}

// A compact page that is not there whole (cut to its header, cut inside a
// record, a payload running past its end, bytes behind its last record) is
// refused: the plain page stays byte for byte and the compact page is kept.
// A whole compact page still replaces the plain one and goes.
TEST_F(PageConvertTest, DamagedCompactPageNeitherReplacesThePlainPageNorIsDeleted)
{
    const std::vector<uint8_t> plain = PageWith({});
    m_board->ClearAll();
    AddStroke(1, 300, 300, 4);
    AddStroke(1, 300, 400, 6);
    const std::string otherPath = m_root + "other.DAT";
    ASSERT_TRUE(m_board->SaveSelectionPage(1, otherPath.c_str(), 1));
    const std::vector<uint8_t> compact = ReadAll(otherPath);
    ASSERT_GT(compact.size(), 3u * PAGE_RECORD_SIZE);
    ASSERT_NE(plain, compact);

    const std::vector<uint8_t> cutToHeader = ReadAll(BadInputPath("pages", "compact-page-cut-to-header.CMP"));
    ASSERT_EQ(static_cast<size_t>(PAGE_RECORD_SIZE), cutToHeader.size());
    std::vector<uint8_t> trailing = compact;
    trailing.insert(trailing.end(), 5, 0);
    // Header and the first ink frame, whose points are missing.
    const std::vector<uint8_t> payloadCut(compact.begin(), compact.begin() + 2 * PAGE_RECORD_SIZE + 4);
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"cut to its header", cutToHeader},
        {"last record cut short", std::vector<uint8_t>(compact.begin(), compact.end() - 1)},
        {"ink payload past the end", payloadCut},
        {"bytes behind the last record", trailing},
    };
    const std::string dat = m_work + "VXT00001.DAT", cmp = m_work + "VXT00001.CMP";
    for (const Case& c : cases)
    {
        WriteAll(dat, plain);
        WriteAll(cmp, c.bytes);
        EXPECT_FALSE(m_board->CompressExtensionData(cmp.c_str(), 0)) << c.what;
        EXPECT_EQ(plain, ReadAll(dat)) << c.what;
        EXPECT_EQ(c.bytes, ReadAll(cmp)) << c.what;
        EXPECT_FALSE(FileExists((dat + PAGE_FILE_STAGING_SUFFIX).c_str())) << c.what;
        // Converting the whole folder reports the failure too.
        EXPECT_FALSE(m_board->CompressExtensionAllData(0)) << c.what;
        EXPECT_EQ(plain, ReadAll(dat)) << c.what;
        EXPECT_TRUE(FileExists(cmp.c_str())) << c.what;
    }

    WriteAll(cmp, compact);
    ASSERT_TRUE(m_board->CompressExtensionData(cmp.c_str(), 0));
    EXPECT_EQ(compact, ReadAll(dat));
    EXPECT_FALSE(FileExists(cmp.c_str()));
}

} // namespace
