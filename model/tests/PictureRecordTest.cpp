// The picture record: bytes written for each payload form worked out from the
// format, records read back, and records that name files outside the work
// folder or state lengths they do not hold refused.
#include "PictureFixture.h"
#include "PictureRecord.h"
#include "RoleFakes.h"
#include "SettingsFile.h"

#include "MessageBoxDriver.h"

namespace {

void Put16(std::vector<uint8_t>& b, size_t at, int v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(std::vector<uint8_t>& b, size_t at, int64_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::vector<uint8_t> Contents(CMemFile& f)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(f.GetLength()));
    f.SeekToBegin();
    if (!bytes.empty())
        f.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

std::vector<uint8_t> DibBytes(int w, int h)
{
    HGLOBAL dib = PictureTest::MakeDib(w, h);
    const uint8_t* p = static_cast<const uint8_t*>(GlobalLock(dib));
    std::vector<uint8_t> bytes(p, p + GlobalSize(dib));
    GlobalUnlock(dib);
    GlobalFree(dib);
    return bytes;
}

// A record as a page file holds it: frame, content and zero padding.
struct RecordBytes
{
    PageRecord record;
    std::vector<uint8_t> payload;
};

RecordBytes MakeRecord(const std::vector<uint8_t>& content, int form, const char* name)
{
    RecordBytes r;
    r.record.SetTag(TagPicture);
    r.record.SetS32(PictureRecLeft, 10);
    r.record.SetS32(PictureRecTop, 20);
    r.record.SetS32(PictureRecRight, 90);
    r.record.SetS32(PictureRecBottom, 80);
    r.record.SetU32(PictureRecContentLength, static_cast<uint32_t>(content.size()));
    r.record.SetU32(PictureRecPayloadLength, GetPaddedPayloadLength(static_cast<uint32_t>(content.size())));
    r.record.SetU16(PictureRecPayloadForm, static_cast<uint16_t>(form));
    r.record.SetText(PictureRecFileName, PICTURE_RECORD_NAME_SIZE, name);
    r.record.SetU32(PictureRecRop, SRCCOPY);
    r.payload = content;
    r.payload.resize(GetPaddedPayloadLength(static_cast<uint32_t>(content.size())), 0);
    return r;
}

} // namespace

TEST_F(PictureTest, RecordOfAPictureWithItsWorkFile)
{
    std::vector<uint8_t> file(20);
    for (size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<uint8_t>(0xA0 + i);
    HANDLE h = CreateFileA((m_work + "VXT00003.PNG").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, file.data(), 20, &written, nullptr);
    CloseHandle(h);

    CCanvasImage* p = Image(AddAt(-5, 10, 295, 160));
    p->m_strWorkFileName = "VXT00003.PNG";
    p->m_nLayerBits = 2;
    p->m_nZIndex = 9;
    p->m_nPendingRotation = 90;
    p->m_nFlipCode = 2;
    p->m_nAngle = 30;
    p->m_nUnrotatedWidth = 300;
    p->m_nUnrotatedHeight = 150;
    p->m_bLocked = 1;
    p->m_nGroupId = 4;
    p->m_dwRop = SRCAND;

    std::vector<uint8_t> expected(128 + 32, 0);
    Put16(expected, 0, 0x12FF);
    Put16(expected, 2, 3);
    Put16(expected, 4, 4);
    Put16(expected, 12, 2);
    Put32(expected, 20, -5);
    Put32(expected, 24, 10);
    Put32(expected, 28, 295);
    Put32(expected, 32, 160);
    Put32(expected, 36, 20);
    Put32(expected, 40, 32);
    Put16(expected, 48, 3);
    std::memcpy(&expected[50], "VXT00003.PNG", 12);
    Put32(expected, 72, 0x008800C6);
    Put16(expected, 76, 9);
    Put16(expected, 78, 90);
    Put16(expected, 80, 2);
    Put16(expected, 82, 30);
    Put16(expected, 84, 300);
    Put16(expected, 86, 150);
    expected[106] = 1;
    std::copy(file.begin(), file.end(), expected.begin() + 128);

    CMemFile page;
    ASSERT_TRUE(p->WriteRecord(3, &page, PicturePayloadFile, nullptr, 0, 100));
    EXPECT_EQ(expected, Contents(page)) << "a page file keeps the group as it is";

    CMemFile blob;
    p->m_bSelected = 0;
    EXPECT_FALSE(p->WriteRecord(3, nullptr, PicturePayloadFile, &blob, 1, 100)) << "the blob takes selected pictures";
    p->m_bSelected = 1;
    ASSERT_TRUE(p->WriteRecord(3, nullptr, PicturePayloadFile, &blob, 1, 100));
    Put16(expected, 4, 104);
    EXPECT_EQ(expected, Contents(blob)) << "the blob moves the group by the offset";
}

TEST_F(PictureTest, PayloadIsTheContentPaddedToTheNextSixteen)
{
    const struct
    {
        size_t content;
        uint32_t payload;
    } cases[] = {{0, 16}, {15, 16}, {16, 32}, {33, 48}};
    CCanvasImage* p = Image(AddAt(0, 0, 4, 4));
    p->m_strWorkFileName = "VXT00009.PNG";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.content);
        std::vector<uint8_t> bytes(c.content, 0x5A);
        HANDLE h = CreateFileA((m_work + "VXT00009.PNG").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(h);
        CMemFile f;
        ASSERT_TRUE(p->WriteRecord(1, &f, PicturePayloadFile, nullptr, 0, 0));
        const std::vector<uint8_t> out = Contents(f);
        ASSERT_EQ(128u + c.payload, out.size());
        PageRecord r;
        std::memcpy(r.bytes, out.data(), 128);
        EXPECT_EQ(c.content, r.GetU32(36));
        EXPECT_EQ(c.payload, r.GetU32(40));
        EXPECT_EQ(std::vector<uint8_t>(out.begin() + 128 + c.content, out.end()),
                  std::vector<uint8_t>(c.payload - c.content, 0));
    }
}

TEST_F(PictureTest, APictureWithoutFileIsWrittenThroughATemporaryPng)
{
    CCanvasImage* p = Image(AddAt(0, 0, 40, 30));
    ASSERT_TRUE(p->m_strWorkFileName.IsEmpty());
    CMemFile f;
    ASSERT_TRUE(p->WriteRecord(1, &f, PicturePayloadFile, nullptr, 0, 0));
    const std::vector<uint8_t> out = Contents(f);
    ASSERT_GT(out.size(), 136u);
    EXPECT_EQ(0, std::memcmp(out.data() + 128, "\x89PNG", 4));
    EXPECT_FALSE(Exists(static_cast<const char*>(GetDataFolderPath("PenImage.png"))));

    // A picture whose work file went away is left out, after a message.
    MessageBoxDriver boxes;
    p->m_strWorkFileName = "VXT00042.PNG";
    CMemFile none;
    EXPECT_FALSE(p->WriteRecord(1, &none, PicturePayloadFile, nullptr, 0, 0));
    EXPECT_EQ(0u, none.GetLength());
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_NE(std::string::npos, boxes.Texts()[0].find("hFile=ffffffff"));
}

TEST_F(PictureTest, RecordsReadBackForEachPayloadForm)
{
    WritePng(m_work + "VXT00001.PNG", 40, 30);
    const int n = Images().AddImage(1, nullptr, 10, 20, 0, 0, PlaceGivenRect, 0, -1, SRCCOPY, "VXT00001.PNG", 0, "", 0,
                                    0, 0, 0, 0, 0, PictureSourceFile, 0);
    CCanvasImage* original = Image(n);
    ASSERT_TRUE(original->HasData());
    original->m_bLocked = 1;
    CMemFile f;
    ASSERT_TRUE(original->WriteRecord(1, &f, PicturePayloadFile, nullptr, 0, 0));
    f.SeekToBegin();
    PageRecord record;
    std::vector<uint8_t> payload;
    ASSERT_TRUE(ReadPageRecord(f, record, payload));

    const int back = AddPictureFromRecord(Images(), 2, record, payload.data(), payload.size(), 0);
    CCanvasImage* copy = Images().GetImage(2, back);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(original->m_rcRect.left, copy->m_rcRect.left);
    EXPECT_EQ(original->m_rcRect.bottom, copy->m_rcRect.bottom);
    EXPECT_EQ(CString("VXT00001.PNG"), copy->m_strWorkFileName);
    EXPECT_EQ(PictureSourceFileBytes, copy->m_nDataKind);
    EXPECT_EQ(40, copy->m_rcSource.right) << "the size of the decoded picture, not of the file's first bytes";
    EXPECT_EQ(30, copy->m_rcSource.bottom);
    EXPECT_EQ(1, copy->m_bLocked);
    EXPECT_EQ(0, BoardCurrentPen.lockValue) << "the lock value is the record's only while it is added";

    const RecordBytes dib = MakeRecord(DibBytes(8, 4), PicturePayloadDib, "");
    const int fromDib = AddPictureFromRecord(Images(), 2, dib.record, dib.payload.data(), dib.payload.size(), 0);
    ASSERT_NE(nullptr, Images().GetImage(2, fromDib));
    EXPECT_EQ(PictureSourceDib, Images().GetImage(2, fromDib)->m_nDataKind);
    EXPECT_EQ(8, Images().GetImage(2, fromDib)->m_rcSource.right);
    EXPECT_EQ(90, Images().GetImage(2, fromDib)->m_rcRect.right);

    // A pasted blob is moved by the board's paste under way and is one undo
    // step.
    struct PasteBoard : NullBoardWindow
    {
        void OffsetPastedRect(int16_t* x1, int16_t* y1, int16_t* x2, int16_t* y2, int) override
        {
            *x1 += 50;
            *x2 += 50;
            *y1 += 50;
            *y2 += 50;
        }
    };
    Registered<PasteBoard> board;
    const int pasted = AddPictureFromRecord(Images(), 1, dib.record, dib.payload.data(), dib.payload.size(), 1);
    EXPECT_EQ(60, Image(pasted)->m_rcRect.left);
    EXPECT_EQ(1, Image(pasted)->m_bSelected);
    const UndoRecord& last = undoRing[PrevUndoIndex(undoWriteIndex)];
    EXPECT_EQ(213, last.opCode);
    EXPECT_EQ(pasted, last.value);
}

TEST_F(PictureTest, RecordsThatNameOtherFilesOrOverstateTheirLengthsAreRefused)
{
    const RecordBytes good = MakeRecord(DibBytes(8, 4), PicturePayloadDib, "VXT00001.PNG");
    struct Case
    {
        const char* what;
        void (*spoil)(RecordBytes&);
        bool told; // a refused picture is told; a record that lies about its frame is not
    };
    const Case cases[] = {
        {"parent folder", [](RecordBytes& r) { r.record.SetText(50, 20, "..\\x"); }, false},
        {"full path", [](RecordBytes& r) { r.record.SetText(50, 20, "C:\\a.png"); }, false},
        {"four digits", [](RecordBytes& r) { r.record.SetText(50, 20, "VXT0001.PNG"); }, false},
        {"name not ended within 20 bytes",
         [](RecordBytes& r) { std::memcpy(r.record.bytes + 50, "VXT00001.PNGAAAAAAAA", 20); }, false},
        {"content beyond the payload", [](RecordBytes& r) { r.record.SetU32(36, r.record.GetU32(40) + 1); }, false},
        {"payload beyond the bytes read", [](RecordBytes& r) { r.record.SetU32(40, r.record.GetU32(40) + 16); }, false},
        {"bits beyond the content", [](RecordBytes& r) { Put32(r.payload, 4, 1000); }, true},
        {"compressed bits without their length", [](RecordBytes& r) { Put32(r.payload, 16, BI_RLE8); }, true},
    };
    Registered<FakePrompts> prompts;
    ASSERT_EQ(0, AddPictureFromRecord(Images(), 2, good.record, good.payload.data(), good.payload.size(), 0))
        << "the unspoilt record is taken";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        prompts.messages.clear();
        RecordBytes r = good;
        c.spoil(r);
        EXPECT_EQ(-1, AddPictureFromRecord(Images(), 1, r.record, r.payload.data(), r.payload.size(), 0));
        EXPECT_TRUE(Images().IsEmpty(1));
        EXPECT_EQ(c.told ? 1u : 0u, prompts.messages.size());
    }
}

TEST_F(PictureTest, ARecordNamingAFileOutsideTheWorkFolderTouchesNothing)
{
    WritePng(m_root + "picture.png", 40, 30);
    const std::vector<uint8_t> png = ReadFileBytes(m_root + "picture.png");
    MessageBoxDriver boxes;
    RecordBytes r = MakeRecord(png, PicturePayloadFile, "..\\x");
    r.record.SetS16(PictureRecPendingRotation, 90); // a turn would save under the name
    EXPECT_EQ(-1, AddPictureFromRecord(Images(), 1, r.record, r.payload.data(), r.payload.size(), 0));
    EXPECT_FALSE(Exists(m_root + "x"));
    EXPECT_FALSE(Exists(m_work + "..\\x"));
    EXPECT_FALSE(Exists(static_cast<const char*>(GetDataFolderPath("PenImage.png"))));
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(-1, Images().GetCount(1));

    // The same turn under a name of the program's own is made and saved.
    r.record.SetText(PictureRecFileName, PICTURE_RECORD_NAME_SIZE, "VXT00005.PNG");
    const int n = AddPictureFromRecord(Images(), 1, r.record, r.payload.data(), r.payload.size(), 0);
    ASSERT_EQ(0, n);
    EXPECT_TRUE(Exists(m_work + "VXT00005.PNG"));
    EXPECT_EQ(0, Image(n)->m_nPendingRotation);
    EXPECT_EQ(30, Image(n)->m_rcSource.right) << "turned by a quarter";
    EXPECT_EQ(40, Image(n)->m_rcSource.bottom);
    EXPECT_FALSE(Exists(static_cast<const char*>(GetDataFolderPath("PenImage.png"))));
}

TEST(PictureRecordName, OnlyTheProgramsOwnNames)
{
    const struct
    {
        const char* name;
        bool ok;
    } cases[] = {{"VXT00001.PNG", true},  {"vxt12345.png", true},  {"VXT0001.PNG", false},    {"VXT000001.PNG", false},
                 {"VXT00001.BMP", false}, {"VXT00a01.PNG", false}, {"..\\T00001.PNG", false}, {"", false},
                 {nullptr, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.ok, IsPictureWorkFileName(c.name)) << (c.name ? c.name : "null");
}
