// The spotlight or curtain that belongs to a page: the cover state in force
// (gnCoverFlags and grcCoverRect, kept with the page's canvas settings) and
// the board's cover windows that show it.
#pragma once

#include "CanvasInfoPage.h"

// A page's cover: bit 0 (COVER_SPOTLIGHT) the spotlight with its hole at
// rect, else bit 1 (COVER_CURTAIN) the curtain at rect; screen coordinates.
struct CoverRecord
{
    int flags;
    RECT rect;
};

// The cover state becomes this, and the current page counts as changed so
// that its next save keeps it.
void StorePageCoverState(int flags, const RECT& rect);
void ClearCoverState();
// Hides the cover windows shown, then shows the page's spotlight over the
// drawing area widened to the monitors it touches, or else its curtain.
void ApplyCoverState(const CoverRecord& record);
