#include "PageCollection.h"

#include "RoleFakes.h"

#include <gtest/gtest.h>

namespace {

struct CountedList : CPageList<CountedList>
{
    static int live;
    CountedList() { ++live; }
    ~CountedList() override { --live; }
};
int CountedList::live = 0;

struct CountedObject
{
    static int live;
    CountedObject() { ++live; }
    ~CountedObject() { --live; }
    CountedObject* m_pNext = nullptr;
    int value = 0;
};
int CountedObject::live = 0;

// The pan window's refresh requests, as the main controller receives them.
struct PanController : NullMainController
{
    int panRequests = 0;
    void RequestPanRefresh() override { ++panRequests; }
};

class PageCollectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CountedList::live = 0;
        CountedObject::live = 0;
    }

    Registered<PanController> m_controller;
};

TEST_F(PageCollectionTest, ListOfPageNIsNStepsFromTheFirst)
{
    CPageCollection<CountedList, true> pages;
    EXPECT_EQ(nullptr, pages.GetPageList(0)); // no list before the first use
    CountedList* three = pages.EnsurePageList(3);
    ASSERT_NE(nullptr, three);
    EXPECT_EQ(4, CountedList::live);
    EXPECT_EQ(3, pages.GetListCount());
    EXPECT_EQ(three, pages.GetPageList(0)->m_pNext->m_pNext->m_pNext);
    EXPECT_EQ(three, pages.GetPageList(3));
    EXPECT_EQ(nullptr, pages.GetPageList(4));
    EXPECT_EQ(nullptr, pages.GetPageList(-1));
    EXPECT_EQ(nullptr, pages.EnsurePageList(-1));
    EXPECT_EQ(three, pages.EnsurePageList(2)->m_pNext); // nothing new below the count
    EXPECT_EQ(4, CountedList::live);
}

TEST_F(PageCollectionTest, ResetLeavesOneEmptyListAndKeepsTheChangeCounter)
{
    CPageCollection<CountedList, true> pages;
    pages.EnsurePageList(5);
    pages.SetModified(2);
    pages.Reset();
    EXPECT_EQ(1, CountedList::live);
    EXPECT_EQ(0, pages.GetListCount());
    EXPECT_NE(nullptr, pages.GetPageList(0));
    EXPECT_EQ(nullptr, pages.GetPageList(1));
    EXPECT_EQ(1, pages.GetChangeCount());
}

TEST_F(PageCollectionTest, ChangeCounterCountsPagesAboveZeroOnly)
{
    CPageCollection<CountedList, true> ink;
    CPageCollection<CountedList, false> canvas;
    for (int page : {0, -1, 1, 7})
    {
        ink.SetModified(page);
        canvas.SetModified(page);
    }
    EXPECT_EQ(2, ink.GetChangeCount());
    EXPECT_EQ(2, canvas.GetChangeCount());
    // Only content the pan window shows asks it to refresh.
    EXPECT_EQ(2, m_controller.panRequests);
    ink.ResetChangeCount();
    EXPECT_EQ(0, ink.GetChangeCount());
}

TEST_F(PageCollectionTest, ManyPagesAreFreedOneListAtATime)
{
    {
        CPageCollection<CountedList, false> pages;
        pages.EnsurePageList(200000);
        EXPECT_EQ(200001, CountedList::live);
    }
    EXPECT_EQ(0, CountedList::live);
}

TEST_F(PageCollectionTest, ObjectChainEndsWithTheOpenSlotThatTheNextAddFills)
{
    CPageObjectChain<CountedObject> chain;
    EXPECT_EQ(nullptr, chain.GetHead());
    EXPECT_EQ(nullptr, chain.GetAt(0));

    CountedObject* slot = chain.GetOpenSlot();
    EXPECT_EQ(slot, chain.GetHead());
    EXPECT_EQ(slot, chain.GetOpenSlot()); // asking again makes nothing new
    EXPECT_EQ(0, chain.GetCount());

    slot->value = 11;
    EXPECT_EQ(slot, chain.CommitOpenSlot());
    chain.GetOpenSlot()->value = 22;
    CountedObject* second = chain.CommitOpenSlot();

    EXPECT_EQ(2, chain.GetCount());
    EXPECT_EQ(3, CountedObject::live);
    EXPECT_EQ(11, chain.GetAt(0)->value);
    EXPECT_EQ(22, chain.GetAt(1)->value);
    CountedObject* open = chain.GetAt(2);
    ASSERT_NE(nullptr, open);
    EXPECT_EQ(open, chain.GetOpenSlot());
    EXPECT_EQ(0, open->value);
    EXPECT_EQ(nullptr, open->m_pNext);
    EXPECT_EQ(nullptr, chain.GetAt(3));
    EXPECT_EQ(nullptr, chain.GetAt(-1));
    EXPECT_EQ(1, chain.GetPosition(second));
    EXPECT_EQ(2, chain.GetPosition(open));
    EXPECT_EQ(-1, chain.GetPosition(nullptr));

    chain.Clear();
    EXPECT_EQ(0, CountedObject::live);
    EXPECT_EQ(0, chain.GetCount());
    EXPECT_EQ(nullptr, chain.GetHead());
}

TEST_F(PageCollectionTest, LongObjectChainsAreFreedWithoutRecursion)
{
    {
        CPageObjectChain<CountedObject> chain;
        for (int i = 0; i < 200000; ++i)
            chain.CommitOpenSlot();
        EXPECT_EQ(200001, CountedObject::live);
    }
    EXPECT_EQ(0, CountedObject::live);
}

} // namespace
