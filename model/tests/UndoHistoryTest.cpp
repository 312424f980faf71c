#include "FigureRecord.h"
#include "HeldValues.h"
#include "InkFixture.h"
#include "RoleFakes.h"
#include "TempFolder.h"
#include "UndoHistory.h"
#include "WorkFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What undo and redo ask of the board window and the main controller.
struct Board : NullBoardWindow
{
    CallLog calls;
    void RedrawBoard(int withSelection) override { calls.Add("redraw %d", withSelection); }
    void RestoreSelectionPosition(int group, const RECT& from, const RECT& to) override
    {
        calls.Add("move %d %ld,%ld -> %ld,%ld", group, from.left, from.top, to.left, to.top);
    }
};
struct Controller : NullMainController
{
    CallLog calls;
    void RefreshPageThumbnail(int page, int flag) override { calls.Add("thumbnail %d %d", page, flag); }
};

// The ring is followed through figures of the board's page 1: step n of
// RecordStep removes figure n on undo and brings it back on redo.
class UndoTest : public InkTest
{
protected:
    void SetUp() override
    {
        InkTest::SetUp();
        gpPageDataManager = &manager;
        for (int i = 0; i <= 101; ++i)
        {
            PageRecord line;
            line.SetTag(DbsCIDLine);
            line.SetS16(FIG_LINE_X2, 10);
            line.SetS16(FIG_LINE_WIDTH, 1);
            manager.m_pFigures->AddFigure(1, line, FigureApplyArgs{});
        }
        ResetUndoHistory();
        undoGroupMode = 0;
        undoMark = -1;
    }
    void TearDown() override
    {
        ResetUndoHistory();
        gpPageDataManager = nullptr;
        InkTest::TearDown();
    }

    static void RecordStep(const char* name, int n) { RecordUndo(220, name, n, RECT{-1, 0, 0, 0}); }

    // Undoes or redoes once and answers the figures it removed ("remove:n")
    // and brought back ("restore:n"), removals from the last figure down.
    std::vector<std::string> UndoOnce() { return Changes(UndoGroup); }
    std::vector<std::string> RedoOnce() { return Changes(RedoGroup); }
    std::vector<std::string> Changes(void (*step)())
    {
        std::vector<bool> before;
        for (int i = 0; i <= 101; ++i)
            before.push_back(Exists(i));
        step();
        std::vector<std::string> out;
        for (int i = 101; i >= 0; --i)
            if (before[i] && !Exists(i))
                out.push_back("remove:" + std::to_string(i));
        for (int i = 0; i <= 101; ++i)
            if (!before[i] && Exists(i))
                out.push_back("restore:" + std::to_string(i));
        return out;
    }
    bool Exists(int n) { return !manager.m_pFigures->GetFigure(1, n)->IsEmptyOrRemoved(); }

    CPageDataManager manager;
    Registered<Board> board;
    Registered<Controller> controller;
};

using Calls = std::vector<std::string>;

TEST_F(UndoTest, OnlyTheNewestHundredOfHundredAndOneCanBeUndone)
{
    for (int i = 1; i <= 101; ++i)
        RecordStep("図形", i);
    for (int i = 101; i >= 2; --i)
        ASSERT_EQ(UndoOnce(), Calls{"remove:" + std::to_string(i)}) << i;
    EXPECT_EQ(UndoOnce(), Calls{});
    EXPECT_EQ(RedoOnce(), Calls{"restore:2"});
}

TEST_F(UndoTest, ANewStepAfterUndoCutsTheRedoTail)
{
    RecordStep("A", 1);
    RecordStep("B", 2);
    EXPECT_EQ(UndoOnce(), Calls{"remove:2"});
    RecordStep("C", 3);
    EXPECT_EQ(RedoOnce(), Calls{});
    EXPECT_EQ(UndoOnce(), Calls{"remove:3"});
    EXPECT_EQ(UndoOnce(), Calls{"remove:1"});
}

TEST_F(UndoTest, NothingHappensBeforeARecordOrAnUndo)
{
    UndoGroup();
    RedoGroup();
    EXPECT_TRUE(board.calls.Lines().empty()) << "not even a redraw";
    RecordStep("A", 1);
    RedoGroup();
    EXPECT_TRUE(board.calls.Lines().empty());
    EXPECT_TRUE(controller.calls.Lines().empty());
}

TEST_F(UndoTest, GroupedStepsUndoAndRedoInOneCall)
{
    RecordStep("before", 9);
    BeginUndoGroup(1);
    RecordStep("p", 1);
    RecordStep("p", 2);
    RecordStep("p", 3);
    BeginUndoGroup(0);
    RecordStep("after", 4);
    RecordStep("after", 5);

    EXPECT_EQ(UndoOnce(), (Calls{"remove:5"}));
    EXPECT_EQ(UndoOnce(), (Calls{"remove:4"}));
    EXPECT_EQ(UndoOnce(), (Calls{"remove:3", "remove:2", "remove:1"}));
    EXPECT_EQ(RedoOnce(), (Calls{"restore:1", "restore:2", "restore:3"}));
    EXPECT_EQ(RedoOnce(), (Calls{"restore:4"}));
}

TEST_F(UndoTest, MarkedEntriesJoinOneGroup)
{
    RecordStep("x", 1);
    MarkUndoGroup(0);
    RecordStep("y", 2);
    RecordStep("z", 3);
    MarkUndoGroup(1);
    EXPECT_EQ(undoMark, -1);
    EXPECT_EQ(UndoOnce(), (Calls{"remove:3", "remove:2"}));
    EXPECT_EQ(UndoOnce(), (Calls{"remove:1"}));
}

TEST_F(UndoTest, DroppedRecordsCannotBeUndone)
{
    RecordStep("x", 1);
    RecordStep("y", 2);
    DropLastUndoRecords(1);
    EXPECT_EQ(UndoOnce(), (Calls{"remove:1"}));
    EXPECT_EQ(RedoOnce(), (Calls{"restore:1"}));
    DropLastUndoRecords(0); // clears only the slot at the write position
    EXPECT_EQ(RedoOnce(), Calls{});
    EXPECT_EQ(UndoOnce(), (Calls{"remove:1"}));
}

TEST_F(UndoTest, NothingIsRecordedWhileTheBoardDrawsInTwoPasses)
{
    gnDrawPhase = 1;
    EXPECT_EQ(RecordUndo(213, "x", 1), 0);
    gnDrawPhase = 0;
    EXPECT_EQ(UndoOnce(), Calls{});
    EXPECT_EQ(RecordUndo(213, "x", 1), 1);
}

TEST_F(UndoTest, LabelsAreCutTo99BytesWithoutSplittingACharacter)
{
    std::string ascii(120, 'a');
    RecordStep(ascii.c_str(), 1);
    EXPECT_EQ(std::string(undoRing[0].name), std::string(99, 'a'));

    std::string wide;
    for (int i = 0; i < 60; ++i)
        wide += "あ";
    ASSERT_EQ(wide.size(), 120u);
    RecordStep(wide.c_str(), 2);
    EXPECT_EQ(std::string(undoRing[1].name), wide.substr(0, 98));

    RecordUndo(213, ("a" + wide).c_str(), 3);
    EXPECT_EQ(std::string(undoRing[2].name), ("a" + wide).substr(0, 99));
}

std::vector<InkPoint> PointsOf(const CInkStroke* s)
{
    return std::vector<InkPoint>(s->GetPoints(), s->GetPoints() + s->GetPointCount());
}

bool SamePoints(const std::vector<InkPoint>& a, const std::vector<InkPoint>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].erased != b[i].erased || a[i].pressure != b[i].pressure ||
            a[i].insertStamp != b[i].insertStamp)
            return false;
    }
    return true;
}

TEST_F(UndoTest, InkDrawingAndErasingUndoAndRedoToTheExactPoints)
{
    CInkStrokePage& ink = *manager.m_pInk;
    Draw(ink, 1, Line(8, 0, 40, 10));
    RecordUndo(203, "インク", ink.GetCount(1) - 1);
    CInkStroke* s = ink.GetStroke(1, 0);
    const std::vector<InkPoint> drawn = PointsOf(s);

    ASSERT_TRUE(ink.ErasePointsInRect(1, 15, 30, 45, 50, gnEraseStamp));
    s->GetPoints()[7].insertStamp = static_cast<int16_t>(gnEraseStamp); // cut in at the eraser edge
    RecordUndo(205, "消しゴム", gnEraseStamp);
    AdvanceEraseStamp();
    const std::vector<InkPoint> erased = PointsOf(s);

    UndoGroup();
    std::vector<InkPoint> expected = drawn;
    expected[7].insertStamp = -1;
    EXPECT_TRUE(SamePoints(PointsOf(s), expected));
    UndoGroup();
    EXPECT_TRUE(ink.IsEmpty(1));
    RedoGroup();
    EXPECT_TRUE(SamePoints(PointsOf(s), expected));
    RedoGroup();
    EXPECT_TRUE(SamePoints(PointsOf(s), erased));
}

// Pictures cleared by stamp are followed in the picture tests.
TEST_F(UndoTest, ClearingBringsBackInkAndFiguresByStamp)
{
    CInkStrokePage& ink = *manager.m_pInk;
    Draw(ink, 1, Line(3, 0, 0, 10));
    ink.RemoveStrokes(1, gnEraseStamp, 0, -1, 0);
    manager.m_pFigures->RemoveFigureAt(1, gnEraseStamp, 5, nullptr);
    manager.m_pFigures->RemoveFigureAt(1, gnEraseStamp + 1, 6, nullptr);
    RecordUndo(230, "インククリア", gnEraseStamp);
    EXPECT_TRUE(ink.IsEmpty(1));
    EXPECT_EQ(UndoOnce(), (Calls{"restore:5"})) << "figure 6 has another stamp";
    EXPECT_FALSE(ink.IsEmpty(1));
    EXPECT_EQ(RedoOnce(), (Calls{"remove:5"}));
    EXPECT_TRUE(ink.IsEmpty(1));
}

TEST_F(UndoTest, StrokeMoveAndZOrder)
{
    CInkStrokePage& ink = *manager.m_pInk;
    Draw(ink, 1, Line(3, 0, 0, 10));
    RecordUndo(234, "インクの移動", 0, RECT{500, 600, 150, 120}, RECT{0, 0, 100, 100});
    RecordUndo(240, "Zオーダー変化", 0, RECT{9, 3, 0, 0}, RECT{4, 0, 0, 0});
    CInkStroke* s = ink.GetStroke(1, 0);
    UndoGroup();
    EXPECT_EQ(s->m_nZIndex, 4);
    UndoGroup();
    EXPECT_DOUBLE_EQ(s->m_dScaleX, 100.0);
    RedoGroup();
    EXPECT_DOUBLE_EQ(s->m_dOffsetX, 500.0);
    EXPECT_DOUBLE_EQ(s->m_dScaleY, 120.0);
    RedoGroup();
    EXPECT_EQ(s->m_nZIndex, 9);
}

TEST_F(UndoTest, FigureReplacedByAnotherSwapsBothWays)
{
    manager.m_pFigures->RemoveFigure(1, 4);
    RecordUndo(220, "図形の変更", 7, RECT{4, 0, 0, 0});
    EXPECT_EQ(UndoOnce(), (Calls{"remove:7", "restore:4"}));
    EXPECT_FALSE(manager.m_pFigures->GetFigure(1, 4)->m_bSelected) << "brought back unselected";
    EXPECT_EQ(RedoOnce(), (Calls{"remove:4", "restore:7"}));
}

TEST_F(UndoTest, StrokeAttributesGoBackAndForth)
{
    CInkStrokePage& ink = *manager.m_pInk;
    Draw(ink, 1, Line(3, 0, 0, 10));
    Draw(ink, 1, Line(3, 0, 20, 10));
    CInkStroke* s = ink.GetStroke(1, 1);
    s->SetAttributes(9, 12, RGB(255, 255, 0), R2_MASKPEN, PS_DASH);
    const int changes = ink.GetChangeCount();
    // The new pen type, width, colour and rop, the old ones, the new and the old style.
    RecordUndoRects(426, "線の属性変更", 1, RECT{9, 12, static_cast<LONG>(RGB(255, 255, 0)), R2_MASKPEN},
                    RECT{0, 4, static_cast<LONG>(RGB(0, 0, 0)), R2_COPYPEN}, RECT{PS_DASH, 0, 0, 0},
                    RECT{PS_SOLID, 0, 0, 0});
    UndoGroup();
    EXPECT_EQ(0, s->m_nPenType);
    EXPECT_EQ(4, s->m_nPenWidth);
    EXPECT_EQ(RGB(0, 0, 0), s->m_crPenColor);
    EXPECT_EQ(R2_COPYPEN, s->m_nRop);
    EXPECT_EQ(PS_SOLID, s->m_nPenStyle);
    EXPECT_GT(ink.GetChangeCount(), changes) << "the page counts as changed";
    EXPECT_EQ(4, ink.GetStroke(1, 0)->m_nPenWidth) << "only the step's stroke";
    RedoGroup();
    EXPECT_EQ(9, s->m_nPenType);
    EXPECT_EQ(12, s->m_nPenWidth);
    EXPECT_EQ(RGB(255, 255, 0), s->m_crPenColor);
    EXPECT_EQ(R2_MASKPEN, s->m_nRop);
    EXPECT_EQ(PS_DASH, s->m_nPenStyle);

    RecordUndoRects(426, "線の属性変更", 40, RECT{1, 1, 1, 1}, RECT{2, 2, 2, 2}, RECT{}, RECT{});
    UndoGroup(); // a stroke that is not there
    EXPECT_EQ(12, s->m_nPenWidth);
}

// The board's own steps: a sticky note's ink move and a group change. Every
// undo and redo redraws the board and remakes the page's thumbnail.
TEST_F(UndoTest, BoardStepsAndTheRefreshAfterEachCall)
{
    SetPageNumber(1);
    RecordUndo(233, "付箋インクの移動", 12, RECT{100, 110, 200, 210}, RECT{10, 20, 110, 120});
    // The group change puts back the groups the page saved for the step.
    Draw(*manager.m_pInk, 1, Line(3, 0, 0, 10));
    CInkStroke* s = manager.m_pInk->GetStroke(1, 0);
    s->m_nGroupId = 3;
    const int slots = manager.SaveGroupState(1, 0);
    s->m_nGroupId = 0;
    manager.SaveGroupState(1, 1);
    RecordUndo(235, "グループの変更", slots);
    UndoGroup();
    EXPECT_EQ(3, s->m_nGroupId);
    UndoGroup();
    RedoGroup();
    EXPECT_EQ((std::vector<std::string>{"redraw 0", "move 12 100,110 -> 10,20", "redraw 0",
                                        "move 12 10,20 -> 100,110", "redraw 0"}),
              board.calls.Lines());
    EXPECT_EQ(3, controller.calls.Count("thumbnail 1 1"));
}

TEST_F(UndoTest, LonePointsErasedByAMissAreRecordedAsAnEraserStep)
{
    CInkStrokePage& ink = *manager.m_pInk;
    Draw(ink, 1, Line(3, 0, 0, 10));
    CInkStroke* s = ink.GetStroke(1, 0);
    s->GetPoints()[0].erased = s->GetPoints()[2].erased = 1;
    const int stamp = gnEraseStamp;
    EXPECT_FALSE(ink.ErasePointsInRect(1, 500, 500, 510, 510, stamp));
    EXPECT_EQ(s->GetPoints()[1].erased, 1);
    EXPECT_NE(gnEraseStamp, stamp) << "the stamp is spent";
    UndoGroup();
    EXPECT_EQ(s->GetPoints()[1].erased, 0);
    RedoGroup();
    EXPECT_EQ(s->GetPoints()[1].erased, 1);
}

TEST_F(UndoTest, RecreatedStrokeComesBackWithOneUndoStep)
{
    CInkStrokePage& ink = *manager.m_pInk;
    Draw(ink, 1, Line(4, 10, 10, 10));
    CInkStroke* old = ink.GetStroke(1, 0);
    old->SetSelected(true);
    BoardCurrentPen.color = RGB(9, 9, 9);
    old->m_crPenColor = RGB(200, 0, 0);

    ASSERT_TRUE(ink.RecreateSelectedStrokes(1, 5, 1, 1));
    ASSERT_EQ(ink.GetCount(1), 2);
    CInkStroke* made = ink.GetStroke(1, 1);
    ASSERT_EQ(made->GetPointCount(), 5) << "the last point doubled at the release";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(made->GetPoints()[i].x, 10 + 10 * i);
    EXPECT_EQ(made->GetPoints()[4].x, 40);
    EXPECT_EQ(made->m_crPenColor, RGB(200, 0, 0));
    EXPECT_TRUE(made->m_bSelected);
    EXPECT_FALSE(old->HasVisiblePoint());
    EXPECT_EQ(old->GetPoints()[0].eraseStamp, 5);
    EXPECT_EQ(BoardCurrentPen.color, RGB(9, 9, 9)) << "the board's pen comes back";

    UndoGroup();
    EXPECT_FALSE(made->HasVisiblePoint());
    UndoGroup(); // nothing more was recorded
    EXPECT_FALSE(made->HasVisiblePoint());
}

TEST_F(UndoTest, RunningOutOfStampsEmptiesTheHistory)
{
    RecordStep("x", 1);
    gnEraseStamp = ERASE_STAMP_MAX;
    EXPECT_EQ(AdvanceEraseStamp(), ERASE_STAMP_FIRST);
    EXPECT_EQ(UndoOnce(), Calls{});
}

// A deletion of page 3 of 3 while on page 3: its undo brings back the page it
// kept in the undo folder, its redo deletes it again.
TEST_F(UndoTest, PageOperationRedoBringsBackTheStateAfterIt)
{
    TempFolder tmp;
    CString root = tmp.Slashed().c_str();
    HeldValues held;
    held.Hold(gstrWorkFolder, root + "work\\")
        .Hold(gstrEditFolder, root + "edit\\")
        .Hold(gstrUndoFolder, root + "undo\\");
    for (const CString& f : {gstrWorkFolder, gstrEditFolder, gstrUndoFolder})
        CreateDirectoryA(f, nullptr);
    // Each page file holds one line that tells it apart: its end x is 100 +
    // the page before the deletion and 200 + the page after it.
    auto put = [](const CString& path, int page, int x2) {
        CPageDataManager source;
        PageRecord line;
        line.SetTag(DbsCIDLine);
        line.SetS16(FIG_LINE_X2, x2);
        line.SetS16(FIG_LINE_WIDTH, 1);
        source.m_pFigures->AddFigure(page, line, FigureApplyArgs{});
        ASSERT_TRUE(source.SaveSelectionPage(page, path, 1));
    };
    auto exists = [](const CString& path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; };
    auto loadedLine = [this](int page) {
        const CCanvasFigure* f = manager.m_pFigures->GetFigure(page, 0);
        return f != nullptr && !f->IsEmptyOrRemoved() ? f->GetRecord().GetS16(FIG_LINE_X2) : -1;
    };
    put(gstrUndoFolder + "VXT00003.DAT", 3, 103);
    DeleteAllPageFilesInFolder(gstrWorkFolder);
    put(gstrWorkFolder + "VXT00001.DAT", 1, 201);
    put(gstrWorkFolder + "VXT00002.DAT", 2, 202);
    SetPageNumber(2);
    SetPageCount(2);

    ResetUndoHistory();
    RecordUndo(229, "ページの削除", 2, RECT{3, 3, 2, 2}, RECT{3, 1, 0, 0});
    UndoGroup();
    EXPECT_EQ(103, loadedLine(3)) << "page 3 is read again";
    EXPECT_EQ(GetPageCount(), 3);
    EXPECT_TRUE(exists(gstrWorkFolder + "VXT00003.DAT"));
    RedoGroup();
    EXPECT_EQ(202, loadedLine(2));
    EXPECT_EQ(GetPageNumber(), 2);
    EXPECT_EQ(GetPageCount(), 2);
    EXPECT_FALSE(exists(gstrWorkFolder + "VXT00003.DAT")) << "the deleted page stays deleted";
    EXPECT_TRUE(exists(gstrWorkFolder + "VXT00002.DAT"));
}

} // namespace
