// Input through the display as the user's mouse and keyboard give it
// (SendInput): it goes to the window under the pointer or with the focus.
#pragma once

#include "WaitUntil.h"

#include <windows.h>

#include <vector>

// A left click in the middle of a window; the press waits until the pointer
// is there.
inline void ClickWindowCentre(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    const POINT target = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    SetCursorPos(target.x, target.y);
    POINT at = {-1, -1};
    WaitUntil("the pointer at the window", [&] { return GetCursorPos(&at) && at.x == target.x && at.y == target.y; });
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
}

// A key pressed and let go, with Ctrl held around it when asked.
inline void PressKey(WORD key, bool control = false)
{
    std::vector<INPUT> input;
    auto add = [&](WORD vk, DWORD flags) {
        INPUT one = {};
        one.type = INPUT_KEYBOARD;
        one.ki.wVk = vk;
        one.ki.dwFlags = flags;
        input.push_back(one);
    };
    if (control)
        add(VK_CONTROL, 0);
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    if (control)
        add(VK_CONTROL, KEYEVENTF_KEYUP);
    SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

// Characters typed one after the other.
inline void TypeText(const wchar_t* text)
{
    std::vector<INPUT> input;
    for (const wchar_t* c = text; *c != L'\0'; ++c)
        for (DWORD up : {DWORD(0), DWORD(KEYEVENTF_KEYUP)})
        {
            INPUT one = {};
            one.type = INPUT_KEYBOARD;
            one.ki.wScan = *c;
            one.ki.dwFlags = KEYEVENTF_UNICODE | up;
            input.push_back(one);
        }
    SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}
