#include "UsageLog.h"

#include "FileHelpers.h"
#include "FunctionCatalog.h"
#include "PathHelpers.h"
#include "Roles.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int gUsageEnabled = 0;
CString gUsageLogPath;
CString gCurrentCommand;
DWORD gTimingStart = 0;  // 0: no tool is being timed
DWORD gToolDownTick = 0; // 0: no press to measure
DWORD gProgramStart = 0; // 0: the run was counted or never started

// A tick of 0 means "not set", so a real tick never takes that value.
DWORD Now()
{
    DWORD tick = GetTickCount();
    return tick != 0 ? tick : 1;
}

bool StartsWith(const char* text, const char* prefix)
{
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

int Saturate(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < 0)
        return 0;
    return (int)value;
}

// The first row holding the keyword that is counted at all.
int FindCountedRow(const char* key)
{
    for (int i = 0; i < GetFunctionCount(); i++)
    {
        const FunctionCatalogRow& row = FunctionCatalog[i];
        if (row.displayName[0] != '\0' && strcmp(row.keyword, key) == 0)
            return i;
    }
    return -1;
}

bool IsTimedRow(int row)
{
    return row >= 0 && FunctionCatalog[row].buttonKind == FunctionToolButton;
}

// The three groups are written under the group's name, without the number
// of their first row.
CString WrittenName(const char* displayName)
{
    if (strcmp(displayName, "ペン設定1") == 0)
        return "ペン設定";
    if (strcmp(displayName, "ペン1") == 0)
        return "ペン";
    if (strcmp(displayName, "図形1") == 0)
        return "図形";
    return displayName;
}

CString FormatDuration(int ms)
{
    int seconds = ms / 1000;
    CString text;
    text.Format("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// Hours, minutes and seconds, each separated by one character; a number
// that is missing counts as 0.
int ParseDuration(const char* text)
{
    int h = 0, m = 0, s = 0;
    sscanf(text, "%d%*c%d%*c%d", &h, &m, &s);
    return Saturate(((long long)h * 3600 + (long long)m * 60 + s) * 1000);
}

struct UsageLine
{
    CString name;
    int useCount;
    int activeMs;
    int drawingMs;
};

// date,name,count,active,drawing; only the date may be empty, and the last
// field is the rest of the line.
bool ParseLine(const char* line, UsageLine& out)
{
    CString fields[5];
    const char* p = line;
    for (int i = 0; i < 4; i++)
    {
        const char* comma = strchr(p, ',');
        if (comma == NULL)
            return false;
        fields[i] = CString(p, (int)(comma - p));
        if (i > 0 && fields[i].IsEmpty())
            return false;
        p = comma + 1;
    }
    if (*p == '\0' || *p == ',')
        return false;
    fields[4] = p;
    for (CString& field : fields)
        field.TrimRight(' ');
    out.name = fields[1];
    out.useCount = Saturate(strtoll(fields[2], NULL, 10));
    out.activeMs = ParseDuration(fields[3]);
    out.drawingMs = ParseDuration(fields[4]);
    return true;
}

// Rows that share a written name ("拡大", and "図形" for the figure row and
// the shapes' group) are told apart by the file's order, which is the
// table's: the line goes to the first such row after the previous line's.
int RowForLine(const CString& name, int previousRow)
{
    int first = -1;
    for (int i = 0; i < GetFunctionCount(); i++)
    {
        const FunctionCatalogRow& row = FunctionCatalog[i];
        if (row.displayName[0] == '\0' || WrittenName(row.displayName) != name)
            continue;
        if (i > previousRow)
            return i;
        if (first < 0)
            first = i;
    }
    return first;
}

void AddTo(int32_t& counter, long long value)
{
    counter = Saturate((long long)counter + value);
}

} // namespace

void SetUsageLogEnabled(int enabled)
{
    gUsageEnabled = enabled;
}

int IsUsageLogEnabled()
{
    return gUsageEnabled;
}

CString GetUsageGroupKey(const char* keyword)
{
    if (keyword == NULL)
        return CString();
    if (strcmp(keyword, "Vextrum") == 0)
        return keyword;
    if (StartsWith(keyword, "PenSet"))
        return "PenSet1";
    if (StartsWith(keyword, "Pen"))
        return "Pen1";
    if (StartsWith(keyword, "ShapeSetting"))
        return "ShapeSetting";
    if (StartsWith(keyword, "Shape"))
        return "Shape1";
    return keyword;
}

void ResetUsageCounters()
{
    if (!gUsageEnabled)
        return;
    for (int i = 0; i < GetFunctionCount(); i++)
    {
        FunctionCatalog[i].useCount = 0;
        FunctionCatalog[i].activeTime = 0;
        FunctionCatalog[i].drawingTime = 0;
    }
    gCurrentCommand.Empty();
    gUsageLogPath.Empty();
    gTimingStart = 0;
}

int LoadUsageLog()
{
    if (!gUsageEnabled)
        return 0;
    char folder[MAX_PATH] = "";
    if (!GetCommonAppDataFile(folder, "Korvanet\\Vextrum\\log"))
        return 0;
    CreateFolderTree(folder);
    SYSTEMTIME utc;
    GetSystemTime(&utc);
    CString path;
    path.Format("%s\\%04d%02d%02d.csv", folder, utc.wYear, utc.wMonth, utc.wDay);
    // The counters already hold this file's figures until they are reset.
    if (path == gUsageLogPath)
        return 0;
    gUsageLogPath = path;

    FILE* file = fopen(path, "r");
    if (file == NULL)
        return 0;
    char buffer[500];
    int previousRow = -1;
    while (ReadTextLine(buffer, sizeof buffer, file))
    {
        UsageLine line;
        if (!ParseLine(buffer, line))
            continue;
        int row = RowForLine(line.name, previousRow);
        if (row < 0)
            continue;
        // Added, not set: what this run counted before the reload stays.
        AddTo(FunctionCatalog[row].useCount, line.useCount);
        AddTo(FunctionCatalog[row].activeTime, line.activeMs);
        AddTo(FunctionCatalog[row].drawingTime, line.drawingMs);
        previousRow = row;
    }
    fclose(file);
    return 1;
}

CString GetUsageLogPath()
{
    return gUsageLogPath;
}

void StartProgramTiming(const char* keyword)
{
    if (!gUsageEnabled)
        return;
    if (FindFunctionIndex(keyword) >= 0)
        gProgramStart = Now();
}

int StopUsageTiming()
{
    if (!gUsageEnabled || gTimingStart == 0)
        return 0;
    DWORD elapsed = Now() - gTimingStart;
    gTimingStart = 0;
    AddUsageRecord(gCurrentCommand, FALSE, Saturate(elapsed), TRUE, 0, FALSE);
    return 1;
}

int StartUsageTiming(const char* keyword)
{
    if (!gUsageEnabled)
        return 0;
    gCurrentCommand = keyword;
    if (!IsTimedRow(FindCountedRow(GetUsageGroupKey(keyword))))
        return 0;
    gTimingStart = Now();
    return 1;
}

int AddUsageRecord(const char* keyword, BOOL addCount, int activeMs, BOOL addActive, int drawingMs, BOOL addDrawing)
{
    if (!gUsageEnabled)
        return 0;
    int index = FindCountedRow(GetUsageGroupKey(keyword));
    if (index < 0)
        return 0;
    FunctionCatalogRow& row = FunctionCatalog[index];
    if (addCount)
        AddTo(row.useCount, 1);
    if (addActive)
        AddTo(row.activeTime, activeMs);
    if (addDrawing)
        AddTo(row.drawingTime, drawingMs);
    return 1;
}

void SetUsageToolDownTick(DWORD tick)
{
    if (!gUsageEnabled)
        return;
    gToolDownTick = tick;
}

int AddToolDownTime()
{
    if (!gUsageEnabled || gToolDownTick == 0)
        return 0;
    if (!IsTimedRow(FindCountedRow(GetUsageGroupKey(gCurrentCommand))))
        return 0;
    DWORD elapsed = Now() - gToolDownTick;
    // One press is measured once.
    gToolDownTick = 0;
    AddUsageRecord(gCurrentCommand, FALSE, 0, FALSE, Saturate(elapsed), TRUE);
    return 1;
}

void CountProgramRun(const char* keyword)
{
    if (!gUsageEnabled || gProgramStart == 0 || FindFunctionIndex(keyword) < 0)
        return;
    int elapsed = Saturate(Now() - gProgramStart);
    AddUsageRecord(keyword, TRUE, elapsed, TRUE, elapsed, TRUE);
    gProgramStart = 0;
}

int SaveUsageLog()
{
    if (!gUsageEnabled || gUsageLogPath.IsEmpty())
        return 0;
    SYSTEMTIME utc;
    GetSystemTime(&utc);
    CString date;
    date.Format("%04d-%02d-%02d", utc.wYear, utc.wMonth, utc.wDay);
    StopUsageTiming();

    // Opening for writing replaces the old file; it is not deleted first,
    // so that a file that cannot be made anew keeps the earlier figures.
    FILE* file = fopen(gUsageLogPath, "w");
    bool written = file != NULL;
    if (file != NULL)
    {
        for (int i = 0; i < GetFunctionCount(); i++)
        {
            const FunctionCatalogRow& row = FunctionCatalog[i];
            if (row.useCount == 0)
                continue;
            CString count;
            count.Format("%d", (int)row.useCount);
            fprintf(file, "%s,%s,%s,%s,%s\n", (const char*)date, (const char*)WrittenName(row.displayName),
                    (const char*)count, (const char*)FormatDuration(row.activeTime),
                    (const char*)FormatDuration(row.drawingTime));
        }
        written = !ferror(file);
        if (fclose(file) != 0)
            written = false;
    }
    if (!written)
    {
        CString message;
        message.Format("ログファイル(%s)の保存に失敗しました。", (const char*)GetFileNameOfPath(gUsageLogPath));
        PromptMessage(message, MB_OK);
        return 0;
    }
    gUsageLogPath.Empty();
    return 1;
}
