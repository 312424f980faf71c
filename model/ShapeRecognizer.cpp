#include "ShapeRecognizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kLimit = 10000;
constexpr int kRejectScore = 55;
constexpr int kMaxStrokes = 6;
constexpr int kKeptStrokes = 33;
constexpr int kMaxPoints = 12;
constexpr int kNormCapacity = 8192;

// A normalised point. The running length is kept in 32 bits: a long scribble
// can pass 32767 box units.
struct NormPoint
{
    int x, y;
    int length;
};

struct TableBinding
{
    const uint8_t* records;
    int points;
};

TableBinding gTables[kMaxStrokes + 1];
bool gInitialised = false;
const uint8_t kEmptyTable[6] = {0, 0, 0, 0, 0, 0};

NormPoint gNorm[kNormCapacity];
int gNormCount;
int gStrokeFirst[kKeptStrokes]; // first normalised point of each kept stroke
int gStrokeLast[kKeptStrokes];
int gStrokeX[kKeptStrokes][kMaxPoints];
int gStrokeY[kKeptStrokes][kMaxPoints];
int gKeptStrokes;
int gPointsPerStroke;

uint16_t gCandidates[kRecognizerMaxCandidates + 1];
int gScores[kRecognizerMaxCandidates + 1];
int gVariants[kRecognizerMaxCandidates + 1];
int16_t gInkBox[4];
int gSquares[2 * 256];

int Square(int d)
{
    if (d < 0)
        d = -d;
    return d < 256 ? gSquares[d] : d * d;
}

int Chebyshev(const NormPoint& a, int x, int y)
{
    int dx = a.x > x ? a.x - x : x - a.x;
    int dy = a.y > y ? a.y - y : y - a.y;
    return dx > dy ? dx : dy;
}

int IntSqrt(int v)
{
    int r = 0;
    while ((r + 1) * (r + 1) <= v)
        ++r;
    return r;
}

// Kept strokes are counted here; every stroke beyond the kept ones still
// counts toward the stroke total.
struct Normaliser
{
    int strokes = 0; // all strokes with at least one kept point
    int kept = 0;    // strokes stored in gStrokeFirst/Last
    bool extendedOnce = false;
    int running = 0;
    int strokeStart = -1; // index in gNorm of the open stroke's first point
    bool haveLast = false;
    NormPoint last{};

    void Add(int x, int y)
    {
        if (strokeStart < 0)
        {
            if (gNormCount >= kNormCapacity)
                return;
            if (haveLast)
                running += Chebyshev(last, x, y);
            strokeStart = gNormCount;
            gNorm[gNormCount++] = {x, y, running};
            last = gNorm[strokeStart];
            haveLast = true;
            return;
        }
        int d = Chebyshev(last, x, y);
        if (d == 0 || gNormCount >= kNormCapacity)
            return;
        running += d;
        gNorm[gNormCount++] = {x, y, running};
        last = gNorm[gNormCount - 1];
    }

    // Ends the open stroke. A stroke of one point gets a second point beside
    // it the first time (and always when it is the last stroke); later ones
    // are dropped.
    void Close(bool lastStroke)
    {
        if (strokeStart < 0)
            return;
        if (gNormCount - strokeStart == 1)
        {
            if (!extendedOnce || lastStroke)
            {
                extendedOnce = true;
                if (gNormCount < kNormCapacity)
                {
                    running += 1;
                    gNorm[gNormCount] = {last.x + 1, last.y + 1, running};
                    last = gNorm[gNormCount++];
                }
            }
            else
            {
                running = gNorm[strokeStart].length;
                gNormCount = strokeStart;
                strokeStart = -1;
                return;
            }
        }
        if (kept < kKeptStrokes)
        {
            gStrokeFirst[kept] = strokeStart;
            gStrokeLast[kept] = gNormCount - 1;
            ++kept;
        }
        ++strokes;
        strokeStart = -1;
    }
};

// P points equally spaced along the running length of stroke s.
void ResampleStroke(int s, int points)
{
    int first = gStrokeFirst[s];
    int lastIndex = gStrokeLast[s];
    int s0 = gNorm[first].length;
    int s1 = gNorm[lastIndex].length;
    int span = s1 - s0;
    gStrokeX[s][0] = gNorm[first].x;
    gStrokeY[s][0] = gNorm[first].y;
    gStrokeX[s][points - 1] = gNorm[lastIndex].x;
    gStrokeY[s][points - 1] = gNorm[lastIndex].y;
    int j = first + 1;
    for (int k = 1; k <= points - 2; ++k)
    {
        int t = s0 + k * span / (points - 1);
        while (j < lastIndex && gNorm[j].length <= t)
            ++j;
        const NormPoint& a = gNorm[j - 1];
        const NormPoint& b = gNorm[j];
        int x = a.x, y = a.y;
        if (b.length != a.length && t != a.length)
        {
            x = a.x + (t - a.length) * (b.x - a.x) / (b.length - a.length);
            y = a.y + (t - a.length) * (b.y - a.y) / (b.length - a.length);
        }
        gStrokeX[s][k] = x;
        gStrokeY[s][k] = y;
    }
}

// Score of one template of S strokes: each drawn stroke in turn takes the
// nearest template stroke not yet taken.
int MatchTemplate(const uint8_t* pts, int strokes, int points)
{
    bool taken[kMaxStrokes] = {};
    int sum = 0;
    for (int s = 0; s < strokes; ++s)
    {
        int best = -1, bestDistance = 0;
        for (int t = 0; t < strokes; ++t)
        {
            if (taken[t])
                continue;
            const uint8_t* p = pts + 2 * points * t;
            int distance = 0;
            for (int k = 0; k < points; ++k)
                distance += Square(gStrokeX[s][k] - p[2 * k]) + Square(gStrokeY[s][k] - p[2 * k + 1]);
            if (best < 0 || distance < bestDistance)
            {
                best = t;
                bestDistance = distance;
            }
        }
        if (s == 0 && bestDistance >= kLimit)
            return kLimit + 50;
        taken[best] = true;
        sum += bestDistance;
    }
    int score = sum / strokes;
    return score >= kLimit ? kLimit + 50 : score;
}

// Inserts a class behind entries of an equal score; the seventh falls off.
void InsertCandidate(int& count, uint16_t code, int score, int variant)
{
    int at = count;
    while (at > 0 && gScores[at - 1] > score)
        --at;
    if (at >= kRecognizerMaxCandidates)
        return;
    int end = count < kRecognizerMaxCandidates ? count : kRecognizerMaxCandidates - 1;
    for (int i = end; i > at; --i)
    {
        gCandidates[i] = gCandidates[i - 1];
        gScores[i] = gScores[i - 1];
        gVariants[i] = gVariants[i - 1];
    }
    gCandidates[at] = code;
    gScores[at] = score;
    gVariants[at] = variant;
    if (count < kRecognizerMaxCandidates)
        ++count;
}

int RankTable(const TableBinding& table, int strokes)
{
    int recordSize = 6 + 2 * table.points * strokes;
    int n = table.records[0] | (table.records[1] << 8);
    int count = 0;
    int i = 1;
    while (i <= n)
    {
        const uint8_t* rec = table.records + recordSize * i;
        uint16_t code = static_cast<uint16_t>(rec[0] | (rec[1] << 8));
        int limit = count < kRecognizerMaxCandidates ? kLimit : gScores[kRecognizerMaxCandidates - 1];
        int best = -1, bestVariant = 0;
        for (; i <= n; ++i)
        {
            rec = table.records + recordSize * i;
            if (static_cast<uint16_t>(rec[0] | (rec[1] << 8)) != code)
                break;
            int score = MatchTemplate(rec + 6, strokes, table.points);
            if (score < limit && (best < 0 || score < best))
            {
                best = score;
                bestVariant = rec[2];
            }
        }
        if (best >= 0)
            InsertCandidate(count, code, best, bestVariant);
    }
    return count;
}

} // namespace

int InitRecognizer()
{
    if (gInitialised)
        return 0;
    for (int s = 1; s <= 4; ++s)
        gTables[s] = {kShapeTemplateTables[s - 1].records, kShapeTemplateTables[s - 1].points};
    gTables[5] = {kEmptyTable, 6};
    gTables[6] = {kEmptyTable, 6};
    for (int d = 0; d < 2 * 256; ++d)
        gSquares[d] = d * d;
    gInitialised = true;
    return 0;
}

int MatchStrokes(uint16_t* buffer, int length, const uint16_t** candidates, const int16_t** inkBox)
{
    InitRecognizer();
    // Ink box, with y turned to point up.
    int minX = 0x7FFFFFFF, maxX = -1, minY = 0x7FFFFFFF, maxY = -1;
    int end = 0;
    for (int i = 0; i < length && buffer[i] != kRecognizerInkEnd;)
    {
        if (buffer[i] == kRecognizerStrokeStart)
        {
            ++i;
            continue;
        }
        if (i + 1 >= length || buffer[i + 1] == kRecognizerInkEnd)
            break;
        int x = buffer[i];
        int y = 32767 - static_cast<int>(buffer[i + 1]);
        buffer[i + 1] = static_cast<uint16_t>(y);
        if (x < minX)
            minX = x;
        if (x > maxX)
            maxX = x;
        if (y < minY)
            minY = y;
        if (y > maxY)
            maxY = y;
        i += 2;
        end = i;
    }
    if (maxX < 0)
        return kRecognizeNoTable;
    int width = maxX - minX + 1;
    int height = maxY - minY + 1;
    gInkBox[0] = static_cast<int16_t>(minX);
    gInkBox[1] = static_cast<int16_t>(32767 - minY);
    gInkBox[2] = static_cast<int16_t>(width);
    gInkBox[3] = static_cast<int16_t>(height);

    // Normalisation into the box, the shorter side centred.
    const int N = kRecognizerBox;
    int m = width > height ? width : height;
    int offX = (N - width * N / m) / 2;
    int offY = (N - height * N / m) / 2;
    gNormCount = 0;
    gKeptStrokes = 0;
    Normaliser norm;
    for (int i = 0; i < end;)
    {
        if (buffer[i] == kRecognizerStrokeStart)
        {
            norm.Close(false);
            ++i;
            continue;
        }
        int x = (buffer[i] - minX) * N / m + offX;
        int y = (static_cast<int16_t>(buffer[i + 1]) - minY) * N / m + offY;
        norm.Add(x, y);
        i += 2;
    }
    norm.Close(true);
    // The drawing is now held in module state; the caller's values are spent.
    for (int i = 0; i < end && i < length; ++i)
        buffer[i] = 0;

    if (norm.strokes > kMaxStrokes)
        return kRecognizeTooManyStrokes;
    if (norm.strokes == 0)
        return kRecognizeNoTable;
    int points = norm.strokes == 1 ? 12 : 6;
    for (int s = 0; s < norm.kept; ++s)
        ResampleStroke(s, points);
    gKeptStrokes = norm.kept;
    gPointsPerStroke = points;

    int count = RankTable(gTables[norm.strokes], norm.strokes);
    for (int i = 0; i < count; ++i)
        gScores[i] = IntSqrt(gScores[i]);
    if (count == 0)
        return kRecognizeNoMatch;
    if (gScores[0] > kRejectScore)
        gCandidates[0] = ShapeRejected;
    if (candidates)
        *candidates = gCandidates;
    if (inkBox)
        *inkBox = gInkBox;
    return count;
}

int RecognizerScore(int i)
{
    return i >= 0 && i < kRecognizerMaxCandidates ? gScores[i] : 0;
}

int RecognizerVariant(int i)
{
    return i >= 0 && i < kRecognizerMaxCandidates ? gVariants[i] : 0;
}

int RecognizerStrokePoints(int s, int* xs, int* ys)
{
    if (s < 0 || s >= gKeptStrokes)
        return 0;
    for (int k = 0; k < gPointsPerStroke; ++k)
    {
        xs[k] = gStrokeX[s][k];
        ys[k] = gStrokeY[s][k];
    }
    return gPointsPerStroke;
}

// Steps around the matcher. The templates were drawn from a vertex, closed,
// upright and in whole sides; people start anywhere, leave a gap or run on past
// the start, tilt the figure, hook the pen and split outlines anywhere. So the
// drawing is also offered to the matcher as one closed outline started at each
// of its corners (and extremes), in both directions, with its tilt taken out,
// and the best-scoring version wins. Each version's answer is judged against
// the ink: the outline's roundness picks between ellipse, triangle and
// four-cornered candidates, two heads make a double arrow, and a shape the
// ink cannot be (a zig-zag for a line, an open or self-crossing scribble for
// an outline) gives way to a close runner-up or leaves the version out. With
// no version left the drawing is rejected.
namespace {

constexpr int kInkCapacity = 4096;
constexpr int kInkStrokes = 40;
constexpr int kLoopPoints = 48;
constexpr int kRunPoints = 512;
constexpr int kScratchValues = 2 * kInkCapacity + kInkStrokes + 8;
constexpr int kRunnerUpMargin = 8;
constexpr int kFootMargin = 12;
const double kPiValue = 3.14159265358979323846;

struct InkPt
{
    double x, y;
};

InkPt gInk[kInkCapacity]; // the caller's strokes, y down as given
int gInkStart[kInkStrokes];
int gInkCount[kInkStrokes];
int gRawStart[kInkStrokes]; // each stroke as drawn, before its hooks came off
int gRawCount[kInkStrokes];
int gInkStrokes;
InkPt gChain[kInkCapacity + 2]; // the strokes joined into one outline
int gChainCount;
InkPt gLoop[kLoopPoints];
InkPt gUpright[kLoopPoints]; // gLoop with its tilt taken out
InkPt gRun[kRunPoints];
InkPt gRunFrom, gRunTo; // ends of the longest straight run
uint16_t gScratch[kScratchValues];
int gScratchLength;
uint16_t gTry[kScratchValues];
uint16_t gBest[kScratchValues];
int gBestLength;
int gBestScore;
int gBestCount;

double Dist(InkPt a, InkPt b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

double PathLength(const InkPt* p, int n)
{
    double l = 0;
    for (int i = 1; i < n; ++i)
        l += Dist(p[i - 1], p[i]);
    return l;
}

// The caller's strokes as the matcher would read them; false when they do not
// fit here (the matcher alone then answers).
bool ReadInk(const uint16_t* buffer, int length)
{
    gInkStrokes = 0;
    int n = 0;
    bool open = false;
    for (int i = 0; i < length && buffer[i] != kRecognizerInkEnd;)
    {
        if (buffer[i] == kRecognizerStrokeStart)
        {
            open = false;
            ++i;
            continue;
        }
        if (i + 1 >= length || buffer[i + 1] == kRecognizerInkEnd)
            break;
        if (!open)
        {
            if (gInkStrokes == kInkStrokes)
                return false;
            gInkStart[gInkStrokes] = n;
            gInkCount[gInkStrokes++] = 0;
            open = true;
        }
        if (n == kInkCapacity)
            return false;
        gInk[n++] = {static_cast<double>(buffer[i]), static_cast<double>(buffer[i + 1])};
        ++gInkCount[gInkStrokes - 1];
        i += 2;
    }
    return gInkStrokes > 0;
}

void InkExtent(double& minX, double& minY, double& maxX, double& maxY)
{
    minX = minY = 1e300;
    maxX = maxY = -1e300;
    for (int s = 0; s < gInkStrokes; ++s)
        for (int i = 0; i < gInkCount[s]; ++i)
        {
            const InkPt& p = gInk[gInkStart[s] + i];
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
}

// First index at which the path has run at least length.
int IndexAtLength(const InkPt* p, int n, double length, int step)
{
    double l = 0;
    int i = step > 0 ? 0 : n - 1;
    while (true)
    {
        int next = i + step;
        if (next < 0 || next >= n)
            return -1;
        l += Dist(p[i], p[next]);
        i = next;
        if (l >= length)
            return i;
    }
}

double TurnAngle(InkPt a, InkPt b, InkPt c)
{
    double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
    double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (lu <= 0 || lv <= 0)
        return 0;
    double cosine = std::clamp((ux * vx + uy * vy) / (lu * lv), -1.0, 1.0);
    return std::acos(cosine);
}

// A pen landing or lifting leaves a short tail at a sharp angle to the
// stroke; it is taken off before the ink is judged.
void TakeOffHooks(int s)
{
    for (int end = 0; end < 2; ++end)
    {
        InkPt* p = gInk + gInkStart[s];
        int n = gInkCount[s];
        if (n < 6)
            return;
        double total = PathLength(p, n);
        double window = std::min(0.15 * total, 7.0);
        int step = end == 0 ? 1 : -1;
        int a = IndexAtLength(p, n, window, step);
        int b = a < 0 ? -1 : IndexAtLength(p, n, window + std::max(2 * window, 0.1 * total), step);
        if (a < 0 || b < 0)
            continue;
        InkPt first = end == 0 ? p[0] : p[n - 1];
        double hook = 0;
        for (int i = end == 0 ? 0 : n - 1; i != a; i += step)
            hook += Dist(p[i], p[i + step]);
        double after = 0;
        for (int i = a; i != b; i += step)
            after += Dist(p[i], p[i + step]);
        // Sparse points make no hook (the piece would be a side of the figure),
        // nor does a short piece followed by another turn (an arrow's barb).
        if (hook > 2 * window || Dist(p[a], p[b]) < 0.9 * after || TurnAngle(first, p[a], p[b]) <= 70 * kPiValue / 180)
            continue;
        if (end == 0)
        {
            gInkStart[s] += a;
            gInkCount[s] -= a;
        }
        else
            gInkCount[s] = a + 1;
    }
}

void BeginValues()
{
    gScratchLength = 0;
    gScratch[gScratchLength++] = kRecognizerStrokeStart;
}

// Coordinates are shifted clear of zero: the matcher only looks at them
// relative to the ink's box.
void PutPoint(InkPt p)
{
    long x = std::lround(p.x) + 2000, y = std::lround(p.y) + 2000;
    gScratch[gScratchLength++] = static_cast<uint16_t>(std::clamp(x, 0L, 0xFFEFL));
    gScratch[gScratchLength++] = static_cast<uint16_t>(std::clamp(y, 0L, 0xFFEFL));
}

void EndStroke()
{
    gScratch[gScratchLength++] = kRecognizerStrokeStart;
}

void EndValues()
{
    gScratch[gScratchLength - 1] = kRecognizerInkEnd;
}

bool gClosed;    // the strokes join into one closed outline (gChain, gLoop)
bool gGapClosed; // ... across a gap between gGapEnds
bool gOneSided;  // HasOneSidedEnd() of the ink as drawn
InkPt gGapEnds[2];
int gArrowHeads; // heads of this drawing as an arrow, -1 before they are counted
int gLoneHead;   // LoneHeadEnd() of this drawing, -1 before it is worked out
uint16_t gOriginal[kScratchValues];
int gOriginalLength;

bool Judge(int count);
bool IsLineCode(uint16_t c);
bool HeadsTwoSided();
double InkBesideShaft(double band, bool refine, double beside[2][2], double reach[2][2]);
double LongestStraightRun(double step, double& ink);

// Runs the matcher on the scratch drawing. Its answer, once judged against
// the ink, makes it the best version when it scores below every earlier one
// (an equal score keeps the earlier); a version whose answers the ink cannot
// be does not count, nor does a rejection unless mayReject (a re-drawn
// outline that happens to come near a scribble template says nothing of the
// ink).
// With only set, a version counts only when it names that code; with
// linesOnly, only when it names a line kind.
void Try(bool mayReject, uint16_t only = 0, bool linesOnly = false)
{
    std::memcpy(gTry, gScratch, sizeof(uint16_t) * gScratchLength);
    int count = MatchStrokes(gTry, gScratchLength, nullptr, nullptr);
    if (count <= 0 || !Judge(count) || (!mayReject && gCandidates[0] == ShapeRejected) ||
        (only != 0 && gCandidates[0] != only) ||
        (linesOnly && (!IsLineCode(gCandidates[0]) || (gCandidates[0] != ShapeLine && !HeadsTwoSided()))))
        return;
    int score = RecognizerScore(0);
    if (gBestCount > 0 && score >= gBestScore)
        return;
    gBestCount = count;
    gBestScore = score;
    gBestLength = gScratchLength;
    std::memcpy(gBest, gScratch, sizeof(uint16_t) * gScratchLength);
}

void AppendToChain(int s, bool reversed)
{
    const InkPt* p = gInk + gInkStart[s];
    int n = gInkCount[s];
    for (int i = 0; i < n; ++i)
        gChain[gChainCount++] = p[reversed ? n - 1 - i : i];
}

// Joins the strokes end to end, each time the free stroke whose end lies
// nearest the outline's end; false when a joint is wider than tolerance.
bool ChainStrokes(double tolerance)
{
    bool used[kInkStrokes] = {};
    gChainCount = 0;
    AppendToChain(0, false);
    used[0] = true;
    for (int k = 1; k < gInkStrokes; ++k)
    {
        InkPt tail = gChain[gChainCount - 1];
        int best = -1;
        bool reversed = false;
        double bestDistance = 0;
        for (int s = 0; s < gInkStrokes; ++s)
        {
            if (used[s])
                continue;
            double d0 = Dist(tail, gInk[gInkStart[s]]);
            double d1 = Dist(tail, gInk[gInkStart[s] + gInkCount[s] - 1]);
            if (best < 0 || std::min(d0, d1) < bestDistance)
            {
                best = s;
                reversed = d1 < d0;
                bestDistance = std::min(d0, d1);
            }
        }
        if (bestDistance > tolerance)
            return false;
        AppendToChain(best, reversed);
        used[best] = true;
    }
    return true;
}

// Whether the joined ink closes: a pen that ran on past its start is cut
// where it came back, a gap of up to about a fifth of the ink is closed.
// The outline then ends on its first point.
bool CloseOutline()
{
    int n = gChainCount;
    if (n < 4)
        return false;
    double total = PathLength(gChain, n);
    if (total <= 0)
        return false;
    double l = 0, atBest = 0, bestDistance = 1e300;
    int back = -1;
    for (int i = 1; i < n; ++i)
    {
        l += Dist(gChain[i - 1], gChain[i]);
        if (l < 0.6 * total)
            continue;
        double d = Dist(gChain[i], gChain[0]);
        if (d < bestDistance)
        {
            bestDistance = d;
            back = i;
            atBest = l;
        }
    }
    gGapClosed = false;
    if (back > 0 && back < n - 1 && bestDistance <= 0.08 * atBest && total - atBest <= 0.3 * atBest)
        n = back + 1;
    else if (Dist(gChain[n - 1], gChain[0]) > 0.22 * total)
        return false;
    else
    {
        gGapClosed = true;
        gGapEnds[0] = gChain[0];
        gGapEnds[1] = gChain[n - 1];
    }
    gChain[n] = gChain[0];
    gChainCount = n + 1;
    return true;
}

// The closed outline as kLoopPoints points equally spaced along it.
void ResampleLoop()
{
    double total = PathLength(gChain, gChainCount);
    int j = 1;
    double before = 0;
    for (int k = 0; k < kLoopPoints; ++k)
    {
        double t = total * k / kLoopPoints;
        while (j < gChainCount - 1 && before + Dist(gChain[j - 1], gChain[j]) < t)
        {
            before += Dist(gChain[j - 1], gChain[j]);
            ++j;
        }
        double seg = Dist(gChain[j - 1], gChain[j]);
        double f = seg > 0 ? std::clamp((t - before) / seg, 0.0, 1.0) : 0;
        gLoop[k] = {gChain[j - 1].x + f * (gChain[j].x - gChain[j - 1].x),
                    gChain[j - 1].y + f * (gChain[j].y - gChain[j - 1].y)};
    }
}

InkPt LoopAt(int i)
{
    return gLoop[((i % kLoopPoints) + kLoopPoints) % kLoopPoints];
}

// Where an outline may have been started: its sharpest corners, its
// extremes and the point where the pen went down.
int StartCandidates(int* starts)
{
    double turn[kLoopPoints];
    for (int i = 0; i < kLoopPoints; ++i)
        turn[i] = TurnAngle(LoopAt(i - 3), LoopAt(i), LoopAt(i + 3));
    int count = 0;
    auto add = [&](int i) {
        for (int k = 0; k < count; ++k)
        {
            int d = std::abs(starts[k] - i);
            if (std::min(d, kLoopPoints - d) <= 1)
                return;
        }
        starts[count++] = i;
    };
    add(0);
    for (int pick = 0; pick < 5; ++pick)
    {
        int best = -1;
        for (int i = 0; i < kLoopPoints; ++i)
        {
            bool peak = turn[i] > 0.6;
            for (int d = -2; d <= 2 && peak; ++d)
                peak = d == 0 || turn[i] >= turn[((i + d) % kLoopPoints + kLoopPoints) % kLoopPoints];
            if (peak && (best < 0 || turn[i] > turn[best]))
                best = i;
        }
        if (best < 0)
            break;
        add(best);
        turn[best] = 0;
    }
    int ext[4] = {0, 0, 0, 0};
    for (int i = 1; i < kLoopPoints; ++i)
    {
        if (gLoop[i].x < gLoop[ext[0]].x)
            ext[0] = i;
        if (gLoop[i].x > gLoop[ext[1]].x)
            ext[1] = i;
        if (gLoop[i].y < gLoop[ext[2]].y)
            ext[2] = i;
        if (gLoop[i].y > gLoop[ext[3]].y)
            ext[3] = i;
    }
    for (int i : ext)
        add(i);
    return count;
}

// The outline's tilt from upright, radians: from its sides that run within
// a few degrees of an axis, or, when it has hardly any, from sides near the
// diagonals (a diamond's). 0 when neither gives a clear direction.
double EstimateTilt()
{
    const double limit = 14 * kPiValue / 180, quarter = kPiValue / 2;
    double sum[2] = {0, 0}, along[2] = {0, 0}, all = 0;
    for (int i = 0; i < kLoopPoints; ++i)
    {
        InkPt a = LoopAt(i), b = LoopAt(i + 1);
        double len = Dist(a, b);
        double angle = std::atan2(b.y - a.y, b.x - a.x);
        all += len;
        for (int k = 0; k < 2; ++k)
        {
            double from = angle - k * quarter / 2;
            double off = from - quarter * std::floor(from / quarter + 0.5); // -45 .. 45 degrees
            if (std::fabs(off) <= limit)
            {
                sum[k] += len * off;
                along[k] += len;
            }
        }
    }
    if (along[0] >= 0.25 * all)
        return sum[0] / along[0];
    if (along[1] >= 0.5 * all)
        return sum[1] / along[1];
    return 0;
}

// The loop turned by its tilt, for judging which corners of its box it
// reaches: a right triangle tilted by a few degrees no longer fills three
// corners of its own box, an upright one tilted may.
void TurnUpright()
{
    const double tilt = EstimateTilt();
    double cx = 0, cy = 0;
    for (const InkPt& p : gLoop)
    {
        cx += p.x / kLoopPoints;
        cy += p.y / kLoopPoints;
    }
    const double ca = std::cos(-tilt), sa = std::sin(-tilt);
    for (int i = 0; i < kLoopPoints; ++i)
    {
        const double x = gLoop[i].x - cx, y = gLoop[i].y - cy;
        gUpright[i] = {cx + x * ca - y * sa, cy + x * sa + y * ca};
    }
}

void TryLoopVariants()
{
    int starts[kLoopPoints];
    int count = StartCandidates(starts);
    double tilt = EstimateTilt();
    double cx = 0, cy = 0;
    for (int i = 0; i < kLoopPoints; ++i)
    {
        cx += gLoop[i].x / kLoopPoints;
        cy += gLoop[i].y / kLoopPoints;
    }
    int turns = std::fabs(tilt) >= 2 * kPiValue / 180 ? 2 : 1;
    for (int r = 0; r < turns; ++r)
    {
        double a = r == 0 ? 0 : -tilt;
        double ca = std::cos(a), sa = std::sin(a);
        for (int k = 0; k < count; ++k)
            for (int dir = 1; dir >= -1; dir -= 2)
            {
                BeginValues();
                for (int i = 0; i <= kLoopPoints; ++i)
                {
                    InkPt p = LoopAt(starts[k] + dir * i);
                    double x = p.x - cx, y = p.y - cy;
                    PutPoint({cx + x * ca - y * sa, cy + x * sa + y * ca});
                }
                EndStroke();
                EndValues();
                Try(false);
            }
    }
}

// The templates of line kinds drawn in pieces have each barb drawn towards
// the shaft, and the shaft of a double arrow from the end with the separate
// barbs. So an open drawing of a few strokes is also offered with its
// longest stroke (the shaft) first and every other stroke ending at the
// shaft end nearer to it; then once more with the shaft the other way,
// which counts only as a double arrow (for a single arrow the shaft's
// direction tells where its head is).
void TryShaftVariants()
{
    if (gInkStrokes < 2 || gInkStrokes > 4)
        return;
    auto first = [](int s) { return gInk[gInkStart[s]]; };
    auto last = [](int s) { return gInk[gInkStart[s] + gInkCount[s] - 1]; };
    int shaft = 0;
    for (int s = 1; s < gInkStrokes; ++s)
        if (Dist(first(s), last(s)) > Dist(first(shaft), last(shaft)))
            shaft = s;
    const InkPt a = first(shaft), b = last(shaft);
    for (int turn = 0; turn < 2; ++turn)
    {
        BeginValues();
        for (int i = 0; i < gInkCount[shaft]; ++i)
            PutPoint(gInk[gInkStart[shaft] + (turn == 0 ? i : gInkCount[shaft] - 1 - i)]);
        EndStroke();
        for (int s = 0; s < gInkStrokes; ++s)
        {
            if (s == shaft)
                continue;
            const double startNear = std::min(Dist(first(s), a), Dist(first(s), b));
            const double endNear = std::min(Dist(last(s), a), Dist(last(s), b));
            const bool reversed = startNear < endNear;
            for (int i = 0; i < gInkCount[s]; ++i)
                PutPoint(gInk[gInkStart[s] + (reversed ? gInkCount[s] - 1 - i : i)]);
            EndStroke();
        }
        EndValues();
        Try(false, turn == 0 ? 0 : ShapeDoubleArrow);
    }
}

// The templates of line kinds lie along the axes and the diagonals, and a
// line kind is the same whichever way it points: so an open drawing is also
// offered turned about its middle until its shaft (the longest straight run)
// lies along the nearer axis, counting only as a line kind.
void TryTurnedShaft()
{
    double minX, minY, maxX, maxY;
    InkExtent(minX, minY, maxX, maxY);
    double ink = 0;
    if (LongestStraightRun(std::max(std::hypot(maxX - minX, maxY - minY) / 20, 5.0), ink) <= 0)
        return;
    const double angle = std::atan2(gRunTo.y - gRunFrom.y, gRunTo.x - gRunFrom.x);
    const double quarter = kPiValue / 2;
    const double off = angle - quarter * std::floor(angle / quarter + 0.5); // from the nearest axis
    // Along an axis already, or nearly: the drawing as it came stands for it.
    if (std::fabs(off) < 5 * kPiValue / 180)
        return;
    const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    const double ca = std::cos(-off), sa = std::sin(-off);
    BeginValues();
    for (int s = 0; s < gInkStrokes; ++s)
    {
        for (int i = 0; i < gInkCount[s]; ++i)
        {
            const InkPt& p = gInk[gInkStart[s] + i];
            const double x = p.x - cx, y = p.y - cy;
            PutPoint({cx + x * ca - y * sa, cy + x * sa + y * ca});
        }
        EndStroke();
    }
    EndValues();
    Try(false, 0, true);
}

// Whether every end of the shaft that has ink off it has some on both
// sides, as an arrow's barbs do (the bars of a "Z" or the hook of a "J"
// leave to one side).
bool HeadsTwoSided()
{
    double beside[2][2], reach[2][2];
    const double run = InkBesideShaft(0.05, true, beside, reach);
    if (run <= 0)
        return false;
    for (int end = 0; end < 2; ++end)
    {
        const double low = std::min(beside[end][0], beside[end][1]);
        const double high = std::max(beside[end][0], beside[end][1]);
        if (low + high >= 0.08 * run && low < 0.2 * high)
            return false;
    }
    return true;
}

bool IsOutlineCode(uint16_t c)
{
    return (c >= ShapeEllipse && c <= ShapeTriangleRight2 && c != ShapeLine) || c == ShapeRectangle ||
           c == ShapeRectangle2 || c == ShapeDiamond || c == ShapeParallelogram || c == ShapePentagonRight ||
           c == ShapePentagonLeft;
}

bool IsLineCode(uint16_t c)
{
    return c == ShapeLine || c == ShapeArrow || c == ShapeArrowReversed || c == ShapeDoubleArrow;
}

// The longest piece of one stroke that runs straight (its chord nearly as
// long as the ink along it); ink takes the length of all strokes, both
// measured on points about step apart so that the pen's tremor and pauses do
// not count.
double LongestStraightRun(double step, double& ink)
{
    double best = 0;
    ink = 0;
    for (int s = 0; s < gInkStrokes; ++s)
    {
        const InkPt* p = gInk + gInkStart[s];
        int n = gInkCount[s];
        double total = PathLength(p, n);
        double h = std::max(step, total / (kRunPoints - 2));
        // Points at least h apart: a pause's back-and-forth adds nothing.
        int m = 0;
        gRun[m++] = p[0];
        for (int i = 1; i < n - 1 && m < kRunPoints - 1; ++i)
            if (Dist(gRun[m - 1], p[i]) >= h)
                gRun[m++] = p[i];
        gRun[m++] = p[n - 1];
        ink += PathLength(gRun, m);
        for (int i = 0; i < m; ++i)
        {
            double along = 0;
            for (int j = i + 1; j < m; ++j)
            {
                along += Dist(gRun[j - 1], gRun[j]);
                double chord = Dist(gRun[i], gRun[j]);
                if (chord < 0.95 * along && j - i >= 3)
                    break;
                if (chord > best)
                {
                    best = chord;
                    gRunFrom = gRun[i];
                    gRunTo = gRun[j];
                }
            }
        }
    }
    return best;
}

double HullMeasures(const InkPt* p, int n, double& perimeter, int* hullOut, int* hullCount)
{
    // Gift wrapping over a few dozen points.
    int hull[kLoopPoints + 1];
    int h = 0, start = 0;
    for (int i = 1; i < n; ++i)
        if (p[i].x < p[start].x || (p[i].x == p[start].x && p[i].y < p[start].y))
            start = i;
    int current = start;
    do
    {
        hull[h++] = current;
        int next = (current + 1) % n;
        for (int i = 0; i < n; ++i)
        {
            double cross = (p[next].x - p[current].x) * (p[i].y - p[current].y) -
                           (p[next].y - p[current].y) * (p[i].x - p[current].x);
            if (cross < 0 || (cross == 0 && Dist(p[current], p[i]) > Dist(p[current], p[next])))
                next = i;
        }
        current = next;
    } while (current != start && h < kLoopPoints);
    if (hullOut != nullptr)
    {
        std::copy(hull, hull + h, hullOut);
        *hullCount = h;
    }
    double area = 0;
    perimeter = 0;
    for (int i = 0; i < h; ++i)
    {
        const InkPt& a = p[hull[i]];
        const InkPt& b = p[hull[(i + 1) % h]];
        area += a.x * b.y - b.x * a.y;
        perimeter += Dist(a, b);
    }
    return std::fabs(area) / 2;
}

// How the closed outline strays from the ellipse of the same area moments:
// with r a point's radius in that ellipse's own scale, the strength of the
// 3- and 4-fold waves of r - 1 around it. A drawn ellipse shows neither
// (both below about 0.06), three corners the first (above 0.2), four
// corners the second (above about 0.09). False for a degenerate outline.
bool OutlineCornerWaves(double& three, double& four)
{
    double a = 0, cx = 0, cy = 0;
    for (int i = 0; i < kLoopPoints; ++i)
    {
        InkPt p = gLoop[i], q = LoopAt(i + 1);
        double cross = p.x * q.y - q.x * p.y;
        a += cross;
        cx += (p.x + q.x) * cross;
        cy += (p.y + q.y) * cross;
    }
    if (std::fabs(a) < 1e-9)
        return false;
    a /= 2;
    cx /= 6 * a;
    cy /= 6 * a;
    double xx = 0, yy = 0, xy = 0;
    for (int i = 0; i < kLoopPoints; ++i)
    {
        InkPt p = {gLoop[i].x - cx, gLoop[i].y - cy}, q = {LoopAt(i + 1).x - cx, LoopAt(i + 1).y - cy};
        double cross = p.x * q.y - q.x * p.y;
        xx += (p.x * p.x + p.x * q.x + q.x * q.x) * cross;
        yy += (p.y * p.y + p.y * q.y + q.y * q.y) * cross;
        xy += (p.x * q.y + 2 * p.x * p.y + 2 * q.x * q.y + q.x * p.y) * cross;
    }
    xx /= 12 * a;
    yy /= 12 * a;
    xy /= 24 * a;
    double mean = (xx + yy) / 2, spread = std::sqrt((xx - yy) * (xx - yy) / 4 + xy * xy);
    if (mean - spread <= 0)
        return false;
    double angle = 0.5 * std::atan2(2 * xy, xx - yy);
    double ca = std::cos(angle), sa = std::sin(angle);
    double ra = 2 * std::sqrt(mean + spread), rb = 2 * std::sqrt(mean - spread);
    double c3 = 0, s3 = 0, c4 = 0, s4 = 0;
    for (int i = 0; i < kLoopPoints; ++i)
    {
        double x = gLoop[i].x - cx, y = gLoop[i].y - cy;
        double u = (x * ca + y * sa) / ra, v = (-x * sa + y * ca) / rb;
        double d = std::sqrt(u * u + v * v) - 1;
        double t = std::atan2(v, u);
        c3 += d * std::cos(3 * t);
        s3 += d * std::sin(3 * t);
        c4 += d * std::cos(4 * t);
        s4 += d * std::sin(4 * t);
    }
    three = 2 * std::hypot(c3, s3) / kLoopPoints;
    four = 2 * std::hypot(c4, s4) / kLoopPoints;
    return true;
}

// Candidate i goes first, the ones before it move down one place.
void MoveCandidateFirst(int i)
{
    uint16_t code = gCandidates[i];
    int score = gScores[i], variant = gVariants[i];
    for (int k = i; k > 0; --k)
    {
        gCandidates[k] = gCandidates[k - 1];
        gScores[k] = gScores[k - 1];
        gVariants[k] = gVariants[k - 1];
    }
    gCandidates[0] = code;
    gScores[0] = score;
    gVariants[0] = variant;
}

enum OutlineFamily
{
    FamilyNone,
    FamilyEllipse,
    FamilyTriangle,
    FamilyQuadrilateral,
};

OutlineFamily FamilyOf(uint16_t c)
{
    if (c == ShapeEllipse || c == ShapeEllipse2)
        return FamilyEllipse;
    if (c >= ShapeTriangleUp && c <= ShapeTriangleRight2)
        return FamilyTriangle;
    if (c == ShapeRectangle || c == ShapeRectangle2 || c == ShapeDiamond || c == ShapeParallelogram)
        return FamilyQuadrilateral;
    return FamilyNone;
}

// Among outlines the templates blur the families (a rounded rectangle comes
// near the wide ellipses); the outline's own roundness says which family it
// is, and the matcher's best candidate of that family is put first.
void PreferOutlineFamily(int count)
{
    OutlineFamily top = FamilyOf(gCandidates[0]);
    if (top == FamilyNone)
        return;
    double three, four;
    if (!OutlineCornerWaves(three, four))
        return;
    OutlineFamily want = three > 0.15 ? FamilyTriangle : four > 0.075 ? FamilyQuadrilateral : FamilyEllipse;
    if (want == FamilyNone || want == top)
        return;
    for (int i = 1; i < count; ++i)
    {
        if (FamilyOf(gCandidates[i]) == want)
        {
            MoveCandidateFirst(i);
            return;
        }
    }
}

// The templates of right triangles and of upright or lying ones lie close;
// the outline's box tells them apart: a right triangle reaches three corners
// of its box, the others two. When the matcher names a triangle of the other
// kind first, the right triangle whose right angle lies opposite the empty
// corner goes first if it is a candidate.
// What the closed outline is as a triangle, from its three corners (the
// largest triangle on it, which rounded, cut or overshot corners hardly
// move): a right triangle when one angle is near 90 degrees and its two legs
// run nearer the axes than the side facing it (an isoceles triangle whose
// apex is square has its base along an axis and its legs at 45 degrees);
// then the code of its right angle's place, else the code of a pointed
// triangle with its apex that way. 0 when there is no triangle to tell.
bool gTriangleByFoot; // TriangleKind() told a pointed triangle by its apex's foot alone

uint16_t TriangleKind()
{
    double best = 0;
    int v[3] = {-1, -1, -1};
    for (int i = 0; i < kLoopPoints; ++i)
        for (int j = i + 1; j < kLoopPoints; ++j)
            for (int k = j + 1; k < kLoopPoints; ++k)
            {
                const InkPt &a = gLoop[i], &b = gLoop[j], &c = gLoop[k];
                const double area = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
                if (area > best)
                {
                    best = area;
                    v[0] = i;
                    v[1] = j;
                    v[2] = k;
                }
            }
    if (v[0] < 0)
        return 0;
    const InkPt p[3] = {gLoop[v[0]], gLoop[v[1]], gLoop[v[2]]};
    // Angle at each corner, and how far each side (the one facing corner i)
    // runs from the nearer axis, both in degrees.
    double angle[3], offAxis[3];
    for (int i = 0; i < 3; ++i)
    {
        const InkPt &c = p[i], &a = p[(i + 1) % 3], &b = p[(i + 2) % 3];
        angle[i] = 180 - TurnAngle(a, c, b) * 180 / kPiValue;
        double direction = std::atan2(b.y - a.y, b.x - a.x) * 180 / kPiValue;
        double folded = std::fmod(std::fabs(direction), 90.0);
        offAxis[i] = std::min(folded, 90 - folded);
    }
    int square = 0;
    for (int i = 1; i < 3; ++i)
        if (angle[i] > angle[square])
            square = i;
    const double legs = (offAxis[(square + 1) % 3] + offAxis[(square + 2) % 3]) / 2;
    const double cx = (p[0].x + p[1].x + p[2].x) / 3, cy = (p[0].y + p[1].y + p[2].y) / 3;
    // With its other corners cut the right angle comes out narrower; its legs
    // still run along the axes.
    const double legsOff = std::max(offAxis[(square + 1) % 3], offAxis[(square + 2) % 3]);
    const bool right = angle[square] >= 80 ? angle[square] <= 108 && legs <= 18 && offAxis[square] >= legs + 3
                                           : angle[square] >= 72 && legsOff <= 8 && offAxis[square] >= 30;
    // An isoceles triangle stands its apex over the middle of its base; a
    // right triangle's corner stands over an end of the leg it faces. That
    // holds however cut or overshot corners bend the angles.
    int overMiddle = -1;
    for (int i = 0; i < 3; ++i)
    {
        const InkPt &a = p[(i + 1) % 3], &b = p[(i + 2) % 3];
        const double base2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
        if (offAxis[i] > 15 || base2 <= 0)
            continue;
        const double t = ((p[i].x - a.x) * (b.x - a.x) + (p[i].y - a.y) * (b.y - a.y)) / base2;
        if (std::fabs(t - 0.5) <= 0.16 && (overMiddle < 0 || offAxis[i] < offAxis[overMiddle]))
            overMiddle = i;
    }
    // Pointed: no angle near square, or a square apex over a base along an
    // axis, or an apex over the middle of such a base. Corners cut far off
    // leave it open.
    const bool byAngles =
        angle[square] < 72 || angle[square] > 110 || (angle[square] >= 82 && offAxis[square] <= 12 && legs >= 30);
    const bool pointed = byAngles || overMiddle >= 0;
    gTriangleByFoot = !right && !byAngles && pointed;
    if (!right && !pointed)
        return 0;
    if (!right)
    {
        // Pointed: the apex faces the side nearest an axis (the base).
        int apex = overMiddle >= 0 ? overMiddle : 0;
        for (int i = 0; i < 3 && overMiddle < 0; ++i)
            if (offAxis[i] < offAxis[apex])
                apex = i;
        const double dx = p[apex].x - cx, dy = p[apex].y - cy;
        if (std::fabs(dy) >= std::fabs(dx))
            return dy < 0 ? ShapeTriangleUp : ShapeTriangleDown;
        return dx < 0 ? ShapeTriangleLeft : ShapeTriangleRight;
    }
    const InkPt c = p[square];
    // y points down here.
    if (c.y > cy)
        return c.x > cx ? ShapeRightTriangleBR : ShapeRightTriangleBL;
    return c.x > cx ? ShapeRightTriangleTR : ShapeRightTriangleTL;
}

uint16_t gTriangleKind; // TriangleKind() of this drawing, 1 before it is worked out

bool IsPointedTriangle(uint16_t c)
{
    return (c >= ShapeTriangleUp && c <= ShapeTriangleRight) || (c >= ShapeTriangleUp2 && c <= ShapeTriangleRight2);
}

bool IsRightTriangle(uint16_t c)
{
    return c >= ShapeRightTriangleBR && c <= ShapeRightTriangleTL;
}

// The templates of right triangles and of pointed ones lie close, the more
// so tilted; the outline's corners say which kind it is, and the matcher's
// best candidate of that kind goes first (for a right triangle, the one
// with the right angle where the outline has it).
void PreferTriangleKind(int count)
{
    const uint16_t top = gCandidates[0];
    if (!IsPointedTriangle(top) && !IsRightTriangle(top))
        return;
    if (gTriangleKind == 1)
        gTriangleKind = TriangleKind();
    const uint16_t want = gTriangleKind;
    if (gTriangleByFoot && IsRightTriangle(top))
    {
        // The apex's foot alone is a weak sign when three corners run thin:
        // it stands against a right triangle only when the matcher found a
        // pointed one nearly as near.
        int i = 1;
        while (i < count && !IsPointedTriangle(gCandidates[i]))
            ++i;
        if (i == count || gScores[i] > gScores[0] + kFootMargin)
            return;
    }
    if (want == 0 || want == top || IsPointedTriangle(want) == IsPointedTriangle(top))
    {
        // Of the right kind: the matcher's answer stands, but for a right
        // triangle whose right angle lies elsewhere.
        if (!IsRightTriangle(want) || !IsRightTriangle(top))
            return;
    }
    for (int i = 1; i < count; ++i)
        if (IsPointedTriangle(want) ? IsPointedTriangle(gCandidates[i]) : gCandidates[i] == want)
        {
            MoveCandidateFirst(i);
            return;
        }
    // No candidate of that kind came near the way it was drawn; the corners
    // say what it is. The last candidate gives way; the new first keeps the
    // old first's score.
    gCandidates[count - 1] = want;
    gScores[count - 1] = gScores[0];
    gVariants[count - 1] = 0;
    MoveCandidateFirst(count - 1);
}

// How near the closed outline comes to the corners of its box, on average,
// with the box scaled to a unit square: about 0.21 for an ellipse, 0.35 for a
// diamond (its sides cut the corners off halfway), 0 for a rectangle.
double MeanCornerDistance()
{
    double minX = gUpright[0].x, maxX = minX, minY = gUpright[0].y, maxY = minY;
    for (const InkPt& p : gUpright)
    {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double w = maxX - minX, h = maxY - minY;
    if (w <= 0 || h <= 0)
        return -1;
    const InkPt corners[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    double sum = 0;
    for (const InkPt& c : corners)
    {
        double nearest = 2;
        for (const InkPt& p : gUpright)
            nearest = std::min(nearest, Dist(InkPt{(p.x - minX) / w, (p.y - minY) / h}, c));
        sum += nearest;
    }
    return sum / 4;
}

// A round outline whose corner waves came out square enough for the diamond
// is an ellipse when its box's corners are as near as an ellipse's (not as
// near as a rectangle's).
void PreferEllipseOverDiamond(int count)
{
    if (gCandidates[0] != ShapeDiamond)
        return;
    const double d = MeanCornerDistance();
    if (d < 0.13 || d > 0.285)
        return;
    for (int i = 1; i < count; ++i)
        if (FamilyOf(gCandidates[i]) == FamilyEllipse)
        {
            MoveCandidateFirst(i);
            return;
        }
}

// Ink farther than band times the shaft's length off the shaft (the longest
// straight run) near each of its ends, on either side of it:
// beside[end][side], and how far it reaches there: reach[end][side];
// answers the shaft's length (0 for none). With refine the shaft's
// direction is fitted to the ink along it.
double InkBesideShaft(double band, bool refine, double beside[2][2], double reach[2][2])
{
    for (int end = 0; end < 2; ++end)
        beside[end][0] = beside[end][1] = reach[end][0] = reach[end][1] = 0;
    double ink = 0;
    double diagonal;
    {
        double minX, minY, maxX, maxY;
        InkExtent(minX, minY, maxX, maxY);
        diagonal = std::hypot(maxX - minX, maxY - minY);
    }
    double run = LongestStraightRun(std::max(diagonal / 20, 5.0), ink);
    if (run <= 0)
        return 0;
    double ux = (gRunTo.x - gRunFrom.x) / run, uy = (gRunTo.y - gRunFrom.y) / run;
    double shift = 0; // of the fitted line across the shaft from the run's first point
    // The run's ends are ink points that may sit on a barb; the shaft's
    // direction is taken from all ink along it.
    if (refine)
    {
        double n = 0, mx = 0, my = 0, xx = 0, yy = 0, xy = 0;
        for (int s = 0; s < gInkStrokes; ++s)
            for (int i = 0; i < gInkCount[s]; ++i)
            {
                const InkPt& p = gInk[gInkStart[s] + i];
                const double dx = p.x - gRunFrom.x, dy = p.y - gRunFrom.y;
                const double t = (dx * ux + dy * uy) / run;
                if (t < 0 || t > 1 || std::fabs(dx * uy - dy * ux) > 0.08 * run)
                    continue;
                n += 1;
                mx += dx;
                my += dy;
                xx += dx * dx;
                yy += dy * dy;
                xy += dx * dy;
            }
        if (n >= 3)
        {
            mx /= n;
            my /= n;
            const double a = 0.5 * std::atan2(2 * (xy / n - mx * my), (xx / n - mx * mx) - (yy / n - my * my));
            double vx = std::cos(a), vy = std::sin(a);
            if (vx * ux + vy * uy < 0)
            {
                vx = -vx;
                vy = -vy;
            }
            ux = vx;
            uy = vy;
            // The line also runs through the ink's middle, not through the
            // run's first point, which may lie on a barb.
            shift = mx * uy - my * ux;
        }
    }
    double off = std::max(band * run, 3.0);
    for (int s = 0; s < gInkStrokes; ++s)
        for (int i = 1; i < gInkCount[s]; ++i)
        {
            const InkPt& p = gInk[gInkStart[s] + i];
            double dx = p.x - gRunFrom.x, dy = p.y - gRunFrom.y;
            double t = (dx * ux + dy * uy) / run;
            double across = dx * uy - dy * ux - shift;
            if (std::fabs(across) <= off || (t >= 0.4 && t <= 0.6))
                continue;
            double step = Dist(p, gInk[gInkStart[s] + i - 1]);
            const int side = across > 0, end = t > 0.6;
            beside[end][side] += step;
            reach[end][side] = std::max(reach[end][side], std::fabs(across));
        }
    return run;
}

// Heads of an arrow: ink off the shaft near each of its ends. Answers 0, 1
// or 2.
int CountArrowHeads()
{
    double beside[2][2], reach[2][2];
    double run = InkBesideShaft(0.05, false, beside, reach);
    if (run <= 0)
        return 0;
    return (beside[0][0] + beside[0][1] >= 0.08 * run) + (beside[1][0] + beside[1][1] >= 0.08 * run);
}

// The end of the shaft that alone has a head: 1 where the pen drew the
// shaft from, 2 where it drew it to, 0 when both or neither have one. The
// other end must be bare: not even short barbs close along the shaft.
int LoneHeadEnd()
{
    double beside[2][2], reach[2][2];
    double run = InkBesideShaft(0.05, false, beside, reach);
    if (run <= 0)
        return 0;
    const bool head[2] = {beside[0][0] + beside[0][1] >= 0.08 * run, beside[1][0] + beside[1][1] >= 0.08 * run};
    if (head[0] == head[1])
        return 0;
    InkBesideShaft(0.015, false, beside, reach);
    const int bare = head[0] ? 1 : 0;
    if (beside[bare][0] + beside[bare][1] >= 0.02 * run)
        return 0;
    return head[0] ? 1 : 2;
}

// A head has barbs on both sides of the shaft. Ink that leaves one end of
// the shaft to one side only is a character's stroke (the bars of a "Z",
// the bow of a "2", the bar of a "7"), not a barb: it reaches well away
// from the shaft (farther than the shaft's own bends) while the other side
// reaches hardly anywhere.
bool HasOneSidedEnd()
{
    double beside[2][2], reach[2][2];
    double run = InkBesideShaft(0.05, true, beside, reach);
    if (run <= 0)
        return false;
    // Ink given by its corners alone, points a tenth of the shaft apart or
    // more, does not show where the shaft ends and a barb begins.
    double ink = 0;
    int points = 0;
    for (int s = 0; s < gInkStrokes; ++s)
    {
        ink += PathLength(gInk + gInkStart[s], gInkCount[s]);
        points += gInkCount[s];
    }
    if (ink >= 0.1 * run * points)
        return false;
    for (int end = 0; end < 2; ++end)
        for (int side = 0; side < 2; ++side)
        {
            if (beside[end][side] >= 0.12 * run && reach[end][side] >= 0.25 * run &&
                reach[end][1 - side] < 0.25 * reach[end][side])
                return true;
        }
    return false;
}

// Puts the first candidate with one of the codes first; false when there is none.
bool PreferCandidate(int count, std::initializer_list<uint16_t> codes)
{
    for (int i = 0; i < count; ++i)
    {
        if (std::find(codes.begin(), codes.end(), gCandidates[i]) != codes.end())
        {
            MoveCandidateFirst(i);
            return true;
        }
    }
    return false;
}

// An arrow with a head at both ends is a double arrow, whatever template
// came nearest.
void PreferArrowKind(int count)
{
    uint16_t top = gCandidates[0];
    if (top == ShapeDoubleArrow)
    {
        // One end bare (a closed head's base across the shaft's end looks
        // like a second head to the templates): an arrow with its head where
        // the ink is, drawn towards it or away from it.
        if (gLoneHead < 0)
            gLoneHead = LoneHeadEnd();
        if (gLoneHead == 0)
            return;
        const uint16_t want = gLoneHead == 2 ? ShapeArrow : ShapeArrowReversed;
        if (!PreferCandidate(count, {want}))
        {
            gCandidates[count - 1] = want;
            gScores[count - 1] = gScores[0];
            gVariants[count - 1] = 0;
            MoveCandidateFirst(count - 1);
        }
        return;
    }
    if (top != ShapeArrow && top != ShapeArrowReversed)
        return;
    if (gArrowHeads < 0)
        gArrowHeads = CountArrowHeads();
    int heads = gArrowHeads;
    if (heads == 2 && !PreferCandidate(count, {ShapeDoubleArrow}))
    {
        // No double-arrow template came near the way it was drawn; the heads
        // say what it is.
        // The last candidate gives way; the new first keeps the old first's score.
        gCandidates[count - 1] = ShapeDoubleArrow;
        gScores[count - 1] = gScores[0];
        gVariants[count - 1] = 0;
        MoveCandidateFirst(count - 1);
    }
}

// The end of the stroke as drawn whose end, hooks taken off, is q (q itself
// when no stroke ends there).
InkPt RawEnd(const InkPt& q)
{
    for (int s = 0; s < gInkStrokes; ++s)
    {
        const InkPt& first = gInk[gInkStart[s]];
        const InkPt& last = gInk[gInkStart[s] + gInkCount[s] - 1];
        if (first.x == q.x && first.y == q.y)
            return gInk[gRawStart[s]];
        if (last.x == q.x && last.y == q.y)
            return gInk[gRawStart[s] + gRawCount[s] - 1];
    }
    return q;
}

// Whether an end of the shaft has ink off it on both sides: a head, if a
// small one (a pen's hook leaves to one side).
bool HasBarbedEnd()
{
    double beside[2][2], reach[2][2];
    const double run = InkBesideShaft(0.03, true, beside, reach);
    if (run <= 0)
        return false;
    for (int end = 0; end < 2; ++end)
        if (std::min(beside[end][0], beside[end][1]) >= 0.03 * run)
            return true;
    return false;
}

int gBarbed; // HasBarbedEnd() of this drawing: 1, 0, or -1 before it is worked out

bool Barbed()
{
    if (gBarbed < 0)
        gBarbed = HasBarbedEnd() ? 1 : 0;
    return gBarbed > 0;
}

// A line with a head, however small, is an arrow: the nearest arrow the
// matcher named comes first, when it came near enough to be named at all.
void PreferArrowOverBarbedLine(int count)
{
    if (gCandidates[0] != ShapeLine || !Barbed())
        return;
    for (int i = 1; i < count; ++i)
    {
        const uint16_t c = gCandidates[i];
        if ((c == ShapeArrow || c == ShapeArrowReversed || c == ShapeDoubleArrow) && gScores[i] <= kRejectScore)
        {
            MoveCandidateFirst(i);
            return;
        }
    }
}

// Whether an outline closed across a gap has an end deep inside its hull: a
// "G" whose bar turns in, not a figure left open (its ends lie on the hull).
// The end as drawn counts too: on a small "G" the bar is no longer than a
// pen's hook and came off with the hooks.
bool EndsInside(const int* hull, int hullCount)
{
    if (!gGapClosed || hullCount < 3)
        return false;
    double minX, minY, maxX, maxY;
    InkExtent(minX, minY, maxX, maxY);
    const double extent = std::max(maxX - minX, maxY - minY);
    for (const InkPt& end : gGapEnds)
        for (const InkPt& q : {end, RawEnd(end)})
        {
            double depth = 1e300;
            for (int i = 0; i < hullCount; ++i)
            {
                const InkPt& a = gLoop[hull[i]];
                const InkPt& b = gLoop[hull[(i + 1) % hullCount]];
                const double length = Dist(a, b);
                if (length > 0)
                    depth = std::min(depth, std::fabs((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x)) / length);
            }
            if (depth > 0.12 * extent)
                return true;
        }
    return false;
}

// Whether the closed outline runs out and back along itself for more than
// a few of its points (the stem of a "d"); an overshot corner or a sharp
// apex parts again at once. The pen's slow wobble keeps the way back a
// little off the way out, more the longer the stem: so the two ways count
// as one while they stay far nearer each other than the loop runs along
// them (the sides at an apex of 30 degrees part more than twice as fast).
bool HasSpike()
{
    double minX, minY, maxX, maxY;
    InkExtent(minX, minY, maxX, maxY);
    const double closeBy = 0.05 * std::max(maxX - minX, maxY - minY);
    double step = 0;
    for (int i = 0; i < kLoopPoints; ++i)
        step += Dist(gLoop[i], LoopAt(i + 1)) / kLoopPoints;
    // The tip lies on a point of the loop or between two.
    for (int i = 0; i < kLoopPoints; ++i)
        for (int half = 0; half < 2; ++half)
        {
            int k = 1;
            while (k < kLoopPoints / 4 &&
                   Dist(LoopAt(i - k), LoopAt(i + half + k)) < std::max(closeBy, 0.2 * (k + 0.5 * half) * step))
                ++k;
            if (k > 4)
                return true;
        }
    return false;
}

// Whether the ink can be the figure the matcher named.
bool InkFitsAnswer(uint16_t code, bool closed)
{
    double minX, minY, maxX, maxY;
    InkExtent(minX, minY, maxX, maxY);
    double diagonal = std::hypot(maxX - minX, maxY - minY);
    if (IsOutlineCode(code))
    {
        if (!closed)
            return false;
        double hullPerimeter = 0;
        int hull[kLoopPoints + 1], hullCount = 0;
        double hullArea = HullMeasures(gLoop, kLoopPoints, hullPerimeter, hull, &hullCount);
        double area = 0;
        for (int i = 0; i < kLoopPoints; ++i)
        {
            InkPt a = gLoop[i], b = LoopAt(i + 1);
            area += a.x * b.y - b.x * a.y;
        }
        // Measured on the loop's points, which the pen's tremor does not lengthen.
        double length = 0;
        for (int i = 0; i < kLoopPoints; ++i)
            length += Dist(gLoop[i], LoopAt(i + 1));
        return hullArea > 0 && std::fabs(area) / 2 >= 0.6 * hullArea && length <= 1.35 * hullPerimeter &&
               !EndsInside(hull, hullCount) && !HasSpike();
    }
    if (IsLineCode(code))
    {
        double ink = 0;
        double run = LongestStraightRun(std::max(diagonal / 20, 5.0), ink);
        // A line is straight as a whole, or straight but for a short tail.
        if (code == ShapeLine)
            return (ink <= 1.1 * diagonal || (run >= 0.85 * diagonal && ink <= 1.3 * run)) && !Barbed();
        // A head drawn in the same stroke retraces its barbs; two heads, twice.
        return run >= 0.7 * diagonal && ink <= (code == ShapeDoubleArrow ? 4.5 : 3.5) * run && !gOneSided;
    }
    return true;
}

int8_t gFits[0x110]; // per class code less 0x8000: 0 not judged yet, 1 fits, -1 does not

bool Fits(uint16_t code)
{
    if (!IsOutlineCode(code) && !IsLineCode(code))
        return true;
    int8_t& known = gFits[code - 0x8000];
    if (known == 0)
        known = InkFitsAnswer(code, gClosed) ? 1 : -1;
    return known > 0;
}

// The first candidate does not fit the ink: a close runner-up that does
// comes first instead (a one-stroke arrow the matcher took for a line).
bool TakeNextFittingCandidate(int count)
{
    for (int i = 1; i < count && gScores[i] <= gScores[0] + kRunnerUpMargin; ++i)
    {
        uint16_t code = gCandidates[i];
        if ((IsOutlineCode(code) || IsLineCode(code)) && Fits(code))
        {
            MoveCandidateFirst(i);
            return true;
        }
    }
    return false;
}

// Puts first the candidate the ink can be; false when the matcher's answer
// is a shape the ink cannot be and no close runner-up fits.
bool Judge(int count)
{
    if (gCandidates[0] == ShapeRejected)
        return true;
    if (gClosed)
    {
        PreferOutlineFamily(count);
        PreferTriangleKind(count);
        PreferEllipseOverDiamond(count);
    }
    PreferArrowOverBarbedLine(count);
    PreferArrowKind(count);
    return Fits(gCandidates[0]) || TakeNextFittingCandidate(count);
}

} // namespace

int RecognizeStrokes(uint16_t* buffer, int length, const uint16_t** candidates, const int16_t** inkBox)
{
    InitRecognizer();
    if (length <= 0 || length > kScratchValues || !ReadInk(buffer, length) || gInkStrokes > kMaxStrokes)
        return MatchStrokes(buffer, length, candidates, inkBox);
    std::memcpy(gOriginal, buffer, sizeof(uint16_t) * length);
    gOriginalLength = length;
    for (int i = 0; i < length; ++i)
        buffer[i] = 0;
    std::memcpy(gTry, gOriginal, sizeof(uint16_t) * length);
    int count = MatchStrokes(gTry, length, nullptr, nullptr);
    if (count == kRecognizeNoTable || count == kRecognizeTooManyStrokes)
        return count;
    int16_t callerBox[4];
    std::memcpy(callerBox, gInkBox, sizeof callerBox);

    // The ink is judged without the pen's hooks, and as one closed outline
    // when its strokes join into one.
    // Before the hooks come off: a barb drawn last can look like one.
    gOneSided = HasOneSidedEnd();
    std::copy(gInkStart, gInkStart + gInkStrokes, gRawStart);
    std::copy(gInkCount, gInkCount + gInkStrokes, gRawCount);
    for (int s = 0; s < gInkStrokes; ++s)
        TakeOffHooks(s);
    double minX, minY, maxX, maxY;
    InkExtent(minX, minY, maxX, maxY);
    double extent = std::max(maxX - minX, maxY - minY);
    gClosed = extent > 0 && ChainStrokes(0.3 * extent) && CloseOutline();
    if (gClosed)
    {
        ResampleLoop();
        TurnUpright();
    }
    std::memset(gFits, 0, sizeof gFits);
    gArrowHeads = -1;
    gLoneHead = -1;
    gBarbed = -1;
    gTriangleKind = 1;

    gBestCount = 0;
    std::memcpy(gScratch, gOriginal, sizeof(uint16_t) * length);
    gScratchLength = length;
    Try(true);
    BeginValues();
    for (int s = 0; s < gInkStrokes; ++s)
    {
        for (int i = 0; i < gInkCount[s]; ++i)
            PutPoint(gInk[gInkStart[s] + i]);
        EndStroke();
    }
    EndValues();
    Try(true);
    if (gClosed)
        TryLoopVariants();
    else
    {
        TryShaftVariants();
        TryTurnedShaft();
    }

    // The winner once more, so that scores and stroke points describe it; with
    // no version left, the drawing as it came, rejected.
    bool rejected = gBestCount <= 0;
    if (rejected)
    {
        std::memcpy(gBest, gOriginal, sizeof(uint16_t) * length);
        gBestLength = length;
    }
    std::memcpy(gTry, gBest, sizeof(uint16_t) * gBestLength);
    count = MatchStrokes(gTry, gBestLength, nullptr, nullptr);
    std::memcpy(gInkBox, callerBox, sizeof callerBox);
    if (count <= 0)
        return count;
    if (rejected || !Judge(count))
        gCandidates[0] = ShapeRejected;
    if (candidates)
        *candidates = gCandidates;
    if (inkBox)
        *inkBox = gInkBox;
    return count;
}
