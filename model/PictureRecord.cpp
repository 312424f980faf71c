#include "PictureRecord.h"

#include "BoardValues.h"
#include "CanvasImagePage.h"
#include "DibHelpers.h"
#include "FileHelpers.h"
#include "ImageFiles.h"
#include "PictureCheck.h"
#include "PictureDecoding.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "UndoHistory.h"
#include "WorkFolders.h"

#include <cstring>
#include <vector>

namespace {

const char kPenImageName[] = "PenImage.png";
// Picture files above this are not taken into a record (its lengths are 32-bit).
const ULONGLONG kMaxPictureFileBytes = 0x7FFFFF00;

uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool SameLetter(char c, char upper)
{
    return c == upper || c == upper - 'A' + 'a';
}

// The whole file, or false when it cannot be opened or read or is too large.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes)
{
    HANDLE file =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart >= 0 &&
              static_cast<ULONGLONG>(size.QuadPart) <= kMaxPictureFileBytes;
    if (ok)
    {
        try
        {
            bytes.assign(static_cast<size_t>(size.QuadPart), 0);
        }
        catch (const std::bad_alloc&)
        {
            ok = false;
        }
    }
    DWORD got = 0;
    size_t total = 0;
    while (ok && total < bytes.size())
    {
        if (!ReadFile(file, bytes.data() + total, static_cast<DWORD>(bytes.size() - total), &got, nullptr) || got == 0)
            break;
        total += got;
    }
    CloseHandle(file);
    // A file that shrank while it was read keeps what was there.
    bytes.resize(ok ? total : 0);
    return ok;
}

bool WriteWholeFile(const char* path, const void* bytes, size_t size)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok =
        size <= 0xFFFFFFFFu && WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr) && written == size;
    CloseHandle(file);
    return ok;
}

HGLOBAL BlockOf(const uint8_t* bytes, size_t size)
{
    HGLOBAL block = GlobalAlloc(GHND, size > 0 ? size : 1);
    if (block == nullptr)
        return nullptr;
    if (size > 0)
    {
        std::memcpy(GlobalLock(block), bytes, size);
        GlobalUnlock(block);
    }
    return block;
}

// Turns the picture file's bytes as the record still asks: decoded through
// the imaging library, turned on white and saved as PNG under the record's
// work file. The turned DIB (the library's) is answered, null when the turn
// failed; saved tells whether its PNG was written.
HGLOBAL TurnRecordPicture(const uint8_t* content, size_t size, const CString& workFileName, int angle, int flipCode,
                          bool& saved)
{
    saved = false;
    const CString temp = GetDataFolderPath(kPenImageName);
    HGLOBAL turned = nullptr;
    if (WriteWholeFile(temp, content, size))
    {
        HGLOBAL loaded = CallIKFileLoad(temp, 0, 0, "", "", "");
        if (loaded != nullptr && lpfnIKRotation != nullptr)
        {
            ImageRef ref = {loaded, 0};
            turned = lpfnIKRotation(&ref, angle, flipCode == 1 ? 1 : 0, flipCode == 2 ? 1 : 0, 0, 255, 255, 255, 0, 0,
                                    "", "", "");
        }
        if (loaded != nullptr)
            CallIKFreeMemory(loaded);
    }
    if (turned == nullptr)
    {
        PromptMessage(kTurnFailed);
    }
    else if (!workFileName.IsEmpty())
    {
        saved = SaveDibAsPng(turned, GetWorkTempFile(workFileName), FALSE) != 0;
    }
    DeleteFileA(temp);
    return turned;
}

} // namespace

bool IsPictureWorkFileName(const char* name)
{
    if (name == nullptr || std::strlen(name) != 12)
        return false;
    if (!SameLetter(name[0], 'V') || !SameLetter(name[1], 'X') || !SameLetter(name[2], 'T'))
        return false;
    for (int i = 3; i < 8; ++i)
    {
        if (!IsDigit(name[i]))
            return false;
    }
    return name[8] == '.' && SameLetter(name[9], 'P') && SameLetter(name[10], 'N') && SameLetter(name[11], 'G');
}

bool ReadPictureRecordName(const PageRecord& record, CString& name)
{
    name.Empty();
    const uint8_t* field = record.bytes + PictureRecFileName;
    const void* end = std::memchr(field, 0, PICTURE_RECORD_NAME_SIZE);
    if (end == nullptr)
        return false;
    const CString text(reinterpret_cast<const char*>(field));
    if (!text.IsEmpty() && !IsPictureWorkFileName(text))
        return false;
    name = text;
    return true;
}

bool CheckPictureRecordLengths(const PageRecord& record, size_t payloadBytes)
{
    const uint32_t content = record.GetU32(PictureRecContentLength);
    const uint32_t payload = record.GetU32(PictureRecPayloadLength);
    return content <= payload && payload <= payloadBytes;
}

bool IsPackedDibWithin(const void* dib, size_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(dib);
    if (p == nullptr || size < 12)
        return false;
    const uint32_t headerSize = ReadU32(p);
    uint64_t width, height, bits, entryBytes, entries;
    uint32_t compression = BI_RGB, imageSize = 0;
    if (headerSize == 12)
    {
        width = ReadU16(p + 4);
        height = ReadU16(p + 6);
        bits = ReadU16(p + 10);
        entryBytes = 3;
        entries = bits <= 8 ? static_cast<uint64_t>(ColorCountForBits(static_cast<int>(bits))) : 0;
    }
    else
    {
        if (headerSize < 40 || headerSize > size)
            return false;
        const int32_t w = static_cast<int32_t>(ReadU32(p + 4));
        const int32_t h = static_cast<int32_t>(ReadU32(p + 8));
        if (w <= 0 || h == 0 || h == INT32_MIN)
            return false;
        width = static_cast<uint64_t>(w);
        height = static_cast<uint64_t>(h < 0 ? -static_cast<int64_t>(h) : h);
        bits = ReadU16(p + 14);
        compression = ReadU32(p + 16);
        imageSize = ReadU32(p + 20);
        const uint32_t used = ReadU32(p + 32);
        if (used > 256)
            return false;
        entryBytes = 4;
        if (bits <= 8)
            entries = used != 0 ? used : static_cast<uint64_t>(ColorCountForBits(static_cast<int>(bits)));
        else
            entries = DibColorEntries(p); // masks of a 40-byte header and the optional colour list
    }
    if (width == 0 || height == 0)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    uint64_t needed = headerSize + entries * entryBytes;
    if (compression == BI_RGB || compression == BI_BITFIELDS || compression == 6)
        needed += ((width * bits + 31) / 32) * 4 * height;
    else if (imageSize == 0)
        return false; // compressed bits must say their length
    else
        needed += imageSize;
    return needed <= size && IsPictureAccepted(CheckPackedDib(dib, size));
}

bool GetPictureBytesSize(const void* bytes, size_t size, int& width, int& height)
{
    return ReadCheckedPictureSize(bytes, size, width, height);
}

bool IsRecordPictureAccepted(const PageRecord& record, const uint8_t* content, size_t size)
{
    if (record.GetU16(PictureRecPayloadForm) != PicturePayloadFile)
        return IsPackedDibWithin(content, size);
    return IsPictureAccepted(CheckPictureBytes(content, size));
}

void BuildPictureRecord(const CCanvasImage& image, int pageIndex, int groupId, uint32_t contentLength,
                        PageRecord& record)
{
    record.Clear();
    record.SetTag(TagPicture);
    record.SetS16(PictureRecPage, pageIndex);
    record.SetS16(PictureRecGroup, groupId);
    record.SetS16(PictureRecLayer, image.m_nLayerBits);
    record.SetS32(PictureRecLeft, image.m_rcRect.left);
    record.SetS32(PictureRecTop, image.m_rcRect.top);
    record.SetS32(PictureRecRight, image.m_rcRect.right);
    record.SetS32(PictureRecBottom, image.m_rcRect.bottom);
    record.SetU32(PictureRecContentLength, contentLength);
    record.SetU32(PictureRecPayloadLength, GetPaddedPayloadLength(contentLength));
    record.SetU16(PictureRecPayloadForm, PicturePayloadFile);
    record.SetText(PictureRecFileName, PICTURE_RECORD_NAME_SIZE, image.m_strWorkFileName);
    record.SetU32(PictureRecRop, image.m_dwRop);
    record.SetS16(PictureRecZIndex, image.m_nZIndex);
    record.SetS16(PictureRecPendingRotation, image.m_nPendingRotation);
    record.SetS16(PictureRecFlipCode, image.m_nFlipCode);
    record.SetS16(PictureRecAngle, image.m_nAngle);
    record.SetS16(PictureRecUnrotatedWidth, image.m_nUnrotatedWidth);
    record.SetS16(PictureRecUnrotatedHeight, image.m_nUnrotatedHeight);
    record.SetU8(PictureRecLocked, image.m_bLocked);
}

// The payload of the picture's record: its work file's bytes; without a work
// file the picture file bytes it keeps, or its DIB written as a temporary PNG.
// False, after telling the user, when there are none.
bool CCanvasImage::ReadRecordContent(std::vector<uint8_t>& content) const
{
    // A record read from elsewhere may name a work file this folder lacks:
    // the picture file bytes it came with are its content then.
    const bool held = m_nDataKind == PictureSourceFileBytes && m_hPictureData != nullptr;
    if (held && (m_strWorkFileName.IsEmpty() || !FileExists(GetWorkTempFile(m_strWorkFileName))))
    {
        // The bytes of a picture file that has no work file: they are the payload.
        const void* bytes = GlobalLock(m_hPictureData);
        if (bytes == nullptr)
            return false;
        try
        {
            content.assign(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + m_nDataSize);
        }
        catch (...)
        {
            GlobalUnlock(m_hPictureData);
            throw;
        }
        GlobalUnlock(m_hPictureData);
    }
    else
    {
        CString path;
        bool temporary = false;
        if (m_strWorkFileName.IsEmpty())
        {
            path = GetDataFolderPath(kPenImageName);
            temporary = true;
            if (!SaveDibAsPng(m_hPictureData, path, FALSE))
            {
                CString text;
                text.Format("保存する画像の一部が読み込めませんでした。 [%s]", static_cast<const char*>(path));
                PromptMessage(text);
                return false;
            }
        }
        else
        {
            path = GetWorkTempFile(m_strWorkFileName);
        }
        const bool read = ReadWholeFile(path, content);
        if (temporary)
            DeleteFileA(path);
        if (!read)
        {
            CString text;
            text.Format("イメージファイルの作成(0x1000) hFile=%x, szTempFileName=%s", static_cast<unsigned>(-1),
                        static_cast<const char*>(path));
            PromptMessage(text);
            return false;
        }
    }
    return true;
}

bool CCanvasImage::WriteRecord(int pageIndex, CFile* file, int payloadForm, CFile* stream, int toStream,
                               int groupOffset) const
{
    (void)payloadForm; // every caller asks for the picture file's bytes
    if (toStream && !m_bSelected)
        return false;
    if (!HasData() || m_bExists != 1 || (!m_bFromCache && m_nDataSize < sizeof(BITMAPINFOHEADER)))
        return false;
    CFile* target = toStream ? stream : file;
    if (target == nullptr)
        return false;

    std::vector<uint8_t> content;
    try
    {
        if (!ReadRecordContent(content))
            return false;
        content.reserve(GetPaddedPayloadLength(static_cast<uint32_t>(content.size())));
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }

    const uint32_t contentLength = static_cast<uint32_t>(content.size());
    const int group = (toStream && m_nGroupId != 0) ? m_nGroupId + groupOffset : m_nGroupId;
    PageRecord record;
    BuildPictureRecord(*this, pageIndex, group, contentLength, record);
    const uint32_t payloadLength = GetPaddedPayloadLength(contentLength);
    content.resize(payloadLength, 0);

    WriteRecordWithPayload(*target, toStream != 0, record, content.data(), payloadLength);
    return true;
}

int AddPictureFromRecord(CCanvasImagePage& images, int pageIndex, const PageRecord& record, const uint8_t* payload,
                         size_t payloadBytes, int fromClipboard)
{
    if (record.GetTag() != TagPicture || (payload == nullptr && payloadBytes > 0))
        return -1;
    CString name;
    const uint32_t contentLength = record.GetU32(PictureRecContentLength);
    if (!ReadPictureRecordName(record, name) || !CheckPictureRecordLengths(record, payloadBytes))
        return -1;
    // Checked before anything decodes the bytes; a refused picture is
    // dropped and told, the rest of the page is read.
    if (!IsRecordPictureAccepted(record, payload, contentLength))
    {
        NoteRefusedPicture();
        return -1;
    }

    PictureSetup setup;
    setup.left = record.GetS32(PictureRecLeft);
    setup.top = record.GetS32(PictureRecTop);
    setup.right = record.GetS32(PictureRecRight);
    setup.bottom = record.GetS32(PictureRecBottom);
    setup.placement = PlaceGivenRect;
    setup.layerBits = record.GetS16(PictureRecLayer);
    setup.zIndex = record.GetS16(PictureRecZIndex);
    setup.rop = record.GetU32(PictureRecRop);
    setup.workFileName = name;
    setup.fromClipboard = fromClipboard;
    setup.pendingRotation = record.GetS16(PictureRecPendingRotation);
    setup.flipCode = record.GetS16(PictureRecFlipCode);
    setup.angle = record.GetS16(PictureRecAngle);
    setup.unrotatedWidth = record.GetU16(PictureRecUnrotatedWidth);
    setup.unrotatedHeight = record.GetU16(PictureRecUnrotatedHeight);
    setup.groupId = record.GetU16(PictureRecGroup);

    HGLOBAL block = nullptr;
    HGLOBAL turned = nullptr;
    if (record.GetU16(PictureRecPayloadForm) != PicturePayloadFile)
    {
        block = BlockOf(payload, contentLength);
        setup.sourceKind = PictureSourceDib;
    }
    else if (setup.pendingRotation == 0 && setup.flipCode != 1 && setup.flipCode != 2)
    {
        block = BlockOf(payload, contentLength);
        setup.sourceKind = PictureSourceFileBytes;
    }
    else
    {
        bool saved = false;
        turned = TurnRecordPicture(payload, contentLength, name, setup.pendingRotation, setup.flipCode, saved);
        if (turned == nullptr)
            return -1;
        if (saved)
            setup.pendingRotation = 0;
        setup.flipCode = 0;
        setup.sourceKind = PictureSourceDib;
    }
    setup.pictureData = turned != nullptr ? turned : block;
    if (setup.pictureData == nullptr)
        return -1;

    BoardCurrentPen.lockValue = record.GetU8(PictureRecLocked);
    const int position = images.AddImage(pageIndex, setup);
    BoardCurrentPen.lockValue = 0;

    if (block != nullptr)
        GlobalFree(block);
    if (turned != nullptr)
        CallIKFreeMemory(turned);
    if (fromClipboard && position >= 0)
        RecordUndo(kUndoPicture, kUndoPictureName, position);
    return position;
}
