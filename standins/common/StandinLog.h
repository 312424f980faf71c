// Call log and test answers of the stand-in libraries.
//
// When VX_STANDIN_LOG names a file, every export appends one line to it:
//   <Library> <Export>(<arguments>) = <answer>
// (void exports end after the closing parenthesis). Texts are written as the
// caller passed them, in quotes.
//
// When VX_STANDIN_ANSWER_<Export> holds an integer, an export that answers an
// int skips its own work and answers that value, so that a caller's success
// and failure paths can be tested against libraries that cannot succeed here
// (office bridges) or that normally do (the PDF writer).
#pragma once

#include <string>

namespace vxstandin {

// Appends "<library> <text>" as one line to the call log, when one is named.
void LogCall(const char* library, const char* format, ...) __attribute__((format(printf, 2, 3)));

// True (and *answer set) when the test asked this export to answer a value.
bool ForcedAnswer(const char* exportName, int* answer);

// A text argument for the log: quoted, or (null).
std::string Quote(const char* text);

} // namespace vxstandin
