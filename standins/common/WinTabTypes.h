// The tablet driver interface (WinTab) as the board and the tablet stand-in
// speak it: the context record, the axis record, the information categories
// and the packet fields the board asks for. The toolchain ships no header for
// it; the layouts are those the interface publishes.
#pragma once

#include <windows.h>

DECLARE_HANDLE(HCTX_WT);
typedef DWORD WT_FIX32;

struct WT_AXIS
{
    LONG axMin;
    LONG axMax;
    UINT axUnits;
    WT_FIX32 axResolution;
};

struct WT_LOGCONTEXTA
{
    char lcName[40];
    UINT lcOptions;
    UINT lcStatus;
    UINT lcLocks;
    UINT lcMsgBase;
    UINT lcDevice;
    UINT lcPktRate;
    DWORD lcPktData;
    DWORD lcPktMode;
    DWORD lcMoveMask;
    DWORD lcBtnDnMask;
    DWORD lcBtnUpMask;
    LONG lcInOrgX, lcInOrgY, lcInOrgZ;
    LONG lcInExtX, lcInExtY, lcInExtZ;
    LONG lcOutOrgX, lcOutOrgY, lcOutOrgZ;
    LONG lcOutExtX, lcOutExtY, lcOutExtZ;
    WT_FIX32 lcSensX, lcSensY, lcSensZ;
    BOOL lcSysMode;
    int lcSysOrgX, lcSysOrgY, lcSysExtX, lcSysExtY;
    WT_FIX32 lcSysSensX, lcSysSensY;
};

enum
{
    // Information categories and indexes.
    WTI_DEFSYSCTX = 4,
    WTI_DEVICES = 100,
    WTI_CURSORS = 200,
    WTI_DDCTXS = 400,
    DVC_X = 12,
    DVC_Y = 13,
    DVC_NPRESSURE = 15,
    CSR_BUTTONMAP = 7,
    CSR_NPBUTTON = 9,
    CSR_NPBTNMARKS = 10,
    // Context options and packet fields.
    CXO_MESSAGES = 0x0004,
    PK_CURSOR = 0x0020,
    PK_BUTTONS = 0x0040,
    PK_X = 0x0080,
    PK_Y = 0x0100,
    PK_NORMAL_PRESSURE = 0x0400
};

// One packet with the fields the board asks for, in their order.
struct WT_PACKET
{
    DWORD cursor;
    DWORD buttons;
    LONG x;
    LONG y;
    UINT normalPressure;
};
