// The background rule of a memo window.
#include "CMemoApp.h"
#include "CMemoWnd.h"
#include "HeldValues.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoFillColor, MonoAndThePopupDefaultPaintTheMonoBackground)
{
    HeldValues held;
    held.HoldThrough(GetMemoMonoBackColor, SetMemoMonoBackColor);
    const struct
    {
        COLORREF monoBack;
        BOOL mono;
        COLORREF back, filled;
    } cases[] = {
        {0xE7E7E7, FALSE, 0x00FF00, 0x00FF00},   {0xE7E7E7, TRUE, 0x00FF00, 0xE7E7E7},
        {0xFFFFFF, TRUE, 0x00FF00, 0xFFFFFF},    {0xE7E7E7, FALSE, 0xFF000000, 0xE7E7E7},
        {0xFFFFFF, FALSE, 0xFF000000, 0xFFFFFF}, {0xE7E7E7, FALSE, 0x000000, 0x000000},
    };
    for (const auto& c : cases)
    {
        SetMemoMonoBackColor(c.monoBack);
        EXPECT_EQ(c.filled, GetMemoFillColor(c.mono, c.back)) << std::hex << c.back << " mono " << c.mono;
    }
}

} // namespace
