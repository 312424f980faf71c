#include "CRect.h"

#include <gtest/gtest.h>

namespace {

TEST(GeometryTest, PointFromMessageIsSigned)
{
    CPoint p((LPARAM)MAKELPARAM(-5, -7));
    EXPECT_EQ(-5, p.x);
    EXPECT_EQ(-7, p.y);
    CSize d = CPoint(10, 20) - CPoint(3, 4);
    EXPECT_EQ(CSize(7, 16), d);
    EXPECT_EQ(CPoint(13, 24), CPoint(3, 4) + CSize(10, 20));
}

TEST(GeometryTest, RectMembers)
{
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(100, r.Width());
    EXPECT_EQ(50, r.Height());
    EXPECT_EQ(CPoint(60, 45), r.CenterPoint());
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(110, 20))); // right edge is outside

    r.TopLeft() = CPoint(0, 0);
    EXPECT_EQ(CRect(0, 0, 110, 70), r);
    r.BottomRight() += CSize(-10, 30);
    EXPECT_EQ(CRect(0, 0, 100, 100), r);

    CRect a(0, 0, 10, 10), b(5, 5, 20, 20);
    EXPECT_EQ(CRect(5, 5, 10, 10), a & b);
    EXPECT_EQ(CRect(0, 0, 20, 20), a | b);
    CRect none;
    EXPECT_FALSE(none.IntersectRect(&a, CRect(30, 30, 40, 40)));
    EXPECT_TRUE(none.IsRectEmpty());

    CRect n(10, 10, 0, 0);
    EXPECT_TRUE(n.IsRectEmpty());
    n.NormalizeRect();
    EXPECT_EQ(CRect(0, 0, 10, 10), n);
    n.InflateRect(1, 2);
    EXPECT_EQ(CRect(-1, -2, 11, 12), n);
    n.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(CRect(0, 0, 8, 8), n);
    n.MoveToXY(5, 6);
    EXPECT_EQ(CRect(5, 6, 13, 14), n);
    n -= CPoint(5, 6);
    EXPECT_EQ(CRect(0, 0, 8, 8), n);
    RECT raw = n;
    EXPECT_EQ(8, raw.right);
}

} // namespace
