#include "ShapeRecognizer.h"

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

int RecognizeStrokes(uint16_t* buffer, int length, const uint16_t** candidates, const int16_t** inkBox)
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
