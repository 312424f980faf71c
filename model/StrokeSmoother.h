// Smoothing of a stroke's points before they are handed to the PDF annotation
// export, and the exact restore afterwards. Each run of visible points becomes
// points sampled from a Bezier chain fitted to it; every run is followed by one
// erased point that breaks the line.
//
// The backup is board-wide: one stroke is smoothed at a time. A second smoothing
// before the restore keeps the first backup, so the restore always brings back the
// stroke as it was before any smoothing.
#pragma once

#include "CurveFitter.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

class CStrokeSmoother
{
public:
    static constexpr int kMinPoints = 5;

    // A stroke point as the fitting sees it.
    struct InPoint
    {
        int x;
        int y;
        bool visible;
    };

    // A rebuilt point: a sample or an unchanged point of a short run, or the run break.
    struct OutPoint
    {
        int16_t x;
        int16_t y;
        bool runBreak;
    };

    // Rebuilds the point list from in[0..count-1]. Runs shorter than minLength, or
    // whose points lie on average more than 2 pixels apart, are kept as they are;
    // runs longer than the fitting input are fitted in pieces. yOffset is added to
    // every y. Returns false (out empty) for fewer than kMinPoints points or a step
    // of 0 or below.
    bool SmoothRuns(const InPoint* in, int count, int step, double maxError, int minLength, int yOffset,
                    std::vector<OutPoint>& out);

    // The stroke-level smoothing over the ink point record (fields x, y, erased,
    // eraseStamp, pressure; every other field of a rebuilt point is 0). Saves the
    // backup first unless one is already held. The caller replaces its points with
    // result when the answer is true.
    template <class TPoint>
    bool Smooth(const TPoint* points, int32_t pointCount, int step, double maxError, int minLength, int yOffset,
                std::vector<TPoint>& result);

    // Hands back the saved points and drops the backup; false when none is held.
    // Callers must not gate this on the stroke's current point count: smoothing can
    // leave fewer points than it needs to start.
    template <class TPoint> bool Restore(std::vector<TPoint>& saved);

    bool HasBackup() const { return m_backupCount >= 0; }
    void DropBackup();

private:
    bool SaveBackup(const void* points, int32_t count, size_t pointSize);

    std::vector<unsigned char> m_backup;
    int32_t m_backupCount = -1;
    size_t m_backupPointSize = 0;
    CCurveFitter m_fitter;
};

template <class TPoint>
bool CStrokeSmoother::Smooth(const TPoint* points, int32_t pointCount, int step, double maxError, int minLength,
                             int yOffset, std::vector<TPoint>& result)
{
    static_assert(std::is_trivially_copyable<TPoint>::value, "points are saved as bytes");
    result.clear();
    if (!points || pointCount < kMinPoints || step <= 0)
        return false;
    try
    {
        std::vector<InPoint> in(pointCount);
        for (int32_t i = 0; i < pointCount; ++i)
            in[i] = InPoint{points[i].x, points[i].y, points[i].erased <= 0};
        std::vector<OutPoint> out;
        if (!SaveBackup(points, pointCount, sizeof(TPoint)))
            return false;
        SmoothRuns(in.data(), pointCount, step, maxError, minLength, yOffset, out);
        result.resize(out.size());
        for (size_t i = 0; i < out.size(); ++i)
        {
            TPoint p{};
            p.x = out[i].x;
            p.y = out[i].y;
            p.erased = out[i].runBreak ? 1 : 0;
            p.eraseStamp = out[i].runBreak ? 1 : 0;
            p.pressure = 255;
            result[i] = p;
        }
        return true;
    }
    catch (const std::bad_alloc&)
    {
        result.clear();
        return false;
    }
}

template <class TPoint> bool CStrokeSmoother::Restore(std::vector<TPoint>& saved)
{
    if (m_backupCount < 0 || m_backupPointSize != sizeof(TPoint))
        return false;
    try
    {
        saved.resize(m_backupCount);
    }
    catch (const std::bad_alloc&)
    {
        return false; // the backup stays for another try
    }
    if (m_backupCount > 0)
        std::memcpy(saved.data(), m_backup.data(), m_backupCount * sizeof(TPoint));
    DropBackup();
    return true;
}
