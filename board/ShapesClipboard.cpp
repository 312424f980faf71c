#include "ShapesClipboard.h"

#include "BoardMessages.h"
#include "BoardRole.h"
#include "BoardValues.h"
#include "CurrentPage.h"
#include "ErrorReport.h"
#include "FigureRecord.h"
#include "GlobalState.h"
#include "ImageFiles.h"
#include "InkRecord.h"
#include "PageDataManager.h"
#include "PageRecord.h"
#include "PictureLoaders.h"
#include "PictureRecord.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "Selection.h"
#include "Trackers.h"
#include "UndoHistory.h"
#include "WorkFolders.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <vector>

UINT gnShapesClipboardFormat = 0;

namespace {

const char kShapesFormatName[] = "Vextrum 2.0 Shapes";
const int kClipboardTries = 30;
const DWORD kClipboardTryGapMs = 10;
const int kPasteStep = 50;
const int kPlacementGivenFile = 3;
const int kWorkFileKindPicture = 4;

struct PasteState
{
    int stepX = 0, stepY = 0;
    int runX = 0, runY = 0;
    int targetWidth = 0, targetHeight = 0;
    int atPoint = 0;
    int originX = 0, originY = 0;
    int count = 0;
};
PasteState gPaste;

// Old sticky-note id -> the id its copy got, for the paste under way.
std::map<int, int> gStickyIdMap;
int gLastStickyIdGiven = 0;

int16_t ClipReadS16(const uint8_t* p)
{
    return static_cast<int16_t>(p[0] | (p[1] << 8));
}

void ClipWriteS16(uint8_t* p, int value)
{
    const int16_t v = static_cast<int16_t>(std::max(-32768, std::min(32767, value)));
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

bool IsClipFigureTag(uint16_t tag)
{
    FigureLayout layout;
    return tag != TagInkStroke && tag != TagPicture && GetFigureLayout(tag, layout);
}

// One record's payload checked against what its head announces.
const char* CheckClipPayload(const PageRecord& r, const uint8_t* payload, uint32_t length)
{
    switch (r.GetTag())
    {
    case TagInkStroke: {
        // A stroke without points is no lie: the sticky-note program hands
        // its memo's empty open stroke back too, and the reader skips it.
        const uint32_t points = r.GetU32(INK_REC_POINT_BYTES);
        if (points > length || points % INK_POINT_RECORD_SIZE != 0)
            return "ink point count beyond its payload";
        return nullptr;
    }
    case TagPicture:
        if (!CheckPictureRecordLengths(r, length))
            return "picture length beyond its payload";
        if (!IsRecordPictureAccepted(r, payload, r.GetU32(PictureRecContentLength)))
            return "picture size does not match its bytes";
        return nullptr;
    case FigureText:
    case FigureTextBox: {
        const int32_t text = r.GetS32(FIG_TEXT_LENGTH);
        if (text < 0 || static_cast<uint32_t>(text) > length)
            return "text length beyond its payload";
        return nullptr;
    }
    case FigurePath: {
        const int words = r.GetS16(FIG_PATH_WORD_COUNT);
        if (words < 0 || static_cast<uint64_t>(words) * 2 > length)
            return "path word count beyond its payload";
        return nullptr;
    }
    default:
        return nullptr;
    }
}

void ReportRefusedBlock(const char* reason);

// The block of the private format, copied out of the clipboard (opened
// with the given owner for the copy and closed again).
bool ReadClipboardBlock(HWND owner, std::vector<uint8_t>& bytes)
{
    if (!::OpenClipboard(owner))
        return false;
    bool ok = false;
    HANDLE h = ::GetClipboardData(gnShapesClipboardFormat);
    const SIZE_T size = h != NULL ? ::GlobalSize(h) : 0;
    if (size > kLargestPastedBlock)
    {
        ::CloseClipboard();
        ReportRefusedBlock("block larger than 16 MB");
        return false;
    }
    const void* data = h != NULL ? ::GlobalLock(h) : nullptr;
    if (data != nullptr)
    {
        try
        {
            bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
            ok = true;
        }
        catch (const std::bad_alloc&)
        {
        }
        ::GlobalUnlock(h);
    }
    ::CloseClipboard();
    return ok;
}

bool OpenClipboardWithRetries(HWND owner)
{
    for (int i = 0; i < kClipboardTries; ++i)
    {
        if (::OpenClipboard(owner))
            return true;
        ::Sleep(kClipboardTryGapMs);
    }
    return false;
}

bool ClipIsStickyNote(CCanvasFigure& f)
{
    return f.HoldsRecord() && f.m_bExists != 0 && f.GetTag() == FigureTextBox && f.QueryStickyNote(1) > 0;
}

// The ink and pictures of each selected sticky note join (or leave) the
// selection.
void ClipSelectStickyMembers(CPageDataManager& board, int page, bool select)
{
    const CCanvasFigureList* figures = board.m_pFigures->GetPageList(page);
    for (CCanvasFigure* f = figures != nullptr ? figures->GetHead() : nullptr; f != nullptr; f = f->m_pNext)
    {
        if (!f->m_bSelected || !ClipIsStickyNote(*f))
            continue;
        const int id = f->QueryStickyNote(1);
        if (const CInkStrokeList* ink = board.m_pInk->GetPageList(page))
            for (CInkStroke* s = ink->GetHead(); s != nullptr; s = s->m_pNext)
                if (s->m_nStickyId == id && s->m_bExists == 1)
                    s->m_bSelected = select ? 1 : 0;
        if (const CCanvasImageList* images = board.m_pImages->GetPageList(page))
            for (CCanvasImage* p = images->GetHead(); p != nullptr; p = p->m_pNext)
                if (p->m_nStickyId == id && !p->IsAbsent())
                    p->m_bSelected = select ? 1 : 0;
    }
}

// The ink and pictures that belong to sticky notes leave the selection.
void ClipDeselectStickyMembers(CPageDataManager& board, int page)
{
    if (const CInkStrokeList* ink = board.m_pInk->GetPageList(page))
        for (CInkStroke* s = ink->GetHead(); s != nullptr; s = s->m_pNext)
            if (s->m_nStickyId != 0)
                s->m_bSelected = 0;
    if (const CCanvasImageList* images = board.m_pImages->GetPageList(page))
        for (CCanvasImage* p = images->GetHead(); p != nullptr; p = p->m_pNext)
            if (p->m_nStickyId != 0)
                p->m_bSelected = 0;
}

int LargestStickyId(CPageDataManager& board, int page)
{
    int largest = 0;
    if (const CInkStrokeList* ink = board.m_pInk->GetPageList(page))
        for (CInkStroke* s = ink->GetHead(); s != nullptr; s = s->m_pNext)
            largest = std::max(largest, s->m_nStickyId);
    if (const CCanvasImageList* images = board.m_pImages->GetPageList(page))
        for (CCanvasImage* p = images->GetHead(); p != nullptr; p = p->m_pNext)
            largest = std::max(largest, p->m_nStickyId);
    if (const CCanvasFigureList* figures = board.m_pFigures->GetPageList(page))
        for (CCanvasFigure* f = figures->GetHead(); f != nullptr; f = f->m_pNext)
            if (f->HoldsRecord())
                largest = std::max(largest, f->QueryStickyNote(1));
    return largest;
}

bool ClipStickyEditing()
{
    return BoardStickyState.editingStickyId != 0;
}

void ReportRefusedBlock(const char* reason)
{
    // Any program can put the format on the clipboard: a refusal is logged,
    // not shown.
    WriteErrorLogLine(CString("ShapesClipboard->貼り付けデータを拒否しました: ") + reason);
}

// The clipboard's picture through a work PNG onto the current page.
bool PasteClipboardPicture(HWND board)
{
    if (!::OpenClipboard(board))
        return false;
    HGLOBAL copy = NULL;
    if (HANDLE h = ::GetClipboardData(CF_DIB))
    {
        const SIZE_T size = ::GlobalSize(h);
        const void* src = ::GlobalLock(h);
        if (src != nullptr && IsPackedDibWithin(src, size))
        {
            copy = ::GlobalAlloc(GMEM_MOVEABLE, size);
            if (void* dst = copy != NULL ? ::GlobalLock(copy) : nullptr)
            {
                std::memcpy(dst, src, size);
                ::GlobalUnlock(copy);
            }
        }
        if (src != nullptr)
            ::GlobalUnlock(h);
    }
    ::CloseClipboard();
    if (copy == NULL)
        return false;
    bool pasted = false;
    const CString path = FindFreePageFilePath(kWorkFileKindPicture);
    if (!path.IsEmpty() && SaveDibByType(copy, path, FALSE, kPicturePng) != 0)
        pasted = LoadImageFileToPage(path, 0, 0, 0, 0, kPlacementGivenFile, 0, 0, 0, 0, 0);
    ::GlobalFree(copy);
    return pasted;
}

// After a paste: the select tool, and the board drawn again.
void ClipFinishWithSelectTool()
{
    IToolbarWindow& toolbar = Roles::Toolbar();
    if (toolbar.GetPressedButtonName() == "Select")
    {
        Roles::Board().SendAnnCommand(ID_FN_REPAINT, 0, 0);
        return;
    }
    if (toolbar.PressButtonByName("Select") >= 0)
        Roles::Board().SendAnnCommand(ID_FN_SELECT, 0, 0);
    if (gbAeroGlassUsed || GetBoardMode() == WhiteBoard)
        Roles::Board().SendAnnCommand(ID_FN_REPAINT, 0, 0);
}

} // namespace

UINT RegisterShapesClipboardFormat()
{
    gnShapesClipboardFormat = ::RegisterClipboardFormatA(kShapesFormatName);
    if (gnShapesClipboardFormat == 0)
        PromptMessage("登録されませんでした");
    return gnShapesClipboardFormat;
}

UINT GetShapesClipboardFormat()
{
    return gnShapesClipboardFormat;
}

bool IsShapesFormatAvailable()
{
    return gnShapesClipboardFormat != 0 && ::IsClipboardFormatAvailable(gnShapesClipboardFormat);
}

bool CheckShapesRecords(const uint8_t* data, size_t size, size_t& recordsLength, const char*& reason)
{
    recordsLength = 0;
    reason = nullptr;
    size_t pos = 0;
    int records = 0;
    while (size - pos >= static_cast<size_t>(PAGE_RECORD_SIZE))
    {
        PageRecord r;
        std::memcpy(r.bytes, data + pos, PAGE_RECORD_SIZE);
        const uint16_t tag = r.GetTag();
        if (tag != TagInkStroke && tag != TagPicture && !IsClipFigureTag(tag))
        {
            reason = "unknown record kind";
            return false;
        }
        pos += PAGE_RECORD_SIZE;
        const uint32_t length = RecordTagHasPayload(tag) ? GetRecordPayloadLength(r) : 0;
        if (length > size - pos)
        {
            reason = "payload beyond the end of the block";
            return false;
        }
        if (const char* bad = CheckClipPayload(r, data + pos, length))
        {
            reason = bad;
            return false;
        }
        pos += length;
        ++records;
    }
    if (records == 0)
    {
        reason = "no record";
        return false;
    }
    recordsLength = pos;
    return true;
}

void CopySelectionToClipboard()
{
    CPageDataManager* board = gpPageDataManager;
    const int page = GetPageNumber();
    if (board == nullptr || board->GetSelectionKind(page, 0) == 0)
        return;
    const bool stickyEditing = ClipStickyEditing();
    if (!stickyEditing)
        ClipSelectStickyMembers(*board, page, true);
    RECT box = {0, 0, 0, 0};
    const int count = HitTestObjects(*board, page, NULL, &box, false, true, 0, 0);
    int originX = 0, originY = 0;
    const int zoom = gnZoomPercent > 0 ? gnZoomPercent : 100;
    // A lone stroke counts two, but the origin is for several objects only.
    if (count > 1 && board->GetSelectedCount(page) > 1)
    {
        originX = box.left * 100 / zoom;
        originY = box.top * 100 / zoom;
    }
    CMemFile records(32768);
    board->WriteSelectionRecords(page, records, board->NextGroupNumber(page));
    if (!stickyEditing)
        ClipDeselectStickyMembers(*board, page);

    const size_t length = static_cast<size_t>(records.GetLength());
    if (length == 0)
        return;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, length + kShapesHeadSize);
    uint8_t* out = block != NULL ? static_cast<uint8_t*>(::GlobalLock(block)) : nullptr;
    if (out == nullptr)
    {
        if (block != NULL)
            ::GlobalFree(block);
        return; // no room: the copy is dropped
    }
    ClipWriteS16(out, originX);
    ClipWriteS16(out + 2, originY);
    ClipWriteS16(out + 4, count);
    records.SeekToBegin();
    records.Read(out + kShapesHeadSize, static_cast<UINT>(length));
    ::GlobalUnlock(block);

    // Emptied with an owner: the platform refuses the next write to a
    // clipboard that was emptied while opened without one.
    if (!::OpenClipboard(Roles::Board().GetBoardWindow()))
    {
        ::GlobalFree(block);
        return;
    }
    ::EmptyClipboard();
    if (::SetClipboardData(gnShapesClipboardFormat, block) == NULL)
        ::GlobalFree(block);
    ::CloseClipboard();
}

void DuplicateSelection()
{
    CopySelectionToClipboard();
    SetPasteAtPoint(0);
    PasteSelectionFromClipboard(kPasteStep, kPasteStep, 0, 0);
}

void SetPasteAtPoint(int flag)
{
    gPaste.atPoint = flag;
}

void GetPasteOffset(int& dx, int& dy)
{
    dx = gPaste.runX;
    dy = gPaste.runY;
}

bool PasteSelectionFromClipboard(int dx, int dy, int width, int height)
{
    CPageDataManager* board = gpPageDataManager;
    const int page = GetPageNumber();
    if (board == nullptr)
        return false;
    if (!gPaste.atPoint)
    {
        RECT rect;
        if (board->GetSelectedCount(page) > 0 && GetSelectionRect(*board, page, rect))
        {
            int boardWidth = 0, boardHeight = 0;
            Roles::Board().GetBoardSize(boardWidth, boardHeight);
            if (rect.right + dx > boardWidth)
                dx = -dx;
            if (rect.bottom + dy > boardHeight)
                dy = -dy;
            if (rect.left + dx < 0)
                dx = -dx;
            if (rect.top + dy < 0)
                dy = -dy;
        }
    }
    gPaste.stepX = gPaste.runX = dx;
    gPaste.stepY = gPaste.runY = dy;
    gPaste.targetWidth = width;
    gPaste.targetHeight = height;

    std::vector<uint8_t> block;
    if (!ReadClipboardBlock(NULL, block))
        return false;
    size_t length = 0;
    const char* reason = "block shorter than its head";
    if (block.size() < static_cast<size_t>(kShapesHeadSize) ||
        !CheckShapesRecords(block.data() + kShapesHeadSize, block.size() - kShapesHeadSize, length, reason) ||
        ClipReadS16(block.data() + 4) < 0)
    {
        ReportRefusedBlock(reason != nullptr ? reason : "negative object count");
        return false;
    }
    gPaste.originX = ClipReadS16(block.data());
    gPaste.originY = ClipReadS16(block.data() + 2);
    gPaste.count = ClipReadS16(block.data() + 4);

    board->DeselectAll(page);
    if (!ClipStickyEditing())
        RemapPastedStickyId(0, 0, 1);
    BeginUndoGroup(1);
    board->LoadSelectionPage(page, "", block.data() + kShapesHeadSize, length, 1, 0);
    if (!ClipStickyEditing())
        ClipDeselectStickyMembers(*board, page);
    RECT box = {0, 0, 0, 0};
    if (HitTestObjects(*board, page, NULL, &box, true, true, 0, 0) > 1)
    {
        SelectionRect() = box;
        StartSelectionOutlineBand();
        // A pasted group never joins the group it was copied from.
        board->SelectByType(page, 9, 0);
    }
    SetUndoGroupMode(0);
    board->m_pInk->SetStrokesChanged(page, 1);
    board->DeselectAll(page);
    Roles::Board().RedrawBoard(0);
    return true;
}

bool PasteShapesFromClipboard(bool deselectFirst)
{
    CPageDataManager* board = gpPageDataManager;
    const int page = GetPageNumber();
    if (board == nullptr)
        return false;
    std::vector<uint8_t> block;
    if (!ReadClipboardBlock(Roles::Board().GetBoardWindow(), block))
        return false;
    size_t length = 0;
    const char* reason = nullptr;
    if (!CheckShapesRecords(block.data(), block.size(), length, reason))
    {
        ReportRefusedBlock(reason);
        return false;
    }
    // The block says where its objects go: no offset of an earlier paste.
    gPaste = PasteState();
    if (deselectFirst)
        Roles::Board().DeselectAllInWindow(page);
    board->LoadSelectionPage(page, "", block.data(), length, 1, 0);
    Roles::Board().RedrawBoard(1);
    return true;
}

int PasteClipboardToPage(HWND board, int id, LPARAM lParam, int code)
{
    (void)id;
    (void)lParam;
    if (!OpenClipboardWithRetries(NULL))
        return 0; // another program keeps the clipboard: nothing to do
    ::CloseClipboard();

    if (code != kPasteCodeHeadless)
    {
        SetPasteAtPoint(0);
        if (PasteSelectionFromClipboard(kPasteStep, kPasteStep, 0, 0))
        {
            if (Roles::Toolbar().PressButtonByName("Select") >= 0)
                Roles::Board().SendAnnCommand(ID_FN_SELECT, 0, 0);
            return 1;
        }
    }
    bool pasted = false;
    if (IsShapesFormatAvailable())
        pasted = PasteShapesFromClipboard(code != 0);
    else
        pasted = PasteClipboardPicture(board);
    if (pasted)
        ClipFinishWithSelectTool();
    return 1;
}

void OffsetPastedRect(int16_t* x1, int16_t* y1, int16_t* x2, int16_t* y2, int advance)
{
    if (gPaste.atPoint && gPaste.count <= 1)
    {
        const int width = gPaste.targetWidth > 0 ? gPaste.targetWidth : std::abs(*x2 - *x1);
        const int height = gPaste.targetHeight > 0 ? gPaste.targetHeight : std::abs(*y2 - *y1);
        if (gPaste.runX < 0)
        {
            RECT client = {0, 0, 0, 0};
            ::GetClientRect(Roles::Board().GetBoardWindow(), &client);
            gPaste.runX = (client.right - width) / 2;
            gPaste.runY = (client.bottom - height) / 2;
        }
        const bool xOrdered = *x1 <= *x2, yOrdered = *y1 <= *y2;
        const int16_t left = static_cast<int16_t>(gPaste.runX), top = static_cast<int16_t>(gPaste.runY);
        *(xOrdered ? x1 : x2) = left;
        *(xOrdered ? x2 : x1) = static_cast<int16_t>(left + width);
        *(yOrdered ? y1 : y2) = top;
        *(yOrdered ? y2 : y1) = static_cast<int16_t>(top + height);
        return;
    }
    int ex = gPaste.runX, ey = gPaste.runY;
    if (gPaste.atPoint)
    {
        ex -= gPaste.originX;
        ey -= gPaste.originY;
    }
    *x1 = static_cast<int16_t>(*x1 + ex);
    *x2 = static_cast<int16_t>(*x2 + ex);
    *y1 = static_cast<int16_t>(*y1 + ey);
    *y2 = static_cast<int16_t>(*y2 + ey);
    if (gPaste.count <= 1 && advance)
    {
        gPaste.runX += gPaste.stepX;
        gPaste.runY += gPaste.stepY;
    }
}

int PastedInkOriginX(int value)
{
    if (gPaste.atPoint)
        return (gPaste.runX - gPaste.originX) * 100 + value;
    return value + gPaste.runX * 100;
}

int PastedInkOriginY(int value)
{
    if (gPaste.atPoint)
        return (gPaste.runY - gPaste.originY) * 100 + value;
    return value + gPaste.runY * 100;
}

int RemapPastedStickyId(int id, int map, int reset)
{
    if (reset)
    {
        gStickyIdMap.clear();
        gLastStickyIdGiven = 0;
        return id;
    }
    if (!map || id <= 0)
        return id;
    auto found = gStickyIdMap.find(id);
    if (found != gStickyIdMap.end())
        return found->second;
    int fresh = gLastStickyIdGiven + 1;
    if (gpPageDataManager != nullptr)
        fresh = std::max(fresh, LargestStickyId(*gpPageDataManager, GetPageNumber()) + 1);
    // Every pair is kept, so each member of a pasted note finds its note.
    gStickyIdMap[id] = fresh;
    gLastStickyIdGiven = fresh;
    return fresh;
}

// ---------------------------------------------------------------------------
// The board role's part in the record readers' paste

int CBoardRole::AdjustPasteOffset(int offset, int axis)
{
    return axis == 0 ? PastedInkOriginX(offset) : PastedInkOriginY(offset);
}

void CBoardRole::OffsetPastedRect(int16_t* x1, int16_t* y1, int16_t* x2, int16_t* y2, int mode)
{
    ::OffsetPastedRect(x1, y1, x2, y2, mode);
}

int CBoardRole::RemapStickyGroup(int group, int pasted, int reset)
{
    return RemapPastedStickyId(group, pasted, reset);
}
