// Screen pictures saved straight into a folder: the pictures of a capture
// series with their log, and the clipboard's picture. A series writes its
// pictures under names of its own and lists each in its log, so that a new
// series removes exactly what the last one saved and nothing else of the
// folder.
#pragma once

#include "VxFramework.h"

// The series' log in the folder: the folder followed by "\BC000001.csv".
// Its first line is the series' start stamp (yyyymmddhhmmss), then one line
// per picture name, and the elapsed time once the series ends.
CString CaptureSeriesLogPath(const char* folder);
// True for a name the series gives its pictures: "BC" + 14 digits, an
// optional "-n" and ".jpg".
bool IsCaptureSeriesPictureName(const char* name);

// The screen under the board as a JPEG of the series in the folder, listed in
// the log (which is started with the current stamp when there is none). A
// missing folder (an empty one included) gets its message and nothing is
// written. True when the picture was written.
bool SaveScreenJpegToFolder(HWND window, const char* folder);
// The series starts afresh: the pictures the log lists (only names of the
// series, only in this folder) and the log are deleted. Nothing for an empty
// folder. Answers the number of pictures deleted.
int StartCaptureSeriesAfresh(const char* folder);
// The series ends: the span from the log's first line to endStamp
// (yyyymmddhhmmss) is appended as "hh:mm:ss". False, and nothing written,
// when the folder is empty or the log is missing or unreadable.
bool EndCaptureSeries(const char* folder, const char* endStamp);

// The clipboard's picture saved as a JPEG named by the time stamp
// (yymmdd-hhmmss) in the folder; a missing folder is asked for first
// (cancelled: a message and nothing saved). "保存に失敗しました。" when
// nothing could be written. True when a file was written.
bool SaveClipboardToFolder(HWND window, const char* folder);
