// The picture lists of a board's pages: adding, drawing, records, bounds and
// the page-wide queries. Selection, hit tests, removal and geometry are in
// CanvasImageSelection.cpp.
#include "CanvasImagePage.h"

#include "BoardValues.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "Roles.h"

#include <algorithm>
#include <vector>

namespace {

// Open CPictureLoadBatch objects, and whether the limit message was shown
// since the outermost one opened.
int gnLoadBatchDepth = 0;
bool gbLimitMessageShown = false;

void ShowPictureLimitMessage()
{
    if (gnLoadBatchDepth > 0 && gbLimitMessageShown)
        return;
    gbLimitMessageShown = true;
    CString text;
    text.Format("最大数%d個を超えています。addImage", MAX_PICTURES_PER_PAGE);
    PromptMessage(text);
}

} // namespace

CPictureLoadBatch::CPictureLoadBatch()
{
    if (gnLoadBatchDepth++ == 0)
        gbLimitMessageShown = false;
}

CPictureLoadBatch::~CPictureLoadBatch()
{
    --gnLoadBatchDepth;
}

// ---------------------------------------------------------------------------
// One page's list

int CCanvasImageList::AddImage(const PictureSetup& args)
{
    if (m_images.GetCount() >= MAX_PICTURES_PER_PAGE)
    {
        ShowPictureLimitMessage();
        return -1;
    }
    // A slot whose set-up found no data stays in the chain as a picture without
    // data, so that positions of later pictures match what undo recorded.
    CCanvasImage* slot = m_images.GetOpenSlot();
    slot->Setup(args);
    slot->m_bInUse = 1;
    if (slot->m_nZIndex == 0)
    {
        const int top = gpPageDataManager != nullptr ? gpPageDataManager->GetZRange(GetPageNumber(), 0) : 0;
        slot->m_nZIndex = top + 1;
    }
    m_images.CommitOpenSlot();
    return m_images.GetCount() - 1;
}

void CCanvasImageList::DrawImage(HDC hdc, int selectedOnly, int background, int level)
{
    for (CCanvasImage* p = GetHead(); p != nullptr; p = p->m_pNext)
    {
        if (p->m_nZIndex != level)
            continue;
        if (background ? p->IsBackground() : p->m_nLayerBits >= 0)
            p->Draw(hdc, selectedOnly);
    }
}

void CCanvasImageList::DrawImageScaled(HDC hdc, int srcLeft, int srcTop, int srcRight, int srcBottom, int dstLeft,
                                       int dstTop, int dstRight, int dstBottom, int scaled)
{
    std::vector<int> levels;
    for (CCanvasImage* p = GetHead(); p != nullptr; p = p->m_pNext)
        levels.push_back(p->m_nZIndex);
    std::sort(levels.begin(), levels.end());
    // Each level once: a level shared by two pictures draws each of them once.
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    for (int pass = 0; pass < 2; ++pass)
    {
        const bool background = pass == 0;
        for (int level : levels)
        {
            for (CCanvasImage* p = GetHead(); p != nullptr; p = p->m_pNext)
            {
                if (p->m_nZIndex == level && p->IsBackground() == background)
                    p->DrawScaled(hdc, srcLeft, srcTop, srcRight, srcBottom, dstLeft, dstTop, dstRight, dstBottom,
                                  scaled);
            }
        }
    }
}

bool CCanvasImageList::IsEmpty() const
{
    for (CCanvasImage* p = GetHead(); p != nullptr; p = p->m_pNext)
    {
        if (!p->IsAbsent())
            return false;
    }
    return true;
}

int CCanvasImageList::WriteRecords(int pageIndex, CFile* file, int payloadForm, CFile* stream, int toStream,
                                   int groupOffset) const
{
    int written = 0;
    for (CCanvasImage* p = GetHead(); p != nullptr; p = p->m_pNext)
    {
        if (p->WriteRecord(pageIndex, file, payloadForm, stream, toStream, groupOffset))
            ++written;
    }
    return written;
}

// ---------------------------------------------------------------------------
// The collection

int CCanvasImagePage::AddImage(int pageIndex, const PictureSetup& args)
{
    CCanvasImageList* list = EnsurePageList(pageIndex);
    if (list == nullptr)
        return -1;
    const int position = list->AddImage(args);
    if (position >= 0)
        SetModified(pageIndex);
    return position;
}

int CCanvasImagePage::AddImage(int pageIndex, HGLOBAL pictureData, int left, int top, int right, int bottom,
                               int placement, int layerBits, int zIndex, DWORD rop, const char* workFileName,
                               int fromClipboard, const char* sourcePath, int pendingRotation, int flipCode, int angle,
                               int unrotatedWidth, int unrotatedHeight, int fitMode, int sourceKind, int groupId)
{
    PictureSetup a;
    a.pictureData = pictureData;
    a.left = left;
    a.top = top;
    a.right = right;
    a.bottom = bottom;
    a.placement = placement;
    a.layerBits = layerBits;
    a.zIndex = zIndex;
    a.rop = rop;
    a.workFileName = workFileName;
    a.fromClipboard = fromClipboard;
    a.sourcePath = sourcePath;
    a.pendingRotation = pendingRotation;
    a.flipCode = flipCode;
    a.angle = angle;
    a.unrotatedWidth = unrotatedWidth;
    a.unrotatedHeight = unrotatedHeight;
    a.fitMode = fitMode;
    a.sourceKind = sourceKind;
    a.groupId = groupId;
    return AddImage(pageIndex, a);
}

CCanvasImage* CCanvasImagePage::GetImage(int pageIndex, int n) const
{
    CCanvasImageList* list = GetPageList(pageIndex);
    return list != nullptr ? list->GetAt(n) : nullptr;
}

int CCanvasImagePage::GetCount(int pageIndex) const
{
    CCanvasImageList* list = GetPageList(pageIndex);
    return list != nullptr ? list->GetCount() : -1;
}

void CCanvasImagePage::DrawImage(int pageIndex, HDC hdc, int selectedOnly, int background, int level)
{
    if (BoardStickyState.editingStickyId > 0)
        return;
    if (CCanvasImageList* list = GetPageList(pageIndex))
        list->DrawImage(hdc, selectedOnly, background, level);
}

void CCanvasImagePage::DrawImageScaled(int pageIndex, HDC hdc, int srcLeft, int srcTop, int srcRight, int srcBottom,
                                       int dstLeft, int dstTop, int dstRight, int dstBottom, int ignored1, int ignored2,
                                       int scaled)
{
    (void)ignored1;
    (void)ignored2;
    if (CCanvasImageList* list = GetPageList(pageIndex))
        list->DrawImageScaled(hdc, srcLeft, srcTop, srcRight, srcBottom, dstLeft, dstTop, dstRight, dstBottom, scaled);
}

bool CCanvasImagePage::IsEmpty(int pageIndex) const
{
    CCanvasImageList* list = GetPageList(pageIndex);
    return list == nullptr || list->IsEmpty();
}

bool CCanvasImagePage::IsEveryPageEmpty() const
{
    for (CCanvasImageList* list = m_pFirstList; list != nullptr; list = list->m_pNext)
    {
        if (!list->IsEmpty())
            return false;
    }
    return true;
}

int CCanvasImagePage::WriteRecords(int pageIndex, CFile* file, int payloadForm, CFile* stream, int toStream,
                                   int groupOffset) const
{
    CCanvasImageList* list = GetPageList(pageIndex);
    return list != nullptr ? list->WriteRecords(pageIndex, file, payloadForm, stream, toStream, groupOffset) : 0;
}

bool CCanvasImagePage::GetBounds(int pageIndex, RECT& rect) const
{
    CCanvasImageList* list = GetPageList(pageIndex);
    bool any = false;
    RECT all = {0, 0, 0, 0};
    for (CCanvasImage* p = list != nullptr ? list->GetHead() : nullptr; p != nullptr; p = p->m_pNext)
    {
        if (!p->IsActive())
            continue;
        RECT r;
        p->GetRect(r, 0);
        if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0)
            continue;
        if (r.left > r.right)
            std::swap(r.left, r.right);
        if (r.top > r.bottom)
            std::swap(r.top, r.bottom);
        if (!any)
        {
            all = r;
            any = true;
            continue;
        }
        all.left = std::min(all.left, r.left);
        all.top = std::min(all.top, r.top);
        all.right = std::max(all.right, r.right);
        all.bottom = std::max(all.bottom, r.bottom);
    }
    if (any)
        rect = all;
    return any;
}

int CCanvasImagePage::GetExtents(int pageIndex, int& left, int& top, int& right, int& bottom, int margin,
                                 int selection) const
{
    CCanvasImageList* list = GetPageList(pageIndex);
    int l = 0x7fff, t = 0x7fff, r = -32768, b = -32768;
    int counted = 0;
    for (CCanvasImage* p = list != nullptr ? list->GetHead() : nullptr; p != nullptr; p = p->m_pNext)
    {
        if (p->UnionBounds(l, t, r, b, margin, selection))
            counted = 1;
    }
    if (counted)
    {
        left = std::min(left, l);
        top = std::min(top, t);
        right = std::max(right, r);
        bottom = std::max(bottom, b);
    }
    return counted;
}

void CCanvasImagePage::SetChangedFlag(int pageIndex, int value)
{
    CCanvasImageList* list = GetPageList(pageIndex);
    for (CCanvasImage* p = list != nullptr ? list->GetHead() : nullptr; p != nullptr; p = p->m_pNext)
        p->m_bChanged[0] = value;
}

bool CCanvasImagePage::IsChanged(int pageIndex) const
{
    CCanvasImageList* list = GetPageList(pageIndex);
    for (CCanvasImage* p = list != nullptr ? list->GetHead() : nullptr; p != nullptr; p = p->m_pNext)
    {
        if (p->m_bChanged[0] != 0)
            return true;
    }
    return false;
}

int CCanvasImagePage::GetImageFileNames(int pageIndex, CStringArray& names) const
{
    CCanvasImageList* list = GetPageList(pageIndex);
    if (list == nullptr)
        return 0;
    names.RemoveAll();
    for (CCanvasImage* p = list->GetHead(); p != nullptr; p = p->m_pNext)
        p->AppendFileName(names);
    names.FreeExtra();
    return static_cast<int>(names.GetSize());
}

int CCanvasImagePage::CopyImageFiles(int pageIndex, CStringArray& oldNames, CStringArray& newNames)
{
    CCanvasImageList* list = GetPageList(pageIndex);
    if (list == nullptr)
        return 0;
    oldNames.RemoveAll();
    newNames.RemoveAll();
    for (CCanvasImage* p = list->GetHead(); p != nullptr; p = p->m_pNext)
        p->CopyFileToNewName(oldNames, newNames);
    return static_cast<int>(oldNames.GetSize());
}

void CCanvasImagePage::GetImageRect(int pageIndex, RECT& rect, int n) const
{
    if (CCanvasImage* p = GetImage(pageIndex, n))
        rect = p->m_rcSource;
}

int CCanvasImagePage::GetZRange(int pageIndex, int& low) const
{
    int high = 0;
    low = 999999;
    CCanvasImageList* list = GetPageList(pageIndex);
    if (list == nullptr)
        return high;
    for (CCanvasImage* p = list->GetHead(); p != nullptr; p = p->m_pNext)
    {
        if (p == list->GetOpenSlot() || p->IsAbsent())
            continue;
        high = std::max(high, p->m_nZIndex);
        low = std::min(low, p->m_nZIndex);
    }
    return high;
}

void CCanvasImagePage::SetImageZOrder(int pageIndex, int n, int z)
{
    CCanvasImage* p = GetImage(pageIndex, n);
    if (p == nullptr)
        return;
    p->m_nZIndex = z;
    p->SetChanged();
    SetModified(pageIndex);
}

void CCanvasImagePage::ForgetStamps()
{
    for (CCanvasImageList* list = m_pFirstList; list != nullptr; list = list->m_pNext)
    {
        for (CCanvasImage* p = list->GetHead(); p != nullptr; p = p->m_pNext)
            p->ForgetStamp();
    }
}
