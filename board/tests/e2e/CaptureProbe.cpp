// Drives Vextrum.exe for capture_area.sh: a window of a known pattern lies
// over the board; the board's area capture freezes the screen, the script
// drags a rectangle with the real mouse, and the probe compares the picture
// on the clipboard with what the display showed there. Then the board's
// region window comes up, the script drags an area on it, and the probe
// reads where the board went.
//   CaptureProbe.exe <work folder>
// Files in the work folder: "frozen" and "region" (from the probe: the
// script may drag), "captured" and "regioned" (from the script),
// "result.txt" (what the probe found), "display.bmp" (the display).
#include "BoardMessages.h"
#include "Screenshot.h"
#include "StartedProgram.h"
#include "WaitUntil.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string gWork;
const int kPatternLeft = 100, kPatternTop = 100, kPatternWidth = 320, kPatternHeight = 240;

// As long as the script may take for a step (see kScriptStepLimit).
bool WaitForFile(const char* name, DWORD ms = 600000)
{
    return WaitUntil((std::string("the script's file ") + name).c_str(),
                     [&] { return GetFileAttributesA((gWork + "\\" + name).c_str()) != INVALID_FILE_ATTRIBUTES; }, ms);
}

void Touch(const char* name)
{
    if (FILE* f = fopen((gWork + "\\" + name).c_str(), "wb"))
        fclose(f);
}

int Fail(const char* what)
{
    std::printf("probe: %s\n", what);
    return 1;
}

// Gradients across and down with stripes: no cell repeats another.
LRESULT CALLBACK PatternProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        for (int y = 0; y < kPatternHeight; y += 4)
            for (int x = 0; x < kPatternWidth; x += 4)
            {
                RECT cell = {x, y, x + 4, y + 4};
                HBRUSH brush =
                    CreateSolidBrush(RGB(x * 255 / kPatternWidth, y * 255 / kPatternHeight, ((x + y) & 8) ? 220 : 30));
                FillRect(dc, &cell, brush);
                DeleteObject(brush);
            }
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The screen's pixels of a rectangle, top-down, 0x00RRGGBB.
std::vector<uint32_t> ReadScreen(const RECT& r)
{
    const int width = r.right - r.left, height = r.bottom - r.top;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    HDC screen = GetDC(NULL);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = NULL;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    memcpy(pixels.data(), bits, pixels.size() * 4);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(NULL, screen);
    for (uint32_t& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

// The clipboard's CF_DIB as top-down 0x00RRGGBB pixels; empty without one.
std::vector<uint32_t> ReadClipboard(int& width, int& height, std::string& header)
{
    std::vector<uint32_t> pixels;
    width = height = 0;
    if (!OpenClipboard(NULL))
        return pixels;
    HANDLE data = GetClipboardData(CF_DIB);
    const BYTE* p = data != NULL ? static_cast<const BYTE*>(GlobalLock(data)) : nullptr;
    if (p != nullptr)
    {
        BITMAPINFOHEADER h;
        memcpy(&h, p, sizeof h);
        char text[128];
        snprintf(text, sizeof text, "%ld x %ld, %d bits, compression %lu", static_cast<long>(h.biWidth),
                 static_cast<long>(h.biHeight), h.biBitCount, static_cast<unsigned long>(h.biCompression));
        header = text;
        if (h.biBitCount == 32 && h.biWidth > 0)
        {
            width = h.biWidth;
            height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
            const BYTE* bits = p + h.biSize + (h.biCompression == BI_BITFIELDS ? 12 : 0);
            pixels.resize(static_cast<size_t>(width) * height);
            for (int y = 0; y < height; ++y)
            {
                const int row = h.biHeight < 0 ? y : height - 1 - y;
                memcpy(&pixels[static_cast<size_t>(y) * width], bits + static_cast<size_t>(row) * width * 4,
                       static_cast<size_t>(width) * 4);
            }
            for (uint32_t& px : pixels)
                px &= 0xFFFFFF;
        }
        GlobalUnlock(data);
    }
    CloseClipboard();
    return pixels;
}

int Run(int x0, int y0, int x1, int y1)
{
    const std::string roaming = gWork + "\\Roaming";
    CreateDirectoryA(roaming.c_str(), NULL);
    ProfileRedirect profile(roaming);

    StartedVextrum run;
    if (!StartVextrum(run, gWork))
        return Fail("Vextrum.exe did not start");
    // The factory tool bar starts the program in mouse mode, where the board
    // is hidden: the capture command goes to it all the same.
    HWND board = NULL;
    WaitUntil("the board",
              [&] { return (board = FindWindowOf(run.pi.dwProcessId, "VextrumAnnClass", NULL, NULL, false)) != NULL; });
    if (board == NULL)
    {
        StopVextrum(run);
        return Fail("no board made");
    }
    // The start board is entered right after the board is made.
    Sleep(1000);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = PatternProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "CaptureProbePattern";
    RegisterClassA(&wc);
    HWND pattern = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, wc.lpszClassName, "", WS_POPUP, kPatternLeft,
                                   kPatternTop, kPatternWidth, kPatternHeight, NULL, NULL, wc.hInstance, NULL);
    SetWindowPos(pattern, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    UpdateWindow(pattern);
    Sleep(300);
    const RECT area = {x0 < x1 ? x0 : x1, y0 < y1 ? y0 : y1, x0 < x1 ? x1 : x0, y0 < y1 ? y1 : y0};
    const std::vector<uint32_t> shown = ReadScreen(area);
    SaveScreenshot(gWork + "\\display.bmp");

    // The area capture, as the tool bar's button sends it.
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_CAPTURE_AREA, 0), 0);
    Touch("frozen");
    if (!WaitForFile("captured"))
    {
        StopVextrum(run);
        return Fail("the capture drag did not come");
    }
    // The picture reaches the clipboard once the program has taken the drag's end.
    int width = 0, height = 0;
    std::string header;
    std::vector<uint32_t> copied = ReadClipboard(width, height, header);
    WaitUntil("the captured picture on the clipboard",
              [&] { return !(copied = ReadClipboard(width, height, header)).empty(); });
    int mismatches = 0;
    if (width == area.right - area.left && height == area.bottom - area.top)
        for (size_t i = 0; i < copied.size(); ++i)
            mismatches += copied[i] != shown[i] ? 1 : 0;
    DestroyWindow(pattern);

    // The region window, as the board's timer brings it up.
    PostMessageA(board, WM_TIMER, TIMER_ANN_SHOW_REGION, 0);
    Sleep(500);
    Touch("region");
    const bool regioned = WaitForFile("regioned");
    Sleep(800);
    RECT moved = {0, 0, 0, 0};
    GetWindowRect(board, &moved);
    StopVextrum(run);

    FILE* out = fopen((gWork + "\\result.txt").c_str(), "wb");
    fprintf(out, "clipboard %s\n", header.empty() ? "none" : header.c_str());
    fprintf(out, "capture %d %d %d\n", width, height, copied.empty() ? -1 : mismatches);
    fprintf(out, "board %ld %ld %ld %ld\n", moved.left, moved.top, moved.right, moved.bottom);
    fclose(out);
    return regioned ? 0 : Fail("the region drag did not come");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6)
        return Fail("usage: CaptureProbe.exe <work folder> x0 y0 x1 y1");
    gWork = argv[1];
    return Run(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]));
}
