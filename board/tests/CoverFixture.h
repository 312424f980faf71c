// The real board with its spotlight and curtain, and what the cover tests
// read back from the covers' windows: button places, tooltip texts, menu
// items and the layered attributes.
#pragma once

#include "BoardFixture.h"
#include "CoverState.h"
#include "CurtainWnd.h"
#include "GlobalState.h"
#include "RoleFakes.h"
#include "SpotlightWnd.h"
#include "res/CoverResources.h"

#include <string>
#include <utility>
#include <vector>

inline std::string Show(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// The window's own shown flag (its parent may be hidden).
inline bool ShownFlag(HWND wnd)
{
    return (::GetWindowLongA(wnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Which page buttons show for a board mode, the mode being entered and the
// link to the page; the same for both covers.
struct PageButtonCase
{
    int mode;
    int pending;
    bool linked;
    bool reg, unreg, turns;
};
inline const PageButtonCase kPageButtonCases[] = {
    {WhiteBoard, NoPendingBoardMode, false, true, false, true},
    {WhiteBoard, NoPendingBoardMode, true, false, true, true},
    {TransBoard, NoPendingBoardMode, false, false, false, false},
    {MovieBoard, NoPendingBoardMode, true, false, false, false},
    {TransBoard, WhiteBoard, true, false, true, true},
};

class CoverTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        ClearCoverState();
    }
    void TearDown() override
    {
        BoardTest::TearDown();
        ClearCoverState();
        SetPendingBoardMode(NoPendingBoardMode);
    }

    // The board started on the whiteboard over a drawing area of the test's
    // own, with the covers' transparency from the settings file.
    void StartBoard(const char* transparency = nullptr)
    {
        Settings({{"Mode.Transboard", "0"}});
        if (transparency != nullptr)
            Settings({{"Spotlight.Transparency", transparency}});
        // As the program's start-up does before its main dialog.
        EnumerateMonitors();
        StartMainDialog();
        ASSERT_NE(nullptr, gpSpotlightWnd);
        ASSERT_NE(nullptr, gpCurtainWnd);
        SetPendingBoardMode(NoPendingBoardMode);
    }

    // The drawing area widened to its monitors, where the keywords show the
    // covers.
    static RECT CoverArea()
    {
        const RECT drawing = {gnBoardLeft, gnBoardTop, gnBoardLeft + gnBoardWidth, gnBoardTop + gnBoardHeight};
        return GetDisplaySizeInSheet(drawing);
    }

    static RECT WindowRect(HWND wnd)
    {
        RECT r = {};
        ::GetWindowRect(wnd, &r);
        return r;
    }

    // A child's rectangle in its parent's client coordinates.
    static RECT ChildRect(HWND child)
    {
        RECT r = WindowRect(child);
        ::MapWindowPoints(NULL, ::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    static std::string ToolTipText(HWND tip, HWND owner, HWND button)
    {
        char text[256] = "";
        TOOLINFOA tool = {};
        tool.cbSize = sizeof tool;
        tool.hwnd = owner;
        tool.uId = reinterpret_cast<UINT_PTR>(button);
        tool.lpszText = text;
        ::SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
        return text;
    }

    // The pop-up's items in order, separators left out: id and text.
    static std::vector<std::pair<UINT, std::string>> MenuItems(HMENU popup)
    {
        std::vector<std::pair<UINT, std::string>> items;
        for (int i = 0; i < ::GetMenuItemCount(popup); ++i)
        {
            const UINT id = ::GetMenuItemID(popup, i);
            char text[128] = "";
            ::GetMenuStringA(popup, i, text, sizeof text, MF_BYPOSITION);
            if (text[0] != '\0')
                items.emplace_back(id, text);
        }
        return items;
    }

    static bool Grayed(HMENU popup, UINT id) { return (::GetMenuState(popup, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }

    static BYTE LayeredAlpha(HWND wnd, COLORREF* key = nullptr, DWORD* flags = nullptr)
    {
        COLORREF k = 0;
        BYTE alpha = 0;
        DWORD f = 0;
        ::GetLayeredWindowAttributes(wnd, &k, &alpha, &f);
        if (key != nullptr)
            *key = k;
        if (flags != nullptr)
            *flags = f;
        return alpha;
    }

    static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

    static void Command(HWND wnd, int id)
    {
        ::SendMessageA(wnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        Pump();
    }
};

// Records the keywords the covers' page buttons run.
struct KeywordController : NullMainController
{
    std::vector<std::string> keywords;
    void ExecuteFunctionByName(const char* keyword) override { keywords.push_back(keyword); }
};
