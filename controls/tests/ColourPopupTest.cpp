#include "ColourFixture.h"

#include "ColourPalette.h"

#include <string>

namespace {

struct PaletteRow
{
    int r, g, b;
    const char* name;
};

// The palette in reading order of the 8-column grid.
const PaletteRow kExpectedPalette[40] = {
    {0, 0, 0, "黒"},
    {165, 42, 0, "茶"},
    {0, 64, 64, "オリーブ"},
    {0, 85, 0, "濃い緑"},
    {0, 0, 94, "濃い青緑"},
    {0, 0, 139, "濃い青"},
    {75, 0, 130, "インディゴ"},
    {40, 40, 40, "80% 灰色"},
    {139, 0, 0, "濃い赤"},
    {255, 104, 32, "オレンジ"},
    {139, 139, 0, "濃い黄"},
    {0, 147, 0, "緑"},
    {56, 142, 142, "青緑"},
    {0, 0, 255, "青"},
    {123, 123, 192, "ブルーグレー"},
    {127, 127, 127, "50% 灰色"},
    {255, 0, 0, "赤"},
    {255, 173, 91, "薄いオレンジ"},
    {50, 205, 50, "ライム"},
    {60, 179, 113, "シーグリーン"},
    {127, 255, 212, "アクア"},
    {125, 158, 192, "薄い青"},
    {128, 0, 128, "紫"},
    {153, 153, 153, "40% 灰色"},
    {255, 192, 203, "ピンク"},
    {255, 215, 0, "ゴールド"},
    {255, 255, 0, "黄"},
    {0, 255, 0, "明るい緑"},
    {64, 224, 208, "水色"},
    {192, 255, 255, "スカイブルー"},
    {72, 0, 72, "プラム"},
    {192, 192, 192, "25% 灰色"},
    {255, 228, 225, "ローズ"},
    {210, 180, 140, "ベージュ"},
    {255, 255, 224, "薄い黄"},
    {152, 251, 152, "薄い緑"},
    {175, 238, 238, "薄い水色"},
    {104, 131, 139, "ペールブルー"},
    {230, 230, 250, "ラベンダー"},
    {255, 255, 255, "白"},
};

const char* kCancel = "キャンセル";
const char* kMore = "その他の色";
const char* kNoFill = "塗りつぶしなし";

class ColourPopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateAt(100, 100, 80, 24));
        m_owner.SetForegroundWindow();
        PumpMessages();
    }
    void TearDown() override
    {
        if (CColourPopup* pPopup = FindOpenPopup())
            pPopup->DestroyWindow();
        m_owner.DestroyWindow();
        AfxDeleteTempObjects();
    }
    CColourPopup* Open(COLORREF colour, const char* cancel, const char* more, const char* noFill = NULL)
    {
        CRect rc;
        m_owner.GetWindowRect(&rc);
        new CColourPopup(rc.left, rc.bottom, colour, &m_owner, cancel, more, noFill);
        PumpMessages();
        m_owner.m_notes.clear();
        return FindOpenPopup();
    }
    CNoteWnd m_owner;
};

COLORREF PopupPixel(CColourPopup* pPopup, CPoint point)
{
    pPopup->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    HDC hdc = ::GetDC(pPopup->m_hWnd);
    COLORREF c = ::GetPixel(hdc, point.x, point.y);
    ::ReleaseDC(pPopup->m_hWnd, hdc);
    return c;
}

TEST_F(ColourPopupTest, PaletteCellsShowTheirColoursWithTheirNamesAsTips)
{
    CColourPopup* pPopup = Open(RGB(0, 0, 0), kCancel, kMore);
    ASSERT_NE(pPopup, nullptr);

    // The tool-tip control is the pop-up's own top-level window.
    HWND hTip = NULL;
    for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        char cls[64] = "";
        ::GetClassNameA(h, cls, sizeof(cls));
        if (::GetWindow(h, GW_OWNER) == pPopup->m_hWnd && lstrcmpA(cls, TOOLTIPS_CLASSA) == 0)
            hTip = h;
    }
    ASSERT_NE(hTip, (HWND)NULL);
    ASSERT_EQ(::SendMessageA(hTip, TTM_GETTOOLCOUNT, 0, 0), 40);

    for (int i = 0; i < 40; ++i)
    {
        SCOPED_TRACE(i);
        const PaletteRow& row = kExpectedPalette[i];
        EXPECT_EQ(GetPaletteColour(i), RGB(row.r, row.g, row.b));
        EXPECT_STREQ(GetPaletteColourName(i), row.name);

        char text[80] = "";
        TOOLINFOA ti = {};
        ti.cbSize = TTTOOLINFOA_V2_SIZE;
        ti.lpszText = text;
        ASSERT_TRUE(::SendMessageA(hTip, TTM_ENUMTOOLSA, (WPARAM)i, (LPARAM)&ti));
        CRect cell;
        ASSERT_TRUE(pPopup->GetEntryRect(i, cell));
        EXPECT_EQ(CRect(ti.rect), cell);
        EXPECT_STREQ(text, row.name);
        EXPECT_EQ(PopupPixel(pPopup, cell.CenterPoint()), RGB(row.r, row.g, row.b));
    }
    // Nothing past the 40th cell.
    CRect rect;
    EXPECT_FALSE(pPopup->GetEntryRect(40, rect));
    EXPECT_EQ(GetPaletteColour(40), CLR_INVALID);
    EXPECT_EQ(GetPaletteColour(-1), CLR_INVALID);
    EXPECT_STREQ(GetPaletteColourName(40), "");
}

TEST_F(ColourPopupTest, SizeFollowsTheBoxesItShows)
{
    const int m = ::GetSystemMetrics(SM_CXEDGE);
    const int grid = 8 * 32 + 2 * m;
    const int gridHeight = 5 * 32 + 2 * m;

    // A text box is its text's height + 4 margins + 20 high, plus a margin above.
    LOGFONTA lf = {};
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0));
    CFont font;
    font.CreateFontIndirect(&lf);
    CClientDC dc(NULL);
    CFont* pOld = dc.SelectObject(&font);
    const std::string longText = "とても長い取り消しの文字列なので窓が広がります";
    const CSize longSize = dc.GetTextExtent(longText.c_str(), (int)longText.size());
    const int textHeight =
        std::max(dc.GetTextExtent(kCancel, lstrlenA(kCancel)).cy, dc.GetTextExtent(kMore, lstrlenA(kMore)).cy);
    dc.SelectObject(pOld);
    const int boxRow = m + (textHeight + 4 * m + 20) + 2 * m;

    struct Case
    {
        const char* cancel;
        const char* more;
        int width;
        int height;
    };
    const Case cases[] = {
        {NULL, NULL, grid, gridHeight},
        {kCancel, NULL, grid, gridHeight + boxRow},
        {NULL, kMore, grid, gridHeight + boxRow},
        {kCancel, kMore, grid, gridHeight + 2 * boxRow},
        {longText.c_str(), NULL, longSize.cx + 2 * m, gridHeight + (m + longSize.cy + 4 * m + 20) + 2 * m},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.cancel ? c.cancel : "-") + " / " + (c.more ? c.more : "-"));
        CColourPopup* pPopup = Open(RGB(0, 0, 0), c.cancel, c.more);
        ASSERT_NE(pPopup, nullptr);
        CRect rc;
        pPopup->GetWindowRect(&rc);
        EXPECT_EQ(rc.Width(), c.width);
        EXPECT_EQ(rc.Height(), c.height);

        // The grid starts under the cancel box, the more-colours box under the grid.
        CRect first, last;
        ASSERT_TRUE(pPopup->GetEntryRect(0, first));
        ASSERT_TRUE(pPopup->GetEntryRect(39, last));
        EXPECT_EQ(first.left, m);
        CRect box;
        if (c.cancel != NULL)
        {
            ASSERT_TRUE(pPopup->GetEntryRect(CColourPopup::EntryCancel, box));
            EXPECT_EQ(box.top, m);
            EXPECT_EQ(first.top, box.bottom + m);
        }
        else
        {
            EXPECT_EQ(first.top, m);
            EXPECT_FALSE(pPopup->GetEntryRect(CColourPopup::EntryCancel, box));
        }
        if (c.more != NULL)
        {
            ASSERT_TRUE(pPopup->GetEntryRect(CColourPopup::EntryMore, box));
            EXPECT_GE(box.top, last.bottom + m);
            EXPECT_EQ(box.bottom + 2 * m, rc.Height());
            EXPECT_EQ(box.left, m);
            EXPECT_EQ(box.right, rc.Width() - m);
        }
        PressKey(pPopup, VK_ESCAPE);
    }
}

TEST_F(ColourPopupTest, NoFillBoxSharesTheCancelRow)
{
    CColourPopup* pPopup = Open(RGB(0, 0, 0), kCancel, kMore, kNoFill);
    ASSERT_NE(pPopup, nullptr);
    const int m = ::GetSystemMetrics(SM_CXEDGE);
    CRect rc, noFill, cancel;
    pPopup->GetClientRect(&rc);
    const int inner = rc.Width() - 2 * m;
    ASSERT_TRUE(pPopup->GetEntryRect(CColourPopup::EntryNoFill, noFill));
    ASSERT_TRUE(pPopup->GetEntryRect(CColourPopup::EntryCancel, cancel));
    EXPECT_EQ(noFill, CRect(m, m, inner / 2, cancel.bottom));
    EXPECT_EQ(cancel.left, m + inner / 2);
    EXPECT_EQ(cancel.right, 2 * (inner / 2));

    // Without a cancel text there is no row for it.
    PressKey(pPopup, VK_ESCAPE);
    pPopup = Open(RGB(0, 0, 0), NULL, kMore, kNoFill);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_FALSE(pPopup->GetEntryRect(CColourPopup::EntryNoFill, noFill));
}

TEST_F(ColourPopupTest, ChosenEntryMatchesTheOpeningColour)
{
    struct Case
    {
        COLORREF colour;
        const char* cancel;
        const char* more;
        int chosen;
    };
    const Case cases[] = {
        {RGB(0, 0, 255), kCancel, kMore, 13},
        {RGB(255, 255, 255), NULL, NULL, 39},
        {COLOUR_DEFAULT, kCancel, kMore, CColourPopup::EntryCancel},
        {RGB(1, 2, 3), kCancel, kMore, CColourPopup::EntryMore},
        {RGB(1, 2, 3), kCancel, NULL, CColourPopup::EntryNone},
        {COLOUR_DEFAULT, NULL, kMore, CColourPopup::EntryMore},
    };
    for (const Case& c : cases)
    {
        CColourPopup* pPopup = Open(c.colour, c.cancel, c.more);
        ASSERT_NE(pPopup, nullptr);
        EXPECT_EQ(pPopup->GetChosenIndex(), c.chosen) << std::hex << c.colour;
        EXPECT_EQ(pPopup->GetHotIndex(), CColourPopup::EntryNone);
        PressKey(pPopup, VK_ESCAPE);
    }
    // The chosen cell is drawn in the highlight colour around its swatch.
    CColourPopup* pPopup = Open(RGB(0, 0, 255), kCancel, kMore);
    ASSERT_NE(pPopup, nullptr);
    CRect cell;
    ASSERT_TRUE(pPopup->GetEntryRect(13, cell));
    EXPECT_EQ(PopupPixel(pPopup, CPoint(cell.left + 2, cell.top + 2)), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    ASSERT_TRUE(pPopup->GetEntryRect(12, cell));
    EXPECT_EQ(PopupPixel(pPopup, CPoint(cell.left + 2, cell.top + 2)), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(ColourPopupTest, MouseFindsTheEntryDrawnUnderIt)
{
    CColourPopup* pPopup = Open(RGB(0, 0, 0), kCancel, kMore, kNoFill);
    ASSERT_NE(pPopup, nullptr);
    const int m = ::GetSystemMetrics(SM_CXEDGE);
    CRect cell;
    ASSERT_TRUE(pPopup->GetEntryRect(9, cell));
    struct Case
    {
        CPoint point;
        int hot;
    };
    const Case cases[] = {
        {cell.TopLeft(), 9},
        {CPoint(cell.right - 1, cell.bottom - 1), 9},
        {CPoint(cell.left, cell.top - 1), 1},
        {EntryCentre(pPopup, CColourPopup::EntryNoFill), CColourPopup::EntryNoFill},
        {EntryCentre(pPopup, CColourPopup::EntryCancel), CColourPopup::EntryCancel},
        {EntryCentre(pPopup, CColourPopup::EntryMore), CColourPopup::EntryMore},
        // Off every entry: the hot entry stays.
        {CPoint(m - 1, cell.top), CColourPopup::EntryMore},
        {CPoint(-10, -10), CColourPopup::EntryMore},
    };
    for (const Case& c : cases)
    {
        MoveTo(pPopup, c.point);
        EXPECT_EQ(pPopup->GetHotIndex(), c.hot) << c.point.x << "," << c.point.y;
    }
}

// Arrow keys from a start entry; the first arrow lands on the opening colour's entry.
TEST_F(ColourPopupTest, ArrowKeysWalkThePaletteAndTheBoxes)
{
    const int more = CColourPopup::EntryMore;
    const int cancel = CColourPopup::EntryCancel;
    struct Case
    {
        const char* cancel;
        const char* more;
        COLORREF opening;
        UINT key;
        int hot;
    };
    const COLORREF offPalette = RGB(1, 2, 3);
    const COLORREF cell0 = GetPaletteColour(0);
    const COLORREF cell7 = GetPaletteColour(7);
    const COLORREF cell8 = GetPaletteColour(8);
    const COLORREF cell35 = GetPaletteColour(35);
    const COLORREF cell39 = GetPaletteColour(39);
    const Case cases[] = {
        // Both boxes.
        {kCancel, kMore, cell8, VK_LEFT, 7},
        {kCancel, kMore, cell7, VK_RIGHT, 8},
        {kCancel, kMore, cell8, VK_UP, 0},
        {kCancel, kMore, cell0, VK_DOWN, 8},
        {kCancel, kMore, cell0, VK_LEFT, cancel},
        {kCancel, kMore, cell7, VK_UP, cancel},
        {kCancel, kMore, cell39, VK_RIGHT, more},
        {kCancel, kMore, cell35, VK_DOWN, more},
        {kCancel, kMore, offPalette, VK_RIGHT, cancel},
        {kCancel, kMore, offPalette, VK_DOWN, cancel},
        {kCancel, kMore, offPalette, VK_LEFT, 39},
        {kCancel, kMore, offPalette, VK_UP, 39},
        {kCancel, kMore, COLOUR_DEFAULT, VK_RIGHT, 0},
        {kCancel, kMore, COLOUR_DEFAULT, VK_DOWN, 0},
        {kCancel, kMore, COLOUR_DEFAULT, VK_LEFT, more},
        {kCancel, kMore, COLOUR_DEFAULT, VK_UP, more},
        // No boxes: the grid wraps around.
        {NULL, NULL, cell0, VK_LEFT, 39},
        {NULL, NULL, cell0, VK_UP, 39},
        {NULL, NULL, cell39, VK_RIGHT, 0},
        {NULL, NULL, cell35, VK_DOWN, 0},
        // Only a cancel box.
        {kCancel, NULL, cell39, VK_RIGHT, cancel},
        {kCancel, NULL, cell35, VK_DOWN, cancel},
        {kCancel, NULL, COLOUR_DEFAULT, VK_LEFT, 39},
        {kCancel, NULL, COLOUR_DEFAULT, VK_UP, 39},
        // Only a more-colours box.
        {NULL, kMore, cell0, VK_LEFT, more},
        {NULL, kMore, cell0, VK_UP, more},
        {NULL, kMore, offPalette, VK_RIGHT, 0},
        {NULL, kMore, offPalette, VK_DOWN, 0},
        {NULL, kMore, offPalette, VK_LEFT, 39},
    };
    for (const Case& c : cases)
    {
        CColourPopup* pPopup = Open(c.opening, c.cancel, c.more);
        ASSERT_NE(pPopup, nullptr);
        const int start = pPopup->GetChosenIndex();
        PressKey(pPopup, VK_DOWN);
        ASSERT_EQ(pPopup->GetHotIndex(), start);
        PressKey(pPopup, c.key);
        EXPECT_EQ(pPopup->GetHotIndex(), c.hot)
            << (c.cancel ? "cancel " : "") << (c.more ? "more " : "") << "from " << start << " key " << c.key;
        PressKey(pPopup, VK_ESCAPE);
    }
}

TEST_F(ColourPopupTest, KeysPreviewAndEndThePopup)
{
    // Arrows preview each entry they reach; Enter chooses; Esc restores the opening colour.
    CColourPopup* pPopup = Open(GetPaletteColour(38), kCancel, kMore);
    ASSERT_NE(pPopup, nullptr);
    for (UINT key : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT})
        PressKey(pPopup, key);
    PressKey(pPopup, VK_SPACE);
    PumpMessages();
    const std::vector<ColourNote> expected = {
        {WM_COLOUR_PREVIEW, GetPaletteColour(38), 0}, {WM_COLOUR_PREVIEW, GetPaletteColour(39), 0},
        {WM_COLOUR_PREVIEW, GetPaletteColour(38), 0}, // the more-colours box previews the opening colour
        {WM_COLOUR_PREVIEW, COLOUR_DEFAULT, 0},       {WM_COLOUR_PREVIEW, GetPaletteColour(0), 0},
        {WM_COLOUR_CHOSEN, GetPaletteColour(0), 0},
    };
    EXPECT_EQ(m_owner.m_notes, expected);
    EXPECT_EQ(FindOpenPopup(), nullptr);

    // Enter on the cancel box chooses the default colour.
    pPopup = Open(RGB(0, 0, 255), kCancel, kMore);
    ASSERT_NE(pPopup, nullptr);
    MoveTo(pPopup, EntryCentre(pPopup, CColourPopup::EntryCancel));
    PressKey(pPopup, VK_RETURN);
    ASSERT_FALSE(m_owner.m_notes.empty());
    EXPECT_EQ(m_owner.m_notes.back(), (ColourNote{WM_COLOUR_CHOSEN, COLOUR_DEFAULT, 0}));

    pPopup = Open(RGB(0, 0, 255), kCancel, kMore);
    ASSERT_NE(pPopup, nullptr);
    MoveTo(pPopup, EntryCentre(pPopup, 20));
    PressKey(pPopup, VK_ESCAPE);
    ASSERT_FALSE(m_owner.m_notes.empty());
    EXPECT_EQ(m_owner.m_notes.back(), (ColourNote{WM_COLOUR_CANCEL, RGB(0, 0, 255), 0}));
    EXPECT_EQ(FindOpenPopup(), nullptr);
}

TEST_F(ColourPopupTest, LeavingTheApplicationCancels)
{
    CColourPopup* pPopup = Open(RGB(0, 0, 255), kCancel, kMore);
    ASSERT_NE(pPopup, nullptr);
    MoveTo(pPopup, EntryCentre(pPopup, 16));
    // Losing the focus only lets the mouse go.
    pPopup->SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_NE(::GetCapture(), pPopup->m_hWnd);
    EXPECT_NE(FindOpenPopup(), nullptr);
    pPopup->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    ASSERT_FALSE(m_owner.m_notes.empty());
    EXPECT_EQ(m_owner.m_notes.back(), (ColourNote{WM_COLOUR_CANCEL, RGB(0, 0, 255), 0}));
    EXPECT_EQ(FindOpenPopup(), nullptr);
}

TEST_F(ColourPopupTest, OwnerClosingOnTheEndTakesThePopupAlong)
{
    CColourPopup* pPopup = Open(RGB(0, 0, 255), kCancel, kMore);
    ASSERT_NE(pPopup, nullptr);
    m_owner.m_closeOn = WM_COLOUR_CHOSEN;
    ClickAt(pPopup, EntryCentre(pPopup, 16));
    EXPECT_EQ(m_owner.m_hWnd, (HWND)NULL);
    EXPECT_EQ(FindOpenPopup(), nullptr);
    // One end only, though closing the windows deactivates the application.
    const std::vector<ColourNote> expected = {
        {WM_COLOUR_PREVIEW, RGB(255, 0, 0), 0},
        {WM_COLOUR_CHOSEN, RGB(255, 0, 0), 0},
    };
    EXPECT_EQ(m_owner.m_notes, expected);
}

} // namespace
