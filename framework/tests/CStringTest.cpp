#include "CString.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// "表" and "ソ" are code page 932 characters whose trail byte is 0x5C ('\\').
const char kHyou[] = "表";
const char kSo[] = "ソ";

TEST(CStringTest, SourceTextsAreCodePage932)
{
    ASSERT_EQ(932u, GetACP());
    ASSERT_EQ(2u, strlen(kHyou));
    EXPECT_EQ('\x95', kHyou[0]);
    EXPECT_EQ('\\', kHyou[1]);
    EXPECT_EQ('\\', kSo[1]);
}

TEST(CStringTest, SearchesNeverStopInsideADoubleByteCharacter)
{
    // Trail bytes 0x5C ('\\') and 0x61 ('a') must not be found.
    CString path("C:\\表示\\ソフト");
    EXPECT_EQ(2, path.Find('\\'));
    EXPECT_EQ(7, path.ReverseFind('\\'));
    EXPECT_EQ(7, path.Find('\\', 3));
    EXPECT_EQ(-1, CString("表ソ").Find('\\'));
    EXPECT_EQ(-1, CString("表ソ").ReverseFind('\\'));
    EXPECT_EQ(-1, CString("ソ").Find("\\"));
    EXPECT_EQ(2, CString("ソ\\\\").Find("\\\\")); // not at the trail byte, 1
    EXPECT_EQ(3, CString("xアa").Find('a'));
    EXPECT_EQ(-1, CString("ア").Find('A'));
    EXPECT_EQ(2, CString("表示").Find("示"));
    EXPECT_EQ(-1, CString("表示").Find("\\\x8e")); // straddles two characters
    EXPECT_EQ(0, CString("表").FindOneOf("\\表"));
    EXPECT_EQ(-1, CString("表").FindOneOf("\\"));
}

TEST(CStringTest, CaseAndTrimLeaveTrailBytesAlone)
{
    // 'ア' (0x83 0x41) and 'ャ' (0x83 0x62): the trail bytes look like 'A' and 'b'.
    CString s("abアャz");
    s.MakeUpper();
    EXPECT_STREQ("ABアャZ", s);
    s.MakeLower();
    EXPECT_STREQ("abアャz", s);

    CString t("ソ");
    t.TrimRight('\\');
    EXPECT_STREQ("ソ", t);
    CString u("ソ\\\\");
    u.TrimRight('\\');
    EXPECT_STREQ("ソ", u);
    CString v("\\ソ");
    v.TrimLeft("\\");
    EXPECT_STREQ("ソ", v);
    CString w("　表　"); // full-width blanks trimmed as whole characters
    w.TrimLeft("　").TrimRight("　");
    EXPECT_STREQ("表", w);

    EXPECT_EQ(1, CString("ソ\\").Replace('\\', '/'));
    CString r("ソ\\");
    r.Replace("\\", "/");
    EXPECT_STREQ("ソ/", r);
    CString x("ソ\\");
    EXPECT_EQ(1, x.Remove('\\'));
    EXPECT_STREQ("ソ", x);
    EXPECT_EQ(0, CString("ab").CompareNoCase("AB"));
    EXPECT_NE(0, CString("ア").CompareNoCase("ャ"));
}

TEST(CStringTest, SubstringsClampToTheText)
{
    CString s("abcdef");
    struct
    {
        CString got;
        const char* want;
    } cases[] = {
        {s.Left(3), "abc"}, {s.Left(99), "abcdef"}, {s.Left(-1), ""},   {s.Right(2), "ef"}, {s.Right(99), "abcdef"},
        {s.Mid(2), "cdef"}, {s.Mid(2, 2), "cd"},    {s.Mid(5, 9), "f"}, {s.Mid(9), ""},     {s.Mid(-2, 3), "abc"},
    };
    for (auto& c : cases)
        EXPECT_STREQ(c.want, c.got);
}

TEST(CStringTest, TrimAndEditing)
{
    CString s(" \t text \r\n");
    s.TrimRight();
    EXPECT_STREQ(" \t text", s);
    s.TrimLeft();
    EXPECT_STREQ("text", s);
    EXPECT_EQ(5, s.Insert(0, 'x'));
    EXPECT_EQ(8, s.Insert(99, "end"));
    EXPECT_STREQ("xtextend", s);
    s.Delete(1, 4);
    EXPECT_STREQ("xend", s);
    EXPECT_EQ(2, CString("a-b-c").Replace("-", "--"));
    CString grow("aa");
    EXPECT_EQ(2, grow.Replace("a", "aa")); // replacement text is not searched again
    EXPECT_STREQ("aaaa", grow);
}

TEST(CStringTest, FormatConcatenationAndComparison)
{
    CString s;
    s.Format("%s-%05d-%02X-%.1f", "ab", 42, 255, 1.75);
    EXPECT_STREQ("ab-00042-FF-1.8", s);
    CString big;
    big.Format("%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(5000, big.GetLength());

    CString a("abc");
    CString b = a + "def" + 'g';
    EXPECT_STREQ("abcdefg", b);
    EXPECT_STREQ("xabc", "x" + a);
    a += b;
    EXPECT_EQ(10, a.GetLength());
    EXPECT_TRUE(CString("abc") == "abc");
    EXPECT_TRUE("abd" != CString("abc"));
    EXPECT_TRUE(CString("abc") < CString("abd"));
    EXPECT_TRUE(CString("\x81\x40") > "z"); // bytes compare unsigned
    EXPECT_TRUE(CString().IsEmpty());
    a.Empty();
    EXPECT_EQ(0, a.GetLength());
    EXPECT_STREQ("", CString((LPCSTR)NULL));
}

TEST(CStringTest, BufferRoundTrip)
{
    CString s("old");
    char* p = s.GetBuffer(MAX_PATH);
    ASSERT_NE(nullptr, p);
    strcpy(p, "new text");
    s.ReleaseBuffer();
    EXPECT_EQ(8, s.GetLength());
    EXPECT_STREQ("new text", s);

    p = s.GetBuffer(4);
    memcpy(p, "abcdef", 6);
    s.ReleaseBuffer(3);
    EXPECT_STREQ("abc", s);

    p = s.GetBufferSetLength(2);
    p[0] = 'z';
    EXPECT_STREQ("zb", s);
}

} // namespace
