// Drives Vextrum.exe for toolbar_click.sh: starts it on the transparent board
// with a profile of its own, finds the tool bar at its corner and checks its
// buttons against the layout of the profile's tool-bar file, tells the script
// where the first pen and the whiteboard buttons are, and checks what the
// script's clicks did: the board shown for the pen, then the tool bar laid
// out with the whiteboard's section.
//   ToolbarProbe.exe <work folder>
// Files in the work folder: "ready" (pen button centre, whiteboard button
// centre), "pen-clicked" (script), "board" (a line on the board to draw,
// from the probe), "drawn" (script), "white" (probe), "white-clicked"
// (script), "done" (probe).
#include "ProbeSupport.h"
#include "ToolbarLayout.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char kDialogClass[] = "VextrumToolbarClass";

// The tool bar's faces on a Wine without the Japanese ones: the IPA faces
// that are installed stand in for them in the prefix.
void MapToolbarFaces()
{
    const struct
    {
        const wchar_t* face;
        const wchar_t* font;
    } faces[] = {{L"ＭＳ ゴシック", L"IPAGothic"},
                 {L"ＭＳ Ｐゴシック", L"IPAPGothic"},
                 {L"@ＭＳ ゴシック", L"@IPAGothic"},
                 {L"MS UI Gothic", L"IPAPGothic"}};
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Fonts\\Replacements", 0, NULL, 0, KEY_SET_VALUE, NULL,
                        &key, NULL) != ERROR_SUCCESS)
        return;
    for (const auto& f : faces)
        RegSetValueExW(key, f.face, 0, REG_SZ, reinterpret_cast<const BYTE*>(f.font),
                       static_cast<DWORD>((wcslen(f.font) + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

struct ProbeSection
{
    std::vector<ToolbarItem> items;
    ToolbarLayout layout;
};

ProbeSection LayOutSection(const std::string& file, int key)
{
    ProbeSection section;
    ReadToolbarFileItems(file.c_str(), section.items);
    ToolbarSelection selection;
    selection.sectionKey = key;
    // At start no extension bar is open on either board.
    selection.group = 0;
    section.layout = LayOutToolbarItems(section.items.data(), static_cast<int>(section.items.size()), selection,
                                        ToolbarLayoutSettings(), GetToolbarFrameMetrics(), "");
    return section;
}

int ControlId(const ToolbarPlacement& p)
{
    return p.control == ToolbarCommandButton ? 7000 + p.slot : 7300 + p.slot;
}

// Every shown button of the section stands where the layout puts it; the
// command buttons show their tool tips as window texts.
bool ButtonsMatch(HWND bar, const ProbeSection& section, std::string* why)
{
    for (const ToolbarPlacement& p : section.layout.placements)
    {
        if (!p.shown || (p.control != ToolbarCommandButton && p.control != ToolbarLatchingButton))
            continue;
        const ToolbarItem& item = section.items[p.item];
        HWND button = GetDlgItem(bar, ControlId(p));
        RECT r;
        GetWindowRect(button, &r);
        MapWindowPoints(NULL, bar, reinterpret_cast<POINT*>(&r), 2);
        char text[100] = "";
        GetWindowTextA(button, text, sizeof text);
        const bool textOk = p.control != ToolbarCommandButton || strcmp(text, item.toolTip) == 0;
        if (!IsWindowVisible(button) || !EqualRect(&r, &p.rect) || !textOk)
        {
            *why = std::string("button ") + item.keyword + " not as laid out";
            return false;
        }
    }
    return true;
}

POINT CentreOnScreen(HWND bar, const ToolbarPlacement& p)
{
    POINT c = {(p.rect.left + p.rect.right) / 2, (p.rect.top + p.rect.bottom) / 2};
    ClientToScreen(bar, &c);
    return c;
}

int Run()
{
    ProbeProfile profile;
    if (!profile.Start("1"))
        return Fail("Vextrum.exe did not start");
    MapToolbarFaces();
    // The first pen red and broad, to be seen on the screen's black.
    WritePrivateProfileStringA("Color", "Pen1", "255", profile.settings.c_str());
    WritePrivateProfileStringA("Size", "Pen1", "6", profile.settings.c_str());
    const std::string file = profile.data + "VextrumPro.dat";
    const ProbeSection trans = LayOutSection(file, 1);
    const ProbeSection white = LayOutSection(file, 2);
    const ToolbarPlacement* pen = trans.layout.Find(trans.items.data(), "Pen1");
    const ToolbarPlacement* whiteButton = trans.layout.Find(trans.items.data(), "WhiteBoard");
    if (pen == nullptr || whiteButton == nullptr || !pen->shown || !whiteButton->shown)
        return Fail("the tool-bar file has no Pen1 or WhiteBoard button on the transparent board");

    StartedVextrum run;
    if (!StartVextrum(run, gWork))
        return Fail("Vextrum.exe did not start again");
    HWND bar = WaitForShownWindow(run.pi.dwProcessId, kDialogClass);
    if (bar == NULL)
        return StopAndFail(run, "no tool bar shown");
    std::string why;
    if (!WaitUntil("the transparent board's buttons", [&] { return ButtonsMatch(bar, trans, &why); }))
        return StopAndFail(run, why.c_str());
    // At the top-right corner of the screen, above the board.
    RECT rect;
    GetWindowRect(bar, &rect);
    std::printf("tool bar at %ld,%ld-%ld,%ld\n", rect.left, rect.top, rect.right, rect.bottom);
    if (rect.top != 0 || rect.right != GetSystemMetrics(SM_CXSCREEN))
        return StopAndFail(run, "the tool bar is not at the top-right corner");
    // Raised above the board once the start has settled.
    if (!WaitUntil("the tool bar above the board",
                   [&] { return (GetWindowLongPtrA(bar, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }))
        return StopAndFail(run, "the tool bar is not above the board");

    const POINT penAt = CentreOnScreen(bar, *pen);
    const POINT whiteAt = CentreOnScreen(bar, *whiteButton);
    WriteNumbers("ready", {penAt.x, penAt.y, whiteAt.x, whiteAt.y});

    // The pen: the board comes up to be drawn on.
    if (!WaitForFile("pen-clicked"))
        return StopAndFail(run, "the pen click did not come");
    HWND board = NULL;
    if (!WaitUntil("the board", [&] {
            return (board = FindWindowOf(run.pi.dwProcessId, "VextrumAnnClass", NULL, NULL, true)) != NULL;
        }))
        return StopAndFail(run, "the pen did not bring up the board");
    RECT onBoard;
    GetWindowRect(board, &onBoard);
    const long y = (onBoard.top + onBoard.bottom) / 2, x0 = onBoard.left + 200, x1 = onBoard.left + 500;
    WriteNumbers("board", {x0, y, x1, y});
    if (!WaitForFile("drawn"))
        return StopAndFail(run, "the drawing did not come");

    // The whiteboard button: the tool bar shows the whiteboard's section.
    Touch("white");
    if (!WaitForFile("white-clicked"))
        return StopAndFail(run, "the whiteboard click did not come");
    if (!WaitUntil("the whiteboard's buttons", [&] { return ButtonsMatch(bar, white, &why); }))
        return StopAndFail(run, ("whiteboard section: " + why).c_str());
    Touch("done");
    WaitForFile("shot");
    StopVextrum(run);
    std::printf("tool bar: pen and whiteboard buttons ok\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "ToolbarProbe.exe", Run);
}
