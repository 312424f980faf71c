// The paste into a slide against the fake presentation server: its editing
// window (frame and slide pane), command bars, view and slide of shapes.
#include "FakePresentation.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// A frame of 1280 x 960 pixels at the screen's origin for an application of
// 960 x 720 points: 0.75 points per pixel. Its slide pane starts at 40,30 and
// shows the slide's origin at pane pixel 100,50; at the zoom of 50 % one pixel
// is 1.5 slide points. The slide holds two shapes.
const char kEditingWindow[] = "@frame PP12FrameClass 0 0 1280 960\n"
                              "@pane 40 30 800 600\n"
                              "@slide 100 50 1.5 1.5\n"
                              "@shapes 2\n"
                              "Application get 2014 string 12.0\n"
                              "Application get 2027 float 960\n"
                              "Application get 2028 float 720\n"
                              "Application get 2004 object DocumentWindow\n"
                              "Application get 2005 object Presentation\n"
                              "Application get 2007 object CommandBars\n"
                              "Presentation get 2011 object Slides\n"
                              "DocumentWindow get 2003 object Selection\n"
                              "DocumentWindow get 2006 int 1\n"
                              "DocumentWindow get 2004 object View\n"
                              "Selection method 2006 ok\n"
                              "View get 2004 int 50\n"
                              "View get 2006 object Slide\n"
                              "View method 2005 paste\n"
                              "Slide get 2003 object Shapes\n"
                              "Shapes method 14 addline\n"
                              "Shapes method 2003 range\n"
                              "Shape get 129 zorder\n"
                              "Shape method 11 delete\n"
                              "Shape method 2011 ok\n"
                              "Shape get 111 prop\n"
                              "Shape put 111 prop\n"
                              "Shape get 123 prop\n"
                              "Shape put 123 prop\n"
                              "Shape put 128 prop\n"
                              "Shape put 109 prop\n"
                              "CommandBars method 0x60030008 object Control\n"
                              "CommandBars method 0x6003001d tool\n"
                              "Control method 0x6004000c tool\n";

const char kFindRectangleControl[] = "CommandBars method 1610809352 missing i4:1111 missing missing";
const char kExecuteControl[] = "Control method 1610874892";
const char kExecuteMso[] = "CommandBars method 1610809373 bstr:ShapeRectangle";
const char kAddLine[] = "Shapes method 14 r4:5 r4:5 r4:6 r4:6";
const char kUntouchedSlide[] = "Slide shapes: Existing1 Existing2";
const char kPastedSlide[] = "Slide shapes: Existing1 Existing2 Picture1";

DorvaneApi gSlideApi;

std::vector<std::string> Matching(const std::vector<std::string>& log, const std::string& prefix)
{
    std::vector<std::string> lines;
    for (const std::string& line : log)
    {
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line);
    }
    return lines;
}

class PasteIntoSlide : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(RegisterFakeProgId());
        ASSERT_TRUE(gSlideApi.Load());
    }
    static void TearDownTestSuite()
    {
        gSlideApi.Unload();
        UnregisterFakeProgId();
    }
    void SetUp() override
    {
        m_owner = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, m_owner);
        PutPictureOnClipboard(true);
    }
    void TearDown() override
    {
        gSlideApi.powerPointOleServerBusy(nullptr);
        PutPictureOnClipboard(false);
        DestroyWindow(m_owner);
    }

    // What the main program does before it pastes; or an empty clipboard.
    void PutPictureOnClipboard(bool picture)
    {
        ASSERT_TRUE(OpenClipboard(m_owner));
        EmptyClipboard();
        if (picture)
        {
            EXPECT_NE(nullptr, SetClipboardData(CF_BITMAP, CreateBitmap(4, 4, 1, 32, nullptr)));
        }
        CloseClipboard();
    }

    void Serve(const std::string& overrides = "")
    {
        ASSERT_TRUE(m_server.Start(std::string(kEditingWindow) + overrides));
    }
    // The server's log, ended. It always ends with the slide's shapes; a
    // server that wrote nothing fails here, and the log gets one line so
    // that the checks of its last calls read nothing beyond it.
    std::vector<std::string> Calls()
    {
        std::vector<std::string> log = m_server.Stop();
        if (log.empty())
        {
            ADD_FAILURE() << "the presentation server logged nothing";
            log.push_back("<nothing logged>");
        }
        return log;
    }

    CFakePresentation m_server;
    HWND m_owner = nullptr;
};

TEST_F(PasteIntoSlide, ProbesPastesAndPlacesInOrder)
{
    ASSERT_NO_FATAL_FAILURE(Serve());
    // Starts left of the screen: shifted to 0 and one pixel wider, 0,100 to
    // 101,300, centre 50,200, which is 10,170 in the pane.
    EXPECT_EQ(0, gSlideApi.powerPointOleCtrl({-20, 100, 80, 300, 0}));
    EXPECT_THAT(Calls(),
                ElementsAre("Application get 2014", "Application get 2027", "Application get 2028",
                            "Pane down 1 10,170", "Pane up 0 10,170", "Pane down 1 0,0", "Pane up 0 0,0",
                            "Application get 2004", "DocumentWindow get 2003", "Selection method 2006",
                            "Application get 2005", "Presentation get 2011", "DocumentWindow get 2006",
                            "DocumentWindow get 2004", "View get 2004", "View get 2006", "Slide get 2003", kAddLine,
                            "Line1 get 129", "Selection method 2006", "Application get 2007", kFindRectangleControl,
                            kExecuteControl, "Pane down 1 10,170", "Pane move 1 15,175", "Pane up 0 20,180",
                            "Pane adds Rectangle1", kAddLine, "Line2 get 129", "Line2 method 11",
                            "Shapes method 2003 i2:4", "Rectangle1 get 111", "Rectangle1 get 123",
                            "Rectangle1 method 11", "View method 2005", "Shapes method 2003 i2:4",
                            // The probe at pane 10,170 sits at slide -135,180; the target's
                            // corner is 50,100 pixels from the centre, 75,150 points.
                            "Picture1 put 111 r4:-210", "Picture1 put 123 r4:30", "Picture1 put 128 r4:151.5",
                            "Picture1 put 109 r4:300", "Line1 method 11", kAddLine, "Line3 method 2011 i4:1",
                            "Line3 method 11", kPastedSlide));
}

// The pasted shape covers on the slide what the target covers on the screen:
// its corner lands where the pane shows that screen point.
TEST_F(PasteIntoSlide, PlacesPastedShapeOverTheTarget)
{
    struct Case
    {
        const char* name;
        PasteRectArg arg;
        const char* overrides;
        const char* centreInPane;
        std::vector<std::string> puts;
    } cases[] = {
        {"moved to the pane's corner",
         {500, 500, 700, 600, 1},
         "",
         "115,90",
         // 55,70 to 256,171 on the screen.
         {"Picture1 put 111 r4:-127.5", "Picture1 put 123 r4:-15", "Picture1 put 128 r4:301.5",
          "Picture1 put 109 r4:151.5"}},
        {"moved to the pane from off the screen",
         {-300, -300, -100, -200, 1},
         "",
         "115,90",
         {"Picture1 put 111 r4:-127.5", "Picture1 put 123 r4:-15", "Picture1 put 128 r4:301.5",
          "Picture1 put 109 r4:151.5"}},
        // 300,0 to 500,201; 0.5 points per pixel across, 0.75 down, at 100 %.
        {"above the screen, other scales",
         {300, -10, 500, 190, 0},
         "Application get 2027 float 640\nView get 2004 int 100\n@slide 100 50 0.5 0.75\n",
         "360,70",
         {"Picture1 put 111 r4:80", "Picture1 put 123 r4:-60", "Picture1 put 128 r4:100",
          "Picture1 put 109 r4:150.75"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Serve(c.overrides));
        EXPECT_EQ(0, gSlideApi.powerPointOleCtrl(c.arg));
        std::vector<std::string> log = Calls();
        const std::string at = c.centreInPane;
        EXPECT_THAT(Matching(log, "Pane down"),
                    ElementsAre("Pane down 1 " + at, "Pane down 1 0,0", "Pane down 1 " + at));
        EXPECT_EQ(c.puts, Matching(log, "Picture1 put"));
        EXPECT_THAT(log, Contains(kPastedSlide));
    }
}

TEST_F(PasteIntoSlide, FrameMustBeThereVisibleAndNotMinimised)
{
    struct Case
    {
        const char* frame;
        int status;
    } cases[] = {
        {"@frame VxNotAFrame 0 0 1280 960\n", kBridgeNoSlideShow},
        {"@frame PP12FrameClass 0 0 1280 960 hidden\n", kBridgeFrameHidden},
        {"@frame PP12FrameClass 0 0 1280 960 minimised\n", kBridgeFrameMinimised},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frame);
        ASSERT_NO_FATAL_FAILURE(Serve(c.frame));
        EXPECT_EQ(c.status, gSlideApi.powerPointOleCtrl({10, 10, 110, 110, 0}));
        EXPECT_THAT(Calls(), ElementsAre(kUntouchedSlide));
    }
}

// Without a slide pane (the program's start screen) there is nothing to paste
// into: success, and the program is not asked anything.
TEST_F(PasteIntoSlide, NoVisiblePaneDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Serve("@pane 40 30 800 600 hidden\n"));
    EXPECT_EQ(0, gSlideApi.powerPointOleCtrl({10, 10, 110, 110, 0}));
    EXPECT_THAT(Calls(), ElementsAre(kUntouchedSlide));

    // A frame of an older version without any pane.
    ASSERT_TRUE(m_server.Start("@frame PP9FrameClass 0 0 1280 960\n@shapes 0\n"));
    EXPECT_EQ(0, gSlideApi.powerPointOleCtrl({10, 10, 110, 110, 0}));
    EXPECT_THAT(Calls(), ElementsAre("Slide shapes:"));
}

TEST_F(PasteIntoSlide, EachKnownVersionPicksTheRectangleToolItsWay)
{
    struct Case
    {
        const char* version;
        bool executeMso;
    } cases[] = {{"9.0", false}, {"8.00", false}, {"10.0", false}, {"11.0", false}, {"12.0", false}, {"14.0", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        ASSERT_NO_FATAL_FAILURE(Serve(std::string("Application get 2014 string ") + c.version + "\n"));
        EXPECT_EQ(0, gSlideApi.powerPointOleCtrl({10, 10, 110, 110, 0}));
        std::vector<std::string> log = Calls();
        std::vector<std::string> tool = Matching(log, "C");
        if (c.executeMso)
        {
            EXPECT_THAT(tool, ElementsAre(kExecuteMso));
        }
        else
        {
            EXPECT_THAT(tool, ElementsAre(kFindRectangleControl, kExecuteControl));
        }
        EXPECT_THAT(log, Contains(kPastedSlide));
    }
}

TEST_F(PasteIntoSlide, UnknownVersionTouchesNothing)
{
    for (const char* version : {"15.0", "16.0", "14", "12.00", "7.0", "Version 12.0"})
    {
        SCOPED_TRACE(version);
        ASSERT_NO_FATAL_FAILURE(Serve(std::string("Application get 2014 string ") + version + "\n"));
        EXPECT_EQ(kBridgeUnsupportedVersion, gSlideApi.powerPointOleCtrl({10, 10, 110, 110, 0}));
        EXPECT_THAT(Calls(), ElementsAre("Application get 2014", kUntouchedSlide));
    }
}

TEST_F(PasteIntoSlide, SlideSorterAndNotesPageAreRefused)
{
    struct Case
    {
        int viewType;
        int status;
    } cases[] = {{3, kBridgeNotesPageView}, {7, kBridgeSlideSorterView}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.viewType);
        ASSERT_NO_FATAL_FAILURE(Serve("DocumentWindow get 2006 int " + std::to_string(c.viewType) + "\n"));
        EXPECT_EQ(c.status, gSlideApi.powerPointOleCtrl({10, 10, 110, 110, 0}));
        std::vector<std::string> log = Calls();
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ("DocumentWindow get 2006", log[log.size() - 2]);
        EXPECT_THAT(Matching(log, "Pane"),
                    ElementsAre("Pane down 1 20,30", "Pane up 0 20,30", "Pane down 1 0,0", "Pane up 0 0,0"));
        EXPECT_EQ(kUntouchedSlide, log.back());
    }
}

TEST_F(PasteIntoSlide, ProbeThatNeverAppearsTimesOutAfterSevenTries)
{
    ASSERT_NO_FATAL_FAILURE(Serve("@draw never\n"));
    EXPECT_EQ(kBridgeProbeTimeout, gSlideApi.powerPointOleCtrl({10, 10, 110, 110, 0}));
    std::vector<std::string> log = Calls();
    EXPECT_EQ(8u, Matching(log, kAddLine).size()); // the first line and seven polls
    EXPECT_THAT(Matching(log, "Line8 "), ElementsAre("Line8 get 129", "Line8 method 11"));
    EXPECT_THAT(log, Not(Contains(::testing::StartsWith("Shapes method 2003"))));
    EXPECT_THAT(log, Not(Contains(::testing::StartsWith("Pane adds"))));
    EXPECT_THAT(Matching(log, "Line1 "), ElementsAre("Line1 get 129", "Line1 method 11"));
    EXPECT_EQ(kUntouchedSlide, log.back());
}

TEST_F(PasteIntoSlide, ProbeThatAppearsLateIsWaitedFor)
{
    ASSERT_NO_FATAL_FAILURE(Serve("@draw late 250\n"));
    EXPECT_EQ(0, gSlideApi.powerPointOleCtrl({10, 10, 110, 110, 0}));
    std::vector<std::string> log = Calls();
    // The first line, at least one poll that missed and the one that hit,
    // and the line that clears the selection.
    EXPECT_LE(4u, Matching(log, kAddLine).size());
    EXPECT_GE(9u, Matching(log, kAddLine).size());
    EXPECT_THAT(log, Contains("Pane adds Rectangle1"));
    EXPECT_EQ(4u, Matching(log, "Picture1 put").size());
    EXPECT_EQ(kPastedSlide, log.back());
}

// Each object the paste needs, missing, gives its own code; the probe shapes
// the paste holds are taken off the slide again.
TEST_F(PasteIntoSlide, MissingObjectsGiveTheirCodes)
{
    struct Case
    {
        const char* override;
        int status;
        const char* slideAfter;
    } cases[] = {
        {"Application get 2004 null\n", kBridgeNoActiveWindow, kUntouchedSlide},
        {"DocumentWindow get 2003 null\n", kBridgeNoSelection, kUntouchedSlide},
        {"Application get 2005 null\n", kBridgeNoPresentation, kUntouchedSlide},
        {"Presentation get 2011 empty\n", kBridgeNoPresentation, kUntouchedSlide},
        {"DocumentWindow get 2004 null\n", kBridgeNoView, kUntouchedSlide},
        {"View get 2006 null\n", kBridgeNoSlide, kUntouchedSlide},
        {"Slide get 2003 null\n", kBridgeNoShapes, kUntouchedSlide},
        {"Shapes method 14@1 null\n", kBridgeNoFirstLine, kUntouchedSlide},
        {"Application get 2007 null\n", kBridgeNoCommandBars, kUntouchedSlide},
        {"CommandBars method 0x60030008 null\n", kBridgeNoRectangleTool, kUntouchedSlide},
        {"Shapes method 14@2 null\n", kBridgeNoPollLine, "Slide shapes: Existing1 Existing2 Rectangle1"},
        // The probe is drawn but cannot be taken: it stays, as nothing knows it.
        {"Shapes method 2003@1 null\n", kBridgeNoProbeShape, "Slide shapes: Existing1 Existing2 Rectangle1"},
        {"Shapes method 2003@2 null\n", kBridgeNoPastedShape, kPastedSlide},
        {"Shapes method 14@3 null\n", kBridgeNoPollLine, kPastedSlide},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.override);
        ASSERT_NO_FATAL_FAILURE(Serve(c.override));
        EXPECT_EQ(c.status, gSlideApi.powerPointOleCtrl({10, 10, 110, 110, 0}));
        std::vector<std::string> log = Calls();
        EXPECT_EQ(c.slideAfter, log.back());
    }
}

TEST_F(PasteIntoSlide, ErrorsOfTheProgramStillClearTheProbes)
{
    struct Case
    {
        const char* override;
        int status;
        const char* slideAfter;
    } cases[] = {
        {"Rectangle1 get 123 raise 80048240\n", kBridgeDispatchException, kUntouchedSlide},
        {"Line2 get 129 fail 80004005\n", kBridgeOleException, "Slide shapes: Existing1 Existing2 Rectangle1"},
        {"Picture1 put 128 raise 80048240\n", kBridgeDispatchException, kPastedSlide},
        {"Line3 method 2011 raise 80048240\n", kBridgeDispatchException, kPastedSlide},
        // The first line refuses to go: the clean-up tries once more, quietly.
        {"Line1 method 11 raise 80048240\n", kBridgeDispatchException,
         "Slide shapes: Existing1 Existing2 Line1 Picture1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.override);
        ASSERT_NO_FATAL_FAILURE(Serve(c.override));
        EXPECT_EQ(c.status, gSlideApi.powerPointOleCtrl({10, 10, 110, 110, 0}));
        std::vector<std::string> log = Calls();
        EXPECT_EQ(c.slideAfter, log.back());
    }
}

TEST_F(PasteIntoSlide, EmptyClipboardFailsThePasteWithoutLeftovers)
{
    PutPictureOnClipboard(false);
    ASSERT_NO_FATAL_FAILURE(Serve());
    EXPECT_EQ(kBridgeDispatchException, gSlideApi.powerPointOleCtrl({10, 10, 110, 110, 0}));
    std::vector<std::string> log = Calls();
    EXPECT_THAT(log, Contains("View method 2005"));
    EXPECT_THAT(log, Not(Contains(::testing::StartsWith("Picture1"))));
    EXPECT_EQ(kUntouchedSlide, log.back());
}

// With a busy marker an error keeps the status as it stood; the paste clears
// the marker, so the next call reports errors again.
TEST_F(PasteIntoSlide, BusyMarkerLastsOnePaste)
{
    int marker = 0;
    gSlideApi.powerPointOleServerBusy(&marker);
    ASSERT_NO_FATAL_FAILURE(Serve("Rectangle1 get 123 raise 80048240\n"
                                  "DocumentWindow get 2005 object Presentation\nSlides get 11 int 12\n"
                                  "View method 2007 raise 80048240\n"));
    EXPECT_EQ(0, gSlideApi.powerPointOleCtrl({10, 10, 110, 110, 0}));
    EXPECT_EQ(kBridgeDispatchException, gSlideApi.pptDesignSetSlide(3));
    std::vector<std::string> log = Calls();
    EXPECT_THAT(log, Not(Contains("View method 2005")));
    EXPECT_EQ(kUntouchedSlide, log.back());
}

} // namespace
