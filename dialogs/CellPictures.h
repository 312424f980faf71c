// Pictures for the cells of the thumbnail grids, made on their worker
// threads: a JPEG from its eighth-size read (its blocks' averages) where the
// eighth is at least as large as the cell's picture, anything else decoded
// whole. Each file passes the picture check before a decoder sees it.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

namespace Gdiplus {
class Bitmap;
}

// The drawn size of a picture of the given size.
using CellFit = std::function<SIZE(int width, int height)>;

// The picture scaled to its fitted size with high-quality bicubic
// filtering; null when it cannot be decoded. eighthUsed (may be null) tells
// whether the eighth-size read served.
std::unique_ptr<Gdiplus::Bitmap> MakeCellPicture(const char* path, const CellFit& fit, bool* eighthUsed = nullptr);

// Only the eighth-size read: null when the file is no JPEG that it reads or
// its eighth is smaller than the fitted size. fullSize gets the picture's
// own size.
std::unique_ptr<Gdiplus::Bitmap> MakeCellPictureFromEighth(const char* path, const CellFit& fit,
                                                           SIZE* fullSize = nullptr);

// A 24-bit packed DIB of the bitmap in memory of GlobalAlloc (GlobalFree
// it); NULL when it cannot be made.
HGLOBAL CellPictureToDib(Gdiplus::Bitmap& bitmap);
