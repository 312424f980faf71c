#include "KeyAssignFile.h"

#include "HotKeys.h"
#include "ProductFileSet.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "TabletButtons.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const UINT kCodePage = 932;

// Text without its trailing blanks.
std::string TrimRight(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Copies text into a table column, cut to its 49 bytes without splitting a
// double-byte character.
void SetColumn(char (&column)[HOT_KEY_TEXT_SIZE], const std::string& text)
{
    size_t length = 0;
    while (length < text.size())
    {
        const size_t step = ::IsDBCSLeadByteEx(kCodePage, static_cast<BYTE>(text[length])) ? 2 : 1;
        if (length + step > HOT_KEY_TEXT_SIZE - 1 || length + step > text.size())
            break;
        length += step;
    }
    memcpy(column, text.data(), length);
    column[length] = '\0';
}

// Reads one line: any control character ends it. False at the end of the
// file with nothing read; tooLong when the line ran past the limit (its
// rest is read and dropped).
bool ReadKeyLine(FILE* file, std::string& line, bool& tooLong, long& bytesRead)
{
    line.clear();
    tooLong = false;
    bool any = false;
    for (;;)
    {
        const int c = fgetc(file);
        if (c == EOF)
            return any;
        any = true;
        ++bytesRead;
        if (c < 0x20)
            return true;
        if (static_cast<int>(line.size()) < kKeyAssignLineLimit)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
        if (bytesRead >= kKeyAssignFileLimit)
        {
            // The rest of the file is not read.
            tooLong = true;
            return true;
        }
    }
}

bool IsPlainFileName(const char* name)
{
    if (name == nullptr || name[0] == '\0' || strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
        return false;
    // Any backslash byte is refused, also the second byte of a double-byte
    // character: the file functions may take it for a folder.
    for (const char* p = name; *p != '\0'; ++p)
    {
        if (*p == '\\' || *p == '/' || *p == ':' || static_cast<BYTE>(*p) < 0x20)
            return false;
    }
    return true;
}

} // namespace

bool ApplyKeyAssignLine(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return false;
    const std::string line = text;
    const size_t comma = line.find(',');
    std::string key = line.substr(0, comma);
    if (comma != std::string::npos && !key.empty() && key[0] == '/')
        return false;
    key = TrimRight(key);
    HotKeyRow* row = FindHotKeyRow(key.c_str());
    if (row == nullptr)
    {
        // The tablet's buttons are assigned in the same file: "ボタン1,function".
        if (comma != std::string::npos)
            AssignTabletButton(key.c_str(), TrimRight(line.substr(comma + 1)).c_str());
        return false;
    }
    if (comma == std::string::npos)
        return key.size() > 1;

    const std::string rest = line.substr(comma + 1);
    const size_t second = rest.find(',');
    if (second == std::string::npos)
    {
        const std::string function = TrimRight(rest);
        if (function.size() > 1)
            SetColumn(row->functionName, function);
        return true;
    }
    if (second == 0)
        row->functionName[0] = '\0';
    else
        SetColumn(row->functionName, TrimRight(rest.substr(0, second)));
    const std::string rest2 = rest.substr(second + 1);
    const size_t third = rest2.find(',');
    if (third == 0)
        row->extraValue[0] = '\0';
    else if (third != std::string::npos)
        SetColumn(row->extraValue, TrimRight(rest2.substr(0, third)));
    else
    {
        const std::string extra = TrimRight(rest2);
        if (extra.size() > 1)
            SetColumn(row->extraValue, extra);
    }
    return true;
}

CString KeyAssignFilePath()
{
    ProductFileSet files;
    FillProductFileSet(files);
    return GetDataFolderPath(files.KeyAssignFile);
}

int LoadKeyAssignFile()
{
    return LoadKeyAssignFileFrom(KeyAssignFilePath());
}

int LoadKeyAssignFileFrom(const char* path)
{
    for (HotKeyRow& row : HotKeyTable)
    {
        row.functionName[0] = '\0';
        row.extraValue[0] = '\0';
    }
    ResetTabletButtons();
    FILE* file = path != nullptr ? fopen(path, "rt") : nullptr;
    if (file == nullptr)
    {
        const char* name = path != nullptr ? strrchr(path, '\\') : nullptr;
        CString message;
        message.Format("キーボードアサイン用のデータファイル(%s)が存在しません。",
                       name != nullptr ? name + 1 : (path != nullptr ? path : ""));
        PromptMessage(message, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    std::string line;
    bool tooLong = false;
    long bytesRead = 0;
    int counted = 0;
    while (counted < HOT_KEY_COUNT && bytesRead < kKeyAssignFileLimit && ReadKeyLine(file, line, tooLong, bytesRead))
    {
        if (!tooLong && ApplyKeyAssignLine(line.c_str()))
            ++counted;
    }
    fclose(file);
    return 1;
}

void SaveKeyAssignFile()
{
    ProductFileSet files;
    FillProductFileSet(files);
    SaveKeyAssignFileAs(files.KeyAssignFile);
}

bool SaveKeyAssignFileAs(const char* fileName)
{
    if (!IsPlainFileName(fileName))
    {
        CString message;
        message.Format("キー割り当てを保存できません。ファイル名(%s)がデータフォルダ内の名前ではありません。",
                       fileName != nullptr ? fileName : "");
        PromptMessage(message, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const CString path = GetDataFolderPath(fileName);
    // The lines go to a file beside it first, so that a failed write leaves
    // the assignments as they were.
    const CString temporary = path + ".new";
    FILE* file = fopen(temporary, "wt");
    if (file == nullptr)
        return false;
    bool ok = true;
    for (const HotKeyRow& row : HotKeyTable)
    {
        if (row.functionName[0] == '\0')
            continue;
        if (row.extraValue[0] != '\0')
            ok = fprintf(file, "%s,%s,%s\n", row.keyName, row.functionName, row.extraValue) > 0 && ok;
        else
            ok = fprintf(file, "%s,%s\n", row.keyName, row.functionName) > 0 && ok;
    }
    // The tablet's buttons are read from the same file: a save of the hot
    // keys keeps their assignments.
    for (const TabletButtonRow& button : TabletButtonTable)
    {
        if (button.keyword[0] != '\0' && strcmp(button.keyword, "なし") != 0)
            ok = fprintf(file, "%s,%s\n", button.name, button.keyword) > 0 && ok;
    }
    ok = fclose(file) == 0 && ok;
    if (!ok || !::MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING))
    {
        ::DeleteFileA(temporary);
        return false;
    }
    return true;
}
