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

// The path the shell knows for path (the full long form of a short or
// relative name), or the path unchanged when the shell cannot parse it or
// it is no full path on a drive or share once made full.
void ResolveLongPath(CString& path);

// What the command line names: the number of arguments, and the document
// when there is exactly one (its quotes removed).
int ParseStartDocument(const char* line, CString& document);

// The program's start document: ParseStartDocument's answer, the one
// document resolved with ResolveLongPath unless it names a device, pipe or
// stream (the document load refuses those).
int ReadStartDocument(const char* line, CString& document);
