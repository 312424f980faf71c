// Picture files onto the current page: work file names, background
// replacement, turns, stamps and placing in a rectangle, each with its undo.
#include "DrawFixture.h"
#include "PictureFixture.h"
#include "PictureLoaders.h"

#include "MessageBoxDriver.h"

namespace {

const UndoRecord& LastUndo()
{
    return undoRing[PrevUndoIndex(undoWriteIndex)];
}

} // namespace

TEST_F(PictureTest, ALoadedBmpGetsTheFirstFreeWorkFileAndUndoTakesItBack)
{
    const std::string bmp = m_root + "photo.bmp";
    WriteBmp(bmp, 60, 40);
    WritePng(m_work + "VXT00001.PNG", 4, 4); // a name already taken

    ASSERT_TRUE(LoadImageFileToPage(bmp.c_str(), 0, 0, 0, 0, PlaceFitView, 0, 0, 0, 0, 0));
    CCanvasImage* p = Image(0);
    EXPECT_EQ(CString("VXT00002.PNG"), p->m_strWorkFileName);
    EXPECT_TRUE(Exists(m_work + "VXT00002.PNG"));
    EXPECT_TRUE(SameRect(RECT{0, 0, 60, 40}, p->m_rcRect)) << Str(p->m_rcRect);
    EXPECT_EQ(1, p->m_bSelected);
    EXPECT_EQ(213, LastUndo().opCode);
    EXPECT_EQ(0, LastUndo().value);

    UndoGroup();
    EXPECT_TRUE(Images().IsEmpty(1));
    RedoGroup();
    EXPECT_FALSE(Images().IsEmpty(1));
    EXPECT_EQ(0, p->m_bSelected) << "brought back not selected";
}

TEST_F(PictureTest, ABackgroundReplacesTheOldOneAndUndoSwapsThemBack)
{
    WritePng(m_root + "a.png", 100, 50);
    WritePng(m_root + "b.png", 80, 40, 0x00FF00);
    ASSERT_TRUE(LoadImageFileToPage((m_root + "a.png").c_str(), -1, 0, 0, 0, PlaceFitView, 0, 0, 0, 0, 0));
    EXPECT_TRUE(SameRect(RECT{350, 275, 450, 325}, Image(0)->m_rcRect)) << "centred in the board window";
    const int stamp = gnEraseStamp;
    ASSERT_TRUE(LoadImageFileToPage((m_root + "b.png").c_str(), -1, 0, 0, 0, PlaceFitView, 0, 0, 0, 0, 0));
    EXPECT_EQ(0, Image(0)->m_bExists);
    EXPECT_EQ(stamp, Image(0)->m_nRemoveStamp);
    EXPECT_EQ(stamp + 1, gnEraseStamp) << "the removal used the stamp and moved it on";
    EXPECT_EQ(225, LastUndo().opCode);
    EXPECT_EQ(1, LastUndo().value);
    EXPECT_EQ(0, LastUndo().rect1.left);

    UndoGroup();
    EXPECT_EQ(1, Image(0)->m_bExists);
    EXPECT_EQ(0, Image(1)->m_bExists);
    RedoGroup();
    EXPECT_EQ(0, Image(0)->m_bExists);
    EXPECT_EQ(1, Image(1)->m_bExists);
    EXPECT_EQ(0, Image(1)->m_bSelected);
}

TEST_F(PictureTest, TurnedPicturesKeepOrCarryTheirTurn)
{
    WritePng(m_root + "turn.png", 40, 20);
    ASSERT_TRUE(LoadImageFileToPage((m_root + "turn.png").c_str(), 0, 90, 0, 0, PlaceFitView, 0, 0, 0, 0, 0));
    CCanvasImage* png = Image(0);
    EXPECT_EQ(90, png->m_nPendingRotation) << "a file kept in its own encoding is turned when read again";
    EXPECT_EQ(ReadFileBytes(m_root + "turn.png"), ReadFileBytes(m_work + "VXT00001.PNG")) << "copied unchanged";
    EXPECT_TRUE(SameRect(RECT{0, 0, 20, 40}, png->m_rcRect)) << Str(png->m_rcRect);

    WriteBmp(m_root + "turn.bmp", 60, 40);
    ASSERT_TRUE(LoadImageFileToPage((m_root + "turn.bmp").c_str(), 0, 90, 0, 0, PlaceFitView, 0, 0, 0, 0, 0));
    CCanvasImage* bmp = Image(1);
    EXPECT_EQ(0, bmp->m_nPendingRotation) << "re-encoded bits carry the turn";
    EXPECT_EQ(CString("VXT00002.PNG"), bmp->m_strWorkFileName);
    EXPECT_TRUE(SameRect(RECT{0, 0, 40, 60}, bmp->m_rcRect)) << Str(bmp->m_rcRect);
}

TEST_F(PictureTest, StampsAndPastedFilesLandWhereAsked)
{
    WritePng(m_root + "stamp.png", 40, 20);
    ASSERT_TRUE(LoadImageFileAsStamp((m_root + "stamp.png").c_str(), 100, 100));
    EXPECT_TRUE(SameRect(RECT{80, 90, 120, 110}, Image(0)->m_rcRect));
    EXPECT_EQ(static_cast<DWORD>(SRCAND), Image(0)->m_dwRop);

    // A pasted picture already saved in the work folder is used in place.
    WritePng(m_work + "VXT00007.PNG", 30, 30);
    ASSERT_TRUE(LoadImageFileToPage((m_work + "VXT00007.PNG").c_str(), 0, 0, 0, 0, PlaceCascaded, 0, 0, 0, 0, 0));
    EXPECT_EQ(CString("VXT00007.PNG"), Image(1)->m_strWorkFileName);
    EXPECT_FALSE(Exists(m_work + "VXT00002.PNG")) << "no second copy";
}

TEST_F(PictureTest, APictureFileAtARectangleIsFittedAndDrawnAtOnce)
{
    const struct
    {
        int w, h;
        RECT given;
        int keep;
        RECT expected;
    } cases[] = {
        {40, 20, {10, 10, 210, 110}, 0, {10, 10, 50, 30}}, // smaller: natural size at the corner
        {400, 100, {0, 0, 200, 200}, 0, {0, 0, 200, 50}},  // larger: its proportions in the rectangle
        {40, 20, {10, 10, 10, 110}, 0, {10, 10, 50, 30}},  // no width: natural size
        {400, 100, {5, 5, 105, 105}, 1, {5, 5, 105, 105}}, // kept as given
    };
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(n);
        const std::string path = m_root + "at" + std::to_string(n) + ".bmp";
        WriteBmp(path, c.w, c.h, 0xFF0000);
        ASSERT_TRUE(
            AddPictureFileAtRect(path.c_str(), c.given.left, c.given.top, c.given.right, c.given.bottom, c.keep, 0));
        CCanvasImage* p = Image(n);
        EXPECT_TRUE(SameRect(c.expected, p->m_rcRect)) << Str(p->m_rcRect);
        EXPECT_EQ(0, p->m_bSelected);
        EXPECT_FALSE(p->m_strWorkFileName.IsEmpty());
        EXPECT_TRUE(Exists(m_work + static_cast<const char*>(p->m_strWorkFileName)));
        EXPECT_EQ(213, LastUndo().opCode);
        EXPECT_EQ(n, LastUndo().value);
        ++n;
    }
    Surface surface(64, 64);
    Image(0)->Draw(surface.dc(), 0);
    EXPECT_EQ(RGB(255, 0, 0), surface.At(30, 20)) << "drawn from its own work file";
    EXPECT_EQ(RGB(255, 255, 255), surface.At(60, 40));
}

TEST_F(PictureTest, AnUnreadableFileAddsNothingAndSaysNothing)
{
    MessageBoxDriver boxes;
    HANDLE h = CreateFileA((m_root + "junk.png").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, "not a picture", 13, &written, nullptr);
    CloseHandle(h);
    EXPECT_FALSE(LoadImageFileToPage((m_root + "junk.png").c_str(), 0, 0, 0, 0, PlaceFitView, 0, 0, 0, 0, 0));
    EXPECT_FALSE(AddPictureFileAtRect((m_root + "junk.png").c_str(), 0, 0, 10, 10, 0, 0));
    EXPECT_FALSE(LoadImageFileToPage((m_root + "missing.png").c_str(), 0, 0, 0, 0, PlaceFitView, 0, 0, 0, 0, 0));
    EXPECT_TRUE(Images().IsEmpty(1));
    EXPECT_TRUE(boxes.Texts().empty());
}
