// Writes every icon and cursor of the picture table into a folder (normally
// core/res): pictures/<id>.ico and pictures/<id>.cur, and Pictures.rc with the
// lines that bind them to their resource ids; the program's icon Vextrum.ico
// there gets the tool bar's sizes scaled from its 32 x 32 image. Run by scripts/gen-pictures.sh.
#include "PictureDraw.h"

#include <windows.h>

#include <gdiplus.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool WriteFile(const std::string& path, const void* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

int Generate(const std::string& out)
{
    const std::vector<const PictureSpec*> rows = SortedPictures();
    if (rows.empty())
    {
        std::fprintf(stderr, "the picture table is empty or makes one kind of picture twice for an id\n");
        return 1;
    }
    const std::string dir = out + "/pictures";
    CreateDirectoryA(out.c_str(), nullptr);
    CreateDirectoryA(dir.c_str(), nullptr);
    for (const PictureSpec* s : rows)
        for (bool cursor : {false, true})
        {
            if (!(s->kinds & (cursor ? PictureCursor : PictureIcon)))
                continue;
            const std::string name = PictureFileName(*s, cursor);
            const std::vector<uint8_t> bytes = BuildPictureFile(*s, cursor);
            if (!WriteFile(dir + "/" + name, bytes.data(), bytes.size()))
            {
                std::fprintf(stderr, "cannot write %s\n", name.c_str());
                return 1;
            }
        }
    std::vector<uint8_t> program;
    if (FILE* f = std::fopen((out + "/Vextrum.ico").c_str(), "rb"))
    {
        int ch;
        while ((ch = std::fgetc(f)) != EOF)
            program.push_back(static_cast<uint8_t>(ch));
        std::fclose(f);
    }
    program = BuildProgramIcon(program);
    if (program.empty() || !WriteFile(out + "/Vextrum.ico", program.data(), program.size()))
    {
        std::fprintf(stderr, "Vextrum.ico has no 32 x 32 image to scale\n");
        return 1;
    }
    const std::string rc = BuildPictureScript();
    if (!WriteFile(out + "/Pictures.rc", rc.data(), rc.size()))
    {
        std::fprintf(stderr, "cannot write Pictures.rc\n");
        return 1;
    }
    std::printf("%d pictures written to %s\n", static_cast<int>(rows.size()), out.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: PictureGen <folder>\n");
        return 2;
    }
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        return 1;
    const int rc = Generate(argv[1]);
    Gdiplus::GdiplusShutdown(token);
    return rc;
}
