// Drives Vextrum.exe for figure_stamp.sh: starts it on the whiteboard with the
// figure tool on rectangles and a stamp file of its own, tells the script
// where the board lies, chooses the stamp-file tool once the figure is
// dragged, turns the page forth and back once the stamp is clicked, and reads
// the page file the turn wrote with the program's own page reader.
//   FigureProbe.exe <work folder>
// Files in the work folder: "ready" (the board's left and top on the screen),
// "dragged", "stamp-ready", "clicked", "turned", "shot" (between the script
// and the probe), "objects.txt" (what the page holds).
#include "BoardMessages.h"
#include "ProbeSupport.h"

#include <cstdio>
#include <string>

namespace {

// A 24-bit BMP of a blue square.
void WriteStampPicture(const std::string& path, int size)
{
    const int stride = (size * 3 + 3) & ~3;
    std::string bytes(54 + stride * size, '\0');
    auto put32 = [&](size_t at, uint32_t v) { memcpy(&bytes[at], &v, 4); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<uint32_t>(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, size);
    put32(22, size);
    bytes[26] = 1;
    bytes[28] = 24;
    // A white rim: the stamp's top-left colour is drawn transparent.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const bool rim = x < 4 || y < 4 || x >= size - 4 || y >= size - 4;
            for (int c = 0; c < 3; ++c)
                bytes[54 + y * stride + x * 3 + c] = static_cast<char>(rim || c == 0 ? 0xFF : 0);
        }
    FILE* f = fopen(path.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

int Run()
{
    ProbeProfile profile;
    if (!profile.Start())
        return Fail("Vextrum.exe did not start");
    const std::string stamp = WorkFile("stamp.bmp");
    WriteStampPicture(stamp, 40);
    WritePrivateProfileStringA("Figure", "Type", "1791", profile.settings.c_str());
    WritePrivateProfileStringA("Figure", "Color", "255", profile.settings.c_str());
    WritePrivateProfileStringA("Figure", "Size", "3", profile.settings.c_str());
    WritePrivateProfileStringA("Stamp", "FileName", stamp.c_str(), profile.settings.c_str());

    StartedVextrum run;
    HWND board;
    if (int failed = StartOnBoard(run, board))
        return failed;
    // The plain figure tool: the rectangle of [Figure] Type with its colour and size.
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_FIGURE, 0), 0);
    const RECT rect = ReportBoard(board);

    if (!WaitForFile("dragged"))
        return StopAndFail(run, "the drag did not come");
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_STAMP_FILE, 0), 0);
    Touch("stamp-ready");
    if (!WaitForFile("clicked"))
        return StopAndFail(run, "the click did not come");
    CPageDataManager reader;
    if (int failed = TurnAndReadPageOne(run, board, reader, profile, rect))
        return failed;
    FILE* out = fopen(WorkFile("objects.txt").c_str(), "wb");
    for (const CCanvasFigure* f : PageOneFigures(reader))
        fprintf(out, "figure %04x %d %d %d %d\n", f->GetTag(), f->m_nBounds[0], f->m_nBounds[1], f->m_nBounds[2],
                f->m_nBounds[3]);
    for (int n = 0; n < reader.m_pImages->GetCount(1); ++n)
    {
        const CCanvasImage* p = reader.m_pImages->GetImage(1, n);
        if (p != nullptr && !p->IsAbsent())
            fprintf(out, "picture %ld %ld %ld %ld\n", p->m_rcRect.left, p->m_rcRect.top, p->m_rcRect.right,
                    p->m_rcRect.bottom);
    }
    fclose(out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "FigureProbe.exe", Run);
}
