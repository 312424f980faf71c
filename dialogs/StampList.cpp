#include "StampList.h"

#include "ErrorReport.h"
#include "MessageDialogs.h"
#include "StampFontLists.h"
#include "VextrumDlg.h"

#include <cstdio>
#include <string>

namespace {

const char kStampListCaption[] = "確認";

// The list's own copy while no main dialog holds one (tests, start-up
// before the dialog).
CStringArray gStampListSpare;
CString gStampListSparePath;

} // namespace

int StampEntryLevel(const char* entry)
{
    if (entry == nullptr || entry[0] != ' ')
        return STAMP_MAJOR;
    return entry[1] == ' ' ? STAMP_TEXT : STAMP_MINOR;
}

CString StampShownText(const char* entry)
{
    if (entry == nullptr)
        return CString();
    return CString(entry + StampEntryLevel(entry));
}

CString StampEntryFor(int level, const char* text)
{
    CString entry(level == STAMP_TEXT ? "  " : level == STAMP_MINOR ? " " : "");
    entry += text != nullptr ? text : "";
    return entry;
}

void ParseStampEntries(const char* data, size_t size, CStringArray& entries)
{
    entries.RemoveAll();
    std::string current;
    size_t i = 0;
    while (i < size)
    {
        const unsigned char c = static_cast<unsigned char>(data[i++]);
        if (c < 0x20)
        {
            if (!current.empty())
                entries.Add(CString(current.c_str()));
            current.clear();
            continue;
        }
        current.push_back(static_cast<char>(c));
        if (static_cast<int>(current.size()) == STAMP_ENTRY_MAX)
        {
            entries.Add(CString(current.c_str()));
            current.clear();
            // The character past the limit goes with the over-long line.
            if (i < size)
                ++i;
        }
    }
    if (!current.empty())
        entries.Add(CString(current.c_str()));
}

bool ReadStampFile(const char* path, CStringArray& entries)
{
    entries.RemoveAll();
    FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (file == nullptr)
        return false;
    std::string data;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        data.append(buffer, n);
    std::fclose(file);
    ParseStampEntries(data.data(), data.size(), entries);
    return true;
}

bool WriteStampFile(const char* path, const CStringArray& entries)
{
    if (path == nullptr || *path == '\0')
        return false;
    // Written beside the file first: a full disk or a locked folder leaves
    // the old list as it was.
    const CString temporary = CString(path) + ".new";
    FILE* file = std::fopen(temporary, "wb");
    if (file == nullptr)
        return false;
    bool ok = true;
    for (INT_PTR i = 0; i < entries.GetSize() && ok; ++i)
    {
        const CString& entry = entries[i];
        ok = std::fwrite(static_cast<const char*>(entry), 1, entry.GetLength(), file) ==
                 static_cast<size_t>(entry.GetLength()) &&
             std::fwrite("\r\n", 1, 2, file) == 2;
    }
    ok = std::fclose(file) == 0 && ok;
    if (ok)
        ok = ::MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    if (!ok)
        ::DeleteFileA(temporary);
    return ok;
}

int StampRangeEnd(const CStringArray& entries, int index)
{
    const int count = static_cast<int>(entries.GetSize());
    if (index < 0 || index >= count)
        return count;
    const int level = StampEntryLevel(entries[index]);
    int end = index + 1;
    while (end < count && StampEntryLevel(entries[end]) > level)
        ++end;
    return end;
}

std::vector<int> StampRowsOfLevel(const CStringArray& entries, int level, int begin, int end)
{
    std::vector<int> rows;
    const int count = static_cast<int>(entries.GetSize());
    for (int i = begin < 0 ? 0 : begin; i < end && i < count; ++i)
        if (StampEntryLevel(entries[i]) == level)
            rows.push_back(i);
    return rows;
}

int StampAppendMajor(CStringArray& entries, const char* text)
{
    if (text == nullptr || *text == '\0')
        return -1;
    return static_cast<int>(entries.Add(StampEntryFor(STAMP_MAJOR, text)));
}

int StampInsertInto(CStringArray& entries, int parent, const char* text)
{
    const int count = static_cast<int>(entries.GetSize());
    if (text == nullptr || *text == '\0' || parent < 0 || parent >= count)
        return -1;
    const int level = StampEntryLevel(entries[parent]);
    if (level == STAMP_TEXT)
        return -1;
    const int at = StampRangeEnd(entries, parent);
    entries.InsertAt(at, StampEntryFor(level + 1, text));
    return at;
}

int StampRename(CStringArray& entries, int index, const char* text)
{
    if (text == nullptr || *text == '\0' || index < 0 || index >= entries.GetSize())
        return -1;
    entries[index] = StampEntryFor(StampEntryLevel(entries[index]), text);
    return index;
}

void StampRemoveRange(CStringArray& entries, int index)
{
    if (index < 0 || index >= entries.GetSize())
        return;
    entries.RemoveAt(index, StampRangeEnd(entries, index) - index);
}

int StampMoveRange(CStringArray& entries, int index, int before)
{
    const int count = static_cast<int>(entries.GetSize());
    if (index < 0 || index >= count || before < 0 || before > count)
        return -1;
    const int end = StampRangeEnd(entries, index);
    if (before >= index && before <= end)
        return -1;
    CStringArray moved;
    for (int i = index; i < end; ++i)
        moved.Add(entries[i]);
    entries.RemoveAt(index, end - index);
    const int at = before > index ? before - (end - index) : before;
    for (int i = 0; i < static_cast<int>(moved.GetSize()); ++i)
        entries.InsertAt(at + i, moved[i]);
    return at;
}

CStringArray* MainStampList()
{
    return gpMainDlg != NULL ? &gpMainDlg->StampList() : &gStampListSpare;
}

CString MainStampListPath()
{
    return gpMainDlg != NULL ? gpMainDlg->StampListPath() : gStampListSparePath;
}

CString StampMissingFileMessage(const char* path)
{
    CString text;
    text.Format("スタンプデータファイル（%s）が存在しません。", path != nullptr ? path : "");
    return text;
}

namespace {

bool StampListReadMain(const char* path)
{
    if (gpMainDlg != NULL)
        gpMainDlg->SetStampListPath(path);
    else
        gStampListSparePath = path;
    return ReadStampFile(path, *MainStampList());
}

} // namespace

bool LoadStampList(const char* path)
{
    if (StampListReadMain(path))
        return true;
    ShowOkMessage(StampMissingFileMessage(path), kStampListCaption);
    return false;
}

bool ReadStampList(const char* path)
{
    if (StampListReadMain(path))
        return true;
    WriteErrorLogLine(StampMissingFileMessage(path));
    return false;
}

void LoadStampFontSettings(LOGFONTA& font)
{
    if (!ReadLogFontKeys("Stamp", font, 0, 0).IsEmpty())
        return;
    LOGFONTA system = {};
    ::GetObjectA(::GetStockObject(SYSTEM_FONT), sizeof system, &system);
    font = system;
    SaveStampFontSettings(font);
}

void SaveStampFontSettings(const LOGFONTA& font)
{
    WriteLogFontKeys("Stamp", font);
}

bool SaveStampList(const char* path)
{
    return WriteStampFile(path, *MainStampList());
}
