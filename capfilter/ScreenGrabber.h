// The desktop filter's frame grab: the screen rectangle copied into a kept
// DIB section, the cursor drawn in, scaled when asked, and handed out as
// bottom-up 32-bit rows whose fourth byte is 255 (readers of 32-bit frames
// take it as alpha). The contexts and bitmaps are made once and again
// only when a size changes: no GDI object is made per frame.
#pragma once

#include "ScreenCursor.h"
#include "ScreenReadTurns.h"

#include <windows.h>

#include <cstddef>

struct GrabRequest
{
    int originX = 0; // the rectangle's top-left corner on the screen
    int originY = 0;
    int captureWidth = 0;
    int captureHeight = 0;
    int outputWidth = 0; // after scaling
    int outputHeight = 0;
    int frameWidth = 0; // of the delivered frame: the output size, or one more when made even
    int frameHeight = 0;
    bool cursor = false;
    bool layered = false; // the copy includes layered windows
};

// Milliseconds spent in each step, summed over grabs (for the benchmark).
struct GrabTimings
{
    double screenCopy = 0;
    double cursor = 0;
    double conversion = 0;
    int grabs = 0;
};

class CScreenGrabber
{
public:
    CScreenGrabber() = default;
    ~CScreenGrabber();
    CScreenGrabber(const CScreenGrabber&) = delete;
    CScreenGrabber& operator=(const CScreenGrabber&) = delete;

    // Writes frameWidth x frameHeight pixels, bottom row first, into buffer;
    // false when the sizes are empty, the buffer is too small or the
    // contexts cannot be made (the buffer is then left as it was). When
    // target is a bottom-up 32-bit DIB section of the frame's size whose bits
    // are buffer, the screen is copied into it directly; otherwise into a
    // bitmap of the grabber's own and from there into buffer.
    bool Grab(const GrabRequest& request, BYTE* buffer, size_t size, GrabTimings* timings = nullptr,
              HBITMAP target = nullptr);
    // Frees the contexts and bitmaps; the next grab makes them again.
    void Release();

private:
    bool Prepare(const GrabRequest& request);
    bool MakeSurface(HDC& dc, HBITMAP& bitmap, HGDIOBJ& old, BYTE*& bits, int width, int height);
    // The grabber's own frame bitmap, made at the first grab that needs it.
    bool MakeFrameBitmap();
    void FreeSurface(HDC& dc, HBITMAP& bitmap, HGDIOBJ& old, BYTE*& bits);
    // Draws the cursor; answers the rectangle of target it may have touched.
    RECT DrawCursor(HDC target, int originX, int originY, int offsetX, int offsetY);

    HDC m_screen = nullptr;
    // The rectangle as copied; used only when the frame is scaled.
    HDC m_captureDc = nullptr;
    HBITMAP m_captureBitmap = nullptr;
    HGDIOBJ m_captureOld = nullptr;
    BYTE* m_captureBits = nullptr;
    // The frame as delivered: the context has the frame's bitmap selected
    // only while a grab draws into it.
    HDC m_frameDc = nullptr;
    HBITMAP m_frameBitmap = nullptr;
    BYTE* m_frameBits = nullptr;
    int m_captureWidth = 0, m_captureHeight = 0;
    int m_outputWidth = 0, m_outputHeight = 0;
    int m_frameWidth = 0, m_frameHeight = 0;
    bool m_scaled = false;
    // The last cursor drawn, looked up again only when the cursor changes.
    ScreenCursorCache m_cursor;
    // Screen reads take turns with the program's cursor changes (ScreenReadTurns.h).
    HANDLE m_turns = OpenScreenReadTurns();
};
