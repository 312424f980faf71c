// Whole recordings through the recording graph, for run-capture-bench.sh
// (not a test):
//   bench_capture.exe screen SECONDS FILE  the whole screen at 60 requested
//       frames a second into uncompressed AVI, no sound
//   bench_capture.exe sound SECONDS FILE   a 160 x 120 area at 15 frames a
//       second with sound from a device of the tests paced in real time
// Prints "wall <s> cpu <s>" for the recording and, while it runs, "memory
// <s> <committed MB> <working set MB>" every five seconds.
#include "CCapture.h"
#include "RecorderHelpers.h"

#include "CaptureDoubles.h"
#include "FakeAudioDevice.h"

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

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
    WriteIniInt("Main", "enable_log", 0);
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
        result = capture.StartRecord(nullptr, area, path);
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
            capture.StopRecord();
            printf("wall %.3f cpu %.3f\n", (GetTickCount64() - started) / 1000.0, ProcessCpuSeconds() - cpuBefore);
        }
    }
    if (device)
        device->Release();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || (strcmp(argv[1], "screen") != 0 && strcmp(argv[1], "sound") != 0))
    {
        fprintf(stderr, "usage: bench_capture screen|sound SECONDS FILE\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const int result = Run(strcmp(argv[1], "sound") == 0, atof(argv[2]), argv[3]);
    CoUninitialize();
    return result;
}
