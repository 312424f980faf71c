#include "PageRecord.h"

#include "VxFramework.h"

#include <cstring>

namespace {

// Texts of records are code page 932 whatever the machine's code page.
const UINT kRecordCodePage = 932;

// Length of the text in buf[0..len) once a trailing lead byte without its
// trail byte is dropped.
int TrimDanglingLeadByte(const char* buf, int len)
{
    int i = 0;
    while (i < len)
    {
        if (IsDBCSLeadByteEx(kRecordCodePage, static_cast<BYTE>(buf[i])))
        {
            if (i + 1 >= len)
                return i;
            i += 2;
        }
        else
        {
            ++i;
        }
    }
    return len;
}

} // namespace

void PageRecord::Clear()
{
    std::memset(bytes, 0, sizeof(bytes));
}

uint16_t PageRecord::GetU16(int offset) const
{
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

uint32_t PageRecord::GetU32(int offset) const
{
    return static_cast<uint32_t>(bytes[offset]) | (static_cast<uint32_t>(bytes[offset + 1]) << 8) |
           (static_cast<uint32_t>(bytes[offset + 2]) << 16) | (static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

void PageRecord::SetU16(int offset, uint16_t value)
{
    bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void PageRecord::SetU32(int offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
}

void PageRecord::GetText(int offset, int fieldSize, char* out, int outSize) const
{
    if (out == nullptr || outSize <= 0)
        return;
    const char* field = reinterpret_cast<const char*>(bytes + offset);
    int limit = fieldSize < outSize - 1 ? fieldSize : outSize - 1;
    int n = 0;
    while (n < limit && field[n] != '\0')
        ++n;
    n = TrimDanglingLeadByte(field, n);
    std::memcpy(out, field, n);
    std::memset(out + n, 0, outSize - n);
}

void PageRecord::SetText(int offset, int fieldSize, const char* text)
{
    char* field = reinterpret_cast<char*>(bytes + offset);
    std::memset(field, 0, fieldSize);
    if (text == nullptr || fieldSize <= 0)
        return;
    int n = 0;
    while (n < fieldSize - 1 && text[n] != '\0')
        ++n;
    n = TrimDanglingLeadByte(text, n);
    std::memcpy(field, text, n);
}

uint32_t GetPaddedPayloadLength(uint32_t contentLength)
{
    return (contentLength / 16 + 1) * 16;
}

bool RecordTagHasPayload(uint16_t tag)
{
    switch (tag)
    {
    case TagInkStroke:
    case FigureText:
    case FigureTextBox:
    case TagPicture:
    case DbsCIDPolyLine:
    case FigurePath:
        return true;
    default:
        return false;
    }
}

uint32_t GetRecordPayloadLength(const PageRecord& record)
{
    switch (record.GetTag())
    {
    case TagInkStroke:
        return record.GetU32(24);
    case FigureText:
    case FigureTextBox:
    case TagPicture:
    case FigurePath:
        return record.GetU32(40);
    case DbsCIDPolyLine:
        return POLYLINE_PAYLOAD_SIZE;
    default:
        return 0;
    }
}

bool WritePageRecord(CFile& file, const PageRecord& record, const void* content, uint32_t contentLength)
{
    if (record.GetTag() == TagSeveralSelected)
        return false;
    uint32_t payloadLength = GetRecordPayloadLength(record);
    if (contentLength > payloadLength || (contentLength > 0 && content == nullptr))
        return false;

    file.Write(record.bytes, PAGE_RECORD_SIZE);
    if (payloadLength == 0)
        return true;
    if (contentLength > 0)
        file.Write(content, contentLength);
    static const uint8_t zeros[256] = {};
    uint32_t rest = payloadLength - contentLength;
    while (rest > 0)
    {
        uint32_t step = rest < sizeof(zeros) ? rest : static_cast<uint32_t>(sizeof(zeros));
        file.Write(zeros, step);
        rest -= step;
    }
    return true;
}

void WriteRecordWithPayload(CFile& target, bool toBlob, const PageRecord& record, const void* payload,
                            uint32_t payloadLength)
{
    if (!toBlob)
    {
        target.Write(record.bytes, PAGE_RECORD_SIZE);
        target.Write(payload, payloadLength);
        return;
    }
    const void* parts[2] = {record.bytes, payload};
    const UINT sizes[2] = {static_cast<UINT>(PAGE_RECORD_SIZE), payloadLength};
    for (int i = 0; i < 2; ++i)
    {
        try
        {
            target.Write(parts[i], sizes[i]);
        }
        catch (CException* e)
        {
            e->Delete();
        }
    }
}

bool ReadPageRecord(CFile& file, PageRecord& record, std::vector<uint8_t>& payload)
{
    payload.clear();
    if (file.Read(record.bytes, PAGE_RECORD_SIZE) != static_cast<UINT>(PAGE_RECORD_SIZE))
        return false;
    uint32_t payloadLength = GetRecordPayloadLength(record);
    if (payloadLength == 0)
        return true;

    // A length that runs past the end is a damaged stream; it must not decide how
    // much memory is taken either.
    ULONGLONG position = file.GetPosition();
    ULONGLONG length = file.GetLength();
    if (position > length || length - position < payloadLength)
        return false;
    payload.resize(payloadLength);
    return file.Read(payload.data(), payloadLength) == payloadLength;
}

int GetHeaderPageNumber(const PageRecord& record)
{
    const int32_t wide = record.GetS32(PAGE_HEADER_WIDE_PAGE_OFFSET);
    if (wide != 0)
        return wide;
    const int narrow = record.GetS16(PAGE_HEADER_PAGE_OFFSET);
    return narrow < 0 ? narrow + 65536 : narrow;
}

void SetHeaderPageNumber(PageRecord& record, int page)
{
    const bool narrow = page >= 0 && page <= 32767;
    record.SetS16(PAGE_HEADER_PAGE_OFFSET, narrow ? page : 0);
    record.SetS32(PAGE_HEADER_WIDE_PAGE_OFFSET, narrow ? 0 : page);
}

void PageHeaderRecord::ToRecord(PageRecord& record) const
{
    record.Clear();
    record.SetTag(TagPageHeader);
    SetHeaderPageNumber(record, pageNumber);
    record.SetS32(16, pageFileSize);
    record.SetS16(32, zoom);
    record.SetS16(34, scrollX);
    record.SetS16(36, scrollY);
    record.SetS16(38, pageWidth);
    record.SetS16(40, pageHeight);
}

void PageHeaderRecord::FromRecord(const PageRecord& record)
{
    pageNumber = GetHeaderPageNumber(record);
    pageFileSize = record.GetS32(16);
    zoom = record.GetS16(32);
    scrollX = record.GetS16(34);
    scrollY = record.GetS16(36);
    pageWidth = record.GetS16(38);
    pageHeight = record.GetS16(40);
}

MeasureBaseRecord MeasureBaseRecord::Of(const MeasureState& state)
{
    MeasureBaseRecord r;
    std::memset(&r, 0, sizeof(r));
    r.tag = TagMeasureBase;
    std::memcpy(r.state, reinterpret_cast<const uint8_t*>(&state) + 2, sizeof(r.state));
    return r;
}

MeasureBaseRecord MeasureBaseRecord::FromRecord(const PageRecord& record)
{
    MeasureBaseRecord r;
    std::memcpy(&r, record.bytes, sizeof(r));
    return r;
}

void MeasureBaseRecord::ToRecord(PageRecord& record) const
{
    std::memcpy(record.bytes, this, sizeof(*this));
}

void MeasureBaseRecord::ApplyTo(MeasureState& state) const
{
    std::memcpy(&state, this, MEASURE_RECORD_STATE_BYTES);
    state.labelStyle[sizeof(state.labelStyle) - 1] = 0;
    // Only 14 bytes of the unit travel: the rest of it must not come from the
    // page that was shown before.
    PageRecord record;
    ToRecord(record);
    char unit[MEASURE_STATE_UNIT_SIZE];
    record.GetText(MEASURE_STATE_UNIT_OFFSET, MEASURE_RECORD_STATE_BYTES - MEASURE_STATE_UNIT_OFFSET, unit,
                   MEASURE_STATE_UNIT_SIZE);
    std::memcpy(state.unit, unit, MEASURE_STATE_UNIT_SIZE);
}
