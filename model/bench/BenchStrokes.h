// The benchmarks' hand: a wandering stroke of n points inside a board of the
// given size, from a seed the caller keeps, so runs repeat exactly, and the
// writing of such points into a page's ink.
#pragma once

#include "InkStrokePage.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <vector>

inline std::vector<POINT> Wander(int n, unsigned& seed, int width, int height)
{
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) & 0x7fff);
    };
    std::vector<POINT> pts;
    double x = 20 + next() % (width - 40);
    double y = 20 + next() % (height - 40);
    double heading = (next() % 628) / 100.0;
    for (int i = 0; i < n; ++i)
    {
        pts.push_back(POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
        heading += ((next() % 100) - 50) / 200.0;
        const double step = 2 + next() % 5;
        x = std::min(std::max(x + step * std::cos(heading), 2.0), width - 3.0);
        y = std::min(std::max(y + step * std::sin(heading), 2.0), height - 3.0);
    }
    return pts;
}

// The points added to the page's ink as one stroke, press, moves and
// release, as the pen writes it.
inline void WriteStroke(CInkStrokePage& ink, int page, const std::vector<POINT>& pts)
{
    for (size_t i = 0; i < pts.size(); ++i)
    {
        const bool last = i + 1 == pts.size();
        ink.AddStroke(page, nullptr, pts[i].x, pts[i].y, (i == 0 || last) ? 0 : 1, last ? 1 : 0, 0, 0, 0);
    }
}
