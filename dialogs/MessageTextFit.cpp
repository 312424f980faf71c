#include "MessageTextFit.h"

#include <algorithm>
#include <string>

namespace {

RECT ChildRect(HWND dialog, HWND child)
{
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(NULL, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

} // namespace

void FitDialogToMessage(HWND dialog, int textId)
{
    HWND label = ::GetDlgItem(dialog, textId);
    if (label == NULL)
        return;
    const int length = ::GetWindowTextLengthW(label);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::GetWindowTextW(label, &text[0], length + 1);
    const RECT box = ChildRect(dialog, label);
    // Laid out as the static draws it.
    const LONG style = ::GetWindowLongW(label, GWL_STYLE);
    RECT need = {0, 0, box.right - box.left, 0};
    HDC dc = ::GetDC(label);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0)));
    ::DrawTextW(dc, text.c_str(), -1, &need,
                DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | ((style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0));
    ::SelectObject(dc, old);
    ::ReleaseDC(label, dc);
    int grow = need.bottom - (box.bottom - box.top);
    if (grow <= 0)
        return;
    RECT frame;
    ::GetWindowRect(dialog, &frame);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    grow = std::min(grow, std::max(0, static_cast<int>((work.bottom - work.top) - (frame.bottom - frame.top))));
    if (grow <= 0)
        return;
    ::SetWindowPos(label, NULL, 0, 0, box.right - box.left, box.bottom - box.top + grow,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != NULL; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        const RECT at = ChildRect(dialog, child);
        if (child != label && at.top >= box.bottom)
            ::SetWindowPos(child, NULL, at.left, at.top + grow, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const int height = frame.bottom - frame.top + grow;
    const int top = std::max(static_cast<int>(work.top),
                             std::min(static_cast<int>(frame.top - grow / 2), static_cast<int>(work.bottom - height)));
    ::SetWindowPos(dialog, NULL, frame.left, top, frame.right - frame.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
}
