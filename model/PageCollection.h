// The frame shared by the four page collections (ink, pictures, figures, canvas
// settings): a chain of per-page lists found by page number, a list count and a
// change counter; and the object chain of a page's list, which ends with an
// empty open slot that the next add fills.
#pragma once

#include "Roles.h"

#include <vector>

// Base of a per-page list. The collection owns the chain and frees it one list at
// a time, so a list never deletes its next list (no recursion over many pages).
template <class TList> class CPageList
{
public:
    CPageList() : m_pNext(nullptr) {}
    virtual ~CPageList() {}
    CPageList(const CPageList&) = delete;
    CPageList& operator=(const CPageList&) = delete;

    TList* m_pNext;
};

// TList derives from CPageList<TList> and has a default constructor.
// NotifyPan: changes ask the pan window to refresh (not for canvas settings).
template <class TList, bool NotifyPan> class CPageCollection
{
public:
    CPageCollection() : m_pFirstList(nullptr), m_pLastList(nullptr), m_nListCount(0), m_nChangeCount(0) {}
    virtual ~CPageCollection() { DeleteLists(); }
    CPageCollection(const CPageCollection&) = delete;
    CPageCollection& operator=(const CPageCollection&) = delete;

    // The list of page n is n steps from the first list (page 0 holds no page).
    // Null for a negative page or one beyond the last list. Found through the
    // index: a walk down the chain made every loop over the pages of a board
    // with a high page number quadratic (half a minute at page 99999).
    TList* GetPageList(int page) const
    {
        if (page < 0 || page > m_nListCount || static_cast<size_t>(page) >= m_index.size())
            return nullptr;
        return m_index[static_cast<size_t>(page)];
    }

    // Makes the first list when there is none, else appends one after the last;
    // answers the new list.
    TList* AppendList()
    {
        TList* list = new TList();
        m_index.push_back(list);
        if (m_pFirstList == nullptr)
        {
            m_pFirstList = m_pLastList = list;
            m_nListCount = 0;
        }
        else
        {
            m_pLastList->m_pNext = list;
            m_pLastList = list;
            ++m_nListCount;
        }
        return list;
    }

    // Makes the lists up to page (null for a negative page).
    TList* EnsurePageList(int page)
    {
        if (page < 0)
            return nullptr;
        if (m_pFirstList == nullptr)
            AppendList();
        while (m_nListCount < page)
            AppendList();
        return GetPageList(page);
    }

    // Deletes every list and starts again with one empty list for page 0. The
    // change counter keeps its value.
    void Reset()
    {
        DeleteLists();
        AppendList();
    }

    // Counts a change of a page's content; page 0 is not a page. A change of
    // ink, pictures or figures restarts the pan window's delayed refresh.
    void SetModified(int page)
    {
        if (page <= 0)
            return;
        ++m_nChangeCount;
        if (NotifyPan)
            Roles::Controller().RequestPanRefresh();
    }

    bool HasLists() const { return m_pFirstList != nullptr; }
    int GetListCount() const { return m_nListCount; }
    int GetChangeCount() const { return m_nChangeCount; }
    void ResetChangeCount() { m_nChangeCount = 0; }

protected:
    void DeleteLists()
    {
        TList* list = m_pFirstList;
        while (list != nullptr)
        {
            TList* next = list->m_pNext;
            list->m_pNext = nullptr;
            delete list;
            list = next;
        }
        m_pFirstList = m_pLastList = nullptr;
        m_nListCount = 0;
        m_index.clear();
    }

    TList* m_pFirstList;
    TList* m_pLastList;
    int m_nListCount;   // lists exist for pages 0..m_nListCount
    int m_nChangeCount; // 0 = unchanged since the last save
    std::vector<TList*> m_index; // the chain's lists by page, for GetPageList
};

// The objects of one page, singly linked through TObject::m_pNext, in the order
// they were added. Once the first object is added the chain always ends with an
// empty open slot. Positions count every node from 0, removed objects and the
// open slot included, so undo can store positions rather than pointers. The
// chain owns its nodes; a node must not delete its m_pNext.
template <class TObject> class CPageObjectChain
{
public:
    CPageObjectChain() : m_pHead(nullptr), m_pOpenSlot(nullptr), m_nCount(0) {}
    ~CPageObjectChain() { Clear(); }
    CPageObjectChain(const CPageObjectChain&) = delete;
    CPageObjectChain& operator=(const CPageObjectChain&) = delete;

    // The node that the next add fills; the first call makes it.
    TObject* GetOpenSlot()
    {
        if (m_pHead == nullptr)
            m_pHead = m_pOpenSlot = new TObject();
        return m_pOpenSlot;
    }

    // The open slot, once filled, becomes an object of the page: it is counted
    // and a fresh open slot is chained after it. Answers the filled object.
    TObject* CommitOpenSlot()
    {
        TObject* filled = GetOpenSlot();
        TObject* slot = new TObject();
        filled->m_pNext = slot;
        m_pOpenSlot = slot;
        ++m_nCount;
        return filled;
    }

    TObject* GetAt(int position) const
    {
        if (position < 0)
            return nullptr;
        TObject* node = m_pHead;
        for (int i = 0; node != nullptr && i < position; ++i)
            node = node->m_pNext;
        return node;
    }

    int GetPosition(const TObject* object) const
    {
        int i = 0;
        for (const TObject* node = m_pHead; node != nullptr; node = node->m_pNext, ++i)
        {
            if (node == object)
                return i;
        }
        return -1;
    }

    TObject* GetHead() const { return m_pHead; }
    TObject* GetOpenSlotIfAny() const { return m_pOpenSlot; }
    // Objects added, removed ones included.
    int GetCount() const { return m_nCount; }

    void Clear()
    {
        TObject* node = m_pHead;
        while (node != nullptr)
        {
            TObject* next = node->m_pNext;
            node->m_pNext = nullptr;
            delete node;
            node = next;
        }
        m_pHead = m_pOpenSlot = nullptr;
        m_nCount = 0;
    }

private:
    TObject* m_pHead;
    TObject* m_pOpenSlot;
    int m_nCount;
};
