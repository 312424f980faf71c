// What the designer tests share: the designer run modally on this thread
// while a second thread drives it by control id, as a user would, and the
// list boxes read back through their messages.
#pragma once

#include "OwnWindowDriver.h"
#include "WaitUntil.h"

#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Runs the dialog; drive gets its window once it shows. A dialog the drive
// left open is cancelled.
template <class Dialog> INT_PTR RunDesigner(Dialog& dialog, const std::function<void(HWND)>& drive)
{
    std::thread driver([&] {
        HWND shown = NULL;
        if (!WaitUntil("the designer dialog", [&] { return (shown = FindOwnWindow(DIALOG_WINDOW_CLASS)) != NULL; }))
            return;
        // The dialog shows before it initialises: wait until its thread
        // takes messages again.
        SendMessageA(shown, WM_NULL, 0, 0);
        drive(shown);
        if (IsWindow(shown))
            PostMessageA(shown, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    const INT_PTR result = dialog.DoModal();
    driver.join();
    return result;
}

// A click whose handler has run when it returns.
inline void Click(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

inline void SelectRow(HWND dialog, int listId, int row)
{
    SendDlgItemMessageA(dialog, listId, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

inline int SelectedRow(HWND dialog, int listId)
{
    return static_cast<int>(SendDlgItemMessageA(dialog, listId, LB_GETCURSEL, 0, 0));
}

inline void ChooseComboRow(HWND dialog, int comboId, int row)
{
    SendDlgItemMessageA(dialog, comboId, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, comboId)));
}

inline std::vector<std::string> ListTexts(HWND dialog, int listId)
{
    std::vector<std::string> texts;
    const int count = static_cast<int>(SendDlgItemMessageA(dialog, listId, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; i++)
    {
        char text[256] = "";
        SendDlgItemMessageA(dialog, listId, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    return texts;
}

// A window's client area as it shows now (what was painted into it so far),
// or as the window draws itself afresh into a picture of its own.
inline std::vector<DWORD> ClientPicture(HWND window, bool afresh)
{
    RECT r = {};
    GetClientRect(window, &r);
    std::vector<DWORD> pixels;
    if (r.right <= 0 || r.bottom <= 0)
        return pixels;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = r.right;
    info.bmiHeader.biHeight = -r.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = NULL;
    HDC shown = GetDC(window);
    HBITMAP bitmap = CreateDIBSection(shown, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    if (bitmap != NULL && bits != NULL)
    {
        HDC memory = CreateCompatibleDC(shown);
        HGDIOBJ old = SelectObject(memory, bitmap);
        if (afresh)
        {
            SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
            SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        }
        else
            BitBlt(memory, 0, 0, r.right, r.bottom, shown, 0, 0, SRCCOPY);
        GdiFlush();
        const DWORD* p = static_cast<const DWORD*>(bits);
        pixels.assign(p, p + r.right * r.bottom);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    if (bitmap != NULL)
        DeleteObject(bitmap);
    ReleaseDC(window, shown);
    return pixels;
}

// Whether the window shows what it would draw now: nothing of an older state
// is left on it.
inline bool ShowsItsState(HWND window)
{
    const std::vector<DWORD> shown = ClientPicture(window, false);
    return !shown.empty() && shown == ClientPicture(window, true);
}

// The bands of pixel rows of a list box that show the highlight colour across
// most of its width, as it shows now, each as top and bottom (exclusive):
// the selected row's rectangle, once, when the list shows its state.
inline std::vector<std::pair<int, int>> HighlightedBands(HWND list)
{
    RECT r = {};
    GetClientRect(list, &r);
    const std::vector<DWORD> shown = ClientPicture(list, false);
    const COLORREF colour = GetSysColor(COLOR_HIGHLIGHT);
    const DWORD highlight = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    std::vector<std::pair<int, int>> bands;
    bool inBand = false;
    for (int y = 0; y < r.bottom && !shown.empty(); y++)
    {
        int count = 0;
        for (int x = 0; x < r.right; x++)
            count += (shown[static_cast<size_t>(y * r.right + x)] & 0xFFFFFF) == highlight ? 1 : 0;
        const bool highlighted = count * 2 > r.right;
        if (highlighted && !inBand)
            bands.push_back({y, y + 1});
        else if (highlighted)
            bands.back().second = y + 1;
        inBand = highlighted;
    }
    return bands;
}

// The shown top-level windows of a process with this caption (the program's
// question box is captioned "確認").
inline std::vector<HWND> ShownWindowsTitled(DWORD pid, const char* caption)
{
    struct Query
    {
        DWORD pid;
        const char* caption;
        std::vector<HWND> found;
        static BOOL CALLBACK Visit(HWND hWnd, LPARAM lParam)
        {
            Query* q = reinterpret_cast<Query*>(lParam);
            DWORD pid = 0;
            GetWindowThreadProcessId(hWnd, &pid);
            char text[64] = "";
            GetWindowTextA(hWnd, text, sizeof text);
            if (pid == q->pid && IsWindowVisible(hWnd) && lstrcmpA(text, q->caption) == 0)
                q->found.push_back(hWnd);
            return TRUE;
        }
    };
    Query q = {pid, caption, {}};
    EnumWindows(Query::Visit, reinterpret_cast<LPARAM>(&q));
    return q.found;
}

// Whether window `upper` lies above window `lower` in the z-order.
inline bool LiesAbove(HWND upper, HWND lower)
{
    for (HWND w = GetWindow(lower, GW_HWNDPREV); w != NULL; w = GetWindow(w, GW_HWNDPREV))
        if (w == upper)
            return true;
    return false;
}

// Waits until the dialog's thread has taken every message posted to it
// before this call, wherever its loop runs then: a selection change of its
// list box (of two rows at least) posted now is taken after them.
inline bool WaitForEarlierPosts(HWND dialog, int listId)
{
    HWND list = GetDlgItem(dialog, listId);
    const int before = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
    PostMessageA(list, LB_SETCURSEL, before == 0 ? 1 : 0, 0);
    return WaitUntil("the messages posted before to be taken",
                     [&] { return !IsWindow(dialog) || SendMessageA(list, LB_GETCURSEL, 0, 0) != before; });
}

// Enter and Escape pressed on a list box of the dialog; true when the dialog
// is still open once its thread has taken the keys.
inline bool KeysLeaveDialogOpen(HWND dialog, int listId)
{
    HWND list = GetDlgItem(dialog, listId);
    const int before = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
    for (WPARAM key : {VK_ESCAPE, VK_RETURN})
        PostMessageA(list, WM_KEYDOWN, key, 1);
    WaitForEarlierPosts(dialog, listId);
    const bool open = IsWindow(dialog) != FALSE;
    if (open)
        SendMessageA(list, LB_SETCURSEL, before, 0);
    return open;
}

// Whether files with Japanese names can be made here: Wine maps names to the
// system's file names through the host locale, which may lack the characters.
inline bool CanWriteJapaneseFileNames(const char* folder)
{
    const std::string path = std::string(folder) + "\\\x95\x5c.tmp"; // 表
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    DeleteFileA(path.c_str());
    return true;
}

// Width and height of a .bmp file and its pixel at (x, y) from the top;
// false when it cannot be read.
inline bool ReadBmpFile(const char* path, int* width, int* height, int x, int y, COLORREF* pixel)
{
    HBITMAP bitmap =
        static_cast<HBITMAP>(LoadImageA(NULL, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (bitmap == NULL)
        return false;
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    *width = info.bmWidth;
    *height = info.bmHeight;
    HDC dc = CreateCompatibleDC(NULL);
    HGDIOBJ old = SelectObject(dc, bitmap);
    *pixel = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return true;
}
