// Pen input panel library: gives edit windows the platform's pen input panel
// and shows or hides each window's panel as the window gains or loses the
// keyboard focus.
#define TRELLAN_BUILD
#include "Trellan.h"

#include "PenInputPanelInterface.h"

#include <map>
#include <new>
#include <utility>

namespace {

HMODULE ghPanelModule = nullptr;
HHOOK ghPanelHook = nullptr;
// One entry per attached edit window; each entry owns one panel reference.
std::map<HWND, IPenInputPanel*> gPanelMap;

IPenInputPanel* FindPanel(HWND window)
{
    auto it = gPanelMap.find(window);
    return it == gPanelMap.end() ? nullptr : it->second;
}

int SetPanelVisible(HWND window, VARIANT_BOOL visible)
{
    IPenInputPanel* panel = FindPanel(window);
    if (!panel)
        return 0;
    return SUCCEEDED(panel->put_Visible(visible)) ? 1 : 0;
}

LRESULT CALLBACK PanelFocusHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    // In other processes of the desktop the map is empty and this only
    // passes the call on.
    if (code == HC_ACTION && lParam)
    {
        const CWPSTRUCT* record = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (record->message == WM_SETFOCUS)
            SetPanelVisible(record->hwnd, VARIANT_TRUE);
        else if (record->message == WM_KILLFOCUS)
            SetPanelVisible(record->hwnd, VARIANT_FALSE);
    }
    return CallNextHookEx(ghPanelHook, code, wParam, lParam);
}

bool InstallPanelHook()
{
    ghPanelHook = SetWindowsHookExA(WH_CALLWNDPROC, PanelFocusHookProc, ghPanelModule, 0);
    return ghPanelHook != nullptr;
}

void RemovePanelHook()
{
    if (ghPanelHook)
    {
        UnhookWindowsHookEx(ghPanelHook);
        ghPanelHook = nullptr;
    }
}

} // namespace

extern "C" int WINAPI PIP_Attach(HWND window)
{
    if (!ghPanelHook)
        InstallPanelHook();
    if (gPanelMap.count(window))
        return 0;
    // A panel for something that is not a window would never be shown.
    if (!IsWindow(window))
        return 0;

    IPenInputPanel* panel = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_PenInputPanel, nullptr, CLSCTX_INPROC_SERVER, IID_IPenInputPanel,
                                  reinterpret_cast<void**>(&panel));
    if (hr != S_OK || !panel)
    {
        if (panel)
            panel->Release();
        return 0;
    }
    panel->put_AttachedEditWindow(PanelWindowValue(window));
    panel->put_AutoShow(VARIANT_FALSE);
    try
    {
        gPanelMap.emplace(window, panel);
    }
    catch (const std::bad_alloc&)
    {
        panel->Release();
        return 0;
    }
    return 1;
}

extern "C" int WINAPI PIP_Detach(HWND window)
{
    auto it = gPanelMap.find(window);
    if (it != gPanelMap.end())
    {
        // Out of the map before the release, so that focus messages sent
        // while the panel goes away do not reach it.
        IPenInputPanel* panel = it->second;
        gPanelMap.erase(it);
        panel->Release();
    }
    return 1;
}

extern "C" int WINAPI PIP_Show(HWND window)
{
    return SetPanelVisible(window, VARIANT_TRUE);
}

extern "C" int WINAPI PIP_Hide(HWND window)
{
    return SetPanelVisible(window, VARIANT_FALSE);
}

extern "C" int WINAPI PIP_SetOffset(HWND window, int horizontal, int vertical)
{
    IPenInputPanel* panel = FindPanel(window);
    if (!panel)
        return 0;
    panel->put_HorizontalOffset(horizontal);
    panel->put_VerticalOffset(vertical);
    return 1;
}

extern "C" int WINAPI PIP_Clear()
{
    std::map<HWND, IPenInputPanel*> panels;
    panels.swap(gPanelMap);
    for (auto& entry : panels)
        entry.second->Release();
    return 1;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        ghPanelModule = instance;
        DisableThreadLibraryCalls(instance);
    }
    else if (reason == DLL_PROCESS_DETACH)
    {
        RemovePanelHook();
        ghPanelModule = nullptr;
    }
    return TRUE;
}
