#include "PrivateHeap.h"

void CPrivateHeap::Create(DWORD options, SIZE_T initialSize, SIZE_T maximumSize)
{
    // Failures are answered by a null block, not by a structured exception,
    // so that Alloc can compact and retry and the caller gets a memory exception.
    m_hHeap = HeapCreate(options & ~(DWORD)HEAP_GENERATE_EXCEPTIONS, initialSize, maximumSize);
    if (m_hHeap == NULL)
        AfxThrowMemoryException();
}

void CPrivateHeap::Destroy()
{
    if (m_hHeap != NULL)
    {
        HeapDestroy(m_hHeap);
        m_hHeap = NULL;
    }
}

SIZE_T CPrivateHeap::Compact(DWORD flags)
{
    if (m_hHeap == NULL)
        return 0;
    return HeapCompact(m_hHeap, flags & HEAP_NO_SERIALIZE);
}

void* CPrivateHeap::Alloc(SIZE_T size, DWORD flags)
{
    flags &= ~(DWORD)HEAP_GENERATE_EXCEPTIONS;
    void* block = m_hHeap != NULL ? HeapAlloc(m_hHeap, flags, size) : NULL;
    if (block == NULL && m_hHeap != NULL)
    {
        Compact(flags);
        block = HeapAlloc(m_hHeap, flags, size);
    }
    if (block == NULL)
        AfxThrowMemoryException();
    return block;
}

void* CPrivateHeap::ReAlloc(SIZE_T size, void* block, DWORD flags)
{
    flags &= ~(DWORD)HEAP_GENERATE_EXCEPTIONS;
    try
    {
        if (block == NULL)
            return Alloc(size, flags & (HEAP_NO_SERIALIZE | HEAP_ZERO_MEMORY));
        void* moved = m_hHeap != NULL ? HeapReAlloc(m_hHeap, flags, block, size) : NULL;
        if (moved == NULL && m_hHeap != NULL)
        {
            Compact(flags);
            moved = HeapReAlloc(m_hHeap, flags, block, size);
        }
        if (moved == NULL)
            AfxThrowMemoryException();
        return moved;
    }
    catch (CMemoryException* e)
    {
        e->Delete();
        return NULL;
    }
}

BOOL CPrivateHeap::Free(void* block, DWORD flags)
{
    if (m_hHeap == NULL || block == NULL)
        return FALSE;
    return HeapFree(m_hHeap, flags & ~(DWORD)HEAP_GENERATE_EXCEPTIONS, block);
}
