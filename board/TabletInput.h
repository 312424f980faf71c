// Pen tablets reach the board through one of two optional back ends, both
// bound by name at start-up: the tablet driver's WinTab interface
// (wintab32.dll, a system library) and the real-time-stylus library
// Strelkin.dll of the suite. Missing either is no error: the board then
// works with mouse messages alone.
#pragma once

#include "../standins/common/WinTabTypes.h"

#include <windows.h>

// One tablet event as a back end hands it to the board's pump.
struct TabletPointerEvent
{
    HWND window;
    UINT message; // WM_MOUSEMOVE, WM_LBUTTONDOWN or WM_LBUTTONUP
    int previousX, previousY;
    int x, y;     // client pixels of the window
    int contact;  // WinTab: a move with the tip pressed; stylus: every event
    int buttons;  // bit 0 the tip touches
    int cursor;   // 2 is the eraser end
    int pressure; // 0..255
    int valid;    // 0: no event, but cursor, buttons and pressure count
};

// The WinTab mode (TABLET_MODE_..., set with SetTabletInputMode; both
// below).
int GetTabletInputMode();

// [Tablet] InputDeviceType: which back end the board opens.
enum
{
    TABLET_DEVICE_NONE = 0,
    TABLET_DEVICE_WINTAB = 1,
    TABLET_DEVICE_STYLUS = 2
};
void OpenTabletInput(HWND board);
void CloseTabletInput();

// ---- WinTab -----------------------------------------------------------------
typedef UINT(WINAPI* PFN_WTInfoA)(UINT category, UINT index, LPVOID output);
typedef HCTX_WT(WINAPI* PFN_WTOpenA)(HWND, LPVOID logContext, BOOL enable);
typedef BOOL(WINAPI* PFN_WTClose)(HCTX_WT);
typedef BOOL(WINAPI* PFN_WTPacket)(HCTX_WT, UINT serial, LPVOID packet);
typedef BOOL(WINAPI* PFN_WTEnable)(HCTX_WT, BOOL);
typedef BOOL(WINAPI* PFN_WTOverlap)(HCTX_WT, BOOL);
typedef int(WINAPI* PFN_WTPacketsGet)(HCTX_WT, int maxPackets, LPVOID packets);
typedef BOOL(WINAPI* PFN_WTGetA)(HCTX_WT, LPVOID logContext);
typedef BOOL(WINAPI* PFN_WTQueueSizeSet)(HCTX_WT, int size);

#define VX_WINTAB_ENTRIES(X)                                                                                           \
    X(WTInfoA) X(WTOpenA) X(WTClose) X(WTPacket) X(WTEnable) X(WTOverlap) X(WTPacketsGet) X(WTGetA) X(WTQueueSizeSet)
#define VX_DECLARE_WT_POINTER(name) extern PFN_##name lpfn##name;
VX_WINTAB_ENTRIES(VX_DECLARE_WT_POINTER)
#undef VX_DECLARE_WT_POINTER

// NULL while WinTab is not used.
extern HMODULE ghWinTab;
// One context per tablet device, opened by the board.
enum
{
    WINTAB_MAX_DEVICES = 16
};
extern HCTX_WT ghWinTabContexts[WINTAB_MAX_DEVICES];
extern int gnWinTabContextCount;
// The device whose pen went down, -1 for none.
extern int gnWinTabSelectedDevice;

// How WinTab drives the board, fixed at start-up: 1 packet mode (packets
// carry position, buttons and pressure), 2 identity mode (the board follows
// mouse messages and WinTab only tells the pen end and the buttons).
enum
{
    TABLET_MODE_PACKET = 1,
    TABLET_MODE_IDENTITY = 2
};
void SetTabletInputMode(int mode);
// Binds wintab32.dll when it is there and every one of its nine functions
// is; reports nothing either way.
void LoadWinTab();
// Closes the contexts and frees the library.
void UnloadWinTab();
// false when the real-time-stylus library is loaded already, missing, or
// lacks an entry point (then it is released again); reports nothing.
bool LoadRtsLibrary();
void WinTabCloseAll();
// Opens a context per tablet device on the window; false without WinTab.
bool OpenWinTab(HWND window);
bool ReopenWinTab(HWND board);
bool IsWinTabContextUsable(int device);
void WinTabEnableAll();
void WinTabDisableAll();
void WinTabActivate(WPARAM activate);
// The next WinTab packet as an event: the device index, or -1 when there is
// none.
int ReadWinTabPacket(TabletPointerEvent& event);
// Pressure 0..255 of a raw value for the device's cursor and buttons.
int ScaleTabletPressure(int device, int cursor, DWORD buttons, UINT raw);

// ---- The real-time-stylus library -------------------------------------------
typedef int(WINAPI* PFN_rts_open)(HWND, UINT notifyMessage);
typedef int(WINAPI* PFN_rts_close)(void);
typedef int(WINAPI* PFN_rts_get_packet)(int* packet);
typedef int(WINAPI* PFN_rts_tablet_name)(char* buffer, int size);
typedef int(WINAPI* PFN_rts_get_info)(void* info);

#define VX_RTS_ENTRIES(X) X(rts_open) X(rts_close) X(rts_get_packet) X(rts_tablet_name) X(rts_get_info)
#define VX_DECLARE_RTS_POINTER(name) extern PFN_##name lpfn##name;
VX_RTS_ENTRIES(VX_DECLARE_RTS_POINTER)
#undef VX_DECLARE_RTS_POINTER

enum
{
    RTS_UNAVAILABLE = 0,
    RTS_OPEN = 1,
    RTS_CLOSED = 2
};
extern HMODULE ghRtsLibrary;
extern int gnRtsState;

bool RtsOpen(HWND window);
void RtsClose();
void RtsUnload();
// The next stylus packet as an event: 1, or -1 when there is none.
int ReadRtsPacket(TabletPointerEvent& event, int x, int y);
// The stylus is in range: mouse messages do not count meanwhile.
bool IsRtsInRange();
// The side switch record of the stylus library (wParam 4 of its message).
void ReadRtsInfo();

// ---- Express keys and the pen service ----------------------------------------
// Blocked from a pointer-down on the board to its pointer-up.
void SetTabletButtonsEnabled(bool enabled);
bool AreTabletButtonsEnabled();
// Switches the system's pen gestures off on the window (or removes that);
// 0 when the property's atom cannot be made.
BOOL SetPenServiceProperty(HWND window, bool remove);
