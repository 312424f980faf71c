// The check that every picture passes before its bytes reach a decoder
// (GDI+ or the imaging library): the header of each format the program
// accepts is compared with the bytes that are really there, and pictures
// larger than the program draws are refused. Files, picture records and
// packed DIBs from outside all come through here.
#pragma once

#include <cstddef>
#include <cstdint>

enum class PictureFormat
{
    Unknown,
    Bmp,
    Dib, // a packed DIB: a bitmap file without its 14-byte file header
    Png,
    Jpeg,
    Gif,
    Tiff,
    Pcx,
    Emf,
    Wmf,
};

enum class PictureVerdict
{
    Ok,
    Damaged,  // a header that the bytes do not bear out
    TooLarge, // beyond the pixel limit below
    Unknown,  // not a format the program reads
};

struct PictureFacts
{
    PictureFormat format = PictureFormat::Unknown;
    int width = 0; // 0 when the header does not state it (a plain WMF)
    int height = 0;
};

// Sides up to 16384 pixels and at most 16 million pixels (4000 x 4000).
// Decoding holds the decoder's own pixels (at most 8 bytes each, 16-bit
// samples) beside the 32-bit bitmap they go into; drawing holds that bitmap
// and one 32-bit copy. So a picture stays under 256 MB beside its file's
// bytes.
const int kMaxPictureSide = 16384;
const int64_t kMaxPicturePixels = 16000000;

// The bytes of a picture file of any accepted format.
PictureVerdict CheckPictureBytes(const void* bytes, size_t size, PictureFacts* facts = nullptr);
// A packed DIB (payload form 1, the clipboard's bitmaps).
PictureVerdict CheckPackedDib(const void* dib, size_t size, PictureFacts* facts = nullptr);
// A picture file on disk; a missing or empty file is Damaged.
PictureVerdict CheckPictureFile(const char* path, PictureFacts* facts = nullptr);

// The format that the first bytes announce, nothing more: what a listing
// needs to know of a file before its picture is wanted. The full check
// above still runs before any decoder sees the file.
const size_t kPictureSniffBytes = 64;
PictureFormat SniffPictureFormat(const void* bytes, size_t size);
// The first kPictureSniffBytes of the file; Unknown when it cannot be read.
PictureFormat SniffPictureFile(const char* path);

inline bool IsPictureAccepted(PictureVerdict v)
{
    return v == PictureVerdict::Ok;
}

// Refused pictures are told to the user once per load: while a batch is
// open the refusals are counted and its outermost end shows one message;
// without one each refusal shows its message at once.
class CRefusedPictureBatch
{
public:
    CRefusedPictureBatch();
    ~CRefusedPictureBatch();
    CRefusedPictureBatch(const CRefusedPictureBatch&) = delete;
    CRefusedPictureBatch& operator=(const CRefusedPictureBatch&) = delete;
};
void NoteRefusedPicture();
// The message of count refused pictures of a page, and of one picture file.
extern const char kRefusedPicturesMessage[];
extern const char kRefusedPictureFileMessage[];
