// Undo and redo of figure and picture edits on the main board with nothing but
// the program's own wiring: the board's pages made as at start-up, no role
// registered, pictures added through the program's own loader.
#include "CanvasFigurePage.h"
#include "CanvasImagePage.h"
#include "FigureRecords.h"
#include "HeldValues.h"
#include "ImagingSession.h"
#include "InkFixture.h"
#include "PictureCache.h"
#include "PictureFixture.h"
#include "PictureLoaders.h"
#include "TempFolder.h"
#include "UndoHistory.h"
#include "WorkFolders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class BoardUndoTest : public InkTest
{
protected:
    static void SetUpTestSuite() { ImagingSession::Start(); }
    static void TearDownTestSuite() { ImagingSession::Stop(); }

    void SetUp() override
    {
        InkTest::SetUp();
        held_.Hold(gstrWorkFolder, m_work.c_str());
        ClearPictureCache();
        gpPageDataManager = new CPageDataManager();
        ResetUndoHistory();
    }
    void TearDown() override
    {
        ResetUndoHistory();
        delete gpPageDataManager;
        gpPageDataManager = nullptr;
        ClearPictureCache();
        InkTest::TearDown();
    }

    TempFolder m_tmp;
    std::string m_work = m_tmp.Slashed();
    HeldValues held_;
};

RECT FigureRect(const CCanvasFigure* f)
{
    const PageRecord& r = f->GetRecord();
    return RECT{r.GetS16(FIG_RECT_LEFT), r.GetS16(FIG_RECT_TOP), r.GetS16(FIG_RECT_RIGHT), r.GetS16(FIG_RECT_BOTTOM)};
}

bool Same(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != 0;
}

TEST_F(BoardUndoTest, FigureEditAndPictureMoveAreUndoneAndRedone)
{
    CPageDataManager& board = *gpPageDataManager;
    const int page = GetPageNumber();

    // A rectangle drawn with the figure tool, with its undo step.
    const PageRecord record = RectRecord(FigureRectangle, 10, 20, 110, 70, 2, 0);
    const int figure = board.m_pFigures->AddFigure(page, record, FigureApplyArgs{});
    ASSERT_GE(figure, 0);
    RecordUndo(220, "図形追加", figure, RECT{-1, 0, 0, 0});

    // A picture loaded onto the page: the loader records its own step.
    const std::string bmp = m_work + "source.bmp";
    PictureTest::WriteBmp(bmp, 40, 30);
    ASSERT_TRUE(AddPictureFileAtRect(bmp.c_str(), 200, 100, 240, 130, 1, 0));
    const int picture = 0; // the page's first picture
    CCanvasImage* image = board.m_pImages->GetImage(page, picture);
    ASSERT_NE(nullptr, image);
    const RECT placed = image->m_rcRect;

    // The rectangle made larger, then the picture moved, each with its step
    // (the state after, the state before).
    const int grown[4] = {10, 20, 210, 170};
    const int sizes[4] = {-1, -1, -1, 4};
    board.m_pFigures->SetFigureGeometry(page, figure, grown, sizes);
    RecordUndoRects(211, "図形", figure, RECT{10, 20, 210, 170}, RECT{10, 20, 110, 70}, RECT{-1, -1, -1, 4},
                    RECT{-1, -1, -1, 2});
    const RECT moved = {300, 250, 340, 280};
    const RECT values = {image->m_nAngle, image->m_nUnrotatedWidth, image->m_nUnrotatedHeight, 0};
    image->SetGeometry(moved, values);
    RecordUndoRects(210, "画像", picture, moved, placed, values, values);
    ASSERT_TRUE(Same(moved, image->m_rcRect));

    UndoGroup();
    EXPECT_TRUE(Same(placed, image->m_rcRect)) << "the picture is back where it was";
    UndoGroup();
    CCanvasFigure* f = board.m_pFigures->GetFigure(page, figure);
    EXPECT_TRUE(Same(RECT{10, 20, 110, 70}, FigureRect(f))) << "the rectangle has its old size";
    EXPECT_EQ(2, f->GetRecord().GetS16(FIG_RECT_WIDTH));
    UndoGroup();
    EXPECT_TRUE(board.IsPageEmpty(page, 2)) << "the picture is taken off";
    UndoGroup();
    EXPECT_TRUE(board.IsPageEmpty(page, 3)) << "the rectangle is taken off";

    for (int i = 0; i < 4; ++i)
        RedoGroup();
    EXPECT_FALSE(board.IsPageEmpty(page, 3));
    EXPECT_TRUE(Same(RECT{10, 20, 210, 170}, FigureRect(f)));
    EXPECT_FALSE(board.IsPageEmpty(page, 2));
    EXPECT_TRUE(Same(moved, image->m_rcRect));
}

} // namespace
