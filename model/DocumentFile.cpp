// Joining compact page files into a document, splitting a document back into
// work files, the whole save and load, and the conversion of old documents.
// Documents come from outside: every block size and page number is checked
// against the file before anything is written or deleted.
#include "DocumentFile.h"

#include "DibHelpers.h"
#include "ErrorReport.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "ImageFiles.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "PageFile.h"
#include "PageRecord.h"
#include "PathHelpers.h"
#include "PictureCache.h"
#include "PictureRecord.h"
#include "Roles.h"
#include "WorkFolders.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

const char kMagic[] = "Vextrum02";
const char kOldMagic[] = "Vextrum01";
const int kMagicLength = 9;
const int kPageHeaderSizeOffset = 16;

int gnConvertedPictureZ = 0;

// Makes a page file's header the header of its block: the tag and size say
// that it is a block, and the page is the one the file's name gives, whatever
// the header of a file written by an earlier version held.
void MakeBlockHeader(PageRecord& header, int page, ULONGLONG size)
{
    header.SetTag(TagPageHeader);
    SetHeaderPageNumber(header, page);
    header.SetU32(kPageHeaderSizeOffset, static_cast<uint32_t>(size));
}

// Writes one page block: the page's bytes behind its header.
void WriteBlock(CFile& out, int page, const uint8_t* bytes, size_t size)
{
    PageRecord header;
    std::memcpy(header.bytes, bytes, PAGE_RECORD_SIZE);
    MakeBlockHeader(header, page, size);
    out.Write(header.bytes, PAGE_RECORD_SIZE);
    if (size > static_cast<size_t>(PAGE_RECORD_SIZE))
        WriteInSteps(out, bytes + PAGE_RECORD_SIZE, size - PAGE_RECORD_SIZE);
}

// A block must hold the page header and its size must fit its 32-bit field.
bool IsBlockSize(ULONGLONG size)
{
    return size >= static_cast<ULONGLONG>(PAGE_RECORD_SIZE) && size <= 0x7FFFFFFFull;
}

// The page files that go into a document: the compact ones of folder (ending
// in a backslash), or, with convertFrom, the plain ones.
std::vector<PageFileEntry> ListDocumentPages(const CString& folder, CPageDataManager* convertFrom)
{
    return ListPageFiles(folder, convertFrom != nullptr ? "VXT*.DAT" : "VXT*.CMP");
}

// Appends a block per listed page file to out: the compact page files as they
// are, or, with convertFrom, the plain page files turned into their compact
// form in memory on the way (no compact file is written then). False when a
// page file cannot be read whole or written (one gone since it was listed
// included), so that every listed page is a block of a document written.
bool AppendPageBlocks(CFile& out, const std::vector<PageFileEntry>& pages, CPageDataManager* convertFrom)
{
    CPageReadBuffer kept;
    std::vector<uint8_t>& buffer = kept.Bytes();
    CPageOutputBuffer converted;
    for (const PageFileEntry& entry : pages)
    {
        CString path = entry.path;
        CFile page;
        if (!page.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone))
            return false;
        Roles::Prompts().ShowProgress(0, 0, 0, "");
        ULONGLONG size = page.GetLength();
        if (!IsBlockSize(size))
            return false;
        // A page of sane size goes in with one read and a few large writes.
        if (size <= PAGE_FILE_WHOLE_READ_LIMIT)
        {
            if (!ReadRestOfFile(page, buffer) || buffer.size() != size)
                return false;
            page.Close();
            ConvertedPage block = {buffer.data(), buffer.size()};
            if (convertFrom != nullptr)
            {
                if (!ConvertPageFileBytes(buffer.data(), buffer.size(), 1, converted, block) ||
                    !IsBlockSize(block.size))
                    return false;
                Roles::Prompts().ShowProgress(0, 0, 0, "");
            }
            WriteBlock(out, entry.page, block.data, block.size);
            continue;
        }
        // A huge plain page is converted through its compact file.
        if (convertFrom != nullptr)
        {
            page.Close();
            if (!convertFrom->CompressExtensionData(path, 1))
                return false;
            path = path.Left(path.GetLength() - 4) + ".CMP";
            if (!page.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone))
                return false;
            size = page.GetLength();
            if (!IsBlockSize(size))
                return false;
        }
        PageRecord header;
        if (page.Read(header.bytes, PAGE_RECORD_SIZE) != static_cast<UINT>(PAGE_RECORD_SIZE))
            return false;
        MakeBlockHeader(header, entry.page, size);
        out.Write(header.bytes, PAGE_RECORD_SIZE);
        ULONGLONG rest = size - PAGE_RECORD_SIZE;
        buffer.resize(64 * 1024);
        while (rest > 0)
        {
            UINT step = rest < buffer.size() ? static_cast<UINT>(rest) : static_cast<UINT>(buffer.size());
            if (page.Read(buffer.data(), step) != step)
                return false;
            out.Write(buffer.data(), step);
            rest -= step;
        }
        page.Close();
    }
    return true;
}

// The user's message of a document that was not saved: the cause (no page to
// join, or the system's error), and that the document saved before (when
// there is one) is as it was.
void TellDocumentNotSaved(const char* fileName, DWORD osError, bool noPages = false)
{
    CString text;
    text.Format("ファイル保存できませんでした。%s",
                noPages ? "保存するデータが存在しません。" : static_cast<const char*>(DescribeWriteFailure(osError)));
    if (fileName != nullptr && FileExists(fileName))
        text += "\n以前に保存したファイルは変更されていません。";
    PromptMessage(text);
}

// False, with no file left and the cause in the error log, when the document
// could not be written whole; osError then gets the system's error (0 when
// it named none), and noPages tells a folder without any page file: a head
// without a block is no document that the program reads back, so nothing is
// written then and what stands under fileName stays as it is.
bool WriteDocumentFile(const char* fileName, const CString& folder, const void* head, int headSize, const char* where,
                       const char* context, CPageDataManager* convertFrom, DWORD& osError, bool& noPages)
{
    osError = 0;
    const std::vector<PageFileEntry> pages = ListDocumentPages(folder, convertFrom);
    noPages = pages.empty();
    if (noPages)
    {
        CString line;
        line.Format("Vextrumエラー %s %s no page file in %s: no document written", where, context,
                    static_cast<const char*>(folder));
        WriteErrorLogLine(line);
        return false;
    }
    CFile out;
    bool ok = false;
    try
    {
        if (out.Open(fileName, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        {
            out.Write(head, headSize);
            if (AppendPageBlocks(out, pages, convertFrom))
            {
                out.Close();
                ok = true;
            }
        }
        else
        {
            osError = GetLastError();
            CString line;
            line.Format("Vextrumエラー %s %s error=%lu", where, context, static_cast<unsigned long>(osError));
            WriteErrorLogLine(line);
        }
    }
    catch (CException* e)
    {
        osError = LogFileException(where, context, e);
    }
    catch (...)
    {
        CString line;
        line.Format("Vextrumエラー %s %s", where, context);
        WriteErrorLogLine(line);
    }
    if (!ok)
    {
        out.Abort();
        DeleteFileA(fileName);
    }
    return ok;
}

bool WriteDocument(const char* fileName, const CString& folder, const void* head, int headSize, const char* where,
                   const char* context)
{
    DWORD osError = 0;
    bool noPages = false;
    if (WriteDocumentFile(fileName, folder, head, headSize, where, context, nullptr, osError, noPages))
        return true;
    TellDocumentNotSaved(noPages ? fileName : nullptr, osError, noPages);
    return false;
}

enum DocumentCheck
{
    DocumentOk,
    DocumentMissing,
    DocumentUnopenable, // there, or perhaps there, but out of this program's reach
    DocumentEmpty,
    DocumentNotOurs,
    DocumentDamaged
};

// Whether the records of a page run exactly to its end: every frame whole and
// every payload that its frame names within the page.
bool RecordsFillPage(const uint8_t* data, size_t size)
{
    size_t pos = PAGE_RECORD_SIZE;
    PageRecord record;
    while (pos < size)
    {
        if (size - pos < static_cast<size_t>(PAGE_RECORD_SIZE))
            return false;
        std::memcpy(record.bytes, data + pos, PAGE_RECORD_SIZE);
        pos += PAGE_RECORD_SIZE;
        const uint32_t payload = GetRecordPayloadLength(record);
        if (payload > size - pos)
            return false;
        pos += payload;
    }
    return true;
}

// The same for a page too large to be read whole, frame by frame from the file.
bool RecordsFillPage(CFile& file, ULONGLONG start, ULONGLONG size)
{
    ULONGLONG pos = PAGE_RECORD_SIZE;
    PageRecord record;
    while (pos < size)
    {
        if (size - pos < static_cast<ULONGLONG>(PAGE_RECORD_SIZE))
            return false;
        file.Seek(static_cast<LONGLONG>(start + pos), CFile::begin);
        if (file.Read(record.bytes, PAGE_RECORD_SIZE) != static_cast<UINT>(PAGE_RECORD_SIZE))
            return false;
        pos += PAGE_RECORD_SIZE;
        const uint32_t payload = GetRecordPayloadLength(record);
        if (payload > size - pos)
            return false;
        pos += payload;
    }
    return true;
}

// A sound block whose page has no place on the board: a number outside 1 to
// 99999, or a page that an earlier block of the document already brought.
struct UnplacedBlock
{
    int index; // the block's place in the document, from 1
    int page;  // the page number its header names
};

// Whether a block naming page goes onto the board, given the pages placed
// before it; the first block of a page wins.
bool IsPlaceablePage(int page, const std::vector<bool>& placed)
{
    return page > 0 && page <= LastPageFileNumber && !placed[static_cast<size_t>(page)];
}

// Walks the blocks without writing anything. A document is sound only when
// its blocks follow one another from the head to the very end of the file,
// each starting with a page header that names a size within the file, and
// each page's records filling its block exactly: a block that is cut,
// mis-sized or re-tagged would otherwise drop pages without a word. A head
// without any block is no saved board either. A sound block whose page cannot
// be placed (see UnplacedBlock) costs only itself: it comes back in unplaced,
// and the document is refused only when no block at all can be placed. pages,
// when given, comes back marking every page number that a placed block names.
DocumentCheck CheckDocument(const char* fileName, std::vector<bool>* pages = nullptr,
                            std::vector<UnplacedBlock>* unplaced = nullptr)
{
    if (pages != nullptr)
        pages->assign(static_cast<size_t>(LastPageFileNumber) + 1, false);
    if (unplaced != nullptr)
        unplaced->clear();
    CFile file;
    if (fileName == nullptr || fileName[0] == '\0' ||
        !file.Open(fileName, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone))
        return DocumentMissing;
    try
    {
        DocumentHeader head;
        if (file.Read(&head, sizeof(head)) != static_cast<UINT>(sizeof(head)))
            return DocumentEmpty;
        if (!head.IsCurrent())
            return DocumentNotOurs;
        const ULONGLONG length = file.GetLength();
        ULONGLONG pos = DOCUMENT_HEAD_SIZE;
        if (length <= pos)
            return DocumentDamaged;
        PageRecord header;
        CPageReadBuffer kept;
        std::vector<uint8_t>& block = kept.Bytes();
        std::vector<bool> named(static_cast<size_t>(LastPageFileNumber) + 1, false);
        int index = 0;
        bool anyPlaced = false;
        while (pos < length)
        {
            ++index;
            if (length - pos < static_cast<ULONGLONG>(PAGE_RECORD_SIZE))
                return DocumentDamaged;
            file.Seek(static_cast<LONGLONG>(pos), CFile::begin);
            if (file.Read(header.bytes, PAGE_RECORD_SIZE) != static_cast<UINT>(PAGE_RECORD_SIZE))
                return DocumentDamaged;
            const int page = GetHeaderPageNumber(header);
            const int32_t size = header.GetS32(kPageHeaderSizeOffset);
            if (header.GetTag() != TagPageHeader || size < PAGE_RECORD_SIZE ||
                static_cast<ULONGLONG>(size) > length - pos)
                return DocumentDamaged;
            const bool placeable = IsPlaceablePage(page, named);
            if (static_cast<ULONGLONG>(size) <= PAGE_FILE_WHOLE_READ_LIMIT)
            {
                block.resize(static_cast<size_t>(size));
                std::memcpy(block.data(), header.bytes, PAGE_RECORD_SIZE);
                const UINT rest = static_cast<UINT>(size - PAGE_RECORD_SIZE);
                if ((rest > 0 && file.Read(block.data() + PAGE_RECORD_SIZE, rest) != rest) ||
                    !RecordsFillPage(block.data(), block.size()))
                    return DocumentDamaged;
            }
            else if (!RecordsFillPage(file, pos, static_cast<ULONGLONG>(size)))
                return DocumentDamaged;
            if (placeable)
            {
                named[static_cast<size_t>(page)] = true;
                anyPlaced = true;
                if (pages != nullptr)
                    (*pages)[static_cast<size_t>(page)] = true;
            }
            else if (unplaced != nullptr)
                unplaced->push_back({index, page});
            pos += static_cast<ULONGLONG>(size);
        }
        file.Close();
        if (!anyPlaced)
            return DocumentDamaged;
    }
    catch (CException* e)
    {
        e->Delete();
        file.Abort();
        return DocumentDamaged;
    }
    return DocumentOk;
}

// Whether a file is at a path too long for the ANSI file functions: asked
// through the wide ones, which take a longer path.
bool FileAtLongPath(const char* fileName)
{
    const int n = MultiByteToWideChar(CP_ACP, 0, fileName, -1, nullptr, 0);
    if (n <= 0)
        return false;
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, fileName, -1, &wide[0], n);
    const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return false;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), size, &full[0], nullptr);
    if (length == 0 || length >= size)
        return false;
    full.resize(length);
    const std::wstring prefixed =
        full.compare(0, 2, L"\\\\") == 0 ? L"\\\\?\\UNC\\" + full.substr(2) : L"\\\\?\\" + full;
    const DWORD attributes = GetFileAttributesW(prefixed.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Whether a file matches the name with each '?' standing for one character:
// a character that the code page lacks reaches the program as '?'.
bool FileMatchingUnknownCharacters(const char* fileName)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(fileName, &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    bool file = false;
    do
        file = file || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    while (!file && FindNextFileA(search, &found));
    FindClose(search);
    return file;
}

// Why a file that would not open cannot be read: DocumentMissing when it is
// not there, DocumentUnopenable with the reason where it is known (a name too
// long or not in the code page, a file kept by another program), or
// DocumentOk when it opens now.
DocumentCheck WhyNotOpened(const char* fileName, CString& reason)
{
    reason.Empty();
    if (fileName == nullptr || fileName[0] == '\0')
        return DocumentMissing;
    // A folder is no document there.
    const DWORD attributes = GetFileAttributesA(fileName);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return DocumentMissing;
    HANDLE file = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
    {
        CloseHandle(file);
        return DocumentOk;
    }
    switch (GetLastError())
    {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return DocumentMissing;
    case ERROR_FILENAME_EXCED_RANGE:
        if (!FileAtLongPath(fileName))
            return DocumentMissing;
        reason = "パスが長すぎます（259文字まで）。";
        break;
    case ERROR_INVALID_NAME:
        if (strchr(fileName, '?') == nullptr)
            reason = "ファイル名に使えない文字が含まれています。";
        else if (FileMatchingUnknownCharacters(fileName))
            reason = "ファイル名に日本語の文字コードで表せない文字が含まれています。";
        else
            return DocumentMissing;
        break;
    case ERROR_ACCESS_DENIED:
        reason = "ファイルへのアクセスが許可されていません。";
        break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        reason = "ほかのプログラムが使用しています。";
        break;
    default:
        break;
    }
    return DocumentUnopenable;
}

// Tells the user why the file cannot be read, as splitting does.
void ShowDocumentRefusal(DocumentCheck check, const char* fileName, const CString& reason = CString())
{
    CString text;
    switch (check)
    {
    case DocumentMissing:
        text.Format("指定されたVextrumファイル(%s)が見つかりません。", fileName != nullptr ? fileName : "");
        break;
    case DocumentUnopenable:
        text.Format("指定されたVextrumファイル(%s)を開けません。", fileName != nullptr ? fileName : "");
        if (!reason.IsEmpty())
            text += "\n" + reason;
        break;
    case DocumentEmpty:
        text.Format("指定されたVextrumファイル(%s)にはデータは存在しません。",
                    static_cast<const char*>(GetFileNameOfPath(fileName)));
        break;
    default:
        text.Format("%sはVextrumファイルではありません。", static_cast<const char*>(GetFileNameOfPath(fileName)));
        break;
    }
    ShowOkMessage(text, "");
}

// What the board shows of a converted old document is not all the file
// held: said once it is open, so that nobody takes it for the whole.
void ShowPartlyReadOldDocument(const char* fileName, unsigned records)
{
    CString text;
    text.Format("%sの一部(%u件のデータ、%lluバイト)は読み込めませんでした。読み込めた部分だけを開きました。",
                static_cast<const char*>(GetFileNameOfPath(fileName)), records,
                static_cast<unsigned long long>(records) * sizeof(OldPageRecord));
    ShowOkMessage(text, "");
}

// A document opened without some of its blocks says which, once it is open,
// and the log keeps the same.
void ShowUnplacedBlocks(const char* fileName, const std::vector<UnplacedBlock>& unplaced)
{
    if (unplaced.empty())
        return;
    const size_t listed = unplaced.size() < 8 ? unplaced.size() : 8;
    CString blocks;
    for (size_t i = 0; i < listed; ++i)
    {
        CString one;
        one.Format("%s%d番目のブロック(ページ番号%d)", i > 0 ? "、" : "", unplaced[i].index, unplaced[i].page);
        blocks += one;
    }
    if (listed < unplaced.size())
    {
        CString more;
        more.Format("ほか%u件", static_cast<unsigned>(unplaced.size() - listed));
        blocks += more;
    }
    const CString name = GetFileNameOfPath(fileName);
    CString line;
    line.Format("CPageDataManager::ExtensionFile-> %s: blocks left out, no place for their page: %s",
                static_cast<const char*>(name), static_cast<const char*>(blocks));
    WriteErrorLogLine(line);
    CString text;
    text.Format("%sの%sは読み込めませんでした。読み込めた部分だけを開きました。", static_cast<const char*>(name),
                static_cast<const char*>(blocks));
    ShowOkMessage(text, "");
}

// Whether the work folder takes files now: a document's pages are unpacked
// there over the board's own, so a folder that refuses writes (no right to
// write, a full disk) must be known before anything of the board goes. A
// probe of a few kilobytes is written and removed (also by a kill, as it goes
// at its close); osError gets the system's answer.
bool WorkFolderTakesFiles(DWORD& osError)
{
    osError = ERROR_PATH_NOT_FOUND;
    if (gstrWorkFolder.IsEmpty())
        return false;
    CString probe;
    probe.Format("%svxopen%lu.tmp", static_cast<const char*>(gstrWorkFolder),
                 static_cast<unsigned long>(GetCurrentProcessId()));
    osError = 0;
    HANDLE file = CreateFileA(probe, GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    bool written = false;
    if (file == INVALID_HANDLE_VALUE)
        osError = GetLastError();
    else
    {
        const std::vector<char> bytes(4096, 0);
        DWORD done = 0;
        written = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
                  done == bytes.size();
        if (!written)
            osError = GetLastError();
        CloseHandle(file);
    }
    return written;
}

// The user's message of a document whose pages cannot be unpacked: the
// cause, and that the board is as it was; the log keeps the system's error.
void ShowPagesNotUnpacked(const char* fileName, DWORD osError)
{
    CString line;
    line.Format("Vextrumエラー AnnFileLoad2 %s: the work folder %s takes no file, error=%lu", fileName,
                static_cast<const char*>(gstrWorkFolder), static_cast<unsigned long>(osError));
    WriteErrorLogLine(line);
    const CString cause = DescribeWriteFailure(osError);
    CString text;
    text.Format("指定されたVextrumファイル(%s)を開けません。\nページを展開する作業フォルダ（%s）に書き込めません。%s"
                "\nホワイトボードは開く前のままです。",
                fileName, static_cast<const char*>(gstrWorkFolder), static_cast<const char*>(cause));
    ShowOkMessage(text, "");
}

bool IsOldDocumentName(const char* fileName)
{
    return GetFileExtension(fileName).CompareNoCase("vxt") == 0;
}

// Reads count bytes in full, or false.
bool ReadExactly(CFile& file, std::vector<uint8_t>& buffer, uint32_t count)
{
    ULONGLONG pos = file.GetPosition();
    ULONGLONG len = file.GetLength();
    if (pos > len || len - pos < count)
    {
        file.Seek(0, CFile::end);
        return false;
    }
    buffer.assign(static_cast<size_t>(count) + 1, 0);
    return count == 0 || file.Read(buffer.data(), count) == count;
}

} // namespace

DocumentHeader DocumentHeader::Now()
{
    DocumentHeader head;
    std::memset(&head, 0, sizeof(head));
    std::memcpy(head.magic, kMagic, kMagicLength + 1);
    SYSTEMTIME t;
    GetLocalTime(&t);
    wsprintfA(head.savedAt, "%04d/%02d/%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    return head;
}

bool DocumentHeader::IsCurrent() const
{
    return std::memcmp(magic, kMagic, kMagicLength) == 0;
}

bool OldDocumentHeader::IsOld() const
{
    return std::memcmp(magic, kOldMagic, kMagicLength) == 0;
}

bool IsSoundDocument(const char* fileName)
{
    std::vector<UnplacedBlock> unplaced;
    return CheckDocument(fileName, nullptr, &unplaced) == DocumentOk && unplaced.empty();
}

// ---------------------------------------------------------------------------
// Joining and splitting

bool CPageDataManager::CombineFile(const char* fileName)
{
    CString context;
    context.Format("開始 strOutputFileName=%s", fileName != nullptr ? fileName : "");
    CString pattern = GetPageFilePath(AllPages, PageFileCompressed);
    if (fileName == nullptr || fileName[0] == '\0' || pattern.IsEmpty())
        return false;
    const DocumentHeader head = DocumentHeader::Now();
    return WriteDocument(fileName, gstrWorkFolder, &head, DOCUMENT_HEAD_SIZE, "CPageDataManager::CombineFile->",
                         context);
}

bool CPageDataManager::CombineFile(const char* fileName, const char* folder)
{
    CString context;
    context.Format("開始 strOutputFileName=%s, strWorkFolder=%s", fileName != nullptr ? fileName : "",
                   folder != nullptr ? folder : "");
    if (fileName == nullptr || fileName[0] == '\0' || folder == nullptr)
        return false;
    const DocumentHeader head = DocumentHeader::Now();
    return WriteDocument(fileName, CString(folder) + "\\", &head, DOCUMENT_HEAD_SIZE, "CPageDataManager::CombineFile->",
                         context);
}

namespace {

// Splits a document into one work page file per block: the compact form as
// the document carries it, or, with plain, converted in memory into the plain
// form (no compact file is written then; an existing plain file is written
// over in place). Answers the highest page written (at least 1), or 0 for a
// file that is not a sound document; written, when given, marks the pages.
int SplitDocument(CPageDataManager& board, const char* fileName, bool plain, std::vector<bool>* written = nullptr,
                  std::vector<UnplacedBlock>* unplaced = nullptr)
{
    if (written != nullptr)
        written->assign(static_cast<size_t>(LastPageFileNumber) + 1, false);
    const char* where = "CPageDataManager::ExtensionFile->";
    CString context;
    context.Format("開始 strInputFileName=%s", fileName != nullptr ? fileName : "");

    DocumentCheck check = CheckDocument(fileName, nullptr, unplaced);
    CString reason;
    if (check == DocumentMissing && WhyNotOpened(fileName, reason) == DocumentUnopenable)
        check = DocumentUnopenable;
    if (check == DocumentDamaged)
    {
        CString detail;
        detail.Format("%s 壊れたVextrumファイルです", static_cast<const char*>(context));
        ReportError(where, detail);
    }
    if (check != DocumentOk)
    {
        ShowDocumentRefusal(check, fileName, reason);
        return 0;
    }

    int highest = 1;
    CFile in;
    CString error;
    try
    {
        if (!in.Open(fileName, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone))
            return 0;
        in.Seek(DOCUMENT_HEAD_SIZE, CFile::begin);
        PageRecord header;
        CPageReadBuffer kept;
        std::vector<uint8_t>& block = kept.Bytes();
        CPageOutputBuffer converted;
        std::vector<bool> placed(static_cast<size_t>(LastPageFileNumber) + 1, false);
        while (in.Read(header.bytes, PAGE_RECORD_SIZE) == static_cast<UINT>(PAGE_RECORD_SIZE))
        {
            if (header.GetTag() != TagPageHeader)
                continue;
            const int page = GetHeaderPageNumber(header);
            const int32_t size = header.GetS32(kPageHeaderSizeOffset);
            // Sizes were checked above; the file may have changed since.
            if (size < PAGE_RECORD_SIZE)
            {
                error = "書き込みCMPファイルを作成できませんでした";
                break;
            }
            const uint32_t rest = static_cast<uint32_t>(size) - PAGE_RECORD_SIZE;
            const ULONGLONG pos = in.GetPosition(), length = in.GetLength();
            if (pos > length || length - pos < rest)
                break;
            // The check above named the blocks passed over here, by the same rule.
            if (!IsPlaceablePage(page, placed))
            {
                in.Seek(static_cast<LONGLONG>(pos + rest), CFile::begin);
                continue;
            }
            placed[static_cast<size_t>(page)] = true;
            block.resize(static_cast<size_t>(size));
            std::memcpy(block.data(), header.bytes, PAGE_RECORD_SIZE);
            if (rest > 0 && in.Read(block.data() + PAGE_RECORD_SIZE, rest) != rest)
                break;
            // A huge page goes through its compact file.
            const bool direct = plain && rest <= PAGE_FILE_WHOLE_READ_LIMIT;
            CString path = GetPageFilePath(page, direct ? PageFilePlain : PageFileCompressed);
            if (path.IsEmpty())
            {
                error = "書き込みCMPファイルを作成できませんでした";
                break;
            }
            ConvertedPage bytes = {block.data(), block.size()};
            if (direct && !ConvertPageFileBytes(block.data(), block.size(), 0, converted, bytes))
                break;
            CFile out;
            UINT mode = CFile::modeCreate | CFile::modeWrite | CFile::typeBinary;
            if (direct)
                mode |= CFile::modeNoTruncate;
            if (!out.Open(path, mode))
            {
                error = "書き込みCMPファイルを作成できませんでした";
                break;
            }
            WriteInSteps(out, bytes.data, bytes.size);
            if (direct)
                out.SetLength(bytes.size);
            out.Close();
            if (written != nullptr && page <= LastPageFileNumber)
                (*written)[static_cast<size_t>(page)] = true;
            if (plain && !direct)
                board.CompressExtensionData(path, 0);
            if (page > highest)
                highest = page;
        }
        in.Close();
    }
    catch (CException* e)
    {
        in.Abort();
        ReportFileException(where, context, e);
        return highest;
    }
    if (!error.IsEmpty())
        ReportError("CPageDataManager::ExtensionFile->->", error);
    return highest;
}

// Empties the work folder of page files before a document comes in, except
// the plain page files of the pages the document brings back: those are
// written over in place, since giving a hundred megabytes of pages back to the
// disk and taking them again costs more than the load itself on some disks.
void ClearWorkFolderKeeping(const std::vector<bool>& keep)
{
    ClearPictureCache();
    DeletePageFiles(AllPages, PageFileCompressed);
    DeleteFileA(GetPageFilePath(AllPages, PageFileHeader));
    CString pattern = GetPageFilePath(AllPages, PageFilePlain);
    if (!pattern.IsEmpty())
    {
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA(pattern, &fd);
        if (h != INVALID_HANDLE_VALUE)
        {
            std::vector<CString> doomed;
            do
            {
                if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                    continue;
                const int page = PageNumberFromFileName(fd.cFileName);
                if (page <= 0 || static_cast<size_t>(page) >= keep.size() || !keep[static_cast<size_t>(page)] ||
                    GetPageFilePath(page, PageFilePlain).CompareNoCase(gstrWorkFolder + fd.cFileName) != 0)
                    doomed.push_back(gstrWorkFolder + fd.cFileName);
            } while (FindNextFileA(h, &fd));
            FindClose(h);
            for (const CString& path : doomed)
                DeleteFileA(path);
        }
    }
    for (int kind = PageFileInfo; kind <= PageFileBitmap; kind++)
        DeletePageFiles(AllPages, kind);
}

} // namespace

int CPageDataManager::ExtensionFile(const char* fileName)
{
    std::vector<UnplacedBlock> unplaced;
    const int highest = SplitDocument(*this, fileName, false, nullptr, &unplaced);
    if (highest > 0)
        ShowUnplacedBlocks(fileName, unplaced);
    return highest;
}

// ---------------------------------------------------------------------------
// The whole save and load

namespace {
const char kSavingDocumentKey[] = "SavingDocument";
} // namespace

CString GetDocumentStagingPath(const char* fileName)
{
    return CString(fileName) + ".vxsave";
}

void NoteDocumentStaging(const char* fileName)
{
    CString info = GetPageFilePath(AllPages, PageFileInfo);
    if (!info.IsEmpty())
        WritePrivateProfileStringA("Vextrum", kSavingDocumentKey, fileName, info);
}

bool RemoveStaleDocumentStaging()
{
    CString info = GetPageFilePath(AllPages, PageFileInfo);
    if (info.IsEmpty() || !FileExists(info))
        return false;
    char document[MAX_PATH * 2] = {};
    GetPrivateProfileStringA("Vextrum", kSavingDocumentKey, "", document, sizeof(document), info);
    if (document[0] == '\0')
        return false;
    NoteDocumentStaging(nullptr);
    if (RefuseDeviceOrStreamPath(document, "RemoveStaleDocumentStaging"))
        return false;
    // Only a plain file that is the start of a document (a cut-short one may
    // hold less than its head) is ours to delete.
    const CString temp = GetDocumentStagingPath(document);
    const DWORD attributes = GetFileAttributesA(temp);
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0)
        return false;
    HANDLE h = CreateFileA(temp, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    char start[kMagicLength] = {};
    DWORD got = 0;
    const bool read = ReadFile(h, start, sizeof(start), &got, nullptr) != FALSE;
    CloseHandle(h);
    if (!read || std::memcmp(start, kMagic, got) != 0)
        return false;
    if (!DeleteFileA(temp))
        return false;
    CString line;
    line.Format("Vextrumエラー RemoveStaleDocumentStaging %s: the temporary file of a save cut short removed",
                static_cast<const char*>(temp));
    WriteErrorLogLine(line);
    return true;
}

bool SaveDocument(const char* fileName)
{
    CPageDataManager* board = gpPageDataManager;
    if (board == nullptr || fileName == nullptr || fileName[0] == '\0' ||
        RefuseDeviceOrStreamPath(fileName, "SaveDocument"))
        return false;
    IPrompts& prompts = Roles::Prompts();
    prompts.ShowProgress(0, 2 * GetPageCount() + 2, 1, "");
    prompts.ShowProgress(0, 2 * GetPageCount() + 2, 0, "データを保存中です。");

    const int current = GetPageNumber();
    bool result = true;
    // A failed write below is told once, in the document's words.
    DWORD osError = 0;
    const bool tellPage = board->SetTellSaveFailure(false);
    // A changed page that did not reach its file would be missing from the document.
    bool pageWritten = false;
    if (board->IsPageChanged(current))
    {
        pageWritten = board->SaveSelectionPage(current, "", 0);
        result = pageWritten;
    }
    // A whiteboard that never wrote a page still goes out as one page: a
    // document without any block is refused on loading as damaged. A page
    // just written is such a block; listing the work folder for it cost about
    // a millisecond. The transparent boards show their own sheet, page 0,
    // which no document holds: written here, it left a document of the head
    // alone. There the whiteboard's pages are what is saved, and a board
    // without any is not saved at all (told below).
    if (result && current >= 1 && !pageWritten && ListPageFiles(gstrWorkFolder, "VXT*.DAT").empty() &&
        !board->SaveSelectionPage(current, "", 1))
        result = false;
    board->SetTellSaveFailure(tellPage);
    if (!result && board->LastSaveFailed())
        TellDocumentNotSaved(fileName, board->GetLastSaveError());
    // The plain work files are turned into their compact form on the way into
    // the document, without compact files in between.
    const CString temp = GetDocumentStagingPath(fileName);
    if (GetPageFilePath(AllPages, PageFilePlain).IsEmpty())
        result = false;
    if (result)
    {
        // The next start removes what a save cut short by a kill left.
        NoteDocumentStaging(fileName);
        CString context;
        context.Format("開始 strOutputFileName=%s", static_cast<const char*>(temp));
        const DocumentHeader head = DocumentHeader::Now();
        bool noPages = false;
        result = WriteDocumentFile(temp, gstrWorkFolder, &head, DOCUMENT_HEAD_SIZE, "CPageDataManager::CombineFile->",
                                   context, board, osError, noPages);
        if (result && !ReplaceWithStagedFile(temp, fileName, MOVEFILE_WRITE_THROUGH))
        {
            osError = GetLastError();
            CString line;
            line.Format("Vextrumエラー SaveDocument %s -> %s error=%lu", static_cast<const char*>(temp), fileName,
                        static_cast<unsigned long>(osError));
            WriteErrorLogLine(line);
            result = false;
        }
        NoteDocumentStaging(nullptr);
        if (!result)
            TellDocumentNotSaved(fileName, osError, noPages);
    }

    Roles::Prompts().ShowProgress(0, 0, 0, "");
    if (result)
        ClearSomeActionFlag();
    prompts.CloseProgress();
    if (result)
    {
        Roles::Controller().SetDocumentPath(fileName);
        board->ResetModified();
    }
    return result;
}

bool AnnFileLoad2(const char* fileName)
{
    const char* where = "AnnFileLoad2";
    CString context;
    context.Format("AnnFileLoad2(LPCTSTR strFileName)--->開始 strFileName=%s", fileName != nullptr ? fileName : "");
    CPageDataManager* board = gpPageDataManager;
    if (board == nullptr || fileName == nullptr || RefuseDeviceOrStreamPath(fileName, where))
        return false;
    try
    {
        CString name(fileName);
        const bool old = IsOldDocumentName(fileName);
        unsigned oldRecordsSkipped = 0;
        if (old)
        {
            ConvertOldDocument(fileName, &oldRecordsSkipped);
            name = GetConvertedDocumentPath(fileName);
        }
        // Nothing of the board goes before the file proved to be a document.
        std::vector<bool> pages;
        std::vector<UnplacedBlock> unplaced;
        DocumentCheck check = CheckDocument(name, &pages, &unplaced);
        if (check != DocumentOk)
        {
            if (old)
                DeleteFileA(name);
            // A file that is there but does not open is not called missing.
            // An old document that opens but could not be converted whole
            // left no converted document: it is damaged.
            CString reason;
            if (check == DocumentMissing)
            {
                const DocumentCheck why = WhyNotOpened(old ? fileName : static_cast<const char*>(name), reason);
                if (why == DocumentUnopenable)
                    check = why;
                else if (why == DocumentOk && old)
                    check = DocumentDamaged;
            }
            if (check == DocumentDamaged)
                ReportError(where, context);
            ShowDocumentRefusal(check, old ? fileName : static_cast<const char*>(name), reason);
            return false;
        }
        DWORD osError = 0;
        if (!WorkFolderTakesFiles(osError))
        {
            if (old)
                DeleteFileA(name);
            ShowPagesNotUnpacked(fileName, osError);
            return false;
        }
        if (!gbRenameConvertedPictures)
            ClearWorkFolderKeeping(pages);
        // Blocks become plain work files directly; the conversion below then
        // only meets compact files left from before.
        std::vector<bool> written;
        const int highest = SplitDocument(*board, name, true, &written);
        // A page kept for writing over that the split did not reach is no
        // page of this document.
        if (!gbRenameConvertedPictures)
            for (size_t page = 1; page < pages.size() && page < written.size(); ++page)
                if (pages[page] && !written[page])
                    DeletePageFiles(static_cast<int>(page), PageFilePlain);
        if (highest < 1)
        {
            if (old)
                DeleteFileA(name);
            return false;
        }
        IPrompts& prompts = Roles::Prompts();
        prompts.ShowProgress(0, highest + 2, 1, "読み込み準備中です。");
        prompts.ShowProgress(0, highest + 2, 0, "Vextrumファイルを読み込み中です。");
        SetPageNumber(1);
        SetPageCount(highest);
        board->ClearAll();
        board->m_pCanvas->Reset();
        board->CompressExtensionAllData(0);
        Roles::Prompts().ShowProgress(0, 0, 0, "");
        // A document appended in the page edit dialog does not take the
        // board: the gallery's thumbnails still show the board's pages.
        if (!gbRenameConvertedPictures)
            DeleteSideboxFiles();
        board->LoadSelectionPage(GetPageNumber(), "", nullptr, 0, 0, 0);
        prompts.CloseProgress();
        if (old)
            DeleteFileA(name);
        if (oldRecordsSkipped > 0)
            ShowPartlyReadOldDocument(fileName, oldRecordsSkipped);
        ShowUnplacedBlocks(old ? fileName : static_cast<const char*>(name), unplaced);
        return true;
    }
    catch (CException* e)
    {
        ReportFileException(where, context, e);
    }
    catch (...)
    {
        ReportError(where, context);
    }
    return false;
}

// ---------------------------------------------------------------------------
// Old documents

CString GetConvertedDocumentPath(const char* fileName)
{
    CString base = GetFileNameOfPath(fileName);
    int dot = base.ReverseFind('.');
    if (dot >= 0)
        base = base.Left(dot);
    return GetWorkTempFile(base + "_temp.vtm");
}

void ConvertOldDocument(const char* fileName, unsigned* recordsSkipped)
{
    if (recordsSkipped != nullptr)
        *recordsSkipped = 0;
    if (fileName == nullptr || gstrWorkFolder.IsEmpty())
        return;
    CString out = GetConvertedDocumentPath(fileName);
    CString folder = JoinPathCreate(gstrWorkFolder, "VextrumTemp");
    if (GetFileNameOfPath(folder).CompareNoCase("VextrumTemp") != 0)
        return; // not made: the work folder itself must not take the files
    CString pageFile = folder + "\\VXT001.DAT";
    // One left from an earlier load must not stand in for this document.
    DeleteFileA(out);

    OldDocumentHeader head = {};
    bool converted = false;
    CFile in, page;
    try
    {
        if (in.Open(fileName, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone) &&
            page.Open(pageFile, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary) &&
            in.Read(&head, sizeof(head)) == static_cast<UINT>(sizeof(head)) && head.IsOld())
        {
            PageHeaderRecord pageHead;
            pageHead.pageNumber = 1;
            PageRecord record;
            pageHead.ToRecord(record);
            page.Write(record.bytes, PAGE_RECORD_SIZE);

            // The document is converted only when it can be read to its very
            // end: a record or payload cut short, or lengths that contradict
            // each other, would otherwise replace the board by part of it.
            OldPageRecord old;
            std::vector<uint8_t> payload;
            bool whole = true;
            unsigned known = 0, skipped = 0;
            for (;;)
            {
                const UINT got = in.Read(&old, sizeof(old));
                if (got != static_cast<UINT>(sizeof(old)))
                {
                    whole = got == 0;
                    break;
                }
                if (old.tag != TagInkStroke && old.tag != TagPicture)
                {
                    ++skipped;
                    continue;
                }
                ++known;
                if (old.tag == TagInkStroke)
                {
                    const uint32_t length = old.ink.payloadLength;
                    if (!ReadExactly(in, payload, length) || old.ink.pointBytes > length)
                    {
                        whole = false;
                        break;
                    }
                    const uint32_t n = old.ink.pointBytes / 8;
                    PageRecord ink;
                    ink.SetTag(TagInkStroke);
                    ink.SetU16(2, old.value2);
                    ink.SetU32(8, old.value8);
                    ink.SetU16(14, old.value14);
                    ink.SetU16(16, old.value16);
                    ink.SetU16(18, old.value18);
                    ink.SetU32(20, n * 10);
                    ink.SetU32(24, GetPaddedPayloadLength(n * 10));
                    std::vector<uint8_t> points(static_cast<size_t>(n) * 10, 0);
                    for (uint32_t i = 0; i < n; ++i)
                    {
                        std::memcpy(&points[i * 10], &payload[i * 8], 8);
                        points[i * 10 + 8] = 255;
                    }
                    WritePageRecord(page, ink, points.empty() ? nullptr : points.data(), n * 10);
                }
                else if (old.tag == TagPicture)
                {
                    const uint32_t length = old.picture.payloadLength;
                    if (!ReadExactly(in, payload, length) || old.picture.contentLength > length)
                    {
                        whole = false;
                        break;
                    }
                    PageRecord pic;
                    pic.SetTag(TagPicture);
                    pic.SetU16(2, old.value2);
                    pic.SetU16(12, old.value12);
                    for (int i = 0; i < 4; ++i)
                        pic.SetS32(20 + 4 * i, old.picture.rect[i]);
                    pic.SetU32(36, old.picture.contentLength);
                    pic.SetU32(40, length);
                    pic.SetU16(PictureRecPayloadForm, PicturePayloadDib);
                    pic.SetS16(PictureRecZIndex, gnConvertedPictureZ++);
                    page.Write(pic.bytes, PAGE_RECORD_SIZE);
                    if (length > 0)
                        page.Write(payload.data(), length);
                }
            }
            // A document not read to its end is left unconverted; the load
            // reports it once, as any damaged document. So is one without a
            // single stroke or picture: it has nothing to convert and would
            // replace the board by an empty page, and records read off their
            // boundaries look exactly like that.
            converted = whole && known > 0;
            if (converted && skipped > 0)
            {
                CString line;
                line.Format("ConvertOldDocument-> %s: %u records of unknown kinds skipped", fileName, skipped);
                WriteErrorLogLine(line);
                if (recordsSkipped != nullptr)
                    *recordsSkipped = skipped;
            }
        }
        if (in.m_hFile != CFile::hFileNull)
            in.Close();
        if (page.m_hFile != CFile::hFileNull)
            page.Close();
    }
    catch (CException* e)
    {
        in.Abort();
        page.Abort();
        converted = false;
        ReportFileException("ConvertOldDocument->", fileName, e);
    }
    if (converted)
    {
        ConvertOldPageFile(pageFile);
        WriteConvertedDocument(out, folder, static_cast<int>(sizeof(head)), reinterpret_cast<uint8_t*>(&head));
    }
    DeleteFilesInSubfolder(gstrWorkFolder, "VextrumTemp", "VXT001.DAT");
    DeleteFilesInSubfolder(gstrWorkFolder, "VextrumTemp", "VXT001.CMP");
    DeleteFilesInSubfolder(gstrWorkFolder, "VextrumTemp", "VXT.PNG");
    RemoveSubfolder(gstrWorkFolder, "VextrumTemp");
}

namespace {

// A packed DIB made a PNG through the work file at pngPath; false when it
// could not be (no memory, the file not written or not read back).
bool EncodePackedDibAsPng(const uint8_t* dib, uint32_t length, const char* pngPath, std::vector<uint8_t>& png)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length);
    if (block == nullptr)
        return false;
    std::memcpy(GlobalLock(block), dib, length);
    GlobalUnlock(block);
    const int saved = SaveDibAsPng(block, pngPath, FALSE);
    GlobalFree(block);
    return saved && ReadWholeFile(pngPath, png);
}

} // namespace

void ConvertOldPageFile(const char* pageFile)
{
    if (pageFile == nullptr)
        return;
    CString folder(pageFile);
    int slash = folder.ReverseFind('\\');
    folder = slash >= 0 ? folder.Left(slash + 1) : CString();
    CString outPath = folder + "VXT001.CMP";
    CString pngPath = folder + "VXT.PNG";
    CFile in, out;
    try
    {
        if (!in.Open(pageFile, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone) ||
            !out.Open(outPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        {
            in.Abort();
            return;
        }
        PageRecord r;
        std::vector<uint8_t> payload;
        if (in.Read(r.bytes, PAGE_RECORD_SIZE) == static_cast<UINT>(PAGE_RECORD_SIZE))
        {
            out.Write(r.bytes, PAGE_RECORD_SIZE);
            while (in.Read(r.bytes, PAGE_RECORD_SIZE) == static_cast<UINT>(PAGE_RECORD_SIZE))
            {
                const uint16_t tag = r.GetTag();
                if (tag != TagInkStroke && tag != TagPicture)
                {
                    out.Write(r.bytes, PAGE_RECORD_SIZE);
                    continue;
                }
                const uint32_t length = tag == TagInkStroke ? r.GetU32(24) : r.GetU32(40);
                if (!ReadExactly(in, payload, length))
                    continue;
                if (tag == TagInkStroke)
                {
                    out.Write(r.bytes, PAGE_RECORD_SIZE);
                    if (length > 0)
                        out.Write(payload.data(), length);
                    continue;
                }
                const uint32_t content = r.GetU32(36);
                if (content > length)
                    continue;
                // A damaged picture is not for the encoder: it goes over as
                // it is, and the page reader drops it with its message. A
                // sound one that cannot be made a PNG here arrives as the
                // packed DIB it was, which a page holds too.
                std::vector<uint8_t> bytes;
                if (!IsPackedDibWithin(payload.data(), content) ||
                    !EncodePackedDibAsPng(payload.data(), content, pngPath, bytes))
                {
                    r.SetU32(PictureRecPayloadLength, GetPaddedPayloadLength(content));
                    WritePageRecord(out, r, payload.data(), content);
                    continue;
                }
                const uint32_t size = static_cast<uint32_t>(bytes.size());
                r.SetU16(PictureRecPayloadForm, PicturePayloadFile);
                r.SetU32(PictureRecContentLength, size);
                r.SetU32(PictureRecPayloadLength, GetPaddedPayloadLength(size));
                WritePageRecord(out, r, bytes.data(), size);
            }
        }
        in.Close();
        out.Close();
    }
    catch (CException* e)
    {
        in.Abort();
        out.Abort();
        ReportFileException("CompressExtensionData->", pageFile, e);
    }
}

bool WriteConvertedDocument(const char* outFileName, const char* folder, int headSize, uint8_t* head)
{
    if (outFileName == nullptr || folder == nullptr || head == nullptr || headSize < kMagicLength + 1)
        return false;
    std::memcpy(head, kMagic, kMagicLength + 1);
    CString context;
    context.Format("開始 strOutputFileName=%s, strWorkFolder=%s", outFileName, folder);
    return WriteDocument(outFileName, CString(folder) + "\\", head, headSize, "CombineFile->", context);
}
