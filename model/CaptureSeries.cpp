#include "CaptureSeries.h"

#include "BoardPictureSave.h"
#include "DibHelpers.h"
#include "FileHelpers.h"
#include "ImageFiles.h"
#include "MessageDialogs.h"
#include "PathHelpers.h"
#include "Roles.h"
#include "TimeStamps.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kSeriesLogName[] = "\\BC000001.csv";
const char kSeriesSaveFailed[] = "保存に失敗しました。";
const char kSeriesNoFolder[] = "保存フォルダが存在しません。";
// The start stamp is read as at most this many characters.
const int kSeriesLineLimit = 500;

bool SeriesFolderGiven(const char* folder)
{
    return folder != nullptr && folder[0] != '\0';
}

// A name of the series that no file of the folder has yet.
CString SeriesFreshName(const char* folder)
{
    const CString stamp = MakeTimeStampYYYYMDHMS();
    CString name = "BC" + stamp + ".jpg";
    for (int n = 2; FileExistsStr(CString(folder) + "\\" + name); ++n)
        name.Format("BC%s-%d.jpg", static_cast<const char*>(stamp), n);
    return name;
}

// The log's lines; false when it cannot be opened.
bool ReadSeriesLog(const CString& path, std::vector<std::string>& lines)
{
    FILE* file = fopen(path, "rt");
    if (file == nullptr)
        return false;
    char line[kSeriesLineLimit + 1];
    while (ReadTextLine(line, sizeof(line), file))
        lines.emplace_back(line);
    fclose(file);
    return true;
}

bool AppendSeriesLine(const CString& path, const char* text)
{
    FILE* file = fopen(path, "at");
    if (file == nullptr)
        return false;
    WriteTextLine(text, file);
    fclose(file);
    return true;
}

} // namespace

CString CaptureSeriesLogPath(const char* folder)
{
    return CString(folder != nullptr ? folder : "") + kSeriesLogName;
}

bool IsCaptureSeriesPictureName(const char* name)
{
    if (name == nullptr || _strnicmp(name, "BC", 2) != 0)
        return false;
    const char* p = name + 2;
    for (int i = 0; i < 14; ++i, ++p)
        if (*p < '0' || *p > '9')
            return false;
    if (*p == '-')
    {
        ++p;
        if (*p < '0' || *p > '9')
            return false;
        while (*p >= '0' && *p <= '9')
            ++p;
    }
    return _stricmp(p, ".jpg") == 0;
}

bool SaveScreenJpegToFolder(HWND window, const char* folder)
{
    if (!SeriesFolderGiven(folder) || !FileExistsStr(folder))
    {
        SetRenderScreenOnly(0);
        ShowOkMessage(kSeriesNoFolder, "");
        return false;
    }
    const CString name = SeriesFreshName(folder);
    HGLOBAL dib = BoardSnapshotToDib(window);
    const bool saved = dib != nullptr && SaveDibAsJpeg(dib, CString(folder) + "\\" + name, FALSE) != 0;
    FreeClipboardDibCopy();
    if (!saved)
    {
        ShowOkMessage(kSeriesSaveFailed, "");
        return false;
    }
    const CString log = CaptureSeriesLogPath(folder);
    if (!FileExists(log))
        AppendSeriesLine(log, MakeTimeStampYYYYMDHMS());
    AppendSeriesLine(log, name);
    return true;
}

int StartCaptureSeriesAfresh(const char* folder)
{
    if (!SeriesFolderGiven(folder))
        return 0;
    const CString log = CaptureSeriesLogPath(folder);
    std::vector<std::string> lines;
    int deleted = 0;
    if (ReadSeriesLog(log, lines))
    {
        // The first line is the start stamp; only the series' own names are
        // taken as pictures, so a changed log cannot reach other files.
        for (size_t i = 1; i < lines.size(); ++i)
            if (IsCaptureSeriesPictureName(lines[i].c_str()) && DeleteFileA(CString(folder) + "\\" + lines[i].c_str()))
                ++deleted;
    }
    DeleteFileA(log);
    return deleted;
}

bool EndCaptureSeries(const char* folder, const char* endStamp)
{
    if (!SeriesFolderGiven(folder))
        return false;
    const CString log = CaptureSeriesLogPath(folder);
    std::vector<std::string> lines;
    if (!ReadSeriesLog(log, lines) || lines.empty())
        return false;
    const CString elapsed = ElapsedTimeText(lines.front().c_str(), endStamp != nullptr ? endStamp : "");
    return AppendSeriesLine(log, elapsed);
}

bool SaveClipboardToFolder(HWND, const char* folder)
{
    CString target(folder != nullptr ? folder : "");
    if (target.IsEmpty() || !FileExistsStr(target))
    {
        CString text;
        text.Format("保存用フォルダ %s が存在しません。\n保存するフォルダを指定してください。",
                    static_cast<const char*>(target));
        if (!Roles::Prompts().SelectFolderDialog(text, &target) || target.IsEmpty())
        {
            PromptMessage(kSeriesNoFolder);
            return false;
        }
    }
    HGLOBAL dib = CopyClipboardDib();
    const bool saved =
        dib != nullptr && SaveDibAsJpeg(dib, target + "\\" + MakeTimeStampYMD_HMS() + ".jpg", FALSE) != 0;
    FreeClipboardDibCopy();
    if (!saved)
        ShowOkMessage(kSeriesSaveFailed, "");
    return saved;
}
