// The parts of the pages the board shows now, and the mapping between the
// board's zoomed pixels and stored coordinates (see ViewState.h). Tools,
// undo and the figures reach them through these few lines instead of each
// spelling out the null checks again.
#pragma once

#include "PageDataManager.h"
#include "ViewState.h"

inline CInkStrokePage* MainInk()
{
    return gpPageDataManager != nullptr ? gpPageDataManager->m_pInk : nullptr;
}

inline CInkStrokePage* SlideInk()
{
    return gpSlidePageDataManager != nullptr ? gpSlidePageDataManager->m_pInk : nullptr;
}

inline CCanvasFigurePage* MainFigures()
{
    return gpPageDataManager != nullptr ? gpPageDataManager->m_pFigures : nullptr;
}

inline CCanvasImagePage* MainImages()
{
    return gpPageDataManager != nullptr ? gpPageDataManager->m_pImages : nullptr;
}

// A stored length at the board's zoom.
inline int Zoom(int value)
{
    return value * gnZoomPercent / 100;
}

// A zoomed length back at 100 %.
inline int Unzoom(int value)
{
    return gnZoomPercent > 0 ? value * 100 / gnZoomPercent : value;
}

// A board pixel (with the scroll position) as a stored coordinate.
inline int AtHundred(int value, int scroll)
{
    const int zoom = gnZoomPercent > 0 ? gnZoomPercent : 100;
    return (value + scroll) * 100 / zoom;
}
