#include "CCapture.h"

#include "AviWriter.h"
#include "CaptureDevices.h"
#include "RecorderHelpers.h"

#include <cstdarg>
#include <functional>
#include <vector>

namespace {

template <class T> void ReleaseAndClear(T*& p)
{
    if (p != NULL)
        p->Release();
    p = NULL;
}

// The first moniker of the category with that name, bound to a filter.
IBaseFilter* BindNamedFilter(REFCLSID category, bool preferDescription, LPCSTR name)
{
    IBaseFilter* filter = NULL;
    ForEachDevice(category, preferDescription, [&](IMoniker* moniker, const CString& found) {
        if (found != name)
            return true;
        if (FAILED(moniker->BindToObject(NULL, NULL, IID_IBaseFilter, reinterpret_cast<void**>(&filter))))
            filter = NULL;
        return false;
    });
    return filter;
}

// Calls visit with every output pin of the filter.
void ForEachOutputPin(IBaseFilter* filter, const std::function<bool(IPin*)>& visit)
{
    IEnumPins* pins = NULL;
    if (filter == NULL || FAILED(filter->EnumPins(&pins)) || pins == NULL)
        return;
    IPin* pin = NULL;
    bool more = true;
    while (more && pins->Next(1, &pin, NULL) == S_OK)
    {
        PIN_DIRECTION direction = PINDIR_INPUT;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == PINDIR_OUTPUT)
            more = visit(pin);
        pin->Release();
    }
    pins->Release();
}

void StopEveryFilter(IGraphBuilder* graph)
{
    IEnumFilters* filters = NULL;
    if (FAILED(graph->EnumFilters(&filters)) || filters == NULL)
        return;
    IBaseFilter* filter = NULL;
    while (filters->Next(1, &filter, NULL) == S_OK)
    {
        filter->Stop();
        filter->Release();
    }
    filters->Release();
}

WAVEFORMATEX PcmStereo(DWORD rate)
{
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.wBitsPerSample = 16;
    format.nSamplesPerSec = rate;
    format.nBlockAlign = (WORD)(format.nChannels * format.wBitsPerSample / 8);
    format.nAvgBytesPerSec = format.nBlockAlign * rate;
    format.cbSize = 0;
    return format;
}

bool IsMp3(const RecorderOptions& options)
{
    return options.selectedAudioCodec == "MP3";
}

} // namespace

CCapture::CCapture(const RecorderOptions& options) : m_options(options), m_pcmFormat(PcmStereo(44100)), m_params() {}

CCapture::~CCapture()
{
    ReleaseGraph();
}

HRESULT CCapture::CreateObject(REFCLSID clsid, REFIID iid, void** object)
{
    return ::CoCreateInstance(clsid, NULL, CLSCTX_INPROC_SERVER, iid, object);
}

WAVEFORMATEX CCapture::ChoosePcmFormat(const RecorderOptions& options)
{
    if (IsMp3(options))
        return PcmStereo(options.audioQuality == 1 || options.audioQuality == 2 ? 12000 : 24000);
    return PcmStereo(options.audioQuality == 1 ? 22050 : options.audioQuality == 2 ? 11025 : 44100);
}

int CCapture::Mp3FormatIndex(const RecorderOptions& options)
{
    if (options.mp3Codec == NULL || options.mp3Codec->GetSize() == 0)
        return -1;
    if (options.audioQuality >= 0 && options.audioQuality < options.mp3Codec->GetSize())
        return options.audioQuality;
    return 0;
}

DesktopCaptureParams CCapture::BuildCaptureParams(const RecorderOptions& options)
{
    DesktopCaptureParams p = {};
    p.fixedLeft = options.captureLeft;
    p.fixedTop = options.captureTop;
    p.fixedWidth = options.captureWidth;
    p.fixedHeight = options.captureHeight;
    p.framesPerSecond = options.framesPerSecond;
    p.recordCursor = options.recordCursor;
    p.areaMode = options.mouseCaptureMode;
    p.threadPriority = options.threadPriority;
    p.sizeStep = options.videoSize;
    p.window = WindowToParam(options.captureWindow);
    p.virtualLeft = options.virtualScreen.left;
    p.virtualTop = options.virtualScreen.top;
    p.virtualRight = options.virtualScreen.right;
    p.virtualBottom = options.virtualScreen.bottom;
    p.osMajorVersion = options.osMajorVersion;
    p.evenSize = options.selectedCompressor == kWindowsMediaVideo9 ? 1 : 0;
    return p;
}

void CCapture::ReleaseGraph()
{
    ReleaseAndClear(m_control);
    ReleaseAndClear(m_events);
    ReleaseAndClear(m_graph);
    ReleaseAndClear(m_desktopSource);
    ReleaseAndClear(m_mux);
    ReleaseAndClear(m_videoCompressor);
    ReleaseAndClear(m_builder);
    ReleaseAndClear(m_audioSource);
    ReleaseAndClear(m_audioCodec);
    ReleaseAndClear(m_desktopControl);
    ReleaseAndClear(m_audioControl);
    m_ownWriter = false;
}

bool CCapture::HoldsAnything() const
{
    return m_graph || m_control || m_events || m_builder || m_desktopSource || m_mux || m_videoCompressor ||
           m_audioSource || m_audioCodec || m_desktopControl || m_audioControl;
}

void CCapture::WriteSetupLines(const RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int percent = 100 - 10 * m_options.videoSize;
    m_log.WriteLine("- Setup Info -");
    m_log.Line("Capture Point   : %d , %d", (int)rect.left, (int)rect.top);
    m_log.Line("Capture Size    : %d x %d", width, height);
    m_log.Line("Output Size     : %d x %d", width * percent / 100, height * percent / 100);
    m_log.Line("Req Frame Rate  : %d.00 FPS", m_options.framesPerSecond);
    m_log.Line("Video Encoder   : %s", (LPCSTR)m_options.selectedCompressor);
    const bool sound = !m_options.selectedAudioDevice.IsEmpty();
    m_log.Line("Audio Output    : %s", sound ? "TRUE" : "FALSE");
    if (sound)
    {
        m_log.Line("Audio Device    : %s", (LPCSTR)m_options.selectedAudioDevice);
        if (IsMp3(m_options))
        {
            const int index = Mp3FormatIndex(m_options);
            CString description;
            if (index >= 0)
                description = FormatDescription(*m_options.mp3Codec->GetAt(index));
            m_log.Line("Audio Format    : MP3 %s", (LPCSTR)description);
        }
        else
        {
            m_log.Line("Audio Format    : PCM %s - %d kHz - %d kbps", m_pcmFormat.nChannels == 2 ? "stereo" : "mono",
                       (int)(m_pcmFormat.nSamplesPerSec / 1000), (int)(m_pcmFormat.nAvgBytesPerSec * 8 / 1000));
        }
    }
    m_log.Line("Cursor Caputure : %s", m_options.recordCursor ? "TRUE" : "FALSE");
    m_log.WriteLine("");
}

int CCapture::StartRecord(HWND owner, const RECT& rect, LPCSTR path)
{
    m_pcmFormat = ChoosePcmFormat(m_options);
    if (m_log.Level() != 0)
    {
        m_log.SetPathForFile(path);
        WriteSetupLines(rect);
    }
    m_log.LogInfo("CCapture::StartRecord - Start");
    ReleaseGraph();

    // An existing file is never touched: the caller hands in a free name, and
    // whatever lies there belongs to someone else.
    HANDLE test = ::CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
    if (test == INVALID_HANDLE_VALUE)
    {
        m_log.LogError("出力ファイルが利用できません: %s", path);
        return kCaptureOutputUnusable;
    }
    ::CloseHandle(test);
    ::DeleteFileA(path);

    m_startingPath = path;
    int result = BuildGraph(owner, rect, path);
    m_startingPath.Empty();
    return result;
}

int CCapture::Fail(int code, LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    CString line;
    line.FormatV(format, args);
    va_end(args);
    m_log.LogError("%s", (LPCSTR)line);
    // A graph that got as far as running may have opened the file.
    if (m_control != NULL)
        m_control->Stop();
    // A graph whose run failed part way may count itself as stopped while
    // some filters run on (a writer with its file open, a source's thread):
    // each is stopped itself before the graph goes.
    if (m_graph != NULL)
        StopEveryFilter(m_graph);
    ReleaseGraph();
    if (!m_startingPath.IsEmpty())
        ::DeleteFileA(m_startingPath);
    return code;
}

int CCapture::BuildGraph(HWND owner, const RECT& rect, LPCSTR path)
{
    HRESULT hr = CreateObject(CLSID_FilterGraph, IID_IGraphBuilder, reinterpret_cast<void**>(&m_graph));
    if (FAILED(hr))
        return Fail(kCaptureFilterGraph, "FilterGraph作成エラー: %x", (unsigned)hr);
    hr = m_graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&m_control));
    if (FAILED(hr))
        return Fail(kCaptureMediaControl, "IMediaControl取得エラー: %x", (unsigned)hr);
    hr = m_graph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&m_events));
    if (SUCCEEDED(hr))
        hr = m_events->SetNotifyWindow(reinterpret_cast<OAHWND>(owner), WM_CAPTURE_GRAPH_EVENT, 0);
    if (FAILED(hr))
        return Fail(kCaptureMediaEvent, "IMediaEvent取得エラー: %x", (unsigned)hr);
    hr = CreateObject(CLSID_CaptureGraphBuilder2, IID_ICaptureGraphBuilder2, reinterpret_cast<void**>(&m_builder));
    if (FAILED(hr))
        return Fail(kCaptureBuilder, "CaptureGraphBuilder2作成エラー: %x", (unsigned)hr);
    hr = m_builder->SetFiltergraph(m_graph);
    if (FAILED(hr))
        return Fail(kCaptureSetFiltergraph, "SetFiltergraph()エラー: %x", (unsigned)hr);

    hr = CreateObject(CLSID_FilterDesktop, IID_IBaseFilter, reinterpret_cast<void**>(&m_desktopSource));
    if (FAILED(hr))
        return Fail(kCaptureDesktopFilter, "FilterDesktop作成エラー: %x", (unsigned)hr);
    hr = m_desktopSource->QueryInterface(IID_IFilterDesktop, reinterpret_cast<void**>(&m_desktopControl));
    if (SUCCEEDED(hr))
    {
        m_params = BuildCaptureParams(m_options);
        hr = m_desktopControl->SetParams(reinterpret_cast<const DWORD*>(&m_params), &rect);
    }
    if (FAILED(hr))
        return Fail(kCaptureDesktopControl, "IFilterDesktop取得エラー: %x", (unsigned)hr);
    if (m_log.Level() != 0)
        m_desktopControl->SetLog(m_log.Level(), ToWide(m_log.Path()).c_str());

    if (!m_options.selectedCompressor.IsEmpty())
    {
        m_videoCompressor = FindVideoCompressor(m_options.selectedCompressor);
        if (m_videoCompressor == NULL)
            return Fail(kCaptureVideoCompressor, "エンコーダー取得エラー: %s", (LPCSTR)m_options.selectedCompressor);
        SetVideoCompression(m_videoCompressor, m_options.keyFrameEvery, m_options.compQuality / 100.0);
    }

    const std::wstring widePath = ToWide(path);
    hr = m_builder->SetOutputFileName(&MEDIASUBTYPE_Avi, widePath.c_str(), &m_mux, NULL);
    if (hr == E_NOTIMPL)
    {
        // No multiplexer behind the call on this platform: our own writer
        // takes its place, as the graph's file writer and multiplexer in one.
        m_log.LogInfo("SetOutputFileName()未対応: 自前のAVIライターで書き出します");
        ReleaseAndClear(m_mux);
        CAviWriter* writer = new CAviWriter();
        writer->AddRef();
        // Without sound nothing holds the video back for interleaving.
        writer->SetQueuedSamples(m_options.selectedAudioDevice.IsEmpty() ? CAviWriter::kVideoOnlySamples
                                                                         : CAviWriter::kQueuedSamples);
        hr = writer->SetFileName(widePath.c_str(), NULL);
        if (SUCCEEDED(hr))
            hr = m_graph->AddFilter(writer, L"AVI Writer");
        m_mux = writer;
        m_ownWriter = true;
    }
    else if (SUCCEEDED(hr))
    {
        m_log.LogInfo("SetOutputFileName(): システムのAVIマルチプレクサーで書き出します");
    }
    if (FAILED(hr) || m_mux == NULL)
        return Fail(kCaptureOutputFileName, "SetOutputFileName()エラー: %x", (unsigned)(FAILED(hr) ? hr : E_POINTER));

    hr = m_graph->AddFilter(m_desktopSource, L"Desktop Filter");
    if (FAILED(hr))
        return Fail(kCaptureAddDesktop, "Desktop Filter追加エラー: %x", (unsigned)hr);
    if (m_videoCompressor != NULL)
    {
        hr = m_graph->AddFilter(m_videoCompressor, L"Video Compressor");
        if (FAILED(hr))
            return Fail(kCaptureAddCompressor, "Video Compressor追加エラー: %x", (unsigned)hr);
    }

    const bool sound = !m_options.selectedAudioDevice.IsEmpty();
    if (sound)
    {
        const bool mp3 = IsMp3(m_options);
        if (mp3 || m_options.pcmCodec != NULL)
        {
            CAudioCodec* codec =
                mp3 ? static_cast<CAudioCodec*>(m_options.mp3Codec) : static_cast<CAudioCodec*>(m_options.pcmCodec);
            m_audioCodec = codec != NULL ? codec->CreateCodecFilter() : NULL;
            if (m_audioCodec == NULL)
                return Fail(kCaptureAudioCodec, "オーディオコーデック取得エラー: %s", mp3 ? "MP3" : "PCM");
            hr = m_graph->AddFilter(m_audioCodec, L"ACM codec");
            if (FAILED(hr))
                return Fail(kCaptureAddAudioCodec, "オーディオコーデック追加エラー: %x", (unsigned)hr);
        }
        else
        {
            // PCM needs no compression: without a PCM compressor the source's
            // own output, already in the chosen format, goes to the file.
            m_log.LogInfo("PCMコーデックなし: 音声はそのまま書き出します");
        }
        m_audioSource = CreateAudioSource(m_options.selectedAudioDevice);
        if (m_audioSource == NULL)
            return Fail(kCaptureAudioDevice, "オーディオデバイス取得エラー: %s", (LPCSTR)m_options.selectedAudioDevice);
        hr = m_graph->AddFilter(m_audioSource, L"Audio Filter");
        if (FAILED(hr))
            return Fail(kCaptureAddAudioSource, "Audio Filter追加エラー: %x", (unsigned)hr);
        if (SUCCEEDED(m_audioSource->QueryInterface(IID_IFilterAudio, reinterpret_cast<void**>(&m_audioControl))) &&
            m_log.Level() != 0)
            m_audioControl->SetLog(m_log.Level(), ToWide(m_log.Path()).c_str());
    }

    hr = m_builder->RenderStream(NULL, &MEDIATYPE_Video, m_desktopSource, m_videoCompressor, m_mux);
    if (FAILED(hr))
        return Fail(kCaptureRenderVideo, "ビデオRenderStreamエラー: %x", (unsigned)hr);
    if (m_audioSource != NULL)
    {
        hr = m_builder->RenderStream(NULL, &MEDIATYPE_Audio, m_audioSource, m_audioCodec, m_mux);
        if (FAILED(hr))
            return Fail(kCaptureRenderAudio, "音声RenderStreamエラー: %x", (unsigned)hr);
        const int index = Mp3FormatIndex(m_options);
        if (IsMp3(m_options) && index >= 0)
            SetCodecOutputFormat(m_audioCodec, m_options.mp3Codec->GetAt(index)->MediaType());
    }

    IConfigAviMux* config = NULL;
    if (SUCCEEDED(m_mux->QueryInterface(IID_IConfigAviMux, reinterpret_cast<void**>(&config))))
    {
        hr = config->SetMasterStream(m_audioSource != NULL ? 1 : 0);
        config->Release();
        if (FAILED(hr))
            return Fail(kCaptureMasterStream, "SetMasterStream設定エラー: %x", (unsigned)hr);
    }

    hr = m_control->Run();
    if (FAILED(hr))
        return Fail(kCaptureRun, "Runエラー: %x", (unsigned)hr);
    return 0;
}

void CCapture::PauseRecord()
{
    m_log.LogInfo("CCapture::PauseRecord - Start");
    if (m_control != NULL)
        m_control->Pause();
}

void CCapture::ResumeRecord()
{
    m_log.LogInfo("CCapture::ResumeRecord - Start");
    if (m_control != NULL)
        m_control->Run();
}

void CCapture::StopRecord()
{
    m_log.LogInfo("CCapture::StopRecord - Start");
    if (m_control != NULL)
    {
        m_control->Stop();
        if (m_ownWriter && m_mux != NULL)
        {
            // Beside the desktop filter's own line: where a picture's time
            // went on the writing side.
            const AviWriterTimings t = static_cast<CAviWriter*>(m_mux)->Timings();
            if (t.pictures > 0)
                m_log.LogInfo("AVI writer: %lu pictures, writing %.2f ms, streams waiting %.2f ms a picture",
                              static_cast<unsigned long>(t.pictures), t.writeMs / t.pictures, t.waitMs / t.pictures);
        }
        ReleaseGraph();
    }
}

void CCapture::SetOrigin(POINT point)
{
    if (m_desktopControl != NULL)
        m_desktopControl->SetOrigin(&point);
}

void CCapture::DrainGraphEvents(long* code, LONG_PTR* param)
{
    *code = 0;
    *param = 0;
    if (m_events == NULL)
        return;
    long eventCode = 0;
    LONG_PTR param1 = 0, param2 = 0;
    while (SUCCEEDED(m_events->GetEvent(&eventCode, &param1, &param2, 0)))
    {
        if (eventCode == EC_ERRORABORT || eventCode == EC_DESKTOP_SECONDS)
        {
            *code = eventCode;
            *param = param1;
        }
        m_events->FreeEventParams(eventCode, param1, param2);
    }
}

void CCapture::ShowStartError(HWND owner, int code) const
{
    CString text;
    text.Format("録画開始に失敗しました。(エラーコード: %d)", code);
    CString detail;
    switch (code)
    {
    case kCaptureOutputUnusable:
        detail = "\n出力ファイルが利用できません。";
        break;
    case kCaptureVideoCompressor:
        detail.Format("\nビデオ圧縮「%s」が利用できませんでした。", (LPCSTR)m_options.selectedCompressor);
        break;
    case kCaptureAudioCodec:
        detail.Format("\nオーディオ圧縮「%s」が利用できませんでした。", (LPCSTR)m_options.selectedAudioCodec);
        break;
    case kCaptureAudioDevice:
        detail.Format("\nオーディオデバイス「%s」が利用できませんでした。", (LPCSTR)m_options.selectedAudioDevice);
        break;
    case kCaptureRenderVideo:
        detail.Format("\nビデオ圧縮を「%s」から変更してください。", (LPCSTR)m_options.selectedCompressor);
        break;
    case kCaptureRenderAudio:
        detail.Format("\nオーディオ圧縮を「%s」から変更してください。", (LPCSTR)m_options.selectedAudioCodec);
        break;
    case kCaptureRun:
        detail = "\nビデオ圧縮かオーディオ圧縮を変更してみてください。";
        break;
    default:
        break;
    }
    ::MessageBoxA(owner, text + detail, "エラー", MB_OK | MB_ICONWARNING);
}

IBaseFilter* CCapture::FindVideoCompressor(LPCSTR name)
{
    return BindNamedFilter(CLSID_VideoCompressorCategory, false, name);
}

void CCapture::SetVideoCompression(IBaseFilter* filter, long keyFrameRate, double quality)
{
    IAMVideoCompression* compression = NULL;
    ForEachOutputPin(filter, [&](IPin* pin) {
        return FAILED(pin->QueryInterface(IID_IAMVideoCompression, reinterpret_cast<void**>(&compression)));
    });
    if (compression == NULL)
        return;
    WCHAR version[128] = L"";
    WCHAR description[128] = L"";
    int versionBytes = sizeof(version);
    int descriptionBytes = sizeof(description);
    long defaultKeyFrameRate = 0, defaultPFrames = 0, capabilities = 0;
    double defaultQuality = 0;
    if (SUCCEEDED(compression->GetInfo(version, &versionBytes, description, &descriptionBytes, &defaultKeyFrameRate,
                                       &defaultPFrames, &defaultQuality, &capabilities)))
    {
        compression->put_KeyFrameRate(keyFrameRate);
        compression->put_Quality(quality);
    }
    compression->Release();
}

IBaseFilter* CCapture::CreateAudioSource(LPCSTR device)
{
    IBaseFilter* filter = NULL;
    if (CString(device) == kLoopbackDeviceName)
    {
        if (FAILED(CreateObject(CLSID_CoreAudioFilter, IID_IBaseFilter, reinterpret_cast<void**>(&filter))))
            filter = NULL;
    }
    else
    {
        filter = BindNamedFilter(CLSID_AudioInputDeviceCategory, true, device);
    }
    if (filter != NULL)
        SetSourceFormat(filter);
    return filter;
}

void CCapture::SetSourceFormat(IBaseFilter* filter)
{
    ForEachOutputPin(filter, [&](IPin* pin) {
        IAMStreamConfig* config = NULL;
        if (FAILED(pin->QueryInterface(IID_IAMStreamConfig, reinterpret_cast<void**>(&config))))
            return true;
        int count = 0, size = 0;
        std::vector<BYTE> caps(sizeof(VIDEO_STREAM_CONFIG_CAPS));
        if (SUCCEEDED(config->GetNumberOfCapabilities(&count, &size)) && size > (int)caps.size())
            caps.resize((size_t)size);
        AM_MEDIA_TYPE* type = NULL;
        if (SUCCEEDED(config->GetStreamCaps(0, &type, caps.data())) && type != NULL)
        {
            // The capability's own block may be a different size: the format
            // set is exactly the PCM header.
            BYTE* block = static_cast<BYTE*>(::CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
            if (block != NULL)
            {
                memcpy(block, &m_pcmFormat, sizeof(WAVEFORMATEX));
                if (type->pbFormat != NULL)
                    ::CoTaskMemFree(type->pbFormat);
                type->pbFormat = block;
                type->cbFormat = sizeof(WAVEFORMATEX);
                type->formattype = FORMAT_WaveFormatEx;
                config->SetFormat(type);
            }
            DeleteMediaType(type);
        }
        config->Release();
        return true;
    });
}

bool CCapture::SetCodecOutputFormat(IBaseFilter* filter, const AM_MEDIA_TYPE* type)
{
    bool set = false;
    ForEachOutputPin(filter, [&](IPin* pin) {
        IAMStreamConfig* config = NULL;
        if (SUCCEEDED(pin->QueryInterface(IID_IAMStreamConfig, reinterpret_cast<void**>(&config))))
        {
            if (SUCCEEDED(config->SetFormat(const_cast<AM_MEDIA_TYPE*>(type))))
                set = true;
            config->Release();
        }
        return true;
    });
    return set;
}
