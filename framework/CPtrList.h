// A doubly linked list of pointers, walked with POSITION values.
#pragma once

#include "CObject.h"

class CPtrList : public CObject
{
public:
    CPtrList() {}
    ~CPtrList() override;
    CPtrList(const CPtrList&) = delete;
    CPtrList& operator=(const CPtrList&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    void*& GetHead()
    {
        ASSERT(m_pHead != NULL);
        return m_pHead->data;
    }
    void* GetHead() const
    {
        ASSERT(m_pHead != NULL);
        return m_pHead->data;
    }
    void*& GetTail()
    {
        ASSERT(m_pTail != NULL);
        return m_pTail->data;
    }
    void* GetTail() const
    {
        ASSERT(m_pTail != NULL);
        return m_pTail->data;
    }

    void* RemoveHead();
    void* RemoveTail();
    POSITION AddHead(void* newElement);
    POSITION AddTail(void* newElement);
    void RemoveAll();

    POSITION GetHeadPosition() const { return (POSITION)m_pHead; }
    POSITION GetTailPosition() const { return (POSITION)m_pTail; }
    // Answer the element at rPosition and move rPosition on (NULL past the end).
    void*& GetNext(POSITION& rPosition);
    void* GetNext(POSITION& rPosition) const;
    void*& GetPrev(POSITION& rPosition);
    void* GetPrev(POSITION& rPosition) const;

    void*& GetAt(POSITION position) { return Node(position)->data; }
    void* GetAt(POSITION position) const { return Node(position)->data; }
    void SetAt(POSITION pos, void* newElement) { Node(pos)->data = newElement; }
    void RemoveAt(POSITION position);

    POSITION InsertBefore(POSITION position, void* newElement);
    POSITION InsertAfter(POSITION position, void* newElement);

    POSITION Find(void* searchValue, POSITION startAfter = NULL) const;
    POSITION FindIndex(INT_PTR nIndex) const;

private:
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        void* data;
    };
    static CNode* Node(POSITION pos)
    {
        ASSERT(pos != NULL);
        return reinterpret_cast<CNode*>(pos);
    }

    CNode* m_pHead = NULL;
    CNode* m_pTail = NULL;
    INT_PTR m_nCount = 0;
};
