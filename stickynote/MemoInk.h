// The ink of one memo: pages of strokes as read from the memo file, and the
// records they go back to the main program as.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

// One point of a memo stroke, as stored: x, y, state (0 drawn), a reserved 0
// and the value 255.
struct MemoPoint
{
    int16_t x;
    int16_t y;
    int16_t state;
    int16_t reserved;
    int16_t value;
};
static_assert(sizeof(MemoPoint) == 10, "a memo point is 10 bytes");

// The pen of the strokes that follow an ink record.
struct MemoPen
{
    COLORREF color = 0;
    int style = PS_SOLID;
    int width = 1;
    int rop = R2_COPYPEN;
};

class CMemoStroke
{
public:
    CMemoStroke();
    void AddPoint(int x, int y, int state);

    std::vector<MemoPoint> points;
    // Grown by every point; starts empty (minimum 0x7fff, maximum -32678).
    RECT box;
    MemoPen pen;
    bool mono = false;
};

class CMemoInkPage
{
public:
    CMemoInkPage();
    // The open stroke: the last one, which takes the next points.
    CMemoStroke& OpenStroke() { return *strokes.back(); }
    // Closes the open stroke and opens a new empty one behind it.
    void CloseStroke();

    // The closed strokes, then the open one.
    std::vector<std::unique_ptr<CMemoStroke>> strokes;
    RECT box;
};

class CMemoInk
{
public:
    CMemoInk() = default;
    CMemoInk(const CMemoInk&) = delete;
    CMemoInk& operator=(const CMemoInk&) = delete;

    // The page of the index, made (with the pages before it) when missing.
    CMemoInkPage& Page(int index);
    // NULL when the page was never made.
    const CMemoInkPage* FindPage(int index) const;
    void Clear();

    MemoPen pen;

private:
    std::vector<std::unique_ptr<CMemoInkPage>> pages_;
};

// Largest payload an ink record of a memo file may name; a bigger one ends
// the reading as damage.
const uint32_t MEMO_MAX_PAYLOAD = 16u * 1024 * 1024;

// Adds a point to the page's open stroke, which takes the current pen. With
// skipRepeat a point equal to the stroke's last one is not added; close ends
// the stroke.
void AddMemoPoint(CMemoInk& ink, int pageIndex, int x, int y, bool skipRepeat, bool close, int state);

// Largest memo file read. A memo is the ink of one page: 64 MB holds some
// six million points, hours of writing, where a page a board holds is a few
// megabytes. A larger file is no memo and is not read (a line in the log).
const uint64_t MEMO_MAX_FILE = 64ull * 1024 * 1024;

// Reads the memo file's strokes into the page, after emptying the ink. The
// file is not trusted: damage ends the reading with the strokes read so far.
// False when the file cannot be opened, is shorter than its head or larger
// than MEMO_MAX_FILE.
bool ReadMemoFile(CMemoInk& ink, int pageIndex, const char* path);

// The bounding box of the page's drawn points (state 0 or less); false when it
// has none.
bool GetDrawnInkRect(const CMemoInkPage& page, RECT& rect);

// Appends the stroke's ink record and its padded payload.
void WriteMemoStroke(const CMemoStroke& stroke, int pageIndex, std::vector<uint8_t>& out);

// Every stroke of the page, the empty open one last, as bare ink records: the
// content of the "Vextrum 2.0 Shapes" clipboard format handed back.
std::vector<uint8_t> BuildMemoClipboardBlob(const CMemoInk& ink, int pageIndex);

// Draws the stroke's drawn segments, mapping the source rectangle of the
// memo's coordinates onto the destination; nothing for an empty source.
void DrawMemoStroke(HDC dc, const CMemoStroke& stroke, const RECT& destination, const RECT& source);
