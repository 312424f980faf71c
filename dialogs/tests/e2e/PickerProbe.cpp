// Drives Vextrum.exe for picture_pickers.sh: starts it on the whiteboard and
// opens the three picture pickers through their functions ("LoadImageThumb",
// "LoadBackground", "StampFileSet", asked for as an outside program asks);
// for each it waits until the factory
// pictures are listed and tells the script where to click (screen points of
// a thumbnail and of OK), then waits for the dialog to close. Afterwards it
// turns the page and reads page 1 with the program's own page reader.
//   PickerProbe.exe <work folder>
// Files in the work folder: "<step>.txt" (the thumbnail's x y and OK's x y)
// for the steps "thumb", "background" and "stamp", "<step>-done" (the
// script clicked), "ready" (the board's left and top, once the stamp file
// tool is set), "tapped", "turned", "shot", "objects.txt" (each picture of
// page 1: background or picture, and its rectangle), "settings.txt".
#include "AutomationRecord.h"
#include "BoardMessages.h"
#include "PicturePickerDriver.h"
#include "ProbeSupport.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

HWND WaitForPicker(DWORD pid, const char* caption)
{
    HWND found = NULL;
    WaitUntil("the picker", [&] {
        HWND dialog = FindWindowOf(pid, "#32770", caption, NULL, true);
        if (dialog != NULL && GetDlgItem(dialog, PICKER_GRID_FRAME) != NULL)
            found = dialog;
        return found != NULL;
    });
    return found;
}

POINT ScreenPoint(HWND dialog, POINT client)
{
    ClientToScreen(dialog, &client);
    return client;
}

// Runs a function keyword as an outside program asks for it (code 6000 of
// the message interface, which answers before the function runs).
void RunFunction(HWND main, const char* keyword)
{
    AutomationRecord record = {};
    std::strncpy(record.text, keyword, sizeof record.text - 1);
    COPYDATASTRUCT copy = {6000, sizeof record, &record};
    SendMessageA(main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
}

// Opens a picker by its function, hands the script the points to click and
// waits until the picker has closed; "" or what went wrong.
std::string PickThroughScript(HWND main, DWORD pid, const char* function, const char* caption, const char* step,
                              int columns, int rows, int cell)
{
    RunFunction(main, function);
    HWND dialog = WaitForPicker(pid, caption);
    if (dialog == NULL)
        return std::string(step) + ": the picker did not open";
    if (!WaitPickerListed(dialog, kStateWaitMs))
        return std::string(step) + ": the factory pictures were not listed";
    Sleep(500); // the first page is drawn cell by cell
    const POINT thumb = ScreenPoint(dialog, PickerCellCentre(dialog, columns, rows, cell));
    const POINT ok = ScreenCentre(GetDlgItem(dialog, IDOK));
    WriteNumbers((std::string(step) + ".txt").c_str(), {thumb.x, thumb.y, ok.x, ok.y});
    if (!WaitForFile(std::string(step) + "-done"))
        return std::string(step) + ": the script did not click";
    WaitUntil("the dialog to close", [&] { return !IsWindow(dialog); });
    if (IsWindow(dialog))
        return std::string(step) + ": the picker did not close on OK";
    return "";
}

int Run()
{
    ProbeProfile profile;
    StartedVextrum run;
    HWND board;
    if (int failed = StartOnNewProfile(profile, run, board))
        return failed;
    const DWORD pid = run.pi.dwProcessId;

    // A picture onto the page: the first factory picture of the 4 x 4 grid.
    std::string failure = PickThroughScript(run.main, pid, "LoadImageThumb", "ファイルを開く", "thumb", 4, 4, 0);
    // The whiteboard's background: the chalkboard ("黒板.png"), third of the
    // factory backgrounds listed in name order ("方眼", "罫線", "黒板") in 2 x 2.
    if (failure.empty())
        failure = PickThroughScript(run.main, pid, "LoadBackground", "ファイルを開く", "background", 2, 2, 2);
    // A picture stamp: the crown ("王冠.png"), sixth of the factory stamps of the
    // folder in name order in the browser's 2 x 4.
    if (failure.empty())
        failure = PickThroughScript(run.main, pid, "StampFileSet", "絵スタンプの設定", "stamp", 2, 4, 5);
    if (!failure.empty())
        return StopAndFail(run, failure.c_str());

    char stampFile[MAX_PATH] = "";
    GetPrivateProfileStringA("Stamp", "FileName", "", stampFile, MAX_PATH, profile.settings.c_str());
    FILE* settings = fopen(WorkFile("settings.txt").c_str(), "wb");
    fprintf(settings, "stamp %s\n", stampFile);
    fclose(settings);

    const RECT rect = ReportBoard(board);
    if (!WaitForFile("tapped"))
        return StopAndFail(run, "the tap did not come");
    CPageDataManager reader;
    if (int failed = TurnAndReadPageOne(run, board, reader, profile, rect))
        return failed;
    FILE* out = fopen(WorkFile("objects.txt").c_str(), "wb");
    for (int n = 0; n < reader.m_pImages->GetCount(1); ++n)
    {
        const CCanvasImage* image = reader.m_pImages->GetImage(1, n);
        if (image == nullptr || image->IsAbsent())
            continue;
        const RECT& r = image->m_rcRect;
        fprintf(out, "%s %ld %ld %ld %ld\n", image->IsBackground() ? "background" : "picture", r.left, r.top, r.right,
                r.bottom);
    }
    fclose(out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "PickerProbe.exe", Run);
}
