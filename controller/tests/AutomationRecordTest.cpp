// The checks a request of an outside program passes before anything runs:
// the block, its text, the tool-bar files it may name and the keywords it may
// not run.
#include <gtest/gtest.h>

#include "AutomationRecord.h"

#include <cstring>
#include <vector>

namespace {

COPYDATASTRUCT Block(std::vector<unsigned char>& bytes, ULONG_PTR code)
{
    return COPYDATASTRUCT{code, static_cast<DWORD>(bytes.size()), bytes.data()};
}

TEST(AutomationRecordTest, FieldsAreReadAtTheirByteOffsetsAndTheTextIsTrimmed)
{
    std::vector<unsigned char> bytes(560, 0);
    bytes[0] = 1;
    bytes[1] = 0;
    const int32_t x = -5, arg = 0x01020304;
    std::memcpy(&bytes[12], &x, 4);
    std::memcpy(&bytes[28], &arg, 4);
    bytes[44] = 0x11;
    bytes[46] = 0x33;
    std::memcpy(&bytes[48], "C:\\a b.vxd \t\r\n ", 15);
    COPYDATASTRUCT data = Block(bytes, 6000);
    AutomationRequest request;
    ASSERT_TRUE(ReadAutomationRequest(&data, request));
    EXPECT_EQ(6000u, request.code);
    EXPECT_EQ(1, request.record.flagA);
    EXPECT_EQ(-5, request.record.x);
    EXPECT_EQ(0x01020304, request.record.arg);
    EXPECT_EQ(0x00330011u, request.record.colour);
    EXPECT_EQ("C:\\a b.vxd", request.text);

    // Blanks only become the empty text; a code page 932 text keeps its bytes.
    std::memset(&bytes[48], ' ', 511);
    bytes[559] = 0;
    ASSERT_TRUE(ReadAutomationRequest(&data, request));
    EXPECT_EQ("", request.text);
    const char sjis[] = "\x95\x5C\x8E\xA6 ";
    std::memset(&bytes[48], 0, 512);
    std::memcpy(&bytes[48], sjis, sizeof sjis);
    ASSERT_TRUE(ReadAutomationRequest(&data, request));
    EXPECT_EQ("\x95\x5C\x8E\xA6", request.text);
}

TEST(AutomationRecordTest, ShortBlocksAndUnterminatedTextsAreRefused)
{
    std::vector<unsigned char> bytes(600, 0);
    AutomationRequest request;
    COPYDATASTRUCT data = Block(bytes, 1);
    data.cbData = 559;
    EXPECT_FALSE(ReadAutomationRequest(&data, request));
    data.cbData = 0;
    EXPECT_FALSE(ReadAutomationRequest(&data, request));
    data.cbData = 560;
    data.lpData = nullptr;
    EXPECT_FALSE(ReadAutomationRequest(&data, request));
    EXPECT_FALSE(ReadAutomationRequest(nullptr, request));
    // The NUL must lie inside the record's 512 text bytes, not after them.
    data = Block(bytes, 1);
    std::memset(&bytes[48], 'x', 512);
    EXPECT_FALSE(ReadAutomationRequest(&data, request));
    bytes[559] = 0;
    EXPECT_TRUE(ReadAutomationRequest(&data, request));
    EXPECT_EQ(511u, request.text.size());
}

TEST(AutomationRecordTest, ToolbarFilesOnlyFromTheDataFolder)
{
    const std::string data = "C:\\Users\\u\\AppData\\Roaming\\Korvanet\\Vextrum\\";
    struct Case
    {
        const char* name;
        bool taken;
        const char* path;
    } cases[] = {
        {"", true, ""},
        {"Beginner.tbr", true, "C:\\Users\\u\\AppData\\Roaming\\Korvanet\\Vextrum\\Beginner.tbr"},
        {"sub\\Mine.tbr", true, "C:\\Users\\u\\AppData\\Roaming\\Korvanet\\Vextrum\\sub\\Mine.tbr"},
        {"c:\\users\\U\\AppData\\Roaming\\Korvanet\\Vextrum\\Mine.tbr", true,
         "c:\\users\\U\\AppData\\Roaming\\Korvanet\\Vextrum\\Mine.tbr"},
        {"C:\\Temp\\Mine.tbr", false, ""},
        {"C:\\Users\\u\\AppData\\Roaming\\Korvanet\\VextrumX\\Mine.tbr", false, ""},
        {"C:\\Users\\u\\AppData\\Roaming\\Korvanet\\Vextrum\\..\\Mine.tbr", false, ""},
        {"..\\Mine.tbr", false, ""},
        {"sub/../../Mine.tbr", false, ""},
        {"...\\Mine.tbr", false, ""},
        {"\\\\server\\share\\Mine.tbr", false, ""},
        {"//server/share/Mine.tbr", false, ""},
        {"\\\\?\\C:\\Users\\u\\AppData\\Roaming\\Korvanet\\Vextrum\\Mine.tbr", false, ""},
        {"\\Mine.tbr", false, ""},
        {"C:Mine.tbr", false, ""},
        {"Mine.tbr:stream", false, ""},
        // Devices inside the data folder are no files: reading them can wait
        // for ever.
        {"AUX", false, ""},
        {"sub\\nul.tbr", false, ""},
        {"\\\\.\\pipe\\Mine.tbr", false, ""},
    };
    for (const Case& c : cases)
    {
        std::string path = "unchanged";
        EXPECT_EQ(c.taken, AutomationToolbarPath(c.name, data, path)) << c.name;
        if (c.taken)
        {
            EXPECT_EQ(c.path, path) << c.name;
        }
    }
}

TEST(AutomationRecordTest, ProgramStartKeywords)
{
    for (const char* keyword : {"app1", "app3", "APP10", "App0"})
        EXPECT_TRUE(IsProgramStartKeyword(keyword)) << keyword;
    for (const char* keyword : {"app", "apple", "app1x", "AppSet", "Pen3", "WhiteBoard", ""})
        EXPECT_FALSE(IsProgramStartKeyword(keyword)) << keyword;
}

} // namespace
