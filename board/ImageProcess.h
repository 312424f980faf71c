// Screen-region capture: a rectangle of a window (the board, the desktop or
// the frozen-screen window) copied to the clipboard as CF_DIB, with the tool
// bar out of the way and, on request, the current page drawn into the
// picture. The board makes the one instance when it is created.
#pragma once

#include "VxFramework.h"

class CImageProcess : public CCmdTarget
{
public:
    ~CImageProcess() override = default;

    // The rectangle (client coordinates of source, corners in any order) to
    // the clipboard; append keeps what the clipboard holds, compose draws the
    // current page into the picture. 1 when the picture reached the
    // clipboard; 0 when the rectangle is under the minimum size or nothing
    // could be copied (the clipboard is then left as it was).
    int CaptureToClipboard(HWND source, RECT rect, BOOL append, BOOL compose);
    // The rectangle as the window shows it, nothing hidden or drawn in; the
    // clipboard is emptied first. 1 / 0 as above.
    int CopyWindowRectToClipboard(HWND window, RECT rect);
    // The rectangle with the slide-show board's ink of the current slide
    // drawn in. 1 / 0 as above.
    int CaptureSlideShowToClipboard(HWND window, RECT rect);
    // Empties the clipboard, opened with the board as its owner.
    void ClearClipboard();
};

// Made by the board's create handler, deleted by its destroy handler.
extern CImageProcess* gpImageProcess;

// Rectangles narrower or lower than this copy nothing.
enum
{
    kCaptureMinimumSize = 15
};

// The pauses that let hidden windows leave the screen before it is copied;
// tests count them in place of waiting.
typedef void(WINAPI* CaptureWaitFn)(DWORD);
extern CaptureWaitFn gpfnCaptureWait;
inline void CaptureWait(DWORD ms)
{
    if (gpfnCaptureWait != nullptr)
        gpfnCaptureWait(ms);
}
// The bitmap read and the block allocation of the DIB, replaceable so that
// tests can make them fail.
typedef int(WINAPI* CaptureGetDIBitsFn)(HDC, HBITMAP, UINT, UINT, LPVOID, LPBITMAPINFO, UINT);
extern CaptureGetDIBitsFn gpfnCaptureGetDIBits;
typedef HGLOBAL(WINAPI* CaptureAllocFn)(UINT, SIZE_T);
extern CaptureAllocFn gpfnCaptureAlloc;

// The packed DIB of a bitmap that is selected into no DC: header, colour
// table or masks, then every line. NULL when the block could not be made or
// fewer lines than height were read (the latter tells the user).
HGLOBAL MakeClipboardDib(HDC dc, HBITMAP bitmap, int height);

// The window that owns the clipboard while a capture writes it: the source
// when it is one of this program's windows, else the board.
HWND CaptureClipboardOwner(HWND source);

// The tool bar around a capture: hidden with its companions before, brought
// back to the top after; parked off screen (back 0) and brought back (1).
void HideToolbarForCapture();
void BringToolbarToTop();
void ParkToolbarOffScreen(int back);
