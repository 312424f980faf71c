#include "FigureKindSlots.h"

#include "PageRecord.h"
#include "SettingsFile.h"
#include "SharedSettings.h"

namespace {

// Slots from SLOT_FIGURE_KINDS, in the order the settings loader fills them.
constexpr int At(int offset)
{
    return SLOT_FIGURE_KINDS + offset;
}

// clang-format off
const FigureKindSlots kRows[] = {
    {DbsCIDLine, "Line", At(15), At(16), At(17), NULL, -1, false},
    {DbsCIDLineHV, "LineHV", At(18), At(19), At(20), NULL, -1, false},
    {DbsCIDArrowOne, "ArrowOne", At(21), At(22), At(23), NULL, -1, false},
    {DbsCIDArrowOneHV, "ArrowOneHV", At(24), At(25), At(26), NULL, -1, false},
    {DbsCIDArrowTwo, "ArrowTwo", At(27), At(28), At(29), NULL, -1, false},
    {DbsCIDArrowTwoHV, "ArrowTwoHV", At(30), At(31), At(32), NULL, -1, false},
    {FigureEllipse, "Ellips", At(0), At(1), At(2), NULL, -1, false},
    {FigureEllipse2, "EllipsFill", At(3), At(4), At(5), NULL, -1, true},
    {FigureRectangle, "Rectangle", At(6), At(7), At(8), NULL, -1, false},
    {FigureRectangle2, "RectangleFill", At(9), At(10), At(11), NULL, -1, true},
    {FigureOpaque40, "Triangle", At(12), At(13), At(14), NULL, -1, false},
    {0xE0FF, "TrainRight", At(33), At(34), At(35), NULL, -1, false},
    {0xE1FF, "TrainRightFill", At(36), At(38), At(39), "TrainRightFillBackColor", At(37), true},
    {0xE2FF, "TrainLeft", At(41), At(42), At(43), NULL, -1, false},
    {0xE3FF, "TrainLeftFill", At(44), At(46), At(47), "TrainLeftFillBackColor", At(45), true},
    {0xE4FF, "TriEqu", At(49), At(50), At(51), NULL, -1, false},
    {0xE5FF, "TriEquFill", At(52), At(53), At(54), "TriEquFillBackColor", -1, true},
    {0xE6FF, "TriRigL", At(55), At(56), At(57), NULL, -1, false},
    {0xE7FF, "TriRigLfill", At(58), At(59), At(60), "TriRigLfillBackColor", -1, true},
    {0xE8FF, "TriRigR", At(61), At(62), At(63), NULL, -1, false},
    {0xE9FF, "TriRigRfill", At(64), At(65), At(66), "TriRigRfillBackColor", -1, true},
};
// clang-format on

static_assert(At(66) == 364, "the per-kind slots end at 364");

void WriteKey(const char* prefix, const char* attribute, int value)
{
    CString key = prefix;
    key += attribute;
    IniWriteInt("Figure", key, value);
}

} // namespace

const FigureKindSlots* FindFigureKindSlots(int kind)
{
    for (const FigureKindSlots& row : kRows)
        if (row.kind == kind)
            return &row;
    return NULL;
}

void StoreFigureKindAttributes(const FigureKindSlots& row, COLORREF color, int width, int marker)
{
    gnSettingSlots[row.colorSlot] = static_cast<int>(color);
    gnSettingSlots[row.sizeSlot] = width;
    gnSettingSlots[row.markerSlot] = marker;
    WriteKey(row.prefix, "Color", static_cast<int>(color));
    WriteKey(row.prefix, "Size", width);
    WriteKey(row.prefix, "Maker", marker);
    if (row.backColorKey != NULL)
    {
        if (row.backColorSlot >= 0)
            gnSettingSlots[row.backColorSlot] = static_cast<int>(color);
        IniWriteInt("Figure", row.backColorKey, static_cast<int>(color));
    }
}
