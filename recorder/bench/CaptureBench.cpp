// Whole recordings through the recording graph, for run-capture-bench.sh
// (not a test):
//   bench_capture.exe screen SECONDS FILE  the whole screen at 60 requested
//       frames a second into uncompressed AVI, no sound
//   bench_capture.exe sound SECONDS FILE   a 160 x 120 area at 15 frames a
//       second with sound from a device of the tests paced in real time
// Prints "wall <s> cpu <s> start <s> stop <s>" for the recording (the whole
// of it, the call that starts it, after which its first picture is grabbed,
// and the call that stops it) and, while it runs, "memory <s> <committed MB>
// <working set MB>" every five seconds. And the two bare loops a recording
// of the screen cannot outrun:
//   bench_capture.exe source SECONDS       the desktop source alone at the
//       screen's size and 60 requested frames a second, into a sink that
//       drops its frames
//   bench_capture.exe write SECONDS FILE   frames of the screen's size
//       written to FILE with one WriteFile each, as fast as they go
// Each prints "frames <n> wall <s> cpu <s>".
#include "CCapture.h"
#include "RecorderHelpers.h"

#include "CaptureDoubles.h"
#include "CaptureSink.h"
#include "FakeAudioDevice.h"
#include "FilterDesktop.h"

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double Seconds()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double ProcessCpuSeconds()
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    auto seconds = [](const FILETIME& t) {
        return (double)(((ULONGLONG)t.dwHighDateTime << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

void PrintMemory(double at)
{
    // Wine leaves PrivateUsage at 0; the commit charge is the same figure.
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        printf("memory %.0f %.1f %.1f\n", at, counters.PagefileUsage / 1048576.0, counters.WorkingSetSize / 1048576.0);
    fflush(stdout);
}

// The loop-back source is the library's filter around a device of the tests.
class BenchCapture : public CCapture
{
public:
    BenchCapture(const RecorderOptions& options, FakeAudioDevice* device) : CCapture(options), m_device(device) {}

protected:
    HRESULT CreateObject(REFCLSID clsid, REFIID iid, void** object) override
    {
        if (clsid == CLSID_CoreAudioFilter && m_device)
            return CreateLoopbackDouble(m_device, iid, object);
        return CCapture::CreateObject(clsid, iid, object);
    }

private:
    FakeAudioDevice* m_device;
};

int Run(bool sound, double seconds, const char* path)
{
    // The screen's recording logs where a picture's time went (FILE's name
    // with ".txt"): the source's steps and the writer's.
    WriteIniInt("Main", "enable_log", sound ? 0 : 3);
    RecorderOptions options(6);
    options.mouseCaptureMode = 1;
    options.recordCursor = 0;
    options.videoSize = 0;
    options.audioQuality = 0;
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    FakeAudioDevice* device = nullptr;
    if (sound)
    {
        options.framesPerSecond = 15;
        options.selectedAudioDevice = kLoopbackDeviceName;
        area = {100, 100, 260, 220};
        device = new FakeAudioDevice(MixFormat(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32));
        device->paced = true;
    }
    else
    {
        options.framesPerSecond = 60;
    }
    int result = 0;
    {
        BenchCapture capture(options, device);
        const double cpuBefore = ProcessCpuSeconds();
        const ULONGLONG started = GetTickCount64();
        const double startCalled = Seconds();
        result = capture.StartRecord(nullptr, area, path);
        const double startSeconds = Seconds() - startCalled;
        if (result != 0)
        {
            fprintf(stderr, "the recording did not start: %d\n", result);
        }
        else
        {
            ULONGLONG nextSample = started;
            const ULONGLONG until = started + (ULONGLONG)(seconds * 1000);
            while (GetTickCount64() < until)
            {
                if (GetTickCount64() >= nextSample)
                {
                    PrintMemory((GetTickCount64() - started) / 1000.0);
                    nextSample += 5000;
                }
                long code = 0;
                LONG_PTR param = 0;
                capture.DrainGraphEvents(&code, &param);
                if (code == EC_ERRORABORT)
                {
                    fprintf(stderr, "the graph reported %08lx\n", (unsigned long)param);
                    result = 1;
                    break;
                }
                Sleep(50);
            }
            const double stopCalled = Seconds();
            capture.StopRecord();
            const double stopSeconds = Seconds() - stopCalled;
            printf("wall %.3f cpu %.3f start %.3f stop %.3f\n", (GetTickCount64() - started) / 1000.0,
                   ProcessCpuSeconds() - cpuBefore, startSeconds, stopSeconds);
        }
    }
    if (device)
        device->Release();
    return result;
}

int RunSource(double seconds)
{
    IGraphBuilder* graph = nullptr;
    if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                reinterpret_cast<void**>(&graph))))
        return 1;
    IMediaControl* control = nullptr;
    graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
    HRESULT hr = S_OK;
    auto* filter = new CFilterDesktop(nullptr, &hr);
    filter->AddRef();
    auto* sink = new CCaptureSink(false);
    sink->AddRef();
    DesktopCaptureParams params = {};
    params.framesPerSecond = 60;
    params.osMajorVersion = 6;
    const RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    filter->SetParams(reinterpret_cast<const DWORD*>(&params), &area);
    graph->AddFilter(filter, L"Desktop");
    graph->AddFilter(sink, L"Sink");
    int result = 1;
    if (SUCCEEDED(graph->ConnectDirect(filter->Stream(), sink->Pin(), nullptr)) && SUCCEEDED(control->Run()))
    {
        // The first frames pay for the contexts: counted from the third on.
        sink->WaitForSamples(3, 5000);
        const size_t first = sink->Count();
        const double cpuBefore = ProcessCpuSeconds();
        const ULONGLONG started = GetTickCount64();
        Sleep(static_cast<DWORD>(seconds * 1000));
        const size_t frames = sink->Count() - first;
        const double wall = (GetTickCount64() - started) / 1000.0, cpu = ProcessCpuSeconds() - cpuBefore;
        control->Stop();
        printf("frames %u wall %.3f cpu %.3f\n", static_cast<unsigned>(frames), wall, cpu);
        result = 0;
    }
    filter->Release();
    sink->Release();
    control->Release();
    graph->Release();
    return result;
}

int RunWrite(double seconds, const char* path)
{
    const size_t frameBytes = static_cast<size_t>(GetSystemMetrics(SM_CXSCREEN)) * GetSystemMetrics(SM_CYSCREEN) * 4;
    std::vector<BYTE> frame(frameBytes, 0x5A);
    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    const double cpuBefore = ProcessCpuSeconds();
    const ULONGLONG started = GetTickCount64();
    const ULONGLONG until = started + static_cast<ULONGLONG>(seconds * 1000);
    unsigned frames = 0;
    while (GetTickCount64() < until)
    {
        DWORD done = 0;
        if (!WriteFile(file, frame.data(), static_cast<DWORD>(frameBytes), &done, nullptr) || done != frameBytes)
            break;
        frames++;
    }
    const double wall = (GetTickCount64() - started) / 1000.0, cpu = ProcessCpuSeconds() - cpuBefore;
    CloseHandle(file);
    printf("frames %u wall %.3f cpu %.3f\n", frames, wall, cpu);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool recording = argc == 4 && (strcmp(argv[1], "screen") == 0 || strcmp(argv[1], "sound") == 0);
    const bool source = argc == 3 && strcmp(argv[1], "source") == 0;
    const bool write = argc == 4 && strcmp(argv[1], "write") == 0;
    if (!recording && !source && !write)
    {
        fprintf(stderr, "usage: bench_capture screen|sound SECONDS FILE | source SECONDS | write SECONDS FILE\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    int result;
    if (source)
        result = RunSource(atof(argv[2]));
    else if (write)
        result = RunWrite(atof(argv[2]), argv[3]);
    else
        result = Run(strcmp(argv[1], "sound") == 0, atof(argv[2]), argv[3]);
    CoUninitialize();
    return result;
}
