#include "TempInkRecognition.h"

#include "BoardValues.h"
#include "GlobalState.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "PageRecord.h"
#include "RecognizerInk.h"
#include "Roles.h"
#include "ShapeCatalog.h"
#include "ShapeRecognizer.h"
#include "SharedSettings.h"

#include <cmath>

namespace {

constexpr int kBlockBytes = 10000;
constexpr int kMaxValues = 4990;
constexpr int kMaxRecognizedStrokes = 30;

// Outline builders of the path-figure codes.
OutlineBuilder OutlineForCode(int code)
{
    switch (code)
    {
    case 0x8000:
    case 0x8010:
        return BuildEllipseOutline;
    case 0x8020:
    case 0x8040:
        return BuildEquilateralTriangleOutline;
    case 0x8021:
    case 0x8041:
        return BuildTriangleDownOutline;
    case 0x8022:
    case 0x8042:
        return BuildTriangleLeftOutline;
    case 0x8023:
    case 0x8043:
        return BuildTriangleRightOutline;
    case 0x8030:
        return BuildRightTriangleRightOutline;
    case 0x8031:
        return BuildRightTriangleLeftOutline;
    case 0x8032:
        return BuildRightTriangleTopRightOutline;
    case 0x8033:
        return BuildRightTriangleTopLeftOutline;
    case 0x8080:
    case 0x8090:
        return BuildRectangleOutline;
    case 0x80A0:
        return BuildDiamondOutline;
    case 0x80B0:
        return BuildParallelogramOutline;
    case 0x8100:
        return BuildTrainRightOutline;
    case 0x8101:
        return BuildTrainLeftOutline;
    default:
        return nullptr;
    }
}

} // namespace

void RecognizeTemporaryInk()
{
    if (gpTempInkPage == nullptr)
        return;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kBlockBytes);
    if (block == nullptr)
        return;
    auto* values = static_cast<uint16_t*>(GlobalLock(block));
    if (values != nullptr)
    {
        int first[2 * kMaxRecognizedStrokes], last[2 * kMaxRecognizedStrokes];
        int strokes = 0, index = 0;
        RECT box;
        int page = gnPageNumber;
        if (CollectRecognizerInk(*gpTempInkPage, page, values, kMaxValues, index, box, first, last,
                                 kMaxRecognizedStrokes, strokes, 0, 0))
        {
            index = 0;
            RECT relative;
            CollectRecognizerInk(*gpTempInkPage, page, values, kMaxValues, index, relative, first, last,
                                 kMaxRecognizedStrokes, strokes, box.left, box.top);
            int kind = 0;
            RecognizeShape(values, first, index, kind, box, last, strokes);
            CreateFigureFromTag(kind, box.left, box.top, box.right, box.bottom);
        }
        GlobalUnlock(block);
    }
    GlobalFree(block);
}

void RecognizeShape(uint16_t* points, const int* firstPoints, int count, int& kind, RECT& box, const int* lastPoints,
                    int strokeCount)
{
    InitRecognizer();
    const uint16_t* codes = nullptr;
    const int16_t* inkBox = nullptr;
    int n = RecognizeStrokes(points, count, &codes, &inkBox);
    if (n <= 0)
        return;
    int code = codes[0];
    if (OutlineBuilder build = OutlineForCode(code))
    {
        build();
        kind = FigurePath;
        return;
    }
    switch (code)
    {
    case 0x8050:
        box = LineFromStrokes(firstPoints, strokeCount, box, lastPoints);
        kind = DbsCIDLine;
        break;
    case 0x8060:
        box = LineFromStrokes(firstPoints, strokeCount, box, lastPoints);
        kind = DbsCIDArrowOne;
        break;
    case 0x8061:
        // The head was drawn first: the arrow runs from the last point to the first.
        box = LineFromStrokes(lastPoints, strokeCount, box, firstPoints);
        kind = DbsCIDArrowOne;
        break;
    case 0x8070:
        box = LineFromStrokes(firstPoints, strokeCount, box, lastPoints);
        kind = DbsCIDArrowTwo;
        break;
    case 0x9000:
        EraseByScribble(firstPoints, lastPoints, strokeCount);
        break;
    default:
        break;
    }
}

RECT LineFromStrokes(const int* firstPoints, int strokeCount, const RECT& box, const int* lastPoints)
{
    RECT line;
    if (strokeCount <= 1)
    {
        int fx = firstPoints[0], fy = firstPoints[1];
        // Equal distances make the right (bottom) end the start.
        bool startLeft = std::abs(fx - box.left) < std::abs(box.right - fx);
        bool startTop = std::abs(fy - box.top) < std::abs(box.bottom - fy);
        line.left = startLeft ? box.left : box.right;
        line.right = startLeft ? box.right : box.left;
        line.top = startTop ? box.top : box.bottom;
        line.bottom = startTop ? box.bottom : box.top;
        if (box.right - box.left < 40)
            line.right = line.left;
        else if (box.bottom - box.top < 40)
            line.bottom = line.top;
        return line;
    }
    int best = 0;
    double bestDistance = -1;
    for (int i = 0; i < strokeCount; ++i)
    {
        double dx = lastPoints[2 * i] - firstPoints[2 * i];
        double dy = lastPoints[2 * i + 1] - firstPoints[2 * i + 1];
        double d = std::sqrt(dx * dx + dy * dy);
        if (d > bestDistance)
        {
            bestDistance = d;
            best = i;
        }
    }
    line.left = firstPoints[2 * best];
    line.top = firstPoints[2 * best + 1];
    line.right = lastPoints[2 * best];
    line.bottom = lastPoints[2 * best + 1];
    return line;
}

void CreateFigureFromTag(int tag, int left, int top, int right, int bottom)
{
    switch (tag)
    {
    case DbsCIDLine:
    case FigureEllipse:
    case FigureRectangle:
    case FigureEllipse2:
    case FigureRectangle2:
    case DbsCIDLineHV:
    case DbsCIDArrowOne:
    case DbsCIDArrowOneHV:
    case DbsCIDArrowTwo:
    case DbsCIDArrowTwoHV:
    case FigurePath:
        break;
    default:
        return;
    }
    // The figure takes the pen's colour and width through the figure settings.
    gnSettingSlots[SLOT_FIGURE_TYPE] = tag;
    gnSettingSlots[SLOT_FIGURE_COLOR] = static_cast<int>(BoardCurrentPen.color);
    gnSettingSlots[SLOT_FIGURE_SIZE] = BoardCurrentPen.width;
    gnSettingSlots[SLOT_FIGURE_MAKER] = 0;
    Roles::Board().AddFigureFromSettings(tag, left, top, right, bottom);
    Roles::Board().DeselectAllInWindow(gnPageNumber);
}

void EraseByScribble(const int* firstPoints, const int* lastPoints, int strokeCount)
{
    if (strokeCount <= 0 || gpPageDataManager == nullptr)
        return;
    RECT r = {firstPoints[0], firstPoints[1], firstPoints[0], firstPoints[1]};
    for (int i = 0; i < strokeCount; ++i)
    {
        for (const int* p : {firstPoints + 2 * i, lastPoints + 2 * i})
        {
            r.left = p[0] < r.left ? p[0] : r.left;
            r.right = p[0] > r.right ? p[0] : r.right;
            r.top = p[1] < r.top ? p[1] : r.top;
            r.bottom = p[1] > r.bottom ? p[1] : r.bottom;
        }
    }
    int page = gnPageNumber;
    int width = 0, height = 0;
    Roles::Board().GetBoardSize(width, height);
    if (r.right - r.left > width / 4 && r.bottom - r.top > height / 4 && !gpPageDataManager->IsPageBlank(page))
    {
        if (AskMessage("すべてをクリアしますか？", "クリア", 0) == IDOK)
            Roles::Controller().ClearAllData();
        return;
    }
    gpPageDataManager->DeselectAll(page);
    for (int i = 0; i < strokeCount; ++i)
        if (SegmentSelectsObject(firstPoints[2 * i], firstPoints[2 * i + 1], lastPoints[2 * i], lastPoints[2 * i + 1]))
            break;
    Roles::Board().ClearSelectionObjects();
}

bool SegmentSelectsObject(int x1, int y1, int x2, int y2)
{
    if (SelectObjectAt(x1, y1))
        return true;
    int dx = x2 - x1, dy = y2 - y1;
    int steps = std::abs(dx) > std::abs(dy) ? std::abs(dx) : std::abs(dy);
    for (int i = 1; i < steps; ++i)
        if (SelectObjectAt(x1 + dx * i / steps, y1 + dy * i / steps))
            return true;
    return false;
}

bool SelectObjectAt(int x, int y)
{
    if (gpPageDataManager == nullptr)
        return false;
    int page = gnPageNumber;
    if (gpPageDataManager->m_pFigures != nullptr &&
        gpPageDataManager->m_pFigures->HitTest(page, x, y, 0, 7, 0, 0, 0) > 0)
        return true;
    return gpPageDataManager->m_pImages != nullptr && gpPageDataManager->m_pImages->HitTest(page, x, y, 7, 0, 0, 0) > 0;
}
