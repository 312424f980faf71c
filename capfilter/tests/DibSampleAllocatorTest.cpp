// The desktop stream's allocator of DIB-section samples: what it grants, how
// a real-time source is told that every sample is out, and samples that come
// back after the stream stopped.
#include "DibSampleAllocator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

BITMAPINFOHEADER FrameHeader(int width, int height)
{
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = width * height * 4;
    return header;
}

ALLOCATOR_PROPERTIES Request(long buffers, long bytes, long align = 1, long prefix = 0)
{
    ALLOCATOR_PROPERTIES request = {};
    request.cBuffers = buffers;
    request.cbBuffer = bytes;
    request.cbAlign = align;
    request.cbPrefix = prefix;
    return request;
}

// Holds the allocator with the reference it was made with.
struct Allocator
{
    Allocator() : p(new CDibSampleAllocator(FrameHeader(8, 6))) {}
    ~Allocator() { p->Release(); }
    CDibSampleAllocator* p;
};

const long kFrameBytes = 8 * 6 * 4;

} // namespace

TEST(DibSampleAllocator, GrantsWholeFramesAndRefusesWhatItCannotGive)
{
    struct Case
    {
        ALLOCATOR_PROPERTIES request;
        HRESULT result;
    };
    const Case cases[] = {
        {Request(3, kFrameBytes), S_OK},
        {Request(3, 10, 4096), S_OK},                   // fewer bytes and a page's alignment: still a whole frame
        {Request(0, kFrameBytes), S_OK},                // at least one sample
        {Request(3, kFrameBytes + 1), E_INVALIDARG},    // more than a frame
        {Request(3, kFrameBytes, 1, 16), E_INVALIDARG}, // a prefix before the bits
        {Request(3, kFrameBytes, 8192), VFW_E_BADALIGN},
        {Request(3, kFrameBytes, 3), VFW_E_BADALIGN},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.request.cBuffers << " x " << c.request.cbBuffer << " align "
                                        << c.request.cbAlign << " prefix " << c.request.cbPrefix);
        Allocator a;
        ALLOCATOR_PROPERTIES request = c.request, actual = {};
        ASSERT_EQ(c.result, a.p->SetProperties(&request, &actual));
        if (c.result != S_OK)
        {
            EXPECT_EQ(VFW_E_SIZENOTSET, a.p->Commit());
            continue;
        }
        EXPECT_EQ(std::max(1L, c.request.cBuffers), actual.cBuffers);
        EXPECT_EQ(kFrameBytes, actual.cbBuffer);
        EXPECT_EQ(0, actual.cbPrefix);
        ALLOCATOR_PROPERTIES got = {};
        ASSERT_EQ(S_OK, a.p->GetProperties(&got));
        EXPECT_EQ(actual.cBuffers, got.cBuffers);

        ASSERT_EQ(S_OK, a.p->Commit());
        IMediaSample* sample = nullptr;
        ASSERT_EQ(S_OK, a.p->GetBuffer(&sample, nullptr, nullptr, 0));
        BYTE* bits = nullptr;
        ASSERT_EQ(S_OK, sample->GetPointer(&bits));
        EXPECT_EQ(0u, reinterpret_cast<UINT_PTR>(bits) % c.request.cbAlign);
        EXPECT_EQ(kFrameBytes, sample->GetSize());
        // The sample's memory is its bitmap's bits.
        HBITMAP bitmap = a.p->BitmapOf(sample);
        ASSERT_NE(nullptr, bitmap);
        DIBSECTION dib = {};
        ASSERT_EQ(static_cast<int>(sizeof(dib)), GetObject(bitmap, sizeof(dib), &dib));
        EXPECT_EQ(bits, dib.dsBm.bmBits);
        EXPECT_EQ(8, dib.dsBmih.biWidth);
        EXPECT_EQ(6, dib.dsBmih.biHeight);
        EXPECT_EQ(32, dib.dsBmih.biBitCount);
        sample->Release();
        a.p->Decommit();
    }
}

// A real-time source asks without waiting: with every sample out it hears so
// at once, and a sample let go downstream is handed out again with none of
// the properties its last frame had.
TEST(DibSampleAllocator, NoWaitAnswersTimeoutWhileEverySampleIsOut)
{
    Allocator a;
    ALLOCATOR_PROPERTIES request = Request(2, kFrameBytes), actual = {};
    ASSERT_EQ(S_OK, a.p->SetProperties(&request, &actual));
    IMediaSample* none = nullptr;
    EXPECT_EQ(VFW_E_NOT_COMMITTED, a.p->GetBuffer(&none, nullptr, nullptr, AM_GBF_NOWAIT));
    ASSERT_EQ(S_OK, a.p->Commit());
    IMediaSample *first = nullptr, *second = nullptr;
    ASSERT_EQ(S_OK, a.p->GetBuffer(&first, nullptr, nullptr, AM_GBF_NOWAIT));
    ASSERT_EQ(S_OK, a.p->GetBuffer(&second, nullptr, nullptr, AM_GBF_NOWAIT));
    EXPECT_NE(first, second);
    EXPECT_EQ(VFW_E_TIMEOUT, a.p->GetBuffer(&none, nullptr, nullptr, AM_GBF_NOWAIT));
    EXPECT_EQ(nullptr, none);
    EXPECT_EQ(VFW_E_ALREADY_COMMITTED, a.p->SetProperties(&request, &actual));

    REFERENCE_TIME start = 10, stop = 20;
    first->SetTime(&start, &stop);
    first->SetSyncPoint(TRUE);
    first->SetActualDataLength(5);
    first->AddRef(); // held twice downstream: back only with the last release
    first->Release();
    EXPECT_EQ(VFW_E_TIMEOUT, a.p->GetBuffer(&none, nullptr, nullptr, AM_GBF_NOWAIT));
    first->Release();
    IMediaSample* again = nullptr;
    ASSERT_EQ(S_OK, a.p->GetBuffer(&again, nullptr, nullptr, AM_GBF_NOWAIT));
    EXPECT_EQ(first, again);
    EXPECT_EQ(VFW_E_SAMPLE_TIME_NOT_SET, again->GetTime(&start, &stop));
    EXPECT_EQ(S_FALSE, again->IsSyncPoint());
    EXPECT_EQ(kFrameBytes, again->GetActualDataLength());
    again->Release();
    second->Release();
}

// Stopping decommits while the writer may still hold samples: a waiting
// GetBuffer gives up, the samples out stay usable and are freed as they come
// back, and the next run commits a full set again.
TEST(DibSampleAllocator, DecommitWithSamplesOutReleasesWaitersAndFreesThemOnReturn)
{
    Allocator a;
    ALLOCATOR_PROPERTIES request = Request(1, kFrameBytes), actual = {};
    ASSERT_EQ(S_OK, a.p->SetProperties(&request, &actual));
    ASSERT_EQ(S_OK, a.p->Commit());
    IMediaSample* out = nullptr;
    ASSERT_EQ(S_OK, a.p->GetBuffer(&out, nullptr, nullptr, 0));

    std::atomic<HRESULT> waited{S_OK};
    std::atomic<bool> returned{false};
    std::thread waiter([&] {
        IMediaSample* sample = nullptr;
        waited = a.p->GetBuffer(&sample, nullptr, nullptr, 0);
        returned = true;
        if (sample)
            sample->Release();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(returned) << "GetBuffer without NOWAIT returned while every sample was out";
    ASSERT_EQ(S_OK, a.p->Decommit());
    waiter.join();
    EXPECT_EQ(VFW_E_NOT_COMMITTED, static_cast<HRESULT>(waited));
    EXPECT_EQ(VFW_E_BUFFERS_OUTSTANDING, a.p->SetProperties(&request, &actual));

    BYTE* bits = nullptr;
    ASSERT_EQ(S_OK, out->GetPointer(&bits));
    bits[kFrameBytes - 1] = 0x5A; // still the sample's own memory
    EXPECT_NE(nullptr, a.p->BitmapOf(out));
    out->Release();
    EXPECT_EQ(nullptr, a.p->BitmapOf(out)) << "a sample back after Decommit is freed";

    ASSERT_EQ(S_OK, a.p->Commit());
    IMediaSample* fresh = nullptr;
    ASSERT_EQ(S_OK, a.p->GetBuffer(&fresh, nullptr, nullptr, AM_GBF_NOWAIT));
    EXPECT_EQ(VFW_E_TIMEOUT, a.p->GetBuffer(&out, nullptr, nullptr, AM_GBF_NOWAIT)) << "one sample, as set";
    fresh->Release();
}
