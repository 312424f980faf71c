#include "IniFileEx.h"

#include "BadInput.h"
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
                       // Numbers longer than the profile functions' buffer for them.
                       "Long=000000000000000000000000000000007\r\n"
                       "LongQuoted=\"0000000000000000000000000000009\"\r\n"
                       "FitsQuoted=\"0000000000000000000000000009\"\r\n"
                       "Edge29=00000000000000000000000000012\r\n"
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
const char* const kKeys[] = {"Color",       "Size",     " size ", "Width", "Quoted",     "Single",     "Half",  "Neg",
                             "Hex",         "HexUpper", "Bin",    "Oct",   "Octal",      "Wrap",       "Signs", "Empty",
                             "QuotedEmpty", "Dup",      "NoEq",   ";semi", "//slash",    "Tab",        "Name",  "A",
                             "B",           "C",        "[Pen4",  "Later", "D",          "E",          "F",     "G",
                             "ｷｰ",          "",         "Last",   "Long",  "LongQuoted", "FitsQuoted", "Edge29"};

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

TEST(IniFileEx, DamagedFilesAnswerAsTheProfileFunctions)
{
    const struct
    {
        const char* file;
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"cr-only-line-ends.ini", "S", "A", "1"},
        {"cr-only-line-ends.ini", "S", "B", "2"},
        {"cr-only-line-ends.ini", "", "A", "<def>"},
        {"cr-only-line-ends.ini", "S", "S", "<def>"},
        {"utf8-bom.ini", "S", "A", "1"},
        {"utf8-bom.ini", "", "A", "<def>"},
        {"utf8-bom.ini", "", "[S]", "<def>"},
        {"utf8-bom.ini", "S", "B", "<def>"},
        // A "[" line without "]" is a name of the section it stands in.
        {"bracket-line-without-close.ini", "Section0", "[Sectey0", "80"},
        {"bracket-line-without-close.ini", "Section0", "Key1", "-13"},
        {"bracket-line-without-close.ini", "Section0", "Key5", "C:\\Program Files\\Vextrum\\data"},
        {"bracket-line-without-close.ini", "Sectey0", "Key1", "<def>"},
        // Names end at a NUL byte, and the lines after it still count.
        {"nul-in-key-name-1.ini", "Section0", "\x7f", "-13"},
        {"nul-in-key-name-1.ini", "Section0", "Key0", "-20"},
        {"nul-in-key-name-2.ini", "Section0", "K", "-13"},
        {"nul-in-key-name-2.ini", "Section0", "Key4", "0x7F"},
        // A lone lead byte at the end of a file's name reads as "・"; at the
        // end of a name asked for it is dropped.
        {"lone-lead-byte-names.ini", "Section0", "[ペン設・", "80"},
        {"lone-lead-byte-names.ini", "Section0", "[ペン設\x92", "<def>"},
        {"lone-lead-byte-names.ini", "ペ・", "K", "2"},
        {"lone-lead-byte-names.ini", "ペ\x92", "K", "<def>"},
        {"lone-lead-byte-names.ini", "ペ・", "K\x92", "2"},
        {"lone-lead-byte-names.ini", "Section0\x92", "Key0", "1"},
    };
    for (const auto& c : cases)
    {
        CString path = BadInputPath("settings", c.file).c_str();
        ASSERT_TRUE(TempFolder::IsFile(path)) << path;
        CIniFileEx ini;
        ASSERT_TRUE(ini.ReadFile(path));
        char expected[600];
        GetPrivateProfileStringA(c.section, c.key, "<def>", expected, sizeof expected, path);
        CString value = ini.GetValue(c.section, c.key, "<def>");
        EXPECT_STREQ(expected, value) << c.file << " [" << c.section << "] " << c.key;
        EXPECT_STREQ(c.value, value) << c.file << " [" << c.section << "] " << c.key;
    }
}

std::string ToBytes(const std::wstring& text, UINT codePage)
{
    int n = WideCharToMultiByte(codePage, 0, text.data(), (int)text.size(), NULL, 0, NULL, NULL);
    std::string bytes(n, '\0');
    WideCharToMultiByte(codePage, 0, text.data(), (int)text.size(), &bytes[0], n, NULL, NULL);
    return bytes;
}

std::string Utf16(const std::wstring& text, bool littleEndian)
{
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (wchar_t c : text)
    {
        char lo = (char)(c & 0xFF), hi = (char)((c >> 8) & 0xFF);
        bytes += littleEndian ? lo : hi;
        bytes += littleEndian ? hi : lo;
    }
    return bytes;
}

// The tricky file with every kind of line end in turn, and in each encoding
// a byte-order mark announces.
TEST(IniFileEx, MixedLineEndsAndEncodingsAnswerAsTheProfileFunctions)
{
    const char* const ends[] = {"\r", "\n", "\r\n", "\n\r"};
    std::string mixed;
    std::string tricky = kTricky;
    size_t start = 0, lineNo = 0;
    for (size_t crlf; (crlf = tricky.find("\r\n", start)) != std::string::npos; start = crlf + 2)
        mixed += tricky.substr(start, crlf - start) + ends[lineNo++ % 4];
    mixed += tricky.substr(start);
    int n = MultiByteToWideChar(CP_ACP, 0, mixed.data(), (int)mixed.size(), NULL, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(CP_ACP, 0, mixed.data(), (int)mixed.size(), &wide[0], n);

    const struct
    {
        const char* name;
        std::string bytes;
    } files[] = {
        {"ansi.ini", mixed},
        {"utf8.ini", "\xEF\xBB\xBF" + ToBytes(wide, CP_UTF8)},
        {"utf16le.ini", Utf16(wide, true)},
        {"utf16be.ini", Utf16(wide, false)},
    };
    TempFolder tmp;
    for (const auto& f : files)
    {
        SCOPED_TRACE(f.name);
        CString path = tmp / f.name;
        TempFolder::WriteFile(path, f.bytes);
        CIniFileEx ini;
        ASSERT_TRUE(ini.ReadFile(path));
        ExpectAgreement(ini, path);
        // Lines after every kind of line end are found.
        EXPECT_STREQ("255", ini.GetValue("", "Color", ""));
        EXPECT_STREQ("山田", ini.GetValue("Pen1", "Name", ""));
        EXPECT_EQ(7, ini.GetValueI("Pen1", "Width", -1));
        EXPECT_EQ(1, ini.GetValueI("[Pen2]", "A", -1));
        EXPECT_EQ(5, ini.GetValueI("Pen6", "E", -1));
        EXPECT_STREQ("end", ini.GetValue("U", "Last", ""));
    }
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
