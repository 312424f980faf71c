// A private Win32 heap for the large point buffers of the ink pages.
#pragma once

#include "VxFramework.h"

class CPrivateHeap
{
public:
    CPrivateHeap() : m_hHeap(NULL) {}
    ~CPrivateHeap() { Destroy(); }
    CPrivateHeap(const CPrivateHeap&) = delete;
    CPrivateHeap& operator=(const CPrivateHeap&) = delete;

    // Throws CMemoryException* when the heap cannot be made.
    void Create(DWORD options, SIZE_T initialSize, SIZE_T maximumSize);
    void Destroy();
    SIZE_T Compact(DWORD flags);
    // Compacts and tries once more; throws CMemoryException* on a second failure.
    void* Alloc(SIZE_T size, DWORD flags);
    // NULL when the block cannot be had even after compacting.
    void* ReAlloc(SIZE_T size, void* block, DWORD flags);
    BOOL Free(void* block, DWORD flags);

    HANDLE m_hHeap;
};
