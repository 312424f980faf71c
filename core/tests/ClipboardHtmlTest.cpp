#include "ClipboardHtml.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

size_t Field(const std::string& text, const char* name)
{
    size_t at = text.find(name);
    EXPECT_NE(std::string::npos, at) << name;
    if (at == std::string::npos)
        return 0;
    std::string digits = text.substr(at + strlen(name), 8);
    for (char c : digits)
        EXPECT_TRUE(c >= '0' && c <= '9') << name << " " << digits;
    EXPECT_EQ("\r\n", text.substr(at + strlen(name) + 8, 2)) << name;
    return strtoul(digits.c_str(), NULL, 10);
}

void ExpectConsistentHeader(const std::string& text)
{
    size_t startHtml = Field(text, "StartHTML:");
    size_t endHtml = Field(text, "EndHTML:");
    size_t startFragment = Field(text, "StartFragment:");
    size_t endFragment = Field(text, "EndFragment:");
    EXPECT_EQ(0u, text.compare(startHtml, 6, "<html>"));
    EXPECT_EQ(text.size(), endHtml);
    EXPECT_EQ(0u, text.compare(startFragment, 17, "<!--StartFragment"));
    EXPECT_EQ(0u, text.compare(endFragment, 15, "<!--EndFragment"));
    EXPECT_LT(startFragment, endFragment);
    EXPECT_LT(endFragment, endHtml);
}

TEST(ClipboardHtml, HeaderOfAnEmptyFragment)
{
    std::string text = BuildClipboardHtml("");
    EXPECT_EQ(0u, text.find("Version:0.9\r\n"));
    ExpectConsistentHeader(text);
}

TEST(ClipboardHtml, OffsetsCountUtf8Bytes)
{
    // Two characters of two bytes each here, three each in UTF-8.
    std::string text = BuildClipboardHtml("画像");
    ExpectConsistentHeader(text);
    EXPECT_NE(std::string::npos, text.find("\xE7\x94\xBB\xE5\x83\x8F\r\n<!--EndFragment"));
}

TEST(ClipboardHtml, ImageFragmentQuotesAndEscapesThePath)
{
    EXPECT_STREQ("<IMG SRC=\"C:\\表\\a&amp;b &quot;x&quot; &lt;y&gt;.png\">\r\n",
                 MakeHtmlImageFragment("C:\\表\\a&b \"x\" <y>.png"));
}

TEST(ClipboardHtml, PutsTheTextOnTheClipboard)
{
    CString fragment = MakeHtmlImageFragment("C:\\pictures\\ページ1.png");
    SetClipboardHtml(fragment);
    UINT format = RegisterClipboardFormatA("HTML Format");
    ASSERT_TRUE(OpenClipboard(NULL));
    HANDLE data = GetClipboardData(format);
    std::string stored;
    if (data != NULL)
    {
        const char* p = static_cast<const char*>(GlobalLock(data));
        if (p != NULL)
            stored = p;
        GlobalUnlock(data);
    }
    CloseClipboard();
    EXPECT_EQ(BuildClipboardHtml(fragment), stored);
}

} // namespace
