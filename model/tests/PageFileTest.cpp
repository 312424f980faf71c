// Page files and documents: round trips, rescaling, unchanged pages, cut-short
// blobs, file-name page numbers, the document head and blocks, old documents,
// and malformed input refused without touching the board or the old document.
#include "BoardStateGuard.h"
#include "BoardValues.h"
#include "DocumentFile.h"
#include "InkRecord.h"
#include "PageDataManager.h"
#include "PageFile.h"
#include "WorkFolders.h"
#include "AppGlobals.h"
#include "MessageDialogs.h"
#include "FileHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <thread>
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

class PageFileTest : public BoardStateTest
{
protected:
    void SetUp() override
    {
        BoardStateTest::SetUp();
        gbMessageBoxesEnabled = 0;
        gbBoardVisible = 1;
        gdPageLoadScale = 1.0;
        BoardSelectionState = BoardSelectionValues{1, 1, 0, 0, 3, 10, 0};
        BoardStickyState = BoardStickyValues{0, 1};
        char dir[MAX_PATH];
        GetTempPathA(MAX_PATH, dir);
        m_root = std::string(dir) + "vx_pagefile_" + std::to_string(GetCurrentProcessId()) + "\\";
        m_work = m_root + "work\\";
        CreateDirectoryA(m_root.c_str(), nullptr);
        CreateDirectoryA(m_work.c_str(), nullptr);
        m_savedWork = gstrWorkFolder;
        gstrWorkFolder = m_work.c_str();
        m_board = new CPageDataManager();
        gpPageDataManager = m_board;
        gnPageWidth = gnBoardWidth;
        gnPageHeight = gnBoardHeight;
    }
    void TearDown() override
    {
        gpPageDataManager = nullptr;
        delete m_board;
        DeleteAllPageFilesInFolder(m_work.c_str());
        DeleteFilesInFolderRec(m_work);
        DeleteFilesInFolderRec(m_root);
        gstrWorkFolder = m_savedWork;
        BoardStateTest::TearDown();
    }
    static void DeleteFilesInFolderRec(const std::string& folder)
    {
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((folder + "*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE)
        {
            do
            {
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    DeleteFileA((folder + fd.cFileName).c_str());
            } while (FindNextFileA(h, &fd));
            FindClose(h);
        }
        RemoveDirectoryA(folder.c_str());
    }

    // A stroke of n points from (x, y) going right by 10.
    void AddStroke(int page, int x, int y, int n)
    {
        BoardCurrentPen = BoardPenValues{PS_SOLID, 0, 3, RGB(0, 0, 0), R2_COPYPEN, 0, 0, R2_COPYPEN,
                                         0, 255, 0, 0, 0, 0, 0};
        for (int i = 0; i < n; ++i)
        {
            bool last = i == n - 1;
            m_board->m_pInk->AddStroke(page, nullptr, x + 10 * i, y, (i == 0 || last) ? 0 : 1, last ? 1 : 0, 0, 1, 0);
        }
    }

    std::string m_root, m_work;
    CString m_savedWork;
    CPageDataManager* m_board = nullptr;
};

TEST(PageFileNames, PageNumberFromName)
{
    struct Case { const char* name; int page; } cases[] = {
        {"VXT00012.DAT", 12}, {"VXT01000.DAT", 1000}, {"vxt00003.cmp", 3}, {"VXT001.CMP", 1},
        {"VXT00000.DAT", 0}, {"VXTINFO.INI", 0}, {"VXT.HDR", 0}, {"ABC00012.DAT", 0}, {"VXT123456.DAT", 0}};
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
    EXPECT_EQ(500, s->GetPoints()[0].x);   // 400 x 1.25, the smaller of 1.25 and 1.333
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

TEST_F(PageFileTest, InkRecordWhosePointsExceedItsPayloadIsRefused)
{
    PageRecord r;
    r.SetTag(TagInkStroke);
    r.SetU32(INK_REC_POINT_BYTES, 1000);   // 100 points ...
    r.SetU32(INK_REC_PAYLOAD_SIZE, 16);    // ... in 16 bytes
    std::vector<uint8_t> blob(r.bytes, r.bytes + PAGE_RECORD_SIZE);
    blob.resize(blob.size() + 16, 0);
    ASSERT_TRUE(m_board->LoadSelectionPage(1, "", blob.data(), blob.size(), 1, 0));
    EXPECT_LE(m_board->m_pInk->GetCount(1), 0);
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

TEST_F(PageFileTest, MalformedDocumentsLeaveBoardAndWorkFilesAlone)
{
    AddStroke(1, 100, 100, 5);
    ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 1));
    CString page1 = GetPageFilePath(1, PageFilePlain);
    std::vector<uint8_t> before = ReadAll(static_cast<const char*>(page1));

    uint8_t head[DOCUMENT_HEAD_SIZE];
    BuildDocumentHead(head);
    auto block = [](int page, int32_t size) {
        PageHeaderRecord h;
        h.pageNumber = page;
        h.pageFileSize = size;
        PageRecord r;
        h.ToRecord(r);
        return std::vector<uint8_t>(r.bytes, r.bytes + PAGE_RECORD_SIZE);
    };
    struct Case { const char* what; std::vector<uint8_t> body; bool magic; } cases[] = {
        {"not a document", {}, false},
        {"block smaller than its header", block(1, 64), true},
        {"block larger than the file", block(1, 100000), true},
        {"page 0", block(0, 128), true},
        {"page below 0", block(-5, 128), true},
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

TEST_F(PageFileTest, FailedSaveKeepsPreviousDocumentAndUnsavedState)
{
    AddStroke(1, 100, 100, 5);
    std::string doc = m_root + "keep.vtm";
    WriteAll(doc, {9, 9, 9});
    // A page file that cannot be read stops the join.
    CString cmp = GetPageFilePath(3, PageFileCompressed);
    WriteAll(static_cast<const char*>(cmp), {1, 2});
    // The failure is told in a message box; answer it from outside.
    const DWORD self = GetCurrentProcessId();
    std::thread closer([self] {
        for (int i = 0; i < 100; ++i)
        {
            Sleep(50);
            HWND box = FindWindowA("#32770", nullptr);
            DWORD owner = 0;
            if (box != nullptr && GetWindowThreadProcessId(box, &owner) && owner == self)
            {
                PostMessageA(box, WM_COMMAND, IDOK, 0);
                return;
            }
        }
    });
    EXPECT_FALSE(SaveDocument(doc.c_str()));
    closer.join();
    EXPECT_EQ(std::vector<uint8_t>({9, 9, 9}), ReadAll(doc));
    EXPECT_TRUE(m_board->IsModified());
    EXPECT_TRUE(IsSomeActionSet());
}

TEST_F(PageFileTest, OldDocumentIsConvertedInTheWorkFolder)
{
    std::vector<uint8_t> bytes(DOCUMENT_HEAD_SIZE, 0);
    std::memcpy(bytes.data(), "Vextrum01", 10);
    std::vector<uint8_t> rec(64, 0);
    rec[0] = 0xFF; rec[1] = 0x0B;
    rec[16] = 3; rec[18] = 13;          // width, rop
    rec[20] = 24;                       // three points of 8 bytes
    rec[24] = 32;                       // payload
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
    DeleteFileA(old.c_str());
    RemoveDirectoryA(userFolder.c_str());
}

} // namespace
