// What the end-to-end probes share: the work folder they talk to their script
// through, and a Vextrum.exe started on a profile of the probe's own whose
// board they find on the screen.
#pragma once

#include "BoardMessages.h"
#include "DisplaySelection.h"
#include "PageDataManager.h"
#include "ProductFileSet.h"
#include "StartedProgram.h"
#include "WaitUntil.h"
#include "WorkFolders.h"

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// The work folder given on the probe's command line.
inline std::string gWork;

inline std::string WorkFile(const std::string& name)
{
    return gWork + "\\" + name;
}

inline bool WorkFileExists(const std::string& name)
{
    return GetFileAttributesA(WorkFile(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// How long a probe waits for the script's next file. The script bounds each
// of its own steps (a screenshot retaken for a minute, a file of the probe
// waited for while the probe lives) and, should it end early, makes every
// file the probe may wait for; so this limit only ends a probe whose script
// is gone. It matches the script's wait for the probe.
const DWORD kScriptStepLimit = 600000;

// Waits for the script's file of the name; false when it did not come in time.
inline bool WaitForFile(const std::string& name, DWORD ms = kScriptStepLimit)
{
    return WaitUntil(("the script's file " + name).c_str(), [&] { return WorkFileExists(name); }, ms);
}

// An empty file that tells the script a step is done.
inline void Touch(const char* name)
{
    if (FILE* f = fopen(WorkFile(name).c_str(), "wb"))
        fclose(f);
}

// One line of numbers for the script (places on the screen).
inline void WriteNumbers(const char* name, const std::vector<long>& numbers)
{
    // Written aside and renamed into place: the script waits for the name
    // and reads it at once, so it must never see the file half written (a
    // line read before its end fails the script's read, at a load of 30).
    const std::string part = WorkFile(name) + ".part";
    FILE* f = fopen(part.c_str(), "wb");
    if (f == NULL)
        return;
    const char* gap = "";
    for (long n : numbers)
    {
        fprintf(f, "%s%ld", gap, n);
        gap = " ";
    }
    fputc('\n', f);
    fclose(f);
    MoveFileExA(part.c_str(), WorkFile(name).c_str(), MOVEFILE_REPLACE_EXISTING);
}
inline void WriteNumbers(const char* name, std::initializer_list<long> numbers)
{
    WriteNumbers(name, std::vector<long>(numbers));
}

// The window's centre on the screen.
inline POINT ScreenCentre(HWND wnd)
{
    RECT r = {};
    GetWindowRect(wnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The windows' centres on the screen, x and y each, as one line for the script.
inline void WriteCentres(const char* name, const std::vector<HWND>& windows)
{
    std::vector<long> numbers;
    for (HWND w : windows)
    {
        const POINT c = ScreenCentre(w);
        numbers.push_back(c.x);
        numbers.push_back(c.y);
    }
    WriteNumbers(name, numbers);
}

inline int Fail(const char* what)
{
    std::printf("probe: %s\n", what);
    return 1;
}

inline int StopAndFail(StartedVextrum& run, const char* what)
{
    StopVextrum(run);
    return Fail(what);
}

// A shown window of the class in the process, or NULL when none came.
inline HWND WaitForShownWindow(DWORD pid, const char* cls, DWORD waitMs = kStateWaitMs)
{
    HWND wnd = NULL;
    if (!WaitUntil(("a shown window of class " + std::string(cls)).c_str(),
                   [&] { return (wnd = FindWindowOf(pid, cls, NULL, NULL, true)) != NULL; }, waitMs))
        TellWhatProcessShows(pid);
    return wnd;
}

// A shown dialog of the process with the caption, or NULL when none came.
inline HWND WaitForDialog(DWORD pid, const char* title, DWORD ms = kStateWaitMs)
{
    HWND found = NULL;
    if (!WaitUntil(("the dialog " + std::string(title)).c_str(),
                   [&] { return (found = FindWindowOf(pid, "#32770", title, NULL, true)) != NULL; }, ms))
        TellWhatProcessShows(pid);
    return found;
}

// Posts the board a command that runs its dialog modally on the board's
// thread and waits for a dialog of the program to show.
inline HWND PostCommandForDialog(const StartedVextrum& run, HWND board, WORD command)
{
    PostMessageA(board, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    return WaitForShownWindow(run.pi.dwProcessId, "#32770");
}

// Presses the dialog's OK and waits for the dialog to close.
inline void PressOkAndWaitClosed(HWND dialog)
{
    SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    WaitUntil("the dialog to close after OK", [dialog] { return !IsWindow(dialog); });
}

inline std::string MadeFolder(const std::string& path)
{
    CreateDirectoryA(path.c_str(), NULL);
    return path;
}

// The probe's own per-user profile in the work folder, in place while it
// lives. Start() runs the program once so that the profile exists, and the
// probe then writes the settings its run needs into `settings`.
struct ProbeProfile
{
    const std::string roaming = MadeFolder(WorkFile("Roaming"));
    ProfileRedirect redirect{roaming};
    const std::string data = roaming + "\\Korvanet\\Vextrum\\";
    const std::string settings = data + "VextrumPro.def";

    // `board` is the [Mode] Transboard value the next start begins on ("0":
    // the whiteboard).
    bool Start(const char* board = "0")
    {
        StartedVextrum first;
        if (!StartVextrum(first, gWork))
            return false;
        StopVextrum(first);
        WritePrivateProfileStringA("Mode", "Transboard", board, settings.c_str());
        return true;
    }
};

// The profile's tool bar file with the same buttons (lines of the file, each
// ending in CR LF) on both boards.
inline bool WriteToolbarButtons(const ProbeProfile& profile, const char* buttons)
{
    ProductFileSet files;
    FillProductFileSet(files);
    FILE* f = fopen((profile.data + static_cast<const char*>(files.ToolbarFile)).c_str(), "wb");
    if (f == NULL)
        return false;
    fprintf(f, "TransBoard for Toolbar\r\n%sWhiteBoard for Toolbar\r\n%s", buttons, buttons);
    fclose(f);
    return true;
}

// Reads page 1 from the work files of the profile's program (a page turn
// writes the page it leaves) with the program's own page reader; pages are
// read onto a board of the size they were drawn on.
inline bool ReadPageOne(CPageDataManager& reader, const ProbeProfile& profile, const RECT& board)
{
    gnBoardWidth = board.right - board.left;
    gnBoardHeight = board.bottom - board.top;
    gstrWorkFolder = (profile.data + "temp\\").c_str();
    return reader.LoadSelectionPage(1, "", nullptr, 0, 0, 0);
}

// The figures page 1 holds, as the reader read them.
inline std::vector<const CCanvasFigure*> PageOneFigures(CPageDataManager& reader)
{
    std::vector<const CCanvasFigure*> figures;
    for (int n = 0; n < reader.m_pFigures->GetCount(1); ++n)
    {
        const CCanvasFigure* f = reader.m_pFigures->GetFigure(1, n);
        if (f != nullptr && f->HoldsRecord() && f->m_bExists)
            figures.push_back(f);
    }
    return figures;
}

// Turns the page forth, which writes page 1 to its work file, and back for
// the script's shot ("turned", then "shot" waited for), reads page 1 into
// reader and ends the program; 0, or the probe's failure.
inline int TurnAndReadPageOne(StartedVextrum& run, HWND board, CPageDataManager& reader, const ProbeProfile& profile,
                              const RECT& rect)
{
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_NEXT_PAGE, 0), 0);
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_PREVIOUS_PAGE, 0), 0);
    Touch("turned");
    WaitForFile("shot");
    const bool loaded = ReadPageOne(reader, profile, rect);
    StopVextrum(run);
    return loaded ? 0 : Fail("page 1 could not be read");
}

// Starts Vextrum.exe again (on the profile made) and finds its board; 0 when
// the board is shown, else the probe's failure (the program ended).
inline int StartOnBoard(StartedVextrum& run, HWND& board)
{
    board = NULL;
    if (!StartVextrum(run, gWork))
        return Fail("Vextrum.exe did not start again");
    board = WaitForShownWindow(run.pi.dwProcessId, "VextrumAnnClass");
    if (board == NULL)
        return StopAndFail(run, "no board shown");
    return 0;
}

// Makes the probe's profile (on the whiteboard), with the tool bar buttons
// when given (see WriteToolbarButtons), starts Vextrum.exe on it and finds its
// board; 0 when the board is shown, else the probe's failure.
inline int StartOnNewProfile(ProbeProfile& profile, StartedVextrum& run, HWND& board,
                             const char* toolbarButtons = nullptr)
{
    if (!profile.Start())
        return Fail("Vextrum.exe did not start");
    if (toolbarButtons != nullptr)
        WriteToolbarButtons(profile, toolbarButtons);
    return StartOnBoard(run, board);
}

// The board's rectangle on the screen, its left and top also written to
// "ready" for the script.
inline RECT ReportBoard(HWND board)
{
    RECT rect;
    GetWindowRect(board, &rect);
    WriteNumbers("ready", {rect.left, rect.top});
    return rect;
}

// main(): the work folder from the command line, then the probe's run.
inline int RunProbe(int argc, char** argv, const char* exeName, int (*run)())
{
    if (argc < 2)
        return Fail((std::string("usage: ") + exeName + " <work folder>").c_str());
    gWork = argv[1];
    return run();
}
