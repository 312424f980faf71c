// Writes an AVI file from the kit's test source through the platform's AVI
// multiplexer, connected by the capture graph builder as the recorder connects
// its sources. check_avi_sample.sh reads the file back with ffprobe.
//   dshow_avi_sample <output.avi> <width> <height> <frames per second> <frames>
#include "TestFilters.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Fail(const char* step, HRESULT hr)
{
    std::fprintf(stderr, "%s failed: 0x%08lx\n", step, static_cast<unsigned long>(hr));
    return 1;
}

IPin* FirstPin(IBaseFilter* filter, PIN_DIRECTION wanted)
{
    IEnumPins* pins = nullptr;
    if (FAILED(filter->EnumPins(&pins)))
        return nullptr;
    IPin* pin = nullptr;
    while (pins->Next(1, &pin, nullptr) == S_OK)
    {
        PIN_DIRECTION direction;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == wanted)
            break;
        pin->Release();
        pin = nullptr;
    }
    pins->Release();
    return pin;
}

int WriteAvi(const std::wstring& path, const TestStreamSettings& settings)
{
    IGraphBuilder* graph = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                  reinterpret_cast<void**>(&graph));
    if (FAILED(hr))
        return Fail("filter graph", hr);
    ICaptureGraphBuilder2* builder = nullptr;
    hr = CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER, IID_ICaptureGraphBuilder2,
                          reinterpret_cast<void**>(&builder));
    if (FAILED(hr))
        return Fail("capture graph builder", hr);
    if (FAILED(hr = builder->SetFiltergraph(graph)))
        return Fail("SetFiltergraph", hr);

    IBaseFilter* mux = nullptr;
    hr =
        CoCreateInstance(CLSID_AviDest, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, reinterpret_cast<void**>(&mux));
    if (FAILED(hr))
        return Fail("AVI multiplexer", hr);
    if (FAILED(hr = graph->AddFilter(mux, L"AVI Mux")))
        return Fail("AddFilter(mux)", hr);
    IConfigInterleaving* interleaving = nullptr;
    if (SUCCEEDED(mux->QueryInterface(IID_IConfigInterleaving, reinterpret_cast<void**>(&interleaving))))
    {
        // The platform's multiplexer here writes only fully interleaved files.
        hr = interleaving->put_Mode(INTERLEAVE_FULL);
        interleaving->Release();
        if (FAILED(hr))
            return Fail("put_Mode", hr);
    }

    CStreamFileSink* file = new CStreamFileSink();
    file->AddRef();
    if (!file->Pin()->Open(path))
        return Fail("open output", HRESULT_FROM_WIN32(GetLastError()));
    if (FAILED(hr = graph->AddFilter(file, L"File")))
        return Fail("AddFilter(file)", hr);
    IPin* muxOut = FirstPin(mux, PINDIR_OUTPUT);
    if (!muxOut)
        return Fail("mux output pin", E_FAIL);
    if (FAILED(hr = graph->ConnectDirect(muxOut, file->Pin(), nullptr)))
        return Fail("connect mux to file", hr);
    muxOut->Release();

    CTestSource* source = new CTestSource(settings);
    source->AddRef();
    if (FAILED(hr = graph->AddFilter(source, L"Source")))
        return Fail("AddFilter(source)", hr);
    if (FAILED(hr = builder->RenderStream(nullptr, &MEDIATYPE_Video, static_cast<IBaseFilter*>(source), nullptr, mux)))
        return Fail("RenderStream", hr);

    IMediaControl* control = nullptr;
    graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
    if (FAILED(hr = control->Run()))
        return Fail("Run", hr);
    for (int i = 0; i < 2000 && source->Stream()->framesFilled < settings.frameLimit; i++)
        Sleep(5);
    // The last samples and the end of stream pass the multiplexer's queue.
    Sleep(200);
    if (FAILED(hr = control->Stop()))
        return Fail("Stop", hr);
    file->Pin()->CloseFile();
    int filled = source->Stream()->framesFilled;

    control->Release();
    source->Release();
    file->Release();
    mux->Release();
    builder->Release();
    graph->Release();
    if (filled != settings.frameLimit)
    {
        std::fprintf(stderr, "the source filled %d of %d frames\n", filled, settings.frameLimit);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
    {
        std::fprintf(stderr, "usage: dshow_avi_sample <output.avi> <width> <height> <fps> <frames>\n");
        return 2;
    }
    WCHAR path[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, argv[1], -1, path, MAX_PATH);
    TestStreamSettings settings;
    settings.width = std::atoi(argv[2]);
    settings.height = std::atoi(argv[3]);
    int fps = std::atoi(argv[4]);
    settings.frameTime = fps > 0 ? 10000000 / fps : 400000;
    settings.frameLimit = std::atoi(argv[5]);
    settings.paceMs = 0;
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return 1;
    int result = WriteAvi(path, settings);
    CoUninitialize();
    return result;
}
