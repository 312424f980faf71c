#include "DwmComposition.h"

#include "LibraryBinding.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"

#include <dwmapi.h>

namespace {

BOOL gbSavedComposition = FALSE;

} // namespace

BOOL IsDwmCompositionEnabled()
{
    BOOL enabled = FALSE;
    if (lpfnDwmIsCompositionEnabled == NULL || FAILED(lpfnDwmIsCompositionEnabled(&enabled)))
        return FALSE;
    return enabled;
}

void SaveDwmCompositionState()
{
    gbSavedComposition = IsDwmCompositionEnabled();
}

void RestoreDwmCompositionState()
{
    if (lpfnDwmEnableComposition == NULL)
        return;
    if ((IsDwmCompositionEnabled() != FALSE) != (gbSavedComposition != FALSE))
        lpfnDwmEnableComposition(gbSavedComposition ? DWM_EC_ENABLECOMPOSITION : DWM_EC_DISABLECOMPOSITION);
}

void SetAeroGlassMode(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    if (lpfnDwmEnableComposition != NULL)
        lpfnDwmEnableComposition(mode == 1 ? DWM_EC_ENABLECOMPOSITION : DWM_EC_DISABLECOMPOSITION);
    // Without composition there is no glass: the glass-only paths must not
    // run, and the next start must not expect it either.
    if (mode == 0)
        gbAeroGlassUsed = 0;
    IniWriteInt("AeroGlass", "Used", gbAeroGlassUsed);
}
