// The desktop filter's output pin "Out" and its streaming thread: frames of
// a screen rectangle as bottom-up RGB32, paced on the graph's reference
// clock and stamped on a fixed frame grid, so that late frames are skipped
// instead of queued, and frames that find every buffer still downstream are
// dropped instead of waited for.
#pragma once

#include "DibSampleAllocator.h"
#include "FilterInterfaces.h"
#include "FilterLog.h"
#include "ScreenGrabber.h"

#include <streams.h>

class CFilterDesktop;

class CDesktopStream : public CSourceStream
{
public:
    CDesktopStream(HRESULT* phr, CFilterDesktop* filter);

    // Copies the block and derives the sizes and the frame time from it and
    // the recorded rectangle; values that would break the stream are
    // brought into range. Refused once the pin is connected: the buffers
    // were sized for the old frame.
    HRESULT SetParams(const DWORD* block, const RECT* rectangle);
    HRESULT SetOrigin(const POINT* point);
    CFilterLog& Log() { return m_log; }
    // Frames delivered and frames dropped for want of a free buffer since
    // the stream's thread started.
    LONG FramesSent() const { return m_framesSent; }
    LONG FramesDropped() const { return m_framesDropped; }

    HRESULT GetMediaType(CMediaType* type) override;
    using CSourceStream::GetMediaType;
    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT SetMediaType(const CMediaType* type) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
    // The stream's own samples first (the grab writes into them directly),
    // the downstream pin's or an ordinary allocator when those are refused.
    HRESULT DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator) override;
    HRESULT BreakConnect() override;
    // True when the frames go out in the stream's own samples.
    bool GrabsIntoSamples() const { return m_ownAllocator != nullptr; }
    HRESULT OnThreadCreate() override;
    HRESULT OnThreadDestroy() override;
    HRESULT FillBuffer(IMediaSample* sample) override;
    STDMETHODIMP Notify(IBaseFilter* sender, Quality q) override;

protected:
    HRESULT DoBufferProcessingLoop() override;
    // Writes the frame described by header (the pin's current type) into
    // buffer, which is the bits of target when target is not null; a stream
    // for tests may slow it down.
    virtual HRESULT GrabFrame(BYTE* buffer, size_t size, const BITMAPINFOHEADER& header, HBITMAP target);

private:
    // The stream time the loop paces on: the reference clock's time less the
    // graph's start time, or, without a clock, the time since the loop began.
    REFERENCE_TIME Now(LONGLONG loopStartCounter);
    const BITMAPINFOHEADER* CurrentHeader() const;

    CFilterDesktop* m_pDesktop;
    // m_pAllocator when it is the stream's own; held through m_pAllocator.
    CDibSampleAllocator* m_ownAllocator = nullptr;
    CCritSec m_paramLock; // params and sizes, between the caller's thread and the stream
    CCritSec m_loopLock;  // held by the streaming loop for each pass
    DesktopCaptureParams m_params = {};
    int m_originX = 0;
    int m_originY = 0;
    int m_captureWidth = 0;
    int m_captureHeight = 0;
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    int m_stretch = 0;
    int m_mediaWidth = 0;
    int m_mediaHeight = 0;
    REFERENCE_TIME m_frameTime = UNITS;
    bool m_grabFailureLogged = false;
    volatile LONG m_framesSent = 0;
    volatile LONG m_framesDropped = 0;
    // The grab's steps and the hand-over downstream, summed over the run.
    GrabTimings m_timings;
    double m_deliveryMs = 0;
    LARGE_INTEGER m_counterFrequency = {};
    CFilterLog m_log;
    CScreenGrabber m_grabber;
};
