// The stamp list: the texts of the stamp data file in three levels (major
// category, minor category, stamp text) told apart by their leading blanks,
// one entry per line in code page 932. The main dialog holds the list for
// the run; the stamp dialog shows and edits it.
#pragma once

#include "VxFramework.h"

#include <cstddef>
#include <vector>

enum StampLevel
{
    STAMP_MAJOR = 0, // no leading blank
    STAMP_MINOR = 1, // one blank, then no blank
    STAMP_TEXT = 2   // two blanks
};

// The longest entry read; a longer line goes on as a new entry after the
// character that follows the limit is dropped.
const int STAMP_ENTRY_MAX = 1999;

int StampEntryLevel(const char* entry);
// The entry without the blanks of its level.
CString StampShownText(const char* entry);
// The entry for a shown text at a level (the text with its blanks).
CString StampEntryFor(int level, const char* text);

// Splits file bytes into entries: every character below 0x20 ends one,
// empty ones are skipped.
void ParseStampEntries(const char* data, size_t size, CStringArray& entries);
// false, list emptied, when the file cannot be opened.
bool ReadStampFile(const char* path, CStringArray& entries);
// Every entry followed by CR LF. The file is replaced only once the whole
// list is written: false, the old file kept, when that fails.
bool WriteStampFile(const char* path, const CStringArray& entries);

// The index just past the range of the entry: the next entry of the same or
// a higher level, or the end of the list.
int StampRangeEnd(const CStringArray& entries, int index);
// Indexes of the entries of a level within [begin, end).
std::vector<int> StampRowsOfLevel(const CStringArray& entries, int level, int begin, int end);

// The list edits of the stamp dialog. Each answers the index the entry has
// afterwards, -1 when nothing changed.
int StampAppendMajor(CStringArray& entries, const char* text);
// The minor at the end of the major's range; the stamp text at the end of
// the minor's range.
int StampInsertInto(CStringArray& entries, int parent, const char* text);
// The entry keeps its level and takes the text.
int StampRename(CStringArray& entries, int index, const char* text);
// The entry with its range goes.
void StampRemoveRange(CStringArray& entries, int index);
// The entry's range moves to before the entry at `before` (an index of the
// list as it is, outside the range; the list's size puts it at the end).
int StampMoveRange(CStringArray& entries, int index, int before);

// The main dialog's stamp list and the path it came from: reading gives the
// missing-file message under "確認" and an empty list when the file cannot
// be opened.
bool LoadStampList(const char* path);
// The same at start-up, before any window shows: a missing file is written
// to the error log, and the stamp dialog gives the message when it opens.
bool ReadStampList(const char* path);
// The main dialog's list into its file; false when it could not be written.
bool SaveStampList(const char* path);
CStringArray* MainStampList();
CString MainStampListPath();
// The stamp font of [Stamp]; without a face the system font's, and then
// every font key is written back.
void LoadStampFontSettings(LOGFONTA& font);
void SaveStampFontSettings(const LOGFONTA& font);

// The text of the missing-file message for a path.
CString StampMissingFileMessage(const char* path);
