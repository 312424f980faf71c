// The real-time stylus library with scripted packets.
#include "StandinExports.h"
#include "StandinLog.h"

#include <array>
#include <cstring>
#include <deque>
#include <mutex>

namespace {

const char kLib[] = "Strelkin";

std::mutex gLock;
HWND gWindow = NULL;
UINT gMessage = 0;
bool gOpen = false;
std::deque<std::array<int, 8>> gPackets;
int gSideSwitch = 0;

} // namespace

int VX_STANDIN_API VxRtsScript(const int* packets, int packetCount, int sideSwitch)
{
    HWND window;
    UINT message;
    std::deque<int> kinds;
    {
        std::lock_guard<std::mutex> hold(gLock);
        gSideSwitch = sideSwitch;
        for (int i = 0; packets != NULL && i < packetCount; ++i)
        {
            std::array<int, 8> p;
            memcpy(p.data(), packets + 8 * i, sizeof(int) * 8);
            gPackets.push_back(p);
            kinds.push_back(p[0]);
        }
        window = gOpen ? gWindow : NULL;
        message = gMessage;
    }
    for (int kind : kinds)
        if (window != NULL)
            PostMessageA(window, message, static_cast<WPARAM>(kind), 0);
    return window != NULL ? 1 : 0;
}

int VX_STANDIN_API rts_open(HWND window, UINT notifyMessage)
{
    std::lock_guard<std::mutex> hold(gLock);
    gWindow = window;
    gMessage = notifyMessage;
    gOpen = window != NULL;
    vxstandin::LogCall(kLib, "rts_open(%p, 0x%X) = %d", (void*)window, notifyMessage, gOpen ? 0 : -1);
    return gOpen ? 0 : -1;
}

int VX_STANDIN_API rts_close(void)
{
    std::lock_guard<std::mutex> hold(gLock);
    gOpen = false;
    gWindow = NULL;
    gPackets.clear();
    return 0;
}

int VX_STANDIN_API rts_get_packet(int* packet)
{
    std::lock_guard<std::mutex> hold(gLock);
    if (!gOpen || gPackets.empty() || packet == NULL)
        return -1;
    memcpy(packet, gPackets.front().data(), sizeof(int) * 8);
    gPackets.pop_front();
    return 0;
}

int VX_STANDIN_API rts_tablet_name(char* buffer, int size)
{
    const char name[] = "Stand-in touch panel";
    if (buffer == NULL || size <= 0)
        return 0;
    lstrcpynA(buffer, name, size);
    return 1;
}

int VX_STANDIN_API rts_get_info(void* info)
{
    if (info == NULL)
        return -1;
    BYTE* bytes = static_cast<BYTE*>(info);
    memset(bytes, 0, 20);
    std::lock_guard<std::mutex> hold(gLock);
    bytes[16] = static_cast<BYTE>(gSideSwitch ? 1 : 0);
    return 0;
}
