// The user's list of favourite web pages: the text file "WebLink.dat" in the
// per-user data folder, one "title,address" line per entry, read and written
// whole.
#pragma once

#include "VxFramework.h"

#include <vector>

// One entry: zero-terminated code page 932 texts.
struct tagToolData
{
    char title[260];
    char address[260];
};

typedef std::vector<tagToolData> WebLinkEntries;

// The file's name in the per-user data folder.
extern const char kWebLinkFileName[];
// What a new entry's address starts as; an entry with only this is not kept.
extern const char kWebLinkAddressDefault[];

// An entry of the two texts, each cut to 259 bytes.
tagToolData MakeWebLink(const char* title, const char* address);

// One line of the file (without its line end) as an entry. False for a line
// that makes none: an empty line, a line whose title before the first comma
// starts with "/", a line without a comma of one character or less.
// A field that the writer had to put in double quotes (see
// FormatWebLinkLine) is taken back whole.
bool ParseWebLinkLine(const char* line, tagToolData& entry);

// The line an entry is written as: "title,address". A title holding a comma
// or starting with "/" or a double quote, and an address holding a comma or
// starting with a double quote, are put in double quotes (inner quotes
// doubled), so that the reader does not split or drop them; every other
// entry is written as it stands.
CString FormatWebLinkLine(const tagToolData& entry);

// Reads the whole file into entries (emptied first); lines end at any
// control character or after 499 bytes. False when the file cannot be
// opened.
bool LoadWebLinkFile(const char* path, WebLinkEntries& entries);
// Replaces the file with one text line per entry; false when it could not
// be written completely.
bool SaveWebLinkFile(const char* path, const WebLinkEntries& entries);

// The address as the user gave it: a whole address typed or pasted after
// the "http://" the field starts with ("http://https://host/") loses that
// start; any other text stays as it is.
CString WebLinkAddressAsTyped(const char* address);

// Whether the registration dialog's title and address make an entry: a title
// and an address other than the new-entry default.
bool IsAcceptableWebLink(const char* title, const char* address);

// An address opened without asking: it starts with "http://" or "https://"
// (any case) and names a host.
bool IsWebAddress(const char* address);

// Moves the entry one place up (step -1) or down (step +1); nothing at the
// ends or for an index outside the list. Answers the entry's index
// afterwards.
int MoveWebLink(WebLinkEntries& entries, int index, int step);
