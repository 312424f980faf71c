// The AVI writer's speed: frames of a fast source (a fill per frame, no
// pacing) written through a graph of the platform's graph manager into the
// writer, against the same fills written to a file with plain WriteFile calls
// of a frame each and the same graph with a sink that writes nothing, in the
// same run.
//   bench_avi_writer <folder> [frames] [width] [height] [rounds]
#include "AviWriter.h"
#include "TestFilters.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The same work as the source and the writer, less the graph and the format.
double PlainWrite(const std::wstring& path, int frames, size_t frameBytes)
{
    std::vector<BYTE> frame(frameBytes);
    auto start = Clock::now();
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return -1;
    for (int i = 0; i < frames; i++)
    {
        memset(frame.data(), i, frame.size());
        DWORD done = 0;
        if (!WriteFile(file, frame.data(), static_cast<DWORD>(frame.size()), &done, nullptr))
            return -1;
    }
    CloseHandle(file);
    return Seconds(start);
}

// Into the writer, or (path empty) into a sink that only notes each sample:
// what the source and the graph cost without any writing.
double GraphWrite(const std::wstring& path, int frames, int width, int height)
{
    IGraphBuilder* graph = nullptr;
    ICaptureGraphBuilder2* builder = nullptr;
    IMediaControl* control = nullptr;
    IMediaEventEx* events = nullptr;
    CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                     reinterpret_cast<void**>(&graph));
    CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER, IID_ICaptureGraphBuilder2,
                     reinterpret_cast<void**>(&builder));
    if (!graph || !builder || FAILED(builder->SetFiltergraph(graph)))
        return -1;
    graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
    graph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&events));
    IBaseFilter* writer = nullptr;
    CAviWriter* aviWriter = nullptr;
    CTestSink* sink = nullptr;
    if (path.empty())
        writer = sink = new CTestSink();
    else
        writer = aviWriter = new CAviWriter();
    writer->AddRef();
    TestStreamSettings settings;
    settings.width = width;
    settings.height = height;
    settings.frameLimit = frames;
    settings.paceMs = 0;
    CTestSource* source = new CTestSource(settings);
    source->AddRef();
    double seconds = -1;
    if ((!aviWriter || SUCCEEDED(aviWriter->SetFileName(path.c_str(), nullptr))) &&
        SUCCEEDED(graph->AddFilter(writer, L"Writer")) && SUCCEEDED(graph->AddFilter(source, L"Source")) &&
        SUCCEEDED(builder->RenderStream(nullptr, &MEDIATYPE_Video, static_cast<IBaseFilter*>(source), nullptr, writer)))
    {
        auto start = Clock::now();
        long code = 0;
        if (aviWriter)
        {
            if (SUCCEEDED(control->Run()) && SUCCEEDED(events->WaitForCompletion(60000, &code)) &&
                code == EC_COMPLETE && SUCCEEDED(control->Stop()))
                seconds = Seconds(start);
        }
        else if (SUCCEEDED(control->Run()) && sink->WaitForEndOfStream(60000) && SUCCEEDED(control->Stop()))
        {
            seconds = Seconds(start);
        }
    }
    control->Stop();
    source->Release();
    writer->Release();
    events->Release();
    control->Release();
    builder->Release();
    graph->Release();
    return seconds;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: bench_avi_writer <folder> [frames] [width] [height] [rounds]\n");
        return 2;
    }
    WCHAR folder[MAX_PATH] = L"";
    MultiByteToWideChar(CP_ACP, 0, argv[1], -1, folder, MAX_PATH);
    int frames = argc > 2 ? std::atoi(argv[2]) : 120;
    int width = argc > 3 ? std::atoi(argv[3]) : 1920;
    int height = argc > 4 ? std::atoi(argv[4]) : 1080;
    int rounds = argc > 5 ? std::atoi(argv[5]) : 3;
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return 1;
    size_t frameBytes = static_cast<size_t>(width) * height * 4;
    double megabytes = static_cast<double>(frameBytes) * frames / (1024.0 * 1024.0);
    std::wstring plainPath = std::wstring(folder) + L"\\plain.bin";
    std::wstring aviPath = std::wstring(folder) + L"\\writer.avi";
    std::vector<double> plain, avi, bare;
    for (int r = 0; r < rounds; r++)
    {
        // The first writer of a round meets a clean page cache, the second
        // the dirty pages the first left: the order alternates.
        if (r % 2 == 0)
            plain.push_back(PlainWrite(plainPath, frames, frameBytes));
        avi.push_back(GraphWrite(aviPath, frames, width, height));
        if (r % 2 == 1)
            plain.push_back(PlainWrite(plainPath, frames, frameBytes));
        bare.push_back(GraphWrite(L"", frames, width, height));
        DeleteFileW(plainPath.c_str());
        DeleteFileW(aviPath.c_str());
        if (plain.back() <= 0 || avi.back() <= 0 || bare.back() <= 0)
        {
            std::fprintf(stderr, "round %d failed\n", r);
            return 1;
        }
    }
    double p = Median(plain), a = Median(avi), g = Median(bare);
    std::printf("%d frames of %dx%d RGB32 (%.0f MB), median of %d rounds\n", frames, width, height, megabytes, rounds);
    std::printf("  plain WriteFile per frame : %7.1f MB/s  %6.1f frames/s\n", megabytes / p, frames / p);
    std::printf("  source -> null sink graph : %7.1f MB/s  %6.1f frames/s  (no writing)\n", megabytes / g, frames / g);
    std::printf("  source -> AVI writer graph: %7.1f MB/s  %6.1f frames/s  (%.2f x the plain writes' time)\n",
                megabytes / a, frames / a, a / p);
    CoUninitialize();
    return 0;
}
