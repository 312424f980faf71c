// The program's command line: split as the shell splits it, and the one
// document it may name.
#pragma once

#include "VxFramework.h"

// Conversions in the thread's ANSI code page; NULL on failure. The answer
// is freed with delete[].
wchar_t* AnsiToWide(const char* text);
char* WideToAnsi(const wchar_t* text);

// The arguments of line (without the program name) as heap strings, the
// array ending in NULL; count 0 and NULL for an empty line, NULL after a
// failed conversion.
char** SplitCommandLine(const char* line, int* count);
void FreeCommandLine(int count, char** args);

// The path the shell knows for path (the long form of a short name), or the
// path unchanged when the shell cannot parse it.
void ResolveLongPath(CString& path);

// What the command line names: the number of arguments, and the document
// when there is exactly one (its quotes removed).
int ParseStartDocument(const char* line, CString& document);
