// The recorder's text log: levels from the settings file, line formats, the
// log path of an output file and over-long messages.
#include "CRecorderLog.h"
#include "RecorderHelpers.h"
#include "RecorderTestSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {

std::vector<std::string> Lines(const char* path)
{
    std::vector<std::string> lines;
    std::istringstream in(TempFolder::ReadFile(path));
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class RecorderLogTest : public ::testing::Test
{
protected:
    KeptRecorderIni ini;
    TempFolder temp;
};

} // namespace

TEST_F(RecorderLogTest, LevelFromTheSettingsFileChoosesTheLinesWritten)
{
    struct Case
    {
        int level;
        bool plain;
        bool error;
        bool info;
    } cases[] = {
        {0, false, false, false}, {-1, true, false, false}, {1, true, true, false},
        {2, true, true, false},   {3, true, true, true},
    };
    for (const Case& c : cases)
    {
        WriteIniInt("Main", "enable_log", c.level);
        CRecorderLog log;
        EXPECT_EQ(c.level, log.Level());
        CString path;
        path.Format("%s\\level%d.log", (LPCSTR)temp.Path(), c.level);
        log.SetPath(path);
        log.Line("plain %d", 1);
        log.LogError("error %s", "x");
        log.LogInfo("info");
        std::string text = TempFolder::ReadFile(path);
        EXPECT_EQ(c.plain, text.find("plain 1") != std::string::npos) << c.level;
        EXPECT_EQ(c.error, text.find("error x") != std::string::npos) << c.level;
        EXPECT_EQ(c.info, text.find("info") != std::string::npos) << c.level;
    }
}

TEST_F(RecorderLogTest, AMissingLevelIsZeroAndIsWrittenBack)
{
    CRecorderLog log;
    EXPECT_EQ(0, log.Level());
    EXPECT_EQ("0", ini.Get("Main", "enable_log"));
}

TEST_F(RecorderLogTest, LinesCarryTheTimeAndKindAndAppend)
{
    WriteIniInt("Main", "enable_log", 3);
    CRecorderLog log;
    log.SetPath(temp / "app.log");
    log.LogInfo("アプリケーション開始");
    log.LogError("エラーコード:0x%x", 0x80004005u);
    log.WriteLine("plain");
    std::vector<std::string> lines = Lines(temp / "app.log");
    ASSERT_EQ(3u, lines.size());
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("\\d\\d:\\d\\d:\\d\\d \\d\\d\\d INFO - .*"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("\\d\\d:\\d\\d:\\d\\d \\d\\d\\d ERR  - .*"))) << lines[1];
    EXPECT_EQ("アプリケーション開始", lines[0].substr(20));
    EXPECT_EQ("エラーコード:0x80004005", lines[1].substr(20));
    EXPECT_EQ("plain", lines[2]);
    // Lines go at the end of what is there.
    CRecorderLog again;
    again.SetPath(temp / "app.log");
    again.WriteLine("next");
    EXPECT_EQ(4u, Lines(temp / "app.log").size());
}

TEST_F(RecorderLogTest, NoPathOrAnUnwritablePathWritesNothing)
{
    WriteIniInt("Main", "enable_log", 3);
    CRecorderLog log;
    log.LogError("lost");
    log.SetPath(temp / "missing\\app.log");
    log.LogError("lost");
    EXPECT_FALSE(FileOrFolderExists(temp / "missing"));
}

TEST_F(RecorderLogTest, LongMessagesAreCutAtAWholeCharacter)
{
    WriteIniInt("Main", "enable_log", 3);
    CRecorderLog log;
    log.SetPath(temp / "long.log");
    // 1022 ASCII bytes leave room for one byte only: the double-byte character is dropped whole.
    std::string ascii(1022, 'a');
    log.Line("%s録画", ascii.c_str());
    log.Line("%s", std::string(5000, 'b').c_str());
    log.LogError("%s", std::string(3000, 'c').c_str());
    std::vector<std::string> lines = Lines(temp / "long.log");
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(ascii, lines[0]);
    EXPECT_EQ(std::string(1023, 'b'), lines[1]);
    EXPECT_EQ(std::string(1023, 'c'), lines[2].substr(20));
}

TEST_F(RecorderLogTest, LogPathOfAnOutputFile)
{
    struct Case
    {
        const char* file;
        const char* expected;
    } cases[] = {
        {"C:\\a.b\\c.avi", "C:\\a.b\\c.txt"},
        {"C:\\v\\20240102_030405.x.avi", "C:\\v\\20240102_030405.x.txt"},
        {"C:\\v\\noext", "old.txt"},
        // A dot of a folder is not the file's: the log stays beside the series.
        {"C:\\a.b\\20240102_030405", "old.txt"},
        {".avi", "old.txt"},
    };
    for (const Case& c : cases)
    {
        CRecorderLog log;
        log.SetPath("old.txt");
        log.SetPathForFile(c.file);
        EXPECT_EQ(c.expected, std::string(log.Path())) << c.file;
    }
}
