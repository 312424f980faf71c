// Drives Vextrum.exe for figure_kinds.sh: starts it on the whiteboard with
// remembered colours and widths of two figure kinds, chooses the first kind
// by command 346 and tells the script where the board lies, chooses the
// second once the first is dragged, turns the page forth and back once the
// second is dragged, and reads the page file the turn wrote with the
// program's own page reader.
//   FigureKindsProbe.exe <work folder>
// Files in the work folder: "ready" (the board's left and top on the screen),
// "dragged", "second-ready", "dragged-second", "turned", "shot" (between the
// script and the probe), "objects.txt" (what the page holds).
#include "BoardMessages.h"
#include "FigureRecord.h"
#include "ProbeSupport.h"

#include <cstdio>
#include <string>

namespace {

int Run()
{
    ProbeProfile profile;
    if (!profile.Start())
        return Fail("Vextrum.exe did not start");
    // The double arrow and the filled rectangle each remember their own.
    WritePrivateProfileStringA("Figure", "ArrowTwoColor", "255", profile.settings.c_str());
    WritePrivateProfileStringA("Figure", "ArrowTwoSize", "5", profile.settings.c_str());
    WritePrivateProfileStringA("Figure", "RectangleFillColor", "16711680", profile.settings.c_str());
    WritePrivateProfileStringA("Figure", "RectangleFillSize", "4", profile.settings.c_str());

    StartedVextrum run;
    HWND board;
    if (int failed = StartOnBoard(run, board))
        return failed;
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_FIGURE, 0x2AFF), 0);
    const RECT rect = ReportBoard(board);
    if (!WaitForFile("dragged"))
        return StopAndFail(run, "the first drag did not come");
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_FIGURE, 0x26FF), 0);
    Touch("second-ready");
    if (!WaitForFile("dragged-second"))
        return StopAndFail(run, "the second drag did not come");

    CPageDataManager reader;
    if (int failed = TurnAndReadPageOne(run, board, reader, profile, rect))
        return failed;
    FILE* out = fopen(WorkFile("objects.txt").c_str(), "wb");
    for (int n = 0; n < reader.m_pFigures->GetCount(1); ++n)
    {
        const CCanvasFigure* f = reader.m_pFigures->GetFigure(1, n);
        if (f == nullptr || !f->HoldsRecord() || !f->m_bExists)
            continue;
        const PageRecord& r = f->GetRecord();
        if (f->GetTag() == 0x38FF)
            fprintf(out, "figure 38ff colour %06x width %d fill %06x %d\n", r.GetU32(FIG_COLOUR),
                    r.GetS16(FIG_RECT_WIDTH), r.GetU32(FIG_RECT2_FILL), r.GetU8(FIG_PATH_FILL_ONLY));
        else
            fprintf(out, "figure %04x colour %06x width %d\n", f->GetTag(), r.GetU32(FIG_COLOUR),
                    r.GetS16(FIG_LINE_WIDTH));
    }
    fclose(out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "FigureKindsProbe.exe", Run);
}
