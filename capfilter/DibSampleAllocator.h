// The desktop stream's own allocator: each sample's memory is the bits of a
// DIB section, so the screen is copied straight into the frame that goes
// downstream, instead of into a bitmap of the grab's own and then once more
// into the sample. A downstream pin that will not take it gets the stream's
// frames through an ordinary allocator and one copy more.
#pragma once

#include <streams.h>

#include <condition_variable>
#include <mutex>
#include <vector>

class CDibSample;

class CDibSampleAllocator final : public IMemAllocator
{
public:
    // Frames of the header's width and height, bottom-up, 32 bits a pixel.
    explicit CDibSampleAllocator(const BITMAPINFOHEADER& header);
    CDibSampleAllocator(const CDibSampleAllocator&) = delete;
    CDibSampleAllocator& operator=(const CDibSampleAllocator&) = delete;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // A buffer is a whole frame: a request for more bytes, or for a prefix,
    // is refused; any alignment up to a page is met (DIB bits start on one).
    STDMETHODIMP SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) override;
    STDMETHODIMP GetProperties(ALLOCATOR_PROPERTIES* props) override;
    STDMETHODIMP Commit() override;
    // Samples still downstream are freed when they come back.
    STDMETHODIMP Decommit() override;
    // AM_GBF_NOWAIT answers VFW_E_TIMEOUT at once when every sample is out;
    // otherwise the call waits for one, or for Decommit.
    STDMETHODIMP GetBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* stop, DWORD flags) override;
    // Not used: a sample comes back by itself with its last reference.
    STDMETHODIMP ReleaseBuffer(IMediaSample* sample) override;

    // The DIB section a sample of this allocator writes into; null for a
    // sample that is not one of its own.
    HBITMAP BitmapOf(IMediaSample* sample);

private:
    ~CDibSampleAllocator();
    void Return(CDibSample* sample);
    friend class CDibSample;

    volatile LONG m_ref = 1;
    BITMAPINFOHEADER m_header;
    LONG m_frameBytes;
    std::mutex m_mutex;
    std::condition_variable m_freed; // a sample came back or the allocator was decommitted
    ALLOCATOR_PROPERTIES m_props = {};
    bool m_propsSet = false;
    bool m_committed = false;
    std::vector<CDibSample*> m_samples; // every sample made and not yet freed
    std::vector<CDibSample*> m_free;
};
