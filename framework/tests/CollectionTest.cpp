#include "CArray.h"
#include "CPtrList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CArrayTest, InsertRemoveAndGrow)
{
    CArray<int, int> a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(nullptr, a.GetData());
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(i, a.Add(i * 10));
    a.InsertAt(1, 5, 2);
    a.RemoveAt(4, 2);
    std::vector<int> got(a.GetData(), a.GetData() + a.GetSize());
    EXPECT_EQ((std::vector<int>{0, 5, 5, 10, 40}), got);
    EXPECT_EQ(4, a.GetUpperBound());
    a.SetAtGrow(7, 7);
    EXPECT_EQ(8, a.GetSize());
    EXPECT_EQ(0, a[5]);
    EXPECT_EQ(7, a[7]);
    a.InsertAt(10, 1); // past the end: the gap is filled with default values
    EXPECT_EQ(11, a.GetSize());
    a.SetSize(2);
    EXPECT_EQ(2, a.GetCount());
    a.RemoveAll();
    EXPECT_EQ(0, a.GetSize());
}

TEST(CArrayTest, AddOfOwnElementSurvivesReallocation)
{
    CStringArray a;
    a.Add("first");
    for (int i = 0; i < 100; i++)
        a.Add(a[0]);
    a.InsertAt(0, a[50]);
    EXPECT_EQ(102, a.GetSize());
    EXPECT_STREQ("first", a[101]);
    EXPECT_STREQ("first", a[0]);
    CStringArray b;
    b.Add("x");
    b.Append(b);
    b.Copy(b);
    EXPECT_EQ(2, b.GetSize());
}

TEST(CArrayTest, ItemDataArraysKeepWholePointers)
{
    int value = 0;
    CDWordArray d;
    d.Add((DWORD_PTR)&value);
    CUIntArray u;
    u.Add((UINT_PTR)&value);
    CPtrArray p;
    p.Add(&value);
    EXPECT_EQ(&value, (int*)d[0]);
    EXPECT_EQ(&value, (int*)u[0]);
    EXPECT_EQ(&value, p[0]);
    static_assert(sizeof(d[0]) == sizeof(void*), "item data must hold a pointer");
    static_assert(sizeof(u[0]) == sizeof(void*), "item data must hold a pointer");
}

std::vector<INT_PTR> Walk(const CPtrList& list)
{
    std::vector<INT_PTR> out;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        out.push_back((INT_PTR)list.GetNext(pos));
    std::vector<INT_PTR> back;
    for (POSITION pos = list.GetTailPosition(); pos != NULL;)
        back.insert(back.begin(), (INT_PTR)list.GetPrev(pos));
    EXPECT_EQ(out, back) << "links disagree between directions";
    EXPECT_EQ((INT_PTR)out.size(), list.GetCount());
    return out;
}

TEST(CPtrListTest, LinksStayConsistent)
{
    CPtrList list;
    list.AddTail((void*)2);
    list.AddHead((void*)1);
    list.AddTail((void*)4);
    POSITION four = list.Find((void*)4);
    ASSERT_NE(nullptr, four);
    list.InsertBefore(four, (void*)3);
    list.InsertAfter(four, (void*)5);
    EXPECT_EQ((std::vector<INT_PTR>{1, 2, 3, 4, 5}), Walk(list));

    EXPECT_EQ((void*)3, list.GetAt(list.FindIndex(2)));
    EXPECT_EQ(nullptr, list.FindIndex(5));
    EXPECT_EQ(nullptr, list.Find((void*)1, list.GetHeadPosition()));

    list.RemoveAt(four);
    EXPECT_EQ((void*)1, list.RemoveHead());
    EXPECT_EQ((void*)5, list.RemoveTail());
    EXPECT_EQ((std::vector<INT_PTR>{2, 3}), Walk(list));
    list.RemoveAt(list.GetHeadPosition());
    list.RemoveAt(list.GetHeadPosition());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.GetHeadPosition());
    EXPECT_EQ(nullptr, list.GetTailPosition());
    list.AddHead((void*)9);
    EXPECT_EQ((std::vector<INT_PTR>{9}), Walk(list));
}

} // namespace
