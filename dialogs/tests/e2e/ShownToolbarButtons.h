// The tool bar's shown buttons, for the probes that click them: command and
// latching buttons alike, ordered by their place on the tool bar (row by
// row, left to right).
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

inline constexpr char kProbeToolbarClass[] = "VextrumToolbarClass";

inline std::vector<HWND> ShownToolbarButtons(HWND toolbar)
{
    const int firstCommandButton = 7000, firstToolButton = 7300;
    std::vector<HWND> buttons;
    for (int base : {firstCommandButton, firstToolButton})
        for (int i = 0; toolbar != NULL && i < 16; ++i)
        {
            HWND b = GetDlgItem(toolbar, base + i);
            if (b != NULL && IsWindowVisible(b))
                buttons.push_back(b);
        }
    std::sort(buttons.begin(), buttons.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    return buttons;
}
