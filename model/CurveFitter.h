// Least-squares fitting of cubic Bezier chains to runs of ink points (Schneider's
// method: chord-length parameters, Newton-Raphson refinement, splitting at the
// worst point), and the sampling of the fitted chain back into pixels.
#pragma once

#include <cstdint>

struct FitPoint
{
    double x;
    double y;
};

struct FitSample
{
    int32_t x;
    int32_t y;
};

struct BezierSegment
{
    FitPoint c[4];
};

// Vector helpers. Normalising or rescaling a zero vector returns it unchanged.
double FitDistance(const FitPoint& a, const FitPoint& b);
double FitSquaredLength(const FitPoint& v);
double FitLength(const FitPoint& v);
FitPoint FitNegate(const FitPoint& v);
FitPoint FitNormalize(const FitPoint& v);
FitPoint FitScale(const FitPoint& v, double newLength);
FitPoint FitAdd(const FitPoint& a, const FitPoint& b);
FitPoint FitSub(const FitPoint& a, const FitPoint& b);
double FitDot(const FitPoint& a, const FitPoint& b);

// Cubic Bernstein polynomials.
double BernsteinB0(double u);
double BernsteinB1(double u);
double BernsteinB2(double u);
double BernsteinB3(double u);

// de Casteljau evaluation of a Bezier curve of the given degree (1 to 3) at u.
FitPoint EvalBezier(int degree, const FitPoint* controls, double u);

FitPoint EndTangentAtStart(const FitPoint* points, int end);
FitPoint EndTangentAtEnd(const FitPoint* points, int end);
FitPoint CentreTangent(const FitPoint* points, int centre);

class CCurveFitter
{
public:
    static constexpr int kInputPoints = 2010;   // fitting input per call
    static constexpr int kOutputSamples = 2010; // output buffer
    static constexpr int kSampleLimit = 2000;   // sampling stops here

    // step: the sampling step setting (the board passes 20).
    explicit CCurveFitter(int step = 20);

    void SetStep(int step) { m_step = step; }
    int GetStep() const { return m_step; }

    // Fits points[0..count-1] (at most kInputPoints) and refills the output.
    // Returns the number of samples; fewer than two points give none.
    int FitBezierChain(const FitPoint* points, int count, double error);
    void FitBezierRange(const FitPoint* points, int first, int last, FitPoint tHat1, FitPoint tHat2, double error);
    // Appends samples of one segment to the output.
    void SampleBezierSegment(const BezierSegment& segment);

    void ClearOutput() { m_sampleCount = 0; }
    int GetSampleCount() const { return m_sampleCount; }
    const FitSample* GetSamples() const { return m_samples; }

private:
    int m_step;
    int m_sampleCount = 0;
    FitSample m_samples[kOutputSamples];
};

// Pure pieces of the fit, over points[first..last] with u[i - first] for point i.
void ParamsByChordLength(const FitPoint* points, int first, int last, double* u);
double NewtonStep(const BezierSegment& q, const FitPoint& p, double u);
void RefineParams(const FitPoint* points, int first, int last, const double* u, const BezierSegment& q,
                  double* refined);
double FindWorstFitPoint(const FitPoint* points, int first, int last, const BezierSegment& q, const double* u,
                         int* splitPoint);
BezierSegment SolveBezierControls(const FitPoint* points, int first, int last, const double* u, FitPoint tHat1,
                                  FitPoint tHat2);
