#include "CPtrList.h"

CPtrList::~CPtrList()
{
    RemoveAll();
}

void CPtrList::RemoveAll()
{
    CNode* p = m_pHead;
    while (p != NULL)
    {
        CNode* next = p->pNext;
        delete p;
        p = next;
    }
    m_pHead = m_pTail = NULL;
    m_nCount = 0;
}

POSITION CPtrList::AddHead(void* newElement)
{
    return m_pHead != NULL ? InsertBefore((POSITION)m_pHead, newElement) : InsertAfter(NULL, newElement);
}

POSITION CPtrList::AddTail(void* newElement)
{
    return InsertAfter((POSITION)m_pTail, newElement);
}

void* CPtrList::RemoveHead()
{
    ASSERT(m_pHead != NULL);
    void* data = m_pHead->data;
    RemoveAt((POSITION)m_pHead);
    return data;
}

void* CPtrList::RemoveTail()
{
    ASSERT(m_pTail != NULL);
    void* data = m_pTail->data;
    RemoveAt((POSITION)m_pTail);
    return data;
}

void*& CPtrList::GetNext(POSITION& rPosition)
{
    CNode* p = Node(rPosition);
    rPosition = (POSITION)p->pNext;
    return p->data;
}

void* CPtrList::GetNext(POSITION& rPosition) const
{
    CNode* p = Node(rPosition);
    rPosition = (POSITION)p->pNext;
    return p->data;
}

void*& CPtrList::GetPrev(POSITION& rPosition)
{
    CNode* p = Node(rPosition);
    rPosition = (POSITION)p->pPrev;
    return p->data;
}

void* CPtrList::GetPrev(POSITION& rPosition) const
{
    CNode* p = Node(rPosition);
    rPosition = (POSITION)p->pPrev;
    return p->data;
}

void CPtrList::RemoveAt(POSITION position)
{
    CNode* p = Node(position);
    (p->pPrev != NULL ? p->pPrev->pNext : m_pHead) = p->pNext;
    (p->pNext != NULL ? p->pNext->pPrev : m_pTail) = p->pPrev;
    delete p;
    --m_nCount;
}

POSITION CPtrList::InsertBefore(POSITION position, void* newElement)
{
    if (position == NULL)
        return AddHead(newElement);
    CNode* next = Node(position);
    CNode* p = new CNode{next, next->pPrev, newElement};
    (next->pPrev != NULL ? next->pPrev->pNext : m_pHead) = p;
    next->pPrev = p;
    ++m_nCount;
    return (POSITION)p;
}

POSITION CPtrList::InsertAfter(POSITION position, void* newElement)
{
    CNode* prev = position != NULL ? Node(position) : NULL;
    if (prev == NULL && m_pTail != NULL)
        prev = m_pTail;
    CNode* p = new CNode{prev != NULL ? prev->pNext : NULL, prev, newElement};
    (prev != NULL ? prev->pNext : m_pHead) = p;
    (p->pNext != NULL ? p->pNext->pPrev : m_pTail) = p;
    ++m_nCount;
    return (POSITION)p;
}

POSITION CPtrList::Find(void* searchValue, POSITION startAfter) const
{
    CNode* p = startAfter != NULL ? Node(startAfter)->pNext : m_pHead;
    for (; p != NULL; p = p->pNext)
        if (p->data == searchValue)
            return (POSITION)p;
    return NULL;
}

POSITION CPtrList::FindIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return NULL;
    CNode* p = m_pHead;
    while (nIndex-- > 0)
        p = p->pNext;
    return (POSITION)p;
}
