// The picture record (tag 0x12FF): a 128-byte PageRecord followed by the
// picture's bytes, in page files, documents and the copied-shapes clipboard
// blob. Records come from outside the program, so what they name and the
// lengths they state are checked before anything is read or written.
#pragma once

#include "PageRecord.h"

#include "VxFramework.h"

#include <cstddef>
#include <cstdint>

class CCanvasImage;
class CCanvasImagePage;

// Field offsets of the picture record.
enum PictureRecordField
{
    PictureRecPage = 2,
    PictureRecGroup = 4,
    PictureRecLayer = 12,
    PictureRecLeft = 20,
    PictureRecTop = 24,
    PictureRecRight = 28,
    PictureRecBottom = 32,
    PictureRecContentLength = 36,
    PictureRecPayloadLength = 40,
    PictureRecPayloadForm = 48,
    PictureRecFileName = 50,
    PictureRecRop = 72,
    PictureRecZIndex = 76,
    PictureRecPendingRotation = 78,
    PictureRecFlipCode = 80,
    PictureRecAngle = 82,
    PictureRecUnrotatedWidth = 84,
    PictureRecUnrotatedHeight = 86,
    PictureRecLocked = 106
};
const int PICTURE_RECORD_NAME_SIZE = 20;

// Said when the imaging library cannot turn a picture upright.
const char kTurnFailed[] = "回転処理はできませんでした";

// Payload forms: 1 a packed DIB without file header, 3 a picture file's bytes.
enum PicturePayloadForm
{
    PicturePayloadDib = 1,
    PicturePayloadFile = 3
};

// The work-file names the program gives pictures: "VXT" five digits ".PNG"
// (letters in either case), nothing else.
bool IsPictureWorkFileName(const char* name);
// The record's work-file name: empty, or a name of the program's form that
// ends within its 20 bytes. False (name emptied) for anything else.
bool ReadPictureRecordName(const PageRecord& record, CString& name);
// The content length is within the payload length and the payload within the
// bytes that were read behind the frame.
bool CheckPictureRecordLengths(const PageRecord& record, size_t payloadBytes);

// A packed DIB whose header, colour table and bits all lie within size bytes
// and which the picture check accepts.
bool IsPackedDibWithin(const void* dib, size_t size);
// The size of the picture that a picture file's bytes decode to; false when
// the picture check refuses them or they do not decode.
bool GetPictureBytesSize(const void* bytes, size_t size, int& width, int& height);
// The picture check of a record's content (size bytes): a packed DIB for
// payload form 1, a picture file's bytes for form 3.
bool IsRecordPictureAccepted(const PageRecord& record, const uint8_t* content, size_t size);

// The record frame of a picture whose content is contentLength bytes (payload
// form 3); groupId is the value to store.
void BuildPictureRecord(const CCanvasImage& image, int pageIndex, int groupId, uint32_t contentLength,
                        PageRecord& record);

// Adds the picture of a record that the page reader read (payload: the bytes
// behind the frame, payloadBytes of them). The record's locked byte is the
// board's lock value while it is added; a picture that still has a turn to
// make is turned through the imaging library and saved under its work-file
// name first. fromClipboard (a pasted blob) records the undo step 213.
// Answers the new picture's position; -1 when the record was refused (bad
// name or lengths, a picture the check refuses, a failed turn) or the page is
// full. A refused picture is told through NoteRefusedPicture.
int AddPictureFromRecord(CCanvasImagePage& images, int pageIndex, const PageRecord& record, const uint8_t* payload,
                         size_t payloadBytes, int fromClipboard);
