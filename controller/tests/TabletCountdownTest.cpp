// The tablet's buttons run what the key file assigns them; the countdown
// reads a clock the test sets.
#include "Clock.h"
#include "Countdown.h"
#include "KeyAssignFile.h"
#include "RoleFakes.h"
#include "TabletButtons.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingController : public NullMainController
{
public:
    std::vector<std::string> run;
    void ExecuteFunctionByName(const char* keyword) override { run.push_back(keyword); }
};

class TabletButtonsTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetTabletButtons(); }
    void TearDown() override { ResetTabletButtons(); }
    Registered<RecordingController> controller_;
};

TEST_F(TabletButtonsTest, AButtonRunsItsFunctionAndNoneOrUnknownNamesDoNothing)
{
    ASSERT_TRUE(AssignTabletButton("ボタン2", "Pen3"));
    ASSERT_TRUE(AssignTabletButton("ボタン4", "消しゴム")); // a display name, as hot keys are assigned
    EXPECT_FALSE(AssignTabletButton("ボタン6", "Pen1"));
    for (const char* name : {"ボタン2", "ボタン1", "ボタン4", "ボタン9", "", "ﾎﾞﾀﾝ2"})
        RunTabletButtonFunction(name);
    EXPECT_EQ((std::vector<std::string>{"Pen3", "Eraser"}), controller_.run);
}

TEST_F(TabletButtonsTest, UnknownFunctionsAndOverlongTextsRunNothing)
{
    AssignTabletButton("ボタン1", "NoSuchFunction");
    EXPECT_FALSE(AssignTabletButton("ボタン3", std::string(120, 'P').c_str()));
    RunTabletButtonFunction("ボタン1");
    RunTabletButtonFunction("ボタン3");
    EXPECT_TRUE(controller_.run.empty());
}

TEST_F(TabletButtonsTest, KeyFileLinesAssignTheButtonsAndLoadingStartsFromNone)
{
    ApplyKeyAssignLine("ボタン5,Pen2 ");
    RunTabletButtonFunction("ボタン5");
    EXPECT_EQ(std::vector<std::string>{"Pen2"}, controller_.run);
    EXPECT_STREQ("Pen2", TabletButtonTable[4].keyword);

    // A file read again starts every button from none.
    TempFolder folder;
    const CString path = folder.Path() + "\\keys.txt";
    TempFolder::WriteFile(path, "ボタン1,Pen4\n");
    ASSERT_EQ(1, LoadKeyAssignFileFrom(path));
    controller_.run.clear();
    RunTabletButtonFunction("ボタン5");
    RunTabletButtonFunction("ボタン1");
    EXPECT_EQ(std::vector<std::string>{"Pen4"}, controller_.run);
}

class CountdownTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetFixedTickCount(0);
        ClearCountdown();
    }
    void TearDown() override
    {
        StopCountdown();
        ClearFixedTickCount();
    }
};

TEST_F(CountdownTest, RemainingRunsDownAndGoesNegativeWhenOverdue)
{
    SetFixedTickCount(5000);
    StartCountdown(30);
    SetFixedTickCount(15000);
    EXPECT_EQ(20000, GetCountdownRemaining());
    SetFixedTickCount(5000 + 31000);
    EXPECT_EQ(-1000, GetCountdownRemaining());
    // A running countdown keeps its start and takes the new length.
    StartCountdown(60);
    EXPECT_EQ(29000, GetCountdownRemaining());
    StopCountdown();
    EXPECT_EQ(0, gCountdown.started);
    EXPECT_EQ(0, gCountdown.seconds);
}

TEST_F(CountdownTest, ResumeContinuesFromTheTimeLeftAtThePause)
{
    SetFixedTickCount(1000);
    StartCountdown(30);
    SetFixedTickCount(11000);
    ASSERT_EQ(20000, GetCountdownRemaining()); // paused here
    SetFixedTickCount(100000);
    ResumeCountdown();
    EXPECT_EQ(20000, GetCountdownRemaining());
    SetFixedTickCount(105000);
    EXPECT_EQ(15000, GetCountdownRemaining());
}

TEST_F(CountdownTest, TheTickCounterWrappingDoesNotEndTheCountdown)
{
    SetFixedTickCount(0xFFFFF000u);
    StartCountdown(10);
    SetFixedTickCount(0x00000F00u); // 7936 ms later, past the wrap
    EXPECT_EQ(10000 - 7936, GetCountdownRemaining());
}

} // namespace
