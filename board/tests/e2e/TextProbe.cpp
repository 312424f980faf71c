// Drives Vextrum.exe for text_tool.sh: starts it on the whiteboard with red
// bold [Text] settings, tells the script where the board lies, runs the text
// command and answers its dialog with the text, lets the script fix the
// floating text with a click, runs the touch keyboard's closing steps past
// their end, turns the page forth and back and reads the page file the turn
// wrote with the program's own page reader.
//   TextProbe.exe <work folder>
// Files in the work folder: "ready" (the board's left and top on the screen),
// "floating", "clicked", "turned", "shot" (between the script and the probe),
// "objects.txt" (the text boxes the page holds).
#include "BoardMessages.h"
#include "ProbeSupport.h"
#include "StampDialogIds.h"

#include <cstdio>
#include <string>

namespace {

const char kText[] = "MMMM";

int Run()
{
    ProbeProfile profile;
    if (!profile.Start())
        return Fail("Vextrum.exe did not start");
    const char* s = profile.settings.c_str();
    WritePrivateProfileStringA("Text", "Color", "255", s);
    WritePrivateProfileStringA("Text", "FontHeight", "60", s);
    WritePrivateProfileStringA("Text", "FontWeight", "700", s);
    WritePrivateProfileStringA("Text", "FrameSize", "0", s);

    StartedVextrum run;
    HWND board;
    if (int failed = StartOnBoard(run, board))
        return failed;
    const RECT rect = ReportBoard(board);

    HWND dialog = PostCommandForDialog(run, board, ID_FN_TEXT);
    if (dialog == NULL)
        return StopAndFail(run, "the text dialog did not show");
    SetDlgItemTextA(dialog, IDC_STAMP_TEXT, kText);
    PressOkAndWaitClosed(dialog);
    Touch("floating");
    if (!WaitForFile("clicked"))
        return StopAndFail(run, "the click did not come");

    // Past the touch keyboard's last step: where it does not exist the steps
    // end by themselves and the program goes on.
    for (int i = 0; i < 35; ++i)
        SendMessageA(board, WM_TIMER, TIMER_ANN_TOUCH_KEYBOARD, 0);
    CPageDataManager reader;
    if (int failed = TurnAndReadPageOne(run, board, reader, profile, rect))
        return failed;
    FILE* out = fopen(WorkFile("objects.txt").c_str(), "wb");
    for (const CCanvasFigure* f : PageOneFigures(reader))
    {
        fprintf(out, "text %04x %d %d %d %d %s\n", f->GetTag(), f->m_nBounds[0], f->m_nBounds[1], f->m_nBounds[2],
                f->m_nBounds[3], f->LockText());
        f->UnlockText();
    }
    fclose(out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "TextProbe.exe", Run);
}
