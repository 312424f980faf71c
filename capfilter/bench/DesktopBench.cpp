// The desktop source's speed on the display it runs on, for whole-screen and
// smaller areas: the filter at 60 requested frames per second into a sink
// that discards them (delivered rate and CPU time per frame), the grab's own
// steps (screen copy, cursor, conversion), and the platform's ceiling, a bare
// loop of BitBlt from the screen into a kept DIB section.
//
//   bench_quorvix_desktop.exe [seconds] [WxH ...]
//   bench_quorvix_desktop.exe --animate seconds    moving content for the run
#include "CaptureSink.h"
#include "FilterDesktop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double Seconds()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double ProcessCpuSeconds()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto value = [](const FILETIME& t) {
        return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return value(kernel) + value(user);
}

// --- moving content ---------------------------------------------------------

LRESULT CALLBACK AnimationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    static int tick;
    switch (message)
    {
    case WM_TIMER:
        tick++;
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        HBRUSH back = CreateSolidBrush(RGB(tick % 256, 80, 160));
        FillRect(dc, &client, back);
        DeleteObject(back);
        for (int i = 0; i < 24; i++)
        {
            const int x = (tick * (3 + i) + i * 157) % (client.right + 200) - 100;
            const int y = (i * 97 + tick * (i % 5 + 1)) % (client.bottom + 100) - 50;
            RECT box = {x, y, x + 120, y + 90};
            HBRUSH brush = CreateSolidBrush(RGB((i * 40) % 256, (tick * 7 + i * 30) % 256, 255 - (i * 10) % 256));
            FillRect(dc, &box, brush);
            DeleteObject(brush);
        }
        wchar_t text[64];
        swprintf(text, 64, L"frame %d", tick);
        TextOutW(dc, 40, 40, text, static_cast<int>(wcslen(text)));
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

int Animate(int seconds)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = AnimationProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QuorvixBenchAnimation";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                  GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, wc.hInstance, nullptr);
    SetTimer(window, 1, 15, nullptr);
    const double until = Seconds() + seconds;
    MSG msg;
    while (Seconds() < until)
    {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    DestroyWindow(window);
    return 0;
}

// --- measurements -----------------------------------------------------------

struct Rate
{
    double framesPerSecond = 0;
    double msPerFrame = 0;    // wall time
    double cpuMsPerFrame = 0; // this process
    int skipped = 0;          // grid slots left out because a frame was late
};

struct Steps
{
    GrabTimings timings;
    double worstMs = 0;
    int slow = 0; // grabs longer than a frame at 60 per second
};

// The ceiling: BitBlt from the screen into a DIB section kept for the run,
// in one call or in bands of rows (bandRows 0: one call).
Rate BareCopy(int width, int height, int bandRows, double seconds)
{
    if (bandRows <= 0)
        bandRows = height;
    HDC screen = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    int frames = 0;
    const double cpu0 = ProcessCpuSeconds(), t0 = Seconds();
    double t = t0;
    while (t - t0 < seconds)
    {
        for (int y = 0; y < height; y += bandRows)
            BitBlt(memory, 0, y, width, std::min(bandRows, height - y), screen, 0, y, SRCCOPY | CAPTUREBLT);
        GdiFlush();
        frames++;
        t = Seconds();
    }
    const double cpu = ProcessCpuSeconds() - cpu0;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    DeleteDC(screen);
    Rate r;
    r.framesPerSecond = frames / (t - t0);
    r.msPerFrame = (t - t0) * 1000 / frames;
    r.cpuMsPerFrame = cpu * 1000 / frames;
    return r;
}

// The grab's steps as the stream runs them, with the cursor, back to back.
Steps GrabSteps(int width, int height, double seconds)
{
    GrabRequest request;
    request.captureWidth = request.outputWidth = request.frameWidth = width;
    request.captureHeight = request.outputHeight = request.frameHeight = height;
    request.cursor = true;
    request.layered = true;
    std::vector<BYTE> buffer(static_cast<size_t>(width) * height * 4);
    CScreenGrabber grabber;
    Steps steps;
    grabber.Grab(request, buffer.data(), buffer.size()); // makes the contexts
    const double t0 = Seconds();
    for (double t = t0; t - t0 < seconds;)
    {
        grabber.Grab(request, buffer.data(), buffer.size(), &steps.timings);
        const double now = Seconds(), ms = (now - t) * 1000;
        steps.worstMs = std::max(steps.worstMs, ms);
        steps.slow += ms > 1000.0 / 60;
        t = now;
    }
    return steps;
}

// The filter in a graph with the platform's clock, into a discarding sink.
Rate Filter(int width, int height, double seconds)
{
    Rate r;
    IGraphBuilder* graph = nullptr;
    if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                reinterpret_cast<void**>(&graph))))
        return r;
    IMediaControl* control = nullptr;
    graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
    HRESULT hr = S_OK;
    auto* filter = new CFilterDesktop(nullptr, &hr);
    filter->AddRef();
    auto* sink = new CCaptureSink(false);
    sink->AddRef();
    DesktopCaptureParams params = {};
    params.framesPerSecond = 60;
    params.recordCursor = 1;
    params.osMajorVersion = 6;
    const RECT area = {0, 0, width, height};
    filter->SetParams(reinterpret_cast<const DWORD*>(&params), &area);
    graph->AddFilter(filter, L"Desktop");
    graph->AddFilter(sink, L"Sink");
    if (SUCCEEDED(graph->ConnectDirect(filter->Stream(), sink->Pin(), nullptr)) && SUCCEEDED(control->Run()))
    {
        // The first frames pay for the contexts: counted from the third on.
        sink->WaitForSamples(3, 5000);
        const size_t first = sink->Count();
        const double cpu0 = ProcessCpuSeconds(), t0 = Seconds();
        Sleep(static_cast<DWORD>(seconds * 1000));
        const size_t frames = sink->Count() - first;
        const double elapsed = Seconds() - t0, cpu = ProcessCpuSeconds() - cpu0;
        control->Stop();
        const std::vector<SinkSample> samples = sink->Samples();
        const REFERENCE_TIME frameTime = UNITS / 60;
        for (size_t i = first + 1; i < first + frames && i < samples.size(); i++)
            r.skipped += static_cast<int>((samples[i].start - samples[i - 1].start) / frameTime - 1);
        if (frames)
        {
            r.framesPerSecond = frames / elapsed;
            r.msPerFrame = elapsed * 1000 / frames;
            r.cpuMsPerFrame = cpu * 1000 / frames;
        }
    }
    filter->Release();
    sink->Release();
    control->Release();
    graph->Release();
    return r;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc >= 2 && std::wstring(argv[1]) == L"--animate")
        return Animate(argc >= 3 ? _wtoi(argv[2]) : 60);

    const double seconds = argc >= 2 ? _wtof(argv[1]) : 3.0;
    std::vector<std::pair<int, int>> sizes;
    for (int i = 2; i < argc; i++)
    {
        int w = 0, h = 0;
        if (swscanf(argv[i], L"%dx%d", &w, &h) == 2 && w > 0 && h > 0)
            sizes.push_back({w, h});
    }
    if (sizes.empty())
        sizes = {{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, {1280, 720}, {640, 480}};
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);

    printf("screen %dx%d, %.1f s per measurement, filter at 60 requested frames per second with the cursor\n",
           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), seconds);
    printf("%-10s %9s %8s %11s %8s %8s %8s %8s %8s %8s %6s %8s %8s\n", "area", "bare fps", "band", "filter fps",
           "vs ceil", "skipped", "copy ms", "cursor", "convert", "grab ms", "slow", "worst", "cpu ms");
    for (const auto& size : sizes)
    {
        // The filter first: the copies below leave the process's memory as
        // a recording would not find it.
        const Rate filter = Filter(size.first, size.second, seconds);
        // The fastest of bands of a few sizes. Not one call, nor bands of
        // 2 MB or more: under Wine each of those gets fresh memory, and
        // once it has been freed, reads of every size find memory that
        // is already there, so it would speed up what is measured after it.
        Rate bare;
        int bestBand = 0;
        for (int bandBytes : {128 << 10, 256 << 10, 512 << 10, 1 << 20})
        {
            const int rows = std::max(1, bandBytes / (size.first * 4));
            const Rate r = BareCopy(size.first, size.second, rows, seconds / 2);
            if (r.framesPerSecond > bare.framesPerSecond)
            {
                bare = r;
                bestBand = bandBytes >> 10;
            }
        }
        const Steps grab = GrabSteps(size.first, size.second, seconds);
        const GrabTimings& steps = grab.timings;
        // The filter cannot go past the 60 frames it was asked for.
        const double ceiling = bare.framesPerSecond < 60 ? bare.framesPerSecond : 60;
        const double n = steps.grabs ? steps.grabs : 1;
        char area[32];
        snprintf(area, sizeof area, "%dx%d", size.first, size.second);
        char band[16];
        snprintf(band, sizeof band, "%d KB", bestBand);
        printf("%-10s %9.1f %8s %11.1f %7.2fx %8d %8.2f %8.2f %8.2f %8.2f %6d %8.1f %8.2f\n", area,
               bare.framesPerSecond, band, filter.framesPerSecond, filter.framesPerSecond / ceiling, filter.skipped,
               steps.screenCopy / n, steps.cursor / n, steps.conversion / n,
               (steps.screenCopy + steps.cursor + steps.conversion) / n, grab.slow, grab.worstMs, filter.cpuMsPerFrame);
        fflush(stdout);
    }
    CoUninitialize();
    return 0;
}
