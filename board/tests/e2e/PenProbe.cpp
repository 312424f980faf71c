// Drives Vextrum.exe for the pen test of pen_stroke.sh: starts it with a
// profile of its own on the whiteboard, tells the script where the board lies,
// waits while the script drags the mouse over it, has the board turn the page
// (which writes the page it leaves) and reads that page file with the
// program's own page reader.
//   PenProbe.exe <work folder>
// Files in the work folder: "ready" (the board's left and top on the screen),
// "dragged" (from the script), "points.txt" (the stroke read back).
#include "BoardMessages.h"
#include "InkStroke.h"
#include "ProbeSupport.h"
#include "SystemFolderCopy.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// "tablet": the stroke comes from our tablet driver with a scripted line
// instead of the mouse.
bool gTablet = false;

int Run()
{
    ProbeProfile profile;
    // A first run makes the profile; the second starts on the whiteboard.
    if (!profile.Start())
        return Fail("Vextrum.exe did not start");
    std::string driverCopy;
    // The driver's log line for the lift, the script's last packet.
    std::string lastPacket;
    if (gTablet)
    {
        // WinTab in packet mode, from our driver in the system folder, with
        // a line of falling pressure over the board.
        WritePrivateProfileStringA("Tablet", "InputDeviceType", "1", profile.settings.c_str());
        WritePrivateProfileStringA("Tablet", "Mode", "0", profile.settings.c_str());
        driverCopy = SystemFolderPath("wintab32.dll");
        if (!CopyIntoSystemFolder(TestExeFolder() + "\\wintab32.dll", "wintab32.dll"))
            return Fail("our tablet driver could not be copied into the system folder");
        RECT work;
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        const std::string script = WorkFile("tablet.txt");
        FILE* f = fopen(script.c_str(), "wb");
        fprintf(f, "device 30000 20000 0 1020\n");
        const int path[][4] = {
            {300, 300, 1, 1020}, {340, 310, 1, 765}, {380, 320, 1, 510}, {420, 330, 1, 255}, {460, 340, 0, 0}};
        for (const auto& p : path)
            fprintf(f, "packet 0 1 %d %ld %ld %d\n", p[2], work.left + p[0], work.top + p[1], p[3]);
        fclose(f);
        lastPacket =
            "WTPacketsGet() = " + std::to_string(work.left + path[4][0]) + "," + std::to_string(work.top + path[4][1]);
        SetEnvironmentVariableA("VX_WINTAB_SCRIPT", script.c_str());
        SetEnvironmentVariableA("VX_STANDIN_LOG", WorkFile("standin.log").c_str());
        // Wine's own tablet library gives way to ours for the started program.
        SetString("Software\\Wine\\DllOverrides", "wintab32", "native");
    }

    StartedVextrum run;
    HWND board;
    if (int failed = StartOnBoard(run, board))
        return failed;
    const RECT rect = ReportBoard(board);

    if (gTablet)
    {
        // The board takes each packet as it comes: the lift taken is the
        // stroke ended.
        const auto taken = [&] {
            std::ifstream in(WorkFile("standin.log"), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            return text.str().find(lastPacket) != std::string::npos;
        };
        if (!WaitUntil("the tablet's last packet to be taken", taken))
            return StopAndFail(run, "the tablet's last packet was not taken");
    }
    else if (!WaitForFile("dragged"))
        return StopAndFail(run, "the drag did not come");
    // The page turn writes page 1 to its work file.
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_NEXT_PAGE, 0), 0);

    CPageDataManager reader;
    const bool loaded = ReadPageOne(reader, profile, rect);
    StopVextrum(run);
    if (!driverCopy.empty())
    {
        DeleteFileA(driverCopy.c_str());
        RegDeleteKeyValueA(HKEY_CURRENT_USER, "Software\\Wine\\DllOverrides", "wintab32");
    }
    if (!loaded)
        return Fail("page 1 could not be read");

    FILE* out = fopen(WorkFile("points.txt").c_str(), "wb");
    const int strokes = reader.m_pInk->GetCount(1);
    fprintf(out, "strokes %d\n", strokes);
    for (int n = 0; n < strokes; ++n)
    {
        const CInkStroke* stroke = reader.m_pInk->GetStroke(1, n);
        // Stored points are relative to the stroke's reference offset and
        // scale; at 100 % they come back as board pixels.
        for (int i = 0; stroke != nullptr && i < stroke->GetPointCount(); ++i)
            fprintf(out, "%d %d %d\n", stroke->ScaleCoordInt(stroke->GetPoints()[i].x, 0),
                    stroke->ScaleCoordInt(stroke->GetPoints()[i].y, 1), stroke->GetPoints()[i].pressure);
    }
    fclose(out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    gTablet = argc > 2 && strcmp(argv[2], "tablet") == 0;
    return RunProbe(argc, argv, "PenProbe.exe", Run);
}
