// Drives Vextrum.exe for shape_picker.sh: starts it on the whiteboard, runs
// the shape-setting function, which opens the shape picker, chooses the star
// with a solid fill there, tells the script where the board lies once the
// picker has closed, and after the script's drag turns the page forth and back
// and reads page 1 with the program's own page reader.
//   ShapeProbe.exe <work folder>
// Files in the work folder: "ready" (the board's left and top), "dragged",
// "turned", "shot" (between the script and the probe), "objects.txt" (what
// the page holds: each figure's kind, fill pattern and whether its path words
// are the star's outline).
#include "BoardMessages.h"
#include "FigureRecord.h"
#include "PathRecorder.h"
#include "ProbeSupport.h"
#include "ShapeCatalog.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kStarRadio = 1083;
const int kStarShapeId = 112;
const int kPatternCombo = 1003;

// The picker among the program's dialogs: the one with the kind radios.
// A shorter look than the usual wait expects none to come, and is quiet.
HWND WaitForPicker(DWORD pid, DWORD ms = kStateWaitMs)
{
    HWND found = NULL;
    WaitUntil(
        ms < kStateWaitMs ? NULL : "the shape picker",
        [&] {
            HWND dialog = FindWindowOf(pid, "#32770", "図形の設定", NULL, true);
            if (dialog != NULL && GetDlgItem(dialog, kStarRadio) != NULL)
                found = dialog;
            return found != NULL;
        },
        ms);
    return found;
}

std::vector<int16_t> StarWords()
{
    GetFigurePathRecorder().Free();
    SetOutlineTargetPreview(0);
    FindShapeByIndex(kStarShapeId)->buildOutline();
    const CPathRecorder& r = GetFigurePathRecorder();
    return std::vector<int16_t>(r.GetWords(), r.GetWords() + r.GetWordCount());
}

int Run()
{
    ProbeProfile profile;
    if (!profile.Start())
        return Fail("Vextrum.exe did not start");
    // The first preset holds the rectangle: the function then edits it at
    // once (an empty preset would first be edited through the figure command).
    WritePrivateProfileStringA("ShapeType", "Shape1", "14591", profile.settings.c_str());
    WritePrivateProfileStringA("ShapeID", "Shape1", "100", profile.settings.c_str());
    WritePrivateProfileStringA("ShapeBold", "Shape1", "2", profile.settings.c_str());
    StartedVextrum run;
    HWND board;
    if (int failed = StartOnBoard(run, board))
        return failed;

    PostMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_SHAPE_SETTING, 0), 0);
    HWND picker = WaitForPicker(run.pi.dwProcessId);
    if (picker == NULL)
        return StopAndFail(run, "the shape picker did not open");
    if (IsDlgButtonChecked(picker, 3004) != BST_CHECKED)
        return StopAndFail(run, "the picker does not show the preset's rectangle");
    SendMessageA(GetDlgItem(picker, kStarRadio), BM_CLICK, 0, 0);
    SendDlgItemMessageA(picker, kPatternCombo, CB_SETCURSEL, 1, 0);
    SendMessageA(picker, WM_COMMAND, MAKEWPARAM(kPatternCombo, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(picker, kPatternCombo)));
    SendMessageA(picker, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(picker, IDOK)));
    WaitUntil("the picker to close", [&] { return !IsWindow(picker); });
    if (IsWindow(picker))
        return StopAndFail(run, "the shape picker did not close");
    // A second picker would mean the function asked twice.
    Sleep(300);
    if (WaitForPicker(run.pi.dwProcessId, 200) != NULL)
        return StopAndFail(run, "another shape picker opened");

    const RECT rect = ReportBoard(board);
    if (!WaitForFile("dragged"))
        return StopAndFail(run, "the drag did not come");
    CPageDataManager reader;
    if (int failed = TurnAndReadPageOne(run, board, reader, profile, rect))
        return failed;

    const std::vector<int16_t> star = StarWords();
    FILE* out = fopen(WorkFile("objects.txt").c_str(), "wb");
    for (const CCanvasFigure* f : PageOneFigures(reader))
    {
        const CPathWordBlock& block = f->GetPathWords();
        std::vector<int16_t> words;
        if (block.GetCount() > 0)
        {
            const int16_t* w = block.Lock();
            words.assign(w, w + block.GetCount());
            block.Unlock();
        }
        fprintf(out, "figure %04x pattern %d %s\n", f->GetTag(), f->GetRecord().GetS16(FIG_PATH_FILL_STYLE),
                words == star ? "star" : "other");
    }
    fclose(out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "ShapeProbe.exe", Run);
}
