#include "PrivateHeap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(PrivateHeap, AllocReAllocFree)
{
    CPrivateHeap heap;
    heap.Create(HEAP_GENERATE_EXCEPTIONS, 0, 0);
    ASSERT_NE(nullptr, heap.m_hHeap);
    char* block = static_cast<char*>(heap.Alloc(16, HEAP_ZERO_MEMORY));
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(0, block[15]);
    strcpy(block, "points");
    block = static_cast<char*>(heap.ReAlloc(100000, block, 0));
    ASSERT_NE(nullptr, block);
    EXPECT_STREQ("points", block);
    void* fresh = heap.ReAlloc(32, NULL, HEAP_ZERO_MEMORY);
    EXPECT_NE(nullptr, fresh);
    EXPECT_TRUE(heap.Free(fresh, 0));
    EXPECT_TRUE(heap.Free(block, 0));
    heap.Destroy();
    EXPECT_EQ(nullptr, heap.m_hHeap);
}

// A heap with a small ceiling: running out must raise the framework's memory
// exception (or answer null from ReAlloc), never end the process.
TEST(PrivateHeap, RunningOutIsReportedNotFatal)
{
    CPrivateHeap heap;
    heap.Create(HEAP_GENERATE_EXCEPTIONS, 0, 64 * 1024);
    bool thrown = false;
    try
    {
        heap.Alloc(4 * 1024 * 1024, HEAP_GENERATE_EXCEPTIONS);
    }
    catch (CMemoryException* e)
    {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);

    char* block = static_cast<char*>(heap.Alloc(100, 0));
    strcpy(block, "kept");
    EXPECT_EQ(nullptr, heap.ReAlloc(4 * 1024 * 1024, block, HEAP_GENERATE_EXCEPTIONS));
    EXPECT_STREQ("kept", block); // the old block stays valid
    EXPECT_TRUE(heap.Free(block, 0));
}

} // namespace
