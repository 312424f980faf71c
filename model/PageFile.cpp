// Writing and reading pages, converting page files between their plain and
// compact forms, the unsaved-work marker and the page snapshot. Page files and
// blobs come from outside: every length they state is checked against the
// bytes that are really there before anything is allocated or copied.
#include "PageFile.h"

#include "BoardValues.h"
#include "CanvasInfoPage.h"
#include "CanvasFigurePage.h"
#include "ErrorReport.h"
#include "FigureRecord.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "ImageFiles.h"
#include "InkRecord.h"
#include "PageDataManager.h"
#include "PageRecord.h"
#include "PathHelpers.h"
#include "PictureCheck.h"
#include "PictureRecord.h"
#include "RectFitting.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "UndoHistory.h"
#include "ViewState.h"
#include "WorkFolders.h"

#include "AppGlobals.h"
#include "DisplaySelection.h"

#include <cstring>
#include <vector>

MeasureState gnMeasureState = {};
int gbRenameConvertedPictures = 0;

namespace {

const int kUndoInk = 203;
const int kUndoFigure = 220;

CString FolderOf(const char* path)
{
    CString s(path);
    int slash = s.ReverseFind('\\');
    return slash >= 0 ? s.Left(slash + 1) : CString();
}

// Where a record stream comes from: a file, a file's bytes read whole, or a
// blob in memory. A file's bytes are read as the file itself would be: a
// payload running past the end ends the stream.
class RecordSource
{
public:
    explicit RecordSource(CFile* file) : m_pFile(file) {}
    RecordSource(const uint8_t* blob, size_t size, bool fileBytes = false)
        : m_pBlob(blob), m_nSize(size), m_bFileBytes(fileBytes)
    {
    }

    bool ReadFrame(PageRecord& record)
    {
        if (m_pFile != nullptr)
            return m_pFile->Read(record.bytes, PAGE_RECORD_SIZE) == static_cast<UINT>(PAGE_RECORD_SIZE);
        if (m_nSize - m_nPos < static_cast<size_t>(PAGE_RECORD_SIZE))
            return false;
        std::memcpy(record.bytes, m_pBlob + m_nPos, PAGE_RECORD_SIZE);
        m_nPos += PAGE_RECORD_SIZE;
        return true;
    }

    // The payload in full, or false: a file is read no further than its end, a
    // blob's position stays where it was.
    bool ReadPayload(uint32_t length, std::vector<uint8_t>& buffer)
    {
        buffer.clear();
        if (m_pFile != nullptr)
        {
            ULONGLONG pos = m_pFile->GetPosition();
            ULONGLONG len = m_pFile->GetLength();
            if (pos > len || len - pos < length)
            {
                m_pFile->Seek(0, CFile::end);
                return false;
            }
            buffer.assign(static_cast<size_t>(length) + 1, 0);
            if (length > 0 && m_pFile->Read(buffer.data(), length) != length)
                return false;
            return true;
        }
        const uint8_t* data = nullptr;
        if (!TakeBytes(length, data))
            return false;
        buffer.assign(static_cast<size_t>(length) + 1, 0);
        if (length > 0)
            std::memcpy(buffer.data(), data, length);
        return true;
    }

    // The same payload without a copy where the bytes are in memory already:
    // data points into them, or into buffer for a file read record by record.
    bool ReadPayloadInPlace(uint32_t length, std::vector<uint8_t>& buffer, const uint8_t*& data)
    {
        data = nullptr;
        if (m_pFile == nullptr)
            return TakeBytes(length, data);
        if (!ReadPayload(length, buffer))
            return false;
        data = buffer.data();
        return true;
    }

private:
    // The next length bytes of a blob or a file's bytes, when all are there.
    bool TakeBytes(uint32_t length, const uint8_t*& data)
    {
        if (m_nSize - m_nPos < length)
        {
            if (m_bFileBytes)
                m_nPos = m_nSize;
            return false;
        }
        data = m_pBlob + m_nPos;
        m_nPos += length;
        return true;
    }

    CFile* m_pFile = nullptr;
    const uint8_t* m_pBlob = nullptr;
    size_t m_nSize = 0;
    size_t m_nPos = 0;
    bool m_bFileBytes = false;
};

// The pen values an ink record overwrites, restored after the read.
struct SavedPen
{
    BoardPenValues pen;
    void Take() { pen = BoardCurrentPen; }
    void Restore()
    {
        BoardCurrentPen.groupId = pen.groupId;
        BoardCurrentPen.color = pen.color;
        BoardCurrentPen.style = pen.style;
        BoardCurrentPen.width = pen.width;
        BoardCurrentPen.rop = pen.rop;
        BoardCurrentPen.type = pen.type;
        BoardCurrentPen.outlineColor = pen.outlineColor;
        BoardCurrentPen.outlineWidth = pen.outlineWidth;
        BoardCurrentPen.outlineRop = pen.outlineRop;
    }
};

CInkStroke* AddInkRecord(CPageDataManager& board, int page, const PageRecord& r, const uint8_t* payload, bool blob)
{
    const uint32_t payloadLength = r.GetU32(INK_REC_PAYLOAD_SIZE);
    const uint32_t pointBytes = r.GetU32(INK_REC_POINT_BYTES);
    // Points beyond the payload are refused rather than read past its end.
    if (pointBytes > payloadLength)
        return nullptr;
    const uint32_t count = pointBytes / INK_POINT_RECORD_SIZE;
    if (count == 0)
        return nullptr;

    BoardCurrentPen.groupId = r.GetS16(INK_REC_GROUP);
    BoardCurrentPen.color = r.GetU32(INK_REC_COLOR);
    BoardCurrentPen.style = r.GetS16(INK_REC_STYLE);
    BoardCurrentPen.width = r.GetS16(INK_REC_WIDTH);
    BoardCurrentPen.rop = r.GetS16(INK_REC_ROP);
    BoardCurrentPen.type = r.GetS16(INK_REC_TYPE);
    BoardCurrentPen.outlineColor = r.GetU32(INK_REC_OUTLINE_COLOR);
    BoardCurrentPen.outlineWidth = r.GetS16(INK_REC_OUTLINE_WIDTH);
    BoardCurrentPen.outlineRop = r.GetS16(INK_REC_OUTLINE_ROP);
    BoardCurrentPen.lockValue = r.GetU8(INK_REC_LOCKED);
    BoardCurrentPen.zIndex = r.GetS16(INK_REC_ZINDEX);
    BoardCurrentPen.stickyId = r.GetS16(INK_REC_STICKY);
    // A pasted note's ink follows its note to the note's new id; ink pasted
    // into the note being edited stays in it.
    if (blob && BoardStickyState.editingStickyId == 0)
        BoardCurrentPen.stickyId = Roles::Board().RemapStickyGroup(BoardCurrentPen.stickyId, 1, 0);
    BoardCurrentPen.measureKind = r.GetS16(INK_REC_MEASURE_KIND);
    BoardCurrentPen.measureStyle = r.GetS16(INK_REC_MEASURE_STYLE);

    double offsetX = r.GetS32(INK_REC_OFFSET_X);
    double offsetY = r.GetS32(INK_REC_OFFSET_Y);
    int scaleX = r.GetS16(INK_REC_SCALE_X);
    int scaleY = r.GetS16(INK_REC_SCALE_Y);
    int zoomAtCreation = r.GetS16(INK_REC_ZOOM);
    if (scaleX == 0)
        scaleX = 100;
    if (scaleY == 0)
        scaleY = 100;
    if (zoomAtCreation == 0)
        zoomAtCreation = 100;
    if (blob)
    {
        offsetX = Roles::Board().AdjustPasteOffset(static_cast<int>(offsetX), 0);
        offsetY = Roles::Board().AdjustPasteOffset(static_cast<int>(offsetY), 1);
    }

    const int savedZoom = gnZoomPercent;
    gnZoomPercent = zoomAtCreation;
    CInkStrokePage& ink = *board.m_pInk;
    CInkStroke* stroke = ink.AddStoredStroke(page, payload, count, blob ? 1 : 0, offsetX, offsetY, scaleX, scaleY);
    gnZoomPercent = savedZoom;

    BoardCurrentPen.lockValue = 0;
    BoardCurrentPen.zIndex = 0;
    const int n = ink.GetCount(page) - 1;
    if (blob)
    {
        if (stroke != nullptr)
            stroke->m_bSelected = 1;
        RecordUndo(kUndoInk, "インク", n);
    }
    return stroke;
}

CCanvasFigure* AddFigureRecord(CPageDataManager& board, int page, const PageRecord& r, const std::vector<uint8_t>* payload,
                     uint32_t payloadLength, bool blob)
{
    FigureApplyArgs args;
    if (payload != nullptr)
    {
        args.payload = payload->data();
        args.payloadSize = payloadLength;
        args.groupNumber = r.GetS16(FIG_GROUP);
    }
    args.pasted = blob;
    const int n = board.m_pFigures->AddFigure(page, r, args);
    if (n < 0)
        return nullptr;
    if (blob)
    {
        board.m_pFigures->SelectFigure(page, n);
        RecordUndo(kUndoFigure, payload != nullptr ? "スタンプ、テキスト" : "図形", n);
    }
    return board.m_pFigures->GetFigure(page, n);
}

void DeselectPages(CPageDataManager& board)
{
    Roles::Board().DeselectPagesInWindow(&board, GetPageCount());
}

} // namespace

bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone))
        return false;
    ULONGLONG length = file.GetLength();
    if (length > 0x7FFFFFF0ull)
        return false;
    bytes.resize(static_cast<size_t>(length));
    bool ok = length == 0 || file.Read(bytes.data(), static_cast<UINT>(length)) == length;
    file.Close();
    return ok;
}

bool PageFileHoldsObjects(const char* path)
{
    CFile file;
    if (path == nullptr || path[0] == '\0' ||
        !file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone))
        return false;
    // Frame by frame, stepping over payloads (pictures make most of a page's
    // bytes): the first ink, picture or figure answers.
    bool holds = false;
    try
    {
        const ULONGLONG length = file.GetLength();
        PageRecord record;
        while (!holds && file.Read(record.bytes, PAGE_RECORD_SIZE) == static_cast<UINT>(PAGE_RECORD_SIZE))
        {
            const uint16_t tag = record.GetTag();
            holds = tag == TagInkStroke || tag == TagPicture || tag == TagUnknownFigure || IsFigureTag(tag);
            if (!holds && RecordTagHasPayload(tag))
            {
                const ULONGLONG next = file.GetPosition() + GetRecordPayloadLength(record);
                if (next > length)
                    break;
                file.Seek(static_cast<LONGLONG>(next), CFile::begin);
            }
        }
    }
    catch (CException* e)
    {
        LogFileException("PageFileHoldsObjects->", path, e);
        holds = false;
    }
    file.Abort();
    return holds;
}

namespace {

bool WriteWholeFile(const char* path, const void* data, size_t size)
{
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return false;
    file.Write(data, static_cast<UINT>(size));
    file.Close();
    return true;
}

} // namespace

bool CopyPageFileAsPage(const char* source, const char* target, int page)
{
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(source, bytes) || bytes.size() < static_cast<size_t>(PAGE_RECORD_SIZE))
        return false;
    // Frame by frame: a payload is stepped over, a frame cut short ends the walk.
    size_t at = 0;
    while (at + PAGE_RECORD_SIZE <= bytes.size())
    {
        PageRecord record;
        std::memcpy(record.bytes, bytes.data() + at, PAGE_RECORD_SIZE);
        const uint16_t tag = record.GetTag();
        if (tag == TagPageHeader)
        {
            PageHeaderRecord head;
            head.FromRecord(record);
            head.pageNumber = page;
            PageRecord fresh;
            head.ToRecord(fresh);
            std::memcpy(bytes.data() + at, fresh.bytes, PAGE_RECORD_SIZE);
        }
        else if (tag == TagCanvasInfo)
        {
            CanvasInfoRecord canvas;
            canvas.FromRecord(record);
            canvas.pageNumber = static_cast<int16_t>(page);
            PageRecord fresh;
            canvas.ToRecord(fresh);
            std::memcpy(bytes.data() + at, fresh.bytes, PAGE_RECORD_SIZE);
        }
        at += PAGE_RECORD_SIZE;
        if (RecordTagHasPayload(tag))
        {
            const uint32_t payload = GetRecordPayloadLength(record);
            if (payload > bytes.size() - at)
                break;
            at += payload;
        }
    }
    try
    {
        return WriteWholeFile(target, bytes.data(), bytes.size());
    }
    catch (CException* e)
    {
        // The caller tells the system's answer (a full disk, no right to write).
        DWORD error = GetLastError();
        if (CFileException* file = dynamic_cast<CFileException*>(e))
            if (file->m_lOsError != 0)
                error = static_cast<DWORD>(file->m_lOsError);
        e->Delete();
        DeleteFileA(target);
        SetLastError(error);
        return false;
    }
}

namespace {

// A picture record of a page file in the other form; false drops the record.
bool ConvertPictureRecord(PageRecord& r, const std::vector<uint8_t>& payload, uint32_t payloadLength, int compress,
                          std::vector<uint8_t>& out)
{
    if (!CheckPictureRecordLengths(r, payloadLength))
        return false;
    CString name;
    if (!ReadPictureRecordName(r, name))
        return false;
    const uint32_t content = r.GetU32(PictureRecContentLength);
    const bool dib = r.GetU16(PictureRecPayloadForm) != PicturePayloadFile;
    // Bytes to be decoded or re-encoded pass the picture check first. A refused
    // picture, and a DIB already in the plain form, go over as they are: the
    // page reader drops a refused one with its message, nothing is lost here.
    const PageRecord original = r;
    auto keep = [&]() {
        r = original;
        out.assign(payload.begin(), payload.begin() + content);
        return true;
    };
    if ((!compress || name.IsEmpty()) && (!IsRecordPictureAccepted(r, payload.data(), content) || (!compress && dib)))
        return keep();
    if (gbRenameConvertedPictures && !name.IsEmpty())
    {
        name = GetFileNameOfPath(FindFreePageFilePath(PageFilePicture));
        if (name.IsEmpty())
            return false;
        r.SetText(PictureRecFileName, PICTURE_RECORD_NAME_SIZE, name);
    }
    const bool namedNone = name.IsEmpty();
    CString picturePath;
    if (namedNone)
    {
        picturePath = FindFreePageFilePath(PageFilePicture);
        if (picturePath.IsEmpty())
            return false;
        r.SetText(PictureRecFileName, PICTURE_RECORD_NAME_SIZE, GetFileNameOfPath(picturePath));
    }
    else
    {
        picturePath = GetWorkTempFile(name);
    }
    CString payloadFile = picturePath;
    CString bmpPath = GetDataFolderPath("PenImage.bmp");
    bool deleteBmp = false;
    if (compress)
    {
        if (namedNone && !dib)
        {
            // A picture file's bytes without a work file (pasted shapes): they
            // become its work file as they are.
            if (!WriteWholeFile(picturePath, payload.data(), content))
                return false;
        }
        else if (namedNone)
        {
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, content);
            if (block == nullptr)
                return false;
            std::memcpy(GlobalLock(block), payload.data(), content);
            GlobalUnlock(block);
            int saved = SaveDibAsPng(block, picturePath, FALSE);
            GlobalFree(block);
            if (!saved)
                return keep(); // the page reader still reads the DIB
        }
        r.SetU16(PictureRecPayloadForm, PicturePayloadFile);
    }
    else
    {
        if (!WriteWholeFile(picturePath, payload.data(), content))
            return keep();
        ImageInfoBlock info = {};
        if (CallIKFileType(picturePath, 0, &info) && info.typeCode > 3)
        {
            out.assign(payload.begin(), payload.begin() + content);
            return true;
        }
        HGLOBAL loaded = CallIKFileLoad(picturePath, 0, 0, "", "", "");
        // Not re-encoded (no library, or it cannot read or write the
        // picture): it keeps its file's bytes rather than being lost.
        if (loaded == nullptr)
            return keep();
        int saved = SaveDibAsBmp(loaded, bmpPath, FALSE);
        CallIKFreeMemory(loaded);
        if (!saved)
        {
            DeleteFileA(bmpPath);
            return keep();
        }
        deleteBmp = true;
        payloadFile = bmpPath;
        r.SetU16(PictureRecPayloadForm, PicturePayloadDib);
    }
    std::vector<uint8_t> bytes;
    bool read = ReadWholeFile(payloadFile, bytes);
    if (deleteBmp)
        DeleteFileA(bmpPath);
    if (!read)
        return keep(); // its work file gone: the record's own bytes stay
    if (!compress)
    {
        // A packed DIB: the bitmap file without its 14-byte file header.
        if (bytes.size() < 14)
            return false;
        bytes.erase(bytes.begin(), bytes.begin() + 14);
    }
    out.swap(bytes);
    return true;
}

} // namespace

namespace {

// The spare memory of the page buffers of this thread; a buffer larger than
// this is given back to the system instead of being kept.
const size_t kKeptPageBufferBytes = 16u * 1024 * 1024;

std::vector<uint8_t>& SparePageBuffer()
{
    thread_local std::vector<uint8_t> spare;
    return spare;
}

std::vector<uint8_t>& SpareReadBuffer()
{
    thread_local std::vector<uint8_t> spare;
    return spare;
}

} // namespace

CPageReadBuffer::CPageReadBuffer()
{
    m_bytes.swap(SpareReadBuffer());
    m_bytes.clear();
}

CPageReadBuffer::~CPageReadBuffer()
{
    if (m_bytes.capacity() <= kKeptPageBufferBytes && m_bytes.capacity() > SpareReadBuffer().capacity())
    {
        m_bytes.clear();
        SpareReadBuffer().swap(m_bytes);
    }
}

CPageOutputBuffer::CPageOutputBuffer()
{
    m_bytes.swap(SparePageBuffer());
    m_bytes.clear();
    if (m_bytes.capacity() < 64 * 1024)
        m_bytes.reserve(64 * 1024);
}

CPageOutputBuffer::~CPageOutputBuffer()
{
    if (m_bytes.capacity() <= kKeptPageBufferBytes && m_bytes.capacity() > SparePageBuffer().capacity())
    {
        m_bytes.clear();
        SparePageBuffer().swap(m_bytes);
    }
}

void CPageOutputBuffer::Write(const void* data, UINT count)
{
    if (count == 0)
        return;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    if (m_nPos == m_bytes.size())
    {
        m_bytes.insert(m_bytes.end(), bytes, bytes + count);
    }
    else
    {
        if (m_bytes.size() < m_nPos + count)
            m_bytes.resize(m_nPos + count);
        std::memcpy(m_bytes.data() + m_nPos, bytes, count);
    }
    m_nPos += count;
}

uint8_t* CPageOutputBuffer::Extend(size_t count)
{
    const size_t start = m_bytes.size();
    m_bytes.resize(start + count);
    m_nPos = m_bytes.size();
    return m_bytes.data() + start;
}

ULONGLONG CPageOutputBuffer::Seek(LONGLONG offset, UINT from)
{
    const LONGLONG base = from == begin     ? 0
                          : from == current ? static_cast<LONGLONG>(m_nPos)
                                            : static_cast<LONGLONG>(m_bytes.size());
    const LONGLONG pos = base + offset;
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, ERROR_NEGATIVE_SEEK);
    // As on disk, a write past the end fills the gap with zeros.
    if (static_cast<ULONGLONG>(pos) > m_bytes.size())
        m_bytes.resize(static_cast<size_t>(pos));
    m_nPos = static_cast<size_t>(pos);
    return static_cast<ULONGLONG>(pos);
}

void CPageOutputBuffer::SetLength(ULONGLONG length)
{
    m_bytes.resize(static_cast<size_t>(length));
    if (m_nPos > m_bytes.size())
        m_nPos = m_bytes.size();
}

void CPageOutputBuffer::WriteTo(CFile& file) const
{
    WriteInSteps(file, m_bytes.data(), m_bytes.size());
}

void WriteInSteps(CFile& file, const uint8_t* data, size_t size)
{
    // A megabyte a call: one call of several megabytes took two to five times
    // as long as the same bytes in 1 MB calls, and at some sizes only (a page
    // of 2 or 4.5 MB more than one of 9 MB).
    const size_t kStep = 1024u * 1024;
    for (size_t done = 0; done < size;)
    {
        const size_t step = size - done < kStep ? size - done : kStep;
        file.Write(data + done, static_cast<UINT>(step));
        done += step;
    }
}

bool ReadRestOfFile(CFile& file, std::vector<uint8_t>& bytes)
{
    const ULONGLONG pos = file.GetPosition();
    const ULONGLONG length = file.GetLength();
    if (pos > length || length - pos > PAGE_FILE_WHOLE_READ_LIMIT)
        return false;
    const size_t size = static_cast<size_t>(length - pos);
    // A buffer small enough to be kept grows with room to spare: a page that
    // grew by a stroke since its last read would otherwise take a fresh block
    // of its exact size at every read, and a fresh block costs more than the
    // read (it is mapped anew and its first touch is slow).
    if (bytes.capacity() < size && size + size / 4 <= kKeptPageBufferBytes)
    {
        bytes.clear();
        bytes.reserve(size + size / 4);
    }
    bytes.resize(size);
    size_t done = 0;
    while (done < size)
    {
        const UINT got = file.Read(bytes.data() + done, static_cast<UINT>(size - done));
        if (got == 0)
            break;
        done += got;
    }
    // A file that shrank since its length was taken ends where reading did.
    bytes.resize(done);
    return true;
}

std::vector<PageFileEntry> ListPageFiles(const CString& folder, const char* pattern)
{
    std::vector<PageFileEntry> out;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(folder + pattern, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return out;
    do
    {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        int page = PageNumberFromFileName(fd.cFileName);
        if (page > 0)
            out.push_back({folder + fd.cFileName, page});
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return out;
}

int PageNumberFromFileName(const char* name)
{
    if (name == nullptr || _strnicmp(name, "VXT", 3) != 0)
        return 0;
    // Work files have five digits; a converted old page has three.
    int page = 0;
    int i = 3;
    for (; i < 8 && name[i] >= '0' && name[i] <= '9'; ++i)
        page = page * 10 + (name[i] - '0');
    return i > 3 && name[i] == '.' ? page : 0;
}

namespace {

// What this program last wrote as the marker, and the file's time and size
// right after: while the file still looks so, it still says the same.
struct SomeActionMemo
{
    CString path;
    int value = -1;
    FILETIME written = {};
    DWORD size = 0;
};
SomeActionMemo gSomeActionMemo;

bool GetFileStamp(const char* path, FILETIME& written, DWORD& size)
{
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &a) || a.nFileSizeHigh != 0)
        return false;
    written = a.ftLastWriteTime;
    size = a.nFileSizeLow;
    return true;
}

void WriteSomeAction(int value)
{
    CString info = GetPageFilePath(AllPages, PageFileInfo);
    if (info.IsEmpty())
        return;
    // Every page save sets the marker; rewriting the file when it already says
    // so cost as much as writing the page on some disks.
    SomeActionMemo& memo = gSomeActionMemo;
    FILETIME written;
    DWORD size = 0;
    if (memo.value == value && memo.path.CompareNoCase(info) == 0 && GetFileStamp(info, written, size) &&
        CompareFileTime(&written, &memo.written) == 0 && size == memo.size)
        return;
    memo.value = -1;
    if (!WritePrivateProfileStringA("Vextrum", "SomeAction", value ? "1" : "0", info))
        return;
    if (GetFileStamp(info, memo.written, memo.size))
    {
        memo.path = info;
        memo.value = value;
    }
}

} // namespace

void SetSomeActionFlag()
{
    WriteSomeAction(1);
}

void ClearSomeActionFlag()
{
    WriteSomeAction(0);
}

bool ReplaceWithStagedFile(const char* staging, const char* target, DWORD moveFlags)
{
    if (MoveFileExA(staging, target, MOVEFILE_REPLACE_EXISTING | moveFlags))
        return true;
    // The caller tells the move's cause, not the delete's.
    const DWORD error = GetLastError();
    DeleteFileA(staging);
    SetLastError(error);
    return false;
}

namespace {

CString FileExceptionDetail(const char* context, CException* e, DWORD* osError)
{
    CString detail(context);
    *osError = 0;
    if (CFileException* fe = dynamic_cast<CFileException*>(e))
    {
        detail.Format("%s m_cause=%d m_lOsError=%ld m_strFileName=%s", context, fe->m_cause,
                      static_cast<long>(fe->m_lOsError), static_cast<const char*>(fe->m_strFileName));
        *osError = fe->m_lOsError > 0 ? static_cast<DWORD>(fe->m_lOsError) : 0;
    }
    if (e != nullptr)
        e->Delete();
    return detail;
}

void LogFailure(const char* where, const char* detail)
{
    CString line;
    line.Format("Vextrumエラー %s %s", where, detail);
    WriteErrorLogLine(line);
}

} // namespace

void ReportFileException(const char* where, const char* context, CException* e)
{
    DWORD osError = 0;
    ReportError(where, FileExceptionDetail(context, e, &osError));
}

DWORD LogFileException(const char* where, const char* context, CException* e)
{
    DWORD osError = 0;
    LogFailure(where, FileExceptionDetail(context, e, &osError));
    return osError;
}

CString DescribeWriteFailure(DWORD osError)
{
    switch (osError)
    {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "ディスクの空き容量が不足しています。";
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
        return "保存先に書き込む権限がありません。";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DEV_NOT_EXIST:
        return "保存先のフォルダが見つかりません。";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "ファイルが他のプログラムで使用中です。";
    case 0:
        return "";
    default: {
        CString text;
        text.Format("書き込みに失敗しました（エラー番号 %lu）。", static_cast<unsigned long>(osError));
        return text;
    }
    }
}

// ---------------------------------------------------------------------------
// Writing a page

namespace {

// A page file opened for writing only when none of its name exists yet.
class CPageFileWriter : public CFile
{
public:
    enum CreateResult
    {
        Created,
        Exists,
        Failed
    };
    CreateResult CreateNew(const char* path)
    {
        HANDLE h = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE)
        {
            const DWORD error = ::GetLastError();
            return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? Exists : Failed;
        }
        m_hFile = h;
        m_bCloseOnDelete = TRUE;
        m_strFileName = path;
        return Created;
    }
};

} // namespace

bool CPageDataManager::SaveSelectionPage(int page, const char* fileName, int force)
{
    m_bLastSaveFailed = false;
    m_dwLastSaveError = 0;
    if (!force && !IsPageChanged(page))
        return false;
    const bool ownFile = fileName == nullptr || fileName[0] == '\0';
    CString target = ownFile ? GetPageFilePath(page, PageFilePlain) : CString(fileName);
    if (target.IsEmpty())
        return false;

    const char* where = "CPageDataManager::SaveSelectionPage->";
    CString context;
    context.Format("開始 nPage=%d, strOutFileName=%s", page, static_cast<const char*>(target));
    // The log keeps the details; the user is told the cause in plain words
    // and that the page is still on the board. A file that could not be
    // opened is named as well.
    auto failed = [&](DWORD osError, const char* step, const char* opened = nullptr) {
        m_bLastSaveFailed = true;
        m_dwLastSaveError = osError;
        if (step != nullptr)
        {
            CString line;
            line.Format("Vextrumエラー %s %s %s error=%lu", where, static_cast<const char*>(context), step,
                        static_cast<unsigned long>(osError));
            WriteErrorLogLine(line);
        }
        if (m_bTellSaveFailure)
        {
            CString text;
            if (opened != nullptr)
                text.Format("指定されたTempファイル（%s）を作成できませんでした。", opened);
            else
                text = "ページを保存できませんでした。";
            text += DescribeWriteFailure(osError) + "\nページの内容はそのまま残っています。";
            if (osError == ERROR_DISK_FULL || osError == ERROR_HANDLE_DISK_FULL)
                text += "空き容量を増やしてから、もう一度お試しください。";
            PromptMessage(text);
        }
        return false;
    };

    // Over an existing file the page goes to a sibling first and replaces the
    // file only when written whole: a full disk must not leave half a page
    // where a good one was. A page file that does not exist yet is written in
    // place (nothing to keep), and removed again when the write fails; trying
    // to create it is also the check whether it exists.
    CPageFileWriter file;
    const CPageFileWriter::CreateResult created = file.CreateNew(target);
    if (created == CPageFileWriter::Failed)
        return failed(GetLastError(), "create", target);
    const bool replacing = created == CPageFileWriter::Exists;
    const CString staging = replacing ? target + PAGE_FILE_STAGING_SUFFIX : target;
    if (replacing && !file.Open(staging, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return failed(GetLastError(), "create staging", staging);
    try
    {
        ChangeZOrder(page, 3);

        PageHeaderRecord head;
        head.pageNumber = page;
        head.zoom = gnZoomPercent;
        head.scrollX = gnScrollX;
        head.scrollY = gnScrollY;
        head.pageWidth = gnPageWidth;
        head.pageHeight = gnPageHeight;
        PageRecord record;
        head.ToRecord(record);
        // The page is put together in memory and written in a few large calls.
        CPageOutputBuffer out;
        out.Write(record.bytes, PAGE_RECORD_SIZE);

        if (FindMeasureBase(page) >= 0)
        {
            MeasureBaseRecord::Of(gnMeasureState).ToRecord(record);
            out.Write(record.bytes, PAGE_RECORD_SIZE);
        }
        // Strokes that do not show at this moment (a sticky note's ink while
        // another is edited) are written all the same: only a page whose
        // points are all erased goes without its ink section.
        if (!m_pInk->IsEmpty(page) || !m_pInk->AreAllPointsFlagged(page))
            m_pInk->WriteRecords(page, &out, nullptr, 0, 1, 0);
        if (m_pImages->GetCount(page) > 0)
            m_pImages->WriteRecords(page, &out, PicturePayloadFile, nullptr, 0, 0);
        if (m_pFigures->GetCount(page) > 0)
            m_pFigures->WriteRecords(page, &out, nullptr, 0, 0);
        m_pCanvas->EnsurePage(page);
        m_pCanvas->WritePageRecord(page, out);
        out.WriteTo(file);
        file.Close();
    }
    catch (CException* e)
    {
        file.Abort();
        DeleteFileA(staging);
        return failed(LogFileException(where, context, e), nullptr);
    }
    catch (...)
    {
        file.Abort();
        DeleteFileA(staging);
        LogFailure(where, context);
        return failed(0, nullptr);
    }
    if (replacing && !ReplaceWithStagedFile(staging, target))
        return failed(GetLastError(), "replace");
    // Only a page that reached its file counts as saved.
    SetPageChanged(page, 0);
    if (ownFile && IsModified())
        SetSomeActionFlag();
    return true;
}

bool CPageDataManager::SaveBeforeLeaving(int page)
{
    return SaveSelectionPage(page, "", 0) || !m_bLastSaveFailed;
}

bool CPageDataManager::SetTellSaveFailure(bool tell)
{
    const bool was = m_bTellSaveFailure;
    m_bTellSaveFailure = tell;
    return was;
}

// ---------------------------------------------------------------------------
// Reading a page or a blob

bool CPageDataManager::LoadSelectionPage(int page, const char* fileName, const void* blob, size_t blobSize,
                                         int fromClipboard, int deselectAfter)
{
    const bool blobMode = fromClipboard != 0;
    const char* where = "CPageDataManager::LoadSelectionPage->";
    CString context;
    context.Format("開始 nPage=%d, strFileName=%s, pBuf=%p, nBufSize=%u, bClipboard=%d, bUnselect=%d", page,
                   fileName != nullptr ? fileName : "", blob, static_cast<unsigned>(blobSize), fromClipboard,
                   deselectAfter);
    if (page < 0)
        return false;
    if (blobMode && blob == nullptr && blobSize > 0)
        return false;

    CFile file;
    PageRecord record;
    if (!blobMode)
    {
        gnZoomPercent = 100;
        gnScrollX = gnScrollY = 0;
        gnDrawOffsetX = gnDrawOffsetY = 0;
        gnBaseScrollX = gnBaseScrollY = 0;
        ClearAll();
        m_pCanvas->Reset();
        CString source =
            (fileName != nullptr && fileName[0] != '\0') ? CString(fileName) : GetPageFilePath(page, PageFilePlain);
        if (source.IsEmpty())
            return false;
        if (!file.Open(source, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone))
            return false;
    }

    RecordSource src = blobMode ? RecordSource(static_cast<const uint8_t*>(blob), blobSize) : RecordSource(&file);
    SavedPen pen;
    pen.Take();
    bool ok = false;
    int restoreZoom = gnZoomPercent;
    int restoreScrollX = gnScrollX, restoreScrollY = gnScrollY;
    CPageReadBuffer readBuffer;
    std::vector<uint8_t>& fileBytes = readBuffer.Bytes();
    try
    {
        // A page file of sane size is read with one call and parsed in memory.
        if (!blobMode && ReadRestOfFile(file, fileBytes))
            src = RecordSource(fileBytes.data(), fileBytes.size(), true);
        if (!blobMode)
        {
            if (!src.ReadFrame(record))
            {
                file.Close();
                return false;
            }
            PageHeaderRecord head;
            head.FromRecord(record);
            restoreZoom = head.zoom < 1 ? 100 : head.zoom;
            restoreScrollX = head.scrollX;
            restoreScrollY = head.scrollY;
        }
        gnZoomPercent = 100;
        gdPageLoadScale = 1.0;
        if (!blobMode)
        {
            PageHeaderRecord head;
            head.FromRecord(record);
            gnPageWidth = head.pageWidth > 0 ? head.pageWidth : gnBoardWidth;
            gnPageHeight = head.pageHeight > 0 ? head.pageHeight : gnBoardHeight;
            if (gnPageWidth != gnBoardWidth || gnPageHeight != gnBoardHeight)
            {
                double sx = static_cast<double>(gnBoardWidth) / gnPageWidth;
                float sy = static_cast<float>(gnBoardHeight) / static_cast<float>(gnPageHeight);
                gdPageLoadScale = sx < sy ? sx : sy;
                restoreScrollX = ScaleByZoom(restoreScrollX, 0);
                restoreScrollY = ScaleByZoom(restoreScrollY, 0);
                gnPageWidth = gnBoardWidth;
                gnPageHeight = gnBoardHeight;
            }
        }
        else
        {
            DeselectPages(*this);
        }

        CPictureLoadBatch batch;
        CRefusedPictureBatch refusedPictures; // one message for the page's refused pictures
        // Objects without a z of their own go on top, one after the other.
        struct FollowedTopZ
        {
            CPageDataManager& board;
            FollowedTopZ(CPageDataManager& b, int p) : board(b) { board.FollowTopZ(p); }
            ~FollowedTopZ() { board.StopFollowingTopZ(); }
        } followedTopZ(*this, page);
        std::vector<uint8_t> payload;
        bool first = true;
        for (;;)
        {
            if (!src.ReadFrame(record))
            {
                if (blobMode)
                    SetUndoGroupMode(0);
                break;
            }
            const uint16_t tag = record.GetTag();
            const bool isHeader = tag == TagPageHeader;
            first = false;
            if (isHeader)
                continue;
            const uint32_t payloadLength = GetRecordPayloadLength(record);
            // Ink, most of a page, is read where it lies.
            const uint8_t* inkPayload = nullptr;
            if (tag == TagInkStroke ? !src.ReadPayloadInPlace(payloadLength, payload, inkPayload)
                                    : RecordTagHasPayload(tag) && !src.ReadPayload(payloadLength, payload))
                continue;

            bool added = false;
            switch (tag)
            {
            case TagInkStroke:
                if (const CInkStroke* stroke = AddInkRecord(*this, page, record, inkPayload, blobMode))
                {
                    if (stroke->IsPresent())
                        NoteAddedZ(page, stroke->m_nZIndex);
                }
                added = true;
                break;
            case TagPicture:
            {
                const int n =
                    AddPictureFromRecord(*m_pImages, page, record, payload.data(), payloadLength, fromClipboard);
                added = n >= 0;
                const CCanvasImage* picture = added ? m_pImages->GetImage(page, n) : nullptr;
                if (picture != nullptr && !picture->IsAbsent())
                    NoteAddedZ(page, picture->m_nZIndex);
                break;
            }
            case TagCanvasInfo:
                m_pCanvas->LoadPageRecord(page, record);
                break;
            case TagMeasureBase:
                MeasureBaseRecord::FromRecord(record).ApplyTo(gnMeasureState);
                break;
            default:
                // Every figure kind, and the unknown kind read as a figure.
                if (IsFigureTag(tag) || tag == TagUnknownFigure)
                {
                    const bool carries = RecordTagHasPayload(tag);
                    const CCanvasFigure* figure = AddFigureRecord(
                        *this, page, record, carries ? &payload : nullptr, carries ? payloadLength : 0, blobMode);
                    if (figure != nullptr && figure->HoldsRecord())
                        NoteAddedZ(page, figure->m_nZOrder);
                    added = true;
                }
                break;
            }
            if (added && GetPageCount() < page)
                SetPageCount(page);
        }
        (void)first;
        ok = true;
    }
    catch (CException* e)
    {
        ReportFileException(where, context, e);
    }
    catch (...)
    {
        ReportError(where, context);
    }
    if (!blobMode)
        file.Abort();

    pen.Restore();
    BoardCurrentPen.stickyId = 0;
    gdPageLoadScale = 1.0;
    gnScrollX = gnDrawOffsetX = restoreScrollX;
    gnScrollY = gnDrawOffsetY = restoreScrollY;
    gnZoomPercent = restoreZoom;
    if (!ok)
        return false;

    if (!blobMode || deselectAfter == 1)
        DeselectPages(*this);
    if (!blobMode && (fileName == nullptr || fileName[0] == '\0'))
        ResetModified();
    SetPageChanged(page, blobMode ? 1 : 0);
    return true;
}

// ---------------------------------------------------------------------------
// Plain and compact forms

namespace {

// Copies the records after a page header from src to sink in the other form:
// pictures are converted, every other record is copied as it is, and a record
// whose payload is not there in full ends the page.
void ConvertRecords(RecordSource& src, int compress, CFile& sink)
{
    PageRecord record;
    std::vector<uint8_t> payload;
    std::vector<uint8_t> converted;
    while (src.ReadFrame(record))
    {
        const uint16_t tag = record.GetTag();
        const uint32_t payloadLength = GetRecordPayloadLength(record);
        if (!RecordTagHasPayload(tag))
        {
            sink.Write(record.bytes, PAGE_RECORD_SIZE);
            continue;
        }
        if (!src.ReadPayload(payloadLength, payload))
            continue;
        if (tag != TagPicture)
        {
            sink.Write(record.bytes, PAGE_RECORD_SIZE);
            if (payloadLength > 0)
                sink.Write(payload.data(), payloadLength);
            continue;
        }
        if (!ConvertPictureRecord(record, payload, payloadLength, compress, converted))
            continue;
        const uint32_t content = static_cast<uint32_t>(converted.size());
        record.SetU32(PictureRecContentLength, content);
        record.SetU32(PictureRecPayloadLength, GetPaddedPayloadLength(content));
        WritePageRecord(sink, record, converted.empty() ? nullptr : converted.data(), content);
    }
}

// The length of the page header and the whole records after it, or 0 when a
// picture record is among them (pictures change between the two forms).
size_t LengthWithoutPictures(const uint8_t* data, size_t size)
{
    size_t pos = PAGE_RECORD_SIZE;
    PageRecord record;
    while (size - pos >= static_cast<size_t>(PAGE_RECORD_SIZE))
    {
        std::memcpy(record.bytes, data + pos, PAGE_RECORD_SIZE);
        const uint16_t tag = record.GetTag();
        if (tag == TagPicture)
            return 0;
        size_t next = pos + PAGE_RECORD_SIZE;
        if (RecordTagHasPayload(tag))
        {
            const uint32_t payloadLength = GetRecordPayloadLength(record);
            if (size - next < payloadLength)
                break; // cut short: the page ends before this record
            next += payloadLength;
        }
        pos = next;
    }
    return pos;
}

// Whether a page of length bytes is there whole: a page header, at least the
// one record that every saved page carries after it, every record's payload
// within the page, and the page ending exactly behind its last record.
// readFrame(pos, record) fetches the 128 bytes at pos.
template <typename ReadFrame> bool IsWholePage(ULONGLONG length, ReadFrame readFrame)
{
    const ULONGLONG frame = static_cast<ULONGLONG>(PAGE_RECORD_SIZE);
    PageRecord record;
    if (length < 2 * frame || !readFrame(0, record) || record.GetTag() != TagPageHeader)
        return false;
    ULONGLONG pos = frame;
    while (pos < length)
    {
        if (length - pos < frame || !readFrame(pos, record))
            return false;
        pos += frame;
        if (RecordTagHasPayload(record.GetTag()))
        {
            const ULONGLONG payloadLength = GetRecordPayloadLength(record);
            if (payloadLength > length - pos)
                return false;
            pos += payloadLength;
        }
    }
    return true;
}

bool IsWholePageBytes(const std::vector<uint8_t>& bytes)
{
    return IsWholePage(bytes.size(), [&](ULONGLONG pos, PageRecord& record) {
        std::memcpy(record.bytes, bytes.data() + pos, PAGE_RECORD_SIZE);
        return true;
    });
}

// The same walk over an open file; its position goes back to the start.
bool IsWholePageFile(CFile& file)
{
    const bool whole = IsWholePage(file.GetLength(), [&](ULONGLONG pos, PageRecord& record) {
        file.Seek(static_cast<LONGLONG>(pos), CFile::begin);
        return file.Read(record.bytes, PAGE_RECORD_SIZE) == static_cast<UINT>(PAGE_RECORD_SIZE);
    });
    file.Seek(0, CFile::begin);
    return whole;
}

} // namespace

bool ConvertPageFileBytes(const uint8_t* data, size_t size, int compress, CPageOutputBuffer& buffer,
                          ConvertedPage& page)
{
    page.data = nullptr;
    page.size = 0;
    if (data == nullptr || size < static_cast<size_t>(PAGE_RECORD_SIZE))
        return false;
    // A page of ink, figures and settings reads the same in both forms.
    const size_t plain = LengthWithoutPictures(data, size);
    if (plain > 0)
    {
        page.data = data;
        page.size = plain;
        return true;
    }
    buffer.SetLength(0);
    buffer.Write(data, PAGE_RECORD_SIZE);
    RecordSource src(data + PAGE_RECORD_SIZE, size - PAGE_RECORD_SIZE, true);
    ConvertRecords(src, compress, buffer);
    page.data = buffer.Bytes().data();
    page.size = buffer.Bytes().size();
    return true;
}

bool CPageDataManager::CompressExtensionData(const char* path, int compress)
{
    const char* where = "CPageDataManager::CompressExtensionData->";
    CString context;
    context.Format("開始 strPathName=%s, bCompress=%d", path != nullptr ? path : "", compress);
    if (path == nullptr || path[0] == '\0')
        return false;
    CString input(path);
    int dot = input.ReverseFind('.');
    int slash = input.ReverseFind('\\');
    CString output = (dot > slash ? input.Left(dot) : input) + (compress ? ".CMP" : ".DAT");
    if (output.CompareNoCase(input) == 0)
        return false;

    // The converted page goes to a sibling first: the page file of the other
    // form is replaced only once the whole conversion succeeded, so a damaged
    // input never empties an existing good copy.
    CString staging = output + PAGE_FILE_STAGING_SUFFIX;
    // A compact page comes from a document or another folder and is deleted
    // once converted: only one that is there whole may replace the plain page.
    const bool compactInput = input.Right(4).CompareNoCase(".CMP") == 0;
    CFile in, out;
    CString error;
    bool written = false;
    try
    {
        if (!in.Open(input, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone))
            error.Format("会議ファイルオープンできませんでした。 （%s）", static_cast<const char*>(input));
        else
        {
            // Read whole and written in a few large calls when of sane size; record by
            // record otherwise.
            std::vector<uint8_t> inBytes;
            const bool readWhole = ReadRestOfFile(in, inBytes);
            if (compactInput && !(readWhole ? IsWholePageBytes(inBytes) : IsWholePageFile(in)))
                error.Format("ファイルリードできませんでした。（uiSize=%d）", static_cast<int>(in.GetLength()));
            else if (!out.Open(staging, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
                error.Format("圧縮ファイルオープンできませんでした。（%s）", static_cast<const char*>(output));
            else if (readWhole)
            {
                CPageOutputBuffer buffer;
                ConvertedPage page;
                if (!ConvertPageFileBytes(inBytes.data(), inBytes.size(), compress, buffer, page))
                    error.Format("ファイルリードできませんでした。（uiSize=%d）", static_cast<int>(inBytes.size()));
                else
                {
                    WriteInSteps(out, page.data, page.size);
                    written = true;
                }
            }
            else
            {
                PageRecord record;
                const UINT got = in.Read(record.bytes, PAGE_RECORD_SIZE);
                if (got != static_cast<UINT>(PAGE_RECORD_SIZE))
                    error.Format("ファイルリードできませんでした。（uiSize=%d）", static_cast<int>(got));
                else
                {
                    out.Write(record.bytes, PAGE_RECORD_SIZE);
                    RecordSource src(&in);
                    ConvertRecords(src, compress, out);
                    written = true;
                }
            }
        }
        if (in.m_hFile != CFile::hFileNull)
            in.Close();
        if (out.m_hFile != CFile::hFileNull)
            out.Close();
    }
    catch (CException* e)
    {
        in.Abort();
        out.Abort();
        DeleteFileA(staging);
        ReportFileException(where, context, e);
        return false;
    }
    if (error.IsEmpty() && written && !ReplaceWithStagedFile(staging, output))
    {
        error.Format("圧縮ファイルオープンできませんでした。（%s）", static_cast<const char*>(output));
        written = false;
    }
    if (!error.IsEmpty())
    {
        in.Abort();
        out.Abort();
        DeleteFileA(staging);
        ReportError(where, error);
        return false;
    }
    if (written && compactInput)
        DeleteFileA(input);
    return written;
}

bool CPageDataManager::CompressExtensionAllData(int compress)
{
    CString pattern = GetPageFilePath(AllPages, compress ? PageFilePlain : PageFileCompressed);
    if (pattern.IsEmpty())
        return false;
    CString folder = FolderOf(pattern);
    bool all = true;
    for (const PageFileEntry& e : ListPageFiles(folder, GetFileNameOfPath(pattern)))
    {
        Roles::Prompts().ShowProgress(0, 0, 0, "");
        if (!CompressExtensionData(e.path, compress))
            all = false;
    }
    return all;
}

bool CPageDataManager::CompressExtensionAllData(const char* folder, int compress)
{
    if (folder == nullptr || folder[0] == '\0')
        return false;
    CString dir(folder);
    if (dir.Right(1) != "\\")
        dir += "\\";
    bool all = true;
    for (const PageFileEntry& e : ListPageFiles(dir, compress ? "VXT*.DAT" : "VXT*.CMP"))
    {
        Roles::Prompts().ShowProgress(0, 0, 0, "");
        if (!CompressExtensionData(e.path, compress))
            all = false;
    }
    return all;
}

int CPageDataManager::GetMaxPageFromFile()
{
    int highest = 1;
    CString pattern = GetPageFilePath(AllPages, PageFilePlain);
    if (pattern.IsEmpty())
        return highest;
    for (const PageFileEntry& e : ListPageFiles(FolderOf(pattern), GetFileNameOfPath(pattern)))
    {
        if (e.page > highest)
            highest = e.page;
    }
    return highest;
}
