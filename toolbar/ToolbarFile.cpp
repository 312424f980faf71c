#include "ToolbarFile.h"

#include "ErrorReport.h"
#include "FileHelpers.h"
#include "FunctionCatalog.h"
#include "FunctionKeywords.h"
#include "Roles.h"
#include "ToolbarArea.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

const ToolbarSection ToolbarSectionTable[ToolbarSectionCount + 1] = {
    {"TransBoard for Toolbar", 1, 1, 1},   {"WhiteBoard for Toolbar", 1, 2, 2},   {"Capture for Toolbar", 1, 8, 8},
    {"PowerPoint for Toolbar", 2, 16, 16}, {"MovieSheet for Toolbar", 1, 64, 32}, {"", -1, -1, -1},
};

RegisteredApp RegisteredAppTable[RegisteredAppCount];

const char* GetToolbarSectionName(int sectionKey)
{
    for (int i = 0; ToolbarSectionTable[i].ToolbarState != -1; i++)
    {
        if (ToolbarSectionTable[i].sectionKey == sectionKey)
            return ToolbarSectionTable[i].name;
    }
    return "";
}

int FindToolbarSectionOfLine(const char* line)
{
    for (int i = 0; ToolbarSectionTable[i].ToolbarState != -1; i++)
    {
        const char* name = ToolbarSectionTable[i].name;
        if (strncmp(line, name, strlen(name)) == 0)
            return i;
    }
    return -1;
}

void CopyTextField(char* field, size_t size, const char* text)
{
    if (size == 0)
        return;
    const size_t total = text != nullptr ? strlen(text) : 0;
    size_t length = 0;
    while (length < total)
    {
        const size_t step = ::IsDBCSLeadByteEx(932, static_cast<BYTE>(text[length])) ? 2 : 1;
        if (length + step > size - 1 || length + step > total)
            break;
        length += step;
    }
    if (length > 0)
        memcpy(field, text, length);
    field[length] = '\0';
}

namespace {

enum
{
    kLineSize = 500, // 499 characters and the terminator
    kFieldCount = 11
};

// The fields of an item line, 1-based. last is the highest field the line
// gives: a field with a comma after it counts even when empty, the final one
// only when it holds something.
struct LineFields
{
    std::string text[kFieldCount + 1];
    int last = 0;

    bool Given(int n) const { return n <= last; }
    bool Empty(int n) const { return text[n].empty(); }
};

void TrimTrailingBlanks(std::string& text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
}

LineFields SplitFields(const char* line)
{
    LineFields fields;
    int n = 1;
    const char* start = line;
    for (;;)
    {
        const char* comma = strchr(start, ',');
        const char* end = comma != nullptr ? comma : start + strlen(start);
        if (n <= kFieldCount)
        {
            fields.text[n].assign(start, end);
            TrimTrailingBlanks(fields.text[n]);
        }
        if (comma == nullptr)
            break;
        start = comma + 1;
        n++;
    }
    if (n > kFieldCount)
        fields.last = kFieldCount;
    else
        fields.last = fields.text[n].empty() ? n - 1 : n;
    return fields;
}

// The number a keyword ends with ("app10" gives 10), 0 when it ends in none.
int GetTrailingNumber(const char* text)
{
    const char* end = text + strlen(text);
    const char* digits = end;
    while (digits > text && isdigit(static_cast<unsigned char>(digits[-1])))
        digits--;
    return digits < end ? atoi(digits) : 0;
}

int DefaultBreadth(int widthKind)
{
    return widthKind == 'W' ? 68 : 34;
}

// Fills an item from its catalogue row and the line's fields.
void FillItem(ToolbarItem& item, const FunctionCatalogRow& row, const LineFields& f, ToolbarReader reader)
{
    const bool designer = reader == ToolbarReader::Designer;
    CopyTextField(item.keyword, f.text[1].c_str());
    if (designer)
        CopyTextField(item.displayName, row.displayName);
    item.iconId = row.iconId;
    item.itemKind = row.buttonKind;

    if (!f.Given(2))
    {
        item.widthKind = row.widthKind;
        item.breadth = DefaultBreadth(row.widthKind);
    }
    else if (f.Empty(2))
    {
        item.widthKind = 'W';
        item.breadth = 68;
    }
    else
    {
        const std::string& text = f.text[2];
        item.widthKind = static_cast<unsigned char>(text[0]);
        if (text.size() > 1 && isdigit(static_cast<unsigned char>(text[1])))
            item.breadth = atoi(text.c_str() + 1);
        else
            item.breadth = DefaultBreadth(item.widthKind);
    }

    item.length = !f.Given(3) ? row.size : f.Empty(3) ? 34 : atoi(f.text[3].c_str());

    if (f.Given(4))
    {
        CopyTextField(item.toolTip, f.text[4].c_str());
        // A line's own tip is the function's tip for the rest of the run.
        SetFunctionToolTip(item.keyword, f.text[4].c_str());
    }
    else
    {
        CopyTextField(item.toolTip, row.toolTip);
    }

    CopyTextField(item.caption, f.Given(5) ? f.text[5].c_str() : row.extraText);

    if (f.Given(6))
        item.flag = f.Empty(6) ? 'T' : static_cast<unsigned char>(f.text[6][0]);
    else
        item.flag = static_cast<unsigned char>(row.flag);

    item.field7 = f.Given(7) ? static_cast<int32_t>(ParseHexColor(f.text[7].c_str())) : row.values[0];
    item.field8 = f.Given(8) ? atoi(f.text[8].c_str()) : row.values[1];
    item.field9 = f.Given(9) ? static_cast<int32_t>(ParseHexColor(f.text[9].c_str())) : row.values[2];
    item.field10 = f.Given(10) ? static_cast<int32_t>(ParseHexColor(f.text[10].c_str())) : row.colour;
    item.field11 = !f.Given(11) ? row.value4 : f.Empty(11) ? 1 : atoi(f.text[11].c_str());

    if (!LineStartsWith(item.keyword, "app"))
        return;
    if (designer)
    {
        // The designer keeps the program in the record; a line of four
        // fields gives it in the fourth.
        if (f.Given(5))
            CopyTextField(item.programPath, f.text[5].c_str());
        else if (f.last == 4)
            CopyTextField(item.programPath, f.text[4].c_str());
        return;
    }
    // The tool bar keeps it in the slot of the launch item's number.
    item.caption[0] = '\0';
    item.flag = static_cast<unsigned char>(row.flag);
    const int slot = GetTrailingNumber(item.keyword);
    if (slot < 1 || slot > RegisteredAppCount || !f.Given(5))
        return;
    RegisteredApp& app = RegisteredAppTable[slot - 1];
    CopyTextField(app.programPath, f.text[5].c_str());
    app.pathKind = f.Given(6) && !f.Empty(6) ? f.text[6][0] : 'F';
}

} // namespace

bool ReadToolbarItems(const char* path, ToolbarReader reader, ToolbarItemSink& sink)
{
    FILE* file = fopen(path, "rt");
    if (file == nullptr)
    {
        CString message;
        message.Format("ツールバー用のデータファイル(%s)が存在しません。", (LPCSTR)GetLastPathComponent(path));
        PromptMessage(message, MB_OK);
        return false;
    }

    int toolbarState = 1;
    int sectionKey = 0;
    int group = 0;
    // Items accepted since the section or group began: a '-' line is a group
    // marker only after one.
    int itemsInGroup = 0;
    char line[kLineSize];
    bool ok = true;
    while (ReadTextLine(line, sizeof line, file))
    {
        if (line[0] == '\0')
            continue;
        const int section = FindToolbarSectionOfLine(line);
        if (section >= 0)
        {
            toolbarState = ToolbarSectionTable[section].ToolbarState;
            sectionKey = ToolbarSectionTable[section].sectionKey;
            group = 0;
            itemsInGroup = 0;
            continue;
        }
        if (line[0] == '-' && itemsInGroup > 0)
        {
            std::string digits;
            for (const char* p = line; *p != '\0'; p++)
            {
                if (*p != '-')
                    digits += *p;
            }
            group = atoi(digits.c_str());
            itemsInGroup = 0;
            continue;
        }
        if (line[0] == '/' || line[1] == '\0')
            continue;
        if (line[0] == ',')
        {
            if (reader == ToolbarReader::Designer)
                continue;
            // A TAB before a comma split the line there.
            CString message;
            message.Format("%s      \n\n??????%sの行に\n\nTabコードが含まれています", GetToolbarSectionName(sectionKey),
                           line);
            PromptMessage(message, MB_OK);
            ok = false;
            break;
        }

        const LineFields fields = SplitFields(line);
        const int index = FindFunctionIndex(fields.text[1].c_str());
        if (index < 0)
            continue;
        ToolbarItem item;
        memset(&item, 0, sizeof item);
        item.toolbarState = toolbarState;
        item.sectionKey = sectionKey;
        item.group = group;
        FillItem(item, FunctionCatalog[index], fields, reader);
        if (!sink.Add(item))
        {
            ok = false;
            break;
        }
        itemsInGroup++;
    }
    fclose(file);
    return ok;
}

namespace {

// Room for records in the tool bar's item area; the area moves when it grows.
ToolbarItem* ReserveToolbarArea(int records)
{
    if (ghToolbarArea == NULL && !AllocToolbarArea())
        return nullptr;
    const SIZE_T needed = static_cast<SIZE_T>(records) * sizeof(ToolbarItem);
    if (::GlobalSize(ghToolbarArea) < needed)
    {
        ::GlobalUnlock(ghToolbarArea);
        HGLOBAL grown = ::GlobalReAlloc(ghToolbarArea, needed, GMEM_MOVEABLE | GMEM_ZEROINIT);
        if (grown != NULL)
            ghToolbarArea = grown;
        gpToolbarArea = ::GlobalLock(ghToolbarArea);
        if (grown == NULL || gpToolbarArea == NULL)
        {
            ReportError("LoadToolbarFile->", "ツールバーの領域を広げられませんでした。");
            return nullptr;
        }
    }
    return static_cast<ToolbarItem*>(gpToolbarArea);
}

class ToolbarAreaSink : public ToolbarItemSink
{
public:
    bool Add(const ToolbarItem& item) override
    {
        // count + 1 records: the item and a zeroed one after it.
        ToolbarItem* items = ReserveToolbarArea(gnToolbarItemCount + 2);
        if (items == nullptr)
            return false;
        items[gnToolbarItemCount] = item;
        gnToolbarItemCount++;
        memset(&items[gnToolbarItemCount], 0, sizeof(ToolbarItem));
        return true;
    }
};

} // namespace

ToolbarItem* GetToolbarItems()
{
    return static_cast<ToolbarItem*>(gpToolbarArea);
}

bool LoadToolbarFile(const char* path)
{
    gnToolbarItemCount = 0;
    ToolbarItem* items = ReserveToolbarArea(1);
    if (items != nullptr)
        memset(items, 0, sizeof(ToolbarItem));
    ToolbarAreaSink sink;
    const bool ok = items != nullptr && ReadToolbarItems(path, ToolbarReader::Toolbar, sink);
    return ok;
}

namespace {

void TellDamagedToolbarFile(const char* path, const char* after)
{
    CString message;
    message.Format("ツールバー用のデータファイル(%s)が壊れています。%s",
                   static_cast<LPCSTR>(GetLastPathComponent(path)), after);
    PromptMessage(message, MB_OK);
}

// Moves the file to the first free name of path + ".damaged", ".damaged2",
// ...; the new path, empty when it could not be moved.
CString KeepDamagedFile(const char* path)
{
    for (int n = 1; n < 1000; n++)
    {
        CString aside(path);
        aside += ".damaged";
        if (n > 1)
        {
            CString number;
            number.Format("%d", n);
            aside += number;
        }
        if (::MoveFileA(path, aside))
            return aside;
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS)
            break;
    }
    return CString();
}

} // namespace

int LoadToolbarFileOrFactory(const char* path, const char* factoryPath)
{
    // A missing file is told by the reader.
    LoadToolbarFile(path);
    if (gnToolbarItemCount > 0)
        return gnToolbarItemCount;
    bool liveFree = !FileExists(path);
    if (!liveFree)
    {
        // Kept for whoever wants to see what became of it, and out of the way
        // of the factory copy, so that the next start finds a sound file.
        const CString aside = KeepDamagedFile(path);
        liveFree = !aside.IsEmpty();
        CString after;
        if (liveFree)
            after.Format("\n\n%sとして残し、標準のツールバーで起動します。",
                         static_cast<LPCSTR>(GetLastPathComponent(aside)));
        else
            after = "\n\n標準のツールバーで起動します。";
        TellDamagedToolbarFile(path, after);
        CString line;
        line.Format("The tool-bar file %s gave no items; kept as %s", path,
                    aside.IsEmpty() ? "it was (it could not be moved)" : static_cast<LPCSTR>(aside));
        WriteErrorLogLine(line);
    }
    const bool factoryThere = FileExists(factoryPath);
    LoadToolbarFile(factoryPath);
    if (gnToolbarItemCount <= 0)
    {
        if (factoryThere)
            TellDamagedToolbarFile(factoryPath, "");
        return 0;
    }
    if (liveFree && !::CopyFileA(factoryPath, path, TRUE))
    {
        CString line;
        line.Format("The factory tool-bar file could not be copied to %s (%lu)", path,
                    static_cast<unsigned long>(::GetLastError()));
        WriteErrorLogLine(line);
    }
    return gnToolbarItemCount;
}

int ReloadToolbarFileOrEdition(const char* path, const char* editionPath, const char* factoryPath)
{
    // The edition's own file is read once, the start's way.
    if (_stricmp(path, editionPath) == 0)
        return LoadToolbarFileOrFactory(editionPath, factoryPath);
    LoadToolbarFile(path);
    if (gnToolbarItemCount > 0)
        return gnToolbarItemCount;
    if (FileExists(path))
    {
        TellDamagedToolbarFile(path, "\n\n標準のツールバーで続けます。");
        CString line;
        line.Format("The tool-bar file %s gave no items; the edition's tool bar %s is read instead", path, editionPath);
        WriteErrorLogLine(line);
    }
    return LoadToolbarFileOrFactory(editionPath, factoryPath);
}

bool ReplaceFileContents(const char* path, const std::string& bytes, const char* operation)
{
    const CString temporary = CString(path) + ".new";
    FILE* file = fopen(temporary, "wb");
    bool ok = file != nullptr;
    if (ok)
    {
        ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        ok = fclose(file) == 0 && ok;
    }
    if (ok && ::MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING))
        return true;
    const DWORD error = ::GetLastError();
    ::DeleteFileA(temporary);
    CString detail;
    detail.Format("%s (%lu)", path, static_cast<unsigned long>(error));
    ReportError(operation, detail);
    return false;
}
