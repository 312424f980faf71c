// Drives Vextrum.exe for clipboard_paste.sh through its window messages and
// the clipboard alone: a stroke drawn with the pen and selected with the
// select tool is copied, read from the clipboard in the private format and
// pasted; then a block without head, as the sticky-note program writes it,
// is put on the clipboard and announced with WM_ANN_NOTE_PASTE. A page turn
// writes page 1, which is read back with the program's own page reader.
//   ClipboardProbe.exe <work folder>
// Files in the work folder: "ready" (the board's place), "strokes.txt" (each
// stroke's box read back).
#include "BoardMessages.h"
#include "ClipboardBytes.h"
#include "InkRecord.h"
#include "PageRecord.h"
#include "ProbeSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const UINT kNotePaste = WM_USER + 500; // the board's WM_ANN_NOTE_PASTE

void Pointer(HWND board, UINT message, int x, int y)
{
    SendMessageA(board, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
}

RECT StrokeBox(const CInkStroke& s)
{
    RECT box = {100000, 100000, -100000, -100000};
    for (int i = 0; i < s.GetPointCount(); ++i)
    {
        const int x = s.ScaleCoordInt(s.GetPoints()[i].x, 0), y = s.ScaleCoordInt(s.GetPoints()[i].y, 1);
        box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
                   std::max<LONG>(box.bottom, y)};
    }
    return box;
}

bool Near(const RECT& a, const RECT& b, int dx, int dy)
{
    return std::abs(a.left + dx - b.left) <= 2 && std::abs(a.top + dy - b.top) <= 2 &&
           std::abs(a.right + dx - b.right) <= 2 && std::abs(a.bottom + dy - b.bottom) <= 2;
}

int Run()
{
    ProbeProfile profile;
    if (!profile.Start())
        return Fail("Vextrum.exe did not start");
    WritePrivateProfileStringA("Select", "SelectMode", "2", profile.settings.c_str());

    StartedVextrum run;
    HWND board;
    if (int failed = StartOnBoard(run, board))
        return failed;
    const RECT rect = ReportBoard(board);
    const UINT format = RegisterClipboardFormatA("Vextrum 2.0 Shapes");

    // A stroke with the pen, then selected by a click of the select tool.
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_PEN, 0), 0);
    Pointer(board, WM_LBUTTONDOWN, 200, 200);
    for (int x = 210; x <= 300; x += 10)
        Pointer(board, WM_MOUSEMOVE, x, 200);
    Pointer(board, WM_LBUTTONUP, 300, 200);
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_SELECT, 0), 0);
    Pointer(board, WM_LBUTTONDOWN, 250, 200);
    Pointer(board, WM_LBUTTONUP, 250, 200);
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_COPY, 0), 0);

    const std::vector<uint8_t> copied = ReadClipboardBytes(format);
    if (copied.size() < 6u + PAGE_RECORD_SIZE)
        return StopAndFail(run, "no stroke on the clipboard in the private format");
    PageRecord record;
    memcpy(record.bytes, copied.data() + 6, PAGE_RECORD_SIZE);
    std::printf("probe: clipboard block of %u bytes, count %d, first record %04X\n",
                static_cast<unsigned>(copied.size()), copied[4] | (copied[5] << 8), record.GetTag());
    if (record.GetTag() != TagInkStroke || (copied[4] | (copied[5] << 8)) != 2)
        return StopAndFail(run, "the clipboard holds no copied stroke");

    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_PASTE, 0), 0);

    // The sticky-note program's block: the records alone, its stroke 200 px
    // right of the original.
    std::vector<uint8_t> note(copied.begin() + 6, copied.end());
    int32_t offsetX = 0;
    memcpy(&offsetX, &note[INK_REC_OFFSET_X], 4);
    offsetX += 20000;
    memcpy(&note[INK_REC_OFFSET_X], &offsetX, 4);
    HWND owner = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    if (!PutClipboardBytes(format, note, owner))
        return StopAndFail(run, "the block could not be put on the clipboard");
    PostMessageA(board, kNotePaste, 0, 0);
    // Posted after the announcement, so handled after it: the turn writes page 1.
    PostMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_NEXT_PAGE, 0), 0);
    gstrWorkFolder = (profile.data + "temp\\").c_str();
    const CString pageFile = GetPageFilePath(1, PageFilePlain);
    if (!WaitUntil("page 1's file", [&] { return GetFileAttributesA(pageFile) != INVALID_FILE_ATTRIBUTES; }))
        return StopAndFail(run, "page 1 was not written");
    // Returns once the board is done with the turn.
    SendMessageA(board, WM_NULL, 0, 0);
    DestroyWindow(owner);

    CPageDataManager reader;
    const bool loaded = ReadPageOne(reader, profile, rect);
    StopVextrum(run);
    if (!loaded)
        return Fail("page 1 could not be read");
    std::vector<RECT> boxes;
    FILE* out = fopen(WorkFile("strokes.txt").c_str(), "wb");
    for (int n = 0; n < reader.m_pInk->GetCount(1); ++n)
    {
        const CInkStroke* s = reader.m_pInk->GetStroke(1, n);
        if (s == nullptr || s->GetPointCount() == 0)
            continue;
        boxes.push_back(StrokeBox(*s));
        fprintf(out, "stroke %ld %ld %ld %ld\n", boxes.back().left, boxes.back().top, boxes.back().right,
                boxes.back().bottom);
    }
    fclose(out);
    if (boxes.size() != 3)
        return Fail("expected the original, its pasted copy and the note's stroke");
    if (!Near(boxes[0], boxes[1], 50, 50))
        return Fail("the pasted copy is not 50 px right of and below the original");
    if (!Near(boxes[0], boxes[2], 200, 0))
        return Fail("the note's stroke is not where its block put it");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "ClipboardProbe.exe", Run);
}
