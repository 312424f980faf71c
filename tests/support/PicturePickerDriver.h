// Drives a picture picker (the picture open dialog, the simple picture dialog
// or the picture-stamp browser) from a second thread or from outside, as a
// user would: waits until its folder is listed, then clicks thumbnails.
#pragma once

#include <windows.h>

#include <cstring>

#include "WaitUntil.h"

// Ids of the pickers' grid frame and message label.
inline constexpr int PICKER_GRID_FRAME = 1104;
inline constexpr int PICKER_GRID_MESSAGE = 1127;

// True once the picker's scan of a folder has ended with pictures: the grid's
// message label said that the scan started and is hidden again. Waits up to
// timeoutMs; false at once when the picker is gone.
inline bool WaitPickerListed(HWND dialog, DWORD timeoutMs)
{
    bool listed = false;
    WaitUntil(
        "the picker's folder to be listed",
        [&] {
            HWND label = ::GetDlgItem(dialog, PICKER_GRID_MESSAGE);
            char text[128] = "";
            if (label != NULL)
                ::GetWindowTextA(label, text, sizeof text);
            // "読み込みの準備をしています" in code page 932.
            static const char kScanStarted[] = "\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x82\xCC\x8F\x80\x94\xF5";
            listed = label != NULL && std::strncmp(text, kScanStarted, sizeof kScanStarted - 1) == 0 &&
                     !::IsWindowVisible(label);
            return listed || !::IsWindow(dialog);
        },
        timeoutMs);
    return listed;
}

// The centre of a thumbnail cell in the picker's client area, for a grid of
// columns x rows over its frame.
inline POINT PickerCellCentre(HWND dialog, int columns, int rows, int cell)
{
    RECT frame = {0, 0, 0, 0};
    ::GetWindowRect(::GetDlgItem(dialog, PICKER_GRID_FRAME), &frame);
    ::MapWindowPoints(NULL, dialog, reinterpret_cast<POINT*>(&frame), 2);
    const int width = (frame.right - frame.left) / columns, height = (frame.bottom - frame.top) / rows;
    return {frame.left + (cell % columns) * width + width / 2, frame.top + (cell / columns) * height + height / 2};
}

// A left click on a cell, posted in the order a mouse gives it.
inline void ClickPickerCell(HWND dialog, int columns, int rows, int cell)
{
    const POINT p = PickerCellCentre(dialog, columns, rows, cell);
    ::PostMessageA(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    ::PostMessageA(dialog, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}
