// The private clipboard format on the real clipboard with the real board
// window: what a copy writes, where pastes land, the block without head of
// the sticky-note program, plain pictures, a busy clipboard, and blocks that
// lie about their contents.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "BoardValues.h"
#include "ClipboardBytes.h"
#include "FigureRecord.h"
#include "FigureRecords.h"
#include "HeldValues.h"
#include "InkRecord.h"
#include "PageRecord.h"
#include "PictureRecord.h"
#include "Selection.h"
#include "ShapesClipboard.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

RECT RectOf(const CCanvasFigure* f)
{
    const PageRecord& r = f->GetRecord();
    return RECT{r.GetS16(FIG_RECT_LEFT), r.GetS16(FIG_RECT_TOP), r.GetS16(FIG_RECT_RIGHT), r.GetS16(FIG_RECT_BOTTOM)};
}

bool SameRect(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != 0;
}

void PutOnClipboard(UINT format, const Bytes& bytes)
{
    ASSERT_TRUE(PutClipboardBytes(format, bytes, ghAnnWnd));
}

void EmptyTheClipboard()
{
    ASSERT_TRUE(OpenClipboard(ghAnnWnd));
    EmptyClipboard();
    CloseClipboard();
}

int16_t S16At(const Bytes& b, size_t at)
{
    return static_cast<int16_t>(b[at] | (b[at + 1] << 8));
}

// Bytes that end where readable memory ends: reading one byte past them
// faults.
class GuardedBytes
{
public:
    explicit GuardedBytes(const Bytes& bytes)
    {
        const size_t page = 4096;
        const size_t dataPages = (bytes.size() + page - 1) / page + 1;
        base_ =
            static_cast<uint8_t*>(VirtualAlloc(NULL, (dataPages + 1) * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        VirtualProtect(base_ + dataPages * page, page, PAGE_NOACCESS, &old);
        data_ = base_ + dataPages * page - bytes.size();
        memcpy(data_, bytes.data(), bytes.size());
    }
    ~GuardedBytes() { VirtualFree(base_, 0, MEM_RELEASE); }
    const uint8_t* data() const { return data_; }

private:
    uint8_t* base_;
    uint8_t* data_;
};

} // namespace

// The main dialog and its board start once for the suite; every test begins
// on an empty page with an empty clipboard.
class ShapesClipboardTest : public ::testing::Test
{
protected:
    struct Started
    {
        KeptSettingsFile settings;
        TempFolder work;
        TempFolder logs;
        BoardStateGuard guard;
        HeldValues held;
        CVextrumDlg* dlg = NULL;
    };

    static void SetUpTestSuite()
    {
        ImagingSession::Start();
        s_ = new Started;
        s_->held.Hold(gstrErrorLogPath).Hold(gstrWorkFolder);
        BoardStateGuard::Reset();
        gnBoardLeft = gnBoardTop = gnBoardWidth = gnBoardHeight = 0;
        gstrWorkFolder = s_->work.Slashed().c_str();
        ClearPictureCache();
        SetToolType(0);
        IniWriteString("Mode", "Transboard", "0");
        IniWriteString("Select", "SelectMode", "2");
        // The program registers the format before its main dialog.
        RegisterShapesClipboardFormat();
        ResetSectionLoaders();
        for (int& first : gnSectionFirstLoad)
            first = 0;
        s_->dlg = new CVextrumDlg(NULL);
        s_->dlg->Create(CVextrumDlg::IDD);
    }

    static void TearDownTestSuite()
    {
        if (s_->dlg != NULL)
        {
            s_->dlg->DestroyWindow();
            delete s_->dlg;
        }
        DestroyAnnWindow();
        ClearPictureCache();
        s_->held.PutBack();
        delete s_;
        s_ = nullptr;
        ImagingSession::Stop();
    }

    void SetUp() override
    {
        ASSERT_NE(nullptr, ghAnnWnd);
        ASSERT_NE(nullptr, gpPageDataManager);
        ASSERT_NE(0u, GetShapesClipboardFormat());
        gpPageDataManager->ClearAll();
        page_ = GetPageNumber();
        gstrErrorLogPath = s_->logs / "error.log";
        DeleteFileA(gstrErrorLogPath);
        EmptyTheClipboard();
    }

    CPageDataManager& Board() { return *gpPageDataManager; }

    CInkStroke* AddStroke(int x0, int x1, int y)
    {
        CInkStrokePage& ink = *Board().m_pInk;
        for (int x = x0; x <= x1; x += 10)
            ink.AddStroke(page_, nullptr, x, y, x == x0 || x + 10 > x1 ? 0 : 1, x + 10 > x1 ? 1 : 0, 0, 1, 0);
        return ink.GetStroke(page_, ink.GetCount(page_) - 1);
    }
    CCanvasFigure* AddFigure(RECT r)
    {
        const int n = Board().m_pFigures->AddFigure(
            page_, RectRecord(FigureRectangle, r.left, r.top, r.right, r.bottom, 1, 0), {});
        Board().DeselectAll(page_);
        return Board().m_pFigures->GetFigure(page_, n);
    }
    int Figures() { return std::max(0, Board().m_pFigures->GetCount(page_)); }
    int Strokes() { return std::max(0, Board().m_pInk->GetCount(page_)); }
    int Pictures()
    {
        int n = 0;
        for (int i = 0; i < Board().m_pImages->GetCount(page_); ++i)
            if (CCanvasImage* p = Board().m_pImages->GetImage(page_, i))
                n += p->IsAbsent() ? 0 : 1;
        return n;
    }
    int Paste(int code) { return PasteClipboardToPage(ghAnnWnd, ID_FN_PASTE, 0, code); }

    // The records of one copied stroke, without the head.
    Bytes StrokeRecords()
    {
        CInkStroke* s = AddStroke(100, 200, 300);
        s->m_bSelected = 1;
        CopySelectionToClipboard();
        Bytes block = ReadClipboardBytes(GetShapesClipboardFormat());
        Board().ClearAll();
        return block.size() > 6 ? Bytes(block.begin() + 6, block.end()) : Bytes();
    }

    int page_ = 0;
    static inline Started* s_ = nullptr;
};

TEST_F(ShapesClipboardTest, ACopyWritesTheHeadThenTheSelectedRecords)
{
    CInkStroke* stroke = AddStroke(100, 200, 300);
    AddStroke(100, 200, 400); // not selected, not copied
    stroke->m_bSelected = 1;
    CopySelectionToClipboard();
    Bytes block = ReadClipboardBytes(GetShapesClipboardFormat());
    ASSERT_GE(block.size(), 6u + PAGE_RECORD_SIZE);
    EXPECT_EQ(0, S16At(block, 0)) << "one object has no origin";
    EXPECT_EQ(0, S16At(block, 2));
    EXPECT_EQ(2, S16At(block, 4)) << "a lone stroke counts two";
    PageRecord r;
    memcpy(r.bytes, block.data() + 6, PAGE_RECORD_SIZE);
    EXPECT_EQ(TagInkStroke, r.GetTag());
    EXPECT_EQ(6u + PAGE_RECORD_SIZE + r.GetU32(INK_REC_PAYLOAD_SIZE), block.size()) << "one record and no more";

    // Two figures: their box's top-left as the origin.
    Board().DeselectAll(page_);
    CCanvasFigure* a = AddFigure({120, 80, 220, 180});
    CCanvasFigure* b = AddFigure({300, 250, 400, 300});
    a->SetSelected(1);
    b->SetSelected(1);
    RECT box;
    HitTestObjects(Board(), page_, NULL, &box, false, true, 0, 0);
    CopySelectionToClipboard();
    block = ReadClipboardBytes(GetShapesClipboardFormat());
    ASSERT_EQ(6u + 2 * PAGE_RECORD_SIZE, block.size());
    EXPECT_EQ(box.left, S16At(block, 0));
    EXPECT_EQ(box.top, S16At(block, 2));
    EXPECT_NEAR(120, box.left, 2);
    EXPECT_EQ(2, S16At(block, 4));

    // Nothing selected: the clipboard keeps what it had.
    Board().DeselectAll(page_);
    CopySelectionToClipboard();
    EXPECT_EQ(block, ReadClipboardBytes(GetShapesClipboardFormat()));
}

TEST_F(ShapesClipboardTest, TwoPastesLandBesideTheOriginalWithAFreshGroup)
{
    CCanvasFigure* original = AddFigure({100, 100, 200, 150});
    CInkStroke* s1 = AddStroke(100, 200, 300);
    CInkStroke* s2 = AddStroke(100, 200, 320);
    s1->m_nGroupId = s2->m_nGroupId = 7;
    original->SetSelected(1);
    s1->m_bSelected = s2->m_bSelected = 1;
    CopySelectionToClipboard();
    Board().DeselectAll(page_);

    EXPECT_EQ(1, Paste(0));
    EXPECT_EQ(1, Paste(0));
    ASSERT_EQ(3, Figures());
    ASSERT_EQ(6, Strokes());
    const RECT beside = {150, 150, 250, 200};
    for (int n = 1; n <= 2; ++n)
        EXPECT_TRUE(SameRect(beside, RectOf(Board().m_pFigures->GetFigure(page_, n)))) << "paste " << n;
    EXPECT_TRUE(SameRect(RECT{100, 100, 200, 150}, RectOf(original)));
    for (int n = 2; n < 6; ++n)
    {
        CInkStroke* copy = Board().m_pInk->GetStroke(page_, n);
        EXPECT_EQ(5000, copy->m_dOffsetX) << "50 px in hundredths";
        EXPECT_EQ(5000, copy->m_dOffsetY);
        EXPECT_NE(7, copy->m_nGroupId) << "a pasted group never joins its original";
        EXPECT_NE(0, copy->m_nGroupId);
    }
    EXPECT_EQ(Board().m_pInk->GetStroke(page_, 2)->m_nGroupId, Board().m_pInk->GetStroke(page_, 3)->m_nGroupId);
    EXPECT_NE(Board().m_pInk->GetStroke(page_, 2)->m_nGroupId, Board().m_pInk->GetStroke(page_, 4)->m_nGroupId);
    EXPECT_EQ(0, Board().GetSelectedCount(page_)) << "nothing stays selected";
}

TEST_F(ShapesClipboardTest, DuplicatePutsACopyBesideTheSelection)
{
    AddFigure({100, 100, 200, 150})->SetSelected(1);
    DuplicateSelection();
    ASSERT_EQ(2, Figures());
    EXPECT_TRUE(SameRect(RECT{150, 150, 250, 200}, RectOf(Board().m_pFigures->GetFigure(page_, 1))));
    EXPECT_EQ(6u + PAGE_RECORD_SIZE, ReadClipboardBytes(GetShapesClipboardFormat()).size())
        << "the copy stays on the clipboard";
}

TEST_F(ShapesClipboardTest, OffsetsThatWouldLeaveTheBoardAreNegated)
{
    int w = 0, h = 0;
    Roles::Board().GetBoardSize(w, h);
    struct Case
    {
        const char* name;
        RECT rect;
        int dx, dy, wantX, wantY;
    } cases[] = {
        {"past right and bottom", {w - 100, h - 80, w - 20, h - 10}, 50, 50, -50, -50},
        {"inside", {300, 300, 400, 400}, 50, 50, 50, 50},
        {"past left and top", {10, 20, 100, 100}, -50, -50, 50, 50},
    };
    for (const Case& c : cases)
    {
        Board().ClearAll();
        CCanvasFigure* f = AddFigure(c.rect);
        f->SetSelected(1);
        CopySelectionToClipboard();
        ASSERT_TRUE(PasteSelectionFromClipboard(c.dx, c.dy, 0, 0)) << c.name;
        ASSERT_EQ(2, Figures()) << c.name;
        const RECT want = {c.rect.left + c.wantX, c.rect.top + c.wantY, c.rect.right + c.wantX,
                           c.rect.bottom + c.wantY};
        EXPECT_TRUE(SameRect(want, RectOf(Board().m_pFigures->GetFigure(page_, 1)))) << c.name;
    }
}

TEST_F(ShapesClipboardTest, ABlockWithoutHeadKeepsItsPlaceAndStaysSelected)
{
    Bytes records = StrokeRecords();
    ASSERT_FALSE(records.empty());
    // The sticky-note program ends its block with the memo's empty open
    // stroke: an ink record of no points and a 16-byte payload.
    PageRecord open;
    open.SetTag(TagInkStroke);
    open.SetU32(INK_REC_PAYLOAD_SIZE, 16);
    records.insert(records.end(), open.bytes, open.bytes + PAGE_RECORD_SIZE);
    records.resize(records.size() + 16, 0);
    // An earlier paste leaves its running offset behind.
    CCanvasFigure* other = AddFigure({500, 500, 600, 600});
    other->SetSelected(1);
    CopySelectionToClipboard();
    ASSERT_EQ(1, Paste(0));
    ASSERT_EQ(2, Figures());
    other->SetSelected(1);

    PutOnClipboard(GetShapesClipboardFormat(), records);
    SendMessageA(ghAnnWnd, WM_ANN_NOTE_PASTE, 0, 0);
    ASSERT_EQ(1, Strokes());
    CInkStroke* pasted = Board().m_pInk->GetStroke(page_, 0);
    EXPECT_EQ(0, pasted->m_dOffsetX) << "where the sticky note wrote it";
    EXPECT_EQ(0, pasted->m_dOffsetY);
    EXPECT_TRUE(pasted->m_bSelected);
    EXPECT_FALSE(other->m_bSelected) << "everything else deselected first";
    EXPECT_EQ(2, Figures());
}

TEST_F(ShapesClipboardTest, APlainPictureArrivesThroughAWorkPng)
{
    // An empty clipboard changes nothing.
    EXPECT_EQ(1, Paste(0));
    EXPECT_EQ(0, Pictures() + Figures() + Strokes());

    const int w = 8, h = 6, stride = (w * 3 + 3) & ~3;
    Bytes dib(40 + stride * h, 0x80);
    BITMAPINFOHEADER head = {};
    head.biSize = 40;
    head.biWidth = w;
    head.biHeight = h;
    head.biPlanes = 1;
    head.biBitCount = 24;
    memcpy(dib.data(), &head, sizeof head);
    PutOnClipboard(CF_DIB, dib);
    EXPECT_EQ(1, Paste(0));
    ASSERT_EQ(1, Pictures());
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((s_->work.Slashed() + "*.PNG").c_str(), &found);
    ASSERT_NE(INVALID_HANDLE_VALUE, search) << "the picture went through a work PNG";
    FindClose(search);
}

TEST_F(ShapesClipboardTest, ABusyClipboardIsGivenUpAfterItsRetries)
{
    AddFigure({100, 100, 200, 200})->SetSelected(1);
    CopySelectionToClipboard();
    Board().DeselectAll(page_);

    HANDLE opened = CreateEventA(NULL, TRUE, FALSE, NULL);
    HANDLE release = CreateEventA(NULL, TRUE, FALSE, NULL);
    std::thread holder([&] {
        // Another program's window keeps the clipboard open.
        HWND other = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
        const BOOL held = OpenClipboard(other);
        SetEvent(opened);
        WaitForSingleObject(release, 120000);
        if (held)
            CloseClipboard();
        DestroyWindow(other);
    });
    WaitForSingleObject(opened, 120000);
    EXPECT_EQ(0, Paste(0)) << "the paste gave up";
    EXPECT_EQ(1, Figures());
    SetEvent(release);
    holder.join();
    CloseHandle(opened);
    CloseHandle(release);

    EXPECT_EQ(1, Paste(0)) << "free again, the same paste goes through";
    EXPECT_EQ(2, Figures());
}

TEST_F(ShapesClipboardTest, BlocksThatLieAboutTheirContentsAreRefusedWhole)
{
    const Bytes good = StrokeRecords();
    ASSERT_GT(good.size(), static_cast<size_t>(PAGE_RECORD_SIZE));
    const uint32_t payload = good[INK_REC_PAYLOAD_SIZE] | (good[INK_REC_PAYLOAD_SIZE + 1] << 8) |
                             (good[INK_REC_PAYLOAD_SIZE + 2] << 16) | (good[INK_REC_PAYLOAD_SIZE + 3] << 24);
    auto withU32 = [](Bytes b, size_t at, uint32_t v) {
        memcpy(&b[at], &v, 4);
        return b;
    };
    // A record of the given kind whose payload is smaller than a field says.
    auto figure = [](uint16_t tag, int field, int value, bool wide) {
        PageRecord r;
        r.SetTag(tag);
        r.SetU32(40, 8);
        if (wide)
            r.SetS32(field, value);
        else
            r.SetS16(field, static_cast<int16_t>(value));
        Bytes b(r.bytes, r.bytes + PAGE_RECORD_SIZE);
        b.resize(b.size() + 8, 'a');
        return b;
    };
    PageRecord picture;
    picture.SetTag(TagPicture);
    picture.SetU32(PictureRecContentLength, 64);
    picture.SetU32(PictureRecPayloadLength, 32);
    Bytes pictureBlock(picture.bytes, picture.bytes + PAGE_RECORD_SIZE);
    pictureBlock.resize(pictureBlock.size() + 32, 0);
    Bytes unknown = good;
    unknown[0] = 0xFF;
    unknown[1] = 0x77;

    struct Case
    {
        const char* name;
        Bytes records;
    } cases[] = {
        {"shorter than a record", Bytes(good.begin(), good.begin() + 60)},
        {"payload past the end", withU32(good, INK_REC_PAYLOAD_SIZE, payload + 4096)},
        {"points past the payload", withU32(good, INK_REC_POINT_BYTES, payload + INK_POINT_RECORD_SIZE)},
        {"unknown record kind", unknown},
        {"text longer than its payload", figure(FigureText, FIG_TEXT_LENGTH, 200, true)},
        {"path words past the payload", figure(FigurePath, FIG_PATH_WORD_COUNT, 100, false)},
        {"picture longer than its payload", pictureBlock},
        {"a good record, then a lying one",
         [&] {
             Bytes b = good;
             Bytes bad = withU32(good, INK_REC_PAYLOAD_SIZE, payload + 4096);
             b.insert(b.end(), bad.begin(), bad.end());
             return b;
         }()},
    };
    for (const Case& c : cases)
    {
        size_t length = 0;
        const char* reason = nullptr;
        GuardedBytes guarded(c.records);
        EXPECT_FALSE(CheckShapesRecords(guarded.data(), c.records.size(), length, reason)) << c.name;
        EXPECT_NE(nullptr, reason) << c.name;

        // Neither paste takes any of it, and each leaves a line in the log.
        PutOnClipboard(GetShapesClipboardFormat(), c.records);
        DeleteFileA(gstrErrorLogPath);
        Paste(kPasteCodeHeadless);
        Bytes headed(6, 0);
        headed[4] = 2;
        headed.insert(headed.end(), c.records.begin(), c.records.end());
        PutOnClipboard(GetShapesClipboardFormat(), headed);
        Paste(0);
        EXPECT_EQ(0, Strokes() + Figures() + Pictures()) << c.name;
        EXPECT_NE(std::string::npos, TempFolder::ReadFile(gstrErrorLogPath).find("ShapesClipboard")) << c.name;
    }

    // A good block read up to the last byte it has, and no further.
    GuardedBytes guarded(good);
    size_t length = 0;
    const char* reason = nullptr;
    ASSERT_TRUE(CheckShapesRecords(guarded.data(), good.size(), length, reason));
    EXPECT_EQ(good.size(), length);
    EXPECT_TRUE(Board().LoadSelectionPage(page_, "", guarded.data(), length, 1, 0));
    EXPECT_EQ(1, Strokes());
    Bytes negative(6, 0);
    negative[4] = 0xFF;
    negative[5] = 0xFF;
    negative.insert(negative.end(), good.begin(), good.end());
    PutOnClipboard(GetShapesClipboardFormat(), negative);
    EXPECT_FALSE(PasteSelectionFromClipboard(50, 50, 0, 0)) << "a negative object count";
}

TEST_F(ShapesClipboardTest, ABlockLargerThanTheLimitIsRefusedWholeBySize)
{
    // Sound records, as many as go past the limit: the size alone refuses it.
    const Bytes stroke = StrokeRecords();
    ASSERT_FALSE(stroke.empty());
    Bytes headed(6, 0);
    headed[4] = 2;
    while (headed.size() <= kLargestPastedBlock)
        headed.insert(headed.end(), stroke.begin(), stroke.end());
    const Bytes records(headed.begin() + 6, headed.end());
    for (int code : {0, kPasteCodeHeadless})
    {
        PutOnClipboard(GetShapesClipboardFormat(), code == 0 ? headed : records);
        DeleteFileA(gstrErrorLogPath);
        Paste(code);
        EXPECT_EQ(0, Strokes()) << code;
        EXPECT_NE(std::string::npos, TempFolder::ReadFile(gstrErrorLogPath).find("16 MB")) << code;
    }
    // The same records in a block of sane size are pasted.
    PutOnClipboard(GetShapesClipboardFormat(), Bytes(headed.begin(), headed.begin() + 6 + 4 * stroke.size()));
    Paste(0);
    EXPECT_EQ(4, Strokes());
}
