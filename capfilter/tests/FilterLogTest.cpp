// The filters' text log: which levels write which lines, the line format,
// the Japanese code page of the file, and paths that do not fit.
#include "FilterLog.h"

#include <gtest/gtest.h>

#include <clocale>
#include <regex>
#include <string>
#include <vector>

namespace {

class LogFile
{
public:
    LogFile()
    {
        static int counter;
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        path = std::wstring(temp) + L"quorvix_log_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
               std::to_wstring(++counter) + L".txt";
        DeleteFileW(path.c_str());
    }
    ~LogFile() { DeleteFileW(path.c_str()); }
    std::string Bytes() const
    {
        std::string bytes;
        FILE* f = _wfopen(path.c_str(), L"rb");
        if (!f)
            return bytes;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        fclose(f);
        return bytes;
    }
    // The lines without their "\r\n" ends; a line without one is kept as it is.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        std::string bytes = Bytes();
        size_t from = 0;
        for (size_t end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2)
            lines.push_back(bytes.substr(from, end - from));
        if (from < bytes.size())
            lines.push_back(bytes.substr(from) + "<unterminated>");
        return lines;
    }
    std::wstring path;
};

// The text after the time and level of a line, checking both on the way.
std::string Body(const std::string& line, const std::string& tag)
{
    std::smatch match;
    static const std::regex format(R"(^(\d\d):(\d\d):(\d\d) (\d\d\d) (ERR |WARN|INFO) - (.*)$)");
    if (!std::regex_match(line, match, format))
        return "<bad line: " + line + ">";
    if (std::stoi(match[1]) > 23 || std::stoi(match[2]) > 59 || std::stoi(match[3]) > 59)
        return "<bad time: " + line + ">";
    if (match[5] != tag)
        return "<tag " + match[5].str() + ">";
    return match[6];
}

TEST(FilterLog, EachLevelWritesItsLinesAndThoseBelowIt)
{
    struct Case
    {
        int level;
        std::vector<std::pair<std::string, std::string>> lines; // tag, body
    };
    const Case cases[] = {
        {0, {}},
        {1, {{"ERR ", "error 7"}}},
        {2, {{"ERR ", "error 7"}, {"WARN", "warning x"}}},
        {3, {{"ERR ", "error 7"}, {"WARN", "warning x"}, {"INFO", "info -1"}}},
        {9, {{"ERR ", "error 7"}, {"WARN", "warning x"}, {"INFO", "info -1"}}},
        {-1, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        LogFile file;
        CFilterLog log;
        ASSERT_EQ(S_OK, log.SetLog(c.level, file.path.c_str()));
        log.LogError(L"error %d", 7);
        log.LogWarning(L"warning %ls", L"x");
        log.LogInfo(L"info %I64d", -1LL);
        std::vector<std::string> lines = file.Lines();
        ASSERT_EQ(c.lines.size(), lines.size());
        for (size_t i = 0; i < lines.size(); i++)
            EXPECT_EQ(c.lines[i].second, Body(lines[i], c.lines[i].first));
    }
}

TEST(FilterLog, NothingIsWrittenWithoutAPath)
{
    LogFile file;
    CFilterLog log;
    // A new log is off.
    log.LogError(L"before");
    ASSERT_EQ(S_OK, log.SetLog(3, file.path.c_str()));
    log.LogError(L"kept");
    ASSERT_EQ(S_OK, log.SetLog(3, L""));
    log.LogError(L"dropped");
    log.LogInfo(L"dropped");
    std::vector<std::string> lines = file.Lines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("kept", Body(lines[0], "ERR "));
}

TEST(FilterLog, MessagesAreTextInCodePage932AndTheHostLocaleIsLeftAlone)
{
    const std::string localeBefore = setlocale(LC_ALL, nullptr);
    LogFile file;
    CFilterLog log;
    ASSERT_EQ(S_OK, log.SetLog(1, file.path.c_str()));
    log.LogError(L"録画 %ls", L"開始");
    // A '%' in an argument reaches the file as it is, never read as a format.
    log.LogError(L"%ls", L"100% sure %d %n");
    // Too long for a line: cut, still one terminated line.
    log.LogError(L"%ls", std::wstring(3000, L'z').c_str());
    std::vector<std::string> lines = file.Lines();
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ("\x98\x5e\x89\xe6 \x8a\x4a\x8e\x6e", Body(lines[0], "ERR "));
    EXPECT_EQ("100% sure %d %n", Body(lines[1], "ERR "));
    const std::string cut = Body(lines[2], "ERR ");
    EXPECT_GT(cut.size(), 900u);
    EXPECT_LT(lines[2].size(), 1024u);
    EXPECT_EQ(std::string::npos, cut.find_first_not_of('z'));
    EXPECT_EQ(localeBefore, setlocale(LC_ALL, nullptr));
}

TEST(FilterLog, PathsThatDoNotFitAreRefusedAndTheOldPathKept)
{
    LogFile file;
    CFilterLog log;
    EXPECT_EQ(E_POINTER, log.SetLog(3, nullptr));
    ASSERT_EQ(S_OK, log.SetLog(1, file.path.c_str()));
    const std::wstring tooLong = L"C:\\" + std::wstring(CFilterLog::kPathChars - 3, L'a');
    EXPECT_EQ(E_INVALIDARG, log.SetLog(3, tooLong.c_str()));
    EXPECT_EQ(1, log.Level());
    EXPECT_EQ(file.path, log.Path());
    // The longest path that fits, with its terminator.
    const std::wstring longest = tooLong.substr(0, tooLong.size() - 1);
    EXPECT_EQ(S_OK, log.SetLog(2, longest.c_str()));
    EXPECT_EQ(longest, log.Path());
    ASSERT_EQ(S_OK, log.SetLog(1, file.path.c_str()));
    log.LogError(L"still here");
    ASSERT_EQ(1u, file.Lines().size());
}

} // namespace
