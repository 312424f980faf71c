#include "ColourPalette.h"

namespace {

struct PaletteEntry
{
    COLORREF colour;
    const char* name;
};

const PaletteEntry kPalette[kColourPaletteCount] = {
    {RGB(0, 0, 0), "黒"},
    {RGB(165, 42, 0), "茶"},
    {RGB(0, 64, 64), "オリーブ"},
    {RGB(0, 85, 0), "濃い緑"},
    {RGB(0, 0, 94), "濃い青緑"},
    {RGB(0, 0, 139), "濃い青"},
    {RGB(75, 0, 130), "インディゴ"},
    {RGB(40, 40, 40), "80% 灰色"},

    {RGB(139, 0, 0), "濃い赤"},
    {RGB(255, 104, 32), "オレンジ"},
    {RGB(139, 139, 0), "濃い黄"},
    {RGB(0, 147, 0), "緑"},
    {RGB(56, 142, 142), "青緑"},
    {RGB(0, 0, 255), "青"},
    {RGB(123, 123, 192), "ブルーグレー"},
    {RGB(127, 127, 127), "50% 灰色"},

    {RGB(255, 0, 0), "赤"},
    {RGB(255, 173, 91), "薄いオレンジ"},
    {RGB(50, 205, 50), "ライム"},
    {RGB(60, 179, 113), "シーグリーン"},
    {RGB(127, 255, 212), "アクア"},
    {RGB(125, 158, 192), "薄い青"},
    {RGB(128, 0, 128), "紫"},
    {RGB(153, 153, 153), "40% 灰色"},

    {RGB(255, 192, 203), "ピンク"},
    {RGB(255, 215, 0), "ゴールド"},
    {RGB(255, 255, 0), "黄"},
    {RGB(0, 255, 0), "明るい緑"},
    {RGB(64, 224, 208), "水色"},
    {RGB(192, 255, 255), "スカイブルー"},
    {RGB(72, 0, 72), "プラム"},
    {RGB(192, 192, 192), "25% 灰色"},

    {RGB(255, 228, 225), "ローズ"},
    {RGB(210, 180, 140), "ベージュ"},
    {RGB(255, 255, 224), "薄い黄"},
    {RGB(152, 251, 152), "薄い緑"},
    {RGB(175, 238, 238), "薄い水色"},
    {RGB(104, 131, 139), "ペールブルー"},
    {RGB(230, 230, 250), "ラベンダー"},
    {RGB(255, 255, 255), "白"},
};

bool InPalette(int index)
{
    return index >= 0 && index < kColourPaletteCount;
}

} // namespace

COLORREF GetPaletteColour(int index)
{
    return InPalette(index) ? kPalette[index].colour : CLR_INVALID;
}

const char* GetPaletteColourName(int index)
{
    return InPalette(index) ? kPalette[index].name : "";
}

int FindPaletteColour(COLORREF colour)
{
    for (int i = 0; i < kColourPaletteCount; ++i)
    {
        if (kPalette[i].colour == colour)
            return i;
    }
    return -1;
}
