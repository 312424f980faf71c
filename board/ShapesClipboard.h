// The private clipboard format "Vextrum 2.0 Shapes" that carries figures and
// ink between boards and to the sticky-note program.
//
// The block holds page records with their payloads. The board's own copy puts
// a 6-byte head before them (origin x, origin y, object count; int16 each);
// the sticky-note program writes the records alone.
#pragma once


#include <windows.h>

#include <cstddef>
#include <cstdint>

// Its number, 0 until registered (RegisterShapesClipboardFormat,
// below).
extern UINT gnShapesClipboardFormat;

const int kShapesHeadSize = 6;
// The notify code of the paste command that takes a block without head
// (the sticky-note program, the automation interface).
const int kPasteCodeHeadless = 5000;
// A larger block on the clipboard is refused whole (a line in the error
// log): a paste reads and draws every object on the board's thread, about
// a second or two a megabyte of small objects, and holds the board so long.
const size_t kLargestPastedBlock = 16u << 20;

UINT GetShapesClipboardFormat();
bool IsShapesFormatAvailable();

// The head of a block written by the board.
struct ShapesClipboardHead
{
    int16_t originX;
    int16_t originY;
    int16_t count;
};

// Walks the records of a block (without its head) and checks each against
// the bytes really there: known record kinds only, payloads within the
// block, point bytes, picture lengths and content, text length and path
// word count within their payloads. On success recordsLength is where the
// last whole record ends (a shorter tail is ignored); false with a reason
// when anything does not fit or no record is there.
bool CheckShapesRecords(const uint8_t* data, size_t size, size_t& recordsLength, const char*& reason);

// The selection of the current page onto the clipboard, with head.
void CopySelectionToClipboard();
// Copy, then paste the copy 50 pixels right of and below the original.
void DuplicateSelection();

void SetPasteAtPoint(int flag);
// The block with head onto the current page, offset by (dx, dy) with the
// edge rule; false when there is no valid block.
bool PasteSelectionFromClipboard(int dx, int dy, int width, int height);
// A block without head onto the current page, where its records say; the
// objects stay selected. False when there is no valid block.
bool PasteShapesFromClipboard(bool deselectFirst);
// Command 342: the private format, else the clipboard's picture. 0 when the
// clipboard stayed busy, 1 when it was looked at.
int PasteClipboardToPage(HWND board, int id, LPARAM lParam, int code);

// The record readers' view of the paste under way.
void OffsetPastedRect(int16_t* x1, int16_t* y1, int16_t* x2, int16_t* y2, int advance);
int PastedInkOriginX(int value);
int PastedInkOriginY(int value);
int RemapPastedStickyId(int id, int map, int reset);

// The running paste offset, for tests.
void GetPasteOffset(int& dx, int& dy);

// Registers the private clipboard format of figures and ink; its number.
UINT RegisterShapesClipboardFormat();
