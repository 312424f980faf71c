// How long the sticky-note program takes to read a memo file against reading
// the same bytes with one ReadFile: memos of one long stroke and of strokes of
// 100 points, 256 KB to 16 MB, so that a step which grows faster than the
// file shows in the ratios. Beside them, one drawing of the memo's strokes
// into a bitmap of a memo window's default size (150 x 75).
//
//   bench_memo_read.exe [rounds]      (default 7)
#include "BenchClock.h"
#include "InkRecord.h"
#include "MemoInk.h"
#include "PageRecord.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Put16(std::vector<uint8_t>& b, size_t at, int v)
{
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A memo file of about bytes bytes: strokes of pointsPerStroke points (0: one
// stroke of them all) wandering over 600 x 300 units.
std::vector<uint8_t> MakeMemo(size_t bytes, size_t pointsPerStroke)
{
    std::vector<uint8_t> file(PAGE_RECORD_SIZE, 0);
    Put16(file, 0, 0x22FF);
    size_t points = bytes / INK_POINT_RECORD_SIZE;
    if (pointsPerStroke == 0)
        pointsPerStroke = points;
    unsigned seed = 12345;
    int x = 300, y = 150;
    while (file.size() < bytes)
    {
        const size_t n = std::min(pointsPerStroke, std::max<size_t>(2, (bytes - file.size()) / INK_POINT_RECORD_SIZE));
        const uint32_t pointBytes = static_cast<uint32_t>(n * INK_POINT_RECORD_SIZE);
        const uint32_t payload = (pointBytes / 16 + 1) * 16;
        const size_t at = file.size();
        file.resize(at + PAGE_RECORD_SIZE + payload, 0);
        Put16(file, at, 0x0BFF);
        Put16(file, at + 2, 1);
        Put32(file, at + 8, 0x0000FF);
        Put16(file, at + 16, 3);
        Put16(file, at + 18, R2_COPYPEN);
        Put32(file, at + 20, pointBytes);
        Put32(file, at + 24, payload);
        for (size_t i = 0; i < n; ++i)
        {
            seed = seed * 1103515245u + 12345u;
            x = std::max(0, std::min(600, x + static_cast<int>((seed >> 16) % 7) - 3));
            y = std::max(0, std::min(300, y + static_cast<int>((seed >> 8) % 7) - 3));
            const size_t p = at + PAGE_RECORD_SIZE + i * INK_POINT_RECORD_SIZE;
            Put16(file, p, x);
            Put16(file, p + 2, y);
            Put16(file, p + 8, 255);
        }
    }
    return file;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, NULL) &&
                    written == bytes.size();
    CloseHandle(f);
    return ok;
}

// The baseline: the file opened, read whole by one call and closed.
size_t ReadOnce(const std::string& path, std::vector<uint8_t>& buffer)
{
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (f == INVALID_HANDLE_VALUE)
        return 0;
    DWORD read = 0;
    ReadFile(f, buffer.data(), static_cast<DWORD>(buffer.size()), &read, NULL);
    CloseHandle(f);
    return read;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + "bench_memo.dat";

    HDC screen = GetDC(NULL);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 150, 75);
    ReleaseDC(NULL, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const RECT window = {0, 0, 150, 75};

    std::printf("memo read: ReadMemoFile against one ReadFile of the same file, median of %d rounds (ms)\n", rounds);
    std::printf("%-18s %9s %9s %9s %8s %9s %9s\n", "memo", "bytes", "points", "read", "1 call", "ratio", "draw");
    const size_t sizes[] = {256u << 10, 512u << 10, 1u << 20, 2u << 20, 4u << 20, 8u << 20, 16u << 20};
    const size_t shapes[] = {0, 100};
    for (size_t shape : shapes)
    {
        for (size_t size : sizes)
        {
            const std::vector<uint8_t> bytes = MakeMemo(size, shape);
            if (!WriteBytes(path, bytes))
            {
                std::printf("cannot write %s\n", path.c_str());
                return 1;
            }
            std::vector<uint8_t> buffer(bytes.size());
            std::vector<double> reads, once, draws;
            size_t points = 0;
            for (int round = 0; round <= rounds; ++round)
            {
                CMemoInk ink;
                // Every other round the baseline goes first.
                double baseline = 0, memo = 0;
                for (int which = 0; which < 2; ++which)
                {
                    if ((which == 0) == (round % 2 == 0))
                    {
                        const double t0 = Now();
                        if (ReadOnce(path, buffer) != bytes.size())
                            std::printf("short read\n");
                        baseline = Now() - t0;
                    }
                    else
                    {
                        const double t0 = Now();
                        if (!ReadMemoFile(ink, 1, path.c_str()))
                            std::printf("memo not read\n");
                        memo = Now() - t0;
                    }
                }
                const CMemoInkPage* page = ink.FindPage(1);
                points = 0;
                RECT source = {0, 0, 600, 300};
                const double t0 = Now();
                if (page != NULL)
                    for (const auto& stroke : page->strokes)
                    {
                        points += stroke->points.size();
                        DrawMemoStroke(dc, *stroke, window, source);
                    }
                GdiFlush();
                const double draw = Now() - t0;
                if (round == 0)
                    continue; // warms the file cache and the heap
                reads.push_back(memo * 1000);
                once.push_back(baseline * 1000);
                draws.push_back(draw * 1000);
            }
            char name[32];
            std::snprintf(name, sizeof name, "%s %zu KB", shape == 0 ? "1 stroke" : "100-pt strokes", size >> 10);
            const double r = Median(reads), b = Median(once);
            std::printf("%-18s %9zu %9zu %9.2f %8.2f %9.2f %9.1f\n", name, bytes.size(), points, r, b,
                        b > 0 ? r / b : 0.0, Median(draws));
            std::fflush(stdout);
        }
    }
    DeleteFileA(path.c_str());
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return 0;
}
