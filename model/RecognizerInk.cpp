#include "RecognizerInk.h"

#include "InkStrokePage.h"
#include "ShapeRecognizer.h"

bool CollectRecognizerInk(const CInkStroke& stroke, uint16_t* values, int capacity, int& index, RECT& box, POINT& first,
                          POINT& last, int originX, int originY)
{
    if (!stroke.IsVisible(false))
        return false;
    const InkPoint* points = stroke.GetPoints();
    int count = stroke.GetPointCount();
    RECT r = {0x7FFFFFFF, 0x7FFFFFFF, -0x7FFFFFFF, -0x7FFFFFFF};
    bool wrote = false;
    for (int i = 0; i < count; ++i)
    {
        const InkPoint& p = points[i];
        if (p.erased >= 1)
            continue;
        if (p.x < r.left)
            r.left = p.x;
        if (p.y < r.top)
            r.top = p.y;
        if (p.x > r.right)
            r.right = p.x;
        if (p.y > r.bottom)
            r.bottom = p.y;
        // Room for the pair; the caller keeps space beyond capacity for the marks.
        if (index + 2 > capacity)
            return false;
        if (!wrote)
            first = {p.x, p.y};
        wrote = true;
        values[index++] = static_cast<uint16_t>(p.x - originX + 1000);
        values[index++] = static_cast<uint16_t>(p.y - originY + 1000);
    }
    if (!wrote)
        return false;
    box = r;
    last = {points[count - 1].x, points[count - 1].y};
    return true;
}

bool CollectRecognizerInk(const CInkStrokePage& page, int pageIndex, uint16_t* values, int capacity, int& index,
                          RECT& box, int* firstPoints, int* lastPoints, int maxStrokes, int& strokeCount, int originX,
                          int originY)
{
    if (index >= capacity)
        return false;
    values[index++] = kRecognizerStrokeStart;
    CInkStrokeList* list = page.GetPageList(pageIndex);
    if (list == nullptr)
        return false;
    RECT all = {0x7FFFFFFF, 0x7FFFFFFF, -0x7FFFFFFF, -0x7FFFFFFF};
    int collected = 0, recorded = 0;
    for (CInkStroke* s = list->GetHead(); s != nullptr; s = s->m_pNext)
    {
        int start = index;
        RECT r;
        POINT first, last;
        if (!CollectRecognizerInk(*s, values, capacity, index, r, first, last, originX, originY))
        {
            index = start; // a stroke that did not fit is dropped whole
            continue;
        }
        if (index >= capacity)
        {
            index = start;
            continue;
        }
        all.left = r.left < all.left ? r.left : all.left;
        all.top = r.top < all.top ? r.top : all.top;
        all.right = r.right > all.right ? r.right : all.right;
        all.bottom = r.bottom > all.bottom ? r.bottom : all.bottom;
        if (recorded < maxStrokes)
        {
            firstPoints[2 * recorded] = first.x;
            firstPoints[2 * recorded + 1] = first.y;
            lastPoints[2 * recorded] = last.x;
            lastPoints[2 * recorded + 1] = last.y;
            ++recorded;
        }
        values[index++] = kRecognizerStrokeStart;
        ++collected;
    }
    if (collected == 0)
        return false;
    values[index - 1] = kRecognizerInkEnd;
    for (int i = 0; i < 3 && index < capacity + 3; ++i)
        values[index++] = kRecognizerInkEnd;
    box = all;
    strokeCount = recorded;
    return true;
}
