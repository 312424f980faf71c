#include "FunctionCatalog.h"
#include "MessageBoxDriver.h"
#include "TempFolder.h"
#include "UsageLog.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>

namespace {

// Today's file, worked out apart from the code under test.
CString TodaysLogPath()
{
    char common[MAX_PATH] = "";
    SHGetSpecialFolderPathA(NULL, common, CSIDL_COMMON_APPDATA, FALSE);
    SYSTEMTIME utc;
    GetSystemTime(&utc);
    CString path;
    path.Format("%s\\Korvanet\\Vextrum\\log\\%04d%02d%02d.csv", common, utc.wYear, utc.wMonth, utc.wDay);
    return path;
}

std::string TodaysDate()
{
    SYSTEMTIME utc;
    GetSystemTime(&utc);
    char date[16];
    snprintf(date, sizeof date, "%04d-%02d-%02d", utc.wYear, utc.wMonth, utc.wDay);
    return date;
}

const FunctionCatalogRow& Row(const char* keyword)
{
    int i = FindFunctionIndex(keyword);
    EXPECT_GE(i, 0) << keyword;
    return FunctionCatalog[i < 0 ? 0 : i];
}

// What the function executor does for every function it runs.
void RunFunction(const char* keyword)
{
    StopUsageTiming();
    StartUsageTiming(keyword);
    AddUsageRecord(keyword, TRUE, 0, FALSE, 0, FALSE);
}

void Count(const char* keyword, int times)
{
    for (int i = 0; i < times; i++)
        AddUsageRecord(keyword, TRUE, 0, FALSE, 0, FALSE);
}

class UsageLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path_ = TodaysLogPath();
        DeleteFileA(path_);
        SetUsageLogEnabled(1);
        ResetUsageCounters();
    }
    void TearDown() override
    {
        SetUsageLogEnabled(1);
        ResetUsageCounters();
        SetUsageLogEnabled(0);
        RemoveDirectoryA(path_);
        DeleteFileA(path_);
    }
    std::string Line(const char* name, const char* rest) { return TodaysDate() + "," + name + "," + rest + "\r\n"; }

    CString path_;
};

TEST_F(UsageLogTest, GroupKeys)
{
    const char* const cases[][2] = {
        {"Vextrum", "Vextrum"}, {"Pen1", "Pen1"},        {"Pen5", "Pen1"},     {"PenComSetting", "Pen1"},
        {"PenSet1", "PenSet1"}, {"PenSet17", "PenSet1"}, {"Shape7", "Shape1"}, {"ShapeSetting", "ShapeSetting"},
        {"Figure", "Figure"},   {"Eraser", "Eraser"},    {"pen3", "pen3"},
    };
    for (auto& c : cases)
        EXPECT_STREQ(c[1], GetUsageGroupKey(c[0])) << c[0];
    EXPECT_STREQ("", GetUsageGroupKey(NULL));
    EXPECT_EQ(0, AddUsageRecord(NULL, TRUE, 0, FALSE, 0, FALSE));
    EXPECT_EQ(0, StartUsageTiming(NULL));
}

TEST_F(UsageLogTest, WritesTheDaysFileInTableOrder)
{
    ASSERT_EQ(0, LoadUsageLog()); // no file yet
    EXPECT_STREQ(path_, GetUsageLogPath());
    StartProgramTiming("Vextrum");

    RunFunction("Pen3");
    RunFunction("Pen5"); // both on the first pen's row
    Count("PenSet4", 3);
    Count("Figure", 2);
    Count("Shape2", 5);
    Count("FigureSet", 1);
    Count("InkChg", 4);
    Count("ZoomIn", 6);
    Count("Mouse", 9); // no display name: never counted
    AddUsageRecord("Eraser", TRUE, 3723000, TRUE, 61999, TRUE);
    AddUsageRecord("Undo", TRUE, 360000000, TRUE, 0, FALSE);
    AddUsageRecord("Redo", FALSE, 5000, TRUE, 5000, TRUE); // times without a count: not written
    EXPECT_EQ(0, Row("Mouse").useCount);
    EXPECT_EQ(2, Row("Pen1").useCount);
    EXPECT_EQ(0, Row("Pen5").useCount);
    EXPECT_EQ(5, Row("Shape1").useCount);

    CountProgramRun("Vextrum");
    ASSERT_EQ(1, SaveUsageLog());
    EXPECT_STREQ("", GetUsageLogPath());

    std::string expected = Line("ソフト起動回数", "1,00:00:00,00:00:00") + Line("ペン", "2,00:00:00,00:00:00") +
                           Line("ペン設定", "3,00:00:00,00:00:00") + Line("図形", "2,00:00:00,00:00:00") +
                           Line("図形設定1", "1,00:00:00,00:00:00") + Line("図形", "5,00:00:00,00:00:00") +
                           Line("消しゴム", "1,01:02:03,00:01:01") + Line("拡大", "6,00:00:00,00:00:00") +
                           Line("元に戻す", "1,100:00:00,00:00:00") + Line("ペン変更", "4,00:00:00,00:00:00");
    EXPECT_EQ(expected, TempFolder::ReadFile(path_));
}

// A second run on the same day goes on from the file's figures, and every
// row keeps its own, also where two rows are written under one name.
TEST_F(UsageLogTest, SecondRunOnTheSameDayContinues)
{
    LoadUsageLog();
    Count("Pen2", 2);
    Count("Figure", 2);
    Count("Shape3", 5);
    Count("FigureSetting", 1);
    Count("ShapeSetting", 7);
    Count("InkChg", 4);
    Count("IncreaseSize", 1);
    Count("ZoomIn", 6);
    AddUsageRecord("Eraser", TRUE, 3723000, TRUE, 61000, TRUE);
    ASSERT_EQ(1, SaveUsageLog());

    // The next run: the board's creation resets and loads.
    ResetUsageCounters();
    EXPECT_EQ(0, Row("Pen1").useCount);
    ASSERT_EQ(1, LoadUsageLog());
    struct Expect
    {
        const char* keyword;
        int count;
    } const rows[] = {{"Pen1", 2},         {"Figure", 2}, {"Shape1", 5},       {"FigureSet", 0}, {"FigureSetting", 1},
                      {"ShapeSetting", 7}, {"InkChg", 4}, {"IncreaseSize", 1}, {"ZoomIn", 6},    {"Eraser", 1}};
    for (const Expect& e : rows)
        EXPECT_EQ(e.count, Row(e.keyword).useCount) << e.keyword;
    EXPECT_EQ(3723000, Row("Eraser").activeTime);
    EXPECT_EQ(61000, Row("Eraser").drawingTime);

    Count("Pen7", 1);
    Count("Figure", 1);
    AddUsageRecord("Eraser", TRUE, 1000, TRUE, 0, FALSE);
    ASSERT_EQ(1, SaveUsageLog());
    std::string expected = Line("ペン", "3,00:00:00,00:00:00") + Line("図形", "3,00:00:00,00:00:00") +
                           Line("図形設定2", "1,00:00:00,00:00:00") + Line("図形", "5,00:00:00,00:00:00") +
                           Line("図形設定", "7,00:00:00,00:00:00") + Line("拡大", "1,00:00:00,00:00:00") +
                           Line("消しゴム", "2,01:02:04,00:01:01") + Line("拡大", "6,00:00:00,00:00:00") +
                           Line("ペン変更", "4,00:00:00,00:00:00");
    EXPECT_EQ(expected, TempFolder::ReadFile(path_));
}

TEST_F(UsageLogTest, ReloadAddsToThisRunsCountsOnce)
{
    TempFolder::WriteFile(path_, "2000-01-01,消しゴム,3,00:00:10,00:00:02\r\n");
    Count("Eraser", 1); // counted before the file was read
    ASSERT_EQ(1, LoadUsageLog());
    EXPECT_EQ(4, Row("Eraser").useCount);
    EXPECT_EQ(10000, Row("Eraser").activeTime);
    // Loading the same file again would count its figures twice.
    EXPECT_EQ(0, LoadUsageLog());
    EXPECT_EQ(4, Row("Eraser").useCount);
}

TEST_F(UsageLogTest, MalformedLinesAreSkipped)
{
    TempFolder::WriteFile(path_,
                          ",ペン,5,1:2:3,0:0:7\r\n"           // an empty date is fine
                          "x,,3,00:00:01,00:00:01\r\n"        // no name
                          "x,消しゴム,,00:00:01,00:00:01\r\n" // no count
                          "x,消しゴム,2,00:00:01\r\n"         // four fields
                          "x,消しゴム,2,00:00:01,,5\r\n"      // fifth begins with a comma
                          "\r\n"
                          "x,領域消し  ,4  ,00:01:00  ,00:00:30  \r\n"
                          "x,知らない機能,1,0:0:0,0:0:0\r\n" // no such row
                          "x,選択,7,10,0\r\n");              // missing numbers count as 0
    ASSERT_EQ(1, LoadUsageLog());
    EXPECT_EQ(5, Row("Pen1").useCount);
    EXPECT_EQ(3723000, Row("Pen1").activeTime);
    EXPECT_EQ(7000, Row("Pen1").drawingTime);
    EXPECT_EQ(0, Row("Eraser").useCount);
    EXPECT_EQ(4, Row("AreaEraser").useCount);
    EXPECT_EQ(60000, Row("AreaEraser").activeTime);
    EXPECT_EQ(30000, Row("AreaEraser").drawingTime);
    EXPECT_EQ(7, Row("Select").useCount);
    EXPECT_EQ(36000000, Row("Select").activeTime);
    int total = 0;
    for (int i = 0; i < GetFunctionCount(); i++)
        total += FunctionCatalog[i].useCount;
    EXPECT_EQ(5 + 4 + 7, total);
}

TEST_F(UsageLogTest, ToolTimeAndPenDownTime)
{
    RunFunction("Eraser");
    Sleep(120);
    // A push button ends the tool's time and is not timed itself.
    RunFunction("Undo");
    int eraserActive = Row("Eraser").activeTime;
    EXPECT_GE(eraserActive, 60);
    EXPECT_EQ(0, StopUsageTiming());
    EXPECT_EQ(0, Row("Undo").activeTime);
    SetUsageToolDownTick(GetTickCount() - 5000);
    EXPECT_EQ(0, AddToolDownTime());
    EXPECT_EQ(0, Row("Undo").drawingTime);

    RunFunction("Pen4");
    SetUsageToolDownTick(GetTickCount() - 5000);
    EXPECT_EQ(1, AddToolDownTime());
    EXPECT_GE(Row("Pen1").drawingTime, 5000);
    EXPECT_EQ(0, AddToolDownTime()); // one press is measured once
    EXPECT_EQ(1, StopUsageTiming());
    EXPECT_EQ(eraserActive, Row("Eraser").activeTime);
}

TEST_F(UsageLogTest, ProgramRunIsCountedOnce)
{
    StartProgramTiming("Vextrum");
    CountProgramRun("Vextrum");
    CountProgramRun("Vextrum");
    EXPECT_EQ(1, Row("Vextrum").useCount);
    EXPECT_EQ(Row("Vextrum").activeTime, Row("Vextrum").drawingTime);
    StartProgramTiming("NoSuchKeyword");
    CountProgramRun("NoSuchKeyword");
    EXPECT_EQ(1, Row("Vextrum").useCount);
}

TEST_F(UsageLogTest, NothingWhileDisabled)
{
    LoadUsageLog();
    SetUsageLogEnabled(0);
    EXPECT_EQ(0, AddUsageRecord("Eraser", TRUE, 0, FALSE, 0, FALSE));
    EXPECT_EQ(0, StartUsageTiming("Eraser"));
    EXPECT_EQ(0, Row("Eraser").useCount);
    EXPECT_EQ(0, SaveUsageLog());
    EXPECT_FALSE(TempFolder::IsFile(path_));
    // Switched on during the run: counts, but nothing is saved without a load.
    SetUsageLogEnabled(1);
    ResetUsageCounters();
    Count("Eraser", 1);
    EXPECT_EQ(1, Row("Eraser").useCount);
    EXPECT_EQ(0, SaveUsageLog());
    EXPECT_FALSE(TempFolder::IsFile(path_));
}

TEST_F(UsageLogTest, FileThatCannotBeWrittenIsReported)
{
    LoadUsageLog();
    Count("Eraser", 1);
    CreateDirectoryA(path_, NULL); // a folder in the file's place
    MessageBoxDriver boxes(IDOK);
    EXPECT_EQ(0, SaveUsageLog());
    std::vector<std::string> texts = boxes.Texts();
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(std::string("ログファイル(") + (const char*)path_.Mid(path_.ReverseFind('\\') + 1) +
                  ")の保存に失敗しました。",
              texts[0]);
    EXPECT_EQ(1, Row("Eraser").useCount);
}

} // namespace
