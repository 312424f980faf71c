// The slide-show exports against the fake presentation server, called the
// way the main program calls them: bound by name from Dorvane.dll.
#include "FakePresentation.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A presentation of 12 slides whose show runs on slide 5.
const char kRunningShow[] = "Application get 2005 object Presentation\n"
                            "Presentation get 2047 object SlideShowWindow\n"
                            "Presentation get 2011 object Slides\n"
                            "Presentation get 2012 object PageSetup\n"
                            "Presentation get 2024 string C:\\授業\\第1回.pptx\n"
                            "Slides get 11 int 12\n"
                            "PageSetup get 2008 int 2\n"
                            "SlideShowWindow get 2003 object SlideShowView\n"
                            "SlideShowWindow get 2006 float 0\n"
                            "SlideShowWindow get 2007 float 0\n"
                            "SlideShowWindow get 2008 float 720\n"
                            "SlideShowWindow get 2009 float 540\n"
                            "SlideShowView get 2004 object Slide\n"
                            "SlideShowView get 2012 object ColorFormat\n"
                            "SlideShowView put 2005 ok\n"
                            "SlideShowView method 2016 ok\n"
                            "SlideShowView method 2018 ok\n"
                            "SlideShowView method 2019 ok\n"
                            "SlideShowView method 2020 ok\n"
                            "SlideShowView method 2021 ok\n"
                            "SlideShowView method 2025 ok\n"
                            "Slide get 2019 int 5\n"
                            "ColorFormat put 0 ok\n";

// An error the presentation program raises, and a plain call failure.
const char kRaise[] = "raise 80048240";
const char kFail[] = "fail 80004005";

DorvaneApi gApi;

class SlideShowExports : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(RegisterFakeProgId());
        ASSERT_TRUE(gApi.Load());
    }
    static void TearDownTestSuite()
    {
        gApi.Unload();
        UnregisterFakeProgId();
    }
    void TearDown() override { gApi.powerPointOleServerBusy(nullptr); }

    // Starts the server with the running show plus overrides.
    void Serve(const std::string& overrides = "")
    {
        ASSERT_TRUE(m_server.Start(std::string(kRunningShow) + overrides));
    }
    std::vector<std::string> Calls() { return m_server.Stop(); }

    CShowWindowStandIn m_show;
    CFakePresentation m_server;
};

// The object walk every slide-show export starts with.
const char* const kToView[] = {"Application get 2005", "Presentation get 2047", "SlideShowWindow get 2003"};
const char* const kToPointerColor[] = {"Application get 2005", "Presentation get 2047", "SlideShowWindow get 2003",
                                       "SlideShowView get 2012"};

std::vector<std::string> Concat(std::initializer_list<const char*> first, const std::vector<std::string>& rest)
{
    std::vector<std::string> all(first.begin(), first.end());
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

const int kUntouched = 0x5A5A5A5A;

TEST_F(SlideShowExports, SlideNumberWalksShowAndReadsCountFirst)
{
    ASSERT_NO_FATAL_FAILURE(Serve());
    int number = -1;
    EXPECT_EQ(0, gApi.ppGetSlideNumber(&number));
    EXPECT_EQ(5, number);
    EXPECT_THAT(Calls(),
                ElementsAre("Application get 2005", "Presentation get 2047", "Presentation get 2011", "Slides get 11",
                            "SlideShowWindow get 2003", "SlideShowView get 2004", "Slide get 2019"));
}

// On the show's closing black screen the view has no slide and raises: the
// caller gets the slide count in place of the number.
TEST_F(SlideShowExports, SlideNumberGivesCountWhenReadingItFails)
{
    struct Case
    {
        const char* override;
        int status;
    } cases[] = {
        {"SlideShowView get 2004 raise 80048240\n", kBridgeDispatchException},
        {"SlideShowView get 2004 fail 80004005\n", kBridgeOleException},
        {"SlideShowWindow get 2003 raise 80048240\n", kBridgeDispatchException},
        {"Slide get 2019 raise 80048240\n", kBridgeDispatchException},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.override);
        ASSERT_NO_FATAL_FAILURE(Serve(c.override));
        int number = kUntouched;
        EXPECT_EQ(c.status, gApi.ppGetSlideNumber(&number));
        EXPECT_EQ(12, number);
        Calls();
    }
}

TEST_F(SlideShowExports, SlideNumberLeftAloneWhenFailingBeforeTheCount)
{
    struct Case
    {
        const char* override;
        int status;
    } cases[] = {
        {"Slides get 11 raise 80048240\n", kBridgeDispatchException},
        {"Presentation get 2011 fail 80004005\n", kBridgeOleException},
        {"Application get 2005 null\n", kBridgeNoPresentation},
        {"Presentation get 2047 null\n", kBridgeNoSlideShowWindow},
        {"Presentation get 2011 empty\n", kBridgeNoSlides},
        {"SlideShowWindow get 2003 null\n", kBridgeNoView},
        {"SlideShowView get 2004 null\n", kBridgeNoSlide},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.override);
        ASSERT_NO_FATAL_FAILURE(Serve(c.override));
        int number = kUntouched;
        EXPECT_EQ(c.status, gApi.ppGetSlideNumber(&number));
        EXPECT_EQ(kUntouched, number);
        Calls();
    }
}

TEST_F(SlideShowExports, BusyMarkerKeepsStatusAndValueOnException)
{
    int marker = 0;
    EXPECT_EQ(&marker, gApi.powerPointOleServerBusy(&marker));
    ASSERT_NO_FATAL_FAILURE(Serve("SlideShowView get 2004 raise 80048240\n"));
    int number = kUntouched;
    EXPECT_EQ(0, gApi.ppGetSlideNumber(&number));
    EXPECT_EQ(kUntouched, number);
    Calls();

    // A failed step still reports its own code.
    ASSERT_NO_FATAL_FAILURE(Serve("SlideShowView get 2004 null\n"));
    EXPECT_EQ(kBridgeNoSlide, gApi.ppGetSlideNumber(&number));
    Calls();

    EXPECT_EQ(nullptr, gApi.powerPointOleServerBusy(nullptr));
    ASSERT_NO_FATAL_FAILURE(Serve("SlideShowView get 2004 raise 80048240\n"));
    EXPECT_EQ(kBridgeDispatchException, gApi.ppGetSlideNumber(&number));
    EXPECT_EQ(12, number);
}

TEST_F(SlideShowExports, ShowRectangleFromPointsToPixels)
{
    struct Case
    {
        const char* geometry;
        RECT expected;
    } cases[] = {
        {"0 0 720 540", {0, 0, 960, 720}},
        // 1.3333 rather than 4/3; truncation toward zero, each edge from the
        // integer just written.
        {"-100 10 1024 768", {-132, 13, 1233, 1037}},
        {"1024 0.4 800 600", {1365, 1, 2432, 801}},
        {"1000.125 0 1000.125 0", {1333, 0, 2666, 0}}, // 4/3 would give 1334
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.geometry);
        float left, top, width, height;
        ASSERT_EQ(4, sscanf(c.geometry, "%f %f %f %f", &left, &top, &width, &height));
        char script[256];
        snprintf(script, sizeof script,
                 "SlideShowWindow get 2006 float %g\nSlideShowWindow get 2007 float %g\n"
                 "SlideShowWindow get 2008 float %g\nSlideShowWindow get 2009 float %g\n",
                 left, top, width, height);
        ASSERT_NO_FATAL_FAILURE(Serve(script));
        RECT rect = {kUntouched, kUntouched, kUntouched, kUntouched};
        EXPECT_EQ(0, gApi.ppGetSlideShowRect(&rect));
        EXPECT_EQ(c.expected.left, rect.left);
        EXPECT_EQ(c.expected.top, rect.top);
        EXPECT_EQ(c.expected.right, rect.right);
        EXPECT_EQ(c.expected.bottom, rect.bottom);
        EXPECT_THAT(Calls(),
                    ElementsAre("Application get 2005", "Presentation get 2047", "SlideShowWindow get 2006",
                                "SlideShowWindow get 2007", "SlideShowWindow get 2008", "SlideShowWindow get 2009"));
    }
}

TEST_F(SlideShowExports, ShowRectangleKeepsFieldsReadBeforeAnError)
{
    ASSERT_NO_FATAL_FAILURE(Serve("SlideShowWindow get 2008 raise 80048240\n"));
    RECT rect = {kUntouched, kUntouched, kUntouched, kUntouched};
    EXPECT_EQ(kBridgeDispatchException, gApi.ppGetSlideShowRect(&rect));
    EXPECT_EQ(0, rect.left);
    EXPECT_EQ(0, rect.top);
    EXPECT_EQ(kUntouched, rect.right);
    EXPECT_EQ(kUntouched, rect.bottom);
    Calls();

    for (const char* missing : {"Application get 2005 null\n", "Presentation get 2047 null\n"})
    {
        ASSERT_NO_FATAL_FAILURE(Serve(missing));
        rect = {kUntouched, kUntouched, kUntouched, kUntouched};
        EXPECT_EQ(kBridgeNoPresentation, gApi.ppGetSlideShowRect(&rect)) << missing;
        EXPECT_EQ(kUntouched, rect.left);
        Calls();
    }
}

TEST_F(SlideShowExports, OrientationAndSlideCount)
{
    ASSERT_NO_FATAL_FAILURE(Serve());
    int orientation = kUntouched, count = kUntouched;
    EXPECT_EQ(0, gApi.ppGetOriantation(&orientation));
    EXPECT_EQ(0, gApi.ppGettSlideCount(&count));
    EXPECT_EQ(2, orientation);
    EXPECT_EQ(12, count);
    EXPECT_THAT(Calls(), ElementsAre("Application get 2005", "Presentation get 2012", "PageSetup get 2008",
                                     "Application get 2005", "Presentation get 2011", "Slides get 11"));

    ASSERT_NO_FATAL_FAILURE(Serve("Presentation get 2012 null\nPresentation get 2011 null\n"));
    orientation = count = kUntouched;
    EXPECT_EQ(kBridgeNoPresentation, gApi.ppGetOriantation(&orientation));
    EXPECT_EQ(kBridgeNoPresentation, gApi.ppGettSlideCount(&count));
    EXPECT_EQ(kUntouched, orientation);
    EXPECT_EQ(kUntouched, count);
    Calls();

    ASSERT_NO_FATAL_FAILURE(Serve("Slides get 11 raise 80048240\nPageSetup get 2008 fail 80004005\n"));
    EXPECT_EQ(kBridgeOleException, gApi.ppGetOriantation(&orientation));
    EXPECT_EQ(kBridgeDispatchException, gApi.ppGettSlideCount(&count));
    EXPECT_EQ(kUntouched, orientation);
    EXPECT_EQ(kUntouched, count);
}

// The name is copied within the caller's size, terminated, and never ends in
// half of a double-byte character.
TEST_F(SlideShowExports, FullNameIsBoundedAndTerminated)
{
    const std::string full = "C:\\授業\\第1回.pptx";
    struct Case
    {
        int size;
        std::string expected;
    } cases[] = {
        {260, full},
        {static_cast<int>(full.size()) + 1, full},
        {static_cast<int>(full.size()), full.substr(0, full.size() - 1)},
        {6, "C:\\授"},
        {5, "C:\\"}, // 授 does not fit whole
        {1, ""},
    };
    ASSERT_NO_FATAL_FAILURE(Serve());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        char buffer[300];
        memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(0, gApi.ppGetFullName(buffer, c.size));
        EXPECT_EQ(c.expected, std::string(buffer));
        EXPECT_EQ('x', buffer[c.expected.size() + 1]);
    }

    char buffer[8];
    memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(0, gApi.ppGetFullName(buffer, 0));
    EXPECT_EQ('x', buffer[0]);
    Calls();

    ASSERT_NO_FATAL_FAILURE(Serve("Presentation get 2024 raise 80048240\n"));
    memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(kBridgeDispatchException, gApi.ppGetFullName(buffer, sizeof buffer));
    EXPECT_EQ('x', buffer[0]);
    Calls();

    ASSERT_NO_FATAL_FAILURE(Serve("Application get 2005 null\n"));
    EXPECT_EQ(kBridgeNoPresentation, gApi.ppGetFullName(buffer, sizeof buffer));
    EXPECT_EQ('x', buffer[0]);
}

TEST_F(SlideShowExports, SlideMovesCallTheShowView)
{
    struct Case
    {
        const char* name;
        std::function<int()> call;
        const char* expected;
    } cases[] = {
        {"PpSetLastSlide", [] { return gApi.ppSetLastSlide(); }, "SlideShowView method 2018"},
        {"SlideFoward", [] { return gApi.slideFoward(); }, "SlideShowView method 2019"},
        {"SlideBackward", [] { return gApi.slideBackward(); }, "SlideShowView method 2020"},
        {"PresentationClose", [] { return gApi.presentationClose(); }, "SlideShowView method 2025"},
        {"GotoSlide 7", [] { return gApi.gotoSlide(7); }, "SlideShowView method 2021 i4:7 i4:0"},
        {"PpSetSlide -1", [] { return gApi.ppSetSlide(-1); }, "SlideShowView method 2018"},
        {"PpSetSlide -4", [] { return gApi.ppSetSlide(-4); }, "SlideShowView method 2025"},
        {"PpSetSlide 3", [] { return gApi.ppSetSlide(3); }, "SlideShowView method 2021 i4:3 i4:0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Serve());
        EXPECT_EQ(0, c.call());
        EXPECT_THAT(Calls(), ElementsAre(kToView[0], kToView[1], kToView[2], c.expected));
    }
}

TEST_F(SlideShowExports, SlideMoveFailures)
{
    // The presentation program refuses slides it does not have.
    for (int slide : {0, 13, -5})
    {
        SCOPED_TRACE(slide);
        ASSERT_NO_FATAL_FAILURE(Serve("SlideShowView method 2021 raise 80048240\n"));
        EXPECT_EQ(kBridgeDispatchException, gApi.gotoSlide(slide));
        EXPECT_THAT(Calls(), ElementsAre(kToView[0], kToView[1], kToView[2],
                                         "SlideShowView method 2021 i4:" + std::to_string(slide) + " i4:0"));
    }
    ASSERT_NO_FATAL_FAILURE(Serve("SlideShowView method 2019 fail 80004005\n"));
    EXPECT_EQ(kBridgeOleException, gApi.slideFoward());
    Calls();

    // Any object of the chain missing gives the same code.
    for (const char* missing :
         {"Application get 2005 null\n", "Presentation get 2047 null\n", "SlideShowWindow get 2003 null\n"})
    {
        SCOPED_TRACE(missing);
        ASSERT_NO_FATAL_FAILURE(Serve(missing));
        EXPECT_EQ(kBridgeNoPresentation, gApi.slideBackward());
        for (const std::string& line : Calls())
            EXPECT_EQ(std::string::npos, line.find("method")) << line;
    }
}

TEST_F(SlideShowExports, PointerOptionsPutTheShowProperties)
{
    struct Case
    {
        int option;
        int value;
        std::vector<std::string> expected;
    } cases[] = {
        {0, 0, {"SlideShowView put 2005 i4:0"}},
        {1, 0, {"SlideShowView put 2005 i4:1"}},
        {3, 0, {"SlideShowView put 2005 i4:3"}},
        {4, 0, {"SlideShowView put 2005 i4:4"}},
        {5, 0, {"SlideShowView put 2005 i4:5"}},
        {2, 0x0000FF, {"SlideShowView put 2005 i4:2", "ColorFormat put 0 i4:255"}},
        {100, 0, {"SlideShowView method 2016"}},
        {101, 0x123456, {"ColorFormat put 0 i4:1193046"}},
        {7, 0x123456, {}},
        {-1, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.option);
        ASSERT_NO_FATAL_FAILURE(Serve());
        EXPECT_EQ(0, gApi.ppSetPointerOption(c.option, c.value));
        EXPECT_EQ(Concat({kToPointerColor[0], kToPointerColor[1], kToPointerColor[2], kToPointerColor[3]}, c.expected),
                  Calls());
    }
}

TEST_F(SlideShowExports, PointerOptionNeedsTheWholeChain)
{
    struct Case
    {
        const char* override;
        int option;
        int status;
    } cases[] = {
        {"Application get 2005 null\n", 1, kBridgeNoPresentation},
        {"Presentation get 2047 null\n", 1, kBridgeNoSlideShowWindow},
        {"SlideShowWindow get 2003 null\n", 1, kBridgeNoView},
        {"SlideShowView get 2012 null\n", 1, kBridgeNoPointerColor},
        {"SlideShowView get 2012 null\n", 7, kBridgeNoPointerColor},
        {"SlideShowView put 2005 raise 80048240\n", 2, kBridgeDispatchException},
        {"ColorFormat put 0 fail 80004005\n", 101, kBridgeOleException},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.override);
        ASSERT_NO_FATAL_FAILURE(Serve(c.override));
        EXPECT_EQ(c.status, gApi.ppSetPointerOption(c.option, 0xFF));
        Calls();
    }
}

TEST_F(SlideShowExports, EditingWindowGoesToSlideWithinCount)
{
    const char kEditing[] = "Application get 2004 object DocumentWindow\n"
                            "DocumentWindow get 2005 object Presentation\n"
                            "DocumentWindow get 2004 object View\n"
                            "View method 2007 ok\n";
    struct Case
    {
        int slide;
        int result;
    } cases[] = {{4, 4}, {12, 12}, {40, 12}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slide);
        ASSERT_NO_FATAL_FAILURE(Serve(kEditing));
        EXPECT_EQ(c.result, gApi.pptDesignSetSlide(c.slide));
        EXPECT_THAT(Calls(), ElementsAre("Application get 2004", "DocumentWindow get 2005", "Presentation get 2011",
                                         "Slides get 11", "DocumentWindow get 2004",
                                         "View method 2007 i4:" + std::to_string(c.result)));
    }

    struct Failure
    {
        const char* override;
        int status;
    } failures[] = {
        {"Application get 2004 null\n", kBridgeNoActiveWindow},
        {"DocumentWindow get 2005 null\n", kBridgeNoActiveWindow},
        {"Presentation get 2011 null\n", kBridgeNoActiveWindow},
        {"DocumentWindow get 2004 null\n", kBridgeNoView},
        {"View method 2007 raise 80048240\n", kBridgeDispatchException},
        {"Slides get 11 fail 80004005\n", kBridgeOleException},
    };
    for (const Failure& f : failures)
    {
        SCOPED_TRACE(f.override);
        ASSERT_NO_FATAL_FAILURE(Serve(std::string(kEditing) + f.override));
        EXPECT_EQ(f.status, gApi.pptDesignSetSlide(3));
        Calls();
    }
}

// Calls every slide-show export with out-values that must stay untouched.
struct OutValues
{
    RECT rect = {kUntouched, kUntouched, kUntouched, kUntouched};
    int orientation = kUntouched, number = kUntouched, count = kUntouched;
    char name[8] = "xxxxxxx";

    std::vector<int> CallAll()
    {
        return {gApi.ppGetSlideShowRect(&rect), gApi.ppGetOriantation(&orientation),
                gApi.ppGetSlideNumber(&number), gApi.ppGetFullName(name, sizeof name),
                gApi.ppGettSlideCount(&count),  gApi.ppSetSlide(2),
                gApi.ppSetLastSlide(),          gApi.slideFoward(),
                gApi.slideBackward(),           gApi.gotoSlide(2),
                gApi.presentationClose(),       gApi.ppSetPointerOption(1, 0)};
    }
    void ExpectUntouched() const
    {
        EXPECT_EQ(kUntouched, rect.left);
        EXPECT_EQ(kUntouched, rect.top);
        EXPECT_EQ(kUntouched, rect.right);
        EXPECT_EQ(kUntouched, rect.bottom);
        EXPECT_EQ(kUntouched, orientation);
        EXPECT_EQ(kUntouched, number);
        EXPECT_EQ(kUntouched, count);
        EXPECT_STREQ("xxxxxxx", name);
    }
};

TEST_F(SlideShowExports, NoShowWindowAnswersBeforeTouchingTheProgram)
{
    DestroyWindow(m_show.m_hwnd);
    m_show.m_hwnd = nullptr;
    ASSERT_NO_FATAL_FAILURE(Serve());
    OutValues out;
    EXPECT_THAT(out.CallAll(), ::testing::Each(kBridgeNoSlideShow));
    out.ExpectUntouched();
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(SlideShowExports, NoRunningProgramAnswersNotRunning)
{
    OutValues out;
    EXPECT_THAT(out.CallAll(), ::testing::Each(kBridgeNotRunning));
    out.ExpectUntouched();
    EXPECT_EQ(kBridgeNotRunning, gApi.pptDesignSetSlide(1));

    // Nor when the program was never registered on this machine.
    UnregisterFakeProgId();
    EXPECT_EQ(kBridgeNotRunning, gApi.ppGetSlideNumber(&out.number));
    EXPECT_EQ(kBridgeNotRunning, gApi.pptDesignSetSlide(1));
    EXPECT_TRUE(RegisterFakeProgId());
    out.ExpectUntouched();
}

TEST_F(SlideShowExports, RunningObjectWithoutDispatchInterface)
{
    ASSERT_NO_FATAL_FAILURE(Serve("@plain\n"));
    OutValues out;
    EXPECT_THAT(out.CallAll(), ::testing::Each(kBridgeNoDispatch));
    out.ExpectUntouched();
    EXPECT_EQ(kBridgeNoDispatch, gApi.pptDesignSetSlide(1));
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(SlideShowExports, ProgramEndingDuringACallIsAnOleFailure)
{
    ASSERT_NO_FATAL_FAILURE(Serve("Presentation get 2011 quit\n"));
    int count = kUntouched;
    EXPECT_EQ(kBridgeOleException, gApi.ppGettSlideCount(&count));
    EXPECT_EQ(kUntouched, count);
    Calls();
    EXPECT_EQ(3u, m_server.ExitCode());
}

TEST_F(SlideShowExports, ThreadInAnotherApartmentCannotConnect)
{
    ASSERT_NO_FATAL_FAILURE(Serve());
    int status = 0, count = kUntouched;
    std::thread worker([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        status = gApi.ppGettSlideCount(&count);
        CoUninitialize();
    });
    worker.join();
    EXPECT_EQ(kBridgeComInitFailed, status);
    EXPECT_EQ(kUntouched, count);
    EXPECT_THAT(Calls(), IsEmpty());
}

// After an export the thread's COM is as it was: the caller may use COM itself.
TEST_F(SlideShowExports, ExportsLeaveTheCallersApartmentAlone)
{
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_NO_FATAL_FAILURE(Serve());
    int count = 0;
    EXPECT_EQ(0, gApi.ppGettSlideCount(&count));
    EXPECT_EQ(S_FALSE, CoInitialize(nullptr));
    CoUninitialize();
    CoUninitialize();
    Calls();
}

} // namespace
