#pragma once
#include <string>

// Copies text into a caller's buffer of size bytes: at most size - 1 bytes and
// a terminating zero, never half of a double-byte character. Nothing is
// written when there is no room for the terminator.
void CopyTextBounded(const std::string& text, char* buffer, int size);
