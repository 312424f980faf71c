#include "PictureDraw.h"

#include "PathRecorder.h"
#include "ShapeCatalog.h"

// The pictures of the closed shapes follow the outlines the board draws, taken
// from the shape catalogue's own builders through the preview buffer.
std::vector<OutlinePart> ReadShapeOutline(int shapeIndex)
{
    std::vector<OutlinePart> parts;
    const ShapeCatalogRow* row = FindShapeByIndex(shapeIndex);
    if (!row || !row->buildOutline)
        return parts;
    SetOutlineTargetPreview(1);
    row->buildOutline();
    const CPathRecorder& rec = GetPreviewPathRecorder();
    const int16_t* w = rec.GetWords();
    const int n = rec.GetWordCount();
    std::vector<std::pair<int, int>> pending;
    for (int i = 0; w && i < n;)
    {
        const int code = w[i];
        const int args = PathCommandArgCount(code);
        if (args < 0 || i + 1 + args > n)
            break;
        const int16_t* a = w + i + 1;
        switch (code)
        {
        case GPATH_SETPOS:
            pending.emplace_back(a[0], a[1]);
            break;
        case GPATH_POLYGON:
        case GPATH_LINES:
        case GPATH_CURVE:
        case GPATH_CURVECLOSE:
            parts.push_back(OutlinePart{false, false, pending, 0, 0, 0, 0});
            pending.clear();
            break;
        case GPATH_RECTANGLE:
        case GPATH_ELLIPSE:
            parts.push_back(OutlinePart{code == GPATH_ELLIPSE, code == GPATH_RECTANGLE, {}, a[0], a[1], a[2], a[3]});
            break;
        default:
            break;
        }
        i += 1 + args;
    }
    return parts;
}
