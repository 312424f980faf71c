// What the recorder sees of the capture filter library: the class ids of the
// two filters, their control interfaces and the desktop filter's parameter
// block. Plain Win32 and COM only, so the recorder includes it as it stands.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <cstdint>

// {D3382118-E640-4A9D-BAF2-F32923F46404}
static const CLSID CLSID_FilterDesktop = {0xd3382118, 0xe640, 0x4a9d, {0xba, 0xf2, 0xf3, 0x29, 0x23, 0xf4, 0x64, 0x04}};
// {13A8950B-26FC-4D9D-881A-31EEC8C5C993}
static const CLSID CLSID_CoreAudioFilter = {
    0x13a8950b, 0x26fc, 0x4d9d, {0x88, 0x1a, 0x31, 0xee, 0xc8, 0xc5, 0xc9, 0x93}};
// {40B64278-A0C4-4FE8-8AFD-1BB6562CA948}
static const IID IID_IFilterDesktop = {0x40b64278, 0xa0c4, 0x4fe8, {0x8a, 0xfd, 0x1b, 0xb6, 0x56, 0x2c, 0xa9, 0x48}};
// {990843F1-4839-42AD-9CFB-A2F08A720855}
static const IID IID_IFilterAudio = {0x990843f1, 0x4839, 0x42ad, {0x9c, 0xfb, 0xa2, 0xf0, 0x8a, 0x72, 0x08, 0x55}};

// The graph event the desktop filter sends once per new whole second of
// recorded time; parameter 1: the seconds, parameter 2: 0.
const long EC_DESKTOP_SECONDS = 0x8000 + 1; // EC_USER + 1

// Slots in this order after IUnknown's; every method answers E_POINTER for a
// missing pointer.
struct IFilterDesktop : public IUnknown
{
    // block: a DesktopCaptureParams (64 bytes, copied); rectangle: the
    // recorded area in screen coordinates. Call before connecting the pin.
    virtual HRESULT STDMETHODCALLTYPE SetParams(const DWORD* block, const RECT* rectangle) = 0;
    // level 0 off, 1 errors, 2 warnings too, 3 all; an empty path logs
    // nothing; a path of MAX_PATH characters or more is refused (E_INVALIDARG).
    virtual HRESULT STDMETHODCALLTYPE SetLog(int level, const wchar_t* path) = 0;
    // New top-left corner of the recorded area, from the next frame on.
    virtual HRESULT STDMETHODCALLTYPE SetOrigin(const POINT* point) = 0;
};

struct IFilterAudio : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE SetLog(int level, const wchar_t* path) = 0;
};

// The desktop filter's parameters: 16 little-endian 32-bit values, the same
// bytes in the 32-bit and the 64-bit build.
#pragma pack(push, 1)
struct DesktopCaptureParams
{
    int32_t fixedLeft;       // 0: the recorder's fixed area (not used by the filter)
    int32_t fixedTop;        // 1
    int32_t fixedWidth;      // 2
    int32_t fixedHeight;     // 3
    int32_t framesPerSecond; // 4: 1 to 60
    int32_t recordCursor;    // 5: 1 draws the mouse cursor into the frames
    int32_t areaMode;        // 6: 0 fixed, 1 selected, 2 window (followed), 3 and above a monitor
    int32_t threadPriority;  // 7: the streaming thread's priority, a platform priority value
    int32_t sizeStep;        // 8: 0 to 7, output = area * (100 - 10 * step) / 100
    int32_t window;          // 9: the followed window's handle, as a 32-bit value
    int32_t virtualLeft;     // 10: the virtual screen, where a followed window must lie
    int32_t virtualTop;      // 11
    int32_t virtualRight;    // 12
    int32_t virtualBottom;   // 13
    int32_t osMajorVersion;  // 14: above 4 the copy includes layered windows
    int32_t evenSize;        // 15: 1 rounds the output size up to even numbers
};
#pragma pack(pop)
static_assert(sizeof(DesktopCaptureParams) == 64, "DesktopCaptureParams is 16 32-bit values");

enum DesktopAreaMode
{
    AreaFixed = 0,
    AreaSelected = 1,
    AreaWindow = 2,
    AreaMonitor = 3
};

// Window handles are 32-bit values in both bitnesses: stored truncated and
// widened back by sign extension, as the platform does between 32 and 64 bits.
inline int32_t WindowToParam(HWND window)
{
    return static_cast<int32_t>(reinterpret_cast<LONG_PTR>(window));
}
inline HWND ParamToWindow(int32_t value)
{
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(value));
}
