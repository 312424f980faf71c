#include "FigurePath.h"

#include "PathRecorder.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

// Calls fn(code, args) for every whole command of the list; codes that are no command
// count as one word.
template <class Fn> void WalkPathWords(const int16_t* words, int count, Fn fn)
{
    int i = 0;
    while (i < count)
    {
        const int code = words[i];
        const int args = PathCommandArgCount(code);
        if (args < 0)
        {
            ++i;
            continue;
        }
        if (i + 1 + args > count)
            break;
        fn(code, words + i + 1);
        i += 1 + args;
    }
}

} // namespace

PathDesignBox MeasurePathWords(const int16_t* words, int count)
{
    bool any = false;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    auto take = [&](int x, int y) {
        if (!any)
        {
            minX = maxX = x;
            minY = maxY = y;
            any = true;
            return;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    if (words)
        WalkPathWords(words, count, [&](int code, const int16_t* a) {
            switch (code)
            {
            case GPATH_SETPOS:
                take(a[0], a[1]);
                break;
            case GPATH_RECTANGLE:
            case GPATH_ELLIPSE:
            case GPATH_ARC:
            case GPATH_PIE:
                take(a[0], a[1]);
                take(a[0] + a[2], a[1] + a[3]);
                break;
            default:
                break;
            }
        });
    PathDesignBox box = {minX, minY, std::max(1, maxX - minX), std::max(1, maxY - minY)};
    return box;
}

Gdiplus::GraphicsPath* BuildFigurePath(int centreX, int centreY, int width, int height, const int16_t* words, int count)
{
    if (!words)
    {
        const CPathRecorder& recorder = GetFigurePathRecorder();
        words = recorder.GetWords();
        count = recorder.GetWordCount();
    }
    if (!words)
        count = 0;

    // GDI+ objects allocate through GdipAlloc, which answers null instead of throwing.
    Gdiplus::GraphicsPath* path = new Gdiplus::GraphicsPath(Gdiplus::FillModeAlternate);
    if (!path)
        return nullptr;

    const PathDesignBox box = MeasurePathWords(words, count);
    const int left = centreX - width / 2;
    const int top = centreY - height / 2;
    // 64-bit products: a large frame times a large design offset must not overflow.
    auto mapX = [&](int x) {
        return static_cast<INT>(static_cast<long long>(width) * (x - box.minX) / box.width + left);
    };
    auto mapY = [&](int y) {
        return static_cast<INT>(static_cast<long long>(height) * (y - box.minY) / box.height + top);
    };
    auto mapRect = [&](const int16_t* a) {
        const INT l = mapX(a[0]), t = mapY(a[1]);
        return Gdiplus::Rect(l, t, mapX(a[0] + a[2]) - l, mapY(a[1] + a[3]) - t);
    };

    try
    {
        std::vector<Gdiplus::Point> pending;
        pending.reserve(110);
        if (words)
            WalkPathWords(words, count, [&](int code, const int16_t* a) {
                const INT n = static_cast<INT>(pending.size());
                switch (code)
                {
                case GPATH_START:
                    path->StartFigure();
                    break;
                case GPATH_CLOSE:
                    path->CloseFigure();
                    break;
                case GPATH_SETPOS:
                    pending.push_back(Gdiplus::Point(mapX(a[0]), mapY(a[1])));
                    break;
                case GPATH_LINES:
                    path->AddLines(pending.data(), n);
                    pending.clear();
                    break;
                case GPATH_POLYGON:
                    path->AddPolygon(pending.data(), n);
                    pending.clear();
                    break;
                case GPATH_CURVE:
                    path->AddCurve(pending.data(), n);
                    pending.clear();
                    break;
                case GPATH_CURVECLOSE:
                    path->AddClosedCurve(pending.data(), n);
                    pending.clear();
                    break;
                case GPATH_RECTANGLE:
                    path->AddRectangle(mapRect(a));
                    break;
                case GPATH_ELLIPSE:
                    path->AddEllipse(mapRect(a));
                    break;
                case GPATH_ARC:
                    path->AddArc(mapRect(a), static_cast<Gdiplus::REAL>(a[4]), static_cast<Gdiplus::REAL>(a[5]));
                    break;
                case GPATH_PIE:
                    path->AddPie(mapRect(a), static_cast<Gdiplus::REAL>(a[4]), static_cast<Gdiplus::REAL>(a[5]));
                    break;
                default:
                    break;
                }
            });
    }
    catch (const std::bad_alloc&)
    {
        // the path holds what was added before memory ran out
    }
    return path;
}
