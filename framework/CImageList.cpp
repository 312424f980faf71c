#include "CImageList.h"

#include "CDC.h"
#include "CGdiObject.h"

#include <shellapi.h>

#include <unordered_map>

IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {

thread_local std::unordered_map<HIMAGELIST, CImageList*>* tTempLists = NULL;

HIMAGELIST SystemList(UINT size)
{
    SHFILEINFOA sfi = {};
    // The system list is the same for every path; the root of C: always exists.
    return (HIMAGELIST)::SHGetFileInfoA("C:\\", 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX | size);
}

} // namespace

CImageList::~CImageList()
{
    if (!m_bTemporary)
        DeleteImageList();
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    if (hImageList == NULL)
        return NULL;
    if (tTempLists == NULL)
        tTempLists = new std::unordered_map<HIMAGELIST, CImageList*>;
    CImageList*& slot = (*tTempLists)[hImageList];
    if (slot == NULL)
    {
        slot = new CImageList;
        slot->m_hImageList = hImageList;
        slot->m_bTemporary = TRUE;
    }
    return slot;
}

void CImageList::DeleteTempMap()
{
    if (tTempLists == NULL)
        return;
    std::unordered_map<HIMAGELIST, CImageList*>* map = tTempLists;
    tTempLists = NULL;
    for (auto& entry : *map)
    {
        entry.second->m_hImageList = NULL;
        delete entry.second;
    }
    delete map;
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (hImageList == NULL || m_hImageList != NULL || m_bTemporary)
        return FALSE;
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    m_hImageList = NULL;
    return h;
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    if (m_hImageList != NULL || m_bTemporary)
        return FALSE;
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::IsSystemImageList(HIMAGELIST hImageList)
{
    return hImageList != NULL &&
           (hImageList == SystemList(SHGFI_SMALLICON) || hImageList == SystemList(SHGFI_LARGEICON));
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == NULL || m_bTemporary)
        return FALSE;
    HIMAGELIST h = Detach();
    if (IsSystemImageList(h))
        return TRUE;
    return ImageList_Destroy(h);
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Add(m_hImageList, pbmImage != NULL ? (HBITMAP)pbmImage->m_hObject : NULL,
                         pbmMask != NULL ? (HBITMAP)pbmMask->m_hObject : NULL);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ImageList_AddMasked(m_hImageList, pbmImage != NULL ? (HBITMAP)pbmImage->m_hObject : NULL, crMask);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}
