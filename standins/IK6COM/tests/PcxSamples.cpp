// Writes PCX files of every depth through IK6FILE.DLL, each beside a PPM of
// the pixels it should hold, for check_pcx_samples.sh to compare with what a
// real reader decodes.
//   ik6_pcx_samples <folder>
#include "ImagingTestUtil.h"

#include <cstdio>
#include <string>

using namespace ik6test;

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    HMODULE file = LoadLibraryA("IK6FILE.DLL"), effect = LoadLibraryA("IK6EFFECT.DLL");
    if (!file || !effect)
        return 3;
    auto pcxSave =
        reinterpret_cast<decltype(&IKPcxFileSave)>(reinterpret_cast<void*>(GetProcAddress(file, "IKPcxFileSave")));
    auto convert =
        reinterpret_cast<decltype(&IKConvertColor)>(reinterpret_cast<void*>(GetProcAddress(effect, "IKConvertColor")));
    if (!pcxSave || !convert)
        return 4;

    // 70 x 5: bands of six colours 12 pixels wide, and a white row longer
    // than one run (63 bytes); odd widths need padded lines.
    const uint32_t colours[6] = {0xFF0000, 0x00C000, 0x0000FF, 0xFFFF00, 0x202020, 0xC0C0C0};
    DibSpec s;
    s.width = 70;
    s.height = 5;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            s.pixels.push_back(y == 2 ? 0xFFFFFF : colours[(x / 12 + y) % 6]);
    std::vector<uint8_t> bytes = BuildDib(s);
    HGLOBAL source = ToHandle(bytes);

    int failures = 0;
    for (int bits : {1, 4, 8, 24, 32, 16})
    {
        HGLOBAL picture = convert(source, bits, 0, 0, 127, 0, 0, 0, 0);
        HGLOBAL truth = picture ? convert(picture, 24, 0, 0, 127, 0, 0, 0, 0) : nullptr;
        std::string base = std::string(argv[1]) + "\\depth" + std::to_string(bits);
        if (!truth || !pcxSave((base + ".pcx").c_str(), picture, 0, "", 0, ""))
        {
            std::fprintf(stderr, "depth %d: not written\n", bits);
            ++failures;
            continue;
        }
        std::vector<uint8_t> dib = FromHandle(truth);
        FILE* ppm = std::fopen((base + ".ppm").c_str(), "wb");
        std::fprintf(ppm, "P3\n%d %d\n255\n", s.width, s.height);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
            {
                uint32_t p = Pixel24(dib, x, y);
                std::fprintf(ppm, "%u %u %u\n", p >> 16, (p >> 8) & 255, p & 255);
            }
        std::fclose(ppm);
        GlobalFree(truth);
        GlobalFree(picture);
    }
    GlobalFree(source);
    return failures ? 1 : 0;
}
