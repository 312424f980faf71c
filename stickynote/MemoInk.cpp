#include "MemoInk.h"

#include "InkRecord.h"
#include "MemoFiles.h"
#include "PageRecord.h"

#include <algorithm>
#include <cstring>

namespace {

// A stroke's points grow this many at a time.
const size_t kPointStep = 255;
const int16_t kPointValue = 255;

void EmptyBox(RECT& box)
{
    box.left = box.top = 0x7fff;
    box.right = box.bottom = -32678;
}

void GrowBox(RECT& box, int x, int y)
{
    box.left = std::min<LONG>(box.left, x);
    box.top = std::min<LONG>(box.top, y);
    box.right = std::max<LONG>(box.right, x);
    box.bottom = std::max<LONG>(box.bottom, y);
}

// A memo file is read in calls of this size at most.
const size_t kReadBlock = 4u * 1024 * 1024;

void PutU16(uint8_t* at, int value)
{
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

int16_t GetS16(const uint8_t* at)
{
    return static_cast<int16_t>(at[0] | (at[1] << 8));
}

} // namespace

CMemoStroke::CMemoStroke()
{
    EmptyBox(box);
}

void CMemoStroke::AddPoint(int x, int y, int state)
{
    if (points.size() == points.capacity())
        points.reserve(points.capacity() + kPointStep);
    MemoPoint p = {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(state), 0, kPointValue};
    points.push_back(p);
    GrowBox(box, x, y);
}

CMemoInkPage::CMemoInkPage()
{
    EmptyBox(box);
    strokes.push_back(std::make_unique<CMemoStroke>());
}

void CMemoInkPage::CloseStroke()
{
    strokes.push_back(std::make_unique<CMemoStroke>());
}

CMemoInkPage& CMemoInk::Page(int index)
{
    while (static_cast<int>(pages_.size()) <= index)
        pages_.push_back(std::make_unique<CMemoInkPage>());
    return *pages_[index];
}

const CMemoInkPage* CMemoInk::FindPage(int index) const
{
    if (index < 0 || index >= static_cast<int>(pages_.size()))
        return NULL;
    return pages_[index].get();
}

void CMemoInk::Clear()
{
    pages_.clear();
    pen = MemoPen();
}

void AddMemoPoint(CMemoInk& ink, int pageIndex, int x, int y, bool skipRepeat, bool close, int state)
{
    CMemoInkPage& page = ink.Page(pageIndex);
    GrowBox(page.box, x, y);
    CMemoStroke& stroke = page.OpenStroke();
    bool repeat = !stroke.points.empty() && stroke.points.back().x == static_cast<int16_t>(x) &&
                  stroke.points.back().y == static_cast<int16_t>(y);
    if (!(skipRepeat && repeat))
        stroke.AddPoint(x, y, state);
    stroke.pen = ink.pen;
    if (close)
        page.CloseStroke();
}

bool ReadMemoFile(CMemoInk& ink, int pageIndex, const char* path)
{
    ink.Clear();
    ink.Page(pageIndex);
    HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(file, &size) || size.QuadPart < PAGE_RECORD_SIZE)
    {
        ::CloseHandle(file);
        return false;
    }
    if (static_cast<uint64_t>(size.QuadPart) > MEMO_MAX_FILE)
    {
        ::CloseHandle(file);
        CString line;
        line.Format("memo file not read: %s is %.1f MB, more than a memo holds (%u MB)", path,
                    static_cast<double>(size.QuadPart) / (1024.0 * 1024.0),
                    static_cast<unsigned>(MEMO_MAX_FILE / (1024 * 1024)));
        WriteMemoLogLine(line);
        return false;
    }
    // The whole file in one pass, in large reads: a call per record kept the
    // window from answering for seconds on a memo of a few megabytes.
    std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
    size_t got = 0;
    while (got < bytes.size())
    {
        const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - got, kReadBlock));
        DWORD read = 0;
        if (!::ReadFile(file, bytes.data() + got, want, &read, NULL) || read == 0)
            break;
        got += read;
    }
    ::CloseHandle(file);
    if (got < static_cast<size_t>(PAGE_RECORD_SIZE))
        return false;

    PageRecord record;
    size_t at = PAGE_RECORD_SIZE;
    while (got - at >= static_cast<size_t>(PAGE_RECORD_SIZE))
    {
        std::memcpy(record.bytes, bytes.data() + at, PAGE_RECORD_SIZE);
        at += PAGE_RECORD_SIZE;
        // Memo files hold ink only; another record is taken to have no payload.
        if (record.GetTag() != TagInkStroke)
            continue;
        ink.pen.color = record.GetU32(INK_REC_COLOR);
        ink.pen.style = record.GetS16(INK_REC_STYLE);
        ink.pen.width = record.GetS16(INK_REC_WIDTH);
        ink.pen.rop = record.GetS16(INK_REC_ROP);
        uint32_t payloadSize = record.GetU32(INK_REC_PAYLOAD_SIZE);
        uint32_t pointBytes = record.GetU32(INK_REC_POINT_BYTES);
        // Damage: points beyond the payload, a payload beyond the file or the cap.
        if (payloadSize > MEMO_MAX_PAYLOAD || payloadSize > got - at || pointBytes > payloadSize)
            break;
        const uint8_t* payload = bytes.data() + at;
        at += payloadSize;
        int n = static_cast<int>(pointBytes / INK_POINT_RECORD_SIZE);
        // Room for the whole stroke at once rather than a step at a time.
        std::vector<MemoPoint>& open = ink.Page(pageIndex).OpenStroke().points;
        open.reserve(open.size() + static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
        {
            const uint8_t* p = payload + static_cast<size_t>(i) * INK_POINT_RECORD_SIZE;
            bool last = i == n - 1;
            // Repeats inside the stroke go; its last point always stays and closes it.
            AddMemoPoint(ink, pageIndex, GetS16(p), GetS16(p + 2), !last, last, GetS16(p + 4));
        }
    }
    return true;
}

bool GetDrawnInkRect(const CMemoInkPage& page, RECT& rect)
{
    bool any = false;
    for (const auto& stroke : page.strokes)
    {
        for (const MemoPoint& p : stroke->points)
        {
            if (p.state > 0)
                continue;
            if (!any)
            {
                rect.left = rect.right = p.x;
                rect.top = rect.bottom = p.y;
                any = true;
            }
            GrowBox(rect, p.x, p.y);
        }
    }
    return any;
}

void WriteMemoStroke(const CMemoStroke& stroke, int pageIndex, std::vector<uint8_t>& out)
{
    uint32_t pointBytes = static_cast<uint32_t>(stroke.points.size()) * INK_POINT_RECORD_SIZE;
    uint32_t payloadSize = GetPaddedPayloadLength(pointBytes);
    PageRecord record;
    record.SetTag(TagInkStroke);
    record.SetS16(INK_REC_PAGE, pageIndex);
    record.SetU32(INK_REC_COLOR, stroke.pen.color);
    record.SetS16(INK_REC_STYLE, stroke.pen.style);
    record.SetS16(INK_REC_WIDTH, stroke.pen.width);
    record.SetS16(INK_REC_ROP, stroke.pen.rop);
    record.SetU32(INK_REC_POINT_BYTES, pointBytes);
    record.SetU32(INK_REC_PAYLOAD_SIZE, payloadSize);

    size_t at = out.size();
    out.resize(at + PAGE_RECORD_SIZE + payloadSize, 0);
    std::memcpy(out.data() + at, record.bytes, PAGE_RECORD_SIZE);
    uint8_t* p = out.data() + at + PAGE_RECORD_SIZE;
    for (const MemoPoint& point : stroke.points)
    {
        PutU16(p, point.x);
        PutU16(p + 2, point.y);
        PutU16(p + 4, point.state);
        PutU16(p + 6, 0);
        PutU16(p + 8, point.value);
        p += INK_POINT_RECORD_SIZE;
    }
}

std::vector<uint8_t> BuildMemoClipboardBlob(const CMemoInk& ink, int pageIndex)
{
    std::vector<uint8_t> blob;
    const CMemoInkPage* page = ink.FindPage(pageIndex);
    if (page == NULL)
        return blob;
    for (const auto& stroke : page->strokes)
        WriteMemoStroke(*stroke, pageIndex, blob);
    return blob;
}

void DrawMemoStroke(HDC dc, const CMemoStroke& stroke, const RECT& destination, const RECT& source)
{
    int sourceWidth = source.right - source.left;
    int sourceHeight = source.bottom - source.top;
    if (stroke.points.empty() || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    double fx = static_cast<double>(destination.right - destination.left) / sourceWidth;
    double fy = static_cast<double>(destination.bottom - destination.top) / sourceHeight;
    int width = static_cast<int>(stroke.pen.width * std::max(fx, fy) + 0.5);
    if (width < 1)
        width = 1;
    HPEN pen = ::CreatePen(stroke.pen.style, width, stroke.mono ? RGB(0, 0, 0) : stroke.pen.color);
    HGDIOBJ old = ::SelectObject(dc, pen);
    int oldRop = ::SetROP2(dc, stroke.pen.rop);
    for (size_t i = 0; i + 1 < stroke.points.size(); ++i)
    {
        const MemoPoint& a = stroke.points[i];
        const MemoPoint& b = stroke.points[i + 1];
        if (a.state != 0 || b.state != 0)
            continue;
        ::MoveToEx(dc, static_cast<int>((a.x - source.left) * fx), static_cast<int>((a.y - source.top) * fy), NULL);
        ::LineTo(dc, static_cast<int>((b.x - source.left) * fx), static_cast<int>((b.y - source.top) * fy));
    }
    ::SetROP2(dc, oldRop);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
}
