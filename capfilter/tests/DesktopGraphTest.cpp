// The desktop filter in a graph of the platform's filter graph manager with
// a sink of the tests: the frame grid, the seconds events, the pixels of a
// window of known colours (opaque), the cursor, scaling, window following, and GDI
// objects over many frames.
#include "CaptureSink.h"
#include "FilterDesktop.h"
#include "ScaledClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

const COLORREF kTopLeft = RGB(255, 0, 0);
const COLORREF kTopRight = RGB(0, 255, 0);
const COLORREF kBottomLeft = RGB(0, 0, 255);
const COLORREF kBottomRight = RGB(255, 255, 255);
const int kPatternWidth = 64;
const int kPatternHeight = 48;

LRESULT CALLBACK PatternProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
    {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        const int midX = client.right / 2, midY = client.bottom / 2;
        const struct
        {
            RECT rect;
            COLORREF colour;
        } quarters[] = {{{0, 0, midX, midY}, kTopLeft},
                        {{midX, 0, client.right, midY}, kTopRight},
                        {{0, midY, midX, client.bottom}, kBottomLeft},
                        {{midX, midY, client.right, client.bottom}, kBottomRight}};
        for (const auto& q : quarters)
        {
            HBRUSH brush = CreateSolidBrush(q.colour);
            FillRect(dc, &q.rect, brush);
            DeleteObject(brush);
        }
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// An 8 x 8 black square at the cursor's top left, the rest transparent; hot spot (2, 3).
HCURSOR MakeTestCursor()
{
    BYTE andMask[32 * 4], xorMask[32 * 4] = {};
    memset(andMask, 0xff, sizeof andMask);
    for (int y = 0; y < 8; y++)
        andMask[y * 4] = 0x00;
    return CreateCursor(GetModuleHandleW(nullptr), 2, 3, 32, 32, andMask, xorMask);
}

// A top-most window painted in four coloured quarters.
class PatternWindow
{
public:
    PatternWindow(int x, int y, HCURSOR cursor)
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = PatternProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = cursor;
        wc.lpszClassName = L"QuorvixTestPattern";
        UnregisterClassW(wc.lpszClassName, wc.hInstance);
        RegisterClassW(&wc);
        window = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, x, y, kPatternWidth,
                                 kPatternHeight, nullptr, nullptr, wc.hInstance, nullptr);
        UpdateWindow(window);
        PumpMessages(100);
    }
    ~PatternWindow()
    {
        DestroyWindow(window);
        UnregisterClassW(L"QuorvixTestPattern", GetModuleHandleW(nullptr));
    }
    RECT Rect() const
    {
        RECT r;
        GetWindowRect(window, &r);
        return r;
    }
    HWND window;
};

// A pixel of a bottom-up RGB32 frame, counted from the top left.
COLORREF Pixel(const std::vector<BYTE>& frame, int width, int height, int x, int y)
{
    const size_t at = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    if (at + 3 > frame.size())
        return 0xFFFFFFFF;
    return RGB(frame[at + 2], frame[at + 1], frame[at]);
}

// How many pixels of an RGB32 frame have a fourth byte other than 255: readers
// of such frames take it as alpha, and the screen is opaque.
size_t SeeThroughPixels(const std::vector<BYTE>& frame)
{
    size_t count = 0;
    for (size_t at = 3; at < frame.size(); at += 4)
        count += frame[at] != 0xFF;
    return count;
}

DesktopCaptureParams Params(int framesPerSecond)
{
    DesktopCaptureParams p = {};
    p.framesPerSecond = framesPerSecond;
    p.osMajorVersion = 6;
    p.virtualLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
    p.virtualTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    p.virtualRight = p.virtualLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    p.virtualBottom = p.virtualTop + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    return p;
}

// A stream whose grab can be made slow: the test's clock jumps by the given
// time while the chosen frame is grabbed.
class CSlowStream : public CDesktopStream
{
public:
    CSlowStream(HRESULT* phr, CFilterDesktop* filter) : CDesktopStream(phr, filter) {}
    CScaledClock* clock = nullptr;
    int slowFrame = -1;
    REFERENCE_TIME slowBy = 0;
    std::atomic<int> grabs{0};

protected:
    HRESULT GrabFrame(BYTE* buffer, size_t size, const BITMAPINFOHEADER& header, HBITMAP target) override
    {
        if (grabs++ == slowFrame && clock)
            clock->Advance(slowBy);
        return CDesktopStream::GrabFrame(buffer, size, header, target);
    }
};

class CSlowDesktop : public CFilterDesktop
{
public:
    explicit CSlowDesktop(HRESULT* phr) : CFilterDesktop(nullptr, phr, NoStream())
    {
        slow = new CSlowStream(phr, this);
        AdoptStream(slow);
    }
    CSlowStream* slow;
};

class DesktopGraph : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                         reinterpret_cast<void**>(&graph)));
        ASSERT_EQ(S_OK, graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)));
        ASSERT_EQ(S_OK, graph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&events)));
        ASSERT_EQ(S_OK, graph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&graphFilter)));
    }
    void TearDown() override
    {
        ReleaseGraph();
        CoUninitialize();
    }
    void ReleaseGraph()
    {
        if (control)
            control->Stop();
        for (IUnknown* u :
             std::initializer_list<IUnknown*>{static_cast<IBaseFilter*>(filter), static_cast<IBaseFilter*>(sink),
                                              graphFilter, events, control, graph})
        {
            if (u)
                u->Release();
        }
        filter = nullptr;
        sink = nullptr;
        graphFilter = nullptr;
        events = nullptr;
        control = nullptr;
        graph = nullptr;
    }
    // A new graph for the next case of a table.
    void NewGraph()
    {
        ReleaseGraph();
        CoUninitialize();
        SetUp();
    }

    // The filter (a new desktop filter unless one is given) and a sink,
    // connected, with the parameters set first as the recorder does.
    void Build(const DesktopCaptureParams& params, const RECT& area, bool keepFrames, CFilterDesktop* given = nullptr,
               DWORD sinkHoldMs = 0, bool sinkAllocator = false)
    {
        HRESULT hr = S_OK;
        filter = given ? given : new CFilterDesktop(nullptr, &hr);
        filter->AddRef();
        ASSERT_EQ(S_OK, hr);
        ASSERT_EQ(S_OK, filter->SetParams(reinterpret_cast<const DWORD*>(&params), &area));
        sink = new CCaptureSink(keepFrames, sinkHoldMs, sinkAllocator);
        sink->AddRef();
        ASSERT_EQ(S_OK, graph->AddFilter(filter, L"Desktop"));
        ASSERT_EQ(S_OK, graph->AddFilter(sink, L"Sink"));
        ASSERT_EQ(S_OK, graph->ConnectDirect(filter->Stream(), sink->Pin(), nullptr));
        CMediaType type;
        ASSERT_EQ(S_OK, filter->Stream()->ConnectionMediaType(&type));
        const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(type.Format());
        width = info->bmiHeader.biWidth;
        height = info->bmiHeader.biHeight;
    }

    // The frame after the next one, so that it was grabbed after the call.
    std::vector<BYTE> FreshFrame()
    {
        size_t now = sink->Count();
        EXPECT_TRUE(sink->WaitForSamples(now + 2));
        return sink->LastFrame();
    }

    std::vector<LONG_PTR> SecondsEvents()
    {
        std::vector<LONG_PTR> seconds;
        long code = 0;
        LONG_PTR param1 = 0, param2 = 0;
        while (events->GetEvent(&code, &param1, &param2, 0) == S_OK)
        {
            if (code == EC_USER + 1)
            {
                seconds.push_back(param1);
                EXPECT_EQ(0, param2);
            }
            events->FreeEventParams(code, param1, param2);
        }
        return seconds;
    }

    IGraphBuilder* graph = nullptr;
    IMediaControl* control = nullptr;
    IMediaEventEx* events = nullptr;
    IMediaFilter* graphFilter = nullptr;
    CFilterDesktop* filter = nullptr;
    CCaptureSink* sink = nullptr;
    int width = 0;
    int height = 0;
    // Outlives the graph that holds it.
    std::unique_ptr<CScaledClock> clock;
};

TEST_F(DesktopGraph, StampsLieOnTheFrameGridAndSkipWholeFramesAfterASlowGrab)
{
    const REFERENCE_TIME frame = UNITS / 30;
    clock.reset(new CScaledClock(5)); // a second of stream time in 200 ms (a loaded machine still grabs every frame)
    HRESULT hr = S_OK;
    auto* slowFilter = new CSlowDesktop(&hr);
    slowFilter->slow->clock = clock.get();
    slowFilter->slow->slowFrame = 4;
    slowFilter->slow->slowBy = 5 * frame;
    const RECT area = {0, 0, 32, 24};
    Build(Params(30), area, false, slowFilter);
    ASSERT_EQ(S_OK, graphFilter->SetSyncSource(clock.get()));
    // The frame size was fixed at the connection.
    const DesktopCaptureParams later = Params(5);
    EXPECT_EQ(VFW_E_ALREADY_CONNECTED, filter->SetParams(reinterpret_cast<const DWORD*>(&later), &area));

    ASSERT_TRUE(SUCCEEDED(control->Run()));
    for (int i = 0; i < 2000; i++)
    {
        std::vector<SinkSample> got = sink->Samples();
        if (!got.empty() && got.back().start >= 3 * UNITS + 2 * frame)
            break;
        Sleep(2);
    }
    ASSERT_TRUE(SUCCEEDED(control->Stop()));

    std::vector<SinkSample> samples = sink->Samples();
    ASSERT_GT(samples.size(), 6u);
    EXPECT_EQ(0, samples[0].start);
    for (size_t i = 0; i < samples.size(); i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(0, samples[i].start % frame);
        EXPECT_EQ(samples[i].start + frame, samples[i].stop);
        EXPECT_TRUE(samples[i].flags & AM_SAMPLE_SPLICEPOINT);
        EXPECT_EQ(width * height * 4, samples[i].length);
        if (i > 0)
        {
            EXPECT_GE(samples[i].start - samples[i - 1].start, frame);
        }
    }
    // The grab of frame 4 took five frame times: the next start is at least five frames on.
    EXPECT_GE(samples[5].start - samples[4].start, 5 * frame);

    // One event per new whole second, carrying the seconds, sent with the
    // first frame that reached it.
    const LONG_PTR lastSecond = static_cast<LONG_PTR>(samples.back().start / UNITS);
    ASSERT_GE(lastSecond, 3);
    std::vector<LONG_PTR> expected;
    for (LONG_PTR s = 1; s <= lastSecond; s++)
        expected.push_back(s);
    EXPECT_EQ(expected, SecondsEvents());
}

TEST_F(DesktopGraph, PauseHoldsTheFramesAndRunContinuesTheTimeLine)
{
    const REFERENCE_TIME frame = UNITS / 60;
    clock.reset(new CScaledClock(5));
    const RECT area = {0, 0, 16, 16};
    Build(Params(60), area, false);
    ASSERT_EQ(S_OK, graphFilter->SetSyncSource(clock.get()));
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    ASSERT_TRUE(sink->WaitForSamples(5));
    ASSERT_TRUE(SUCCEEDED(control->Pause()));
    // A frame grabbed as the pause came may still arrive; then nothing more.
    size_t settled = sink->Count();
    for (int i = 0; i < 20; i++)
    {
        Sleep(50);
        const size_t now = sink->Count();
        if (now == settled)
            break;
        settled = now;
    }
    const std::vector<SinkSample> before = sink->Samples();
    REFERENCE_TIME pausedAt = 0, resumedAt = 0;
    ASSERT_EQ(S_OK, clock->GetTime(&pausedAt));
    Sleep(1000); // five seconds of clock time
    EXPECT_EQ(before.size(), sink->Count());
    ASSERT_EQ(S_OK, clock->GetTime(&resumedAt));
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    ASSERT_TRUE(sink->WaitForSamples(before.size() + 3));
    const std::vector<SinkSample> after = sink->Samples();
    // The pause is not in the time line: the next frame follows the last by
    // a frame and what the source was late by (under a load of 24 that was
    // 0.7 s of this clock), far less than the pause, which a time line
    // holding it would add whole.
    const REFERENCE_TIME gap = after[before.size()].start - before.back().start;
    EXPECT_GE(gap, frame);
    EXPECT_LT(gap, (resumedAt - pausedAt) / 2) << "paused for " << resumedAt - pausedAt;
}

// A downstream filter that falls behind holds the source's frames; the
// source then drops frames (counted) at its own pace instead of waiting for
// a buffer, and the frames it sends keep the stamps of their own slots.
TEST_F(DesktopGraph, ASinkThatFallsBehindMakesTheSourceDropFramesNotWait)
{
    const int kRate = 20;
    const REFERENCE_TIME frame = UNITS / kRate;
    const DWORD kHoldMs = 200; // the sink takes 5 frames a second
    const RECT area = {0, 0, 32, 24};
    Build(Params(kRate), area, false, nullptr, kHoldMs);
    CDesktopStream* stream = filter->Stream();
    const ULONGLONG started = GetTickCount64();
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    ASSERT_TRUE(sink->WaitForSamples(10));
    const double seconds = (GetTickCount64() - started) / 1000.0;
    ASSERT_TRUE(SUCCEEDED(control->Stop()));

    const std::vector<SinkSample> samples = sink->Samples();
    const LONG sent = stream->FramesSent(), dropped = stream->FramesDropped();
    EXPECT_EQ(static_cast<LONG>(samples.size()), sent);
    EXPECT_GT(dropped, 0);
    // Every slot that passed was grabbed and sent or dropped, bar those a
    // loaded machine made the loop miss; waiting for the sink would have
    // left three of four out.
    EXPECT_GE(sent + dropped, seconds * kRate * 0.6)
        << sent << " sent, " << dropped << " dropped in " << seconds << " s";
    REFERENCE_TIME skipped = 0;
    for (size_t i = 1; i < samples.size(); i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(0, samples[i].start % frame);
        ASSERT_GE(samples[i].start - samples[i - 1].start, frame);
        skipped += (samples[i].start - samples[i - 1].start) / frame - 1;
    }
    // The dropped frames are gaps in the stamps, not pictures moved up in time.
    EXPECT_GT(skipped, 0);
    EXPECT_LE(samples.back().start, static_cast<REFERENCE_TIME>(seconds * UNITS) + frame);
}

TEST_F(DesktopGraph, WithoutAReferenceClockFramesStillFlowOnTheGrid)
{
    const REFERENCE_TIME frame = UNITS / 60;
    const RECT area = {0, 0, 16, 16};
    Build(Params(60), area, false);
    ASSERT_EQ(S_OK, graphFilter->SetSyncSource(nullptr));
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    ASSERT_TRUE(sink->WaitForSamples(4));
    ASSERT_TRUE(SUCCEEDED(control->Stop()));
    std::vector<SinkSample> samples = sink->Samples();
    EXPECT_EQ(0, samples[0].start);
    for (size_t i = 1; i < samples.size(); i++)
    {
        EXPECT_EQ(0, samples[i].start % frame);
        EXPECT_GT(samples[i].start, samples[i - 1].start);
    }
}

struct PixelCase
{
    int sizeStep;
    int evenSize;
    int trimRight; // the area is this much narrower and lower than the window
    int width;     // of the frame
    int height;
    bool sinkAllocator; // the sink insists on its own: the grab is copied into its samples
};

TEST_F(DesktopGraph, FramesHoldTheScreensPixelsBottomUpScaledAndEvened)
{
    PatternWindow pattern(200, 150, nullptr);
    const PixelCase cases[] = {
        {0, 0, 0, 64, 48, false}, {5, 0, 0, 32, 24, false},
        {0, 1, 1, 64, 48, false}, // 63 x 47 made even: one column and one row added
        {2, 1, 1, 50, 38, false}, // 50 x 37 -> 50 x 38
        {0, 0, 0, 64, 48, true},  {2, 1, 1, 50, 38, true},
    };
    for (const PixelCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "step " << c.sizeStep << " even " << c.evenSize << " sink's allocator "
                                        << c.sinkAllocator);
        NewGraph();
        DesktopCaptureParams p = Params(30);
        p.sizeStep = c.sizeStep;
        p.evenSize = c.evenSize;
        RECT area = pattern.Rect();
        area.right -= c.trimRight;
        area.bottom -= c.trimRight;
        Build(p, area, true, nullptr, 0, c.sinkAllocator);
        ASSERT_EQ(c.width, width);
        ASSERT_EQ(c.height, height);
        EXPECT_EQ(!c.sinkAllocator, filter->Stream()->GrabsIntoSamples());
        ASSERT_TRUE(SUCCEEDED(control->Run()));
        std::vector<BYTE> f = FreshFrame();
        ASSERT_EQ(static_cast<size_t>(width * height * 4), f.size());
        ASSERT_TRUE(SUCCEEDED(control->Stop()));
        EXPECT_EQ(0u, SeeThroughPixels(f));

        const int outW = (area.right - area.left) * (100 - 10 * c.sizeStep) / 100;
        const int outH = (area.bottom - area.top) * (100 - 10 * c.sizeStep) / 100;
        const int top = height - outH; // a row added for an even height lies above the picture
        if (c.sizeStep == 0)
        {
            // Unscaled, the corners are exact.
            EXPECT_EQ(kTopLeft, Pixel(f, width, height, 0, top));
            EXPECT_EQ(kTopRight, Pixel(f, width, height, outW - 1, top));
            EXPECT_EQ(kBottomLeft, Pixel(f, width, height, 0, height - 1));
            EXPECT_EQ(kBottomLeft, Pixel(f, width, height, 31, height - 1));
            EXPECT_EQ(kBottomRight, Pixel(f, width, height, 32, height - 1));
        }
        EXPECT_EQ(kTopLeft, Pixel(f, width, height, outW / 4, top + outH / 4));
        EXPECT_EQ(kTopRight, Pixel(f, width, height, outW * 3 / 4, top + outH / 4));
        EXPECT_EQ(kBottomLeft, Pixel(f, width, height, outW / 4, top + outH * 3 / 4));
        EXPECT_EQ(kBottomRight, Pixel(f, width, height, outW * 3 / 4, top + outH * 3 / 4));
        // The added column and row repeat their neighbours.
        for (int y = top; y < height && width > outW; y++)
            EXPECT_EQ(Pixel(f, width, height, outW - 1, y), Pixel(f, width, height, width - 1, y)) << y;
        for (int x = 0; x < width && top > 0; x++)
            EXPECT_EQ(Pixel(f, width, height, x, top), Pixel(f, width, height, x, 0)) << x;
    }
}

TEST_F(DesktopGraph, CursorIsDrawnAtItsHotSpotOnlyWhenAsked)
{
    HCURSOR cursor = MakeTestCursor();
    ASSERT_NE(nullptr, cursor);
    PatternWindow pattern(300, 200, cursor);
    SetCursorPos(300 + 10, 200 + 10);
    SetCursor(cursor);
    PumpMessages(50);
    for (int withCursor = 0; withCursor < 2; withCursor++)
    {
        SCOPED_TRACE(withCursor);
        NewGraph();
        DesktopCaptureParams p = Params(30);
        p.recordCursor = withCursor;
        Build(p, pattern.Rect(), true);
        ASSERT_TRUE(SUCCEEDED(control->Run()));
        std::vector<BYTE> f = FreshFrame();
        ASSERT_TRUE(SUCCEEDED(control->Stop()));
        EXPECT_EQ(0u, SeeThroughPixels(f));
        // The square spans (8, 7) to (15, 14): the position less the hot spot.
        const COLORREF inside = withCursor ? RGB(0, 0, 0) : kTopLeft;
        EXPECT_EQ(inside, Pixel(f, width, height, 8, 7));
        EXPECT_EQ(inside, Pixel(f, width, height, 15, 14));
        EXPECT_EQ(kTopLeft, Pixel(f, width, height, 7, 7));
        EXPECT_EQ(kTopLeft, Pixel(f, width, height, 16, 14));
        EXPECT_EQ(kTopLeft, Pixel(f, width, height, 8, 15));
    }
    DestroyCursor(cursor);
}

TEST_F(DesktopGraph, WindowModeFollowsAMovedWindowAndOriginsMoveTheArea)
{
    PatternWindow pattern(100, 100, nullptr);
    DesktopCaptureParams p = Params(30);
    p.areaMode = AreaWindow;
    p.window = WindowToParam(pattern.window);
    Build(p, pattern.Rect(), true);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    EXPECT_EQ(kTopLeft, Pixel(FreshFrame(), width, height, 0, 0));

    SetWindowPos(pattern.window, nullptr, 400, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PumpMessages(50);
    std::vector<BYTE> moved = FreshFrame();
    EXPECT_EQ(kTopLeft, Pixel(moved, width, height, 0, 0));
    EXPECT_EQ(kBottomRight, Pixel(moved, width, height, kPatternWidth - 1, kPatternHeight - 1));
    ASSERT_TRUE(SUCCEEDED(control->Stop()));

    // Outside window mode the area moves only with SetOrigin.
    NewGraph();
    Build(Params(30), RECT{0, 0, kPatternWidth, kPatternHeight}, true);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    const POINT origin = {400 + kPatternWidth / 2, 300 + kPatternHeight / 2};
    ASSERT_EQ(S_OK, filter->SetOrigin(&origin));
    std::vector<BYTE> shifted = FreshFrame();
    EXPECT_EQ(kBottomRight, Pixel(shifted, width, height, 0, 0));
    EXPECT_NE(kBottomRight, Pixel(shifted, width, height, kPatternWidth / 2, kPatternHeight / 2));
}

// Live GDI objects of the process. Where GetGuiResources answers 0 (Wine),
// every handle value is asked: a handle without its upper word names any
// live object in its slot.
int GdiObjects()
{
    DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (count)
        return static_cast<int>(count);
    int live = 0;
    for (ULONG_PTR h = 1; h < 0x10000; h++)
    {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(h)))
            live++;
    }
    return live;
}

TEST_F(DesktopGraph, GdiObjectsStayFlatOverManyFrames)
{
    HCURSOR cursor = MakeTestCursor();
    PatternWindow pattern(500, 400, cursor);
    SetCursorPos(520, 420);
    SetCursor(cursor);
    clock.reset(new CScaledClock(20));
    DesktopCaptureParams p = Params(60);
    p.recordCursor = 1;
    p.sizeStep = 3;
    p.evenSize = 1;
    Build(p, RECT{480, 390, 603, 491}, false);
    ASSERT_EQ(S_OK, graphFilter->SetSyncSource(clock.get()));
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    ASSERT_TRUE(sink->WaitForSamples(10));
    const int before = GdiObjects();
    ASSERT_GT(before, 0);
    ASSERT_TRUE(sink->WaitForSamples(310));
    const int after = GdiObjects();
    // A few may be in flight on other threads at either count; one per frame would be hundreds.
    EXPECT_LE(after - before, 4);
    ASSERT_TRUE(SUCCEEDED(control->Stop()));
    DestroyCursor(cursor);
}

} // namespace
