// The shared z sequence of a page's strokes, pictures and figures, the lock
// flags, and object groups with their undo steps, on the main board's pages.
#include "Clock.h"
#include "FigureRecord.h"
#include "FigureRecords.h"
#include "InkFixture.h"
#include "PageRecord.h"
#include "RoleFakes.h"
#include "UndoHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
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
        const int n =
            Board().m_pFigures->AddFigure(page_, RectRecord(FigureRectangle, 10, 10, 60, 60, 1, 0), FigureApplyArgs{});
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
// z order of whole pages against the reference walk

// One object of a page as a case sets it up: kind code (1 figure, 2 picture,
// 3 stroke), z, whether it is selected, whether it was removed.
struct ZCase
{
    int kind;
    int z;
    bool selected;
    bool removed;
};

// An object as the reference sees it, in the z commands' walk order.
struct RefObject
{
    int kind;
    int index;
    int z;
    bool exists;
    bool selected;
};

// One z-order undo step: the object's position, its kind, new z, old z.
struct ZStep
{
    int index;
    int kind;
    int newZ;
    int oldZ;
    bool operator==(const ZStep& o) const
    {
        return index == o.index && kind == o.kind && newZ == o.newZ && oldZ == o.oldZ;
    }
};

std::ostream& operator<<(std::ostream& os, const ZStep& s)
{
    return os << "{#" << s.index << " kind " << s.kind << ": " << s.oldZ << " -> " << s.newZ << "}";
}

// The value a 32-bit add wraps to, as the first implementation computed levels
// above the highest.
int Wrapped(long long v)
{
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// The z commands as first written: every collected level matched by a walk of
// the whole page, the first object of each kind with that z taking the new
// value. Quadratic, kept as the reference the commands must agree with.
// Renumbering first lifts every object above the highest z, then gives 1, 2,
// 3 ...; when the highest was below the number of objects, those numbers ran
// into lifted levels not yet renumbered and objects were moved twice (see
// RenumberingNeverMovesAnObjectTwice). The reference lifts them above both.
std::vector<ZStep> ReferenceChangeZOrder(std::vector<RefObject>& objects, int code, int highest, int lowest)
{
    std::vector<ZStep> steps;
    const bool renumber = code == 3;
    auto collect = [&](bool selectedOnly) {
        std::vector<int> values;
        for (const RefObject& o : objects)
            if (o.exists && (!selectedOnly || o.selected))
                values.push_back(o.z);
        std::sort(values.begin(), values.end());
        return values;
    };
    auto moveLevel = [&](int value, int newZ, bool selectedOnly, bool record) {
        bool done[4] = {};
        for (RefObject& o : objects)
        {
            if (done[o.kind] || !o.exists || (selectedOnly && !o.selected) || o.z != value)
                continue;
            done[o.kind] = true;
            if (record)
                steps.push_back(ZStep{o.index, o.kind, newZ, o.z});
            o.z = newZ;
        }
    };
    const std::vector<int> values = collect(!renumber);
    if (values.empty())
        return steps;
    const int count = static_cast<int>(values.size());
    if (renumber)
        highest = std::max(highest, count);
    if (code == 2)
    {
        long long e = std::min(lowest, 0) - 1LL;
        for (int i = count - 1; i >= 0; --i, --e)
            moveLevel(values[i], Wrapped(e), true, true);
    }
    else
    {
        for (int i = 0; i < count; ++i)
            moveLevel(values[i], Wrapped(static_cast<long long>(highest) + i + 1), !renumber, !renumber);
    }
    if (renumber)
    {
        const std::vector<int> again = collect(false);
        for (int i = 0; i < static_cast<int>(again.size()); ++i)
            moveLevel(again[i], i + 1, false, false);
    }
    return steps;
}

// A fresh board for each case of a table, with pages set up from ZCase lists.
class PageOrderTest : public ObjectOrderTest
{
protected:
    struct Built
    {
        std::vector<int*> z;             // each case object's z, in case order
        std::vector<RefObject> ordered;  // the same objects in walk order
        std::vector<size_t> caseOfOrder; // walk position -> case position
    };

    void Restart()
    {
        ResetUndoHistory();
        delete gpPageDataManager;
        gpPageDataManager = new CPageDataManager();
    }

    Built Build(const std::vector<ZCase>& objects)
    {
        Built b;
        b.z.resize(objects.size());
        int next[4] = {};
        std::vector<RefObject> byKind[4];
        std::vector<size_t> caseByKind[4];
        for (size_t i = 0; i < objects.size(); ++i)
        {
            const ZCase& c = objects[i];
            if (c.kind == 3)
            {
                CInkStroke* s = Stroke(c.z, 10 + static_cast<int>(i) * 3, 20);
                s->m_bSelected = c.selected ? 1 : 0;
                s->m_bExists = c.removed ? 0 : 1;
                b.z[i] = &s->m_nZIndex;
            }
            else if (c.kind == 2)
            {
                CCanvasImage* p = Picture();
                p->m_nZIndex = c.z;
                p->m_bSelected = c.selected ? 1 : 0;
                p->m_bExists = c.removed ? 0 : 1;
                b.z[i] = &p->m_nZIndex;
            }
            else
            {
                CCanvasFigure* f = Figure(c.z);
                f->SetSelected(c.selected ? 1 : 0);
                f->m_bExists = c.removed ? 0 : 1;
                b.z[i] = &f->m_nZOrder;
            }
            byKind[c.kind].push_back(RefObject{c.kind, next[c.kind]++, c.z, !c.removed, c.selected});
            caseByKind[c.kind].push_back(i);
        }
        for (int kind : {3, 2, 1})
        {
            b.ordered.insert(b.ordered.end(), byKind[kind].begin(), byKind[kind].end());
            b.caseOfOrder.insert(b.caseOfOrder.end(), caseByKind[kind].begin(), caseByKind[kind].end());
        }
        return b;
    }

    static std::vector<int> Values(const Built& b)
    {
        std::vector<int> v;
        for (int* z : b.z)
            v.push_back(*z);
        return v;
    }

    // The z-order steps recorded since the write index `from`.
    static std::vector<ZStep> StepsSince(int from)
    {
        std::vector<ZStep> steps;
        for (int i = from; i != undoWriteIndex; i = NextUndoIndex(i))
        {
            const UndoRecord& r = undoRing[i];
            EXPECT_EQ(240, r.opCode);
            steps.push_back(ZStep{r.value, r.rect1.top, r.rect1.left, r.rect2.left});
        }
        return steps;
    }

    // Runs the command on the page and on the reference and compares the z
    // values and undo steps; then undo and redo must give the old and the new
    // values back.
    void CheckAgainstReference(const char* name, const std::vector<ZCase>& objects, int code)
    {
        SCOPED_TRACE(std::string(name) + ", code " + std::to_string(code));
        Restart();
        Built b = Build(objects);
        const std::vector<int> before = Values(b);
        const int highest = Board().GetZRange(page_, 0);
        const int lowest = Board().GetZRange(page_, 1);
        std::vector<RefObject> reference = b.ordered;
        const std::vector<ZStep> expectedSteps = ReferenceChangeZOrder(reference, code, highest, lowest);
        std::vector<int> expected(objects.size());
        for (size_t i = 0; i < reference.size(); ++i)
            expected[b.caseOfOrder[i]] = reference[i].z;

        const int from = undoWriteIndex;
        Board().ChangeZOrder(page_, code);
        const std::vector<int> after = Values(b);
        EXPECT_EQ(expected, after);
        EXPECT_EQ(expectedSteps, StepsSince(from));
        if (code == 3 || expectedSteps.empty())
            return;
        UndoGroup();
        EXPECT_EQ(before, Values(b)) << "undo";
        RedoGroup();
        EXPECT_EQ(after, Values(b)) << "redo";
    }
};

// Pages of every kind of z sequence; S marks a selected object, R a removed one.
const bool S = true;
const bool R = true;
const std::vector<std::pair<const char*, std::vector<ZCase>>>& ZTable()
{
    static const std::vector<std::pair<const char*, std::vector<ZCase>>> table = {
        {"one stroke", {{3, 1, S, false}}},
        {"shuffled, every kind",
         {{3, 5, S, false},
          {2, 3, false, false},
          {1, 8, S, false},
          {3, 1, false, false},
          {1, 2, S, false},
          {2, 7, S, false},
          {3, 6, false, false},
          {3, 4, S, false}}},
        {"repeated in one kind",
         {{3, 4, S, false}, {3, 4, false, false}, {3, 4, S, false}, {3, 2, S, false}, {3, 2, S, false}}},
        {"shared across kinds",
         {{3, 5, S, false},
          {1, 5, S, false},
          {2, 5, S, false},
          {3, 5, S, false},
          {1, 5, false, false},
          {3, 9, false, false}}},
        {"negative", {{3, -3, S, false}, {1, -1, false, false}, {3, -7, false, false}, {2, -2, S, false}}},
        {"negative and positive",
         {{3, -3, S, false}, {1, 4, false, false}, {3, -3, false, false}, {2, 2, S, false}, {1, -9, S, false}}},
        {"sparse",
         {{3, 10, false, false},
          {1, 1000, S, false},
          {3, 50000, S, false},
          {2, -40000, false, false},
          {3, 7, S, false}}},
        {"at the extremes",
         {{3, 999999, S, false},
          {1, -999999, S, false},
          {2, 2000000000, false, false},
          {3, INT_MIN, false, false},
          {3, INT_MIN + 1, S, false},
          {1, 2000000000, S, false}}},
        {"with removed objects",
         {{3, 3, S, false}, {3, 1, S, R}, {1, 9, S, R}, {2, 2, false, R}, {1, 4, S, false}, {2, 5, false, false}}},
        {"nothing selected", {{3, 2, false, false}, {1, 1, false, false}}},
        {"everything selected", {{3, 2, S, false}, {1, 2, S, false}, {2, 1, S, false}, {3, 3, S, false}}},
    };
    return table;
}

TEST_F(PageOrderTest, EachCommandAgreesWithTheReferenceWalkAndIsUndone)
{
    for (const auto& c : ZTable())
        for (int code : {1, 2, 3})
            CheckAgainstReference(c.first, c.second, code);
}

// Pages drawn at random, with many repeated levels.
TEST_F(PageOrderTest, RandomPagesAgreeWithTheReferenceWalk)
{
    unsigned seed = 11;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    for (int round = 0; round < 40; ++round)
    {
        std::vector<ZCase> objects;
        const int count = 1 + next(40);
        const int spread = round % 3 == 0 ? 60 : (round % 3 == 1 ? 12 : 4);
        for (int i = 0; i < count; ++i)
        {
            const int kind = next(4) == 0 ? 1 : (next(5) == 0 ? 2 : 3);
            objects.push_back(ZCase{kind, next(spread) - spread / 4, next(3) == 0, next(12) == 0});
        }
        const std::string name = "random page " + std::to_string(round);
        for (int code : {1, 2, 3})
            CheckAgainstReference(name.c_str(), objects, code);
    }
}

// Renumbering gives each object one number: four objects on level 0 keep
// their order. Lifting them above the highest (0) alone and then numbering
// from 1 moved the first stroke on through the levels of the others, to the
// top of the page.
TEST_F(PageOrderTest, RenumberingNeverMovesAnObjectTwice)
{
    Built b = Build({{3, 0, false, false}, {3, 0, false, false}, {3, 0, false, false}, {1, 0, false, false}});
    Board().ChangeZOrder(page_, 3);
    EXPECT_EQ((std::vector<int>{1, 3, 4, 1}), Values(b)) << "the first stroke and the figure share the bottom";

    Restart();
    b = Build({{3, -2, false, false}, {1, -2, false, false}, {3, -1, false, false}});
    Board().ChangeZOrder(page_, 3);
    EXPECT_EQ((std::vector<int>{1, 1, 3}), Values(b));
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
