#include "AutomationRecord.h"

#include "PathHelpers.h"

#include <cctype>
#include <cstring>

bool ReadAutomationRequest(const COPYDATASTRUCT* data, AutomationRequest& request)
{
    if (data == NULL || data->lpData == NULL || data->cbData < sizeof(AutomationRecord))
        return false;
    request.code = data->dwData;
    std::memcpy(&request.record, data->lpData, sizeof(AutomationRecord));
    const char* text = request.record.text;
    const void* end = std::memchr(text, '\0', sizeof(request.record.text));
    if (end == NULL)
        return false;
    std::string trimmed(text, static_cast<const char*>(end) - text);
    // Trailing blanks, tabs and line ends go; a code page 932 trail byte is
    // never one of them.
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back())))
        trimmed.pop_back();
    request.text = trimmed;
    return true;
}

namespace {

// A component of only dots ("..", "...") climbs or is read as a climb.
bool AutomationHasClimb(const std::string& path)
{
    size_t start = 0;
    while (start <= path.size())
    {
        size_t end = path.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part.size() >= 2 && part.find_first_not_of('.') == std::string::npos)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

bool AutomationToolbarPath(const std::string& name, const std::string& dataFolder, std::string& path)
{
    path.clear();
    if (name.empty())
        return true;
    if (dataFolder.empty() || AutomationHasClimb(name) || IsDeviceOrStreamPath(name.c_str()))
        return false;
    // Network and device paths ("\\server\share", "\\?\", "//host").
    if (name.size() >= 2 && (name[0] == '\\' || name[0] == '/') && (name[1] == '\\' || name[1] == '/'))
        return false;
    const bool drive = name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
    // A colon anywhere else names a stream or a device.
    if (name.find(':', drive ? 2 : 0) != std::string::npos)
        return false;
    if (drive)
    {
        if (name.size() <= dataFolder.size() || _strnicmp(name.c_str(), dataFolder.c_str(), dataFolder.size()) != 0)
            return false;
        path = name;
        return true;
    }
    // The root of the current drive is outside the data folder.
    if (name[0] == '\\' || name[0] == '/')
        return false;
    path = dataFolder + name;
    return true;
}

bool IsProgramStartKeyword(const std::string& keyword)
{
    if (keyword.size() < 4 || _strnicmp(keyword.c_str(), "app", 3) != 0)
        return false;
    for (size_t i = 3; i < keyword.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(keyword[i])))
            return false;
    return true;
}
