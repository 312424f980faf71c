// The object menu's commands sent to the running main dialog as WM_COMMAND
// act on the current page's selection: the copy beside the original, the
// locks, and the delete.
#include "BoardFixture.h"

#include "ContextMenuIds.h"
#include "FigureRecord.h"
#include "FigureRecords.h"
#include "HeldValues.h"
#include "MessageDialogs.h"
#include "PageRecord.h"
#include "ShapesClipboard.h"

#include <windows.h>

#include <algorithm>

namespace {

class ContextMenuObjectsTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        gstrErrorLogPath = work_ / "error.log";
        RegisterShapesClipboardFormat();
        StartMainDialog();
        ASSERT_NE(nullptr, gpPageDataManager);
        page_ = GetPageNumber();
        held_.Hold(gbMessageBoxesEnabled);
    }
    void TearDown() override
    {
        held_.PutBack();
        BoardTest::TearDown();
    }

    CCanvasFigure* AddSelectedFigure(RECT r)
    {
        CPageDataManager& board = *gpPageDataManager;
        const int n =
            board.m_pFigures->AddFigure(page_, RectRecord(FigureRectangle, r.left, r.top, r.right, r.bottom, 1, 0), {});
        CCanvasFigure* figure = board.m_pFigures->GetFigure(page_, n);
        figure->SetSelected(1);
        return figure;
    }
    int Figures() { return std::max(0, gpPageDataManager->m_pFigures->GetCount(page_)); }
    void Choose(int id) { ::SendMessageA(dlg_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    bool SelectionLocked() { return gpPageDataManager->LockObjects(page_, 1, -1, 0); }

    int page_ = 0;
    HeldValues held_;
};

TEST_F(ContextMenuObjectsTest, CopyAndPastePutsTheCopyFiftyPixelsRightAndDown)
{
    AddSelectedFigure({100, 120, 200, 170});
    Choose(MENU_ID_DUPLICATE);
    ASSERT_EQ(2, Figures());
    const PageRecord& copy = gpPageDataManager->m_pFigures->GetFigure(page_, 1)->GetRecord();
    EXPECT_EQ(150, copy.GetS16(FIG_RECT_LEFT));
    EXPECT_EQ(170, copy.GetS16(FIG_RECT_TOP));
    EXPECT_EQ(250, copy.GetS16(FIG_RECT_RIGHT));
    EXPECT_EQ(220, copy.GetS16(FIG_RECT_BOTTOM));
}

TEST_F(ContextMenuObjectsTest, LockUnlockAndUnlockAllWithItsQuestion)
{
    AddSelectedFigure({100, 100, 200, 150});
    Choose(MENU_ID_LOCK);
    EXPECT_TRUE(SelectionLocked());
    Choose(MENU_ID_UNLOCK);
    EXPECT_FALSE(SelectionLocked());

    Choose(MENU_ID_LOCK);
    ASSERT_TRUE(SelectionLocked());
    // Without a user interface every question answers OK.
    gbMessageBoxesEnabled = 0;
    Choose(MENU_ID_UNLOCK_ALL);
    EXPECT_FALSE(SelectionLocked());
}

TEST_F(ContextMenuObjectsTest, DeleteRemovesOnlyTheSelection)
{
    AddSelectedFigure({100, 100, 200, 150});
    gpPageDataManager->DeselectAll(page_);
    AddSelectedFigure({300, 300, 400, 350});
    Choose(MENU_ID_DELETE);
    int left = 0;
    for (int i = 0; i < gpPageDataManager->m_pFigures->GetCount(page_); ++i)
    {
        CCanvasFigure* figure = gpPageDataManager->m_pFigures->GetFigure(page_, i);
        if (figure != nullptr && !figure->IsEmptyOrRemoved())
        {
            ++left;
            EXPECT_EQ(100, figure->GetRecord().GetS16(FIG_RECT_LEFT));
        }
    }
    EXPECT_EQ(1, left);
}

} // namespace
