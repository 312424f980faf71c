// The recording graph: the desktop video source of the capture filter library,
// optionally a video compressor, a sound source with its audio compressor, and
// the AVI multiplexer with its file writer. StartRecord builds and runs it,
// StopRecord completes the file and lets everything go.
#pragma once

#include "CRecorderLog.h"
#include "RecorderOptions.h"

#include <streams.h>

#include "FilterInterfaces.h"

// Graph events are waiting for DrainGraphEvents; WPARAM and LPARAM are 0.
const UINT WM_CAPTURE_GRAPH_EVENT = WM_APP + 0x34;

// StartRecord's results: 0, or the step that failed.
enum CaptureStartError
{
    kCaptureOutputUnusable = 5000,
    kCaptureFilterGraph = 5001,
    kCaptureMediaControl = 5002,
    kCaptureMediaEvent = 5003,
    kCaptureBuilder = 5004,
    kCaptureSetFiltergraph = 5005,
    kCaptureDesktopFilter = 5006,
    kCaptureDesktopControl = 5007,
    kCaptureVideoCompressor = 5008,
    kCaptureOutputFileName = 5009,
    kCaptureAddDesktop = 5010,
    kCaptureAddCompressor = 5011,
    kCaptureAudioCodec = 5012,
    kCaptureAddAudioCodec = 5013,
    kCaptureAudioDevice = 5014,
    kCaptureAddAudioSource = 5015,
    kCaptureRenderVideo = 5016,
    kCaptureRenderAudio = 5017,
    kCaptureMasterStream = 5018,
    kCaptureRun = 5019
};

// The recorder's view drives it through the virtual members, which tests
// replace with a double.
class CCapture
{
public:
    // The options are read at every start; they outlive this object.
    explicit CCapture(const RecorderOptions& options);
    virtual ~CCapture();
    CCapture(const CCapture&) = delete;
    CCapture& operator=(const CCapture&) = delete;

    // Records rect (screen coordinates) into path, which must not exist yet.
    // 0 with the graph running, else the failing step's code with nothing
    // held and no output file left.
    virtual int StartRecord(HWND owner, const RECT& rect, LPCSTR path);
    virtual void PauseRecord();
    virtual void ResumeRecord();
    // Stops the graph, which completes the file, and releases it.
    virtual void StopRecord();
    // The recorded area's new top-left corner, from the next frame on.
    virtual void SetOrigin(POINT point);
    // Reads and frees every waiting graph event; code and param are those of
    // the last error or seconds event, both 0 when there was none.
    virtual void DrainGraphEvents(long* code, LONG_PTR* param);
    virtual void ShowStartError(HWND owner, int code) const;

    // The video compressor of that friendly name; NULL when there is none.
    IBaseFilter* FindVideoCompressor(LPCSTR name);
    // Key frame rate and quality (0 to 1) on the first pin that takes them.
    static void SetVideoCompression(IBaseFilter* filter, long keyFrameRate, double quality);
    // The loop-back source or the sound input device of that name, its output
    // set to the PCM format; NULL when there is none.
    IBaseFilter* CreateAudioSource(LPCSTR device);
    // True when one output pin of the filter took the type.
    static bool SetCodecOutputFormat(IBaseFilter* filter, const AM_MEDIA_TYPE* type);
    static DesktopCaptureParams BuildCaptureParams(const RecorderOptions& options);
    void ReleaseGraph();

    // The sound format asked of the source for the options' codec and quality.
    static WAVEFORMATEX ChoosePcmFormat(const RecorderOptions& options);
    // The MP3 format that audio_quality picks: its position in the codec's
    // list, the first one when there are fewer; -1 when the list is empty.
    static int Mp3FormatIndex(const RecorderOptions& options);

    bool HoldsAnything() const;
    // Whether the running graph writes through the recorder's own AVI writer
    // (the platform has no multiplexer for SetOutputFileName).
    bool UsesOwnWriter() const { return m_ownWriter; }
    const WAVEFORMATEX& PcmFormat() const { return m_pcmFormat; }
    const CRecorderLog& Log() const { return m_log; }

protected:
    // Every object the graph is built from is made here, so that tests can
    // hand in doubles for the platform's and the library's objects.
    virtual HRESULT CreateObject(REFCLSID clsid, REFIID iid, void** object);

private:
    int BuildGraph(HWND owner, const RECT& rect, LPCSTR path);
    // Writes the step's ERR line and lets everything go.
    int Fail(int code, LPCSTR format, ...) VX_PRINTF_FORMAT(3, 4);
    void WriteSetupLines(const RECT& rect);
    void SetSourceFormat(IBaseFilter* filter);

    const RecorderOptions& m_options;
    IGraphBuilder* m_graph = NULL;
    IMediaControl* m_control = NULL;
    IMediaEventEx* m_events = NULL;
    ICaptureGraphBuilder2* m_builder = NULL;
    IBaseFilter* m_desktopSource = NULL;
    IBaseFilter* m_mux = NULL;
    IBaseFilter* m_videoCompressor = NULL;
    IBaseFilter* m_audioSource = NULL;
    IBaseFilter* m_audioCodec = NULL;
    IFilterDesktop* m_desktopControl = NULL;
    IFilterAudio* m_audioControl = NULL;
    WAVEFORMATEX m_pcmFormat;
    DesktopCaptureParams m_params;
    CRecorderLog m_log;
    bool m_ownWriter = false;
    CString m_startingPath; // the output of a start under way: removed when it fails
};
