// The pen settings dialogs in the running Vextrum.exe, started on a profile
// of its own on the whiteboard: the tool bar's "PenSet<n>" button opens the
// dialog that fits the kind of pen n, and a colour chosen there with OK
// changes the pen button's picture and the colour of the next stroke.
#include "InkStroke.h"
#include "OwnWindowDriver.h"
#include "PenDialogIds.h"
#include "ProbeSupport.h"
#include "TempFolder.h"
#include "ToolbarLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char kPenToolbarClass[] = "VextrumToolbarClass";

// Where the laid-out whiteboard section of the tool-bar file puts a button:
// its control id (-1 when it is not shown).
int PenToolbarControl(const std::string& file, const char* keyword)
{
    std::vector<ToolbarItem> items;
    ReadToolbarFileItems(file.c_str(), items);
    ToolbarSelection selection;
    selection.sectionKey = 2; // the whiteboard
    selection.group = 0;
    const ToolbarLayout layout = LayOutToolbarItems(items.data(), static_cast<int>(items.size()), selection,
                                                    ToolbarLayoutSettings(), GetToolbarFrameMetrics(), "");
    const ToolbarPlacement* p = layout.Find(items.data(), keyword);
    if (p == nullptr || !p->shown)
        return -1;
    return p->control == ToolbarCommandButton ? 7000 + p->slot : 7300 + p->slot;
}

// The pixels of a window as the screen shows them.
std::vector<COLORREF> ScreenPixels(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<COLORREF> pixels;
    HDC screen = GetDC(NULL);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(mem, bitmap);
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.push_back(GetPixel(mem, x, y));
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(NULL, screen);
    return pixels;
}

// How many of the pixels show the colour (within a few steps per channel).
int PixelsOfColour(const std::vector<COLORREF>& pixels, COLORREF colour)
{
    int count = 0;
    for (COLORREF p : pixels)
        if (abs(GetRValue(p) - GetRValue(colour)) < 40 && abs(GetGValue(p) - GetGValue(colour)) < 40 &&
            abs(GetBValue(p) - GetBValue(colour)) < 40)
            ++count;
    return count;
}

// A click on a tool-bar button, as the button's own mouse messages.
void ClickToolbarButton(HWND button)
{
    RECT r;
    GetClientRect(button, &r);
    const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
    PostMessageA(button, WM_MOUSEMOVE, 0, at);
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(button, WM_LBUTTONUP, 0, at);
}

HWND WaitForPenDialog(DWORD pid)
{
    return WaitForWindowOf(pid, DIALOG_WINDOW_CLASS, NULL, NULL, true);
}

bool WaitForClosed(HWND window)
{
    WaitUntil("the window to close", [&] { return !IsWindow(window); });
    return !IsWindow(window);
}

// A line dragged with the system's mouse, in screen pixels.
void DragMouse(POINT from, POINT to)
{
    SetCursorPos(from.x, from.y);
    Sleep(100);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    for (int i = 1; i <= 10; ++i)
    {
        Sleep(30);
        SetCursorPos(from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10);
        mouse_event(MOUSEEVENTF_MOVE, 0, 0, 0, 0);
    }
    Sleep(100);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    Sleep(200);
}

class PenSetDialogsProgramTest : public ::testing::Test
{
protected:
    void SetUp() override { gWork = std::string(root_.Path()); }
    void TearDown() override
    {
        if (run_.pi.hProcess != NULL)
            StopVextrum(run_);
    }

    TempFolder root_;
    StartedVextrum run_;
};

TEST_F(PenSetDialogsProgramTest, PenSetOpensTheDialogOfThePensKindAndItsColourReachesButtonAndStroke)
{
    ProbeProfile profile;
    ASSERT_TRUE(profile.Start("0"));
    const char* settings = profile.settings.c_str();
    // Pen 1 a red pen, pen 2 a two-colour pen, pen 3 a figure pen.
    const struct
    {
        const char* section;
        const char* key;
        const char* value;
    } keys[] = {{"Pen", "Pen1", "0"},  {"Color", "Pen1", "255"},      {"Size", "Pen1", "5"},
                {"Pen", "Pen2", "9"},  {"Color", "Pen2", "16711680"}, {"ColorBack", "Pen2", "0"},
                {"Pen", "Pen3", "14"}, {"Color", "Pen3", "255"}};
    for (const auto& k : keys)
        WritePrivateProfileStringA(k.section, k.key, k.value, settings);
    const std::string file = profile.data + "VextrumPro.dat";
    const int pen1 = PenToolbarControl(file, "Pen1");
    const int penSet[3] = {PenToolbarControl(file, "PenSet1"), PenToolbarControl(file, "PenSet2"),
                           PenToolbarControl(file, "PenSet3")};
    ASSERT_GE(pen1, 0);
    for (int id : penSet)
        ASSERT_GE(id, 0);

    HWND board = NULL;
    ASSERT_EQ(0, StartOnBoard(run_, board));
    const DWORD pid = run_.pi.dwProcessId;
    HWND bar = WaitForShownWindow(pid, kPenToolbarClass);
    ASSERT_NE(nullptr, bar);
    HWND pen1Button = GetDlgItem(bar, pen1);
    ASSERT_NE(nullptr, pen1Button);
    // The pen button shows the red pen once the tool bar has painted it.
    std::vector<COLORREF> before;
    WaitUntil("the red pen on the pen button",
              [&] { return PixelsOfColour(before = ScreenPixels(pen1Button), 0x0000FF) > 10; });
    EXPECT_GT(PixelsOfColour(before, 0x0000FF), 10);
    EXPECT_EQ(0, PixelsOfColour(before, 0xFF0000));

    // The two-colour and the figure pen: each slot's own dialog, cancelled.
    const struct
    {
        int button;
        const char* title;
        int ownControl;     // the dialog has it
        int foreignControl; // the dialog has it not
    } opened[] = {{penSet[1], "ペンの設定", IDC_PEN_BACK_FIRST, IDC_PEN_FREE},
                  {penSet[2], "図形ペンの設定", IDC_PEN_ROW0, IDC_PEN_FREE}};
    for (const auto& o : opened)
    {
        SCOPED_TRACE(o.button);
        ClickToolbarButton(GetDlgItem(bar, o.button));
        HWND dialog = WaitForPenDialog(pid);
        ASSERT_NE(nullptr, dialog);
        char title[64] = "";
        GetWindowTextA(dialog, title, sizeof title);
        EXPECT_STREQ(o.title, title);
        EXPECT_NE(nullptr, GetDlgItem(dialog, o.ownControl));
        EXPECT_EQ(nullptr, GetDlgItem(dialog, o.foreignControl));
        EXPECT_FALSE(IsWindowEnabled(board));
        PressButton(dialog, IDCANCEL);
        ASSERT_TRUE(WaitForClosed(dialog));
    }

    // Pen 1: the pen dialog with its red pen chosen; blue and OK.
    ClickToolbarButton(GetDlgItem(bar, penSet[0]));
    HWND dialog = WaitForPenDialog(pid);
    ASSERT_NE(nullptr, dialog);
    EXPECT_NE(nullptr, GetDlgItem(dialog, IDC_PEN_FREE));
    EXPECT_EQ(nullptr, GetDlgItem(dialog, IDC_PEN_BACK_FIRST));
    EXPECT_EQ(BST_CHECKED, SendMessageA(GetDlgItem(dialog, IDC_PEN_ROW1), BM_GETCHECK, 0, 0));
    SendMessageA(GetDlgItem(dialog, IDC_PEN_ROW5), BM_CLICK, 0, 0);
    PressButton(dialog, IDOK);
    ASSERT_TRUE(WaitForClosed(dialog));
    WaitUntil("the board enabled again", [&] { return IsWindowEnabled(board) != FALSE; });

    // The pen button shows the blue pen now.
    std::vector<COLORREF> after;
    WaitUntil("the blue pen on the pen button",
              [&] { return PixelsOfColour(after = ScreenPixels(pen1Button), 0xFF0000) > 10; });
    EXPECT_GT(PixelsOfColour(after, 0xFF0000), 10);
    EXPECT_EQ(0, PixelsOfColour(after, 0x0000FF));
    EXPECT_EQ(16711680, GetPrivateProfileIntA("Color", "Pen1", -1, settings));

    // The next stroke on the board is blue.
    RECT rect;
    GetWindowRect(board, &rect);
    DragMouse({rect.left + 200, rect.top + 300}, {rect.left + 500, rect.top + 360});
    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_NEXT_PAGE, 0), 0);
    CPageDataManager reader;
    ASSERT_TRUE(ReadPageOne(reader, profile, rect));
    StopVextrum(run_);
    run_ = StartedVextrum();
    const int strokes = reader.m_pInk->GetCount(1);
    ASSERT_GE(strokes, 1);
    const CInkStroke* stroke = reader.m_pInk->GetStroke(1, strokes - 1);
    ASSERT_NE(nullptr, stroke);
    EXPECT_EQ(0xFF0000u, stroke->m_crPenColor);
}

} // namespace
