#include "CatmullRomCurve.h"

#include <new>
#include <vector>

int CatmullRomPointCount(int count, int steps)
{
    if (count <= 0 || steps < 1)
        return 0;
    if (count == 1)
        return 1;
    return count * steps - steps + 1;
}

namespace {

double FirstSegment(double p0, double p1, double p2, double t)
{
    return 0.5 * (t * t * (p0 - 2 * p1 + p2) + t * (4 * p1 - 3 * p0 - p2) + 2 * p0);
}

double InnerSegment(double pm, double p0, double p1, double p2, double t)
{
    return 0.5 *
           (t * t * t * (3 * p0 - pm - 3 * p1 + p2) + t * t * (2 * pm - 5 * p0 + 4 * p1 - p2) + t * (p1 - pm) + 2 * p0);
}

double LastSegment(double pm, double p0, double p1, double t)
{
    return 0.5 * (2 * p0 + t * t * (pm - 2 * p0 + p1) + t * (p1 - pm));
}

// One coordinate of segment i (from point i to point i + 1) at t.
double Evaluate(const double* p, int count, int i, double t)
{
    if (count < 3)
        return p[i] + t * (p[i + 1] - p[i]);
    if (i == 0)
        return FirstSegment(p[0], p[1], p[2], t);
    if (i == count - 2)
        return LastSegment(p[count - 3], p[count - 2], p[count - 1], t);
    return InnerSegment(p[i - 1], p[i], p[i + 1], p[i + 2], t);
}

} // namespace

int CatmullRomCurve(const double* xs, const double* ys, double* outX, double* outY, int count, int steps)
{
    const int total = CatmullRomPointCount(count, steps);
    if (total == 0)
        return 0;
    int k = 0;
    for (int i = 0; i < count - 1; ++i)
    {
        for (int j = 0; j < steps; ++j)
        {
            const double t = static_cast<double>(j) / steps;
            outX[k] = Evaluate(xs, count, i, t);
            outY[k] = Evaluate(ys, count, i, t);
            ++k;
        }
    }
    outX[k] = xs[count - 1];
    outY[k] = ys[count - 1];
    return k + 1;
}

void DrawCatmullRomCurve(HDC dc, const POINT* points, int count)
{
    const int steps = 20;
    const int total = CatmullRomPointCount(count, steps);
    if (total < 2)
        return;
    try
    {
        std::vector<double> xs(count), ys(count), cx(total), cy(total);
        for (int i = 0; i < count; ++i)
        {
            xs[i] = points[i].x;
            ys[i] = points[i].y;
        }
        CatmullRomCurve(xs.data(), ys.data(), cx.data(), cy.data(), count, steps);
        MoveToEx(dc, static_cast<int>(cx[0]), static_cast<int>(cy[0]), nullptr);
        for (int k = 1; k < total; ++k)
            LineTo(dc, static_cast<int>(cx[k]), static_cast<int>(cy[k]));
    }
    catch (const std::bad_alloc&)
    {
        // nothing drawn
    }
}
