#include "TabletInput.h"

#include "LibraryBinding.h"
#include "SectionLoaders.h"
#include "VxFramework.h"

namespace {

int gnTabletInputMode = TABLET_MODE_IDENTITY;

} // namespace

void SetTabletInputMode(int mode)
{
    gnTabletInputMode = mode;
}

int GetTabletInputMode()
{
    return gnTabletInputMode;
}

#define VX_DEFINE_WT_POINTER(name) PFN_##name lpfn##name = NULL;
VX_WINTAB_ENTRIES(VX_DEFINE_WT_POINTER)
#undef VX_DEFINE_WT_POINTER

HMODULE ghWinTab = NULL;
HCTX_WT ghWinTabContexts[WINTAB_MAX_DEVICES] = {};
int gnWinTabContextCount = 0;
int gnWinTabSelectedDevice = -1;

#define VX_CLEAR_WT_POINTER(name) lpfn##name = NULL;
#define VX_BIND_WT_POINTER(name) &&BindProc(ghWinTab, #name, lpfn##name)

void LoadWinTab()
{
    UnloadWinTab();
    VX_WINTAB_ENTRIES(VX_CLEAR_WT_POINTER)
    gnWinTabSelectedDevice = -1;
    // The tablet driver installs it into the system folder.
    ghWinTab = LoadSystemLibrary("wintab32.dll");
    if (ghWinTab == NULL)
        return;
    if (!(true VX_WINTAB_ENTRIES(VX_BIND_WT_POINTER)))
    {
        ::FreeLibrary(ghWinTab);
        ghWinTab = NULL;
        VX_WINTAB_ENTRIES(VX_CLEAR_WT_POINTER)
    }
}

void WinTabCloseAll()
{
    for (int i = 0; i < WINTAB_MAX_DEVICES; ++i)
    {
        if (ghWinTab != NULL && lpfnWTClose != NULL && ghWinTabContexts[i] != NULL)
            lpfnWTClose(ghWinTabContexts[i]);
        ghWinTabContexts[i] = NULL;
    }
    gnWinTabContextCount = 0;
}

void UnloadWinTab()
{
    if (ghWinTab == NULL)
        return;
    WinTabCloseAll();
    ::FreeLibrary(ghWinTab);
    ghWinTab = NULL;
    VX_WINTAB_ENTRIES(VX_CLEAR_WT_POINTER)
}

#undef VX_BIND_WT_POINTER
#undef VX_CLEAR_WT_POINTER

#define VX_DEFINE_RTS_POINTER(name) PFN_##name lpfn##name = NULL;
VX_RTS_ENTRIES(VX_DEFINE_RTS_POINTER)
#undef VX_DEFINE_RTS_POINTER

HMODULE ghRtsLibrary = NULL;
int gnRtsState = RTS_UNAVAILABLE;

#define VX_CLEAR_RTS_POINTER(name) lpfn##name = NULL;
#define VX_BIND_RTS_POINTER(name)                                                                                      \
    if (!BindProc(ghRtsLibrary, #name, lpfn##name))                                                                    \
        gnRtsState = RTS_UNAVAILABLE;

bool LoadRtsLibrary()
{
    if (ghRtsLibrary != NULL)
        return false;
    gnRtsState = RTS_CLOSED;
    ghRtsLibrary = LoadProgramLibrary("Strelkin.dll");
    if (ghRtsLibrary == NULL)
    {
        gnRtsState = RTS_UNAVAILABLE;
        return false;
    }
    VX_RTS_ENTRIES(VX_BIND_RTS_POINTER)
    if (gnRtsState == RTS_UNAVAILABLE)
    {
        RtsUnload();
        return false;
    }
    return true;
}

void RtsClose()
{
    if (ghRtsLibrary == NULL || gnRtsState != RTS_OPEN)
        return;
    gnRtsState = RTS_CLOSED;
    if (lpfnrts_close != NULL)
        lpfnrts_close();
}

void RtsUnload()
{
    RtsClose();
    if (ghRtsLibrary != NULL)
        ::FreeLibrary(ghRtsLibrary);
    ghRtsLibrary = NULL;
    gnRtsState = RTS_UNAVAILABLE;
    VX_RTS_ENTRIES(VX_CLEAR_RTS_POINTER)
}

#undef VX_BIND_RTS_POINTER
#undef VX_CLEAR_RTS_POINTER

// ---- Opening by setting -----------------------------------------------------

void OpenTabletInput(HWND board)
{
    switch (gnInputDeviceType)
    {
    case TABLET_DEVICE_WINTAB:
        OpenWinTab(board);
        break;
    case TABLET_DEVICE_STYLUS:
        RtsOpen(board);
        break;
    default:
        break;
    }
}

void CloseTabletInput()
{
    RtsClose();
    WinTabCloseAll();
}

// ---- WinTab contexts and packets ----------------------------------------------

namespace {

int gbWinTabPenDown = 0;
POINT gWinTabLastPoint = {0, 0};
DWORD gnWinTabLastButtons = 0;
int gnWinTabLastCursor = 0;

// The pressure scale of the cursor last seen.
struct PressureScale
{
    bool read = false;
    int cursor = -1;
    int button = 0xFF;
    UINT pressMark = 0;
    LONG base = 0;
    LONG span = 0;
    LONG pressSpan = 0;
};
PressureScale gPressure;

bool OpenWinTabContexts(HWND window)
{
    gnWinTabContextCount = 0;
    for (int i = 0; i < WINTAB_MAX_DEVICES; ++i)
    {
        WT_LOGCONTEXTA context = {};
        if (lpfnWTInfoA(i == 0 ? WTI_DEFSYSCTX : WTI_DDCTXS + i, 0, &context) == 0)
            break;
        WT_AXIS ax = {}, ay = {};
        lpfnWTInfoA(WTI_DEVICES + i, DVC_X, &ax);
        lpfnWTInfoA(WTI_DEVICES + i, DVC_Y, &ay);
        if (ax.axMax == 0 || ay.axMax == 0)
            break;
        const DWORD fields = PK_CURSOR | PK_BUTTONS | PK_X | PK_Y | PK_NORMAL_PRESSURE;
        context.lcOptions |= CXO_MESSAGES;
        context.lcPktData = fields;
        context.lcMoveMask = GetTabletInputMode() == TABLET_MODE_PACKET ? fields : (PK_CURSOR | PK_BUTTONS);
        context.lcPktMode = 0;
        context.lcBtnUpMask = context.lcBtnDnMask;
        if (GetTabletInputMode() == TABLET_MODE_PACKET)
        {
            // Packets in screen pixels, y growing downward.
            context.lcOutOrgX = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
            context.lcOutOrgY = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
            context.lcOutExtX = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
            context.lcOutExtY = -::GetSystemMetrics(SM_CYVIRTUALSCREEN);
        }
        HCTX_WT handle = lpfnWTOpenA(window, &context, TRUE);
        if (handle == NULL)
            break;
        ghWinTabContexts[i] = handle;
        ++gnWinTabContextCount;
    }
    return true;
}

void ReadPressureRange(int device, int cursor)
{
    PressureScale scale;
    scale.read = true;
    scale.cursor = cursor;
    BYTE button = 0xFF;
    lpfnWTInfoA(WTI_CURSORS + cursor, CSR_NPBUTTON, &button);
    BYTE map[32] = {};
    const UINT mapped = lpfnWTInfoA(WTI_CURSORS + cursor, CSR_BUTTONMAP, map);
    scale.button = button < mapped && button < sizeof map ? map[button] : button;
    WT_LOGCONTEXTA context = {};
    lpfnWTGetA(ghWinTabContexts[device], &context);
    WT_AXIS axis = {};
    lpfnWTInfoA(WTI_DEVICES + context.lcDevice, DVC_NPRESSURE, &axis);
    scale.base = axis.axMin;
    scale.span = axis.axMax - axis.axMin;
    UINT marks[2] = {0, 0};
    lpfnWTInfoA(WTI_CURSORS + cursor, CSR_NPBTNMARKS, marks);
    scale.pressMark = marks[1];
    scale.pressSpan = axis.axMax - static_cast<LONG>(marks[1]);
    gPressure = scale;
}

} // namespace

bool IsWinTabContextUsable(int device)
{
    return ghWinTab != NULL && device >= 0 && device < WINTAB_MAX_DEVICES && ghWinTabContexts[device] != NULL;
}

bool OpenWinTab(HWND window)
{
    if (ghWinTab == NULL || lpfnWTInfoA(0, 0, NULL) == 0)
        return false;
    if (!OpenWinTabContexts(window))
        return false;
    ::Sleep(10);
    for (int i = 0; i < WINTAB_MAX_DEVICES; ++i)
        if (IsWinTabContextUsable(i))
            lpfnWTQueueSizeSet(ghWinTabContexts[i], 32);
    return true;
}

bool ReopenWinTab(HWND board)
{
    WinTabCloseAll();
    return OpenWinTab(board);
}

void WinTabEnableAll()
{
    for (int i = 0; i < WINTAB_MAX_DEVICES; ++i)
        if (IsWinTabContextUsable(i))
            lpfnWTEnable(ghWinTabContexts[i], TRUE);
}

void WinTabDisableAll()
{
    for (int i = 0; i < WINTAB_MAX_DEVICES; ++i)
        if (IsWinTabContextUsable(i))
            lpfnWTEnable(ghWinTabContexts[i], FALSE);
}

void WinTabActivate(WPARAM activate)
{
    for (int i = 0; i < WINTAB_MAX_DEVICES; ++i)
        if (IsWinTabContextUsable(i))
        {
            lpfnWTEnable(ghWinTabContexts[i], LOWORD(activate));
            if (LOWORD(activate) != 0)
                lpfnWTOverlap(ghWinTabContexts[i], TRUE);
        }
}

int ScaleTabletPressure(int device, int cursor, DWORD buttons, UINT raw)
{
    if (!gPressure.read || gPressure.cursor != cursor)
        ReadPressureRange(device, cursor);
    int pressure;
    if ((buttons >> (gPressure.button & 31)) & 1)
        pressure = gPressure.pressSpan != 0 ? ::MulDiv(static_cast<int>(raw) - static_cast<int>(gPressure.pressMark),
                                                       255, gPressure.pressSpan)
                                            : 255;
    else
        pressure = gPressure.span != 0 ? ::MulDiv(static_cast<int>(raw) - gPressure.base, 255, gPressure.span) : 255;
    // A raw value under the press mark, or a device without a pressure axis,
    // must not make a negative pressure (and a negative pen width).
    return pressure < 0 ? 0 : (pressure > 255 ? 255 : pressure);
}

int ReadWinTabPacket(TabletPointerEvent& event)
{
    if (ghWinTab == NULL)
        return -1;
    event.contact = 0;
    event.valid = 0;
    const bool packetMode = GetTabletInputMode() == TABLET_MODE_PACKET;
    if (packetMode && !IsWinTabContextUsable(0))
        return -1;

    WT_PACKET packet = {};
    int device = -1;
    for (int i = 0; i < WINTAB_MAX_DEVICES; ++i)
    {
        if (!IsWinTabContextUsable(i))
            continue;
        const bool wanted = gnWinTabSelectedDevice < 0 ? device < 0 : i == gnWinTabSelectedDevice;
        if (wanted)
        {
            // One packet at most, into a buffer of one.
            if (lpfnWTPacketsGet(ghWinTabContexts[i], 1, &packet) > 0)
                device = i;
        }
        else
        {
            // The other devices' queues must not fill up behind the one in use.
            WT_PACKET dropped;
            lpfnWTPacketsGet(ghWinTabContexts[i], 1, &dropped);
        }
    }
    if (device < 0)
        return -1;

    POINT pt = {packet.x, packet.y};
    if (packetMode)
    {
        ::ScreenToClient(event.window, &pt);
        if (pt.x == gWinTabLastPoint.x && pt.y == gWinTabLastPoint.y && packet.buttons == gnWinTabLastButtons)
            return device;
    }
    event.cursor = static_cast<int>(packet.cursor % 6);
    event.buttons = static_cast<int>(packet.buttons);
    if (!packetMode)
    {
        gnWinTabLastButtons = packet.buttons;
        gnWinTabLastCursor = static_cast<int>(packet.cursor);
        return device;
    }
    event.pressure =
        ScaleTabletPressure(device, static_cast<int>(packet.cursor), packet.buttons, packet.normalPressure);
    const bool was = (gnWinTabLastButtons & 1) != 0;
    const bool is = (packet.buttons & 1) != 0;
    if (!was && is)
    {
        // A press while a down is still open closes the lost release first.
        event.message = gbWinTabPenDown ? WM_LBUTTONUP : WM_LBUTTONDOWN;
        gbWinTabPenDown = !gbWinTabPenDown;
    }
    else if (was && is)
    {
        if (!gbWinTabPenDown)
        {
            event.message = WM_LBUTTONDOWN;
            gbWinTabPenDown = 1;
        }
        else
        {
            event.message = WM_MOUSEMOVE;
            event.contact = 1;
        }
    }
    else if (was && !is)
    {
        event.message = WM_LBUTTONUP;
        gbWinTabPenDown = 0;
    }
    else
        event.message = WM_MOUSEMOVE;
    event.previousX = gWinTabLastPoint.x;
    event.previousY = gWinTabLastPoint.y;
    event.x = pt.x;
    event.y = pt.y;
    gWinTabLastPoint = pt;
    event.valid = 1;
    gnWinTabLastButtons = packet.buttons;
    gnWinTabLastCursor = static_cast<int>(packet.cursor);
    return device;
}

// ---- The stylus library -------------------------------------------------------

namespace {

int gnRtsDpiX = 0, gnRtsDpiY = 0;
RECT gRtsClient = {0, 0, 0, 0};
bool gbRtsRefreshClient = true;
bool gbRtsArmed = true;
bool gbRtsInRange = false;
bool gbRtsNameAsked = false;
BYTE gRtsInfo[20] = {};

} // namespace

bool RtsOpen(HWND window)
{
    if (ghRtsLibrary == NULL || gnRtsState != RTS_CLOSED || lpfnrts_open == NULL)
        return false;
    if (lpfnrts_open(window, 0x81A) != 0)
        return false;
    gnRtsState = RTS_OPEN;
    gbRtsRefreshClient = true;
    gbRtsArmed = true;
    gbRtsInRange = false;
    return true;
}

bool IsRtsInRange()
{
    return gbRtsInRange;
}

void ReadRtsInfo()
{
    if (lpfnrts_get_info != NULL)
        lpfnrts_get_info(gRtsInfo);
}

int ReadRtsPacket(TabletPointerEvent& event, int, int)
{
    if (lpfnrts_get_packet == NULL || gnRtsState != RTS_OPEN)
        return -1;
    if (gnRtsDpiX <= 0 || gnRtsDpiY <= 0)
    {
        HDC dc = ::GetDC(event.window);
        gnRtsDpiX = ::GetDeviceCaps(dc, LOGPIXELSX);
        gnRtsDpiY = ::GetDeviceCaps(dc, LOGPIXELSY);
        ::ReleaseDC(event.window, dc);
        if (gnRtsDpiX <= 0 || gnRtsDpiY <= 0)
            return -1;
    }
    int packet[8] = {};
    if (lpfnrts_get_packet(packet) < 0)
        return -1;
    const int kind = packet[0];
    if (kind == 2 || gbRtsRefreshClient)
    {
        gbRtsRefreshClient = false;
        ::GetClientRect(event.window, &gRtsClient);
    }
    event.x = gnRtsDpiX * packet[1] / 2540;
    event.y = gnRtsDpiY * packet[2] / 2540;
    const POINT pt = {event.x, event.y};
    if (!::PtInRect(&gRtsClient, pt))
        return -1;
    event.buttons = kind == 0 ? 1 : 0;
    if (packet[4] != 0 && (gRtsInfo[16] & 1) != 0)
        event.buttons |= 2;
    event.cursor = packet[7] == 1 ? 2 : 1;
    event.pressure = 0;
    switch (kind)
    {
    case 0:
        if (packet[4] == 0)
            event.pressure = 255;
        else
        {
            const int p = packet[3] * 256 / packet[4];
            event.pressure = p > 255 ? 255 : (p < 0 ? 0 : p);
        }
        if (gbRtsArmed && event.pressure > 0)
        {
            event.message = WM_LBUTTONDOWN;
            gbRtsArmed = false;
        }
        else
            event.message = WM_MOUSEMOVE;
        break;
    case 1:
        if (gbRtsInRange)
        {
            event.message = WM_LBUTTONUP;
            gbRtsArmed = true;
            gbRtsInRange = false;
        }
        else
            event.message = WM_MOUSEMOVE;
        break;
    case 2:
        gbRtsArmed = true;
        gbRtsInRange = true;
        if (!gbRtsNameAsked && lpfnrts_tablet_name != NULL)
        {
            char name[128];
            lpfnrts_tablet_name(name, sizeof name);
            gbRtsNameAsked = true;
        }
        return -1;
    case 3:
        event.message = WM_LBUTTONUP;
        gbRtsArmed = true;
        gbRtsInRange = false;
        break;
    default:
        return -1;
    }
    event.contact = 1;
    event.valid = 1;
    return 1;
}

// ---- Express keys and the pen service -------------------------------------------

namespace {

bool gbTabletButtonsEnabled = true;

} // namespace

void SetTabletButtonsEnabled(bool enabled)
{
    gbTabletButtonsEnabled = enabled;
}

bool AreTabletButtonsEnabled()
{
    return gbTabletButtonsEnabled;
}

BOOL SetPenServiceProperty(HWND window, bool remove)
{
    static const char kProperty[] = "MicrosoftTabletPenServiceProperty";
    if (::GlobalAddAtomA(kProperty) == 0)
        return 0;
    if (remove)
        return ::RemovePropA(window, kProperty) != NULL;
    // No press-and-hold right click, no barrel-button feedback, no flicks.
    return ::SetPropA(window, kProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x10009)));
}
