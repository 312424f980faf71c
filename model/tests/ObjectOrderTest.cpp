// The shared z sequence of a page's strokes, pictures and figures, the lock
// flags, and object groups with their undo steps, on the main board's pages.
#include "Clock.h"
#include "FigureRecord.h"
#include "InkFixture.h"
#include "PageRecord.h"
#include "RoleFakes.h"
#include "UndoHistory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The board as far as these rules ask it: the selection count of the page,
// whether grouping is on, and the undo of group changes.
struct GroupBoard : NullBoardWindow
{
    bool grouping = true;
    int redraws = 0;
    int CountSelectedObjects(int page, int) override { return gpPageDataManager->GetSelectedCount(page); }
    bool TakesPartInGroup(uint16_t) override { return grouping; }
    int ApplySavedObjectStates(int page, int which, int count) override
    {
        return gpPageDataManager->ApplySavedObjectStates(page, which, count);
    }
    void RedrawBoard(int) override { ++redraws; }
};

class ObjectOrderTest : public InkTest
{
protected:
    void SetUp() override
    {
        InkTest::SetUp();
        gpPageDataManager = new CPageDataManager();
        ResetUndoHistory();
        page_ = GetPageNumber();
    }
    void TearDown() override
    {
        ClearFixedTickCount();
        ResetUndoHistory();
        delete gpPageDataManager;
        gpPageDataManager = nullptr;
        InkTest::TearDown();
    }

    CPageDataManager& Board() { return *gpPageDataManager; }

    CInkStroke* Stroke(int z, int x = 10, int y = 10)
    {
        Draw(*Board().m_pInk, page_, Line(3, x, y, 10));
        CInkStroke* s = Board().m_pInk->GetStroke(page_, Board().m_pInk->GetCount(page_) - 1);
        s->m_nZIndex = z;
        return s;
    }
    CCanvasFigure* Figure(int z)
    {
        PageRecord r;
        r.SetTag(FigureRectangle);
        r.SetS16(FIG_RECT_LEFT, 10);
        r.SetS16(FIG_RECT_TOP, 10);
        r.SetS16(FIG_RECT_RIGHT, 60);
        r.SetS16(FIG_RECT_BOTTOM, 60);
        r.SetS16(FIG_RECT_WIDTH, 1);
        const int n = Board().m_pFigures->AddFigure(page_, r, FigureApplyArgs{});
        CCanvasFigure* f = Board().m_pFigures->GetFigure(page_, n);
        f->SetSelected(0);
        f->m_nZOrder = z;
        return f;
    }
    CCanvasImage* Picture()
    {
        HGLOBAL dib = GlobalAlloc(GHND, 40 + 4 * 4 * 4);
        auto* info = static_cast<BITMAPINFOHEADER*>(GlobalLock(dib));
        info->biSize = 40;
        info->biWidth = 4;
        info->biHeight = 4;
        info->biPlanes = 1;
        info->biBitCount = 32;
        GlobalUnlock(dib);
        PictureSetup a;
        a.pictureData = dib;
        a.right = a.bottom = 4;
        a.placement = PlaceGivenRect;
        const int n = Board().m_pImages->AddImage(page_, a);
        GlobalFree(dib);
        return Board().m_pImages->GetImage(page_, n);
    }

    int page_ = 0;
    Registered<GroupBoard> board_;
};

// ---------------------------------------------------------------------------
// z order

TEST_F(ObjectOrderTest, FrontAndBackMoveTheSelectionAndAreUndone)
{
    CInkStroke* a = Stroke(1);
    CInkStroke* b = Stroke(2);
    CInkStroke* c = Stroke(3);

    a->m_bSelected = 1;
    Board().ChangeZOrder(page_, 1);
    EXPECT_EQ(4, a->m_nZIndex);
    EXPECT_EQ(2, b->m_nZIndex);

    Board().DeselectAll(page_);
    c->m_bSelected = 1;
    Board().ChangeZOrder(page_, 2);
    EXPECT_EQ(-1, c->m_nZIndex) << "below min(lowest, 0)";
    Board().ChangeZOrder(page_, 2);
    EXPECT_EQ(-2, c->m_nZIndex) << "each time below the current lowest";

    UndoGroup();
    EXPECT_EQ(-1, c->m_nZIndex);
    UndoGroup();
    EXPECT_EQ(3, c->m_nZIndex);
    UndoGroup();
    EXPECT_EQ(1, a->m_nZIndex);
    RedoGroup();
    EXPECT_EQ(4, a->m_nZIndex);
}

TEST_F(ObjectOrderTest, OnlySelectedObjectsMoveWhenAnotherSharesTheirLevel)
{
    CInkStroke* unselected = Stroke(5);
    CInkStroke* selected = Stroke(5);
    CInkStroke* top = Stroke(9);
    selected->m_bSelected = 1;
    Board().ChangeZOrder(page_, 1);
    EXPECT_EQ(10, selected->m_nZIndex);
    EXPECT_EQ(5, unselected->m_nZIndex);
    EXPECT_EQ(9, top->m_nZIndex);

    Board().ChangeZOrder(page_, 2);
    EXPECT_EQ(-1, selected->m_nZIndex);
    EXPECT_EQ(5, unselected->m_nZIndex);
}

TEST_F(ObjectOrderTest, RenumberingOrdersEveryObjectWithoutUndo)
{
    CInkStroke* first = Stroke(7);
    CInkStroke* low = Stroke(-2);
    CInkStroke* second = Stroke(7);
    const int writeIndex = undoWriteIndex;

    Board().ChangeZOrder(page_, 3);
    EXPECT_EQ(1, low->m_nZIndex);
    EXPECT_EQ(2, first->m_nZIndex);
    EXPECT_EQ(3, second->m_nZIndex) << "one kind's equal levels are separated in list order";
    EXPECT_EQ(writeIndex, undoWriteIndex);
}

TEST_F(ObjectOrderTest, AStrokeAndAFigureSharingALevelKeepSharingIt)
{
    CInkStroke* stroke = Stroke(5);
    CCanvasFigure* figure = Figure(5);
    CInkStroke* below = Stroke(1);
    Board().ChangeZOrder(page_, 3);
    EXPECT_EQ(1, below->m_nZIndex);
    EXPECT_EQ(2, stroke->m_nZIndex);
    EXPECT_EQ(2, figure->m_nZOrder);
}

TEST_F(ObjectOrderTest, NothingSelectedOrAnEmptyPageChangesNothing)
{
    Board().ChangeZOrder(page_, 1);
    CInkStroke* a = Stroke(3);
    Board().ChangeZOrder(page_, 1);
    Board().ChangeZOrder(page_, 2);
    EXPECT_EQ(3, a->m_nZIndex);
    EXPECT_EQ(0, undoWriteIndex);
}

// ---------------------------------------------------------------------------
// Locks

TEST_F(ObjectOrderTest, LockingSeveralLeavesTheSelectionLockingOneKeepsIt)
{
    CCanvasFigure* f[3] = {Figure(1), Figure(2), Figure(3)};
    for (CCanvasFigure* x : f)
        x->SetSelected(1);
    EXPECT_TRUE(Board().LockObjects(page_, 0, -1, 1));
    for (CCanvasFigure* x : f)
    {
        EXPECT_EQ(1, x->m_bLocked);
        EXPECT_FALSE(x->m_bSelected);
    }

    Board().LockObjects(page_, 2, -1, 0);
    for (CCanvasFigure* x : f)
        EXPECT_EQ(0, x->m_bLocked) << "mode 2 reaches every object";

    f[1]->SetSelected(1);
    Board().LockObjects(page_, 0, -1, 1);
    EXPECT_EQ(1, f[1]->m_bLocked);
    EXPECT_EQ(0, f[0]->m_bLocked);
    EXPECT_TRUE(f[1]->m_bSelected);
    EXPECT_TRUE(Board().LockObjects(page_, 1, -1, 0));
}

TEST_F(ObjectOrderTest, LockQueryAsksTheStrokeWhenPictureAndFigureAreFree)
{
    CCanvasImage* picture = Picture();
    ASSERT_NE(nullptr, picture);
    CInkStroke* stroke = Stroke(1);
    picture->m_bSelected = 1;
    stroke->m_bSelected = 1;
    EXPECT_FALSE(Board().LockObjects(page_, 1, -1, 0));
    stroke->m_bLocked = 1;
    EXPECT_TRUE(Board().LockObjects(page_, 1, -1, 0));
    stroke->m_bLocked = 0;
    picture->m_bLocked = 1;
    EXPECT_TRUE(Board().LockObjects(page_, 1, -1, 0));
}

// ---------------------------------------------------------------------------
// Groups

TEST_F(ObjectOrderTest, GroupingUngroupingAndTheirUndo)
{
    CInkStroke* a = Stroke(1);
    CInkStroke* b = Stroke(2);
    CCanvasFigure* f = Figure(3);
    a->m_bSelected = b->m_bSelected = 1;
    f->SetSelected(1);

    EXPECT_EQ(1, Board().SelectByType(page_, 5, 1));
    EXPECT_EQ(1, a->m_nGroupId);
    EXPECT_EQ(1, f->m_nGroupNumber);
    EXPECT_EQ(1, f->GetRecord().GetS16(FIG_GROUP)) << "a figure stores its group in its record";
    EXPECT_EQ(1, Board().SelectByType(page_, 12, 0));
    EXPECT_EQ(1, Board().SelectByType(page_, 16, 0));

    // Already exactly one whole group: no change and no undo step.
    const int writeIndex = undoWriteIndex;
    EXPECT_EQ(1, Board().SelectByType(page_, 5, 1));
    EXPECT_EQ(writeIndex, undoWriteIndex);

    EXPECT_EQ(0, Board().SelectByType(page_, 5, 0));
    EXPECT_EQ(0, a->m_nGroupId);
    EXPECT_EQ(0, f->m_nGroupNumber);
    UndoGroup();
    EXPECT_EQ(1, a->m_nGroupId);
    EXPECT_EQ(1, b->m_nGroupId);
    EXPECT_EQ(1, f->m_nGroupNumber);
    RedoGroup();
    EXPECT_EQ(0, b->m_nGroupId);
}

TEST_F(ObjectOrderTest, MergingRenumberingAndLoneMembers)
{
    CInkStroke* a = Stroke(1);
    CInkStroke* b = Stroke(2);
    CInkStroke* c = Stroke(3);
    a->m_nGroupId = b->m_nGroupId = 1;
    c->m_nGroupId = 2;

    // Clicking one member selects its group (code 14).
    a->m_bSelected = 1;
    Board().SelectByType(page_, 14, 1);
    EXPECT_TRUE(b->m_bSelected);
    EXPECT_FALSE(c->m_bSelected);

    // Two groups merge under a fresh number.
    c->m_bSelected = 1;
    EXPECT_EQ(3, Board().SelectByType(page_, 5, 1));
    EXPECT_EQ(3, c->m_nGroupId);

    // Fresh numbers for the selection's groups (a paste).
    Board().DeselectAll(page_);
    a->m_bSelected = 1;
    Board().SelectByType(page_, 9, 0);
    EXPECT_EQ(4, a->m_nGroupId);
    EXPECT_EQ(3, b->m_nGroupId) << "unselected members keep their group";

    // A group of one member is dissolved when counted.
    EXPECT_EQ(1, Board().SelectByType(page_, 11, 4));
    EXPECT_EQ(0, a->m_nGroupId);
    EXPECT_EQ(2, Board().SelectByType(page_, 11, 3));
    EXPECT_EQ(3, b->m_nGroupId);
}

TEST_F(ObjectOrderTest, GroupNumbersPastTheCountUpLimitReuseFreeOnes)
{
    Stroke(1)->m_nGroupId = 50000;
    Stroke(2)->m_nGroupId = 1;
    EXPECT_EQ(2, Board().NextGroupNumber(page_));
    CInkStroke* s = Stroke(3);
    s->m_nGroupId = 49000;
    CInkStroke* t = Stroke(4);
    t->m_nGroupId = 0;
    Board().m_pInk->GetStroke(page_, 0)->m_nGroupId = 20;
    EXPECT_EQ(49001, Board().NextGroupNumber(page_));
}

TEST_F(ObjectOrderTest, GroupingIsOffWithoutMultiObjectSelection)
{
    board_.grouping = false;
    CInkStroke* a = Stroke(1);
    a->m_bSelected = 1;
    EXPECT_EQ(0, Board().SelectByType(page_, 5, 1));
    EXPECT_EQ(0, a->m_nGroupId);
    Board().AutoGroupStroke(page_, 1, 10, 10);
    EXPECT_EQ(0, a->m_nGroupId);
}

// Handwriting: strokes written soon, near and with one pen form one group.
TEST_F(ObjectOrderTest, HandwritingGroupsByTimeDistanceAndPen)
{
    DWORD now = 100000;
    SetFixedTickCount(now);
    auto write = [&](int x, int y, DWORD gap) {
        now += gap;
        SetFixedTickCount(now);
        CInkStroke* s = Stroke(0, x, y);
        Board().AutoGroupStroke(page_, 1, x, y);
        Board().AutoGroupStroke(page_, 0, x + 20, y);
        return s->m_nGroupId;
    };
    const int first = write(100, 100, 0);
    EXPECT_GT(first, 0);
    EXPECT_EQ(first, write(150, 120, 500));
    EXPECT_EQ(first, write(200, 200, 1900)) << "2000 ms and 200 px are still near";
    const int late = write(240, 200, 3000);
    EXPECT_NE(first, late);
    const int distant = write(700, 200, 100);
    EXPECT_NE(late, distant);
    BoardCurrentPen.color = RGB(255, 0, 0);
    const int other = write(740, 200, 100);
    EXPECT_NE(distant, other) << "another colour starts a group";
    EXPECT_EQ(other, write(760, 200, 100));
}

} // namespace
