#include "CurveFitter.h"

#include <cmath>
#include <vector>

namespace {

FitPoint Make(double x, double y)
{
    FitPoint p = {x, y};
    return p;
}

FitPoint Mul(const FitPoint& v, double k)
{
    return Make(v.x * k, v.y * k);
}

} // namespace

double FitDistance(const FitPoint& a, const FitPoint& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

double FitSquaredLength(const FitPoint& v)
{
    return v.x * v.x + v.y * v.y;
}

double FitLength(const FitPoint& v)
{
    return std::sqrt(FitSquaredLength(v));
}

FitPoint FitNegate(const FitPoint& v)
{
    return Make(-v.x, -v.y);
}

FitPoint FitNormalize(const FitPoint& v)
{
    const double len = FitLength(v);
    return len != 0.0 ? Make(v.x / len, v.y / len) : v;
}

FitPoint FitScale(const FitPoint& v, double newLength)
{
    const double len = FitLength(v);
    return len != 0.0 ? Make(v.x * newLength / len, v.y * newLength / len) : v;
}

FitPoint FitAdd(const FitPoint& a, const FitPoint& b)
{
    return Make(a.x + b.x, a.y + b.y);
}

FitPoint FitSub(const FitPoint& a, const FitPoint& b)
{
    return Make(a.x - b.x, a.y - b.y);
}

double FitDot(const FitPoint& a, const FitPoint& b)
{
    return a.x * b.x + a.y * b.y;
}

double BernsteinB0(double u)
{
    const double t = 1.0 - u;
    return t * t * t;
}

double BernsteinB1(double u)
{
    const double t = 1.0 - u;
    return 3 * u * t * t;
}

double BernsteinB2(double u)
{
    return 3 * u * u * (1.0 - u);
}

double BernsteinB3(double u)
{
    return u * u * u;
}

FitPoint EvalBezier(int degree, const FitPoint* controls, double u)
{
    if (degree < 1 || degree > 3)
        return controls[0];
    FitPoint work[4];
    for (int i = 0; i <= degree; ++i)
        work[i] = controls[i];
    for (int level = 1; level <= degree; ++level)
        for (int i = 0; i <= degree - level; ++i)
            work[i] = Make((1.0 - u) * work[i].x + u * work[i + 1].x, (1.0 - u) * work[i].y + u * work[i + 1].y);
    return work[0];
}

FitPoint EndTangentAtStart(const FitPoint* points, int end)
{
    return FitNormalize(FitSub(points[end + 1], points[end]));
}

FitPoint EndTangentAtEnd(const FitPoint* points, int end)
{
    return FitNormalize(FitSub(points[end - 1], points[end]));
}

FitPoint CentreTangent(const FitPoint* points, int centre)
{
    const FitPoint v1 = FitSub(points[centre - 1], points[centre]);
    const FitPoint v2 = FitSub(points[centre], points[centre + 1]);
    return FitNormalize(Make((v1.x + v2.x) / 2.0, (v1.y + v2.y) / 2.0));
}

void ParamsByChordLength(const FitPoint* points, int first, int last, double* u)
{
    const int n = last - first + 1;
    u[0] = 0.0;
    for (int i = 1; i < n; ++i)
        u[i] = u[i - 1] + FitDistance(points[first + i], points[first + i - 1]);
    const double total = u[n - 1];
    for (int i = 1; i < n; ++i)
        u[i] = total > 0.0 ? u[i] / total : static_cast<double>(i) / (n - 1); // all points equal
}

double NewtonStep(const BezierSegment& q, const FitPoint& p, double u)
{
    FitPoint q1[3], q2[2];
    for (int i = 0; i < 3; ++i)
        q1[i] = Mul(FitSub(q.c[i + 1], q.c[i]), 3.0);
    for (int i = 0; i < 2; ++i)
        q2[i] = Mul(FitSub(q1[i + 1], q1[i]), 2.0);
    const FitPoint qu = EvalBezier(3, q.c, u);
    const FitPoint q1u = EvalBezier(2, q1, u);
    const FitPoint q2u = EvalBezier(1, q2, u);
    const FitPoint diff = FitSub(qu, p);
    const double numerator = FitDot(diff, q1u);
    const double denominator = FitDot(q1u, q1u) + FitDot(diff, q2u);
    if (denominator == 0.0)
        return u;
    return u - numerator / denominator;
}

void RefineParams(const FitPoint* points, int first, int last, const double* u, const BezierSegment& q, double* refined)
{
    for (int i = first; i <= last; ++i)
        refined[i - first] = NewtonStep(q, points[i], u[i - first]);
}

double FindWorstFitPoint(const FitPoint* points, int first, int last, const BezierSegment& q, const double* u,
                         int* splitPoint)
{
    *splitPoint = (last - first + 1) / 2;
    double maxDist = 0.0;
    for (int i = first + 1; i < last; ++i)
    {
        const FitPoint v = FitSub(EvalBezier(3, q.c, u[i - first]), points[i]);
        const double dist = FitSquaredLength(v);
        if (dist >= maxDist)
        {
            maxDist = dist;
            *splitPoint = i;
        }
    }
    return maxDist;
}

BezierSegment SolveBezierControls(const FitPoint* points, int first, int last, const double* u, FitPoint tHat1,
                                  FitPoint tHat2)
{
    const int n = last - first + 1;
    const FitPoint& p0 = points[first];
    const FitPoint& p3 = points[last];
    double c00 = 0, c01 = 0, c11 = 0, x0 = 0, x1 = 0;
    for (int i = 0; i < n; ++i)
    {
        const FitPoint a0 = Mul(tHat1, BernsteinB1(u[i]));
        const FitPoint a1 = Mul(tHat2, BernsteinB2(u[i]));
        c00 += FitDot(a0, a0);
        c01 += FitDot(a0, a1);
        c11 += FitDot(a1, a1);
        const FitPoint base =
            FitAdd(Mul(p0, BernsteinB0(u[i]) + BernsteinB1(u[i])), Mul(p3, BernsteinB2(u[i]) + BernsteinB3(u[i])));
        const FitPoint tmp = FitSub(points[first + i], base);
        x0 += FitDot(a0, tmp);
        x1 += FitDot(a1, tmp);
    }
    const double detC0C1 = c00 * c11 - c01 * c01;
    const double detC0X = c00 * x1 - c01 * x0;
    const double detXC1 = x0 * c11 - x1 * c01;
    double alphaL = detC0C1 != 0.0 ? detXC1 / detC0C1 : 0.0;
    double alphaR = detC0C1 != 0.0 ? detC0X / detC0C1 : 0.0;

    // Too short (or backwards) handles: fall back to a third of the chord.
    const double segLength = FitDistance(p0, p3);
    const double epsilon = 1.0e-6 * segLength;
    if (alphaL < epsilon || alphaR < epsilon)
    {
        alphaL = segLength / 3.0;
        alphaR = alphaL;
    }
    BezierSegment q;
    q.c[0] = p0;
    q.c[1] = FitAdd(p0, FitScale(tHat1, alphaL));
    q.c[2] = FitAdd(p3, FitScale(tHat2, alphaR));
    q.c[3] = p3;
    return q;
}

CCurveFitter::CCurveFitter(int step) : m_step(step), m_samples() {}

int CCurveFitter::FitBezierChain(const FitPoint* points, int count, double error)
{
    m_sampleCount = 0;
    if (count < 2)
        return 0;
    if (count > kInputPoints)
        count = kInputPoints;
    const FitPoint tHat1 = EndTangentAtStart(points, 0);
    const FitPoint tHat2 = EndTangentAtEnd(points, count - 1);
    FitBezierRange(points, 0, count - 1, tHat1, tHat2, error);
    return m_sampleCount;
}

void CCurveFitter::FitBezierRange(const FitPoint* points, int first, int last, FitPoint tHat1, FitPoint tHat2,
                                  double error)
{
    const int maxIterations = 4;
    const double iterationError = error * error;
    const int n = last - first + 1;

    if (n == 2)
    {
        const double dist = FitDistance(points[last], points[first]) / 3.0;
        BezierSegment q;
        q.c[0] = points[first];
        q.c[3] = points[last];
        q.c[1] = FitAdd(q.c[0], FitScale(tHat1, dist));
        q.c[2] = FitAdd(q.c[3], FitScale(tHat2, dist));
        SampleBezierSegment(q);
        return;
    }

    std::vector<double> u(n);
    ParamsByChordLength(points, first, last, u.data());
    BezierSegment q = SolveBezierControls(points, first, last, u.data(), tHat1, tHat2);
    int splitPoint = 0;
    double maxError = FindWorstFitPoint(points, first, last, q, u.data(), &splitPoint);
    if (maxError < error)
    {
        SampleBezierSegment(q);
        return;
    }
    if (maxError < iterationError)
    {
        std::vector<double> refined(n);
        for (int i = 0; i < maxIterations; ++i)
        {
            RefineParams(points, first, last, u.data(), q, refined.data());
            u.swap(refined);
            q = SolveBezierControls(points, first, last, u.data(), tHat1, tHat2);
            maxError = FindWorstFitPoint(points, first, last, q, u.data(), &splitPoint);
            if (maxError < error)
            {
                SampleBezierSegment(q);
                return;
            }
        }
    }

    const FitPoint tHatCentre = CentreTangent(points, splitPoint);
    FitBezierRange(points, first, splitPoint, tHat1, tHatCentre, error);
    FitBezierRange(points, splitPoint, last, FitNegate(tHatCentre), tHat2, error);
}

void CCurveFitter::SampleBezierSegment(const BezierSegment& segment)
{
    const FitPoint* c = segment.c;
    const double polygon = FitDistance(c[1], c[0]) + FitDistance(c[2], c[1]) + FitDistance(c[3], c[2]);
    int divisions;
    if (polygon < 10)
        divisions = 3;
    else if (polygon < 30)
        divisions = 4;
    else if (polygon < 50)
        divisions = 5;
    else if (polygon < 70)
        divisions = 7;
    else if (polygon < 100)
        divisions = 8;
    else
        divisions = 10;

    const float dt = static_cast<float>(m_step) / (10.0f * divisions);
    if (!(dt > 0.0f))
        return; // a step of 0 or below would never reach the end of the segment
    double lastX = -100000.0, lastY = -100000.0;
    for (float t = 0.0f; t <= 1.0f; t += dt)
    {
        if (m_sampleCount >= kSampleLimit)
            return;
        const double u = t;
        const double x =
            BernsteinB0(u) * c[0].x + BernsteinB1(u) * c[1].x + BernsteinB2(u) * c[2].x + BernsteinB3(u) * c[3].x;
        const double y =
            BernsteinB0(u) * c[0].y + BernsteinB1(u) * c[1].y + BernsteinB2(u) * c[2].y + BernsteinB3(u) * c[3].y;
        if (t == 0.0f && m_sampleCount > 0)
            continue; // the previous segment ended here
        if (std::hypot(x - lastX, y - lastY) > 1.0)
        {
            m_samples[m_sampleCount].x = static_cast<int32_t>(x);
            m_samples[m_sampleCount].y = static_cast<int32_t>(y);
            ++m_sampleCount;
            lastX = x;
            lastY = y;
        }
    }
}
