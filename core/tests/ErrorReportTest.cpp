#include "ErrorReport.h"
#include "MessageBoxDriver.h"
#include "TempFolder.h"
#include "VextrumApp.h"

#include <gtest/gtest.h>

namespace {

class ErrorReportTest : public ::testing::Test
{
protected:
    void TearDown() override { gstrErrorLogPath.Empty(); }
    TempFolder tmp_;
};

TEST_F(ErrorReportTest, LogLineFormat)
{
    SYSTEMTIME st = {2012, 3, 0, 4, 5, 6, 7, 0};
    EXPECT_STREQ("\"2012/03/04 05:06:07\",\"QV Vextrumエラー CombineFile-> x \"",
                 FormatErrorLogLine(st, "Vextrumエラー CombineFile-> x"));
}

TEST_F(ErrorReportTest, NothingBeforeTheLogPathIsSet)
{
    MessageBoxDriver boxes;
    ReportError("CombineFile->", "x");
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(ErrorReportTest, ShowsAndAppends)
{
    gstrErrorLogPath = tmp_ / "Vextrum.LOG";
    TempFolder::WriteFile(gstrErrorLogPath, "earlier\r\n");
    MessageBoxDriver boxes;
    ReportError("CombineFile->", "x");
    ReportError("CPageDataManager::SaveSelectionPage->", "ディスクがいっぱいです");

    std::vector<std::string> texts = boxes.Texts();
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(std::string("Vextrumエラー CombineFile-> x\n\nエラー情報は ") + (LPCSTR)gstrErrorLogPath +
                  " に保存されます。",
              texts[0]);

    std::string log = TempFolder::ReadFile(gstrErrorLogPath);
    ASSERT_EQ(0u, log.find("earlier\r\n"));
    size_t first = 9;
    size_t end1 = log.find("\r\n", first);
    ASSERT_NE(std::string::npos, end1);
    std::string line = log.substr(first, end1 - first);
    // "yyyy/mm/dd hh:mm:ss" in quotes, a comma, then the message.
    EXPECT_EQ('"', line[0]);
    EXPECT_EQ('/', line[5]);
    EXPECT_EQ(':', line[14]);
    EXPECT_EQ(",\"QV Vextrumエラー CombineFile-> x \"", line.substr(21));
    EXPECT_NE(
        std::string::npos,
        log.find(",\"QV Vextrumエラー CPageDataManager::SaveSelectionPage-> ディスクがいっぱいです \"\r\n", end1));
}

TEST_F(ErrorReportTest, UnwritableLogGivesASecondMessage)
{
    gstrErrorLogPath = tmp_ / "no\\such\\folder\\Vextrum.LOG";
    MessageBoxDriver boxes;
    ReportError("CombineFile->", "x");
    std::vector<std::string> texts = boxes.Texts();
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(0u, texts[1].find(std::string("Vextrumエラー CombineFile-> x\n\nエラー情報のログ保存失敗（") +
                                (LPCSTR)gstrErrorLogPath + "）\n\n"));
}

// A window whose handler throws, as a fault in any of the program's windows.
class CThrowingWnd : public CWnd
{
public:
    afx_msg LRESULT OnThrow(WPARAM, LPARAM) { throw 1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_MESSAGE(WM_APP + 9, OnThrow)
END_MESSAGE_MAP()

TEST_F(ErrorReportTest, ExceptionStoppedAtAWindowProcedureGoesToTheLogWithoutABox)
{
    CVextrumApp app;
    ASSERT_EQ(&app, AfxGetApp());
    gstrErrorLogPath = tmp_ / "Vextrum.LOG";
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "throws", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    MessageBoxDriver boxes;
    EXPECT_EQ(0, wnd.SendMessage(WM_APP + 9));
    wnd.DestroyWindow();

    std::string log = TempFolder::ReadFile(gstrErrorLogPath);
    char expected[80];
    wsprintfA(expected, ",\"QV Window procedure: exception while handling message 0x%04X \"\r\n", WM_APP + 9);
    EXPECT_EQ(21u, log.find(expected)) << log;
    EXPECT_TRUE(boxes.Texts().empty());
}

} // namespace
