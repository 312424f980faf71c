#include "PenKinds.h"

#include <windows.h>

namespace {

// Edition flags that decide two of the buttons' names.
constexpr int kEditionNameMask = 0x410;

constexpr PenInk kNone = PenInk::None;
constexpr PenInk kLasting = PenInk::Lasting;
constexpr PenInk kTemporary = PenInk::Temporary;
constexpr PenWidthRule kFixed = PenWidthRule::Fixed;
constexpr PenSettingsDialog kPlain = PenSettingsDialog::Plain;

// clang-format off
constexpr PenKindRow kPenKinds[] = {
//   kind                          name            edition name        mask              value  ink         slide  high   two    width                           pale   smooth recog  cursor dialog
    {PEN_KIND_PEN,                 "ペン",         nullptr,            0,                0,     kLasting,   true,  false, false, kFixed,                         false, true,  false, false, kPlain},
    {PEN_KIND_MARKER,              "マーカー",     nullptr,            0,                0,     kLasting,   true,  true,  false, kFixed,                         false, false, false, false, kPlain},
    {PEN_KIND_WATER_PEN,           "ペン",         "水性ペン",         kEditionNameMask, 0,     kTemporary, true,  false, false, kFixed,                         false, false, false, false, kPlain},
    {PEN_KIND_WATER_MARKER,        nullptr,        nullptr,            0,                0,     kTemporary, true,  true,  false, kFixed,                         false, false, false, false, kPlain},
    {PEN_KIND_WATER_FLUORESCENT,   "水性蛍光ペン", "水性マーカーペン", kEditionNameMask, 0x10,  kNone,      false, false, false, PenWidthRule::FivefoldPressure, false, false, false, false, kPlain},
    {PEN_KIND_PRESSURE_WIDTH,      nullptr,        nullptr,            0,                0,     kNone,      false, false, false, PenWidthRule::Pressure,         false, false, false, false, kPlain},
    {PEN_KIND_PRESSURE_PALE,       nullptr,        nullptr,            0,                0,     kNone,      false, false, false, kFixed,                         true,  false, false, false, kPlain},
    {PEN_KIND_PRESSURE_WIDTH_PALE, nullptr,        nullptr,            0,                0,     kNone,      false, false, false, PenWidthRule::Pressure,         true,  false, false, false, kPlain},
    {PEN_KIND_RESERVED_8,          nullptr,        nullptr,            0,                0,     kNone,      false, false, false, kFixed,                         false, false, false, false, kPlain},
    {PEN_KIND_TWO_COLOR,           nullptr,        nullptr,            0,                0,     kLasting,   true,  false, true,  kFixed,                         false, false, false, false, PenSettingsDialog::TwoColour},
    {PEN_KIND_TWO_COLOR_WATER,     nullptr,        nullptr,            0,                0,     kTemporary, true,  false, true,  kFixed,                         false, false, false, false, PenSettingsDialog::TwoColour},
    {PEN_KIND_RESERVED_11,         nullptr,        nullptr,            0,                0,     kNone,      false, false, false, kFixed,                         false, false, false, false, kPlain},
    {PEN_KIND_RESERVED_12,         nullptr,        nullptr,            0,                0,     kNone,      false, false, false, kFixed,                         false, false, false, false, kPlain},
    {PEN_KIND_POINTER_PEN,         nullptr,        nullptr,            0,                0,     kNone,      false, false, false, kFixed,                         false, false, false, true,  kPlain},
    {PEN_KIND_FIGURE,              nullptr,        nullptr,            0,                0,     kTemporary, false, false, false, kFixed,                         false, false, true,  false, PenSettingsDialog::Figure},
};
// clang-format on

constexpr int kPenKindCount = static_cast<int>(sizeof kPenKinds / sizeof kPenKinds[0]);

constexpr bool RowsInKindOrder()
{
    for (int i = 0; i < kPenKindCount; ++i)
        if (kPenKinds[i].kind != i)
            return false;
    return true;
}
static_assert(RowsInKindOrder(), "a pen kind's row sits at its number");

// Kinds nobody knows (a damaged page, a hand-edited settings file) draw as
// the reserved kinds do: no stroke, no rule.
const PenKindRow kUnknownKind = {-1,    nullptr, nullptr, 0,     0,     kNone, false, false,
                                 false, kFixed,  false,   false, false, false, kPlain};

} // namespace

int GetPenKindCount()
{
    return kPenKindCount;
}

const PenKindRow& GetPenKindRow(int kind)
{
    return kind >= 0 && kind < kPenKindCount ? kPenKinds[kind] : kUnknownKind;
}

const char* PenKindButtonName(int kind, int editionFlags)
{
    const PenKindRow& row = GetPenKindRow(kind);
    if (row.editionName != nullptr && (editionFlags & row.editionMask) == row.editionValue)
        return row.editionName;
    return row.name;
}

int PenKindRop(int kind)
{
    return GetPenKindRow(kind).highlighter ? R2_MASKPEN : R2_COPYPEN;
}
