// The one test of the tool bar's slide-show state.
#pragma once

#include "BoardPaint.h"

// The tool bar is in its slide-show form.
inline bool InSlideShowState()
{
    return GetToolbarState() == 2;
}
