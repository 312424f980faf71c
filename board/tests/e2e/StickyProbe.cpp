// Drives Vextrum.exe for sticky_note.sh: starts it on the whiteboard with a
// red first pen and yellow text boxes, tells the script where the board lies,
// chooses the sticky-note tool for the script's click that places a note,
// ends the note's ink edit once the script wrote on it, turns the page forth
// and back for the script's screenshot and reads the page file the turn wrote
// with the program's own page reader.
//   StickyProbe.exe <work folder>
// Files in the work folder: "ready" (the board's left and top on the screen),
// "tool", "placed", "written", "committed", "turned", "shot" (between the
// script and the probe), "objects.txt" (the note and its ink read back).
#include "BoardMessages.h"
#include "FigureRecord.h"
#include "InkStroke.h"
#include "ProbeSupport.h"

#include <cstdio>

namespace {

int Run()
{
    ProbeProfile profile;
    if (!profile.Start())
        return Fail("Vextrum.exe did not start");
    const char* s = profile.settings.c_str();
    WritePrivateProfileStringA("Pen", "Pen1", "0", s);
    WritePrivateProfileStringA("Size", "Pen1", "3", s);
    WritePrivateProfileStringA("Color", "Pen1", "255", s);
    // RGB(255, 240, 128): the note's colour.
    WritePrivateProfileStringA("Text", "BackColor", "8450303", s);
    WritePrivateProfileStringA("Text", "FrameSize", "0", s);

    StartedVextrum run;
    HWND board;
    if (int failed = StartOnBoard(run, board))
        return failed;
    const RECT rect = ReportBoard(board);

    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_FUSEN, 0), 0);
    Touch("tool");
    if (!WaitForFile("written"))
        return StopAndFail(run, "the note was not written on");
    // The sticky-note command again ends the edit.
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_FUSEN, 0), 0);
    Touch("committed");
    if (!WaitForFile("committed-shot"))
        return StopAndFail(run, "the screenshot was not taken");

    CPageDataManager reader;
    if (int failed = TurnAndReadPageOne(run, board, reader, profile, rect))
        return failed;
    FILE* out = fopen(WorkFile("objects.txt").c_str(), "wb");
    for (const CCanvasFigure* f : PageOneFigures(reader))
    {
        const CCanvasFigure* note = f;
        fprintf(out, "note %04x %d %d %d %d %d\n", note->GetTag(), note->m_nBounds[0], note->m_nBounds[1],
                note->m_nBounds[2], note->m_nBounds[3], const_cast<CCanvasFigure*>(note)->QueryStickyNote(2));
    }
    for (int n = 0; n < reader.m_pInk->GetCount(1); ++n)
    {
        const CInkStroke* ink = reader.m_pInk->GetStroke(1, n);
        if (ink == nullptr || ink->GetPointCount() == 0)
            continue;
        int l = 32767, t = 32767, r = -32768, b = -32768;
        for (int i = 0; i < ink->GetPointCount(); ++i)
        {
            const int x = ink->ScaleCoordInt(ink->GetPoints()[i].x, 0);
            const int y = ink->ScaleCoordInt(ink->GetPoints()[i].y, 1);
            l = x < l ? x : l;
            t = y < t ? y : t;
            r = x > r ? x : r;
            b = y > b ? y : b;
        }
        fprintf(out, "ink %d %d %d %d %d\n", ink->GetStickyId(), l, t, r, b);
    }
    fclose(out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "StickyProbe.exe", Run);
}
