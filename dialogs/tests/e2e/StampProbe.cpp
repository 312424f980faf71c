// Drives Vextrum.exe for stamp_tool.sh: starts it on the whiteboard, runs the
// stamp command, checks that its dialog lists the factory stamp list, picks
// "ほめる" / "ことば" / "よくできました" there and confirms, lets the script
// fix the floating stamp with a click, turns the page forth and back and
// reads the page file the turn wrote with the program's own page reader.
//   StampProbe.exe <work folder>
// Files in the work folder: "ready" (the board's left and top on the
// screen), "floating", "clicked", "turned", "shot" (between the script and
// the probe), "lists.txt" (what the dialog listed), "objects.txt" (the text
// stamps the page holds).
#include "BoardMessages.h"
#include "ProbeSupport.h"
#include "StampDialogIds.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kMajor[] = "ほめる";
const char kMinor[] = "ことば";
const char kStamp[] = "よくできました";

// The row of the list that shows the text, -1 when none.
int RowOf(HWND dialog, int listId, const char* text)
{
    return static_cast<int>(
        SendDlgItemMessageA(dialog, listId, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
}

bool Choose(HWND dialog, int listId, const char* text)
{
    const int row = RowOf(dialog, listId, text);
    if (row < 0)
        return false;
    HWND list = GetDlgItem(dialog, listId);
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    return true;
}

int Run()
{
    ProbeProfile profile;
    if (!profile.Start())
        return Fail("Vextrum.exe did not start");
    const char* s = profile.settings.c_str();
    WritePrivateProfileStringA("Stamp", "Color", "255", s);

    StartedVextrum run;
    HWND board;
    if (int failed = StartOnBoard(run, board))
        return failed;
    const RECT rect = ReportBoard(board);

    HWND dialog = PostCommandForDialog(run, board, ID_FN_STAMP);
    if (dialog == NULL)
        return StopAndFail(run, "the stamp dialog did not show");
    FILE* lists = fopen(WorkFile("lists.txt").c_str(), "wb");
    const int majors = static_cast<int>(SendDlgItemMessageA(dialog, IDC_STAMP_MAJORS, LB_GETCOUNT, 0, 0));
    const int items = static_cast<int>(SendDlgItemMessageA(dialog, IDC_STAMP_ITEMS, LB_GETCOUNT, 0, 0));
    fprintf(lists, "majors %d stamps %d\n", majors, items);
    fclose(lists);
    if (!Choose(dialog, IDC_STAMP_MAJORS, kMajor) || !Choose(dialog, IDC_STAMP_MINORS, kMinor) ||
        !Choose(dialog, IDC_STAMP_ITEMS, kStamp))
        return StopAndFail(run, "the factory stamp list is not in the dialog");
    char typed[128] = "";
    GetDlgItemTextA(dialog, IDC_STAMP_TEXT, typed, sizeof typed);
    if (std::strcmp(typed, kStamp) != 0)
        return StopAndFail(run, "the chosen stamp is not the stamp text");
    PressOkAndWaitClosed(dialog);
    Touch("floating");
    if (!WaitForFile("clicked"))
        return StopAndFail(run, "the click did not come");

    CPageDataManager reader;
    if (int failed = TurnAndReadPageOne(run, board, reader, profile, rect))
        return failed;
    FILE* out = fopen(WorkFile("objects.txt").c_str(), "wb");
    for (const CCanvasFigure* f : PageOneFigures(reader))
    {
        const char* text = f->LockText();
        fprintf(out, "stamp %04x %d %d %d %d %s\n", f->GetTag(), f->m_nBounds[0], f->m_nBounds[1], f->m_nBounds[2],
                f->m_nBounds[3], text != nullptr && std::strcmp(text, kStamp) == 0 ? "chosen" : "other");
        f->UnlockText();
    }
    fclose(out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "StampProbe.exe", Run);
}
