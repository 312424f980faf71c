#include "PageRearrangement.h"

#include "ErrorReport.h"
#include "FileHelpers.h"
#include "PageFile.h"
#include "PathHelpers.h"
#include "WorkFolders.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char kRecordHeader[] = "VXPAGEMOVES 1";
const char kRecordEnd[] = "end";

struct PageMove
{
    int page;
    CString staged;
};

CString StagedPagesFolder()
{
    const CString folder = RearrangementFolder();
    return folder.IsEmpty() ? folder : folder + "stage\\";
}

CString RecordPath()
{
    const CString folder = RearrangementFolder();
    return folder.IsEmpty() ? folder : folder + "moves.txt";
}

// The record is written beside its name and renamed into place: it is whole
// or not there.
bool WriteRecord(const std::vector<PageMove>& moves, int newCount, int oldCount)
{
    std::string text =
        std::string(kRecordHeader) + "\n" + std::to_string(newCount) + " " + std::to_string(oldCount) + "\n";
    for (const PageMove& move : moves)
        text += std::to_string(move.page) + " " + static_cast<const char*>(move.staged) + "\n";
    text += std::string(kRecordEnd) + "\n";
    const CString record = RecordPath();
    const CString partial = record + ".tmp";
    HANDLE file = CreateFileA(partial, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                    written == text.size() && FlushFileBuffers(file);
    CloseHandle(file);
    if (ok && MoveFileExA(partial, record, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileA(partial);
    return false;
}

// False when there is no whole record.
bool ReadRecord(std::vector<PageMove>& moves, int& newCount, int& oldCount)
{
    FILE* file = fopen(RecordPath(), "rb");
    if (file == nullptr)
        return false;
    char line[MAX_PATH * 2 + 16];
    bool whole = false;
    if (ReadTextLine(line, sizeof line, file) && strcmp(line, kRecordHeader) == 0 &&
        ReadTextLine(line, sizeof line, file) && sscanf(line, "%d %d", &newCount, &oldCount) == 2)
    {
        while (ReadTextLine(line, sizeof line, file))
        {
            if (strcmp(line, kRecordEnd) == 0)
            {
                whole = true;
                break;
            }
            // The page, a space, the staged file's path (which may hold spaces).
            char* space = strchr(line, ' ');
            if (space == nullptr)
                break;
            *space = '\0';
            moves.push_back(PageMove{atoi(line), CString(space + 1)});
        }
    }
    fclose(file);
    return whole;
}

// The staged files take their places and the old board's later pages go.
// Every step can be made again, so the start repeats what a stop left.
void CompleteMoves(const std::vector<PageMove>& moves, int newCount, int oldCount)
{
    bool whole = true;
    for (const PageMove& move : moves)
    {
        const CString target = GetPageFilePath(move.page, PageFilePlain);
        if (FileExists(move.staged) && !MoveFileExA(move.staged, target, MOVEFILE_REPLACE_EXISTING))
        {
            whole = false;
            WriteErrorLogLine(CString("RearrangePageFiles: could not move ") + move.staged + " to " + target);
        }
    }
    for (int page = newCount + 1; page <= oldCount; ++page)
        DeleteFileA(GetPageFilePath(page, PageFilePlain));
    // What the moved and the gone pages left beside their files: their
    // compact copies and pictures.
    std::vector<bool> stale(static_cast<size_t>(std::max(newCount, 0)) + 1, false);
    for (const PageMove& move : moves)
        if (move.page >= 1 && move.page <= newCount)
            stale[move.page] = true;
    DeleteStalePageCopies(gstrWorkFolder, stale);
    // A move refused after the record was written (a file taken since the
    // check) is made again at the next start.
    if (!whole)
        return;
    DeleteFileA(RecordPath());
    RemoveSpreadFolder(StagedPagesFolder());
}

} // namespace

void DeleteStalePageCopies(const CString& folder, const std::vector<bool>& stale)
{
    for (const char* pattern : {"VXT*.CMP", "VXT*.BMP"})
    {
        std::vector<CString> gone;
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA(folder + pattern, &fd);
        if (h == INVALID_HANDLE_VALUE)
            continue;
        do
        {
            int page = 0;
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || sscanf(fd.cFileName + 3, "%5d", &page) != 1 ||
                page < 1)
                continue;
            if (page >= static_cast<int>(stale.size()) || stale[page])
                gone.push_back(folder + fd.cFileName);
        } while (FindNextFileA(h, &fd));
        FindClose(h);
        for (const CString& path : gone)
            DeleteFileA(path);
    }
}

CString RearrangementFolder()
{
    return GetWorkFolderSibling("pagemove");
}

bool RearrangePageFiles(const PageRearrangement& plan, CString& failed, DWORD* error)
{
    DWORD lastError = 0;
    const CString folder = RearrangementFolder();
    if (folder.IsEmpty())
    {
        if (error != nullptr)
            *error = ERROR_PATH_NOT_FOUND;
        failed = GetPageFilePath(1, PageFilePlain);
        return false;
    }
    CreateDirectoryA(folder, nullptr);
    // What an earlier run left (see CompleteMoves) is finished first.
    FinishInterruptedRearrangement();
    // New files are named in small folders: a new name in a folder of every
    // page would cost a look through it.
    CSpreadFolder stage(StagedPagesFolder());
    std::vector<PageMove> moves;
    const int newCount = static_cast<int>(plan.sources.size());
    for (int page = 1; page <= newCount && failed.IsEmpty(); ++page)
    {
        CString source = plan.sources[page - 1];
        if (source.IsEmpty())
            continue;
        if (!FileExists(source))
            source = plan.blank;
        const CString target = GetPageFilePath(page, PageFilePlain);
        const CString staged = target.IsEmpty() ? CString() : stage.Add(GetFileNameOfPath(target));
        // A page file that cannot be replaced (read-only, not a file, or
        // held open by a program that does not let it go) stops the work
        // before anything changed.
        const DWORD attributes = target.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(target);
        bool fixed = attributes != INVALID_FILE_ATTRIBUTES &&
                     (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0;
        if (!fixed && attributes != INVALID_FILE_ATTRIBUTES)
        {
            HANDLE probe = CreateFileA(target, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
            fixed = probe == INVALID_HANDLE_VALUE;
            if (!fixed)
                CloseHandle(probe);
        }
        if (staged.IsEmpty() || fixed || !CopyPageFileAsPage(source, staged, page))
        {
            lastError = fixed ? ERROR_ACCESS_DENIED : GetLastError();
            // The message names the file at fault: the page that could not be
            // read, else the one that could not be written.
            HANDLE probe = CreateFileA(source, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
            failed = target.IsEmpty() || probe == INVALID_HANDLE_VALUE ? source : target;
            if (failed == source)
                lastError = 0;
            if (probe != INVALID_HANDLE_VALUE)
                CloseHandle(probe);
        }
        else
            moves.push_back(PageMove{page, staged});
    }
    if (failed.IsEmpty() && !WriteRecord(moves, newCount, plan.oldCount))
    {
        lastError = GetLastError();
        failed = RecordPath();
    }
    if (!failed.IsEmpty())
    {
        if (error != nullptr)
            *error = lastError;
        RemoveSpreadFolder(StagedPagesFolder());
        return false;
    }
    CompleteMoves(moves, newCount, plan.oldCount);
    return true;
}

void FinishInterruptedRearrangement()
{
    if (RearrangementFolder().IsEmpty())
        return;
    std::vector<PageMove> moves;
    int newCount = 0;
    int oldCount = 0;
    if (ReadRecord(moves, newCount, oldCount))
    {
        CompleteMoves(moves, newCount, oldCount);
        return;
    }
    DeleteFileA(RecordPath());
    DeleteFileA(RecordPath() + ".tmp");
    RemoveSpreadFolder(StagedPagesFolder());
}
