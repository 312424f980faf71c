// Draws the 32 x 32 faces of the spotlight's and the curtain's buttons, a
// normal and a pressed face each, and writes them as 24-bit BMP files named
// after their resource ids. Plain C++ without the platform, so that it builds
// with any compiler:
//   CoverButtonGen <folder>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kSize = 32;

struct Rgb
{
    uint8_t r, g, b;
};

struct Face
{
    Rgb px[kSize][kSize];
    int shift = 0; // the pressed face's symbol lies one pixel lower right

    void Set(int x, int y, Rgb c)
    {
        x += shift;
        y += shift;
        if (x >= 0 && y >= 0 && x < kSize && y < kSize)
            px[y][x] = c;
    }
    void Fill(int left, int top, int right, int bottom, Rgb c)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                Set(x, y, c);
    }
    // Every pixel whose centre lies within half the width of the segment.
    void Line(double x1, double y1, double x2, double y2, double width, Rgb c)
    {
        const double dx = x2 - x1, dy = y2 - y1;
        const double len2 = dx * dx + dy * dy;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
            {
                const double px0 = x + 0.5, py0 = y + 0.5;
                double t = len2 > 0 ? ((px0 - x1) * dx + (py0 - y1) * dy) / len2 : 0;
                t = t < 0 ? 0 : (t > 1 ? 1 : t);
                const double ex = x1 + t * dx - px0, ey = y1 + t * dy - py0;
                if (ex * ex + ey * ey <= width * width / 4)
                    Set(x, y, c);
            }
    }
    // A triangle pointing left (dir -1) or right (dir 1) centred in the face.
    void Arrow(int dir, Rgb c)
    {
        for (int y = 8; y < 24; ++y)
        {
            const int half = y < 16 ? y - 8 : 23 - y; // 0..7..0
            for (int k = 0; k <= half * 3 / 2; ++k)
                Set(dir > 0 ? 11 + k : 20 - k, y, c);
        }
    }
    void Frame(int left, int top, int right, int bottom, Rgb c)
    {
        Fill(left, top, right, top + 1, c);
        Fill(left, bottom - 1, right, bottom, c);
        Fill(left, top, left + 1, bottom, c);
        Fill(right - 1, top, right, bottom, c);
    }
};

const Rgb kPanel = {80, 80, 80};
const Rgb kPressedPanel = {58, 58, 58};
const Rgb kLight = {150, 150, 150};
const Rgb kDark = {36, 36, 36};
const Rgb kSymbol = {236, 236, 236};
const Rgb kGreen = {96, 212, 96};
const Rgb kRed = {232, 96, 88};

Face MakeFace(int id)
{
    const bool pressed = (id & 1) != 0;
    Face f;
    for (auto& row : f.px)
        for (auto& p : row)
            p = pressed ? kPressedPanel : kPanel;
    // A raised edge, sunk when pressed.
    f.Fill(0, 0, kSize, 1, pressed ? kDark : kLight);
    f.Fill(0, 0, 1, kSize, pressed ? kDark : kLight);
    f.Fill(0, kSize - 1, kSize, kSize, pressed ? kLight : kDark);
    f.Fill(kSize - 1, 0, kSize, kSize, pressed ? kLight : kDark);
    f.shift = pressed ? 1 : 0;
    switch (id & ~1)
    {
    case 820: // close
        f.Line(9, 9, 22, 22, 3.2, kSymbol);
        f.Line(22, 9, 9, 22, 3.2, kSymbol);
        break;
    case 822: // unregister from the page: a page with a minus
    case 824: // register on the page: a page with a plus
        f.Frame(7, 5, 21, 26, kSymbol);
        f.Fill(17, 5, 21, 9, pressed ? kPressedPanel : kPanel);
        f.Line(17, 5, 21, 9, 1.2, kSymbol);
        f.Fill(15, 18, 27, 21, (id & ~1) == 824 ? kGreen : kRed);
        if ((id & ~1) == 824)
            f.Fill(19, 14, 22, 25, kGreen);
        break;
    case 826: // previous page
        f.Arrow(-1, kSymbol);
        break;
    case 828: // next page
        f.Arrow(1, kSymbol);
        break;
    case 830: // settings: three sliders
        for (int i = 0; i < 3; ++i)
        {
            const int y = 9 + i * 7;
            f.Fill(7, y, 25, y + 2, kSymbol);
            const int knob = i == 1 ? 18 : (i == 0 ? 11 : 14);
            f.Fill(knob - 2, y - 2, knob + 2, y + 4, kSymbol);
        }
        break;
    case 832: // maximize
        f.Frame(7, 7, 25, 25, kSymbol);
        f.Fill(7, 7, 25, 11, kSymbol);
        break;
    }
    return f;
}

bool WriteBmp(const std::string& path, const Face& f)
{
    const int stride = kSize * 3; // already a multiple of 4
    const uint32_t imageSize = stride * kSize;
    std::vector<uint8_t> bytes(54 + imageSize, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<uint32_t>(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, kSize);
    put32(22, kSize);
    bytes[26] = 1;
    bytes[28] = 24;
    put32(34, imageSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            const Rgb& p = f.px[kSize - 1 - y][x]; // rows bottom-up
            uint8_t* out = &bytes[54 + y * stride + x * 3];
            out[0] = p.b;
            out[1] = p.g;
            out[2] = p.r;
        }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: CoverButtonGen <folder>\n");
        return 2;
    }
    for (int id = 820; id <= 833; ++id)
    {
        const std::string path = std::string(argv[1]) + "/" + std::to_string(id) + ".bmp";
        if (!WriteBmp(path, MakeFace(id)))
        {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
