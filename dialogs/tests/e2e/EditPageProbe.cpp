// Drives Vextrum.exe for edit_page.sh: starts it on the whiteboard with a tool
// bar of "EditPage", "NextPage" and "PreviousPage", tells the script where the
// board and the buttons are, and while the script draws three pages, opens
// the page edit dialog, drags a page and turns pages with the real mouse,
// finds the dialogs' buttons and cells for it and reads from the screen which
// page the board shows; at the end reads the page files.
//   EditPageProbe.exe <work folder>
// Files in the work folder: "ready" (board left and top), "buttons" (centres
// of the three buttons), "line1" .. "line3" and "lined1" .. "lined3" (a
// line drawn and seen), "turn1", "turn2" and "turned1", "turned2" (the next
// page asked for and seen), "drawn", "clicked", "question" (OK of the question),
// "answered", "cells" (drag from, drag to, OK of the dialog), "dragged",
// "confirm" (OK of the confirmation), "confirmed", "closed" (the tool bar's
// caption), "prev1" .. "prev3" (the last one a turn forth), "seen1" ..
// "seen3", "shot", "result.txt".
#include "InkStroke.h"
#include "ProbeSupport.h"
#include "ScreenPixels.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char kToolbarClass[] = "VextrumToolbarClass";
// Tool buttons have ids from here on.
const int kFirstToolButton = 7000;
// Each page carries a short line at one of these x (board pixels), at y 250.
const int kMarkX[3] = {300, 500, 700};
const int kMarkY = 250;

// Which of the three marks the board shows on the screen (1..3), 0 for none.
// The marks are drawn with the black pen; only dark pixels count, as the
// whiteboard's ruled paper crosses every mark's place with light grey lines
// (compared with one background pixel, a blank page counted as mark 1).
int ShownMark(const RECT& board)
{
    HDC screen = GetDC(NULL);
    const auto dark = [](COLORREF c) { return GetRValue(c) < 0x60 && GetGValue(c) < 0x60 && GetBValue(c) < 0x60; };
    int best = 0, bestCount = 0;
    for (int k = 0; k < 3; ++k)
    {
        int n = 0;
        for (int y = kMarkY - 6; y <= kMarkY + 6; ++y)
            for (int x = kMarkX[k] + 10; x < kMarkX[k] + 90; x += 2)
                n += dark(GetPixel(screen, board.left + x, board.top + y)) ? 1 : 0;
        if (n > bestCount)
        {
            bestCount = n;
            best = k + 1;
        }
    }
    ReleaseDC(NULL, screen);
    return bestCount >= 10 ? best : 0;
}

int Run()
{
    ProbeProfile profile;
    StartedVextrum run;
    HWND board;
    if (int failed = StartOnNewProfile(profile, run, board,
                                       "EditPage            ,N,34,ページ編集,,T\r\n"
                                       "NextPage            ,N,34,ページ送り,,T\r\n"
                                       "PreviousPage        ,N,34,ページ戻し,,T\r\n"))
        return failed;
    const DWORD pid = run.pi.dwProcessId;
    HWND toolbar = WaitForShownWindow(pid, kToolbarClass);
    // The buttons show once the tool bar has laid itself out.
    std::vector<HWND> buttons;
    WaitUntil("the tool bar's three buttons", [&] {
        // The shown tool buttons in the order of their ids (the file's order).
        buttons.clear();
        for (int id = kFirstToolButton; toolbar != NULL && id < kFirstToolButton + 1000 && buttons.size() < 3; ++id)
        {
            HWND b = GetDlgItem(toolbar, id);
            if (b != NULL && IsWindowVisible(b))
                buttons.push_back(b);
        }
        return buttons.size() >= 3;
    });
    if (buttons.size() != 3)
    {
        for (HWND c = toolbar != NULL ? GetWindow(toolbar, GW_CHILD) : NULL; c != NULL; c = GetWindow(c, GW_HWNDNEXT))
            if (IsWindowVisible(c))
                std::printf("tool bar child %d shown\n", GetDlgCtrlID(c));
        if (HWND box = FindWindowOf(pid, "#32770", NULL, NULL, true))
        {
            char text[256] = "";
            GetWindowTextA(box, text, sizeof(text));
            std::printf("a dialog shows: %s\n", text);
        }
        return StopAndFail(run, "the tool bar does not show the three buttons");
    }
    const RECT rect = ReportBoard(board);
    WriteCentres("buttons", buttons);
    // Each line seen on the board before the script turns the page, and the
    // new (blank) page seen before it draws the next line.
    for (int k = 1; k <= 3; ++k)
    {
        const std::string n = std::to_string(k);
        if (!WaitForFile("line" + n))
            return StopAndFail(run, "a line was not drawn");
        if (!WaitUntil("the line drawn on the page", [&] { return ShownMark(rect) == k; }))
            std::printf("the board shows mark %d after line %d\n", ShownMark(rect), k);
        Touch(("lined" + n).c_str());
        if (k == 3)
            break;
        if (!WaitForFile("turn" + n))
            return StopAndFail(run, "the page was not turned");
        if (!WaitUntil("the next page", [&] { return ShownMark(rect) == 0; }))
            std::printf("the board shows mark %d after turn %d\n", ShownMark(rect), k);
        Touch(("turned" + n).c_str());
    }
    if (!WaitForFile("drawn"))
        return StopAndFail(run, "the pages were not drawn");
    const int markBeforeEdit = ShownMark(rect);
    std::printf("page shown after drawing: mark %d\n", markBeforeEdit);

    // The main dialog's question before the edit.
    if (!WaitForFile("clicked"))
        return StopAndFail(run, "the edit button was not clicked");
    HWND question = WaitForDialog(pid, "ページ編集");
    if (question == NULL)
        return StopAndFail(run, "no question before the page edit");
    WriteCentres("question", {GetDlgItem(question, IDOK)});
    if (!WaitForFile("answered"))
        return StopAndFail(run, "the question was not answered");

    HWND edit = WaitForDialog(pid, "ページ編集 と ページジャンプ");
    if (edit == NULL)
        return StopAndFail(run, "no page edit dialog");
    // Ready once the selected cell shows navy in the data strip. The dialog
    // can be found before it has fitted itself to the screen, which moves
    // and widens the strip: its place is read again at each look, and taken
    // once two looks agree (a drag at the place read first went to the
    // dialog's old half and was lost, at a load of 60).
    HWND strip = GetDlgItem(edit, 1113);
    RECT s = {0, 0, 0, 0};
    bool ready = false;
    bool first = true;
    WaitUntil("the page edit dialog's pages", [&] {
        // Looks 200 ms apart: the strip stands still between two of them.
        if (!first)
            Sleep(200);
        first = false;
        RECT now;
        GetWindowRect(strip, &now);
        ready = EqualRect(&now, &s) && CountScreenColour(now, RGB(0, 0, 0x80)) > 100;
        s = now;
        return ready;
    });
    if (!ready)
        return StopAndFail(run, "the page edit dialog showed no pages");
    // The middle display size of a new profile: 5 x 2 cells. Page 1 goes
    // behind page 3: from the left of cell 0 to the right half of cell 2.
    const long cw = (s.right - s.left) / 5, ch = (s.bottom - s.top) / 2;
    RECT ok;
    GetWindowRect(GetDlgItem(edit, IDOK), &ok);
    WriteNumbers("cells", {s.left + cw / 4, s.top + ch / 2, s.left + 2 * cw + cw * 3 / 4, s.top + ch / 2,
                           (ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2});
    if (!WaitForFile("dragged"))
        return StopAndFail(run, "the page was not dragged");
    HWND confirm = WaitForDialog(pid, "確認");
    if (confirm == NULL)
        return StopAndFail(run, "no confirmation of the edit");
    WriteCentres("confirm", {GetDlgItem(confirm, IDOK)});
    if (!WaitForFile("confirmed"))
        return StopAndFail(run, "the edit was not confirmed");
    WaitUntil("the edit to close", [&] { return !IsWindow(edit); });
    if (IsWindow(edit))
        return StopAndFail(run, "the page edit dialog stayed open");
    // The tool bar takes clicks again once the modal state is over.
    WaitUntil("the tool bar enabled again", [&] { return IsWindowEnabled(toolbar) && IsWindowEnabled(buttons[2]); });
    // The moved page is current; turning back shows the others in turn.
    // Each reading waits for a mark other than the last one
    // seen: a turn always shows another page, and the board repaints a
    // moment after it.
    // A turn may pass through a repaint of an earlier picture: the mark
    // counts once the screen has shown it for half a second.
    auto nextMark = [&](int last) {
        int mark = ShownMark(rect), same = 0;
        WaitUntil("another page's mark on the screen", [&] {
            // Looks 100 ms apart, so that five same ones span half a second.
            Sleep(100);
            const int now = ShownMark(rect);
            same = now == mark ? same + 1 : 0;
            mark = now;
            return mark != 0 && mark != last && same >= 5;
        });
        return mark;
    };
    std::vector<int> shown;
    shown.push_back(nextMark(markBeforeEdit));
    // The tool bar's caption, which the script clicks first: the first click
    // after the dialog only brings the tool bar forward.
    RECT bar;
    GetWindowRect(toolbar, &bar);
    WriteNumbers("closed", {(bar.left + bar.right) / 2, bar.top + GetSystemMetrics(SM_CYSMCAPTION) / 2 + 2});
    for (const char* step : {"1", "2", "3"})
    {
        if (!WaitForFile(std::string("prev") + step))
            return StopAndFail(run, "the page was not turned");
        shown.push_back(nextMark(shown.back()));
        Touch((std::string("seen") + step).c_str());
    }
    WaitForFile("shot");
    StopVextrum(run);

    // The page files in their new order.
    gnBoardWidth = rect.right - rect.left;
    gnBoardHeight = rect.bottom - rect.top;
    gstrWorkFolder = (profile.data + "temp\\").c_str();
    FILE* out = fopen(WorkFile("result.txt").c_str(), "wb");
    fprintf(out, "shown %d %d %d %d\n", shown[0], shown[1], shown[2], shown[3]);
    for (int p = 1; p <= 3; ++p)
    {
        CPageDataManager reader;
        int mark = 0;
        if (reader.LoadSelectionPage(p, "", nullptr, 0, 0, 0))
        {
            const CInkStroke* stroke = reader.m_pInk->GetStroke(p, 0);
            const int x = stroke != nullptr && stroke->GetPointCount() > 0
                              ? stroke->ScaleCoordInt(stroke->GetPoints()[0].x, 0)
                              : -1;
            for (int k = 0; k < 3; ++k)
                if (x >= kMarkX[k] - 5 && x <= kMarkX[k] + 105)
                    mark = k + 1;
        }
        fprintf(out, "page %d mark %d\n", p, mark);
    }
    fclose(out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "EditPageProbe.exe", Run);
}
