// The desktop filter's parameters against the media type its pin offers and
// accepts, and its control interface's answers, without a graph.
#include "FilterDesktop.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

DesktopCaptureParams Params(int framesPerSecond, int sizeStep, int evenSize)
{
    DesktopCaptureParams p = {};
    p.framesPerSecond = framesPerSecond;
    p.sizeStep = sizeStep;
    p.evenSize = evenSize;
    p.osMajorVersion = 6;
    return p;
}

const DWORD* Block(const DesktopCaptureParams& p)
{
    return reinterpret_cast<const DWORD*>(&p);
}

class DesktopParams : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HRESULT hr = S_OK;
        filter = new CFilterDesktop(nullptr, &hr);
        filter->AddRef();
        ASSERT_EQ(S_OK, hr);
        ASSERT_EQ(S_OK, filter->QueryInterface(IID_IFilterDesktop, reinterpret_cast<void**>(&control)));
    }
    void TearDown() override
    {
        if (control)
            control->Release();
        filter->Release();
    }
    CDesktopStream* Stream() { return filter->Stream(); }

    CFilterDesktop* filter = nullptr;
    IFilterDesktop* control = nullptr;
};

struct ParamsCase
{
    RECT area;
    int framesPerSecond;
    int sizeStep;
    int evenSize;
    int width; // of the offered type; 0: no type offered
    int height;
    REFERENCE_TIME frameTime;
};

TEST_F(DesktopParams, OfferedTypeFollowsAreaStepEvenFlagAndRate)
{
    const ParamsCase cases[] = {
        {{0, 0, 640, 480}, 30, 0, 0, 640, 480, 333333},
        {{100, 50, 420, 290}, 5, 0, 0, 320, 240, 2000000},
        {{0, 0, 1025, 769}, 15, 1, 0, 922, 692, 666666},
        {{0, 0, 1025, 769}, 15, 1, 1, 922, 692, 666666}, // already even
        {{0, 0, 1023, 767}, 60, 0, 1, 1024, 768, 166666},
        {{0, 0, 1023, 767}, 60, 0, 0, 1023, 767, 166666},
        {{-1280, -10, 0, 1014}, 10, 5, 0, 640, 512, 1000000}, // left of the main screen
        {{0, 0, 1000, 500}, 20, 7, 1, 300, 150, 500000},
        // Out of range: brought into range, never a division by zero or an empty output.
        {{0, 0, 100, 100}, 0, 0, 0, 100, 100, 10000000},
        {{0, 0, 100, 100}, -3, 0, 0, 100, 100, 10000000},
        {{0, 0, 100, 100}, 61, 0, 0, 100, 100, 166666},
        {{0, 0, 1000, 500}, 25, 12, 0, 300, 150, 400000},
        {{0, 0, 100, 100}, 25, -2, 0, 100, 100, 400000},
        {{0, 0, 2, 3}, 25, 7, 0, 1, 1, 400000},
        {{0, 0, 3, 3}, 25, 7, 1, 2, 2, 400000},
        // Empty areas offer no type.
        {{10, 10, 10, 50}, 25, 0, 0, 0, 0, 0},
        {{10, 60, 90, 50}, 25, 0, 0, 0, 0, 0},
        {{0, 0, 0x7fffffff, 0x7fffffff}, 25, 0, 0, 0, 0, 0},
    };
    for (const ParamsCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.area.left << "," << c.area.top << "," << c.area.right << ","
                                        << c.area.bottom << " fps " << c.framesPerSecond << " step " << c.sizeStep
                                        << " even " << c.evenSize);
        DesktopCaptureParams p = Params(c.framesPerSecond, c.sizeStep, c.evenSize);
        ASSERT_EQ(S_OK, control->SetParams(Block(p), &c.area));
        CMediaType type;
        HRESULT hr = Stream()->GetMediaType(0, &type);
        if (c.width == 0)
        {
            EXPECT_EQ(VFW_S_NO_MORE_ITEMS, hr);
            continue;
        }
        ASSERT_EQ(S_OK, hr);
        EXPECT_TRUE(*type.Type() == MEDIATYPE_Video);
        EXPECT_TRUE(*type.Subtype() == MEDIASUBTYPE_RGB32);
        EXPECT_TRUE(*type.FormatType() == FORMAT_VideoInfo);
        EXPECT_TRUE(type.IsFixedSize());
        EXPECT_FALSE(type.IsTemporalCompressed());
        ASSERT_EQ(sizeof(VIDEOINFO), type.FormatLength());
        const auto* info = reinterpret_cast<const VIDEOINFO*>(type.Format());
        EXPECT_EQ(c.frameTime, info->AvgTimePerFrame);
        EXPECT_TRUE(IsRectEmpty(&info->rcSource) && IsRectEmpty(&info->rcTarget));
        EXPECT_EQ(40u, info->bmiHeader.biSize);
        EXPECT_EQ(c.width, info->bmiHeader.biWidth);
        EXPECT_EQ(c.height, info->bmiHeader.biHeight);
        EXPECT_EQ(1, info->bmiHeader.biPlanes);
        EXPECT_EQ(32, info->bmiHeader.biBitCount);
        EXPECT_EQ(static_cast<DWORD>(BI_RGB), info->bmiHeader.biCompression);
        const ULONG image = static_cast<ULONG>(c.width * 4 * c.height);
        EXPECT_EQ(image, info->bmiHeader.biSizeImage);
        EXPECT_EQ(image, type.GetSampleSize());
        EXPECT_EQ(S_OK, Stream()->CheckMediaType(&type));
    }
}

TEST_F(DesktopParams, PinAcceptsOnlyItsOwnVideoType)
{
    DesktopCaptureParams p = Params(25, 0, 0);
    const RECT area = {0, 0, 64, 48};
    ASSERT_EQ(S_OK, control->SetParams(Block(p), &area));
    CMediaType offered;
    ASSERT_EQ(S_OK, Stream()->GetMediaType(0, &offered));
    EXPECT_EQ(E_INVALIDARG, Stream()->GetMediaType(-1, &offered));
    CMediaType none;
    EXPECT_EQ(VFW_S_NO_MORE_ITEMS, Stream()->GetMediaType(1, &none));

    auto header = [](CMediaType& t) { return &reinterpret_cast<VIDEOINFOHEADER*>(t.Format())->bmiHeader; };
    struct Change
    {
        const char* what;
        void (*apply)(CMediaType&, BITMAPINFOHEADER*);
    };
    const Change refused[] = {
        {"audio", [](CMediaType& t, BITMAPINFOHEADER*) { t.SetType(&MEDIATYPE_Audio); }},
        {"rgb24", [](CMediaType& t, BITMAPINFOHEADER*) { t.SetSubtype(&MEDIASUBTYPE_RGB24); }},
        {"variable size", [](CMediaType& t, BITMAPINFOHEADER*) { t.SetVariableSize(); }},
        {"wider", [](CMediaType&, BITMAPINFOHEADER* h) { h->biWidth++; }},
        {"taller", [](CMediaType&, BITMAPINFOHEADER* h) { h->biHeight++; }},
        {"top-down", [](CMediaType&, BITMAPINFOHEADER* h) { h->biHeight = -h->biHeight; }},
        {"other format", [](CMediaType& t, BITMAPINFOHEADER*) { t.SetFormatType(&FORMAT_WaveFormatEx); }},
        {"no format", [](CMediaType& t, BITMAPINFOHEADER*) { t.ResetFormatBuffer(); }},
        {"short format", [](CMediaType& t, BITMAPINFOHEADER*) { t.ReallocFormatBuffer(8); }},
    };
    for (const Change& change : refused)
    {
        SCOPED_TRACE(change.what);
        CMediaType type(offered);
        change.apply(type, header(type));
        EXPECT_EQ(E_INVALIDARG, Stream()->CheckMediaType(&type));
    }
    EXPECT_EQ(E_POINTER, Stream()->CheckMediaType(nullptr));

    // Setting the type keeps it; another bit count or no format is refused.
    EXPECT_EQ(S_OK, Stream()->SetMediaType(&offered));
    EXPECT_TRUE(Stream()->CurrentMediaType() == offered);
    CMediaType deeper(offered);
    header(deeper)->biBitCount = 24;
    EXPECT_EQ(E_INVALIDARG, Stream()->SetMediaType(&deeper));
    CMediaType bare(offered);
    bare.ResetFormatBuffer();
    EXPECT_EQ(E_UNEXPECTED, Stream()->SetMediaType(&bare));

    // An empty area accepts nothing, not even the type it offered before.
    const RECT empty = {5, 5, 5, 5};
    ASSERT_EQ(S_OK, control->SetParams(Block(p), &empty));
    EXPECT_EQ(E_INVALIDARG, Stream()->CheckMediaType(&offered));
}

TEST_F(DesktopParams, ControlInterfaceAnswersMissingPointersAndDelegatesItsUnknown)
{
    DesktopCaptureParams p = Params(25, 0, 0);
    const RECT area = {0, 0, 10, 10};
    const POINT origin = {3, 4};
    EXPECT_EQ(E_POINTER, control->SetParams(nullptr, &area));
    EXPECT_EQ(E_POINTER, control->SetParams(Block(p), nullptr));
    EXPECT_EQ(E_POINTER, control->SetLog(3, nullptr));
    EXPECT_EQ(E_POINTER, control->SetOrigin(nullptr));
    EXPECT_EQ(S_OK, control->SetOrigin(&origin));
    EXPECT_EQ(S_OK, control->SetLog(0, L""));

    // The interface is the filter's: the same identity and the filter's interfaces.
    IUnknown* fromControl = nullptr;
    IUnknown* fromFilter = nullptr;
    ASSERT_EQ(S_OK, control->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&fromControl)));
    ASSERT_EQ(S_OK, filter->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&fromFilter)));
    EXPECT_EQ(fromFilter, fromControl);
    fromControl->Release();
    fromFilter->Release();
    IBaseFilter* base = nullptr;
    ASSERT_EQ(S_OK, control->QueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&base)));
    CLSID clsid = GUID_NULL;
    EXPECT_EQ(S_OK, base->GetClassID(&clsid));
    EXPECT_TRUE(clsid == CLSID_FilterDesktop);
    base->Release();
    // One pin, "Out".
    EXPECT_EQ(1, filter->GetPinCount());
    EXPECT_STREQ(L"Out", filter->GetPin(0)->Name());
}

TEST(DesktopCaptureParamsLayout, SixteenValuesWithTheWindowAsASignExtended32BitValue)
{
    EXPECT_EQ(16u, offsetof(DesktopCaptureParams, framesPerSecond));
    EXPECT_EQ(32u, offsetof(DesktopCaptureParams, sizeStep));
    EXPECT_EQ(36u, offsetof(DesktopCaptureParams, window));
    EXPECT_EQ(60u, offsetof(DesktopCaptureParams, evenSize));
    const DWORD block[16] = {0, 0, 0, 0, 30, 1, 2, 15, 3, 0xFFFFFFFEu};
    DesktopCaptureParams p;
    memcpy(&p, block, sizeof(p));
    EXPECT_EQ(15, p.threadPriority);
    EXPECT_EQ(reinterpret_cast<HWND>(static_cast<LONG_PTR>(-2)), ParamToWindow(p.window));
    HWND desktop = GetDesktopWindow();
    EXPECT_EQ(desktop, ParamToWindow(WindowToParam(desktop)));
}

} // namespace
