// The spotlight: its hole's geometry, hover zones and drag rules, and the
// real cover over the real board: layered attributes, buttons, menu, page
// registration, the settings dialog and the companion-window hiding.
#include "CoverFixture.h"

#include "CompanionWindows.h"
#include "CoverWnd.h"
#include "MessagePump.h"
#include "OwnWindowDriver.h"
#include "Screenshot.h"

#include <cstring>

namespace {

// ---- geometry ----------------------------------------------------------------

TEST(SpotlightGeometry, HoleIsNormalisedAndAnEmptyOneIsTheCentredSquare)
{
    const struct
    {
        RECT hole;
        RECT expected;
    } cases[] = {
        {{100, 80, 400, 300}, {100, 80, 400, 300}},
        {{400, 300, 100, 80}, {100, 80, 400, 300}}, // reversed both ways
        {{0, 0, 0, 0}, {490, 362, 790, 662}},
        {{10, 10, 10, 200}, {490, 362, 790, 662}}, // no width
    };
    for (const auto& c : cases)
        EXPECT_EQ(Show(c.expected), Show(NormaliseSpotlightHole(c.hole, 1280, 1024))) << Show(c.hole);
}

TEST(SpotlightGeometry, HoverZonesOfTheRectangleAndTheEllipse)
{
    const RECT hole = {100, 100, 300, 300};
    const struct
    {
        int shape;
        POINT pt;
        int zone;
        LPCSTR cursor;
    } cases[] = {
        {SPOTLIGHT_RECTANGLE, {95, 200}, CoverZoneLeft, IDC_SIZEWE},
        {SPOTLIGHT_RECTANGLE, {305, 200}, CoverZoneRight, IDC_SIZEWE},
        {SPOTLIGHT_RECTANGLE, {130, 200}, CoverZoneMove, IDC_SIZEALL},
        {SPOTLIGHT_RECTANGLE, {200, 95}, CoverZoneTop, IDC_SIZENS},
        {SPOTLIGHT_RECTANGLE, {200, 305}, CoverZoneBottom, IDC_SIZENS},
        {SPOTLIGHT_RECTANGLE, {100, 95}, CoverZoneTopLeft, IDC_SIZENWSE},
        {SPOTLIGHT_RECTANGLE, {100, 305}, CoverZoneBottomLeft, IDC_SIZENESW},
        {SPOTLIGHT_RECTANGLE, {300, 95}, CoverZoneTopRight, IDC_SIZENESW},
        {SPOTLIGHT_RECTANGLE, {300, 305}, CoverZoneBottomRight, IDC_SIZENWSE},
        {SPOTLIGHT_RECTANGLE, {600, 600}, CoverZoneMove, IDC_SIZEALL},
        // The ellipse: on the outline by the quarters of the hole, off it a
        // move; a point on the outline on a quarter line keeps what was.
        {SPOTLIGHT_ELLIPSE, {100, 200}, CoverZoneLeft, IDC_SIZEWE},
        {SPOTLIGHT_ELLIPSE, {300, 200}, CoverZoneRight, IDC_SIZEWE},
        {SPOTLIGHT_ELLIPSE, {200, 100}, CoverZoneTop, IDC_SIZENS},
        {SPOTLIGHT_ELLIPSE, {200, 300}, CoverZoneBottom, IDC_SIZENS},
        {SPOTLIGHT_ELLIPSE, {129, 129}, CoverZoneTopLeft, IDC_SIZENWSE},
        {SPOTLIGHT_ELLIPSE, {271, 129}, CoverZoneTopRight, IDC_SIZENESW},
        {SPOTLIGHT_ELLIPSE, {129, 271}, CoverZoneBottomLeft, IDC_SIZENESW},
        {SPOTLIGHT_ELLIPSE, {271, 271}, CoverZoneBottomRight, IDC_SIZENWSE},
        {SPOTLIGHT_ELLIPSE, {200, 200}, CoverZoneMove, IDC_SIZEALL},
        {SPOTLIGHT_ELLIPSE, {100, 100}, CoverZoneMove, IDC_SIZEALL}, // the box's corner lies off the outline
        {SPOTLIGHT_ELLIPSE, {113, 150}, CoverZoneNone, NULL},
    };
    for (const auto& c : cases)
    {
        const CoverZoneChoice got = SpotlightHoverZone(c.shape, hole, c.pt);
        EXPECT_EQ(c.zone, got.zone) << "shape " << c.shape << " at " << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(c.cursor, got.cursor) << "shape " << c.shape << " at " << c.pt.x << "," << c.pt.y;
    }
}

TEST(SpotlightGeometry, DragStepsFollowThePointerAndKeepTheMinimumSize)
{
    const struct
    {
        int zone;
        RECT hole;
        int dx, dy;
        RECT expected;
    } cases[] = {
        {CoverZoneMove, {100, 100, 300, 300}, 10, -5, {110, 95, 310, 295}},
        {CoverZoneTop, {100, 100, 300, 300}, 0, 20, {100, 120, 300, 300}},
        {CoverZoneTop, {100, 100, 300, 140}, 0, 5, {100, 99, 300, 140}}, // too low: pushed up
        {CoverZoneBottom, {100, 100, 300, 140}, 0, -5, {100, 100, 300, 141}},
        {CoverZoneLeft, {100, 100, 140, 300}, 5, 0, {99, 100, 140, 300}},
        {CoverZoneRight, {100, 100, 300, 300}, -30, 9, {100, 100, 270, 300}},
        {CoverZoneRight, {100, 100, 140, 300}, -5, 0, {100, 100, 141, 300}},
        {CoverZoneTopLeft, {100, 100, 300, 300}, 10, -3, {110, 110, 300, 300}}, // the larger movement
        {CoverZoneTopLeft, {100, 100, 300, 300}, 2, -7, {93, 93, 300, 300}},
        {CoverZoneBottomRight, {100, 100, 140, 300}, 5, 1, {100, 100, 141, 305}},
        {CoverZoneTopRight, {100, 100, 300, 300}, 5, -3, {100, 95, 305, 300}},
        {CoverZoneTopRight, {100, 100, 300, 300}, -5, 3, {100, 105, 295, 300}},
        {CoverZoneTopRight, {100, 100, 160, 300}, -20, -5, {100, 80, 160, 300}}, // right edge held off the left
        {CoverZoneBottomLeft, {100, 100, 300, 300}, -4, 2, {96, 100, 300, 304}},
        {CoverZoneBottomLeft, {100, 100, 160, 300}, 20, 5, {100, 100, 160, 320}},
        {CoverZoneBottomLeft, {100, 100, 300, 300}, 0, 8, {100, 100, 300, 308}}, // no sideways movement
        {CoverZoneNone, {100, 100, 300, 300}, 10, 10, {100, 100, 300, 300}},
    };
    for (const auto& c : cases)
    {
        RECT hole = c.hole;
        ApplySpotlightDrag(c.zone, hole, c.dx, c.dy);
        EXPECT_EQ(Show(c.expected), Show(hole)) << "zone " << c.zone << " from " << Show(c.hole);
    }

    // A hole dragged below the minimum by its top edge grows back a pixel a
    // step while that edge is dragged on.
    RECT hole = {100, 100, 300, 150};
    for (int expectedTop : {110, 109, 108})
    {
        ApplySpotlightDrag(CoverZoneTop, hole, 0, 10);
        EXPECT_EQ(expectedTop, hole.top);
    }
}

// Position codes: the four known ones name their insert-after window; any
// other leaves the window's place in the z order to the caller, and a cover
// takes it as the top.
TEST(CoverSettings, PositionCodesNameTheInsertAfterWindow)
{
    const struct
    {
        int code;
        bool known;
        HWND after;
    } cases[] = {{0, true, HWND_TOP},        {1, true, HWND_BOTTOM}, {-1, true, HWND_TOPMOST},
                 {-2, true, HWND_NOTOPMOST}, {2, false, HWND_TOP},   {-3, false, HWND_TOP}};
    for (const auto& c : cases)
    {
        HWND after = reinterpret_cast<HWND>(7);
        EXPECT_EQ(c.known, InsertAfterOfCode(c.code, after)) << c.code;
        EXPECT_EQ(c.known ? c.after : reinterpret_cast<HWND>(7), after) << c.code;
        EXPECT_EQ(c.after, CoverInsertAfter(c.code)) << c.code;
    }
}

TEST(CoverSettings, TransparencyGivesTheAlphaAndTheDialogLevel)
{
    const struct
    {
        int transparency;
        int alpha;
        int level;
    } cases[] = {{0, 255, 0}, {10, 230, 1}, {20, 204, 2}, {30, 179, 3}, {55, 115, 0}, {100, 0, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.alpha, CoverAlpha(c.transparency)) << c.transparency;
        EXPECT_EQ(c.level, CoverLevelOfTransparency(c.transparency)) << c.transparency;
    }
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(level * 10, CoverTransparencyOfLevel(level));
}

// ---- the spotlight over the board --------------------------------------------

using SpotlightTest = CoverTest;

TEST_F(SpotlightTest, CoversAreLayeredWithTheAlphaOfTheSettingAndStartHidden)
{
    const struct
    {
        const char* setting;
        int alpha;
    } cases[] = {{"0", 255}, {"10", 230}, {"30", 179}, {"55", 115}, {"101", 255}, {"-5", 255}};
    for (const auto& c : cases)
    {
        Settings({{"Spotlight.Transparency", c.setting}});
        CSpotlightWnd spotlight;
        CCurtainWnd curtain;
        ASSERT_TRUE(spotlight.Create(WS_POPUP | WS_VISIBLE, CRect(0, 0, 0, 0), NULL));
        ASSERT_TRUE(curtain.Create(WS_POPUP | WS_VISIBLE, CRect(0, 0, 0, 0), NULL));
        for (HWND wnd : {spotlight.GetSafeHwnd(), curtain.GetSafeHwnd()})
        {
            EXPECT_FALSE(::IsWindowVisible(wnd));
            const DWORD ex = ::GetWindowLongA(wnd, GWL_EXSTYLE);
            EXPECT_EQ(DWORD(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
                      ex & (WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
        }
        COLORREF key = 0;
        DWORD flags = 0;
        EXPECT_EQ(c.alpha, LayeredAlpha(spotlight.GetSafeHwnd(), &key, &flags)) << c.setting;
        EXPECT_EQ(COVER_HOLE_KEY, key);
        EXPECT_EQ(DWORD(LWA_COLORKEY | LWA_ALPHA), flags);
        // The curtain is a plain panel: alpha only.
        EXPECT_EQ(c.alpha, LayeredAlpha(curtain.GetSafeHwnd(), &key, &flags)) << c.setting;
        EXPECT_EQ(DWORD(LWA_ALPHA), flags);
    }
}

TEST_F(SpotlightTest, BoardMakesBothCoversOwnedByTheToolbarsWindowAndFindableByClass)
{
    StartBoard();
    const HWND owner = dlg_->m_pTbDlg->GetOwnerWindow();
    ASSERT_NE(nullptr, owner);
    const struct
    {
        HWND wnd;
        const char* cls;
    } covers[] = {{gpSpotlightWnd->GetSafeHwnd(), SPOTLIGHT_WINDOW_CLASS},
                  {gpCurtainWnd->GetSafeHwnd(), CURTAIN_WINDOW_CLASS}};
    for (const auto& c : covers)
    {
        ASSERT_NE(nullptr, c.wnd);
        EXPECT_EQ(owner, ::GetWindow(c.wnd, GW_OWNER));
        EXPECT_FALSE(::IsWindowVisible(c.wnd));
        EXPECT_EQ(c.wnd, FindWindowA(c.cls, NULL));
    }
    EXPECT_EQ(gpSpotlightWnd->GetSafeHwnd(), Roles::Board().GetCoverWindow(IBoardWindow::Spotlight));
    EXPECT_EQ(gpCurtainWnd->GetSafeHwnd(), Roles::Board().GetCoverWindow(IBoardWindow::Curtain));

    // The board takes them with it.
    StopMainDialog();
    EXPECT_EQ(nullptr, gpSpotlightWnd);
    EXPECT_EQ(nullptr, gpCurtainWnd);
    EXPECT_EQ(nullptr, FindWindowA(SPOTLIGHT_WINDOW_CLASS, NULL));
    EXPECT_EQ(nullptr, FindWindowA(CURTAIN_WINDOW_CLASS, NULL));
}

TEST_F(SpotlightTest, KeywordShowsTheDefaultHoleOverTheDrawingAreaAndResetsItWhenUsedAgain)
{
    StartBoard();
    CSpotlightWnd& spot = *gpSpotlightWnd;
    dlg_->ExecuteFunctionByName("Spotlight");
    const RECT area = CoverArea();
    ASSERT_TRUE(spot.IsShown());
    EXPECT_TRUE(::IsWindowVisible(spot));
    EXPECT_EQ(Show(area), Show(WindowRect(spot)));
    const int w = area.right - area.left, h = area.bottom - area.top;
    const RECT centred = {(w - 300) / 2, (h - 300) / 2, (w + 300) / 2, (h + 300) / 2};
    EXPECT_EQ(Show(centred), Show(spot.GetHole()));
    EXPECT_FALSE(spot.IsPageLinked());

    // Moved away by a drag, brought back by the keyword.
    ::SendMessageA(spot, WM_MOUSEMOVE, 0, At(20, 20));
    ::SendMessageA(spot, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));
    ::SendMessageA(spot, WM_MOUSEMOVE, MK_LBUTTON, At(60, 50));
    ::SendMessageA(spot, WM_LBUTTONUP, 0, At(60, 50));
    EXPECT_EQ(centred.left + 40, spot.GetHole().left);
    dlg_->ExecuteFunctionByName("Spotlight");
    EXPECT_EQ(Show(centred), Show(spot.GetHole()));

    // The close button hides it and leaves the board be.
    Command(spot, CSpotlightWnd::IDC_CLOSE);
    EXPECT_FALSE(spot.IsShown());
    EXPECT_FALSE(::IsWindowVisible(spot));
}

TEST_F(SpotlightTest, DraggingAnEdgeResizesTheHoleWithTheCloseAndSettingsButtonsHidden)
{
    StartBoard();
    CSpotlightWnd& spot = *gpSpotlightWnd;
    spot.SetShape(SPOTLIGHT_RECTANGLE);
    spot.ShowSpotlight(-1, 0, 0, 800, 600, SWP_SHOWWINDOW, RECT{200, 100, 500, 400});

    ::SendMessageA(spot, WM_MOUSEMOVE, 0, At(195, 250));
    EXPECT_EQ(CoverZoneLeft, spot.GetZone());
    EXPECT_EQ(::LoadCursor(NULL, IDC_SIZEWE), ::GetCursor());
    ::SendMessageA(spot, WM_LBUTTONDOWN, MK_LBUTTON, At(195, 250));
    EXPECT_FALSE(ShownFlag(spot.GetButton(CSpotlightWnd::IDC_CLOSE)));
    EXPECT_FALSE(ShownFlag(spot.GetButton(CSpotlightWnd::IDC_SETTINGS)));
    EXPECT_TRUE(ShownFlag(spot.GetButton(CSpotlightWnd::IDC_NEXT))); // the page buttons keep theirs
    ::SendMessageA(spot, WM_MOUSEMOVE, MK_LBUTTON, At(225, 260));
    ::SendMessageA(spot, WM_MOUSEMOVE, MK_LBUTTON, At(235, 200));
    ::SendMessageA(spot, WM_LBUTTONUP, 0, At(235, 200));
    EXPECT_EQ(Show(RECT{240, 100, 500, 400}), Show(spot.GetHole()));
    EXPECT_TRUE(ShownFlag(spot.GetButton(CSpotlightWnd::IDC_CLOSE)));
    EXPECT_TRUE(ShownFlag(spot.GetButton(CSpotlightWnd::IDC_SETTINGS)));
    EXPECT_EQ(nullptr, ::GetCapture());

    // Without a drag the pointer only chooses the zone.
    ::SendMessageA(spot, WM_MOUSEMOVE, 0, At(370, 600 - 1));
    EXPECT_EQ(CoverZoneMove, spot.GetZone());
    EXPECT_EQ(Show(RECT{240, 100, 500, 400}), Show(spot.GetHole()));
}

TEST_F(SpotlightTest, ButtonsMenuAndTipsStandWhereAndAsTheyShould)
{
    StartBoard();
    CSpotlightWnd& spot = *gpSpotlightWnd;
    spot.ShowSpotlight(-1, 30, 40, 800, 600, SWP_SHOWWINDOW, RECT{});
    ::UpdateWindow(spot);
    const struct
    {
        int id;
        int fromRight;
        const char* tip;
    } buttons[] = {
        {CSpotlightWnd::IDC_CLOSE, 52, "閉じる"},
        {CSpotlightWnd::IDC_SETTINGS, 89, "設定"},
        {CSpotlightWnd::IDC_UNREGISTER, 136, "現ページのスポットライトを解除する"},
        {CSpotlightWnd::IDC_REGISTER, 178, "現ページにスポットライトを登録する"},
        {CSpotlightWnd::IDC_NEXT, 220, "ページ送り"},
        {CSpotlightWnd::IDC_PREVIOUS, 262, "ページ戻し"},
    };
    for (const auto& b : buttons)
    {
        HWND button = spot.GetButton(b.id);
        EXPECT_EQ(b.id, ::GetDlgCtrlID(button));
        const RECT expected = {800 - b.fromRight, 600 - 52, 800 - b.fromRight + 32, 600 - 52 + 32};
        EXPECT_EQ(Show(expected), Show(ChildRect(button))) << b.id;
        EXPECT_EQ(b.tip, ToolTipText(spot.GetToolTip(), spot, button)) << b.id;
    }
    const std::vector<std::pair<UINT, std::string>> menu = {
        {ID_SPOTLIGHT_NEXT, "ページ送り"},
        {ID_SPOTLIGHT_PREVIOUS, "ページ戻し"},
        {ID_SPOTLIGHT_REGISTER, "ページ連動の登録"},
        {ID_SPOTLIGHT_UNREGISTER, "ページ連動の解除"},
        {ID_SPOTLIGHT_SETTINGS, "設定"},
        {ID_SPOTLIGHT_CLOSE, "終了"},
    };
    EXPECT_EQ(menu, MenuItems(spot.GetContextPopup()));
}

TEST_F(SpotlightTest, PageButtonsShowOnlyOnTheWhiteboardAndTheirMenuItemsFollow)
{
    StartBoard();
    CSpotlightWnd& spot = *gpSpotlightWnd;
    const HMENU popup = spot.GetContextPopup();
    for (const PageButtonCase& c : kPageButtonCases)
    {
        SetBoardMode(c.mode);
        SetPendingBoardMode(c.pending);
        spot.SetPageLinked(c.linked);
        spot.ShowSpotlight(-1, 0, 0, 640, 480, SWP_SHOWWINDOW, RECT{});
        spot.PrepareContextMenu();
        const std::string which = "mode " + std::to_string(c.mode) + " pending " + std::to_string(c.pending);
        EXPECT_EQ(c.reg, ShownFlag(spot.GetButton(CSpotlightWnd::IDC_REGISTER))) << which;
        EXPECT_EQ(c.unreg, ShownFlag(spot.GetButton(CSpotlightWnd::IDC_UNREGISTER))) << which;
        EXPECT_EQ(c.turns, ShownFlag(spot.GetButton(CSpotlightWnd::IDC_NEXT))) << which;
        EXPECT_EQ(c.turns, ShownFlag(spot.GetButton(CSpotlightWnd::IDC_PREVIOUS))) << which;
        EXPECT_EQ(!c.reg, Grayed(popup, ID_SPOTLIGHT_REGISTER)) << which;
        EXPECT_EQ(!c.unreg, Grayed(popup, ID_SPOTLIGHT_UNREGISTER)) << which;
        EXPECT_EQ(!c.turns, Grayed(popup, ID_SPOTLIGHT_NEXT)) << which;
        EXPECT_EQ(!c.turns, Grayed(popup, ID_SPOTLIGHT_PREVIOUS)) << which;
        EXPECT_FALSE(Grayed(popup, ID_SPOTLIGHT_SETTINGS));
        EXPECT_FALSE(Grayed(popup, ID_SPOTLIGHT_CLOSE));
    }
}

TEST_F(SpotlightTest, RegisteredSpotlightComesBackWithItsPageAndGoesOnOtherPages)
{
    StartBoard();
    CSpotlightWnd& spot = *gpSpotlightWnd;
    SetBoardMode(WhiteBoard);
    dlg_->ExecuteFunctionByName("Spotlight");
    ::SendMessageA(spot, WM_MOUSEMOVE, 0, At(20, 20));
    ::SendMessageA(spot, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));
    ::SendMessageA(spot, WM_MOUSEMOVE, MK_LBUTTON, At(70, 30));
    ::SendMessageA(spot, WM_LBUTTONUP, 0, At(70, 30));
    const RECT hole = spot.GetHole();

    Command(spot, CSpotlightWnd::IDC_REGISTER);
    EXPECT_EQ(COVER_SPOTLIGHT, gnCoverFlags);
    EXPECT_EQ(Show(hole), Show(grcCoverRect));
    EXPECT_FALSE(ShownFlag(spot.GetButton(CSpotlightWnd::IDC_REGISTER)));
    EXPECT_TRUE(ShownFlag(spot.GetButton(CSpotlightWnd::IDC_UNREGISTER)));

    dlg_->VextrumMovePage(-3); // a new page 2
    EXPECT_FALSE(spot.IsShown());
    EXPECT_FALSE(::IsWindowVisible(spot));
    dlg_->VextrumMovePage(1);
    ASSERT_TRUE(spot.IsShown());
    EXPECT_TRUE(spot.IsPageLinked());
    EXPECT_EQ(Show(hole), Show(spot.GetHole()));
    EXPECT_EQ(Show(CoverArea()), Show(WindowRect(spot)));
    EXPECT_TRUE(ShownFlag(spot.GetButton(CSpotlightWnd::IDC_UNREGISTER)));
    EXPECT_FALSE(ShownFlag(spot.GetButton(CSpotlightWnd::IDC_REGISTER)));
    // On the page of a registered spotlight the keyword shows that one.
    spot.HideSpotlight();
    dlg_->ExecuteFunctionByName("Spotlight");
    EXPECT_EQ(Show(hole), Show(spot.GetHole()));
    EXPECT_TRUE(spot.IsPageLinked());

    // Unregistered from the menu: hidden, and the page keeps no cover.
    Command(spot, ID_SPOTLIGHT_UNREGISTER);
    EXPECT_EQ(0, gnCoverFlags);
    EXPECT_FALSE(spot.IsShown());
    dlg_->VextrumMovePage(2);
    dlg_->VextrumMovePage(1);
    EXPECT_FALSE(spot.IsShown());
}

TEST_F(SpotlightTest, PageButtonsOfBothCoversTurnPagesThroughTheController)
{
    StartBoard();
    Registered<KeywordController> controller;
    Command(*gpSpotlightWnd, CSpotlightWnd::IDC_NEXT);
    Command(*gpSpotlightWnd, ID_SPOTLIGHT_PREVIOUS);
    Command(*gpCurtainWnd, ID_CURTAIN_NEXT);
    Command(*gpCurtainWnd, CCurtainWnd::IDC_PREVIOUS);
    EXPECT_EQ((std::vector<std::string>{"NextPage", "PreviousPage", "NextPage", "PreviousPage"}), controller.keywords);
}

TEST_F(SpotlightTest, SettingsDialogsChangeTheCoversForTheRunAndWriteNothing)
{
    StartBoard("55");
    CSpotlightWnd& spot = *gpSpotlightWnd;
    CCurtainWnd& curtain = *gpCurtainWnd;
    EXPECT_EQ(115, LayeredAlpha(spot));
    EXPECT_EQ(115, LayeredAlpha(curtain));
    spot.ShowSpotlight(-1, 0, 0, 640, 480, SWP_SHOWWINDOW, RECT{});
    const std::string before = TempFolder::ReadFile(settings_.Path());

    struct Seen
    {
        std::string caption;
        bool coverEnabled = true;
        bool firstShape = false;
        bool firstLevel = false;
    };
    // Chooses `shape` (0 for none) and `level`, then OK.
    // The dialog with the choice made is kept as a picture beside the test.
    auto answer = [](Seen& seen, HWND cover, int shape, int level, const char* picture) {
        return [&seen, cover, shape, level, picture](HWND dlg) {
            char caption[64] = "";
            ::GetWindowTextA(dlg, caption, sizeof caption);
            seen.caption = caption;
            seen.coverEnabled = ::IsWindowEnabled(cover) != FALSE;
            seen.firstShape = ::IsDlgButtonChecked(dlg, IDC_COVER_ELLIPSE) == BST_CHECKED;
            seen.firstLevel = ::IsDlgButtonChecked(dlg, IDC_COVER_LEVEL0) == BST_CHECKED;
            if (shape != 0)
                ::SendMessageA(::GetDlgItem(dlg, shape), BM_CLICK, 0, 0);
            ::SendMessageA(::GetDlgItem(dlg, level), BM_CLICK, 0, 0);
            ::Sleep(200);
            char folder[MAX_PATH];
            ::GetModuleFileNameA(NULL, folder, MAX_PATH);
            std::string shot = folder;
            SaveScreenshot(shot.substr(0, shot.find_last_of('\\') + 1) + picture);
            PressButton(dlg, IDOK);
        };
    };

    Seen spotSeen;
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs,
                               answer(spotSeen, spot, IDC_COVER_RECTANGLE, IDC_COVER_LEVEL2, "spotlight-settings.bmp"));
        Command(spot, CSpotlightWnd::IDC_SETTINGS);
    }
    EXPECT_EQ("設定", spotSeen.caption);
    EXPECT_FALSE(spotSeen.coverEnabled);
    EXPECT_TRUE(spotSeen.firstShape);
    EXPECT_TRUE(spotSeen.firstLevel); // 55 % is none of the dialog's levels
    EXPECT_EQ(SPOTLIGHT_RECTANGLE, spot.GetShape());
    EXPECT_EQ(20, spot.GetTransparency());
    EXPECT_EQ(204, LayeredAlpha(spot));
    EXPECT_TRUE(::IsWindowEnabled(spot));
    EXPECT_TRUE(spot.IsShown());

    Seen curtainSeen;
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs,
                               answer(curtainSeen, curtain, 0, IDC_COVER_LEVEL3, "curtain-settings.bmp"));
        Command(curtain, ID_CURTAIN_SETTINGS);
    }
    EXPECT_EQ("透明度の設定", curtainSeen.caption);
    EXPECT_FALSE(curtainSeen.coverEnabled);
    EXPECT_TRUE(curtainSeen.firstLevel);
    EXPECT_EQ(30, curtain.GetTransparency());
    EXPECT_EQ(179, LayeredAlpha(curtain));
    EXPECT_TRUE(::IsWindowEnabled(curtain));
    EXPECT_TRUE(curtain.IsShown());

    EXPECT_EQ(before, TempFolder::ReadFile(settings_.Path()));
    EXPECT_EQ(55, IniGetInt("Spotlight", "Transparency", 0));
}

TEST_F(SpotlightTest, CoversHiddenForACaptureComeBackAfterIt)
{
    StartBoard();
    CSpotlightWnd& spot = *gpSpotlightWnd;
    CCurtainWnd& curtain = *gpCurtainWnd;
    dlg_->ExecuteFunctionByName("Spotlight");
    ASSERT_TRUE(::IsWindowVisible(spot));
    ASSERT_FALSE(::IsWindowVisible(curtain));

    HideCompanionWindows();
    EXPECT_FALSE(::IsWindowVisible(spot));
    EXPECT_TRUE(Roles::Board().IsCoverShown(IBoardWindow::Spotlight)); // only put out of the way
    RestoreCompanionWindows();
    EXPECT_TRUE(::IsWindowVisible(spot));
    EXPECT_FALSE(::IsWindowVisible(curtain)); // never shown, not brought

    dlg_->ExecuteFunctionByName("Curtain");
    HideCompanionWindows();
    EXPECT_FALSE(::IsWindowVisible(curtain));
    RestoreCompanionWindows();
    EXPECT_TRUE(::IsWindowVisible(curtain));
    EXPECT_TRUE(::IsWindowVisible(spot));

    // Raised again only while shown.
    ::ShowWindow(spot, SW_HIDE);
    spot.RaiseIfShown();
    EXPECT_TRUE(::IsWindowVisible(spot));
    spot.HideSpotlight();
    spot.RaiseIfShown();
    EXPECT_FALSE(::IsWindowVisible(spot));
}

TEST_F(SpotlightTest, HoleShowsTheWhiteboardBeneathTheDarkCover)
{
    StartBoard();
    CSpotlightWnd& spot = *gpSpotlightWnd;
    ::ShowWindow(ghAnnWnd, SW_SHOWNA);
    ::UpdateWindow(ghAnnWnd);
    const RECT board = WindowRect(ghAnnWnd);
    spot.SetShape(SPOTLIGHT_RECTANGLE);
    const RECT hole = {100, 100, 400, 300};
    spot.ShowSpotlight(-1, board.left, board.top, 600, 500, SWP_SHOWWINDOW, hole);
    ::UpdateWindow(spot);

    // The display shows the layered cover once it has been composed.
    COLORREF inside = CLR_INVALID, cover = CLR_INVALID;
    PumpMessagesUntil(
        [&] {
            HDC screen = ::GetDC(NULL);
            inside = ::GetPixel(screen, board.left + 250, board.top + 200);
            cover = ::GetPixel(screen, board.left + 500, board.top + 400);
            ::ReleaseDC(NULL, screen);
            return cover == COVER_PANEL_COLOR && inside != COVER_PANEL_COLOR && inside != COVER_HOLE_KEY;
        },
        60000);
    EXPECT_EQ(COVER_PANEL_COLOR, cover);
    EXPECT_NE(COVER_PANEL_COLOR, inside);
    EXPECT_NE(COVER_HOLE_KEY, inside);
}

} // namespace
