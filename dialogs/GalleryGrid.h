// The arithmetic of the gallery's cell grid (columns, rows, cell rectangles,
// the page of items), its caption shortening and picture fitting, and the
// cache of scaled cell pictures of the folder being shown.
#pragma once

#include "VxFramework.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Gdiplus {
class Bitmap;
}

// The grid never holds more cells than this: the rows are cut so that every
// drawn cell has its rectangle.
const int GALLERY_MAX_CELLS = 200;
// Text rows: one column as wide as the area, rows of this height.
const int GALLERY_TEXT_ROW_HEIGHT = 24;

struct GalleryGridLayout
{
    int cellWidth = 0;
    int rowHeight = 0;
    int columns = 1;
    int rowsFit = 0;    // rows wholly inside the area (after the cap)
    int rows = 1;       // rows drawn: one more than fit
    int cellsDrawn = 0; // rows x columns, at most GALLERY_MAX_CELLS
    int pageSize = 0;   // rowsFit x columns
    std::vector<RECT> cells;
    RECT gridRect = {0, 0, 0, 0};
};

// area: the cell area in client coordinates; cellSize: the tab's cell size.
GalleryGridLayout ComputeGalleryGrid(const RECT& area, int cellSize, bool textTab);

// The largest scroll top for the item count.
int GalleryLastTop(int itemCount, int pageSize);

// The caption font's height for the row height: row / 9 within 10..15.
int GalleryCaptionFontHeight(int rowHeight);

// A caption shortened a character at a time (never half of a double-byte
// one) while it is at least as wide as boxWidth in dc's font; the cutting
// stops as soon as fewer than 8 bytes are left.
CString ShortenGalleryCaption(HDC dc, const CString& caption, int boxWidth);

// The drawn size of a width x height picture in the box: its own size when
// it fits, else shrunk by an integer per-mille scale keeping the aspect.
SIZE GalleryPictureSize(int width, int height, int boxWidth, int boxHeight);

// Cell pictures already scaled to their drawn size, keyed by file path and
// box size, so that scrolling and marking decode nothing again. A file that
// could not be decoded is remembered as such. The cache is emptied with each
// listing and kept under a memory budget.
// How the text tab draws its lines: the text property dialog's face, style
// and colours.
struct SideTextStyle
{
    CString face = "ＭＳ ゴシック";
    int weight = FW_NORMAL;
    BYTE italic = 0, underline = 0, strikeOut = 0;
    COLORREF colour = 0;
    COLORREF background = RGB(255, 255, 255);
    bool drawBackground = false;
};
SideTextStyle CurrentSideTextStyle();

// A cell's picture at its drawn size: premultiplied 32-bit pixels, top row
// first. Plain memory, so that thousands are made and dropped cheaply.
struct GalleryCellPicture
{
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// The file's picture scaled to fit the box; null when it cannot be decoded.
// Runs on any thread.
std::unique_ptr<GalleryCellPicture> MakeGalleryCellPicture(const char* path, int boxWidth, int boxHeight);

class GalleryPictureCache
{
public:
    GalleryPictureCache();
    ~GalleryPictureCache();
    GalleryPictureCache(const GalleryPictureCache&) = delete;
    GalleryPictureCache& operator=(const GalleryPictureCache&) = delete;

    // The scaled picture of the file for the box, decoded when not held;
    // null when the file cannot be decoded.
    const GalleryCellPicture* Get(const char* path, int boxWidth, int boxHeight);
    // The picture held for the box, without decoding: null when none is
    // held or the file could not be decoded (held tells which).
    const GalleryCellPicture* Find(const char* path, int boxWidth, int boxHeight, bool* held) const;
    // A picture made elsewhere (null: not decodable) kept for the box.
    void Put(const char* path, int boxWidth, int boxHeight, std::unique_ptr<GalleryCellPicture> picture);
    // Draws a picture at x, y at its size, blended through GDI: a fraction of
    // what a GDI+ drawing costs a cell.
    bool Draw(HDC dc, const GalleryCellPicture& picture, int x, int y) const;
    // Held for the box already (decodable or not).
    bool Has(const char* path, int boxWidth, int boxHeight) const;
    // Room left for pictures made ahead of being shown.
    bool HasRoomAhead() const;
    void Forget(const char* path);
    void Clear();
    int Decodes() const { return m_nDecodes; }
    size_t Bytes() const { return m_nBytes; }

private:
    struct Entry;
    bool EnsureScratch(HDC like, int width, int height) const;

    std::map<CString, std::unique_ptr<Entry>> m_entries;
    mutable HBITMAP m_hScratch = NULL;
    mutable HDC m_hScratchDC = NULL;
    mutable HGDIOBJ m_hScratchOld = NULL;
    mutable void* m_pScratchBits = nullptr;
    mutable int m_nScratchWidth = 0, m_nScratchHeight = 0;
    size_t m_nBytes = 0;
    int m_nDecodes = 0;
};
