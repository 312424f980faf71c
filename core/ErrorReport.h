// The shared error report: a message to the user and a line in the error log.
#pragma once

#include "VxFramework.h"

// Full path of the error log; empty until the application (or a board made
// without it) sets it, and while it is empty reports do nothing.
extern CString gstrErrorLogPath;

// The error log beside the program file: "Vextrum.LOG".
void SetErrorLogBesideProgram();

// where names the failing operation ("CombineFile->"), detail the cause.
void ReportError(const char* where, const char* detail);

// Appends one line to the error log without telling the user; false when
// there is no log yet or it cannot be written.
bool WriteErrorLogLine(const char* message);

// One line of the error log, without its line end.
CString FormatErrorLogLine(const SYSTEMTIME& localTime, const char* message);
