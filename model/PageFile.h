// Page files: a page of the main board in its work file "VXT%05d.DAT" (or the
// compact ".CMP" that documents carry), the copied-shapes blob read back into a
// page, the unsaved-work marker and the snapshot before page insertion. The
// members that read and write pages are CPageDataManager's (PageFile.cpp).
#pragma once

#include "VxFramework.h"

#include "PageRecord.h"

#include <cstdint>
#include <vector>

class CPageDataManager;

// The measuring tool's state. A page with a measuring base carries its first
// bytes in its file (MeasureBaseRecord); loading such a page brings them back.
extern MeasureState gnMeasureState;

// Set while pages are brought in under fresh picture file names.
extern int gbRenameConvertedPictures;

// The page number formed by the five digits of a work file name such as
// "VXT00012.DAT"; 0 for a name of another form.
int PageNumberFromFileName(const char* name);

// The page files of a folder (ending in a backslash) that match pattern and
// carry a page number above 0, in the order the folder lists them.
struct PageFileEntry
{
    CString path;
    int page;
};
std::vector<PageFileEntry> ListPageFiles(const CString& folder, const char* pattern);

// [Vextrum] SomeAction of the work folder's "VXTINFO.INI": 1 pages written
// since the last document save or clear, 0 none.
void SetSomeActionFlag();
void ClearSomeActionFlag();

// A page file is written to its own name plus this suffix, in the same folder,
// and replaces the page file only once written whole.
const char PAGE_FILE_STAGING_SUFFIX[] = ".tmp";

// Moves a file written whole over target, replacing it; on failure the staged
// file is deleted and target stays as it was. moveFlags are added to the
// replace (a document asks for MOVEFILE_WRITE_THROUGH).
bool ReplaceWithStagedFile(const char* staging, const char* target, DWORD moveFlags = 0);

// Writes to a file opened by the caller with context for the error log: a file
// exception names its cause, OS error and file, any other one the context.
void ReportFileException(const char* where, const char* context, CException* e);
// The same line in the error log only, for a caller that tells the user in
// plain words; the system's error number of a file exception, else 0.
DWORD LogFileException(const char* where, const char* context, CException* e);

// The cause of a failed write in the user's words (a full disk, no right to
// write, the folder gone, the file in use), or that the write failed with
// the system's number; empty for 0 (no cause known).
CString DescribeWriteFailure(DWORD osError);

// The bytes of a page or document block being read. A fresh buffer of a
// page's size per read cost more than the read itself (the heap maps blocks
// that large anew, and their first touch is slow), so the last one of this
// thread is kept between reads, as the output buffer's is.
class CPageReadBuffer
{
public:
    CPageReadBuffer();
    ~CPageReadBuffer();
    CPageReadBuffer(const CPageReadBuffer&) = delete;
    CPageReadBuffer& operator=(const CPageReadBuffer&) = delete;
    std::vector<uint8_t>& Bytes() { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// Page and document bytes gathered in memory, so that a whole page or block
// reaches its file in a few large writes instead of a few calls per record:
// the record writers take any CFile, and this one only collects.
class CPageOutputBuffer : public CFile
{
public:
    // Saving page after page reuses the memory of the last buffer of this
    // thread, so a save does not regrow a page's megabyte from nothing.
    CPageOutputBuffer();
    ~CPageOutputBuffer() override;
    UINT Read(void*, UINT) override { return 0; }
    void Write(const void* data, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return m_nPos; }
    ULONGLONG GetLength() const override { return m_bytes.size(); }
    void SetLength(ULONGLONG length) override;
    void Flush() override {}
    void Close() override {}
    void Abort() override {}

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    // count zeroed bytes added at the end, for a writer to fill in place; the
    // position moves past them. Only while the position is at the end.
    bool IsAtEnd() const { return m_nPos == m_bytes.size(); }
    uint8_t* Extend(size_t count);
    // Everything written so far, to file through WriteInSteps.
    void WriteTo(CFile& file) const;

private:
    std::vector<uint8_t> m_bytes;
    size_t m_nPos = 0;
};

// size bytes to file in writes of a megabyte at most (throws as CFile::Write
// does).
void WriteInSteps(CFile& file, const uint8_t* data, size_t size);

// Files up to this size are read whole before they are parsed; a larger one
// is read record by record.
const ULONGLONG PAGE_FILE_WHOLE_READ_LIMIT = 256ull * 1024 * 1024;

// The rest of an open file from its current position, when it is no larger
// than PAGE_FILE_WHOLE_READ_LIMIT; false leaves the position where it was.
bool ReadRestOfFile(CFile& file, std::vector<uint8_t>& bytes);

// A whole file of up to 0x7FFFFFF0 bytes; false when it cannot be opened or
// read, or is larger.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes);

// Whether a page file holds an ink stroke, a picture or a figure; false for
// a missing or unreadable file.
bool PageFileHoldsObjects(const char* path);

// A copy of a page file under another page number: the header and the
// canvas record name the new number, every other byte stays. False when the
// source cannot be read or is shorter than a header, or target not written.
bool CopyPageFileAsPage(const char* source, const char* target, int page);

// A page file's bytes in the plain (compress 0) or compact (1) form: pictures
// converted, every other record as it is, a record cut short ending the page.
// When nothing needs converting, page points into data itself; otherwise into
// buffer. False when data is shorter than a page header.
struct ConvertedPage
{
    const uint8_t* data;
    size_t size;
};
bool ConvertPageFileBytes(const uint8_t* data, size_t size, int compress, CPageOutputBuffer& buffer,
                          ConvertedPage& page);
