// Drives Vextrum.exe for measure_line.sh: starts it on the whiteboard with a
// tool bar that holds the "Measure" button and tells the script where the
// button is; once clicked, checks that the measuring dialog came up beside the
// tool bar and tells the script where to draw; once the base dimension and a
// line are dragged, looks for the line's length label on the screen and reads
// the page file a page turn writes.
//   MeasureProbe.exe <work folder>
// Files in the work folder: "ready" (board left and top), "button" (the
// button's centre on the screen), "clicked", "open" (probe), "drawn",
// "turned", "shot", "objects.txt" (what page 1 holds).
#include "FigureRecord.h"
#include "ProbeSupport.h"
#include "ScreenPixels.h"

#include <cstdio>
#include <string>

namespace {

const char kToolbarClass[] = "VextrumToolbarClass";
const int kFirstToolButton = 7300;

int Run()
{
    ProbeProfile profile;
    StartedVextrum run;
    HWND board;
    // A tool bar of the one button on both boards.
    if (int failed = StartOnNewProfile(profile, run, board, "Measure             ,N,34,計測,,T\r\n"))
        return failed;
    const DWORD pid = run.pi.dwProcessId;
    HWND toolbar = WaitForShownWindow(pid, kToolbarClass);
    HWND button = NULL;
    for (int i = 0; toolbar != NULL && button == NULL && i < 4; ++i)
    {
        HWND b = GetDlgItem(toolbar, kFirstToolButton + i);
        if (b != NULL && IsWindowVisible(b))
            button = b;
    }
    if (button == NULL)
        return StopAndFail(run, "no Measure button on the tool bar");
    const RECT rect = ReportBoard(board);
    WriteCentres("button", {button});
    if (!WaitForFile("clicked"))
        return StopAndFail(run, "the button was not clicked");

    HWND dialog = WaitForDialog(pid, "計測");
    if (dialog == NULL)
        return StopAndFail(run, "no measuring dialog");
    RECT bar, own;
    GetWindowRect(toolbar, &bar);
    GetWindowRect(dialog, &own);
    std::printf("tool bar %ld %ld %ld %ld, dialog %ld %ld %ld %ld\n", bar.left, bar.top, bar.right, bar.bottom,
                own.left, own.top, own.right, own.bottom);
    const bool beside = own.right == bar.left || own.left == bar.right;
    const bool alongside = own.bottom == bar.bottom || own.top == 0 || own.bottom == rect.bottom;
    if (!beside || !alongside || (GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0)
        return StopAndFail(run, "the measuring dialog is not beside the tool bar");
    // Where to draw: clear of the tool bar and the dialog.
    const long x0 = own.left > (rect.left + rect.right) / 2 ? 60 : (rect.right - rect.left) / 2 + 40;
    WriteNumbers("open", {x0});
    if (!WaitForFile("drawn"))
        return StopAndFail(run, "the lines were not drawn");

    // The line from (x0, 400) to (x0 + 150, 400) in a base of 300 pixels for
    // 10.0 cm reads 5.00cm, in the label's blue, above its start.
    const RECT above = {rect.left + x0, rect.top + 400 - 60, rect.left + x0 + 160, rect.top + 400 - 2};
    const RECT below = {rect.left + x0, rect.top + 404, rect.left + x0 + 160, rect.top + 460};
    // The label is drawn a moment after the line's end.
    WaitUntil("the measure's label", [&] { return CountScreenColour(above, RGB(0, 0, 255)) >= 20; });
    const int labelPixels = CountScreenColour(above, RGB(0, 0, 255));
    const int belowPixels = CountScreenColour(below, RGB(0, 0, 255));
    std::printf("label pixels %d above, %d below\n", labelPixels, belowPixels);

    CPageDataManager reader;
    if (int failed = TurnAndReadPageOne(run, board, reader, profile, rect))
        return failed;
    FILE* out = fopen(WorkFile("objects.txt").c_str(), "wb");
    for (const CCanvasFigure* f : PageOneFigures(reader))
    {
        const PageRecord& r = f->GetRecord();
        fprintf(out, "figure %04x role %d length %d\n", f->GetTag(), r.GetS16(FIG_LINE_MEASURE_ROLE),
                r.GetS16(FIG_LINE_X2) - r.GetS16(FIG_LINE_X1));
    }
    fclose(out);
    if (labelPixels < 20 || belowPixels != 0)
        return Fail("the measured line carries no length label above it");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "MeasureProbe.exe", Run);
}
