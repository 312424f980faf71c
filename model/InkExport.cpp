// Ink export: clipboard metafiles and PDF ink annotations.
#include "InkExport.h"

#include "BoardValues.h"
#include "DisplaySelection.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "InkStrokePage.h"
#include "LibraryBinding.h"
#include "PenKinds.h"
#include "PrivateHeap.h"
#include "Roles.h"
#include "StrokeSmoother.h"
#include "VxFramework.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

const char* const kPdfInkAuthor = "VEXTRUM";

namespace {

const int kMetafileMargin = 15;

// One stroke is smoothed at a time; its backup lives here until the restore.
CStrokeSmoother gSmoother;

// The PDF point buffers come from a heap of their own, made on first use.
CPrivateHeap gPdfHeap;

bool EnsurePdfHeap()
{
    if (gPdfHeap.m_hHeap != NULL)
        return true;
    try
    {
        gPdfHeap.Create(0, 0, 0);
        return true;
    }
    catch (CMemoryException* e)
    {
        e->Delete();
        return false;
    }
}

PdfInkPoint* AllocPdfBuffer()
{
    if (!EnsurePdfHeap())
        return nullptr;
    try
    {
        return static_cast<PdfInkPoint*>(gPdfHeap.Alloc(PDF_POINTS_FIRST * sizeof(PdfInkPoint), HEAP_ZERO_MEMORY));
    }
    catch (CMemoryException* e)
    {
        e->Delete();
        return nullptr;
    }
}

void FreePdfBuffer(PdfInkPoint*& buffer)
{
    if (buffer != nullptr)
        gPdfHeap.Free(buffer, 0);
    buffer = nullptr;
}

struct PdfBatch
{
    int style, width, rop;
    COLORREF color;
};

// Hands one batch to the annotation library; answers its result.
int FlushPdfBatch(const PdfBatch& batch, const PdfInkPoint* points, int count, const CString& userName)
{
    if (lpfnAddAcrobatInkAnnotation == nullptr)
        return -1;
    int opacity = batch.rop == R2_COPYPEN ? 100 : 50;
    int result = lpfnAddAcrobatInkAnnotation(kPdfInkAuthor, batch.style, batch.width, opacity, batch.color, points,
                                             count, userName);
    if (result != 0)
    {
        CString text;
        text.Format("エラーが発生しました。Code:%d", result);
        PromptMessage(text);
    }
    return result;
}

// A box of device pixels (right and bottom pixels included) as a metafile
// frame, in hundredths of a millimetre of the reference device, rounded
// outwards. False when the device tells no size.
bool PixelBoxToFrame(HDC reference, const RECT& box, RECT& frame)
{
    const int mmX = GetDeviceCaps(reference, HORZSIZE), mmY = GetDeviceCaps(reference, VERTSIZE);
    const int pxX = GetDeviceCaps(reference, HORZRES), pxY = GetDeviceCaps(reference, VERTRES);
    if (mmX <= 0 || mmY <= 0 || pxX <= 0 || pxY <= 0)
        return false;
    const double perPixelX = mmX * 100.0 / pxX, perPixelY = mmY * 100.0 / pxY;
    frame.left = static_cast<LONG>(std::floor(box.left * perPixelX));
    frame.top = static_cast<LONG>(std::floor(box.top * perPixelY));
    frame.right = static_cast<LONG>(std::ceil((box.right + 1) * perPixelX));
    frame.bottom = static_cast<LONG>(std::ceil((box.bottom + 1) * perPixelY));
    return true;
}

// Widens the bounds in a metafile's header to hold the box: Wine's recorder
// leaves the pen widths out of them. Answers the metafile to use (the one
// given when its header holds the box already or cannot be rewritten) and
// sets the bounds.
HENHMETAFILE WidenEnhMetafileBounds(HENHMETAFILE emf, const RECT& box, RECTL& bounds)
{
    const UINT size = GetEnhMetaFileBits(emf, 0, nullptr);
    if (size < sizeof(ENHMETAHEADER))
        return emf;
    std::vector<BYTE> bits(size);
    if (GetEnhMetaFileBits(emf, size, bits.data()) != size)
        return emf;
    RECTL was;
    std::memcpy(&was, bits.data() + offsetof(ENHMETAHEADER, rclBounds), sizeof(was));
    RECTL wide = {box.left, box.top, box.right, box.bottom};
    // A picture with nothing drawn has an empty box.
    if (was.left <= was.right && was.top <= was.bottom)
        wide = {std::min(was.left, wide.left), std::min(was.top, wide.top), std::max(was.right, wide.right),
                std::max(was.bottom, wide.bottom)};
    bounds = wide;
    if (std::memcmp(&wide, &was, sizeof(wide)) == 0)
        return emf;
    std::memcpy(bits.data() + offsetof(ENHMETAHEADER, rclBounds), &wide, sizeof(wide));
    HENHMETAFILE widened = SetEnhMetaFileBits(size, bits.data());
    if (widened == nullptr)
        return emf;
    DeleteEnhMetaFile(emf);
    return widened;
}

} // namespace

bool InkBoxWithPens(CInkStrokeList* list, RECT& box)
{
    bool any = false;
    for (CInkStroke* s = list != nullptr ? list->GetHead() : nullptr; s != nullptr; s = s->m_pNext)
    {
        RECT r;
        if (!s->GetVisibleBounds(r))
            continue;
        int width = s->GetScaledPenWidth(s->m_nPenWidth);
        if (GetPenKindRow(s->m_nPenType).twoColour)
            width = std::max(width, s->GetScaledPenWidth(s->m_nOutlineWidth));
        const int reach = width / 2 + 1;
        InflateRect(&r, reach, reach);
        if (any)
            UnionRect(&box, &box, &r);
        else
            box = r;
        any = true;
    }
    return any;
}

bool CInkStroke::SmoothPoints(int step, double maxError, int minLength, int yOffset, int restore)
{
    if (restore)
    {
        // The restore must not depend on the smoothed point count.
        std::vector<InkPoint> saved;
        if (!gSmoother.Restore(saved))
            return false;
        try
        {
            m_points.assign(saved.begin(), saved.end());
        }
        catch (const std::bad_alloc&)
        {
            return false;
        }
        return true;
    }
    if (GetPointCount() < CStrokeSmoother::kMinPoints || step == 0)
        return false;
    std::vector<InkPoint> result;
    if (!gSmoother.Smooth(m_points.data(), GetPointCount(), step, maxError, minLength, yOffset, result))
        return false;
    try
    {
        m_points.assign(result.begin(), result.end());
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

bool CInkStroke::AppendPdfPoints(PdfInkPoint*& buffer, int& count, int blockSize, int& blocks) const
{
    RECT screen;
    GetVirtualScreenRect(screen);
    bool previousErased = true;
    for (int i = 0; i + 1 < GetPointCount(); ++i)
    {
        const InkPoint& p = m_points[i];
        if (p.erased >= 1)
        {
            previousErased = true;
            continue;
        }
        if (count >= blocks * blockSize)
        {
            int grown = blocks + 1;
            void* moved = gPdfHeap.ReAlloc(static_cast<SIZE_T>(grown) * (blockSize + 10) * sizeof(PdfInkPoint), buffer,
                                           HEAP_ZERO_MEMORY);
            if (moved != nullptr)
            {
                buffer = static_cast<PdfInkPoint*>(moved);
                blocks = grown;
            }
        }
        // Every buffer holds at least blocks x blockSize points.
        if (buffer == nullptr || count >= blocks * blockSize)
        {
            CString text;
            text.Format("エラー：　PDFデータのバッファオーバー index=%d, nPdfIndex=%d, nPdfBufIncSize=%d, %d", count,
                        blocks, blockSize, blocks * blockSize);
            PromptMessage(text);
            return false;
        }
        PdfInkPoint& out = buffer[count++];
        std::memset(&out, 0, sizeof(out));
        out.x = static_cast<int16_t>(p.x + screen.left);
        out.y = static_cast<int16_t>(p.y + screen.top);
        out.newRun = previousErased ? 1 : 0;
        previousErased = false;
    }
    return true;
}

void CInkStrokePage::CopyStrokesAsMetafile(int pageIndex, HWND hwnd)
{
    BoardDrawState.marginLeft = BoardDrawState.marginTop = kMetafileMargin;
    BoardDrawState.marginRight = BoardDrawState.marginBottom = kMetafileMargin;
    CInkStrokeList* list = GetPageList(pageIndex);
    RECT bounds;
    if (list == nullptr || IsEmpty(pageIndex) || !GetBounds(pageIndex, bounds, 0) || IsRectEmpty(&bounds))
        return;

    HDC metaDc = CreateMetaFileA(nullptr);
    if (metaDc == nullptr)
    {
        PromptMessage("hMetaDCが作成されません。", MB_OK);
        return;
    }
    list->DrawScaled(metaDc, 0, 0, bounds, bounds, 0);
    HMETAFILE metafile = CloseMetaFile(metaDc);
    if (metafile == nullptr)
        return;

    // The block is the platform's METAFILEPICT: its handle field is pointer sized.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(METAFILEPICT));
    METAFILEPICT* pict = block != nullptr ? static_cast<METAFILEPICT*>(GlobalLock(block)) : nullptr;
    if (pict == nullptr)
    {
        if (block != nullptr)
            GlobalFree(block);
        DeleteMetaFile(metafile);
        return;
    }
    RECT extent = {bounds.left - kMetafileMargin, bounds.top - kMetafileMargin, bounds.right + kMetafileMargin,
                   bounds.bottom + kMetafileMargin};
    PixelsToHimetric(hwnd, extent);
    pict->mm = MM_ANISOTROPIC;
    pict->xExt = std::abs(extent.right - extent.left);
    pict->yExt = std::abs(extent.bottom - extent.top);
    pict->hMF = metafile;
    GlobalUnlock(block);

    bool taken = false;
    if (OpenClipboard(nullptr))
    {
        if (EmptyClipboard())
            taken = SetClipboardData(CF_METAFILEPICT, block) != nullptr;
        CloseClipboard();
    }
    if (!taken)
    {
        DeleteMetaFile(metafile);
        GlobalFree(block);
    }
}

void CInkStrokePage::CopyStrokesAsEnhMetafile(int pageIndex, HWND hwnd)
{
    BoardDrawState.marginLeft = BoardDrawState.marginTop = 0;
    BoardDrawState.marginRight = BoardDrawState.marginBottom = 0;
    if (!OpenClipboard(nullptr))
        return;
    if (!EmptyClipboard())
    {
        CloseClipboard();
        return;
    }
    HDC refDc = GetDC(hwnd);
    CInkStrokeList* list = GetPageList(pageIndex);
    RECT ink, inked;
    const bool any = list != nullptr && GetBounds(pageIndex, ink, 0) && InkBoxWithPens(list, inked);
    // Readers clip to the frame: it holds the strokes with their pens. A page
    // without ink leaves it to the recorder.
    RECT frame;
    const bool framed = any && refDc != nullptr && PixelBoxToFrame(refDc, inked, frame);
    // Drawn through GDI pens and lines as into the older metafile: GDI+
    // drawing on a recorded metafile's DC leaves no record under Wine.
    HENHMETAFILE emf = nullptr;
    if (HDC dc = CreateEnhMetaFileA(refDc, nullptr, framed ? &frame : nullptr, nullptr))
    {
        if (any)
        {
            // The page's own coordinates, one unit a pixel: a mapped DC takes
            // the strokes' logical points as they are.
            const RECT page = {0, 0, std::max<LONG>(ink.right, 1), std::max<LONG>(ink.bottom, 1)};
            SetMapMode(dc, MM_ANISOTROPIC);
            SetWindowExtEx(dc, page.right, page.bottom, nullptr);
            list->DrawScaled(dc, 0, 0, page, page, 0);
        }
        emf = CloseEnhMetaFile(dc);
    }
    ENHMETAHEADER header;
    if (emf != nullptr && GetEnhMetaFileHeader(emf, sizeof(header), &header) != 0)
    {
        RECTL b = header.rclBounds;
        if (any)
            emf = WidenEnhMetafileBounds(emf, inked, b);
        RECT rect = {b.left + gnBoardLeft, b.top + gnBoardTop, b.right + 1 + gnBoardLeft, b.bottom + 1 + gnBoardTop};
        Roles::Controller().SetAutomationPageRect(rect);
    }
    if (emf != nullptr && SetClipboardData(CF_ENHMETAFILE, emf) == nullptr)
        DeleteEnhMetaFile(emf);
    CloseClipboard();
    if (refDc != nullptr)
        ReleaseDC(hwnd, refDc);
}

bool CInkStrokePage::AddStrokesToPdf(int pageIndex, int step, double maxError, int minLength, int yOffset)
{
    CInkStrokeList* list = GetPageList(pageIndex);
    if (list == nullptr)
        return false;
    CString userName = GetWindowsUserName();
    PdfInkPoint* buffer = AllocPdfBuffer();
    if (buffer == nullptr)
        return false;
    int count = 0;
    int blocks = 1;
    bool started = false;
    bool sent = false;
    int result = 0;
    PdfBatch batch = {0, 0, 0, 0};
    for (CInkStroke* stroke = list->GetHead(); stroke != nullptr; stroke = stroke->m_pNext)
    {
        // A stroke with nothing to show neither adds points nor splits a batch.
        if (!stroke->HasVisiblePoint())
            continue;
        stroke->SmoothPoints(step, maxError, minLength, yOffset, 0);
        PdfBatch mine = {stroke->m_nPenStyle, stroke->m_nPenWidth, stroke->m_nRop, stroke->m_crPenColor};
        bool differs = mine.style != batch.style || mine.width != batch.width || mine.rop != batch.rop ||
                       mine.color != batch.color;
        if (started && differs && count > 0)
        {
            result = FlushPdfBatch(batch, buffer, count, userName);
            sent = true;
            FreePdfBuffer(buffer);
            buffer = AllocPdfBuffer();
            count = 0;
            blocks = 1;
        }
        if (!started || differs)
            batch = mine;
        started = true;
        if (buffer != nullptr)
            stroke->AppendPdfPoints(buffer, count, PDF_POINTS_BLOCK, blocks);
        stroke->SmoothPoints(step, maxError, minLength, yOffset, 1);
        if (buffer == nullptr)
            return false;
    }
    if (count > 0)
    {
        result = FlushPdfBatch(batch, buffer, count, userName);
        sent = true;
    }
    FreePdfBuffer(buffer);
    // A page without visible ink adds no annotation: nothing to report as done.
    return sent && result >= 0;
}
