// Decoding of picture bytes that the picture check has accepted. The check
// reads every offset and length a header states, but not the compressed data
// behind them; that is left to the platform's decoder, held on a short lead:
// it reads from a stream over the bytes in memory (nothing past their end),
// only its first frame is taken, that frame must be no larger than the size
// the check read from the header, and its pixels go straight into one 32-bit
// bitmap of that size, so no picture costs more than the pixel limit allows.
#pragma once

#include "VxFramework.h"

#include <gdiplus.h>

#include <cstddef>

// The first frame as a 32-bit ARGB bitmap (the caller owns it); null when the
// check refuses the bytes, when they hold a metafile rather than pixels, or
// when the decoder fails or states a larger frame than the check.
Gdiplus::Bitmap* DecodeCheckedPicture(const void* bytes, size_t size);

// The size of the bitmap DecodeCheckedPicture would make, once the decoder
// has read its first frame; false where it would give nothing.
bool ReadCheckedPictureSize(const void* bytes, size_t size, int& width, int& height);
