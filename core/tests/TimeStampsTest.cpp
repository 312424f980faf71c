#include "TimeStamps.h"

#include <gtest/gtest.h>

namespace {

bool Digits(const CString& text, int from, int count)
{
    for (int i = from; i < from + count; i++)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

TEST(TimeStamps, Shapes)
{
    CString a = MakeTimeStampYMDHM();
    ASSERT_EQ(11, a.GetLength());
    EXPECT_TRUE(Digits(a, 0, 6) && a[6] == '-' && Digits(a, 7, 4)) << (LPCSTR)a;
    CString b = MakeTimeStampYMDHMS();
    ASSERT_EQ(12, b.GetLength());
    EXPECT_TRUE(Digits(b, 0, 12)) << (LPCSTR)b;
    CString c = MakeTimeStampYMD_HMS();
    ASSERT_EQ(13, c.GetLength());
    EXPECT_TRUE(Digits(c, 0, 6) && c[6] == '-' && Digits(c, 7, 6)) << (LPCSTR)c;
    CString d = MakeTimeStampYYYYMDHMS();
    ASSERT_EQ(14, d.GetLength());
    EXPECT_TRUE(Digits(d, 0, 14)) << (LPCSTR)d;

    SYSTEMTIME st;
    GetLocalTime(&st);
    CString year;
    year.Format("%04d", st.wYear);
    EXPECT_STREQ(year, d.Left(4)); // good unless run across New Year's midnight
    EXPECT_STREQ(year.Right(2), b.Left(2));
}

TEST(TimeStamps, ElapsedTimeText)
{
    const struct
    {
        const char* start;
        const char* end;
        const char* span;
    } cases[] = {
        {"120000", "133005", "01:30:05"},
        {"120321-101010", "120321-101010", "00:00:00"},
        {"120321101000", "120321111111", "01:01:11"},
        // Across midnight the span goes on into the next day.
        {"235950", "000010", "00:00:20"},
        {"120320-220000", "120321-013000", "03:30:00"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.span, ElapsedTimeText(c.start, c.end)) << c.start << " " << c.end;
}

} // namespace
