// The tablet driver interface with scripted devices and packets.
#include "StandinExports.h"
#include "StandinLog.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

namespace {

const int kMaxDevices = 4;

struct Context
{
    bool open = false;
    bool enabled = false;
    WT_LOGCONTEXTA record = {};
};

std::mutex gLock;
std::vector<VxTabletDevice> gDevices;
std::deque<VxTabletPacket> gPackets;
Context gContexts[kMaxDevices];
bool gFromFile = false;
bool gFileRead = false;

int DeviceOf(HCTX_WT context)
{
    const INT_PTR n = reinterpret_cast<INT_PTR>(context) - 1;
    return n >= 0 && n < kMaxDevices && gContexts[n].open ? static_cast<int>(n) : -1;
}

bool HasDevice(int device)
{
    return device >= 0 && device < static_cast<int>(gDevices.size()) && gDevices[device].maxX > 0 &&
           gDevices[device].maxY > 0;
}

// A script file: "device maxX maxY minPressure maxPressure" lines, then
// "packet device cursor buttons x y pressure" lines.
void ReadScriptFile()
{
    gFileRead = true;
    char path[MAX_PATH] = "";
    if (GetEnvironmentVariableA("VX_WINTAB_SCRIPT", path, MAX_PATH) == 0)
        return;
    FILE* f = fopen(path, "r");
    if (f == NULL)
        return;
    char line[256];
    while (fgets(line, sizeof line, f) != NULL)
    {
        VxTabletDevice d = {};
        VxTabletPacket p = {};
        if (sscanf(line, "device %ld %ld %ld %ld", &d.maxX, &d.maxY, &d.minPressure, &d.maxPressure) == 4)
        {
            d.pressButton = 0;
            for (int i = 0; i < 32; ++i)
                d.buttonMap[i] = static_cast<BYTE>(i);
            gDevices.push_back(d);
        }
        else if (sscanf(line, "packet %d %lu %lu %ld %ld %u", &p.device, &p.packet.cursor, &p.packet.buttons,
                        &p.packet.x, &p.packet.y, &p.packet.normalPressure) == 6)
            gPackets.push_back(p);
    }
    fclose(f);
    gFromFile = !gDevices.empty();
}

// Packets of a script file arrive as a driver sends them: one every 20 ms,
// each moving the system pointer, which makes the board read it.
DWORD WINAPI FeedPackets(LPVOID)
{
    Sleep(1500);
    for (;;)
    {
        POINT at;
        {
            std::lock_guard<std::mutex> hold(gLock);
            if (gPackets.empty())
                return 0;
            at = {gPackets.front().packet.x, gPackets.front().packet.y};
        }
        SetCursorPos(at.x, at.y);
        Sleep(40);
    }
}

} // namespace

int VX_STANDIN_API VxWinTabScript(const VxTabletDevice* devices, int deviceCount, const VxTabletPacket* packets,
                                  int packetCount)
{
    std::lock_guard<std::mutex> hold(gLock);
    gDevices.assign(devices, devices + (devices != NULL && deviceCount > 0 ? deviceCount : 0));
    gPackets.assign(packets, packets + (packets != NULL && packetCount > 0 ? packetCount : 0));
    gFileRead = true;
    return 1;
}

int VX_STANDIN_API VxWinTabOpened(int device, WT_LOGCONTEXTA* context)
{
    std::lock_guard<std::mutex> hold(gLock);
    if (device < 0 || device >= kMaxDevices || !gContexts[device].open)
        return 0;
    if (context != NULL)
        *context = gContexts[device].record;
    return 1;
}

UINT VX_STANDIN_API WTInfoA(UINT category, UINT index, LPVOID output)
{
    std::lock_guard<std::mutex> hold(gLock);
    if (!gFileRead)
        ReadScriptFile();
    if (gDevices.empty())
        return 0;
    if (category == 0)
        return sizeof(WT_LOGCONTEXTA);
    if (category == WTI_DEFSYSCTX || (category >= WTI_DDCTXS && category < WTI_DDCTXS + kMaxDevices))
    {
        const int device = category == WTI_DEFSYSCTX ? 0 : static_cast<int>(category - WTI_DDCTXS);
        WT_LOGCONTEXTA record = {};
        strcpy(record.lcName, "Stand-in tablet");
        record.lcDevice = static_cast<UINT>(device);
        record.lcBtnDnMask = 0xFFFFFFFF;
        if (HasDevice(device))
        {
            record.lcInExtX = record.lcOutExtX = gDevices[device].maxX;
            record.lcInExtY = record.lcOutExtY = gDevices[device].maxY;
        }
        if (output != NULL)
            memcpy(output, &record, sizeof record);
        return sizeof record;
    }
    if (category >= WTI_DEVICES && category < WTI_DEVICES + kMaxDevices)
    {
        const int device = static_cast<int>(category - WTI_DEVICES);
        WT_AXIS axis = {};
        if (HasDevice(device))
        {
            if (index == DVC_X)
                axis.axMax = gDevices[device].maxX;
            else if (index == DVC_Y)
                axis.axMax = gDevices[device].maxY;
            else if (index == DVC_NPRESSURE)
            {
                axis.axMin = gDevices[device].minPressure;
                axis.axMax = gDevices[device].maxPressure;
            }
        }
        if (output != NULL)
            memcpy(output, &axis, sizeof axis);
        return sizeof axis;
    }
    if (category >= WTI_CURSORS && category < WTI_CURSORS + 6)
    {
        const VxTabletDevice& d = gDevices[0];
        switch (index)
        {
        case CSR_NPBUTTON:
            if (output != NULL)
                *static_cast<BYTE*>(output) = d.pressButton;
            return 1;
        case CSR_BUTTONMAP:
            if (output != NULL)
                memcpy(output, d.buttonMap, sizeof d.buttonMap);
            return sizeof d.buttonMap;
        case CSR_NPBTNMARKS:
            if (output != NULL)
                memcpy(output, d.pressMarks, sizeof d.pressMarks);
            return sizeof d.pressMarks;
        default:
            return 0;
        }
    }
    return 0;
}

HCTX_WT VX_STANDIN_API WTOpenA(HWND, LPVOID logContext, BOOL enable)
{
    std::lock_guard<std::mutex> hold(gLock);
    if (logContext == NULL)
        return NULL;
    const WT_LOGCONTEXTA* record = static_cast<const WT_LOGCONTEXTA*>(logContext);
    const int device = static_cast<int>(record->lcDevice);
    if (!HasDevice(device) || device >= kMaxDevices)
        return NULL;
    vxstandin::LogCall("wintab32", "WTOpenA(device %d)", device);
    gContexts[device].open = true;
    gContexts[device].enabled = enable != FALSE;
    gContexts[device].record = *record;
    if (gFromFile && device == 0)
    {
        gFromFile = false;
        CloseHandle(CreateThread(NULL, 0, FeedPackets, NULL, 0, NULL));
    }
    return reinterpret_cast<HCTX_WT>(static_cast<INT_PTR>(device + 1));
}

BOOL VX_STANDIN_API WTClose(HCTX_WT context)
{
    std::lock_guard<std::mutex> hold(gLock);
    const int device = DeviceOf(context);
    if (device < 0)
        return FALSE;
    gContexts[device].open = false;
    return TRUE;
}

BOOL VX_STANDIN_API WTPacket(HCTX_WT, UINT, LPVOID)
{
    return FALSE;
}

BOOL VX_STANDIN_API WTEnable(HCTX_WT context, BOOL enable)
{
    std::lock_guard<std::mutex> hold(gLock);
    const int device = DeviceOf(context);
    if (device < 0)
        return FALSE;
    gContexts[device].enabled = enable != FALSE;
    return TRUE;
}

BOOL VX_STANDIN_API WTOverlap(HCTX_WT context, BOOL)
{
    std::lock_guard<std::mutex> hold(gLock);
    return DeviceOf(context) >= 0;
}

int VX_STANDIN_API WTPacketsGet(HCTX_WT context, int maxPackets, LPVOID packets)
{
    std::lock_guard<std::mutex> hold(gLock);
    const int device = DeviceOf(context);
    if (device < 0 || maxPackets < 1 || packets == NULL)
        return 0;
    for (auto it = gPackets.begin(); it != gPackets.end(); ++it)
        if (it->device == device)
        {
            memcpy(packets, &it->packet, sizeof it->packet);
            vxstandin::LogCall("wintab32", "WTPacketsGet() = %ld,%ld", it->packet.x, it->packet.y);
            gPackets.erase(it);
            return 1;
        }
    return 0;
}

BOOL VX_STANDIN_API WTGetA(HCTX_WT context, LPVOID logContext)
{
    std::lock_guard<std::mutex> hold(gLock);
    const int device = DeviceOf(context);
    if (device < 0 || logContext == NULL)
        return FALSE;
    memcpy(logContext, &gContexts[device].record, sizeof(WT_LOGCONTEXTA));
    return TRUE;
}

BOOL VX_STANDIN_API WTQueueSizeSet(HCTX_WT context, int size)
{
    std::lock_guard<std::mutex> hold(gLock);
    return DeviceOf(context) >= 0 && size > 0;
}
