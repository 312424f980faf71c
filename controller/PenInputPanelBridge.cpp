#include "PenInputPanelBridge.h"

#include "../penpanel/Trellan.h"
#include "CompanionWindows.h"
#include "LibraryBinding.h"
#include "TextEditor.h"
#include "WindowsVersion.h"

#include <algorithm>
#include <vector>

namespace {

HMODULE ghPenPanelLibrary = NULL;
PFN_PIP_Attach lpfnPipAttach = NULL;
PFN_PIP_Detach lpfnPipDetach = NULL;
PFN_PIP_Show lpfnPipShow = NULL;
PFN_PIP_Hide lpfnPipHide = NULL;
PFN_PIP_Clear lpfnPipClear = NULL;

// The windows attached through the bridge, in attach order.
std::vector<HWND> gPenPanelWindows;

void ForgetPenPanelExports()
{
    lpfnPipAttach = NULL;
    lpfnPipDetach = NULL;
    lpfnPipShow = NULL;
    lpfnPipHide = NULL;
    lpfnPipClear = NULL;
}

HWND PenPanelEditorWindow()
{
    return gpTextEditor != nullptr ? gpTextEditor->GetSafeHwnd() : NULL;
}

} // namespace

bool IsPanelAttached(HWND window)
{
    return std::find(gPenPanelWindows.begin(), gPenPanelWindows.end(), window) != gPenPanelWindows.end();
}

void RemovePanelWindow(HWND window)
{
    gPenPanelWindows.erase(std::remove(gPenPanelWindows.begin(), gPenPanelWindows.end(), window),
                           gPenPanelWindows.end());
}

void DetachAllPanelWindows()
{
    if (lpfnPipDetach == NULL)
        return;
    for (HWND window : gPenPanelWindows)
        if (window != NULL)
            lpfnPipDetach(window);
}

int LoadPenInputPanel()
{
    if (ghPenPanelLibrary != NULL || !IsVistaOr7())
        return 0;
    // From the program folder only: a library of that name elsewhere on the
    // search path is not ours.
    ghPenPanelLibrary = LoadProgramLibrary(TRELLAN_DLL_NAME);
    if (ghPenPanelLibrary == NULL)
        return 0;
    if (!BindProc(ghPenPanelLibrary, "PIP_Attach", lpfnPipAttach) ||
        !BindProc(ghPenPanelLibrary, "PIP_Detach", lpfnPipDetach) ||
        !BindProc(ghPenPanelLibrary, "PIP_Show", lpfnPipShow) ||
        !BindProc(ghPenPanelLibrary, "PIP_Hide", lpfnPipHide) ||
        !BindProc(ghPenPanelLibrary, "PIP_Clear", lpfnPipClear))
    {
        UnloadPenInputPanel();
        return 0;
    }
    ToggleTouchKeyboard();
    gPenPanelWindows.clear();
    return 1;
}

void UnloadPenInputPanel()
{
    if (ghPenPanelLibrary == NULL)
        return;
    DetachAllPanelWindows();
    ForgetPenPanelExports();
    ::FreeLibrary(ghPenPanelLibrary);
    ghPenPanelLibrary = NULL;
    gPenPanelWindows.clear();
}

int PenInputPanelCommand(HWND window, int operation)
{
    LoadPenInputPanel();
    if (ghPenPanelLibrary == NULL)
        return 0;
    if (window == NULL)
        window = PenPanelEditorWindow();
    if (window == NULL)
        return 0;
    switch (operation)
    {
    case PIP_OP_ATTACH:
        if (IsPanelAttached(window))
            return 1;
        gPenPanelWindows.push_back(window);
        lpfnPipAttach(window);
        break;
    case PIP_OP_DETACH:
        if (IsPanelAttached(window))
        {
            RemovePanelWindow(window);
            lpfnPipDetach(window);
        }
        break;
    case PIP_OP_SHOW:
        if (IsPanelAttached(window))
            lpfnPipShow(window);
        break;
    case PIP_OP_HIDE:
        if (IsPanelAttached(window))
            lpfnPipHide(window);
        break;
    case PIP_OP_CLEAR:
        lpfnPipClear();
        break;
    default:
        break;
    }
    return 0;
}
