// Pen tablets reach the board through one of two optional back ends, both
// bound by name at start-up: the tablet driver's WinTab interface
// (wintab32.dll, a system library) and the real-time-stylus library
// Strelkin.dll of the suite. Missing either is no error: the board then
// works with mouse messages alone.
#pragma once

#include "StartupPieces.h"

#include <windows.h>

// The WinTab mode (TABLET_MODE_..., set with SetTabletInputMode; both in
// StartupPieces.h).
int GetTabletInputMode();

// ---- WinTab -----------------------------------------------------------------
DECLARE_HANDLE(HCTX_WT);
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

// LoadWinTab and UnloadWinTab are declared in StartupPieces.h.
void WinTabCloseAll();

// ---- The real-time-stylus library -------------------------------------------
typedef int(WINAPI* PFN_rts_open)(HWND, int flags, UINT notifyMessage);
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

// LoadRtsLibrary is declared in StartupPieces.h.
void RtsClose();
void RtsUnload();
