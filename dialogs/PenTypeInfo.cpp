#include "PenTypeInfo.h"

#include "SectionLoaders.h"

namespace {

// clang-format off
PenTypeRow gPenTable[] = {
    {0, PEN_KIND_PEN, 0, 0xFFFFFF, 230, 349, 763, 551, "しろペン", "白ペン"},
    {1, PEN_KIND_PEN, 0, 0x0000FF, 154, 343, 762, 202, "あかペン", "赤ペン"},
    {2, PEN_KIND_PEN, 0, 0x25AAFF, 391, 393, 760, 393, "オレンジペン", "オレンジペン"},
    {3, PEN_KIND_PEN, 0, 0x00FFFF, 227, 348, 764, 550, "きいろペン", "黄色ペン"},
    {4, PEN_KIND_PEN, 0, 0x319600, 498, 499, 759, 553, "みどりペン", "緑ペン"},
    {5, PEN_KIND_PEN, 0, 0xFF0000, 153, 344, 757, 546, "あおペン", "青ペン"},
    {6, PEN_KIND_PEN, 0, 0xB900B9, 224, 346, 761, 548, "むらさきペン", "紫ペン"},
    {7, PEN_KIND_PEN, 0, 0x000073, 392, 394, 758, 394, "ちゃいろペン", "茶ペン"},
    {8, PEN_KIND_PEN, 0, 0x000000, 245, 350, 756, 552, "くろペン", "黒ペン"},
    {9, PEN_KIND_PEN, 1, 0x32CD32, 657, 658, 765, 659, "自由色", "自由色"},
    {10, PEN_KIND_MARKER, 0, 0xC080FF, 484, 486, 751, 561, "ぴんくマーカー", "ピンクマーカー"},
    {11, PEN_KIND_MARKER, 0, 0x4080FF, 483, 485, 750, 560, "オレンジマーカー", "オレンジマーカー"},
    {12, PEN_KIND_MARKER, 0, 0x00FFFF, 235, 456, 755, 559, "きいろマーカー", "黄色マーカー"},
    {13, PEN_KIND_MARKER, 0, 0x25FFAA, 231, 453, 754, 556, "きみどりマーカー", "黄緑マーカー"},
    {14, PEN_KIND_MARKER, 0, 0xFFFF00, 234, 455, 749, 558, "みずいろマーカー", "水色マーカー"},
    {15, PEN_KIND_MARKER, 0, 0xFF48B8, 232, 454, 752, 557, "むらさきマーカー", "紫マーカー"},
};

const PenTypeRow gTwoColorTable[] = {
    {0, PEN_KIND_TWO_COLOR, 0, 0x000000, 245, 350, 756, 552, "くろペン", "黒ペン"},
    {1, PEN_KIND_TWO_COLOR, 0, 0xFFFFFF, 230, 349, 763, 551, "しろペン", "白ペン"},
    {2, PEN_KIND_TWO_COLOR, 0, 0x00FFFF, 227, 348, 764, 550, "きいろペン", "黄色ペン"},
    {3, PEN_KIND_TWO_COLOR, 0, 0x319600, 152, 345, 766, 547, "みどりペン", "緑ペン"},
    {4, PEN_KIND_TWO_COLOR, 0, 0x00DC92, 498, 499, 759, 553, "きみどりペン", "黄緑ペン"},
    {5, PEN_KIND_TWO_COLOR, 0, 0x0000FF, 154, 343, 762, 202, "あかペン", "赤ペン"},
    {6, PEN_KIND_TWO_COLOR, 0, 0xFFFF00, 226, 347, 767, 549, "みずいろペン", "水色ペン"},
    {7, PEN_KIND_TWO_COLOR, 0, 0xB900B9, 224, 346, 761, 548, "むらさきペン", "紫ペン"},
    {8, PEN_KIND_TWO_COLOR, 0, 0xFF0000, 153, 344, 757, 546, "あおペン", "青ペン"},
};

const PenTypeRow gTwoColorWaterTable[] = {
    {0, PEN_KIND_TWO_COLOR_WATER, 0, 0x000000, 259, 601, 756, 259, "くろペン", "黒ペン"},
    {1, PEN_KIND_TWO_COLOR_WATER, 0, 0xFFFFFF, 258, 600, 763, 600, "しろペン", "白ペン"},
    {2, PEN_KIND_TWO_COLOR_WATER, 0, 0x00FFFF, 257, 599, 764, 599, "きいろペン", "黄色ペン"},
    {3, PEN_KIND_TWO_COLOR_WATER, 0, 0x319600, 250, 596, 766, 596, "みどりペン", "緑ペン"},
    {4, PEN_KIND_TWO_COLOR_WATER, 0, 0x00DC92, 242, 594, 759, 594, "きみどりペン", "黄緑ペン"},
    {5, PEN_KIND_TWO_COLOR_WATER, 0, 0x0000FF, 260, 593, 762, 593, "あかペン", "赤ペン"},
    {6, PEN_KIND_TWO_COLOR_WATER, 0, 0xFFFF00, 256, 598, 767, 598, "みずいろペン", "水色ペン"},
    {7, PEN_KIND_TWO_COLOR_WATER, 0, 0xB900B9, 251, 597, 761, 597, "むらさきペン", "紫ペン"},
    {8, PEN_KIND_TWO_COLOR_WATER, 0, 0xFF0000, 244, 595, 757, 595, "あおペン", "青ペン"},
};

const PenTypeRow gFigurePenTable[] = {
    {0, PEN_KIND_FIGURE, 0, 0x0000FF, 446, 447, 745, 447, "", ""},
    {1, PEN_KIND_FIGURE, 0, 0xFF0000, 440, 441, 768, 441, "", ""},
    {2, PEN_KIND_FIGURE, 0, 0x00FF00, 466, 458, 747, 458, "", ""},
    {3, PEN_KIND_FIGURE, 0, 0xFF00FF, 444, 445, 744, 445, "", ""},
    {4, PEN_KIND_FIGURE, 0, 0xFFFF00, 442, 443, 742, 443, "", ""},
    {5, PEN_KIND_FIGURE, 0, 0x00FFFF, 461, 462, 748, 462, "", ""},
    {6, PEN_KIND_FIGURE, 0, 0xFFFFFF, 448, 449, 746, 449, "", ""},
    {7, PEN_KIND_FIGURE, 0, 0x000000, 438, 439, 741, 439, "", ""},
};

const PenWidthRow gWidthTable[] = {
    {0, 155, 1}, {1, 156, 2}, {2, 157, 3}, {3, 246, 4}, {4, 252, 5}, {5, 247, 10}, {6, 249, 15}, {7, 491, 20},
};
// clang-format on

struct Table
{
    const PenTypeRow* rows;
    int count;
};

template <class Row, int N> constexpr int CountOf(const Row (&)[N])
{
    return N;
}

Table MainTable()
{
    return {gPenTable, CountOf(gPenTable)};
}

// The two-colour table of a kind; empty for other kinds.
Table TwoColorTable(int kind)
{
    if (kind == PEN_KIND_TWO_COLOR)
        return {gTwoColorTable, CountOf(gTwoColorTable)};
    if (kind == PEN_KIND_TWO_COLOR_WATER)
        return {gTwoColorWaterTable, CountOf(gTwoColorWaterTable)};
    return {nullptr, 0};
}

Table FigureTable()
{
    return {gFigurePenTable, CountOf(gFigurePenTable)};
}

bool IsTwoColor(int kind)
{
    return GetPenKindRow(kind).dialog == PenSettingsDialog::TwoColour;
}

// The table a pen of that kind is looked up in.
Table TableOfKind(int kind)
{
    if (IsTwoColor(kind))
        return TwoColorTable(kind);
    if (GetPenKindRow(kind).dialog == PenSettingsDialog::Figure)
        return FigureTable();
    return MainTable();
}

const PenTypeRow* FindRow(Table t, int kind, COLORREF color)
{
    for (int i = 0; i < t.count; ++i)
        if (t.rows[i].kind == kind && t.rows[i].color == color)
            return &t.rows[i];
    return nullptr;
}

// The icons of a pen: the fixed row of that kind and colour; in the main
// table else the free-colour row of that kind whatever its colour.
const PenTypeRow* FindIconRow(int kind, COLORREF color)
{
    const Table t = TableOfKind(kind);
    if (IsTwoColor(kind) || kind == PEN_KIND_FIGURE)
        return FindRow(t, kind, color);
    for (int i = 0; i < t.count; ++i)
        if (t.rows[i].kind == kind && t.rows[i].color == color && t.rows[i].freeColor == 0)
            return &t.rows[i];
    for (int i = 0; i < t.count; ++i)
        if (t.rows[i].kind == kind && t.rows[i].freeColor == 1)
            return &t.rows[i];
    return nullptr;
}

PenTypeRow* FreeColorRow()
{
    for (PenTypeRow& row : gPenTable)
        if (row.freeColor == 1)
            return &row;
    return nullptr;
}

const PenTypeRow* RowByIndex(Table t, int index)
{
    for (int i = 0; i < t.count; ++i)
        if (t.rows[i].index == index)
            return &t.rows[i];
    return nullptr;
}

const PenTypeRow* RowByIcon(Table t, int iconId)
{
    for (int i = 0; i < t.count; ++i)
        if (t.rows[i].smallIcon == iconId)
            return &t.rows[i];
    return nullptr;
}

int IndexOfColor(int kind, COLORREF color)
{
    const PenTypeRow* row = FindRow(TwoColorTable(kind), kind, color);
    return row != nullptr ? row->index : -1;
}

bool ColorOfIndex(int index, int kind, COLORREF* color)
{
    const PenTypeRow* row = RowByIndex(TwoColorTable(kind), index);
    if (row == nullptr)
        return false;
    *color = row->color;
    return true;
}

int TwoColorIconByRow(int kind, int row)
{
    const Table t = TwoColorTable(kind);
    return row >= 0 && row < t.count ? t.rows[row].smallIcon : 0;
}

} // namespace

int GetPenTypeCount()
{
    return CountOf(gPenTable);
}

int GetPenWidthCount()
{
    return CountOf(gWidthTable);
}

int GetTwoColorPenCount(int kind)
{
    return TwoColorTable(kind).count;
}

int GetPenSmallIconIdByRow(int row)
{
    return row >= 0 && row < GetPenTypeCount() ? gPenTable[row].smallIcon : 0;
}

int GetPenLargeIconIdByRow(int row)
{
    return static_cast<unsigned>(row) < static_cast<unsigned>(GetPenTypeCount()) ? gPenTable[row].largeIcon : -1;
}

int GetPenSmallIconId(int kind, COLORREF color)
{
    const PenTypeRow* row = FindIconRow(kind, color);
    return row != nullptr ? row->smallIcon : TableOfKind(kind).rows[0].smallIcon;
}

int GetPenCursorIconId(int kind, COLORREF color)
{
    const bool direction = gnCursorDirection != 0;
    if (const PenTypeRow* row = FindIconRow(kind, color))
        return direction ? row->directionCursorIcon : row->cursorIcon;
    const PenTypeRow& first = TableOfKind(kind).rows[0];
    // The water-based two-colour pens and the figure pens keep their plain
    // pointer here.
    if (kind == PEN_KIND_TWO_COLOR_WATER || kind == PEN_KIND_FIGURE)
        return first.cursorIcon;
    return direction ? first.directionCursorIcon : first.cursorIcon;
}

int GetPenLargeIconId(int kind, COLORREF color)
{
    const Table t = TableOfKind(kind);
    const PenTypeRow* row = FindRow(t, kind, color);
    return row != nullptr ? row->largeIcon : t.rows[0].largeIcon;
}

void GetPenName(CString* name, int kanji, int kind, COLORREF color)
{
    const Table t = IsTwoColor(kind) ? TwoColorTable(kind) : MainTable();
    *name = "";
    for (int i = 0; i < t.count; ++i)
        if (t.rows[i].kind == kind && t.rows[i].color == color)
            *name = kanji != 0 ? t.rows[i].kanjiName : t.rows[i].kanaName;
}

bool GetPenByNumber(int number, int* kind, COLORREF* color)
{
    *kind = gPenTable[0].kind;
    const PenTypeRow* row = RowByIndex(MainTable(), number);
    if (row == nullptr)
        return false;
    *kind = row->kind;
    *color = row->color;
    return true;
}

int FindPenNumber(int kind, COLORREF color)
{
    for (const PenTypeRow& row : gPenTable)
        if (row.freeColor == 0 && row.kind == kind && row.color == color)
            return row.index;
    for (PenTypeRow& row : gPenTable)
    {
        if (row.freeColor == 1 && row.kind == kind)
        {
            row.color = color;
            return row.index;
        }
    }
    return -1;
}

bool FindPenByIconId(int iconId, int* kind, COLORREF* color)
{
    const PenTypeRow* row = RowByIcon(MainTable(), iconId);
    if (row != nullptr)
    {
        *kind = row->kind;
        *color = row->color;
        return true;
    }
    // Icons that only the two-colour pens show stand for their colour.
    row = RowByIcon(TwoColorTable(PEN_KIND_TWO_COLOR), iconId);
    if (row == nullptr)
        return false;
    *kind = PEN_KIND_PEN;
    *color = row->color;
    return true;
}

void SetFreePenColor(COLORREF color)
{
    if (PenTypeRow* row = FreeColorRow())
        row->color = color;
}

COLORREF GetFreePenColor()
{
    const PenTypeRow* row = FreeColorRow();
    return row != nullptr ? row->color : 0;
}

int GetFaceSmallIconIdByRow(int kind, int row)
{
    return TwoColorIconByRow(kind, row);
}

int GetBackSmallIconIdByRow(int kind, int row)
{
    return TwoColorIconByRow(kind, row);
}

bool GetFaceColorByIndex(int index, int kind, COLORREF* color)
{
    return ColorOfIndex(index, kind, color);
}

bool GetBackColorByIndex(int index, int kind, COLORREF* color)
{
    return ColorOfIndex(index, kind, color);
}

int FindFaceColorIndex(int kind, COLORREF color)
{
    return IndexOfColor(kind, color);
}

int FindBackColorIndex(int kind, COLORREF color)
{
    return IndexOfColor(kind, color);
}

int GetFigurePenCount()
{
    return CountOf(gFigurePenTable);
}

int GetFigurePenSmallIconIdByRow(int row)
{
    return row >= 0 && row < GetFigurePenCount() ? gFigurePenTable[row].smallIcon : 0;
}

bool GetFigurePenByNumber(int number, int* kind, COLORREF* color)
{
    *kind = PEN_KIND_FIGURE;
    const PenTypeRow* row = RowByIndex(FigureTable(), number);
    if (row == nullptr)
        return false;
    *kind = row->kind;
    *color = row->color;
    return true;
}

int FindFigurePenNumber(int kind, COLORREF color)
{
    const PenTypeRow* row = FindRow(FigureTable(), kind, color);
    return row != nullptr ? row->index : -1;
}

bool FindFigurePenByIconId(int iconId, int* kind, COLORREF* color)
{
    const PenTypeRow* row = RowByIcon(FigureTable(), iconId);
    if (row == nullptr)
        return false;
    *kind = row->kind;
    *color = row->color;
    return true;
}

int PenWidthFromIndex(int index)
{
    for (const PenWidthRow& row : gWidthTable)
        if (row.index == index)
            return row.width;
    return 1;
}

int PenWidthToIndex(int width)
{
    for (const PenWidthRow& row : gWidthTable)
        if (row.width == width)
            return row.index;
    return -1;
}

int GetPenWidthIconId(int width)
{
    for (const PenWidthRow& row : gWidthTable)
        if (row.width == width)
            return row.iconId;
    return gWidthTable[0].iconId;
}
