#include "WebLinkList.h"

#include "FileHelpers.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

const char kWebLinkFileName[] = "WebLink.dat";
const char kWebLinkAddressDefault[] = "http://";

namespace {

const int kWebLinkLineBuffer = 500;

void WebLinkTrimBlanks(std::string& text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
}

void WebLinkCopyCut(char (&target)[260], const char* text)
{
    strncpy(target, text, sizeof target - 1);
    target[sizeof target - 1] = '\0';
}

// A field in double quotes at text: its value, and where the text goes on
// after the closing quote. False when the field is not closed.
bool WebLinkReadQuoted(const char* text, std::string& value, const char** after)
{
    value.clear();
    const char* p = text + 1;
    for (;;)
    {
        if (*p == '\0')
            return false;
        if (*p == '"')
        {
            if (p[1] != '"')
                break;
            ++p;
        }
        value += *p++;
    }
    *after = p + 1;
    return true;
}

void WebLinkAppendField(CString& line, const char* text, bool quote)
{
    if (!quote)
    {
        line += text;
        return;
    }
    line += '"';
    for (const char* p = text; *p != '\0'; ++p)
    {
        if (*p == '"')
            line += '"';
        line += *p;
    }
    line += '"';
}

} // namespace

tagToolData MakeWebLink(const char* title, const char* address)
{
    tagToolData entry;
    WebLinkCopyCut(entry.title, title != nullptr ? title : "");
    WebLinkCopyCut(entry.address, address != nullptr ? address : "");
    return entry;
}

bool ParseWebLinkLine(const char* line, tagToolData& entry)
{
    if (line == nullptr || *line == '\0')
        return false;
    std::string title, address;
    const char* rest = nullptr;
    const char* after = nullptr;
    if (*line == '"' && WebLinkReadQuoted(line, title, &after) && *after == ',')
    {
        rest = after + 1;
    }
    else if (const char* comma = strchr(line, ','))
    {
        title.assign(line, comma - line);
        if (title[0] == '/')
            return false;
        WebLinkTrimBlanks(title);
        rest = comma + 1;
    }
    else
    {
        title = line;
        WebLinkTrimBlanks(title);
        if (title.size() <= 1)
            return false;
    }
    if (rest != nullptr)
    {
        if (!(*rest == '"' && WebLinkReadQuoted(rest, address, &after) && (*after == ',' || *after == '\0')))
        {
            const char* end = strchr(rest, ',');
            address.assign(rest, end != nullptr ? static_cast<size_t>(end - rest) : strlen(rest));
            WebLinkTrimBlanks(address);
        }
    }
    entry = MakeWebLink(title.c_str(), address.c_str());
    return true;
}

CString FormatWebLinkLine(const tagToolData& entry)
{
    const bool quoteTitle = strchr(entry.title, ',') != nullptr || entry.title[0] == '/' || entry.title[0] == '"';
    const bool quoteAddress = strchr(entry.address, ',') != nullptr || entry.address[0] == '"';
    CString line;
    WebLinkAppendField(line, entry.title, quoteTitle);
    line += ',';
    WebLinkAppendField(line, entry.address, quoteAddress);
    return line;
}

bool LoadWebLinkFile(const char* path, WebLinkEntries& entries)
{
    entries.clear();
    FILE* file = fopen(path, "rt");
    if (file == nullptr)
        return false;
    char line[kWebLinkLineBuffer];
    tagToolData entry;
    while (ReadTextLine(line, sizeof line, file))
    {
        if (ParseWebLinkLine(line, entry))
            entries.push_back(entry);
    }
    fclose(file);
    return true;
}

bool SaveWebLinkFile(const char* path, const WebLinkEntries& entries)
{
    FILE* file = fopen(path, "wt");
    if (file == nullptr)
        return false;
    for (const tagToolData& entry : entries)
        WriteTextLine(FormatWebLinkLine(entry), file);
    const bool written = ferror(file) == 0;
    return fclose(file) == 0 && written;
}

CString WebLinkAddressAsTyped(const char* address)
{
    if (address == nullptr)
        return CString();
    const size_t start = strlen(kWebLinkAddressDefault);
    if (_strnicmp(address, kWebLinkAddressDefault, start) != 0)
        return CString(address);
    // A scheme of its own after the default: letters first, then letters,
    // digits, "+", "-" or ".", then "://".
    const char* rest = address + start;
    const char* p = rest;
    if (!isalpha(static_cast<unsigned char>(*p)))
        return CString(address);
    while (isalnum(static_cast<unsigned char>(*p)) || *p == '+' || *p == '-' || *p == '.')
        ++p;
    return strncmp(p, "://", 3) == 0 ? CString(rest) : CString(address);
}

bool IsAcceptableWebLink(const char* title, const char* address)
{
    return title != nullptr && *title != '\0' && address != nullptr && strcmp(address, kWebLinkAddressDefault) != 0;
}

bool IsWebAddress(const char* address)
{
    if (address == nullptr)
        return false;
    for (const char* scheme : {"http://", "https://"})
    {
        const size_t n = strlen(scheme);
        if (_strnicmp(address, scheme, n) == 0)
            return address[n] != '\0' && address[n] != '/';
    }
    return false;
}

int MoveWebLink(WebLinkEntries& entries, int index, int step)
{
    const int count = static_cast<int>(entries.size());
    const int target = index + step;
    if (index < 0 || index >= count || target < 0 || target >= count)
        return index;
    std::swap(entries[index], entries[target]);
    return target;
}
