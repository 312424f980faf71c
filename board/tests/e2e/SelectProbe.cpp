// Drives Vextrum.exe for select_drag.sh: starts it on the whiteboard with the
// pen, tells the script where the board lies, chooses the select tool once a
// stroke is drawn, takes the move back with the undo command once the stroke
// was dragged, and after a page turn and back reads the page file the turn
// wrote with the program's own page reader.
//   SelectProbe.exe <work folder>
// Files in the work folder: "ready" (the board's left and top on the
// screen), "drawn", "select-ready", "moved", "undone", "shot" (between the
// script and the probe), "strokes.txt" (each stroke's box read back).
#include "BoardMessages.h"
#include "ProbeSupport.h"

#include <algorithm>
#include <cstdio>

namespace {

int Run()
{
    ProbeProfile profile;
    if (!profile.Start())
        return Fail("Vextrum.exe did not start");
    WritePrivateProfileStringA("Select", "SelectMode", "2", profile.settings.c_str());

    StartedVextrum run;
    HWND board;
    if (int failed = StartOnBoard(run, board))
        return failed;
    const RECT rect = ReportBoard(board);

    if (!WaitForFile("drawn"))
        return StopAndFail(run, "the stroke was not drawn");
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_SELECT, 0), 0);
    Touch("select-ready");
    if (!WaitForFile("moved"))
        return StopAndFail(run, "the drag did not come");
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_UNDO, 0), 0);
    Touch("undone");
    WaitForFile("shot");
    // The turn writes page 1 to its work file.
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_NEXT_PAGE, 0), 0);

    CPageDataManager reader;
    const bool loaded = ReadPageOne(reader, profile, rect);
    StopVextrum(run);
    if (!loaded)
        return Fail("page 1 could not be read");
    FILE* out = fopen(WorkFile("strokes.txt").c_str(), "wb");
    for (int n = 0; n < reader.m_pInk->GetCount(1); ++n)
    {
        // Stored points with the stroke's offset and scale; at 100 % they
        // come back as board pixels.
        const CInkStroke* s = reader.m_pInk->GetStroke(1, n);
        if (s == nullptr || s->GetPointCount() == 0)
            continue;
        RECT box = {100000, 100000, -100000, -100000};
        for (int i = 0; i < s->GetPointCount(); ++i)
        {
            const int x = s->ScaleCoordInt(s->GetPoints()[i].x, 0), y = s->ScaleCoordInt(s->GetPoints()[i].y, 1);
            box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
                       std::max<LONG>(box.bottom, y)};
        }
        fprintf(out, "stroke %ld %ld %ld %ld\n", box.left, box.top, box.right, box.bottom);
    }
    fclose(out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "SelectProbe.exe", Run);
}
