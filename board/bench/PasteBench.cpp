// Large blocks of the shapes' own clipboard format pasted onto the whiteboard
// through the board's paste, against the same records loaded as a page file
// and that page drawn once, in the same run (the records read without the
// board: no undo steps, no paste offsets, no selection).
//
// Two kinds of block, each at the sizes asked for (in MB, default 1 2 10; a
// block past the paste's limit shows its refusal):
//   "shapes": a block copied from the board (a stroke of 100 points, a
//             rectangle, an ellipse and a 24 x 16 picture), each of its records
//             repeated until the block has the size;
//   "stroke": one stroke whose points fill the size;
//   "jumps":  one stroke of a hundredth of the size whose points jump
//             across the board, so that drawing it costs the most.
// Each block is pasted as the menu pastes it (with the block's head) and as
// an outside program's paste request does (the records alone), the board
// shown again after it; each gives its ratio to the page load and drawing
// and its time per MB, so a step that grows faster than the block shows as
// a rising time per MB.
//
//   bench_board_paste.exe [MB...]
#include "BenchBoard.h"
#include "BenchClock.h"
#include "BenchStrokes.h"
#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardStartup.h"
#include "BoardValues.h"
#include "BoardWindow.h"
#include "ClipboardBytes.h"
#include "CanvasFigurePage.h"
#include "CanvasImagePage.h"
#include "DisplaySelection.h"
#include "FigureRecords.h"
#include "GlobalState.h"
#include "InkRecord.h"
#include "InkStrokePage.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageRecord.h"
#include "PictureLoaders.h"
#include "ShapesClipboard.h"
#include "UndoHistory.h"
#include "ViewState.h"
#include "BoardPageLayer.h"
#include "WorkFolders.h"


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

const int kWidth = 1920;
const int kHeight = 1080;
const int kShapesHeadSize = 6;
const int kPastePage = 1;
const int kLoadPage = 2;

std::string TempPath(const char* name)
{
    char folder[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

// A 24 x 16 24-bit BMP of one colour.
void WriteSmallBmp(const std::string& path)
{
    const int w = 24, h = 16, stride = w * 3;
    BITMAPFILEHEADER fh = {};
    BITMAPINFOHEADER ih = {};
    ih.biSize = sizeof ih;
    ih.biWidth = w;
    ih.biHeight = h;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    ih.biSizeImage = stride * h;
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + ih.biSizeImage;
    std::vector<uint8_t> pixels(ih.biSizeImage);
    for (size_t i = 0; i < pixels.size(); i += 3)
    {
        pixels[i] = 40;
        pixels[i + 1] = 160;
        pixels[i + 2] = 220;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return;
    std::fwrite(&fh, sizeof fh, 1, f);
    std::fwrite(&ih, sizeof ih, 1, f);
    std::fwrite(pixels.data(), 1, pixels.size(), f);
    std::fclose(f);
}

// The records of a block, each with its payload.
std::vector<Bytes> SplitRecords(const Bytes& block)
{
    std::vector<Bytes> records;
    size_t pos = kShapesHeadSize;
    while (block.size() - pos >= static_cast<size_t>(PAGE_RECORD_SIZE))
    {
        PageRecord r;
        std::memcpy(r.bytes, block.data() + pos, PAGE_RECORD_SIZE);
        const size_t length = PAGE_RECORD_SIZE + (RecordTagHasPayload(r.GetTag()) ? GetRecordPayloadLength(r) : 0);
        if (length > block.size() - pos)
            break;
        records.emplace_back(block.begin() + pos, block.begin() + pos + length);
        pos += length;
    }
    return records;
}

void ClearPages()
{
    gpPageDataManager->ClearAll();
    ResetUndoHistory();
    SetPageNumber(kPastePage);
    MarkPageLayerStale();
    RedrawBoard(ghAnnWnd, false);
}

// A block copied from the board: a stroke, a rectangle, an ellipse and a
// picture, all selected.
Bytes SoundBlock(const std::string& picture)
{
    ClearPages();
    CPageDataManager& board = *gpPageDataManager;
    unsigned seed = 17;
    WriteStroke(*board.m_pInk, kPastePage, Wander(100, seed, kWidth, kHeight));
    board.m_pFigures->AddFigure(kPastePage, RectRecord(FigureRectangle, 300, 200, 500, 350, 3), {});
    board.m_pFigures->AddFigure(kPastePage, EllipseRecord(FigureEllipse, 800, 500, 120, 80, 3), {});
    LoadImageFileToPage(picture.c_str(), 0, 0, 0, 0, PlaceStampTopLeft, 1000, 600, 0, 0, 0);
    if (CInkStrokeList* ink = board.m_pInk->GetPageList(kPastePage))
        for (CInkStroke* st = ink->GetHead(); st != nullptr; st = st->m_pNext)
            st->m_bSelected = 1;
    if (CCanvasFigureList* figures = board.m_pFigures->GetPageList(kPastePage))
        for (CCanvasFigure* f = figures->GetHead(); f != nullptr; f = f->m_pNext)
            f->SetSelected(1);
    if (CCanvasImageList* images = board.m_pImages->GetPageList(kPastePage))
        for (CCanvasImage* p = images->GetHead(); p != nullptr; p = p->m_pNext)
            p->m_bSelected = 1;
    CopySelectionToClipboard();
    Bytes block = ReadClipboardBytes(GetShapesClipboardFormat());
    ClearPages();
    return block;
}

// The sound block with each record repeated until the block holds about
// `bytes`, the records of a kind together.
Bytes RepeatedShapes(const Bytes& sound, size_t bytes)
{
    const std::vector<Bytes> records = SplitRecords(sound);
    size_t set = 0;
    for (const Bytes& r : records)
        set += r.size();
    const size_t times = std::max<size_t>(1, bytes / std::max<size_t>(1, set));
    Bytes block(sound.begin(), sound.begin() + kShapesHeadSize);
    block.reserve(kShapesHeadSize + set * times);
    for (const Bytes& r : records)
        for (size_t i = 0; i < times; ++i)
            block.insert(block.end(), r.begin(), r.end());
    // Several objects: the head's count says so.
    block[4] = 0xFF;
    block[5] = 0x7F;
    return block;
}

// One stroke of the sound block stretched to about `bytes`: its points
// walked back and forth, or (jumping) each point somewhere else on the
// board, so that every segment crosses much of it.
Bytes OneStroke(const Bytes& sound, size_t bytes, bool jumping = false)
{
    for (const Bytes& r : SplitRecords(sound))
    {
        PageRecord frame;
        std::memcpy(frame.bytes, r.data(), PAGE_RECORD_SIZE);
        if (frame.GetTag() != TagInkStroke)
            continue;
        const uint32_t pointBytes = frame.GetU32(INK_REC_POINT_BYTES);
        const size_t points = pointBytes / INK_POINT_RECORD_SIZE;
        if (points < 2)
            break;
        const size_t want = bytes / INK_POINT_RECORD_SIZE;
        Bytes payload;
        payload.reserve(want * INK_POINT_RECORD_SIZE + 16);
        for (size_t i = 0; i < want; ++i)
        {
            const size_t lap = i / (points - 1), at = i % (points - 1);
            const size_t k = lap % 2 == 0 ? at : points - 1 - at;
            const uint8_t* p = r.data() + PAGE_RECORD_SIZE + k * INK_POINT_RECORD_SIZE;
            payload.insert(payload.end(), p, p + INK_POINT_RECORD_SIZE);
            if (jumping)
            {
                const unsigned v = static_cast<unsigned>(i) * 2654435761u;
                const int16_t x = static_cast<int16_t>(v % (kWidth - 20)),
                              y = static_cast<int16_t>((v >> 12) % (kHeight - 20));
                std::memcpy(&payload[payload.size() - INK_POINT_RECORD_SIZE], &x, 2);
                std::memcpy(&payload[payload.size() - INK_POINT_RECORD_SIZE + 2], &y, 2);
            }
        }
        const uint32_t content = static_cast<uint32_t>(payload.size());
        payload.resize(InkPayloadSize(static_cast<int>(want)), 0);
        frame.SetU32(INK_REC_POINT_BYTES, content);
        frame.SetU32(INK_REC_PAYLOAD_SIZE, static_cast<uint32_t>(payload.size()));
        Bytes block(kShapesHeadSize, 0);
        block[4] = 2; // a lone stroke counts two
        block.insert(block.end(), frame.bytes, frame.bytes + PAGE_RECORD_SIZE);
        block.insert(block.end(), payload.begin(), payload.end());
        return block;
    }
    return Bytes();
}

// The block's records behind a page header, as a page file.
bool WritePageFile(const std::string& path, const Bytes& block)
{
    PageRecord head;
    head.SetTag(TagPageHeader);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    bool ok = std::fwrite(head.bytes, 1, PAGE_RECORD_SIZE, f) == PAGE_RECORD_SIZE;
    ok = ok && std::fwrite(block.data() + kShapesHeadSize, 1, block.size() - kShapesHeadSize, f) ==
                   block.size() - kShapesHeadSize;
    return std::fclose(f) == 0 && ok;
}

int ObjectsOn(int page)
{
    CPageDataManager& b = *gpPageDataManager;
    return std::max(0, b.m_pInk->GetCount(page)) + std::max(0, b.m_pFigures->GetCount(page)) +
           std::max(0, b.m_pImages->GetCount(page));
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

// One paste of the block, the board shown again after it; code 0 is the
// menu's paste (a block with its head), kPasteCodeHeadless the outside
// request's (the records alone).
double TimedPaste(const Bytes& block, int code, int& objects)
{
    ClearPages();
    objects = -1;
    const Bytes put = code == 0 ? block : Bytes(block.begin() + kShapesHeadSize, block.end());
    if (!PutClipboardBytes(GetShapesClipboardFormat(), put, ghAnnWnd))
        return -1;
    const double t0 = Now();
    PasteClipboardToPage(ghAnnWnd, ID_FN_PASTE, 0, code);
    UpdateWindow(ghAnnWnd);
    PumpMessages();
    const double t = Now() - t0;
    objects = ObjectsOn(kPastePage);
    return t;
}

// One drawing of the page in view from the model, as a page turn draws it.
double PageDrawing()
{
    const double t0 = Now();
    MarkPageLayerStale();
    RedrawBoard(ghAnnWnd, false);
    return Now() - t0;
}

void Measure(const char* kind, double mb, const Bytes& block, const std::string& pageFile)
{
    if (block.empty() || !WritePageFile(pageFile, block))
    {
        std::printf("    %-6s %5.2f MB: no block\n", kind, mb);
        return;
    }
    // Baseline: the same records as a page file, read without the board,
    // and that page drawn once.
    ClearPages();
    const double t0 = Now();
    const bool loaded = gpPageDataManager->LoadSelectionPage(kLoadPage, pageFile.c_str(), nullptr, 0, 0, 0);
    const double load = Now() - t0;
    const int loadedObjects = ObjectsOn(kLoadPage);
    SetPageNumber(kLoadPage);
    const double drawing = PageDrawing();
    SetPageNumber(kPastePage);
    const double size = static_cast<double>(block.size()) / (1024.0 * 1024.0);
    std::printf(
        "    %-6s %5.2f MB: page load of the same records %8.1f ms (%d objects%s), that page drawn once %8.1f ms\n",
        kind, size, 1000 * load, loadedObjects, loaded ? "" : ", refused", 1000 * drawing);
    const struct
    {
        const char* what;
        int code;
    } pastes[] = {{"menu paste", 0}, {"request 5000", kPasteCodeHeadless}};
    for (const auto& p : pastes)
    {
        int objects = 0;
        const double paste = TimedPaste(block, p.code, objects);
        if (paste < 0)
        {
            std::printf("        %-12s: the clipboard took no block\n", p.what);
            continue;
        }
        if (objects == 0 && block.size() > kLargestPastedBlock)
        {
            std::printf("        %-12s %9.1f ms: refused, larger than %zu MB\n", p.what, 1000 * paste,
                        kLargestPastedBlock >> 20);
            continue;
        }
        std::printf("        %-12s %9.1f ms (%d objects)   ratio to the load and drawing %6.2f   per MB %8.1f ms\n",
                    p.what, 1000 * paste, objects, paste / std::max(load + drawing, 1e-6), 1000 * paste / size);
        std::fflush(stdout);
    }
    ClearPages();
}

} // namespace

int main(int argc, char** argv)
{
    // No box may hold the run, to the board's end: a block past the page's
    // figure limit tells the user so, and that notice goes to the error log
    // here, as it does for an outside program's request.
    QuietBoxScope quiet;
    BenchBoard boardWindow(kWidth, kHeight);
    if (!boardWindow.Started())
        return 1;
    char work[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, work);
    gstrWorkFolder = work;
    SetBoardMode(WhiteBoard);
    SetToolType(203);
    SetPageNumber(kPastePage);
    RegisterShapesClipboardFormat();
    gbBoardVisible = 1;
    ShowWindow(ghAnnWnd, SW_SHOWNOACTIVATE);

    std::vector<double> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atof(argv[i]));
    if (sizes.empty())
        sizes = {1, 2, 10};

    const std::string picture = TempPath("paste-bench.bmp");
    WriteSmallBmp(picture);
    const Bytes sound = SoundBlock(picture);
    std::printf("A sound block of %zu bytes in %zu records; pastes onto a %dx%d whiteboard:\n", sound.size(),
                SplitRecords(sound).size(), kWidth, kHeight);
    const std::string pageFile = TempPath("paste-bench.dat");
    for (double mb : sizes)
    {
        const size_t bytes = static_cast<size_t>(mb * 1024 * 1024);
        Measure("shapes", mb, RepeatedShapes(sound, bytes), pageFile);
        Measure("stroke", mb, OneStroke(sound, bytes), pageFile);
        // A hundredth of the size: its drawing alone takes as long as the
        // others' whole paste.
        Measure("jumps", mb / 100, OneStroke(sound, bytes / 100, true), pageFile);
    }
    DeleteFileA(pageFile.c_str());
    DeleteFileA(picture.c_str());

    return 0;
}
