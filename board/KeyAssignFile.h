// The key-assignment file of the edition's file set: one "key,function" or
// "key,function,extra" text line per assigned hot key, in the data folder.
// The file is outside input: every line is checked before it reaches the
// hot-key table.
#pragma once

#include "VxFramework.h"

// Longest line taken (longer lines are skipped whole), and the most bytes
// read from one file.
const int kKeyAssignLineLimit = 499;
const long kKeyAssignFileLimit = 256 * 1024;

// Applies one line to the hot-key table; true when the line counts towards
// the table's row limit.
bool ApplyKeyAssignLine(const char* line);
// Clears the table's assignments and reads the file: 1, or 0 (after the
// message) when it cannot be opened.
int LoadKeyAssignFile();
int LoadKeyAssignFileFrom(const char* path);
// Writes the assigned rows, then the tablet buttons that are assigned a
// function, to the edition's key file in the data folder.
void SaveKeyAssignFile();
// The same for another plain file name in the data folder; a name with a
// folder, a drive or ".." is refused with a message. False when nothing was
// written.
bool SaveKeyAssignFileAs(const char* fileName);
// The edition's key file in the data folder.
CString KeyAssignFilePath();
