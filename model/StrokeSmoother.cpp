#include "StrokeSmoother.h"

#include <algorithm>
#include <cmath>

void CStrokeSmoother::DropBackup()
{
    std::vector<unsigned char>().swap(m_backup);
    m_backupCount = -1;
    m_backupPointSize = 0;
}

bool CStrokeSmoother::SaveBackup(const void* points, int32_t count, size_t pointSize)
{
    if (m_backupCount >= 0)
        return true; // the first smoothing's backup is the one the restore must bring back
    m_backup.resize(static_cast<size_t>(count) * pointSize);
    if (count > 0)
        std::memcpy(m_backup.data(), points, m_backup.size());
    m_backupCount = count;
    m_backupPointSize = pointSize;
    return true;
}

bool CStrokeSmoother::SmoothRuns(const InPoint* in, int count, int step, double maxError, int minLength, int yOffset,
                                 std::vector<OutPoint>& out)
{
    out.clear();
    if (!in || count < kMinPoints || step <= 0)
        return false;
    m_fitter.SetStep(step);

    std::vector<FitPoint> run;
    double sum = 0.0;
    bool open = false;

    auto writeUnchanged = [&]() {
        for (const FitPoint& p : run)
            out.push_back(OutPoint{static_cast<int16_t>(p.x), static_cast<int16_t>(p.y), false});
    };

    for (int i = 0; i < count; ++i)
    {
        if (!in[i].visible)
            continue;
        if (!open)
        {
            open = true;
            run.clear();
            sum = 0.0;
        }
        const FitPoint p = {static_cast<double>(in[i].x), static_cast<double>(in[i].y)};
        if (!run.empty())
            sum += FitDistance(run.back(), p);
        run.push_back(p);

        if (i != count - 1 && in[i + 1].visible)
            continue;
        open = false;

        const int m = static_cast<int>(run.size());
        if (sum < minLength || sum / m > 2.0)
        {
            writeUnchanged();
        }
        else
        {
            // The fitting input holds kInputPoints; longer runs go in pieces that share
            // their end points, so the curve stays joined.
            const size_t before = out.size();
            int start = 0;
            for (;;)
            {
                const int n = std::min(CCurveFitter::kInputPoints, m - start);
                const int samples = m_fitter.FitBezierChain(run.data() + start, n, maxError);
                const FitSample* s = m_fitter.GetSamples();
                for (int k = 0; k < samples; ++k)
                {
                    const OutPoint q = {static_cast<int16_t>(s[k].x), static_cast<int16_t>(s[k].y), false};
                    if (k == 0 && start > 0 && out.size() > before && out.back().x == q.x && out.back().y == q.y)
                        continue;
                    out.push_back(q);
                }
                if (start + n >= m)
                    break;
                start += n - 1;
            }
            if (out.size() == before)
                writeUnchanged(); // nothing fitted (a single point): keep it rather than lose it
        }
        if (!out.empty())
        {
            const OutPoint last = out.back();
            out.push_back(OutPoint{last.x, last.y, true});
        }
    }

    if (yOffset != 0)
        for (OutPoint& p : out)
            p.y = static_cast<int16_t>(p.y + yOffset);
    return true;
}
