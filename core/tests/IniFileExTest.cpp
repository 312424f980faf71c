#include "IniFileEx.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A file with every trap: names in other case, blanks, quotes, comments,
// repeated sections and keys, malformed headers, lines before any section.
const char kTricky[] = "Color=255\r\n"
                       "[Pen1]\r\n"
                       "Size = 3\r\n"
                       "  Width\t=\t7  \r\n"
                       "Quoted=\"abc\"\r\n"
                       "Single='-4'\r\n"
                       "Half=\"abc\r\n"
                       "Neg= -12x\r\n"
                       "Hex=0x10\r\n"
                       "HexUpper=0X1f\r\n"
                       "Bin=0b101\r\n"
                       "Oct=0o17\r\n"
                       "Octal=010\r\n"
                       "Wrap=4294967297\r\n"
                       "Signs=+-3\r\n"
                       "Empty=\r\n"
                       "QuotedEmpty=\"\"\r\n"
                       "Dup=1\r\n"
                       "dup=2\r\n"
                       "NoEq\r\n"
                       ";semi=4\r\n"
                       "//slash=5\r\n"
                       "Tab=a\tb\r\n"
                       "Name=山田\r\n"
                       "\r\n"
                       "   \r\n"
                       "[[Pen2]]\r\n"
                       "A=1\r\n"
                       "[ Pen3 ]\r\n"
                       "B=2\r\n"
                       "[Pen4\r\n"
                       "C=3\r\n"
                       "[pen1]\r\n"
                       "Later=9\r\n"
                       "Size=8\r\n"
                       "[Pen5] trailing\r\n"
                       "D=4\r\n"
                       "   [Pen6]   \r\n"
                       "E=5\r\n"
                       "[Pen7]x]\r\n"
                       "F=6\r\n"
                       "[]\r\n"
                       "G=7\r\n"
                       "[漢字]\r\n"
                       "ｷｰ=値\r\n"
                       "[U]\r\n"
                       "=nokey\r\n"
                       "Last=end";

const char* const kSections[] = {"",     "Pen1", "PEN1", " pen1 ", "Pen2", "[Pen2]", "Pen3",   "Pen4",
                                 "Pen5", "Pen6", "Pen7", "Pen7]x", "漢字", "U",      "Missing"};
const char* const kKeys[] = {
    "Color", "Size", " size ", "Width", "Quoted",      "Single", "Half", "Neg",   "Hex",     "HexUpper", "Bin",  "Oct",
    "Octal", "Wrap", "Signs",  "Empty", "QuotedEmpty", "Dup",    "NoEq", ";semi", "//slash", "Tab",      "Name", "A",
    "B",     "C",    "[Pen4",  "Later", "D",           "E",      "F",    "G",     "ｷｰ",      "",         "Last"};

// Every section and key of the lists asked both ways.
void ExpectAgreement(CIniFileEx& ini, const char* path)
{
    for (const char* section : kSections)
    {
        for (const char* key : kKeys)
        {
            char expected[600];
            GetPrivateProfileStringA(section, key, "<def>", expected, sizeof expected, path);
            EXPECT_STREQ(expected, ini.GetValue(section, key, "<def>")) << "[" << section << "] " << key;
            EXPECT_EQ((int)GetPrivateProfileIntA(section, key, -777, path), ini.GetValueI(section, key, -777))
                << "[" << section << "] " << key;
        }
    }
}

TEST(IniFileEx, AnswersAsTheProfileFunctions)
{
    TempFolder tmp;
    CString path = tmp / "tricky.ini";
    TempFolder::WriteFile(path, kTricky);
    CIniFileEx ini;
    ASSERT_TRUE(ini.ReadFile(path));
    ExpectAgreement(ini, path);
}

TEST(IniFileEx, LongFilesAreReadToTheEnd)
{
    TempFolder tmp;
    CString path = tmp / "long.ini";
    std::string text;
    for (int s = 0; s < 50; s++)
    {
        text += "[Section" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 60; k++)
        {
            if (k % 4 == 0)
                text += "/comment line " + std::to_string(k) + "\r\n";
            text += "Key" + std::to_string(k) + "=" + std::to_string(s * 100 + k) + "\r\n";
        }
    }
    text += "[Tail]\r\nLong=" + std::string(3000, 'x') + "\r\nAfter=1\r\n";
    TempFolder::WriteFile(path, text);

    CIniFileEx ini;
    ASSERT_TRUE(ini.ReadFile(path));
    EXPECT_EQ(4959, ini.GetValueI("Section49", "Key59", -1));
    EXPECT_EQ(GetPrivateProfileIntA("Section49", "Key59", -1, path), ini.GetValueI("Section49", "Key59", -1));
    EXPECT_EQ(3000, ini.GetValue("Tail", "Long", "").GetLength());
    EXPECT_EQ(1, ini.GetValueI("Tail", "After", -1));
}

TEST(IniFileEx, LookupErrorsAndSetValue)
{
    CIniFileEx ini;
    EXPECT_FALSE(ini.ReadFile("C:\\no\\such\\file.def"));
    EXPECT_STREQ("d", ini.GetValue("Pen", "Color", "d"));
    EXPECT_STREQ("Unable to locate specified key.", ini.error);
    EXPECT_EQ(-1, ini.FindKey("Pen"));
    EXPECT_EQ(-1, ini.FindValue(-1, "Color"));

    EXPECT_FALSE(ini.SetValue("Pen", "Color", "1", false));
    EXPECT_TRUE(ini.SetValue("Pen", "Color", "12", true));
    EXPECT_STREQ("d", ini.GetValue("Pen", "Width", "d"));
    EXPECT_STREQ("Unable to locate specified value.", ini.error);
    EXPECT_EQ(12, ini.GetValueI("pen", "COLOR", 5));
    EXPECT_TRUE(ini.SetValue("PEN", "color", "13", false));
    EXPECT_EQ(13, ini.GetValueI("Pen", "Color", 5));
    EXPECT_EQ(1, ini.sections.GetSize());
    EXPECT_EQ(1, ini.sections[0].names.GetSize());
    EXPECT_TRUE(ini.SetValue("Pen", "Empty", "", true));
    EXPECT_EQ(7, ini.GetValueI("Pen", "Empty", 7));
}

TEST(IniFileEx, ParseProfileInt)
{
    const struct
    {
        const char* text;
        int value;
    } cases[] = {
        {"12", 12},   {"  -7", -7}, {"+5", 5},     {"0x1F", 31}, {"-0x10", -16}, {"0X1f", 0},       {"0b11", 3},
        {"0o17", 15}, {"010", 10},  {"12abc", 12}, {"abc", 0},   {"- 3", 0},     {"4294967297", 1}, {"0xFFFFFFFF", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, ParseProfileInt(c.text)) << c.text;
}

} // namespace
