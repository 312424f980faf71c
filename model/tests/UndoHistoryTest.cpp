#include "InkFixture.h"
#include "UndoHistory.h"
#include "WorkFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Calls that undo and redo make outside the ink, as "name:value".
std::vector<std::string> gCalls;

void Log(const char* what, int value)
{
    gCalls.push_back(std::string(what) + ":" + std::to_string(value));
}

class UndoTest : public InkTest
{
protected:
    void SetUp() override
    {
        InkTest::SetUp();
        gpPageDataManager = &manager;
        gCalls.clear();
        gUndoServices = UndoServices{};
        gUndoServices.RemoveImage = [](int, int n) { Log("remove", n); };
        gUndoServices.RestoreImage = [](int, int n, int) { Log("restore", n); };
        gUndoServices.RedrawBoard = []() { Log("redraw", 0); };
        ResetUndoHistory();
        undoGroupMode = 0;
        undoMark = -1;
    }
    void TearDown() override
    {
        ResetUndoHistory();
        gUndoServices = UndoServices{};
        gpPageDataManager = nullptr;
        InkTest::TearDown();
    }

    // Undoes once and answers the values of the pictures removed by it.
    static std::vector<std::string> UndoOnce()
    {
        gCalls.clear();
        UndoGroup();
        return Filtered();
    }
    static std::vector<std::string> RedoOnce()
    {
        gCalls.clear();
        RedoGroup();
        return Filtered();
    }
    static std::vector<std::string> Filtered()
    {
        std::vector<std::string> out;
        for (const std::string& c : gCalls)
        {
            if (c.rfind("redraw", 0) != 0)
                out.push_back(c);
        }
        return out;
    }

    CPageDataManager manager;
};

using Calls = std::vector<std::string>;

TEST_F(UndoTest, OnlyTheNewestHundredOfHundredAndOneCanBeUndone)
{
    for (int i = 1; i <= 101; ++i)
        RecordUndo(213, "画像", i);
    for (int i = 101; i >= 2; --i)
        ASSERT_EQ(UndoOnce(), Calls{"remove:" + std::to_string(i)}) << i;
    EXPECT_EQ(UndoOnce(), Calls{});
    EXPECT_EQ(RedoOnce(), Calls{"restore:2"});
}

TEST_F(UndoTest, ANewStepAfterUndoCutsTheRedoTail)
{
    RecordUndo(213, "A", 1);
    RecordUndo(213, "B", 2);
    EXPECT_EQ(UndoOnce(), Calls{"remove:2"});
    RecordUndo(213, "C", 3);
    EXPECT_EQ(RedoOnce(), Calls{});
    EXPECT_EQ(UndoOnce(), Calls{"remove:3"});
    EXPECT_EQ(UndoOnce(), Calls{"remove:1"});
}

TEST_F(UndoTest, NothingHappensBeforeARecordOrAnUndo)
{
    UndoGroup();
    RedoGroup();
    EXPECT_TRUE(gCalls.empty()) << "not even a redraw";
    RecordUndo(213, "A", 1);
    RedoGroup();
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(UndoTest, GroupedStepsUndoAndRedoInOneCall)
{
    RecordUndo(213, "before", 9);
    BeginUndoGroup(1);
    RecordUndo(213, "p", 1);
    RecordUndo(213, "p", 2);
    RecordUndo(213, "p", 3);
    BeginUndoGroup(0);
    RecordUndo(213, "after", 4);
    RecordUndo(213, "after", 5);

    EXPECT_EQ(UndoOnce(), (Calls{"remove:5"}));
    EXPECT_EQ(UndoOnce(), (Calls{"remove:4"}));
    EXPECT_EQ(UndoOnce(), (Calls{"remove:3", "remove:2", "remove:1"}));
    EXPECT_EQ(RedoOnce(), (Calls{"restore:1", "restore:2", "restore:3"}));
    EXPECT_EQ(RedoOnce(), (Calls{"restore:4"}));
}

TEST_F(UndoTest, MarkedEntriesJoinOneGroup)
{
    RecordUndo(213, "x", 1);
    MarkUndoGroup(0);
    RecordUndo(213, "y", 2);
    RecordUndo(213, "z", 3);
    MarkUndoGroup(1);
    EXPECT_EQ(undoMark, -1);
    EXPECT_EQ(UndoOnce(), (Calls{"remove:3", "remove:2"}));
    EXPECT_EQ(UndoOnce(), (Calls{"remove:1"}));
}

TEST_F(UndoTest, DroppedRecordsCannotBeUndone)
{
    RecordUndo(213, "x", 1);
    RecordUndo(213, "y", 2);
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
    RecordUndo(213, ascii.c_str(), 1);
    EXPECT_EQ(std::string(undoRing[0].name), std::string(99, 'a'));

    std::string wide;
    for (int i = 0; i < 60; ++i)
        wide += "あ";
    ASSERT_EQ(wide.size(), 120u);
    RecordUndo(213, wide.c_str(), 2);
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

TEST_F(UndoTest, ClearingBringsBackEveryKindByStamp)
{
    gUndoServices.SetImageExistsByStamp = [](int, int stamp, int exists) { Log(exists ? "image+" : "image-", stamp); };
    gUndoServices.SetFigureExistsByStamp = [](int, int stamp, int exists) { Log(exists ? "fig+" : "fig-", stamp); };
    CInkStrokePage& ink = *manager.m_pInk;
    Draw(ink, 1, Line(3, 0, 0, 10));
    ink.RemoveStrokes(1, gnEraseStamp, 0, -1, 0);
    RecordUndo(230, "インククリア", gnEraseStamp);
    EXPECT_TRUE(ink.IsEmpty(1));
    EXPECT_EQ(UndoOnce(), (Calls{"image+:1", "fig+:1"}));
    EXPECT_FALSE(ink.IsEmpty(1));
    EXPECT_EQ(RedoOnce(), (Calls{"image-:1", "fig-:1"}));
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
    gUndoServices.RemoveFigure = [](int, int n) { Log("removeFig", n); };
    gUndoServices.RestoreFigure = [](int, int n, int selected) { Log(selected ? "restoreSel" : "restoreFig", n); };
    RecordUndo(220, "図形の変更", 7, RECT{4, 0, 0, 0});
    EXPECT_EQ(UndoOnce(), (Calls{"removeFig:7", "restoreFig:4"}));
    EXPECT_EQ(RedoOnce(), (Calls{"removeFig:4", "restoreFig:7"}));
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
    RecordUndo(213, "x", 1);
    gnEraseStamp = ERASE_STAMP_MAX;
    EXPECT_EQ(AdvanceEraseStamp(), ERASE_STAMP_FIRST);
    EXPECT_EQ(UndoOnce(), Calls{});
}

// A deletion of page 3 of 3 while on page 3: its undo brings back the files
// before it, its redo those after it.
TEST_F(UndoTest, PageOperationRedoBringsBackTheStateAfterIt)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    CString root = CString(temp) + "vx_undo_pages\\";
    CString saved[3] = {gstrWorkFolder, gstrEditFolder, gstrUndoFolder};
    gstrWorkFolder = root + "work\\";
    gstrEditFolder = root + "edit\\";
    gstrUndoFolder = root + "undo\\";
    for (const CString& f : {root, gstrWorkFolder, gstrEditFolder, gstrUndoFolder})
        CreateDirectoryA(f, nullptr);
    auto put = [](const CString& path, const char* text) {
        HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD n = 0;
        WriteFile(h, text, static_cast<DWORD>(strlen(text)), &n, nullptr);
        CloseHandle(h);
    };
    auto exists = [](const CString& path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; };
    for (const char* name : {"VXT00001.DAT", "VXT00002.DAT", "VXT00003.DAT"})
    {
        put(gstrEditFolder + name, "before");
        put(gstrUndoFolder + name, "before");
    }
    DeleteAllPageFilesInFolder(gstrWorkFolder);
    put(gstrWorkFolder + "VXT00001.DAT", "after");
    put(gstrWorkFolder + "VXT00002.DAT", "after");
    gUndoServices.ReloadCurrentPage = [](int page) { Log("reload", page); };
    SetPageNumber(2);
    SetPageCount(2);

    ResetUndoHistory();
    RecordUndo(229, "ページの削除", 2, RECT{3, 3, 2, 2});
    EXPECT_EQ(UndoOnce(), Calls{"reload:3"});
    EXPECT_EQ(GetPageCount(), 3);
    EXPECT_TRUE(exists(gstrWorkFolder + "VXT00003.DAT"));
    EXPECT_EQ(RedoOnce(), Calls{"reload:2"});
    EXPECT_EQ(GetPageNumber(), 2);
    EXPECT_EQ(GetPageCount(), 2);
    EXPECT_FALSE(exists(gstrWorkFolder + "VXT00003.DAT")) << "the deleted page stays deleted";
    EXPECT_TRUE(exists(gstrWorkFolder + "VXT00002.DAT"));

    for (const CString& f : {gstrWorkFolder, gstrEditFolder, gstrUndoFolder, GetRedoPageFolder()})
    {
        DeleteAllPageFilesInFolder(f);
        RemoveDirectoryA(f);
    }
    RemoveDirectoryA(root);
    gstrWorkFolder = saved[0];
    gstrEditFolder = saved[1];
    gstrUndoFolder = saved[2];
}

} // namespace
