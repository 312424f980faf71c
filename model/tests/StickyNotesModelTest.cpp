// Sticky notes in the page model: the member operations over a note's
// strokes, pictures and figures, the note figure's own operations, and the
// page's extents, on a page with two notes and ink of the board itself.
#include "FigureRecord.h"
#include "InkFixture.h"
#include "PageRecord.h"
#include "RoleFakes.h"

#include <gtest/gtest.h>

namespace {

struct StickyBoard : NullBoardWindow
{
    bool selectModeOn = true;
    bool TakesPartInGroup(uint16_t) override { return selectModeOn; }
};

} // namespace

class StickyNotesModelTest : public InkTest
{
protected:
    void SetUp() override
    {
        InkTest::SetUp();
        gpPageDataManager = new CPageDataManager();
        page_ = GetPageNumber();
        // Note 3 with two strokes and a picture, note 5 with one stroke, one
        // stroke of the board.
        note3_ = Note(100, 100, 3);
        note5_ = Note(300, 100, 5);
        ink3a_ = Stroke(110, 3);
        ink3b_ = Stroke(130, 3);
        ink5_ = Stroke(310, 5);
        loose_ = Stroke(500, 0);
        picture3_ = Picture(120, 150, 3);
        Board().DeselectAll(page_);
    }
    void TearDown() override
    {
        delete gpPageDataManager;
        gpPageDataManager = nullptr;
        InkTest::TearDown();
    }

    CPageDataManager& Board() { return *gpPageDataManager; }

    CInkStroke* Stroke(int x, int id)
    {
        Draw(*Board().m_pInk, page_, Line(4, x, 120, 5));
        CInkStroke* s = Board().m_pInk->GetStroke(page_, Board().m_pInk->GetCount(page_) - 1);
        s->m_nStickyId = id;
        return s;
    }
    CCanvasFigure* Note(int x, int y, int id)
    {
        PageRecord r;
        r.SetTag(FigureTextBox);
        r.SetS16(FIG_TEXT_LEFT, x);
        r.SetS16(FIG_TEXT_TOP, y);
        r.SetS16(FIG_TEXT_RIGHT, x + 80);
        r.SetS16(FIG_TEXT_BOTTOM, y + 60);
        r.SetS16(FIG_TEXT_FONT_HEIGHT, 12);
        r.SetS16(FIG_TEXT_STICKY_INK_GROUP, id);
        r.SetU8(FIG_TEXT_STICKY_STATE, 2);
        r.SetS32(FIG_TEXT_PAYLOAD_LENGTH, 2);
        FigureApplyArgs args;
        args.fromFile = true;
        args.payload = " ";
        args.payloadSize = 2;
        const int n = Board().m_pFigures->AddFigure(page_, r, args);
        return Board().m_pFigures->GetFigure(page_, n);
    }
    CCanvasImage* Picture(int x, int y, int id)
    {
        HGLOBAL dib = GlobalAlloc(GHND, 40 + 4 * 4 * 4);
        auto* info = static_cast<BITMAPINFOHEADER*>(GlobalLock(dib));
        info->biSize = 40;
        info->biWidth = info->biHeight = 4;
        info->biPlanes = 1;
        info->biBitCount = 32;
        GlobalUnlock(dib);
        PictureSetup a;
        a.pictureData = dib;
        a.left = x;
        a.top = y;
        a.right = x + 20;
        a.bottom = y + 20;
        a.placement = PlaceGivenRect;
        const int n = Board().m_pImages->AddImage(page_, a);
        GlobalFree(dib);
        CCanvasImage* p = Board().m_pImages->GetImage(page_, n);
        p->m_nStickyId = id;
        return p;
    }
    static bool Shown(const CInkStroke* s) { return s->GetPoints()[0].erased == 0; }

    int page_ = 0;
    CCanvasFigure *note3_ = nullptr, *note5_ = nullptr;
    CInkStroke *ink3a_ = nullptr, *ink3b_ = nullptr, *ink5_ = nullptr, *loose_ = nullptr;
    CCanvasImage* picture3_ = nullptr;
    Registered<StickyBoard> board_;
};

TEST_F(StickyNotesModelTest, MemberOperationsTakeOnlyTheNotesObjects)
{
    EXPECT_EQ(6, Board().StickyMembersOp(page_, 1, 0)) << "the next free id";

    EXPECT_EQ(3, Board().StickyMembersOp(page_, 2, 3)) << "two strokes and a picture";
    EXPECT_TRUE(ink3a_->m_bSelected && ink3b_->m_bSelected && picture3_->m_bSelected);
    EXPECT_FALSE(ink5_->m_bSelected || loose_->m_bSelected || note3_->m_bSelected);
    EXPECT_EQ(1, Board().StickyMembersOp(page_, 2, 5));
    loose_->m_bSelected = 1;
    EXPECT_EQ(4, Board().StickyMembersOp(page_, 4, 0)) << "every member of any note";
    EXPECT_FALSE(ink3a_->m_bSelected || ink5_->m_bSelected || picture3_->m_bSelected);
    EXPECT_TRUE(loose_->m_bSelected) << "the board's own ink stays";

    EXPECT_EQ(3, Board().StickyMembersOp(page_, 6, 3));
    EXPECT_FALSE(Shown(ink3a_) || Shown(ink3b_));
    EXPECT_EQ(0, picture3_->m_bExists);
    EXPECT_TRUE(Shown(ink5_));
    EXPECT_EQ(0, Board().StickyMembersOp(page_, 3, 3)) << "removed members no longer count";
    EXPECT_EQ(3, Board().StickyMembersOp(page_, 5, 3));
    EXPECT_TRUE(Shown(ink3a_) && Shown(ink3b_));
    EXPECT_EQ(1, picture3_->m_bExists);

    ink3a_->m_dOffsetX = 1200;
    ink3a_->m_dOffsetY = 3400;
    ink3a_->m_dScaleX = 50;
    EXPECT_EQ(1200, Board().StickyMembersOp(page_, 10, 3)) << "the first stroke's origin";
    EXPECT_EQ(3400, Board().StickyMembersOp(page_, 11, 3));
    EXPECT_EQ(2, Board().StickyMembersOp(page_, 7, 3));
    EXPECT_EQ(0, ink3a_->m_dOffsetX);
    EXPECT_EQ(100, ink3a_->m_dScaleX);

    board_.selectModeOn = false;
    EXPECT_EQ(0, Board().StickyMembersOp(page_, 1, 0));
    EXPECT_EQ(0, Board().StickyMembersOp(page_, 2, 3));
    EXPECT_FALSE(ink3a_->m_bSelected) << "nothing happens while SelectMode is 0";
}

TEST_F(StickyNotesModelTest, NoteOperationsReadAndSizeTheShownNote)
{
    CCanvasFigurePage& figures = *Board().m_pFigures;
    EXPECT_EQ(300, figures.StickyNoteOp(page_, 1, 5, 0));
    EXPECT_EQ(100, figures.StickyNoteOp(page_, 2, 5, 0));
    figures.StickyNoteOp(page_, 3, 5, 150);
    figures.StickyNoteOp(page_, 4, 5, 90);
    EXPECT_EQ(450, note5_->GetRecord().GetS16(FIG_TEXT_RIGHT));
    EXPECT_EQ(190, note5_->GetRecord().GetS16(FIG_TEXT_BOTTOM));
    EXPECT_EQ(450, note5_->m_nBounds[2]) << "the figure's bounds follow its record";
    EXPECT_EQ(0, figures.StickyNoteOp(page_, 7, 0, 0)) << "no note selected";
    figures.StickyNoteOp(page_, 5, 5, 0);
    EXPECT_TRUE(note5_->m_bSelected);
    EXPECT_EQ(5, figures.StickyNoteOp(page_, 7, 0, 0));

    // Members follow their notes' selection.
    ink3a_->m_bSelected = 1;
    EXPECT_EQ(5, figures.StickyNoteOp(page_, 6, 0, 0));
    EXPECT_TRUE(ink5_->m_bSelected);
    EXPECT_FALSE(ink3a_->m_bSelected) << "the unselected note's members leave the selection";

    // A note that is no longer shown (state 3) is no note to these operations.
    figures.RemoveFigure(page_, figures.GetPageList(page_)->GetPosition(note3_));
    EXPECT_EQ(0, figures.StickyNoteOp(page_, 1, 3, 0));
    EXPECT_EQ(6, Board().StickyMembersOp(page_, 1, 0)) << "its id stays taken";
}

TEST_F(StickyNotesModelTest, PageExtentsCoverEveryKindOrTheSelection)
{
    int l = 32767, t = 32767, r = -32768, b = -32768;
    ASSERT_TRUE(Board().GetPageExtents(page_, l, t, r, b, 0, 0, 0));
    EXPECT_EQ(100, l);
    EXPECT_EQ(100, t);
    EXPECT_EQ(515, r) << "the board's stroke";
    EXPECT_EQ(170, b) << "the picture";

    Board().StickyMembersOp(page_, 2, 5);
    l = t = 32767;
    r = b = -32768;
    ASSERT_TRUE(Board().GetPageExtents(page_, l, t, r, b, 1, 0, 0));
    EXPECT_EQ(310, l);
    EXPECT_EQ(325, r);
    EXPECT_EQ(120, t);

    Board().DeselectAll(page_);
    l = t = 32767;
    r = b = -32768;
    EXPECT_FALSE(Board().GetPageExtents(page_, l, t, r, b, 1, 0, 0));
    EXPECT_EQ(32767, l) << "untouched without extents";
}
